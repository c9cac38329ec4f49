// The figures a VAT summary's lines print, and VAT taken off amounts.
#include "FunzioniComuniTotali.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

namespace {

class TotaliDocumentoTest : public AziendaDemo {};

// Each line's taxable (share and goods) and VAT rounded on their own to the
// decimals asked, halves away from zero; the totals are the sums of the lines
// so rounded, not the sums rounded (75,075 + 3,6765 print 75,08 + 3,68 =
// 78,76, not 78,75); a free line counts for nothing.
TEST_F(TotaliDocumentoTest, TheLinesFiguresAreRoundedOneByOneAndSummed)
{
    TabellaIvaDocumento t;
    t(1, 1) = 22;
    t(1, 2) = 0.125;
    t(1, 7) = 341.125;
    t(1, 5) = 75.075;
    t(3, 1) = 10;
    t(3, 7) = 36.765;
    t(3, 5) = 3.6765;
    t(2, 7) = 99;   // a free line: column 1 is 0
    t(2, 5) = 99;
    EXPECT_DOUBLE_EQ(t.Imponibile(1, 2), 341.25);
    EXPECT_DOUBLE_EQ(t.Imposta(1, 2), 75.08);
    EXPECT_DOUBLE_EQ(t.Imponibile(3, 2), 36.77);
    EXPECT_DOUBLE_EQ(t.Imposta(3, 2), 3.68);
    EXPECT_EQ(t.TotaleImposta(2), vb::Currency(78.76));
    EXPECT_EQ(t.TotaleImponibile(2), vb::Currency(378.02));
    EXPECT_EQ(t.TotaleImposta(0), vb::Currency(79));
    EXPECT_EQ(t.TotaleImposta(3), vb::Currency(78.752));
    t(1, 5) = -75.075;
    EXPECT_DOUBLE_EQ(t.Imposta(1, 2), -75.08);
    EXPECT_TRUE(t.InUso(1) && !t.InUso(2) && t.InUso(3));
}

TEST_F(TotaliDocumentoTest, VatTakenOffAndCascadedDiscounts)
{
    EXPECT_DOUBLE_EQ(ScorporoIva(122, u"022"_s, true), 100);
    EXPECT_DOUBLE_EQ(ScorporoIva(122, u"822"_s, true), 100);   // a gift variant has its base code's rate
    EXPECT_DOUBLE_EQ(ScorporoIva(122, u"022"_s, false), 122);
    EXPECT_DOUBLE_EQ(ScorporoIva(122, u"008"_s, true), 122);
    EXPECT_NEAR(ScorporoIva(10, u"022"_s, true), 10 / 1.22, 1e-12);   // not rounded

    EXPECT_DOUBLE_EQ(ImportoNetto(10, 3, 50, 10, 0, 0, 0), 13.5);
    EXPECT_NEAR(ImportoNetto(100, 1, 10, 10, 10, 10, 10), 59.049, 1e-9);
    EXPECT_NEAR(ScorporoIvaScontato(61, 2, 10, 0, 0, 0, 0, u"022"_s, true), 90, 1e-9);
    EXPECT_NEAR(ScorporoIvaScontato(10, 1, 0, 0, 0, 0, 0, u"022"_s, true), 8.1967, 1e-12);   // four decimals
    EXPECT_DOUBLE_EQ(ScorporoIvaScontato(10, 3, 50, 10, 0, 0, 0, u"022"_s, false), 13.5);
}

} // namespace
