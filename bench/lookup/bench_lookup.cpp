// The lookup server on a large company: 200,000 articles and 50,000
// customers. For an empty filter and a "begins with" filter, the time from
// the lookup call to the first page of the list painted, against the same
// statement run raw on the engine (prepared, its values bound, every row
// stepped and every column read), in one run on the same file. The question
// above 2000 records is answered Yes, as a user wanting the list would.
//   build/bench/lookup/bench_lookup [articles] [customers] [runs]
#include "Ricerche.h"
#include "support/GeneraAzienda.h"
#include "support/Obiettivi.h"
#include "common/clsRicerca.h"
#include "com.h"
#include "dao.h"
#include "forms.h"
#include "jetsql.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlcipher/sqlite3.h>

namespace {

struct Grezzo {
    double tutto = 0;      // every row stepped and read
    double pagina = 0;     // the first 40 rows
    long righe = 0;
};

// The statement on a connection of the engine itself.
Grezzo grezzo(sqlite3 *db, const modRicerca::Istruzione &istruzione)
{
    Grezzo g;
    QElapsedTimer t;
    t.start();
    const dao::jetsql::Translation tr = dao::jetsql::translate(istruzione.sql);
    sqlite3_stmt *s = nullptr;
    const QByteArray sql = tr.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return g;
    }
    for (int i = 0; i < istruzione.valori.size(); ++i) {
        const QByteArray v = istruzione.valori[i].toString().toUtf8();
        sqlite3_bind_text(s, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    const int colonne = sqlite3_column_count(s);
    qint64 lunghezza = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < colonne; ++c)
            lunghezza += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c))).size();
        if (++g.righe == 40)
            g.pagina = t.nsecsElapsed() / 1e6;
    }
    sqlite3_finalize(s);
    g.tutto = t.nsecsElapsed() / 1e6;
    if (g.righe < 40)
        g.pagina = g.tutto;
    return lunghezza < 0 ? Grezzo() : g;
}

// From the lookup call to the first page painted; the window is then closed.
double finestra(const std::function<void()> &chiamata, int &righe)
{
    QElapsedTimer t;
    double ms = 0;
    forms::QuandoModale(QStringLiteral("frmFiltro"), [](forms::Form *f) {
        f->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    forms::QuandoModale(QStringLiteral("frmLookup"), [&](forms::Form *f) {
        f->repaint();
        ms = t.nsecsElapsed() / 1e6;
        righe = f->findChild<QTableView *>(QStringLiteral("vsGriglia"))->model()->rowCount();
        f->Unload();
    });
    t.start();
    chiamata();
    forms::AnnullaQuandoModale();
    return ms;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articoli = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int clienti = argc > 2 ? std::atoi(argv[2]) : 50000;
    const int prove = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const QString cartella = QStringLiteral(KN_BUILT_PROGRAM_DIR);
    com::ImpostaCartellaServer(cartella);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BENARCHI.MDB"));
    if (!QFile::copy(cartella + QStringLiteral("/KestroNova.mdb"), file)) {
        std::fprintf(stderr, "The prototype is not in %s: build first.\n", qPrintable(cartella));
        return 1;
    }
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    dao::Database db = dao::DBEngine::OpenDatabase(file);
    QElapsedTimer t;
    t.start();
    bench::generaAzienda(db, articoli, clienti);
    std::printf("Company of %d articles and %d customers made in %.1f s\n\n", articoli, clienti, t.elapsed() / 1000.0);

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    dao::sqlfunctions::registerAll(raw);

    forms::ScriptedPrompter prompter;   // the question above 2000 records: Yes
    auto server = com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsRicerca"));
    const double schermo = 1280 * 15.0;
    modRicerca::FiltriArticoli perCodice;
    perCodice.CodiceFin = QStringLiteral("MA");
    modRicerca::FiltriAnagrafiche clientiPerCodice;
    clientiPerCodice.Codice = QStringLiteral("01");

    struct Caso {
        const char *nome;
        modRicerca::Istruzione istruzione;
        std::function<void()> chiamata;
    };
    const Caso casi[] = {
        {"articles, empty filter", modRicerca::RicercaArticoli({}, schermo).Sql,
         [&] { server->F4Articoli({}, file, {}); }},
        {"articles, code begins with MA", modRicerca::RicercaArticoli(perCodice, schermo).Sql,
         [&] { server->F4Articoli(QStringLiteral("MA"), file, {}); }},
        {"customers, empty filter", modRicerca::RicercaCliFor({}, QStringLiteral("C"), schermo).Sql,
         [&] { server->F4CliFor({}, file, QStringLiteral("C")); }},
        {"customers, code begins with 01", modRicerca::RicercaCliFor(clientiPerCodice, QStringLiteral("C"), schermo).Sql,
         [&] { server->F4CliFor(QStringLiteral("01"), file, QStringLiteral("C")); }},
    };
    int righe = 0;
    finestra(casi[0].chiamata, righe);   // the server loaded, the fonts ready

    std::printf("%-32s %9s %12s %14s %16s %7s %6s\n", "lookup", "rows", "raw: all ms", "raw: page ms", "window: page ms", "ratio",
                "shown");
    bool entro = true;
    for (const Caso &c : casi) {
        std::vector<double> tutto, pagina, vista;
        long totale = 0;
        for (int i = 0; i < prove; ++i) {
            const Grezzo g = grezzo(raw, c.istruzione);
            tutto.push_back(g.tutto);
            pagina.push_back(g.pagina);
            totale = g.righe;
            vista.push_back(finestra(c.chiamata, righe));
        }
        const double r = mediana(tutto), v = mediana(vista);
        entro = entro && v <= 2 * r && v < 150;
        std::printf("%-32s %9ld %12.1f %14.2f %16.1f %7.2f %6d\n", c.nome, totale, r, mediana(pagina), v, r > 0 ? v / r : 0.0, righe);
        bench::StampaRapportoWall("  first page, window/raw statement", v, r, 2.0);
        bench::StampaLimite("  first page through the window", v, "ms", 150);
    }
    std::printf("\nMedians of %d runs. Target: the window's first page within 2x of the raw statement and under 150 ms: %s\n", prove,
                entro ? "met" : "NOT met");
    sqlite3_close(raw);
    db.Close();
    return 0;
}
