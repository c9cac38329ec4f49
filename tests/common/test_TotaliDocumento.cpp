// Document totals by VAT code: header discounts, spread charges, collection
// and stamp charges on their lines, a full table; VAT taken off amounts.
#include "FunzioniComuniTotali.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Riga {
    double codice, importo, aliquota;
};

class TotaliDocumentoTest : public AziendaDemo {
protected:
    // The VAT codes of the company's collection and stamp charges
    // ("Codici Iva" of the demonstration company: 022 22 %, 010 10 %, 004 4 %,
    // 015 and 008 0 %).
    void codiciAzienda(const QString &incasso, const QString &art15)
    {
        db.Execute(u"UPDATE [Tabella Azienda] SET [Codice Iva Spese Incasso] = ?, [Codice Iva Art 15] = ?"_s, 0,
                   {incasso, art15});
    }

    static TabellaIvaDocumento tabella(std::initializer_list<Riga> righe)
    {
        TabellaIvaDocumento t;
        int r = 1;
        for (const Riga &riga : righe) {
            t(r, 1) = riga.codice;
            t(r, 3) = riga.importo;
            t(r, 4) = riga.aliquota;
            ++r;
        }
        return t;
    }

    // Each line as (code, column 2, rate, VAT, taxable amount).
    static void verifica(const TabellaIvaDocumento &t, std::initializer_list<std::array<double, 5>> attese)
    {
        int r = 1;
        for (const auto &a : attese) {
            SCOPED_TRACE(r);
            EXPECT_DOUBLE_EQ(t(r, 1), a[0]);
            EXPECT_NEAR(t(r, 2), a[1], 1e-9);
            EXPECT_DOUBLE_EQ(t(r, 4), a[2]);
            EXPECT_NEAR(t(r, 5), a[3], 1e-9);
            EXPECT_NEAR(t(r, 7) + t(r, 2), a[4], 1e-9);
            ++r;
        }
    }
};

TEST_F(TotaliDocumentoTest, HeaderDiscountsCascade)
{
    codiciAzienda(u""_s, u"015"_s);
    TabellaIvaDocumento t = tabella({{22, 100, 22}});
    EXPECT_TRUE(TotaliDocumento(t, 10, 10, 0, 0, 0, 0, 81, 0));
    EXPECT_DOUBLE_EQ(t(1, 6), 81);
    EXPECT_DOUBLE_EQ(t(1, 7), 81);
    t = tabella({{22, 100, 22}});
    EXPECT_TRUE(TotaliDocumento(t, 10, 10, 10, 0, 0, 0, 72.9, 0));
    EXPECT_DOUBLE_EQ(t(1, 6), 81);
    EXPECT_NEAR(t(1, 7), 72.9, 1e-9);
    EXPECT_NEAR(t(1, 5), 72.9 * 0.22, 1e-9);
}

TEST_F(TotaliDocumentoTest, ChargesAreSpreadInProportionToTheLines)
{
    // Without a VAT code of their own, collection charges are spread like
    // transport and other charges.
    codiciAzienda(u""_s, u"015"_s);
    TabellaIvaDocumento t = tabella({{22, 60, 22}, {10, 40, 10}});
    EXPECT_TRUE(TotaliDocumento(t, 0, 0, 0, 5, 5, 0, 100, 0));
    verifica(t, {{22, 6, 22, 14.52, 66}, {10, 4, 10, 4.4, 44}, {0, 0, 0, 0, 0}});

    // Discounts reduce the base the charges are spread on.
    t = tabella({{22, 60, 22}, {10, 40, 10}});
    EXPECT_TRUE(TotaliDocumento(t, 50, 0, 0, 0, 3, 2, 50, 0));
    verifica(t, {{22, 3, 22, 33 * 0.22, 33}, {10, 2, 10, 2.2, 22}});
}

TEST_F(TotaliDocumentoTest, CollectionAndStampChargesFindTheirLines)
{
    const struct {
        const char *nome, *incasso, *art15;
        std::vector<Riga> righe;
        double totaleRighe, speseIncasso, speseTrasporto, bolli;
        std::vector<std::array<double, 5>> attese;
    } casi[] = {
        {"no rows total: nothing spread, both charges get a line of their own", "010", "015",
         {{22, 0, 22}}, 0, 3, 7, 2,
         {{22, 0, 22, 0, 0}, {10, 3, 10, 0.3, 3}, {15, 2, 0, 0, 2}}},
        {"collection charges on the first line of their rate, no new line", "010", "015",
         {{22, 50, 22}, {10, 30, 10}, {810, 20, 10}}, 100, 4, 10, 0,
         {{22, 5, 22, 12.1, 55}, {10, 3 + 4, 10, 3.7, 37}, {810, 2, 10, 2.2, 22}, {0, 0, 0, 0, 0}}},
        {"stamp charges on the first exempt line", "010", "015",
         {{22, 80, 22}, {8, 20, 0}, {15, 10, 0}}, 110, 0, 0, 2,
         {{22, 0, 22, 17.6, 80}, {8, 2, 0, 0, 22}, {15, 0, 0, 0, 10}, {0, 0, 0, 0, 0}}},
        {"collection and stamp codes of one rate: stamps always get a line", "008", "015",
         {{22, 80, 22}, {8, 20, 0}}, 100, 5, 0, 2,
         {{22, 0, 22, 17.6, 80}, {8, 5, 0, 0, 25}, {15, 2, 0, 0, 2}}},
        {"without a collection code its rate counts as 0: stamps get a line", "", "015",
         {{22, 80, 22}, {8, 20, 0}}, 100, 0, 0, 2,
         {{22, 0, 22, 17.6, 80}, {8, 0, 0, 0, 20}, {15, 2, 0, 0, 2}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        codiciAzienda(QString::fromLatin1(c.incasso), QString::fromLatin1(c.art15));
        TabellaIvaDocumento t;
        for (int r = 0; r < int(c.righe.size()); ++r) {
            t(r + 1, 1) = c.righe[r].codice;
            t(r + 1, 3) = c.righe[r].importo;
            t(r + 1, 4) = c.righe[r].aliquota;
        }
        EXPECT_TRUE(TotaliDocumento(t, 0, 0, 0, c.speseIncasso, c.speseTrasporto, 0, c.totaleRighe, c.bolli));
        for (int r = 0; r < int(c.attese.size()); ++r) {
            SCOPED_TRACE(r + 1);
            const auto &a = c.attese[r];
            EXPECT_DOUBLE_EQ(t(r + 1, 1), a[0]);
            EXPECT_NEAR(t(r + 1, 2), a[1], 1e-9);
            EXPECT_DOUBLE_EQ(t(r + 1, 4), a[2]);
            EXPECT_NEAR(t(r + 1, 5), a[3], 1e-9);
            EXPECT_NEAR(t(r + 1, 7) + t(r + 1, 2), a[4], 1e-9);
        }
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// Stamp charges of a company without an art. 15 code take a line marked as
// taken without a code; computed again, with collection charges that need a
// line of their own, the table keeps them apart.
TEST_F(TotaliDocumentoTest, StampChargesWithoutACodeKeepTheirLine)
{
    codiciAzienda(u"010"_s, QString());
    TabellaIvaDocumento t = tabella({{22, 100, 22}});
    EXPECT_TRUE(TotaliDocumento(t, 0, 0, 0, 0, 0, 0, 100, 2));
    verifica(t, {{22, 0, 22, 22, 100}, {TabellaIvaDocumento::SenzaCodice, 2, 0, 0, 2}, {0, 0, 0, 0, 0}});

    EXPECT_TRUE(TotaliDocumento(t, 0, 0, 0, 3, 0, 0, 100, 2));
    verifica(t, {{22, 0, 22, 22, 100}, {TabellaIvaDocumento::SenzaCodice, 2, 0, 0, 2}, {10, 3, 10, 0.3, 3}});
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(TotaliDocumentoTest, FiveCodesFillTheTable)
{
    codiciAzienda(u"010"_s, u"015"_s);
    TabellaIvaDocumento t = tabella({{22, 100, 22}, {10, 50, 10}, {4, 20, 4}, {5, 10, 5}, {8, 20, 0}});
    EXPECT_TRUE(TotaliDocumento(t, 0, 0, 0, 2, 0, 0, 200, 1.5));
    verifica(t, {{22, 0, 22, 22, 100}, {10, 2, 10, 5.2, 52}, {4, 0, 4, 0.8, 20}, {5, 0, 5, 0.5, 10}, {8, 1.5, 0, 0, 21.5}});
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(TotaliDocumentoTest, ASixthCodeIsReportedAndNoFigureIsLeftStale)
{
    codiciAzienda(u"010"_s, u"015"_s);
    for (const double bolli : {0.0, 2.0}) {
        SCOPED_TRACE(bolli);
        prompter.clear();
        // Collection charges at 10 % (or stamps at 0 %) with no line of their
        // rate and no free line; column 5 holds the figures of an earlier run.
        TabellaIvaDocumento t = tabella({{22, 100, 22}, {4, 50, 4}, {5, 20, 5}, {38, 10, 22}, {23, 20, 22}});
        for (int r = 1; r <= 5; ++r)
            t(r, 5) = 999;
        const double incasso = bolli == 0 ? 3 : 0;
        EXPECT_FALSE(TotaliDocumento(t, 10, 0, 0, incasso, 20, 0, 200, bolli));
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Impossibile gestire piu' di 5 codici iva."_s);
        EXPECT_EQ(prompter.shown[0].title, u"Calcolo totali documento "_s);
        EXPECT_EQ(prompter.shown[0].style, forms::vbInformation);
        EXPECT_EQ(prompter.beeps, 1);
        // Every line's VAT is that of what the line holds now: 90 % of the
        // amount plus its 10 % share of the transport charges.
        verifica(t, {{22, 9, 22, 99 * 0.22, 99}, {4, 4.5, 4, 49.5 * 0.04, 49.5}, {5, 1.8, 5, 19.8 * 0.05, 19.8},
                     {38, 0.9, 22, 9.9 * 0.22, 9.9}, {23, 1.8, 22, 19.8 * 0.22, 19.8}});
    }
}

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
