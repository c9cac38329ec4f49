// The fields of a window as the user types, pastes and cuts into them with
// real keys: the length limit applies to what is typed, never to what the
// procedures write, and a paste goes through the same filters as the keys.
#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "fixture.h"
#include "forms.h"
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace MFC = ModFormattazioneCampi;

namespace {

// A window with one field of each kind, wired as the windows wire them.
class frmCampi : public forms::Form {
public:
    frmCampi() : forms::Form(QStringLiteral("frmCampi"))
    {
        auto *layout = new QFormLayout(this);
        auto campo = [&](const char *nome, int lunghezza) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QLatin1String(nome));
            e->setMaxLength(lunghezza);
            layout->addRow(QLatin1String(nome), e);
            return e;
        };
        auto box = [&](const char *nome, short decimali, int lunghezza) {
            auto *b = new ValutaBox(this);
            b->setObjectName(QLatin1String(nome));
            b->setDecimali(decimali);
            b->setMaxLength(lunghezza);
            layout->addRow(QLatin1String(nome), b);
            return b;
        };
        txtNumero = campo("txtNumero", 6);
        txtSerie = campo("txtSerie", 2);
        txtColli = campo("txtColli", 5);
        txtPeso = campo("txtPeso", 9);
        txtCambio = campo("txtCambio", 12);
        txtDescrizione = campo("txtDescrizione", 10);
        txtImporto = box("txtImporto", 2, 15);
        txtTotale = box("txtTotale", 2, 0);
        txtPezzi = box("txtPezzi", 0, 5);

        forms::eventi(txtNumero).KeyPress = [this](int &k) { MFC::KeyPress_Numeri(*txtNumero, k); };
        forms::eventi(txtSerie).KeyPress = [this](int &k) { MFC::KeyPress_SoloLettere(*txtSerie, k); };
        forms::Eventi &colli = forms::eventi(txtColli);
        colli.KeyPress = [this](int &k) { MFC::KeyPress_Interi(*txtColli, k); };
        colli.Change = [this] { MFC::Change_Interi(*txtColli); };
        colli.LostFocus = [this] { MFC::LostFocus_Interi(*txtColli); };
        for (QLineEdit *e : {txtPeso, txtCambio}) {
            forms::Eventi &ev = forms::eventi(e);
            ev.GotFocus = [e] { MFC::GotFocus_Decimali3(*e); };
            ev.KeyDown = [e](int &k, int) { MFC::KeyDown_Decimali3(*e, k); };
            ev.KeyPress = [e](int &k) { MFC::KeyPress_Decimali3(*e, k); };
            ev.LostFocus = [e] { MFC::LostFocus_Decimali3(*e); };
        }
    }
    QLineEdit *txtNumero, *txtSerie, *txtColli, *txtPeso, *txtCambio, *txtDescrizione;
    ValutaBox *txtImporto, *txtTotale, *txtPezzi;
};

class CampiDigitati : public testing::Test {
protected:
    static void SetUpTestSuite() { assicuraApplicazione(); }
    void SetUp() override
    {
        f = new frmCampi;
        f->Show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    void TearDown() override { f->Unload(); }

    // The box that takes the keys of a field (a numeric control's inner box).
    static QLineEdit *casella(QWidget *w)
    {
        auto *b = qobject_cast<BoxNumerico *>(w);
        return b ? b->txtValuta() : static_cast<QLineEdit *>(w);
    }
    void entra(QWidget *w)
    {
        casella(w)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Leaves the field for the description (the description for the number).
    void esci(QWidget *w)
    {
        (w == f->txtDescrizione ? f->txtNumero : f->txtDescrizione)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void incolla(QWidget *w, const QString &testo)
    {
        QGuiApplication::clipboard()->setText(testo);
        QTest::keyClick(casella(w), Qt::Key_V, Qt::ControlModifier);
    }
    static QString testo(QWidget *w) { return casella(w)->text(); }

    forms::ScriptedPrompter prompter;
    frmCampi *f = nullptr;
};

TEST_F(CampiDigitati, TheLimitIsOnWhatIsTypedNotOnWhatTheProceduresWrite)
{
    const struct {
        const char *caso;
        QWidget *campo;
        const char *iniziale;
        int caret;                   // -1: the text as the field's entering left it
        const char *tasti;
        const char *atteso;
        int beep;
    } casi[] = {
        {"integer, 5: the points are the field's own", f->txtColli, "", -1, "12345", "12.345", 0},
        {"integer, 5: a sixth digit", f->txtColli, "12.345", 6, "6", "12.345", 1},
        {"integer control, 5", f->txtPezzi, "", -1, "123456", "12.345", 1},
        {"3 decimals, 9: the rewrite is longer", f->txtPeso, "-123,456", 4, "7", "-1.237,456", 0},
        {"exchange rate, 12", f->txtCambio, "123.456,789", 7, "1", "1.234.561,789", 0},
        {"plain text, 10", f->txtDescrizione, "", -1, "abcdefghijk", "abcdefghij", 1},
    };
    for (const auto &c : casi) {
        casella(c.campo)->setText(QString::fromLatin1(c.iniziale));
        entra(c.campo);
        if (c.caret >= 0)
            casella(c.campo)->setCursorPosition(c.caret);
        prompter.clear();
        QTest::keyClicks(casella(c.campo), QString::fromLatin1(c.tasti));
        EXPECT_EQ(testo(c.campo), QString::fromLatin1(c.atteso)) << c.caso;
        EXPECT_EQ(prompter.beeps, c.beep) << c.caso;
        esci(c.campo);
    }
    EXPECT_TRUE(prompter.shown.isEmpty());

    // What a window writes is never cut, and leaving keeps the decimals.
    f->txtDescrizione->setText(QStringLiteral("Una descrizione lunga"));
    EXPECT_EQ(f->txtDescrizione->text(), QStringLiteral("Una descrizione lunga"));
    f->txtPeso->setText(QStringLiteral("1234567,5"));
    entra(f->txtPeso);
    esci(f->txtPeso);
    EXPECT_EQ(f->txtPeso->text(), QStringLiteral("1.234.567,500"));
}

// Enter and Escape are no characters a field's filter refuses while the
// window has a button for them: from every kind of field Enter presses the
// default button and Escape the cancel button, without a beep (Escape
// leaving the text as it was). Without a default button the digits-only filter refuses Enter.
TEST_F(CampiDigitati, EnterAndEscapeReachTheWindowsButtonsFromEveryField)
{
    QStringList premuti;
    const auto pulsante = [&](const char *nome) {
        auto *b = new QPushButton(QLatin1String(nome), f);
        b->setObjectName(QLatin1String(nome));
        f->layout()->addWidget(b);
        forms::eventi(b).Click = [&premuti, b] { premuti << b->objectName(); };
        return b;
    };
    f->ImpostaPulsanteDefault(pulsante("cmdOk"));
    f->ImpostaPulsanteCancel(pulsante("cmdAnnulla"));
    QApplication::processEvents();
    const QList<QWidget *> campi = {f->txtNumero, f->txtSerie, f->txtColli, f->txtPeso,
                                    f->txtImporto, f->txtPezzi, f->txtDescrizione};
    for (QWidget *campo : campi) {
        const std::string nome = campo->objectName().toStdString();
        for (const auto &[tasto, atteso] : {std::pair{Qt::Key_Return, "cmdOk"}, std::pair{Qt::Key_Escape, "cmdAnnulla"}}) {
            entra(campo);
            const QString prima = testo(campo);
            premuti.clear();
            prompter.clear();
            QTest::keyClick(casella(campo), tasto);
            QApplication::processEvents();
            EXPECT_EQ(premuti, QStringList{QLatin1String(atteso)}) << nome;
            EXPECT_EQ(prompter.beeps, 0) << nome << ' ' << atteso;
            if (tasto == Qt::Key_Escape) {
                EXPECT_EQ(testo(campo), prima) << nome;   // Enter leaves the field, which may rewrite it
            }
        }
    }
    f->ImpostaPulsanteDefault(nullptr);
    entra(f->txtNumero);
    premuti.clear();
    prompter.clear();
    QTest::keyClick(f->txtNumero, Qt::Key_Return);
    EXPECT_TRUE(premuti.isEmpty());
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(CampiDigitati, APasteGoesThroughTheFieldsFilter)
{
    const struct {
        const char *caso;
        QWidget *campo;
        const char *incollato;
        const char *atteso;          // the field was empty
        bool beep;
    } casi[] = {
        {"digits only", f->txtNumero, "12ab.5", "", true},
        {"digits only", f->txtNumero, "125\n", "125", false},
        {"letters only", f->txtSerie, "12ab.5", "", true},
        {"letters only", f->txtSerie, "ab", "ab", false},
        {"integer", f->txtColli, "1234", "1.234", false},
        {"integer", f->txtColli, "12ab", "", true},
        {"3 decimals, through the editor", f->txtPeso, "12,5", "12,500", false},
        {"amount, through the editor", f->txtImporto, "1234,5", "1.234,50", false},
        {"amount", f->txtImporto, "12ab", "", true},
        {"amount: a dot is refused", f->txtImporto, "12.5", "", true},
        {"plain text over its limit: up to it", f->txtDescrizione, "abcdefghijkl", "abcdefghij", true},
        {"plain text", f->txtDescrizione, "Rossi & C.", "Rossi & C.", false},
    };
    for (const auto &c : casi) {
        casella(c.campo)->clear();
        entra(c.campo);
        prompter.clear();
        incolla(c.campo, QString::fromLatin1(c.incollato));
        EXPECT_EQ(testo(c.campo), QString::fromLatin1(c.atteso)) << c.caso << ": " << c.incollato;
        EXPECT_EQ(prompter.beeps > 0, c.beep) << c.caso << ": " << c.incollato;
        esci(c.campo);
    }

    // A refused paste leaves the field as it was, its selection included.
    f->txtImporto->setText(QStringLiteral("15,00"));
    entra(f->txtImporto);
    incolla(f->txtImporto, QStringLiteral("9x"));
    EXPECT_EQ(f->txtImporto->Text(), QStringLiteral("15,00"));
    EXPECT_EQ(f->txtImporto->SelText(), QStringLiteral("15,00"));
}

TEST_F(CampiDigitati, CutAndUndoGoThroughTheFieldsKeys)
{
    // Cut: the selection to the clipboard, deleted as the Delete key deletes it.
    f->txtImporto->setText(QStringLiteral("1.234,50"));
    entra(f->txtImporto);
    QTest::keyClick(f->txtImporto->txtValuta(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f->txtImporto->Text(), QStringLiteral(",00")) << "the editor keeps the comma and the decimals";

    // Undo would bring back a text the filter never saw: refused where there is one.
    prompter.clear();
    entra(f->txtNumero);
    QTest::keyClicks(f->txtNumero, QStringLiteral("12"));
    QTest::keyClick(f->txtNumero, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f->txtNumero->text(), QStringLiteral("12"));
    EXPECT_EQ(prompter.beeps, 1);
    entra(f->txtDescrizione);
    QTest::keyClicks(f->txtDescrizione, QStringLiteral("ab"));
    QTest::keyClick(f->txtDescrizione, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f->txtDescrizione->text(), QString()) << "a free field undoes as usual";
}

TEST_F(CampiDigitati, AnAmountTooLargeIsAWrongValue)
{
    entra(f->txtTotale);
    QTest::keyClicks(f->txtTotale->txtValuta(), QString(19, QLatin1Char('9')));
    const QString scritto = f->txtTotale->Text();
    EXPECT_EQ(scritto, QStringLiteral("10.000.000.000.000.000.000,00"));
    esci(f->txtTotale);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Valore errato."), forms::vbExclamation, QStringLiteral("Attenzione")));
    EXPECT_EQ(f->txtTotale->Text(), scritto) << "the text is kept";
    QApplication::processEvents();
    EXPECT_TRUE(f->txtTotale->txtValuta()->hasFocus()) << "back into the field";

    // A large amount within the range reads back as it was typed.
    prompter.clear();
    f->txtTotale->setText(QString());
    entra(f->txtTotale);
    QTest::keyClicks(f->txtTotale->txtValuta(), QStringLiteral("900000000000,25"));
    esci(f->txtTotale);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(f->txtTotale->Text(), QStringLiteral("900.000.000.000,25"));
}

TEST_F(CampiDigitati, DecimalsTypedAfterALeadingComma)
{
    entra(f->txtImporto);
    QTest::keyClicks(f->txtImporto->txtValuta(), QStringLiteral(",57"));
    EXPECT_EQ(f->txtImporto->Text(), QStringLiteral("0,57"));
    entra(f->txtPeso);
    QTest::keyClicks(f->txtPeso, QStringLiteral(",577"));
    EXPECT_EQ(f->txtPeso->text(), QStringLiteral("0,577"));
    EXPECT_EQ(prompter.beeps, 0);
}

// The text box as the procedures see it, on boxes no window has shown: a
// limit Qt holds is lifted at once, so that what is written through it is
// never cut, and the limit for typing is the box's however late it is asked.
TEST(CasellaDiTesto, TheLimitIsLiftedAtOnceAndKeptForTyping)
{
    assicuraApplicazione();
    QLineEdit conLimite;
    conLimite.setMaxLength(4);
    auto c = CasellaDi(conLimite);
    ASSERT_TRUE(c);
    c->setText(QStringLiteral("123456"));
    EXPECT_EQ(conLimite.text(), QStringLiteral("123456"));
    EXPECT_EQ(c->MaxLength(), 4);

    QLineEdit impostato;
    forms::setMaxLength(impostato, 3);
    const auto d = CasellaDi(impostato);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->MaxLength(), 3);
    QLineEdit senza;
    EXPECT_EQ(CasellaDi(senza)->MaxLength(), 0);
}

} // namespace
