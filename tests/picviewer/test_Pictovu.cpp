// The start-up picture viewer: its texts, its wait, a missing picture.
#include "clsViewPicture.h"
#include "com.h"
#include "frmPictovu.h"
#include "prompter.h"
#include "support/Application.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The processor time of this process so far, in milliseconds.
double processore()
{
    rusage u{};
    // RUSAGE_SELF covers every thread of the process, and user and system time are added together.
    // Seconds are scaled up and microseconds down: 1 s and 250000 µs give 1250 ms.
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

std::unique_ptr<clsViewPicture> viewer()
{
    // Qt needs its application object before any widget is made, so this comes first.
    assicuraApplicazione();
    com::ImpostaCartellaServer(QStringLiteral(KN_BUILT_PROGRAM_DIR));
    return com::CreateObject<clsViewPicture>(QStringLiteral("Pictovu"), QStringLiteral("clsViewPicture"));
}

} // namespace

TEST(Pictovu, TheVersionText)
{
    // Dots go in only when the version has exactly six characters, whatever they are: "123456" is
    // cut after the second and fourth, and a leading blank counts as one of the six. Seven
    // characters or ten pass unchanged, while an empty or all-blank version becomes zeros.
    const struct { const char *version, *text; } casi[] = {
        {"", "Release 00.00.00"},           {"   ", "Release 00.00.00"},          {"123456", "Release 12.34.56"},
        {"ab cd!", "Release ab. c.d!"},     {"12.34.5678", "Release 12.34.5678"}, {" 12345", "Release  1.23.45"},
        {"1234567", "Release 1234567"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(frmPictovu::TestoRelease(QString::fromUtf8(c.version)), QString::fromUtf8(c.text)) << c.version;
}

TEST(Pictovu, ShowsThePictureWithItsTextsForTheGivenSeconds)
{
    auto v = viewer();
    QStringList seen;
    // Set before the call because Pictovu returns only when its wait is over: the timer fires 300
    // ms into that second, while the window is up. If it never fires, or finds no visible window,
    // the list stays empty and the comparison below fails.
    QTimer::singleShot(300, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPictovu") && w->isVisible()) {
                for (const char *n : {"lblRealise", "lblIntestatario", "lblPartitaIva"})
                    seen << w->findChild<QLabel *>(QLatin1String(n))->text();
                // The bool becomes "1" when the label holds a picture, "0" when it has none.
                seen << QString::number(!w->findChild<QLabel *>(QStringLiteral("imgLogo"))->pixmap().isNull());
                w->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmPictovu.png"));
            }
    });
    forms::ScriptedPrompter p;
    QElapsedTimer t;
    t.start();
    const double cpu = processore();
    EXPECT_EQ(v->Pictovu(QStringLiteral(KN_BUILT_PROGRAM_DIR) + QStringLiteral("/LOGOINI.BMP"), 1, QStringLiteral("DIMOSTRATIVA S.R.L."),
                         QStringLiteral("01.00.0000"), QStringLiteral("75790890968")),
              0);
    EXPECT_GE(t.elapsed(), 1000);
    EXPECT_LT(t.elapsed(), 3000);
    // The second of the wait is spent sleeping, not asking for events.
    EXPECT_LT(processore() - cpu, 400);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Release 01.00.0000"), QStringLiteral("DIMOSTRATIVA S.R.L."),
                                 QStringLiteral("P.IVA 75790890968"), QStringLiteral("1")}));
    EXPECT_TRUE(p.shown.isEmpty());
    // No time: the picture goes at once.
    t.restart();
    v->Pictovu(QStringLiteral(KN_BUILT_PROGRAM_DIR) + QStringLiteral("/LOGOINI.BMP"), 0, {}, {}, {});
    EXPECT_LT(t.elapsed(), 500);
}

TEST(Pictovu, AMissingPictureIsReportedWithoutWaiting)
{
    auto v = viewer();
    forms::ScriptedPrompter p;
    QElapsedTimer t;
    t.start();
    // The result is 0 here as after a picture shown, so only the prompt tells the two apart.
    EXPECT_EQ(v->Pictovu(QStringLiteral("/nessuna/immagine.bmp"), 3, {}, {}, {}), 0);
    EXPECT_LT(t.elapsed(), 1000);
    // An assertion that ends the test, since the next lines index the first prompt.
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_EQ(p.shown[0].prompt, QStringLiteral("Impossibile trovare l'immagine"));
    EXPECT_EQ(p.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(p.beeps, 1);
}
