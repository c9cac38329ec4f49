// The lookup server on a large company: 200,000 articles and 100,000
// customers. For an empty filter and a "begins with" filter, the time from
// the lookup call to the first page of the list painted, against the same
// work done raw on the engine: the file opened as the list opens it, the
// statement prepared with its values bound, and its rows stepped with every
// column read until one more than the list shows without asking (the list
// must know whether to ask), in the one read of that statement; then the
// file closed. The question above 2000 records is answered Yes, as a user
// wanting the list would. Then the whole list (the question answered No)
// sorted by a click on the heading of its description, once ascending and
// once descending: from the click to the first page painted in the new
// order, against the same texts sorted raw in memory, compared without
// letter case as one comparison of the library. Wall-clock and processor
// time, each a median of the runs; the target is the processor ratio.
//   build/bench/lookup/bench_lookup [articles] [customers] [runs]
#include "Ricerche.h"
#include "support/Confronto.h"
#include "support/GeneraAzienda.h"
#include "support/Obiettivi.h"
#include "common/clsRicerca.h"
#include "com.h"
#include "dao.h"
#include "forms.h"
#include "frmLookup.h"
#include "jetsql.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr double kObiettivo = 2.0;
// A heading click: the list's sort within this of the raw sort.
constexpr double kObiettivoOrdinamento = 3.0;

struct Misura {
    double wall = 0, cpu = 0;
};

// The work done raw; the first column of the first rows, to check the list against.
Misura grezzo(const QString &file, const modRicerca::Istruzione &istruzione, long limite, QStringList &primi)
{
    Cronometro c;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::sqlfunctions::registerAll(db);
    const dao::jetsql::Translation tr = dao::jetsql::translate(istruzione.sql);
    sqlite3_stmt *s = nullptr;
    const QByteArray sql = tr.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    for (int i = 0; i < istruzione.valori.size(); ++i) {
        const QByteArray v = istruzione.valori[i].toString().toUtf8();
        sqlite3_bind_text(s, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    const int colonne = sqlite3_column_count(s);
    std::vector<QStringList> righe;
    righe.reserve(size_t(limite));
    while (long(righe.size()) < limite && sqlite3_step(s) == SQLITE_ROW) {
        QStringList r;
        r.reserve(colonne);
        for (int k = 0; k < colonne; ++k)
            r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, k)), sqlite3_column_bytes(s, k));
        righe.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    const Cronometro::Tempi t = c.tempi();
    primi.clear();
    for (size_t i = 0; i < righe.size() && i < 40; ++i)
        primi << righe[i].value(0);
    return {t.wall, t.cpu};
}

// How many rows the statement gives (not timed).
long conta(const QString &file, const modRicerca::Istruzione &istruzione)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::sqlfunctions::registerAll(db);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, dao::jetsql::translate(istruzione.sql).sql.toUtf8().constData(), -1, &s, nullptr);
    for (int i = 0; i < istruzione.valori.size(); ++i) {
        const QByteArray v = istruzione.valori[i].toString().toUtf8();
        sqlite3_bind_text(s, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    long n = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        ++n;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// From the lookup call to the first page painted; the window is then
// closed. The rows shown and the first column of the first of them.
Misura finestra(const std::function<void()> &chiamata, int &righe, QStringList &primi)
{
    Misura m;
    forms::QuandoModale(QStringLiteral("frmFiltro"), [](forms::Form *f) {
        f->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    std::unique_ptr<Cronometro> c;
    forms::QuandoModale(QStringLiteral("frmLookup"), [&](forms::Form *f) {
        f->repaint();
        const Cronometro::Tempi t = c->tempi();
        m = {t.wall, t.cpu};
        QAbstractItemModel *modello = f->findChild<QTableView *>(QStringLiteral("vsGriglia"))->model();
        righe = modello->rowCount();
        primi.clear();
        for (int i = 0; i < righe && i < 40; ++i)
            primi << modello->index(i, 0).data().toString();
        f->Unload();
    });
    c = std::make_unique<Cronometro>();
    chiamata();
    forms::AnnullaQuandoModale();
    return m;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Two clicks on the heading of `colonna` of the whole list: from each click
// to the first page painted in its order (ascending, then descending). The
// column's texts as read (for the raw sort) and the first of them in each
// order.
struct Clic {
    Misura crescente, decrescente;
    QStringList testi, primiCrescente, primiDecrescente;
};

Clic clicIntestazione(const std::function<void()> &chiamata, const QString &colonna, forms::ScriptedPrompter &prompter)
{
    Clic clic;
    forms::QuandoModale(QStringLiteral("frmFiltro"), [](forms::Form *f) {
        f->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    forms::QuandoModale(QStringLiteral("frmLookup"), [&](forms::Form *f) {
        auto *griglia = f->findChild<QTableView *>(QStringLiteral("vsGriglia"));
        QAbstractItemModel *modello = griglia->model();
        int c = 0;
        while (c < modello->columnCount() && modello->headerData(c, Qt::Horizontal).toString().compare(colonna, Qt::CaseInsensitive) != 0)
            ++c;
        const int righe = modello->rowCount();
        clic.testi.reserve(righe);
        for (int i = 0; i < righe; ++i)
            clic.testi << modello->index(i, c).data().toString();
        f->repaint();
        const auto misura = [&](Misura &m, QStringList &primi) {
            Cronometro cr;
            emit griglia->horizontalHeader()->sectionClicked(c);
            f->repaint();
            const Cronometro::Tempi t = cr.tempi();
            m = {t.wall, t.cpu};
            for (int i = 0; i < righe && i < 40; ++i)
                primi << modello->index(i, c).data().toString();
        };
        misura(clic.crescente, clic.primiCrescente);
        misura(clic.decrescente, clic.primiDecrescente);
        f->Unload();
    });
    prompter.answer(forms::vbNo);   // the whole list
    chiamata();
    forms::AnnullaQuandoModale();
    return clic;
}

// The texts sorted raw: a stable sort of the strings themselves, compared
// without letter case.
Misura ordinaGrezzo(QStringList testi, bool crescente, QStringList &primi)
{
    Cronometro c;
    std::stable_sort(testi.begin(), testi.end(), [crescente](const QString &a, const QString &b) {
        const int r = a.compare(b, Qt::CaseInsensitive);
        return crescente ? r < 0 : r > 0;
    });
    const Cronometro::Tempi t = c.tempi();
    primi = testi.mid(0, 40);
    return {t.wall, t.cpu};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articoli = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int clienti = argc > 2 ? std::atoi(argv[2]) : 100000;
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
    {
        dao::Database db = dao::DBEngine::OpenDatabase(file);
        Cronometro t;
        bench::generaAzienda(db, articoli, clienti);
        std::printf("Company of %d articles and %d customers made in %.1f s\n\n", articoli, clienti, t.tempi().wall / 1000.0);
        db.Close();
    }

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
    QStringList primi, primiGrezzi;
    finestra(casi[0].chiamata, righe, primi);   // the server loaded, the fonts ready

    std::printf("%-32s %7s %6s %9s %9s %9s %9s %7s %7s\n", "lookup", "rows", "shown", "raw ms", "raw cpu", "list ms", "list cpu",
                "wall", "cpu");
    bool entro = true, uguali = true;
    for (const Caso &c : casi) {
        const long totale = conta(file, c.istruzione);
        std::vector<double> gw, gc, fw, fc;
        for (int i = 0; i < prove; ++i) {
            const Misura g = grezzo(file, c.istruzione, frmLookup::MassimoRecord + 1, primiGrezzi);
            gw.push_back(g.wall);
            gc.push_back(g.cpu);
            const Misura f = finestra(c.chiamata, righe, primi);
            fw.push_back(f.wall);
            fc.push_back(f.cpu);
        }
        const bool stesse = righe == std::min<long>(totale, frmLookup::MassimoRecord) && primi == primiGrezzi;
        uguali = uguali && stesse;
        const double rw = mediana(fw) / std::max(mediana(gw), 1e-3), rc = mediana(fc) / std::max(mediana(gc), 1e-3);
        entro = entro && rc <= kObiettivo;
        std::printf("%-32s %7ld %6d %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f%s\n", c.nome, totale, righe, mediana(gw), mediana(gc), mediana(fw),
                    mediana(fc), rw, rc, stesse ? "" : "  (the list differs from the raw rows)");
        bench::StampaRapporto("  first page, list/raw", mediana(fw), mediana(gw), mediana(fc), mediana(gc), kObiettivo);
    }
    std::printf("\nMedians of %d runs. Target: the list's first page within %.1fx of the raw work in processor time: %s\n", prove,
                kObiettivo, entro ? "met" : "NOT met");

    struct Ordinamento {
        const char *nome;
        QString colonna;
        std::function<void()> chiamata;
    };
    const Ordinamento ordinamenti[] = {
        {"customers by Ragione Sociale", QStringLiteral("Ragione Sociale"), casi[2].chiamata},
        {"articles by Descrizione Articolo", QStringLiteral("Descrizione Articolo"), casi[0].chiamata},
    };
    std::printf("\n%-46s %7s %9s %9s %9s %9s %7s %7s\n", "heading click, whole list", "rows", "raw ms", "raw cpu", "list ms", "list cpu",
                "wall", "cpu");
    bool ordinatiEntro = true;
    for (const Ordinamento &o : ordinamenti) {
        std::vector<double> gw[2], gc[2], lw[2], lc[2];
        bool stessi = true;
        int righeOrdinate = 0;
        for (int i = 0; i < prove; ++i) {
            const Clic clic = clicIntestazione(o.chiamata, o.colonna, prompter);
            righeOrdinate = int(clic.testi.size());
            for (int verso = 0; verso < 2; ++verso) {
                QStringList primiGrezzi;
                const Misura g = ordinaGrezzo(clic.testi, verso == 0, primiGrezzi);
                const Misura &l = verso == 0 ? clic.crescente : clic.decrescente;
                gw[verso].push_back(g.wall);
                gc[verso].push_back(g.cpu);
                lw[verso].push_back(l.wall);
                lc[verso].push_back(l.cpu);
                stessi = stessi && primiGrezzi == (verso == 0 ? clic.primiCrescente : clic.primiDecrescente);
            }
        }
        uguali = uguali && stessi;
        for (int verso = 0; verso < 2; ++verso) {
            const QByteArray nome = QByteArray(o.nome) + (verso == 0 ? ", ascending" : ", descending");
            const double rw = mediana(lw[verso]) / std::max(mediana(gw[verso]), 1e-3);
            const double rc = mediana(lc[verso]) / std::max(mediana(gc[verso]), 1e-3);
            ordinatiEntro = ordinatiEntro && rc <= kObiettivoOrdinamento;
            std::printf("%-46s %7d %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f%s\n", nome.constData(), righeOrdinate, mediana(gw[verso]),
                        mediana(gc[verso]), mediana(lw[verso]), mediana(lc[verso]), rw, rc,
                        stessi ? "" : "  (the list's order differs from the raw one)");
            bench::StampaRapporto("  heading click, list/raw", mediana(lw[verso]), mediana(gw[verso]), mediana(lc[verso]),
                                  mediana(gc[verso]), kObiettivoOrdinamento);
        }
    }
    std::printf("\nMedians of %d runs. Target: a heading click within %.1fx of the raw sort in processor time: %s\n", prove,
                kObiettivoOrdinamento, ordinatiEntro ? "met" : "NOT met");
    std::printf("Both sides gave the same rows: %s\n", uguali ? "yes" : "NO");
    return uguali ? 0 : 1;
}
