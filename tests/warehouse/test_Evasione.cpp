// The evasion of a supplier order through the confirmation service: two rows
// per line under fresh numbers, the evaded quantities raised in the origin
// row's unit, and every failure (no evasion causal, an origin row gone, a
// posting that fails, a code deleted meanwhile) leaving the file as it was.
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniMagazzino.h"
#include "Movimenti.h"
#include "VariazioneLotti.h"
#include "common/fixture.h"
#include "fixture.h"
#include "modRete.h"
#include <functional>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

// The tests find the rows an evasion writes by asking for movement numbers above the order's, so
// the order has to carry the highest number in the file.
constexpr long kOrdine = 900001;
constexpr long kFinestra = 4243;

// Adds one supplier order to the demo company for each test, and gives the tests text snapshots of
// the movements and article stock, so that "nothing changed" is a plain comparison of two lists.
class Evasione : public AziendaDemo {
protected:
    // An order (causal 005) of three lines, quantities 10, 5, 8, the first with 4 evaded.
    void SetUp() override
    {
        AziendaDemo::SetUp();
        const QStringList articoli = {u"VT0435TC"_s, u"VT0550TC"_s, u"DA08ZN"_s};
        const double quantita[] = {10, 5, 8}, evasa[] = {4, 0, 0};
        // Every line is worth 10 a piece: 100, 50 and 80. The rows go straight into the table
        // without being posted, so the articles' ordered quantities do not include them.
        for (int i = 0; i < 3; ++i)
            TestCompany::addRow(u"Movimenti Magazzino"_s,
                                {{u"Numero Movimento"_s, qint64(kOrdine)}, {u"Numero Riga"_s, i}, {u"Numero"_s, qint64(7)},
                                 {u"Serie"_s, u"A"_s}, {u"Tipo documento"_s, u"O"_s}, {u"Causale Magazzino"_s, u"005"_s},
                                 {u"Codice Articolo"_s, articoli[i]}, {u"Descrizione articolo"_s, articoli[i]},
                                 {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0}, {u"Quantità"_s, quantita[i]},
                                 {u"Quantità Evasa"_s, evasa[i]}, {u"Importo"_s, Currency(10 * quantita[i])},
                                 {u"Codice Iva"_s, u"022"_s}});
    }
    // Loads the order as the evasion window does, with each line reduced to what is still open,
    // then turns the header from an order into a movement of type M dated today, ready for
    // SalvaEvasione.
    static Movimento caricato()
    {
        std::optional<Movimento> m = CaricaMovimento(kOrdine, kFinestra, {.modo = ModoCaricamento::Evasione});
        EXPECT_TRUE(m);
        m->testata.dataRegistrazione = QDate::currentDate();
        m->testata.tipoDocumento = u"M"_s;
        return *m;
    }
    static QStringList tabella(const QString &sql) { return TabellaTesto(sql); }
    // All columns of both tables, sorted by key so that two snapshots can be compared directly. A
    // change in any field of a movement or of an article's stock makes them differ.
    static QStringList file()
    {
        return tabella(u"SELECT * FROM [Movimenti Magazzino] ORDER BY [Numero Movimento], [Numero Riga]"_s)
               + tabella(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    }
    // The number goes into the query as text; the default is the fixture's order, kOrdine.
    static QStringList evase(const QString &movimento = u"900001"_s)
    {
        return tabella(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = "_s + movimento
                       + u" ORDER BY [Numero Riga]"_s);
    }
};

} // namespace

TEST_F(Evasione, ThreeLinesGiveSixRowsAndRaiseTheEvadedQuantities)
{
    Movimento m = caricato();
    ASSERT_EQ(m.righe.size(), 3);
    // Of 10 ordered 4 are already evaded, so 6 are open, and the value shrinks with them: 100 * 6
    // / 10 = 60.
    EXPECT_DOUBLE_EQ(m.righe[0].quantita, 6);
    EXPECT_EQ(m.righe[0].valore, Currency(60));
    // A line typed by hand raises nothing, and releases nothing of the ordered stock.
    RigaMovimento aMano;
    aMano.articolo = u"TA08NY"_s;
    aMano.quantita = 2;
    aMano.valore = Currency(6);
    m.righe.append(aMano);
    // Read before the save, because the save uses this number and the one after it.
    const long proposto = FunzioniComuni::NumeroMovimentoProposto();
    ASSERT_TRUE(SalvaEvasione(m, kOrdine, u"005"_s, u"CARICO ORDINE"_s, kFinestra, u"Carico da ordine"_s));
    EXPECT_EQ(m.testata.numero, proposto);
    // The order's causal 005 leads to 011 for the load; the paired rows, one number higher, carry
    // 017.
    EXPECT_EQ(m.testata.causale, u"011"_s);
    // The first line goes from 4 to 10 by the 6 just loaded, the others from 0 to 5 and 8. The
    // line typed by hand adds nothing to the order's rows.
    EXPECT_EQ(evase(), (QStringList{u"10"_s, u"5"_s, u"8"_s}));

    // Sorting by row and then by causal puts each load row (011) directly before its paired row
    // (017).
    const QStringList coppie = tabella(
        u"SELECT [Numero Movimento], [Causale Magazzino], [Numero Riga], [Numero], [Serie], [Numero Orim], [Riga Orim], [Quantità] "
        "FROM [Movimenti Magazzino] WHERE [Numero Movimento] > 900001 ORDER BY [Numero Riga], [Causale Magazzino]"_s);
    const QString n2 = QString::number(proposto), n1 = QString::number(proposto + 1);
    // The sixth and seventh fields point back to the order row: 7|0, 7|1, 7|2. The line typed by
    // hand has no origin, 0|0, and its paired row has quantity 0, so it takes nothing off the
    // ordered stock.
    EXPECT_EQ(coppie, (QStringList{n2 + u"|011|0|7|A|7|0|6"_s, n1 + u"|017|0|7|A|7|0|6"_s, n2 + u"|011|1|7|A|7|1|5"_s,
                                   n1 + u"|017|1|7|A|7|1|5"_s, n2 + u"|011|2|7|A|7|2|8"_s, n1 + u"|017|2|7|A|7|2|8"_s,
                                   n2 + u"|011|3|7|A|0|0|2"_s, n1 + u"|017|3|7|A|0|0|0"_s}));
    // One evasion uses up two movement numbers, however many lines it has.
    EXPECT_EQ(FunzioniComuni::NumeroMovimentoProposto(), proposto + 2);
}

TEST_F(Evasione, TheLoaderShowsWhatIsLeftToEvade)
{
    struct Caso { double quantita, evasa, resto; Currency valore; };
    // The value is the row's 100 in proportion to what is open: 6 of 10 gives 60. A row evaded
    // beyond its quantity, 12 of 10, shows 0 and not -2.
    const Caso casi[] = {{10, 4, 6, Currency(60)}, {10, 0, 10, Currency(100)}, {10, 10, 0, Currency()}, {10, 12, 0, Currency()}};
    for (int i = 0; i < int(std::size(casi)); ++i)
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero Movimento"_s, qint64(900002)}, {u"Numero Riga"_s, i}, {u"Numero"_s, qint64(8)},
                             {u"Serie"_s, u"A"_s}, {u"Tipo documento"_s, u"O"_s}, {u"Causale Magazzino"_s, u"005"_s},
                             {u"Codice Articolo"_s, u"VT0435TC"_s}, {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0},
                             {u"Quantità"_s, casi[i].quantita}, {u"Quantità Evasa"_s, casi[i].evasa},
                             {u"Importo"_s, Currency(100)}, {u"Codice Iva"_s, u"022"_s}});
    const std::optional<Movimento> m = CaricaMovimento(900002, kFinestra, {.modo = ModoCaricamento::Evasione});
    ASSERT_TRUE(m);
    // Rows with nothing left to evade are still loaded, with quantity and value 0, so the
    // positions in the loaded movement match the row numbers of the order.
    ASSERT_EQ(m->righe.size(), int(std::size(casi)));
    for (int i = 0; i < int(std::size(casi)); ++i) {
        EXPECT_DOUBLE_EQ(m->righe[i].quantita, casi[i].resto) << i;
        EXPECT_EQ(m->righe[i].valore, casi[i].valore) << i;
    }
}

TEST_F(Evasione, TheEvadedQuantityIsInTheOriginRowsUnit)
{
    struct Caso { double quantita, moltiplicatoreRiga, moltiplicatoreOrigine, atteso; };
    // The result is quantity * origin multiplier / row multiplier: 24 * 1 / 12 = 2 and 2 * 12 / 1
    // = 24. A multiplier of 0 counts as 1, so 3 stays 3 whichever side lacks it.
    for (const Caso &c : {Caso{24, 12, 1, 2}, Caso{2, 1, 12, 24}, Caso{3, 0, 1, 3}, Caso{3, 1, 0, 3}, Caso{5, 1, 1, 5}})
        EXPECT_DOUBLE_EQ(FunzioniComuni::QuantitaEvasaDaRiga(c.quantita, c.moltiplicatoreRiga, c.moltiplicatoreOrigine), c.atteso)
            << c.quantita << ' ' << c.moltiplicatoreRiga << ' ' << c.moltiplicatoreOrigine;
}

TEST_F(Evasione, EveryFailureLeavesTheFileAsItWas)
{
    // A load value just below the largest 64-bit amount. With the four decimals of a Currency only
    // 775807 raw units, about 77,58, still fit, so adding a load of 1000000 overflows and the
    // posting fails.
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s},
                                                  {u"Valore Carichi"_s, Currency::fromRaw(9223372036854000000LL)}});
    // The article is in the master table too, so that its case gets past the check for unknown
    // articles and fails in the posting itself.
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s}});
    // Taken once, after the ROTTO rows are in, and compared after every case: the failures must
    // not add up either.
    const QStringList prima = file();
    const long proposto = FunzioniComuni::NumeroMovimentoProposto();
    // guasto spoils the loaded movement, or the database behind it, between the load and the save,
    // so the loading itself succeeds in every case.
    struct Caso { const char *nome; QString causale; std::function<void(Movimento &)> guasto; QString messaggio; };
    const Caso casi[] = {
        {"no evasion causal", u"099"_s, [](Movimento &) {}, u"Causale evasione 099 non trovata."_s},
        {"a line of another article than its row's", u"005"_s, [](Movimento &m) { m.righe[1].articolo = u"DA08ZN"_s; },
         u"Problemi l'aggiornamento delle quantità evase!"_s},
        {"posting fails", u"005"_s,
         [](Movimento &m) {
             RigaMovimento rotta;
             rotta.articolo = u"ROTTO"_s;
             rotta.quantita = 1;
             rotta.valore = Currency(1000000);
             m.righe.append(rotta);
         },
         u"Errore durante la MOVIMENTAZIONE del magazzino!"_s},
        {"a line typed by hand of an article another station deleted", u"005"_s,
         [](Movimento &m) {
             // The deletion stays in force for the cases after this one, and does not upset the
             // snapshots, which do not read this table.
             FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'TA08NY'"_s);
             RigaMovimento aMano;
             aMano.articolo = u"TA08NY"_s;
             aMano.quantita = 2;
             aMano.valore = Currency(6);
             // Appended after the three order lines, so its index is 3; the message counts from 1
             // and says row 4.
             m.righe.append(aMano);
         },
         u"CODICE ARTICOLO non in archivio!\rRigo 4: TA08NY"_s},
        // Last: the year closes for the cases after it.
        {"a closed year", u"005"_s, [](Movimento &) { FunzioniComuni::ImpostaDataSaldiIniziali(QDate::currentDate()); },
         u"Esercizio di magazzino chiuso: i movimenti registrati fino al "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s)
             + u", data dei saldi iniziali, non si possono inserire, variare o cancellare."_s},
    };
    for (const Caso &c : casi) {
        // Loaded afresh for each case, so a line spoiled by one case is not carried into the next.
        Movimento m = caricato();
        c.guasto(m);
        prompter.clear();
        EXPECT_FALSE(SalvaEvasione(m, kOrdine, c.causale, u"CARICO ORDINE"_s, kFinestra, u"Carico da ordine"_s)) << c.nome;
        EXPECT_EQ(file(), prima) << c.nome;
        // The two numbers the evasion would have used are still free after a failure.
        EXPECT_EQ(FunzioniComuni::NumeroMovimentoProposto(), proposto) << c.nome;
        // The failed save must also have closed its transaction; the snapshots alone would not
        // show one left open.
        EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0) << c.nome;
        ASSERT_FALSE(prompter.shown.isEmpty()) << c.nome;
        // Looks for the message among those shown, since a failure may bring up others beside it.
        EXPECT_TRUE(prompter.prompts().contains(c.messaggio)) << c.nome;
    }
}

// An opening of one evaded article entered for the day after the evasion's:
// the evasion is refused with the message that names it, nothing written.
TEST_F(Evasione, AnOpeningOfAnEvadedArticleAfterItsDayRefusesIt)
{
    const QDate apertura = QDate::currentDate().addDays(1);
    // Only DA08ZN, the third line of the order, has the opening; the other two lines could be
    // loaded, yet the whole evasion is refused. The snapshot is taken after this row is written,
    // so the row belongs to the expected state.
    TestCompany::addRow(u"Movimenti Magazzino"_s, {{u"Numero Movimento"_s, qint64(900009)}, {u"Numero Riga"_s, 0},
                                                   {u"Tipo documento"_s, u"M"_s}, {u"Causale Magazzino"_s, u"007"_s},
                                                   {u"Data Registrazione"_s, apertura}, {u"Codice Articolo"_s, u"DA08ZN"_s},
                                                   {u"Quantità"_s, 30.0}});
    const QStringList prima = file();
    Movimento m = caricato();
    prompter.clear();
    EXPECT_FALSE(SalvaEvasione(m, kOrdine, u"005"_s, u"CARICO ORDINE"_s, kFinestra, u"Carico da ordine"_s));
    // The whole list is compared, so this has to be the only message shown.
    EXPECT_EQ(prompter.prompts(), QStringList{u"Saldo iniziale dell'articolo DA08ZN registrato il "_s + apertura.toString(u"dd/MM/yyyy"_s)
                                              + u": i movimenti dell'articolo registrati fino a quella data non si possono inserire, "
                                                "variare o cancellare."_s});
    EXPECT_EQ(file(), prima);
}

TEST_F(Evasione, ChangingOrDeletingTheLoadFollowsTheEvasion)
{
    // An order of 10 + 10 (no evaded quantity yet), evaded by 6 + 10.
    const QStringList articoli = {u"VT0550TC"_s, u"DA08ZN"_s};
    // Written without posting, so the ordered stock is not raised by these 10 + 10. That is why
    // the ordered quantity is expected to change by -6 and -10 after the evasion.
    for (int i = 0; i < 2; ++i)
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero Movimento"_s, qint64(900005)}, {u"Numero Riga"_s, i}, {u"Numero"_s, qint64(9)},
                             {u"Serie"_s, u"B"_s}, {u"Tipo documento"_s, u"O"_s}, {u"Causale Magazzino"_s, u"005"_s},
                             {u"Codice Articolo"_s, articoli[i]}, {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0},
                             {u"Quantità"_s, 10.0}, {u"Quantità Evasa"_s, 0.0}, {u"Importo"_s, Currency(100)},
                             {u"Codice Iva"_s, u"022"_s}});
    // Stock on hand and ordered stock of the two articles, less what they were.
    const auto scorte = [&] {
        // Four numbers in a fixed order: stock on hand and ordered stock of the first article,
        // then the same two of the second. The expected vectors below are read that way.
        QVector<double> r;
        for (const QString &a : articoli) {
            const QString riga = tabella(u"SELECT [Quantità Giacenza Iniziale] + [Quantità Carichi] + [Quantità altri Carichi] - "
                                         "[Quantità Scarichi] - [Quantità altri Scarichi], [Quantità Ordinato] "
                                         "FROM [Contabile Articoli] WHERE [Codice Articolo] = '"_s
                                         + a + u"'"_s)
                                     .value(0);
            for (int i = 0; i < 2; ++i)
                r << riga.section(u'|', i, i).replace(u',', u'.').toDouble();
        }
        return r;
    };
    const QVector<double> scortePrima = scorte();
    const auto variazioni = [&] {
        QVector<double> r = scorte();
        for (int i = 0; i < r.size(); ++i)
            r[i] -= scortePrima[i];
        return r;
    };
    const auto evaseOrdine = [&] {
        return tabella(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900005 ORDER BY [Numero Riga]"_s);
    };
    // The state with the order entered and nothing evaded, to which deleting the load must return
    // at the end.
    const QStringList prima = file();

    OpzioniCaricamento evasione;
    evasione.modo = ModoCaricamento::Evasione;
    std::optional<Movimento> m = CaricaMovimento(900005, kFinestra, evasione);
    ASSERT_TRUE(m);
    m->testata.dataRegistrazione = QDate(2026, 2, 2);
    m->testata.tipoDocumento = u"M"_s;
    // Less than the 10 open is loaded, and the value is lowered with it to keep 10 a piece.
    m->righe[0].quantita = 6;
    m->righe[0].valore = Currency(60);
    ASSERT_TRUE(SalvaEvasione(*m, 900005, u"005"_s, u"CARICO ORDINE"_s, kFinestra, u"Carico da ordine"_s));
    const long carico = m->testata.numero;
    EXPECT_EQ(evaseOrdine(), (QStringList{u"6"_s, u"10"_s}));
    // Each article gains on hand what it loses on order: 6 and 10.
    EXPECT_EQ(variazioni(), (QVector<double>{6, -6, 10, -10}));

    // The load changed as a movement: the first line down to 4, the second
    // removed, a line typed by hand added.
    std::optional<Movimento> c = CaricaMovimento(carico, kFinestra);
    ASSERT_TRUE(c);
    c->righe[0].quantita = 4;
    c->righe[0].valore = Currency(40);
    RigaMovimento aMano;
    aMano.articolo = u"TA08NY"_s;
    aMano.quantita = 2;
    aMano.valore = Currency(6);
    // Replacing the whole row drops its link to the order along with the article, so one
    // assignment both removes the second evaded line and adds one typed by hand.
    c->righe[1] = aMano;
    ASSERT_EQ(SalvaMovimento(*c, kFinestra, u"Movimenti di magazzino"_s), EsitoSalvataggio::Salvato);
    // The order follows the change: 6 goes down to 4, and the second row returns from 10 to 0
    // because no line of the load evades it any more.
    EXPECT_EQ(evaseOrdine(), (QStringList{u"4"_s, u"0"_s}));
    // The stock moves by the same differences, and the second article is back where it started.
    // TA08NY is not among the two articles measured.
    EXPECT_EQ(variazioni(), (QVector<double>{4, -4, 0, 0}));
    // The number is shown relative to the load: 0 for the load, 1 for the paired rows. After the
    // change the paired movement keeps only the row of the line still tied to the order; the line
    // typed by hand has none.
    EXPECT_EQ(tabella(u"SELECT [Numero Movimento] - "_s + QString::number(carico)
                      + u", [Causale Magazzino], [Numero Riga], [Codice Articolo], Quantità, [Numero Orim], [Serie Orim], [Riga Orim] "
                        "FROM [Movimenti Magazzino] WHERE [Numero Movimento] > 900005 ORDER BY [Numero Movimento], [Numero Riga]"_s),
              (QStringList{u"0|011|0|VT0550TC|4|9|B|0"_s, u"0|011|1|TA08NY|2|0||0"_s, u"1|017|0|VT0550TC|4|9|B|0"_s}));

    // The paired rows are not a movement to change; the load is, and deleting
    // it gives back what there was.
    prompter.clear();
    EXPECT_FALSE(CancellaMovimento(carico + 1, kFinestra, u"Movimenti di magazzino"_s));
    EXPECT_TRUE(prompter.prompts().contains(u"Movimento di evasione di un ordine o di un impegno: per variare le quantità evase "
                                            "utilizzare il programma Variazione lotti."_s));
    ASSERT_TRUE(CancellaMovimento(carico, kFinestra, u"Movimenti di magazzino"_s));
    // Both movements are gone although only the load was deleted, and the order's evaded
    // quantities and the article totals are back to what they were.
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(variazioni(), (QVector<double>{0, 0, 0, 0}));
}

TEST_F(Evasione, AnotherArticleOnAnEvadedLineIsRefused)
{
    Movimento m = caricato();
    ASSERT_TRUE(SalvaEvasione(m, kOrdine, u"005"_s, u"CARICO ORDINE"_s, kFinestra, u"Carico da ordine"_s));
    // Taken after the evasion, so the refused change is measured against the saved load and not
    // against the bare order.
    const QStringList prima = file();
    std::optional<Movimento> c = CaricaMovimento(m.testata.numero, kFinestra);
    ASSERT_TRUE(c);
    c->righe[0].articolo = u"DA08ZN"_s;
    prompter.clear();
    EXPECT_EQ(SalvaMovimento(*c, kFinestra, u"Movimenti di magazzino"_s), EsitoSalvataggio::Fallito);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Movimento di evasione di un ordine o di un impegno: per variare le quantità evase utilizzare il "
                          "programma Variazione lotti."_s,
                          forms::vbExclamation, u"Movimenti di magazzino"_s));
    EXPECT_EQ(file(), prima);
    // Its own article back, the quantity changed: the evasion follows.
    c->righe[0].articolo = u"VT0435TC"_s;
    // The same object is saved again after the refusal, so the failed save must not have left it
    // unusable. The load goes from 6 to 5, and the order row from 10 to 9.
    c->righe[0].quantita = 5;
    EXPECT_EQ(SalvaMovimento(*c, kFinestra, u"Movimenti di magazzino"_s), EsitoSalvataggio::Salvato);
    EXPECT_EQ(evase(), (QStringList{u"9"_s, u"5"_s, u"8"_s}));
}

// An order with a header discount of 10 %, loaded in parts (the second load
// at another price), its evaded quantities corrected and then all evaded
// ("Tutto evaso"): at every step the ordered value is the row's own value
// for what is still on order, nothing once nothing is; the loads go into the
// stock at their own values. A row of 3 for 10,00 evaded a piece at a time:
// 3,33 + 3,34 + 3,33.
TEST_F(Evasione, TheOrderedValueFollowsTheRowsOwnValueToNothing)
{
    // A movement number of its own keeps this order apart from the fixture's, which holds DA08ZN
    // as well.
    constexpr long kRighe = 900020;
    TestCompany::addRow(u"Ordini a Fornitori"_s, {{u"Numero"_s, qint64(41)}, {u"Serie"_s, QString()}, {u"Data"_s, QDate(2025, 4, 1)},
                                                 {u"Causale Magazzino"_s, u"005"_s}, {u"Sconto (cliente)%"_s, 10.0}});
    const QString articoli[] = {u"FROR3G15"_s, u"DA08ZN"_s};
    const double quantita[] = {300, 3};
    // 186 over 300 is 0,62 a piece. 10 over 3 does not divide evenly, which is what brings out the
    // rounding.
    const Currency importi[] = {Currency(186), Currency(10)};
    // Ordered quantity, ordered value and load value as text. An article with no stock row, or
    // with null fields, counts as zeros.
    const auto stock = [&](const QString &articolo) {
        const QStringList r = tabella(u"SELECT Nz([Quantità Ordinato], 0), Nz([Valore Ordinato], 0), Nz([Valore Carichi], 0) "
                                      "FROM [Contabile Articoli] WHERE [Codice Articolo] = '"_s + articolo + u"'"_s);
        return r.isEmpty() ? QStringList{u"0"_s, u"0"_s, u"0"_s} : r.first().split(u'|');
    };
    QStringList prima[2];
    // Read before the order is posted, so that every later variation includes the order itself.
    for (int i = 0; i < 2; ++i)
        prima[i] = stock(articoli[i]);
    // What changed in the article's ordered quantity and value and load value.
    const auto variazione = [&](int i) {
        // Differences are rounded to two decimals and joined into one string, so that fractions
        // left over from the subtraction cannot fail a comparison.
        const QStringList ora = stock(articoli[i]);
        QStringList r;
        for (int k = 0; k < 3; ++k)
            r << QString::number(QString(ora[k]).replace(u',', u'.').toDouble() - QString(prima[i][k]).replace(u',', u'.').toDouble(),
                                 'f', 2);
        return r.join(u' ');
    };
    {
        // Unlike the other orders, these rows are posted, so the ordered quantity and value go up.
        // The posting takes the recordset with the new row filled in and not yet written, so it
        // stands between the field assignments and Update.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        for (int i = 0; i < 2; ++i) {
            rs.AddNew();
            const QVector<QPair<QString, vb::Variant>> campi = {
                {u"Numero Movimento"_s, qint64(kRighe)}, {u"Numero Riga"_s, i}, {u"Numero"_s, qint64(41)}, {u"Serie"_s, QString()},
                {u"Tipo documento"_s, u"O"_s}, {u"Causale Magazzino"_s, u"005"_s}, {u"Data Registrazione"_s, QDate(2025, 4, 1)},
                {u"Codice Articolo"_s, articoli[i]}, {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0},
                {u"Quantità"_s, quantita[i]}, {u"Quantità Evasa"_s, 0.0}, {u"Importo"_s, importi[i]},
                {u"Prezzo Unitario"_s, Currency(importi[i].toDouble() / quantita[i])}, {u"Codice Iva"_s, u"022"_s},
                {u"Cambio"_s, 1.0}, {u"Numero Orim"_s, qint64(41)}, {u"Serie Orim"_s, QString()}, {u"Riga Orim"_s, i}};
            for (const auto &[campo, valore] : campi)
                rs(campo) = valore;
            FunzioniComuni::RegistraMovimentoMagazzino(rs, kFinestra);
            rs.Update();
        }
        rs.Close();
    }
    // The order counts at the row's own 186: the header's 10 % is not taken off the ordered value.
    EXPECT_EQ(variazione(0), u"300.00 186.00 0.00"_s);
    EXPECT_EQ(variazione(1), u"3.00 10.00 0.00"_s);

    // A load from the order of the lines' quantities as the window shows them
    // (`valori` the values typed, after the header's discount).
    const auto carica = [&](double q0, Currency v0, double q1, Currency v1) {
        std::optional<Movimento> m = CaricaMovimento(kRighe, kFinestra, {.modo = ModoCaricamento::Evasione, .scontiTestata = {10, 0, 0}});
        ASSERT_TRUE(m);
        ASSERT_EQ(m->righe.size(), 2);
        m->testata.dataRegistrazione = QDate::currentDate();
        m->testata.tipoDocumento = u"M"_s;
        // The quantities and values proposed by the loader are overwritten, so each call decides
        // how much of the order is loaded and at what price.
        m->righe[0].quantita = q0;
        m->righe[0].valore = v0;
        m->righe[1].quantita = q1;
        m->righe[1].valore = v1;
        ASSERT_TRUE(SalvaEvasione(*m, kRighe, u"005"_s, u"CARICO ORDINE"_s, kFinestra, u"Carico da ordine"_s));
    };
    // 100 at 0,62 less 10 %, and a piece.
    carica(100, Currency(55.8), 1, Currency(3));
    // The order gives up 100 at its own 0,62, 186 - 62 = 124, while the stock takes in the
    // discounted 55,80. Taking 55,80 off the order would leave 130,20.
    EXPECT_EQ(variazione(0), u"200.00 124.00 55.80"_s);
    // Two pieces open of three: 10 * 2 / 3 = 6,67, although the load was entered at 3,00.
    EXPECT_EQ(variazione(1), u"2.00 6.67 3.00"_s);
    // 150 at 0,70 less 10 %, and a piece.
    carica(150, Currency(94.5), 1, Currency(3));
    // The new price touches the load value only, 55,80 + 94,50 = 150,30. The order keeps 50 * 0,62
    // = 31.
    EXPECT_EQ(variazione(0), u"50.00 31.00 150.30"_s);
    EXPECT_EQ(variazione(1), u"1.00 3.33 6.00"_s);
    EXPECT_EQ(evase(u"900020"_s), (QStringList{u"250"_s, u"2"_s}));

    // Corrected down to 200, the piece left as it is; then all evaded.
    forms::Form lotti(u"frmVarLotti"_s);
    // The document is found by type, number and series, not by movement number.
    std::optional<DocumentoLotti> d = Localizza_Record(u"O"_s, 41, QString(), lotti.hWnd());
    ASSERT_TRUE(d);
    // A copy to edit: d keeps the rows as they were loaded, and AggiornaQtaEvasa is given both.
    QVector<RigaLotto> righe = d->righe;
    righe[0].evasa = 200;
    ASSERT_TRUE(AggiornaQtaEvasa(lotti, u"O"_s, 41, QString(), *d, righe));
    // From 250 down to 200 evaded, 100 pieces are open again: 100 * 0,62 = 62. The load value
    // stays at 150,30, since correcting evaded quantities does not move the stock.
    EXPECT_EQ(variazione(0), u"100.00 62.00 150.30"_s);
    EXPECT_EQ(variazione(1), u"1.00 3.33 6.00"_s);
    // Loaded again because d still holds the 250 evaded from before the correction.
    d = Localizza_Record(u"O"_s, 41, QString(), lotti.hWnd());
    ASSERT_TRUE(d);
    righe = d->righe;
    for (RigaLotto &r : righe)
        r.evasa = r.quantita;
    ASSERT_TRUE(AggiornaQtaEvasa(lotti, u"O"_s, 41, QString(), *d, righe));
    EXPECT_EQ(evase(u"900020"_s), (QStringList{u"300"_s, u"3"_s}));
    // The last 62,00 and 3,33 leave the order completely, with no cent left behind, while the load
    // values stay.
    EXPECT_EQ(variazione(0), u"0.00 0.00 150.30"_s);
    EXPECT_EQ(variazione(1), u"0.00 0.00 6.00"_s);
}

// A row of 3 for 10,00 loaded a piece at a time takes 3,33 and then 3,34 off
// the value on order. The first load deleted gives back the row's own value
// for the piece as the row now stands (3,34 of the 6,67 two pieces stand
// for), not the 3,33 its row took: 6,67 stays on order for the two open, and
// all evaded then leaves nothing. Loaded again and all taken back, the row
// is on order whole, at its 10,00.
TEST_F(Evasione, ALoadTakenBackOutOfTurnGivesBackTheRowsOwnValueForIt)
{
    constexpr long kRighe = 900030;
    TestCompany::addRow(u"Ordini a Fornitori"_s, {{u"Numero"_s, qint64(42)}, {u"Serie"_s, QString()}, {u"Data"_s, QDate(2025, 4, 1)},
                                                 {u"Causale Magazzino"_s, u"005"_s}});
    const QString articolo = u"DA08ZN"_s;
    // The ordered quantity and value as one "quantity|value" string, which mosso splits again.
    const auto ordinato = [&] {
        return tabella(u"SELECT Nz([Quantità Ordinato], 0), Nz([Valore Ordinato], 0) FROM [Contabile Articoli] "
                       "WHERE [Codice Articolo] = '"_s + articolo + u"'"_s).value(0);
    };
    const QString prima = ordinato();
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        rs.AddNew();
        // The unit price 3,3333 times 3 makes 9,9999, so the 10,00 expected below has to come from
        // the row's amount and not from its price.
        const QVector<QPair<QString, vb::Variant>> campi = {
            {u"Numero Movimento"_s, qint64(kRighe)}, {u"Numero Riga"_s, 0}, {u"Numero"_s, qint64(42)}, {u"Serie"_s, QString()},
            {u"Tipo documento"_s, u"O"_s}, {u"Causale Magazzino"_s, u"005"_s}, {u"Data Registrazione"_s, QDate(2025, 4, 1)},
            {u"Codice Articolo"_s, articolo}, {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0}, {u"Quantità"_s, 3.0},
            {u"Quantità Evasa"_s, 0.0}, {u"Importo"_s, Currency(10)}, {u"Prezzo Unitario"_s, Currency(3.3333)},
            {u"Codice Iva"_s, u"022"_s}, {u"Cambio"_s, 1.0}, {u"Numero Orim"_s, qint64(42)}, {u"Serie Orim"_s, QString()},
            {u"Riga Orim"_s, 0}};
        for (const auto &[campo, v] : campi)
            rs(campo) = v;
        FunzioniComuni::RegistraMovimentoMagazzino(rs, kFinestra);
        rs.Update();
        rs.Close();
    }
    // What moved on order since before the row: "quantity value".
    const auto mosso = [&] {
        const QStringList p = prima.split(u'|'), o = ordinato().split(u'|');
        QStringList r;
        for (int i = 0; i < 2; ++i)
            r << QString::number(QString(o[i]).replace(u',', u'.').toDouble() - QString(p[i]).replace(u',', u'.').toDouble(), 'f', 2);
        return r.join(u' ');
    };
    // Returns the number of the load so that the test can delete it later. The checks are EXPECT
    // because the ASSERT macros of GoogleTest return without a value and do not compile in a
    // lambda that returns one.
    const auto carica = [&](double quantita, Currency v) {
        std::optional<Movimento> m = CaricaMovimento(kRighe, kFinestra, {.modo = ModoCaricamento::Evasione});
        EXPECT_TRUE(m);
        m->testata.dataRegistrazione = QDate::currentDate();
        m->testata.tipoDocumento = u"M"_s;
        m->righe[0].quantita = quantita;
        m->righe[0].valore = v;
        EXPECT_TRUE(SalvaEvasione(*m, kRighe, u"005"_s, u"CARICO ORDINE"_s, kFinestra, u"Carico da ordine"_s));
        return m->testata.numero;
    };
    // Sets every row of the order to fully evaded or to not evaded at all, reading the document
    // anew at each call so that it starts from the current quantities.
    const auto tuttoEvaso = [&](bool evaso) {
        forms::Form lotti(u"frmVarLotti"_s);
        std::optional<DocumentoLotti> d = Localizza_Record(u"O"_s, 42, QString(), lotti.hWnd());
        ASSERT_TRUE(d);
        QVector<RigaLotto> righe = d->righe;
        for (RigaLotto &r : righe)
            r.evasa = evaso ? r.quantita : 0;
        ASSERT_TRUE(AggiornaQtaEvasa(lotti, u"O"_s, 42, QString(), *d, righe));
    };
    EXPECT_EQ(mosso(), u"3.00 10.00"_s);
    // Only the first load's number is kept: it is the one deleted out of turn while the second
    // still stands.
    const long primo = carica(1, Currency(3.33));
    carica(1, Currency(3.33));
    // 10 - 3,33 - 3,34 = 3,33, although both loads were entered at 3,33; with their values 3,34
    // would be left.
    EXPECT_EQ(mosso(), u"1.00 3.33"_s);
    ASSERT_TRUE(CancellaMovimento(primo, kFinestra, u"Movimenti di magazzino"_s));
    EXPECT_EQ(evase(u"900030"_s), QStringList{u"1"_s});
    // 3,33 + 3,34 = 6,67. Giving back the 3,33 that the deleted load had taken would leave 6,66,
    // one cent short of the value of two pieces.
    EXPECT_EQ(mosso(), u"2.00 6.67"_s);
    tuttoEvaso(true);
    EXPECT_EQ(mosso(), u"0.00 0.00"_s);
    // Clears the evaded quantity although the second load is still in the file: the ordered stock
    // follows the order row's evaded quantity, not the loads that exist.
    tuttoEvaso(false);
    EXPECT_EQ(mosso(), u"3.00 10.00"_s);
}
