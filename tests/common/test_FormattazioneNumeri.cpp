// Numbers, currencies and codes.
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "fixture.h"
#include "dao.h"
#include "vb.h"
#include <functional>
#include <random>
#include <limits>
#include <QLineEdit>

using namespace FunzioniComuni;
using vb::Variant;

namespace {

// Checks the conversions between numbers and Italian text, the rounding that must agree with that
// text, currency conversion, and the normalising of codes. The decimals come from Contesto(),
// which several tests change before calling the formatters. The central rule is a round trip: the
// rounding functions and NumeroCampo must return the very number that
// ModFormattazioneCampi::ConvertiNumero reads from the displayed text.
class Numeri : public DecimaliAzienda {};

// Halves round away from zero, so -0.125 at two decimals gives "-0,13". Text that is not a number
// comes back untouched instead of becoming 0.
TEST_F(Numeri, NumberMasksByKindOfValue)
{
    EXPECT_EQ(FormattaDecimali(1234.567), QStringLiteral("1.234,57"));
    EXPECT_EQ(FormattaDecimali(1234.567, 0), QStringLiteral("1.235"));
    EXPECT_EQ(FormattaDecimali(-0.125, 2), QStringLiteral("-0,13"));
    EXPECT_EQ(FormattaDecimali(1234567890123.0, 1), QStringLiteral("1.234.567.890.123,0"));
    EXPECT_EQ(FormattaDecimali(QString()), QString());
    EXPECT_EQ(FormattaDecimali("abc"), QStringLiteral("abc"));

    // Quantities take their decimals from the context unless the caller gives a count: after the
    // setting drops to 0, an explicit 1 still yields "1,5".
    EXPECT_EQ(FormattaQuantita(1.5), QStringLiteral("1,500"));
    Contesto().DecimaliQuantita = 0;
    EXPECT_EQ(FormattaQuantita(1234.5), QStringLiteral("1.235"));
    EXPECT_EQ(FormattaQuantita(1.5, 1), QStringLiteral("1,5"));

    // An exchange rate is filled up to seven decimals.
    EXPECT_EQ(FormattaCambio(1936.27), QStringLiteral("1.936,2700000"));
}

TEST_F(Numeri, AmountsAndPricesWithoutACurrencyCode)
{
    // Amounts and prices get different counts so that the result tells which one was used: 2.5
    // shows as "3" for an amount and "2,50" for a price.
    Contesto().DecimaliImporti = 0;
    Contesto().DecimaliPrezzi = 2;
    EXPECT_EQ(FormattaImportoValuta(2.5), QStringLiteral("3"));
    EXPECT_EQ(FormattaImportoValuta(2.5, std::nullopt, true), QStringLiteral("2,50"));
    // a code that is empty after trimming: price decimals for a price, amount decimals otherwise
    EXPECT_EQ(FormattaImportoValuta(2.5, QStringLiteral("  "), true), QStringLiteral("2,50"));
    EXPECT_EQ(FormattaImportoValuta(2.5, QString()), QStringLiteral("3"));
    EXPECT_EQ(FormattaImportoValuta(QString()), QString());
    EXPECT_EQ(FormattaImportoValuta(vb::Currency(1234567.891)), QStringLiteral("1.234.568"));
}

TEST_F(Numeri, RoundingAgreesWithDisplay)
{
    // The doubles nearest 2.675 and 1.005 lie just below the half, yet 2.68 and 1.01 are expected.
    // Rounding must therefore follow the decimal digits a user sees, not the exact binary value.
    const std::pair<double, double> valuta[] = {
        {0.125, 0.13}, {-0.125, -0.13}, {2.675, 2.68}, {1.005, 1.01}, {1234.5649, 1234.56}, {0.004, 0},
    };
    for (const auto &[value, expected] : valuta)
        EXPECT_DOUBLE_EQ(ArrotondaValuta(value), expected) << value;
    Contesto().DecimaliImporti = 0;
    EXPECT_DOUBLE_EQ(ArrotondaValuta(2.5), 3);
    EXPECT_DOUBLE_EQ(ArrotondaValuta(1234567.5), 1234568);

    // An amount of the currency type gives the very number its text reads
    // back as, whatever the decimals and the digit that decides the rounding.
    const qint64 grezzi[] = {0,     1,           49,          50,          51,       4999,  5000, 5001, 12345678, 99995,
                             99999, 12344999999, 12345000000, 999999999999995, (qint64(1) << 53) - 1, qint64(1) << 53,
                             std::numeric_limits<qint64>::max() / 2};
    // Four decimals is the currency type's own precision and six goes past it, so at those counts
    // there is no digit left to round away.
    for (int decimali : {0, 1, 2, 3, 4, 6}) {
        Contesto().DecimaliImporti = decimali;
        for (qint64 grezzo : grezzi)
            for (qint64 segno : {1, -1}) {
                const vb::Currency importo = vb::Currency::fromRaw(segno * grezzo);
                const double letto = ModFormattazioneCampi::ConvertiNumero(FormattaImportoValuta(importo));
                EXPECT_EQ(ArrotondaValuta(importo), letto) << decimali << " decimals, " << segno * grezzo;
            }
    }
    Contesto().DecimaliImporti = 0;

    EXPECT_DOUBLE_EQ(ArrotondaDecimali(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(ArrotondaDecimali(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(ArrotondaDecimali(-1234.5675, 3), -1234.568);
    EXPECT_DOUBLE_EQ(ArrotondaDecimali(0.1 + 0.2, 1), 0.3);
    EXPECT_DOUBLE_EQ(ArrotondaDecimali("1.234,567", 2), 1234.57);
}

// A double rounded to n decimals, and a field's value read as a number, give
// the number their text reads back as: the text made by the general reading
// of the masks (the shortcut of neither), for halves, carries, signs, values
// too small or too long for whole digits, and a sweep of doubles.
TEST_F(Numeri, NumbersAsTheirTextReadsBack)
{
    // Builds a mask with one "0" for each decimal; at 0 decimals the mask ends in its bare point.
    const auto maschera = [](int decimali) {
        return QStringLiteral("###,###,###,###,##0.") + QString(decimali, u'0');
    };
    // Among these, 999.995 carries into a new digit at two decimals, 16777217 is the first whole
    // number a float cannot hold, and the last entry brings along the error of a single.
    std::vector<double> valori = {0.0, -0.0, 0.5, -0.5, 2.675, -2.675, 1.005, 0.125, 0.004, -0.004, 999.995, 99999.9996,
                                  4.3, 22, 1e-5, 4.9e-6, 0.1 + 0.2, 1.0 / 3, 123456789.123456789, 999999999999999.0,
                                  99999999999999.95, 1e15, 1.5e17, 16777217.0, double(float(4.3f))};
    // The fixed seed lets a failing run be repeated with the same build.
    std::mt19937_64 caso(118);
    // Odd turns give signed values up to 1e9 in size, divided by up to 10^9. Even turns give
    // values from 0 to below 1e15, shifted right by up to 49 bits to spread their size, then
    // divided by up to 10^13.
    for (int i = 0; i < 20000; ++i)
        valori.push_back(i % 2 ? double(qint64(caso() % 2000000000) - 1000000000) / std::pow(10.0, int(caso() % 10))
                               : double(qint64(caso() % 1000000000000000ULL) >> (caso() % 50)) / std::pow(10.0, int(caso() % 14)));
    for (int decimali : {0, 1, 2, 3, 9})
        for (double v : valori)
            ASSERT_EQ(ArrotondaDecimali(v, decimali), ModFormattazioneCampi::ConvertiNumero(vb::FormatGeneral(v, maschera(decimali))))
                << std::hexfloat << v << ", " << decimali << " decimals";

    // Two decimals are set again because the currency columns below are formatted with the
    // context's count.
    Contesto().DecimaliImporti = 2;
    for (const int tipo : {dao::dbSingle, dao::dbDouble, dao::dbCurrency, dao::dbLong, dao::dbInteger, dao::dbText})
        for (size_t i = 0; i < valori.size(); i += 7) {
            // The clamps keep each sample inside its column type: 9e14 is below the currency limit
            // of about 9.22e14 and 2e9 below the 32-bit limit. A text column gets formatted text,
            // so the reading also meets grouping points and a decimal comma.
            const Variant valore = tipo == dao::dbCurrency ? Variant(vb::Currency(std::clamp(valori[i], -9e14, 9e14)))
                                   : tipo == dao::dbLong || tipo == dao::dbInteger ? Variant(qint64(std::clamp(valori[i], -2e9, 2e9)))
                                   : tipo == dao::dbText ? Variant(FormattaDecimali(valori[i], 3))
                                                         : Variant(valori[i]);
            // NumeroCampo has to match the displayed text, not the stored value: a single of 2.675
            // shows two decimals and so counts as 2.68.
            ASSERT_EQ(NumeroCampo(valore, tipo), ModFormattazioneCampi::ConvertiNumero(FormattaCampo(valore, tipo).toString()))
                << valore.toString().toStdString() << " of type " << tipo;
        }
    // A null field counts as 0.
    EXPECT_EQ(NumeroCampo(Variant::null(), dao::dbSingle), 0);
}

// TestoNumero writes as many digits as the double needs to be read back exactly, and no exponent:
// 1e-7 becomes "0,0000001" and 0.1 + 0.2 needs 17 decimals. The pair 1.085 and 1085 differs in the
// text by the separator alone. -0.0 prints as "0", and the read-back still passes because the two
// zeros compare equal.
TEST(TestoNumero, ReadBackTheSameNumber)
{
    const struct {
        double valore;
        const char *testo;
    } casi[] = {{1.085, "1,085"}, {1085, "1.085"}, {1085.5, "1.085,5"}, {0.000125, "0,000125"}, {-12, "-12"},
                {0, "0"}, {-0.0, "0"}, {1234567.891, "1.234.567,891"}, {0.1 + 0.2, "0,30000000000000004"},
                {1.0 / 3, "0,3333333333333333"}, {1e-7, "0,0000001"}, {123456789012.25, "123.456.789.012,25"}};
    for (const auto &c : casi) {
        EXPECT_EQ(TestoNumero(c.valore), QString::fromLatin1(c.testo)) << c.valore;
        EXPECT_EQ(ModFormattazioneCampi::ConvertiNumero(TestoNumero(c.valore)), c.valore) << c.testo;
    }
}

// The rate is passed by reference, and a 0 in the caller's variable is replaced by 1, so the
// caller sees the rate that was applied.
TEST(ConversioneValuta, ZeroRateCountsAsOneInTheCallersVariable)
{
    double cambio = 0;
    EXPECT_EQ(ConvertiInValuta(vb::Currency(100), cambio), vb::Currency(100));
    EXPECT_EQ(cambio, 1);
    cambio = 0;
    EXPECT_EQ(ConvertiDaValuta(vb::Currency(100), cambio), vb::Currency(100));
    EXPECT_EQ(cambio, 1);

    // ConvertiDaValuta divides by the rate and ConvertiInValuta multiplies, both keeping four
    // decimals: 1000 / 1936.27 = 0.51645... gives 0.5165, and 1000 * 1936.27 gives 1936270. A rate
    // other than 0 is left as it was.
    cambio = 1936.27;
    EXPECT_EQ(ConvertiDaValuta(vb::Currency(1000), cambio), vb::Currency(0.5165));
    EXPECT_EQ(ConvertiInValuta(vb::Currency(1000), cambio), vb::Currency(1936270));
    EXPECT_EQ(cambio, 1936.27);
    cambio = 3;
    EXPECT_EQ(ConvertiDaValuta(vb::Currency(-1), cambio), vb::Currency(-0.3333));
}

// An amount beyond the amount type's range is the runtime's overflow, never
// a large amount of the other sign.
TEST(ConversioneValuta, OutOfRangeRaisesOverflow)
{
    // Turns a call into its runtime error number, or 0 if nothing is thrown. Other exception types
    // pass through and fail the test.
    const auto numero = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const vb::Errore &e) {
            return e.Number();
        }
        return 0;
    };
    // 1e12 * 1936.27 is about 1.9e15 and 9e14 / 0.5 is 1.8e15, both past the limit of about
    // 9.22e14. The last check, 4e14 / 0.5 = 8e14, still fits and must not raise.
    double cambio = 1936.27;
    EXPECT_EQ(numero([&] { ConvertiInValuta(vb::Currency(1e12), cambio); }), vb::errOverflow);
    cambio = 0.5;
    EXPECT_EQ(numero([&] { ConvertiDaValuta(vb::Currency(9e14), cambio); }), vb::errOverflow);
    EXPECT_EQ(ConvertiDaValuta(vb::Currency(4e14), cambio), vb::Currency(8e14));
}

// A VAT code is filled with zeros to three digits, while FormattaCodice drops the leading ones. In
// both, a code of 0 means no code and gives empty text.
TEST(Codici, ZeroFilledOrEmpty)
{
    const std::pair<Variant, const char *> iva[] = {
        {"5", "005"}, {"22", "022"}, {22, "022"}, {"0", ""}, {"", ""}, {Variant::null(), ""}, {"abc", ""},
    };
    for (const auto &[codice, expected] : iva)
        EXPECT_EQ(FormattaCodiceIva(codice), QString::fromLatin1(expected)) << codice.toString().toStdString();

    const std::pair<Variant, const char *> codici[] = {{"0012", "12"}, {"0", ""}, {"", ""}, {123456, "123456"}};
    for (const auto &[codice, expected] : codici)
        EXPECT_EQ(FormattaCodice(codice), QString::fromLatin1(expected)) << codice.toString().toStdString();
}

// The result is written back into the widget: six digits, or empty when the content is blank or
// only zeros.
TEST(Codici, CodiceNumericoRewritesTheField)
{
    // Qt needs an application object before the first widget is built.
    assicuraApplicazione();
    QLineEdit campo;
    const std::pair<const char *, const char *> cases[] = {{"12", "000012"}, {"0", ""}, {"", ""}, {"000", ""}, {"123456", "123456"}};
    for (const auto &[testo, expected] : cases) {
        campo.setText(QString::fromLatin1(testo));
        CodiceNumerico(campo);
        EXPECT_EQ(campo.text(), QString::fromLatin1(expected)) << testo;
    }
}

// ArticoloSpeciale compares exactly, so " -D" and "-d" fail. CodiceSpeciale ignores case and outer
// blanks, and " -d " passes. Only "-D" belongs to both sets; "-M" and "-F" are article codes, "-C"
// a row code.
TEST(Codici, SpecialArticleAndRowCodes)
{
    for (const char *c : {"-M", "-D", "-F"})
        EXPECT_TRUE(ArticoloSpeciale(QString::fromLatin1(c))) << c;
    for (const char *c : {"-d", " -D", "-D ", "-C", "M", ""})
        EXPECT_FALSE(ArticoloSpeciale(QString::fromLatin1(c))) << c;

    for (const char *c : {"-D", "-C", " -d ", "-c"})
        EXPECT_TRUE(CodiceSpeciale(QString::fromLatin1(c))) << c;
    for (const char *c : {"-M", "-F", "D", ""})
        EXPECT_FALSE(CodiceSpeciale(QString::fromLatin1(c))) << c;
}

// The lookup is exact: lower case, a trailing blank or an unknown code gives an empty description,
// not an error.
TEST(Codici, PaymentTypeDescriptions)
{
    const std::pair<const char *, const char *> cases[] = {
        {"RD", "Rimessa diretta"}, {"CO", "Contanti"}, {"RB", "Ric.Bancaria"}, {"TR", "Tratta"},
        {"AB", "Avviso banc."}, {"CE", "Cessioni"}, {"BO", "Bonifico"}, {"AC", "Assegno Cir."},
        {"CT", "Contrassegno"}, {"RI", "R.I.D."},
        {"rb", ""}, {"RB ", ""}, {"", ""}, {"XX", ""},
    };
    for (const auto &[codice, expected] : cases)
        EXPECT_EQ(DescrizioneTipoPagamento(QString::fromLatin1(codice)), QString::fromLatin1(expected)) << codice;
}

} // namespace
