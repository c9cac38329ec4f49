// What the start costs on a company file of some hundred MB under a
// password, beside the demonstration company: the open and the checks that
// run at every start and activation (ArchiviAzienda::VerificaArchivio, then
// the company opened for work), against the previous version's, which read
// the whole file at every start in one read (ReadOwnTables and ReadWhole),
// each timed while another station saves an article about every 100 ms: the
// longest the other station's save waited during it, and the saves refused.
// Then the read of the whole file that follows the start when due, in steps
// of the main window's length while the program is idle: its time, its
// steps, the longest step, and the other station's waits meanwhile.
//   build/bench/avvio/bench_avvio [MB of the large company, 300 by default]
#include "ArchiviAzienda.h"
#include "ControlloArchivio.h"
#include "dao.h"
#include "frmKestro.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kPassword = QStringLiteral(";PWD=Bench;1");

// The demonstration company copied, under a password when `connessione`,
// filled with articles of a note of 200 characters until it is `mb` MB.
bool prepara(const QString &file, const QString &connessione, int mb)
{
    const QString copia = file + QStringLiteral(".tmp");
    if (!QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB"), copia)) {
        std::fprintf(stderr, "The demonstration company is not in %s: build first.\n", KN_BUILT_PROGRAM_DIR);
        return false;
    }
    QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    dao::DBEngine::CompactDatabase(copia, file, connessione);
    QFile::remove(copia);
    if (mb <= 0)
        return true;
    dao::Database db = dao::DBEngine::OpenDatabase(file, false, false, connessione);
    const qint64 voluti = qint64(mb) * 1024 * 1024;
    for (int blocco = 0; QFileInfo(file).size() < voluti; ++blocco) {
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        ws.BeginTrans();
        for (int i = 0; i < 100000; ++i)
            db.Execute(QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], Note) VALUES (?, ?, ?)"),
                       dao::dbFailOnError,
                       {QStringLiteral("B%1").arg(blocco * 100000 + i, 9, 10, QLatin1Char('0')), QStringLiteral("Articolo %1").arg(i % 1000),
                        QString(200, QLatin1Char('a' + i % 26))});
        ws.CommitTrans();
    }
    db.Close();
    return true;
}

// Another station: a process that saves an article of `file` about every
// 100 ms (the engine's own lock wait), writing for each save the
// milliseconds it took, or -1 when it was refused, into `scrittura`.
pid_t altraStazione(const QString &file, const QString &connessione, int scrittura)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    dao::DBEngine::setUserName(QStringLiteral("STAZIONE2"));
    dao::Database db = dao::DBEngine::OpenDatabase(file, false, false, connessione);
    QStringList codici;
    {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1000 [Codice Articolo] FROM [Anagrafica Articoli]"), dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            codici << rs(QStringLiteral("Codice Articolo")).Value().toString();
        rs.Close();
    }
    if (codici.isEmpty())
        ::_exit(1);
    for (int volta = 1;; ++volta) {
        QElapsedTimer t;
        t.start();
        int ms = 0;
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        try {
            ws.BeginTrans();
            db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Descrizione articolo 2] = ? WHERE [Codice Articolo] = ?"),
                       dao::dbFailOnError, {QStringLiteral("Salvato %1").arg(volta), codici[volta % codici.size()]});
            ws.CommitTrans();
            ms = int(t.elapsed());
        } catch (const dao::DaoError &) {
            // Refused: the save is given up, as a window gives it up, and the
            // file let go.
            ms = -1;
            try {
                ws.Rollback();
            } catch (const dao::DaoError &) {
            }
        }
        if (::write(scrittura, &ms, sizeof ms) != sizeof ms)
            ::_exit(0);
        QThread::msleep(100);
    }
}

// The other station's saves since the last call: the longest wait, the refused ones.
struct Salvataggi {
    int quanti = 0, rifiutati = 0, attesaMassima = 0;
};
Salvataggi salvataggi(int lettura)
{
    QThread::msleep(300);   // a save held by the work just timed ends first
    Salvataggi s;
    int ms = 0;
    while (::read(lettura, &ms, sizeof ms) == sizeof ms) {
        ++s.quanti;
        if (ms < 0)
            ++s.rifiutati;
        else
            s.attesaMassima = std::max(s.attesaMassima, ms);
    }
    return s;
}

// The median of three runs of `lavoro`, in ms, and the saves during them.
std::pair<double, Salvataggi> misura(int lettura, const std::function<void()> &lavoro)
{
    salvataggi(lettura);
    double t[3];
    for (double &x : t) {
        QElapsedTimer c;
        c.start();
        lavoro();
        x = c.nsecsElapsed() / 1e6;
    }
    std::sort(t, t + 3);
    return {t[1], salvataggi(lettura)};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 300;
    QTemporaryDir dir;
    struct Azienda {
        const char *nome;
        QString file, connessione;
        int mb;
    } aziende[] = {
        {"demonstration company", dir.filePath(QStringLiteral("DEMARCHI.MDB")), QString(), 0},
        {"large company, under a password", dir.filePath(QStringLiteral("GRAARCHI.MDB")), kPassword, mb},
    };
    for (Azienda &a : aziende) {
        if (!prepara(a.file, a.connessione, a.mb))
            return 1;
    }
    std::printf("The start's open and checks (median of 3), another station saving about every 100 ms\n\n");
    std::printf("%-34s %8s | %12s %10s %9s | %12s %10s %9s | %6s\n", "company", "MB", "this (ms)", "save wait", "refused",
                "previous", "save wait", "refused", "ratio");
    for (const Azienda &a : aziende) {
        int tubo[2];
        if (::pipe(tubo) != 0)
            return 1;
        const pid_t altra = altraStazione(a.file, a.connessione, tubo[1]);
        ::close(tubo[1]);
        ::fcntl(tubo[0], F_SETFL, O_NONBLOCK);
        const QString password = dao::passwordFromConnect(a.connessione);
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        // This version: the file's own tables read, then the company opened for work.
        const auto [questa, sQuesta] = misura(tubo[0], [&] {
            if (!ArchiviAzienda::VerificaArchivio(a.file, password, QStringLiteral("bench")))
                std::exit(1);
            ws.OpenDatabase(a.file, false, false, QStringLiteral(";PWD=") + password).Close();
        });
        // The previous version: the same, the whole file read at once besides.
        // Its opening for work right after the read may find the other
        // station's save, held back by the read, still holding the file: a
        // start that fails so is counted, not ended.
        QStringList fallite;
        const auto [precedente, sPrecedente] = misura(tubo[0], [&] {
            try {
                dao::Database db = dao::DBEngine::OpenDatabase(a.file, false, true, QStringLiteral(";PWD=") + password);
                db.ReadOwnTables();
                db.ReadWhole();
                db.Close();
                ws.OpenDatabase(a.file, false, false, QStringLiteral(";PWD=") + password).Close();
            } catch (const dao::DaoError &e) {
                fallite << QString::number(e.Number());
            }
        });
        std::printf("%-34s %8.0f | %12.1f %10d %9d | %12.1f %10d %9d | %6.1f\n", a.nome, QFileInfo(a.file).size() / 1048576.0, questa,
                    sQuesta.attesaMassima, sQuesta.rifiutati, precedente, sPrecedente.attesaMassima, sPrecedente.rifiutati,
                    precedente / std::max(questa, 0.001));
        if (!fallite.isEmpty())
            std::printf("%-34s the previous version's start failed %lld times of 3 (errors %s)\n", "", qlonglong(fallite.size()),
                        qPrintable(fallite.join(QStringLiteral(", "))));
        // The read of the whole file after the start, in steps with the main window's pauses.
        dao::Database db = ws.OpenDatabase(a.file, false, false, QStringLiteral(";PWD=") + password);
        ControlloArchivio::Lettura lettura(a.file);
        salvataggi(tubo[0]);
        QElapsedTimer totale;
        totale.start();
        qint64 passoMassimo = 0;
        int passi = 0;
        for (ControlloArchivio::Esito e = ControlloArchivio::Esito::InCorso; e == ControlloArchivio::Esito::InCorso;) {
            QElapsedTimer p;
            p.start();
            e = lettura.Passo(db, frmKestro::kPassoLettura);
            passoMassimo = std::max(passoMassimo, p.elapsed());
            ++passi;
            if (e == ControlloArchivio::Esito::InCorso)
                QThread::msleep(frmKestro::kPassoLettura);
            else if (e != ControlloArchivio::Esito::Finito)
                std::printf("  the read ended without reading the file whole: %s\n",
                            e == ControlloArchivio::Esito::Danneggiato ? "a damaged page" : qPrintable(lettura.Motivo()));
        }
        const double ms = totale.nsecsElapsed() / 1e6;
        const Salvataggi sLettura = salvataggi(tubo[0]);
        db.Close();
        std::printf("%-34s read whole after the start, in steps: %.0f ms in %d steps (longest %lld ms); save wait %d ms, refused %d\n", "",
                    ms, passi, passoMassimo, sLettura.attesaMassima, sLettura.rifiutati);
        ::kill(altra, SIGKILL);
        ::waitpid(altra, nullptr, 0);
        ::close(tubo[0]);
    }
    return 0;
}
