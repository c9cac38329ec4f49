// The numeric entry controls on a window, typed into with simulated keys.
#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "fixture.h"
#include "forms.h"
#include "prompter.h"
#include "support/PressioniNelTempo.h"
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

// A minus typed over a figure, the keys sent to the window as the window
// system sends them: over a figure reached by Tab (all of it selected), or
// selected by the mouse or by Shift+Home, the sign typed stays, over a
// negative figure as over a positive one; a second sign, a sign typed with the
// caret past the start and one over a selection inside the number are
// refused with a beep. The same in every numeric box, in its real and integer
// modes, and in a percentage field on a plain text box.
TEST(MenoSuFinestra, AMinusTypedOverASelectedFigureStays)
{
    assicuraApplicazione();
    forms::ScriptedPrompter prompter;
    QWidget finestra;
    auto *layout = new QVBoxLayout(&finestra);
    auto *prima = new QLineEdit(&finestra);
    layout->addWidget(prima);
    struct Campo {
        const char *nome;
        QWidget *controllo;
        QLineEdit *casella;
    };
    QList<Campo> campi;
    const auto box = [&](const char *nome, BoxNumerico *b, short decimali) {
        b->setDecimali(decimali);
        b->setMaxLength(15);
        layout->addWidget(b);
        campi << Campo{nome, b, b->txtValuta()};
    };
    box("ValutaBox", new ValutaBox(&finestra), 2);
    box("CambioBox", new CambioBox(&finestra), 4);
    box("PrezzoBox", new PrezzoBox(&finestra), 3);
    box("QuantitaBox", new QuantitaBox(&finestra), 2);
    box("QuantitaBox interi", new QuantitaBox(&finestra), 0);
    auto *sconto = new QLineEdit(&finestra);
    sconto->setMaxLength(6);
    forms::Eventi &ev = forms::eventi(sconto);
    ev.GotFocus = [sconto] { ModFormattazioneCampi::GotFocus_Percentuale(*sconto); };
    ev.KeyDown = [sconto](int &k, int) { ModFormattazioneCampi::KeyDown_Percentuale(*sconto, k); };
    ev.KeyPress = [sconto](int &k) { ModFormattazioneCampi::KeyPress_Percentuale(*sconto, k); };
    layout->addWidget(sconto);
    campi << Campo{"sconto", sconto, sconto};
    auto *dopo = new QLineEdit(&finestra);
    layout->addWidget(dopo);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));

    enum class Via { Tab, ClicShiftHome, Trascinata, ClicInFondo, DentroIlNumero };
    const struct {
        const char *testo;
        Via via;
        const char *tasti;
        double atteso;
        int beep;
    } casi[] = {
        {"-98", Via::Tab, "-12", -12, 0},
        {"-98", Via::Tab, "--12", -12, 1},             // a second sign
        {"5", Via::Tab, "-12", -12, 0},
        {"-98", Via::ClicShiftHome, "-12", -12, 0},
        {"-98", Via::Trascinata, "-12", -12, 0},
        {"-98", Via::ClicInFondo, "-", -98, 1},        // the caret past the start
        {"98", Via::ClicInFondo, "-", 98, 1},
        {"-98", Via::DentroIlNumero, "-", -98, 1},     // the selection begins inside the number
    };
    static ulong tempo = 90000000;
    const auto tasto = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        TastoAllaFinestra(key, m, tempo);
        tempo += 150;
        QApplication::processEvents();
    };
    for (const Campo &campo : campi) {
        for (const auto &c : casi) {
            const QString nome = QString::fromUtf8(campo.nome) + u' ' + QString::fromUtf8(c.testo) + u' '
                                 + QString::number(int(c.via)) + u' ' + QString::fromUtf8(c.tasti);
            prima->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            campo.casella->setText(QString::fromUtf8(c.testo));
            QWidget::setTabOrder(prima, campo.controllo);
            QWidget::setTabOrder(campo.controllo, dopo);
            QLineEdit *e = campo.casella;
            const QPoint fondo(e->width() - 3, e->height() / 2);
            const QPoint inizio(1, e->height() / 2);
            // A click, and what entering the field does once Qt has given it
            // the focus (a plain text box selects all of its text).
            const auto clic = [&] {
                QTest::mouseClick(e, Qt::LeftButton, {}, fondo);
                QApplication::processEvents();
            };
            switch (c.via) {
            case Via::Tab:
                tasto(Qt::Key_Tab);
                ASSERT_EQ(e->selectedText(), e->text()) << nome.toStdString();
                break;
            case Via::ClicShiftHome:
                clic();
                tasto(Qt::Key_End);
                tasto(Qt::Key_Home, Qt::ShiftModifier);
                break;
            case Via::Trascinata:
                clic();
                QTest::mousePress(e, Qt::LeftButton, {}, fondo, 300);
                QTest::mouseMove(e, inizio, 50);
                QTest::mouseRelease(e, Qt::LeftButton, {}, inizio, 50);
                ASSERT_EQ(e->selectedText(), e->text()) << nome.toStdString();
                break;
            case Via::ClicInFondo:
                clic();
                tasto(Qt::Key_End);
                break;
            case Via::DentroIlNumero:
                clic();
                tasto(Qt::Key_Home);
                tasto(Qt::Key_Right);
                tasto(Qt::Key_End, Qt::ShiftModifier);
                break;
            }
            ASSERT_TRUE(e->hasFocus()) << nome.toStdString();
            const int beep = prompter.beeps;
            ScriviAllaFinestra(QString::fromUtf8(c.tasti), tempo);
            tasto(Qt::Key_Tab);
            EXPECT_TRUE(dopo->hasFocus()) << nome.toStdString();
            EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(e->text()), c.atteso)
                << nome.toStdString() << " -> " << e->text().toStdString();
            EXPECT_EQ(prompter.beeps - beep, c.beep) << nome.toStdString();
        }
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QStringLiteral(" / ")).toStdString();
}

} // namespace
