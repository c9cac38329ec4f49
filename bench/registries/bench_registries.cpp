// The registry record service and the registry listing on a company of
// 50,000 customers, each against the same work done raw, side by side in
// one run:
//  - the record service opened on a code, 500 steps forward and 500 back
//    (each step a load that stamps the record) and 1,000 saves, against the
//    same statements prepared and bound on the engine itself, with the same
//    commits (a step's neighbour, record and stamp in one transaction, as the
//    service's), on a copy of the file;
//  - a one-line listing of the customers to PDF through the listing base
//    (destination, frame, rows, the printer turned into a PDF writer),
//    against the same pages drawn directly with QPainter from rows read raw.
// Prints the times and the ratios against their targets (1.5 and 2.0); fails
// when the saved records or the listing's pages differ.
//   build/bench/registries/bench_registries [customers] [runs]
#include "Contesto.h"
#include "Listato.h"
#include "RecordRegistro.h"
#include "dao.h"
#include "printservice.h"
#include "prompter.h"
#include "render.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/StampaPdf.h"
#include "support/GeneraAzienda.h"
#include "sqlfunctions.h"
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

// Each direction takes kPassi steps, so a run loads 2 * kPassi = 1,000 records after the opening
// one. Where the table holds enough customers after the start, the walk ends on the code it began
// with.
constexpr int kPassi = 500;
constexpr int kSalvataggi = 1000;
// Goes into hwnd next to the station name in ClientName. main stamps every customer with this same
// pair before the runs, so both sides find their own stamp on the records they save.
constexpr long kFinestra = 4242;
const QString kStazione = QStringLiteral("BENCH");
const QString kTabella = QStringLiteral("Anagrafica Clienti");
// With consecutive codes the steps reach 020500, well short of the codes from 030000 to 030999
// that the saves write, so the two phases work on different records.
const QString kInizio = QStringLiteral("020000");

// Zeros pad the number to six digits, 42 becoming "000042", so that text order equals number
// order. The raw neighbour queries compare and sort the codes as text.
QString codice(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

// Takes its vector by value, so sorting leaves the caller's run order alone. With an even count it
// gives the upper of the two middle values: four runs give index 2, the third smallest.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---------------------------------------------------------------- records

// The fields a save writes, from the step number.
struct Dati {
    QString ragione, localita, telefono;
};
// Depends on n alone, so both sides write the same values and a repeated run writes them again
// unchanged. The fixed locality is also what main filters on when it compares the saved records.
Dati dati(int n)
{
    return {QStringLiteral("Cliente salvato %1 S.p.A.").arg(n), QStringLiteral("Bergamo"), QStringLiteral("035 %1").arg(n)};
}

// The time of the steps and of the saves, wall-clock and processor.
struct Tempi {
    Cronometro::Tempi passi{}, salvataggi{};
    double tutto() const { return passi.wall + salvataggi.wall; }
    double cpu() const { return passi.cpu + salvataggi.cpu; }
};

// Passes the service a table name and no database: main must have set the station, the workspace
// and the open company in Contesto before this call.
Tempi conServizio()
{
    Tempi tempi;
    // Started before the service object is built, so its construction counts in the time of the
    // steps.
    Cronometro t;
    registries::RecordRegistro r(kTabella);
    QString letto;
    // Runs on each loaded record and overwrites letto, which is tested after the clock has been
    // read.
    const auto leggi = [&letto](dao::Recordset &rs) {
        letto = rs(QStringLiteral("Ragione Sociale")).Value().toString() + rs(QStringLiteral("Località")).Value().toString()
                + rs(QStringLiteral("Telefono")).Value().toString();
    };
    r.Carica({kInizio}, kFinestra, leggi);
    for (int i = 0; i < 2 * kPassi; ++i) {
        // The first 500 values of i go forward and the next 500 back. The key returned is handed
        // to Carica, which does the loading.
        const auto k = r.Passa(i < kPassi ? registries::RecordRegistro::Passo::Successivo
                                          : registries::RecordRegistro::Passo::Precedente);
        r.Carica(*k, kFinestra, leggi);
    }
    tempi.passi = t.tempi();
    // A fresh clock, so that the saves do not include the time of the steps. Grezzo::esegui splits
    // its phases at the same point.
    t = Cronometro();
    for (int i = 0; i < kSalvataggi; ++i) {
        const Dati d = dati(i);
        r.Salva({codice(30000 + i)}, kFinestra, [&d](dao::Recordset &rs) {
            rs(QStringLiteral("Ragione Sociale")) = d.ragione;
            rs(QStringLiteral("Località")) = d.localita;
            rs(QStringLiteral("Telefono")) = d.telefono;
        });
    }
    tempi.salvataggi = t.tempi();
    if (letto.isEmpty())
        std::fprintf(stderr, "nothing read\n");
    return tempi;
}

// The same statements on the engine: prepared once, bound at each use.
class Grezzo {
public:
    // Takes the statements' preparation out of the measured time, since esegui starts its clock
    // later. The handle stays the caller's and has to outlive this object.
    explicit Grezzo(sqlite3 *db)
        : db_(db),
          successivo_(db, QStringLiteral("SELECT \"Codice Cliente\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" > ?1 "
                                         "ORDER BY \"Codice Cliente\" LIMIT 1")),
          precedente_(db, QStringLiteral("SELECT \"Codice Cliente\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" < ?1 "
                                         "ORDER BY \"Codice Cliente\" DESC LIMIT 1")),
          leggi_(db, QStringLiteral("SELECT rowid, * FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1")),
          marca_(db, QStringLiteral("UPDATE \"Anagrafica Clienti\" SET hwnd = ?1, ClientName = ?2 WHERE rowid = ?3")),
          scrivi_(db, QStringLiteral("UPDATE \"Anagrafica Clienti\" SET \"Ragione Sociale\" = ?1, \"Località\" = ?2, "
                                     "\"Telefono\" = ?3, hwnd = ?4, ClientName = ?5 WHERE rowid = ?6"))
    {
    }

    // Mirrors conServizio phase by phase: one opening load, 500 steps on, 500 back, then the
    // saves. A change to the work of one side has to be made in the other too, or the ratio
    // compares different things.
    Tempi esegui()
    {
        Tempi tempi;
        Cronometro t;
        // Each step one transaction, as the service's: the neighbour's key,
        // the record, the stamp.
        QString chiave = kInizio;
        EseguiSql(db_, "BEGIN");
        marca(carica(chiave));
        EseguiSql(db_, "COMMIT");
        for (int i = 0; i < 2 * kPassi; ++i) {
            EseguiSql(db_, "BEGIN");
            // The key found replaces the old one, so each step starts from the record the previous
            // step reached.
            chiave = vicino(i < kPassi ? successivo_ : precedente_, chiave);
            marca(carica(chiave));
            EseguiSql(db_, "COMMIT");
        }
        tempi.passi = t.tempi();
        t = Cronometro();
        for (int i = 0; i < kSalvataggi; ++i) {
            const Dati d = dati(i);
            const qint64 riga = carica(codice(30000 + i));   // the stamp read before writing
            // BEGIN IMMEDIATE takes the write lock at once instead of at the UPDATE. The read
            // above stays outside this transaction.
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // Positions 1 to 6 match ?1 to ?6 in scrivi_. The row is found by the rowid that
            // carica returned, without a second search on the code.
            scrivi_.testo(1, d.ragione).testo(2, d.localita).testo(3, d.telefono).intero(4, kFinestra).testo(5, kStazione).intero(6, riga);
            scrivi_.esegui();
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // the next save depends on this.
            scrivi_.reset();
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        }
        tempi.salvataggi = t.tempi();
        if (lunghezza_ <= 0)
            std::fprintf(stderr, "nothing read\n");
        return tempi;
    }

private:
    // The queries use strict > and <, so the current key cannot come back as its own neighbour. At
    // either end of the table no row is found and the result is a null string. The column is read
    // before the reset, which ends access to the row.
    static QString vicino(Istruzione &s, const QString &chiave)
    {
        s.testo(1, chiave);
        const QString r = s.riga() ? s.t(0) : QString();
        s.reset();
        return r;
    }
    // The whole record read, every column.
    qint64 carica(const QString &chiave)
    {
        leggi_.testo(1, chiave);
        // Stays 0 when no record has the key; the updates by rowid then match nothing in a table
        // whose rowids start at 1.
        qint64 riga = 0;
        if (leggi_.riga()) {
            riga = leggi_.i(0);
            // Starts at 1 because column 0 is the rowid the query puts before the record's own
            // columns. Adding up the text lengths makes use of each value read.
            for (int c = 1; c < sqlite3_column_count(leggi_.get()); ++c)
                lunghezza_ += leggi_.t(c).size();
        }
        leggi_.reset();
        return riga;
    }
    // Writes the stamp whatever was there before. In the steps it runs inside the transaction that
    // esegui has opened.
    void marca(qint64 riga)
    {
        marca_.intero(1, kFinestra).testo(2, kStazione).intero(3, riga);
        marca_.esegui();
        marca_.reset();
    }

    // Not owned: main opens the connection and closes it after the last run.
    sqlite3 *db_;
    Istruzione successivo_, precedente_, leggi_, marca_, scrivi_;
    // Adds up over steps and saves alike; zero at the end of esegui means that no text was read.
    qint64 lunghezza_ = 0;
};

// ---------------------------------------------------------------- listing

QString rigaCliente(const QString &codice, const QString &ragione, const QString &localita, const QString &provincia)
{
    using registries::Colonna;
    // The widths 6, 40, 20 and 2 with three blanks between them make 71 characters, inside the
    // rule of 92 dashes. Both listings build their rows here, so they print the same text.
    return Colonna(codice, 6) + QLatin1Char(' ') + Colonna(ragione, 40) + QLatin1Char(' ') + Colonna(localita, 20)
           + QLatin1Char(' ') + Colonna(provincia, 2);
}

const QString kTitolo = QStringLiteral(" STAMPA CLIENTI ");
const QString kIntestazione = QStringLiteral("Codice Ragione sociale                           Località             Pr");

Cronometro::Tempi conListato(const QString &pdf, int &pagine)
{
    // Local to this call, so the print service set below must be replaced again before the
    // function returns.
    StampantePdf stampante;
    stampante.file = pdf;
    printer::PrintService *prima = printer::setPrintService(&stampante);
    // No later line names this object: its effect comes from being built here and living to the
    // end of the function, so keep it ahead of StampaListato.
    AllaStampante risposta;
    registries::Listato l;
    l.tabella = kTabella;
    l.cornice.Titolo = kTitolo;
    l.cornice.Intestazioni = {kIntestazione};
    // The heading at 17 mm, the 71 rows and the 92 dashes are repeated as plain numbers in
    // diretto. Changing them on one side alone would make the page counts or the drawing work
    // differ.
    l.cornice.YIntestazioni = 17;
    l.cornice.RighePerPagina = 71;
    l.cornice.Trattini = 92;
    // Called for a record, it returns one group holding one line. The field names pass through
    // fromUtf8 because "Località" is not plain ASCII.
    l.righe = [](dao::Recordset &rs) {
        const auto v = [&rs](const char *c) { return rs(QString::fromUtf8(c)).Value().toString(); };
        return QVector<registries::GruppoListato>{
            {.righe = {{rigaCliente(v("Codice Cliente"), v("Ragione Sociale"), v("Località"), v("Provincia"))}}}};
    };
    // The clock covers StampaListato alone; the settings above are outside it.
    Cronometro t;
    const registries::EsitoListato esito = registries::StampaListato(l);
    const Cronometro::Tempi ms = t.tempi();
    // Puts back the service that was in force, before stampante goes out of scope and leaves a
    // dangling pointer.
    printer::setPrintService(prima);
    if (esito != registries::EsitoListato::Stampato)
        std::fprintf(stderr, "listing not printed\n");
    pagine = stampante.pagine;
    return ms;
}

// The same pages straight onto a PDF writer: boxes, title, date and page,
// heading, 71 rows, and the rule and owner line on every page but the last.
Cronometro::Tempi diretto(sqlite3 *db, const QString &pdf, int &pagine)
{
    // Starts ahead of the query, the writer and the fonts, so their setup is part of the direct
    // time.
    Cronometro t;
    Istruzione s(db, QStringLiteral("SELECT \"Codice Cliente\", \"Ragione Sociale\", \"Località\", \"Provincia\" "
                                    "FROM \"Anagrafica Clienti\" ORDER BY \"Codice Cliente\""));
    QPdfWriter w(pdf);
    w.setResolution(1200);
    // Page margins are zero; the offsets ox and oy below place the drawing instead.
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // Device units in a millimetre: 1200 / 25.4 is about 47.24. Positions given in millimetres are
    // multiplied by it.
    const double mm = 1200 / 25.4;
    QPainter p(&w);
    const auto carattere = [&w](double punti, bool grassetto) {
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSizeF(punti);
        f.setBold(grassetto);
        return f;
    };
    const QFont titolo = carattere(16, true), corpo = carattere(9, false), grassetto = carattere(9, true);
    // Measured against the writer, not the screen, so ascent and line height come out in the PDF's
    // 1200 dpi units and can be added to the millimetre positions.
    const QFontMetricsF mc(corpo, &w);
    const double asc = mc.ascent(), riga = mc.height();
    const double ox = 7 * mm, oy = 5 * mm;
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString owner = QStringLiteral("ELABORATA PRESSO: ") + QString(40, QLatin1Char(' ')) + QStringLiteral(" P.I.")
                          + QString(11, QLatin1Char(' ')) + QStringLiteral(" Segue ---> ");
    int n = 0;
    double y = 0;
    // Callers give the top of the line, while drawText wants the baseline; adding the body font's
    // ascent converts one into the other.
    const auto testo = [&](double x, double yy, const QString &s) { p.drawText(QPointF(ox + x, oy + yy + asc), s); };
    // Draws the frame of the current page and sets y and n back for its rows. It prints pagine, so
    // the count must be raised first, and it leaves the body font set for the rows.
    const auto cornice = [&] {
        // 4 * 15 / 56.7 is about 1.06 mm, or 50 device units; the second box gets half of that.
        p.setPen(QPen(Qt::black, 4 * 15 / 56.7 * mm));
        p.setBrush(Qt::NoBrush);
        // The boxes span 7 to 16 mm and 16 to 25 mm, sharing an edge, and the rows start below
        // them at 26.5 mm.
        p.drawRect(QRectF(ox, oy + 7 * mm, 190 * mm, 9 * mm));
        p.setPen(QPen(Qt::black, 2 * 15 / 56.7 * mm));
        p.drawRect(QRectF(ox, oy + 16 * mm, 190 * mm, 9 * mm));
        p.setFont(titolo);
        // Does not go through testo, whose ascent belongs to the 9 point font; the 16 point title
        // needs its own.
        p.drawText(QPointF(ox + 3 * mm, oy + 9 * mm + QFontMetricsF(titolo, &w).ascent()), kTitolo);
        p.setFont(corpo);
        testo(110 * mm, 11 * mm, QStringLiteral("Data di stampa: ") + oggi + QStringLiteral("  Pag. ") + QString::number(pagine).rightJustified(4));
        testo(0, 17 * mm, kIntestazione);
        y = 26.5 * mm;
        n = 0;
    };
    // The caller passes the same variable in each run, so it has to restart. Zero also tells the
    // loop that no page has a frame yet.
    pagine = 0;
    while (s.riga()) {
        const QString r = rigaCliente(s.t(0), s.t(1), s.t(2), s.t(3));
        // A page is begun only when a row is waiting for it. 50,000 rows fill 704 pages of 71 and
        // leave 16 for page 705; 142 rows give two pages and no empty third.
        if (pagine == 0 || n >= 71) {
            if (pagine) {
                // Reaching this point proves that another row follows, which is why the last page
                // gets no rule or owner line. y already stands just below the 71st row.
                testo(0, y, QString(92, QLatin1Char('-')));
                p.setFont(grassetto);
                testo(0, y + riga, owner);
                p.setFont(corpo);
                // Must come after the footer and before the frame, as later drawing lands on the
                // new page. The writer opens with a page ready, so the first one skips this.
                w.newPage();
            }
            ++pagine;
            cornice();
        }
        testo(0, y, r);
        y += riga;
        ++n;
    }
    // Ending the painter finishes the PDF, so that work is done before the clock is read.
    p.end();
    return t.tempi();
}

} // namespace

int main(int argc, char **argv)
{
    PreparaBenchmarkStampa();
    QApplication app(argc, argv);
    // Fewer than 2,000 customers, or text that atoi reads as 0, becomes 2,000; the runs likewise
    // cannot drop below one.
    const int clienti = argc > 1 ? std::max(2000, std::atoi(argv[1])) : 50000;
    const int prove = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    forms::ScriptedPrompter prompter;   // no message is expected: any would be answered and counted

    // Holds both databases and both PDFs and deletes them when it is destroyed, so it has to
    // outlive the file comparison at the end.
    QTemporaryDir dir;
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    const QString file = dir.filePath(QStringLiteral("BENARCHI.MDB"));
    const QString copia = dir.filePath(QStringLiteral("GREARCHI.MDB"));
    if (!AziendaEdCopia(file, copia, [clienti](dao::Database &db) {
            bench::generaAzienda(db, 0, clienti);
            // Every customer stamped by the benchmark's window: the saves ask nothing.
            db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [hwnd] = ?, [ClientName] = ?"), 0, {qint64(kFinestra), kStazione});
        }))
        return 1;
    std::printf("Company of %d customers, %d runs (medians)\n\n", clienti, prove);

    auto &c = FunzioniComuni::Contesto();
    // conServizio and conListato depend on these settings, so they come before the first run.
    c.NomeStazione = kStazione;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    sqlite3 *grezzo = nullptr;
    // Without the create flag a missing copy is an error, not a new empty database.
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &grezzo, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite keeps added functions per connection, so this handle needs its own registration.
    dao::sqlfunctions::registerAll(grezzo);

    // Each figure's runs, wall-clock and processor time.
    struct Serie {
        std::vector<double> wall, cpu;
        void add(Cronometro::Tempi t) { wall.push_back(t.wall); cpu.push_back(t.cpu); }
        double w() const { return mediana(wall); }
        double c() const { return mediana(cpu); }
    };
    Serie servizio, grezzi, passiS, passiR, salvS, salvR, listato, qpainter;
    int pagine = 0, pagineListato = 0;
    // The saves write the same values in each run, so the final records do not depend on how many
    // runs were asked for.
    for (int i = 0; i < prove; ++i) {
        const Tempi ts = conServizio();
        Grezzo g(grezzo);
        const Tempi tr = g.esegui();
        // Totals are summed within a run and their median taken afterwards, so they need not equal
        // the two partial medians added. Steps of 1, 2, 9 and saves of 9, 2, 1 have medians 2 and
        // 2, but the totals 10, 4, 10 have median 10.
        servizio.add({ts.tutto(), ts.cpu()});
        grezzi.add({tr.tutto(), tr.cpu()});
        passiS.add(ts.passi);
        passiR.add(tr.passi);
        salvS.add(ts.salvataggi);
        salvR.add(tr.salvataggi);
        listato.add(conListato(dir.filePath(QStringLiteral("listato.pdf")), pagineListato));
        qpainter.add(diretto(grezzo, dir.filePath(QStringLiteral("diretto.pdf")), pagine));
    }
    const auto riga = [](const QString &cosa, const Serie &x) {
        std::printf("%-60s %10.1f %10.1f\n", cosa.toUtf8().constData(), x.w(), x.c());
    };
    // The first series is divided by the second, so the library side goes first. Nothing from here
    // is passed to esiti, which receives the two equality checks.
    const auto rapporto = [](const Serie &a, const Serie &b, double obiettivo) {
        bench::StampaRapporto("ratio", a.w(), b.w(), a.c(), b.c(), obiettivo);
    };
    std::printf("%-60s %10s %10s\n", "", "wall ms", "cpu ms");
    riga(QStringLiteral("record service: open, 500 steps on, 500 back, 1,000 saves"), servizio);
    riga(QStringLiteral("  of which the steps"), passiS);
    riga(QStringLiteral("  of which the saves"), salvS);
    riga(QStringLiteral("the same statements raw, prepared and bound"), grezzi);
    riga(QStringLiteral("  of which the steps"), passiR);
    riga(QStringLiteral("  of which the saves"), salvR);
    rapporto(servizio, grezzi, 1.5);
    riga(QStringLiteral("listing of %1 customers to PDF through the listing base (%2 pages)").arg(clienti).arg(pagine), listato);
    riga(QStringLiteral("the same pages drawn directly with QPainter"), qpainter);
    rapporto(listato, qpainter, 2.0);
    if (!prompter.shown.isEmpty())
        std::printf("\n%d unexpected message boxes, the first: %s\n", int(prompter.shown.size()), qPrintable(prompter.shown[0].prompt));

    // Both connections are closed before the summaries open the files again.
    sqlite3_close(grezzo);
    c.DbAzienda.Close();
    const auto salvati = [](const QString &f) {
        // Compares the number of rows, the total text lengths and the sum of the stamps. Generated
        // customers from the same town are counted too, but equally in both files.
        return RiepilogoFile(f, {"SELECT count(*), total(length(\"Ragione Sociale\")), total(length(\"Telefono\")), total(hwnd) "
                                 "FROM \"Anagrafica Clienti\" WHERE \"Località\" = 'Bergamo'"});
    };
    bench::Esiti esiti;
    esiti.Confronta("the records saved", salvati(file) == salvati(copia));
    esiti.Confronta("the listing's pages", pagine == pagineListato);
    return esiti.Uscita();
}
