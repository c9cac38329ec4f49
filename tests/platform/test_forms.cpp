// The windows layer: events of the controls, key preview, Tag, handles, the
// collection of loaded windows and their unload.
#include "support/Application.h"
#include "support/PressioniNelTempo.h"
#include "forms.h"
#include "prompter.h"
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QStyleHints>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QComboBox>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class Finestra : public forms::Form {
public:
    explicit Finestra(const QString &name = QStringLiteral("frmProva")) : Form(name)
    {
        txtCodice = new QLineEdit(this);
        txtCodice->setObjectName(QStringLiteral("txtCodice"));
        txtDes = new QLineEdit(this);
        txtDes->setObjectName(QStringLiteral("txtDes(2)"));
        cmdOk = new QPushButton(QStringLiteral("OK"), this);
        cmdOk->setObjectName(QStringLiteral("cmdOk"));
        auto *v = new QVBoxLayout(this);
        v->addWidget(txtCodice);
        v->addWidget(txtDes);
        v->addWidget(cmdOk);
    }
    QLineEdit *txtCodice, *txtDes;
    QPushButton *cmdOk;
    QStringList log;
    bool rifiutaChiusura = false;

    void Form_KeyDown(int &keyCode, int shift) override
    {
        log << QStringLiteral("Form_KeyDown %1 %2").arg(keyCode).arg(shift);
        if (keyCode == forms::vbKeyF4)
            keyCode = 0;                                   // the window takes F4
    }
    void Form_KeyPress(int &keyAscii) override
    {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;                                 // upper case everywhere
    }

protected:
    void Form_Load() override { log << QStringLiteral("Load"); }
    void Form_QueryUnload(bool &cancel) override
    {
        log << QStringLiteral("QueryUnload");
        cancel = rifiutaChiusura;
    }
    void Form_Unload(bool &) override { log << QStringLiteral("Unload"); }
};

// A code box's KeyPress: digits and Backspace, anything else refused with a beep.
void soloCifre(int &k)
{
    if (k != 8 && (k < '0' || k > '9')) {
        forms::Beep();
        k = 0;
    }
}

class Forms : public testing::Test {
protected:
    Forms() { assicuraApplicazione(); }
};

} // namespace

TEST_F(Forms, ValidateCancelledKeepsTheFocusAndStopsTheClick)
{
    Finestra f;
    QStringList eventi;
    forms::Eventi &e = forms::eventi(f.txtCodice);
    e.GotFocus = [&] { eventi << QStringLiteral("GotFocus"); };
    e.LostFocus = [&] { eventi << QStringLiteral("LostFocus"); };
    e.Validate = [&](bool &cancel) {
        eventi << QStringLiteral("Validate");
        cancel = f.txtCodice->text().isEmpty();
    };
    e.Change = [&] { eventi << QStringLiteral("Change"); };
    int clicks = 0;
    forms::eventi(f.cmdOk).Click = [&] { ++clicks; };
    f.show();
    QApplication::setActiveWindow(&f);
    f.txtCodice->setFocus();
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);                // empty: refused
    QApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodice);
    QTest::keyClick(f.txtCodice, Qt::Key_Tab);                   // refused again
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodice);
    QTest::keyClicks(f.txtCodice, QStringLiteral("1"));
    QTest::keyClick(f.txtCodice, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.txtDes);
    EXPECT_EQ(eventi, (QStringList{QStringLiteral("GotFocus"), QStringLiteral("Validate"), QStringLiteral("Validate"),
                                   QStringLiteral("Change"), QStringLiteral("Validate"), QStringLiteral("LostFocus")}));
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// A click on a field while the one with the focus refuses to be left: the
// field clicked is neither entered nor left (its own check and leave handler,
// which may warn or move the focus on, do not run); once the first is left,
// it is entered as usual.
TEST_F(Forms, TheFieldARefusedMoveWasGoingToIsNeitherEnteredNorLeft)
{
    Finestra f;
    forms::eventi(f.txtCodice).Validate = [&](bool &cancel) { cancel = f.txtCodice->text().isEmpty(); };
    QStringList eventi;
    forms::Eventi &des = forms::eventi(f.txtDes);
    des.GotFocus = [&] { eventi << u"GotFocus"_s; };
    des.Validate = [&](bool &) { eventi << u"Validate"_s; };
    des.LostFocus = [&] { eventi << u"LostFocus"_s; };
    f.show();
    QApplication::setActiveWindow(&f);
    f.txtCodice->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(f.txtDes, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodice);
    EXPECT_TRUE(eventi.isEmpty()) << eventi.join(u", "_s).toStdString();
    QTest::keyClicks(f.txtCodice, u"1"_s);
    QTest::mouseClick(f.txtDes, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.txtDes);
    EXPECT_EQ(eventi, QStringList{u"GotFocus"_s});
}

TEST_F(Forms, TheWindowSeesTheKeysFirstWithKeyPreview)
{
    Finestra f;
    f.KeyPreview = true;
    f.Load();
    f.show();
    QApplication::setActiveWindow(&f);
    f.txtCodice->setFocus();
    QStringList controllo;
    forms::eventi(f.txtCodice).KeyDown = [&](int &k, int) { controllo << QString::number(k); };
    QTest::keyClicks(f.txtCodice, QStringLiteral("ab"));
    QTest::keyClick(f.txtCodice, Qt::Key_F4);
    QTest::keyClick(f.txtCodice, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("AB"));        // changed by the window
    // F4 is swallowed by the window; Shift is a key of its own.
    EXPECT_EQ(controllo, (QStringList{QStringLiteral("65"), QStringLiteral("66"), QStringLiteral("16"), QStringLiteral("116")}));
    EXPECT_EQ(f.log.mid(1), (QStringList{QStringLiteral("Form_KeyDown 65 0"), QStringLiteral("Form_KeyDown 66 0"),
                                         QStringLiteral("Form_KeyDown 115 0"), QStringLiteral("Form_KeyDown 16 1"),
                                         QStringLiteral("Form_KeyDown 116 1")}));
    // Without key preview the window sees nothing.
    f.KeyPreview = false;
    f.log.clear();
    QTest::keyClicks(f.txtCodice, QStringLiteral("c"));
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("ABc"));
}

TEST_F(Forms, KeyPressOfAControlMayChangeOrSwallowTheCharacter)
{
    Finestra f;
    f.show();
    forms::eventi(f.txtCodice).KeyPress = [](int &k) {
        if (k == ',')
            k = '.';
        else if (k < '0' || k > '9')
            k = 0;
    };
    QTest::keyClicks(f.txtCodice, QStringLiteral("1a,5"));
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("1.5"));
}

TEST_F(Forms, ADisabledControlRaisesNoMouseEvent)
{
    Finestra f;
    auto *lblCod = new QLabel(QStringLiteral("Codice"), &f);
    lblCod->setObjectName(QStringLiteral("lblCod"));
    f.layout()->addWidget(lblCod);
    QStringList eventi;
    forms::Eventi &e = forms::eventi(lblCod);
    e.Click = [&] { eventi << QStringLiteral("Click"); };
    e.MouseDown = [&](int, int, int, int) { eventi << QStringLiteral("MouseDown"); };
    e.MouseMove = [&](int, int, int, int) { eventi << QStringLiteral("MouseMove"); };
    e.DblClick = [&] { eventi << QStringLiteral("DblClick"); };
    f.show();
    lblCod->setEnabled(false);
    QTest::mouseMove(lblCod);
    QTest::mouseClick(lblCod, Qt::LeftButton);
    QTest::mouseDClick(lblCod, Qt::LeftButton);
    EXPECT_TRUE(eventi.isEmpty()) << eventi.join(u' ').toStdString();
    lblCod->setEnabled(true);
    QTest::mouseClick(lblCod, Qt::LeftButton);
    EXPECT_EQ(eventi, (QStringList{QStringLiteral("MouseDown"), QStringLiteral("Click")}));
}

TEST_F(Forms, TheLengthLimitIsOnTypingAndPasting)
{
    Finestra f;
    f.txtCodice->setMaxLength(4);
    f.Load();                                     // hooks the keys of every box
    forms::eventi(f.txtCodice).KeyPress = soloCifre;
    f.show();
    forms::ScriptedPrompter prompter;
    EXPECT_EQ(forms::MaxLength(*f.txtCodice), 4);
    EXPECT_EQ(f.txtCodice->maxLength(), 32767) << "Qt's own limit would cut what the program writes";
    QTest::keyClicks(f.txtCodice, QStringLiteral("12345"));
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("1234"));
    EXPECT_EQ(prompter.beeps, 1);
    f.txtCodice->setText(QStringLiteral("1234567890"));
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("1234567890"));

    // A paste is typed: through the control's filter, whole or not at all;
    // up to the limit, the rest left out with a beep.
    f.txtCodice->clear();
    EXPECT_FALSE(forms::Incolla(*f.txtCodice, QStringLiteral("12a")));
    EXPECT_EQ(f.txtCodice->text(), QString());
    EXPECT_FALSE(forms::Incolla(*f.txtCodice, QStringLiteral("12345")));
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("1234"));
    f.txtCodice->clear();
    EXPECT_TRUE(forms::Incolla(*f.txtCodice, QStringLiteral("123\r\n")));
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("123"));
    EXPECT_EQ(prompter.beeps, 3);

    // A limit Qt was given after the box was hooked moves too, the selection kept.
    Finestra g;
    forms::eventi(g.txtCodice).Change = [] {};
    g.txtCodice->setMaxLength(2);
    g.txtCodice->setText(QStringLiteral("13"));
    g.txtCodice->selectAll();
    QTest::keyClicks(g.txtCodice, QStringLiteral("31"));
    EXPECT_EQ(g.txtCodice->text(), QStringLiteral("31"));
    EXPECT_EQ(prompter.beeps, 3);

    // The characters the field's procedures put in are not counted.
    forms::setCaratteriNonContati(*f.txtDes, QStringLiteral("."));
    forms::setMaxLength(*f.txtDes, 3);
    f.txtDes->setText(QStringLiteral("1.23"));
    f.txtDes->setCursorPosition(4);
    QTest::keyClicks(f.txtDes, QStringLiteral("45"));
    EXPECT_EQ(f.txtDes->text(), QStringLiteral("1.23")) << "1.234 is four digits";
    f.txtDes->setText(QStringLiteral("1.2"));
    f.txtDes->setCursorPosition(3);
    QTest::keyClicks(f.txtDes, QStringLiteral("3"));
    EXPECT_EQ(f.txtDes->text(), QStringLiteral("1.23"));
}

namespace {

// A text dropped on a control (at its top left corner), as a drag from another program brings it.
void lascia(QWidget *w, const QString &testo, QPoint dove = QPoint(2, 2))
{
    QMimeData dati;
    dati.setText(testo);
    QDragEnterEvent entrata(dove, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &entrata);
    QDropEvent caduta(dove, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &caduta);
}

// "Paste" of the control's own menu, opened with the mouse.
void incollaDalMenu(QWidget *w)
{
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QLineEdit::tr("&Paste")))
                a->trigger();
        menu->close();
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(w, &e);
}

// What an input method hands over at the end of a composition.
void componi(QWidget *w, const QString &testo)
{
    QInputMethodEvent fine;
    fine.setCommitString(testo);
    QCoreApplication::sendEvent(w, &fine);
}

} // namespace

TEST_F(Forms, APasteKeepsACharacterOutsideTheBasicPlaneWholeOrIsRefused)
{
    Finestra f;
    f.txtDes->setMaxLength(8);
    f.Load();
    int visto = 0;
    forms::eventi(f.txtDes).KeyPress = [&visto](int &k) { visto = k; };
    forms::eventi(f.txtCodice).KeyPress = soloCifre;
    f.show();
    forms::ScriptedPrompter prompter;
    const QString viso = QString::fromUtf8("\xF0\x9F\x98\x80"), chiave = QString::fromUtf8("\xF0\x9D\x84\x9E");
    const struct {
        const char *caso;
        QString iniziale, incollato, atteso;
        int beep;
    } casi[] = {
        {"a pair", QString(), viso, viso, 0},
        {"two pairs and letters", QString(), u"a"_s + viso + u"b"_s + chiave, u"a"_s + viso + u"b"_s + chiave, 0},
        {"a pair is two of the limit's eight", u"abcdef"_s, viso, u"abcdef"_s + viso, 0},
        {"a pair past the limit, whole or not at all", u"abcdefg"_s, viso, u"abcdefg"_s, 1},
        {"a first half alone", u"x"_s, u"a"_s + viso.left(1) + u"b"_s, u"x"_s, 1},
        {"a second half alone", u"x"_s, viso.right(1), u"x"_s, 1},
        {"two first halves", u"x"_s, viso.left(1) + viso, u"x"_s, 1},
    };
    // By the keys, the box's menu and a drop: the same text in the box.
    const std::function<void(QLineEdit *, const QString &)> vie[] = {
        [](QLineEdit *b, const QString &t) {
            QGuiApplication::clipboard()->setText(t);
            QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        },
        [](QLineEdit *b, const QString &t) {
            QGuiApplication::clipboard()->setText(t);
            incollaDalMenu(b);
        },
        [](QLineEdit *b, const QString &t) { lascia(b, t, QPoint(b->width() - 3, b->height() / 2)); },
    };
    for (size_t via = 0; via < std::size(vie); ++via)
        for (const auto &c : casi) {
            SCOPED_TRACE(testing::Message() << c.caso << ", way " << via);
            f.txtDes->setText(c.iniziale);
            f.txtDes->setFocus();
            f.txtDes->setCursorPosition(int(c.iniziale.size()));
            prompter.clear();
            vie[via](f.txtDes, c.incollato);
            EXPECT_EQ(f.txtDes->text(), c.atteso);
            EXPECT_EQ(prompter.beeps, c.beep);
        }
    // The handlers see the character whole, as its code point, and may refuse it.
    f.txtDes->clear();
    EXPECT_TRUE(forms::Incolla(*f.txtDes, chiave));
    EXPECT_EQ(visto, 0x1D11E);
    f.txtCodice->setText(u"12"_s);
    f.txtCodice->setCursorPosition(2);
    prompter.clear();
    EXPECT_FALSE(forms::Incolla(*f.txtCodice, u"3"_s + viso));
    EXPECT_EQ(f.txtCodice->text(), u"12"_s);
    EXPECT_EQ(prompter.beeps, 1);
    // A key that types a pair, and an input method's text, within the limit too.
    f.txtDes->setText(u"abcdefg"_s);
    f.txtDes->setCursorPosition(7);
    prompter.clear();
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, viso);
    QCoreApplication::sendEvent(f.txtDes, &tasto);
    componi(f.txtDes, viso);
    EXPECT_EQ(f.txtDes->text(), u"abcdefg"_s);
    EXPECT_EQ(prompter.beeps, 2);
    componi(f.txtDes, u"h"_s);
    EXPECT_EQ(f.txtDes->text(), u"abcdefgh"_s);
}

TEST_F(Forms, ABoxOfSeveralLinesStopsAtItsLimit)
{
    Finestra f;
    auto *note = new QPlainTextEdit(&f);
    note->setObjectName(QStringLiteral("txtNote"));
    f.layout()->addWidget(note);
    forms::setMaxLength(*note, 10);
    f.Load();
    f.show();
    note->setFocus();
    forms::ScriptedPrompter prompter;
    // Typed: the keys past the limit beep, a line break counts one.
    QTest::keyClicks(note, QStringLiteral("abcd"));
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("efghijk"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("abcd\nefghi"));
    EXPECT_EQ(prompter.beeps, 2);
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(prompter.beeps, 3);
    // A character typed in place of a selection fits.
    note->selectAll();
    QTest::keyClicks(note, QStringLiteral("z"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("z"));

    const QString viso = QString::fromUtf8("\xF0\x9F\x98\x80");
    // (what an input method commits is typed: whole or not at all)
    const struct {
        const char *caso;
        QString iniziale, incollato, atteso;
        int beep;
        QString composto = QStringLiteral("=");   // "=": as pasted
    } casi[] = {
        {"fits", u"ab"_s, u"cd\r\nef"_s, u"abcd\nef"_s, 0},
        {"fits to the last character", u"abcd"_s, u"efg\r\nhi"_s, u"abcdefg\nhi"_s, 0},
        {"one past the limit: up to it", u"abcd"_s, u"efghijk"_s, u"abcdefghij"_s, 1, u"abcd"_s},
        {"a pair, two of the limit", u"abcdefgh"_s, viso, u"abcdefgh"_s + viso, 0},
        {"a pair past the limit, never half of it", u"abcdefghi"_s, viso, u"abcdefghi"_s, 1},
        {"half of a pair", u"x"_s, viso.left(1), u"x"_s, 1},
    };
    const std::function<void(const QString &)> vie[] = {
        [note](const QString &t) {
            QGuiApplication::clipboard()->setText(t);
            QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
        },
        [note](const QString &t) {
            QGuiApplication::clipboard()->setText(t);
            incollaDalMenu(note->viewport());
        },
        [note](const QString &t) { componi(note, t); },
    };
    for (size_t via = 0; via < std::size(vie); ++via)
        for (const auto &c : casi) {
            SCOPED_TRACE(testing::Message() << c.caso << ", way " << via);
            note->setPlainText(c.iniziale);
            note->moveCursor(QTextCursor::End);
            prompter.clear();
            vie[via](c.incollato);
            EXPECT_EQ(note->toPlainText(), via == 2 && c.composto != u"="_s ? c.composto : c.atteso);
            EXPECT_EQ(prompter.beeps, c.beep);
        }

    // A drop goes where it falls, up to the limit.
    note->setPlainText(u"abcd"_s);
    prompter.clear();
    lascia(note->viewport(), u"xy"_s);
    EXPECT_EQ(note->toPlainText(), u"xyabcd"_s);
    lascia(note->viewport(), u"12345"_s);
    EXPECT_EQ(note->toPlainText(), u"1234xyabcd"_s);
    EXPECT_EQ(prompter.beeps, 1);

    // What the program writes is never cut; the user may only shorten it.
    note->setPlainText(u"abcdefghijklmno"_s);
    note->moveCursor(QTextCursor::End);
    prompter.clear();
    QTest::keyClicks(note, QStringLiteral("p"));
    QTest::keyClick(note, Qt::Key_Backspace);
    EXPECT_EQ(note->toPlainText(), u"abcdefghijklmn"_s);
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(Forms, TagsHandlesAndTheCollectionOfLoadedWindows)
{
    const int prima = int(forms::Forms().size());
    auto *a = new Finestra(QStringLiteral("frmA"));
    Finestra b(QStringLiteral("frmB"));
    EXPECT_NE(a->hWnd(), b.hWnd());
    EXPECT_GT(a->hWnd(), 0);
    a->setTag(QStringLiteral("DATI"));
    forms::setTag(b.txtCodice, QStringLiteral("True"));
    EXPECT_EQ(a->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(forms::Tag(b.txtCodice), QStringLiteral("True"));
    EXPECT_EQ(forms::Tag(b.txtDes), QString());
    EXPECT_EQ(b.Controllo(QStringLiteral("txtDes(2)")), b.txtDes);
    EXPECT_EQ(forms::Forms().size(), prima + 2);                 // loaded as soon as created
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmB")), &b);

    // The query-unload may refuse; the window stays loaded.
    b.rifiutaChiusura = true;
    b.show();
    EXPECT_FALSE(b.Unload());
    EXPECT_TRUE(forms::TrovaForm(QStringLiteral("frmB")));
    b.rifiutaChiusura = false;
    EXPECT_TRUE(b.Unload());
    EXPECT_FALSE(forms::TrovaForm(QStringLiteral("frmB")));
    EXPECT_EQ(b.log, (QStringList{QStringLiteral("QueryUnload"), QStringLiteral("QueryUnload"), QStringLiteral("Unload")}));
    // Showing an unloaded window loads it anew.
    b.Show();
    EXPECT_EQ(b.log.last(), QStringLiteral("Load"));
    EXPECT_TRUE(forms::TrovaForm(QStringLiteral("frmB")));
    delete a;
    EXPECT_FALSE(forms::TrovaForm(QStringLiteral("frmA")));
}

TEST_F(Forms, AModalWindowReturnsWhenItUnloads)
{
    Finestra f(QStringLiteral("frmModale"));
    bool seen = false;
    forms::QuandoModale(QStringLiteral("frmModale"), [&](forms::Form *w) {
        seen = w->isModal() && w->isVisible();
        w->Unload();
    });
    f.ShowModal();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.log.first(), QStringLiteral("Load"));
}

// Enter presses the default button (OK), Escape the cancel button
// (Annulla), once each. OK first takes the focus as a click would: a field
// that refuses to be left keeps it from running. A key a control swallows,
// or a disabled button, presses nothing; Enter on another button presses
// that one.
TEST_F(Forms, EnterAndEscapePressTheDefaultAndCancelButtons)
{
    Finestra f;
    auto *cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), &f);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto *cmdAltro = new QPushButton(QStringLiteral("Altro"), &f);
    cmdAltro->setObjectName(QStringLiteral("cmdAltro"));
    f.layout()->addWidget(cmdAnnulla);
    f.layout()->addWidget(cmdAltro);
    QStringList premuti;
    for (QPushButton *b : {f.cmdOk, cmdAnnulla, cmdAltro})
        forms::eventi(b).Click = [&premuti, b] { premuti << b->objectName(); };
    bool rifiuta = false;
    forms::eventi(f.txtCodice).Validate = [&](bool &cancel) { cancel = rifiuta; };
    forms::eventi(f.txtDes).KeyDown = [](int &k, int) {
        if (k == forms::vbKeyReturn)
            k = 0;                                          // the field's own use of Enter
    };
    f.Load();
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.PulsanteDefault(), f.cmdOk);
    EXPECT_EQ(f.PulsanteCancel(), cmdAnnulla);
    EXPECT_TRUE(f.cmdOk->isDefault());

    const auto premi = [&](QWidget *w, Qt::Key tasto, Qt::KeyboardModifiers m = {}) {
        premuti.clear();
        w->setFocus();
        QTest::keyClick(w, tasto, m);
        QApplication::processEvents();
        return premuti;
    };
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Return), QStringList{QStringLiteral("cmdOk")});
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Enter, Qt::KeypadModifier), QStringList{QStringLiteral("cmdOk")});
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Escape), QStringList{QStringLiteral("cmdAnnulla")});
    EXPECT_EQ(premi(cmdAltro, Qt::Key_Return), QStringList{QStringLiteral("cmdAltro")});
    EXPECT_EQ(premi(f.txtDes, Qt::Key_Return), QStringList());
    rifiuta = true;
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Return), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodice);
    rifiuta = false;
    f.cmdOk->setEnabled(false);
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Return), QStringList());
    cmdAnnulla->hide();
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Escape), QStringList());
    // Another default and cancel button, as the window chooses.
    f.ImpostaPulsanteDefault(cmdAltro);
    f.ImpostaPulsanteCancel(cmdAltro);
    EXPECT_FALSE(f.cmdOk->isDefault());
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Return), QStringList{QStringLiteral("cmdAltro")});
    EXPECT_EQ(premi(f.txtCodice, Qt::Key_Escape), QStringList{QStringLiteral("cmdAltro")});
}

// Escape leaves a dialog by its exit button ("Esci") when the window names
// no cancel button and has no "Annulla"; "Annulla", or the button the window
// names, comes first. A child window of the main window is left only by the
// cancel button it names: without one, Escape is its fields' (their KeyDown
// sees it) and presses neither "Annulla" nor "Esci".
TEST_F(Forms, EscapeLeavesAWindowByItsExitButton)
{
    struct Caso {
        bool figlia, annulla, altro;
        const char *premuto;   // nullptr: none, the field has it
    } casi[] = {{false, false, false, "cmdEsci"}, {false, true, false, "cmdAnnulla"}, {false, false, true, "cmdAltro"},
                {true, false, false, nullptr},    {true, true, false, nullptr},     {true, false, true, "cmdAltro"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(testing::Message() << (c.figlia ? "child window " : "dialog ") << c.annulla << c.altro);
        QMainWindow principale;
        auto *area = new QMdiArea(&principale);
        principale.setCentralWidget(area);
        auto *finestra = new Finestra;
        Finestra &f = *finestra;
        QStringList premuti;
        const auto pulsante = [&](const char *nome) {
            auto *b = new QPushButton(QLatin1String(nome), &f);
            b->setObjectName(QLatin1String(nome));
            f.layout()->addWidget(b);
            forms::eventi(b).Click = [&premuti, b] { premuti << b->objectName(); };
            return b;
        };
        pulsante("cmdEsci");
        if (c.annulla)
            pulsante("cmdAnnulla");
        if (c.altro)
            f.ImpostaPulsanteCancel(pulsante("cmdAltro"));
        forms::eventi(f.txtCodice).KeyDown = [&premuti](int &k, int) {
            if (k == forms::vbKeyEscape)
                premuti << QStringLiteral("txtCodice");
        };
        f.Load();
        if (c.figlia) {
            area->addSubWindow(finestra)->show();
            principale.show();
            principale.activateWindow();
        } else {
            f.show();
            QApplication::setActiveWindow(&f);
        }
        QApplication::processEvents();
        f.txtCodice->setFocus();
        QTest::keyClick(f.txtCodice, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(premuti, QStringList{QLatin1String(c.premuto ? c.premuto : "txtCodice")});
        if (!c.figlia)
            delete finestra;
    }
}

// A window opens at least at its layout's size, whatever size it was given.
TEST_F(Forms, AWindowOpensAtLeastAtItsLayoutsSize)
{
    Finestra f;
    f.txtCodice->setMinimumWidth(400);
    f.resize(60, 30);
    f.Show();
    EXPECT_GE(f.width(), f.sizeHint().width());
    EXPECT_GE(f.height(), f.sizeHint().height());
    EXPECT_GE(f.width(), 400);
    Finestra g(QStringLiteral("frmGrande"));
    g.resize(900, 700);
    g.Show();
    EXPECT_EQ(g.size(), QSize(900, 700)) << "a larger size is the window's own";
}

// A window placed before it shows is placed with the frame window managers
// commonly draw; once the window system has framed it and it is active, its
// real frame goes where the program put the frame: at the screen's top, or in
// the middle of the screen, whole on it. A window as tall as the screen
// leaves with the frame assumed; one grown taller than the screen before it
// shows is cut to the screen and still centred.
TEST_F(Forms, AWindowPlacedBeforeItShowsTakesItsPlaceWithItsRealFrame)
{
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *nome;
        bool centrata, piuAlta;
    } casi[] = {{"at the top", false, false}, {"centred", true, false}, {"centred, taller than the screen", true, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const bool centrata = c.centrata;
        Finestra f;
        const QMargins stimata = forms::CorniceFinestra(f);
        f.resize(500, schermo.height() - stimata.top() - stimata.bottom());
        if (centrata)
            forms::CentraCornice(f, schermo);
        else
            forms::PosizionaCornice(f, QPoint(schermo.left() + 100, schermo.top()));
        if (c.piuAlta) {
            // Grown about its centre past the screen (its panels' contents),
            // then cut to the screen and kept on it, all before it shows.
            const QSize alta(500, schermo.height() + 100);
            f.setGeometry(QRect(f.geometry().center() - QPoint(alta.width() / 2, alta.height() / 2), alta));
            forms::SulloSchermo(f);
        }
        f.Show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        const QRect fuori = f.frameGeometry();
        ASSERT_NE(fuori, f.geometry()) << "the platform frames its windows";
        ASSERT_NE(forms::CorniceFinestra(f), stimata);
        EXPECT_TRUE(schermo.contains(fuori)) << fuori.y() << "+" << fuori.height();
        if (centrata) {
            EXPECT_LE(std::abs(fuori.center().y() - schermo.center().y()), 1) << fuori.y() << "+" << fuori.height();
            EXPECT_LE(std::abs(fuori.center().x() - schermo.center().x()), 1);
        } else {
            EXPECT_EQ(fuori.topLeft(), QPoint(schermo.left() + 100, schermo.top()));
        }
        f.Unload();
    }
}

// Every window goes through the preparations once, before it first shows.
TEST_F(Forms, PreparationsRunOnceBeforeAWindowFirstShows)
{
    static QStringList preparate;
    static bool registrata = false;
    if (!registrata) {
        forms::PrimaDellaVista([](forms::Form &f) { preparate << f.objectName() + (f.isVisible() ? QStringLiteral(" visible") : QString()); });
        registrata = true;
    }
    preparate.clear();
    Finestra f(QStringLiteral("frmUna"));
    f.Show();
    f.hide();
    f.Show();
    Finestra g(QStringLiteral("frmAltra"));
    g.Load();
    EXPECT_EQ(preparate, QStringList{QStringLiteral("frmUna")});
    g.Show();
    EXPECT_EQ(preparate, (QStringList{QStringLiteral("frmUna"), QStringLiteral("frmAltra")}));
}

// The window's own access keys come before the menu bar's: Alt and the
// letter a button of the window marks presses it (the field left may
// refuse); a letter that no control of the window marks opens the menu.
TEST_F(Forms, TheWindowsAccessKeysComeBeforeTheMenuBars)
{
    QMainWindow principale;
    QMenu *statistiche = principale.menuBar()->addMenu(QStringLiteral("&Statistiche"));
    statistiche->addAction(QStringLiteral("Stampa"));
    QMenu *vendite = principale.menuBar()->addMenu(QStringLiteral("&Vendite"));
    vendite->addAction(QStringLiteral("Fatture"));
    auto *area = new QMdiArea(&principale);
    principale.setCentralWidget(area);
    auto *f = new Finestra;
    f->cmdOk->setText(QStringLiteral("&Salva"));
    int salvataggi = 0;
    bool rifiuta = false;
    forms::eventi(f->cmdOk).Click = [&] { ++salvataggi; };
    forms::eventi(f->txtCodice).Validate = [&](bool &cancel) { cancel = rifiuta; };
    f->Load();
    area->addSubWindow(f)->show();
    principale.show();
    principale.activateWindow();
    QApplication::processEvents();
    f->txtCodice->setFocus();
    QTest::keyClick(f->txtCodice, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(salvataggi, 1);
    EXPECT_FALSE(statistiche->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->cmdOk);
    rifiuta = true;
    f->txtCodice->setFocus();
    QTest::keyClick(f->txtCodice, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(salvataggi, 1) << "the field left refused";
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodice);
    rifiuta = false;
    f->cmdOk->setEnabled(false);
    QTest::keyClick(f->txtCodice, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(vendite->isVisible()) << "no control of the window marks V";
    vendite->close();
    QApplication::processEvents();
    // A letter neither the window nor the menu bar marks types nothing: a beep.
    forms::ScriptedPrompter prompter;
    f->txtCodice->setFocus();
    f->txtCodice->setText(QStringLiteral("12"));
    for (QWidget *w : {static_cast<QWidget *>(f->txtCodice), static_cast<QWidget *>(f->txtDes)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_U, Qt::AltModifier);
    }
    EXPECT_EQ(f->txtCodice->text(), QStringLiteral("12"));
    EXPECT_EQ(f->txtDes->text(), QString());
    EXPECT_EQ(prompter.beeps, 2);
    QTest::keyClick(f->txtDes, Qt::Key_U);
    EXPECT_EQ(f->txtDes->text(), QStringLiteral("u")) << "without Alt the letter is typed";
}

// A command run once per press: while its handler runs (its completion
// message shown), every way of pressing its button again does nothing, a
// click, its access key, Enter, the space bar and the click the toolkit
// animates for a mnemonic; once it has returned, a press runs it again. The
// same for a command connected to the clicked signal. Another button is not
// held.
TEST_F(Forms, ACommandThatWritesIsInertUntilItReturns)
{
    for (const bool segnale : {false, true}) {
        SCOPED_TRACE(segnale ? "connected to clicked" : "its Click handler");
        auto *f = new Finestra;
        f->cmdOk->setText(u"&Ok"_s);
        int esecuzioni = 0, altre = 0;
        QStringList durante;
        const auto comando = [&] {
            if (++esecuzioni > 1)
                return;
            // The user presses again while the completion message is shown.
            const QPointer<QPushButton> b = f->cmdOk;
            QTest::mouseClick(b, Qt::LeftButton);
            durante << u"click %1"_s.arg(esecuzioni);
            QTest::keyClick(f->txtCodice, Qt::Key_O, Qt::AltModifier);
            durante << u"Alt+O %1"_s.arg(esecuzioni);
            QTest::keyClick(b, Qt::Key_Return);
            durante << u"Enter %1"_s.arg(esecuzioni);
            QTest::keyClick(b, Qt::Key_Space);
            durante << u"space %1"_s.arg(esecuzioni);
            b->animateClick();
            QTest::qWait(250);
            durante << u"mnemonic %1"_s.arg(esecuzioni);
            b->click();
            durante << u"click() %1 %2"_s.arg(esecuzioni).arg(forms::ComandoInCorso(b));
            QTest::mouseClick(f->txtDes, Qt::LeftButton);
            QTest::keyClick(f->txtDes, Qt::Key_D, Qt::AltModifier);
            durante << u"other %1"_s.arg(altre);
        };
        auto *altro = new QPushButton(u"&Duplica"_s, f);
        forms::eventi(altro).Click = [&] { ++altre; };
        if (segnale) {
            QObject::connect(f->cmdOk, &QPushButton::clicked, f, forms::ComandoUnaVolta(f->cmdOk, comando));
        } else {
            forms::eventi(f->cmdOk).Click = comando;
            forms::ComandoUnaVolta(f->cmdOk);
        }
        f->Show();
        QApplication::processEvents();
        f->cmdOk->setFocus();
        QTest::keyClick(f->cmdOk, Qt::Key_Space);
        EXPECT_EQ(esecuzioni, 1);
        EXPECT_EQ(durante, (QStringList{u"click 1"_s, u"Alt+O 1"_s, u"Enter 1"_s, u"space 1"_s, u"mnemonic 1"_s, u"click() 1 1"_s,
                                        u"other 1"_s}));
        EXPECT_FALSE(forms::ComandoInCorso(f->cmdOk));
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        EXPECT_EQ(esecuzioni, 2) << "pressed again after it returned";
        f->Unload();
        QApplication::processEvents();
    }
}

// A quick command pressed twice in quick succession, each press delivered
// with the window system's time as a real screen delivers it, after the
// command has returned: the second click of a double click, a second Alt+O,
// Enter or space bar within the double-click interval of the first runs
// nothing; a press after the interval runs it again.
TEST_F(Forms, TheSecondPressOfADoublePressRunsNothing)
{
    auto *f = new Finestra;
    f->cmdOk->setText(u"&Ok"_s);
    int esecuzioni = 0;
    forms::eventi(f->cmdOk).Click = [&] { ++esecuzioni; };
    forms::ComandoUnaVolta(f->cmdOk);
    f->Show();
    QApplication::processEvents();
    const auto mouse = [f](QEvent::Type tipo, ulong tempo) {
        const QPoint p = f->cmdOk->rect().center();
        QMouseEvent e(tipo, p, f->cmdOk->mapToGlobal(p), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(tempo);
        QApplication::sendEvent(f->cmdOk, &e);
    };
    // A key pressed and released on the control with the focus.
    const auto tasto = [](int key, Qt::KeyboardModifiers m, const QString &testo, ulong tempo) {
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(tipo, key, m, testo);
            e.setTimestamp(tipo == QEvent::KeyPress ? tempo : tempo + 20);
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        }
    };
    const struct {
        const char *modo;
        std::function<void(ulong)> una, seconda;   // a press; the second of a double press
    } modi[] = {
        {"click",
         [&](ulong t) {
             mouse(QEvent::MouseButtonPress, t);
             mouse(QEvent::MouseButtonRelease, t + 10);
         },
         [&](ulong t) {
             mouse(QEvent::MouseButtonPress, t);
             mouse(QEvent::MouseButtonDblClick, t);
             mouse(QEvent::MouseButtonRelease, t + 10);
         }},
        {"Alt+O", [&](ulong t) { tasto(Qt::Key_O, Qt::AltModifier, u"o"_s, t); },
         [&](ulong t) { tasto(Qt::Key_O, Qt::AltModifier, u"o"_s, t); }},
        {"Enter", [&](ulong t) { tasto(Qt::Key_Return, Qt::NoModifier, u"\r"_s, t); },
         [&](ulong t) { tasto(Qt::Key_Return, Qt::NoModifier, u"\r"_s, t); }},
        {"space", [&](ulong t) { tasto(Qt::Key_Space, Qt::NoModifier, u" "_s, t); },
         [&](ulong t) { tasto(Qt::Key_Space, Qt::NoModifier, u" "_s, t); }},
    };
    const ulong intervallo = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    ulong t = 1000000;
    for (const auto &m : modi) {
        SCOPED_TRACE(m.modo);
        f->txtCodice->setFocus();
        if (QString::fromLatin1(m.modo) != u"Alt+O"_s)
            f->cmdOk->setFocus();
        QApplication::processEvents();
        esecuzioni = 0;
        m.una(t);
        m.seconda(t + 90);
        EXPECT_EQ(esecuzioni, 1) << "the second press of a double press";
        m.una(t + 90 + intervallo + 50);
        EXPECT_EQ(esecuzioni, 2) << "a press after the interval";
        t += 10 * intervallo;
    }
    f->Unload();
    QApplication::processEvents();
}

// A command whose run shows its message (a question, its completion),
// pressed twice in quick succession with the window system's times: the
// second press, Enter, the space bar or a click again, which lands on the
// message's button, finds the message shown and leaves it so; the user's own
// press after the double-click interval answers it. One run.
TEST_F(Forms, TheSecondPressOfADoublePressLeavesTheCommandsMessageShown)
{
    auto *f = new Finestra;
    f->Show();
    QApplication::processEvents();
    const ulong intervallo = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const auto tasto = [](QWidget *w, int key, const QString &testo, ulong tempo) {
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(tipo, key, Qt::NoModifier, testo);
            e.setTimestamp(tipo == QEvent::KeyPress ? tempo : tempo + 20);
            QApplication::sendEvent(w, &e);
        }
    };
    const auto clic = [](QWidget *w, ulong tempo) {
        const QPoint p = w->rect().center();
        for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, p, w->mapToGlobal(p), Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            e.setTimestamp(tipo == QEvent::MouseButtonPress ? tempo : tempo + 10);
            QApplication::sendEvent(w, &e);
        }
    };
    const struct {
        const char *modo;
        std::function<void(QPushButton *, ulong)> premi;   // a button pressed: the command's, then the message's
    } modi[] = {
        {"Enter", [&](QPushButton *b, ulong t) { tasto(b, Qt::Key_Return, u"\r"_s, t); }},
        {"space", [&](QPushButton *b, ulong t) { tasto(b, Qt::Key_Space, u" "_s, t); }},
        {"click", [&](QPushButton *b, ulong t) { clic(b, t); }},
    };
    ulong t = 3000000;
    for (const auto &m : modi) {
        SCOPED_TRACE(m.modo);
        int esecuzioni = 0;
        bool mostrato = false, chiusoDallUtente = false;
        forms::eventi(f->cmdOk).Click = [&] {
            ++esecuzioni;
            QMessageBox messaggio(f);
            messaggio.setText(u"Elaborazione completata."_s);
            QPushButton *ok = messaggio.addButton(u"OK"_s, QMessageBox::AcceptRole);
            messaggio.setDefaultButton(ok);
            QTimer::singleShot(0, &messaggio, [&, ok] {
                m.premi(ok, t + 90);                              // the second press of the double press
                QApplication::processEvents();
                mostrato = messaggio.isVisible();
                if (mostrato)
                    m.premi(ok, t + 90 + intervallo + 50);       // the user's own, having read it
                chiusoDallUtente = mostrato && !messaggio.isVisible();
                if (messaggio.isVisible())
                    messaggio.reject();
            });
            messaggio.exec();
        };
        forms::ComandoUnaVolta(f->cmdOk);
        f->cmdOk->setFocus();
        QApplication::processEvents();
        m.premi(f->cmdOk, t);
        EXPECT_EQ(esecuzioni, 1);
        EXPECT_TRUE(mostrato) << "the second press closed the message";
        EXPECT_TRUE(chiusoDallUtente) << "the user's press after the interval answers it";
        t += 10 * intervallo;
    }
    // Its question answered by a double press (Enter twice, a double click
    // on Sì): the second press leaves the completion message that follows shown.
    for (const bool conClic : {false, true}) {
        SCOPED_TRACE(conClic ? "double click on the answer" : "Enter twice on the question");
        bool completamento = false;
        forms::eventi(f->cmdOk).Click = [&] {
            const ulong risposta = t + 3 * intervallo;   // the question read
            QMessageBox domanda(f);
            domanda.setText(u"Procede?"_s);
            QPushButton *si = domanda.addButton(u"Sì"_s, QMessageBox::YesRole);
            domanda.setDefaultButton(si);
            QTimer::singleShot(0, &domanda, [&, si] {
                if (conClic)
                    clic(si, risposta);
                else
                    tasto(si, Qt::Key_Return, u"\r"_s, risposta);
                if (domanda.isVisible())
                    domanda.reject();
            });
            domanda.exec();
            QMessageBox fatto(f);
            fatto.setText(u"Elaborazione completata."_s);
            QPushButton *ok = fatto.addButton(u"OK"_s, QMessageBox::AcceptRole);
            fatto.setDefaultButton(ok);
            QTimer::singleShot(0, &fatto, [&, ok] {
                if (conClic)
                    clic(ok, risposta + 150);
                else
                    tasto(ok, Qt::Key_Return, u"\r"_s, risposta + 60);
                QApplication::processEvents();
                completamento = fatto.isVisible();
                if (fatto.isVisible())
                    fatto.reject();
            });
            fatto.exec();
        };
        f->cmdOk->setFocus();
        tasto(f->cmdOk, Qt::Key_Space, u" "_s, t);
        EXPECT_TRUE(completamento) << "the second press closed the completion message";
        t += 10 * intervallo;
    }
    // Once the command has returned, a quick press elsewhere is the user's.
    int rapide = 0;
    forms::eventi(f->cmdOk).Click = [&] { ++rapide; };
    f->cmdOk->setFocus();
    tasto(f->cmdOk, Qt::Key_Space, u" "_s, t);
    f->txtCodice->setFocus();
    tasto(f->txtCodice, Qt::Key_A, u"a"_s, t + 90);
    EXPECT_EQ(rapide, 1);
    EXPECT_EQ(f->txtCodice->text(), u"a"_s);
    f->Unload();
    QApplication::processEvents();
}

// A command whose question ("Vuoi cancellare?", "No" the default) is the
// toolkit's message box, and a quick clerk who types on before reading it:
// the repeat of the press that ran the command (its key again, the second
// click of a double click) reaches nothing; every other key reaches the
// question in the order typed, within the double-click interval or after it,
// and a press after one of them is the user's own, whatever its key. The
// question is answered once, by the button the keys moved to, or by the
// letter its answer marks ("&Sì", "&No"), alone or with Alt, in either case;
// a letter no answer marks does nothing, and reaches no button of the window
// under the question.
TEST_F(Forms, OnlyTheRepeatOfThePressIsHeldBackFromTheCommandsQuestion)
{
    forms::Prompter *prima = forms::setPrompter(nullptr);
    auto *f = new Finestra;
    auto *stampa = new QPushButton(u"&Stampa"_s, f);
    f->layout()->addWidget(stampa);
    int esecuzioni = 0, risposta = 0, stampe = 0;
    forms::eventi(stampa).Click = [&] { ++stampe; };
    forms::eventi(f->cmdOk).Click = [&] {
        ++esecuzioni;
        risposta = forms::MsgBox(u"Vuoi cancellare?"_s, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, u"Prova"_s);
    };
    forms::ComandoUnaVolta(f->cmdOk);
    f->Show();
    QApplication::processEvents();
    const auto alt = [](int key, ulong t) { return TastoRapido{key, Qt::AltModifier, t}; };
    const auto tasto = [](int key, ulong t, Qt::KeyboardModifiers m = {}) { return TastoRapido{key, m, t}; };
    const struct {
        const char *caso;
        TastoRapido pressione;               // the press that runs the command (0: a click on it)
        QList<TastoRapido> dopo;             // the clerk's next keys, the times after it
        int risposta = forms::vbYes;         // the answer they give
        const char *pulsante = "&Ok";        // the command's caption
    } casi[] = {
        {"Alt+O, Alt+O, Left, Enter", alt(Qt::Key_O, 0), {alt(Qt::Key_O, 60), tasto(Qt::Key_Left, 120), tasto(Qt::Key_Return, 200)}},
        {"Alt+O, Left, Enter after the interval", alt(Qt::Key_O, 0), {tasto(Qt::Key_Left, 100), tasto(Qt::Key_Return, 700)}},
        {"Enter, Enter, Tab, space", tasto(Qt::Key_Return, 0), {tasto(Qt::Key_Return, 60), tasto(Qt::Key_Tab, 120), tasto(Qt::Key_Space, 200)}},
        {"space, space, Left, space", tasto(Qt::Key_Space, 0), {tasto(Qt::Key_Space, 60), tasto(Qt::Key_Left, 120), tasto(Qt::Key_Space, 200)}},
        {"double click, Left, Enter", tasto(0, 0), {tasto(0, 80), tasto(Qt::Key_Left, 150), tasto(Qt::Key_Return, 220)}},
        {"Enter, Left, Enter", tasto(Qt::Key_Return, 0), {tasto(Qt::Key_Left, 60), tasto(Qt::Key_Return, 120)}},
        {"Alt+O, Enter", alt(Qt::Key_O, 0), {tasto(Qt::Key_Return, 60)}, forms::vbNo},
        {"Alt+O, Escape", alt(Qt::Key_O, 0), {tasto(Qt::Key_Escape, 60)}, forms::vbNo},
        {"Alt+O, S", alt(Qt::Key_O, 0), {tasto(Qt::Key_S, 60)}},
        {"Alt+O, Shift+S", alt(Qt::Key_O, 0), {tasto(Qt::Key_S, 60, Qt::ShiftModifier)}},
        {"Alt+O, Alt+S", alt(Qt::Key_O, 0), {alt(Qt::Key_S, 60)}},
        {"Alt+O, N", alt(Qt::Key_O, 0), {tasto(Qt::Key_N, 60)}, forms::vbNo},
        {"Alt+O, Alt+N", alt(Qt::Key_O, 0), {alt(Qt::Key_N, 60)}, forms::vbNo},
        {"Alt+O, A, Alt+O, Ctrl+S, Left, Enter", alt(Qt::Key_O, 0),
         {tasto(Qt::Key_A, 60), alt(Qt::Key_O, 120), tasto(Qt::Key_S, 180, Qt::ControlModifier), tasto(Qt::Key_Left, 240),
          tasto(Qt::Key_Return, 300)}},
        // The command's access key is an answer's too: its repeat is held
        // back, the user's next press answers.
        {"Alt+N, Alt+N, Alt+S", alt(Qt::Key_N, 0), {alt(Qt::Key_N, 60), alt(Qt::Key_S, 120)}, forms::vbYes, "&Nuovo"},
        {"Alt+N, Alt+N, N after the interval", alt(Qt::Key_N, 0), {alt(Qt::Key_N, 60), tasto(Qt::Key_N, 700)}, forms::vbNo, "&Nuovo"},
        {"Alt+S, Alt+S, Escape", alt(Qt::Key_S, 0), {alt(Qt::Key_S, 60), tasto(Qt::Key_Escape, 120)}, forms::vbNo, "&Salva"},
    };
    ulong t = 7000000;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        esecuzioni = risposta = stampe = 0;
        f->cmdOk->setText(QString::fromUtf8(c.pulsante));
        QWidget *fuoco = c.pressione.modificatori & Qt::AltModifier ? static_cast<QWidget *>(f->txtCodice) : f->cmdOk;
        f->activateWindow();
        fuoco->setFocus();
        QApplication::processEvents();
        QList<TastoRapido> dopo = c.dopo;
        for (TastoRapido &k : dopo)
            k.tempo += t;
        TastiAllaModale impiegato(dopo);
        if (c.pressione.key == 0)
            ClicAlTempo(f->cmdOk, t);
        else
            TastoAlTempo(c.pressione.key, c.pressione.modificatori, t, fuoco);
        EXPECT_TRUE(impiegato.finiti()) << "the question never came";
        EXPECT_FALSE(impiegato.rimastaAperta) << "keys held back from the question";
        EXPECT_EQ(esecuzioni, 1);
        EXPECT_EQ(risposta, c.risposta) << "the button the keys moved to";
        EXPECT_EQ(stampe, 0) << "a key of the question pressed the window's button";
        t += 100000;
    }
    f->Unload();
    QApplication::processEvents();
    forms::setPrompter(prima);
}

// A command that asks twice ("Vuoi cancellare?", then "Vuoi salvare?" with
// "Annulla"): the letter of an answer answers at once, so that the key typed
// right after it reaches the next question, never the one answered; the
// repeat of that letter (the same key again within the double-click
// interval) is held back from the next question, any other key reaches it.
// "Annulla" takes no letter: Escape gives it, as before.
TEST_F(Forms, AnAnswersLetterAnswersAtOnceAndItsRepeatIsHeldBack)
{
    forms::Prompter *prima = forms::setPrompter(nullptr);
    auto *f = new Finestra;
    f->cmdOk->setText(u"&Ok"_s);
    QList<int> risposte;
    forms::eventi(f->cmdOk).Click = [&] {
        risposte << forms::MsgBox(u"Vuoi cancellare?"_s, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, u"Prova"_s);
        if (risposte.constLast() == forms::vbYes)
            risposte << forms::MsgBox(u"Vuoi salvare?"_s, forms::vbQuestion | forms::vbYesNoCancel, u"Prova"_s);
    };
    forms::ComandoUnaVolta(f->cmdOk);
    f->Show();
    QApplication::processEvents();
    const auto tasto = [](int key, ulong t, Qt::KeyboardModifiers m = {}) { return TastoRapido{key, m, t}; };
    const struct {
        const char *caso;
        QList<TastoRapido> dopo;             // the clerk's keys after Alt+O, the times after it
        QList<int> risposte;
    } casi[] = {
        {"S, Enter at once", {tasto(Qt::Key_S, 700), tasto(Qt::Key_Return, 710)}, {forms::vbYes, forms::vbYes}},
        {"S, N at once", {tasto(Qt::Key_S, 700), tasto(Qt::Key_N, 710)}, {forms::vbYes, forms::vbNo}},
        {"S, S, Escape", {tasto(Qt::Key_S, 700), tasto(Qt::Key_S, 760), tasto(Qt::Key_Escape, 820)}, {forms::vbYes, forms::vbCancel}},
        {"Alt+S, Alt+S, A, Alt+A, N", {tasto(Qt::Key_S, 700, Qt::AltModifier), tasto(Qt::Key_S, 760, Qt::AltModifier),
                                       tasto(Qt::Key_A, 820), tasto(Qt::Key_A, 880, Qt::AltModifier), tasto(Qt::Key_N, 940)},
         {forms::vbYes, forms::vbNo}},
    };
    ulong t = 9000000;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        risposte.clear();
        f->activateWindow();
        f->txtCodice->setFocus();
        QApplication::processEvents();
        QList<TastoRapido> dopo = c.dopo;
        for (TastoRapido &k : dopo)
            k.tempo += t;
        TastiAllaModale impiegato(dopo);
        TastoAlTempo(Qt::Key_O, Qt::AltModifier, t, f->txtCodice);
        EXPECT_TRUE(impiegato.finiti()) << "keys left over: a question never came";
        EXPECT_FALSE(impiegato.rimastaAperta) << "keys held back from the question";
        EXPECT_EQ(risposte, c.risposte);
        EXPECT_EQ(impiegato.chiuse, QStringList()) << "a question left for the test to close";
        t += 100000;
    }
    f->Unload();
    QApplication::processEvents();
    forms::setPrompter(prima);
}

// A question answered by its letter and the box that asks next typed into
// at once, as a new company's first login asks its password: the same letter
// typed at an ordinary pace goes into the box; a bounce of the answer's key
// (sooner than anyone types on purpose) does not. The same letter within the
// double-click interval answers no second question. Keys come as on a
// screen: to the window first.
TEST_F(Forms, TheAnswersLetterTypedOnAtAnOrdinaryPaceGoesIntoTheNextBox)
{
    forms::Prompter *prima = forms::setPrompter(nullptr);
    auto *f = new Finestra;
    f->cmdOk->setText(u"&Ok"_s);
    QList<int> risposte;
    QString parola;
    bool chiediParola = true;
    forms::eventi(f->cmdOk).Click = [&] {
        risposte << forms::MsgBox(u"Vuoi continuare?"_s, forms::vbQuestion | forms::vbYesNo, u"Prova"_s);
        if (chiediParola)
            parola = forms::InputPassword(u"Password"_s, u"Prova"_s);
        else
            risposte << forms::MsgBox(u"Vuoi salvare?"_s, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, u"Prova"_s);
    };
    forms::ComandoUnaVolta(f->cmdOk);
    f->Show();
    QApplication::processEvents();
    const auto s = [](ulong t) { return TastoRapido{Qt::Key_S, {}, t}; };
    const auto tasto = [](int key, ulong t) { return TastoRapido{key, {}, t}; };
    const struct {
        const char *caso;
        QList<TastoRapido> dopo;             // the times after Alt+O; the first key answers
        QString parola;                      // the box's text; none: a second question
        QList<int> risposte;
    } casi[] = {
        {"S, S at 150", {s(700), s(850), tasto(Qt::Key_E, 970), tasto(Qt::Key_Return, 1300)}, u"se"_s, {forms::vbYes}},
        {"S, S at 250", {s(700), s(950), tasto(Qt::Key_E, 1070), tasto(Qt::Key_Return, 1300)}, u"se"_s, {forms::vbYes}},
        {"S, S at 350", {s(700), s(1050), tasto(Qt::Key_E, 1170), tasto(Qt::Key_Return, 1400)}, u"se"_s, {forms::vbYes}},
        {"S, S at 40, S at 160", {s(700), s(740), s(860), tasto(Qt::Key_E, 980), tasto(Qt::Key_Return, 1300)}, u"se"_s,
         {forms::vbYes}},
        {"S, S at 80, E", {s(700), s(780), tasto(Qt::Key_E, 900), tasto(Qt::Key_Return, 1300)}, u"e"_s, {forms::vbYes}},
        {"S, S at 250 to a question, N", {s(700), s(950), tasto(Qt::Key_N, 1100)}, QString(), {forms::vbYes, forms::vbNo}},
    };
    ulong t = 19000000;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        risposte.clear();
        parola.clear();
        chiediParola = !c.parola.isNull();
        f->activateWindow();
        f->txtCodice->setFocus();
        QApplication::processEvents();
        QList<TastoRapido> dopo = c.dopo;
        for (TastoRapido &k : dopo)
            k.tempo += t;
        TastiAllaModale impiegato(dopo, true);
        TastoAllaFinestra(Qt::Key_O, Qt::AltModifier, t);
        EXPECT_TRUE(impiegato.finiti()) << "keys left over: a question never came";
        EXPECT_FALSE(impiegato.rimastaAperta) << "keys held back from the box";
        EXPECT_EQ(risposte, c.risposte);
        if (chiediParola) {
            EXPECT_EQ(parola, c.parola);
        }
        EXPECT_EQ(impiegato.chiuse, QStringList()) << "a box left for the test to close";
        t += 100000;
    }
    f->Unload();
    QApplication::processEvents();
    forms::setPrompter(prima);
}

// A window of fields in a scrolling panel taller than the window: a code
// field at its top, then far apart a list, a spin box, a tab strip and a
// scroll bar of the window's own (a number of copies), each with values the
// wheel would turn.
class FinestraConPannello : public forms::Form {
public:
    FinestraConPannello() : Form(u"frmPannello"_s)
    {
        auto *pannello = new QScrollArea(this);
        pannello->setObjectName(u"vsSfondo"_s);
        auto *sfondo = new QWidget;
        sfondo->setFixedSize(360, 2400);
        txtCodice = new QLineEdit(sfondo);
        txtCodice->setGeometry(10, 10, 120, 24);
        cmbLista = new QComboBox(sfondo);
        cmbLista->addItems({u"Su carta bianca"_s, u"Su moduli"_s, u"Parametrica"_s});
        cmbLista->setGeometry(10, 500, 200, 24);
        spnNumero = new QSpinBox(sfondo);
        spnNumero->setRange(0, 99);
        spnNumero->setValue(5);
        spnNumero->setGeometry(10, 1000, 80, 24);
        tabSchede = new QTabBar(sfondo);
        for (const QString &t : {u"Uno"_s, u"Due"_s, u"Tre"_s})
            tabSchede->addTab(t);
        tabSchede->setGeometry(10, 1500, 240, 28);
        vscCopie = new QScrollBar(Qt::Vertical, sfondo);
        vscCopie->setRange(0, 100);
        vscCopie->setValue(50);
        vscCopie->setGeometry(10, 2000, 18, 60);
        pannello->setWidget(sfondo);
        auto *v = new QVBoxLayout(this);
        v->addWidget(pannello);
        resize(400, 300);
    }
    QScrollArea *pannello() const { return findChild<QScrollArea *>(u"vsSfondo"_s); }
    // What the wheel would change, control by control.
    QList<int> valori() const
    {
        return {cmbLista->currentIndex(), spnNumero->value(), tabSchede->currentIndex(), vscCopie->value()};
    }
    QLineEdit *txtCodice;
    QComboBox *cmbLista;
    QSpinBox *spnNumero;
    QTabBar *tabSchede;
    QScrollBar *vscCopie;
};

// The wheel over a list, a spin box, a tab strip or a window's own scroll
// bar without the focus changes nothing and takes no focus: the turn goes
// on to the panel, which scrolls. The control that has the focus turns by
// the wheel as ever. The wheel comes as on a screen, to the window.
TEST_F(Forms, TheWheelTurnsOnlyTheControlThatHasTheFocus)
{
    FinestraConPannello f;
    f.show();
    QApplication::setActiveWindow(&f);
    QScrollBar *barra = f.pannello()->verticalScrollBar();
    const QList<QWidget *> controlli{f.cmbLista, f.spnNumero, f.tabSchede, f.vscCopie};
    for (QWidget *c : controlli) {
        SCOPED_TRACE(c->metaObject()->className());
        f.txtCodice->setFocus();
        f.pannello()->ensureWidgetVisible(c, 0, 100);
        QApplication::processEvents();
        const QList<int> prima = f.valori();
        const int scorso = barra->value();
        RotellaAllaFinestra(c, c->rect().center(), 1);
        EXPECT_EQ(f.valori(), prima);
        EXPECT_GT(barra->value(), scorso) << "the panel did not scroll";
        EXPECT_EQ(QApplication::focusWidget(), f.txtCodice);
        // Focused, the control turns.
        c->setFocus();
        f.pannello()->ensureWidgetVisible(c, 0, 100);
        QApplication::processEvents();
        const int fermo = barra->value();
        RotellaAllaFinestra(c, c->rect().center(), c == f.spnNumero || c == f.vscCopie ? -1 : 1);
        EXPECT_NE(f.valori(), prima) << "the control with the focus did not turn";
        EXPECT_EQ(barra->value(), fermo);
    }
}

// The pointer resting on the panel while the wheel reads on to its end: the
// controls that pass under it change nothing.
TEST_F(Forms, TheWheelReadsThePanelToItsEndChangingNothing)
{
    FinestraConPannello f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.txtCodice->setFocus();
    QApplication::processEvents();
    const QList<int> prima = f.valori();
    QScrollBar *barra = f.pannello()->verticalScrollBar();
    QWidget *vista = f.pannello()->viewport();
    RotellaAllaFinestra(vista, QPoint(60, vista->height() / 2), 60);
    EXPECT_EQ(barra->value(), barra->maximum());
    EXPECT_EQ(f.valori(), prima);
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodice);
    RotellaAllaFinestra(vista, QPoint(60, vista->height() / 2), -60);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(f.valori(), prima);
}

// The mnemonic of a control of a window a modal window covers does not reach
// it, as the window system gives that window no key: the toolkit's shortcut
// event is held back; without the modal window it arrives.
TEST_F(Forms, AShortcutNeverReachesAWindowAModalOneCovers)
{
    class Scorciatoia : public QWidget {
    public:
        explicit Scorciatoia(QWidget *p) : QWidget(p) { id = grabShortcut(QKeySequence(Qt::AltModifier | Qt::Key_O)); }
        int id = 0, ricevute = 0;
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(e)->shortcutId() == id)
                ++ricevute;
            return QWidget::event(e);
        }
    };
    auto *f = new Finestra;
    auto *w = new Scorciatoia(f);
    f->Show();
    QApplication::processEvents();
    const auto scorciatoia = [w] {
        QShortcutEvent e(QKeySequence(Qt::AltModifier | Qt::Key_O), w->id);
        QApplication::sendEvent(w, &e);
    };
    {
        QDialog modale;
        modale.setWindowModality(Qt::ApplicationModal);
        auto *campo = new QLineEdit(&modale);
        modale.show();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeModalWidget(), &modale);
        scorciatoia();
        EXPECT_EQ(w->ricevute, 0);
        // The modal window's own controls still take their shortcuts.
        class Propria : public QWidget {
        public:
            using QWidget::QWidget;
            int ricevute = 0;
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::Shortcut)
                    ++ricevute;
                return QWidget::event(e);
            }
        } propria(campo);
        QShortcutEvent e(QKeySequence(Qt::AltModifier | Qt::Key_P), 0);
        QApplication::sendEvent(&propria, &e);
        EXPECT_EQ(propria.ricevute, 1);
    }
    QApplication::processEvents();
    scorciatoia();
    EXPECT_EQ(w->ricevute, 1);
    f->Unload();
    QApplication::processEvents();
}

// A child window of thirty fields in a scrolling panel whose view shows a
// few of them, in a main window.
class FinestraLunga {
public:
    FinestraLunga()
    {
        area = new QMdiArea(&principale);
        principale.setCentralWidget(area);
        f = new forms::Form(QStringLiteral("frmLunga"));
        pannello = new QScrollArea(f);
        pannello->setWidgetResizable(true);
        pannello->setFocusPolicy(Qt::NoFocus);
        auto *contenuto = new QWidget;
        auto *colonna = new QVBoxLayout(contenuto);
        for (int i = 0; i < 30; ++i) {
            campi << new QLineEdit(contenuto);
            campi.last()->setObjectName(QStringLiteral("txtCampo(%1)").arg(i));
            colonna->addWidget(campi.last());
        }
        pannello->setWidget(contenuto);
        (new QVBoxLayout(f))->addWidget(pannello);
        f->Load();
        sw = area->addSubWindow(f);
        sw->resize(300, 220);
        sw->show();
        principale.resize(800, 600);
        principale.show();
        principale.activateWindow();
        QApplication::processEvents();
    }
    // The field whole inside the panel's view.
    bool inVista(const QWidget *w) const
    {
        return pannello->viewport()->rect().contains(QRect(w->mapTo(pannello->viewport(), QPoint(0, 0)), w->size()));
    }
    QMainWindow principale;
    QMdiArea *area;
    QMdiSubWindow *sw;
    forms::Form *f;
    QScrollArea *pannello;
    QList<QLineEdit *> campi;
};

// The focus brought by Tab, Shift+Tab and the program is in view; a key
// typed while the user scrolled the view elsewhere brings its field back
// into view before it lands (Shift or Control alone do not); a click leaves
// the view as it is.
TEST_F(Forms, AScrolledWindowKeepsTheFocusedFieldInView)
{
    FinestraLunga l;
    QScrollBar *barra = l.pannello->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    l.campi[0]->setFocus(Qt::OtherFocusReason);
    for (int i = 1; i < l.campi.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), l.campi[i]);
        EXPECT_TRUE(l.inVista(l.campi[i])) << i;
    }
    for (int i = l.campi.size() - 2; i >= 0; i -= 7) {
        barra->setValue(barra->maximum());
        l.campi[i + 1]->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(l.campi[i + 1], Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), l.campi[i]);
        EXPECT_TRUE(l.inVista(l.campi[i])) << i;
    }
    barra->setValue(barra->maximum());
    l.campi[2]->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(l.inVista(l.campi[2])) << "the program's focus";

    barra->setValue(barra->maximum());
    ASSERT_FALSE(l.inVista(l.campi[2]));
    for (Qt::Key solo : {Qt::Key_Shift, Qt::Key_Control}) {
        QTest::keyClick(l.campi[2], solo);
        EXPECT_EQ(barra->value(), barra->maximum());
    }
    QTest::keyClicks(l.campi[2], QStringLiteral("A"));
    EXPECT_EQ(l.campi[2]->text(), QStringLiteral("A"));
    EXPECT_TRUE(l.inVista(l.campi[2])) << "typed where the user sees it";
    EXPECT_TRUE(forms::InteroInVista(l.campi[2]));

    // A click on a field the view cuts leaves the view where it is.
    barra->setValue(l.campi[10]->mapTo(l.pannello->widget(), QPoint(0, l.campi[10]->height() / 2)).y());
    const int vista = barra->value();
    QTest::mouseClick(l.campi[10], Qt::LeftButton, {}, QPoint(5, l.campi[10]->height() - 3));
    EXPECT_EQ(QApplication::focusWidget(), l.campi[10]);
    EXPECT_EQ(barra->value(), vista);
    EXPECT_FALSE(forms::InteroInVista(l.campi[10]));
}

// Maximised and restored, a child window keeps the focus in its field, with
// its selection, and no field is entered, checked or left by it: the moves
// of the focus while the window hides and shows again are the window's own.
TEST_F(Forms, MaximisingAChildWindowEntersAndLeavesNoField)
{
    FinestraLunga l;
    l.campi[3]->setText(QStringLiteral("12"));
    l.campi[3]->setFocus(Qt::OtherFocusReason);
    l.campi[3]->selectAll();
    QApplication::processEvents();
    QStringList eventi;
    for (QLineEdit *c : l.campi) {
        forms::Eventi &e = forms::eventi(c);
        e.GotFocus = [&eventi, c] { eventi << u"GotFocus "_s + c->objectName(); };
        e.LostFocus = [&eventi, c] { eventi << u"LostFocus "_s + c->objectName(); };
        e.Validate = [&eventi, c](bool &) { eventi << u"Validate "_s + c->objectName(); };
    }
    l.sw->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), l.campi[3]);
    l.sw->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), l.campi[3]);
    EXPECT_TRUE(eventi.isEmpty()) << eventi.join(u", "_s).toStdString();
    EXPECT_TRUE(l.inVista(l.campi[3]));
    // The number selected to be typed over still is.
    QTest::keyClicks(l.campi[3], QStringLiteral("7"));
    EXPECT_EQ(l.campi[3]->text(), QStringLiteral("7"));
}

// Another window opened, and the user going back and forth, leave the field
// of the one and enter that of the other whether the windows are maximised
// or not: the main window maximises the window coming to the front and
// restores the other, and those state changes are no reason to skip them.
TEST_F(Forms, MovingBetweenMaximisedWindowsLeavesAndEntersTheirFields)
{
    for (const bool massimizzate : {false, true}) {
        SCOPED_TRACE(massimizzate ? "maximised" : "normal");
        FinestraLunga l;
        l.campi[3]->setFocus(Qt::OtherFocusReason);
        if (massimizzate)
            l.sw->showMaximized();
        QApplication::processEvents();
        QStringList eventi;
        const auto registra = [&eventi](QWidget *c, const QString &finestra) {
            forms::Eventi &e = forms::eventi(c);
            e.GotFocus = [&eventi, c, finestra] { eventi << finestra + u" GotFocus "_s + c->objectName(); };
            e.LostFocus = [&eventi, c, finestra] { eventi << finestra + u" LostFocus "_s + c->objectName(); };
        };
        for (QLineEdit *c : l.campi)
            registra(c, u"A"_s);
        auto *b = new Finestra(QStringLiteral("frmB"));
        registra(b->txtCodice, u"B"_s);
        registra(b->txtDes, u"B"_s);
        b->Load();
        QMdiSubWindow *swb = l.area->addSubWindow(b);
        swb->show();
        QApplication::processEvents();
        EXPECT_EQ(swb->isMaximized(), massimizzate);
        EXPECT_EQ(QApplication::focusWidget(), b->txtCodice);
        l.area->setActiveSubWindow(l.sw);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), l.campi[3]);
        EXPECT_EQ(eventi.join(u", "_s).toStdString(),
                  "A LostFocus txtCampo(3), B GotFocus txtCodice, B LostFocus txtCodice, A GotFocus txtCampo(3)");
    }
}

// A message box is as wide as its title, which the window manager writes in
// a bold font beside its own buttons.
TEST_F(Forms, AMessageBoxShowsItsWholeTitle)
{
    forms::Prompter *prima = forms::setPrompter(nullptr);
    const QString titolo = QStringLiteral("GENERAZIONE AUTOMATICA FATTURE DIFFERITE");
    int larghezza = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                larghezza = box->width();
                box->accept();
            }
    });
    forms::MsgBox(QStringLiteral("Fatto."), forms::vbOKOnly, titolo);
    forms::setPrompter(prima);
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    EXPECT_GT(larghezza, QFontMetrics(grassetto).horizontalAdvance(titolo) + 100);
}

TEST_F(Forms, TheHourglassIsOneStateNotACount)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::setMousePointer(forms::vbHourglass);
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    forms::setMousePointer(forms::vbDefault);
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST(KeyCodes, AsTheRuntimeNumbersThem)
{
    const struct { int qt; Qt::KeyboardModifiers m; int code; } casi[] = {
        {Qt::Key_F4, {}, 115}, {Qt::Key_F5, {}, 116}, {Qt::Key_Return, {}, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27}, {Qt::Key_A, {}, 65}, {Qt::Key_5, {}, 53}, {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Delete, {}, 46}, {Qt::Key_Down, {}, 40}, {Qt::Key_PageUp, {}, 33}, {Qt::Key_Minus, Qt::KeypadModifier, 109},
    };
    for (const auto &c : casi)
        EXPECT_EQ(forms::keyCodeOf(c.qt, c.m), c.code) << c.qt;
}

TEST(Prompter, ScriptedInputBoxesShareOneQueueAndKnowTheirKind)
{
    forms::ScriptedPrompter p;
    p.answerInput(QStringLiteral("uno"));
    bool cancelled = true;
    EXPECT_EQ(forms::InputPassword(QStringLiteral("Password:"), {}, &cancelled), QStringLiteral("uno"));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(forms::InputBox(QStringLiteral("Nome:"), {}, {}, &cancelled), QString());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(p.shown[0].style, forms::ScriptedPrompter::kInputPassword);
    EXPECT_EQ(p.shown[1].style, forms::ScriptedPrompter::kInputBox);
}

// Enter on a message box presses the default button its style names (the
// first when it names none); a scripted Enter (kInvio) answers the same, so
// that a test of a question answered by Enter reads the style as the box
// does.
TEST_F(Forms, EnterAnswersAMessageBoxWithItsDefaultButtonShownOrScripted)
{
    const struct {
        int stile;
        int risposta;
    } casi[] = {
        {forms::vbYesNo, forms::vbYes},
        {forms::vbYesNo | forms::vbDefaultButton2, forms::vbNo},
        {forms::vbYesNoCancel | forms::vbDefaultButton3, forms::vbCancel},
        {forms::vbOKCancel | forms::vbDefaultButton2, forms::vbCancel},
        {forms::vbAbortRetryIgnore | forms::vbDefaultButton2, forms::vbRetry},
        {forms::vbOKOnly | forms::vbDefaultButton2, forms::vbOK},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.stile);
        forms::Prompter *prima = forms::setPrompter(nullptr);
        // Enter to the control of the box that has the focus, once it is shown.
        QTimer invio;
        invio.setInterval(5);
        QObject::connect(&invio, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible())
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        invio.start();
        EXPECT_EQ(forms::MsgBox(QStringLiteral("Vuoi togliere?"), forms::vbQuestion | c.stile, QStringLiteral("Prova")), c.risposta)
            << "shown";
        forms::setPrompter(prima);
        forms::ScriptedPrompter scriptato;
        scriptato.answer(forms::ScriptedPrompter::kInvio);
        EXPECT_EQ(forms::MsgBox(QStringLiteral("Vuoi togliere?"), forms::vbQuestion | c.stile, QStringLiteral("Prova")), c.risposta)
            << "scripted";
        ASSERT_EQ(scriptato.shown.size(), 1);
        EXPECT_EQ(scriptato.shown[0].style, forms::vbQuestion | c.stile);
    }
}
