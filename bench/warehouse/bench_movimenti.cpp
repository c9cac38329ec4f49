// Warehouse movements through the save service against the same work as raw
// SQL, on two copies of one company (5,000 articles with stock records, 200
// customers keeping last prices), in one run:
//   phase 1: 1,000 new movements of 20 rows saved (a number reserved, the
//            rows stored and posted, the customers' last prices kept);
//   phase 2: the same movements saved again as changed ones (every stored row
//            taken back and deleted, the new rows stored and posted).
// Each save is one transaction on both sides. Prints the seconds of each
// phase, the milliseconds of one save and the ratio service/raw; checks that
// both files end alike.
//   build/bench/warehouse/bench_movimenti [movements]
#include "Contesto.h"
#include "FunzioniComuniMagazzino.h"
#include "Movimenti.h"
#include "modRete.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <random>

namespace {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

// The sizes are fixed so that both sides meet the same load; only the number of movements can be
// given on the command line.
constexpr int kArticoli = 5000;
constexpr int kClienti = 200;
constexpr int kRighe = 20;
// Stored as hwnd by the raw statements and passed to SalvaMovimento as its window.
constexpr long kFinestra = 7;
// The raw side writes it as ClientName; the service side gets it through the context's
// NomeStazione.
const QString kStazione = u"BENCH"_s;
const QDate kData(2025, 3, 14);

QString codiceArticolo(int i) { return u"ART%1"_s.arg(i, 6, 10, QLatin1Char('0')); }
// Customer codes start at one: index 0 gives 000001 and index 199 gives 000200.
QString codiceCliente(int i) { return u"%1"_s.arg(i + 1, 6, 10, QLatin1Char('0')); }

// Other loads, customer returns, other unloads: counts kept by "+" and "-".
struct Causale {
    const char *codice, *descrizione, *controparte;
    // A null campoValore means that the causal posts the quantity only, as 016 does. The
    // constructor of Grezzo and preparaArchivio both test for it.
    const char *campoQuantita, *segnoQuantita, *campoValore;   // the stock fields, the sign of the posting
};
// The position in this table is the causal's identity in the bench: Mov stores it, and stock_
// holds its updates in the same order. A return from a customer lowers the unloads, hence its "-"
// on Quantità Scarichi.
const Causale kCausali[] = {
    {"015", "CARICO GENERICO", "N", "Quantità altri Carichi", "+", "Valore Carichi"},
    {"013", "RESO DA CLIENTE", "C", "Quantità Scarichi", "-", "Valore Scarichi"},
    {"016", "SCARICO GENERICO", "N", "Quantità altri Scarichi", "+", nullptr},
};

// The article is an index to be turned into a code by codiceArticolo. The value is that of the
// whole row, from which scrivi derives the unit price.
struct Riga {
    int articolo;
    double quantita;
    double valore;
};
// cliente is empty unless the causal's counterpart is 'C', which here holds for 013 alone.
struct Mov {
    int causale;
    QString cliente;
    std::vector<Riga> righe;
};

// A fixed seed gives the same movements on every run with the same standard library. The causals
// take turns by i % 3, so a movement keeps its causal between the two phases even though the seeds
// differ.
std::vector<Mov> preparaMovimenti(int n, unsigned seme)
{
    std::mt19937 caso(seme);
    std::uniform_int_distribution<int> articolo(0, kArticoli - 1), quantita(1, 20), centesimi(50, 50000), cliente(0, kClienti - 1);
    std::vector<Mov> m(static_cast<size_t>(n));
    for (size_t i = 0; i < m.size(); ++i) {
        m[i].causale = int(i % 3);
        m[i].cliente = kCausali[m[i].causale].controparte[0] == 'C' ? codiceCliente(cliente(caso)) : QString();
        // The braces evaluate from left to right, so article, quantity and cents are drawn in that
        // order; changing it would change the data. Values run from 0.50 to 500.00, and an article
        // may come up twice in one movement.
        for (int k = 0; k < kRighe; ++k)
            m[i].righe.push_back({articolo(caso), double(quantita(caso)), centesimi(caso) / 100.0});
    }
    return m;
}

void preparaArchivio(const QString &file)
{
    dao::Database db = CopiaPrototipo(file);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    // One transaction holds all the records of the company, sparing a commit for each of the
    // thousands of updates.
    ws.BeginTrans();
    dao::Recordset rs = db.OpenRecordset(u"Causali di Magazzino"_s, dao::dbOpenTable);
    for (const Causale &c : kCausali) {
        rs.AddNew();
        rs(u"Codice Causale"_s) = QString::fromLatin1(c.codice);
        rs(u"Descrizione Causale"_s) = QString::fromLatin1(c.descrizione);
        rs(u"Controparte"_s) = QString::fromLatin1(c.controparte);
        rs(u"Funzionamento"_s) = u"N"_s;
        const bool reso = qstrcmp(c.codice, "013") == 0;
        // The sign goes into the column that belongs to the causal: Qta Scarichi for 013, Qta
        // altri Carichi for 015, Qta altri Scarichi for 016. These must agree with the stock
        // fields in kCausali, or the two sides would post differently.
        rs(reso ? u"Qta Scarichi"_s : qstrcmp(c.codice, "015") == 0 ? u"Qta altri Carichi"_s : u"Qta altri Scarichi"_s) =
            QString::fromLatin1(c.segnoQuantita);
        if (c.campoValore)
            rs(reso ? u"Valore Scarichi"_s : u"Valore Carichi"_s) = QString::fromLatin1(c.segnoQuantita);
        rs.Update();
    }
    // The VAT code the rows name, on file as in a company.
    RegistraCodiceIva(db, u"022"_s, 22.0);
    rs = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    dao::Recordset stock = db.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
    for (int i = 0; i < kArticoli; ++i) {
        rs.AddNew();
        rs(u"Codice Articolo"_s) = codiceArticolo(i);
        rs(u"Descrizione articolo"_s) = u"Articolo di prova %1"_s.arg(i);
        rs(u"Unità di Misura"_s) = u"NR"_s;
        rs.Update();
        stock.AddNew();
        stock(u"Codice Articolo"_s) = codiceArticolo(i);
        stock(u"Descrizione articolo"_s) = u"Articolo di prova %1"_s.arg(i);
        // The counters start from zero, so the totals compared at the end come from the movements
        // alone.
        for (const char *campo : {"Quantità Giacenza Iniziale", "Valore Giacenza Iniziale", "Quantità Carichi", "Quantità altri Carichi",
                                  "Valore Carichi", "Quantità Scarichi", "Quantità altri Scarichi", "Valore Scarichi"})
            stock(QString::fromUtf8(campo)) = 0.0;
        stock.Update();
    }
    rs = db.OpenRecordset(u"Anagrafica Clienti"_s, dao::dbOpenTable);
    for (int i = 0; i < kClienti; ++i) {
        rs.AddNew();
        rs(u"Codice Cliente"_s) = codiceCliente(i);
        rs(u"Ragione Sociale"_s) = u"Cliente di prova %1"_s.arg(i);
        // Set for all customers, because the raw side keeps a last price for each row of a
        // customer causal without looking at this flag.
        rs(u"Gestione ultimi prezzi"_s) = true;
        rs.Update();
    }
    rs.Close();
    stock.Close();
    ws.CommitTrans();
    db.Close();
}

// Returns a fresh object for each save, because the service writes the number it reserved back
// into it. New movements are passed with number 0, changed ones with the number they were given in
// the first phase.
warehouse::Movimento movimento(const Mov &m, long numero, bool nuovo)
{
    const Causale &c = kCausali[m.causale];
    warehouse::Movimento w;
    w.testata.numero = numero;
    w.testata.nuovo = nuovo;
    w.testata.dataRegistrazione = kData;
    w.testata.causale = QString::fromLatin1(c.codice);
    w.testata.descrizioneCausale = QString::fromLatin1(c.descrizione);
    w.testata.tipoCliFor = QString::fromLatin1(c.controparte);
    w.testata.codiceCliente = m.cliente;
    for (const Riga &r : m.righe) {
        warehouse::RigaMovimento x;
        x.articolo = codiceArticolo(r.articolo);
        x.descrizione = u"Articolo di prova %1"_s.arg(r.articolo);
        x.unita = u"NR"_s;
        x.quantita = r.quantita;
        x.valore = Currency(r.valore);
        x.codiceIva = u"022"_s;
        w.righe.append(x);
    }
    return w;
}

struct Tempi {
    Cronometro::Tempi nuovi, cambiati;
};

// Saves primi as new movements, keeps the numbers they get, then saves secondi under those same
// numbers. Both lists must have the same length. Building the movement objects is part of the
// measured time.
Tempi conServizio(const QString &file, const std::vector<Mov> &primi, const std::vector<Mov> &secondi)
{
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.NomeStazione = kStazione;
    c.DecimaliImporti = 2;
    std::vector<long> numeri;
    Tempi t;
    {
        Cronometro cr;
        for (const Mov &m : primi) {
            warehouse::Movimento w = movimento(m, 0, true);
            // A save that does not go through ends the program with code 2, since the later phase
            // and the comparison would have no meaning without it.
            if (warehouse::SalvaMovimento(w, kFinestra, u"bench"_s) != warehouse::EsitoSalvataggio::Salvato)
                std::exit(2);
            numeri.push_back(w.testata.numero);
        }
        t.nuovi = cr.tempi();
    }
    {
        Cronometro cr;
        for (size_t i = 0; i < secondi.size(); ++i) {
            warehouse::Movimento w = movimento(secondi[i], numeri[i], false);
            if (warehouse::SalvaMovimento(w, kFinestra, u"bench"_s) != warehouse::EsitoSalvataggio::Salvato)
                std::exit(2);
        }
        t.cambiati = cr.tempi();
    }
    c.DbAzienda.Close();
    // Clears the shared context once the database is closed, so nothing of the service side is
    // left standing while the raw side runs.
    c = FunzioniComuni::ContestoAzienda();
    return t;
}

QString q(const char *nome) { return u"\""_s + QString::fromUtf8(nome) + u"\""_s; }

// The raw side's set of prepared statements, used again for every movement and reset after each
// use, as SQLite refuses new values for a statement still in progress. Its methods open no
// transaction; conSql puts BEGIN IMMEDIATE and COMMIT around them.
class Grezzo {
public:
    // In the update of Ultimi prezzi the right-hand sides see the row as it was, so the old last
    // price moves to Penultimo prezzo in the same statement that replaces it. If the price is
    // equal, the one before stays. The insert uses the same parameter numbers as the update.
    explicit Grezzo(sqlite3 *db)
        : db_(db),
          massimo_(db, u"SELECT max(\"Numero Movimento\") FROM \"Movimenti Magazzino\""_s),
          riferimento_(db, u"SELECT \"Valore riferimento\" FROM \"Riferimenti standard\" WHERE \"Nome riferimento\" = 'Ultimo numero movimento magazzino'"_s),
          scriviRif_(db, u"UPDATE \"Riferimenti standard\" SET \"Valore riferimento\" = ? WHERE \"Nome riferimento\" = 'Ultimo numero movimento magazzino'"_s),
          nuovoRif_(db, u"INSERT INTO \"Riferimenti standard\" (\"Nome riferimento\", \"Valore riferimento\") VALUES ('Ultimo numero movimento magazzino', ?)"_s),
          inserisci_(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero Movimento\", \"Numero Riga\", \"Numero\", \"Serie\", "
                         "\"Tipo documento\", \"Flag Storno\", \"Data Registrazione\", \"Causale Magazzino\", \"Descrizione Causale\", "
                         "\"Tipo cli/for\", \"Codice Cliente\", \"Cambio\", \"Codice Articolo\", \"Descrizione articolo\", "
                         "\"Unita Misura\", \"Quantità\", \"Moltiplicatore\", \"Codice Iva\", \"Scorporo iva\", \"Importo\", "
                         "\"Prezzo Unitario\", \"hwnd\", \"ClientName\") VALUES (?, ?, 0, '', 'M', ?, ?, ?, ?, ?, ?, 1, ?, ?, 'NR', ?, 1, "
                         "'022', 0, ?, ?, ?, ?)"_s),
          righe_(db, u"SELECT rowid, \"Causale Magazzino\", \"Codice Articolo\", \"Quantità\", \"Importo\", \"Flag Storno\" "
                     "FROM \"Movimenti Magazzino\" WHERE \"Numero Movimento\" = ? ORDER BY \"Numero Riga\""_s),
          storno_(db, u"UPDATE \"Movimenti Magazzino\" SET \"Flag Storno\" = ? WHERE rowid = ?"_s),
          cancella_(db, u"DELETE FROM \"Movimenti Magazzino\" WHERE rowid = ?"_s),
          ultimo_(db, u"UPDATE \"Ultimi prezzi\" SET \"Penultimo prezzo\" = CASE WHEN \"Ultimo prezzo\" <> ?1 THEN \"Ultimo prezzo\" ELSE \"Penultimo prezzo\" END, "
                      "\"Ultimo prezzo\" = ?1, \"Data ultimo prezzo\" = ?2, \"hwnd\" = ?3, \"ClientName\" = ?4 "
                      "WHERE \"Tipo\" = 'C' AND \"Codice Cliente\" = ?5 AND \"Codice Articolo\" = ?6"_s),
          nuovoUltimo_(db, u"INSERT INTO \"Ultimi prezzi\" (\"Tipo\", \"Codice Cliente\", \"Codice Articolo\", \"Ultimo prezzo\", "
                           "\"Data ultimo prezzo\", \"Penultimo prezzo\", \"Sconto 1 ultimo prezzo\", \"Sconto 2 ultimo prezzo\", "
                           "\"Sconto 1 penultimo prezzo\", \"Sconto 2 penultimo prezzo\", \"hwnd\", \"ClientName\") "
                           "VALUES ('C', ?5, ?6, ?1, ?2, 0, 0, 0, 0, 0, ?3, ?4)"_s)
    {
        for (const Causale &c : kCausali) {
            // coalesce makes an empty counter count as zero; adding to NULL would leave NULL. For
            // 016 the text has no ?2, but the higher parameters exist, so posta may still bind
            // number 2 without effect.
            QString set = q(c.campoQuantita) + u" = coalesce("_s + q(c.campoQuantita) + u", 0) + ?1"_s;
            if (c.campoValore)
                set += u", "_s + q(c.campoValore) + u" = coalesce("_s + q(c.campoValore) + u", 0) + ?2"_s;
            stock_.push_back(std::make_unique<Istruzione>(
                db, u"UPDATE \"Contabile Articoli\" SET "_s + set + u", \"hwnd\" = ?3, \"ClientName\" = ?4 WHERE \"Codice Articolo\" = ?5"_s));
        }
    }

    // The stock update of a row: the causal's sign, reversed for a reversal.
    void posta(int causale, const QString &articolo, double quantita, double valore, bool storno)
    {
        // The two signs multiply. A return of 3 pieces on 013 posts -3 to the unloads, and its
        // reversal posts +3, bringing the counter back to where it was.
        const double segno = (kCausali[causale].segnoQuantita[0] == '+' ? 1 : -1) * (storno ? -1 : 1);
        Istruzione &s = *stock_[size_t(causale)];
        s.numero(1, segno * quantita).numero(2, segno * valore).intero(3, kFinestra).testo(4, kStazione).testo(5, articolo);
        s.esegui();
        s.reset();
    }

    // Takes the higher of the largest stored number and the one kept in Riferimenti standard, adds
    // one and writes it back. It has to run inside the write transaction, or two stations could
    // draw the same number.
    long nuovoNumero()
    {
        // max() without grouping gives one row even for an empty table, so no test for a row is
        // needed here.
        massimo_.esegui();
        qint64 n = massimo_.i(0);
        massimo_.reset();
        bool trovato = riferimento_.riga();
        // The reference is kept as text. Text that is not a number converts to 0, and the maximum
        // then falls back on the stored movements.
        if (trovato)
            n = std::max(n, riferimento_.t(0).toLongLong());
        riferimento_.reset();
        ++n;
        // The first number ever drawn inserts the reference, later ones update it. Both statements
        // take the value as their first parameter, so the binding is shared.
        Istruzione &s = trovato ? scriviRif_ : nuovoRif_;
        s.testo(1, QString::number(n)).esegui();
        s.reset();
        return long(n);
    }

    void scrivi(const Mov &m, long numero)
    {
        const Causale &c = kCausali[m.causale];
        const QString data = kData.toString(Qt::ISODate);
        for (size_t k = 0; k < m.righe.size(); ++k) {
            const Riga &r = m.righe[k];
            const QString articolo = codiceArticolo(r.articolo);
            // The amount passes through Currency as in movimento, so both sides start from the
            // same value. The unit price is worked out from that amount and converted in turn:
            // 50.00 for 8 pieces gives 6.25.
            const double importo = Currency(r.valore).toDouble();
            const double prezzo = Currency(importo / r.quantita).toDouble();
            inserisci_.intero(1, numero).intero(2, qint64(k)).intero(3, 0).testo(4, data).testo(5, QString::fromLatin1(c.codice))
                .testo(6, QString::fromLatin1(c.descrizione)).testo(7, c.controparte[0] == 'C' ? u"C"_s : QString())
                .testo(8, m.cliente).testo(9, articolo).testo(10, u"Articolo di prova %1"_s.arg(r.articolo))
                .numero(11, r.quantita).numero(12, importo).numero(13, prezzo).intero(14, kFinestra).testo(15, kStazione);
            inserisci_.esegui();
            inserisci_.reset();
            // The stock is posted row by row, so an article that appears twice in a movement is
            // added twice.
            posta(m.causale, articolo, r.quantita, importo, false);
            if (c.controparte[0] == 'C') {
                ultimo_.numero(1, prezzo).testo(2, data).intero(3, kFinestra).testo(4, kStazione).testo(5, m.cliente).testo(6, articolo);
                ultimo_.esegui();
                ultimo_.reset();
                // The last price is updated first and inserted only if no row was there for this
                // customer and article. sqlite3_changes refers to the latest completed change, so
                // no other write may come between the update and this test.
                if (sqlite3_changes(db_) == 0) {
                    nuovoUltimo_.numero(1, prezzo).testo(2, data).intero(3, kFinestra).testo(4, kStazione).testo(5, m.cliente)
                        .testo(6, articolo);
                    nuovoUltimo_.esegui();
                    nuovoUltimo_.reset();
                }
            }
        }
    }

    // Takes a stored movement back: each row's posting is undone with the opposite sign and the
    // row deleted. Last prices are left as they are; the rows written afterwards update them.
    void storna(long numero)
    {
        righe_.intero(1, numero);
        struct Stored { qint64 rowid; int causale; QString articolo; double q, v; bool storno; };
        std::vector<Stored> s;
        // The rows are gathered before anything is changed, so the SELECT is finished and reset by
        // the time its table is updated and emptied.
        while (righe_.riga()) {
            int causale = 0;
            // Turns the stored code back into a position in kCausali. The bench writes only these
            // three codes, so the starting value 0 stands just for 015.
            for (int i = 0; i < 3; ++i)
                if (righe_.t(1) == QString::fromLatin1(kCausali[i].codice))
                    causale = i;
            s.push_back({righe_.i(0), causale, righe_.t(2), righe_.d(3), righe_.d(4), righe_.i(5) != 0});
        }
        righe_.reset();
        for (const Stored &x : s) {
            // The flag is turned over before the row is deleted, so taking back a row costs two
            // writes to the movements and one to the stock.
            storno_.intero(1, x.storno ? 0 : 1).intero(2, x.rowid).esegui();
            storno_.reset();
            // Passing the inverted flag undoes what the row did: an ordinary row of 5 pieces on
            // 015 had added 5 to the other loads, and now -5 is posted.
            posta(x.causale, x.articolo, x.q, x.v, !x.storno);
            cancella_.intero(1, x.rowid).esegui();
            cancella_.reset();
        }
    }

private:
    sqlite3 *db_;
    Istruzione massimo_, riferimento_, scriviRif_, nuovoRif_, inserisci_, righe_, storno_, cancella_, ultimo_, nuovoUltimo_;
    std::vector<std::unique_ptr<Istruzione>> stock_;
};

// Does the same two phases as conServizio, with one transaction for each movement. Each phase
// builds its own Grezzo inside the timed part, so preparing the statements counts, and it is
// destroyed before the connection closes.
Tempi conSql(const QString &file, const std::vector<Mov> &primi, const std::vector<Mov> &secondi)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    dao::sqlfunctions::registerAll(db);
    Tempi t;
    std::vector<long> numeri;
    {
        Cronometro cr;
        Grezzo g(db);
        for (const Mov &m : primi) {
            // IMMEDIATE takes the write lock at the start, so the number read in nuovoNumero
            // cannot be overtaken by another writer before it is stored.
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const long n = g.nuovoNumero();
            g.scrivi(m, n);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            numeri.push_back(n);
        }
        t.nuovi = cr.tempi();
    }
    {
        Cronometro cr;
        Grezzo g(db);
        for (size_t i = 0; i < secondi.size(); ++i) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // The old rows must go before the new ones are written: both carry the same number,
            // and storna takes back everything it finds under it.
            g.storna(numeri[i]);
            g.scrivi(secondi[i], numeri[i]);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        t.cambiati = cr.tempi();
    }
    sqlite3_close(db);
    return t;
}

// Condenses a file into counts and totals, so two files can be compared as texts. Rounding hides
// the tiny differences that sums of doubles pick up from the order of adding; total() gives 0
// instead of NULL for an empty table.
QString riepilogo(const QString &file)
{
    return RiepilogoFile(file, {
             "SELECT count(*), round(total(\"Quantità altri Carichi\"), 3), round(total(\"Valore Carichi\"), 2), "
             "round(total(\"Quantità Scarichi\"), 3), round(total(\"Valore Scarichi\"), 2), round(total(\"Quantità altri Scarichi\"), 3) "
             "FROM \"Contabile Articoli\"",
             "SELECT count(*), round(total(\"Importo\"), 2), round(total(\"Prezzo Unitario\"), 2), count(DISTINCT \"Numero Movimento\"), "
             "total(\"Numero Riga\") FROM \"Movimenti Magazzino\"",
             "SELECT count(*), round(total(\"Ultimo prezzo\"), 2), round(total(\"Penultimo prezzo\"), 2) FROM \"Ultimi prezzi\""});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::ScriptedPrompter silenzioso;   // no message is expected; none may wait for an answer
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    const QString servizio = dir.filePath(u"SRVARCHI.MDB"_s), grezzo = dir.filePath(u"SQLARCHI.MDB"_s);
    preparaArchivio(servizio);
    // preparaArchivio has closed the database by now, so the copy is complete and both sides start
    // from identical files.
    QFile::copy(servizio, grezzo);
    // Both sides receive these same two lists. The different seeds make the changed movements name
    // other articles, quantities and values than the stored ones.
    const std::vector<Mov> primi = preparaMovimenti(n, 20250314), secondi = preparaMovimenti(n, 20250315);

    const Tempi s = conServizio(servizio, primi, secondi);
    const Tempi g = conSql(grezzo, primi, secondi);
    const QString a = riepilogo(servizio), b = riepilogo(grezzo);

    // Gives 0 where the divisor is 0, so a very small run still prints a figure.
    auto rapporto = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    std::printf("%d movements of %d rows over %d articles, %d customers keeping last prices, files in %s\n", n, kRighe, kArticoli,
                kClienti, qPrintable(QDir::tempPath()));
    std::printf("%-30s %12s %12s %12s\n", "", "service s", "raw SQL s", "ratio");
    std::printf("%-30s %12.2f %12.2f %12.2f\n", "new movements", s.nuovi.wall / 1000, g.nuovi.wall / 1000, rapporto(s.nuovi.wall, g.nuovi.wall));
    std::printf("%-30s %12.2f %12.2f %12.2f\n", "changed movements", s.cambiati.wall / 1000, g.cambiati.wall / 1000,
                rapporto(s.cambiati.wall, g.cambiati.wall));
    // The totals add both phases; the times are in milliseconds, which is why they are divided by
    // 1000 for the table and used as they are for the time per save.
    const double sw = s.nuovi.wall + s.cambiati.wall, gw = g.nuovi.wall + g.cambiati.wall;
    const double sc = s.nuovi.cpu + s.cambiati.cpu, gc = g.nuovi.cpu + g.cambiati.cpu;
    std::printf("%-30s %12.2f %12.2f %12.2f\n", "total (wall)", sw / 1000, gw / 1000, rapporto(sw, gw));
    std::printf("%-30s %12.2f %12.2f %12.2f\n", "total (cpu)", sc / 1000, gc / 1000, rapporto(sc, gc));
    std::printf("ms per save: service %.2f (new) %.2f (changed), raw %.2f (new) %.2f (changed)\n", s.nuovi.wall / n,
                s.cambiati.wall / n, g.nuovi.wall / n, g.cambiati.wall / n);
    bench::StampaRapporto("total, service/raw", sw, gw, sc, gc, 2.0);
    bench::Esiti esiti;
    if (!silenzioso.shown.isEmpty())
        std::printf("a message was shown: %s\n", qPrintable(silenzioso.shown.first().prompt));
    esiti.Confronta("no message shown", silenzioso.shown.isEmpty());
    // The timings mean something only if both sides did the same work. On a difference both
    // summaries are printed, which shows whether stock, movements or last prices disagree.
    if (!esiti.Confronta("stock records, movements and last prices", a == b))
        std::printf("  service %s\n  raw     %s\n", qPrintable(a), qPrintable(b));
    return esiti.Uscita();
}
