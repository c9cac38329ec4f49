// The valuation grid (the roll-up with and without the costs of the
// semi-finished articles, discounts, markup, the keys a column refuses, an
// article without a bill, the print), the two registry listings (with and
// without component rows, an empty range, a centre line that is gone, the
// cycle print's page break) and the menu items and print buttons that open
// the windows.
#include "fixture.h"
#include "Esplosione.h"
#include "VariabiliGlobali.h"
#include "frmDistinteBasi.h"
#include "FunzioniComuniFormattazione.h"
#include "frmManipolazioneDistinteBasi.h"
#include "frmStampeDiba.h"
#include "frmValorizzazioneDiba.h"
#include "support/PagineRegistrate.h"
#include "modRete.h"
#include "fonts.h"
#include "render.h"
#include <QGroupBox>
#include <QRegularExpression>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <cmath>

using namespace bom;

namespace {

// GoogleTest builds a new object for each test, so the constructor's bill is written before every
// test body runs. Most tests then follow one path: valuta() fills a window, the grid or Righe()
// gives the rows, and for prints testi() flattens what the stampante recorded into a list of
// strings. A test that needs other data adds rows to this bill or replaces them, so changing a
// cost or quantity here shifts the expected amounts throughout.
class Valorizzazioni : public DibaTest {
protected:
    // ZVA: 2 of ZVB (semi-finished, own cost 4) and 1 of ZVD at 10; ZVB: 3 of ZVC at 5.
    Valorizzazioni()
    {
        articolo(QStringLiteral("ZVA"), 0, QStringLiteral("PRODOTTO"));
        articolo(QStringLiteral("ZVB"), 4, QStringLiteral("SEMILAVORATO"));
        articolo(QStringLiteral("ZVC"), 5, QStringLiteral("VITE"));
        articolo(QStringLiteral("ZVD"), 10, QStringLiteral("STAFFA"));
        // The arguments are bill, row number, component and quantity. One ZVA therefore takes 2 x
        // 3 = 6 of ZVC, the quantity the tests find on the ZVC row.
        riga(QStringLiteral("ZVA"), 1, QStringLiteral("ZVB"), 2);
        riga(QStringLiteral("ZVA"), 2, QStringLiteral("ZVD"), 1);
        riga(QStringLiteral("ZVB"), 1, QStringLiteral("ZVC"), 3);
    }
    // The window is returned already valued: the tests read the grid straight after the click on
    // OK. An article without a bill also goes through here, and calling it again opens the window
    // through apri() once more.
    frmValorizzazioneDiba *valuta(const QString &codice)
    {
        auto *f = apri<frmValorizzazioneDiba>(QStringLiteral("frmValorizzazioneDiba"));
        f->txtCodiceArticolo->setText(codice);
        clicca(f->cmdOk);
        return f;
    }
    // Trimmed so that an amount padded for alignment still equals the bare text in the
    // expectations.
    static QString valore(QLineEdit *e) { return e->text().trimmed(); }
    // Gives the first row from the top that carries the code, so for an article listed twice the
    // lower row is never found. The callers hand the result straight to item(), which returns null
    // for -1; use it for codes the test knows to be in the grid.
    static int rigaDi(frmValorizzazioneDiba *f, const QString &codice)
    {
        // A cell that was never filled has no item, hence the null check before the text is read.
        for (int r = 0; r < f->grdDiba->rowCount(); ++r)
            if (f->grdDiba->item(r, colCodice) && f->grdDiba->item(r, colCodice)->text() == codice)
                return r;
        return -1;
    }
    // The reference points into the recorder's list and dies when stampe is cleared. The tests
    // assert the number of prints before calling this, because n must be an existing index.
    const printer::Document &stampato(int n = 0) { return stampante.stampe.at(n).documento; }
    // Joins the text items of the pages in page order, losing where one page ends and the next
    // begins. Tests that look at neighbouring entries depend on the order in which texts() returns
    // them.
    static QStringList testi(const printer::Document &d)
    {
        QStringList r;
        for (int p = 0; p < d.pageCount(); ++p)
            for (const printer::TextItem *t : d.pages[p].texts())
                r << t->text;
        return r;
    }
};

} // namespace

// By hand: ZVC is 6 x 5 = 30; ZVB adds its own 2 x 4 = 8 and makes 38; ZVD adds 10 and the bill is
// worth 48. Each later step builds on the state the previous one left, so the order of the steps
// matters: the discount is checked with the own costs already switched off.
TEST_F(Valorizzazioni, TheValuesRollUpLevelByLevel)
{
    auto *f = valuta(QStringLiteral("ZVA"));
    QStringList codici, livelli;
    for (const RigaValorizzazione &r : f->Righe()) {
        codici << r[colCodice];
        livelli << r[colLivello];
    }
    EXPECT_EQ(codici, (QStringList{"ZVA", "ZVB", "ZVC", "ZVD"}));
    // The dots count the depth below the article asked for; S stands on the rows that have a bill
    // of their own and C on those that do not.
    EXPECT_EQ(livelli, (QStringList{"S", "S.", "C..", "C."}));
    // The row numbers are looked up once and reused after the recalculations, which holds as long
    // as a recalculation keeps the rows in place.
    const int c = rigaDi(f, QStringLiteral("ZVC")), b = rigaDi(f, QStringLiteral("ZVB"));
    EXPECT_EQ(f->grdDiba->item(c, colQuantita)->text(), QStringLiteral("6,000"));
    // On a component row this column holds the unit cost, 5, not 6 x 5; on the ZVB row it holds
    // the value of the whole quantity.
    EXPECT_EQ(f->grdDiba->item(c, colValore)->text(), QStringLiteral("5,00"));
    // Ticked at load: ZVB's own cost counts.
    EXPECT_EQ(f->grdDiba->item(b, colValore)->text(), QStringLiteral("38,00"));
    EXPECT_EQ(valore(f->txtValDiba), QStringLiteral("48,00"));
    // The click clears the tick, so ZVB loses its own 2 x 4 = 8: 38 becomes 30 and the total 48
    // becomes 40.
    f->chkCostiSemi->click();
    EXPECT_EQ(f->grdDiba->item(b, colValore)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(valore(f->txtValDiba), QStringLiteral("40,00"));
    // A markup of 10 on 40.
    f->txtPercRicarico->setFocus();
    f->txtPercRicarico->setText(QStringLiteral("10"));
    // The marked-up value is read after the field has been left: 40 + 10% = 44.
    esci(f->txtPercRicarico);
    EXPECT_EQ(valore(f->txtValoreRic), QStringLiteral("44,00"));
    // 10 in "Sc. 1" of ZVC, then an arrow key: 6 x 5 x 0.9 = 27.
    f->grdDiba->item(c, colSconto1)->setText(QStringLiteral("10"));
    f->grdDiba->setFocus();
    f->grdDiba->setCurrentCell(c, colSconto1);
    // The discounted amounts are read after this key. The own costs are still off, so ZVB is worth
    // just the 27 of its screws, and with ZVD's 10 the bill comes to 37.
    premi(f->grdDiba, Qt::Key_Down);
    EXPECT_EQ(f->grdDiba->item(b, colValore)->text(), QStringLiteral("27,00"));
    EXPECT_EQ(valore(f->txtValDiba), QStringLiteral("37,00"));
}

TEST_F(Valorizzazioni, ARefusedKeyBeepsAndChangesNothing)
{
    auto *f = valuta(QStringLiteral("ZVA"));
    const int c = rigaDi(f, QStringLiteral("ZVC"));
    f->grdDiba->setFocus();
    // The casts give the list a plain int type, which setCurrentCell() takes and which the failure
    // message prints as a number.
    for (int colonna : {int(colValore), int(colCodice)}) {
        // Resets the beep count, so that the expected 1 belongs to this column and not to the one
        // before.
        prompter.clear();
        f->grdDiba->setCurrentCell(c, colonna);
        const QString prima = f->grdDiba->item(c, colonna)->text();
        premi(f->grdDiba, Qt::Key_A);
        EXPECT_EQ(prompter.beeps, 1) << colonna;
        EXPECT_EQ(f->grdDiba->item(c, colonna)->text(), prima);
    }
}

// ZVC costs 5, yet with no bill below it there is nothing to roll up: its single row and the total
// both read 0,00. The second half empties the code and expects the refusal.
TEST_F(Valorizzazioni, AnArticleWithoutBillIsOneComponentRow)
{
    auto *f = valuta(QStringLiteral("ZVC"));
    ASSERT_EQ(f->Righe().size(), 1);
    EXPECT_EQ(f->Righe()[0][colLivello], QStringLiteral("C"));
    EXPECT_EQ(f->Righe()[0][colValore], QStringLiteral("0,00"));
    EXPECT_EQ(valore(f->txtValDiba), QStringLiteral("0,00"));

    f->txtCodiceArticolo->clear();
    clicca(f->cmdOk);
    // The prompter was not cleared in between, so a count of one also shows that valuing ZVC
    // raised no message.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Campo obbligatorio."));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Valorizzazione distinte basi"));
}

// A loop already on file (ZVC holding ZVB, written behind the checks): the
// valuation of ZVA walks it down to the level limit and stops there with a
// beep, its grid the rows met on the way.
TEST_F(Valorizzazioni, ALoopAlreadyOnFileIsValuedUpToTheLevelLimit)
{
    // Has to be written before valuta(), which reads the bill. From here on ZVB and ZVC contain
    // each other, and the walk would have no natural end.
    riga(QStringLiteral("ZVC"), 1, QStringLiteral("ZVB"), 1);
    auto *f = valuta(QStringLiteral("ZVA"));
    EXPECT_EQ(prompter.beeps, 1);
    const QVector<RigaValorizzazione> r = f->Righe();
    // The limit is taken from the valuation's own variant, so the expected count follows if that
    // limit is changed.
    EXPECT_EQ(r.size(), 1 + VarianteValorizzazione().livelloMassimo + 1);
    // value() gives a default row for an index past the end, where operator[] would be out of
    // range if the list came out short.
    EXPECT_EQ(r.value(1)[colCodice], QStringLiteral("ZVB"));
    EXPECT_EQ(r.value(2)[colCodice], QStringLiteral("ZVC"));
    EXPECT_EQ(r.value(3)[colCodice], QStringLiteral("ZVB"));
}

TEST_F(Valorizzazioni, ThePrintCarriesTheRowTotalsAndTheTotal)
{
    auto *f = valuta(QStringLiteral("ZVA"));
    {
        Copione copione;
        // The step is queued before the click, since the click sets off the print and the recorded
        // result is asserted right after the block.
        copione.poi(allaStampante());
        clicca(f->cmdStampaAvanzata);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const QStringList t = testi(stampato());
    // contains() on a string list compares whole entries, so the leading blanks count: the amount
    // is right-aligned in 14 characters. A change of column width breaks these lines even when the
    // amounts are right.
    EXPECT_TRUE(t.contains(QStringLiteral("         30,00")));   // ZVC: 5 x 6
    EXPECT_TRUE(t.contains(QStringLiteral("         38,00")));   // ZVB: its value
    EXPECT_TRUE(t.contains(QStringLiteral("         19,00")));   // ZVB's unit value: 38 / 2
    EXPECT_TRUE(t.contains(QStringLiteral("TOTALE: ") + QStringLiteral("48,00").rightJustified(16)));
    EXPECT_TRUE(t.contains(QStringLiteral("Distinta: ZVA PRODOTTO")));
    EXPECT_FALSE(f->optStampaSintetica->isEnabled());
    EXPECT_TRUE(pagine::TestiFuoriCarta(stampato()).isEmpty());
    // The picture is written for looking at by eye, when the variable names a folder; an ordinary
    // run skips it.
    if (qEnvironmentVariableIsSet("KN_PAGINE_PNG"))
        printer::savePagePng(stampato(), 0, qEnvironmentVariable("KN_PAGINE_PNG") + QStringLiteral("/valorizzazione-1.png"), 100);

    // An empty grid prints nothing.
    stampante.stampe.clear();
    // This window is never given a code, so its grid has no rows when the print is asked for.
    auto *g = apri<frmValorizzazioneDiba>(QStringLiteral("frmValorizzazioneDiba"));
    {
        Copione copione;
        copione.poi(allaStampante());
        clicca(g->cmdStampaAvanzata);
    }
    EXPECT_TRUE(stampante.stampe.empty());
    // Messages are not cleared in this test, hence last(); the assertion before it keeps last()
    // from being called on an empty list.
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("Nessun dato da stampare"));
}

// ZQA has 1,5 of ZQB, 0,25 of the semi-finished ZQS and 3 of ZQC; ZQS has
// 0,25 of ZQB and 2 of ZQC, so ZQB counts 0,0625 under it. Each component
// has a cost of every kind (list 01 with three decimals), ZQA none. With two
// quantity decimals the grid shows 0,06, and a list price 1,05: every window
// and the print value the quantity as walked and the cost as read, and agree
// with the bill valued here: the valuation rounds each semi-finished value
// to the amounts' decimals as it writes it, the tree editor does not.
TEST_F(Valorizzazioni, EveryValuationTypeValuesTheQuantityAsWalkedInTheWindowsAndThePrint)
{
    // Set before the windows are opened and the bill is valued, so that 0,0625 is displayed as
    // 0,06 and a calculation fed from the displayed text would give a different amount.
    FunzioniComuni::Contesto().DecimaliQuantita = 2;
    // The costs of one article, one field for each kind of valuation except the average, which is
    // held as loaded value and loaded quantity and has to be divided.
    struct Costi {
        const char *codice;
        double standard, ultimo, quantitaCaricata, valoreCaricato, fornitore, listino;
    };
    // The position in this array is the article number that costo() takes: 0 is ZQB, 1 is ZQC, 2
    // is ZQS. The averages come to 130 / 4 = 32.5, 10 / 4 = 2.5 and 9 / 2 = 4.5.
    const Costi costi[] = {{"ZQB", 40, 24.5, 4, 130, 36, 44.875},
                           {"ZQC", 0.72, 1.2, 4, 10, 0.88, 1.045},
                           {"ZQS", 6, 8, 2, 9, 5.2, 7.625}};
    articolo(QStringLiteral("ZQA"), 0, QStringLiteral("PRODOTTO"));
    for (const Costi &c : costi) {
        const QString codice = QString::fromLatin1(c.codice);
        articolo(codice, c.standard);
        // An update, because articolo() has just created the row with the standard cost; the
        // average and the list price live in tables of their own and are inserted below.
        esegui(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Ultimo costo acquisto] = ?, [Codice Fornitore 1] = 'F0001', "
                              "[Importo Ultimo Acquisto 1] = ? WHERE [Codice Articolo] = ?"),
               {c.ultimo, c.fornitore, codice});
        esegui(QStringLiteral("INSERT INTO [Contabile Articoli] ([Codice Articolo], [Quantità Carichi], [Valore Carichi]) VALUES (?, ?, ?)"),
               {codice, c.quantitaCaricata, c.valoreCaricato});
        esegui(QStringLiteral("INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Prezzo]) VALUES (?, '01', ?)"),
               {codice, c.listino});
    }
    riga(QStringLiteral("ZQA"), 1, QStringLiteral("ZQB"), 1.5);
    riga(QStringLiteral("ZQA"), 2, QStringLiteral("ZQS"), 0.25);
    riga(QStringLiteral("ZQA"), 3, QStringLiteral("ZQC"), 3);
    // Under ZQA these two rows are scaled by the 0.25 of ZQS: 0.25 x 0.25 = 0.0625 of ZQB and 0.25
    // x 2 = 0.5 of ZQC, the factors used in the expected value below.
    riga(QStringLiteral("ZQS"), 1, QStringLiteral("ZQB"), 0.25);
    riga(QStringLiteral("ZQS"), 2, QStringLiteral("ZQC"), 2);
    const auto centesimi = [](double v) { return std::round(v * 100) / 100; };
    // The order of the five costs must match tipi and the entries of the combo boxes. The average
    // is rounded to cents before it is used, whereas the list price keeps its three decimals.
    const auto costo = [&](int articolo, int tipo) {
        const Costi &c = costi[articolo];
        const double medio = centesimi(c.valoreCaricato / c.quantitaCaricata);
        return std::array<double, 5>{c.standard, c.ultimo, medio, c.fornitore, c.listino}[tipo];
    };

    auto *valutazione = apri<frmValorizzazioneDiba>(QStringLiteral("frmValorizzazioneDiba"));
    auto *albero = apri<frmManipolazioneDistinteBasi>(QStringLiteral("frmManipolazioneDistinteBasi"));
    digita(albero->txtCodiceDistinta, QStringLiteral("ZQA"));
    esci(albero->txtCodiceDistinta);
    const char *tipi[] = {"Costo standard", "Ult.costo acq.", "Prezzo medio", "Forn.primario", "Prz Listino 01"};
    for (int tipo = 0; tipo < 5; ++tipo) {
        SCOPED_TRACE(tipi[tipo]);
        const double b = costo(0, tipo), c = costo(1, tipo), s = costo(2, tipo);
        // With the standard costs: 0.0625 x 40 + 0.5 x 0.72 + 0.25 x 6 = 2.5 + 0.36 + 1.5 = 4.36,
        // and the total is 60 + 4.36 + 2.16 = 66.52. Using the displayed 0,06 would give 4.26. The
        // list prices show the rounding: 5.2334375 is taken into the total as 5.23.
        const double semilavorato = 0.0625 * b + 0.5 * c + 0.25 * s;
        const double totale = centesimi(1.5 * b + centesimi(semilavorato) + 3 * c);

        valutazione->txtCodiceArticolo->setText(QStringLiteral("ZQA"));
        // Entry 0 of the combo box is not one of the five kinds, hence the + 1. The assertion on
        // the text stops the test if the entries are ever reordered, before wrong amounts confuse
        // the picture.
        valutazione->cmbTipoValorizzazione->setCurrentIndex(tipo + 1);
        ASSERT_EQ(valutazione->cmbTipoValorizzazione->currentText(), QLatin1String(tipi[tipo]));
        clicca(valutazione->cmdOk);
        const QVector<RigaValorizzazione> r = valutazione->Righe();
        // The rows are ZQA, ZQB, ZQS, then ZQB and ZQC under ZQS, and last ZQA's own ZQC. Index 2
        // is therefore the semi-finished article and index 3 the ZQB below it.
        ASSERT_EQ(r.size(), 6);
        EXPECT_EQ(r[3][colCodice], QStringLiteral("ZQB"));
        EXPECT_EQ(r[3][colQuantita], QStringLiteral("0,06"));   // shown rounded
        EXPECT_EQ(r[2][colValore], TestoValore(centesimi(semilavorato)));
        EXPECT_EQ(valore(valutazione->txtValDiba), TestoValore(totale));

        // stampato() reads the first recorded print, so the one from the previous round has to go.
        stampante.stampe.clear();
        {
            Copione copione;
            copione.poi(allaStampante());
            clicca(valutazione->cmdStampaAvanzata);
        }
        ASSERT_EQ(stampante.stampe.size(), 1u);
        const QStringList t = testi(stampato());
        EXPECT_TRUE(t.contains(QStringLiteral("TOTALE: ") + TestoValore(totale).rightJustified(16))) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(TestoValore(centesimi(semilavorato)).rightJustified(14)));   // ZQS's row
        // For the standard cost this is 0.0625 x 40 = 2,50; a print that worked from the grid's
        // text would show 0.06 x 40 = 2,40.
        EXPECT_TRUE(t.contains(TestoValore(0.0625 * b).rightJustified(14)));                // ZQB's under it

        albero->cmbTipoValorizzazione->setCurrentIndex(tipo + 1);
        albero->RicalcolaStrutturaDiba();
        // Here semilavorato goes in unrounded, and the sum is rounded once, when it is formatted
        // with the price decimals.
        EXPECT_EQ(albero->txtValoreDiba->text(),
                  FunzioniComuni::FormattaDecimali(1.5 * b + semilavorato + 3 * c, FunzioniComuni::Contesto().DecimaliPrezzi));
    }
}

TEST_F(Valorizzazioni, TheBillListingWithAndWithoutComponentRows)
{
    for (bool righe : {false, true}) {
        SCOPED_TRACE(righe);
        stampante.stampe.clear();
        {
            Copione copione;
            copione.poi(allaStampante());
            // The lower-case from-code must still find ZVA. The range takes in the two bills ZVA
            // and ZVB.
            EXPECT_EQ(StampaListato(frmStamDistinte::ListatoDistinte(QStringLiteral("zva"), QStringLiteral("ZVB"), righe,
                                                                     QStringLiteral("01/02/2025"), QStringLiteral("Stampa Distinte"))),
                      registries::EsitoListato::Stampato);
        }
        ASSERT_EQ(stampante.stampe.size(), 1u);
        const QStringList t = testi(stampato());
        // indexOf() with a regular expression has to match the whole entry, so the trailing .* is
        // needed. The entries after the heading are then checked by their distance from it.
        const auto blocco = t.indexOf(QRegularExpression(QStringLiteral("ZVA           PRODOTTO .*")));
        ASSERT_GE(blocco, 0) << t.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(t[blocco + 1], QStringLiteral("Scheda lavorazione: "));
        EXPECT_EQ(t[blocco + 2], QStringLiteral("Descrizione aggiuntiva: "));
        if (righe)
            EXPECT_TRUE(t[blocco + 3].startsWith(QStringLiteral("ZVB           SEMILAVORATO "))) << t[blocco + 3].toStdString();
        else
            EXPECT_TRUE(t[blocco + 3].startsWith(QString(96, QLatin1Char('-')))) << t[blocco + 3].toStdString();
        // One full dashed line for each of the two bills, with component rows or without.
        EXPECT_EQ(t.count(QString(96, QLatin1Char('-'))), 2);
        EXPECT_EQ(t.last(), QStringLiteral("TV = tipo valorizzazione :   TS = tipo scarico    : SF = sfrido"));
        // The column heading for components must be there exactly when the component rows were
        // asked for, so the flag itself is the expected value.
        EXPECT_EQ(t.contains(QStringLiteral("Componente          Quantità UM TV      Per.Ric. TS SF")), righe);
    }
    // A from-code after the to-code: nothing.
    stampante.stampe.clear();
    // Cleared so that the single message expected below can come from this empty range alone.
    prompter.clear();
    {
        Copione copione;
        copione.poi(allaStampante());
        EXPECT_EQ(StampaListato(frmStamDistinte::ListatoDistinte(QStringLiteral("ZVB"), QStringLiteral("ZVA"), true, {},
                                                                 QStringLiteral("Stampa Distinte"))),
                  registries::EsitoListato::NessunaRiga);
    }
    EXPECT_TRUE(stampante.stampe.empty());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Nessun dato da stampare"));
}

// A quantity of ten integer digits is longer than its 14 columns: it is
// printed whole over the blanks the line leaves there, in the size that fits
// them, ending where they end; the line's other columns stay in place.
TEST_F(Valorizzazioni, TheBillListingPrintsALongQuantityWholeInItsColumns)
{
    // Removes the fixture's own ZVA rows, whose row numbers 1 and 2 are used again for the long
    // quantities.
    esegui(QStringLiteral("DELETE FROM [Distinte basi] WHERE [Codice distinta] = 'ZVA'"));
    riga(QStringLiteral("ZVA"), 1, QStringLiteral("ZVB"), 9999999999.999);
    riga(QStringLiteral("ZVA"), 2, QStringLiteral("ZVD"), 100000000.0);
    stampante.stampe.clear();
    {
        Copione copione;
        copione.poi(allaStampante());
        EXPECT_EQ(StampaListato(frmStamDistinte::ListatoDistinte(QStringLiteral("ZVA"), QStringLiteral("ZVA"), true,
                                                                 QStringLiteral("01/02/2025"), QStringLiteral("Stampa Distinte"))),
                  registries::EsitoListato::Stampato);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Page &p = stampato().pages.at(0);
    // With separators and decimals the texts have 17 and 15 characters, so both are too long for
    // 14 columns.
    for (const char *quantita : {"9.999.999.999,999", "100.000.000,000"}) {
        SCOPED_TRACE(quantita);
        const printer::TextItem *q = p.findText(QString::fromLatin1(quantita));
        ASSERT_NE(q, nullptr) << testi(stampato()).join(QLatin1Char('\n')).toStdString();
        // Its line: the one at the same height, blank in the 14 columns from the 46th.
        const printer::TextItem *linea = nullptr;
        // The quantity is a text item apart from its line, so the line is recognised by its height
        // on the page and by starting with a ZV code; q itself is passed over.
        for (const printer::TextItem *t : p.texts())
            if (t != q && t->text.startsWith(QStringLiteral("ZV")) && qAbs(t->y - q->y) < 1)
                linea = t;
        ASSERT_NE(linea, nullptr);
        EXPECT_EQ(linea->text.mid(45, 14), QString(14, QLatin1Char(' ')));
        // The width of one digit serves as the column width, which holds because the listing is
        // set in a fixed-width font.
        const double colonna = printer::textWidthMm(linea->font, QStringLiteral("0"));
        // The field starts after 45 columns and ends after 45 + 14 = 59.
        const double inizio = linea->x + 45 * colonna, fine = linea->x + 59 * colonna;
        // Fitting 17 characters into 14 columns takes a size of about 8 x 14 / 17 = 6.6.
        EXPECT_LE(q->font.size, linea->font.size);
        EXPECT_GE(q->x, inizio - 1e-3);
        // Right edges are compared, not left ones, so that the decimals stay aligned whatever size
        // the text was set in.
        EXPECT_NEAR(q->x + printer::textWidthMm(q->font, q->text), fine, 1e-3);
    }
    // 17 characters in 14 columns of size 8: set smaller.
    EXPECT_LT(p.findText(QStringLiteral("9.999.999.999,999"))->font.size, 8);
    if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
        printer::savePagePng(stampato(), 0, cartella + QStringLiteral("/distinte_quantita.png"), 150);
}

TEST_F(Valorizzazioni, TheCyclePrintLeavesAMissingCentreBlankAndBreaksPastSeventyOne)
{
    // Row 0 carries the description of the sheet and later rows a null one. The quantity is always
    // 2, which is the 2,000 expected in the print.
    const auto linea = [](const QString &scheda, int n, const QString &centro, const QString &id) {
        esegui(QStringLiteral("INSERT INTO [Schede di Lavorazione] ([Codice Scheda], [Numero Riga], [Descrizione Scheda], "
                              "[Codice Centro], [ID Lavorazione], [Quantità]) VALUES (?, ?, ?, ?, ?, 2)"),
               {scheda, n, n == 0 ? QStringLiteral("CICLO") : QString(), centro, id});
    };
    linea(QStringLiteral("ZC1"), 0, QStringLiteral("NOPE"), QStringLiteral("XX"));
    // Thirty-five rows are just enough to push a single one onto a second page; the count on that
    // page, checked at the end, depends on this number.
    for (int i = 0; i < 35; ++i)
        linea(QStringLiteral("ZC2"), i, QStringLiteral("ASSEMB"), QStringLiteral("MO"));
    {
        Copione copione;
        copione.poi(allaStampante());
        StampaListato(frmStamLavoraz::ListatoSchede(QStringLiteral("ZC1"), QStringLiteral("ZC1"), QStringLiteral("Stampa")));
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    // The sum spells out the columns and the gaps between them, 83 blanks in all. The code of the
    // absent centre and the quantity are still printed; what lies between stays empty without
    // shifting the quantity.
    const QString attesa = QStringLiteral("     NOPE  ") + QString(1 + 20 + 1 + 4 + 1 + 40 + 1 + 14 + 1, QLatin1Char(' '))
                           + QStringLiteral("2,000").rightJustified(14);
    EXPECT_TRUE(testi(stampato()).contains(attesa));

    stampante.stampe.clear();
    {
        Copione copione;
        copione.poi(allaStampante());
        StampaListato(frmStamLavoraz::ListatoSchede(QStringLiteral("ZC2"), QStringLiteral("ZC2"), QStringLiteral("Stampa")));
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    ASSERT_EQ(stampato().pageCount(), 2);
    int centri = 0;
    // Index 1 is the second page. Exactly one centre line there means that the other 34 were
    // printed on the first.
    for (const printer::TextItem *t : stampato().pages[1].texts())
        centri += t->text.startsWith(QStringLiteral("     ASSEMB")) ? 1 : 0;
    EXPECT_EQ(centri, 1);
}

TEST_F(Valorizzazioni, TheMenuItemsAndThePrintButtonsOpenTheirWindows)
{
    // Four menu items share the window frmSelezioniDiba. What tells them apart is the mode left in
    // OperazioneDiba and the caption, so both are checked for each item.
    const struct {
        const char *voce, *modo, *caption;
    } modali[] = {{"mnuEsplosione", "Esplosione", "Esplosione scalare"},
                  {"mnuImplosione", "Implosione", "Implosione"},
                  {"mnuCopiaDiba", "CopiaDiba", "Copia distinte basi"},
                  {"mnuSostituzioneComp", "Sostituzione", "Sostituzione componenti distinte"}};
    for (const auto &m : modali) {
        QString vista;
        // Registered before the trigger, because a modal window holds up the code that opens it.
        // The handler notes the title and unloads the window, which lets trigger() return; vista
        // is captured by reference and must outlive that.
        forms::QuandoModale(QStringLiteral("frmSelezioniDiba"), [&vista](forms::Form *w) {
            vista = w->windowTitle();
            w->Unload();
        });
        QAction *a = principale->Voce(QLatin1String(m.voce));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        QApplication::processEvents();
        EXPECT_EQ(VariabiliGlobali::OperazioneDiba, QLatin1String(m.modo));
        EXPECT_EQ(vista, QLatin1String(m.caption));
    }
    principale->Voce(QStringLiteral("mnuValorizzazione"))->trigger();
    QApplication::processEvents();
    // The valuation window is not handled as a modal one: it stays open and is looked up by name
    // afterwards.
    EXPECT_NE(forms::TrovaForm(QStringLiteral("frmValorizzazioneDiba")), nullptr);

    for (auto [registro, finestra, stampa] : {std::tuple{"mnuDistinteBasi", "frmDistinteBasi", "frmStamDistinte"},
                                               std::tuple{"mnuSchedeLavorazione", "frmSchedeLavorazione", "frmStamLavoraz"}}) {
        principale->Voce(QLatin1String(registro))->trigger();
        QApplication::processEvents();
        // The cast gives null both when no such window is open and when it is not a registry
        // window, so one assertion covers the two cases.
        auto *f = dynamic_cast<registries::FinestraRegistro *>(forms::TrovaForm(QLatin1String(finestra)));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->cmdStampa->isEnabled());
        QString vista;
        forms::QuandoModale(QLatin1String(stampa), [&vista](forms::Form *w) {
            vista = w->objectName();
            w->Unload();
        });
        clicca(f->cmdStampa);
        QApplication::processEvents();
        // vista stays empty if the print window never opened, and the comparison then fails.
        EXPECT_EQ(vista, QLatin1String(stampa));
    }
}
