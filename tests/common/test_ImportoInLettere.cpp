// Amounts in Italian words, across the ranges of the amounts the system holds.
#include "FunzioniComuniLettere.h"
#include "currency.h"
#include <gtest/gtest.h>
#include <limits>

using namespace FunzioniComuni;

namespace {

// The amount is kept as text rather than a number, so that a row can hold what a number would
// lose: leading zeros as in "0021", or no digits at all.
struct CasoImportoInLettere {
    const char *cifre;
    // Compared exactly: lower case and run together, the one space being that after "meno".
    const char *parole;
};

// The words follow groups of three digits, and only a group worth exactly one takes the singular:
// 1000 is "mille", while 101000 ends its group in one and is still "centounomila". Above the
// millions there is no further name, so the thousands of billions are counted in front of
// "miliardi": 922337203685477 starts with 922337 billions,
// "novecentoventiduemilatrecentotrentasettemiliardi".
TEST(ImportoInLettere, WholeNumbersThroughEveryGroup)
{
    const CasoImportoInLettere casi[] = {
        // units and teens
        {"0", "zero"}, {"1", "uno"}, {"7", "sette"}, {"10", "dieci"}, {"11", "undici"}, {"17", "diciassette"},
        {"19", "diciannove"},
        // tens: "uno" and "otto" take the tens' last vowel, other units are appended
        {"20", "venti"}, {"21", "ventuno"}, {"22", "ventidue"}, {"28", "ventotto"}, {"31", "trentuno"},
        {"38", "trentotto"}, {"80", "ottanta"}, {"81", "ottantuno"}, {"99", "novantanove"},
        // hundreds keep their vowel
        {"100", "cento"}, {"101", "centouno"}, {"108", "centootto"}, {"180", "centoottanta"}, {"200", "duecento"},
        {"999", "novecentonovantanove"},
        // thousands: "mille", then "duemila" ...
        {"1000", "mille"}, {"1001", "milleuno"}, {"1234", "milleduecentotrentaquattro"}, {"2000", "duemila"},
        {"9999", "novemilanovecentonovantanove"}, {"11000", "undicimila"}, {"21000", "ventunomila"},
        {"100000", "centomila"}, {"101000", "centounomila"}, {"200100", "duecentomilacento"},
        // millions
        {"1000000", "unmilione"}, {"1000001", "unmilioneuno"}, {"2000000", "duemilioni"},
        {"21000000", "ventunomilioni"}, {"100000000", "centomilioni"},
        {"123456789", "centoventitremilioniquattrocentocinquantaseimilasettecentoottantanove"},
        // a group worth exactly one inside a longer number
        {"1001000", "unmilionemille"}, {"2001000", "duemilionimille"}, {"1001000000", "unmiliardounmilione"},
        // billions, and beyond ten digits
        {"1000000000", "unmiliardo"}, {"2000000000", "duemiliardi"},
        {"9999999999", "novemiliardinovecentonovantanovemilioninovecentonovantanovemilanovecentonovantanove"},
        {"10000000000", "diecimiliardi"}, {"1000000000000", "millemiliardi"},
        {"922337203685477", "novecentoventiduemilatrecentotrentasettemiliardiduecentotremilioni"
                            "seicentoottantacinquemilaquattrocentosettantasette"},
        // leading zeros, a sign, an empty text
        {"0021", "ventuno"}, {"000", "zero"}, {"-21", "meno ventuno"}, {"", ""},
    };
    // A wrong row does not stop the loop, so the digits go into the message to tell which one
    // failed.
    for (const auto &c : casi)
        EXPECT_EQ(ImportoInLettereIntero(QString::fromLatin1(c.cifre)), QString::fromLatin1(c.parole)) << c.cifre;
}

// The decimals left once trailing zeros are dropped are read as a whole number, and how many they
// are names the fraction: 1.05 has two, 05 reads as 5, hence "CINQUE CENTESIMI". A numerator of
// one takes "UN" and the singular. The sign is kept even when the whole part is zero, as in -0.5.
TEST(ImportoInLettere, AmountsWithTheirDecimalsAsAFraction)
{
    // The rows mix integers, doubles, Currency and Null on purpose, since the result must not
    // depend on the type held. The largest Currency, 922337203685477.5807, needs exact arithmetic:
    // near that size doubles lie 0.125 apart, and passing through one would lose the 5807.
    const std::pair<vb::Variant, const char *> casi[] = {
        {21, "VENTUNO"},
        {1234.56, "MILLEDUECENTOTRENTAQUATTRO e CINQUANTASEI CENTESIMI"},
        {12.5, "DODICI e CINQUE DECIMI"},
        {vb::Currency(12.50), "DODICI e CINQUE DECIMI"},   // trailing zeros dropped
        {1.05, "UNO e CINQUE CENTESIMI"},
        {12.1, "DODICI e UN DECIMO"},
        {3.01, "TRE e UN CENTESIMO"},
        {7.21, "SETTE e VENTUNO CENTESIMI"},
        {0.5, "ZERO e CINQUE DECIMI"},
        {0, "ZERO"},
        {vb::Currency(1.2345), "UNO e DUEMILATRECENTOQUARANTACINQUE DECIMILLESIMI"},
        {1.123, "UNO e CENTOVENTITRE MILLESIMI"},
        {0.12345678, "ZERO e DODICIMILIONITRECENTOQUARANTACINQUEMILASEICENTOSETTANTOTTO CENTOMILIONESIMI"},
        {-12.5, "MENO DODICI e CINQUE DECIMI"},
        {-0.5, "MENO ZERO e CINQUE DECIMI"},
        {vb::Currency::fromRaw(std::numeric_limits<qint64>::max()),
         "NOVECENTOVENTIDUEMILATRECENTOTRENTASETTEMILIARDIDUECENTOTREMILIONI"
         "SEICENTOOTTANTACINQUEMILAQUATTROCENTOSETTANTASETTE e CINQUEMILAOTTOCENTOSETTE DECIMILLESIMI"},
        {vb::Variant::null(), ""},
    };
    // The comparison is case-sensitive: the number words are upper case, the joining "e" is not.
    for (const auto &[importo, parole] : casi)
        EXPECT_EQ(ImportoInLettere(importo), QString::fromLatin1(parole)) << importo.toString().toStdString();
}

} // namespace
