// The discounts of a movement row's document: the header of each kind of
// document, the rows and headers that give none, and a reader that reads each
// header once.
#include "ScontiDocumento.h"
#include "support/Application.h"
#include "support/Company.h"
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the lookup from a movement row to its document's header. The row's type picks the
// header table, and its number and series pick the header. Each test starts from the demo company
// with the movement table and the four header tables emptied, so a discount found can only come
// from what the test itself added.
class ScontiDelDocumento : public testing::Test {
protected:
    ScontiDelDocumento()
    {
        assicuraApplicazione();
        company.openDemo();
        for (const char *t : {"Movimenti Magazzino", "Fatture", "Documenti di trasporto", "Impegni da Clienti",
                              "Ordini a Fornitori"})
            TestCompany::clearTable(QString::fromUtf8(t));
    }
    // Movement and row number identify the row; type, number and series point to a header, which
    // need not exist.
    static void riga(qint64 movimento, int riga, const QString &tipo, qint64 numero, const QString &serie)
    {
        TestCompany::addRow(u"Movimenti Magazzino"_s, {{u"Numero Movimento"_s, movimento}, {u"Numero Riga"_s, riga},
                                                       {u"Tipo documento"_s, tipo}, {u"Numero"_s, numero},
                                                       {u"Serie"_s, serie}});
    }
    // The percentages are variants so that a test can store a Null as well as a number. Their
    // order, s1, s2, sp, is the order of the selectors 1, 2, 3 of GetSconto.
    static void testata(const QString &tabella, qint64 numero, const QString &serie, const vb::Variant &s1,
                        const vb::Variant &s2, const vb::Variant &sp)
    {
        TestCompany::addRow(tabella, {{u"Numero"_s, numero}, {u"Serie"_s, serie}, {u"Sconto (cliente)%"_s, s1},
                                      {u"Sconto2 (cliente)%"_s, s2}, {u"Sconto Pagamento %"_s, sp}});
    }
    TestCompany company;
};

} // namespace

TEST_F(ScontiDelDocumento, EachKindOfDocumentGivesItsHeadersThreeDiscounts)
{
    const struct { const char *tipo, *tabella; } casi[] = {
        {"D", "Documenti di trasporto"}, {"F", "Fatture"}, {"I", "Impegni da Clienti"}, {"O", "Ordini a Fornitori"},
    };
    // Movements 101 to 104 keep the rows apart, since all four point to number 7, series A.
    qint64 movimento = 100;
    for (const auto &c : casi) {
        const QString tipo = QString::fromLatin1(c.tipo);
        riga(++movimento, 0, tipo, 7, u"A"_s);
        testata(QString::fromUtf8(c.tabella), 7, u"A"_s, 10.0, 5.0, 2.0);
        for (int quale : {1, 2, 3})
            EXPECT_DOUBLE_EQ(ScontiDocumento::GetSconto(movimento, 0, quale, tipo), quale == 1 ? 10 : quale == 2 ? 5 : 2)
                << c.tipo << quale;
        EXPECT_EQ(ScontiDocumento::GetSconto(movimento, 0, 4, tipo), 0) << "no fourth discount";
    }
}

TEST_F(ScontiDelDocumento, RowsAndHeadersThatGiveNoDiscount)
{
    // The header holds non-zero discounts, so a 0 below means that no header was reached, not that
    // an empty one was read.
    testata(u"Fatture"_s, 1, u" "_s, 10.0, 5.0, 2.0);
    riga(1, 0, u"M"_s, 1, u" "_s);        // a plain movement: no header, whatever its number
    riga(2, 0, u"F"_s, 9, u" "_s);        // its invoice is not there
    riga(3, 0, u"F"_s, 1, u" "_s);
    EXPECT_EQ(ScontiDocumento::GetSconto(1, 0, 1, u"M"_s), 0);
    EXPECT_EQ(ScontiDocumento::GetSconto(2, 0, 1, u"F"_s), 0);
    EXPECT_EQ(ScontiDocumento::GetSconto(3, 1, 1, u"F"_s), 0) << "no such row";
    EXPECT_EQ(ScontiDocumento::GetSconto(3, 0, 1, u"D"_s), 0) << "the row is sought with its type";
    EXPECT_EQ(ScontiDocumento::GetSconto(3, 0, 1, u"F"_s), 10) << "the empty series is the blank one";
    // Empty percentages are 0; a percentage is read as shown, with two decimals.
    testata(u"Documenti di trasporto"_s, 4, u"B"_s, vb::Variant::null(), 7.125, vb::Variant::null());
    riga(4, 0, u"D"_s, 4, u"B"_s);
    EXPECT_EQ(ScontiDocumento::GetSconto(4, 0, 1, u"D"_s), 0);
    // 7.125 is exact in binary, a true tie at two decimals: it goes up to 7.13, where rounding
    // half to even would give 7.12.
    EXPECT_DOUBLE_EQ(ScontiDocumento::GetSconto(4, 0, 2, u"D"_s), 7.13);
}

TEST_F(ScontiDelDocumento, TheReaderReadsEachHeaderOnce)
{
    testata(u"Fatture"_s, 5, u"A"_s, 10.0, 0.0, 0.0);
    // Three rows of one movement share invoice 5/A, so each check can ask through a row not used
    // before.
    for (int r = 0; r < 3; ++r)
        riga(50, r, u"F"_s, 5, u"A"_s);
    ScontiDocumento::Lettore lettore;
    EXPECT_EQ(lettore.DelMovimento(50, 0, u"F"_s).cliente, 10);
    // The header changes meanwhile: the reader keeps what it read.
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE Fatture SET [Sconto (cliente)%] = 20"_s);
    // Row 1 was not asked for before the update, so its 10 comes from the header kept since row 0.
    EXPECT_EQ(lettore.DelMovimento(50, 1, u"F"_s).cliente, 10);
    EXPECT_EQ(lettore.DelDocumento(u"F"_s, 5, u"a "_s).cliente, 10) << "the same key without case and trailing blanks";
    // The 20 also proves that the update reached the table, so the 10s above are remembered
    // values.
    EXPECT_EQ(ScontiDocumento::GetSconto(50, 2, 1, u"F"_s), 20) << "a new reading";
}
