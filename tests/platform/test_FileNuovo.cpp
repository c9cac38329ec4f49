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
#include "support/UtentiDelGruppo.h"
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <functional>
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
    {
        sistema::FileNuovo f(b);
        ASSERT_TRUE(f.scrivi("quarto", 6));
        ASSERT_TRUE(f.sostituisci(a));
    }
    EXPECT_EQ(leggi(b), QByteArray("quarto"));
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
        EXPECT_TRUE(file.startsWith(a + QStringLiteral("~"))) << file.toStdString();
        if (c.passo == sistema::Passo::Scrittura) {
            EXPECT_EQ(fino, 1 << 20) << "the failure came after the first megabyte";
        }
        EXPECT_FALSE(QFile::exists(file));
    }
    sistema::ImpostaGuasto([](sistema::Passo p, const QString &, qint64 n) { return p == sistema::Passo::Scrittura && n > 4 ? ENOSPC : 0; });
    sistema::FileNuovo f(a);
    EXPECT_TRUE(f.scrivi("1234", 4));
    EXPECT_FALSE(f.scrivi("5", 1));
    EXPECT_EQ(f.errore(), ENOSPC);
    EXPECT_FALSE(f.sostituisci());
}

// Two processes writing one file at once (two stations refreshing a work
// database at their start) each write through a work file of their own and
// both succeed, the last one's bytes staying. The work file of a writer that
// was killed goes at the next write of the file on its station, and so do the
// names older versions gave them; another station's stays, its process being
// none of this one's to judge.
TEST(FileNuovo, EachWriterHasAWorkFileOfItsOwnAndAKilledOnesGoesAtTheNextWrite)
{
    SenzaGuasti pulizia;
    TempDir dir;
    const QString a = dir.file(QStringLiteral("a.dat")), primo = dir.file(QStringLiteral("primo.dat")),
                  secondo = dir.file(QStringLiteral("secondo.dat"));
    scrivi(primo, QByteArray(1 << 20, '1'));
    scrivi(secondo, QByteArray(1 << 20, '2'));
    int fermo[2], via[2];
    ASSERT_EQ(::pipe(fermo), 0);
    ASSERT_EQ(::pipe(via), 0);
    // The other process stops half-way through its copy until told to go on.
    const pid_t altro = processo::figlio([&] {
        bool fermato = false;
        sistema::ImpostaGuasto([&](sistema::Passo p, const QString &, qint64 n) {
            char k = 1;
            if (p == sistema::Passo::Scrittura && n > 0 && !fermato) {
                fermato = true;
                if (::write(fermo[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
                    return EIO;
            }
            return 0;
        });
        return sistema::CopiaFile(primo, a) ? 0 : 1;
    });
    char k = 0;
    ASSERT_EQ(::read(fermo[0], &k, 1), 1);
    EXPECT_TRUE(sistema::CopiaFile(secondo, a));
    EXPECT_EQ(leggi(a), leggi(secondo));
    EXPECT_EQ(sistema::LavoriAccanto(a).size(), 1) << "the other writer's work file is left alone";
    ASSERT_EQ(::write(via[1], &k, 1), 1);
    EXPECT_EQ(processo::esito(altro), 0);
    EXPECT_EQ(leggi(a), leggi(primo));
    EXPECT_EQ(sistema::LavoriAccanto(a), QStringList());
    for (int fd : {fermo[0], fermo[1], via[0], via[1]})
        ::close(fd);

    // A whole-file save killed half-way; the names of older versions; another station's work file.
    EXPECT_EQ(inAltroProcesso([&] {
                  sistema::ImpostaGuasto([](sistema::Passo p, const QString &, qint64 n) {
                      if (p == sistema::Passo::Scrittura && n > 0)
                          finisceQui();
                      return 0;
                  });
                  return sistema::ScriviFileIntero(a, QByteArray(1000, 'x')) ? 0 : 1;
              }),
              128 + SIGKILL);
    ASSERT_EQ(sistema::LavoriAccanto(a).size(), 1);
    const QString altraStazione = a + QStringLiteral("~ALTRASTAZIONE-1-1.tmp");
    for (const QString &f : {a + QStringLiteral("~tmp"), a + QStringLiteral("~0badc0de"), altraStazione})
        scrivi(f, "avanzo");
    ASSERT_TRUE(sistema::ScriviFileIntero(a, QByteArray("ultimo")));
    EXPECT_EQ(leggi(a), QByteArray("ultimo"));
    EXPECT_EQ(sistema::LavoriAccanto(a), QStringList{altraStazione});
}

// A new file takes the mode the user's umask gives, as any program's new
// file, with the group's and the others' bits only for those who may enter
// its folder (a private folder's files stay the owner's alone); in a folder
// its group may write, the group may write the file too, so that another
// user of the group may replace it. So whichever way a file is made anew:
// written whole, copied (not the source's mode), or put in place without a
// model, under its name or a link to it; a file it replaces keeps its own
// mode.
TEST(FileNuovo, ANewFileTakesTheUmasksModeWithinWhoMayEnterItsFolder)
{
    TempDir dir;
    const QString sorgente = dir.file(QStringLiteral("sorgente.dat"));
    scrivi(sorgente, "cifre");
    ::chmod(QFile::encodeName(sorgente).constData(), 0600);
    const struct {
        mode_t maschera, cartella, file;
    } casi[] = {
        {022, 0755, 0644}, {022, 0750, 0640}, {022, 0700, 0600}, {022, 0775, 0664}, {022, 02770, 0660},
        {002, 0755, 0664}, {002, 0750, 0660}, {002, 02775, 0664}, {002, 0700, 0600},
        {077, 02775, 0600}, {027, 02775, 0660}, {000, 0777, 0666}, {000, 0711, 0666},
    };
    const QString privata = dir.file(QStringLiteral("privata"));
    ASSERT_TRUE(QDir().mkpath(privata));
    ::chmod(QFile::encodeName(privata).constData(), 0700);
    const mode_t primaMaschera = ::umask(022);
    const std::function<bool(const QString &)> modi[] = {
        [](const QString &f) { return sistema::ScriviFileIntero(f, QByteArray("cifre")); },
        [&](const QString &f) { return sistema::CopiaFile(sorgente, f); },
        [](const QString &f) {
            sistema::FileNuovo nuovo(f);
            return nuovo.scrivi("cifre", 5) && nuovo.sostituisci();
        },
    };
    int n = 0;
    for (const auto &c : casi) {
        const QString cartella = dir.file(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(cartella));
        ::chmod(QFile::encodeName(cartella).constData(), c.cartella);
        ::umask(c.maschera);
        for (size_t m = 0; m < std::size(modi); ++m) {
            const QString file = cartella + QStringLiteral("/nuovo%1.txt").arg(m);
            ASSERT_TRUE(modi[m](file)) << m;
            EXPECT_EQ(attributi(file).st_mode & 0777, c.file)
                << "umask " << std::oct << c.maschera << ", folder " << c.cartella << ", way " << m;
            EXPECT_EQ(sistema::ModoFileNuovo(file), c.file) << std::oct << c.maschera << " " << c.cartella;
        }
        // A name that is a link, in a folder that is its user's alone: the
        // file it leads to is made in the folder of the link's target, and
        // takes the mode of that folder's new files.
        const QString collegamento = privata + QStringLiteral("/%1.txt").arg(n);
        const QString collegato = cartella + QStringLiteral("/collegato.txt");
        ASSERT_EQ(::symlink(QFile::encodeName(collegato).constData(), QFile::encodeName(collegamento).constData()), 0);
        EXPECT_EQ(sistema::ModoFileNuovo(collegamento), c.file) << "through a link, " << std::oct << c.maschera << " " << c.cartella;
        ASSERT_TRUE(sistema::ScriviFileIntero(collegamento, QByteArray("cifre")));
        EXPECT_EQ(attributi(collegato).st_mode & 0777, c.file) << "through a link, " << std::oct << c.maschera << " " << c.cartella;
        // A file it replaces keeps its mode, whatever the umask.
        const QString vecchio = cartella + QStringLiteral("/nuovo0.txt");
        ::chmod(QFile::encodeName(vecchio).constData(), 0604);
        ASSERT_TRUE(sistema::ScriviFileIntero(vecchio, QByteArray("ancora")));
        EXPECT_EQ(attributi(vecchio).st_mode & 0777, 0604u);
    }
    ::umask(primaMaschera);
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

// A file written anew from a database (the compaction, the repair, a
// password change, a restore) holds the database's rows from its first
// byte: it has the database's mode and group from the start, whatever the
// umask gives a new file, so that nobody reads it who may not read them.
TEST(DaoFiles, AFileWrittenAnewFromADatabaseHasItsModeAndGroup)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("AZIENDA.MDB")), nuovo = dir.file(QStringLiteral("AZIENDA.TMP"));
    piccolo(file).Close();
    // The umask of a desktop session, which gives every user a new file to read.
    struct Maschera {
        mode_t prima = ::umask(022);
        ~Maschera() { ::umask(prima); }
    } maschera;
    const gid_t gruppo = altroGruppo();
    const struct {
        const char *come;
        std::function<void()> scrivi;
    } scrittori[] = {
        {"compacted", [&] { dao::DBEngine::CompactDatabase(file, nuovo); }},
        {"compacted through a held file", [&] {
             dao::Database db = dao::DBEngine::OpenDatabase(file, true);
             db.CompactInto(nuovo, QStringLiteral(";PWD=nuova"));
             db.Close();
         }},
        {"rebuilt from its rows", [&] {
             dao::Database db = dao::DBEngine::OpenDatabase(file, true);
             db.RebuildInto(nuovo);
             db.Close();
         }},
    };
    for (const mode_t modo : {mode_t(0600), mode_t(0640), mode_t(0660)})
        for (const auto &s : scrittori) {
            SCOPED_TRACE(testing::Message() << s.come << ", " << std::oct << modo);
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), modo), 0);
            if (gruppo != gid_t(-1)) {
                ASSERT_EQ(::chown(QFile::encodeName(file).constData(), uid_t(-1), gruppo), 0);
            }
            QFile::remove(nuovo);
            s.scrivi();
            EXPECT_EQ(attributi(nuovo).st_mode & 0777, modo);
            if (gruppo != gid_t(-1)) {
                EXPECT_EQ(attributi(nuovo).st_gid, gruppo);
            }
        }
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

// An office whose users share the archives folder through a group. The
// roster a station of one user makes takes the company file's mode and
// group, so that a station of the other user joins it and every exclusive
// way in (a hold, an exclusive open, a compaction) of either sees the other.
// A roster the other user may not write (as an older version made it, by the
// umask) is joined for reading and counts, for that user's exclusive ways in,
// as somebody who may be there, held or not: it is never removed by a user
// who cannot lock it for writing, since a station joining it meanwhile would
// be in a roster nobody else sees. A station of its owner gives it the file's
// mode and group at its next join. One the other user may not even read
// refuses that user's open, naming it.
TEST(DaoFiles, EveryUserOfTheGroupIsSeenByTheRoster)
{
    UtentiDelGruppo ufficio;
    if (!ufficio.disponibile())
        GTEST_SKIP() << "only root can work as two users of a group";
    const QString file = ufficio.file(QStringLiteral("AZIENDA.MDB")), roster = ufficio.file(QStringLiteral("AZIENDA.ldb"));
    piccolo(file).Close();
    QFile::remove(roster);
    ASSERT_TRUE(ufficio.dai(QStringLiteral("AZIENDA.MDB"), UtentiDelGruppo::kPrimo, 0660));
    // The exclusive ways in, each refused as "in use": one bit each.
    const auto esclusivi = [&] {
        const int tenuta = erroreDi([&] { dao::ExclusiveHold h(file); });
        const int aperto = erroreDi([&] { dao::DBEngine::OpenDatabase(file, true).Close(); });
        const int compattato = erroreDi([&] { dao::DBEngine::CompactDatabase(file, ufficio.file(QStringLiteral("COMPATTO.MDB"))); });
        QFile::remove(ufficio.file(QStringLiteral("COMPATTO.MDB")));
        return (tenuta == 3045 ? 1 : 0) | (aperto == 3045 ? 2 : 0) | (compattato == 3045 ? 4 : 0);
    };
    // A station of each user: at each request the next step of its script.
    const auto stazione = [&](uid_t utente, const QString &nome, std::vector<std::function<int()>> passi) {
        return [=, passi = std::move(passi), passo = size_t(0), aperto = std::make_shared<dao::Database>()]() mutable {
            if (passo == 0) {
                if (!UtentiDelGruppo::diventa(utente))
                    return -2;
                dao::DBEngine::setUserName(nome);
            }
            return passo < passi.size() ? passi[passo++]() : -3;
        };
    };
    std::shared_ptr<dao::Database> suo[2] = {std::make_shared<dao::Database>(), std::make_shared<dao::Database>()};
    const auto apri = [&](int i) {
        return [&, i] { return erroreDi([&] { *suo[i] = dao::DBEngine::OpenDatabase(file); }); };
    };
    const auto chiudi = [&](int i) {
        return [&, i] {
            suo[i]->Close();
            return 0;
        };
    };
    const auto tieni = [&] { return erroreDi([&] { dao::ExclusiveHold h(file); }); };
    AltraStazione uno(stazione(UtentiDelGruppo::kPrimo, QStringLiteral("UFFICIO1"),
                               {apri(0), chiudi(0), esclusivi, apri(0), chiudi(0), esclusivi, apri(0), chiudi(0)}));
    AltraStazione due(stazione(UtentiDelGruppo::kSecondo, QStringLiteral("UFFICIO2"),
                               {esclusivi, apri(1), chiudi(1), esclusivi, apri(1), chiudi(1), tieni, apri(1), chiudi(1),
                                apri(1), tieni, tieni, apri(1)}));

    ASSERT_EQ(uno.esegui(), 0);
    EXPECT_EQ(attributi(roster).st_mode & 0777, 0660u) << "the company file's mode";
    EXPECT_EQ(attributi(roster).st_gid, UtentiDelGruppo::kGruppo);
    EXPECT_EQ(due.esegui(), 7) << "the other user's station is seen";
    EXPECT_EQ(dao::DBEngine::connectedUsers(file), QStringList{QStringLiteral("UFFICIO1")});
    ASSERT_EQ(due.esegui(), 0);
    EXPECT_EQ(dao::DBEngine::connectedUsers(file).size(), 2);
    ASSERT_EQ(uno.esegui(), 0);
    EXPECT_EQ(uno.esegui(), 7) << "and the other way round";
    ASSERT_EQ(due.esegui(), 0);

    // A roster the second user may only read, held by the first.
    ASSERT_EQ(uno.esegui(), 0);
    ASSERT_TRUE(ufficio.dai(QStringLiteral("AZIENDA.ldb"), UtentiDelGruppo::kPrimo, 0644));
    EXPECT_EQ(due.esegui(), 7) << "somebody may be there";
    ASSERT_EQ(due.esegui(), 0) << "joined for reading";
    EXPECT_EQ(dao::DBEngine::connectedUsers(file), (QStringList{QStringLiteral("UFFICIO1"), QString()}));
    ASSERT_EQ(uno.esegui(), 0);
    EXPECT_EQ(uno.esegui(), 7) << "the station joined for reading is seen";
    ASSERT_EQ(due.esegui(), 0);
    // Held by nobody, it stays as it is: still joined for reading, still
    // somebody who may be there for the exclusive ways in.
    EXPECT_EQ(due.esegui(), 3045);
    ASSERT_EQ(due.esegui(), 0);
    EXPECT_EQ(attributi(roster).st_uid, UtentiDelGruppo::kPrimo);
    EXPECT_EQ(attributi(roster).st_mode & 0777, 0644u);
    EXPECT_EQ(dao::DBEngine::connectedUsers(file), QStringList{QString()});
    ASSERT_EQ(due.esegui(), 0);

    // One the other user may not even read: that user's open is refused.
    ASSERT_TRUE(ufficio.dai(QStringLiteral("AZIENDA.ldb"), UtentiDelGruppo::kPrimo, 0600));
    EXPECT_EQ(due.esegui(), int(dao::errNoPermission));
    EXPECT_EQ(due.esegui(), 3045);

    // Its owner's next station gives it the file's mode and group back.
    ASSERT_EQ(uno.esegui(), 0);
    EXPECT_EQ(attributi(roster).st_mode & 0777, 0660u);
    EXPECT_EQ(attributi(roster).st_gid, UtentiDelGruppo::kGruppo);
    ASSERT_EQ(uno.esegui(), 0);
    EXPECT_EQ(due.esegui(), 0) << "held by nobody, the other user holds it";
    ASSERT_EQ(due.esegui(), 0);
    EXPECT_EQ(dao::DBEngine::connectedUsers(file), QStringList{QStringLiteral("UFFICIO2")});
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

// A file one user of the office made and keeps to himself for writing
// (0644 in the group's folder) is not replaced by another user's copy, which
// the folder alone would let through: the copy fails and the file keeps its
// bytes, as a whole write of it does.
TEST(FileNuovo, ACopyReplacesNoFileTheUserMayNotWrite)
{
    UtentiDelGruppo ufficio;
    if (!ufficio.disponibile())
        GTEST_SKIP() << "only root can work as two users of a group";
    const QString sorgente = ufficio.file(QStringLiteral("sorgente.dat")), bersaglio = ufficio.file(QStringLiteral("bersaglio.dat"));
    scrivi(sorgente, "nuovo");
    ASSERT_TRUE(ufficio.dai(QStringLiteral("sorgente.dat"), UtentiDelGruppo::kSecondo, 0644));
    scrivi(bersaglio, "del primo");
    ASSERT_TRUE(ufficio.dai(QStringLiteral("bersaglio.dat"), UtentiDelGruppo::kPrimo, 0644));
    const int esito = inAltroProcesso([&] {
        if (!UtentiDelGruppo::diventa(UtentiDelGruppo::kSecondo))
            return 255;
        return (sistema::CopiaFile(sorgente, bersaglio) ? 1 : 0) | (sistema::ScriviFileIntero(bersaglio, QByteArray("nuovo")) ? 2 : 0);
    });
    EXPECT_EQ(esito, 0);
    QFile f(bersaglio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("del primo"));
    EXPECT_EQ(attributi(bersaglio).st_uid, UtentiDelGruppo::kPrimo);
}
