// The listing of the periodic contracts: five lines a contract and 70 a
// page, so 3 contracts fit one page with the totals, 14 fill it exactly and
// push the totals over, 15 split a contract; cancelled contracts count in the
// first total only; an empty table prints nothing.
#include "ElencoContratti.h"
#include "stampe.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class ListatoContratti : public AziendaVendite {
protected:
    ListatoContratti() { TestCompany::clearTable(u"Contratti periodici"_s); }
    static void contratti(int n)
    {
        for (int i = 1; i <= n; ++i)
            TestCompany::addRow(u"Contratti periodici"_s,
                                {{u"Codice contratto"_s, u"C%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {u"Codice Cliente"_s, u"000001"_s},
                                 {u"Ragione Sociale"_s, u"ROSSI SPA"_s}, {u"Data contratto"_s, QDate(2025, 1, 1)},
                                 {u"Data attivazione"_s, QDate(2025, 1, 31)}, {u"Descrizione contratto"_s, u"Canone %m %a"_s},
                                 {u"Unita Misura"_s, u"NR"_s}, {u"Quantità"_s, 2.0}, {u"Prezzo Unitario"_s, 10.5},
                                 {u"Codice Iva"_s, u"022"_s}, {u"Tipo rate"_s, qint64(i == 2 ? 1 : 0)},
                                 {u"Scadenza contratto"_s, qint64(i == 3 ? 9 : 4)}, {u"Disdetto"_s, i == 2},
                                 {u"Data disdetta"_s, i == 2 ? vb::Variant(QDate(2025, 6, 30)) : vb::Variant::null()},
                                 {u"Note"_s, u"Una nota lunga oltre venticinque caratteri"_s}});
    }
    // The texts of a recorded page, in drawing order.
    static QStringList testi(const printer::Page &p)
    {
        QStringList t;
        for (const printer::Item &it : p.items)
            if (const auto *x = std::get_if<printer::TextItem>(&it))
                t << x->text;
        return t;
    }
    printer::Document stampa()
    {
        scegliStampante();
        ElencoContratti::StampaContratti(u"Contratti periodici"_s);
        return stampante.stampe.isEmpty() ? printer::Document{} : stampante.stampe.last();
    }
    StampanteRegistrata stampante;
};

TEST_F(ListatoContratti, ThreeContractsOnePageWithTheTotals)
{
    contratti(3);
    const printer::Document d = stampa();
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = testi(d.pages[0]);
    EXPECT_TRUE(t.contains(u" CONTRATTI PERIODICI"_s));
    EXPECT_TRUE(t.contains(u"C01        000001   "_s + u"ROSSI SPA"_s.leftJustified(40) + u" 01/01/2025   31/01/2025"_s));
    EXPECT_TRUE(t.contains(u"Canone %m %a"_s.leftJustified(73) + u" Posticipate"_s));
    EXPECT_TRUE(t.contains(u"NR          2,000         10,500 022     Trimestrale         Disdetto     30/06/2025"_s));
    EXPECT_TRUE(t.contains(u"NR          2,000         10,500 022     9                   Attivo                 "_s));
    EXPECT_TRUE(t.contains(u"Note: Una nota lunga oltre vent"_s));   // 25 characters
    EXPECT_EQ(t.last(), u"         Totale contratti: 63,00     Totale contratti attivi: 42,00"_s);
    EXPECT_FALSE(t.contains(u"Segue ->"_s));
}

TEST_F(ListatoContratti, SeventyLinesAPage)
{
    // 14 contracts fill the first page exactly: the totals alone go on the
    // second; a 15th contract goes there whole, before them.
    for (const auto &[n, secondaHaContratto] : {std::pair(14, false), std::pair(15, true)}) {
        TestCompany::clearTable(u"Contratti periodici"_s);
        contratti(n);
        const printer::Document d = stampa();
        ASSERT_EQ(d.pageCount(), 2) << n;
        const QStringList p1 = testi(d.pages[0]), p2 = testi(d.pages[1]);
        EXPECT_TRUE(p1.contains(u"Segue ->"_s)) << n;
        EXPECT_EQ(p1.value(int(p1.indexOf(u"Segue ->"_s)) - 1), u"Note: Una nota lunga oltre vent"_s) << n;
        EXPECT_TRUE(p1.filter(u"C14 "_s).size() == 1) << n;
        EXPECT_TRUE(p2.last().startsWith(u"         Totale contratti: "_s)) << n;
        EXPECT_EQ(p2.filter(u"C15 "_s).size() == 1, secondaHaContratto) << n;
        EXPECT_TRUE(p2.contains(u"Data di stampa: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag.    2"_s));
    }
}

TEST_F(ListatoContratti, EmptyTableNothingToPrint)
{
    const printer::Document d = stampa();
    EXPECT_TRUE(stampante.stampe.isEmpty());
    EXPECT_EQ(prompter.prompts(), QStringList{u"Nessun dato da stampare."_s});
}

} // namespace
