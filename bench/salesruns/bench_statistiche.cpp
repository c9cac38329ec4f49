// Sales statistics through the statistics of the sales follow-up against the
// same work done with raw SQL and QPainter, on two copies of one company file,
// in one run:
//   1,000,000 warehouse movement rows, 800,000 of them with a causal that
//   generates statistics (sales on 100,000 transport documents and invoices,
//   a row in seven descriptive, customer returns and purchases), 20,000
//   articles, 3,000 customers, 30 agents.
// The library side makes its private copy (CreaArchiviTemporanei), rebuilds
// "Statistiche" (CompilaStatistiche) and prints the synthetic statistics by
// article through the print engine into a PDF. The raw side copies the file,
// runs prepared statements for the same deletes, inserts, updates and reads
// in one transaction (each header's discounts read once), and draws the same
// lines with QPainter into a PDF. Prints the copy times apart, each step's
// seconds, both totals and the ratio library/raw, and checks that both work
// tables and both page counts agree.
//   build/bench/salesruns/bench_statistiche [movement rows]
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "Statistiche.h"
#include "clsTiplex.h"
#include "prompter.h"
#include "render.h"
#include "sqlfunctions.h"
#include "vb.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <optional>
#include "support/PdfDiretto.h"
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kArticoli = 20000;
constexpr int kClienti = 3000;
constexpr int kAgenti = 30;
// Transport documents come first, and each takes seven rows while sales fill seven tenths of the
// total. Invoices therefore appear only above 500,000 rows: 350,000 sales rows / 7 = 50,000
// documents. A shorter run times the invoice step on an empty selection.
constexpr int kTestate = 50000;          // transport documents, and as many invoices
constexpr int kRigheDocumento = 7;       // the last one descriptive ("-D")

// Pads with zeros on the left and never cuts: codice(42) gives "000042", codice(7, 3) gives "007".
// The fixed width makes the text order of the codes the same as their numeric order.
QString codice(int i, int cifre = 6) { return QString::number(i).rightJustified(cifre, u'0'); }
QString articolo(int i) { return u"ART"_s + codice(i); }

// Runs SQL that returns no rows. A failure prints the message with the statement and ends the
// process, so callers have no result to check.
void esegui(sqlite3 *db, const char *sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", errore, sql);
        std::exit(1);
    }
}

// --- The company file, written raw for speed.

void preparaArchivio(const QString &file, int righe)
{
    // The prototype copy is closed at once, so that the rest of the file is written through the
    // raw connection opened next.
    CopiaPrototipo(file).Close();
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // Only the writing of the file: a large cache, no waiting for the disk.
    esegui(db, "PRAGMA cache_size = -262144");
    // This has to stay before BEGIN, because SQLite refuses to change the synchronous level inside
    // a transaction.
    esegui(db, "PRAGMA synchronous = OFF");
    esegui(db, "BEGIN");
    // Clears whatever causals the prototype holds, so the four inserted next are the only ones the
    // statistics can meet.
    esegui(db, "DELETE FROM \"Causali di Magazzino\"");
    // The two columns "Genera Statistiche" and "Qta Scarichi" decide a row's fate. 001 counts as
    // it is and 013 is counted with its sign turned. 011 generates statistics but has an empty
    // "Qta Scarichi", so the raw selection leaves it out, and 005 is left out by its zero flag.
    esegui(db, "INSERT INTO \"Causali di Magazzino\" (\"Codice Causale\", \"Descrizione Causale\", \"Genera Statistiche\", "
               "\"Qta Carichi\", \"Qta Scarichi\") VALUES ('001', 'VENDITA', 1, '', '+'), ('013', 'RESO DA CLIENTE', 1, '', '-'), "
               "('011', 'CARICO DA FORNITORE', 1, '+', ''), ('005', 'ORDINE A FORNITORE', 0, '', '')");
    esegui(db, "INSERT INTO \"Codici Iva\" (\"Codice Iva\", \"Aliquota\") VALUES ('022', 22), ('010', 10)");
    {
        Istruzione a(db, u"INSERT INTO \"Anagrafica Articoli\" (\"Codice Articolo\", \"Descrizione articolo\", "
                         "\"Codice statistico\") VALUES (?1, ?2, ?3)"_s);
        // The statistical code cycles through a hundred values, S000 to S099: article 250 gets
        // S050.
        for (int i = 1; i <= kArticoli; ++i) {
            a.testo(1, articolo(i)).testo(2, u"ARTICOLO NUMERO %1"_s.arg(i)).testo(3, u"S"_s + codice(i % 100, 3));
            a.esegui();
            a.reset();
        }
        Istruzione c(db, u"INSERT INTO \"Anagrafica Clienti\" (\"Codice Cliente\", \"Ragione Sociale\") VALUES (?1, ?2)"_s);
        for (int i = 1; i <= kClienti; ++i) {
            c.testo(1, codice(i)).testo(2, u"CLIENTE %1 SPA"_s.arg(i));
            c.esegui();
            c.reset();
        }
        Istruzione g(db, u"INSERT INTO \"Anagrafica Agenti\" (\"Codice Agente\", \"Ragione Sociale\") VALUES (?1, ?2)"_s);
        for (int i = 1; i <= kAgenti; ++i) {
            g.testo(1, codice(i)).testo(2, u"AGENTE %1"_s.arg(i));
            g.esegui();
            g.reset();
        }
    }
    // The seed is fixed, so runs of the same program with the same row count get the same data.
    // Adding, removing or moving a draw changes all the data after it.
    std::mt19937 caso(20250601);
    std::uniform_int_distribution<int> art(1, kArticoli), cli(1, kClienti), age(1, kAgenti), giorno(0, 364),
        centesimi(100, 500000), cento(0, 99), qta(1, 50);
    const QDate inizio(2025, 1, 1);
    // This insert and the invoice one below number their twelve parameters alike, which lets the
    // sales loop bind either through one reference. Keep the two lists in step.
    Istruzione testata(db, u"INSERT INTO \"%1\" (\"Numero\", \"Serie\", \"Data\", \"Tipo cli/for\", \"Codice Cliente\", "
                           "\"Ragione Sociale\", \"Cod Agente\", \"Rag agente\", \"Codice Zona\", \"Codice SottoZona\", "
                           "\"Sconto (cliente)%\", \"Sconto2 (cliente)%\", \"Sconto Pagamento %\") "
                           "VALUES (?1, ?2, ?3, 'C', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"_s.arg(u"Documenti di trasporto"_s));
    Istruzione fattura(db, u"INSERT INTO \"Fatture\" (\"Numero\", \"Serie\", \"Data\", \"Tipo cli/for\", \"Codice Cliente\", "
                           "\"Ragione Sociale\", \"Cod Agente\", \"Rag agente\", \"Codice Zona\", \"Codice SottoZona\", "
                           "\"Sconto (cliente)%\", \"Sconto2 (cliente)%\", \"Sconto Pagamento %\", \"Tipo documento\") "
                           "VALUES (?1, ?2, ?3, 'C', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 'FATTURA')"_s);
    Istruzione riga(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero Movimento\", \"Numero Riga\", \"Tipo documento\", "
                        "\"Numero\", \"Serie\", \"Causale Magazzino\", \"Data Registrazione\", \"Codice Articolo\", "
                        "\"Descrizione articolo\", \"Codice Cliente\", \"Ragione Sociale\", \"Unita Misura\", \"Quantità\", "
                        "\"Moltiplicatore\", \"Importo\", \"Scorporo iva\", \"Codice Iva\", \"Cambio\", \"Tipo cli/for\") "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, 'NR', ?12, ?13, ?14, ?15, ?16, ?17, ?18)"_s);
    // One movement number belongs to one document and is shared by its rows, so movement and row
    // number together identify a row. The lambda below reads it by reference: raise it before
    // writing a document's first row.
    qint64 movimento = 0;
    int scritte = 0;
    // Writes one movement row and counts it in scritte, which the three loops below use as their
    // stop condition. The caller gives the document's data, while article, quantity, amount and
    // the irregular values are drawn here.
    auto unaRiga = [&](int r, const QString &tipo, qint64 numero, const QString &serie, const QString &causale,
                       const QString &data, int cliente, bool descrittiva) {
        const int a = art(caso);
        riga.intero(1, movimento).intero(2, r).testo(3, tipo).intero(4, numero).testo(5, serie).testo(6, causale).testo(7, data);
        // A descriptive row carries the code "-D", which the loop over the articles never creates,
        // yet keeps a quantity and an amount. It would alter the totals if the later step did not
        // delete it.
        riga.testo(8, descrittiva ? u"-D"_s : articolo(a)).testo(9, u"ARTICOLO NUMERO %1"_s.arg(a)).testo(10, codice(cliente));
        riga.testo(11, u"CLIENTE %1 SPA"_s.arg(cliente)).numero(12, qta(caso));
        // One row in ten has no multiplier, so that both sides must handle the null; the raw print
        // takes it as 1.
        cento(caso) < 10 ? riga.nullo(13) : riga.numero(13, 1);
        // Amounts run from 1.00 to 5000.00. About a fifth of the rows are flagged -1, meaning that
        // the amount includes VAT, and the rate alternates between odd rows (10%) and even rows
        // (22%).
        riga.numero(14, centesimi(caso) / 100.0).intero(15, cento(caso) < 20 ? -1 : 0).testo(16, r % 2 ? u"010"_s : u"022"_s);
        riga.numero(17, cento(caso) < 5 ? 0.9 : 1).testo(18, causale == u"011"_s ? u"F"_s : u"C"_s);
        riga.esegui();
        riga.reset();
        ++scritte;
    };
    // Sales: the rows of the transport documents and invoices.
    for (int d = 0; d < 2 * kTestate && scritte < righe * 7 / 10; ++d) {
        const bool ddt = d < kTestate;
        // Numbering starts again from 1 for the invoices, so number 17 exists both in series A and
        // in series B. The type or the table is needed to tell the documents apart.
        const qint64 numero = d % kTestate + 1;
        const QString serie = ddt ? u"A"_s : u"B"_s;
        const QString data = inizio.addDays(giorno(caso)).toString(Qt::ISODate);
        const int cliente = cli(caso), agente = age(caso);
        // Three documents in ten carry discounts, and those have all three: 10, 5 and 2 per cent.
        const bool sconti = cento(caso) < 30;
        Istruzione &t = ddt ? testata : fattura;
        t.intero(1, numero).testo(2, serie).testo(3, data).testo(4, codice(cliente)).testo(5, u"CLIENTE %1 SPA"_s.arg(cliente));
        t.testo(6, codice(agente)).testo(7, u"AGENTE %1"_s.arg(agente)).testo(8, u"Z%1"_s.arg(agente % 5));
        t.testo(9, codice(agente % 3, 3)).numero(10, sconti ? 10 : 0).numero(11, sconti ? 5 : 0).numero(12, sconti ? 2 : 0);
        t.esegui();
        t.reset();
        ++movimento;
        for (int r = 0; r < kRigheDocumento; ++r)
            unaRiga(r, ddt ? u"D"_s : u"F"_s, numero, serie, u"001"_s, data, cliente, r == kRigheDocumento - 1);
    }
    // Returns and purchases as plain movements, then orders without statistics.
    for (int i = 0; scritte < righe * 8 / 10; ++i) {
        // Each return or purchase is a movement of its own with a single row 0. Type "M" has no
        // header table, so these rows get no agent and no discount in the raw steps.
        ++movimento;
        const bool reso = i % 2 == 0;
        unaRiga(0, u"M"_s, 0, u" "_s, reso ? u"013"_s : u"011"_s, inizio.addDays(giorno(caso)).toString(Qt::ISODate),
                cli(caso), false);
    }
    // Orders have five rows, but the inner test can cut the last one short, so the table ends with
    // exactly the number of rows asked for.
    for (int o = 1; scritte < righe; ++o) {
        ++movimento;
        const QString data = inizio.addDays(giorno(caso)).toString(Qt::ISODate);
        for (int r = 0; r < 5 && scritte < righe; ++r)
            unaRiga(r, u"O"_s, o, u" "_s, u"005"_s, data, cli(caso), false);
    }
    esegui(db, "COMMIT");
    sqlite3_close(db);
}

// --- The times of the steps

// Each step's wall-clock seconds; the processor seconds of them all.
class Passi {
public:
    // Starting a step ends the one before, so steps follow each other without a gap and a caller
    // closes only the last one. The processor clock is created at the first step and not earlier,
    // which keeps the file copy out of it.
    void passo(const QString &nome)
    {
        chiudi();
        if (!inizio_)
            inizio_.emplace();
        corrente_ = nome;
        t_.start();
    }
    // Records the running step, if there is one; a second call in a row adds no entry. The
    // processor time is read again at each call and replaces the old figure, so it covers
    // everything since the first step.
    void chiudi()
    {
        if (!corrente_.isEmpty())
            secondi_.append({corrente_, t_.nsecsElapsed() / 1e9});
        corrente_.clear();
        if (inizio_)
            cpu_ = inizio_->tempi().cpu / 1000;
    }
    double cpu() const { return cpu_; }
    double totale() const
    {
        double s = 0;
        for (const auto &p : secondi_)
            s += p.second;
        return s;
    }
    // Public because conLibreria edits the list while it merges the discount messages, and main
    // reads it to pair the two sides by name.
    QVector<QPair<QString, double>> secondi_;

private:
    QString corrente_;
    QElapsedTimer t_;
    std::optional<Cronometro> inizio_;
    double cpu_ = 0;
};

// --- The library

Passi conLibreria(const QString &file, const QString &pdf, double &copia, int &pagine)
{
    auto &c = FunzioniComuni::Contesto();
    c.FileArchivioAzienda = file;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    // Started after the database is open, so copia measures the making of the private copy alone.
    Cronometro tc;
    if (!FunzioniComuni::CreaArchiviTemporanei()) {
        std::fprintf(stderr, "copia privata non riuscita\n");
        std::exit(1);
    }
    copia = tc.tempi().wall / 1000;

    Passi p;
    // The library's progress messages serve as step boundaries: each non-empty text closes the
    // running step and names the next. conSql must use the very same texts, since main matches
    // steps by name.
    Statistiche::CompilaStatistiche(Statistiche::Tipo::Vendite, [&p](const QString &testo) {
        // The discount walk reports each row: one step.
        if (testo.startsWith(u"Scorporati"_s)) {
            static const QString kScorporo = u"Scorporati gli sconti cliente"_s;
            // A running step is not in the list until it closes, so looking at the last entry
            // would not show that the discount walk has begun. Without the marker added below,
            // each row's message would restart the step.
            if (p.secondi_.isEmpty() || p.secondi_.last().first != kScorporo) {
                p.passo(kScorporo);
                p.secondi_.append({kScorporo, 0});   // marks the step as begun
            }
        } else if (!testo.isEmpty()) {
            p.passo(testo);
        }
    });
    // Take the walk's marker out again and close the last step.
    p.chiudi();
    // After closing, the list holds the marker and then the real time, such as {name, 0} and
    // {name, 12.3}; the entry with zero goes. Stepping i back after the removal makes the loop
    // look at the entry that moved into its place.
    for (qsizetype i = 0; i < p.secondi_.size(); ++i)
        if (p.secondi_[i].second == 0 && i + 1 < p.secondi_.size() && p.secondi_[i + 1].first == p.secondi_[i].first)
            p.secondi_.removeAt(i--);

    p.passo(u"Stampa sintetica per articolo in PDF"_s);
    clsTiplex t;
    FunzioniComuni::IniziaStampa(t);
    // Only the title is set, with no range of dates, customers or articles, to match the raw
    // print, which reads the whole table.
    Statistiche::Selezioni s;
    s.titoloFinestra = u"Statistiche"_s;
    Statistiche::Stampa(t, s);
    t.Superficie().endDoc();
    pagine = t.Documento().pageCount();
    // Writing the file belongs to the print step, as the raw side too draws and finishes its PDF
    // before its last step is closed.
    if (!printer::writePdf(t.Documento(), pdf)) {
        std::fprintf(stderr, "PDF non scritto\n");
        std::exit(1);
    }
    p.chiudi();
    return p;
}

// --- Raw SQL and QPainter

struct Riepilogo {
    qint64 righe = 0;
    double importo = 0, quantita = 0;
    qint64 conAgente = 0;
    bool operator==(const Riepilogo &) const = default;
};

// Reads the totals of "Statistiche" through a read-only connection. count on the agent column
// skips nulls, so it shows how many rows received an agent from their document.
Riepilogo riepilogo(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    Istruzione s(db, u"SELECT count(*), round(sum(\"Importo\"), 2), sum(\"Quantità\"), count(\"Cod agente\") FROM \"Statistiche\""_s);
    s.riga();
    Riepilogo r{s.i(0), s.d(1), s.d(2), s.i(3)};
    s.reset();
    sqlite3_close(db);
    return r;
}

QString aDestra(QString t, int n) { return FunzioniComuni::AllineaDestra(t, n); }

// Does the library's work with plain statements on its own copy and returns the steps under the
// same names. copia receives the copy's seconds and pagine the number of pages drawn.
Passi conSql(const QString &file, const QString &copiaFile, const QString &pdf, double &copia, int &pagine)
{
    Cronometro tc;
    // QFile::copy does not overwrite, so a file already at the target has to go first.
    QFile::remove(copiaFile);
    QFile::copy(file, copiaFile);
    copia = tc.tempi().wall / 1000;

    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(copiaFile).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    Passi p;
    // A single transaction covers all the table steps. Its COMMIT comes before the print step
    // starts, so its cost falls in the discount step.
    esegui(db, "BEGIN");
    p.passo(u"Azzeramento tabella Statistiche"_s);
    esegui(db, "DELETE FROM \"Statistiche\"");
    p.passo(u"Individuazione delle chiavi movimenti di magazzino"_s);
    // Writes only the three key columns; the next step fills in the rest. Of a default run's
    // million rows 750,000 pass: 700,000 sales and 50,000 returns, since purchases and orders fail
    // the test on the causal.
    esegui(db, "INSERT INTO \"Statistiche\" (\"Numero Movimento\", \"Numero Riga\", \"Tipo documento\") "
               "SELECT DISTINCT m.\"Numero Movimento\", m.\"Numero Riga\", m.\"Tipo documento\" FROM \"Movimenti Magazzino\" m "
               "JOIN \"Causali di Magazzino\" c ON m.\"Causale Magazzino\" = c.\"Codice Causale\" "
               "WHERE c.\"Genera Statistiche\" = 1 AND c.\"Qta Scarichi\" IN ('+', '-')");
    p.passo(u"Compilazione della tabella Statistiche"_s);
    // The left joins matter: a "-D" row has no article, and an inner join would find nothing and
    // set all its columns to null, so the next step would miss it. VAT is taken out of flagged
    // amounts, 122 at 22% becoming 122 / 1.22 = 100. Writing 100.0 avoids an integer division that
    // would lose the rate.
    esegui(db, "UPDATE \"Statistiche\" SET (\"Data\", \"Codice Articolo\", \"Descrizione Articolo\", \"Codice Cliente\", "
               "\"Ragione Sociale\", \"Causale Magazzino\", \"Unita Misura\", \"Moltiplicatore\", \"Quantità\", \"Importo\", "
               "\"Cambio\", \"Codice Selezione\") = (SELECT m.\"Data Registrazione\", m.\"Codice Articolo\", "
               "m.\"Descrizione articolo\", m.\"Codice Cliente\", m.\"Ragione Sociale\", m.\"Causale Magazzino\", "
               "m.\"Unita Misura\", m.\"Moltiplicatore\", m.\"Quantità\", CASE WHEN m.\"Scorporo iva\" THEN "
               "round(m.\"Importo\" / (1 + coalesce(i.\"Aliquota\", 0) / 100.0), 4) ELSE m.\"Importo\" END, m.\"Cambio\", "
               "a.\"Codice statistico\" FROM \"Movimenti Magazzino\" m LEFT JOIN \"Codici Iva\" i ON i.\"Codice Iva\" = m.\"Codice Iva\" "
               "LEFT JOIN \"Anagrafica Articoli\" a ON a.\"Codice Articolo\" = m.\"Codice Articolo\" "
               "WHERE m.\"Numero Movimento\" = \"Statistiche\".\"Numero Movimento\" AND m.\"Numero Riga\" = \"Statistiche\".\"Numero Riga\")");
    p.passo(u"Eliminazione articoli -D"_s);
    // This can run only now, because the article code was not in the table before the previous
    // step. In a default run 100,000 rows go and 650,000 stay.
    esegui(db, "DELETE FROM \"Statistiche\" WHERE \"Codice Articolo\" = '-D'");
    for (const auto &[tipo, tabella, testo] : {std::tuple("D", "Documenti di trasporto", "Inserimento dei dati aggiuntivi dai D.d.T."),
                                               std::tuple("F", "Fatture", "Inserimento dei dati aggiuntivi dalle fatture")}) {
        p.passo(QString::fromUtf8(testo));
        // The outer condition on the document type protects the other rows. Without it the invoice
        // pass would find no match for a transport document's rows and set the agent and zone just
        // written back to null.
        esegui(db, QStringLiteral("UPDATE \"Statistiche\" SET (\"Cod agente\", \"Rag agente\", \"Codice Zona\", \"Codice Sottozona\") = "
                                  "(SELECT t.\"Cod Agente\", t.\"Rag agente\", t.\"Codice Zona\", t.\"Codice SottoZona\" "
                                  "FROM \"Movimenti Magazzino\" m JOIN \"%1\" t ON t.\"Numero\" = m.\"Numero\" AND t.\"Serie\" = m.\"Serie\" "
                                  "WHERE m.\"Numero Movimento\" = \"Statistiche\".\"Numero Movimento\" "
                                  "AND m.\"Numero Riga\" = \"Statistiche\".\"Numero Riga\" "
                                  "AND m.\"Tipo documento\" = \"Statistiche\".\"Tipo documento\") WHERE \"Tipo documento\" = '%2'")
                       .arg(QString::fromUtf8(tabella), QString::fromLatin1(tipo))
                       .toUtf8()
                       .constData());
    }
    p.passo(u"Rettifica segni delle quantità"_s);
    // Turns both quantity and amount, so a return of 3 pieces for 50 becomes -3 and -50 and lowers
    // the article's totals.
    esegui(db, "UPDATE \"Statistiche\" SET \"Quantità\" = 0 - \"Quantità\", \"Importo\" = 0 - \"Importo\" WHERE \"Causale Magazzino\" IN "
               "(SELECT \"Codice Causale\" FROM \"Causali di Magazzino\" WHERE \"Qta Scarichi\" = '-')");
    p.passo(u"Scorporati gli sconti cliente"_s);
    {
        // Walks the table while scrivi updates it. The update changes only the amount of the row
        // just read and finds it by rowid, so the walk keeps its place.
        Istruzione righe(db, u"SELECT rowid, \"Numero Movimento\", \"Numero Riga\", \"Tipo documento\", \"Importo\" FROM \"Statistiche\""_s);
        Istruzione movimento(db, u"SELECT \"Numero\", \"Serie\" FROM \"Movimenti Magazzino\" WHERE \"Numero Movimento\" = ?1 "
                                 "AND \"Numero Riga\" = ?2 AND \"Tipo documento\" = ?3 LIMIT 1"_s);
        const char *const tabelle[] = {"Documenti di trasporto", "Fatture", "Impegni da Clienti", "Ordini a Fornitori"};
        // The position of a letter here is the index of its table above and of its statement in
        // testate: F is 1, hence "Fatture". Change the order in both or in neither.
        const QString tipi = u"DFIO"_s;
        std::vector<std::unique_ptr<Istruzione>> testate;
        for (const char *t : tabelle)
            testate.push_back(std::make_unique<Istruzione>(
                db, u"SELECT \"Sconto (cliente)%\", \"Sconto2 (cliente)%\", \"Sconto Pagamento %\" FROM \"%1\" "
                    "WHERE \"Numero\" = ?1 AND \"Serie\" = ?2"_s.arg(QString::fromUtf8(t))));
        Istruzione scrivi(db, u"UPDATE \"Statistiche\" SET \"Importo\" = ?1 WHERE rowid = ?2"_s);
        struct Sconti { double s1 = 0, s2 = 0, sp = 0; };
        // Discounts already read, under keys such as "D|17|A". The six rows left of each sales
        // document need one header read instead of six. A header that is not found is stored too,
        // with zero discounts, and is not looked up again.
        QHash<QString, Sconti> letti;
        while (righe.riga()) {
            const QString tipo = righe.t(3).trimmed().toUpper();
            Sconti s;
            const qsizetype k = tipi.indexOf(tipo);
            // The length test is needed because indexOf finds an empty text at position 0, and
            // would also accept a run of letters such as "DF". Type "M" gives -1 and keeps zero
            // discounts.
            if (tipo.size() == 1 && k >= 0) {
                movimento.intero(1, righe.i(1)).intero(2, righe.i(2)).testo(3, tipo);
                if (movimento.riga()) {
                    const QString chiave = tipo + u'|' + QString::number(movimento.i(0)) + u'|' + movimento.t(1).trimmed().toUpper();
                    auto l = letti.constFind(chiave);
                    if (l == letti.constEnd()) {
                        Istruzione &t = *testate[size_t(k)];
                        // The lookup uses the series as stored, with a single space standing for
                        // an empty one; the trimmed, upper-case form is for the key only.
                        t.intero(1, movimento.i(0)).testo(2, movimento.t(1).isEmpty() ? u" "_s : movimento.t(1));
                        if (t.riga())
                            s = {t.d(0), t.d(1), t.d(2)};
                        // The values are copied into s before this reset. SQLite does not accept
                        // new bindings on a statement that is still running, so the reset must
                        // come before the next document.
                        t.reset();
                        letti.insert(chiave, s);
                    } else {
                        s = *l;
                    }
                }
                movimento.reset();
            }
            const double a = FunzioniComuni::ArrotondaValuta(righe.d(4));
            // Each discount applies to what the one before left. With 10, 5 and 2 per cent, 100
            // becomes 90, then 85.5, then 83.79, and not the 83 that a single 17% would give.
            const double a1 = a - s.s1 * a / 100, a2 = a1 - s.s2 * a1 / 100, a3 = a2 - s.sp * a2 / 100;
            scrivi.numero(1, vb::Currency(a3).toDouble()).intero(2, righe.i(0));
            scrivi.esegui();
            scrivi.reset();
        }
        righe.reset();
    }
    esegui(db, "COMMIT");

    // The synthetic print by article, line by line onto a PDF.
    p.passo(u"Stampa sintetica per articolo in PDF"_s);
    PdfDiretto d(pdf, QPageLayout::Portrait);
    const auto [corpo, grassetto, titolo] = PdfDiretto::CaratteriListato(13);
    const double interlinea = d.Interlinea(corpo);
    // A reference to the drawer's own position, so the assignments in intestazione decide where
    // the next text goes.
    double &y = d.y;
    const double mm = PdfDiretto::mm;
    auto testo = [&d](const QFont &f, double x, const QString &t) { d.Testo(f, x, t); };
    // Opens a page and draws its heading. The page count is copied right after the new page
    // because the heading prints it, and its last value is what the caller receives.
    auto intestazione = [&] {
        d.NuovaPagina();
        pagine = d.pagine;
        d.Riquadro(0, 10, 196, 6, 4);
        d.Riquadro(0, 16, 196, 6, 2);
        d.Riquadro(0, 22, 196, 6, 2);
        y = 10.5 * mm;
        testo(titolo, 1, u"STAMPA SINTETICA DELLE VENDITE PER ARTICOLO"_s);
        y = 11 * mm;
        QFont data = corpo;
        data.setBold(true);
        testo(data, 136, u"Data: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s
                             + QString::number(pagine).rightJustified(4));
        y = 17 * mm;
        testo(corpo, 1, u"Da Data:Inizio  A Data:Ultima  Da cli/for:Primo  A cli/for:Ultimo"_s);
        y = 24 * mm;
        testo(corpo, 0, u" Codice        Descrizione                                          Quantità         Valore"_s);
        y += interlinea;
    };
    int contatore = 0;
    // Prints one line and changes page when the current one already holds 62. The counter restarts
    // from 1, not 0, because the line that caused the change is the first on the new page. With
    // all 20,000 articles present, their lines plus the rule and the totals make 20,002, or 323
    // pages.
    auto riga = [&](const QString &t, bool b = false) {
        if (++contatore > 62) {
            testo(corpo, 0, QString(91, u'-'));
            testo(grassetto, 0, FunzioniComuni::RigaElaborataPresso(false) + u"     Segue ---> "_s);
            intestazione();
            y += interlinea;
            contatore = 1;
        }
        testo(b ? grassetto : corpo, 0, t);
    };
    auto quantita = [](double q) { return aDestra(vb::Format(q, u"###,###,##0.00"_s), 14); };
    auto valore = [](vb::Currency v) { return aDestra(FunzioniComuni::FormattaImportoValuta(v), 14); };
    intestazione();
    // The order by article is what the grouping loop depends on: it closes a group when the code
    // changes, so an article with scattered rows would be printed more than once.
    Istruzione righe(db, u"SELECT \"Codice Articolo\", \"Descrizione Articolo\", \"Quantità\", \"Moltiplicatore\", \"Importo\", "
                         "\"Cambio\" FROM \"Statistiche\" ORDER BY \"Codice Articolo\", \"Codice Cliente\", \"Data\""_s);
    QString gruppo, descrizione;
    bool primo = true;
    double q = 0, qt = 0;
    vb::Currency v, vt;
    // Prints the group collected so far. The fields add up to 91 characters, the width of the
    // dashed rule, and texts that are too long are cut so that the figures stay in their columns.
    auto chiudi = [&] {
        riga(u' ' + gruppo.leftJustified(13, u' ', true) + u' ' + descrizione.leftJustified(35, u' ', true) + u' '
             + QString(10, u' ') + u' ' + quantita(q) + u' ' + valore(v));
    };
    while (righe.riga()) {
        const QString codice = righe.t(0);
        // primo keeps the first row from closing a group that does not exist yet. A change of code
        // prints the old group and then resets only the group's sums; qt and vt go on to the end.
        if (primo || codice != gruppo) {
            if (!primo)
                chiudi();
            primo = false;
            gruppo = codice;
            descrizione = righe.t(1);
            q = 0;
            v = {};
        }
        // SQLite reads a null number as 0, which would cancel the quantity, so a missing
        // multiplier is recognised by its column type and counts as 1.
        const double molt = sqlite3_column_type(righe.get(), 3) == SQLITE_NULL ? 1 : righe.d(3);
        double cambio = righe.d(5);
        // Converted row by row before adding, since rows of one article can have different
        // exchange rates.
        const vb::Currency valoreRiga = FunzioniComuni::ConvertiDaValuta(vb::Currency(righe.d(4)), cambio);
        q += righe.d(2) * molt;
        qt += righe.d(2) * molt;
        v += valoreRiga;
        vt += valoreRiga;
    }
    righe.reset();
    // The loop closes a group only when another begins, so the last one is printed here.
    chiudi();
    riga(QString(91, u'-'));
    // The 40 blanks and the 22 characters of the label end at column 62, which puts the totals
    // under the quantity and value columns.
    riga(QString(40, u' ') + u"TOTALI RIEPILOGATIVI: "_s + quantita(qt) + u' ' + valore(vt), true);
    d.Fine();
    p.chiudi();
    sqlite3_close(db);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, because Qt chooses its platform while constructing it. A
    // value already in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fewer than 1000 rows are raised to 1000, and so is an argument that is not a number, since
    // atoi returns 0 for it.
    const int righe = argc > 1 ? std::max(1000, atoi(argv[1])) : 1000000;
    QTemporaryDir cartella;
    FunzioniComuni::ImpostaCartellaProgramma(cartella.path());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cartella.filePath(u"cache"_s)));
    forms::ScriptedPrompter prompter;   // no message box may wait for an answer
    auto &c = FunzioniComuni::Contesto();
    c.DecimaliImporti = 2;
    c.NomeInstallazione = u"BENCH SRL"_s.leftJustified(40);
    c.PartitaIvaInstallazione = u"01234567890"_s;

    const QString file = cartella.filePath(u"BENARCHI.MDB"_s);
    std::printf("Preparazione di %d righe di movimento...\n", righe);
    std::fflush(stdout);
    preparaArchivio(file, righe);
    // The raw side's copy is taken before either side runs, so both start from the same data.
    const QString perSql = cartella.filePath(u"SQLARCHI.MDB"_s);
    QFile::copy(file, perSql);

    double copiaLibreria = 0, copiaSql = 0;
    int pagineLibreria = 0, pagineSql = 0;
    const Passi libreria = conLibreria(file, cartella.filePath(u"libreria.pdf"_s), copiaLibreria, pagineLibreria);
    // The library's work table read before the private copy goes with the reopening.
    const Riepilogo a = riepilogo(FunzioniComuni::FileArchivioTemporaneo());
    FunzioniComuni::ApriArchivioTemporaneo(true);
    // Closes the company database that conLibreria left open in the shared context, before the raw
    // side is timed.
    c.DbAzienda.Close();
    const Passi sql = conSql(perSql, cartella.filePath(u"SQLCOPIA.MDB"_s), cartella.filePath(u"sql.pdf"_s), copiaSql, pagineSql);

    std::printf("\nCopia dell'archivio (a parte): libreria %.2f s, SQL %.2f s\n\n", copiaLibreria, copiaSql);
    std::printf("%-52s %10s %10s\n", "passo", "libreria", "SQL");
    // The library's list leads. A step with no namesake on the raw side shows 0.00 there, and a
    // raw step unknown to the library gets no line of its own but still counts in the total.
    for (qsizetype i = 0; i < libreria.secondi_.size(); ++i) {
        const auto &l = libreria.secondi_[i];
        double s = 0;
        for (const auto &x : sql.secondi_)
            if (x.first == l.first)
                s = x.second;
        std::printf("%-52s %9.2fs %9.2fs\n", qPrintable(l.first), l.second, s);
    }
    const double tl = libreria.totale(), ts = sql.totale();
    std::printf("%-52s %9.2fs %9.2fs\n", "totale", tl, ts);
    std::printf("%-52s %9.2fs %9.2fs\n", "totale, tempo di processore", libreria.cpu(), sql.cpu());
    std::printf("\npagine %d e %d\n", pagineLibreria, pagineSql);
    bench::StampaRapporto("library/SQL", tl, ts, libreria.cpu(), sql.cpu(), 3.0);
    const Riepilogo b = riepilogo(cartella.filePath(u"SQLCOPIA.MDB"_s));
    std::printf("Statistiche: %lld righe, importo %.2f, quantità %.0f, con agente %lld\n", a.righe, a.importo, a.quantita,
                a.conAgente);
    std::printf("SQL:         %lld righe, importo %.2f, quantità %.0f, con agente %lld\n", b.righe, b.importo, b.quantita,
                b.conAgente);
    bench::Esiti esiti;
    // Beyond speed, the run tests that the work was the same: rows, amount, quantity and rows with
    // an agent must all be equal, and so must the page counts.
    esiti.Confronta("the statistics table", a == b);
    esiti.Confronta("the pages printed", pagineLibreria == pagineSql);
    return esiti.Uscita();
}
