// The production load: the list's row line and forced types, the movements
// of a produced article (rows, order, values, stock), the forced types of a
// row, failures that roll one article back whole while the run goes on, and
// the window as the user drives it.
#include "fixture.h"
#include "BoxNumerico.h"
#include "CaricoProduzione.h"
#include "FunzioniComuniMagazzino.h"
#include "frmCaricoProduzione.h"
#include "support/Cornice.h"
#include "support/Messaggi.h"
#include <QComboBox>
#include <QListWidget>
#include <QPointer>

using namespace bom;
using namespace Qt::Literals::StringLiterals;

namespace {

// P-A: 2 of P-B (semi-finished: 4 of P-D) and 3 of P-C. Standard costs B 1,
// C 2, D 0.5; list 03 prices B 5, C 7, D 1. P-N has no bill.
class Produzione : public DibaTest {
protected:
    // P-A itself gets no price in list 03 and P-N gets no bill; the tests on list prices and on
    // articles without a bill rest on both gaps. Every cost is written as a double because the
    // first pair fixes the type of the whole braced list.
    Produzione()
    {
        for (const auto &[c, costo] : {std::pair{u"P-A"_s, 9.0}, {u"P-B"_s, 1.0}, {u"P-C"_s, 2.0}, {u"P-D"_s, 0.5}, {u"P-N"_s, 3.0}})
            articolo(c, costo, u"ART "_s + c);
        riga(u"P-A"_s, 1, u"P-B"_s, 2);
        riga(u"P-A"_s, 2, u"P-C"_s, 3);
        riga(u"P-B"_s, 1, u"P-D"_s, 4);
        for (const auto &[c, prezzo] : {std::pair{u"P-B"_s, 5.0}, {u"P-C"_s, 7.0}, {u"P-D"_s, 1.0}})
            esegui(u"INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Prezzo]) VALUES (?, '03', ?)"_s,
                   {c, prezzo});
    }

    // The registration date, 3 March 2026, is the one the closing and opening tests are built
    // around: an initial balance dated that day or later blocks the load, one dated 2 March does
    // not. The document date is a day earlier.
    static TestataProduzione testata()
    {
        return {.causaleCarico = u"008"_s, .causaleScarico = u"009"_s, .numeroDocumento = u"15"_s, .serie = u"P"_s,
                .dataDocumento = QDate(2026, 3, 2), .dataRegistrazione = QDate(2026, 3, 3), .commesso = QString()};
    }
    // The quantity goes through the same text form a list row carries, so a test hands the run
    // what the window would. "Invariato" in both types forces nothing.
    static RigaProduzione prodotto(const QString &codice, double q, const QString &valorizzazione = u"Invariato"_s,
                                   const QString &scarico = u"Invariato"_s)
    {
        return {codice, TestoQuantitaProduzione(q), valorizzazione, scarico};
    }

    // The rows of the production movements, in number and row order, as
    // "movement:row causal article quantity amount unit-price".
    static QStringList movimenti()
    {
        QStringList r;
        // The filter on the two causals of testata() keeps other movements out, such as the
        // opening with causal 007 that one test adds. The order by number and then row is what
        // lets the tests address rows as m[5] or m[6].
        dao::Recordset rs = db().OpenRecordset(
            u"SELECT * FROM [Movimenti Magazzino] WHERE [Causale Magazzino] IN ('008', '009') "
            "ORDER BY [Numero Movimento], [Numero Riga]"_s,
            dao::dbOpenSnapshot);
        // All seven values go into one arg call, so a "%" inside a value is not taken for a
        // placeholder. Amount and price pass through a double, which drops trailing zeros (0.5,
        // 12) but prints six significant digits at most; larger expected amounts would come out
        // rounded or in exponent form.
        for (; !rs.Eof(); rs.MoveNext())
            r << u"%1:%2 %3 %4 %5 %6 %7"_s.arg(rs(u"Numero Movimento"_s).Value().toString(), rs(u"Numero Riga"_s).Value().toString(),
                                                 rs(u"Causale Magazzino"_s).Value().toString(),
                                                 rs(u"Codice Articolo"_s).Value().toString(), rs(u"Quantità"_s).Value().toString(),
                                                 QString::number(rs(u"Importo"_s).Value().toDouble()),
                                                 QString::number(rs(u"Prezzo Unitario"_s).Value().toDouble()));
        rs.Close();
        return r;
    }
    // Rows without their movement number.
    static QStringList senzaNumero(const QStringList &righe)
    {
        // Cuts after the first colon, so "1:0 008 P-A 10 80 8" becomes "0 008 P-A 10 80 8". The
        // expected lists then hold whatever number the next movement gets, but rows of different
        // movements are told apart just by their order.
        QStringList r;
        for (const QString &x : righe)
            r << x.mid(x.indexOf(u':') + 1);
        return r;
    }
    // The stock record of an article: loads (quantity, value) and unloads.
    static QString stock(const QString &articolo)
    {
        dao::Recordset rs = db().OpenRecordset(u"SELECT * FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s,
                                               dao::dbOpenSnapshot, 0, {articolo});
        // "<nessuno>" means the article has no stock record at all, which differs from a record
        // whose sums are zero. The rollback tests need the difference: an article that was not
        // loaded must not leave even an empty record behind.
        if (rs.Eof())
            return u"<nessuno>"_s;
        // The parts are loaded quantity, loaded value and unloaded quantity: "20/60/20" is 20
        // pieces loaded for 60 and 20 unloaded. A null field reads as 0.
        const QString s = u"%1/%2/%3"_s.arg(rs(u"Quantità altri Carichi"_s).Value().toDouble())
                              .arg(rs(u"Valore Carichi"_s).Value().toDouble())
                              .arg(rs(u"Quantità altri Scarichi"_s).Value().toDouble());
        rs.Close();
        return s;
    }
};

} // namespace

// The line has fixed columns: code 14, quantity 14 aligned right, a space, valuation 14, a space,
// discharge 14, which makes the 58 characters checked below. The final space is padding of "Solo
// articolo" and belongs to the line.
TEST_F(Produzione, TheRowLineAndItsForcedTypes)
{
    const RigaProduzione r{u"QE-MONO-01"_s, u"1.250,500"_s, u"Prz Listino 03"_s, u"Solo articolo"_s};
    // A row that cannot be composed gives no value; the empty string then fails the comparison
    // below instead of throwing.
    const QString riga = ComponiRigaProduzione(r).value_or(QString());
    EXPECT_EQ(riga, u"QE-MONO-01         1.250,500 Prz Listino 03 Solo articolo "_s);
    EXPECT_EQ(riga.size(), 58);
    // Reading the line back must give the four fields without their padding, since the list's text
    // is what the row is rebuilt from.
    const RigaProduzione letta = LeggiRigaProduzione(riga);
    EXPECT_EQ(letta.codice, r.codice);
    EXPECT_EQ(letta.quantita, r.quantita);
    EXPECT_EQ(letta.valorizzazione, r.valorizzazione);
    EXPECT_EQ(letta.scarico, r.scarico);
    // The dot separates thousands and the comma decimals, so "1.250,500" is 1250.5.
    EXPECT_DOUBLE_EQ(QuantitaProduzione(letta.quantita), 1250.5);

    // (valuation item, discharge item) -> production load's and requirements' types
    const struct { const char *v, *s, *caricoV, *fabbV, *sc; } casi[] = {
        {"Invariato", "Invariato", "", "", ""},          {"Costo standard", "Artic. e comp.", "S", "S", "S"},
        {"Ult.costo acq.", "Solo articolo", "U", "U", "N"}, {"Prezzo medio", "Solo compon.", "M", "M", "0"},
        {"Forn.primario", "Invariato", "F", "P", ""},     {"Prz Listino 07", "Invariato", "07", "07", ""},
    };
    for (const auto &c : casi) {
        // The second argument is the code that comes back for "Forn.primario": "F" for the
        // production load, "P" for the requirements. The other valuation items give the same code
        // with either, and a price list gives its two digits, "07" for "Prz Listino 07".
        const RigaProduzione x{u"X"_s, u"1"_s, QString::fromUtf8(c.v), QString::fromUtf8(c.s)};
        EXPECT_EQ(TipiForzatiRiga(x, u"F"_s).valorizzazione, QString::fromUtf8(c.caricoV)) << c.v;
        EXPECT_EQ(TipiForzatiRiga(x, u"P"_s).valorizzazione, QString::fromUtf8(c.fabbV)) << c.v;
        EXPECT_EQ(TipiForzatiRiga(x, u"F"_s).scarico, QString::fromUtf8(c.sc)) << c.s;
    }
}

TEST_F(Produzione, ALoadWritesTheSemiFinishedLoadedAndEveryNodeBelowUnloaded)
{
    // Read before the run, because the proposed number moves on once movements are stored.
    const long primo = FunzioniComuni::NumeroMovimentoProposto();
    const EsitoCarico e = CaricaProduzione({prodotto(u"P-A"_s, 10)}, testata(), 0, u"Carico da produzione"_s);
    // The count is of rows, not of movement numbers: two load rows and three unload rows under two
    // numbers.
    EXPECT_EQ(e.movimenti, 5);
    EXPECT_TRUE(e.nonCaricati.isEmpty());
    // B: 80 x 0.5 + 20 x 1 = 60; A: 60 + 30 x 2 + 10 x 0 (no list price) = 120.
    const QString n1 = QString::number(primo), n2 = QString::number(primo + 1);
    // Ten P-A need 10 x 2 = 20 P-B, 20 x 4 = 80 P-D and 10 x 3 = 30 P-C. The unload follows the
    // bill depth first, so P-D comes right after P-B and before P-C. Unit prices are amount over
    // quantity: 120 / 10 = 12 and 60 / 20 = 3.
    EXPECT_EQ(movimenti(), (QStringList{n1 + u":0 008 P-A 10 120 12"_s, n1 + u":1 008 P-B 20 60 3"_s,
                                        n2 + u":0 009 P-B 20 60 3"_s, n2 + u":1 009 P-D 80 40 0.5"_s,
                                        n2 + u":2 009 P-C 30 60 2"_s}));
    EXPECT_EQ(stock(u"P-A"_s), u"10/120/0"_s);
    // The semi-finished article is loaded and unloaded by the same run, so its quantity balances
    // out; raw components show unloads alone.
    EXPECT_EQ(stock(u"P-B"_s), u"20/60/20"_s);
    EXPECT_EQ(stock(u"P-D"_s), u"0/0/80"_s);
    EXPECT_EQ(stock(u"P-C"_s), u"0/0/30"_s);
    // The header fields on every row.
    EXPECT_EQ(righe(u"Movimenti Magazzino"_s, u"Numero Movimento"_s, n1, u"Numero Riga"_s,
                    {u"Numero"_s, u"Serie"_s, u"Tipo documento"_s, u"Data Registrazione"_s, u"Descrizione Causale"_s, u"Cambio"_s,
                     u"Moltiplicatore"_s, u"Descrizione articolo"_s}),
              (QStringList{u"0:15|P|M|03/03/2026|CARICO DA PRODUZIONE|1|1|ART P-A"_s,
                           u"1:15|P|M|03/03/2026|CARICO DA PRODUZIONE|1|1|ART P-B"_s}));
    EXPECT_EQ(MessaggioFineCarico(e), u"Elaborazione completata con successo. Creati n. 5 movimenti di carico/scarico."_s);
}

TEST_F(Produzione, TheRowsForcedTypesDecideWhatIsExplodedAndHowItIsValued)
{
    // "Solo articolo": B unloaded as a component at its own cost, D never met.
    EsitoCarico e = CaricaProduzione({prodotto(u"P-A"_s, 10, u"Invariato"_s, u"Solo articolo"_s)}, testata(), 0, u"t"_s);
    EXPECT_EQ(e.movimenti, 3);
    // P-A is worth 20 x 1 + 30 x 2 = 80, or 8 each. P-B is not exploded, so it has no load row and
    // its unload is valued at its standard cost.
    EXPECT_EQ(senzaNumero(movimenti()), (QStringList{u"0 008 P-A 10 80 8"_s, u"0 009 P-B 20 20 1"_s, u"1 009 P-C 30 60 2"_s}));
    // Clears the first run's rows so that movimenti() gives the second run alone. The stock
    // records keep the first run's sums, which is why stock is not compared here.
    esegui(u"DELETE FROM [Movimenti Magazzino]"_s);

    // List 03 for every node, B's own cost too: B 80 x 1 + 20 x 5 = 180; A 180 + 30 x 7 = 390.
    e = CaricaProduzione({prodotto(u"P-A"_s, 10, u"Prz Listino 03"_s)}, testata(), 0, u"t"_s);
    // Amounts over quantities give 390 / 10 = 39 for P-A and 180 / 20 = 9 for P-B. P-A has no
    // price in list 03, so nothing of its own is added.
    EXPECT_EQ(senzaNumero(movimenti()), (QStringList{u"0 008 P-A 10 390 39"_s, u"1 008 P-B 20 180 9"_s, u"0 009 P-B 20 180 9"_s,
                                                     u"1 009 P-D 80 80 1"_s, u"2 009 P-C 30 210 7"_s}));
}

TEST_F(Produzione, TwoArticlesGetTwoPairsOfNumbersAndOneWithoutBillNothing)
{
    const long primo = FunzioniComuni::NumeroMovimentoProposto();
    // P-N stands between the two articles with a bill on purpose: P-B starting at primo + 2 shows
    // that P-N took no numbers either.
    const EsitoCarico e =
        CaricaProduzione({prodotto(u"P-A"_s, 1), prodotto(u"P-N"_s, 4), prodotto(u"P-B"_s, 2)}, testata(), 0, u"t"_s);
    EXPECT_EQ(e.movimenti, 5 + 2);
    EXPECT_TRUE(e.nonCaricati.isEmpty()) << "an article without a bill is no failure";
    const QStringList m = movimenti();
    ASSERT_EQ(m.size(), 7);
    // P-A: numbers primo, primo + 1; P-B: the next two, its rows from 0 again.
    // The produced article's own cost is that of a list without number: none.
    EXPECT_EQ(m[5], QString::number(primo + 2) + u":0 008 P-B 2 4 2"_s);
    // Two P-B need 2 x 4 = 8 P-D at 0.5, which is 4. P-B is the produced article here, so its
    // standard cost of 1 is not added as it is when it is a semi-finished part of P-A.
    EXPECT_EQ(m[6], QString::number(primo + 3) + u":0 009 P-D 8 4 0.5"_s);
    EXPECT_EQ(stock(u"P-N"_s), u"<nessuno>"_s);
}

TEST_F(Produzione, AFailedArticleIsRolledBackWholeAndTheRunGoesOn)
{
    // P-B's load value overflows its stock record: the second article fails at its second load row.
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"P-B"_s}, {u"Descrizione articolo"_s, u"P-B"_s},
                                                  {u"Valore Carichi"_s, vb::Currency::fromRaw(9223372036854775000LL)}});
    // P-E is a small bill that cannot meet the full record of P-B: one P-D each, worth 0.5.
    riga(u"P-E"_s, 1, u"P-D"_s, 1);
    articolo(u"P-E"_s, 1);
    const long primo = FunzioniComuni::NumeroMovimentoProposto();
    // P-B's stock is compared with this after the run. P-D's earlier stock is just printed if its
    // check fails, because P-E's loads do change it.
    const QString primaB = stock(u"P-B"_s), primaD = stock(u"P-D"_s);
    // The failing article stands between two good ones, so the test covers both what was stored
    // before the failure and what is stored after it.
    const EsitoCarico e = CaricaProduzione({prodotto(u"P-E"_s, 3), prodotto(u"P-A"_s, 10), prodotto(u"P-E"_s, 1)}, testata(), 0,
                                           u"Carico da produzione"_s);
    EXPECT_EQ(e.movimenti, 2 + 2);
    EXPECT_EQ(e.nonCaricati, QStringList{u"P-A"_s});
    const QStringList m = movimenti();
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0], QString::number(primo) + u":0 008 P-E 3 1.5 0.5"_s);
    EXPECT_EQ(m[2], QString::number(primo + 2) + u":0 008 P-E 1 0.5 0.5"_s) << "the failed article's numbers are given back";
    // P-A's own load row comes before the P-B row that fails, so the absence of a stock record
    // shows that the work already done for P-A was undone.
    EXPECT_EQ(stock(u"P-A"_s), u"<nessuno>"_s);
    EXPECT_EQ(stock(u"P-B"_s), primaB);
    // The two P-E runs unload 3 + 1 = 4; the 80 that P-A would have unloaded are not there.
    EXPECT_EQ(stock(u"P-D"_s), u"0/0/4"_s) << primaD;
    // No transaction may stay open after a failure, or later writes would hang on it.
    EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    // The failure is told twice, first by the stock movement and then by the run, in this order.
    // The next check reads the second message by its index.
    EXPECT_EQ(prompter.prompts(), (QStringList{u"Errore durante la movimentazione del magazzino."_s,
                                               u"Problemi durante la memorizzazione dei movimenti di carico/scarico."_s}));
    EXPECT_TRUE(Messaggio(prompter, 1, u"Problemi durante la memorizzazione dei movimenti di carico/scarico."_s,
                          forms::vbExclamation, u"Carico da produzione"_s));
    EXPECT_EQ(MessaggioFineCarico(e), u"Elaborazione completata con errori. Creati n. 4 movimenti di carico/scarico.\r"
                                      "Articoli non caricati: P-A"_s);
}

TEST_F(Produzione, ARegistrationDateInAClosedYearWritesNothing)
{
    // The openings of the latest closing on 03/03/2026, the load's own day.
    FunzioniComuni::ImpostaDataSaldiIniziali(QDate(2026, 3, 3));
    const long primo = FunzioniComuni::NumeroMovimentoProposto();
    const EsitoCarico e = CaricaProduzione({prodotto(u"P-A"_s, 10)}, testata(), 0, u"Carico da produzione"_s);
    // A refusal for the date concerns the whole run and has its own flag; nonCaricati is for
    // single articles left out.
    EXPECT_TRUE(e.rifiutato);
    EXPECT_EQ(e.movimenti, 0);
    EXPECT_TRUE(movimenti().isEmpty());
    EXPECT_EQ(stock(u"P-A"_s), u"<nessuno>"_s);
    // The refused run must not use up movement numbers.
    EXPECT_EQ(FunzioniComuni::NumeroMovimentoProposto(), primo);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Esercizio di magazzino chiuso: i movimenti registrati fino al 03/03/2026, data dei saldi iniziali, "
                          "non si possono inserire, variare o cancellare."_s,
                          forms::vbExclamation, u"Carico da produzione"_s));
    // The day after is open.
    FunzioniComuni::ImpostaDataSaldiIniziali(QDate(2026, 3, 2));
    EXPECT_EQ(CaricaProduzione({prodotto(u"P-A"_s, 10)}, testata(), 0, u"Carico da produzione"_s).movimenti, 5);
}

// An opening of P-C entered for the day after the load's: P-A, whose bill
// unloads P-C, is not loaded, told by the refusal that names P-C; P-E is.
TEST_F(Produzione, AComponentsLaterOpeningLeavesItsProductOut)
{
    // Causal 007 keeps this row out of movimenti(). Its date, 4 March, is one day after the
    // registration date in testata().
    TestCompany::addRow(u"Movimenti Magazzino"_s, {{u"Numero Movimento"_s, qint64(900001)}, {u"Numero Riga"_s, 0},
                                                   {u"Tipo documento"_s, u"M"_s}, {u"Causale Magazzino"_s, u"007"_s},
                                                   {u"Data Registrazione"_s, QDate(2026, 3, 4)}, {u"Codice Articolo"_s, u"P-C"_s},
                                                   {u"Quantità"_s, 50.0}});
    riga(u"P-E"_s, 1, u"P-D"_s, 1);
    articolo(u"P-E"_s, 1);
    const EsitoCarico e = CaricaProduzione({prodotto(u"P-A"_s, 10), prodotto(u"P-E"_s, 1)}, testata(), 0, u"Carico da produzione"_s);
    // Unlike a closed year, an article's opening stops just the products that move that article:
    // P-A unloads P-C, while P-E unloads P-D alone and gets its two rows.
    EXPECT_EQ(e.nonCaricati, QStringList{u"P-A"_s});
    EXPECT_EQ(e.movimenti, 2);
    EXPECT_EQ(stock(u"P-A"_s), u"<nessuno>"_s);
    // The refusal is the single message; the storage error messages of a failed write do not
    // follow it.
    EXPECT_EQ(prompter.prompts(),
              QStringList{u"Saldo iniziale dell'articolo P-C registrato il 04/03/2026: i movimenti dell'articolo registrati fino "
                          "a quella data non si possono inserire, variare o cancellare."_s});
    EXPECT_TRUE(Messaggio(prompter, 0, prompter.prompts().value(0), forms::vbExclamation, u"Carico da produzione"_s));
}

TEST_F(Produzione, ABillThatContainsItselfWritesNothing)
{
    // P-L1 contains P-L2, which contains P-L1 again. P-C is placed on row 1, ahead of the loop, so
    // a run that wrote while it walked the bill would already have unloaded it.
    riga(u"P-L1"_s, 1, u"P-C"_s, 1);
    riga(u"P-L1"_s, 2, u"P-L2"_s, 1);
    riga(u"P-L2"_s, 1, u"P-L1"_s, 1);
    articolo(u"P-L1"_s, 1);
    articolo(u"P-L2"_s, 1);
    const EsitoCarico e = CaricaProduzione({prodotto(u"P-L1"_s, 1), prodotto(u"P-A"_s, 1)}, testata(), 0, u"t"_s);
    EXPECT_EQ(e.nonCaricati, QStringList{u"P-L1"_s});
    EXPECT_EQ(e.movimenti, 5);
    EXPECT_EQ(stock(u"P-L1"_s), u"<nessuno>"_s);
    // One P-A needs 3 P-C; a fourth would come from P-L1.
    EXPECT_EQ(stock(u"P-C"_s), u"0/0/3"_s) << "only P-A's unload";
}

// ---------------------------------------------------------------- the window

TEST_F(Produzione, TheWindowProposesTheCausalsChecksItsFieldsAndRunsTheList)
{
    // Index 0 of the causal fields is the load and index 1 the unload, proposed as 008 and 009.
    // The handlers are mostly called directly, so the test has to set the focus or the current row
    // itself where one is needed.
    auto *f = apri<frmCaricoProduzione>(u"frmCaricoProduzione"_s);
    EXPECT_EQ(f->txtCodiceCausale[0]->text(), u"008"_s);
    EXPECT_EQ(f->txtDescrizioneCausale[1]->text(), u"SCARICO PER PRODUZIONE"_s);
    EXPECT_EQ(f->cmbTipoValorizzazione->itemText(4), u"Forn.primario"_s);

    // An unknown causal.
    f->txtCodiceCausale[1]->setFocus();
    f->txtCodiceCausale[1]->setText(u"77"_s);
    esci(f->txtCodiceCausale[1]);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice causale di magazzino non in archivio."_s, forms::vbExclamation,
                          u"Carico da produzione - Codice causale"_s));
    // A short code is filled with zeros to three digits when the field is left: "9" becomes "009".
    f->txtCodiceCausale[1]->setText(u"9"_s);
    esci(f->txtCodiceCausale[1]);
    EXPECT_EQ(f->txtCodiceCausale[1]->text(), u"009"_s);
    // From here the messages are counted again from 0, and the indexes 0, 1 and 2 below depend on
    // no other message coming in between.
    prompter.clear();

    // An empty list, then a quantity of 0 refused.
    f->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Indicare almeno un codice diba da produrre."_s});
    f->txtCodiceArticolo->setFocus();
    QTest::keyClicks(f->txtCodiceArticolo, u"P-X"_s);
    esci(f->txtCodiceArticolo);
    EXPECT_TRUE(Messaggio(prompter, 1, u"Codice non in archivio."_s, forms::vbExclamation, u"Carico da produzione - Codice articolo"_s));
    f->txtCodiceArticolo->setText(u"P-A"_s);
    esci(f->txtCodiceArticolo);
    EXPECT_EQ(f->txtDescrizioneArticolo->text(), u"ART P-A"_s);
    f->cmdIns_Click();
    EXPECT_TRUE(Messaggio(prompter, 2, u"Inserire la quantità da produrre."_s, forms::vbExclamation, u"Carico da produzione"_s));
    EXPECT_EQ(f->lstRighi->count(), 0);

    // Two rows; the first brought back by a double click and changed.
    f->txtQuantità->setText(u"10"_s);
    f->cmbTipoScarico->setCurrentIndex(2);
    f->cmdIns_Click();
    f->txtCodiceArticolo->setText(u"P-N"_s);
    f->txtQuantità->setText(u"1"_s);
    f->cmdIns_Click();
    ASSERT_EQ(f->lstRighi->count(), 2);
    EXPECT_EQ(f->lstRighi->item(0)->text(), u"P-A                   10,000 Invariato      Solo articolo "_s);
    // The double click handler is called without a mouse, so the row has to be made current first;
    // Var then changes the same row.
    f->lstRighi->setCurrentRow(0);
    f->lstRighi_DblClick();
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"P-A"_s);
    EXPECT_EQ(f->cmbTipoScarico->currentText(), u"Solo articolo"_s);
    // Back to "Invariato". The five movements expected at the end depend on it: with "Solo
    // articolo" P-B would not be exploded and P-A would give three.
    f->cmbTipoScarico->setCurrentIndex(0);
    f->cmdVar_Click();
    EXPECT_EQ(f->lstRighi->item(0)->text(), u"P-A                   10,000 Invariato      Invariato     "_s);

    // An empty load causal is asked first.
    f->txtCodiceCausale[0]->clear();
    prompter.clear();
    f->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Campo obbligatorio."_s});
    f->txtCodiceCausale[0]->setText(u"008"_s);

    prompter.clear();
    f->cmdOk_Click();
    // All five come from P-A; P-N has no bill, adds nothing and does not turn the message into one
    // of errors.
    EXPECT_TRUE(Messaggio(prompter, 0, u"Elaborazione completata con successo. Creati n. 5 movimenti di carico/scarico."_s,
                          forms::vbExclamation, u"Carico da produzione"_s));
    EXPECT_EQ(movimenti().size(), 5);
    EXPECT_EQ(f->lstRighi->count(), 0) << "the window is cleared";
    EXPECT_EQ(f->txtCodiceCausale[0]->text(), u"008"_s) << "and the causals proposed again";
}

// The quantity to produce goes into the list whole (without its thousands
// separators when only they take it past its column) and reaches the run as
// typed; one the column cannot hold is refused at Ins and at Var.
TEST_F(Produzione, AQuantityIsListedWholeOrRefused)
{
    auto *f = apri<frmCaricoProduzione>(u"frmCaricoProduzione"_s);
    struct Caso {
        const char *quantita, *colonna;   // nullptr: refused
        double letta;
    };
    // With separators and three decimals 1234567890,5 would take 17 characters, without separators
    // exactly 14. 12345678901,25 fits just as typed, because a third decimal would make 15.
    // 1.234.567,500 takes 13 and keeps its separators, and fifteen digits do not fit in any form.
    const Caso casi[] = {{"1234567890,5", "1234567890,500", 1234567890.5},
                         {"12345678901,25", "12345678901,25", 12345678901.25},
                         {"1234567,5", " 1.234.567,500", 1234567.5},
                         {"123456789012345", nullptr, 0}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.quantita);
        // Ins runs before Var, so Var finds a row to change. The refused quantity comes last, when
        // three rows are already in the list.
        for (bool inserimento : {true, false}) {
            const int prima = f->lstRighi->count();
            f->txtCodiceArticolo->setText(u"P-A"_s);
            f->txtQuantità->setText(QString::fromLatin1(c.quantita));
            // Var works on the current row. The last one is chosen so that the check below can
            // read the last row after either command.
            if (!inserimento)
                f->lstRighi->setCurrentRow(prima - 1);
            prompter.clear();
            inserimento ? f->cmdIns_Click() : f->cmdVar_Click();
            if (!c.colonna) {
                // The two commands report the same overflow differently: Ins as critical and with
                // its name in the title, Var as a warning under the plain title.
                EXPECT_TRUE(Messaggio(prompter, 0, u"Errore di OVERFLOW!"_s, inserimento ? forms::vbCritical : forms::vbExclamation,
                                      inserimento ? u"Carico da produzione - Comando Inserimento"_s : u"Carico da produzione"_s));
                EXPECT_EQ(f->lstRighi->count(), prima);
                continue;
            }
            ASSERT_EQ(f->lstRighi->count(), prima + (inserimento ? 1 : 0));
            const QString riga = f->lstRighi->item(f->lstRighi->count() - 1)->text();
            // Characters 14 to 27 of the line are the quantity column, right after the code.
            EXPECT_EQ(riga.mid(14, 14), QString::fromLatin1(c.colonna).rightJustified(14));
            // Righe() gives the rows as the run receives them, so this checks the value after the
            // trip through the list's text.
            EXPECT_EQ(QuantitaProduzione(f->Righe().constLast().quantita), c.letta);
        }
    }
    f->lstRighi->clear();
}

TEST_F(Produzione, TheDemonstrationBillLoadsAndUnloadsStock)
{
    const EsitoCarico e = CaricaProduzione({prodotto(u"QE-MONO-01"_s, 3)}, testata(), 0, u"t"_s);
    EXPECT_TRUE(e.nonCaricati.isEmpty());
    ASSERT_GT(e.movimenti, 1);
    // Just the shape is checked on the demonstration bill: the produced article on the first load
    // row, an unload on the last row, no message and as many rows as the run reports.
    const QStringList m = senzaNumero(movimenti());
    ASSERT_EQ(m.size(), e.movimenti);
    EXPECT_TRUE(m[0].startsWith(u"0 008 QE-MONO-01 3 "_s)) << m[0].toStdString();
    EXPECT_TRUE(m.last().contains(u" 009 "_s));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Produzione, TheHeaderRefusesWhatItCannotStore)
{
    auto *f = apri<frmCaricoProduzione>(u"frmCaricoProduzione"_s);
    prompter.clear();
    // Digits only in the number, letters only in the series (upper case).
    f->txtNumeroDocumento->setFocus();
    QTest::keyClicks(f->txtNumeroDocumento, u"1a2-"_s);
    EXPECT_EQ(f->txtNumeroDocumento->text(), u"12"_s);
    f->txtSerie->setFocus();
    QTest::keyClicks(f->txtSerie, u"b7"_s);
    // The upper case is checked after the field is left.
    esci(f->txtSerie);
    EXPECT_EQ(f->txtSerie->text(), u"B"_s);

    // A commesso that is not there.
    f->txtCodCommesso->setFocus();
    QTest::keyClicks(f->txtCodCommesso, u"999"_s);
    esci(f->txtCodCommesso);
    // The customer code is filled with zeros to six digits before it is looked up, so the field
    // shows "000999" even though the code is not found.
    EXPECT_EQ(f->txtCodCommesso->text(), u"000999"_s);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice non in archivio."_s, forms::vbExclamation, u"Carico da produzione"_s));
    EXPECT_TRUE(f->txtRagCommesso->text().isEmpty());
    f->txtCodCommesso->clear();
    // Leaving the emptied field must ask nothing: the date warning below is expected as message 1,
    // right after the one for the unknown code.
    esci(f->txtCodCommesso);

    // A document date after the registration date only warns.
    f->txtDataRegistrazione->setText(u"01/03/2026"_s);
    f->txtDataDocumento->setFocus();
    f->txtDataDocumento->setText(u"05/03/2026"_s);
    esci(f->txtDataDocumento);
    EXPECT_TRUE(Messaggio(prompter, 1, u"La data documento e' maggiore della data di registrazione."_s, forms::vbExclamation,
                          u"Carico da produzione - Data documento"_s));
    // P-N can be listed but has no bill, so OK goes through the whole run without writing a
    // movement. That it runs at all shows the date warning does not block it.
    f->txtCodiceArticolo->setText(u"P-N"_s);
    f->txtQuantità->setText(u"1"_s);
    f->cmdIns_Click();
    prompter.clear();
    f->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Elaborazione completata con successo. Creati n. 0 movimenti di carico/scarico."_s});
}

// An unknown bill in "Distinta" keeps the focus from the other fields, never
// from the window's closing: the close box and "Esci" close both windows of
// production, without the code's message.
TEST_F(Produzione, AnUnknownBillDoesNotKeepTheWindowOpen)
{
    struct Caso {
        const char *finestra;
        bool esci;   // "Esci", else the close box
    };
    for (const Caso c : {Caso{"frmCaricoProduzione", true}, Caso{"frmCaricoProduzione", false}, Caso{"frmFabbisogno", true},
                         Caso{"frmFabbisogno", false}}) {
        SCOPED_TRACE(std::string(c.finestra) + (c.esci ? " Esci" : " close box"));
        // The pointer turns null if the window is deleted on closing, so the checks after the
        // close do not touch a destroyed object.
        QPointer<FinestraProduzione> f = apri<FinestraProduzione>(QString::fromLatin1(c.finestra));
        ASSERT_TRUE(f);
        digita(f->txtCodiceArticolo, u"NONCE"_s);
        prompter.clear();
        // Another field refuses it.
        QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(prompter.prompts(), QStringList{u"Codice non in archivio."_s});
        EXPECT_TRUE(f->txtCodiceArticolo->hasFocus());
        // Drops the message raised by Tab, so that what is found at the end can come from the
        // closing alone.
        prompter.clear();
        if (c.esci)
            QTest::mouseClick(f->cmdEsci, Qt::LeftButton);
        else
            cliccaChiusura(f);
        QApplication::processEvents();
        // processEvents does not carry out deferred deletions, so they are sent explicitly.
        // Otherwise a closed window could live on into the next case.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing may delete the window or merely hide it; either counts as closed.
        EXPECT_TRUE(f.isNull() || !f->isVisible());
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
    }
}

// An article typed in the entry fields and not inserted is not left out of
// the run: OK puts it into the list first, as Ins would; one Ins refuses
// stops the run with Ins's message, nothing written.
TEST_F(Produzione, AnArticleTypedWithoutInsIsProducedOrStopsTheRun)
{
    auto *f = apri<frmCaricoProduzione>(u"frmCaricoProduzione"_s);
    // Both cases use the same window. The refused 0 must leave no row in the list, or the second
    // pass would not give exactly the five movements of one P-A load.
    for (const auto &[quantita, domanda] : {std::pair{u"0"_s, u"Inserire la quantità da produrre."_s},
                                            std::pair{u"10"_s, u"Elaborazione completata con successo. Creati n. 5 movimenti di carico/scarico."_s}}) {
        SCOPED_TRACE(quantita.toStdString());
        digita(f->txtCodiceArticolo, u"P-A"_s);
        esci(f->txtCodiceArticolo);
        // The quantity is typed into the inner edit of the numeric box, as a user would, and OK is
        // clicked without leaving through Ins.
        digita(f->txtQuantità->txtValuta(), quantita);
        prompter.clear();
        clicca(f->cmdOk);
        EXPECT_EQ(prompter.prompts(), QStringList{domanda});
        if (quantita == u"0"_s) {
            EXPECT_TRUE(movimenti().isEmpty());
            EXPECT_EQ(f->txtCodiceArticolo->text(), u"P-A"_s) << "the row stays typed";
            continue;
        }
        // The amounts are those of a normal load of 10 P-A, 120 in all and 12 each, so the typed
        // quantity reached the run unchanged.
        EXPECT_TRUE(senzaNumero(movimenti()).contains(u"0 008 P-A 10 120 12"_s)) << movimenti().join(u'|').toStdString();
    }
}
