// The keystroke editor of the numeric fields, driven without a window: the
// marks of CasellaMemoria show the caret "|" and a selection "[...]".
#include "CasellaMemoria.h"
#include "ModFormattazioneCampi.h"
#include "prompter.h"
#include <gtest/gtest.h>

using namespace EditorNumerico;

namespace {

struct CasoEditorNumerico {
    const char *inizio;
    const char *tasti;
    const char *atteso;
    int beep;
};

void verifica(const CasoEditorNumerico &c, int decimali, const Regole &regole, int maxLength = 15, const char *nome = "")
{
    forms::ScriptedPrompter prompter;
    CasellaMemoria box(QString::fromUtf8(c.inizio), maxLength);
    box.digita(QString::fromUtf8(c.tasti), decimali, regole);
    EXPECT_EQ(box.marcato().toStdString(), c.atteso) << nome << " " << c.inizio << " + " << c.tasti;
    EXPECT_EQ(prompter.beeps, c.beep) << nome << " " << c.inizio << " + " << c.tasti;
}

// Two decimals, MaxLength 15: the same for the four controls.
TEST(KeyPress_Reali, TwoDecimalsAsEveryControlEditsThem)
{
    const CasoEditorNumerico casi[] = {
        // typing over an empty or wholly selected box
        {"|", "1", "1|,00", 0},
        {"|", "12", "12|,00", 0},
        {"|", "123", "123|,00", 0},
        {"|", "1234", "1.234|,00", 0},
        {"[9,99]", "1", "1|,00", 0},
        {"|", "1234,", "1.234,|00", 0},
        {"|", "1234,5", "1.234,5|0", 0},
        {"|", "1234,57", "1.234,57|", 0},
        {"|", "1234,579", "1.234,57|", 1},          // no room after the last decimal
        {"1.234,|57", "9", "1.234,9|6", 0},         // among the decimals: inserted and rounded back
        {"12|,00", ",", "12,|00", 0},               // a comma moves past the comma
        {"|", ",", ",|00", 0},                      // ... or appends it with the zeros
        {"1[2,3]4", "5", "1[2,3]4", 1},             // a selection holding the comma
        // Backspace
        {"1.234,57|", "<", "1.234,5|0", 0},
        {"1.234,|57", "<", "123|,57", 0},           // just after the comma the digit before it goes
        {"1|.234,00", "<", "|234,00", 0},           // a digit and its point
        {"|", "<", "|,00", 0},
        {"|1,00", "<", "|1,00", 0},
        // Delete
        {"1.234|,57", ">", "1.234,|70", 0},         // just before the comma the first decimal goes
        {"1.2[34,5]7", ">", "12|,07", 0},           // the comma kept with a zero for the decimal
        {"1.[23]4,00", ">", "1|4,00", 0},
        {"1.234,57|", ">", "1.234,57|", 0},
        // the sign
        {"[1.234,57]", "-5", "-5|,00", 0},
        {"|", "-5", "-5|,00", 0},
        {"|", "-5-", "-5|,00", 1},
        {"12|,00", "-", "12|,00", 1},
        // over a selected negative figure the sign typed replaces its sign
        {"[-980,00]", "-1122,33", "-1.122,33|", 0},
        {"[-9]80,00", "-5", "-5|80,00", 0},         // Shift+Home from inside: the sign taken in
        {"[-980,00]", "--", "-|", 1},
        {"|-980,00", "-", "|-980,00", 1},           // a sign would remain
        {"-[980],00", "-", "-[980],00", 1},         // the selection begins inside the number
        {"-9[80,0]0", "-", "-9[80,0]0", 1},
        // the integer part full: 14 characters for two decimals
        {"123.456.789|,00", "1", "123.456.789|,00", 1},
        {"|123.456.789,00", "9", "|123.456.789,00", 1},
        {"123.456.789,|00", "1", "123.456.789,1|0", 0},
        {"123.456.789|,00", ",", "123.456.789,|00", 0},
        {"123.456.789,00|", "<", "123.456.789,0|0", 0},
        {"12.345.678|,00", "9", "123.456.789|,00", 0},
        // anything else
        {"1|,00", "a", "1|,00", 1},
        {"1|,00", " ", "1|,00", 1},
    };
    for (TipoBox tipo : {TipoBox::Valuta, TipoBox::Cambio, TipoBox::Prezzo, TipoBox::Quantita})
        for (const CasoEditorNumerico &c : casi)
            verifica(c, 2, RegoleBox(tipo), 15, "box");
}

TEST(KeyPress_Reali, PointAndEnterByControl)
{
    const struct {
        TipoBox tipo;
        CasoEditorNumerico punto;
        CasoEditorNumerico invio;
    } casi[] = {
        {TipoBox::Valuta, {"1|,00", ".", "1|,00", 1}, {"1|,00", "^", "1|,00", 1}},
        {TipoBox::Cambio, {"1|,00", ".", "1,|00", 0}, {"1|,00", "^", "1|,00", 1}},
        {TipoBox::Prezzo, {"1|,00", ".", "1,|00", 0}, {"1|,00", "^", "1|,00", 0}},
        {TipoBox::Quantita, {"1|", ".", "1,|00", 0}, {"1|,00", "^", "1|,00", 0}},
    };
    for (const auto &c : casi) {
        verifica(c.punto, 2, RegoleBox(c.tipo));
        verifica(c.invio, 2, RegoleBox(c.tipo));
    }
    // Enter passes untouched to the window: the code is left for it.
    forms::ScriptedPrompter prompter;
    CasellaMemoria box(QStringLiteral("1|,00"));
    int invio = 13;
    KeyPress_Reali(box, invio, 2, RegoleBox(TipoBox::Prezzo));
    EXPECT_EQ(invio, 13);
    int punto = 46;
    KeyPress_Reali(box, punto, 2, RegoleBox(TipoBox::Prezzo));
    EXPECT_EQ(punto, 0);
}

TEST(KeyPress_Reali, LengthLimitFollowsTheDecimals)
{
    // MaxLength 9: the controls stop at 8 characters with two decimals,
    // at 9 with three; the text-box copies always at MaxLength.
    verifica({"1.234|,00", "5", "1.234|,00", 1}, 2, RegoleBox(TipoBox::Prezzo), 9);
    verifica({"1.234|,00", "5", "12.345|,00", 0}, 2, RegoleCasellaDiTesto(), 9);
    verifica({"1.234|,000", "5", "1.234|,000", 1}, 3, RegoleBox(TipoBox::Prezzo), 9);
    verifica({"123|,000", "4", "1.234|,000", 0}, 3, RegoleBox(TipoBox::Prezzo), 9);
    // No limit set, none applied.
    verifica({"123.456.789|,00", "1", "1.234.567.891|,00", 0}, 2, RegoleBox(TipoBox::Prezzo), 0);
}

TEST(KeyPress_Reali, TextBoxCopiesDiffer)
{
    const Regole r = RegoleCasellaDiTesto();
    const CasoEditorNumerico tre[] = {
        {"|", "5", "5|,000", 0},
        {"1,234|", "5", "1,235|", 0},               // after the last decimal: inserted and rounded
        {"1|,000", ".", "1|,000", 1},
        {"1|,000", "^", "1|,000", 1},
        {"1.234|,567", ">", "1.234,|670", 0},
    };
    for (const CasoEditorNumerico &c : tre)
        verifica(c, 3, r, 15, "Decimali3");
    // Digits after a sign alone stay in the integer part, as in the controls.
    verifica({"|", "-12", "-12|,00", 0}, 2, r, 15, "Percentuale");
}

TEST(KeyDown_Reali, DeleteIsTakenOverOtherKeysLeftAlone)
{
    forms::ScriptedPrompter prompter;
    CasellaMemoria box(QStringLiteral("1.234|,57"));
    int canc = 46;
    KeyDown_Reali(box, canc, 2, RegoleBox(TipoBox::Valuta));
    EXPECT_EQ(canc, 0);
    EXPECT_EQ(box.marcato(), QStringLiteral("1.234,|70"));
    int freccia = 37;
    KeyDown_Reali(box, freccia, 2, RegoleBox(TipoBox::Valuta));
    EXPECT_EQ(freccia, 37);
    EXPECT_EQ(box.marcato(), QStringLiteral("1.234,|70"));
}

TEST(IntegerMode, TypingRegroupsTheThousands)
{
    const Regole prezzo = RegoleBox(TipoBox::Prezzo);
    const CasoEditorNumerico casi[] = {
        {"|", "1234567", "1.234.567|", 0},
        {"1|.234", "<", "|234", 0},                  // ".234" for an instant
        {"1.23|4", ">", "123|", 0},
        {"|", "-5", "-5|", 0},
        {"-5|", "-", "-5|", 1},
        {"[-1.234]", "-56", "-56|", 0},
        {"|-1.234", "-", "|-1.234", 1},
        {"-[1.2]34", "-", "-[1.2]34", 1},
        {"12|", "-", "12|", 1},
        {"12|", ",a.", "12|", 3},
        {"[1.234]", "9", "9|", 0},
        {"999.999.999.99|9", "9", "999.999.999.99|9", 0},   // the box is full at MaxLength
    };
    for (const CasoEditorNumerico &c : casi)
        verifica(c, 0, prezzo, 15, "interi");
    // Enter passes in integer mode only in PrezzoBox.
    verifica({"12|", "^", "12|", 0}, 0, RegoleBox(TipoBox::Prezzo));
    verifica({"12|", "^", "12|", 1}, 0, RegoleBox(TipoBox::Quantita));
    verifica({"12|", "^", "12|", 1}, 0, RegoleBox(TipoBox::Valuta));
}

TEST(Focus, EnteringRewritesAndSelectsLeavingReadsTheValue)
{
    forms::ScriptedPrompter prompter;
    const struct {
        TipoBox tipo;
        int decimali;
        const char *testo;
        const char *entrando;
        const char *uscendo;
    } casi[] = {
        {TipoBox::Prezzo, 2, "1234,5", "[1.234,50]", "|1.234,50"},
        {TipoBox::Prezzo, 2, "", "|", "|0,00"},
        {TipoBox::Prezzo, 2, "   ", "|   ", "|0,00"},
        {TipoBox::Prezzo, 2, "-", "[-]", "|0,00"},          // a sign alone is 0
        {TipoBox::Valuta, 5, "1,23456", "[1,23456]", "|1,23460"},   // an amount keeps four decimals
        {TipoBox::Prezzo, 5, "1,23456", "[1,23456]", "|1,23456"},
        {TipoBox::Quantita, 3, "1.234,5", "[1.234,500]", "|1.234,500"},
        {TipoBox::Cambio, 0, "1.234", "[1.234]", "[1.234]"},
        {TipoBox::Cambio, 0, "", "|", "|0"},
    };
    for (const auto &c : casi) {
        const Regole r = RegoleBox(c.tipo);
        CasellaMemoria box;
        box.setText(QString::fromUtf8(c.testo));
        if (c.decimali)
            GotFocus_Reali(box, c.decimali, r);
        else
            GotFocus_Valuta(box);
        EXPECT_EQ(box.marcato().toStdString(), c.entrando) << c.testo;
        EXPECT_EQ(box.colore(), ModFormattazioneCampi::ColoreFocus());
        if (c.decimali)
            LostFocus_Reali(box, c.decimali, r);
        else
            LostFocus_Valuta(box);
        EXPECT_EQ(box.marcato().toStdString(), c.uscendo) << c.testo;
        EXPECT_EQ(box.colore(), ModFormattazioneCampi::ColoreAbilitato());
    }
    // A disabled box left keeps the disabled colour.
    for (const int decimali : {2, 0}) {
        CasellaMemoria box(QStringLiteral("1|"));
        box.abilitata = false;
        if (decimali)
            LostFocus_Reali(box, decimali, RegoleBox(TipoBox::Valuta));
        else
            LostFocus_Valuta(box);
        EXPECT_EQ(box.colore(), ModFormattazioneCampi::ColoreDisabilitato()) << decimali;
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST(Focus, LeavingTextThatIsNoNumberTellsTheUser)
{
    for (int decimali : {2, 0}) {
        forms::ScriptedPrompter prompter;
        CasellaMemoria box;
        box.setText(QStringLiteral("12abc"));
        if (decimali)
            LostFocus_Reali(box, decimali, RegoleBox(TipoBox::Valuta));
        else
            LostFocus_Valuta(box);
        EXPECT_EQ(box.Text(), QStringLiteral("12abc")) << "not read as 12";
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Valore errato."));
        EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Attenzione"));
        EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
        EXPECT_EQ(prompter.beeps, 1);
        EXPECT_EQ(box.rimandato(), 1);
    }
}

TEST(Values, ReadingTexts)
{
    EXPECT_EQ(MyCcur(QStringLiteral("1.234,5678")), vb::Currency(1234.5678));
    EXPECT_EQ(MyCcur(QStringLiteral("1,23456")), vb::Currency(1.2346));
    EXPECT_EQ(MyCcur(vb::Variant::null()), vb::Currency(0));
    EXPECT_DOUBLE_EQ(MyCdbl(QStringLiteral("1,23456")), 1.23456);
    EXPECT_DOUBLE_EQ(MyCdbl(QString()), 0);

    const std::pair<const char *, bool> testi[] = {
        {"", true}, {"  ", true}, {"-", true}, {",", true}, {"-,", true},
        {"1.234,50", true}, {"-12", true}, {"0,00", true}, {"1234.5", true},
        {"12abc", false}, {"abc", false}, {"1,2,3", false}, {"1-2", false}, {"1 2", false},
    };
    for (const auto &[testo, valido] : testi)
        EXPECT_EQ(NumeroValido(QString::fromUtf8(testo)), valido) << testo;
}

} // namespace
