// "Ordini per articolo" through the order prints of the sales follow-up
// against the same work done with raw SQL and QPainter, in one run:
//   200,000 order and commitment rows over 5,000 articles (each with its
//   registry record and stock record), all articles, both kinds, to PDF.
// The library side prints through the print engine (clsTiplex) and writes
// the recorded pages to a PDF; the raw side reads the same rows with one
// statement (joined with the registry and the stock, in article and evasion
// date order) and draws the same lines with QPainter into a PDF. Prints
// both times and the ratio library/raw (target <= 3.0) and checks that both
// printed the same number of pages.
//   build/bench/salesruns/bench_ordini [rows]
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "StampaOrdini.h"
#include "clsTiplex.h"
#include "prompter.h"
#include "render.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/PdfDiretto.h"
#include "support/StampaPdf.h"
#include "vb.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace Qt::Literals::StringLiterals;

// The generator and both of its insert loops share this count, so a generated order row cannot
// name an article without a registry and a stock record.
constexpr int kArticoli = 5000;

// Zero padding makes the text order of the codes equal their numeric order: 42 gives ART000042,
// which sorts before ART000100.
QString articolo(int i) { return u"ART"_s + QString::number(i).rightJustified(6, u'0'); }
QString aDestra(QString t, int n) { return FunzioniComuni::AllineaDestra(t, n); }
// The last argument also cuts longer text, so a long name cannot push the columns after it to the
// right.
QString aSinistra(const QString &t, int n) { return t.leftJustified(n, u' ', true); }

// A failing statement ends the process with code 1, so callers go on without testing a result.
void esegui(sqlite3 *db, const char *sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", errore, sql);
        std::exit(1);
    }
}

// Builds the company file before either timer starts. The prototype is copied and closed through
// the library first, then filled over a plain SQLite connection in one transaction.
void preparaArchivio(const QString &file, int righe)
{
    CopiaPrototipo(file).Close();
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // A negative cache size is counted in KiB, so this is 256 MiB.
    esegui(db, "PRAGMA cache_size = -262144");
    // No waiting for the disk: the file lives in a temporary folder and is rebuilt by every run,
    // so durability has no value here.
    esegui(db, "PRAGMA synchronous = OFF");
    esegui(db, "BEGIN");
    esegui(db, "DELETE FROM \"Movimenti Magazzino\"");
    esegui(db, "DELETE FROM \"Anagrafica Articoli\"");
    esegui(db, "DELETE FROM \"Contabile Articoli\"");
    {
        Istruzione a(db, u"INSERT INTO \"Anagrafica Articoli\" (\"Codice Articolo\", \"Descrizione articolo\", \"Scorta Minima\", "
                         "\"Scorta Massima\", \"Codice Fornitore 1\") VALUES (?1, ?2, ?3, ?4, '000001')"_s);
        Istruzione c(db, u"INSERT INTO \"Contabile Articoli\" (\"Codice Articolo\", \"Quantità Giacenza Iniziale\", \"Quantità Carichi\", "
                         "\"Quantità altri Carichi\", \"Quantità Scarichi\", \"Quantità altri Scarichi\") VALUES (?1, ?2, 0, 0, 0, 0)"_s);
        for (int i = 1; i <= kArticoli; ++i) {
            a.testo(1, articolo(i)).testo(2, u"ARTICOLO DI PROVA %1"_s.arg(i)).numero(3, 10).numero(4, 200).esegui();
            a.reset();
            // Stock runs from 0 to 49 against a minimum of 10 and a maximum of 200, so some
            // articles start under the minimum. Article 57 starts with 7.
            c.testo(1, articolo(i)).numero(2, i % 50).esegui();
            c.reset();
        }
    }
    Istruzione r(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero\", \"Serie\", \"Numero Riga\", \"Tipo documento\", "
                     "\"Codice Articolo\", \"Descrizione articolo\", \"Tipo cli/for\", \"Codice Cliente\", \"Ragione Sociale\", "
                     "\"Quantità\", \"Quantità Evasa\", \"Data Evasione\", \"Data Documento\") "
                     "VALUES (?1, ' ', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"_s);
    for (int k = 0; k < righe; ++k) {
        // Ten consecutive rows form one document of a single kind: rows 0-9 are order 0, rows
        // 10-19 commitment 1. Rows of the same article lie 5,000 apart, an even 500 documents, so
        // an article has either orders or commitments, not both.
        const bool ordine = (k / 10) % 2 == 0;
        // 7919 shares no factor with 5000, so 5,000 consecutive rows touch each article once, in
        // scattered order; row 1 falls on article 2920. The default 200,000 rows give 40 per
        // article.
        const int art = 1 + (k * 7919) % kArticoli;
        const QDate evasione = QDate(2025, 1, 1).addDays((k * 31) % 360);
        // The quantity is at least 1 and the delivered part at most 1, so the outstanding part
        // cannot be negative.
        r.intero(1, k / 10).intero(2, k % 10).testo(3, ordine ? u"O"_s : u"I"_s).testo(4, articolo(art))
            .testo(5, u"ARTICOLO DI PROVA %1"_s.arg(art)).testo(6, ordine ? u"F"_s : u"C"_s)
            .testo(7, QString::number(k % 300).rightJustified(6, u'0')).testo(8, u"CONTROPARTE %1"_s.arg(k % 300))
            .numero(9, 1 + k % 20).numero(10, k % 3 == 0 ? 1 : 0)
            .testo(11, evasione.toString(u"yyyy-MM-dd 00:00:00"_s)).testo(12, u"2024-12-01 00:00:00"_s).esegui();
        r.reset();
    }
    esegui(db, "COMMIT");
    sqlite3_close(db);
}

// Prints from the database that main has opened in the shared context, and returns the page count
// through pagine. The time covers the layout as well as the writing of the PDF.
Cronometro::Tempi conLibreria(const QString &pdf, int &pagine)
{
    Cronometro c;
    clsTiplex t;
    t.setOrientation(2);
    FunzioniComuni::IniziaStampa(t);
    t.setOffsetY(2);
    salesruns::StampaOrdini::StampaPerArticoli(t, {.documenti = salesruns::StampaOrdini::Documenti::Entrambi});
    // The document is ended before its pages are counted and written.
    t.Superficie().endDoc();
    pagine = t.Documento().pageCount();
    if (!printer::writePdf(t.Documento(), pdf)) {
        std::fprintf(stderr, "PDF non scritto\n");
        std::exit(1);
    }
    return c.tempi();
}

// Walks one sorted result and breaks on the article code: a new code prints a heading and restarts
// the availability from the stock, and each row then updates and prints it. Opening the file falls
// inside this time.
Cronometro::Tempi conSql(const QString &file, const QString &pdf, int &pagine)
{
    Cronometro c;
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // The left joins keep rows whose article lacks a registry or stock record. The two IS NOT NULL
    // columns, 12 and 14, tell a missing record from one full of zeros. The article order is what
    // the heading break relies on, and the date order gives the running availability its sequence.
    Istruzione q(db, u"SELECT m.\"Tipo documento\", m.\"Codice Articolo\", m.\"Descrizione articolo\", m.\"Codice Cliente\", "
                     "m.\"Ragione Sociale\", m.\"Numero\", m.\"Serie\", m.\"Data Evasione\", m.\"Quantità\", m.\"Quantità Evasa\", "
                     "a.\"Scorta Minima\", a.\"Scorta Massima\", a.\"Codice Articolo\" IS NOT NULL, "
                     "ifnull(c.\"Quantità Giacenza Iniziale\", 0.0) + ifnull(c.\"Quantità Carichi\", 0.0) + "
                     "ifnull(c.\"Quantità altri Carichi\", 0.0) - ifnull(c.\"Quantità Scarichi\", 0.0) "
                     "- ifnull(c.\"Quantità altri Scarichi\", 0.0), c.\"Codice Articolo\" IS NOT NULL "
                     "FROM \"Movimenti Magazzino\" m LEFT JOIN \"Anagrafica Articoli\" a ON a.\"Codice Articolo\" = m.\"Codice Articolo\" "
                     "LEFT JOIN \"Contabile Articoli\" c ON c.\"Codice Articolo\" = m.\"Codice Articolo\" "
                     "WHERE m.\"Tipo documento\" IN ('O', 'I') ORDER BY m.\"Codice Articolo\", m.\"Data Evasione\""_s);

    PdfDiretto d(pdf, QPageLayout::Landscape);
    const auto [corpo, grassetto, titolo] = PdfDiretto::CaratteriListato(16);
    const double interlinea = d.Interlinea(corpo);
    // A reference, so assigning y moves the drawer's own position.
    double &y = d.y;
    const double mm = PdfDiretto::mm;
    auto testo = [&d](const QFont &f, double x, const QString &t) { d.Testo(f, x, t); };
    // Starts a page, refreshes the caller's page count, and sets y before each header text because
    // those lines stand at fixed heights.
    auto intestazione = [&] {
        d.NuovaPagina();
        pagine = d.pagine;
        d.Riquadro(0, 9, 270, 11, 4);
        d.Riquadro(0, 20, 270, 7, 2);
        d.Riquadro(0, 27, 270, 5, 2);
        y = 12 * mm;
        testo(titolo, 5, u"ORDINI PER ARTICOLO"_s);
        y = 13 * mm;
        testo(grassetto, 200, u"Data: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s
                                  + QString::number(pagine).rightJustified(4));
        y = 22 * mm;
        testo(grassetto, 3, u" Da articolo:Iniziale   A Articolo:Finale    Fornitore:Tutti   Gruppo:Tutti   Sottogruppo:Tutti"_s);
        y = 28 * mm;
        testo(corpo, 0, u"Controparte                    Tipo DV    Num.Doc Data ev.     Q.tà ord/imp     Q.tà evasa  Disponibilità"_s);
    };
    int contatore = 0;
    // Callers add their lines to contatore first, then pass their limit; when it is reached, the
    // page is closed and the pending line goes to the next one. The counter restarts from 0, so
    // that pending line is not counted on its new page. Changing this shifts the page count that
    // main compares.
    auto chiudi = [&](int limite) {
        if (contatore >= limite) {
            testo(corpo, 0, QString(124, u'-') + QString(4, u' '));
            testo(grassetto, 0, QString(110, u' ') + u"Segue --->"_s);
            intestazione();
            contatore = 0;
        }
    };
    intestazione();
    QString corrente;
    double disponibile = 0, minima = 0, massima = 0;
    bool anagrafica = false;
    while (q.riga()) {
        const QString lettera = q.t(0), codice = q.t(1);
        if (codice != corrente) {
            anagrafica = q.i(12) != 0;
            minima = q.d(10);
            massima = q.d(11);
            QString testa = u"ARTICOLO: "_s + aSinistra(codice, 13) + u' ' + aSinistra(q.t(2), 25);
            if (q.i(14))
                testa += u" Esist."_s + aDestra(vb::Format(q.d(13), u"###,###,##0.00"_s), 14);
            if (anagrafica)
                testa += u" Scorta min. "_s + aDestra(FunzioniComuni::FormattaCampo(minima, dao::dbDouble).toString(), 14)
                         + u" Scorta max. "_s + aDestra(FunzioniComuni::FormattaCampo(massima, dao::dbDouble).toString(), 14);
            // A heading costs two lines, the gap and the text. Its limit is one below that of the
            // rows, so it is not left alone at the foot: a heading accepted at 42 leaves the next
            // row at 43, still under 44.
            contatore += 2;
            chiudi(43);
            y += interlinea;
            testo(grassetto, 0, testa);
            corrente = codice;
            disponibile = q.d(13);
        }
        const double quantita = q.d(8), evasa = q.d(9);
        // Just the undelivered part counts: orders add it, commitments take it away. With 5 in
        // stock, a commitment of 8 with 1 delivered leaves 5 + 1 - 8 = -2.
        disponibile += lettera == u"O"_s ? quantita - evasa : evasa - quantita;
        QString nota;
        // Without a registry record there are no limits to compare with. Both comparisons are
        // strict, so an availability equal to a limit gets no note.
        if (anagrafica)
            nota = disponibile < minima ? u" SOTTO SCORTA MIN"_s : disponibile > massima ? u" SOPRA SCORTA MAX"_s : QString();
        ++contatore;
        chiudi(44);
        const QString serie = q.t(6);
        QString numero = aDestra(QString::number(q.i(5)), 5);
        // The generated rows have a blank series and so print the bare number.
        if (!serie.trimmed().isEmpty())
            numero += u'/' + serie;
        testo(corpo, 0, aSinistra(q.t(3) + u' ' + q.t(4), 30) + u' ' + aSinistra(lettera == u"O"_s ? u"Ordine"_s : u"Impegno"_s, 10)
                            + u' ' + aSinistra(numero, 7) + u' '
                            + QDate::fromString(q.t(7).left(10), u"yyyy-MM-dd"_s).toString(u"dd/MM/yyyy"_s) + u' '
                            + aDestra(FunzioniComuni::FormattaCampo(quantita, dao::dbDouble).toString(), 14) + u' '
                            + aDestra(FunzioniComuni::FormattaCampo(evasa, dao::dbDouble).toString(), 14) + u' '
                            + aDestra(FunzioniComuni::FormattaQuantita(disponibile), 14) + nota);
    }
    // The PDF is finished before the time is read, as on the library side.
    d.Fine();
    sqlite3_close(db);
    return c.tempi();
}

} // namespace

int main(int argc, char **argv)
{
    PreparaBenchmarkStampa();
    QApplication app(argc, argv);
    // A smaller or non-numeric argument is raised to 1,000 rows.
    const int righe = argc > 1 ? std::max(1000, atoi(argv[1])) : 200000;
    QTemporaryDir cartella;
    FunzioniComuni::ImpostaCartellaProgramma(cartella.path());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cartella.filePath(u"cache"_s)));
    forms::ScriptedPrompter prompter;
    auto &c = FunzioniComuni::Contesto();
    c.DecimaliImporti = 2;
    c.DecimaliQuantita = 2;
    c.NomeInstallazione = u"BENCH SRL"_s.leftJustified(40);
    c.PartitaIvaInstallazione = u"01234567890"_s;

    const QString file = cartella.filePath(u"BENARCHI.MDB"_s);
    std::printf("Preparazione di %d righe di ordini e impegni su %d articoli...\n", righe, kArticoli);
    // Shows the message before the long preparation even when the output is buffered.
    std::fflush(stdout);
    preparaArchivio(file, righe);
    c.FileArchivioAzienda = file;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);

    int pagineLibreria = 0, pagineSql = 0;
    const Cronometro::Tempi libreria = conLibreria(cartella.filePath(u"libreria.pdf"_s), pagineLibreria);
    // The library lets go of the file before the raw side opens the same one.
    c.DbAzienda.Close();
    const Cronometro::Tempi sql = conSql(file, cartella.filePath(u"sql.pdf"_s), pagineSql);
    std::printf("Ordini per articolo: libreria %.2f s (cpu %.2f, %d pagine), SQL e QPainter %.2f s (cpu %.2f, %d pagine)\n",
                libreria.wall / 1000, libreria.cpu / 1000, pagineLibreria, sql.wall / 1000, sql.cpu / 1000, pagineSql);
    bench::StampaRapporto("library/SQL and QPainter", libreria, sql, 3.0);
    // The page comparison goes into the outcome that becomes the exit code.
    bench::Esiti esiti;
    esiti.Confronta("the pages printed", pagineLibreria == pagineSql);
    return esiti.Uscita();
}
