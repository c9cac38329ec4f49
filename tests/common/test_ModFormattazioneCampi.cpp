/*
 * Pins down how text typed or shown in a field becomes a number, a date, trimmed text or a whole
 * number rounded up. The conversions differ in how they treat bad input: ConvertiNumero falls back
 * to the leading number or 0, DataDaTesto raises an error, and ArrotondaSup returns a result but
 * shows a warning box. The cases are mostly tables of input and expected result, so a new rule is
 * usually a new row.
 */
#include "ModFormattazioneCampi.h"
#include "daoerror.h"
#include "prompter.h"
#include <gtest/gtest.h>

using ModFormattazioneCampi::ConvertiNumero;
using ModFormattazioneCampi::DataDaTesto;
using vb::Variant;

namespace {

TEST(ConvertiNumero, ReadsFieldTextsAndNeverFails)
{
    // The digits around a point decide its meaning: "1.234" is 1234 but "1234.5" is 1234.5. True
    // counts as -1, as in Visual Basic.
    const std::pair<Variant, double> cases[] = {
        {"1.234,50", 1234.5},      // as a field shows it
        {"1.234", 1234},           // a point between thousands, not a decimal point
        {"-1,5", -1.5},
        {"1234.5", 1234.5},        // C notation still reads
        {"", 0},
        {Variant::null(), 0},
        {Variant(), 0},
        {"   ", 0},
        {"12abc", 12},             // the number it begins with
        {"3.5kg", 3.5},
        {"abc", 0},
        {5, 5},
        {vb::Currency(2.5), 2.5},
        {true, -1},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_DOUBLE_EQ(ConvertiNumero(value), expected) << value.toString().toStdString();
}

TEST(DataDaTesto, EmptyMaskGivesTheOpenEndOfTheRange)
{
    // With no digit typed, the second argument picks the date returned; 3 gives 30 December 1899,
    // day zero of Automation dates.
    const QString vuota = QStringLiteral("__/__/____");
    EXPECT_EQ(DataDaTesto(vuota, 0), QDate::currentDate());
    EXPECT_EQ(DataDaTesto(vuota, 1), QDate(1900, 1, 1));
    EXPECT_EQ(DataDaTesto(vuota, 2), QDate(2999, 12, 31));
    EXPECT_EQ(DataDaTesto(vuota, 3), QDate(1899, 12, 30));
}

TEST(DataDaTesto, ConvertsTheTextOrRaisesTheConversionError)
{
    EXPECT_EQ(DataDaTesto(QStringLiteral("31/12/2024"), 0), QDate(2024, 12, 31));
    // Day comes first, and the year 24 is read as 2024. The second argument has no effect once the
    // text holds a date.
    EXPECT_EQ(DataDaTesto(QStringLiteral("01/03/24"), 2), QDate(2024, 3, 1));
    // A partly filled mask is an error, not an open end, and 31 February does not roll over into
    // March.
    for (const char *text : {"31/02/2024", "abc", "__/12/2024"}) {
        try {
            DataDaTesto(QString::fromLatin1(text), 0);
            ADD_FAILURE() << text << " converted";
        } catch (const dao::DaoError &e) {
            EXPECT_EQ(e.Number(), 13) << text;
        }
    }
}

} // namespace

// --- Conversions

namespace {

TEST(Conversioni, TextRoundingAndCharacterTests)
{
    EXPECT_EQ(ModFormattazioneCampi::ConvertiTesto(QStringLiteral("  abc ")), QStringLiteral("abc"));
    EXPECT_EQ(ModFormattazioneCampi::ConvertiTesto(1.5), QStringLiteral("1,5"));

    forms::ScriptedPrompter prompter;
    // The value is first taken to four decimals: 2.00005 becomes 2.0001 and rounds up to 3, while
    // 2.00004 becomes 2.0000 and stays 2. Up means towards the larger number, so -2,5 gives -2.
    const std::pair<Variant, long> arrotondati[] = {
        {"2,01", 3}, {"2", 2}, {"-2,5", -2}, {2.00005, 3}, {2.00004, 2},   // as an amount of four decimals
        {"", 0}, {0, 0}, {"1.234,5", 1235},
    };
    for (const auto &[valore, atteso] : arrotondati)
        EXPECT_EQ(ModFormattazioneCampi::ArrotondaSup(valore), atteso) << valore.toString().toStdString();
    // Has to precede the next call, since the prompter accumulates the boxes shown.
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(ModFormattazioneCampi::ArrotondaSup("7.9kg"), 7);
    // Fatal, because the lines below index the first box.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt,
              QStringLiteral("Attenzione ci puo' essere stato un errore di arrotondamento nel calcolo"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Funzione arrotondamento sup.!"));

    // ContieneNonCifre accepts digits alone; ContieneNonNumerici also lets point and comma
    // through, so only "1.234,5" separates them. A blank or a minus sign is reported by both,
    // empty text by neither.
    const struct {
        const char *testo;
        bool nonCifre;
        bool nonNumerici;
    } testi[] = {
        {"", false, false}, {"0123", false, false}, {"1.234,5", true, false},
        {"12a", true, true}, {" 12", true, true}, {"-1", true, true},
    };
    for (const auto &t : testi) {
        EXPECT_EQ(ModFormattazioneCampi::ContieneNonCifre(QString::fromUtf8(t.testo)), t.nonCifre) << t.testo;
        EXPECT_EQ(ModFormattazioneCampi::ContieneNonNumerici(QString::fromUtf8(t.testo)), t.nonNumerici) << t.testo;
    }
}

} // namespace
