// The price lists in batch: the rules on one price without windows, the three
// runs on a small set of articles, and the three windows driven as a user
// does (confirmation, refusals, end messages, an engine error mid-run).
#include "fixture.h"
#include "ElaborazioneListini.h"
#include "frmAzzeraListini.h"
#include "frmGenerazioneListini.h"
#include "frmVariazioneListini.h"
#include "LetturaRecord.h"
#include "modRete.h"
#include "support/Messaggi.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include "support/ScritturaGrezza.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace articles;
using vb::Currency;

namespace {

// Both the inputs and the expected figures go through the same conversion to an amount of four
// decimals, so the tests compare amounts and not doubles: an expected 0.1333 must match to the
// last ten-thousandth.
Currency C(double v) { return Currency(v); }

} // namespace

// PrezzoVariato is called on its own, without database or windows. The result may go below zero
// (10 less 12.3 is -2.3), and dividing by 0 gives 0 and raises nothing.
TEST(RegoleListini, PriceOperations)
{
    // s is the starting price, v the variation typed, ricarico the article's own mark-up. The
    // mark-up counts for RicaricoStandard alone: with 20 on the article, 10 becomes 12 whatever v
    // says; with 0 on the article, v stands in, so 50 gives 15; with both 0 the price stays 10.
    struct Caso {
        // Also the index into VociOperazioniPrezzo, which the failure message below relies on: the
        // constants and the entries of that list have to keep the same order.
        int operazione;
        double s, v, ricarico, atteso;
    } casi[] = {
        {AumentoValore, 10, 2.5, 0, 12.5},          {AumentoValore, 10, 0, 0, 10},
        {AumentoPercentuale, 10, 10, 0, 11},        {DiminuzValore, 10, 12.3, 0, -2.3},
        {DiminuzPercentuale, 10, 100, 0, 0},        {DiminuzPercentuale, 8, 12.5, 0, 7},
        {MoltiplicaCoefficiente, 2.5, 3, 0, 7.5},   {DividiCoefficiente, 10, 4, 0, 2.5},
        {DividiCoefficiente, 10, 0, 0, 0},          {RicaricoStandard, 10, 50, 20, 12},
        {RicaricoStandard, 10, 50, 0, 15},          {RicaricoStandard, 10, 0, 0, 10},
        {AumentoPercentuale, 0.1, 33.333, 0, 0.1333},
        // Worked on the digits, rounded once: the exact halves go away from
        // zero, where products in doubles fall a ten-thousandth short.
        {AumentoPercentuale, 1000.675, 69.8, 0, 1699.1462},     // 1699,14615
        {AumentoPercentuale, -1000.675, 69.8, 0, -1699.1462},
        {DiminuzPercentuale, 1015.05, 18.7, 0, 825.2357},       // 825,23565
        {MoltiplicaCoefficiente, 1000.0035, 18.7, 0, 18700.0655},
        {DividiCoefficiente, 10, -4, 0, -2.5},                  {DividiCoefficiente, 0.0001, 2, 0, 0.0001},
        {RicaricoStandard, 1000.675, 5, 69.8, 1699.1462},       {RicaricoStandard, 10000, 0, 18.7, 11870},
        {RicaricoStandard, 100, 0, 33.333333333, 133.3333},     // a mark-up of nine decimals, as stored
    };
    for (const Caso &c : casi)
        EXPECT_EQ(PrezzoVariato(c.operazione, C(c.s), C(c.v), c.ricarico), C(c.atteso))
            << VociOperazioniPrezzo()[c.operazione].toStdString() << " " << c.s << " " << c.v;
}

// Discounts are kept to two decimals, against the four of a price.
TEST(RegoleListini, DiscountOperationsRoundToTwoDecimals)
{
    // The operation adds points to the discount, not a percentage of it: 10 and 5 make 15.
    EXPECT_EQ(ScontoVariato(AumentoSconto, 10, 5), 15);
    // A discount is not stopped at zero: 10 less 12.5 is stored as -2.5, a surcharge.
    EXPECT_EQ(ScontoVariato(DiminuzioneSconto, 10, 12.5), -2.5);
    // NuovoSconto ignores the old discount, and 0 is a value like the others: it clears the
    // discount and does not mean "leave as is".
    EXPECT_EQ(ScontoVariato(NuovoSconto, 10, 0), 0);
    EXPECT_EQ(ScontoVariato(NuovoSconto, 10, 7.125), 7.13);
    EXPECT_EQ(ScontoVariato(AumentoSconto, 1.004, 0.001), 1.01);   // 1,005: halves away from zero, exactly
    // The half goes away from zero on the negative side too: -1.005 becomes -1.01, not -1.00.
    EXPECT_EQ(ScontoVariato(DiminuzioneSconto, 0, 1.005), -1.01);
}

// ArrotondaPrezzo goes up to the next multiple of the step and leaves an exact multiple alone. Up
// means towards plus infinity, so -2.30 at a step of 1 becomes -2 and not -3.
TEST(RegoleListini, RoundingUpToTheStep)
{
    struct Caso {
        double prezzo;
        // Position in VociArrotondamento. The cases show 0 leaving the price as it is, 1 a step of
        // 0.001, 3 of 0.01, 6 of 0.5, 7 of 1, 10 of 100 and 12 of 10000: a price of 1 at index 12
        // goes straight to 10000, while 0 stays 0.
        int indice;
        double atteso;
    } casi[] = {
        {12.01, 7, 13}, {12.00, 7, 12},    {10.20, 6, 10.5},   {10.50, 6, 10.5},  {2.3456, 3, 2.35},
        {1.12, 3, 1.12}, {-2.30, 7, -2},   {-2.00, 7, -2},     {2.3456, 0, 2.3456}, {0.0001, 1, 0.001},
        {1234, 10, 1300}, {1, 12, 10000},  {0, 7, 0},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(ArrotondaPrezzo(C(c.prezzo), c.indice), C(c.atteso)) << c.prezzo << " " << VociArrotondamento()[c.indice].toStdString();
    // Indices 0 to 12 are all valid; the tests and the windows pass these positions as plain
    // numbers, so an entry put in the middle would shift the meaning of each one after it.
    EXPECT_EQ(VociArrotondamento().size(), 13);
    EXPECT_EQ(VociArrotondamento()[kArrotondamentoIniziale], QStringLiteral("1 unità di valuta super."));
    // 1,12 / 0,01 in doubles is not a whole number: decided on the exact amount.
    EXPECT_NE(1.12 / 0.01, std::trunc(1.12 / 0.01));
}

// CodiceListino trims and pads a number to two characters, the form in which the price rows store
// the list.
TEST(RegoleListini, ListCodes)
{
    EXPECT_EQ(CodiceListino(QStringLiteral(" 1")), QStringLiteral("01"));
    // "00" is a list of its own, not an empty value, and must come through unchanged.
    EXPECT_EQ(CodiceListino(QStringLiteral("00")), QStringLiteral("00"));
    // Empty stays empty and is not padded to "00"; the checks of a run can then still tell a list
    // not typed from list 00.
    EXPECT_EQ(CodiceListino(QStringLiteral("")), QString());
    EXPECT_EQ(CodiceListino(QStringLiteral("AB")), QStringLiteral("AB"));
}

namespace {

// Five articles of their own (codes ZA..), their rows in lists 00, 01, 02, and
// a row of an article no longer in the registry.
class Listini : public ArticoliTest {
protected:
    // Adds the five articles to the test company and then their price rows, so each test starts
    // from the same figures. The ZA prefix keeps them apart from the company's own articles, which
    // the filters and queries below leave out by it.
    Listini()
    {
        // The supplier 000007 is third on ZA02 and fourth on ZA03, so a supplier filter that
        // looked at the first field alone would find neither. The standard cost and the last
        // purchase cost differ on each article except ZA03, where both are 0, so a run that read
        // the wrong one shows in the price.
        struct A {
            const char *codice, *gruppo, *sotto, *forn1, *forn3, *forn4;
            double costo, ultimo, ricarico;
        } articoli[] = {
            {"ZA01", "FE", "VIT", "000001", "", "", 10, 12, 0},
            {"ZA02", "FE", "FIS", "", "000007", "", 2.3456, 2, 20},
            {"ZA03", "EL", "CAV", "", "", "000007", 0, 0, 0},
            {"ZA04", "FE", "VIT", "", "", "", 1.12, 1, 0},
            {"ZA05", "FE", nullptr, "", "", "", 12.01, 11, 0},
        };
        for (const A &a : articoli) {
            QVector<QPair<QString, dao::Variant>> f = {{QStringLiteral("Codice Articolo"), QString::fromLatin1(a.codice)},
                                                       {QStringLiteral("Descrizione articolo"), QStringLiteral("Prova ") + a.codice},
                                                       {QStringLiteral("Codice Gruppo"), QString::fromLatin1(a.gruppo)},
                                                       {QStringLiteral("Codice Fornitore 1"), QString::fromLatin1(a.forn1)},
                                                       {QStringLiteral("Codice Fornitore 3"), QString::fromLatin1(a.forn3)},
                                                       {QStringLiteral("Codice Fornitore 4"), QString::fromLatin1(a.forn4)},
                                                       {QStringLiteral("Costo Standard"), a.costo},
                                                       {QStringLiteral("Ultimo costo acquisto"), a.ultimo},
                                                       {QStringLiteral("Ricarico standard"), a.ricarico}};
            // ZA05 has no subgroup: the field is left out of the row altogether, not written as an
            // empty text, so the filters also meet an article without that value.
            if (a.sotto)
                f << QPair<QString, dao::Variant>{QStringLiteral("Codice Sottogruppo"), QString::fromLatin1(a.sotto)};
            TestCompany::addRow(QStringLiteral("Anagrafica Articoli"), f);
        }
        // ZA03 gets no price row at all: a run that starts from a list has to pass over it, one
        // that starts from the cost does not.
        righeIniziali();
    }
    // Can be called again in the middle of a test: it first removes the ZA rows of all lists,
    // those generated meanwhile included, then writes the starting ones. Tests that go through
    // several runs call it before each, so that one run's result is not the next one's input.
    static void righeIniziali()
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] LIKE 'ZA*'"));
        riga("ZA01", "01", 100, 10, 5);
        riga("ZA01", "02", 50, 0, 0);
        riga("ZA02", "01", 20, 0, 0);
        riga("ZA04", "00", 5, 0, 0);
        riga("ZA04", "01", 8.5, 2, 3);
        riga("ZA05", "01", 12, 0, 7);
        // ZA99 has a price row but no article. The runs must leave it at 7/1/1 and not count it,
        // which is why it appears unchanged in the expected lists.
        riga("ZA99", "01", 7, 1, 1);
    }
    // Adds one row and changes none already there, so it is for an article and list that have no
    // row yet. The list is written as given and must already have its two characters.
    static void riga(const char *articolo, const char *listino, double prezzo, double s1, double s2)
    {
        TestCompany::addRow(QStringLiteral("Prezzi Di Listino"),
                            {{QStringLiteral("Codice Articolo"), QString::fromLatin1(articolo)},
                             {QStringLiteral("Numero Listino"), QString::fromLatin1(listino)},
                             {QStringLiteral("Prezzo"), prezzo},
                             {QStringLiteral("Sconto 1"), s1},
                             {QStringLiteral("Sconto 2"), s2}});
    }
    // The rows of one list among the test's articles, "article=price/disc1/disc2".
    static QStringList lista(const QString &listino)
    {
        // Prices go through arg() with its six significant digits: enough for 2.3456 or 12.0006,
        // while very large values read "1e+300". A price such as 1699.1462 would show as 1699.15,
        // so tests that need all its digits read the record instead.
        QStringList r;
        // The list is compared as it is stored: ask for "01", not "1". The LIKE takes in ZA99 too,
        // so a run that touched the row without an article would be seen here.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Prezzi Di Listino] WHERE [Codice Articolo] LIKE 'ZA*' AND [Numero Listino] = ? "
                           "ORDER BY [Codice Articolo]"),
            dao::dbOpenSnapshot, 0, {listino});
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1=%2/%3/%4")
                     .arg(rs(QStringLiteral("Codice Articolo")).Value().toString())
                     .arg(rs(QStringLiteral("Prezzo")).Value().toDouble())
                     .arg(rs(QStringLiteral("Sconto 1")).Value().toDouble())
                     .arg(rs(QStringLiteral("Sconto 2")).Value().toDouble());
        rs.Close();
        return r;
    }
    // The range covers all the test's codes, ZA99 included; group, subgroup and supplier stay
    // empty, which means no filter on them.
    static FiltriArticoli soloProva() { return {QStringLiteral("ZA01"), QStringLiteral("ZA99")}; }
    // The defaults add a variation of 0 but also round up to a whole unit. Setting the rounding to
    // 0 is what really leaves a price alone: without it 2.3456 would come out as 3.
    static OperazioniListino nessunaVariazione()
    {
        OperazioniListino o;
        o.arrotonda = 0;
        return o;
    }
};

} // namespace

// The filters narrow one another: group FE leaves out ZA03, and adding subgroup VIT leaves ZA01
// and ZA04, since ZA05, which has no subgroup, does not match either. An article with cost 0 is
// still generated, at price 0.
TEST_F(Listini, GenerationFollowsTheFilters)
{
    struct Caso {
        // Filled by position: first code, last code, group, subgroup, supplier. An empty text
        // skips a filter, as in the two supplier cases.
        FiltriArticoli filtri;
        QStringList attesi;
    } casi[] = {
        {soloProva(), {"ZA01=10/0/0", "ZA02=2.3456/0/0", "ZA03=0/0/0", "ZA04=1.12/0/0", "ZA05=12.01/0/0"}},
        {{"ZA02", "ZA03"}, {"ZA02=2.3456/0/0", "ZA03=0/0/0"}},
        {{"ZA01", "ZA99", "FE"}, {"ZA01=10/0/0", "ZA02=2.3456/0/0", "ZA04=1.12/0/0", "ZA05=12.01/0/0"}},
        {{"ZA01", "ZA99", "FE", "VIT"}, {"ZA01=10/0/0", "ZA04=1.12/0/0"}},
        {{"ZA01", "ZA99", "", "", "000007"}, {"ZA02=2.3456/0/0", "ZA03=0/0/0"}},   // the third and the fourth supplier
        {{"ZA01", "ZA99", "", "", "000001"}, {"ZA01=10/0/0"}},
    };
    for (const Caso &c : casi) {
        // List 03 is emptied before each case, otherwise the rows of a wider filter would still be
        // there when a narrower one is read back.
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Numero Listino] = '03'"));
        Generazione g;
        g.listinoGenerato = QStringLiteral("3");
        g.operazioni = nessunaVariazione();
        g.filtri = c.filtri;
        // The check returns nothing when the run may go ahead, and otherwise the message and the
        // field it concerns. It also rewrites the list codes in place, "3" into "03", so it has to
        // come before GeneraListino, which then writes under the code as stored.
        ASSERT_FALSE(VerificaGenerazione(g));
        EXPECT_EQ(g.listinoGenerato, QStringLiteral("03"));
        // The number returned is that of the rows written, one for each article selected.
        EXPECT_EQ(GeneraListino(g), c.attesi.size());
        EXPECT_EQ(lista(QStringLiteral("03")), c.attesi) << c.filtri.daCodice.toStdString() << " " << c.filtri.gruppo.toStdString();
    }
    // The description of the list and nothing of the article is written.
    FunzioniComuni::RecordLetto r(QStringLiteral("Prezzi Di Listino"), {QStringLiteral("ZA01"), QStringLiteral("03")});
    ASSERT_TRUE(r.trovato());
    EXPECT_EQ(r.testo(QStringLiteral("Descrizione Listino")), QStringLiteral("LISTINO GRANDI CLIENTI"));
    EXPECT_EQ(r.testo(QStringLiteral("Codice Gruppo")), QString());
    EXPECT_EQ(r.testo(QStringLiteral("Descrizione articolo")), QString());
}

TEST_F(Listini, GenerationFromAListSkipsArticlesWithoutASourceRowAndOverwrites)
{
    // A row already in the list to generate, with figures unlike the source's: it has to end as
    // 110/10/5, so both the price and the discounts are replaced.
    riga("ZA01", "03", 1, 1, 1);
    Generazione g;
    g.partenza = DaPrezzoListino;
    g.listinoPartenza = QStringLiteral("1");
    g.listinoGenerato = QStringLiteral("03");
    // From list 01: 100 becomes 110, 20 becomes 22, 8.5 becomes 9.35 and 12 becomes 13.2. All are
    // already multiples of 0.01, so the rounding leaves them, and the discounts of the source row
    // are copied along.
    g.operazioni.prezzo = AumentoPercentuale;
    g.operazioni.variazione = C(10);
    g.operazioni.arrotonda = 3;
    g.filtri = soloProva();
    ASSERT_FALSE(VerificaGenerazione(g));
    EXPECT_EQ(GeneraListino(g), 4);   // ZA03 has no row in list 01
    EXPECT_EQ(lista(QStringLiteral("03")), (QStringList{"ZA01=110/10/5", "ZA02=22/0/0", "ZA04=9.35/2/3", "ZA05=13.2/0/7"}));

    // From a cost the discounts start from 0: the row overwritten loses them.
    Generazione costo;
    // ZA01 has no mark-up of its own and takes the 50 given here: 10 becomes 15. ZA02 has 20,
    // which wins over the 50: 2.3456 becomes 2.8147 and is then rounded up to a whole unit, the
    // default.
    costo.listinoGenerato = QStringLiteral("03");
    costo.operazioni.prezzo = RicaricoStandard;
    costo.operazioni.variazione = C(50);
    costo.filtri = {QStringLiteral("ZA01"), QStringLiteral("ZA02")};
    ASSERT_FALSE(VerificaGenerazione(costo));
    EXPECT_EQ(GeneraListino(costo), 2);
    // Only the first two rows are compared: those of ZA04 and ZA05 come from the run before and
    // are outside this range.
    EXPECT_EQ(lista(QStringLiteral("03")).mid(0, 2), (QStringList{"ZA01=15/0/0", "ZA02=3/0/0"}));   // 2,8147 up to 3
}

// "Applica ricarico standard" from list 02 to list 03, for every rounding
// step: the price is the exact product of the list price and the article's
// mark-up as stored, and a product that is a multiple of the step stays.
TEST_F(Listini, StandardMarkUpIsAppliedExactlyAtEveryRoundingStep)
{
    // The expected price is prezzo times (1 + ricarico / 100), taken up to the step: 10000 at
    // 18.75 % is 11875, which a step of 10 takes to 11880. At 18.70 % it is exactly 11870 and must
    // stay; a product off by a hair above would jump to 11880. A negative mark-up is applied like
    // the others: -12.30 % on 100000 gives 87700.
    struct Caso {
        double prezzo, ricarico;
        int arrotonda;
        double atteso;
    } casi[] = {
        {10000, 18.70, 9, 11870},        {10000, 69.80, 9, 16980},   {10000, 39.20, 9, 13920},
        {10000, 61.90, 4, 16190},        {403.959, 11.10, 0, 448.7984},   // 448,798449
        {1000.675, 69.80, 0, 1699.1462},                              // 1699,14615
        {100000, -12.30, 0, 87700},
        {10000, 61.90, 1, 16190},        {10000, 61.90, 2, 16190},   {10000, 61.90, 3, 16190},
        {10000, 61.90, 5, 16190},        {10000, 61.90, 6, 16190},   {10000, 61.90, 7, 16190},
        {10000, 61.90, 8, 16190},        {100000, 61.90, 10, 161900},
        {1000000, 18.70, 11, 1187000},   {10000000, 18.70, 12, 11870000},
        // Not a multiple: up to the next one.
        {10000, 18.75, 9, 11880},        {1000.675, 69.80, 1, 1699.147},  {12.34, 18.70, 7, 15},
    };
    for (const Caso &c : casi) {
        const QString traccia = QStringLiteral("%1 at %2 %, %3").arg(c.prezzo).arg(c.ricarico).arg(VociArrotondamento()[c.arrotonda]);
        SCOPED_TRACE(traccia.toStdString());
        FunzioniComuni::Contesto().DbAzienda.Execute(
            QStringLiteral("UPDATE [Anagrafica Articoli] SET [Ricarico standard] = ? WHERE [Codice Articolo] = 'ZA01'"),
            dao::dbFailOnError, {c.ricarico});
        // ZA01 already has a row in list 02 among the starting ones, so an UPDATE is enough to set
        // the source price.
        FunzioniComuni::Contesto().DbAzienda.Execute(
            QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = ? WHERE [Codice Articolo] = 'ZA01' AND [Numero Listino] = '02'"),
            dao::dbFailOnError, {c.prezzo});
        Generazione g;
        g.partenza = DaPrezzoListino;
        g.listinoPartenza = QStringLiteral("02");
        g.listinoGenerato = QStringLiteral("03");
        // No variation is given, so the mark-up stored on the article is the only thing that can
        // change the price.
        g.operazioni.prezzo = RicaricoStandard;
        g.operazioni.arrotonda = c.arrotonda;
        g.filtri = {QStringLiteral("ZA01"), QStringLiteral("ZA01")};
        ASSERT_FALSE(VerificaGenerazione(g));
        ASSERT_EQ(GeneraListino(g), 1);
        FunzioniComuni::RecordLetto r(QStringLiteral("Prezzi Di Listino"), {QStringLiteral("ZA01"), QStringLiteral("03")});
        ASSERT_TRUE(r.trovato());
        // Compared as plain decimal text, all digits shown: read through lista(), 1699.1462 and
        // 1699.147 would both appear as 1699.15.
        EXPECT_EQ(r.valore(QStringLiteral("Prezzo")).toCurrency().toPlainString(), C(c.atteso).toPlainString());
    }
}

TEST_F(Listini, GenerationChecksComeBeforeAnyWrite)
{
    // The order of the checks shows in the cases: with both lists empty and a cost as the start,
    // only the generated list is asked for. "3" and "03" are found equal because the codes are
    // formatted before they are compared. campo names the box of the window that the message is
    // about.
    struct Caso {
        int partenza;
        const char *da, *a, *testo, *campo;
    } casi[] = {
        {DaCostoStandard, "", "", "Campo obbligatorio!", "txtListinoGen"},
        {DaPrezzoListino, "", "03", "Campo obbligatorio!", "txtDaListino"},
        {DaPrezzoListino, "3", "03", "Il listino generato deve essere diverso da quello di partenza", "txtListinoGen"},
        {DaPrezzoListino, "07", "03", "CODICE LISTINO non in archivio.\r\rPremi [F4] per l'elenco dei listini caricati ...", "txtDaListino"},
        {DaCostoStandard, "03", "7", "CODICE LISTINO non in archivio.\r\rPremi [F4] per l'elenco dei listini caricati ...", "txtListinoGen"},
    };
    for (const Caso &c : casi) {
        Generazione g;
        g.partenza = c.partenza;
        g.listinoPartenza = QString::fromLatin1(c.da);
        g.listinoGenerato = QString::fromLatin1(c.a);
        const auto r = VerificaGenerazione(g);
        ASSERT_TRUE(r) << c.testo;
        EXPECT_EQ(r->testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(r->campo, QString::fromLatin1(c.campo));
    }
    // The same list is refused only from a list.
    Generazione g;
    g.listinoPartenza = QStringLiteral("03");
    g.listinoGenerato = QStringLiteral("03");
    EXPECT_FALSE(VerificaGenerazione(g));
    // The same request passed just above, so the refusal can only come from the registry being
    // empty.
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Anagrafica Articoli]"));
    const auto r = VerificaGenerazione(g);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->testo, QStringLiteral("Archivio anagrafica articoli vuoto!"));
}

// Bounds left empty become 01 and 99, so list 00 is varied only when it is asked for by name.
TEST_F(Listini, VariationLeavesList00AndRowsOfDeletedArticles)
{
    Variazione v;
    v.operazioni.prezzo = AumentoValore;
    v.operazioni.variazione = C(1);
    // No discount is given, so the new second discount is 0, while the first keeps its value: ZA01
    // goes from 100/10/5 to 101/10/0.
    v.operazioni.sconto2 = NuovoSconto;
    v.filtri = soloProva();
    ASSERT_FALSE(VerificaVariazione(v));
    EXPECT_EQ(v.daListino, QStringLiteral("01"));
    EXPECT_EQ(v.aListino, QStringLiteral("99"));
    // Four rows in list 01 and that of ZA01 in list 02. The price of ZA04 goes from 8.5 to 9.5 and
    // then up to 10, as the default rounding is still on.
    EXPECT_EQ(VariaListini(v), 5);
    EXPECT_EQ(lista(QStringLiteral("01")), (QStringList{"ZA01=101/10/0", "ZA02=21/0/0", "ZA04=10/2/0", "ZA05=13/0/0", "ZA99=7/1/1"}));
    EXPECT_EQ(lista(QStringLiteral("02")), QStringList{"ZA01=51/0/0"});
    EXPECT_EQ(lista(QStringLiteral("00")), QStringList{"ZA04=5/0/0"});

    // "00" typed as the first list; a bound typed "2" is "02"; group filter.
    Variazione zero;
    zero.daListino = QStringLiteral("00");
    // "0" is padded to "00", so both bounds name the same list and only the row of ZA04 is varied.
    zero.aListino = QStringLiteral("0");
    zero.operazioni.prezzo = DiminuzValore;
    zero.operazioni.variazione = C(7.3);
    zero.filtri = soloProva();
    ASSERT_FALSE(VerificaVariazione(zero));
    EXPECT_EQ(VariaListini(zero), 1);
    EXPECT_EQ(lista(QStringLiteral("00")), QStringList{"ZA04=-2/0/0"});   // -2,30 rounded up to -2
}

// A price beyond what an amount holds (written with an exponent by an older
// import), or one the operation takes beyond it: that row is reported and
// left as it was, every other row is varied, and the generation does the
// same with its sources.
TEST_F(Listini, APriceThatCannotBeComputedIsReportedAndTheOthersGoOn)
{
    // A price beyond what an amount holds, stored before statements were checked.
    ASSERT_TRUE(ScriviSenzaControlli("UPDATE \"Prezzi Di Listino\" SET Prezzo = 1E300 WHERE \"Codice Articolo\" = 'ZA02' COLLATE BINARY "
                                     "AND \"Numero Listino\" = '01' COLLATE BINARY"));
    // 900000000000000 still fits in an amount, whose limit is about 922337203685477; 10 % more
    // makes 990000000000000, which does not. ZA05 thus fails in the calculation, while ZA02 fails
    // already when its price is read.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 900000000000000 WHERE [Codice Articolo] = 'ZA05'"));
    Variazione v;
    v.daListino = v.aListino = QStringLiteral("01");
    v.operazioni = nessunaVariazione();
    v.operazioni.prezzo = AumentoPercentuale;
    v.operazioni.variazione = C(10);
    v.filtri = soloProva();
    ASSERT_FALSE(VerificaVariazione(v));
    QVector<PrezzoNonCalcolato> nonCalcolati;
    // The second argument is the per-row callback, empty here; the third collects the rows passed
    // over. These are not in the number returned, which counts ZA01 and ZA04 alone.
    EXPECT_EQ(VariaListini(v, {}, &nonCalcolati), 2);
    EXPECT_EQ(lista(QStringLiteral("01")),
              (QStringList{"ZA01=110/10/5", "ZA02=1e+300/0/0", "ZA04=9.35/2/3", "ZA05=9e+14/0/7", "ZA99=7/1/1"}));
    ASSERT_EQ(nonCalcolati.size(), 2);
    EXPECT_EQ(nonCalcolati[0].codice + nonCalcolati[0].listino + nonCalcolati[1].codice + nonCalcolati[1].listino,
              QStringLiteral("ZA0201ZA0501"));
    // The text begins with a line break because it is appended to the end message of the window;
    // with nothing to report it is empty and leaves that message as it was.
    EXPECT_EQ(TestoNonCalcolati(nonCalcolati),
              QStringLiteral("\rPrezzi non calcolabili (valore fuori misura), lasciati invariati: n. 2\rZA02 listino 01\rZA05 listino 01"));
    EXPECT_EQ(TestoNonCalcolati({}), QString());

    Generazione g;
    g.partenza = DaPrezzoListino;
    g.listinoPartenza = QStringLiteral("01");
    g.listinoGenerato = QStringLiteral("02");
    g.operazioni = v.operazioni;
    g.filtri = soloProva();
    ASSERT_FALSE(VerificaGenerazione(g));
    // Emptied so that the size checked below is that of this run alone.
    nonCalcolati.clear();
    EXPECT_EQ(GeneraListino(g, {}, &nonCalcolati), 2);
    // The source is list 01 as just varied: 110 becomes 121 and 9.35 becomes 10.285. The articles
    // that cannot be computed get no row in list 02, not one at 0.
    EXPECT_EQ(lista(QStringLiteral("02")), (QStringList{"ZA01=121/10/5", "ZA04=10.285/2/3"}));
    EXPECT_EQ(nonCalcolati.size(), 2);

    // A standard cost stored so: its article reported, the others generated.
    ASSERT_TRUE(ScriviSenzaControlli("UPDATE \"Anagrafica Articoli\" SET \"Costo Standard\" = 1E300 "
                                     "WHERE \"Codice Articolo\" = 'ZA04' COLLATE BINARY"));
    g.partenza = DaCostoStandard;
    // Written with both digits, since VerificaGenerazione is not called again to format it.
    g.listinoGenerato = QStringLiteral("03");
    nonCalcolati.clear();
    const int generati = GeneraListino(g, {}, &nonCalcolati);
    ASSERT_EQ(nonCalcolati.size(), 1);
    EXPECT_EQ(nonCalcolati[0].codice, QStringLiteral("ZA04"));
    // The rows in list 03 must be as many as the run says it wrote: the article reported is
    // neither counted nor written.
    EXPECT_EQ(lista(QStringLiteral("03")).size(), generati);
    EXPECT_GT(generati, 0);
}

// AzzeraPrezziSconti removes the rows themselves and does not set them to 0; the other two types
// keep the price and clear both discounts or the second one.
TEST_F(Listini, ResetOperations)
{
    struct Caso {
        int tipo;
        QStringList attesi;
    } casi[] = {
        {AzzeraPrezziSconti, {"ZA99=7/1/1"}},
        {AzzeraSconti, {"ZA01=100/0/0", "ZA02=20/0/0", "ZA04=8.5/0/0", "ZA05=12/0/0", "ZA99=7/1/1"}},
        {AzzeraSconto2, {"ZA01=100/10/0", "ZA02=20/0/0", "ZA04=8.5/2/0", "ZA05=12/0/0", "ZA99=7/1/1"}},
    };
    for (const Caso &c : casi) {
        // Needed before each case: the first one deletes the rows that the next two have to find.
        righeIniziali();
        Azzeramento a;
        a.tipo = c.tipo;
        a.listino = QStringLiteral("1");
        a.filtri = soloProva();
        ASSERT_FALSE(VerificaAzzeramento(a));
        // Rows whose discounts were already 0, such as that of ZA02, count as well; ZA99, which
        // has no article, does not.
        EXPECT_EQ(AzzeraListino(a), 4);
        EXPECT_EQ(lista(QStringLiteral("01")), c.attesi);
        EXPECT_EQ(lista(QStringLiteral("02")), QStringList{"ZA01=50/0/0"});
    }
    // Only prices are deleted: the list stays in its own registry.
    EXPECT_TRUE(FunzioniComuni::EsisteRecord(QStringLiteral("Anagrafica Listini"), {QStringLiteral("01")}));
    Azzeramento vuoto;
    const auto r = VerificaAzzeramento(vuoto);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->testo, QStringLiteral("Campo obbligatorio!"));
    EXPECT_EQ(r->stile, forms::vbOKOnly);
}

// Another station, a process of its own, changes a price once each run has
// read its rows: the rows and their writes being one transaction, its save
// waits and gives up (its wait is short), so no row is written from a price
// the run did not read; made again afterwards, it stands.
TEST_F(Listini, APriceChangedElsewhereIsNeverOverwrittenFromItsOldValue)
{
    SalvataggioAltrove altra({QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 500 WHERE [Codice Articolo] = 'ZA01' AND [Numero Listino] = '01'")},
                             200);
    Variazione v;
    v.operazioni = nessunaVariazione();
    v.operazioni.variazione = C(1);
    v.filtri = soloProva();
    ASSERT_FALSE(VerificaVariazione(v));
    Azzeramento a;
    a.tipo = AzzeraSconti;
    a.listino = QStringLiteral("01");
    a.filtri = soloProva();
    ASSERT_FALSE(VerificaAzzeramento(a));
    Generazione g;
    g.listinoGenerato = QStringLiteral("01");
    g.operazioni = nessunaVariazione();
    g.filtri = soloProva();
    ASSERT_FALSE(VerificaGenerazione(g));
    // The first row of list 01 starts at 100/10/5: the variation adds 1, the reset clears the
    // discounts, the generation replaces the row with the standard cost of 10 and no discounts.
    const struct {
        const char *run;
        std::function<int()> esegui;
        const char *za01;   // ZA01 in list 01 after the run
    } casi[] = {
        {"variation", [&] { return VariaListini(v); }, "ZA01=101/10/5"},
        {"reset", [&] { return AzzeraListino(a); }, "ZA01=100/0/0"},
        {"generation", [&] { return GeneraListino(g); }, "ZA01=10/0/0"},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.run);
        righeIniziali();
        // A value that the test does not expect from the other station: if the hook were not
        // called, it would still be -2 and the check for -1 below would tell.
        int salvata = -2;
        // Called by the runs between the reading of the rows and their writing, the one moment
        // when another station's save could be lost.
        DopoLetturaPrezzi = [&] { salvata = altra.esegui(); };
        EXPECT_GT(caso.esegui(), 0);
        // The hook holds a reference to a variable of this loop, so it must not outlive the
        // iteration; it also has to be off for the later calls.
        DopoLetturaPrezzi = nullptr;
        EXPECT_EQ(salvata, -1) << "another station changed a price between the run's read and its write";
        EXPECT_EQ(lista(QStringLiteral("01")).first(), QString::fromLatin1(caso.za01));
        // The run has committed and released the rows, so the same statement now goes through.
        EXPECT_GE(altra.esegui(), 0);
        // Only the price is compared, since the discounts left by the three runs differ.
        EXPECT_EQ(lista(QStringLiteral("01")).first().section(QLatin1Char('/'), 0, 0), QStringLiteral("ZA01=500"));
    }
}

// The callback that each run calls row by row is used here to throw at the third one. The
// exception has to reach the caller and the transaction has to take back the rows before it.
TEST_F(Listini, AFailureAtTheThirdRowLeavesTheTableAsItWas)
{
    const QStringList prima = lista(QStringLiteral("01"));
    int n = 0;
    // n is shared by the three runs and set back to 0 before each: the test is for exactly 3, so a
    // count left higher would never throw again.
    const auto guasto = [&n](const QString &) {
        if (++n == 3)
            throw dao::DaoError(3260, QStringLiteral("bloccato"));
    };
    Variazione v;
    v.filtri = soloProva();
    ASSERT_FALSE(VerificaVariazione(v));
    EXPECT_THROW(VariaListini(v, guasto), dao::DaoError);
    EXPECT_EQ(lista(QStringLiteral("01")), prima);
    n = 0;
    Azzeramento a;
    a.listino = QStringLiteral("01");
    a.filtri = soloProva();
    ASSERT_FALSE(VerificaAzzeramento(a));
    EXPECT_THROW(AzzeraListino(a, guasto), dao::DaoError);
    EXPECT_EQ(lista(QStringLiteral("01")), prima);
    n = 0;
    Generazione g;
    // Generated over list 01 itself, from the cost: a row kept by mistake would show, as ZA01
    // would go from 100/10/5 to 10/0/0.
    g.listinoGenerato = QStringLiteral("01");
    g.filtri = soloProva();
    ASSERT_FALSE(VerificaGenerazione(g));
    EXPECT_THROW(GeneraListino(g, guasto), dao::DaoError);
    EXPECT_EQ(lista(QStringLiteral("01")), prima);
}

namespace {

class FinestreListini : public Listini {
protected:
    // Messages shown while the window opens are dropped, so that index 0 in the tests is the first
    // one raised by the user's action. The QPointer turns null when the window is destroyed, which
    // is how the tests tell a window closed from one left open.
    template <class F> QPointer<F> finestra(const char *nome)
    {
        auto *f = apri<F>(QString::fromLatin1(nome));
        prompter.clear();
        return f;
    }
    // The combo is looked up by object name and used without a check, so the name must be the one
    // in the window.
    static void scegli(QWidget *f, const char *combo, int indice) { f->findChild<QComboBox *>(QString::fromLatin1(combo))->setCurrentIndex(indice); }
};

} // namespace

TEST_F(FinestreListini, GenerationWindowRunsAndCloses)
{
    QPointer<frmGenerazioneListini> f = finestra<frmGenerazioneListini>("frmGenerazioneListini");
    // The same position as kArrotondamentoIniziale: unless changed, prices are rounded up to a
    // whole unit.
    EXPECT_EQ(f->cmbArrotonda->currentIndex(), 7);
    EXPECT_EQ(f->cmbAuDiPr->count(), 7);
    // Checked and disabled: the user sees that existing prices are overwritten but cannot choose
    // otherwise.
    EXPECT_TRUE(f->chkSovrascriviPrezzi->isChecked());
    EXPECT_FALSE(f->chkSovrascriviPrezzi->isEnabled());
    EXPECT_TRUE(f->optCostoStandard->isChecked());
    EXPECT_FALSE(f->txtDaListino->isEnabled());
    f->cmbAuDiPr->setCurrentIndex(AumentoPercentuale);
    EXPECT_EQ(f->lblPercPrezzi->text(), QStringLiteral("%"));
    f->cmbAuDiPr->setCurrentIndex(MoltiplicaCoefficiente);
    EXPECT_EQ(f->lblPercPrezzi->text(), QStringLiteral("%"));
    f->cmbAuDiPr->setCurrentIndex(DiminuzValore);
    EXPECT_EQ(f->lblPercPrezzi->text(), QString());

    // No to the question: nothing written, the window open.
    f->txtListinoGen->setText(QStringLiteral("3"));
    prompter.answer(forms::vbNo);
    f->cmdOk_Click();
    EXPECT_TRUE(f);
    EXPECT_EQ(lista(QStringLiteral("03")), QStringList());
    // The bounds are still empty, while a run that is confirmed fills them with the lowest and
    // highest code: "No" stops before the fields are touched.
    EXPECT_EQ(f->txtDaCodiceArticolo->text(), QString());

    // A list confirmed with Enter, not left: formatted by the run.
    f->cmbAuDiPr->setCurrentIndex(AumentoValore);
    // The comma is the decimal sign. 10 + 1.5 is 11.5 and 2.3456 + 1.5 is 3.8456; rounded up to
    // the unit they give the 12 and 4 expected below.
    f->txtVarPrezzo->setText(QStringLiteral("1,5"));
    f->txtDaCodiceArticolo->setText(QStringLiteral("ZA01"));
    f->txtACodiceArticolo->setText(QStringLiteral("ZA02"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    f->cmdOk_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Attenzione tutti gli articoli selezionati subiranno una variazione di prezzo!\rProseguo?"),
                          forms::vbQuestion | forms::vbYesNo, QStringLiteral("Generazione listini - Comando OK")));
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Elaborazione completata.\rGenerati o aggiornati n. 2 prezzi di listino."),
                          forms::vbExclamation, QStringLiteral("GENERAZIONE LISTINI")));
    EXPECT_EQ(lista(QStringLiteral("03")), (QStringList{"ZA01=12/0/0", "ZA02=4/0/0"}));
    // The window is destroyed by way of the event loop, so the events have to run before the
    // pointer is tested.
    QApplication::processEvents();
    EXPECT_FALSE(f);

    // From a list no selected article has a row in: the other end message.
    f = finestra<frmGenerazioneListini>("frmGenerazioneListini");
    f->optPrezzoListino->click();
    EXPECT_TRUE(f->txtDaListino->isEnabled());
    // List 02 holds only ZA01 among the test's articles, and the range starts at ZA02, so no
    // article has a source price. The run ends without error and the window closes all the same.
    f->txtDaListino->setText(QStringLiteral("02"));
    f->txtListinoGen->setText(QStringLiteral("03"));
    f->txtDaCodiceArticolo->setText(QStringLiteral("ZA02"));
    f->txtACodiceArticolo->setText(QStringLiteral("ZA05"));
    prompter.answer(forms::vbYes);
    f->cmdOk_Click();
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Nessun prezzo di listino generabile."), forms::vbExclamation,
                          QStringLiteral("GENERAZIONE LISTINI")));
    QApplication::processEvents();
    EXPECT_FALSE(f);
}

TEST_F(FinestreListini, GenerationWindowRefusesAnUnknownList)
{
    QPointer<frmGenerazioneListini> f = finestra<frmGenerazioneListini>("frmGenerazioneListini");
    f->txtListinoGen->setText(QStringLiteral("7"));
    // The confirmation is asked before the fields are checked, so an answer is needed even for a
    // request that is then refused, and the refusal is message 1.
    prompter.answer(forms::vbYes);
    f->cmdOk_Click();
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("CODICE LISTINO non in archivio.\r\rPremi [F4] per l'elenco dei listini caricati ..."),
                          forms::vbExclamation, QStringLiteral("PREZZI DI LISTINO - Numero listino")));
    // The refused run has already formatted the fields: the list has its two digits and the empty
    // bounds their open-end codes, as the user now sees them.
    EXPECT_EQ(f->txtListinoGen->text(), QStringLiteral("07"));
    EXPECT_EQ(f->txtDaCodiceArticolo->text(), QStringLiteral("0000000000000"));
    EXPECT_EQ(f->txtACodiceArticolo->text(), QStringLiteral("ZZZZZZZZZZZZZ"));
    EXPECT_TRUE(f);
}

TEST_F(FinestreListini, AnEngineErrorMidRunRollsBackAndKeepsTheWindow)
{
    QPointer<frmVariazioneListini> f = finestra<frmVariazioneListini>("frmVariazioneListini");
    const QStringList prima = lista(QStringLiteral("01"));
    // Another station holds the price table.
    dao::Workspace ws = dao::DBEngine::Workspaces(1);
    // The same company file opened through a second workspace, whose transaction is separate from
    // that of the window.
    dao::Database altro = ws.OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
    ws.BeginTrans();
    // Left uncommitted on purpose: it is the open transaction that keeps the window's run from
    // writing.
    altro.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 1 WHERE [Codice Articolo] = 'ZA99'"));
    const int attesa = dao::DBEngine::lockWait();
    // Shortened so that the run gives up soon; the old value is put back after, as it is shared by
    // the tests that follow.
    dao::DBEngine::setLockWait(100);
    prompter.answer(forms::vbYes);
    f->cmdOk_Click();
    dao::DBEngine::setLockWait(attesa);
    // Rolled back and closed before the first ASSERT, which would leave the function with the
    // table still held, and before the prices are read back.
    ws.Rollback();
    altro.Close();
    ASSERT_EQ(prompter.shown.size(), 2);
    // Only the opening words are compared, since the code and text after them are the engine's.
    EXPECT_TRUE(prompter.shown[1].prompt.startsWith(QStringLiteral("Errore non gestito. Codice: "))) << prompter.shown[1].prompt.toStdString();
    EXPECT_TRUE(f);
    EXPECT_EQ(lista(QStringLiteral("01")), prima);
}

TEST_F(FinestreListini, VariationAndResetWindowsSayHowManyRows)
{
    QPointer<frmVariazioneListini> v = finestra<frmVariazioneListini>("frmVariazioneListini");
    EXPECT_EQ(v->cmbAuDiPr->count(), 4);
    // The upper list is left empty and becomes 99. Only ZA01 has a row from list 02 on, hence one
    // price varied: 50 plus 10 % is 55.
    v->txtDaListino->setText(QStringLiteral("2"));
    v->txtDaCodiceArticolo->setText(QStringLiteral("ZA01"));
    v->txtACodiceArticolo->setText(QStringLiteral("ZA99"));
    v->txtVarPrezzo->setText(QStringLiteral("10,000"));
    scegli(v, "cmbAuDiPr", AumentoPercentuale);
    prompter.answer(forms::vbYes);
    v->cmdOk_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Attenzione tutti gli articoli selezionati subiranno una variazione di prezzo!\rProseguo?"),
                          forms::vbQuestion | forms::vbYesNo, QStringLiteral("VARIAZIONE LISTINI - Comando OK")));
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Elaborazione completata con successo!\rVariati n. 1 prezzi di listino."),
                          forms::vbExclamation, QStringLiteral("VARIAZIONE LISTINI")));
    EXPECT_EQ(lista(QStringLiteral("02")), QStringList{"ZA01=55/0/0"});
    QApplication::processEvents();
    EXPECT_FALSE(v);

    QPointer<frmAzzeraListini> a = finestra<frmAzzeraListini>("frmAzzeraListini");
    EXPECT_TRUE(a->optAzPrezziSconti->isChecked());
    // Without a list the reset is refused only after the question is answered; the focus then goes
    // to the box to fill and the window stays open for the second try.
    prompter.answer(forms::vbYes);
    a->cmdOk_Click();
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Campo obbligatorio!"), forms::vbOKOnly, forms::applicationTitle()));
    EXPECT_EQ(a->focusWidget(), a->txtListino);
    prompter.clear();
    a->optAzSconto2->click();
    a->txtListino->setText(QStringLiteral("1"));
    a->txtDaCodiceArticolo->setText(QStringLiteral("ZA01"));
    a->txtACodiceArticolo->setText(QStringLiteral("ZA99"));
    prompter.answer(forms::vbYes);
    a->cmdOk_Click();
    // Unlike the other two windows, this one proposes "No" as the default button: Enter pressed
    // out of habit resets nothing.
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Attenzione  per gli articoli selezionati verranno modificati i prezzi di listino\rProseguo?"),
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Azzeramento listini")));
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Elaborazione completata con successo!\rAzzerati n. 4 prezzi di listino."),
                          forms::vbExclamation, QStringLiteral("Azzeramento listini")));
    EXPECT_EQ(lista(QStringLiteral("01")), (QStringList{"ZA01=100/10/0", "ZA02=20/0/0", "ZA04=8.5/2/0", "ZA05=12/0/0", "ZA99=7/1/1"}));
}

TEST_F(FinestreListini, TheVariationWindowListsThePricesItLeft)
{
    // Far beyond what an amount holds, so the price of ZA01 cannot even be read for the
    // calculation.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 9E302 WHERE [Codice Articolo] = 'ZA01' AND [Numero Listino] = '01'"));
    QPointer<frmVariazioneListini> v = finestra<frmVariazioneListini>("frmVariazioneListini");
    v->txtDaListino->setText(QStringLiteral("1"));
    v->txtAListino->setText(QStringLiteral("1"));
    v->txtDaCodiceArticolo->setText(QStringLiteral("ZA01"));
    v->txtACodiceArticolo->setText(QStringLiteral("ZA99"));
    // A variation of 0.005 %, small enough to reach the fourth decimal: 20 becomes 20.001, 12
    // becomes 12.0006, and 8.5 becomes 8.500425, kept as 8.5004.
    v->txtVarPrezzo->setText(QStringLiteral("0,005"));
    scegli(v, "cmbAuDiPr", AumentoPercentuale);
    // Rounding off, otherwise 20.001 would go up to 21 and hide the figures.
    scegli(v, "cmbArrotonda", 0);
    prompter.answer(forms::vbYes);
    v->cmdOk_Click();
    // The row passed over is not in the three counted, and the list of such rows follows the usual
    // end message in the same box.
    EXPECT_TRUE(Messaggio(prompter, 1,
                          QStringLiteral("Elaborazione completata con successo!\rVariati n. 3 prezzi di listino.\r"
                                         "Prezzi non calcolabili (valore fuori misura), lasciati invariati: n. 1\rZA01 listino 01"),
                          forms::vbExclamation, QStringLiteral("VARIAZIONE LISTINI")));
    EXPECT_EQ(lista(QStringLiteral("01")),
              (QStringList{"ZA01=9e+302/10/5", "ZA02=20.001/0/0", "ZA04=8.5004/2/3", "ZA05=12.0006/0/7", "ZA99=7/1/1"}));
}

// The checks run when a field is left, not while it is typed in, so each step gives the focus,
// fills the field and then leaves it.
TEST_F(FinestreListini, FieldChecksOnLeaving)
{
    QPointer<frmGenerazioneListini> f = finestra<frmGenerazioneListini>("frmGenerazioneListini");
    f->txtListinoGen->setFocus();
    QTest::keyClicks(f->txtListinoGen, QStringLiteral("2"));
    esci(f->txtListinoGen);
    EXPECT_EQ(f->txtListinoGen->text(), QStringLiteral("02"));
    EXPECT_EQ(f->txtDesListinoGen->text(), QStringLiteral("LISTINO RIVENDITORI"));
    f->txtCodiceFornitore->setFocus();
    QTest::keyClicks(f->txtCodiceFornitore, QStringLiteral("999"));
    esci(f->txtCodiceFornitore);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("CODICE FORNITORE non in archivio!"), forms::vbExclamation,
                          QStringLiteral("STAMPA - Codice fornitore")));
    // The supplier code is padded to six digits and, though refused, stays in the box to be
    // corrected.
    EXPECT_EQ(f->txtCodiceFornitore->text(), QStringLiteral("000999"));
    f->txtCodiceFornitore->clear();
    // Typed in lower case, and still found as group FE.
    f->txtCodiceGruppo->setText(QStringLiteral("fe"));
    f->txtCodiceGruppo->setFocus();
    esci(f->txtCodiceGruppo);
    EXPECT_EQ(f->txtDescrizioneGruppo->text(), QStringLiteral("FERRAMENTA"));
    // CAV goes with group EL, as on ZA03, and the group typed is FE: a subgroup is looked up
    // within its group. Unlike the supplier, the refused code is cleared from the box.
    f->txtCodiceSottogruppo->setText(QStringLiteral("CAV"));
    f->txtCodiceSottogruppo->setFocus();
    esci(f->txtCodiceSottogruppo);
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("CODICE SOTTOGRUPPO MERCEOLOGICO non in archivio!"), forms::vbExclamation,
                          QStringLiteral("STAMPA - Sottogruppo merceologico")));
    EXPECT_EQ(f->txtCodiceSottogruppo->text(), QString());
}
