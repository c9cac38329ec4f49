// What the system asks of the operating system.
#include "support/Application.h"
#include "prompter.h"
#include "sistema.h"
#include "support/TempDir.h"
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

TEST(Sistema, OnlyWebAndMailAddressesOpen)
{
    assicuraApplicazione();
    QList<QUrl> opened;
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
            EXPECT_EQ(opened.takeLast().toString(), QLatin1String(c.url));
        } else {
            ++refused;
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
    EXPECT_TRUE(sistema::EseguiEAttendi(QStringLiteral("touch \"%1\"").arg(marker)));
    EXPECT_TRUE(QFile::exists(marker));                        // it has ended
    EXPECT_FALSE(sistema::EseguiEAttendi(QStringLiteral("programma-che-non-esiste --x")));
    EXPECT_FALSE(sistema::EseguiEAttendi(QString()));

    QList<QUrl> opened;
    sistema::ImpostaApertura([&](const QUrl &u) { opened << u; return true; });
    EXPECT_TRUE(sistema::ApriFile(marker));
    EXPECT_FALSE(sistema::ApriFile(dir.file(QStringLiteral("manca.pdf"))));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(marker));
    sistema::ImpostaApertura({});

    const QString a = dir.file(QStringLiteral("a.txt")), b = dir.file(QStringLiteral("b.txt"));
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("uno");
    f.close();
    EXPECT_TRUE(sistema::CopiaFile(a, b));
    EXPECT_FALSE(sistema::CopiaFile(a, b, false));             // the target exists
    EXPECT_FALSE(sistema::CopiaFile(a, a));                    // onto itself
    EXPECT_FALSE(sistema::CopiaFile(dir.file(QStringLiteral("manca")), b));
    QFile g(b);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("uno"));
    EXPECT_FALSE(sistema::NomeStazione().isEmpty());
}
