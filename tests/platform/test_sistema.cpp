// What the system asks of the operating system.
#include "support/Application.h"
#include "prompter.h"
#include "sistema.h"
#include "support/TempDir.h"
#include <QFile>
#include <QUrl>
#include <cerrno>
#include <gtest/gtest.h>

// Each row goes through ApriIndirizzo with a recording handler in place of the real opening, so
// the test sees the exact QUrl handed over and nothing is launched.
TEST(Sistema, OnlyWebAndMailAddressesOpen)
{
    assicuraApplicazione();
    QList<QUrl> opened;
    // The lambda holds a reference to the local list, so it must be replaced before the test
    // returns; the last line does that with an empty function.
    sistema::ImpostaApertura([&](const QUrl &u) {
        opened << u;
        return true;
    });
    const struct { const char *text; const char *url; } casi[] = {
        {"https://www.ditta.it/catalogo", "https://www.ditta.it/catalogo"},
        {"HTTP://ditta.it", "http://ditta.it"},
        {" www.ditta.it ", "http://www.ditta.it"},
        {"ditta.it/contatti?a=1", "http://ditta.it/contatti?a=1"},
        {"mailto:info@ditta.it", "mailto:info@ditta.it"},
        {"mailto:", "mailto:"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"smb://server/share", ""},
        {"/usr/bin/xterm", ""},
        {"ditta", ""},
        {"http://", ""},
        {"", ""},
    };
    forms::ScriptedPrompter p;
    int refused = 0;
    for (const auto &c : casi) {
        const QString text = QString::fromUtf8(c.text);
        const bool expectOpen = *c.url != 0;
        EXPECT_EQ(sistema::ApriIndirizzo(text), expectOpen) << c.text;
        if (expectOpen) {
            ASSERT_FALSE(opened.isEmpty()) << c.text;
            // Taking the entry out leaves the list empty between rows, so the check after the loop
            // fails if a refused address ever reached the handler.
            EXPECT_EQ(opened.takeLast().toString(), QLatin1String(c.url));
        } else {
            ++refused;
            // The count must grow by exactly one per refusal: a silent refusal or a doubled
            // message both fail here.
            ASSERT_EQ(p.shown.size(), refused) << c.text;
            EXPECT_EQ(p.shown.last().prompt, QStringLiteral("Impossibile aprire \"") + text.trimmed()
                                                 + QStringLiteral("\": sono ammessi solo indirizzi web (http, https) e di posta (mailto)."));
        }
    }
    EXPECT_TRUE(opened.isEmpty());
    sistema::ImpostaApertura({});
}

TEST(Sistema, StartAndWaitFilesAndCopies)
{
    assicuraApplicazione();
    TempDir dir;
    const QString marker = dir.file(QStringLiteral("fatto"));
    // The quotes keep the path a single argument even if the temporary folder has a space in its
    // name.
    EXPECT_TRUE(sistema::EseguiEAttendi(QStringLiteral("touch \"%1\"").arg(marker)));
    EXPECT_TRUE(QFile::exists(marker));                        // it has ended
    EXPECT_FALSE(sistema::EseguiEAttendi(QStringLiteral("programma-che-non-esiste --x")));
    EXPECT_FALSE(sistema::EseguiEAttendi(QString()));

    QList<QUrl> opened;
    sistema::ImpostaApertura([&](const QUrl &u) { opened << u; return true; });
    EXPECT_TRUE(sistema::ApriFile(marker));
    EXPECT_FALSE(sistema::ApriFile(dir.file(QStringLiteral("manca.pdf"))));
    // One entry for two calls shows that the missing file never reached the handler; it also
    // guards the index below.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(marker));
    sistema::ImpostaApertura({});

    const QString a = dir.file(QStringLiteral("a.txt")), b = dir.file(QStringLiteral("b.txt"));
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("uno");
    // Closing flushes the buffered text, so the copy finds "uno" on disk.
    f.close();
    EXPECT_TRUE(sistema::CopiaFile(a, b));
    EXPECT_FALSE(sistema::CopiaFile(a, b, false));             // the target exists
    EXPECT_FALSE(sistema::CopiaFile(a, a));                    // onto itself
    // The target b already exists here, and the read below checks that a failed copy leaves its
    // content intact.
    EXPECT_FALSE(sistema::CopiaFile(dir.file(QStringLiteral("manca")), b));
    QFile g(b);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("uno"));
    EXPECT_FALSE(sistema::NomeStazione().isEmpty());
}

// The lock of a shared folder: two locks of one process exclude each other,
// the holder writes its text and removes the file when it lets go, a file
// left by a holder that is gone is taken, a missing folder is an error.
TEST(Sistema, ALockExcludesWhileHeldAndGoesWithItsHolder)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("AZIENDA~lavoro.lock"));
    sistema::BloccoFile primo(file), secondo(file);
    ASSERT_EQ(primo.prendi("STAZIONE1\t1\n"), sistema::BloccoFile::Preso);
    EXPECT_EQ(secondo.prendi(), sistema::BloccoFile::Occupato);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("STAZIONE1\t1\n"));
    // With POSIX record locks, closing any descriptor of a file drops the locks the process has on
    // it, so this close is followed by a second attempt that must still find the file taken.
    f.close();   // another open of the file closed: the lock holds
    EXPECT_EQ(secondo.prendi(), sistema::BloccoFile::Occupato);
    primo.rilascia();
    EXPECT_FALSE(QFile::exists(file));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists with text in it but nobody holds a lock on it, so its presence alone must
    // not count as occupied.
    f.write("4242\nKestroNova\nALTRO-PC\n");   // left by a holder that died
    f.close();
    EXPECT_EQ(secondo.prendi("STAZIONE2\t2\n"), sistema::BloccoFile::Preso);
    EXPECT_EQ(primo.prendi(), sistema::BloccoFile::Occupato);
    secondo.rilascia();
    EXPECT_EQ(primo.prendi(), sistema::BloccoFile::Preso);

    // The folder "manca" is never created, so the lock file cannot be either: the result must be
    // Errore with the system's code, distinct from Occupato.
    sistema::BloccoFile altrove(dir.file(QStringLiteral("manca/x.lock")));
    EXPECT_EQ(altrove.prendi(), sistema::BloccoFile::Errore);
    EXPECT_EQ(altrove.errore(), ENOENT);
}
