/*
 * Reads, checks and saves the additional codes of an article, converting them between table row,
 * RigaCodice and the fixed-width line of the list. LeggiCodici and LineaCodice lead from the table
 * to the list; RigaDaLinea, CodiceNonAmmesso and ScriviCodici lead back. ScriviCodici does not run
 * the check itself, so the caller has to do it first. Loading and saving share the group described
 * by gruppoCodici, and with it the table, the key and the numbering.
 */
#include "CodiciAggiuntivi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "GruppoRighe.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"

namespace articles {

namespace {

const QString kTabella = QStringLiteral("Codici Aggiuntivi");

// Exactly n characters, padded or cut (the final true), so that the columns after it stay where
// RigaDaLinea looks for them.
QString slot(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

// An article's rows, numbered from 0: a group of rows, loaded and saved whole.
const FunzioniComuni::Gruppo &gruppoCodici()
{
    static const FunzioniComuni::Gruppo g{kTabella, QStringLiteral("Codice Articolo"), QStringLiteral("Numero rigo"), 0};
    return g;
}

} // namespace

// The order counts: type n is item n - 1, and the two digits that open an item are what
// RigaDaLinea reads back as the type.
const QStringList &TipiCodice()
{
    static const QStringList t = {QStringLiteral("01-Altro"),   QStringLiteral("02-Fornitore"), QStringLiteral("03-Cliente"),
                                  QStringLiteral("04-EAN-8"),   QStringLiteral("05-EAN-13"),    QStringLiteral("06-ISBN"),
                                  QStringLiteral("07-CODE 39"), QStringLiteral("08-CODABAR"),   QStringLiteral("09-2/5 INTERLEAVED")};
    return t;
}

QString TipoStampato(int tipo)
{
    static const QStringList n = {QStringLiteral("Altro"), QStringLiteral("Fornitore"), QStringLiteral("Cliente"),
                                  QStringLiteral("EAN8"),  QStringLiteral("EAN"),       QStringLiteral("ISBN"),
                                  QStringLiteral("COD39"), QStringLiteral("CODABAR"),   QStringLiteral("2/5 INTERLEAVED")};
    // Type 5 prints n[4], "EAN". A number outside 1 to 9 is printed as it is, right-aligned in 15
    // columns, the width of the longest name.
    return tipo >= 1 && tipo <= 9 ? n[tipo - 1] : QString::number(tipo).rightJustified(15);
}

const QStringList &IndicatoriPrezzoPeso()
{
    static const QStringList i = {QStringLiteral("0 Nessuno"), QStringLiteral("1 Prezzo"), QStringLiteral("2 Peso")};
    return i;
}

QString IndicatoreStampato(int indicatore)
{
    static const QStringList n = {QStringLiteral("Nessuno"), QStringLiteral("Prezzo"), QStringLiteral("Peso")};
    return indicatore >= 0 && indicatore <= 2 ? n[indicatore] : QString::number(indicatore).rightJustified(7);
}

std::optional<QString> LineaCodice(const RigaCodice &r)
{
    const std::optional<QString> quantita = FunzioniComuni::NumeroEntro(r.quantita, 14);
    if (!quantita)
        return std::nullopt;
    // Cut to six characters, "02-Fornitore" becomes "02-For". A type outside the list falls back
    // to its two-digit number, so it still survives the way back.
    const QString tipo = TipiCodice().value(r.tipo - 1, QStringLiteral("%1").arg(r.tipo, 2, 10, QLatin1Char('0'))).left(6);
    return slot(tipo, 6) + QLatin1Char(' ') + slot(r.cliFor, 6) + QLatin1Char(' ') + slot(r.codice, 25) + QLatin1Char(' ')
           + quantita->rightJustified(14, QLatin1Char(' ')) + QLatin1Char(' ') + slot(r.selezione, 4) + QLatin1Char(' ')
           + QString::number(r.indicatore).left(1);
}

RigaCodice RigaDaLinea(const QString &l)
{
    // The offsets mirror LineaCodice: type at 0, customer/supplier at 7, code at 14, quantity at
    // 40, selection at 55, indicator at 60, with one blank between columns. A width changed there
    // moves the offsets here. quantitaMemorizzata stays empty, since the line carries just the
    // shown quantity; a caller who wants the stored one kept must put it back.
    return RigaCodice{l.left(2).toInt(),     l.mid(7, 6).trimmed(),  l.mid(14, 25).trimmed(),
                      l.mid(40, 14).trimmed(), l.mid(55, 4).trimmed(), l.mid(60, 1).toInt()};
}

QVector<RigaCodice> LeggiCodici(const QString &articolo, std::optional<long> hwnd)
{
    QVector<RigaCodice> righe;
    FunzioniComuni::GruppoRighe gruppo(gruppoCodici());
    gruppo.Carica(articolo, hwnd.value_or(0), [&righe](dao::Recordset &rs, int) {
        const auto v = [&rs](const char *c) { return rs(QString::fromUtf8(c)).Value(); };
        // A null quantity is shown as 0 but leaves quantitaMemorizzata empty, so a later save
        // converts the shown text.
        const vb::Variant quantita = v("Quantità");
        righe << RigaCodice{v("Tipo Codice").toInt(),
                            v("Codice CliFor").toString().trimmed(),
                            v("Codice Aggiuntivo").toString().trimmed(),
                            FunzioniComuni::FormattaQuantita(quantita.isNull() ? vb::Variant(0.0) : quantita),
                            v("Codice Selezione").toString().trimmed(),
                            v("Ind Prezzo Peso").toInt(),
                            quantita.isNull() ? std::nullopt : std::optional(quantita.toDouble())};
    });
    return righe;
}

bool HaCodici(const QString &articolo) { return FunzioniComuni::EsisteRecord(kTabella, {articolo}); }

QString ArticoloDelCodice(const QString &codice)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return {};
    // Searched through the index on the code itself, in the trimmed upper-case form that
    // ScriviCodici stores.
    FunzioniComuni::RecordLetto r(kTabella, {c}, QStringLiteral("Key Codice Aggiuntivo"));
    return r.trovato() ? r.valore(QStringLiteral("Codice Articolo"), QString()).toString() : QString();
}

std::optional<int> CodiceNonAmmesso(const QString &articolo, const QVector<RigaCodice> &righe)
{
    QStringList visti;
    for (int i = 0; i < righe.size(); ++i) {
        const QString c = righe[i].codice.trimmed().toUpper();
        // An empty code is refused like a repeated one. "ab1" and "AB1 " count as the same code,
        // and the position of the second is returned.
        if (c.isEmpty() || visti.contains(c))
            return i;
        visti << c;
        const QString di = ArticoloDelCodice(c);
        // A code already stored for this same article is accepted, because the save replaces the
        // article's rows.
        if (!di.isEmpty() && di.compare(articolo.trimmed(), Qt::CaseInsensitive) != 0)
            return i;
    }
    return std::nullopt;
}

void CancellaCodici(const QString &articolo)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = ?"),
                                                 dao::dbFailOnError, {articolo.trimmed()});
}

bool ScriviCodici(const QString &articolo, const QVector<RigaCodice> &righe, long hwnd)
{
    FunzioniComuni::GruppoRighe gruppo(gruppoCodici());
    return gruppo.Salva(articolo.trimmed(), int(righe.size()), hwnd, [&righe](dao::Recordset &rs, int i) {
        const RigaCodice &r = righe[i];
        rs(QStringLiteral("Tipo Codice")) = r.tipo;
        rs(QStringLiteral("Codice Aggiuntivo")) = r.codice.trimmed().toUpper();
        rs(QStringLiteral("Codice CliFor")) = r.cliFor.trimmed();
        // The shown text may have fewer decimals than the table: a stored 1,2345 shown as 1,23
        // goes back as 1,2345.
        rs(QStringLiteral("Quantità")) = r.quantitaMemorizzata.value_or(ModFormattazioneCampi::ConvertiNumero(r.quantita));
        rs(QStringLiteral("Codice Selezione")) = r.selezione.trimmed().toUpper();
        rs(QStringLiteral("Ind Prezzo Peso")) = r.indicatore;
    });
}

std::optional<QString> ArticoloConCodici(const QString &articolo, bool avanti)
{
    QString sql;
    QVector<vb::Variant> p;
    // With no starting article, forward goes to the last article and backward to the first.
    if (articolo.trimmed().isEmpty()) {
        sql = avanti ? QStringLiteral("SELECT TOP 1 [Codice Articolo] FROM [Codici Aggiuntivi] ORDER BY [Codice Articolo] DESC")
                     : QStringLiteral("SELECT TOP 1 [Codice Articolo] FROM [Codici Aggiuntivi] ORDER BY [Codice Articolo]");
    } else {
        // The strict comparison steps over all the rows of the current article: with rows for A,
        // B, B and C, forward from B gives C.
        sql = avanti ? QStringLiteral("SELECT TOP 1 [Codice Articolo] FROM [Codici Aggiuntivi] WHERE [Codice Articolo] > ? "
                                      "ORDER BY [Codice Articolo]")
                     : QStringLiteral("SELECT TOP 1 [Codice Articolo] FROM [Codici Aggiuntivi] WHERE [Codice Articolo] < ? "
                                      "ORDER BY [Codice Articolo] DESC");
        p << articolo.trimmed();
    }
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{sql, p});
    if (!r.trovato())
        return std::nullopt;
    return r.valore(QStringLiteral("Codice Articolo"), QString()).toString();
}

} // namespace articles
