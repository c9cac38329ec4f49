// The numeric entry controls on a window, typed into with simulated keys.
#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "fixture.h"
#include "prompter.h"
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class BoxSuFinestra : public testing::Test {
protected:
    static void SetUpTestSuite() { assicuraApplicazione(); }

    // A window with the control and a plain field to move the focus to.
    template <class Box>
    Box &metti(short decimali, int maxLength = 15)
    {
        auto *box = new Box(&finestra);
        box->setObjectName(QStringLiteral("txtImporto"));
        box->setDecimali(decimali);
        box->setMaxLength(maxLength);
        altro = new QLineEdit(&finestra);
        auto *layout = new QVBoxLayout(&finestra);
        layout->addWidget(box);
        layout->addWidget(altro);
        finestra.show();
        finestra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
        esci();
        return *box;
    }

    void entra(BoxNumerico &box)
    {
        box.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void esci()
    {
        altro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    forms::ScriptedPrompter prompter;
    QWidget finestra;
    QLineEdit *altro = nullptr;
};

TEST_F(BoxSuFinestra, RealModeTypingDeletingAndLeaving)
{
    auto &box = metti<PrezzoBox>(2);
    QList<int> tasti;
    int cambi = 0;
    QObject::connect(&box, &BoxNumerico::KeyPress, [&](int &k) { tasti << k; });
    QObject::connect(&box, &BoxNumerico::Change, [&] { ++cambi; });

    entra(box);
    EXPECT_EQ(box.BackColor(), ModFormattazioneCampi::ColoreFocus());
    QTest::keyClicks(box.txtValuta(), QStringLiteral("1234.57"));
    EXPECT_EQ(box.Text(), QStringLiteral("1.234,57"));
    EXPECT_EQ(box.SelStart(), 8);
    EXPECT_EQ(tasti, QList<int>(7, 0)) << "the editor took every key";
    EXPECT_GT(cambi, 0);

    QTest::keyClick(box.txtValuta(), Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("1.234,50"));
    box.setSelStart(5);
    QTest::keyClick(box.txtValuta(), Qt::Key_Delete);
    EXPECT_EQ(box.Text(), QStringLiteral("1.234,00"));
    EXPECT_EQ(box.SelStart(), 6);

    // Enter reaches the window's own handler in a PrezzoBox.
    tasti.clear();
    QTest::keyClick(box.txtValuta(), Qt::Key_Return);
    EXPECT_EQ(tasti, QList<int>{13});
    EXPECT_EQ(prompter.beeps, 0);

    QTest::keyClick(box.txtValuta(), Qt::Key_A);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(box.Text(), QStringLiteral("1.234,00"));

    esci();
    EXPECT_EQ(box.BackColor(), ModFormattazioneCampi::ColoreAbilitato());
    EXPECT_EQ(box.Text(), QStringLiteral("1.234,00"));
}

TEST_F(BoxSuFinestra, EnteringSelectsLeavingEmptyGivesZero)
{
    auto &box = metti<ValutaBox>(2);
    box.setText(QStringLiteral("1234,5"));
    entra(box);
    EXPECT_EQ(box.Text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(box.SelLength(), 8);
    QTest::keyClick(box.txtValuta(), Qt::Key_Backspace);   // caret at 0 of a wholly selected text
    EXPECT_EQ(box.Text(), QStringLiteral(",00"));
    QTest::keyClick(box.txtValuta(), Qt::Key_Period);       // an amount takes no point
    EXPECT_EQ(prompter.beeps, 1);
    esci();
    EXPECT_EQ(box.Text(), QStringLiteral("0,00"));
}

TEST_F(BoxSuFinestra, IntegerModeRegroupsAsTheUserTypes)
{
    auto &box = metti<QuantitaBox>(0, 7);
    entra(box);
    QTest::keyClicks(box.txtValuta(), QStringLiteral("1234567"));
    EXPECT_EQ(box.Text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(box.SelStart(), 9);
    // Seven digits typed: the box is full (the points are the control's own).
    QTest::keyClick(box.txtValuta(), Qt::Key_8);
    EXPECT_EQ(box.Text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(prompter.beeps, 1);

    box.setSelStart(1);
    QTest::keyClick(box.txtValuta(), Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("234.567"));
    EXPECT_EQ(box.SelStart(), 0);
    QTest::keyClick(box.txtValuta(), Qt::Key_Return);   // only a PrezzoBox lets it through
    EXPECT_EQ(prompter.beeps, 2);

    box.setText(QString());
    esci();
    EXPECT_EQ(box.Text(), QStringLiteral("0"));
}

TEST_F(BoxSuFinestra, TextThatIsNoNumberSendsTheUserBack)
{
    auto &box = metti<ValutaBox>(2);
    entra(box);
    box.setText(QStringLiteral("12abc"));
    esci();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore errato.")});
    EXPECT_EQ(box.Text(), QStringLiteral("12abc"));
    QApplication::processEvents();
    EXPECT_TRUE(box.txtValuta()->hasFocus());
}

TEST_F(BoxSuFinestra, DestroyedWithTheFocusIsNoLeaving)
{
    auto &box = metti<ValutaBox>(2);
    entra(box);
    box.setText(QStringLiteral("12abc"));
    delete &box;
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(BoxSuFinestra, KeysAndSizeReachTheWindow)
{
    auto &box = metti<CambioBox>(7);
    QList<std::pair<int, int>> giu;
    int ridimensionato = 0;
    QObject::connect(&box, &BoxNumerico::KeyDown, [&](int &k, int s) { giu << std::pair{k, s}; });
    QObject::connect(&box, &BoxNumerico::Resize, [&] { ++ridimensionato; });
    entra(box);
    QTest::keyClick(box.txtValuta(), Qt::Key_F4);
    QTest::keyClick(box.txtValuta(), Qt::Key_Delete);
    QTest::keyClick(box.txtValuta(), Qt::Key_F5, Qt::ControlModifier);
    ASSERT_EQ(giu.size(), 4);
    EXPECT_EQ(giu[0], (std::pair{115, 0}));
    EXPECT_EQ(giu[1], (std::pair{0, 0}));   // Delete taken over by the editor
    EXPECT_EQ(giu[2], (std::pair{17, 2}));
    EXPECT_EQ(giu[3], (std::pair{116, 2}));

    box.resize(300, 40);
    EXPECT_EQ(box.txtValuta()->geometry(), QRect(0, 0, 300, 40));
    EXPECT_GT(ridimensionato, 0);
}

} // namespace
