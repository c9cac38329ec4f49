// The fixed amounts: the eight stamp-duty brackets and the other stamps, read
// from the one record of "Importi Fissi".
#include "FunzioniComuniImportiFissi.h"
#include "FunzioniComuniRate.h"
#include "fixture.h"

using FunzioniComuni::ImportiFissi;
using FunzioniComuni::LeggiImportiFissi;
using vb::Currency;

class LetturaImportiFissi : public AziendaDemo {};

TEST_F(LetturaImportiFissi, EveryBracketAndStampIsRead)
{
    db.Execute(QStringLiteral("UPDATE [Importi Fissi] SET [Fino a 8] = 5000, [Importo 8] = 7.5, "
                              "[Importo 7] = NULL, [Bollo tratta estera] = NULL"));
    ImportiFissi i;
    ASSERT_TRUE(LeggiImportiFissi(i));
    EXPECT_EQ(i.FinoA[0], Currency(77.47));
    EXPECT_EQ(i.Importo[1], Currency(2));
    EXPECT_EQ(i.FinoA[7], Currency(5000)) << "the eighth bracket";
    EXPECT_EQ(i.Importo[7], Currency(7.5));
    EXPECT_EQ(i.Importo[6], Currency()) << "Null reads 0";
    EXPECT_FLOAT_EQ(i.BolloTrattaItaliana, 12);
    EXPECT_FLOAT_EQ(i.BolloTrattaEstera, 0);
    EXPECT_EQ(i.ArrotondamentoBolloTratta, Currency(0.1));
    EXPECT_EQ(i.ValoreMinimoBolloTratta, Currency(1));
    EXPECT_EQ(i.BolloFatturaEsente, Currency(2));
    EXPECT_EQ(i.ImportoMinimoFattura, Currency(77.47));
}

// The per mille of bills as stored, 8,80 and not 8,8000002: a bill of
// 5.271,79 bears 5.318,1818 x 8,8 / 1000 = 46,79999984, 46,80 at the step of
// 0,10, where the single-precision rate made it 46,90.
TEST_F(LetturaImportiFissi, TheBillsStampDutyIsWorkedOutOnThePerMilleAsStored)
{
    db.Execute(QStringLiteral("UPDATE [Importi Fissi] SET [Bollo tratta italiana] = 8.8, [Bollo tratta estera] = 12.3"));
    ImportiFissi i;
    ASSERT_TRUE(LeggiImportiFissi(i));
    EXPECT_EQ(i.BolloTrattaItaliana, 8.8);
    EXPECT_EQ(i.BolloTrattaEstera, 12.3);
    ASSERT_EQ(i.ArrotondamentoBolloTratta, Currency(0.1));
    EXPECT_EQ(FunzioniComuni::SpesaRata(QStringLiteral("TR"), Currency(5271.79), i, {}), Currency(46.8));
}

TEST_F(LetturaImportiFissi, AnEmptyTableLeavesTheValuesAsTheyWere)
{
    TestCompany::clearTable(QStringLiteral("Importi Fissi"));
    ImportiFissi i;
    i.FinoA[7] = Currency(9);
    i.BolloTrattaItaliana = 3;
    EXPECT_FALSE(LeggiImportiFissi(i));
    EXPECT_EQ(i.FinoA[7], Currency(9));
    EXPECT_FLOAT_EQ(i.BolloTrattaItaliana, 3);
}
