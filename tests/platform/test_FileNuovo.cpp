// Files replaced whole or not at all, and what the engine gives for it: a
// database's bytes as committed, a compaction through a file held
// exclusively, a full disk, a password holding ";".
#include "dao.h"
#include "daoimpl.h"
#include "sistema.h"
#include "support/Attributi.h"
#include "support/DiscoPieno.h"
#include "support/Errori.h"
#include "support/Giornale.h"
#include "support/TempDir.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void scrivi(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct SenzaGuasti {
    ~SenzaGuasti() { sistema::ImpostaGuasto({}); }
};

dao::Database piccolo(const QString &path, const QString &connect = {})
{
    dao::Database db = dao::DBEngine::CreateDatabase(path, connect);
    db.Execute(QStringLiteral("CREATE TABLE Righe (N Long, Testo Text(50))"));
    dao::DBEngine::Workspaces(0).BeginTrans();
    for (int i = 1; i <= 50; ++i)
        db.Execute(QStringLiteral("INSERT INTO Righe (N, Testo) VALUES (?, ?)"), 0, {i, QStringLiteral("riga %1").arg(i)});
    dao::DBEngine::Workspaces(0).CommitTrans();
    return db;
}

} // namespace

TEST(FileNuovo, TheTargetKeepsItsBytesModeAndGroupUntilTheNewOnesAreAllInPlace)
{
    TempDir dir;
    const QString a = dir.file(QStringLiteral("a.dat"));
    scrivi(a, "vecchio");
    ::chmod(QFile::encodeName(a).constData(), 0640);
    const gid_t gruppo = altroGruppo();
    const bool conGruppo = gruppo != gid_t(-1) && ::chown(QFile::encodeName(a).constData(), uid_t(-1), gruppo) == 0;
    {
        sistema::FileNuovo f(a);
        ASSERT_TRUE(f.scrivi("nuovo contenuto", 15));
        ASSERT_TRUE(f.completa());
        EXPECT_EQ(leggi(a), QByteArray("vecchio"));
        EXPECT_EQ(attributi(f.temporaneo()).st_mode & 0777, 0600u) << "nobody else reads it meanwhile";
        ASSERT_TRUE(f.sostituisci());
    }
    EXPECT_EQ(leggi(a), QByteArray("nuovo contenuto"));
    EXPECT_FALSE(QFile::exists(a + QStringLiteral("~tmp")));
    EXPECT_EQ(attributi(a).st_mode & 0777, 0640u);
    if (conGruppo) {
        EXPECT_EQ(attributi(a).st_gid, gruppo);
    }

    // A work file left by an earlier failure is no obstacle; one given up goes.
    scrivi(a + QStringLiteral("~tmp"), "avanzo di una volta precedente");
    {
        sistema::FileNuovo f(a);
        ASSERT_TRUE(f.scrivi("terzo", 5));
        ASSERT_TRUE(f.sostituisci());
    }
    {
        sistema::FileNuovo f(a);
        ASSERT_TRUE(f.scrivi("mai", 3));
    }
    EXPECT_EQ(leggi(a), QByteArray("terzo"));
    EXPECT_FALSE(QFile::exists(a + QStringLiteral("~tmp")));

    // A file that replaces nothing takes the mode of its model.
    const QString b = dir.file(QStringLiteral("b.dat"));
    ASSERT_TRUE(sistema::CopiaFile(a, b));
    EXPECT_EQ(leggi(b), QByteArray("terzo"));
    EXPECT_EQ(attributi(b).st_mode & 0777, 0640u);
}

TEST(FileNuovo, AWriteOrARenameThatFailsLeavesTheTargetAsItWas)
{
    SenzaGuasti pulizia;
    TempDir dir;
    const QString da = dir.file(QStringLiteral("da.dat")), a = dir.file(QStringLiteral("a.dat"));
    scrivi(da, QByteArray(3 << 20, 'n'));
    scrivi(a, "vecchio");
    const struct {
        sistema::Passo passo;
        int errore;
    } casi[] = {{sistema::Passo::Scrittura, ENOSPC}, {sistema::Passo::Rinomina, EIO}};
    for (const auto &c : casi) {
        QString file;
        qint64 fino = 0;
        sistema::ImpostaGuasto([&](sistema::Passo p, const QString &f, qint64 n) {
            if (p != c.passo || (p == sistema::Passo::Scrittura && n <= (1 << 20)))
                return 0;
            file = f;
            fino = QFileInfo(f).size();
            return c.errore;
        });
        EXPECT_FALSE(sistema::CopiaFile(da, a));
        EXPECT_EQ(leggi(a), QByteArray("vecchio"));
        EXPECT_EQ(file, a + QStringLiteral("~tmp"));
        if (c.passo == sistema::Passo::Scrittura) {
            EXPECT_EQ(fino, 1 << 20) << "the failure came after the first megabyte";
        }
        EXPECT_FALSE(QFile::exists(a + QStringLiteral("~tmp")));
    }
    sistema::ImpostaGuasto([](sistema::Passo p, const QString &, qint64 n) { return p == sistema::Passo::Scrittura && n > 4 ? ENOSPC : 0; });
    sistema::FileNuovo f(a);
    EXPECT_TRUE(f.scrivi("1234", 4));
    EXPECT_FALSE(f.scrivi("5", 1));
    EXPECT_EQ(f.errore(), ENOSPC);
    EXPECT_FALSE(f.sostituisci());
}

TEST(DaoFiles, ReadFileGivesTheCommittedBytesAfterRollingBackADeadStationsJournal)
{
    TempDir dir;
    const QString plain = dir.file(QStringLiteral("PLAIN.MDB")), locked = dir.file(QStringLiteral("LOCKED.MDB"));
    piccolo(plain).Close();
    dao::DBEngine::CompactDatabase(plain, locked, QStringLiteral(";PWD=segreta"));
    const auto letti = [](dao::Database &db) {
        QByteArray b;
        db.ReadFile([&](const char *d, qint64 n) { b.append(d, n); });
        return b;
    };
    dao::Database db = dao::DBEngine::OpenDatabase(locked, false, false, QStringLiteral(";PWD=segreta"));
    EXPECT_EQ(letti(db), leggi(locked)) << "the bytes of the file, still encrypted";
    dao::DBEngine::Workspaces(0).BeginTrans();
    EXPECT_EQ(erroreDi([&] { letti(db); }), dao::errInvalidOperation);
    dao::DBEngine::Workspaces(0).Rollback();
    db.Close();

    // A station died in the middle of a transaction: pages of the file are
    // rewritten, the journal beside it holds them as they were.
    ASSERT_TRUE(giornale::aggiungiZavorra(plain));
    ASSERT_TRUE(giornale::lasciaGiornaleCaldo(plain));
    ASSERT_LT(giornale::righeIntatte(plain), 3000) << "the raw file is not what was committed";
    dao::Database aperto = dao::DBEngine::OpenDatabase(plain);
    const QByteArray copia = letti(aperto);
    aperto.Close();
    EXPECT_FALSE(QFile::exists(plain + QStringLiteral("-journal")));
    const QString copiato = dir.file(QStringLiteral("COPIA.MDB"));
    scrivi(copiato, copia);
    EXPECT_EQ(giornale::righeIntatte(copiato), 3000);
    EXPECT_EQ(giornale::controllo(copiato), QStringLiteral("ok"));
}

TEST(DaoFiles, CompactionThroughAHeldFileAndPasswordsWithSemicolons)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("AZIENDA.MDB")), nuovo = dir.file(QStringLiteral("AZIENDA~.MDB"));
    piccolo(file).Close();
    dao::Database tenuto = dao::DBEngine::OpenDatabase(file, true);
    EXPECT_EQ(dao::passwordFromConnect(QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=a;b=c")), QStringLiteral("a;b=c"));
    tenuto.CompactInto(nuovo, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=a;b=c"));
    // Held throughout: the process's exclusive place in the roster is still there.
    EXPECT_EQ(erroreDi([&] { dao::DBEngine::OpenDatabase(file, true).Close(); }), 3045);
    EXPECT_EQ(erroreDi([&] { tenuto.CompactInto(nuovo); }), 3204);
    tenuto.Close();
    EXPECT_EQ(erroreDi([&] { dao::DBEngine::OpenDatabase(nuovo, false, false, QStringLiteral(";PWD=a")).Close(); }), dao::errBadPassword);
    dao::Database db = dao::DBEngine::OpenDatabase(nuovo, false, false, QStringLiteral(";PWD=a;b=c"));
    EXPECT_EQ(db.TableDefs()[QStringLiteral("Righe")].RecordCount(), 50);
    db.Close();

    // Opening a file whose name differs only in its extension shares the
    // roster: closing it does not release the one held.
    const QString bak = dir.file(QStringLiteral("AZIENDA.BAK"));
    ASSERT_TRUE(QFile::copy(file, bak));
    AltraStazione altra([&] { return erroreDi([&] { dao::DBEngine::OpenDatabase(file).Close(); }); });
    tenuto = dao::DBEngine::OpenDatabase(file, true);
    dao::DBEngine::OpenDatabase(bak).Close();
    EXPECT_EQ(altra.esegui(), dao::errFileInUse) << "another station still finds the file held";
    tenuto.Close();
    EXPECT_EQ(altra.esegui(), 0);
}

// A file held for removing it whole, without opening it (no password given):
// refused while a station or this process has it open, and while held no
// other station opens it; let go, the roster goes with it and the file opens
// again.
TEST(DaoFiles, AFileHeldWithoutOpeningItKeepsEveryStationOut)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("AZIENDA.MDB")), roster = dir.file(QStringLiteral("AZIENDA.ldb"));
    piccolo(file, QStringLiteral(";PWD=chiave")).Close();
    // Each time it is asked the other station opens the file and keeps it open, or closes it when open.
    dao::Database suo;
    AltraStazione altra([&] {
        if (suo.isOpen()) {
            suo.Close();
            return 0;
        }
        return erroreDi([&] { suo = dao::DBEngine::OpenDatabase(file, false, false, QStringLiteral(";PWD=chiave")); });
    });

    ASSERT_EQ(altra.esegui(), 0);
    EXPECT_EQ(erroreDi([&] { dao::ExclusiveHold h(file); }), 3045) << "another station has it open";
    ASSERT_EQ(altra.esegui(), 0);
    dao::Database mio = dao::DBEngine::OpenDatabase(file, false, false, QStringLiteral(";PWD=chiave"));
    EXPECT_EQ(erroreDi([&] { dao::ExclusiveHold h(file); }), 3045) << "this process has it open";
    mio.Close();
    {
        const dao::ExclusiveHold tenuto(file);
        EXPECT_EQ(altra.esegui(), dao::errFileInUse);
        EXPECT_TRUE(QFile::exists(roster));
    }
    EXPECT_FALSE(QFile::exists(roster));
    EXPECT_EQ(altra.esegui(), 0);
    EXPECT_EQ(altra.esegui(), 0);
}

TEST(DaoFiles, AFullDiskIsTheEnginesOwnError)
{
    TempDir dir;
    dao::Database db = piccolo(dir.file(QStringLiteral("PIENO.MDB")));
    ASSERT_EQ(sqlite3_exec(db.impl()->db, "PRAGMA max_page_count = 3", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        for (int i = 0; i < 200; ++i)
            db.Execute(QStringLiteral("INSERT INTO Righe (N, Testo) VALUES (?, ?)"), 0, {i, QString(50, QLatin1Char('x'))});
        ADD_FAILURE() << "the file never filled up";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), dao::errDiskFull);
        EXPECT_EQ(e.Description(), QStringLiteral("Spazio su disco insufficiente."));
    }
    db.Close();
}

// A full disk met by the engine's own writes, in each way its file layer
// reports one ("database or disk is full", or a write refused with ENOSPC):
// a record added, the export of a compaction, a new database file.
TEST(DaoFiles, EveryFormOfAFullDiskIsTheEnginesOwnError)
{
    discopieno::Installa();
    TempDir dir;
    const QString fonte = dir.file(QStringLiteral("FONTE.MDB"));
    piccolo(fonte).Close();
    for (const discopieno::Modo modo : {discopieno::Modo::Pieno, discopieno::Modo::ErroreScrittura}) {
        SCOPED_TRACE(modo == discopieno::Modo::Pieno ? "database or disk is full" : "write error ENOSPC");
        dao::Database db = dao::DBEngine::OpenDatabase(fonte);
        {
            // The file may not grow: the record that needs a new page fails.
            discopieno::Guasto guasto(modo, [&](const QString &f) { return f == fonte; }, QFileInfo(fonte).size());
            const int n = erroreDi([&] {
                for (int i = 0; i < 500; ++i)
                    db.Execute(QStringLiteral("INSERT INTO Righe (N, Testo) VALUES (?, ?)"), 0, {1000 + i, QString(50, QLatin1Char('x'))});
            });
            EXPECT_EQ(n, dao::errDiskFull);
            EXPECT_GT(guasto.rifiuti(), 0);
        }
        db.Execute(QStringLiteral("DELETE FROM Righe WHERE N >= 1000"));
        const QString nuovo = dir.file(QStringLiteral("NUOVO.MDB"));
        {
            discopieno::Guasto guasto(modo, [&](const QString &f) { return f.startsWith(nuovo); });
            EXPECT_EQ(erroreDi([&] { db.CompactInto(nuovo, QString()); }), dao::errDiskFull);
            EXPECT_GT(guasto.rifiuti(), 0);
        }
        EXPECT_FALSE(QFile::exists(nuovo));
        db.Close();
        const QString creato = dir.file(QStringLiteral("CREATO.MDB"));
        {
            discopieno::Guasto guasto(modo, [&](const QString &f) { return f.startsWith(creato); });
            EXPECT_EQ(erroreDi([&] { dao::DBEngine::CreateDatabase(creato).Close(); }), dao::errDiskFull);
        }
        EXPECT_FALSE(QFile::exists(creato));
    }
    // With the disk free again the compaction goes through.
    dao::Database db = dao::DBEngine::OpenDatabase(fonte);
    db.CompactInto(dir.file(QStringLiteral("NUOVO.MDB")), QString());
    db.Close();
    dao::Database compattato = dao::DBEngine::OpenDatabase(dir.file(QStringLiteral("NUOVO.MDB")));
    dao::Recordset righe = compattato.OpenRecordset(QStringLiteral("SELECT count(*) FROM Righe"));
    EXPECT_EQ(righe.Fields(0).Value().toInt(), 50);
    righe.Close();
    compattato.Close();
}
