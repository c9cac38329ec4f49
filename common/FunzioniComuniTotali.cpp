/*
 * Works out net amounts and VAT totals for documents and converts the VAT summary to and from its
 * stored text. TestoTabellaIva writes columns 1, 3 and 4 of each row as fixed-width fields and
 * LeggiTabellaIva reads them back in the same order, so the two loops must change together.
 * PrecisaImponibili can then put back decimals that the text dropped. StessoTestoTabellaIva
 * compares two summaries without building texts, which holds only while millesimiScritti rounds as
 * campoTabellaIva does.
 */
#include "FunzioniComuniTotali.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "currency.h"
#include <cmath>
#include <optional>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

namespace {

// The discounts apply one after the other and are not added up: 100 with 10 and 5 gives 85.5, not
// 85. Nothing is rounded here.
double scontato(double importo, double sconto1, double sconto2, double sconto3, double sconto4, double sconto5)
{
    return importo * (1 - sconto1 / 100) * (1 - sconto2 / 100) * (1 - sconto3 / 100) * (1 - sconto4 / 100)
           * (1 - sconto5 / 100);
}

double aliquota(const QString &codiceIva)
{
    // AliquotaIva takes a variable it may write to; the copy keeps the caller's code unchanged.
    QString codice = codiceIva;
    return AliquotaIva(codice);
}

} // namespace

double TabellaIvaDocumento::Imponibile(int riga, int decimali) const
{
    // The two columns are added before rounding: 1.004 + 1.004 at two decimals gives 2.01, where
    // rounding each first would give 2.00.
    return ArrotondaDecimali((*this)(riga, 2) + (*this)(riga, 7), decimali);
}

double TabellaIvaDocumento::Imposta(int riga, int decimali) const { return ArrotondaDecimali((*this)(riga, 5), decimali); }

vb::Currency TabellaIvaDocumento::TotaleImponibile(int decimali) const
{
    // Adds the rows as already rounded, so the total agrees with the row amounts shown at the same
    // `decimali`. Rows not in use are left out.
    vb::Currency totale;
    for (int r = 1; r <= Righe; ++r)
        if (InUso(r))
            totale += vb::Currency(Imponibile(r, decimali));
    return totale;
}

vb::Currency TabellaIvaDocumento::TotaleImposta(int decimali) const
{
    vb::Currency totale;
    for (int r = 1; r <= Righe; ++r)
        if (InUso(r))
            totale += vb::Currency(Imposta(r, decimali));
    return totale;
}

double ScorporoIva(double importo, const QString &codiceIva, bool scorporo)
{
    // The rate is a percentage: 122 at 22 gives 100. The result is not rounded.
    return scorporo ? importo / (1 + aliquota(codiceIva) / 100) : importo;
}

double ScorporoIvaScontato(double prezzoUnitario, double quantita, double sconto1, double sconto2, double sconto3,
                           double sconto4, double sconto5, const QString &codiceIva, bool scorporo)
{
    double lordo = prezzoUnitario * quantita;
    if (scorporo)
        lordo = vb::Currency(lordo / (1 + aliquota(codiceIva) / 100)).toDouble();
    return scontato(lordo, sconto1, sconto2, sconto3, sconto4, sconto5);
}

double ImportoNetto(double prezzoUnitario, double quantita, double sconto1, double sconto2, double sconto3,
                    double sconto4, double sconto5)
{
    return scontato(prezzoUnitario * quantita, sconto1, sconto2, sconto3, sconto4, sconto5);
}

// --- The stored form of the summary

namespace {
constexpr int kCampoTabellaIva = 14;

QString campoTabellaIva(double valore)
{
    // Rounds the absolute value, then adds the sign: -12.5 gives "-000000012,500", while -0.0004
    // rounds to 0 and gets no sign. The widths only pad, so a value needing more than ten whole
    // digits, or nine when negative, would lengthen the field and shift those after it.
    const qint64 millesimi = qint64(std::llround(std::abs(valore) * 1000));
    const bool negativo = millesimi != 0 && valore < 0;
    return (negativo ? u"-"_s : QString())
           + u"%1,%2"_s.arg(millesimi / 1000, negativo ? 9 : 10, 10, QChar(u'0')).arg(millesimi % 1000, 3, 10, QChar(u'0'));
}
// What campoTabellaIva writes of a value: its thousandths, negative only
// when they are not 0.
qint64 millesimiScritti(double valore)
{
    const qint64 millesimi = qint64(std::llround(std::abs(valore) * 1000));
    return valore < 0 ? -millesimi : millesimi;
}
// A field as campoTabellaIva writes it (a sign, ten digits or nine after
// the sign, a comma, three decimals): its value, the thousandths over 1000
// as reading the text gives it. None for any other text.
std::optional<double> campoScritto(QStringView pezzo)
{
    if (pezzo.size() != kCampoTabellaIva || pezzo[10] != u',')
        return std::nullopt;
    const bool negativo = pezzo[0] == u'-';
    qint64 millesimi = 0;
    for (int i = negativo ? 1 : 0; i < kCampoTabellaIva; ++i) {
        if (i == 10)
            continue;
        if (pezzo[i] < u'0' || pezzo[i] > u'9')
            return std::nullopt;
        millesimi = millesimi * 10 + (pezzo[i].unicode() - u'0');
    }
    // The digits are gathered as one whole number and divided once, so no error builds up:
    // "-000000012,500" gives 12500, then -12.5. Thirteen digits fit exactly in a double.
    const double valore = double(millesimi) / 1000;
    return negativo ? -valore : valore;
}
} // namespace

QString TestoTabellaIva(const TabellaIvaDocumento &tabella)
{
    QString testo;
    testo.reserve(TabellaIvaDocumento::Righe * 3 * kCampoTabellaIva);
    for (int riga = 1; riga <= TabellaIvaDocumento::Righe; ++riga)
        for (int colonna : {1, 3, 4})
            testo += campoTabellaIva(tabella(riga, colonna));
    return testo;
}

bool StessoTestoTabellaIva(const TabellaIvaDocumento &a, const TabellaIvaDocumento &b)
{
    for (int riga = 1; riga <= TabellaIvaDocumento::Righe; ++riga)
        for (int colonna : {1, 3, 4})
            if (millesimiScritti(a(riga, colonna)) != millesimiScritti(b(riga, colonna)))
                return false;
    return true;
}

void LeggiTabellaIva(const QString &testo, TabellaIvaDocumento &tabella)
{
    int da = 0;
    for (int riga = 1; riga <= TabellaIvaDocumento::Righe; ++riga)
        for (int colonna : {1, 3, 4}) {
            double valore = 0;
            if (const auto scritto = campoScritto(QStringView(testo).mid(da, kCampoTabellaIva))) {
                valore = *scritto;
            } else {
                const QString pezzo = testo.mid(da, kCampoTabellaIva).trimmed();
                bool ok = false;
                valore = QString(pezzo).replace(u',', u'.').toDouble(&ok);
                if (!ok)
                    valore = ModFormattazioneCampi::ConvertiNumero(pezzo);
            }
            // Column 1 is kept whole because PrecisaImponibili uses it as the key of its lookup.
            tabella(riga, colonna) = colonna == 1 ? double(std::llround(valore)) : valore;
            da += kCampoTabellaIva;
        }
}

void PrecisaImponibili(TabellaIvaDocumento &tabella, const QHash<long, double> &imponibili)
{
    for (int riga = 1; riga <= TabellaIvaDocumento::Righe; ++riga) {
        const auto imponibile = imponibili.constFind(long(std::llround(tabella(riga, 1))));
        // Replaces the amount only if both are written alike, so the stored text stays the same:
        // 100.12345 replaces 100.123 but not 100.13. Rows with 0 in column 1 are skipped.
        if (tabella(riga, 1) != 0 && imponibile != imponibili.cend()
            && campoTabellaIva(*imponibile) == campoTabellaIva(tabella(riga, 3)))
            tabella(riga, 3) = *imponibile;
    }
}

} // namespace FunzioniComuni
