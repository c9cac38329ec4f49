/*
 * Packs yearly stock records into fixed-width text and back, and moves that text forward or back
 * across a yearly closing. LeggiStrati cuts the text by position and ScriviStrati joins it again;
 * between the two, SpingiStrati and StratiPrimaDellaChiusura choose whole records by year without
 * converting their figures. Numbers enter a field through NumeroInLarghezza and are read back by
 * NumeroCampoStrato. Nothing is kept between calls.
 */
#include "FunzioniComuniScorte.h"
#include <algorithm>
#include "ModFormattazioneCampi.h"
#include <cmath>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

int RecordStrato::numeroAnno() const
{
    bool ok = false;
    const int a = anno.trimmed().toInt(&ok);
    // Blank, non-numeric, zero and negative years all become 0, which matches no real year and
    // counts as earlier than any closing.
    return ok && a > 0 ? a : 0;
}

double RecordStrato::numeroQuantita() const { return NumeroCampoStrato(quantita); }
double RecordStrato::numeroImporto() const { return NumeroCampoStrato(importo); }

// Tries fewer decimals until the text fits: 1234567.891 in 10 characters is 11 long with three
// decimals, so "1234567,89" is returned.
std::optional<QString> NumeroInLarghezza(double numero, int larghezza, int decimali, bool virgolaSempre)
{
    // The most decimals that fit: the integer part (and the comma) come first.
    for (int d = decimali; d >= 0; --d) {
        const double scala = std::pow(10.0, d);
        const double arrotondato = std::round(std::abs(numero) * scala) / scala;
        const QString testo = QString::number(arrotondato, 'f', d);
        QString intero = testo.section(u'.', 0, 0);
        QString frazione = d > 0 ? testo.section(u'.', 1, 1) : QString();
        while (frazione.endsWith(u'0'))
            frazione.chop(1);
        if (virgolaSempre && intero == u"0"_s)
            intero.clear();
        // The sign depends on the rounded value, so -0.0004 at three decimals gives "," and not
        // "-,".
        const bool negativo = numero < 0 && arrotondato != 0;
        QString r = (negativo ? u"-"_s : QString()) + intero;
        if (virgolaSempre || !frazione.isEmpty())
            r += u',' + frazione;
        if (r.size() <= larghezza)
            return r;
        // Rounding can lengthen the integer part: 999999999.9 in 10 characters becomes
        // "1000000000," at no decimals and is refused.
        if ((negativo ? 1 : 0) + intero.size() + (virgolaSempre ? 1 : 0) > larghezza)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> CampoNumeroStrato(std::optional<double> numero, int larghezza, int decimali)
{
    // Blank means no figure, while zero is written as ","; quantitaVuota and importoVuoto rely on
    // the difference.
    if (!numero)
        return QString(larghezza, u' ');
    const auto t = NumeroInLarghezza(*numero, larghezza, decimali, true);
    if (!t)
        return std::nullopt;
    return t->leftJustified(larghezza, u' ');
}

double NumeroCampoStrato(const QString &campo)
{
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    QString c = t;
    // The dots must go before the comma becomes one: "1.234,5" turns into "1234,5" and then
    // "1234.5".
    c.replace(u'.', QString()).replace(u',', u'.');
    if (c == u"."_s || c == u"-."_s)
        return 0;
    const double n = c.toDouble(&ok);
    return ok ? n : ModFormattazioneCampi::ConvertiNumero(t);
}

std::optional<RecordStrato> ComponiRecordStrato(int anno, std::optional<double> quantita, std::optional<double> importo)
{
    const auto q = CampoQuantitaStrato(quantita);
    const auto i = CampoImportoStrato(importo);
    if (!q || !i)
        return std::nullopt;
    return RecordStrato{QString::number(anno).leftJustified(4, u' ', true), *q, *i};
}

QVector<RecordStrato> LeggiStrati(const QString &testo)
{
    // Padding lets a short text be cut like a full one. Record 2 starts at 50, with its quantity
    // at 54 and its amount at 64.
    const QString t = testo.leftJustified(kLunghezzaStrati, u' ');
    QVector<RecordStrato> r;
    for (int k = 0; k < kRecordStrati; ++k) {
        const int inizio = k * kLunghezzaRecordStrato;
        r.push_back({t.mid(inizio, 4), t.mid(inizio + 4, kLarghezzaQuantitaStrato),
                     t.mid(inizio + 4 + kLarghezzaQuantitaStrato, kLarghezzaImportoStrato)});
    }
    return r;
}

QString ScriviStrati(const QVector<RecordStrato> &record)
{
    QString t;
    // Each field is padded or cut to its width, since one of another length would shift all that
    // follows. Records past the tenth are ignored.
    for (int k = 0; k < kRecordStrati && k < record.size(); ++k)
        t += record[k].anno.leftJustified(4, u' ', true)
             + record[k].quantita.leftJustified(kLarghezzaQuantitaStrato, u' ', true)
             + record[k].importo.leftJustified(kLarghezzaImportoStrato, u' ', true);
    return t.leftJustified(kLunghezzaStrati, u' ');
}

namespace {

// The records of the `quanti` years from `anno` back, each the first record
// of its year in `record` as it stands, or the year with 21 blanks.
QVector<RecordStrato> recordDegliAnni(const QVector<RecordStrato> &record, int anno, int quanti)
{
    QVector<RecordStrato> r;
    for (int y = anno; y > anno - quanti; --y) {
        RecordStrato s{QString::number(y), QString(kLarghezzaQuantitaStrato, u' '), QString(kLarghezzaImportoStrato, u' ')};
        for (const RecordStrato &v : record)
            if (v.numeroAnno() == y) {
                // With duplicate years the first record wins.
                s = v;
                break;
            }
        r.push_back(s);
    }
    return r;
}

} // namespace

QString SpingiStrati(const QString &vecchio, const RecordStrato &nuovo, int anno)
{
    // Closing 2024 keeps 2023 to 2015 behind the new record. An old 2024 record is left out, so
    // repeating a closing replaces it.
    return ScriviStrati(QVector<RecordStrato>{nuovo} + recordDegliAnni(LeggiStrati(vecchio), anno - 1, kRecordStrati - 1));
}

QString StratiPrimaDellaChiusura(const QString &testo, int anno)
{
    const QVector<RecordStrato> record = LeggiStrati(testo);
    if (std::none_of(record.cbegin(), record.cend(), [&](const RecordStrato &r) { return r.numeroAnno() >= anno; }))
        return testo;
    const QVector<RecordStrato> prima = recordDegliAnni(record, anno - 1, kRecordStrati);
    // Blankness is tested on the text, so a written zero counts as a figure.
    const bool dati = std::any_of(prima.cbegin(), prima.cend(), [](const RecordStrato &r) { return !r.quantitaVuota() || !r.importoVuoto(); });
    return dati ? ScriviStrati(prima) : QString();
}

} // namespace FunzioniComuni
