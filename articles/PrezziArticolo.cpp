/*
 * Carries the price list rows of one article between the table, the TAB-separated text of a grid
 * and back. LeggiPrezzi loads the rows, TestoRigaPrezzo turns each into text, RigheDaTesti
 * rebuilds them from the texts and ScriviPrezzi replaces what the table holds. The rows first
 * loaded have to be kept until the texts are read back, because RigheDaTesti compares against
 * them.
 */
#include "PrezziArticolo.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include <algorithm>

namespace articles {

namespace {

const QString kTabellaPrezziArticolo = QStringLiteral("Prezzi Di Listino");

// A Null price or discount counts as 0.
double numeroPrezziArticolo(const vb::Variant &v) { return v.isNull() ? 0 : v.toDouble(); }

} // namespace

QVector<RigaPrezzo> LeggiPrezzi(const QString &articolo)
{
    QVector<RigaPrezzo> righe;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT [Numero Listino], [Descrizione Listino], Prezzo, [Sconto 1], [Sconto 2] FROM [Prezzi Di Listino] "
                       "WHERE [Codice Articolo] = ? ORDER BY [Numero Listino]"),
        dao::dbOpenSnapshot, 0, {articolo});
    for (; !rs.Eof(); rs.MoveNext())
        righe << RigaPrezzo{rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(), numeroPrezziArticolo(rs.Fields(2).Value()), numeroPrezziArticolo(rs.Fields(3).Value()),
                            numeroPrezziArticolo(rs.Fields(4).Value())};
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return righe;
}

QString FormattaPrezzoListino(double prezzo, const QString &listino)
{
    const QString valuta = FunzioniComuni::ValutaDelListino(listino);
    return FunzioniComuni::FormattaImportoValuta(prezzo, valuta, true);
}

QString TestoRigaPrezzo(const RigaPrezzo &r)
{
    // The list's currency, then its description and decimals in one read.
    const QString valuta = FunzioniComuni::ValutaDelListino(r.listino);
    QString descrizione;
    // Three cases: a list without a currency keeps the price decimals of the context, a currency
    // found in Valute brings its own, and a currency code missing from Valute falls back to the
    // decimals of amounts.
    int decimali = FunzioniComuni::Contesto().DecimaliPrezzi;
    if (!valuta.trimmed().isEmpty()) {
        FunzioniComuni::RecordLetto v(QStringLiteral("Valute"), {valuta.trimmed()});
        descrizione = v.trovato() ? v.testo(QStringLiteral("Descrizione Valuta")) : QString();
        decimali = v.trovato() ? int(v.numero(QStringLiteral("Numero decimali valuta"))) : FunzioniComuni::Contesto().DecimaliImporti;
    }
    // The cell order is a contract with RigaDaTesto and RigheDaTesti, which pick the price from
    // cell 4 and the discounts from cells 5 and 6, counting from 0.
    return QStringList{r.listino,
                       r.descrizioneListino,
                       valuta,
                       descrizione,
                       FunzioniComuni::FormattaDecimali(r.prezzo, decimali),
                       FunzioniComuni::FormattaDecimali(r.sconto1),
                       FunzioniComuni::FormattaDecimali(r.sconto2)}
        .join(QLatin1Char('\t'));
}

// Cells 2 and 3, the currency and its description, are passed over because they derive from the
// list number. A text with too few cells gives empty strings for the missing ones, not an
// out-of-range access.
RigaPrezzo RigaDaTesto(const QString &testo)
{
    const QStringList c = testo.split(QLatin1Char('\t'));
    using ModFormattazioneCampi::ConvertiNumero;
    return RigaPrezzo{c.value(0).trimmed(), c.value(1), ConvertiNumero(c.value(4)), ConvertiNumero(c.value(5)),
                      ConvertiNumero(c.value(6))};
}

// A cell holds only the decimals it was formatted with, so for a list already loaded each figure
// is worked out from the cell text together with the stored number. A list not among the loaded
// rows keeps the numbers read from its cells.
QVector<RigaPrezzo> RigheDaTesti(const QStringList &testi, const QVector<RigaPrezzo> &caricate)
{
    QVector<RigaPrezzo> righe;
    for (const QString &t : testi) {
        RigaPrezzo r = RigaDaTesto(t);
        // Both sides are compared trimmed, as RigaDaTesto has already trimmed the list number of
        // the row.
        const auto c = std::find_if(caricate.cbegin(), caricate.cend(),
                                    [&r](const RigaPrezzo &x) { return x.listino.trimmed() == r.listino; });
        if (c != caricate.cend()) {
            const QStringList celle = t.split(QLatin1Char('\t'));
            const auto figura = [&celle](int i, double memorizzata) {
                return FunzioniComuni::NumeroDaScrivere(celle.value(i).trimmed(), memorizzata).toDouble();
            };
            r.prezzo = figura(4, c->prezzo);
            r.sconto1 = figura(5, c->sconto1);
            r.sconto2 = figura(6, c->sconto2);
        }
        righe << r;
    }
    return righe;
}

void CancellaPrezzi(const QString &articolo)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] = ?"),
                                                 dao::dbFailOnError, {articolo});
}

// Replaces the whole set: the article's rows are deleted first, so an empty `righe` leaves it
// without prices. No transaction is opened here; deletion and inserts are undone together only
// inside one held by the caller.
QVector<RigaPrezzo> ScriviPrezzi(const QString &articolo, const QVector<RigaPrezzo> &righe, const QString &descrizione,
                                 const QString &gruppo, const QString &sottogruppo)
{
    QVector<RigaPrezzo> scritte;
    CancellaPrezzi(articolo);
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(kTabellaPrezziArticolo, dao::dbOpenTable);
    try {
        for (const RigaPrezzo &r : righe) {
            // A row whose list number converts to 0, such as "0", is neither stored nor returned.
            if (ModFormattazioneCampi::ConvertiNumero(r.listino) == 0)
                continue;
            rs.AddNew();
            rs(QStringLiteral("Codice Articolo")) = articolo;
            rs(QStringLiteral("Numero Listino")) = r.listino;
            rs(QStringLiteral("Descrizione Listino")) = r.descrizioneListino;
            rs(QStringLiteral("Prezzo")) = r.prezzo;
            rs(QStringLiteral("Sconto 1")) = r.sconto1;
            rs(QStringLiteral("Sconto 2")) = r.sconto2;
            rs(QStringLiteral("Codice Gruppo")) = gruppo;
            rs(QStringLiteral("Codice Sottogruppo")) = sottogruppo;
            rs(QStringLiteral("Descrizione articolo")) = descrizione;
            rs.Update();
            scritte << r;
        }
    } catch (...) {
        // Drops the record left half filled by AddNew before closing, then lets the caller see the
        // error.
        rs.CancelUpdate();
        rs.Close();
        throw;
    }
    rs.Close();
    // List numbers are ordered as text, so "10" comes before "2".
    std::sort(scritte.begin(), scritte.end(), [](const RigaPrezzo &a, const RigaPrezzo &b) { return a.listino < b.listino; });
    return scritte;
}

} // namespace articles
