/*
 * Calculates prices and discounts for whole price lists and writes them: a list generated from
 * another list or from a cost, existing rows varied, or rows cleared. Each operation has a
 * Verifica function, to be called first, which puts the list codes in their stored form inside the
 * caller's structure and returns the reason for a refusal. The writing functions read their rows
 * completely, then write them in the same transaction, and release the locks after it. New prices
 * pass through NuovoPrezzo, which works on amounts in ten-thousandths and sets aside those that do
 * not fit.
 */
#include "ElaborazioneListini.h"
#include "CodiceArticolo.h"
#include "Contesto.h"
#include "GiacenzaEsatta.h"
#include "LetturaRecord.h"
#include "modRete.h"
#include "errore.h"
#include <QVector>
#include "sqlfunctions.h"

namespace articles {

namespace {

using vb::Currency;
using FunzioniComuni::InteroEsatto;
namespace fc = FunzioniComuni;

const QString kCampoObbligatorio = QStringLiteral("Campo obbligatorio!");

// The steps of the rounding items, in ten-thousandths.
constexpr qint64 kPassi[] = {0, 10, 50, 100, 500, 1000, 5000, 10000, 50000, 100000, 1000000, 10000000, 100000000};

// A null price, cost, discount or mark-up counts as 0.
double numero(const vb::Variant &v) { return v.isNull() ? 0 : v.toDouble(); }

// Rounded to two decimals, halves away from zero, on the exact amount.
double DueDecimali(Currency c)
{
    // raw() is in ten-thousandths: 12,3450 is 123450, plus 50 and divided by 100 gives 1235, that
    // is 12,35. Integer division truncates toward zero, so a negative amount is turned positive
    // first and -12,3450 gives -12,35.
    const qint64 r = c.raw();
    const qint64 q = r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100);
    return Currency::fromRaw(q * 100).toDouble();
}

// s x numeratore / denominatore on their digits, rounded once to the four
// decimals of an amount (halves away from zero); beyond an amount, the
// runtime's overflow.
Currency InProporzione(Currency s, InteroEsatto numeratore, InteroEsatto denominatore)
{
    // The sign moves to the numerator so that the denominator passed on is positive. Division by a
    // negative coefficient is what brings a negative one here; a zero coefficient is already
    // handled in PrezzoVariato.
    if (denominatore < 0) {
        numeratore = -numeratore;
        denominatore = -denominatore;
    }
    const std::optional<Currency> c = fc::ValoreInProporzione(s.raw(), numeratore, denominatore, 4);
    // No value means that the result does not fit an amount; NuovoPrezzo catches this error and
    // skips the row.
    if (!c)
        vb::SollevaErrore(vb::errOverflow);
    return *c;
}

bool TabellaVuota(const QString &tabella)
{
    // The name is put into the statement because a parameter cannot stand for a table; the callers
    // here pass fixed names.
    fc::RecordLetto r(fc::RecordLetto::Istruzione{QStringLiteral("SELECT TOP 1 * FROM [%1]").arg(tabella), {}});
    return !r.trovato();
}

// One price row to work on. Its fields follow the column order of the statements given to Leggi,
// which select '' or 0 where they have no list, discount or mark-up to offer.
struct Rigo {
    QString codice, listino;
    double prezzo = 0;   // as stored: it may be beyond what an amount holds
    double sconto1 = 0, sconto2 = 0;
    double ricarico = 0;
};

// Reads everything first, then writes: no cursor stays open on the rows written.
QVector<Rigo> Leggi(const QString &sql, const QVector<vb::Variant> &parametri)
{
    QVector<Rigo> righe;
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
    // Columns are taken by position: a SELECT passed here must return code, list, price, two
    // discounts and mark-up in this order.
    for (; !rs.Eof(); rs.MoveNext())
        righe << Rigo{rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(), numero(rs.Fields(2).Value()),
                      numero(rs.Fields(3).Value()), numero(rs.Fields(4).Value()), numero(rs.Fields(5).Value())};
    rs.Close();
    return righe;
}

void Avanza(const Avanzamento &a, const QString &codice)
{
    // The progress callback is optional; an empty one is skipped.
    if (a)
        a(codice);
}

// The row's new price; none when the price, or what the operation and the
// rounding make of it, is beyond what an amount holds. The row is then
// reported in `nonCalcolati` and left alone.
std::optional<Currency> NuovoPrezzo(const OperazioniListino &o, const Rigo &r, double ricarico,
                                    QVector<PrezzoNonCalcolato> *nonCalcolati)
{
    // The stored price is converted inside the try because it may already be too large for an
    // amount, before any operation is applied.
    try {
        return ArrotondaPrezzo(PrezzoVariato(o.prezzo, Currency(r.prezzo), o.variazione, ricarico), o.arrotonda);
    } catch (const vb::Errore &e) {
        // Other errors go on to the caller, so that they are not taken for a price out of range.
        if (e.Number() != vb::errOverflow)
            throw;
    }
    if (nonCalcolati)
        nonCalcolati->append({r.codice, r.listino});
    return std::nullopt;
}

} // namespace

// The filter on the article registry that the three operations share; the statement using it must
// give that table the alias a. Parameters are matched to the question marks by position, so each
// condition and its values have to be appended together.
CondizioneSql CondizioneArticoli(const FiltriArticoli &f)
{
    CondizioneSql c{QStringLiteral("a.[Codice Articolo] >= ? AND a.[Codice Articolo] <= ?"),
                 {CodiceDa(f.daCodice), CodiceA(f.aCodice)}};
    if (!f.gruppo.trimmed().isEmpty()) {
        c.sql += QStringLiteral(" AND a.[Codice Gruppo] = ?");
        c.parametri << f.gruppo.trimmed();
    }
    if (!f.sottogruppo.trimmed().isEmpty()) {
        c.sql += QStringLiteral(" AND a.[Codice Sottogruppo] = ?");
        c.parametri << f.sottogruppo.trimmed();
    }
    if (!f.fornitore.trimmed().isEmpty()) {
        // The supplier may stand in any of four columns, and each question mark needs its own copy
        // of the code, hence the loop.
        c.sql += QStringLiteral(" AND (a.[Codice Fornitore 1] = ? OR a.[Codice Fornitore 2] = ? OR a.[Codice Fornitore 3] = ? "
                                "OR a.[Codice Fornitore 4] = ?)");
        for (int i = 0; i < 4; ++i)
            c.parametri << f.fornitore.trimmed();
    }
    return c;
}

QStringList VociOperazioniPrezzo(int quante)
{
    static const QStringList voci = {QStringLiteral("Aumento valore"),          QStringLiteral("Aumento percentuale"),
                                     QStringLiteral("Diminuz. valore"),         QStringLiteral("Diminuz. percentuale"),
                                     QStringLiteral("Moltiplica per coeffic."), QStringLiteral("Dividi per coeffic."),
                                     QStringLiteral("Applica ricarico standard")};
    // The items stand in the order of the cases in PrezzoVariato. Asking for 6 leaves out the last
    // one, the standard mark-up.
    return voci.mid(0, quante);
}

QStringList VociOperazioniSconto()
{
    return {QStringLiteral("Aumento"), QStringLiteral("Diminuzione"), QStringLiteral("Nuovo sconto")};
}

QStringList VociArrotondamento()
{
    // The items match kPassi one by one, with "Nessuno" for step 0: item 4 is "0,05" and kPassi[4]
    // is 500 ten-thousandths. A step added to one goes at the same place in the other.
    QStringList voci{QStringLiteral("Nessuno")};
    for (const char *passo : {"0,001", "0,005", "0,01", "0,05", "0,1", "0,5", "1", "5", "10", "100", "1000", "10000"})
        voci << QString::fromLatin1(passo) + QStringLiteral(" unità di valuta super.");
    return voci;
}

// Percentages are applied as one fraction and rounded once. 20,00 raised by 5 per cent is 200000 x
// 1050000 / 1000000 = 210000, that is 21,00.
Currency PrezzoVariato(int operazione, Currency s, Currency v, double ricarico)
{
    // V in ten-thousandths; a percentage of it over 100 x 10^4.
    constexpr InteroEsatto kCento = 100 * Currency::Scale;
    const InteroEsatto vr = v.raw();
    switch (operazione) {
    case AumentoValore: return s + v;
    case AumentoPercentuale: return InProporzione(s, kCento + vr, kCento);
    case DiminuzValore: return s - v;
    case DiminuzPercentuale: return InProporzione(s, kCento - vr, kCento);
    case MoltiplicaCoefficiente: return InProporzione(s, vr, Currency::Scale);
    // A zero coefficient gives the price 0 instead of a division by zero. 10,00 divided by 4 is
    // 100000 x 10000 / 40000 = 25000, that is 2,50.
    case DividiCoefficiente: return vr == 0 ? Currency() : InProporzione(s, Currency::Scale, vr);
    case RicaricoStandard: {
        // An article with no mark-up of its own takes the typed percentage v. VariaListini passes
        // 0 here, so there this operation works as a percentage increase.
        if (ricarico == 0)
            return InProporzione(s, kCento + vr, kCento);
        // The mark-up by the digits it shows, in billionths.
        const std::optional<InteroEsatto> r = fc::Miliardesimi(ricarico);
        if (!r)
            vb::SollevaErrore(vb::errOverflow);
        // Both terms are in billionths: a mark-up of 33,5 gives 133500000000 over 100000000000, a
        // factor of 1,335.
        constexpr InteroEsatto kCentoMiliardesimi = InteroEsatto(100) * 1000000000;
        return InProporzione(s, kCentoMiliardesimi + *r, kCentoMiliardesimi);
    }
    }
    // An operation number outside the cases leaves the price as it is.
    return s;
}

double ScontoVariato(int operazione, double d, double sv)
{
    // Sums are made on amounts, so 10,1 plus 0,2 is exactly 10,3 before the rounding to two
    // decimals. The default case replaces the old discount with the typed one, whatever the old
    // one was.
    switch (operazione) {
    case AumentoSconto: return DueDecimali(Currency(d) + Currency(sv));
    case DiminuzioneSconto: return DueDecimali(Currency(d) - Currency(sv));
    default: return DueDecimali(Currency(sv));
    }
}

Currency PassoArrotondamento(int indice)
{
    // An index outside the table gives 0, which ArrotondaPrezzo takes as no rounding.
    return indice >= 0 && indice < int(std::size(kPassi)) ? Currency::fromRaw(kPassi[indice]) : Currency();
}

// Rounds up to a multiple of the step. With step 0,05 the price 12,31 is 123100 / 500 = 246 with a
// remainder, so 247 x 500 = 123500, that is 12,35; -12,31 stays at -246 and becomes -12,30. A
// price that is already a multiple is returned unchanged.
Currency ArrotondaPrezzo(Currency prezzo, int indice)
{
    const qint64 passo = PassoArrotondamento(indice).raw();
    if (passo == 0 || prezzo.raw() % passo == 0)
        return prezzo;
    // The next multiple above: toward zero for a negative price, away from it otherwise.
    const qint64 q = prezzo.raw() / passo + (prezzo.raw() > 0 ? 1 : 0);
    qint64 raw;
    // Close to the largest amount the next multiple may exceed 64 bits. Signed overflow is
    // undefined in C++, so the product is checked and ends in the error that NuovoPrezzo handles.
    if (__builtin_mul_overflow(q, passo, &raw))
        vb::SollevaErrore(vb::errOverflow);
    return Currency::fromRaw(raw);
}

// The text opens with a line break so that it can be appended to a message, and is empty when
// there is nothing to report. The count covers all the prices, while the first 20 are named and
// "..." stands for the others. The list is left out where the row has none, as when starting from
// a cost.
QString TestoNonCalcolati(const QVector<PrezzoNonCalcolato> &nonCalcolati)
{
    if (nonCalcolati.isEmpty())
        return {};
    constexpr int kElencati = 20;
    QString t = QStringLiteral("\rPrezzi non calcolabili (valore fuori misura), lasciati invariati: n. ")
                + QString::number(nonCalcolati.size());
    for (qsizetype i = 0; i < nonCalcolati.size() && i < kElencati; ++i)
        t += QStringLiteral("\r") + nonCalcolati[i].codice
             + (nonCalcolati[i].listino.isEmpty() ? QString() : QStringLiteral(" listino ") + nonCalcolati[i].listino);
    if (nonCalcolati.size() > kElencati)
        t += QStringLiteral("\r...");
    return t;
}

// Whole numbers get at least two digits: "7" and " 007 " both become "07", "100" stays as it is.
// Other text comes back just trimmed. The signs are tested apart because toInt accepts "+7" and
// reads "-0" as 0.
QString CodiceListino(const QString &testo)
{
    const QString t = testo.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 && !t.startsWith(QLatin1Char('-')) && !t.startsWith(QLatin1Char('+')) ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))
                                                                                             : t;
}

bool ListinoEsiste(const QString &codice)
{
    return !codice.isEmpty() && fc::EsisteRecord(QStringLiteral("Anagrafica Listini"), {codice});
}

// --- Generation

std::optional<Rifiuto> VerificaGenerazione(Generazione &g)
{
    // Both codes are normalised before the tests, so that "1" and "01" are recognised as the same
    // list. The starting list is checked only when prices come from a list, not from a cost.
    g.listinoGenerato = CodiceListino(g.listinoGenerato);
    g.listinoPartenza = CodiceListino(g.listinoPartenza);
    const bool daListino = g.partenza == DaPrezzoListino;
    if (g.listinoGenerato.isEmpty())
        return Rifiuto{kCampoObbligatorio, QStringLiteral("txtListinoGen")};
    if (daListino && g.listinoPartenza.isEmpty())
        return Rifiuto{kCampoObbligatorio, QStringLiteral("txtDaListino")};
    if (daListino && g.listinoPartenza == g.listinoGenerato)
        return Rifiuto{QStringLiteral("Il listino generato deve essere diverso da quello di partenza"), QStringLiteral("txtListinoGen")};
    const QString nonInArchivio = QStringLiteral("CODICE LISTINO non in archivio.\r\rPremi [F4] per l'elenco dei listini caricati ...");
    const QString titolo = QStringLiteral("PREZZI DI LISTINO - Numero listino");
    if (daListino && !ListinoEsiste(g.listinoPartenza))
        return Rifiuto{nonInArchivio, QStringLiteral("txtDaListino"), titolo};
    if (!ListinoEsiste(g.listinoGenerato))
        return Rifiuto{nonInArchivio, QStringLiteral("txtListinoGen"), titolo};
    // GeneraListino writes this description into the price rows, so it has to be loaded here
    // before that call.
    g.descrizioneGenerato = fc::TestoRecord(QStringLiteral("Anagrafica Listini"), {g.listinoGenerato}, QStringLiteral("Descrizione Listino"));
    if (TabellaVuota(QStringLiteral("Anagrafica Articoli")))
        return Rifiuto{QStringLiteral("Archivio anagrafica articoli vuoto!"), QString()};
    return std::nullopt;
}

// Returns the number of price rows updated or inserted; articles whose price could not be
// calculated are not counted.
int GeneraListino(const Generazione &g, const Avanzamento &avanzamento, QVector<PrezzoNonCalcolato> *nonCalcolati)
{
    const CondizioneSql c = CondizioneArticoli(g.filtri);
    QVector<vb::Variant> parametri;
    QString sql;
    if (g.partenza == DaPrezzoListino) {
        sql = QStringLiteral("SELECT a.[Codice Articolo], p.[Numero Listino], p.Prezzo, p.[Sconto 1], p.[Sconto 2], a.[Ricarico standard] "
                             "FROM [Anagrafica Articoli] AS a INNER JOIN [Prezzi Di Listino] AS p ON p.[Codice Articolo] = a.[Codice Articolo] "
                             "WHERE p.[Numero Listino] = ? AND ");
        // Added before the filter's parameters because its question mark comes first in the
        // statement.
        parametri << g.listinoPartenza;
    } else {
        const QString costo = g.partenza == DaCostoStandard ? QStringLiteral("[Costo Standard]") : QStringLiteral("[Ultimo costo acquisto]");
        // A cost has no list and no discounts: '' and 0 fill their columns, so the discount
        // operations start from 0.
        sql = QStringLiteral("SELECT a.[Codice Articolo], '', a.%1, 0, 0, a.[Ricarico standard] FROM [Anagrafica Articoli] AS a WHERE ")
                  .arg(costo);
    }
    sql += c.sql + QStringLiteral(" ORDER BY a.[Codice Articolo]");
    parametri += c.parametri;

    const OperazioniListino &o = g.operazioni;
    dao::Database &db = fc::Contesto().DbAzienda;
    const QString descrizione = g.descrizioneGenerato.trimmed();
    int n = 0;
    // What the rows are made from is read in the transaction that writes them.
    modRete::InUnaTransazione([&](dao::Database &) {
        const QVector<Rigo> partenze = Leggi(sql, parametri);
        // Optional hook, run inside the transaction between the reading and the first write.
        if (DopoLetturaPrezzi)
            DopoLetturaPrezzi();
        for (const Rigo &r : partenze) {
            Avanza(avanzamento, r.codice);
            // The mark-up as the article window stored it.
            const std::optional<Currency> prezzo = NuovoPrezzo(o, r, r.ricarico, nonCalcolati);
            if (!prezzo)
                continue;
            // One set of values serves both statements: the INSERT names its columns in the order
            // of the question marks of the UPDATE. Change the two together.
            const QVector<vb::Variant> valori = {descrizione, prezzo->toDouble(), ScontoVariato(o.sconto1, r.sconto1, o.valoreSconto1),
                                                 ScontoVariato(o.sconto2, r.sconto2, o.valoreSconto2), r.codice, g.listinoGenerato};
            db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET [Descrizione Listino] = ?, Prezzo = ?, [Sconto 1] = ?, [Sconto 2] = ? "
                                      "WHERE [Codice Articolo] = ? AND [Numero Listino] = ?"),
                       dao::dbFailOnError, valori);
            // No row touched means that the article is not yet in the generated list. The count
            // refers to the UPDATE just run, so it is read before another statement.
            if (db.RecordsAffected() == 0)
                db.Execute(QStringLiteral("INSERT INTO [Prezzi Di Listino] ([Descrizione Listino], Prezzo, [Sconto 1], [Sconto 2], "
                                          "[Codice Articolo], [Numero Listino]) VALUES (?, ?, ?, ?, ?, ?)"),
                           dao::dbFailOnError, valori);
            ++n;
        }
    });
    modRete::RilasciaBlocchiDB();
    return n;
}

// --- Variation and reset: the price rows of existing articles

namespace {

// Uses the engine's own text comparison: another order than that of ORDER BY would make the merge
// in RighePrezzi pass over matching articles.
int Confronta(const QByteArray &a, const QByteArray &b) { return dao::sqlfunctions::compareText(a.constData(), int(a.size()), b.constData(), int(b.size())); }

// The price rows of the lists `condizione` picks whose article is in the
// registry and passes the filters, in key order: the selected articles and
// the rows in the range are each read on their own index, in code order, and
// merged by the engine's comparison.
QVector<Rigo> RighePrezzi(const QString &condizione, const QVector<vb::Variant> &parametri, const FiltriArticoli &f)
{
    const CondizioneSql c = CondizioneArticoli(f);
    QVector<QByteArray> articoli;
    {
        dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT a.[Codice Articolo] FROM [Anagrafica Articoli] AS a WHERE ") + c.sql + QStringLiteral(" ORDER BY a.[Codice Articolo]"),
            dao::dbOpenSnapshot, 0, c.parametri);
        for (; !rs.Eof(); rs.MoveNext())
            articoli << rs.Fields(0).Value().toString().toUtf8();
        rs.Close();
    }
    // The parameters of `condizione` come before the code range, as in the text. The sixth column
    // is a constant 0, since the mark-up is not read here.
    const QVector<Rigo> tutte = Leggi(QStringLiteral("SELECT p.[Codice Articolo], p.[Numero Listino], p.Prezzo, p.[Sconto 1], p.[Sconto 2], 0 "
                                                     "FROM [Prezzi Di Listino] AS p WHERE ")
                                          + condizione + QStringLiteral(" AND p.[Codice Articolo] >= ? AND p.[Codice Articolo] <= ? "
                                                                        "ORDER BY p.[Codice Articolo], p.[Numero Listino]"),
                                      parametri + QVector<vb::Variant>{CodiceDa(f.daCodice), CodiceA(f.aCodice)});
    QVector<Rigo> righe;
    int i = 0;
    QByteArray codice;
    // With articles A and C and rows A/01, A/02, B/01 and C/01, i stays on A for two rows, moves
    // to C at B/01, which is dropped, and C/01 is kept. A match does not advance i, because an
    // article may have a row in several lists.
    for (const Rigo &r : tutte) {
        codice = r.codice.toUtf8();
        while (i < articoli.size() && Confronta(articoli[i], codice) < 0)
            ++i;
        if (i < articoli.size() && Confronta(articoli[i], codice) == 0)
            righe << r;
    }
    return righe;
}

} // namespace

std::optional<Rifiuto> VerificaVariazione(Variazione &v)
{
    // Empty bounds become 01 and 99. The codes are compared as text, so the padding matters: an
    // unpadded 7 would sort after 10.
    v.daListino = v.daListino.trimmed().isEmpty() ? QStringLiteral("01") : CodiceListino(v.daListino);
    v.aListino = v.aListino.trimmed().isEmpty() ? QStringLiteral("99") : CodiceListino(v.aListino);
    if (TabellaVuota(QStringLiteral("Prezzi Di Listino")))
        return Rifiuto{QStringLiteral("Nessun dato da variare!"), QString(), QStringLiteral("VARIAZIONE LISTINI - Comando OK")};
    return std::nullopt;
}

int VariaListini(const Variazione &v, const Avanzamento &avanzamento, QVector<PrezzoNonCalcolato> *nonCalcolati)
{
    const OperazioniListino &o = v.operazioni;
    dao::Database &db = fc::Contesto().DbAzienda;
    int n = 0;
    // Each price is varied from the value the same transaction read.
    modRete::InUnaTransazione([&](dao::Database &) {
        const QVector<Rigo> righe =
            RighePrezzi(QStringLiteral("p.[Numero Listino] >= ? AND p.[Numero Listino] <= ?"), {v.daListino, v.aListino}, v.filtri);
        if (DopoLetturaPrezzi)
            DopoLetturaPrezzi();
        for (const Rigo &r : righe) {
            Avanza(avanzamento, r.codice);
            const std::optional<Currency> prezzo = NuovoPrezzo(o, r, 0, nonCalcolati);
            // The whole UPDATE is passed over, so the discounts of a price that cannot be
            // calculated stay unchanged too.
            if (!prezzo)
                continue;
            db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = ?, [Sconto 1] = ?, [Sconto 2] = ? "
                                      "WHERE [Codice Articolo] = ? AND [Numero Listino] = ?"),
                       dao::dbFailOnError,
                       {prezzo->toDouble(), ScontoVariato(o.sconto1, r.sconto1, o.valoreSconto1),
                        ScontoVariato(o.sconto2, r.sconto2, o.valoreSconto2), r.codice, r.listino});
            ++n;
        }
    });
    modRete::RilasciaBlocchiDB();
    return n;
}

std::optional<Rifiuto> VerificaAzzeramento(Azzeramento &a)
{
    a.listino = CodiceListino(a.listino);
    // An empty list is refused here, where VerificaVariazione would fill in a default.
    if (a.listino.isEmpty())
        return Rifiuto{kCampoObbligatorio, QStringLiteral("txtListino"), QString(), 0};
    if (TabellaVuota(QStringLiteral("Prezzi Di Listino")))
        return Rifiuto{QStringLiteral("Nessun dato da variare!"), QString()};
    return std::nullopt;
}

int AzzeraListino(const Azzeramento &a, const Avanzamento &avanzamento)
{
    // Chosen once for all the rows: the row deleted, both discounts set to 0 or, for any other
    // type, just the second. All three statements take article and list in this order, so one
    // Execute serves them.
    const QString sql = a.tipo == AzzeraPrezziSconti
                            ? QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] = ? AND [Numero Listino] = ?")
                        : a.tipo == AzzeraSconti
                            ? QStringLiteral("UPDATE [Prezzi Di Listino] SET [Sconto 1] = 0, [Sconto 2] = 0 WHERE [Codice Articolo] = ? AND [Numero Listino] = ?")
                            : QStringLiteral("UPDATE [Prezzi Di Listino] SET [Sconto 2] = 0 WHERE [Codice Articolo] = ? AND [Numero Listino] = ?");
    dao::Database &db = fc::Contesto().DbAzienda;
    int n = 0;
    modRete::InUnaTransazione([&](dao::Database &) {
        const QVector<Rigo> righe = RighePrezzi(QStringLiteral("p.[Numero Listino] = ?"), {a.listino}, a.filtri);
        if (DopoLetturaPrezzi)
            DopoLetturaPrezzi();
        for (const Rigo &r : righe) {
            Avanza(avanzamento, r.codice);
            db.Execute(sql, dao::dbFailOnError, {r.codice, r.listino});
            // Counts the rows gone through, including those whose discounts were already 0.
            ++n;
        }
    });
    modRete::RilasciaBlocchiDB();
    return n;
}

} // namespace articles
