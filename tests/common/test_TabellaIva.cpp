// The stored form of a document's VAT table, "TabellaIva".
#include "FunzioniComuniTotali.h"
#include <gtest/gtest.h>
#include <random>

namespace {
QString s(const char *t) { return QString::fromUtf8(t); }
} // namespace

TEST(TabellaIva, TwoCodesAreTwoLinesOfCodeTaxableAndRateAndThreeOfZeros)
{
    FunzioniComuni::TabellaIvaDocumento t;
    t(1, 1) = 22;
    t(1, 3) = 1234.5678;
    t(1, 4) = 22;
    t(2, 1) = 822;
    t(2, 3) = 100;
    t(2, 4) = 22;
    t(1, 5) = 271.6;   // columns 2, 5, 6, 7 are not stored
    const QString testo = FunzioniComuni::TestoTabellaIva(t);
    ASSERT_EQ(testo.size(), 210);
    EXPECT_EQ(testo.left(42), s("0000000022,0000000001234,5680000000022,000"));
    EXPECT_EQ(testo.mid(42, 42), s("0000000822,0000000000100,0000000000022,000"));
    EXPECT_EQ(testo.mid(84), QString(s("0000000000,000")).repeated(9));

    FunzioniComuni::TabellaIvaDocumento letta;
    FunzioniComuni::LeggiTabellaIva(testo, letta);
    EXPECT_EQ(letta(2, 1), 822);
    EXPECT_DOUBLE_EQ(letta(1, 3), 1234.568);
    EXPECT_EQ(letta(1, 5), 0);
}

TEST(TabellaIva, ANegativeValueKeepsItsFourteenCharactersAndReadsBack)
{
    FunzioniComuni::TabellaIvaDocumento t;
    t(1, 1) = 22;
    t(1, 3) = -10;
    t(1, 4) = 22;
    const QString testo = FunzioniComuni::TestoTabellaIva(t);
    ASSERT_EQ(testo.size(), 210);
    EXPECT_EQ(testo.mid(14, 14), s("-000000010,000"));
    FunzioniComuni::TabellaIvaDocumento letta;
    FunzioniComuni::LeggiTabellaIva(testo, letta);
    EXPECT_EQ(letta(1, 3), -10);
    EXPECT_EQ(letta(1, 4), 22);
    EXPECT_EQ(FunzioniComuni::TestoTabellaIva(letta), testo);
}

// Each stored field reads as exactly the number its text is; a field in
// another form (blanks, a point) is read as before.
TEST(TabellaIva, EveryFieldReadsExactlyAsItsText)
{
    std::mt19937_64 caso(210);
    for (int i = 0; i < 2000; ++i) {
        FunzioniComuni::TabellaIvaDocumento t;
        for (int riga = 1; riga <= FunzioniComuni::TabellaIvaDocumento::Righe; ++riga)
            for (int colonna : {1, 3, 4})
                t(riga, colonna) = double(qint64(caso() % 2000000000000ULL) - 1000000000000LL) / 1000;
        const QString testo = FunzioniComuni::TestoTabellaIva(t);
        FunzioniComuni::TabellaIvaDocumento letta;
        FunzioniComuni::LeggiTabellaIva(testo, letta);
        int da = 14;   // column 3 of the first line
        for (int riga = 1; riga <= FunzioniComuni::TabellaIvaDocumento::Righe; ++riga, da += 42)
            ASSERT_EQ(letta(riga, 3), QString(testo.mid(da, 14)).replace(u',', u'.').toDouble()) << testo.mid(da, 14).toStdString();
    }
    FunzioniComuni::TabellaIvaDocumento letta;
    FunzioniComuni::LeggiTabellaIva(s("        22,000    1.234,5000000000022.000"), letta);
    EXPECT_EQ(letta(1, 1), 22);
    EXPECT_EQ(letta(1, 3), 1234.5);
    EXPECT_EQ(letta(1, 4), 22);
}

// Read back, a line's taxable takes the rows' amount of its code when the
// stored three decimals are that amount's; otherwise it keeps what is stored.
TEST(TabellaIva, ATaxableReadBackTakesTheRowsAmountItStoredToThreeDecimals)
{
    FunzioniComuni::TabellaIvaDocumento scritta;
    const double righe[] = {40218.19 / 1.22, 6087.84 / 1.22, 100.25};
    const int codici[] = {838, 823, 22};
    for (int r = 0; r < 3; ++r) {
        scritta(r + 1, 1) = codici[r];
        scritta(r + 1, 3) = righe[r];
        scritta(r + 1, 4) = 22;
    }
    FunzioniComuni::TabellaIvaDocumento t;
    FunzioniComuni::LeggiTabellaIva(FunzioniComuni::TestoTabellaIva(scritta), t);
    ASSERT_EQ(t(1, 3), 32965.730);
    // 838 as the rows give it; 823 from rows changed since (a cent more);
    // 22 from no row.
    FunzioniComuni::PrecisaImponibili(t, {{838, righe[0]}, {823, righe[1] + 0.01}, {999, 1}});
    EXPECT_EQ(t(1, 3), righe[0]);
    EXPECT_EQ(t(2, 3), 4990.033);
    EXPECT_EQ(t(3, 3), 100.25);
}
