// The year end over a generated company (by default 100,000 articles and
// 1,000,000 movements of the fiscal year 2025), against the same work done
// raw in one run:
//   (a) inventory at a date with a tenth of the movements after it: the
//       private copy, the stock brought back to the date, the view's work
//       table valued, the summary print to PDF; raw: a file copy, the same
//       stock updates in one transaction, the table made and valued with
//       prepared statements, the same lines drawn with QPainter;
//   (b) the year-end closing: the safety copy and the private copy, the
//       rebuild at the change of year, the balance file, the company's stock
//       records and purchase data made those of the change of year, one
//       opening movement per article posted, the layers pushed and the year
//       moved on, all in one transaction on the company file; raw: the same
//       copies, deletes, inserts and updates as prepared statements, the
//       rebuild summed in memory as the service posts it and each stock
//       record written once.
// Each side runs each part three times, the sides in turn (every closing from
// the file as generated). Prints seconds per step (each side's best round),
// wall-clock and processor, the totals' best and median, and the ratios
// service/raw of both, the best held to the target; fails when the two
// company files end differently.
//   build/bench/warehouse/bench_chiusura [articles] [movements]
#include "ChiusuraMagazzino.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniScorte.h"
#include "Inventario.h"
#include "forms.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "support/StampaPdf.h"
#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <map>
#include <unistd.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// First and last day of the fiscal year. The opening movements are dated the day after kCambio, 1
// January 2026, so they fall outside the period the rebuild sums.
const QDate kInizio(2025, 1, 1), kCambio(2025, 12, 31);
// 1 January plus 328 days is 25 November 2025. 36 days of the year follow it, and 36 / 365 is the
// tenth of the movements that the inventory has to reverse.
const QDate kInventario = kInizio.addDays(328);   // about a tenth of the year after it

// Padding to eight digits makes the order of the codes as text the same as the order of the
// indexes: 7 gives A00000007, which sorts before A00000010.
QString articolo(int i) { return u"A%1"_s.arg(i, 8, 10, QLatin1Char('0')); }

// The caller owns the connection and closes it. sqlite3_close refuses while prepared statements
// are still open, so the functions below keep their Istruzione objects in inner blocks that end
// before the close. The timeout makes a statement that meets a lock retry for up to five seconds
// before it gives up.
sqlite3 *apri(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    dao::sqlfunctions::registerAll(db);
    return db;
}
// For statements whose rows, if there are some, are not wanted. An error prints SQLite's message
// with the statement and ends the program with status 1, so callers go on without checking a
// result.
void esegui(sqlite3 *db, const char *sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", errore, sql);
        std::exit(1);
    }
}

// Movement i: article, date, load or unload, quantity, value.
struct Mov {
    int articolo;
    QDate data;
    bool carico;
    // The value is that of the whole movement, quantity times unit price, and goes into Importo as
    // it is; the multiplier stored beside it is 1.
    double quantita, valore;
};
// Depends on its arguments alone, so data can be generated again identically; `articoli` must be
// at least 1, being a divisor. Two movements in three are loads. With 100,000 articles, movement 5
// falls on article 39595, is an unload (5 % 3 = 2) of 1 + 5 = 6 pieces, dated 155 days after 1
// January, that is 5 June, and is worth 6 * 4.0 = 24.
Mov movimento(qint64 i, int articoli)
{
    const int a = int((i * 7919) % articoli);
    const bool carico = i % 3 != 2;
    const double q = 1 + i % 9;
    return {a, kInizio.addDays((i * 31) % 365), carico, q, q * (carico ? 2.5 + a % 7 : 4.0 + a % 5)};
}

// Starts from a copy of the prototype database, closed before the raw connection opens the same
// file, and writes everything in one transaction. The stock records are summed from the movements
// just inserted, so they agree with them from the start; an article that no movement touched gets
// no stock record.
void genera(const QString &file, int articoli, qint64 movimenti)
{
    CopiaPrototipo(file).Close();
    sqlite3 *db = apri(file);
    esegui(db, "BEGIN");
    // The table must hold a single row: the raw closing moves the year on with an UPDATE that has
    // no WHERE.
    esegui(db, "DELETE FROM \"Tabella Azienda\"");
    esegui(db, "INSERT INTO \"Tabella Azienda\" (\"Anno Corrente\", \"Inizio anno fiscale\", \"Ragione Sociale\", "
               "\"Codice causale Cambio Eserc Comag\") VALUES (2025, '2025-01-01', 'AZIENDA DI PROVA', '103')");
    esegui(db, "INSERT INTO \"Causali di Magazzino\" (\"Codice Causale\", \"Descrizione Causale\", \"Qta Carichi\", \"Valore Carichi\") "
               "VALUES ('101', 'CARICO', '+', '+')");
    esegui(db, "INSERT INTO \"Causali di Magazzino\" (\"Codice Causale\", \"Descrizione Causale\", \"Qta Scarichi\", \"Valore Scarichi\") "
               "VALUES ('102', 'SCARICO', '+', '+')");
    // Reason 103 sets the initial stock and clears loads and unloads, where 101 and 102 add to
    // their own totals. The raw closing does the same by hand with its `gi` statement, so a change
    // to these signs has to be matched there.
    esegui(db, "INSERT INTO \"Causali di Magazzino\" (\"Codice Causale\", \"Descrizione Causale\", \"Qta Giacenza Iniziale\", "
               "\"Valore Giacenza Iniziale\", \"Qta Carichi\", \"Qta altri Carichi\", \"Valore Carichi\", \"Qta Scarichi\", "
               "\"Qta altri Scarichi\", \"Valore Scarichi\") VALUES ('103', 'GIACENZA INIZIALE', '=', '=', '0', '0', '0', '0', '0', '0')");
    {
        Istruzione a(db, u"INSERT INTO \"Anagrafica Articoli\" (\"Codice Articolo\", \"Descrizione articolo\", \"Unità di Misura\", "
                         "\"Costo Standard\", \"Ultimo costo acquisto\", \"Penultimo costo acquisto\", \"Flag su inventario\") "
                         "VALUES (?, ?, 'NR', ?, ?, ?, 1)"_s);
        // Parameters are numbered from 1, while the columns read further down are numbered from 0.
        // A statement that has been run must be reset before it takes new values, since SQLite
        // refuses to bind to one still under way; the same pair of calls closes the loops below.
        for (int i = 0; i < articoli; ++i) {
            a.testo(1, articolo(i)).testo(2, u"Articolo di prova %1"_s.arg(i)).numero(3, 3 + i % 4).numero(4, 2 + i % 5).numero(5, 3 + i % 3);
            a.esegui();
            a.reset();
        }
        Istruzione m(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero Movimento\", \"Numero Riga\", \"Numero\", \"Serie\", "
                         "\"Tipo documento\", \"Flag Storno\", \"Data Registrazione\", \"Causale Magazzino\", \"Descrizione Causale\", "
                         "\"Codice Articolo\", \"Quantità\", \"Moltiplicatore\", \"Importo\") VALUES (?, 0, 0, '', 'M', 0, ?, ?, ?, ?, ?, 1, ?)"_s);
        // Movement numbers run from 1 to `movimenti`, so the raw closing, which continues from the
        // highest number in the table, gives its first opening movement the number `movimenti` +
        // 1.
        for (qint64 i = 0; i < movimenti; ++i) {
            const Mov x = movimento(i, articoli);
            m.intero(1, i + 1).testo(2, x.data.toString(Qt::ISODate)).testo(3, x.carico ? u"101"_s : u"102"_s)
                .testo(4, x.carico ? u"CARICO"_s : u"SCARICO"_s).testo(5, articolo(x.articolo)).numero(6, x.quantita).numero(7, x.valore);
            m.esegui();
            m.reset();
        }
    }
    // The stock records as the postings leave them.
    esegui(db, "INSERT INTO \"Contabile Articoli\" (\"Codice Articolo\", \"Descrizione articolo\", \"Quantità Giacenza Iniziale\", "
               "\"Valore Giacenza Iniziale\", \"Quantità Carichi\", \"Quantità altri Carichi\", \"Valore Carichi\", \"Quantità Scarichi\", "
               "\"Quantità altri Scarichi\", \"Valore Scarichi\") SELECT \"Codice Articolo\", '', 0, 0, "
               "total(CASE WHEN \"Causale Magazzino\" = '101' THEN \"Quantità\" END), 0, "
               "total(CASE WHEN \"Causale Magazzino\" = '101' THEN \"Importo\" END), "
               "total(CASE WHEN \"Causale Magazzino\" = '102' THEN \"Quantità\" END), 0, "
               "total(CASE WHEN \"Causale Magazzino\" = '102' THEN \"Importo\" END) FROM \"Movimenti Magazzino\" GROUP BY \"Codice Articolo\"");
    esegui(db, "COMMIT");
    sqlite3_close(db);
}

// Fills the context shared by the program's services, which take the company database from there
// and not from a parameter. A service round calls this first and chiudiAzienda last.
void apriAzienda(const QString &file)
{
    auto &c = FunzioniComuni::Contesto();
    c.PercorsoArchiviAzienda = QFileInfo(file).absolutePath();
    c.FileArchivioAzienda = file;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.NomeStazione = u"BENCH"_s;
    c.DecimaliImporti = 2;
    c.DecimaliPrezzi = 3;
    c.DecimaliQuantita = 3;
}
// The database is closed before the context is replaced by a default one, so the next round
// inherits nothing from this one and the company file can be removed and copied again between
// closings.
void chiudiAzienda()
{
    auto &c = FunzioniComuni::Contesto();
    c.DbAzienda.Close();
    c = FunzioniComuni::ContestoAzienda();
}

// Milliseconds of one step on each side, wall-clock and processor: those of
// the round under way, and every round's.
struct Passo {
    // The pointer alone is kept, so the name must outlive the step; main passes string literals.
    const char *nome;
    // These four hold one round at a time and are overwritten by the next; fineGiro copies them
    // into the series below before that happens.
    double servizio = 0, grezzo = 0;
    double servizioCpu = 0, grezzoCpu = 0;
    // The default values let main build a step from its name alone.
    bench::Serie giriServizio = {}, giriGrezzo = {};
};

// The times of a step since `c` started, for one side.
void misura(Passo &p, const Cronometro &c, bool servizio)
{
    // The clock is read once, so that both figures belong to the same instant. They are assigned,
    // not added: a step measured twice in one round would keep its second time only.
    const Cronometro::Tempi t = c.tempi();
    (servizio ? p.servizio : p.grezzo) = t.wall;
    (servizio ? p.servizioCpu : p.grezzoCpu) = t.cpu;
}

// The round of one side ended: its steps' times kept, their sum returned.
Cronometro::Tempi fineGiro(std::vector<Passo> &passi, bool servizio)
{
    // The round's total is the sum of its steps, so work done between one step and the next, such
    // as opening the company or printing a line to the console, stays out of the figure held to
    // the target. Both sides are summed the same way.
    Cronometro::Tempi totale{0, 0};
    for (Passo &p : passi) {
        const Cronometro::Tempi t = servizio ? Cronometro::Tempi{p.servizio, p.servizioCpu} : Cronometro::Tempi{p.grezzo, p.grezzoCpu};
        (servizio ? p.giriServizio : p.giriGrezzo).aggiungi(t);
        totale = {totale.wall + t.wall, totale.cpu + t.cpu};
    }
    return totale;
}

// ---------------------------------------------------------------- (a) inventory

double inventarioServizio(const QString &file, const QString &pdf, std::vector<Passo> &passi, StampantePdf &stampante)
{
    // Opening the company and making the form come before the first stopwatch and are not charged
    // to a step.
    apriAzienda(file);
    forms::Form finestra(u"frmInventario"_s);
    Cronometro t0;
    // The private copy has to exist before the next two steps, which change stock and build the
    // work table: they write there and leave the company file as generated for the following
    // rounds. The exit statuses 4 and 5 here, and 6 in the closing, tell which service call gave
    // up.
    if (!FunzioniComuni::CreaArchiviTemporanei())
        std::exit(4);
    misura(passi[0], t0, true);
    Cronometro t1;
    if (!warehouse::RicalcolaSaldiComag(kInventario, finestra))
        std::exit(5);
    misura(passi[1], t1, true);
    Cronometro t2;
    warehouse::FiltriInventario f;
    // The filter takes its date as text in day/month/year form, while the recalculation above
    // takes the QDate. Both must name the same day, or the stock of one date would be printed
    // under another.
    f.dataInventario = kInventario.toString(u"dd/MM/yyyy"_s);
    const double totale = warehouse::CostruisciInventarioTmp(f);
    misura(passi[2], t2, true);
    // The path must be set before printing starts, since StampantePdf writes to whatever `file`
    // holds when print is called.
    stampante.file = pdf;
    Cronometro t3;
    {
        // The event filter lives for this block alone. It has to be installed before the print
        // call, because it answers the destination dialog when that is shown; nobody is there to
        // press the button.
        AllaStampante risposta;
        warehouse::StampaInventario(f, u"Inventario di magazzino"_s);
    }
    misura(passi[3], t3, true);
    std::printf("  service: total %.2f, %d pages\n", totale, stampante.pagine);
    FunzioniComuni::ApriArchivioTemporaneo(true);
    chiudiAzienda();
    return totale;
}

double inventarioGrezzo(const QString &file, const QString &copia, const QString &pdf, std::vector<Passo> &passi)
{
    Cronometro t0;
    // QFile::copy does not overwrite: with last round's copy still in place it would fail, and the
    // movements after the date would be taken off the stock a second time.
    QFile::remove(copia);
    QFile::copy(file, copia);
    misura(passi[0], t0, false);
    sqlite3 *db = apri(copia);
    Cronometro t1;
    // One transaction for the whole step, in place of a commit for every UPDATE. IMMEDIATE takes
    // the write lock at the start and not at the first change.
    esegui(db, "BEGIN IMMEDIATE");
    {
        // The table is read and updated at the same time. This works because the update touches
        // the reversal flag alone, which takes part neither in the condition nor in the order, so
        // no row is met twice or skipped.
        Istruzione dopo(db, u"SELECT rowid, \"Causale Magazzino\", \"Codice Articolo\", \"Quantità\", \"Importo\", \"Flag Storno\" "
                            "FROM \"Movimenti Magazzino\" WHERE \"Data Registrazione\" > ? "
                            "ORDER BY \"Data Registrazione\" DESC, \"Numero Movimento\" DESC, \"Numero Riga\" DESC"_s);
        Istruzione storno(db, u"UPDATE \"Movimenti Magazzino\" SET \"Flag Storno\" = NOT \"Flag Storno\" WHERE rowid = ?"_s);
        Istruzione carico(db, u"UPDATE \"Contabile Articoli\" SET \"Quantità Carichi\" = \"Quantità Carichi\" - ?, "
                              "\"Valore Carichi\" = \"Valore Carichi\" - ? WHERE \"Codice Articolo\" = ?"_s);
        Istruzione scarico(db, u"UPDATE \"Contabile Articoli\" SET \"Quantità Scarichi\" = \"Quantità Scarichi\" - ?, "
                               "\"Valore Scarichi\" = \"Valore Scarichi\" - ? WHERE \"Codice Articolo\" = ?"_s);
        // Dates are stored as ISO text, whose alphabetical order is the order of time. The
        // comparison is strict, so movements of the inventory date itself stay in the stock.
        dopo.testo(1, kInventario.toString(Qt::ISODate));
        while (dopo.riga()) {
            storno.intero(1, dopo.i(0)).esegui();
            storno.reset();
            // Whatever is not 101 is taken for an unload, which holds because `genera` writes 101
            // and 102 only. Going back in time means subtracting: an unload of 6 pieces worth 24
            // lowers the unload totals by 6 and 24, and so raises the stock by 6.
            Istruzione &s = dopo.t(1) == u"101"_s ? carico : scarico;
            s.numero(1, dopo.d(3)).numero(2, dopo.d(4)).testo(3, dopo.t(2)).esegui();
            s.reset();
        }
    }
    esegui(db, "COMMIT");
    misura(passi[1], t1, false);
    Cronometro t2;
    esegui(db, "DROP TABLE IF EXISTS \"Inventario Tmp\"");
    esegui(db, "BEGIN IMMEDIATE");
    // The left join keeps stock records whose article is missing from the master table. Without
    // ifnull a single empty quantity would make the whole sum null, and the row would then escape
    // the deletion of non-positive stock that follows.
    esegui(db, "CREATE TABLE \"Inventario Tmp\" AS SELECT c.\"Codice Articolo\", a.\"Unità di Misura\", c.\"Descrizione articolo\", "
               "a.\"Codice Gruppo\", a.\"Codice Sottogruppo\", ifnull(c.\"Quantità Giacenza Iniziale\", 0.0) + "
               "ifnull(c.\"Quantità Carichi\", 0.0) + ifnull(c.\"Quantità altri Carichi\", 0.0) - "
               "ifnull(c.\"Quantità Scarichi\", 0.0) - ifnull(c.\"Quantità altri Scarichi\", 0.0) AS Esistenza, "
               "0.0 AS ValoreInventariale, 0.0 AS ValoreUnitario, '' AS Note FROM \"Contabile Articoli\" c "
               "LEFT JOIN \"Anagrafica Articoli\" a ON c.\"Codice Articolo\" = a.\"Codice Articolo\"");
    esegui(db, "DELETE FROM \"Inventario Tmp\" WHERE Esistenza <= 0");
    double totale = 0;
    {
        Istruzione righe(db, u"SELECT rowid, \"Codice Articolo\", Esistenza FROM \"Inventario Tmp\""_s);
        Istruzione stock(db, u"SELECT \"Valore Giacenza Iniziale\", \"Valore Carichi\", \"Quantità Giacenza Iniziale\", \"Quantità Carichi\", "
                             "\"Quantità altri Carichi\" FROM \"Contabile Articoli\" WHERE \"Codice Articolo\" = ?"_s);
        Istruzione scrivi(db, u"UPDATE \"Inventario Tmp\" SET ValoreInventariale = ?, ValoreUnitario = ? WHERE rowid = ?"_s);
        // The scan goes over the table that `scrivi` updates, but the update changes neither the
        // rowid nor the columns being read, so the scan is not disturbed.
        while (righe.riga()) {
            stock.testo(1, righe.t(1));
            stock.riga();
            // Weighted average cost: initial plus loaded value over initial plus loaded quantity,
            // unloads left out. With 10 pieces loaded for 30 and 5 unloaded, the cost is 30 / 10 =
            // 3, the stock 5 and its value 15. A quantity of zero gives a cost of zero and avoids
            // the division.
            const double q = stock.d(2) + stock.d(3) + stock.d(4);
            const double costo = q > 0 ? (stock.d(0) + stock.d(1)) / q : 0;
            // Reset only after the five columns have been used: it ends the current row, and its
            // values can no longer be read.
            stock.reset();
            const double e = righe.d(2), valore = std::max(0.0, costo * e);
            scrivi.numero(1, valore).numero(2, e > 0 ? valore / e : 0).intero(3, righe.i(0)).esegui();
            scrivi.reset();
            totale += valore;
        }
    }
    esegui(db, "COMMIT");
    misura(passi[2], t2, false);
    // The summary pages drawn directly.
    Cronometro t3;
    {
        // The block matters for the timing: the painter is destroyed first, then the writer, which
        // completes the PDF, and the stopwatch is read after that. With the objects still alive
        // the last part of the writing would go unmeasured.
        QPdfWriter w(pdf);
        w.setResolution(1200);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        const double mm = 1200 / 25.4;
        QPainter p(&w);
        QFont corpo(u"Liberation Mono"_s);
        corpo.setPointSizeF(10);
        QFont grassetto = corpo;
        grassetto.setBold(true);
        // Both measures are taken against the writer, so they are in its units of 1200 to the
        // inch, the same as `mm` and `y`.
        const double riga = QFontMetricsF(corpo, &w).height(), asc = QFontMetricsF(corpo, &w).ascent();
        double y = 0;
        int pagina = 0, righe = 0;
        // drawText wants the baseline, so the ascent is added to the top of the line; `y` then
        // moves down one line. An empty string therefore leaves a blank line.
        const auto testo = [&](const QString &s, bool g = false) {
            p.setFont(g ? grassetto : corpo);
            p.drawText(QPointF(7 * mm, 5 * mm + y + asc), s);
            y += riga;
        };
        // The writer starts with a page already open, so newPage is called from the second heading
        // on. The position and the count of articles restart here, and a heading is the one place
        // where they do.
        const auto intestazione = [&] {
            if (pagina++ > 0)
                w.newPage();
            y = 0;
            righe = 0;
            testo(QString(128, u'='), true);
            testo(u"=== STAMPA INVENTARIO CONTABILE      Azienda: "_s + u"AZIENDA DI PROVA"_s.leftJustified(40) + u"    Data: "_s
                      + kInventario.toString(u"dd/MM/yyyy"_s) + u"         Pag. "_s + QString::number(pagina).rightJustified(4) + u" ==="_s,
                  true);
            testo(QString(128, u'='), true);
            testo(u"Codice        Descrizione                    Gr.Mer UM      Esistenza  Valore invent. Valore Unitario Note"_s);
            testo(QString(128, u'-'));
            testo(u"VALORIZZAZIONE SCORTE A PREZZO MEDIO DI CARICO PONDERATO"_s, true);
        };
        intestazione();
        Istruzione s(db, u"SELECT a.\"Codice Articolo\", a.\"Descrizione articolo\", a.\"Unità di Misura\", c.\"Quantità Giacenza Iniziale\", "
                         "c.\"Valore Giacenza Iniziale\", c.\"Quantità Carichi\", c.\"Quantità altri Carichi\", c.\"Valore Carichi\", "
                         "c.\"Quantità Scarichi\", c.\"Quantità altri Scarichi\" FROM \"Anagrafica Articoli\" a "
                         "JOIN \"Contabile Articoli\" c ON c.\"Codice Articolo\" = a.\"Codice Articolo\" ORDER BY a.\"Codice Articolo\""_s);
        // Italian formatting, with a comma for decimals and dots between thousands: 1234.5 becomes
        // 1.234,50.
        const QLocale it(QLocale::Italian);
        while (s.riga()) {
            // Stock is worked out again from the stock records and not read from the work table.
            // The columns are initial quantity (3), loads (5 and 6) and unloads (8 and 9), and the
            // test on the next line drops the same rows that the DELETE dropped there.
            const double qc = s.d(5) + s.d(6), e = s.d(3) + qc - s.d(8) - s.d(9);
            if (e <= 0)
                continue;
            const double costo = s.d(3) + qc > 0 ? (s.d(4) + s.d(7)) / (s.d(3) + qc) : 0;
            // Tested before an article is drawn, so the footer and new page come with the 43rd
            // article and not straight after the 42nd: a list of exactly 42 gets no empty
            // continuation. Articles without stock do not count.
            if (righe == 42) {
                testo(QString());
                testo(QString(128, u'-'));
                testo(u" * = Valorizzazione articolo non valida ai fini fiscali"_s);
                intestazione();
                testo(QString());
            }
            // The text columns are cut to their width so that a long description cannot push the
            // figures out of line; the figures are padded but not cut. The six blanks stand in the
            // merchandise group column, which `genera` leaves unfilled.
            testo(s.t(0).leftJustified(13, u' ', true) + u' ' + s.t(1).leftJustified(30, u' ', true) + u' ' + QString(6, u' ') + u' '
                  + s.t(2).leftJustified(2, u' ', true) + u' ' + it.toString(e, 'f', 2).rightJustified(14) + u' '
                  + it.toString(costo * e, 'f', 2).rightJustified(15) + u' ' + it.toString(costo, 'f', 3).rightJustified(15) + u' '
                  + QString(25, u' '));
            ++righe;
        }
        intestazione();
        testo(QString());
        testo(u"TOTALI GLOBALI"_s);
    }
    misura(passi[3], t3, false);
    std::printf("  raw:     total %.2f\n", totale);
    sqlite3_close(db);
    return totale;
}

// ---------------------------------------------------------------- (b) closing

void chiusuraServizio(const QString &file, std::vector<Passo> &passi, double &totale)
{
    // The service's closing works on `file` itself, so the caller must supply a fresh copy for
    // each round.
    apriAzienda(file);
    forms::Form finestra(u"frmChiusuraMagazzino"_s);
    finestra.setCaption(u"Cambio esercizio magazzino"_s);
    warehouse::DatiChiusura d;
    d.inizioAnnoFiscale = kInizio;
    d.causale = u"103"_s;
    d.descrizioneCausale = u"GIACENZA INIZIALE"_s;
    d.numeroDocumento = u"1"_s;
    // Reason, description, document number and date must stay equal to the values written into the
    // raw side's INSERT, or the two files would receive different opening movements.
    d.dataDocumento = d.dataRegistrazione = kCambio.addDays(1);
    // The steps told apart by their progress texts.
    const char *prefissi[] = {"Cancellato temporaneamente", "Memorizzazione saldo", "Ricostruzione saldi correnti", "Scrittura movimenti",
                              "Aggiornamento tabella"};
    // Five texts mark five boundaries, and with the start and the end they delimit six steps. The
    // list of names in main must keep that number and that order.
    constexpr int kPassiChiusura = int(std::size(prefissi));
    Cronometro orologio;
    // Entry 0 is the start, entry k + 1 the moment when text k first appeared, and a negative time
    // means not seen yet.
    std::vector<Cronometro::Tempi> inizi(kPassiChiusura + 1, {-1, -1});
    inizi[0] = {0, 0};
    // Only the first arrival of a text sets its boundary, because later ones with the same
    // beginning belong to the step already running. Comparing the beginning alone lets the rest of
    // the text vary.
    const auto esito = warehouse::EseguiChiusura(d, finestra, [&](const QString &t) {
        for (int i = 0; i < kPassiChiusura; ++i)
            if (inizi[size_t(i) + 1].wall < 0 && t.startsWith(QLatin1String(prefissi[i])))
                inizi[size_t(i) + 1] = orologio.tempi();
    });
    // Read as soon as the service returns, before its outcome is examined, so the end of the last
    // step is the end of the call.
    const Cronometro::Tempi fine = orologio.tempi();
    totale = fine.wall;
    if (esito != warehouse::EsitoChiusura::Completata)
        std::exit(6);
    // Copies; rebuild; balance file; the company's stock of the change of
    // year; opening movements; layers, year and commit.
    inizi.push_back(fine);
    // Differences between neighbouring boundaries: with the first text at 900 ms and the second at
    // 2500, the first step takes 900 and the second 1600. The differences add up to the time of
    // the whole call.
    for (size_t i = 0; i + 1 < inizi.size() && i < passi.size(); ++i) {
        passi[i].servizio = inizi[i + 1].wall - inizi[i].wall;
        passi[i].servizioCpu = inizi[i + 1].cpu - inizi[i].cpu;
    }
    chiudiAzienda();
}

// Changes go first to the copy `lavoro`; `file` is written in the last three steps, in a single
// transaction, after the balances have been computed. The list `saldi` carries the result of the
// balance step to the opening movements and to the layers.
void chiusuraGrezza(const QString &file, const QString &lavoro, std::vector<Passo> &passi, double &totale)
{
    Cronometro tutto;
    Cronometro t0;
    QFile::remove(file + u".BAK"_s);
    QFile::copy(file, file + u".BAK"_s);
    {
        // The safety copy read whole before it counts, as the service's
        // copy is: every table, index and free page.
        sqlite3 *copia = apri(file + u".BAK"_s);
        {
            // quick_check returns a single row reading "ok" when it finds nothing wrong, and
            // otherwise a row for each problem, so a first row with different text ends the run.
            Istruzione controllo(copia, u"PRAGMA quick_check"_s);
            while (controllo.riga())
                if (controllo.t(0) != u"ok"_s)
                    std::exit(1);
        }
        sqlite3_close(copia);
    }
    QFile::remove(lavoro);
    QFile::copy(file, lavoro);
    misura(passi[0], t0, false);
    Cronometro t1;
    sqlite3 *db = apri(lavoro);
    esegui(db, "BEGIN IMMEDIATE");
    // Deleted and not set to zero, because the rebuild inserts a new record for each article that
    // has movements.
    esegui(db, "DELETE FROM \"Contabile Articoli\"");
    esegui(db, "UPDATE \"Anagrafica Articoli\" SET \"Data ultimo acquisto\" = '1899-12-30', \"Ultimo costo acquisto\" = 0, "
               "\"Penultimo costo acquisto\" = 0, \"Tot fiscale qta car\" = 0, \"Tot fiscale val car\" = 0");
    {
        // Every movement up to the change of year summed in memory, as the
        // service posts them; each stock record then written once.
        struct Saldo {
            double quantitaCarichi = 0, valoreCarichi = 0, quantitaScarichi = 0, valoreScarichi = 0;
        };
        // The map creates a zeroed balance the first time a code is met and keeps the codes
        // sorted, so the records are inserted in code order.
        std::map<QString, Saldo> saldi;
        // Movements without a date need their own condition, since a comparison with null is not
        // true and would leave them out. The generated dates reach 31 December at the latest (day
        // offset 364), so the rebuild sums the whole table.
        Istruzione m(db, u"SELECT \"Causale Magazzino\", \"Codice Articolo\", \"Quantità\", \"Importo\" FROM \"Movimenti Magazzino\" "
                         "WHERE \"Data Registrazione\" IS NULL OR \"Data Registrazione\" <= ? "
                         "ORDER BY \"Data Registrazione\", \"Numero Movimento\", \"Numero Riga\""_s);
        m.testo(1, kCambio.toString(Qt::ISODate));
        while (m.riga()) {
            Saldo &s = saldi[m.t(1)];
            if (m.t(0) == u"101"_s) {
                s.quantitaCarichi += m.d(2);
                s.valoreCarichi += m.d(3);
            } else {
                s.quantitaScarichi += m.d(2);
                s.valoreScarichi += m.d(3);
            }
        }
        Istruzione nuovo(db, u"INSERT INTO \"Contabile Articoli\" (\"Codice Articolo\", \"Quantità Giacenza Iniziale\", "
                             "\"Valore Giacenza Iniziale\", \"Quantità Carichi\", \"Quantità altri Carichi\", \"Valore Carichi\", "
                             "\"Quantità Scarichi\", \"Quantità altri Scarichi\", \"Valore Scarichi\") VALUES (?, 0, 0, ?, 0, ?, ?, 0, ?)"_s);
        for (const auto &[articolo, s] : saldi) {
            nuovo.testo(1, articolo).numero(2, s.quantitaCarichi).numero(3, s.valoreCarichi).numero(4, s.quantitaScarichi);
            nuovo.numero(5, s.valoreScarichi).esegui();
            nuovo.reset();
        }
    }
    esegui(db, "COMMIT");
    misura(passi[1], t1, false);
    // The balance file.
    Cronometro t2;
    // Holds one balance per stock record, in code order, and is read twice more after the company
    // file is opened.
    QVector<warehouse::SaldoIniziale> saldi;
    {
        Istruzione s(db, u"SELECT c.\"Codice Articolo\", a.\"Descrizione articolo\", a.\"Unità di Misura\", c.\"Quantità Giacenza Iniziale\", "
                         "c.\"Valore Giacenza Iniziale\", c.\"Quantità Carichi\", c.\"Quantità altri Carichi\", c.\"Valore Carichi\", "
                         "c.\"Quantità Scarichi\", c.\"Quantità altri Scarichi\" FROM \"Contabile Articoli\" c "
                         "LEFT JOIN \"Anagrafica Articoli\" a ON c.\"Codice Articolo\" = a.\"Codice Articolo\" ORDER BY c.\"Codice Articolo\""_s);
        QFile f(QFileInfo(lavoro).absolutePath() + u"/SaldIniz.raw"_s);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        while (s.riga()) {
            warehouse::SaldoIniziale x;
            x.articolo = s.t(0);
            x.descrizione = s.t(1);
            x.unita = s.t(2);
            // The average price considers loads alone, while the cost also counts the initial
            // stock. With 10 pieces loaded for 30 and 12 unloaded, the stock is -2 and the cost 3;
            // the value, -6, is raised to 0, yet the balance stays in the list.
            const double qc = s.d(5) + s.d(6);
            x.esistenza = s.d(3) + qc - s.d(8) - s.d(9);
            const double costo = s.d(3) + qc > 0 ? (s.d(4) + s.d(7)) / (s.d(3) + qc) : 0;
            x.valore = std::max(0.0, costo * x.esistenza);
            x.quantitaCaricata = s.d(5);
            x.prezzoMedio = qc > 0 ? s.d(7) / qc : 0;
            out << *warehouse::RigaSaldo(x) << "\r\n";
            saldi << x;
        }
        // On the disk before it counts, as the service writes its files.
        out.flush();
        // The order counts: the stream passes its text to the file object, this call passes that
        // object's buffer to the system, and fsync puts it on the disk. Called earlier, fsync
        // would miss whatever was still buffered.
        f.flush();
        ::fsync(f.handle());
    }
    misura(passi[2], t2, false);
    // The company file in one transaction: the stock records and purchase
    // data of the work copy, the opening movements, layers and year.
    Cronometro tStock;
    // Two connections are open from here: `db` still reads the work copy while `azienda` writes
    // the company file. The transaction begun on the next line lasts until the commit at the end
    // of the last step, so the company file changes as a whole or not at all.
    sqlite3 *azienda = apri(file);
    esegui(azienda, "BEGIN IMMEDIATE");
    {
        esegui(azienda, "DELETE FROM \"Contabile Articoli\"");
        Istruzione letti(db, u"SELECT * FROM \"Contabile Articoli\""_s);
        // The column names come from the statement itself, so the copy follows the table's
        // definition without a list to maintain. They are quoted because they contain spaces and
        // accented letters.
        QStringList colonne;
        for (int i = 0; i < sqlite3_column_count(letti.get()); ++i)
            colonne << u"\""_s + QString::fromUtf8(sqlite3_column_name(letti.get(), i)) + u"\""_s;
        Istruzione scritti(azienda, u"INSERT INTO \"Contabile Articoli\" ("_s + colonne.join(u", "_s) + u") VALUES ("_s
                                        + QStringList(colonne.size(), u"?"_s).join(u", "_s) + u")"_s);
        while (letti.riga()) {
            // Values pass from one connection to the other without conversion, so type and null
            // are preserved. Column i, counted from 0, goes to parameter i + 1.
            for (int i = 0; i < colonne.size(); ++i)
                sqlite3_bind_value(scritti.get(), i + 1, sqlite3_column_value(letti.get(), i));
            scritti.esegui();
            scritti.reset();
        }
        const QStringList campi = FunzioniComuni::CampiArticoloPostati();
        Istruzione articoli(db, u"SELECT \""_s + campi.join(u"\", \""_s) + u"\", \"Codice Articolo\" FROM \"Anagrafica Articoli\""_s);
        Istruzione aggiorna(azienda, u"UPDATE \"Anagrafica Articoli\" SET \""_s + campi.join(u"\" = ?, \""_s)
                                         + u"\" = ? WHERE \"Codice Articolo\" = ?"_s);
        while (articoli.riga()) {
            // The loop runs to campi.size() inclusive, because the query puts the article code
            // after the fields and the UPDATE uses it last, in its WHERE. With three fields,
            // parameters 1 to 3 are the fields and 4 is the code.
            for (int i = 0; i <= campi.size(); ++i)
                sqlite3_bind_value(aggiorna.get(), i + 1, sqlite3_column_value(articoli.get(), i));
            aggiorna.esegui();
            aggiorna.reset();
        }
    }
    sqlite3_close(db);
    // From here `db` means the company connection, with its transaction still open. The work copy
    // was closed after the block above had ended and its statements were gone.
    db = azienda;
    misura(passi[3], tStock, false);
    Cronometro t3;
    {
        Istruzione massimo(db, u"SELECT max(\"Numero Movimento\") FROM \"Movimenti Magazzino\""_s);
        massimo.riga();
        qint64 numero = massimo.i(0);
        Istruzione m(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero Movimento\", \"Numero Riga\", \"Numero\", \"Serie\", "
                         "\"Tipo documento\", \"Flag Storno\", \"Data Registrazione\", \"Data Documento\", \"Causale Magazzino\", "
                         "\"Descrizione Causale\", \"Tipo cli/for\", \"Codice Cliente\", \"Ragione Sociale\", \"Codice Articolo\", "
                         "\"Descrizione articolo\", \"Unita Misura\", \"Quantità\", \"Moltiplicatore\", \"Importo\", \"Codice Iva\", "
                         "\"Scorporo iva\", \"hwnd\", \"ClientName\") VALUES (?, 0, 1, '', 'M', 0, ?, ?, '103', 'GIACENZA INIZIALE', '', '', '', "
                         "?, ?, ?, ?, 1, ?, '', 0, 1, 'BENCH')"_s);
        // Run after the stock records of the change of year have been copied in, since it updates
        // rows by code and adds none. The balance becomes the initial stock, and the movements of
        // the old year are cleared from the totals.
        Istruzione gi(db, u"UPDATE \"Contabile Articoli\" SET \"Quantità Giacenza Iniziale\" = ?, \"Valore Giacenza Iniziale\" = ?, "
                          "\"Quantità Carichi\" = 0, \"Quantità altri Carichi\" = 0, \"Valore Carichi\" = 0, \"Quantità Scarichi\" = 0, "
                          "\"Quantità altri Scarichi\" = 0, \"Valore Scarichi\" = 0 WHERE \"Codice Articolo\" = ?"_s);
        const QString data = kCambio.addDays(1).toString(Qt::ISODate);
        // The number is raised before use, so after 1,000,000 generated movements the first
        // opening is 1,000,001. The movement and its stock record are written in the same pass,
        // which keeps the two in step.
        for (const warehouse::SaldoIniziale &x : std::as_const(saldi)) {
            m.intero(1, ++numero).testo(2, data).testo(3, data).testo(4, x.articolo).testo(5, x.descrizione).testo(6, x.unita)
                .numero(7, x.esistenza).numero(8, x.valore).esegui();
            m.reset();
            gi.numero(1, x.esistenza).numero(2, x.valore).testo(3, x.articolo).esegui();
            gi.reset();
        }
        misura(passi[4], t3, false);
        Cronometro t4;
        Istruzione leggi(db, u"SELECT Lifo, Fifo FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" = ?"_s);
        Istruzione scrivi(db, u"UPDATE \"Anagrafica Articoli\" SET Lifo = ?, Fifo = ? WHERE \"Codice Articolo\" = ?"_s);
        for (const warehouse::SaldoIniziale &x : std::as_const(saldi)) {
            leggi.testo(1, x.articolo);
            // An article with a stock record but no row in the master table has no layers to
            // extend; the statement is reset before moving on so that it can take the next code.
            if (!leggi.riga()) {
                leggi.reset();
                continue;
            }
            // The two layers of 2025 differ in content: Lifo receives the stock and its value,
            // Fifo the quantity loaded in the year and its average price. Both are composed before
            // the reset, while the old layers can still be read.
            const QString lifo = FunzioniComuni::SpingiStrati(leggi.t(0), *FunzioniComuni::ComponiRecordStrato(2025, x.esistenza, x.valore), 2025);
            const QString fifo =
                FunzioniComuni::SpingiStrati(leggi.t(1), *FunzioniComuni::ComponiRecordStrato(2025, x.quantitaCaricata, x.prezzoMedio), 2025);
            leggi.reset();
            scrivi.testo(1, lifo).testo(2, fifo).testo(3, x.articolo).esegui();
            scrivi.reset();
        }
        // The year moves on in the same transaction as the openings, so the file cannot be left in
        // 2026 without its initial stock. The commit falls inside the last step's time, as its
        // cost belongs to the closing.
        esegui(db, "UPDATE \"Tabella Azienda\" SET \"Anno Corrente\" = \"Anno Corrente\" + 1, \"Inizio anno fiscale\" = '2026-01-01'");
        esegui(db, "COMMIT");
        misura(passi[5], t4, false);
    }
    sqlite3_close(db);
    totale = tutto.tempi().wall;
}

// The figures are rounded because the two sides may add the same numbers in a different order and
// differ in the last digits. The three queries cover the opening movements, the initial stock and
// the number and length of the Lifo layers that begin with 2025; main compares the resulting
// texts.
QString riepilogo(const QString &file)
{
    return RiepilogoFile(file, {"SELECT count(*), round(total(\"Quantità\"), 3), round(total(\"Importo\"), 2) FROM \"Movimenti Magazzino\" "
                                "WHERE \"Causale Magazzino\" = '103'",
                                "SELECT round(total(\"Quantità Giacenza Iniziale\"), 3), round(total(\"Valore Giacenza Iniziale\"), 2) "
                                "FROM \"Contabile Articoli\"",
                                "SELECT count(*), total(length(Lifo)) FROM \"Anagrafica Articoli\" WHERE substr(Lifo, 1, 4) = '2025'"});
}

// The steps (each side's best round of each) and the total of each round,
// whose best is held to the target.
void stampa(const char *titolo, const std::vector<Passo> &passi, const bench::Serie &servizio, const bench::Serie &grezzo,
            double obiettivo)
{
    std::printf("\n%s, best of %d rounds\n%-40s %9s %9s %7s %9s %9s %7s\n", titolo, servizio.giri(), "step", "service s", "raw s",
                "ratio", "svc cpu", "raw cpu", "cpu rt");
    // Times arrive in milliseconds and are printed in seconds; a raw time of zero gives a ratio of
    // 0 in place of a division by zero.
    const auto riga = [](const char *nome, const Cronometro::Tempi &s, const Cronometro::Tempi &g) {
        std::printf("%-40s %9.2f %9.2f %7.2f %9.2f %9.2f %7.2f\n", nome, s.wall / 1000, g.wall / 1000, g.wall > 0 ? s.wall / g.wall : 0,
                    s.cpu / 1000, g.cpu / 1000, g.cpu > 0 ? s.cpu / g.cpu : 0);
    };
    // The best round is chosen step by step, so the lines need not add up to the best total. With
    // two steps taking 1 and 4 in one round and 2 and 2 in another, the bests add up to 3 while
    // the best total is 4.
    for (const Passo &p : passi)
        riga(p.nome, p.giriServizio.migliore(), p.giriGrezzo.migliore());
    riga("total (best round)", servizio.migliore(), grezzo.migliore());
    riga("total (median)", servizio.mediana(), grezzo.mediana());
    bench::StampaRapporto("total, service/raw", servizio, grezzo, obiettivo);
}

} // namespace

int main(int argc, char **argv)
{
    PreparaBenchmarkStampa();
    QApplication app(argc, argv);
    const int articoli = argc > 1 ? std::atoi(argv[1]) : 100000;
    const qint64 movimenti = argc > 2 ? std::atoll(argv[2]) : 1000000;
    QTemporaryDir dir;
    // Set before the services are first used, so that what they cache goes into the temporary
    // directory and is removed with it.
    qputenv("XDG_CACHE_HOME", dir.filePath(u"cache"_s).toLocal8Bit());
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    forms::ScriptedPrompter risposte;
    StampantePdf stampante;
    // The previous print service is kept and put back before main returns, because `stampante` is
    // a local object and must not stay registered after it is gone.
    printer::PrintService *precedente = printer::setPrintService(&stampante);

    const QString servizio = dir.filePath(u"SERVARCHI.MDB"_s), grezzo = dir.filePath(u"GREZARCHI.MDB"_s);
    std::printf("Generating %d articles and %lld movements...\n", articoli, static_cast<long long>(movimenti));
    Cronometro g;
    // Generated once and then copied, so both sides start from identical files and a difference at
    // the end comes from their work, not from their data.
    genera(servizio, articoli, movimenti);
    QFile::copy(servizio, grezzo);
    std::printf("generated in %.1f s\n", g.tempi().wall / 1000);

    // Three rounds of each side, in turn. The inventory leaves the company
    // file as it was; every closing starts from the file as generated,
    // copied back untimed.
    std::vector<Passo> inventario = {{"copy of the company file"}, {"stock back to the date (10% reversed)"},
                                     {"view: work table valued"}, {"summary print to PDF"}};
    double valoreServizio = 0, valoreGrezzo = 0;
    // Both sides fill the same list of steps, each in its own fields. fineGiro must close each
    // round, since it stores the step times that the next round overwrites.
    const auto [inventariServizio, inventariGrezzi] = bench::Alterna(
        [&] {
            valoreServizio = inventarioServizio(servizio, dir.filePath(u"servizio.pdf"_s), inventario, stampante);
            return fineGiro(inventario, true);
        },
        [&] {
            valoreGrezzo = inventarioGrezzo(grezzo, dir.filePath(u"grezzo-copia.mdb"_s), dir.filePath(u"grezzo.pdf"_s), inventario);
            return fineGiro(inventario, false);
        });
    stampa("(a) inventory", inventario, inventariServizio, inventariGrezzi, 2.0);
    bench::Esiti esiti;
    // The tolerance is one millionth of the value plus one cent: for 10,000,000 a difference up to
    // 10.01 is accepted. The fixed part keeps the test meaningful when the value is close to zero.
    // The values are those of the last round.
    esiti.Confronta("the inventory's value", std::abs(valoreServizio - valoreGrezzo) <= 1e-6 * std::abs(valoreGrezzo) + 0.01);

    // The position of a name is the index under which both closings record that step, so an entry
    // inserted or moved here has to be followed in both functions.
    std::vector<Passo> chiusura = {{"safety copy and private copy"}, {"rebuild at the change of year"},
                                   {"balance file"}, {"company stock of the change of year"},
                                   {"opening movements posted"}, {"layers pushed, year moved on, commit"}};
    const QString origineServizio = dir.filePath(u"SERVORIG.MDB"_s), origineGrezzo = dir.filePath(u"GREZORIG.MDB"_s);
    QFile::copy(servizio, origineServizio);
    QFile::copy(grezzo, origineGrezzo);
    // The old file is removed first because QFile::copy does not overwrite. Without a fresh copy
    // the second round would close a year already moved on to 2026, with the opening movements of
    // the first round still in it.
    const auto daCapo = [](const QString &origine, const QString &archivio) {
        QFile::remove(archivio);
        QFile::copy(origine, archivio);
    };
    const auto [chiusureServizio, chiusureGrezze] = bench::Alterna(
        [&] {
            daCapo(origineServizio, servizio);
            double totale = 0;
            chiusuraServizio(servizio, chiusura, totale);
            return fineGiro(chiusura, true);
        },
        [&] {
            daCapo(origineGrezzo, grezzo);
            double totale = 0;
            chiusuraGrezza(grezzo, dir.filePath(u"grezzo-lavoro.mdb"_s), chiusura, totale);
            return fineGiro(chiusura, false);
        });
    stampa("(b) year-end closing", chiusura, chiusureServizio, chiusureGrezze, 2.0);
    const double totaleServizio = chiusureServizio.migliore().wall;
    std::printf("whole closing (best): service %.1f s (%.1f min), raw %.1f s\n", totaleServizio / 1000, totaleServizio / 60000,
                chiusureGrezze.migliore().wall / 1000);
    // Both files are read as their last round left them, after the timing is over.
    const QString a = riepilogo(servizio), b = riepilogo(grezzo);
    std::printf("openings, initial stock, layers\n  service: %s\n  raw:     %s\n", qPrintable(a), qPrintable(b));
    esiti.Confronta("the two company files after the closing", a == b);
    printer::setPrintService(precedente);
    return esiti.Uscita();
}
