// The import of a supplier's METEL file on a generated company of 50,000
// articles, each with a price row in list 01: a file of 100,000 lines
// (Windows-1252, CR LF), half of them existing codes and half new ones, both
// rewrite options on, into list 01. The run service against the same work
// done raw on a copy of the same company file: the same lines read, then per
// record the article sought and inserted or updated, the price row sought and
// inserted or updated, all in one transaction. Also the trial run (the same
// work rolled back). Prints seconds, lines a second and the ratio (targets:
// at most 3 times raw, at least 10,000 lines a second for the real run).
//   build/bench/articles/bench_import [articles]
#include "Contesto.h"
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniInterfaccia.h"
#include "ImportFornitori.h"
#include "dao.h"
#include "prompter.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/GeneraAzienda.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

QString codice(int i) { return bench::codiceArticolo(i); }

constexpr auto &sql = EseguiSql;

// List 01 and one price row in it for every article (not measured).
void completa(sqlite3 *db, int articoli)
{
    // One transaction holds the deletes and all the inserts. Without it SQLite would commit each
    // price row on its own, which is far slower with 50,000 rows.
    sql(db, "BEGIN");
    sql(db, "DELETE FROM \"Anagrafica Listini\"");
    sql(db, "DELETE FROM \"Prezzi Di Listino\"");
    sql(db, "INSERT INTO \"Anagrafica Listini\" (\"Numero Listino\", \"Descrizione Listino\", \"Flag Prezzo Iva Inclusa\") "
            "VALUES ('01', 'LISTINO 01', 0)");
    Istruzione prezzo(db, QStringLiteral("INSERT INTO \"Prezzi Di Listino\" (\"Codice Articolo\", \"Numero Listino\", \"Descrizione Listino\", "
                                         "\"Prezzo\", \"Sconto 1\", \"Sconto 2\") VALUES (?1, '01', 'LISTINO 01', ?2, 0, 0)"));
    for (int i = 0; i < articoli; ++i) {
        // Prices run from 1 to 100 and start again: article 0 gets 1, article 99 gets 100, article
        // 100 gets 1.
        prezzo.testo(1, codice(i)).numero(2, 1 + i % 100);
        prezzo.esegui();
        // SQLite refuses new bindings on a statement that was stepped and not reset, so the reset
        // must come before the next article.
        prezzo.reset();
    }
    sql(db, "COMMIT");
}

// A METEL line: code 1-13, description 30-59, price 105-113.
QString riga(const QString &c, const QString &descrizione, const QString &prezzo)
{
    // The widths add up to the columns: 29 for the code, 30 for the description, 45 blanks, 9 for
    // the price, 113 in all. The description is padded and also cut, but a code over 29 characters
    // or a price over 9 would not be cut and would lengthen the line.
    return c.leftJustified(29) + descrizione.leftJustified(30).left(30) + QString(45, QLatin1Char(' ')) + prezzo.rightJustified(9);
}

void scriviFile(const QString &file, int righe, int articoli)
{
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The heading comes on top of the record lines, so 100,000 records make a file of 100,001
    // lines.
    f.write("METEL LISTINO PREZZI FORNITORE 2026\r\n");
    for (int i = 0; i < righe; ++i) {
        // Even lines: an existing article; odd lines: a new one.
        const QString c = i % 2 == 0 ? codice((i / 2) % articoli) : QStringLiteral("NW%1").arg(i / 2, 8, 10, QLatin1Char('0'));
        f.write(FunzioniComuni::CodificaAnsi(riga(c, QStringLiteral("Articolo listino %1 perché").arg(i), QStringLiteral("%1,%2").arg(i % 997).arg(i % 100, 2, 10, QLatin1Char('0'))))
                + "\r\n");
    }
}

articles::Importazione parametri(const QString &file, bool prova)
{
    articles::Importazione im;
    im.file = file;
    im.listino = QStringLiteral("01");
    im.descrizioneListino = QStringLiteral("LISTINO 01");
    // Both overwrite flags are the opposite of prova: a real run asks for both, a trial for
    // neither.
    im.sovrascriviArticoli = !prova;
    im.sovrascriviPrezzi = !prova;
    im.prova = prova;
    im.unitaMisura = QStringLiteral("NR");
    im.codiceIva = QStringLiteral("022");
    im.scaglione = QStringLiteral("1");
    im.inventario = true;
    return im;
}

// The same work raw: the same lines read, then the statements bound.
int grezzo(sqlite3 *db, const articles::Importazione &im)
{
    QFile f(im.file);
    f.open(QIODevice::ReadOnly);
    // Splitting and parsing go through the functions of the articles namespace, and their time
    // counts in the raw figure.
    const QStringList righe = articles::RigheFile(f.readAll());
    Istruzione cercaArticolo(db, QStringLiteral("SELECT 1 FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" = ?1"));
    Istruzione nuovoArticolo(db, QStringLiteral("INSERT INTO \"Anagrafica Articoli\" (\"Codice Articolo\", \"Descrizione articolo\", "
                                                "\"Unità di Misura\", \"Codice Iva\", \"Scaglione provvigioni\", \"Flag su inventario\") "
                                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    // The placeholders carry the same numbers as in the insert above, so one chain of bindings
    // serves whichever statement is chosen. The price pair below keeps to the same rule; a change
    // to one numbering must be made in its twin.
    Istruzione scriviArticolo(db, QStringLiteral("UPDATE \"Anagrafica Articoli\" SET \"Codice Articolo\" = ?1, \"Descrizione articolo\" = ?2, "
                                                 "\"Unità di Misura\" = ?3, \"Codice Iva\" = ?4, \"Scaglione provvigioni\" = ?5, "
                                                 "\"Flag su inventario\" = ?6 WHERE \"Codice Articolo\" = ?1"));
    Istruzione cercaPrezzo(db, QStringLiteral("SELECT 1 FROM \"Prezzi Di Listino\" WHERE \"Codice Articolo\" = ?1 AND \"Numero Listino\" = ?2"));
    Istruzione nuovoPrezzo(db, QStringLiteral("INSERT INTO \"Prezzi Di Listino\" (\"Codice Articolo\", \"Numero Listino\", \"Descrizione Listino\", "
                                              "\"Prezzo\", \"Sconto 1\", \"Sconto 2\", \"Codice Gruppo\", \"Codice Sottogruppo\", "
                                              "\"Descrizione articolo\") VALUES (?1, ?2, ?3, ?4, 0, 0, '', '', ?5)"));
    Istruzione scriviPrezzo(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET \"Descrizione Listino\" = ?3, \"Prezzo\" = ?4, \"Sconto 1\" = 0, "
                                               "\"Sconto 2\" = 0, \"Codice Gruppo\" = '', \"Codice Sottogruppo\" = '', \"Descrizione articolo\" = ?5 "
                                               "WHERE \"Codice Articolo\" = ?1 AND \"Numero Listino\" = ?2"));
    // The raw side commits whatever im.prova says and does not look at the overwrite flags: a row
    // that is found is updated.
    sql(db, "BEGIN");
    int scritte = 0;
    for (int i = 0; i < righe.size(); ++i) {
        const articles::RigaLetta l = articles::LeggiRiga(im.lettore, righe[i], i + 1);
        // A line with any other outcome is passed over and does not enter the count returned.
        if (l.esito != articles::RigaLetta::Letta)
            continue;
        const articles::RecordImport &r = l.record;
        cercaArticolo.testo(1, r.codice);
        const bool esiste = cercaArticolo.riga();
        // The answer is already in esiste, so the search can be reset at once, which ends its read
        // before the table is written and frees it for the next code.
        cercaArticolo.reset();
        Istruzione &a = esiste ? scriviArticolo : nuovoArticolo;
        // The inventory flag is written as -1, the value of True in an Access Yes/No field.
        a.testo(1, r.codice).testo(2, r.descrizione).testo(3, im.unitaMisura).testo(4, im.codiceIva).testo(5, im.scaglione).intero(6, -1);
        a.esegui();
        a.reset();
        cercaPrezzo.testo(1, r.codice).testo(2, im.listino);
        const bool riga = cercaPrezzo.riga();
        cercaPrezzo.reset();
        Istruzione &p = riga ? scriviPrezzo : nuovoPrezzo;
        p.testo(1, r.codice).testo(2, im.listino).testo(3, im.descrizioneListino).numero(4, r.prezzo).testo(5, r.descrizione);
        p.esegui();
        p.reset();
        // Counts records, not rows: each one writes an article and a price row.
        ++scritte;
    }
    sql(db, "COMMIT");
    return scritte;
}

// Times arrive in milliseconds: 100,000 lines in 5,000 ms print as 5.00 s and 20000 lines/s. The
// raw half is printed only when g holds a value.
void stampa(const char *nome, int righe, Cronometro::Tempi t, std::optional<Cronometro::Tempi> g)
{
    std::printf("%-11s %7.2f s (cpu %7.2f)  %7.0f lines/s", nome, t.wall / 1000, t.cpu / 1000, righe / (t.wall / 1000));
    if (g)
        std::printf("   raw %6.2f s (cpu %6.2f)  %7.0f lines/s", g->wall / 1000, g->cpu / 1000, righe / (g->wall / 1000));
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is built, so the variable must be set before.
    // A value already given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument below 1000, or one that is not a number and so reads as 0, becomes 1000.
    const int articoli = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 50000;
    const int righe = 2 * articoli;
    forms::ScriptedPrompter prompter;

    QTemporaryDir dir;
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    const QString file = dir.filePath(QStringLiteral("IMPARCHI.MDB"));
    const QString copia = dir.filePath(QStringLiteral("IMGARCHI.MDB"));
    const QString metel = dir.filePath(QStringLiteral("metel.txt"));
    {
        dao::Database db = CopiaPrototipo(file);
        if (!db.isOpen()) {
            std::fprintf(stderr, "The prototype is not in %s: build first.\n", KN_BUILT_PROGRAM_DIR);
            return 1;
        }
        bench::generaAzienda(db, articoli, 0);
        // Closed before the raw handle opens the same file for writing.
        db.Close();

        sqlite3 *g = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
        // SQL functions belong to a single SQLite connection, so every raw handle registers them
        // for itself.
        dao::sqlfunctions::registerAll(g);
        completa(g, articoli);
        sql(g, "INSERT INTO \"Codici Iva\" (\"Codice Iva\", \"Descrizione Iva\", \"Aliquota\") VALUES ('022', 'Iva 22%', 22)");
        sqlite3_close(g);
    }
    // Copied once the company is complete and before any import. A later copy would already hold
    // the NW codes, and the raw side would update where the import had inserted.
    QFile::copy(file, copia);
    scriviFile(metel, righe, articoli);
    std::printf("Company of %d articles with a price row each; METEL file of %d lines (half existing codes), list 01\n\n", articoli, righe);

    // Importa receives no database, so the company has to be open in the shared context before the
    // calls.
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);

    Cronometro t;
    // The trial goes first: being rolled back, it leaves the real run the same company to start
    // from.
    const articles::EsitoImport prova = articles::Importa(parametri(metel, true));
    const Cronometro::Tempi tProva = t.tempi();
    t = Cronometro();
    const articles::EsitoImport reale = articles::Importa(parametri(metel, false));
    // Read before the company is closed, so closing is not timed; the raw side does likewise.
    const Cronometro::Tempi tReale = t.tempi();
    const double msReale = tReale.wall;
    c.DbAzienda.Close();

    sqlite3 *g = nullptr;
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(g);
    t = Cronometro();
    const int scritte = grezzo(g, parametri(metel, false));
    const Cronometro::Tempi tGrezzo = t.tempi();
    sqlite3_close(g);

    stampa("trial run", righe, tProva, std::nullopt);
    stampa("real run", righe, tReale, tGrezzo);
    std::printf("\ntrial: %d new articles, %d new rows; real: %d new articles, %d new rows, %d updated; raw: %d records\n", prova.nuoviArticoli,
                prova.nuoviPrezzi, reale.nuoviArticoli, reale.nuoviPrezzi, reale.prezziAggiornati, scritte);
    const char *q[] = {"SELECT COUNT(*), SUM(\"Prezzo\") FROM \"Prezzi Di Listino\"", "SELECT COUNT(*) FROM \"Anagrafica Articoli\""};
    const QString a = RiepilogoFile(file, {q[0], q[1]}), b = RiepilogoFile(copia, {q[0], q[1]});
    std::printf("price rows and articles: %s / raw %s\n", qPrintable(a), qPrintable(b));
    bench::StampaRapporto("real run / raw", tReale, tGrezzo, 3.0);
    // At the default 100,000 lines this minimum means 10 seconds at most.
    bench::StampaMinimo("real run, wall clock", righe / (msReale / 1000), "lines/s", 10000);
    bench::StampaMinimo("real run, processor time", righe / (tReale.cpu / 1000), "lines/s", 10000);
    bench::Esiti esiti;
    // Only this comparison is handed to esiti, which gives the exit code; the ratio and the speeds
    // above are not. It covers the row count and price sum of the list and the article count, not
    // the single rows.
    esiti.Confronta("the two files", a == b);
    return esiti.Uscita();
}
