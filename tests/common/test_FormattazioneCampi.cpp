// Field values for display (FormattaCampo) and with a default (ValoreCampo).
#include "FunzioniComuniFormattazione.h"
#include "dao.h"
#include "fixture.h"

using FunzioniComuni::FormattaCampo;
using FunzioniComuni::ValoreCampo;
using vb::Variant;

namespace {

// Checks how a stored field becomes display text (FormattaCampo) or a plain value (ValoreCampo).
// The first chooses its format from the dao column type and, for currency, from the decimals held
// in Contesto(). Both functions replace a null with the caller's default and let a non-blank
// override win over the stored value.
class FormattaCampoTest : public DecimaliAzienda {};

TEST_F(FormattaCampoTest, FormatsByColumnType)
{
    const QDateTime dataOra(QDate(2024, 12, 31), QTime(10, 30), Qt::UTC);
    const struct {
        Variant value;
        int type;
        Variant expected;
    } cases[] = {
        {Variant(1234567), dao::dbLong, "1.234.567"},
        {Variant(-12), dao::dbInteger, "-12"},
        {vb::Currency(1234.5), dao::dbCurrency, "1.234,50"},
        {vb::Currency(-0.125), dao::dbCurrency, "-0,13"},
        {double(1.5f), dao::dbSingle, "1,50"},
        {1.5, dao::dbDouble, "1,500"},
        {1.123456789012, dao::dbDouble, "1,123456789"},
        {dataOra, dao::dbDate, "31/12/2024"},
        // every other type comes back as stored
        {"  abc ", dao::dbText, "  abc "},
        {Variant(5), dao::dbByte, Variant(5)},
        {true, dao::dbBoolean, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormattaCampo(c.value, c.type), c.expected) << c.value.toString().toStdString();
}

// A count passed by the caller goes before the company's, while -1 gives the same text as no
// count. With 0 decimals the half in 1234.5 rounds up to "1.235".
TEST_F(FormattaCampoTest, CurrencyDecimalsFromTheCompanyOrTheCaller)
{
    const vb::Currency v(1234.5);
    FunzioniComuni::Contesto().DecimaliImporti = 0;   // a company keeping lire
    EXPECT_EQ(FormattaCampo(v, dao::dbCurrency), Variant("1.235"));
    EXPECT_EQ(FormattaCampo(v, dao::dbCurrency, QString(), {}, 3), Variant("1.234,500"));
    EXPECT_EQ(FormattaCampo(v, dao::dbCurrency, QString(), {}, 0), Variant("1.235"));
    EXPECT_EQ(FormattaCampo(v, dao::dbCurrency, QString(), {}, -1), Variant("1.235"));
}

TEST_F(FormattaCampoTest, NullAndOverride)
{
    EXPECT_EQ(FormattaCampo(Variant::null(), dao::dbLong, "0"), Variant("0"));
    EXPECT_EQ(FormattaCampo(Variant::null(), dao::dbText, ""), Variant(""));
    EXPECT_EQ(FormattaCampo(Variant(5), dao::dbLong, "0", "forzato"), Variant("forzato"));
    // The override also beats the default of a null field, and its outer blanks are kept.
    EXPECT_EQ(FormattaCampo(Variant::null(), dao::dbLong, "0", " x "), Variant(" x "));
    // an override of blanks counts as not given
    EXPECT_EQ(FormattaCampo(Variant(1234), dao::dbLong, "0", "   "), Variant("1.234"));
}

// Same precedence as FormattaCampo, but the value keeps its type: 1.5 stays a number.
TEST(ValoreCampo, StoredValueDefaultOrOverride)
{
    EXPECT_EQ(ValoreCampo(Variant(1.5), 0), Variant(1.5));
    EXPECT_EQ(ValoreCampo(Variant::null(), 0), Variant(0));
    EXPECT_EQ(ValoreCampo(Variant::null()), Variant());
    EXPECT_EQ(ValoreCampo(Variant("a"), "", "b"), Variant("b"));
    EXPECT_EQ(ValoreCampo(Variant("a"), "", " "), Variant("a"));
}

} // namespace
