// Window-wide conventions: placement of child windows, the scrolling
// background panel.
#include "FunzioniComuniFinestre.h"
#include <gtest/gtest.h>

namespace {

// Each row states the whole rectangle expected, position and size. The cascade takes the highest x
// and the highest y separately, even from different windows, and adds the step: (50, 50), (350,
// 200) and (100, 650) give 350 + 300 = 650 across and 650 + 300 = 950 down. With no window open,
// or just one at the origin, the result starts at (50, 50).
TEST(PosizionaForm, CascadeAndSize)
{
    using FunzioniComuni::PosizioneFinestraFiglia;
    // Its 5000 x 4000 comes back unchanged where neither the resizing rule nor a whole layout
    // applies, as in the first rows and the last.
    const QRect finestra(0, 0, 5000, 4000);
    const struct {
        const char *caso;
        QList<QPoint> altre;
        QSize principale;
        bool ridimensionabile;
        // The panel widths in virtuali count just when this flag is set, and then they can narrow
        // the window but not widen it: with 8000 the width drops from 9670 to 8600, with 12000 it
        // stays 9670.
        bool adatta;
        QList<int> virtuali;
        QRect atteso;
        // At a main window of 20490 x 11520 a layout of 15000 x 9000 is given in full, even to a
        // fixed window; at 12000 x 9000 the same layout changes nothing. Rows that leave it out
        // pass an invalid QSize, and the sizable window then keeps 5000 x 4000 in the larger main
        // window.
        QSize intera = {};
        // Bounds for the whole layout. From x 350 a width of 20300 would end at 20650, past 20490,
        // so x goes back to 190; a width of 25000 cannot fit, so x is 0 and the width 20490.
        // Height is cut from the cascaded top, 9500 - 350 = 9150. A top at 7300 would leave 2200,
        // under half of 9500, so the window moves up to 9500 - 9000 = 500.
        QSize area = {};
        // Added to both coordinates of the cascade: a step of 450 after a window at (50, 50) gives
        // (500, 500).
        int passo = 300;
    } casi[] = {
        {"first window", {}, {12000, 9000}, false, false, {}, {50, 50, 5000, 4000}},
        {"cascade from the rightmost and lowest", {{50, 50}, {350, 200}, {100, 650}}, {12000, 9000}, false, false, {},
         {650, 950, 5000, 4000}},
        {"one at the origin counts as none", {{0, 0}}, {12000, 9000}, false, false, {}, {50, 50, 5000, 4000}},
        {"sizable in a wide main window", {}, {12000, 9000}, true, false, {}, {50, 50, 9670, 7400}},
        {"sizable in a narrow one", {}, {9000, 9000}, true, false, {}, {50, 50, 8600, 7400}},
        {"fitted to a narrower panel", {}, {12000, 9000}, true, true, {8000}, {50, 50, 8600, 7400}},
        {"a wider panel leaves it", {}, {12000, 9000}, true, true, {12000}, {50, 50, 9670, 7400}},
        {"not fitted without the flag", {}, {12000, 9000}, true, false, {8000}, {50, 50, 9670, 7400}},
        {"an 800x600 main window keeps the rule", {}, {12000, 9000}, true, false, {}, {50, 50, 9670, 7400}, {15000, 9000},
         {11800, 7000}},
        // A larger main window: the whole layout, as far as the area reaches.
        {"the whole layout", {}, {20490, 11520}, true, false, {}, {50, 50, 15000, 9000}, {15000, 9000}, {20490, 9500}},
        {"a fixed window too", {}, {20490, 11520}, false, false, {}, {50, 50, 6000, 3000}, {6000, 3000}, {20490, 9500}},
        {"cut by the area", {}, {20490, 11520}, true, false, {}, {0, 50, 20490, 9450}, {25000, 12000}, {20490, 9500}},
        // Whole in width (moved back left), from its cascaded top in height,
        // so that the title bars above it stay in view.
        {"wider than the area: at its left edge, cut", {{50, 50}}, {20490, 11520}, true, false, {}, {0, 350, 20490, 9150},
         {25000, 12000}, {20490, 9500}},
        {"moved back left to show whole", {{50, 50}}, {20490, 11520}, true, false, {}, {190, 350, 20300, 5000},
         {20300, 5000}, {20490, 9500}},
        {"moved up when less than half the area is left", {{50, 7000}}, {20490, 11520}, true, false, {},
         {350, 500, 15000, 9000}, {15000, 9000}, {20490, 9500}},
        {"a cascade step of a taller title bar", {{50, 50}}, {20490, 11520}, false, false, {}, {500, 500, 6000, 3000},
         {6000, 3000}, {20490, 9500}, 450},
        {"no panel fitting there", {}, {20490, 11520}, true, true, {8000}, {50, 50, 15000, 9000}, {15000, 9000},
         {20490, 9500}},
        {"no layout: its size", {}, {20490, 11520}, true, false, {}, {50, 50, 5000, 4000}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(PosizioneFinestraFiglia(c.altre, finestra, c.principale, c.ridimensionabile, c.adatta, c.virtuali,
                                          c.intera, c.area, c.passo),
                  c.atteso)
            << c.caso;
}

} // namespace

// --- The save prompt, the modes, the set-up

#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "fixture.h"
#include "forms.h"
#include "membri.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace MFC = ModFormattazioneCampi;

namespace {

class Anagrafica : public forms::Form, public forms::Registrabile {
public:
    // The caption matters: the save prompt is expected to carry it as its title.
    Anagrafica() : forms::Form(QStringLiteral("frmProva")) { setCaption(QStringLiteral("Prova")); }
    bool Modificato() const override { return modificato; }
    void setModificato(bool m) override { modificato = m; }
    bool Verifica_campi_obbligatori() override
    {
        ++verifiche;
        return completo;
    }
    bool Salva_Record() override
    {
        ++salvataggi;
        return salvato;
    }
    // Stays true in every row of the truth table, even where the flag passed to ChiediSalvataggio
    // is false, so those rows show that the argument decides whether to ask.
    bool modificato = true;
    bool completo = true;
    bool salvato = true;
    int verifiche = 0;
    int salvataggi = 0;
};

// The result answers "may the caller go on?". It is true when there is nothing to save, when the
// user drops the changes and when the save succeeds; it is false when the mandatory fields are
// incomplete or the save fails. The counters fix the order too: the check comes first, and a
// failed check means Salva_Record is not called.
TEST(ChiediSalvataggio, TruthTable)
{
    // Qt needs its application object before the first widget, and Anagrafica is one.
    assicuraApplicazione();
    const struct {
        bool modificato;
        // 0 stands for no answer queued, used in the row where no prompt may appear.
        int risposta;
        bool completo;
        bool salvato;
        bool atteso;
        int verifiche;
        int salvataggi;
    } casi[] = {
        {false, 0, true, true, true, 0, 0},                // nothing to ask
        {true, forms::vbNo, true, true, true, 0, 0},       // changes dropped
        {true, forms::vbYes, false, true, false, 1, 0},    // a mandatory field missing: stay
        {true, forms::vbYes, true, true, true, 1, 1},      // saved: go on
        {true, forms::vbYes, true, false, false, 1, 1},    // the save failed: stay on the unsaved data
    };
    for (const auto &c : casi) {
        forms::ScriptedPrompter prompter;
        if (c.risposta)
            prompter.answer(c.risposta);
        Anagrafica f;
        f.completo = c.completo;
        f.salvato = c.salvato;
        EXPECT_EQ(FunzioniComuni::ChiediSalvataggio(c.modificato, f), c.atteso)
            << c.modificato << " " << c.risposta << " " << c.completo << " " << c.salvato;
        EXPECT_EQ(f.verifiche, c.verifiche);
        EXPECT_EQ(f.salvataggi, c.salvataggi);
        // Without changes the user must not be disturbed at all: no message and no beep. The
        // checks below index shown[0], so this row has to leave the loop here.
        if (!c.modificato) {
            EXPECT_TRUE(prompter.shown.isEmpty());
            EXPECT_EQ(prompter.beeps, 0);
            continue;
        }
        // ASSERT rather than EXPECT, since the next lines read the first element and an empty list
        // would make that invalid.
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("I dati sono stati modificati.\rVuoi salvare?"));
        EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo);
        EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Prova"));
        EXPECT_EQ(prompter.beeps, 1);
    }
}

// A registry window: a key, its description, data fields, buttons.
class Modi : public DecimaliAzienda {
protected:
    static void SetUpTestSuite() { assicuraApplicazione(); }
    // The order of creation is part of the fixture: the list that Controlli returns is compared
    // with it name by name. Names matter as well, because the modes find the key and the exception
    // by object name.
    Modi()
    {
        auto campo = [this](const char *nome) {
            auto *e = new QLineEdit(&finestra);
            e->setObjectName(QLatin1String(nome));
            return e;
        };
        txtCodice = campo("txtCodice");
        txtDescrizione = campo("txtDescrizione");
        txtIndirizzo = campo("txtIndirizzo");
        txtCalcolato = campo("txtCalcolato");
        // Disabled before any test calls ImpostaControlliForm, so its stored state is "False" and
        // data entry has to leave it grey.
        txtCalcolato->setEnabled(false);
        txtImporto = new ValutaBox(&finestra);
        txtImporto->setObjectName(QStringLiteral("txtImporto"));
        txtPrezzo = new PrezzoBox(&finestra);
        txtPrezzo->setObjectName(QStringLiteral("txtPrezzo"));
        lblCod = new QLabel(QStringLiteral("Codice"), &finestra);
        lblCod->setObjectName(QStringLiteral("lblCod"));
        cmdOk = new QPushButton(&finestra);
        cmdOk->setObjectName(QStringLiteral("cmdOk"));
        cmdPre = new QPushButton(&finestra);
        cmdPre->setObjectName(QStringLiteral("cmdPre"));
        tvwGruppi = new QTreeWidget(&finestra);
        tvwGruppi->setObjectName(QStringLiteral("tvwGruppi"));
    }

    // Both halves are needed: a change of mode must set the state and the background together, and
    // either one alone would pass a control that looks editable but is not, or the reverse.
    // isEnabled() is also false when a parent is disabled, so a field in a disabled frame is not
    // bianco.
    bool bianco(QWidget *w) { return w->isEnabled() && MFC::ColoreSfondo(*w) == MFC::ColoreAbilitato(); }
    bool grigio(QWidget *w) { return !w->isEnabled() && MFC::ColoreSfondo(*w) == MFC::ColoreDisabilitato(); }

    // Owns the controls below through the Qt parent link, so the raw pointers need no delete and
    // are valid as long as the fixture lives.
    forms::Form finestra{QStringLiteral("frmProva")};
    QLineEdit *txtCodice, *txtDescrizione, *txtIndirizzo, *txtCalcolato;
    ValutaBox *txtImporto;
    PrezzoBox *txtPrezzo;
    QLabel *lblCod;
    QPushButton *cmdOk, *cmdPre;
    QTreeWidget *tvwGruppi;
};

// Walks the full cycle: the enabled states at load go into the Tags, key entry leaves the key and
// its description open, and data entry reads the Tags to bring each field back to its load state
// rather than simply enabling it.
TEST_F(Modi, KeyEntryThenDataEntryBackToTheLoadState)
{
    MFC::ImpostaControlliForm(finestra);
    EXPECT_EQ(forms::Tag(txtIndirizzo), QStringLiteral("True"));
    EXPECT_EQ(forms::Tag(txtCalcolato), QStringLiteral("False"));
    // Six text and numeric fields, one label, two buttons and the tree.
    EXPECT_EQ(MFC::Controlli(finestra).size(), 10) << "the inner box of a numeric control is not a control";

    txtIndirizzo->setText(QStringLiteral("Via Roma"));
    MFC::ModalitaChiave(QStringLiteral("txtCodice"), QStringLiteral("txtDescrizione"), finestra);
    // The window's own Tag tells the mode: empty in key entry, "DATI" in data entry.
    EXPECT_EQ(finestra.Tag(), QString());
    for (QWidget *w : {static_cast<QWidget *>(txtCodice), static_cast<QWidget *>(txtDescrizione)})
        EXPECT_TRUE(bianco(w)) << w->objectName().toStdString();
    for (QWidget *w : {static_cast<QWidget *>(txtIndirizzo), static_cast<QWidget *>(txtImporto)})
        EXPECT_TRUE(grigio(w)) << w->objectName().toStdString();
    EXPECT_EQ(txtIndirizzo->text(), QStringLiteral("Via Roma")) << "key entry keeps the texts";
    EXPECT_TRUE(lblCod->isEnabled());
    EXPECT_TRUE(cmdPre->isEnabled());
    EXPECT_FALSE(cmdOk->isEnabled());
    // The window is not shown in this test, so isVisible() would be false whatever the mode did;
    // isVisibleTo() asks whether the tree would appear with its window.
    EXPECT_FALSE(tvwGruppi->isVisibleTo(&finestra)) << "a tree is hidden, not greyed";

    // Overwrites the "True" stored at load. Data entry then finds no state to restore, and the
    // button stays disabled as key entry left it.
    forms::setTag(cmdOk, QStringLiteral("altro uso"));
    MFC::ModalitaDati(QStringLiteral("txtCodice"), QStringLiteral("txtDescrizione"), finestra);
    EXPECT_EQ(finestra.Tag(), QStringLiteral("DATI"));
    EXPECT_TRUE(grigio(txtCodice));
    // The label of the key follows the key: enabled in key entry, disabled with txtCodice in data
    // entry.
    EXPECT_FALSE(lblCod->isEnabled());
    EXPECT_TRUE(bianco(txtDescrizione)) << "the exception is left as it was";
    EXPECT_TRUE(bianco(txtIndirizzo));
    EXPECT_TRUE(bianco(txtImporto));
    EXPECT_TRUE(grigio(txtCalcolato)) << "disabled at load, disabled again";
    EXPECT_FALSE(cmdOk->isEnabled()) << "a Tag of another use is left alone";
    EXPECT_TRUE(tvwGruppi->isVisibleTo(&finestra));
}

// ImpostaControlliForm is not called, so the Tags hold no load states. Data entry then disables
// the key and its label and leaves the rest as found, whether that was disabled (txtIndirizzo) or
// enabled (txtDescrizione, cmdOk).
TEST_F(Modi, DataEntryWithoutStoredStatesTouchesOnlyTheKey)
{
    txtIndirizzo->setEnabled(false);
    MFC::ModalitaDati(QStringLiteral("txtCodice"), QString(), finestra);
    EXPECT_FALSE(txtCodice->isEnabled());
    EXPECT_FALSE(lblCod->isEnabled());
    EXPECT_FALSE(txtIndirizzo->isEnabled());
    EXPECT_TRUE(txtDescrizione->isEnabled());
    EXPECT_TRUE(cmdOk->isEnabled());
}

// DisabilitaDati first greys both numeric boxes, so the difference afterwards comes from
// ModalitaDatiPerTipo alone: it brings back the ValutaBox and the text fields but not the
// PrezzoBox.
TEST_F(Modi, DataEntryByKindLeavesTheOtherNumericControls)
{
    MFC::ImpostaControlliForm(finestra);
    MFC::DisabilitaDati(finestra);
    EXPECT_TRUE(grigio(txtPrezzo));
    EXPECT_TRUE(grigio(txtImporto));
    EXPECT_TRUE(lblCod->isEnabled()) << "lblCod stays";
    // No control of this window is named txtRiga, so the exception matches nothing here.
    MFC::ModalitaDatiPerTipo(QStringLiteral("txtCodice"), QStringLiteral("txtRiga"), 1, finestra);
    EXPECT_EQ(finestra.Tag(), QStringLiteral("DATI"));
    EXPECT_TRUE(grigio(txtCodice));
    EXPECT_TRUE(bianco(txtImporto));
    EXPECT_TRUE(grigio(txtPrezzo)) << "only ValutaBox among the numeric controls";
    EXPECT_TRUE(bianco(txtIndirizzo));
    EXPECT_TRUE(cmdOk->isEnabled());
}

// A printed document made read only with the focus in its first field: the
// focus leaves that field once, for a control left enabled, and enters none
// of the others on the way (their handlers, which a user passing through
// them would run, do not run).
TEST_F(Modi, DisablingTheDataEntersNoFieldOnTheWay)
{
    MFC::ImpostaControlliForm(finestra);
    QStringList entrati;
    // The list holds the fields the focus might pass through plus cmdOk. cmdPre is left out on
    // purpose: it is where the focus is expected to end, and entering it is legitimate.
    for (QWidget *w : std::initializer_list<QWidget *>{txtCodice, txtDescrizione, txtIndirizzo, txtImporto, cmdOk})
        forms::eventi(w).GotFocus = [&entrati, w] { entrati << w->objectName(); };
    finestra.show();
    // Keyboard focus exists only in an active window; without the wait setFocus might deliver no
    // event, and the test would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    txtCodice->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Drops the entry made by txtCodice when it took the focus above, so that what follows belongs
    // to DisabilitaDati.
    entrati.clear();
    MFC::DisabilitaDati(finestra);
    // Lets queued events run before the check, so that a handler called late is still caught.
    QApplication::processEvents();
    EXPECT_TRUE(entrati.isEmpty()) << entrati.join(u' ').toStdString();
    EXPECT_FALSE(txtCodice->isEnabled());
    EXPECT_TRUE(cmdPre->hasFocus());
}

TEST_F(Modi, AFieldInAFrameDisabledAtLoadComesBackWithItsFrame)
{
    // The frame is disabled while the window loads; its fields are not.
    auto *fraDati = new QGroupBox(&finestra);
    fraDati->setObjectName(QStringLiteral("fraDati"));
    auto *txtNote = new QPlainTextEdit(fraDati);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    // Moved from the window into the frame, so that a control made before the frame is covered as
    // well as txtNote, made inside it.
    txtIndirizzo->setParent(fraDati);
    fraDati->setEnabled(false);
    MFC::ImpostaControlliForm(finestra);
    // At this moment isEnabled() is false for the field, because its frame is off. The Tag must
    // record the field's own state instead; storing "False" would keep it grey for good after the
    // frame came back.
    EXPECT_EQ(forms::Tag(txtIndirizzo), QStringLiteral("True"));
    EXPECT_EQ(forms::Tag(fraDati), QStringLiteral("False"));

    MFC::ModalitaChiave(QStringLiteral("txtCodice"), QStringLiteral("txtDescrizione"), finestra);
    // The window turns the frame on itself, between the two modes. Without this the fields would
    // still be disabled through their parent and could not pass bianco, however well data entry
    // restored them.
    fraDati->setEnabled(true);
    MFC::ModalitaDati(QStringLiteral("txtCodice"), QStringLiteral("txtDescrizione"), finestra);
    EXPECT_TRUE(bianco(txtIndirizzo));
    EXPECT_TRUE(bianco(txtNote));
    EXPECT_TRUE(fraDati->isEnabled()) << "a frame is no field: the modes leave it as it is";
}

// What each control shows of the modes: its state, and its background.
QStringList statoDeiControlli(QWidget &finestra)
{
    // One line of text per control, so that two states of the whole window compare as lists and a
    // failure names the control that differs.
    QStringList r;
    for (QWidget *c : MFC::Controlli(finestra)) {
        // The background of a numeric control is that of its inner edit box, so the palette is
        // read there.
        auto *box = qobject_cast<BoxNumerico *>(c);
        const QPalette &p = (box ? box->txtValuta() : c)->palette();
        // WA_ForceDisabled is set when a widget is disabled itself, not through its parent, which
        // isEnabled() cannot tell apart. The Base colour is taken for the three palette groups, so
        // that a difference not visible in the current state still shows.
        r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(c->objectName())
                 .arg(c->isEnabled())
                 .arg(c->testAttribute(Qt::WA_ForceDisabled))
                 .arg(c->isVisibleTo(&finestra))
                 .arg(p.color(QPalette::Active, QPalette::Base).name(), p.color(QPalette::Inactive, QPalette::Base).name(),
                      p.color(QPalette::Disabled, QPalette::Base).name());
    }
    return r;
}

// A change of mode leaves alone what is still as the last one left it: what
// the window did to a control since, it does again, as the first change of
// mode on the window would.
TEST_F(Modi, AChangeOfModeRedoesWhatTheWindowChangedSince)
{
    auto *fraDati = new QGroupBox(&finestra);
    fraDati->setObjectName(QStringLiteral("fraDati"));
    auto *txtNote = new QLineEdit(fraDati);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    auto *lblNote = new QLabel(QStringLiteral("Note"), fraDati);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    // The states are stored while the frame and its fields are enabled, so the Tags start as
    // "True" for them.
    MFC::ImpostaControlliForm(finestra);
    finestra.show();
    // Rows run on the same window and build on one another: the frame disabled in one row is
    // enabled in the next, and a Tag turned to "False" is turned back. Their order must be kept.
    // Each row names the mode, the change made by the window behind the mode's back, and what must
    // hold once the same mode is applied again.
    const struct {
        const char *caso;
        bool dati;
        std::function<void()> cambia;
        std::function<bool()> atteso;
    } casi[] = {
        {"a field disabled by the window", true, [&] { txtIndirizzo->setEnabled(false); }, [&] { return bianco(txtIndirizzo); }},
        {"a field enabled in key mode", false, [&] { txtIndirizzo->setEnabled(true); }, [&] { return grigio(txtIndirizzo); }},
        {"a label enabled in key mode", false, [&] { lblNote->setEnabled(true); }, [&] { return !lblNote->isEnabled(); }},
        {"a button disabled", true, [&] { cmdOk->setEnabled(false); }, [&] { return cmdOk->isEnabled(); }},
        {"a background painted", true, [&] { MFC::ImpostaColoreSfondo(*txtIndirizzo, Qt::red); },
         [&] { return bianco(txtIndirizzo); }},
        {"a numeric box painted", true, [&] { MFC::ImpostaColoreSfondo(*txtImporto, Qt::red); },
         [&] { return bianco(txtImporto); }},
        {"a disabled one painted", false, [&] { MFC::ImpostaColoreSfondo(*txtImporto, Qt::red); },
         [&] { return grigio(txtImporto); }},
        {"the frame disabled", true, [&] { fraDati->setEnabled(false); }, [&] { return grigio(txtNote); }},
        {"the frame enabled again", true, [&] { fraDati->setEnabled(true); }, [&] { return bianco(txtNote); }},
        // Enabled again by the window while its frame is off: it must stay off
        // when the frame comes back.
        {"a field in a frame that is off enabled in key mode", false,
         [&] {
             fraDati->setEnabled(false);
             // Under a disabled frame this clears the field's own disabled mark, yet isEnabled()
             // goes on returning false. The row therefore checks WA_ForceDisabled, and the next
             // one turns the frame on to see the field still grey.
             txtNote->setEnabled(true);
         },
         [&] { return txtNote->testAttribute(Qt::WA_ForceDisabled); }},
        {"the frame back in key mode", false, [&] { fraDati->setEnabled(true); }, [&] { return grigio(txtNote); }},
        {"the focus on a field", true, [&] { txtIndirizzo->setFocus(); },
         [&] { return MFC::ColoreSfondo(*txtIndirizzo) == MFC::ColoreFocus(); }},
        {"the focus gone", true, [&] { txtDescrizione->setFocus(); }, [&] { return bianco(txtIndirizzo); }},
        {"a field's Tag turned", true, [&] { forms::setTag(txtNote, QStringLiteral("False")); },
         [&] { return grigio(txtNote); }},
        {"and back", true, [&] { forms::setTag(txtNote, QStringLiteral("True")); }, [&] { return bianco(txtNote); }},
        {"its Tag written again alike", true, [&] { forms::setTag(txtNote, QStringLiteral("TRUE")); },
         [&] { return bianco(txtNote); }},
        {"a Tag that keeps no state: left as the window set it", true,
         [&] {
             // A text that is neither true nor false, unlike "TRUE" in the row before, which is
             // read the same as "True". The field drops out of the modes' reach, so the disabling
             // on the next line has to last.
             forms::setTag(txtNote, QStringLiteral("Nota"));
             txtNote->setEnabled(false);
         },
         [&] { return !txtNote->isEnabled(); }},
        // A button held down is let go as it is disabled, as Qt does it.
        {"a button held down in key mode", false,
         [&] {
             // The button is off in key entry, so it must be enabled before it can be held down;
             // the mode then has to disable it and release it too.
             cmdOk->setEnabled(true);
             cmdOk->setDown(true);
         },
         [&] { return !cmdOk->isEnabled() && !cmdOk->isDown(); }},
    };
    // One object for the whole loop: it is the one that can remember what it left behind and skip
    // controls it believes unchanged, which is the behaviour under test.
    MFC::ModiFinestra modi({QStringLiteral("txtCodice")}, QStringLiteral("txtDescrizione"));
    const auto cambio = [&finestra = finestra](MFC::ModiFinestra &m, bool dati) { dati ? m.Dati(finestra) : m.Chiave(finestra); };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // Brings the window to the row's mode first, so that the second call repeats the same mode
        // and differs only by what cambia did in between.
        cambio(modi, c.dati);
        c.cambia();
        cambio(modi, c.dati);
        EXPECT_TRUE(c.atteso());
        const QStringList dopo = statoDeiControlli(finestra);
        // A fresh object has no earlier change of mode to rely on. Applying the same mode with it
        // must alter nothing: if a line differs, the remembering object skipped a control that it
        // should have set again.
        MFC::ModiFinestra primi({QStringLiteral("txtCodice")}, QStringLiteral("txtDescrizione"));
        cambio(primi, c.dati);
        EXPECT_EQ(statoDeiControlli(finestra), dopo);
    }
}

// A QPlainTextEdit is no QLineEdit, so the mode that goes by kind of control has to know it
// separately; otherwise a notes box greyed by DisabilitaDati would stay so.
TEST_F(Modi, NotesBoxesComeBackInDataEntryByKind)
{
    auto *txtNote = new QPlainTextEdit(&finestra);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    MFC::ImpostaControlliForm(finestra);
    MFC::DisabilitaDati(finestra);
    EXPECT_TRUE(grigio(txtNote));
    MFC::ModalitaDatiPerTipo(QStringLiteral("txtCodice"), QStringLiteral("txtRiga"), 1, finestra);
    EXPECT_TRUE(bianco(txtNote));
}

TEST_F(Modi, SetUpGivesDecimalsHeightsAndLinks)
{
    // A style sheet would take precedence over the palette colour set next.
    lblCod->setStyleSheet(QString());
    QPalette p = lblCod->palette();
    // The hexadecimal notation has blue in the high byte, so &HC00000 is red 0, green 0, blue
    // 0xC0.
    p.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));   // &HC00000
    lblCod->setPalette(p);
    // Second way for a label to count as a link: underlined already, in an ordinary colour. It
    // gets the hand cursor but keeps its colour, while lblCod, known by its blue, is also darkened
    // to 0x80 and underlined.
    auto *lblSottolineata = new QLabel(&finestra);
    lblSottolineata->setObjectName(QStringLiteral("lblNote"));
    QFont f = lblSottolineata->font();
    f.setUnderline(true);
    lblSottolineata->setFont(f);
    auto *txtQuantita = new QuantitaBox(&finestra);
    txtQuantita->setObjectName(QStringLiteral("txtQuantita"));
    auto *txtCambio = new CambioBox(&finestra);
    txtCambio->setObjectName(QStringLiteral("txtCambio"));

    // With no third argument the decimals of each kind of box come from the company's settings: 2
    // for amounts, 3 for prices and quantities, 7 for exchange rates.
    MFC::InizializzaForm(finestra, 315);
    EXPECT_EQ(txtImporto->Decimali(), 2) << "the company's amount decimals";
    EXPECT_EQ(txtPrezzo->Decimali(), 3);
    EXPECT_EQ(txtQuantita->Decimali(), 3);
    EXPECT_EQ(txtCambio->Decimali(), 7);
    EXPECT_EQ(txtCodice->height(), txtImporto->height());
    EXPECT_EQ(lblCod->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_TRUE(lblCod->font().underline());
    EXPECT_EQ(lblCod->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(lblSottolineata->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(lblSottolineata->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));

    // A third argument replaces the amount decimals alone, and 0 is a value like the others, not
    // "use the company's". Prices are still at 3 below.
    MFC::InizializzaForm(finestra, 315, 0);
    EXPECT_EQ(txtImporto->Decimali(), 0);
    MFC::ImpostaControlliForm(finestra);
    EXPECT_EQ(txtImporto->Decimali(), 0) << "no decimals given: 0";
    EXPECT_EQ(txtPrezzo->Decimali(), 3);
    // Each setter reaches its own kind: 5 goes to the price box, the call without a number leaves
    // amounts at 0, and the quantity box stays at 3.
    MFC::ImpostaDecimaliPrezzoBox(finestra, 5);
    MFC::ImpostaDecimaliValutaBox(finestra);
    EXPECT_EQ(txtPrezzo->Decimali(), 5);
    EXPECT_EQ(txtImporto->Decimali(), 0);
    EXPECT_EQ(txtQuantita->Decimali(), 3);
}

// Controls in frames and panels count, in creation order; what composite
// controls hold inside does not, named or not; a numeric box in a frame is
// found among the boxes of its kind.
TEST_F(Modi, ControlsInsideFramesCountTheInsidesOfCompositesDoNot)
{
    auto *fraDati = new QGroupBox(&finestra);
    fraDati->setObjectName(QStringLiteral("fraDati"));
    auto *txtNota = new QLineEdit(fraDati);
    txtNota->setObjectName(QStringLiteral("txtNota"));
    // Has no name, so it is not listed itself, but the search must go on through it to reach
    // txtSconto.
    auto *anonimo = new QWidget(fraDati);
    auto *txtSconto = new ValutaBox(anonimo);
    txtSconto->setObjectName(QStringLiteral("txtSconto"));
    auto *cmbTipo = new QComboBox(fraDati);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->setEditable(true);
    // Named on purpose: a search that went by names alone would take the combo's inner editor for
    // a control of the window.
    cmbTipo->lineEdit()->setObjectName(QStringLiteral("txtDentroCombo"));
    auto *grdRighe = new QTableWidget(&finestra);
    grdRighe->setObjectName(QStringLiteral("grdRighe"));
    // Cell editors live in the viewport of a grid, so this named one stands for an editor open in
    // a cell and must not be listed.
    auto *txtInCella = new QLineEdit(grdRighe->viewport());
    txtInCella->setObjectName(QStringLiteral("txtInCella"));

    QStringList nomi;
    for (QWidget *w : MFC::Controlli(finestra))
        nomi << w->objectName();
    // Compared in order, not as a set. The contents of fraDati come right after the frame and
    // before grdRighe, made later.
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("txtCodice"), QStringLiteral("txtDescrizione"),
                                 QStringLiteral("txtIndirizzo"), QStringLiteral("txtCalcolato"),
                                 QStringLiteral("txtImporto"), QStringLiteral("txtPrezzo"), QStringLiteral("lblCod"),
                                 QStringLiteral("cmdOk"), QStringLiteral("cmdPre"), QStringLiteral("tvwGruppi"),
                                 QStringLiteral("fraDati"), QStringLiteral("txtNota"), QStringLiteral("txtSconto"),
                                 QStringLiteral("cmbTipo"), QStringLiteral("grdRighe")}));
    EXPECT_EQ(MFC::BoxNumerici(finestra, MFC::TipoControllo::ValutaBox), (QList<BoxNumerico *>{txtImporto, txtSconto}));
    txtPrezzo->setDecimali(3);
    MFC::ImpostaDecimaliValutaBox(finestra, 4);
    EXPECT_EQ(txtSconto->Decimali(), 4);
    EXPECT_EQ(txtPrezzo->Decimali(), 3) << "a price box is not an amount box";
}

TEST_F(Modi, BackgroundPanelFollowsTheWindow)
{
    auto *vsSfondo = new QScrollArea(&finestra);
    vsSfondo->setObjectName(QStringLiteral("vsSfondo"));
    // Any place but the origin will do, so that PosizionaSfondo has something to correct.
    vsSfondo->move(30, 40);
    MFC::PosizionaSfondo(finestra);
    EXPECT_EQ(vsSfondo->pos(), QPoint(0, 0));

    // At 15 twips a pixel, 600 x 400 is 9000 x 6000. The panel is then expected 100 twips narrower
    // and 850 lower than the window: 8900 x 5150.
    finestra.resize(600, 400);   // 9000 x 6000 twips
    MFC::DimensionaSfondo(finestra, true);
    EXPECT_EQ(vsSfondo->size(), QSize(FunzioniComuni::Pixel(8900), FunzioniComuni::Pixel(5150)));
    // Too low a window must give the panel a height of 0, not a negative one.
    finestra.resize(600, 60);    // 900 twips high
    MFC::DimensionaSfondo(finestra, true);
    EXPECT_EQ(vsSfondo->height(), 0);
    finestra.resize(600, 400);
    // The window is back at 400 pixels, where the flag would give 5150 twips again; the height
    // still at 0 shows that the call did nothing.
    MFC::DimensionaSfondo(finestra, false);
    EXPECT_EQ(vsSfondo->height(), 0) << "no window asks without the flag";
}

TEST(CentraForm, MiddleOfTheScreen)
{
    assicuraApplicazione();
    QWidget dialogo;
    dialogo.resize(300, 200);
    FunzioniComuni::CentraForm(dialogo);
    // The window with its frame: title bar and borders.
    const QMargins cornice = forms::CorniceFinestra(dialogo);
    // The dialog has not been shown, so the margins must already be known or estimated here; a top
    // of 0 would mean the title bar was left out of the centring.
    EXPECT_GE(cornice.top(), 32);
    const QRect schermo = dialogo.screen()->availableGeometry();
    // The outer size is what gets centred. With margins of, say, 32 above and 4 below, the 200 of
    // height count as 236. geometry() leaves the frame out, which is why the check subtracts the
    // left and top margins.
    const QSize fuori = QSize(300, 200).grownBy(cornice);
    // The frame's corner where the centre wants it, the inside within the frame.
    EXPECT_EQ(dialogo.geometry().topLeft() - QPoint(cornice.left(), cornice.top()),
              QPoint(schermo.left() + (schermo.width() - fuori.width()) / 2, schermo.top() + (schermo.height() - fuori.height()) / 2));
}

// A delegate that counts the cells it is asked to measure.
class DelegatoCheConta : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Counts and then passes on to the base class, so the columns get the same widths as with the
    // standard delegate.
    QSize sizeHint(const QStyleOptionViewItem &opzioni, const QModelIndex &indice) const override
    {
        ++misure;
        return QStyledItemDelegate::sizeHint(opzioni, indice);
    }
    // mutable because sizeHint is const.
    mutable long misure = 0;
};

// The columns of a grid follow its rows whatever the length of the fill: 5,000
// rows of 16 columns filled at once are measured on a bounded sample of rows
// (the first ones and the last among them); 1,000 filled one by one with the
// events running after each row are measured once each; the widest texts met
// widen their columns.
TEST(ColonneAlleRighe, AFillOfAnyLengthIsMeasuredABoundedNumberOfTimes)
{
    assicuraApplicazione();
    constexpr int kColonne = 16;
    // The two wide texts go to row 7 and to the last row, in different columns, so each column
    // shows whether its own row was measured: one among the first rows, the other at the end of
    // the fill.
    const QString lunga = QString(40, QLatin1Char('W')), ultima = QString(60, QLatin1Char('M'));
    for (const bool rigaPerRiga : {false, true}) {
        SCOPED_TRACE(rigaPerRiga ? "row by row" : "at once");
        const int righe = rigaPerRiga ? 1000 : 5000;
        forms::Form finestra(QStringLiteral("frmGriglia"));
        auto *grdRighe = new QTableWidget(0, kColonne, &finestra);
        grdRighe->setObjectName(QStringLiteral("grdRighe"));
        auto *conta = new DelegatoCheConta(grdRighe);
        grdRighe->setItemDelegate(conta);
        (new QVBoxLayout(&finestra))->addWidget(grdRighe);
        finestra.Show();
        QApplication::processEvents();
        // Measurements made while the window opened are not part of the fill.
        conta->misure = 0;
        const auto riga = [&](int r) {
            for (int c = 0; c < kColonne; ++c) {
                const QString testo = r == 7 && c == 2 ? lunga : r == righe - 1 && c == 3 ? ultima : QStringLiteral("%1/%2").arg(r).arg(c);
                grdRighe->setItem(r, c, new QTableWidgetItem(testo));
            }
        };
        if (rigaPerRiga) {
            for (int r = 0; r < righe; ++r) {
                // The grid grows by one row and the events run at once, so the columns can be
                // adjusted after each row. The bound then asks that earlier rows are not measured
                // again: doing so each time would cost about 500,000 rows in place of 1,000.
                grdRighe->setRowCount(r + 1);
                riga(r);
                QApplication::processEvents();
            }
        } else {
            // All the rows exist before the first cell is filled, and the events run just once at
            // the end, so the widths have to come from a sample.
            grdRighe->setRowCount(righe);
            for (int r = 0; r < righe; ++r)
                riga(r);
            QApplication::processEvents();
        }
        // Row by row this is 1000 * 16 + 1000 = 17,000 measurements. At once it is 200 * 16 + 1000
        // = 4,200, against the 80,000 cells of the grid. The extra 1000 is slack.
        const long limite = rigaPerRiga ? long(righe) * kColonne + 1000 : 200L * kColonne + 1000;
        EXPECT_LE(conta->misure, limite);
        // Without this the upper bound would also hold if the delegate were never asked, and the
        // test would say nothing.
        EXPECT_GT(conta->misure, 0);
        const QFontMetrics fm(grdRighe->font());
        EXPECT_GE(grdRighe->columnWidth(2), fm.horizontalAdvance(lunga));
        EXPECT_GE(grdRighe->columnWidth(3), fm.horizontalAdvance(ultima));
    }
}

// The scroll position starts at (1000, 4000) in each row. Vertically it moves with the control: y
// = -100 gives 3900. The lower limit is 5000 - 560 = 4440, still in view; at 4460 the scroll grows
// by 60, that is 4460 - 4400, not by the 20 past the limit.
TEST(GestisciScollForm, KeepsTheFocusedControlInView)
{
    const QSize pannello(9000, 5000);
    const struct {
        const char *caso;
        // Horizontally the scroll moves by the container's left, not by how far x is out: -1000
        // gives 1000 - 1000 = 0, and -200 gives 800. The right limit is 9000 - 200 = 8800, which x
        // = 8900 exceeds.
        int x, y, leftContenitore;
        QPoint atteso;
    } casi[] = {
        {"in view", 300, 2000, 0, {1000, 4000}},
        {"100 above the visible part", 300, -100, 0, {1000, 3900}},
        {"20 below the height less 560", 300, 4460, 0, {1000, 4060}},
        {"at the height less 560", 300, 4440, 0, {1000, 4000}},
        {"left of the visible part", -50, 2000, -1000, {0, 4000}},
        {"right of the width less 200", 8900, 2000, -200, {800, 4000}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(MFC::ScorrimentoSfondo({1000, 4000}, c.x, c.y, c.leftContenitore, pannello), c.atteso) << c.caso;
}

} // namespace
