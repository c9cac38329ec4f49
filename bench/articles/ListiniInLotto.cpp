// Three runs of the price lists in batch, each through its run service and
// raw on a copy of the same file, side by side:
//  - generation of list 06 from list 01, "Aumento percentuale" 10, step 0,01
//    (one row created per article);
//  - variation of lists 01-05, "Aumento valore" 1, step 0,01 (every row);
//  - reset "Azzera sconto 2" of list 03.
// The raw side does the same reads (the selection bound on the engine, in
// code order), the same computations on 4-decimal amounts and the same
// prepared writes, in one transaction.
#include "ListiniInLotto.h"
#include "Contesto.h"
#include "ElaborazioneListini.h"
#include "dao.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/StampaPdf.h"
#include <QFile>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

using namespace articles;

namespace {

// One price row, copied into memory before the writes begin, so no read is in progress on the
// table while it is being changed.
struct Rigo {
    QString codice, listino;
    vb::Currency prezzo;
    double s1, s2;
};

std::vector<Rigo> leggi(Istruzione &s)
{
    std::vector<Rigo> r;
    // Reads by position: code, list, price and the two discounts must be the first five columns of
    // the query. generaGrezzo selects a sixth, which is not read. The price goes from double to
    // Currency, so the computations start from four decimals.
    while (s.riga())
        r.push_back({s.t(0), s.t(1), vb::Currency(s.d(2)), s.d(3), s.d(4)});
    s.reset();
    return r;
}

void esegui(sqlite3 *db, const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Writes list 06 from the rows of list 01 and returns the number of rows read, which is also the
// number written when each write succeeds.
int generaGrezzo(sqlite3 *db, const OperazioniListino &o)
{
    Istruzione sel(db, QStringLiteral("SELECT a.\"Codice Articolo\", p.\"Numero Listino\", p.Prezzo, p.\"Sconto 1\", p.\"Sconto 2\", a.\"Ricarico standard\" "
                                      "FROM \"Anagrafica Articoli\" AS a JOIN \"Prezzi Di Listino\" AS p ON p.\"Codice Articolo\" = a.\"Codice Articolo\" "
                                      "WHERE p.\"Numero Listino\" = '01' AND a.\"Codice Articolo\" >= ?1 AND a.\"Codice Articolo\" <= ?2 "
                                      "ORDER BY a.\"Codice Articolo\""));
    Istruzione agg(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET \"Descrizione Listino\" = ?1, Prezzo = ?2, \"Sconto 1\" = ?3, \"Sconto 2\" = ?4 "
                                      "WHERE \"Codice Articolo\" = ?5 AND \"Numero Listino\" = ?6"));
    Istruzione ins(db, QStringLiteral("INSERT INTO \"Prezzi Di Listino\" (\"Descrizione Listino\", Prezzo, \"Sconto 1\", \"Sconto 2\", \"Codice Articolo\", "
                                      "\"Numero Listino\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    // The bounds are compared as text and run from thirteen zeros to thirteen letters Z; the other
    // two raw runs bind the same pair.
    sel.testo(1, QStringLiteral("0000000000000")).testo(2, QStringLiteral("ZZZZZZZZZZZZZ"));
    const std::vector<Rigo> righe = leggi(sel);
    // One transaction for the whole list, so there is one commit and not one per row; IMMEDIATE
    // takes the write lock at the start.
    esegui(db, "BEGIN IMMEDIATE");
    for (const Rigo &r : righe) {
        // The variation comes first and the rounding second, so it is the final price that lies on
        // the rounding step.
        const vb::Currency p = ArrotondaPrezzo(PrezzoVariato(o.prezzo, r.prezzo, o.variazione), o.arrotonda);
        // The update is tried first and the insert follows only if it changed no row. Both
        // statements number their parameters alike, so one chain of bindings serves both. While
        // list 06 has no row for the article, that article costs an update of 0 rows and then an
        // insert; on a second run the update alone would do.
        for (Istruzione *s : {&agg, &ins}) {
            s->testo(1, QStringLiteral("LISTINO 06")).numero(2, p.toDouble()).numero(3, ScontoVariato(o.sconto1, r.s1, o.valoreSconto1))
                .numero(4, ScontoVariato(o.sconto2, r.s2, o.valoreSconto2)).testo(5, r.codice).testo(6, QStringLiteral("06"));
            s->esegui();
            // SQLite takes new bindings only on a statement that has been reset, so this has to
            // come before the next article.
            s->reset();
            if (sqlite3_changes(db) > 0)
                break;
        }
    }
    esegui(db, "COMMIT");
    return int(righe.size());
}

// Ends in WHERE, so the text added must begin with a condition and use the aliases p and a. The
// inner join leaves out price rows whose article does not exist. The column order is the one leggi
// expects.
const char *const kRighe = "SELECT p.\"Codice Articolo\", p.\"Numero Listino\", p.Prezzo, p.\"Sconto 1\", p.\"Sconto 2\" FROM \"Prezzi Di Listino\" AS p "
                           "JOIN \"Anagrafica Articoli\" AS a ON a.\"Codice Articolo\" = p.\"Codice Articolo\" WHERE ";

// Changes existing rows in place. There is no insert here, because each key written was read from
// the same table just before.
int variaGrezzo(sqlite3 *db, const OperazioniListino &o)
{
    Istruzione sel(db, QString::fromLatin1(kRighe) + QStringLiteral("p.\"Numero Listino\" >= '01' AND p.\"Numero Listino\" <= '05' AND "
                                                                     "a.\"Codice Articolo\" >= ?1 AND a.\"Codice Articolo\" <= ?2 "
                                                                     "ORDER BY p.\"Codice Articolo\", p.\"Numero Listino\""));
    Istruzione agg(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET Prezzo = ?1, \"Sconto 1\" = ?2, \"Sconto 2\" = ?3 "
                                      "WHERE \"Codice Articolo\" = ?4 AND \"Numero Listino\" = ?5"));
    sel.testo(1, QStringLiteral("0000000000000")).testo(2, QStringLiteral("ZZZZZZZZZZZZZ"));
    const std::vector<Rigo> righe = leggi(sel);
    esegui(db, "BEGIN IMMEDIATE");
    for (const Rigo &r : righe) {
        agg.numero(1, ArrotondaPrezzo(PrezzoVariato(o.prezzo, r.prezzo, o.variazione), o.arrotonda).toDouble())
            .numero(2, ScontoVariato(o.sconto1, r.s1, o.valoreSconto1))
            .numero(3, ScontoVariato(o.sconto2, r.s2, o.valoreSconto2))
            .testo(4, r.codice)
            .testo(5, r.listino);
        agg.esegui();
        agg.reset();
    }
    esegui(db, "COMMIT");
    return int(righe.size());
}

// Reads the rows first, though the new value is fixed in the SQL, so that this side does the same
// kind of work as the service: a selection, then one write per row. The price and the first
// discount are not touched.
int azzeraGrezzo(sqlite3 *db)
{
    Istruzione sel(db, QString::fromLatin1(kRighe) + QStringLiteral("p.\"Numero Listino\" = '03' AND a.\"Codice Articolo\" >= ?1 AND "
                                                                     "a.\"Codice Articolo\" <= ?2 ORDER BY p.\"Codice Articolo\", p.\"Numero Listino\""));
    Istruzione agg(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET \"Sconto 2\" = 0 WHERE \"Codice Articolo\" = ?1 AND \"Numero Listino\" = ?2"));
    sel.testo(1, QStringLiteral("0000000000000")).testo(2, QStringLiteral("ZZZZZZZZZZZZZ"));
    const std::vector<Rigo> righe = leggi(sel);
    esegui(db, "BEGIN IMMEDIATE");
    for (const Rigo &r : righe) {
        agg.testo(1, r.codice).testo(2, r.listino);
        agg.esegui();
        agg.reset();
    }
    esegui(db, "COMMIT");
    return int(righe.size());
}

// Prints one run of both sides and checks that they handled the same number of rows. The times are
// in milliseconds, so 5000 rows in 2000 ms print as 2500 rows/s; the rate is that of the service.
void riga(const char *nome, int n, Cronometro::Tempi servizio, int ng, Cronometro::Tempi grezzo, bench::Esiti &esiti)
{
    std::printf("%-10s service %8.0f ms (cpu %8.0f, %7.0f rows/s)  raw %8.0f ms (cpu %8.0f)\n", nome, servizio.wall,
                servizio.cpu, n / (servizio.wall / 1000), grezzo.wall, grezzo.cpu);
    bench::StampaRapporto("  service/raw", servizio, grezzo, 3.0);
    // A run refused by its check arrives with n = -1, which no raw count can equal, so it shows up
    // as a failed comparison.
    esiti.Confronta("  price rows written", n == ng);
}

} // namespace

// The service works on the company database of the shared context, which therefore has to be
// opened here first; the raw side has its own connection to the other file. The three runs build
// on each other: the variation and the reset find the prices left by the runs before them, so both
// sides must keep the same order.
void MisuraListiniInLotto(const QString &servizio, const QString &grezzo, int articoli, bench::Esiti &esiti)
{
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(servizio);
    sqlite3 *g = nullptr;
    sqlite3_open_v2(QFile::encodeName(grezzo).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite keeps added functions per connection, so this one needs its own registration, made
    // before the first statement is prepared.
    dao::sqlfunctions::registerAll(g);
    std::printf("\nPrice lists in batch on %d articles (5 lists)\n", articoli);

    Generazione gen;
    gen.partenza = DaPrezzoListino;
    gen.listinoPartenza = QStringLiteral("01");
    gen.listinoGenerato = QStringLiteral("06");
    gen.operazioni.prezzo = AumentoPercentuale;
    gen.operazioni.variazione = vb::Currency(10);
    gen.operazioni.arrotonda = 3;
    Cronometro t;
    // A non-zero result from the check skips the generation and leaves -1. The time of the check
    // counts as part of the service's time.
    int n = VerificaGenerazione(gen) ? -1 : GeneraListino(gen);
    Cronometro::Tempi s = t.tempi();
    t = Cronometro();
    int ng = generaGrezzo(g, gen.operazioni);
    // The raw time is taken while the arguments are evaluated, before riga prints anything, so the
    // output is not measured.
    riga("generate", n, s, ng, t.tempi(), esiti);

    Variazione var;
    var.daListino = QStringLiteral("01");
    var.aListino = QStringLiteral("05");
    var.operazioni.variazione = vb::Currency(1);
    var.operazioni.arrotonda = 3;
    t = Cronometro();
    n = VerificaVariazione(var) ? -1 : VariaListini(var);
    s = t.tempi();
    t = Cronometro();
    ng = variaGrezzo(g, var.operazioni);
    riga("vary", n, s, ng, t.tempi(), esiti);

    Azzeramento az;
    az.tipo = AzzeraSconto2;
    az.listino = QStringLiteral("03");
    t = Cronometro();
    n = VerificaAzzeramento(az) ? -1 : AzzeraListino(az);
    s = t.tempi();
    t = Cronometro();
    ng = azzeraGrezzo(g);
    riga("reset", n, s, ng, t.tempi(), esiti);
    sqlite3_close(g);
    c.DbAzienda.Close();
}

// ---------------------------------------------------------------- the price-list print

#include "StampaSelezioni.h"
#include "printservice.h"
#include "render.h"
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <malloc.h>

namespace {

// Has to select what the SQL in diretto selects: list 01, codes from A to BZZZZZZ, in group order.
// If one of the two changes alone, the row counts compared at the end no longer agree.
SceltaListini sceltaStampa()
{
    SceltaListini s;
    s.ordine = PerGruppo;
    s.completa = true;
    s.sconti = true;
    s.daListino = s.aListino = QStringLiteral("01");
    s.filtri.daCodice = QStringLiteral("A");
    s.filtri.aCodice = QStringLiteral("BZZZZZZ");
    return s;
}

// The same refresh, rows and pages straight onto a PDF writer: the group
// fields of every price row rewritten from its article in one transaction,
// then the rows of list 01 in group order with the heading of each group,
// the page header, the texts and the separators of each line.
Cronometro::Tempi diretto(sqlite3 *db, const QString &pdf, int &righe)
{
    // The clock starts before the group refresh, because the service's time includes that step
    // too.
    Cronometro t;
    esegui(db, "BEGIN IMMEDIATE");
    esegui(db, "UPDATE \"Prezzi Di Listino\" SET \"Codice Gruppo\" = '', \"Codice Sottogruppo\" = '', \"Descrizione articolo\" = '' "
               "WHERE \"Codice Articolo\" NOT IN (SELECT \"Codice Articolo\" FROM \"Anagrafica Articoli\")");
    {
        Istruzione art(db, QStringLiteral("SELECT \"Codice Articolo\", \"Codice Gruppo\", \"Codice Sottogruppo\", \"Descrizione articolo\" "
                                          "FROM \"Anagrafica Articoli\""));
        struct A {
            QString c, g, s, d;
        };
        // The articles are held in memory, so the read is over before the updates start.
        std::vector<A> articoli;
        while (art.riga())
            articoli.push_back({art.t(0), art.t(1), art.t(2), art.t(3)});
        art.reset();
        Istruzione agg(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET \"Codice Gruppo\" = ?1, \"Codice Sottogruppo\" = ?2, "
                                          "\"Descrizione articolo\" = ?3 WHERE \"Codice Articolo\" = ?4"));
        // The condition names only the article, so one update reaches its rows in all the lists,
        // not just in list 01.
        for (const A &a : articoli) {
            agg.testo(1, a.g).testo(2, a.s).testo(3, a.d).testo(4, a.c);
            agg.esegui();
            agg.reset();
        }
    }
    esegui(db, "COMMIT");
    // Prepared once and used again for each group heading, with new bindings after each reset.
    Istruzione des(db, QStringLiteral("SELECT \"Descrizione\" FROM \"Gruppi Merceologici\" WHERE \"Codice Gruppo\" = ?1 AND \"Codice Sottogruppo\" = ?2"));
    // Sorts by the group fields of the price rows, which the refresh above has just made equal to
    // the article's. The headings take the group from the article, so without the refresh one
    // group could be split up. The left join keeps rows whose list has no description.
    Istruzione s(db, QStringLiteral("SELECT p.\"Codice Articolo\", p.\"Numero Listino\", p.Prezzo, p.\"Sconto 1\", p.\"Sconto 2\", a.\"Descrizione articolo\", "
                                    "a.\"Codice Gruppo\", a.\"Codice Sottogruppo\", a.Obsoleto, l.\"Descrizione Listino\" "
                                    "FROM \"Prezzi Di Listino\" AS p JOIN \"Anagrafica Articoli\" AS a ON a.\"Codice Articolo\" = p.\"Codice Articolo\" "
                                    "LEFT JOIN \"Anagrafica Listini\" AS l ON l.\"Numero Listino\" = p.\"Numero Listino\" "
                                    "WHERE a.\"Codice Articolo\" >= 'A' AND a.\"Codice Articolo\" <= 'BZZZZZZ' AND p.\"Numero Listino\" = '01' "
                                    "ORDER BY p.\"Codice Gruppo\", p.\"Codice Sottogruppo\", p.\"Descrizione articolo\", p.\"Codice Articolo\""));
    QPdfWriter w(pdf);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // Device units per millimetre, about 47.24; it has to follow the resolution set above. With no
    // page margins the coordinates count from the edge of the sheet.
    const double mm = 1200 / 25.4;
    QPainter p(&w);
    const auto carattere = [](double punti, bool grassetto) {
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSizeF(punti);
        f.setBold(grassetto);
        return f;
    };
    const QFont titolo = carattere(16, true), testata = carattere(10, true), corpo = carattere(9, false), grassetto = carattere(9, true);
    const double ox = 2 * mm, oy = 0;
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // drawText wants the baseline, so the ascent is added to let y mean the top of the text. It is
    // taken from the painter's current font, which must therefore be set before the call.
    const auto testo = [&](double x, double y, const QString &t) { p.drawText(QPointF(ox + x * mm, oy + y * mm + QFontMetricsF(p.font(), &w).ascent()), t); };
    const auto linea = [&](double x1, double y1, double x2, double y2) { p.drawLine(QPointF(ox + x1 * mm, oy + y1 * mm), QPointF(ox + x2 * mm, oy + y2 * mm)); };
    // Pads on the left to n characters, or cuts to the first n: "10,00" with n = 6 becomes "
    // 10,00". The figures line up on the right because the font has a fixed width.
    const auto fino = [](const QString &t, int n) {
        const QString x = t.trimmed();
        return x.size() > n ? x.left(n) : x.rightJustified(n, QLatin1Char(' '));
    };
    int pagina = 0, sullaPagina = 0;
    double r = 0;
    const auto nuovaRiga = [&] {
        // Called before each printed line, group headings included. The first page takes 61 lines
        // and the later ones 60, so 150 lines fall as 61, 60 and 29. The writer already starts on
        // a page, hence no newPage for the first.
        if (pagina == 0 || sullaPagina == (pagina == 1 ? 61 : 60)) {
            if (pagina)
                w.newPage();
            ++pagina;
            // About 1.06 mm for the title frame; the next pen, about 0.26 mm, stays set for the
            // lines of the page body as well.
            p.setPen(QPen(Qt::black, 4 * 15 / 56.7 * mm));
            p.drawRect(QRectF(ox + 5 * mm, oy + 7 * mm, 197 * mm, 11 * mm));
            p.setPen(QPen(Qt::black, 15 / 56.7 * mm));
            p.drawRect(QRectF(ox + 5 * mm, oy + 20 * mm, 197 * mm, 5 * mm));
            p.setFont(titolo);
            testo(7, 9, QStringLiteral("STAMPA LISTINI COMPLETA"));
            p.setFont(testata);
            testo(148, 10, QStringLiteral("Data ") + oggi + QStringLiteral("  Pag. ") + QString::number(pagina));
            for (auto [x, h] : {std::pair{5.5, "Articolo"}, {34, "Descrizione"}, {90, "Listino"}, {120, "Val."}, {130, "Prezzo"}, {154, "Sc.1"},
                                {166, "Sc.2"}, {178, "Prezzo Sc."}})
                testo(x, 20.5, QString::fromLatin1(h));
            for (double x : {32.5, 89.0, 119.0, 129.0, 153.8, 153.8, 165.5, 177.5, 177.5})
                linea(x, 20, x, 26);
            sullaPagina = 0;
            r = 0;
        }
        ++sullaPagina;
    };
    QString precedente;
    bool primo = true;
    righe = 0;
    while (s.riga()) {
        // Skipped before the heading is considered, so a group whose articles are all obsolete
        // prints nothing.
        if (s.i(8) != 0)
            continue;
        const QString g = s.t(6), sg = s.t(7);
        // The tab keeps the two codes apart: "A" with "BC" and "AB" with "C" would otherwise give
        // the same key.
        if (primo || g + QLatin1Char('\t') + sg != precedente) {
            nuovaRiga();
            p.setFont(grassetto);
            linea(5, r + 20, 5, r + 29);
            testo(5.5, r + 26, (g.trimmed() + (sg.trimmed().isEmpty() ? QString() : QLatin1Char('/') + sg.trimmed())).left(6));
            linea(32.5, r + 20, 32.5, r + 29);
            // The group's own description is looked up under a subgroup of one blank; for a real
            // subgroup its description follows after a slash. A description not found counts as
            // empty text and the heading is still printed.
            des.testo(1, g.trimmed()).testo(2, QStringLiteral(" "));
            QString h = des.riga() ? des.t(0) : QString();
            des.reset();
            if (!sg.trimmed().isEmpty()) {
                des.testo(1, g.trimmed()).testo(2, sg.trimmed());
                h += QLatin1Char('/') + (des.riga() ? des.t(0) : QString());
                des.reset();
            }
            testo(33, r + 26, h);
            linea(129, r + 20, 129, r + 29);
            linea(153.8, r + 20, 153.8, r + 29);
            r += 4;
            precedente = g + QLatin1Char('\t') + sg;
            primo = false;
        }
        // Has to run before y is computed, as a page change sets r back to 0.
        nuovaRiga();
        p.setFont(corpo);
        const double y = r + 26, prezzo = s.d(2), s1 = s.d(3), s2 = s.d(4);
        // The discounts apply one after the other and are not added up: 100 with 10 and 5 gives 90
        // and then 85.5.
        const double d1 = prezzo - prezzo * s1 / 100, d2 = d1 - d1 * s2 / 100;
        testo(5.5, y, s.t(0).left(13));
        testo(33, y, s.t(5).left(28));
        testo(90, y, s.t(1));
        testo(95, y, s.t(9).left(12));
        testo(121, y, QStringLiteral("EUR"));
        testo(125.5, y, fino(QLocale(QLocale::Italian).toString(prezzo, 'f', 2), 14));
        testo(153, y, fino(QLocale(QLocale::Italian).toString(s1, 'f', 2), 6));
        testo(165, y, fino(QLocale(QLocale::Italian).toString(s2, 'f', 2), 6));
        testo(174, y, fino(QLocale(QLocale::Italian).toString(d2, 'f', 2), 14));
        for (double x : {5.0, 32.5, 89.0, 119.0, 129.0, 153.8, 153.8, 165.5, 177.5, 177.5, 202.0})
            linea(x, r + 20, x, r + 29);
        r += 4;
        ++righe;
    }
    // r has already moved 4 mm past the last row, so this line falls 1 mm below the end of that
    // row's separators.
    linea(5, r + 26, 202, r + 26);
    // Ending the painter completes the PDF, so the time returned includes writing it out.
    p.end();
    return t.tempi();
}

} // namespace

void MisuraStampaListini(const QString &servizio, const QString &grezzo, const QString &cartella, bench::Esiti &esiti)
{
    // Keeps freed memory in the process, up to 512 MB at the top of the heap, and makes it grow in
    // larger steps. Set before either side is measured, so it holds for both.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(servizio);
    int righe = 0;
    Cronometro::Tempi s{};
    {
        StampantePdf stampante;
        stampante.file = cartella + QStringLiteral("/listini.pdf");
        printer::PrintService *prima = printer::setPrintService(&stampante);
        AllaStampante risposta;
        Cronometro t;
        double primo = 0;
        // The first call does not stand for a price row: the second marks the first row, and the
        // figures below use righe - 1.
        const EsitoReport e = StampaListini(sceltaStampa(), [&righe, &t, &primo](const QString &) {
            if (++righe == 2)
                primo = t.tempi().wall;
        });
        std::printf("(service: refresh and first row after %.0f ms)\n", primo);
        s = t.tempi();
        // Put back before the block ends, because stampante is destroyed there and the print
        // service must not go on pointing to it.
        printer::setPrintService(prima);
        if (e != EsitoReport::Stampato)
            std::fprintf(stderr, "price lists not printed\n");
    }
    c.DbAzienda.Close();
    sqlite3 *g = nullptr;
    sqlite3_open_v2(QFile::encodeName(grezzo).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(g);
    int righeGrezze = 0;
    const Cronometro::Tempi d = diretto(g, cartella + QStringLiteral("/diretto.pdf"), righeGrezze);
    sqlite3_close(g);
    std::printf("\nPrice-list print by group, list 01, %d rows (the group refresh of every price row included)\n", righe - 1);
    std::printf("print      service %8.0f ms (cpu %8.0f)  QPainter %8.0f ms (cpu %8.0f, %d rows)\n", s.wall, s.cpu, d.wall, d.cpu,
                righeGrezze);
    bench::StampaRapporto("  service/QPainter", s, d, 2.0);
    // Both sides must have printed the same number of price rows; group headings are not counted
    // on the direct side.
    esiti.Confronta("  rows printed", righe - 1 == righeGrezze);
}
