// Stock posting through the common library against the same work written as
// raw SQL, on two copies of one company file, in one run:
//   100,000 movement rows (mixed causals over 5,000 articles), 50 rows per
//   transaction, each row stored in "Movimenti Magazzino" and posted to the
//   article's stock record and purchase data.
// The library side numbers each transaction's movement with
// NuovoNumeroMovimento, adds its rows with AddNew/Update and posts each with
// RegistraMovimentoMagazzino; the raw side runs prepared statements that make
// the same inserts and updates. Prints both times, the ratios library/raw
// against their target and the library's rows per second, and checks that
// both files end up alike.
//   build/bench/stock/bench_stock [rows]
#include "Contesto.h"
#include "FunzioniComuniMagazzino.h"
#include "modRete.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

// Articles run from 0 to 4999. preparaArchivio files exactly these and preparaRighe draws only
// from them, so each row names an article on file.
constexpr int kArticoli = 5000;
// Rows of one block share a transaction and a movement number: the default 100,000 rows make 2,000
// of each.
constexpr int kRighePerTransazione = 50;
constexpr long kFinestra = 1;
// The library takes this from the context as NomeStazione; the raw side binds it to "ClientName"
// itself. Both must use the same value.
const QString kStazione = u"BENCH"_s;
const QDate kData(2025, 3, 14);

// Pads the number with zeros to six digits: 42 gives ART000042.
QString codiceArticolo(int i) { return u"ART%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

// The causals of the mix: purchase, sale, customer return, supplier order,
// customer commitment, production load, generic unload; with their share.
struct Causale {
    const char *codice, *descrizione;
    // Relative weight in the draw. The seven weights add up to 100, so each reads as a percentage.
    int peso;
    // "F", "C" or empty; the first character decides which kind of counterpart preparaRighe gives
    // the row.
    const char *tipoCliFor;
    // Operation codes by field, as in the demonstration company.
    QVector<std::pair<const char *, const char *>> codici;
};
// The order counts: Riga::causale is an index into this table, conSql keeps its stock updates in
// the same order, and it takes index 0 as the purchase.
const Causale kCausali[] = {
    {"011", "CARICO DA FORNITORE", 30, "F",
     {{"Qta Carichi", "+"}, {"Valore Carichi", "+"}, {"Qta Fisc Carichi", "+"}, {"Val Fisc Carichi", "+"},
      {"Data ultimo acquisto", "="}, {"Ultimo costo acquisto", "="}}},
    {"001", "FATTURA IMMEDIATA", 35, "C", {{"Qta Scarichi", "+"}, {"Valore Scarichi", "+"}, {"Data Ultima Vendita", "="}}},
    {"013", "RESO DA CLIENTE", 5, "C", {{"Qta Scarichi", "-"}, {"Valore Scarichi", "-"}}},
    {"005", "ORDINE A FORNITORE", 10, "F", {{"Qta  Ordinato", "+"}, {"Valore Ordinato", "+"}}},
    {"006", "IMPEGNO DA CLIENTE", 10, "C", {{"Qta Impegnato", "+"}, {"Valore Impegnato", "+"}}},
    {"008", "CARICO DA PRODUZIONE", 5, "", {{"Qta altri Carichi", "+"}, {"Valore Carichi", "+"}}},
    {"016", "SCARICO GENERICO", 5, "", {{"Qta altri Scarichi", "+"}}},
};

// The field of the stock record or of the article each operation field works on.
const std::pair<const char *, const char *> kBersagli[] = {
    {"Qta Giacenza Iniziale", "Quantità Giacenza Iniziale"}, {"Valore Giacenza Iniziale", "Valore Giacenza Iniziale"},
    {"Qta Carichi", "Quantità Carichi"}, {"Qta altri Carichi", "Quantità altri Carichi"},
    {"Valore Carichi", "Valore Carichi"}, {"Qta Scarichi", "Quantità Scarichi"},
    {"Qta altri Scarichi", "Quantità altri Scarichi"}, {"Valore Scarichi", "Valore Scarichi"},
    {"Qta Impegnato", "Quantità Impegnato"}, {"Valore Impegnato", "Valore Impegnato"},
    {"Qta  Ordinato", "Quantità Ordinato"}, {"Valore Ordinato", "Valore Ordinato"},
    {"Data Ultima Vendita", "Data Ultima Vendita"}, {"Qta Fisc Carichi", "Tot fiscale qta car"},
    {"Val Fisc Carichi", "Tot fiscale val car"}};

// One movement to post, drawn before any timing starts. Both sides read the same vector, so they
// do the same work in the same order.
struct Riga {
    int causale;     // index in kCausali
    int articolo;
    // Six-digit code, or a null string for the causals with neither customer nor supplier.
    QString controparte;
    double quantita;
    double prezzo;
};

// Draws n rows from the mix. Each row takes its values from one shared generator, so adding,
// removing or moving a draw changes the data of all that follows.
std::vector<Riga> preparaRighe(int n)
{
    // The fixed seed gives the same rows at each run of the same build, so timings of different
    // runs can be set side by side.
    std::mt19937 caso(20250314);
    std::vector<int> pesi;
    for (const Causale &c : kCausali)
        pesi.push_back(c.peso);
    // Returns an index of kCausali with a probability of its weight over the total: index 0 comes
    // up about 30 times in 100.
    std::discrete_distribution<int> causale(pesi.begin(), pesi.end());
    // Both ends of these ranges are included, hence kArticoli - 1. The quantity starts from 1
    // because conSql divides by it to get the unit cost.
    std::uniform_int_distribution<int> articolo(0, kArticoli - 1), quantita(1, 20), centesimi(50, 5000), fornitore(1, 3);
    std::vector<Riga> righe(static_cast<size_t>(n));
    for (Riga &r : righe) {
        r.causale = causale(caso);
        r.articolo = articolo(caso);
        r.quantita = quantita(caso);
        // Drawn as whole cents, so a price has at most two decimals: 1234 becomes 12.34, and the
        // range is 0.50 to 50.00.
        r.prezzo = centesimi(caso) / 100.0;
        // For an empty type the first character is the terminator, which matches neither letter
        // and leaves no counterpart. Customers are folded into 000001 to 000200: a draw of 4321
        // gives 4321 % 200 + 1 = 122, code 000122.
        const char *tipo = kCausali[r.causale].tipoCliFor;
        // Suppliers 000001 and 000002 are the article's first two; 000003 is none of them.
        r.controparte = tipo[0] == 'F' ? u"%1"_s.arg(fornitore(caso), 6, 10, QLatin1Char('0'))
                        : tipo[0] == 'C' ? u"%1"_s.arg(articolo(caso) % 200 + 1, 6, 10, QLatin1Char('0')) : QString();
    }
    return righe;
}

// The company file: the prototype with 5,000 articles and the causals.
void preparaArchivio(const QString &file)
{
    dao::Database db = CopiaPrototipo(file);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    // A single transaction takes in the causals and all the articles, instead of one commit per
    // record.
    ws.BeginTrans();
    dao::Recordset rs = db.OpenRecordset(u"Causali di Magazzino"_s, dao::dbOpenTable);
    for (const Causale &c : kCausali) {
        rs.AddNew();
        rs(u"Codice Causale"_s) = QString::fromLatin1(c.codice);
        rs(u"Descrizione Causale"_s) = QString::fromLatin1(c.descrizione);
        rs(u"Funzionamento"_s) = u"N"_s;
        // Sets only the operation fields the causal lists; the others are left as AddNew gives
        // them.
        for (const auto &[campo, codice] : c.codici)
            rs(QString::fromUtf8(campo)) = QString::fromLatin1(codice);
        rs.Update();
    }
    rs = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    // No stock record is added along with the article. The raw side makes it at the first posting
    // that finds none.
    for (int i = 0; i < kArticoli; ++i) {
        rs.AddNew();
        rs(u"Codice Articolo"_s) = codiceArticolo(i);
        rs(u"Descrizione articolo"_s) = u"Articolo di prova %1"_s.arg(i);
        rs(u"Unità di Misura"_s) = u"NR"_s;
        // Suppliers are the same for each article, so a purchase from 000001 falls on slot 1, from
        // 000002 on slot 2 and from 000003 on no slot.
        rs(u"Codice Fornitore 1"_s) = u"000001"_s;
        rs(u"Codice Fornitore 2"_s) = u"000002"_s;
        rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
    // Closed before returning, because main then copies the file as it stands on disk.
    db.Close();
}

// --- The library

Cronometro::Tempi conLibreria(const QString &file, const std::vector<Riga> &righe)
{
    // A reference to the shared context, not a copy. The numbering and posting calls below are
    // handed no database, so the context has to be filled before them.
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.NomeStazione = kStazione;
    c.DecimaliImporti = 2;

    // Starts with the database already open. Opening the recordset and finding its fields are
    // timed, as the preparation of the statements is on the raw side.
    Cronometro t;
    dao::Recordset rs = c.DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    // The fields, found once: a field stays the recordset's field from row to row.
    dao::Field numeroDoc = rs(u"Numero"_s), serie = rs(u"Serie"_s), riga = rs(u"Numero Riga"_s),
               tipo = rs(u"Tipo documento"_s), storno = rs(u"Flag Storno"_s), dataDoc = rs(u"Data Documento"_s),
               dataReg = rs(u"Data Registrazione"_s), causaleMag = rs(u"Causale Magazzino"_s),
               descCausale = rs(u"Descrizione Causale"_s), movimento = rs(u"Numero Movimento"_s),
               tipoCliFor = rs(u"Tipo cli/for"_s), cliente = rs(u"Codice Cliente"_s), cambio = rs(u"Cambio"_s),
               articolo = rs(u"Codice Articolo"_s), descrizione = rs(u"Descrizione articolo"_s),
               unita = rs(u"Unita Misura"_s), moltiplicatore = rs(u"Moltiplicatore"_s), quantita = rs(u"Quantità"_s),
               prezzo = rs(u"Prezzo Unitario"_s), iva = rs(u"Codice Iva"_s), importo = rs(u"Importo"_s),
               scorporo = rs(u"Scorporo iva"_s);
    // Takes the rows in blocks of 50, the last one cut short by std::min: 120 rows give blocks
    // starting at 0, 50 and 100, the last of 20 rows.
    for (size_t inizio = 0; inizio < righe.size(); inizio += kRighePerTransazione) {
        modRete::IniziaTransazione();
        // Taken inside the transaction that stores the rows, once per block; it goes into both
        // "Numero" and "Numero Movimento".
        const long numero = FunzioniComuni::NuovoNumeroMovimento();
        for (size_t k = inizio; k < std::min(righe.size(), inizio + kRighePerTransazione); ++k) {
            const Riga &r = righe[k];
            const Causale &causale = kCausali[r.causale];
            rs.AddNew();
            numeroDoc = qint64(numero);
            serie = u" "_s;
            // Restarts from 0 in each block, so movement number and row number together identify a
            // row.
            riga = int(k - inizio);
            tipo = u"M"_s;
            storno = false;
            dataDoc = kData;
            dataReg = kData;
            causaleMag = QString::fromLatin1(causale.codice);
            descCausale = QString::fromLatin1(causale.descrizione);
            movimento = qint64(numero);
            tipoCliFor = QString::fromLatin1(causale.tipoCliFor);
            cliente = r.controparte;
            cambio = 1.0;
            articolo = codiceArticolo(r.articolo);
            descrizione = u"Articolo di prova %1"_s.arg(r.articolo);
            unita = u"NR"_s;
            moltiplicatore = 1.0;
            quantita = r.quantita;
            prezzo = Currency(r.prezzo);
            iva = u"022"_s;
            importo = Currency(r.quantita * r.prezzo);
            scorporo = false;
            // Must come after the fields are set and before Update: the posting is handed the
            // recordset itself, with the new row still pending in it.
            FunzioniComuni::RegistraMovimentoMagazzino(rs, kFinestra);
            rs.Update();
        }
        modRete::ConfermaTransazione();
    }
    rs.Close();
    // Read after the last commit and the closing of the recordset, but before the database is
    // closed, which is not timed.
    const Cronometro::Tempi ms = t.tempi();
    c.DbAzienda.Close();
    // Overwrites all that was set in the shared context, so the closed database and the station
    // name do not outlast this side of the run.
    c = FunzioniComuni::ContestoAzienda();
    return ms;
}

// --- Raw SQL

QString q(const char *nome) { return u"\""_s + QString::fromUtf8(nome) + u"\""_s; }

// The stock-record update of a causal: each operation on its field, the
// operand (quantity ?1, value ?2, date ?3), the stamp (?4, ?5), the article ?6.
QString aggiornamentoContabile(const Causale &c)
{
    // Builds the SET list from the causal's codes. For 001 it adds ?1 to "Quantità Scarichi", adds
    // ?2 to "Valore Scarichi" and sets "Data Ultima Vendita" to ?3, then appends the stamp.
    QStringList set;
    for (const auto &[campo, codice] : c.codici) {
        // Names are compared exactly, so the two spaces in "Qta  Ordinato" must be the same in
        // both tables. A code with no target here, such as "Ultimo costo acquisto", adds nothing;
        // that one and the "Tot" targets belong to the article and are written by the purchase
        // update in conSql.
        for (const auto &[operazione, bersaglio] : kBersagli) {
            if (qstrcmp(operazione, campo) != 0 || QString::fromUtf8(bersaglio).startsWith(u"Tot"_s))
                continue;
            // The names hold spaces and accented letters, so SQL takes them as one identifier only
            // within double quotes.
            const QString col = q(bersaglio);
            // The start of the target's name picks the operand: "Data" the date, "Valore" the
            // value, anything else the quantity.
            const QString operando = QString::fromUtf8(bersaglio).startsWith(u"Data"_s) ? u"?3"_s
                                     : QString::fromUtf8(bersaglio).startsWith(u"Valore"_s) ? u"?2"_s : u"?1"_s;
            // A field never posted to may be NULL, and NULL plus a number stays NULL; coalesce
            // makes the sum start from 0.
            if (qstrcmp(codice, "+") == 0)
                set << col + u" = coalesce("_s + col + u", 0) + "_s + operando;
            else if (qstrcmp(codice, "-") == 0)
                set << col + u" = coalesce("_s + col + u", 0) - "_s + operando;
            else if (qstrcmp(codice, "=") == 0)
                set << col + u" = "_s + operando;
        }
    }
    set << u"\"hwnd\" = ?4"_s << u"\"ClientName\" = ?5"_s;
    // SQLite counts parameters up to the highest number used. With ?6 always present, the caller
    // can bind 1 to 6 for each causal, even for 016, whose text uses neither ?2 nor ?3.
    return u"UPDATE \"Contabile Articoli\" SET "_s + set.join(u", "_s) + u" WHERE \"Codice Articolo\" = ?6"_s;
}

// Repeats the work of conLibreria with the same blocks and row order. Each statement is prepared
// once, then bound, run and reset for each row.
Cronometro::Tempi conSql(const QString &file, const std::vector<Riga> &righe)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    dao::sqlfunctions::registerAll(db);

    Cronometro t;
    Istruzione ultimo(db, u"SELECT max(\"Numero Movimento\") FROM \"Movimenti Magazzino\""_s);
    // The position in this list is the parameter number bound in the row loop, from 1 for "Numero"
    // to 22 for "Scorporo iva". A column added or moved here shifts the bindings there.
    const char *colonne[] = {"Numero", "Serie", "Numero Riga", "Tipo documento", "Flag Storno", "Data Documento",
                             "Data Registrazione", "Causale Magazzino", "Descrizione Causale", "Numero Movimento",
                             "Tipo cli/for", "Codice Cliente", "Cambio", "Codice Articolo", "Descrizione articolo",
                             "Unita Misura", "Moltiplicatore", "Quantità", "Prezzo Unitario", "Codice Iva", "Importo",
                             "Scorporo iva"};
    QStringList nomi, segni;
    for (const char *c : colonne) {
        nomi << q(c);
        segni << u"?"_s;
    }
    Istruzione inserisci(db, u"INSERT INTO \"Movimenti Magazzino\" ("_s + nomi.join(u", "_s) + u") VALUES ("_s
                                 + segni.join(u", "_s) + u")"_s);
    // Gives only code and description; the quantities come from running the causal's update again
    // straight after.
    Istruzione nuovoStock(db, u"INSERT INTO \"Contabile Articoli\" (\"Codice Articolo\", \"Descrizione articolo\") VALUES (?, ?)"_s);
    // Held through pointers because Istruzione can be neither copied nor moved, which a growing
    // vector would need.
    std::vector<std::unique_ptr<Istruzione>> stock;
    for (const Causale &c : kCausali)
        stock.push_back(std::make_unique<Istruzione>(db, aggiornamentoContabile(c)));
    // The supplier columns must stay together from index 2 on, since the slot search reads column
    // 2 + n.
    Istruzione leggiArticolo(db, u"SELECT \"Data ultimo acquisto\", \"Ultimo costo acquisto\", \"Codice Fornitore 1\", "
                                  "\"Codice Fornitore 2\", \"Codice Fornitore 3\", \"Codice Fornitore 4\" "
                                  "FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" = ?"_s);
    // The purchase update, one per supplier slot (0: none).
    std::vector<std::unique_ptr<Istruzione>> acquisto;
    // Column names cannot be bound as parameters, so each slot needs a statement of its own; its
    // index in the vector is the slot number.
    for (int slot = 0; slot <= 4; ++slot) {
        QString sql = u"UPDATE \"Anagrafica Articoli\" SET \"Tot fiscale qta car\" = coalesce(\"Tot fiscale qta car\", 0) + ?1, "
                      "\"Tot fiscale val car\" = coalesce(\"Tot fiscale val car\", 0) + ?2, \"Data ultimo acquisto\" = ?3, "
                      "\"Penultimo costo acquisto\" = ?4, \"Ultimo costo acquisto\" = ?5, \"hwnd\" = ?6, \"ClientName\" = ?7"_s;
        // arg replaces both %1 at once: slot 2 also writes "Data Ultimo Acquisto 2" and "Importo
        // Ultimo Acquisto 2", reusing the date ?3 and the cost ?5.
        if (slot)
            sql += u", \"Data Ultimo Acquisto %1\" = ?3, \"Importo Ultimo Acquisto %1\" = ?5"_s.arg(slot);
        acquisto.push_back(std::make_unique<Istruzione>(db, sql + u" WHERE \"Codice Articolo\" = ?8"_s));
    }
    // Year first, as 2025-03-14, so comparing two dates as text also puts them in order of time.
    const QString data = kData.toString(Qt::ISODate);

    for (size_t inizio = 0; inizio < righe.size(); inizio += kRighePerTransazione) {
        // IMMEDIATE takes the write lock at once, so no other writer can add a movement between
        // the reading of the highest number and the inserts.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        ultimo.esegui();
        // On an empty table max gives one row holding NULL, which reads as 0, so numbering starts
        // from 1.
        const qint64 numero = sqlite3_column_int64(ultimo.get(), 0) + 1;
        ultimo.reset();
        for (size_t k = inizio; k < std::min(righe.size(), inizio + kRighePerTransazione); ++k) {
            const Riga &r = righe[k];
            const Causale &causale = kCausali[r.causale];
            const QString articolo = codiceArticolo(r.articolo), descrizione = u"Articolo di prova %1"_s.arg(r.articolo);
            // Passed through Currency like the library side's "Importo". A whole quantity times a
            // price in cents has at most two decimals: 7 x 12.34 = 86.38.
            const double valore = Currency(r.quantita * r.prezzo).toDouble();
            inserisci.intero(1, numero).testo(2, u" "_s).intero(3, qint64(k - inizio)).testo(4, u"M"_s).intero(5, 0)
                .testo(6, data).testo(7, data).testo(8, QString::fromLatin1(causale.codice))
                .testo(9, QString::fromLatin1(causale.descrizione)).intero(10, numero)
                .testo(11, QString::fromLatin1(causale.tipoCliFor)).testo(12, r.controparte).numero(13, 1)
                .testo(14, articolo).testo(15, descrizione).testo(16, u"NR"_s).numero(17, 1).numero(18, r.quantita)
                .numero(19, Currency(r.prezzo).toDouble()).testo(20, u"022"_s).numero(21, valore).intero(22, 0);
            inserisci.esegui();
            inserisci.reset();

            // The update built for this row's causal; all six parameters are bound, whichever of
            // them its text uses.
            Istruzione &aggiorna = *stock[size_t(r.causale)];
            aggiorna.numero(1, r.quantita).numero(2, valore).testo(3, data).intero(4, kFinestra).testo(5, kStazione)
                .testo(6, articolo);
            aggiorna.esegui();
            aggiorna.reset();
            // Counts the rows changed by the update just run, so it must be read before any other
            // write. Zero means the article has no stock record yet; trying the update first saves
            // a lookup on all the later rows of that article.
            if (sqlite3_changes(db) == 0) {
                nuovoStock.testo(1, articolo).testo(2, descrizione).esegui();
                nuovoStock.reset();
                // Bound again because reset also clears the bindings; with ?6 left NULL the WHERE
                // would match no record.
                aggiorna.numero(1, r.quantita).numero(2, valore).testo(3, data).intero(4, kFinestra).testo(5, kStazione)
                    .testo(6, articolo);
                aggiorna.esegui();
                aggiorna.reset();
            }

            if (r.causale == 0) {   // the purchase: fiscal totals, date, costs, the supplier's slot
                // Read before the update, which needs the current cost to move it into "Penultimo
                // costo acquisto".
                leggiArticolo.testo(1, articolo).esegui();
                // A NULL date comes back as a null pointer, which fromUtf8 turns into an empty
                // string; that sorts before any date, so the first purchase sets its own.
                const QString dataPrecedente = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(leggiArticolo.get(), 0)));
                // NULL reads as 0, so an article's first purchase, if it has no cost on file,
                // records 0 as the previous one.
                const double costoPrecedente = sqlite3_column_double(leggiArticolo.get(), 1);
                int slot = 0;
                // Stops at the first slot that matches: supplier 000002 is found at n = 1 and
                // gives slot 2, while 000003 matches none and leaves 0.
                for (int n = 0; n < 4 && !slot; ++n)
                    if (QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(leggiArticolo.get(), 2 + n))) == r.controparte)
                        slot = n + 1;
                leggiArticolo.reset();
                Istruzione &compra = *acquisto[size_t(slot)];
                // Keeps the later of the two dates. The unit cost is the value over the quantity:
                // 86.38 / 7 = 12.34.
                compra.numero(1, r.quantita).numero(2, valore).testo(3, dataPrecedente < data ? data : dataPrecedente)
                    .numero(4, costoPrecedente).numero(5, Currency(valore / r.quantita).toDouble()).intero(6, kFinestra)
                    .testo(7, kStazione).testo(8, articolo);
                compra.esegui();
                compra.reset();
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    const Cronometro::Tempi ms = t.tempi();
    sqlite3_close(db);
    return ms;
}

// What the postings left: counts and sums of the stock records and articles.
QString riepilogo(const QString &file)
{
    // Each statement is an aggregate without GROUP BY, so it gives exactly one row, the one
    // RiepilogoFile reads. total gives 0.0 where sum would give NULL, and count of a column skips
    // its NULLs, so it tells how many articles received a date.
    return RiepilogoFile(file, {
             "SELECT count(*), total(\"Quantità Carichi\"), total(\"Valore Carichi\"), total(\"Quantità Scarichi\"), "
             "total(\"Valore Scarichi\"), total(\"Quantità Ordinato\"), total(\"Quantità Impegnato\"), "
             "total(\"Quantità altri Carichi\"), total(\"Quantità altri Scarichi\"), max(\"Data Ultima Vendita\") "
             "FROM \"Contabile Articoli\"",
             "SELECT total(\"Tot fiscale qta car\"), total(\"Tot fiscale val car\"), total(\"Ultimo costo acquisto\"), "
             "total(\"Penultimo costo acquisto\"), total(\"Importo Ultimo Acquisto 1\"), total(\"Importo Ultimo Acquisto 2\"), "
             "count(\"Data Ultimo Acquisto 1\"), count(\"Data ultimo acquisto\") FROM \"Anagrafica Articoli\"",
             "SELECT count(*), total(\"Importo\"), count(DISTINCT \"Numero Movimento\") FROM \"Movimenti Magazzino\""});
}

} // namespace

int main(int argc, char **argv)
{
    // Text that is not a number reads as 0: there are then no rows and both loops end at once.
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    // Removes the folder and both company files when main returns.
    QTemporaryDir dir;
    const QString libreria = dir.filePath(u"LIBARCHI.MDB"_s), grezzo = dir.filePath(u"SQLARCHI.MDB"_s);
    preparaArchivio(libreria);
    // Copied after the filling and before any posting, so the two sides start from the same
    // contents.
    QFile::copy(libreria, grezzo);
    const std::vector<Riga> righe = preparaRighe(n);

    const Cronometro::Tempi libro = conLibreria(libreria, righe);
    const Cronometro::Tempi sql = conSql(grezzo, righe);
    const QString a = riepilogo(libreria), b = riepilogo(grezzo);

    // Gives 0 instead of dividing by zero when the time is nil.
    auto rapporto = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    std::printf("%d rows over %d articles, %d rows per transaction, files in %s\n", n, kArticoli,
                kRighePerTransazione, qPrintable(QDir::tempPath()));
    std::printf("%-28s %10s %10s\n", "", "wall ms", "cpu ms");
    std::printf("%-28s %10.1f %10.1f\n", "RegistraMovimentoMagazzino", libro.wall, libro.cpu);
    std::printf("%-28s %10.1f %10.1f\n", "raw SQL", sql.wall, sql.cpu);
    bench::StampaRapporto("library/raw", libro, sql, 3.0);
    // Milliseconds become seconds first: 100,000 rows in 4,000 ms make 25,000 rows/s.
    std::printf("RegistraMovimentoMagazzino: %.0f rows/s\n", rapporto(n, libro.wall / 1000));
    std::printf("stock records, articles, movements\n  library %s\n  raw     %s\n", qPrintable(a), qPrintable(b));
    bench::Esiti esiti;
    esiti.Confronta("the two files", a == b);
    return esiti.Uscita();
}
