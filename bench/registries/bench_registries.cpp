// The registry record service and the registry listing on a company of
// 50,000 customers, each against the same work done raw, side by side in
// one run:
//  - the record service opened on a code, 500 steps forward and 500 back
//    (each step a load that stamps the record) and 1,000 saves, against the
//    same statements prepared and bound on the engine itself, with the same
//    commits, on a copy of the file;
//  - a one-line listing of the customers to PDF through the listing base
//    (destination, frame, rows, the printer turned into a PDF writer),
//    against the same pages drawn directly with QPainter from rows read raw.
// Prints the times and the ratios (targets: 1.5 and 2.0).
//   build/bench/registries/bench_registries [customers] [runs]
#include "Contesto.h"
#include "Listato.h"
#include "RecordRegistro.h"
#include "dao.h"
#include "document.h"
#include "fonts.h"
#include "printservice.h"
#include "prompter.h"
#include "render.h"
#include "support/GeneraAzienda.h"
#include "sqlfunctions.h"
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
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

constexpr int kPassi = 500;
constexpr int kSalvataggi = 1000;
constexpr long kFinestra = 4242;
const QString kStazione = QStringLiteral("BENCH");
const QString kTabella = QStringLiteral("Anagrafica Clienti");
const QString kInizio = QStringLiteral("020000");

QString codice(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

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
Dati dati(int n)
{
    return {QStringLiteral("Cliente salvato %1 S.p.A.").arg(n), QStringLiteral("Bergamo"), QStringLiteral("035 %1").arg(n)};
}

// The time of the steps and of the saves.
struct Tempi {
    double passi = 0, salvataggi = 0;
    double tutto() const { return passi + salvataggi; }
};

Tempi conServizio()
{
    Tempi tempi;
    QElapsedTimer t;
    t.start();
    registries::RecordRegistro r(kTabella);
    QString letto;
    const auto leggi = [&letto](dao::Recordset &rs) {
        letto = rs(QStringLiteral("Ragione Sociale")).Value().toString() + rs(QStringLiteral("Località")).Value().toString()
                + rs(QStringLiteral("Telefono")).Value().toString();
    };
    r.Carica({kInizio}, kFinestra, leggi);
    for (int i = 0; i < 2 * kPassi; ++i) {
        const auto k = r.Passa(i < kPassi ? registries::RecordRegistro::Passo::Successivo
                                          : registries::RecordRegistro::Passo::Precedente);
        r.Carica(*k, kFinestra, leggi);
    }
    tempi.passi = t.nsecsElapsed() / 1e6;
    t.restart();
    for (int i = 0; i < kSalvataggi; ++i) {
        const Dati d = dati(i);
        r.Salva({codice(30000 + i)}, kFinestra, [&d](dao::Recordset &rs) {
            rs(QStringLiteral("Ragione Sociale")) = d.ragione;
            rs(QStringLiteral("Località")) = d.localita;
            rs(QStringLiteral("Telefono")) = d.telefono;
        });
    }
    tempi.salvataggi = t.nsecsElapsed() / 1e6 + (letto.isEmpty() ? 1 : 0);
    return tempi;
}

// The same statements on the engine: prepared once, bound at each use.
class Grezzo {
public:
    explicit Grezzo(sqlite3 *db) : db_(db)
    {
        successivo_ = prepara("SELECT \"Codice Cliente\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" > ?1 "
                              "ORDER BY \"Codice Cliente\" LIMIT 1");
        precedente_ = prepara("SELECT \"Codice Cliente\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" < ?1 "
                              "ORDER BY \"Codice Cliente\" DESC LIMIT 1");
        leggi_ = prepara("SELECT rowid, * FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1");
        marca_ = prepara("UPDATE \"Anagrafica Clienti\" SET hwnd = ?1, ClientName = ?2 WHERE rowid = ?3");
        scrivi_ = prepara("UPDATE \"Anagrafica Clienti\" SET \"Ragione Sociale\" = ?1, \"Località\" = ?2, \"Telefono\" = ?3, "
                          "hwnd = ?4, ClientName = ?5 WHERE rowid = ?6");
    }
    ~Grezzo()
    {
        for (sqlite3_stmt *s : {successivo_, precedente_, leggi_, marca_, scrivi_})
            sqlite3_finalize(s);
    }

    Tempi esegui()
    {
        Tempi tempi;
        QElapsedTimer t;
        t.start();
        QString chiave = kInizio;
        qint64 riga = carica(chiave);
        marca(riga);
        for (int i = 0; i < 2 * kPassi; ++i) {
            chiave = vicino(i < kPassi ? successivo_ : precedente_, chiave);
            riga = carica(chiave);
            marca(riga);
        }
        tempi.passi = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int i = 0; i < kSalvataggi; ++i) {
            const Dati d = dati(i);
            riga = carica(codice(30000 + i));   // the stamp read before writing
            exec("BEGIN");
            sqlite3_stmt *s = scrivi_;
            testo(s, 1, d.ragione);
            testo(s, 2, d.localita);
            testo(s, 3, d.telefono);
            sqlite3_bind_int64(s, 4, kFinestra);
            testo(s, 5, kStazione);
            sqlite3_bind_int64(s, 6, riga);
            passo(s);
            exec("COMMIT");
        }
        tempi.salvataggi = t.nsecsElapsed() / 1e6 + (lunghezza_ < 0 ? 1 : 0);
        return tempi;
    }

private:
    sqlite3_stmt *prepara(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
        return s;
    }
    void exec(const char *sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    static void testo(sqlite3_stmt *s, int i, const QString &v)
    {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    static void passo(sqlite3_stmt *s)
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    QString vicino(sqlite3_stmt *s, const QString &chiave)
    {
        testo(s, 1, chiave);
        QString r;
        if (sqlite3_step(s) == SQLITE_ROW)
            r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_reset(s);
        return r;
    }
    // The whole record read, every column.
    qint64 carica(const QString &chiave)
    {
        testo(leggi_, 1, chiave);
        qint64 riga = 0;
        if (sqlite3_step(leggi_) == SQLITE_ROW) {
            riga = sqlite3_column_int64(leggi_, 0);
            for (int c = 1; c < sqlite3_column_count(leggi_); ++c)
                lunghezza_ += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(leggi_, c))).size();
        }
        sqlite3_reset(leggi_);
        return riga;
    }
    void marca(qint64 riga)
    {
        sqlite3_bind_int64(marca_, 1, kFinestra);
        testo(marca_, 2, kStazione);
        sqlite3_bind_int64(marca_, 3, riga);
        passo(marca_);
    }

    sqlite3 *db_;
    sqlite3_stmt *successivo_, *precedente_, *leggi_, *marca_, *scrivi_;
    qint64 lunghezza_ = 0;
};

// ---------------------------------------------------------------- listing

// The printer: the pages go to a PDF file.
class StampantePdf : public printer::PrintService {
public:
    QString file;
    QString printerName() override { return QStringLiteral("PDF"); }
    QString printerPort() override { return file; }
    bool printerSetup(QWidget *, printer::PageSettings &) override { return true; }
    bool pageSetup(QWidget *, printer::PageSettings &) override { return true; }
    Result print(const printer::Document &doc, int, int, bool, QWidget *) override
    {
        return printer::writePdf(doc, file) ? Result::Printed : Result::Failed;
    }
};

// The destination dialog answered "printer" as soon as it shows.
class AllaStampante : public QObject {
public:
    AllaStampante() { qApp->installEventFilter(this); }
    ~AllaStampante() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmTiplexDestinazioneStampa"))
            QTimer::singleShot(0, o, [w = static_cast<QWidget *>(o)] {
                w->findChild<QRadioButton *>(QStringLiteral("optTipoStampa(0)"))->click();
                w->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
            });
        return false;
    }
};

QString rigaCliente(const QString &codice, const QString &ragione, const QString &localita, const QString &provincia)
{
    using registries::Colonna;
    return Colonna(codice, 6) + QLatin1Char(' ') + Colonna(ragione, 40) + QLatin1Char(' ') + Colonna(localita, 20)
           + QLatin1Char(' ') + Colonna(provincia, 2);
}

const QString kTitolo = QStringLiteral(" STAMPA CLIENTI ");
const QString kIntestazione = QStringLiteral("Codice Ragione sociale                           Località             Pr");

double conListato(const QString &pdf, int &pagine)
{
    StampantePdf stampante;
    stampante.file = pdf;
    printer::PrintService *prima = printer::setPrintService(&stampante);
    AllaStampante risposta;
    registries::Listato l;
    l.tabella = kTabella;
    l.cornice.Titolo = kTitolo;
    l.cornice.Intestazioni = {kIntestazione};
    l.cornice.YIntestazioni = 17;
    l.cornice.RighePerPagina = 71;
    l.cornice.Trattini = 92;
    l.righe = [](dao::Recordset &rs) {
        const auto v = [&rs](const char *c) { return rs(QString::fromUtf8(c)).Value().toString(); };
        return QVector<registries::GruppoListato>{
            {.righe = {{rigaCliente(v("Codice Cliente"), v("Ragione Sociale"), v("Località"), v("Provincia"))}}}};
    };
    QElapsedTimer t;
    t.start();
    const registries::EsitoListato esito = registries::StampaListato(l);
    const double ms = t.nsecsElapsed() / 1e6;
    printer::setPrintService(prima);
    if (esito != registries::EsitoListato::Stampato)
        std::fprintf(stderr, "listing not printed\n");
    pagine = 0;
    return ms;
}

// The same pages straight onto a PDF writer: boxes, title, date and page,
// heading, 71 rows, and the rule and owner line on every page but the last.
double diretto(sqlite3 *db, const QString &pdf, int &pagine)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"Codice Cliente\", \"Ragione Sociale\", \"Località\", \"Provincia\" FROM \"Anagrafica Clienti\" "
                       "ORDER BY \"Codice Cliente\"",
                       -1, &s, nullptr);
    QPdfWriter w(pdf);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const double mm = 1200 / 25.4;
    QPainter p(&w);
    const auto carattere = [&w](double punti, bool grassetto) {
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSizeF(punti);
        f.setBold(grassetto);
        return f;
    };
    const QFont titolo = carattere(16, true), corpo = carattere(9, false), grassetto = carattere(9, true);
    const QFontMetricsF mc(corpo, &w);
    const double asc = mc.ascent(), riga = mc.height();
    const double ox = 7 * mm, oy = 5 * mm;
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString owner = QStringLiteral("ELABORATA PRESSO: ") + QString(40, QLatin1Char(' ')) + QStringLiteral(" P.I.")
                          + QString(11, QLatin1Char(' ')) + QStringLiteral(" Segue ---> ");
    int n = 0;
    double y = 0;
    const auto testo = [&](double x, double yy, const QString &s) { p.drawText(QPointF(ox + x, oy + yy + asc), s); };
    const auto cornice = [&] {
        p.setPen(QPen(Qt::black, 4 * 15 / 56.7 * mm));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(ox, oy + 7 * mm, 190 * mm, 9 * mm));
        p.setPen(QPen(Qt::black, 2 * 15 / 56.7 * mm));
        p.drawRect(QRectF(ox, oy + 16 * mm, 190 * mm, 9 * mm));
        p.setFont(titolo);
        p.drawText(QPointF(ox + 3 * mm, oy + 9 * mm + QFontMetricsF(titolo, &w).ascent()), kTitolo);
        p.setFont(corpo);
        testo(110 * mm, 11 * mm, QStringLiteral("Data di stampa: ") + oggi + QStringLiteral("  Pag. ") + QString::number(pagine).rightJustified(4));
        testo(0, 17 * mm, kIntestazione);
        y = 26.5 * mm;
        n = 0;
    };
    pagine = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto c = [s](int i) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i))); };
        const QString r = rigaCliente(c(0), c(1), c(2), c(3));
        if (pagine == 0 || n >= 71) {
            if (pagine) {
                testo(0, y, QString(92, QLatin1Char('-')));
                p.setFont(grassetto);
                testo(0, y + riga, owner);
                p.setFont(corpo);
                w.newPage();
            }
            ++pagine;
            cornice();
        }
        testo(0, y, r);
        y += riga;
        ++n;
    }
    sqlite3_finalize(s);
    p.end();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The heap is neither trimmed nor grown a little at a time: a PDF writer's
    // growing buffers otherwise cost two to four times more or less depending
    // on what was freed before, which hides the work measured. Both sides alike.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    QApplication app(argc, argv);
    const int clienti = argc > 1 ? std::max(2000, std::atoi(argv[1])) : 50000;
    const int prove = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString cartella = QStringLiteral(KN_BUILT_PROGRAM_DIR);
    forms::ScriptedPrompter prompter;   // no message is expected: any would be answered and counted

    QTemporaryDir dir;
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    const QString file = dir.filePath(QStringLiteral("BENARCHI.MDB"));
    const QString copia = dir.filePath(QStringLiteral("GREARCHI.MDB"));
    if (!QFile::copy(cartella + QStringLiteral("/KestroNova.mdb"), file)) {
        std::fprintf(stderr, "The prototype is not in %s: build first.\n", qPrintable(cartella));
        return 1;
    }
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        dao::Database db = dao::DBEngine::OpenDatabase(file);
        bench::generaAzienda(db, 0, clienti);
        // Every customer stamped by the benchmark's window: the saves ask nothing.
        db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [hwnd] = ?, [ClientName] = ?"), 0, {qint64(kFinestra), kStazione});
        db.Close();
    }
    QFile::copy(file, copia);
    std::printf("Company of %d customers\n\n", clienti);

    auto &c = FunzioniComuni::Contesto();
    c.NomeStazione = kStazione;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    sqlite3 *grezzo = nullptr;
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &grezzo, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(grezzo);

    std::vector<double> servizio, raw, listato, qpainter, passiS, passiR, salvS, salvR;
    int pagine = 0;
    for (int i = 0; i < prove; ++i) {
        const Tempi ts = conServizio();
        Grezzo g(grezzo);
        const Tempi tr = g.esegui();
        servizio.push_back(ts.tutto());
        raw.push_back(tr.tutto());
        passiS.push_back(ts.passi);
        passiR.push_back(tr.passi);
        salvS.push_back(ts.salvataggi);
        salvR.push_back(tr.salvataggi);
        int p = 0;
        listato.push_back(conListato(dir.filePath(QStringLiteral("listato.pdf")), p));
        qpainter.push_back(diretto(grezzo, dir.filePath(QStringLiteral("diretto.pdf")), pagine));
    }
    const double s = mediana(servizio), r = mediana(raw), l = mediana(listato), q = mediana(qpainter);
    std::printf("%-62s %10s\n", "work (median of runs)", "ms");
    std::printf("%-62s %10.1f\n", "record service: open, 500 steps on, 500 back, 1,000 saves", s);
    std::printf("%-62s %10.1f\n", "  of which the steps", mediana(passiS));
    std::printf("%-62s %10.1f\n", "  of which the saves", mediana(salvS));
    std::printf("%-62s %10.1f\n", "the same statements raw, prepared and bound", r);
    std::printf("%-62s %10.1f\n", "  of which the steps", mediana(passiR));
    std::printf("%-62s %10.1f\n", "  of which the saves", mediana(salvR));
    std::printf("%-62s %10.2f   (target <= 1.5)\n", "ratio", r > 0 ? s / r : 0);
    std::printf("%-62s %10.1f\n", QStringLiteral("listing of %1 customers to PDF (%2 pages)").arg(clienti).arg(pagine).toUtf8().constData(), l);
    std::printf("%-62s %10.1f\n", "the same pages drawn directly with QPainter", q);
    std::printf("%-62s %10.2f   (target <= 2.0)\n", "ratio", q > 0 ? l / q : 0);
    if (!prompter.shown.isEmpty())
        std::printf("\n%d unexpected message boxes, the first: %s\n", int(prompter.shown.size()), qPrintable(prompter.shown[0].prompt));

    sqlite3_close(grezzo);
    c.DbAzienda.Close();
    return 0;
}
