// The field procedures on plain text boxes, masked boxes and grids: colours,
// trimming, key filters, numbers, percentages, dates and times.
#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "fixture.h"
#include "prompter.h"
#include <QLineEdit>
#include <QTableWidget>

namespace MFC = ModFormattazioneCampi;

namespace {

// Calls the field procedures directly on widgets that are never shown: each test sets text, caret
// or enabled state, makes the call, then compares text, colour, key code, beeps and messages.
// Every test gets its own text box and a scripted prompter that records messages in shown and
// sounds in beeps. Both add up until clear(), so a check on an exact count depends on what ran
// before it. Key procedures take the code by reference, and a zero afterwards means the key must
// go no further.
class Campi : public testing::Test {
protected:
    // Qt needs its application object before any widget is built, and campo is built together with
    // the fixture, so SetUp() would be too late for this.
    static void SetUpTestSuite() { assicuraApplicazione(); }
    QLineEdit campo;
    forms::ScriptedPrompter prompter;
};

TEST_F(Campi, EnteringAndLeaving)
{
    campo.setText(QStringLiteral("  abc "));
    MFC::GotFocus_Campo(campo);
    EXPECT_EQ(campo.text(), QStringLiteral("abc"));
    EXPECT_EQ(campo.selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(MFC::ColoreSfondo(campo), MFC::ColoreFocus());

    campo.setText(QStringLiteral("   "));
    MFC::GotFocus_Campo(campo);
    EXPECT_EQ(campo.text(), QString());
    EXPECT_FALSE(campo.hasSelectedText());

    // Trimming does not depend on the enabled state, only the colour does: the disabled box still
    // loses its blanks.
    campo.setText(QStringLiteral(" x "));
    campo.setEnabled(false);
    MFC::LostFocus_Campo(campo);
    EXPECT_EQ(campo.text(), QStringLiteral("x"));
    EXPECT_EQ(MFC::ColoreSfondo(campo), MFC::ColoreDisabilitato());
    campo.setEnabled(true);
    MFC::LostFocus_Campo(campo);
    EXPECT_EQ(MFC::ColoreSfondo(campo), MFC::ColoreAbilitato());

    // Integer and decimal fields keep their text when entered.
    campo.setText(QStringLiteral(" 1.234 "));
    MFC::GotFocus_Interi(campo);
    EXPECT_EQ(campo.text(), QStringLiteral(" 1.234 "));
    EXPECT_EQ(campo.selectedText(), QStringLiteral(" 1.234 "));

    // Anything without a text box is left as it is.
    QWidget altro;
    // The starting colour is read rather than assumed, since a plain widget has whatever its
    // palette gives it.
    const QColor prima = MFC::ColoreSfondo(altro);
    MFC::GotFocus_Campo(altro);
    EXPECT_EQ(MFC::ColoreSfondo(altro), prima);
}

// Every leave procedure gives the box the colour of its state: a disabled
// box (left as it is disabled, or filled by its window while the user is
// elsewhere) never turns white, an enabled one does; and so it stays when
// the window then changes its state by hand.
TEST_F(Campi, EveryLeaveGivesTheBoxTheColourOfItsState)
{
    // LostFocus_Invariato returns a bool and so does not fit the pointer type of the table; the
    // lambda, which captures nothing and so converts to a plain pointer, drops the result.
    const std::pair<const char *, void (*)(QWidget &)> uscite[] = {
        {"LostFocus_Colore", MFC::LostFocus_Colore},
        {"LostFocus_Campo", MFC::LostFocus_Campo},
        {"LostFocus_Colli", MFC::LostFocus_Colli},
        {"LostFocus_Invariato", [](QWidget &c) { MFC::LostFocus_Invariato(c); }},
        {"LostFocus_Interi", MFC::LostFocus_Interi},
        {"LostFocus_Decimali3", MFC::LostFocus_Decimali3},
        {"LostFocus_Percentuale", MFC::LostFocus_Percentuale},
    };
    for (const auto &[nome, uscita] : uscite)
        for (const bool abilitato : {false, true}) {
            QLineEdit box;
            // A value that the integer, decimal and percentage procedures all accept, so that no
            // message is shown and the final check on the prompter holds.
            box.setText(QStringLiteral("12"));
            // Starting from the focus colour makes a procedure that sets no colour fail in both
            // states.
            MFC::ImpostaColoreSfondo(box, MFC::ColoreFocus());
            box.setEnabled(abilitato);
            uscita(box);
            EXPECT_EQ(MFC::ColoreSfondo(box), abilitato ? MFC::ColoreAbilitato() : MFC::ColoreDisabilitato())
                << nome << (abilitato ? " enabled" : " disabled");
            // No procedure is called after this change: the colour has to follow the enabled state
            // by itself.
            box.setEnabled(!abilitato);
            EXPECT_EQ(MFC::ColoreSfondo(box), abilitato ? MFC::ColoreDisabilitato() : MFC::ColoreAbilitato())
                << nome << (abilitato ? " then disabled" : " then enabled");
        }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// ValoreCampoAttivo is one slot shared by all fields. Entering stores the object name and the
// trimmed text; leaving compares both and empties the name whatever the result, so each entry is
// good for one comparison. This is why the boxes need names, and why the same "001" in txtAltro
// counts as changed.
TEST_F(Campi, RememberedFieldSurvivesOnlyUnchanged)
{
    campo.setObjectName(QStringLiteral("txtCodice"));
    QLineEdit altro;
    altro.setObjectName(QStringLiteral("txtAltro"));

    const struct {
        const char *entrando;
        QLineEdit *uscita;
        const char *uscendo;
        bool invariato;
    } casi[] = {
        {" 001 ", &campo, "001", true},
        {"001", &campo, "002", false},
        {"001", &altro, "001", false},
    };
    for (const auto &c : casi) {
        campo.setText(QString::fromUtf8(c.entrando));
        MFC::GotFocus_Memorizza(campo);
        EXPECT_EQ(MFC::ValoreCampoAttivo.Nome, QStringLiteral("txtCodice"));
        EXPECT_EQ(MFC::ValoreCampoAttivo.Valore, QStringLiteral("001"));
        c.uscita->setText(QString::fromUtf8(c.uscendo));
        EXPECT_EQ(MFC::LostFocus_Invariato(*c.uscita), c.invariato) << c.entrando << " -> " << c.uscendo;
        EXPECT_TRUE(MFC::ValoreCampoAttivo.Nome.isEmpty());
    }
    // Once compared, the field counts as changed until entered again.
    campo.setText(QStringLiteral("001"));
    EXPECT_FALSE(MFC::LostFocus_Invariato(campo));
}

TEST_F(Campi, KeyFilters)
{
    using Filtro = void (*)(QWidget &, int &);
    // A minus passes only at the start of a text that has none: before "12" it is accepted,
    // between 1 and 2 or before "-12" it is refused. Codes 91 and 96 lie just after 'Z' and just
    // before 'a', so they catch a letter test written as one range from 'A' to 'z'; 0xE0 and 0xC8
    // are accented letters, refused too.
    const struct {
        Filtro filtro;
        const char *nome;
        const char *testo;   // "|" marks the caret
        std::vector<int> passano;
        std::vector<int> rifiutati;
    } casi[] = {
        {MFC::KeyPress_Numeri, "Numeri", "|", {8, '0', '9'}, {13, 27, 3, '-', ',', '.', 'a', ' '}},
        {MFC::KeyPress_Interi, "Interi", "|12", {8, '0', '9', '-'}, {13, ',', '.', 'a'}},
        {MFC::KeyPress_Interi, "Interi", "1|2", {8, '5'}, {'-'}},
        {MFC::KeyPress_Interi, "Interi", "|-12", {8, '5'}, {'-'}},
        {MFC::KeyPress_SoloLettere, "SoloLettere", "|", {8, 'A', 'Z', 'a', 'z'},
         {'0', '9', 91, 96, 0xE0, 0xC8, ' ', 13}},
        {MFC::KeyPress_LettereCifre, "LettereCifre", "|", {8, 'A', 'z', '0', '9'}, {'-', ' ', 91, 0xE0, 13}},
    };
    for (const auto &c : casi) {
        QString testo = QString::fromUtf8(c.testo);
        // The index of the bar is also the caret position once the bar is removed: "1|2" gives the
        // text "12" and caret 1.
        const int caret = int(testo.indexOf(u'|'));
        testo.remove(caret, 1);
        for (int codice : c.passano) {
            // Text and caret are set again for every code, because setText() moves the caret to
            // the end.
            campo.setText(testo);
            campo.setCursorPosition(caret);
            int k = codice;
            c.filtro(campo, k);
            EXPECT_EQ(k, codice) << c.nome << " " << c.testo << " " << codice;
        }
        for (int codice : c.rifiutati) {
            campo.setText(testo);
            campo.setCursorPosition(caret);
            prompter.clear();
            int k = codice;
            c.filtro(campo, k);
            EXPECT_EQ(k, 0) << c.nome << " " << c.testo << " " << codice;
            EXPECT_EQ(prompter.beeps, 1);
            EXPECT_EQ(campo.text(), testo);
        }
    }
}

TEST_F(Campi, DecimalFieldsOnTextBoxes)
{
    // Delete through KeyDown, then typing: the editor with three decimals.
    campo.setText(QStringLiteral("1.234,567"));
    // Position 5 is just before the comma. Delete steps over the comma and takes the 5 after it;
    // 67 moves left and a zero fills the third decimal.
    campo.setCursorPosition(5);
    int canc = 46;
    MFC::KeyDown_Decimali3(campo, canc);
    EXPECT_EQ(canc, 0);
    EXPECT_EQ(campo.text(), QStringLiteral("1.234,670"));
    // The dot has the same code, 46, as the Delete key above; KeyDown takes it as a key, KeyPress
    // as a character, which this editor refuses.
    int punto = '.';
    MFC::KeyPress_Decimali3(campo, punto);
    EXPECT_EQ(punto, 0);
    EXPECT_EQ(prompter.beeps, 1);
    campo.setText(QString());
    // No key event reaches the box, so the procedure itself writes the text, and each key
    // continues from the caret the previous one left.
    for (int c : {'1', '2', ',', '5'}) {
        int k = c;
        MFC::KeyPress_Percentuale(campo, k);
    }
    EXPECT_EQ(campo.text(), QStringLiteral("12,50"));

    // An empty text and a lone minus count as zero. "0,0005" lies exactly halfway and goes up to
    // "0,001"; rounding to the even digit would give "0,000".
    const std::pair<const char *, const char *> decimali3[] = {
        {"1234,5", "1.234,500"}, {"", "0,000"}, {"-", "0,000"}, {"0,0005", "0,001"},
    };
    for (const auto &[testo, atteso] : decimali3) {
        campo.setText(QString::fromUtf8(testo));
        MFC::LostFocus_Decimali3(campo);
        EXPECT_EQ(campo.text(), QString::fromUtf8(atteso)) << testo;
    }
    const std::pair<const char *, const char *> interi[] = {{"", "0"}, {"  ", "0"}, {"12", "12"}};
    for (const auto &[testo, atteso] : interi) {
        campo.setText(QString::fromUtf8(testo));
        MFC::LostFocus_Interi(campo);
        EXPECT_EQ(campo.text(), QString::fromUtf8(atteso)) << testo;
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Campi, Percentages)
{
    // The bounds are exclusive: 99,99 passes and 100 is wrong, on both signs. A wrong number is
    // still formatted, while a text that is no number stays as typed.
    const struct {
        const char *testo;
        const char *atteso;
        bool errato;
    } casi[] = {
        {"12,5", "12,50", false}, {"99,99", "99,99", false}, {"-99,99", "-99,99", false},
        {"", "0,00", false}, {"100", "100,00", true}, {"-100", "-100,00", true},
        {"150", "150,00", true}, {"12abc", "12abc", true},
    };
    for (const auto &c : casi) {
        prompter.clear();
        campo.setText(QString::fromUtf8(c.testo));
        MFC::LostFocus_Percentuale(campo);
        EXPECT_EQ(campo.text(), QString::fromUtf8(c.atteso)) << c.testo;
        EXPECT_EQ(MFC::ColoreSfondo(campo), MFC::ColoreAbilitato());
        if (c.errato) {
            // An ASSERT, because the lines below read shown[0], which does not exist if no message
            // came.
            ASSERT_EQ(prompter.shown.size(), 1) << c.testo;
            EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Valore errato."));
            EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Attenzione"));
            EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
            EXPECT_EQ(prompter.beeps, 1);
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty()) << c.testo;
        }
    }
}

TEST_F(Campi, DatesAndTimes)
{
    QLineEdit data;
    data.setInputMask(QStringLiteral("99/99/9999;_"));
    const int anno = QDate::currentDate().year();
    // The mask fills missing places with "_", so "01/03/24" is read up to the first one and its
    // year completed to 2024. An impossible date stays in the box, with a beep but no message; an
    // empty one is valid.
    const struct {
        const char *digitato;
        bool valido;
        QString atteso;
    } date[] = {
        {"", true, QStringLiteral("__/__/____")},
        {"31/12/2024", true, QStringLiteral("31/12/2024")},
        {"01/03/24", true, QStringLiteral("01/03/2024")},
        {"15/06", true, QStringLiteral("15/06/%1").arg(anno)},   // cut at the first "_"
        {"31/02/2024", false, QStringLiteral("31/02/2024")},
    };
    for (const auto &d : date) {
        prompter.clear();
        data.setText(QString::fromUtf8(d.digitato));
        EXPECT_EQ(MFC::LostFocus_Data(data), d.valido) << d.digitato;
        // With a mask, text() leaves out the blank places; displayText() shows them, as the empty
        // row needs.
        EXPECT_EQ(data.displayText(), d.atteso) << d.digitato;
        EXPECT_EQ(prompter.beeps, d.valido ? 0 : 1);
        EXPECT_TRUE(prompter.shown.isEmpty());
    }

    QLineEdit ora;
    ora.setInputMask(QStringLiteral("99.99;_"));
    // A lone digit counts as units, not tens: "14.3" becomes 14.03 and "9" becomes 09.00. Hour 25
    // and minute 75 are refused with the text kept.
    const struct {
        const char *digitato;
        bool valido;
        const char *atteso;
    } ore[] = {
        {"", true, "__.__"}, {"14.30", true, "14.30"}, {"14.3", true, "14.03"},
        {"9", true, "09.00"}, {"25.00", false, "25.00"}, {"12.75", false, "12.75"},
    };
    for (const auto &o : ore) {
        ora.setText(QString::fromUtf8(o.digitato));
        EXPECT_EQ(MFC::LostFocus_Ora(ora), o.valido) << o.digitato;
        EXPECT_EQ(ora.displayText(), QString::fromUtf8(o.atteso)) << o.digitato;
    }
}

TEST_F(Campi, GridCells)
{
    QTableWidget griglia(3, 2);
    // The code comes back zero for refused and accepted keys alike, since the procedure writes the
    // cell itself; only beeps tells them apart.
    auto premi = [&](int codice) {
        int k = codice;
        MFC::KeyPress_Griglia(griglia, k);
        EXPECT_EQ(k, 0);
    };
    // Row 0 is an ordinary row to Qt, but the procedure treats it as the header and refuses typing
    // there.
    griglia.setCurrentCell(0, 0);
    premi('a');
    EXPECT_EQ(prompter.beeps, 1) << "the header row";

    griglia.setCurrentCell(1, 0);
    premi('a');
    premi('b');
    premi(8);
    EXPECT_EQ(griglia.item(1, 0)->text(), QStringLiteral("a"));
    premi(9);
    premi(10);
    // The count is never cleared in this test: one beep from the header row plus one each for
    // codes 9 and 10.
    EXPECT_EQ(prompter.beeps, 3);
    // Enter moves one column to the right without a beep; in the last column, below, it beeps and
    // stays.
    premi(13);
    EXPECT_EQ(griglia.currentColumn(), 1);
    EXPECT_EQ(griglia.selectedItems().size(), 0) << "no item yet in the new cell";
    premi(8);
    EXPECT_EQ(prompter.beeps, 4) << "an empty cell";
    premi(13);
    EXPECT_EQ(prompter.beeps, 5) << "the last column";
    EXPECT_EQ(griglia.currentColumn(), 1);
}

} // namespace
