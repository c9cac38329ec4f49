// The maturities of one document: opened as the invoice print opens it
// (header locked, OK focused), and as the ledger opens it (key entry, then
// generation, insertion and changes through the editor, OK handing the rows
// over); a second generation refused; deletions asked for and taken whole;
// the check on closing.
#include "VariabiliGlobali.h"
#include "fixture.h"
#include "frmEffetto.h"
#include "frmScadenzeDocumento.h"
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

namespace {

// The title the tests expect on the window's own notices; the questions asked while deleting or
// closing carry titles of their own.
const QString kCaptionFrmScadenzeDocumento = u"Scadenze per documento"_s;
// Part of the key of invoice 12: the header and the loading of the rows must be given the same
// date, or the rows would be looked up for another document.
const QDate kDataFattura12(2025, 1, 31);

// Two ways in, one per caller: daStampa gives a window already filled and locked, daScadenzario an
// empty one that chiave then brings to a document. The tests read the result back through griglia,
// the totals and the archive.
class ScadenzeDocumento : public AziendaScadenze {
protected:
    // Invoice 12 of customer 000001 (maturities 1-3) as the invoice print
    // hands it over.
    frmScadenzeDocumento *daStampa(const QString &tipoDocumento = u"FATTURA"_s, Currency totale = Currency(3660))
    {
        auto *f = new frmScadenzeDocumento;
        // The defaults balance: maturities 1-3 are 1220 each, and 3 x 1220 = 3660, the total
        // passed here. A test that passes another total or removes a row breaks that balance and
        // gets a question on OK.
        f->ImpostaValoriCampiTestata(tipoDocumento, u"CL"_s, u"000001"_s, kDataFattura12, 12, u""_s, totale, u"01"_s, 1.0,
                                     u"03069"_s, u"01600"_s, u"007"_s, Currency(660), Currency(), Currency(),
                                     Currency());
        f->ImpostaStatoCampoTestata(true);
        f->CaricaScadenze(u"CL"_s, u"000001"_s, kDataFattura12, 12, u""_s, false);
        return f;
    }
    // Empty, as the ledger opens it.
    frmScadenzeDocumento *daScadenzario()
    {
        auto *f = new frmScadenzeDocumento;
        // Set before Show, so the window already knows its mode and the ledger that will receive
        // the rows when it opens. TipoForm 1 is the value found in the window when
        // ScadenzeNuovoDocumento opens it.
        f->TipoForm = 1;
        f->Form_PadreEffetto = &scadenzario;
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // The key of a document typed in, and the focus on the currency.
    static void chiave(frmScadenzeDocumento *f, const QString &codice, const QString &data, const QString &numero)
    {
        // Leaving the code field makes the window look the code up, so "10" becomes customer
        // 000010 before the rest of the key is typed.
        digita(f->txtCodiceCliFor, codice);
        esci(f->txtCodiceCliFor);
        digita(f->txtDataDocumento, data);
        digita(f->txtNumeroDocumento, numero);
        // Moving to the currency is what makes the window check the key: a complete one locks the
        // key and opens data entry, an incomplete one sends the focus back. The repeated event
        // rounds let work queued by one handler run before the test reads the result.
        f->txtCodValuta->setFocus();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // One string per row, in the order kind; due date; amount; paid; number. A cell without an
    // item counts as empty text, so the blank row the grid keeps when it has no maturities reads
    // ";;;;" and the list still has size 1.
    static QStringList griglia(const frmScadenzeDocumento *f)
    {
        QStringList r;
        for (int i = 0; i < f->grdGesca->rowCount(); ++i) {
            QStringList celle;
            for (int c = 0; c < 5; ++c)
                celle << (f->grdGesca->item(i, c) ? f->grdGesca->item(i, c)->text() : QString());
            r << celle.join(u';');
        }
        return r;
    }
    // Looks among the open forms by name, so a test can ask after OK without touching a window
    // pointer that may no longer be valid.
    static bool aperta() { return forms::TrovaForm(u"frmScadenzeDocumento"_s) != nullptr; }

    // Plays the ledger: it records the calls the window makes on it in chiamate, in order, as
    // "method number amount".
    ApertoreProva scadenzario;
};

TEST_F(ScadenzeDocumento, OpenedByTheInvoicePrintTheHeaderIsLockedAndOkHasTheFocus)
{
    // As the invoice print opens it: by name, through the common library.
    FunzioniComuni::TestataScadenze testata;
    testata.TipoDocumento = u"FATTURA"_s;
    testata.CodiceCliente = u"000001"_s;
    testata.DataDocumento = kDataFattura12;
    testata.NumeroDocumento = 12;
    testata.TotaleDocumento = Currency(3660);
    testata.CodValuta = u"01"_s;
    testata.CodiceBanca = u"03069"_s;
    testata.CodiceAgenzia = u"01600"_s;
    testata.CodicePagamento = u"007"_s;
    testata.Iva = Currency(660);
    QStringList bloccati, stato, righe;
    // Registered before the call that opens the window, because that call does not return until
    // the window closes. The steps run while it is open and copy what they see into locals, which
    // are checked afterwards.
    forms::QuandoModale(u"frmScadenzeDocumento"_s, [&](forms::Form *finestra) {
        auto *f = static_cast<frmScadenzeDocumento *>(finestra);
        QApplication::processEvents();
        // Collects the names of fields left enabled instead of a plain count, so that a failure
        // says which one escaped the lock.
        for (QWidget *w : std::initializer_list<QWidget *>{f->cmbTipo, f->txtCodiceCliFor, f->txtDataDocumento,
                                                           f->txtImportoDocumento, f->txtCodValuta, f->txtCodiceBanca,
                                                           f->txtCodicePagamento, f->txtOmaggi, f->txtDataDiversa})
            if (w->isEnabled())
                bloccati << w->objectName();
        stato << fuoco() << (f->cmdPulisci->isVisible() ? u"Pulisci"_s : u"-"_s)
              << (f->grdGesca->isEnabled() && f->cmdVar->isEnabled() ? u"griglia"_s : u"-"_s);
        righe = griglia(f);
        // Without this click the window would stay open and RivediScadenzeDocumento would never
        // return.
        clicca(f->cmdOk);
    });
    // True is the answer after OK. No prompt is expected either, since the three rows of 1220 add
    // up to the 3660 of the header.
    EXPECT_TRUE(FunzioniComuni::RivediScadenzeDocumento(testata));
    EXPECT_TRUE(bloccati.isEmpty()) << bloccati.join(u", "_s);
    EXPECT_EQ(stato, (QStringList{u"cmdOk"_s, u"-"_s, u"griglia"_s}));
    EXPECT_EQ(righe.size(), 3);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
    EXPECT_FALSE(aperta());
}

TEST_F(ScadenzeDocumento, TheLedgersGenerationOpensItEmptyAndHandsOverOnOk)
{
    QStringList stato;
    forms::QuandoModale(u"frmScadenzeDocumento"_s, [&](forms::Form *finestra) {
        auto *f = static_cast<frmScadenzeDocumento *>(finestra);
        QApplication::processEvents();
        stato << (f->cmbTipo->isEnabled() ? u"chiave"_s : u"-"_s) << (f->cmdPulisci->isVisible() ? u"Pulisci"_s : u"-"_s)
              << QString::number(f->TipoForm);
        // This document already has its maturities, so typing its key is enough to load them and
        // OK has three rows to hand over without any generation.
        chiave(f, u"000001"_s, u"31012025"_s, u"12"_s);
        clicca(f->cmdOk);
    });
    EXPECT_TRUE(FunzioniComuni::ScadenzeNuovoDocumento(scadenzario));
    EXPECT_EQ(stato, (QStringList{u"chiave"_s, u"Pulisci"_s, u"1"_s}));
    // Every row is inserted and then added to the ledger's totals before the next one is touched;
    // the order of the list is part of what is checked.
    EXPECT_EQ(scadenzario.chiamate,
              (QStringList{u"InserisciRigo 1 1220"_s, u"AggiornaTotali + 1 1220"_s, u"InserisciRigo 2 1220"_s,
                           u"AggiornaTotali + 2 1220"_s, u"InserisciRigo 3 1220"_s, u"AggiornaTotali + 3 1220"_s}));
    EXPECT_FALSE(aperta());
}

TEST_F(ScadenzeDocumento, TheHeaderComesFromTheCallerAndItsCodes)
{
    frmScadenzeDocumento *f = daStampa();
    EXPECT_EQ(f->txtRagioneCliFor->text(), u"Elettroforniture Lombarde S.p.A."_s);
    EXPECT_EQ(f->txtPI->text(), u"92922390965"_s);
    EXPECT_EQ(f->txtDescrizioneAgenzia->text(), u"Milano Sede"_s);
    EXPECT_EQ(f->txtDesPagamento->text(), u"Ric. bancaria 30/60/90 gg f.m."_s);
    EXPECT_EQ(f->txtDesValuta->text(), u"Euro"_s);
    EXPECT_EQ(f->txtImportoDocumento->Text(), u"3.660,00"_s);
    EXPECT_EQ(f->txtTotaleScadenze->text(), u"3.660,00"_s);
    // Only maturity 1 is paid, so the paid total equals its 1220 while the maturities total covers
    // all three.
    EXPECT_EQ(f->txtTotalePagato->text(), u"1.220,00"_s);
    EXPECT_EQ(griglia(f),
              (QStringList{u"Ric.Bancaria;28/02/2025;1.220,00;1.220,00;1"_s,
                           u"Ric.Bancaria;31/03/2025;1.220,00;0,00;2"_s, u"Ric.Bancaria;30/04/2025;1.220,00;0,00;3"_s}));

    // A credit note is passed with positive amounts and the window turns the sign itself: 1000 is
    // shown as -1.000,00, VAT 180 as -180,00 and gifts 20 as -20,00. A caller that negated them
    // first would get them back positive.
    auto *n = new frmScadenzeDocumento;
    n->ImpostaValoriCampiTestata(u"NOTA CREDITO"_s, u"CL"_s, u"000001"_s, kDataFattura12, 5, u""_s, Currency(1000), u"01"_s,
                                 1.0, {}, {}, {}, Currency(180), Currency(0), Currency(0), Currency(20),
                                 u"15/02/2025"_s);
    EXPECT_EQ(n->txtImportoDocumento->Text(), u"-1.000,00"_s);
    EXPECT_EQ(n->txtImportoIva->Text(), u"-180,00"_s);
    EXPECT_EQ(n->txtOmaggi->Text(), u"-20,00"_s);
    EXPECT_EQ(n->txtDataDiversa->text(), u"15/02/2025"_s);
}

TEST_F(ScadenzeDocumento, FromTheLedgerTheKeyThenGenerationOnceThenOkHandsTheRowsOver)
{
    frmScadenzeDocumento *f = daScadenzario();
    EXPECT_FALSE(f->cmdGeneraScadenze->isEnabled()) << "key entry";
    // The number is left empty on purpose: the window beeps, returns to that field and keeps the
    // key open.
    chiave(f, u"10"_s, u"28022025"_s, QString());
    EXPECT_EQ(prompter.beeps, 1) << "no number: back to the key";
    EXPECT_EQ(fuoco(), u"txtNumeroDocumento"_s);
    EXPECT_TRUE(f->cmbTipo->isEnabled());

    chiave(f, u"10"_s, u"28022025"_s, u"77"_s);
    EXPECT_FALSE(f->cmbTipo->isEnabled()) << "data entry";
    EXPECT_TRUE(f->cmdGeneraScadenze->isEnabled());
    EXPECT_EQ(f->txtCodicePagamento->text(), u"008"_s) << "the customer's own term";
    digita(f->txtImportoDocumento, u"1220"_s);
    digita(f->txtImportoIva, u"220"_s);
    esci(f->txtImportoIva);
    clicca(f->cmdGeneraScadenze);
    // The term is 30 days from the document date, yet the due date is one month on: 28/02 gives
    // 28/03, where counting thirty days would give 30/03. The number 16 follows the 15 maturities
    // already in the archive.
    EXPECT_EQ(griglia(f), QStringList{u"Rimessa diretta;28/03/2025;1.220,00;0,00;16"_s});
    EXPECT_EQ(f->txtTotaleScadenze->text(), u"1.220,00"_s);

    prompter.clear();
    clicca(f->cmdGeneraScadenze);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Le scadenze del documento sono già presenti: cancellarle prima di generarle di nuovo."_s,
                          forms::vbExclamation, kCaptionFrmScadenzeDocumento));
    EXPECT_EQ(prompter.beeps, 1);
    // 15 rows at the start plus the one generated above: the refused second generation added
    // nothing.
    EXPECT_EQ(righe(u"Scadenziario"_s), 16);

    clicca(f->cmdOk);
    EXPECT_FALSE(aperta());
    EXPECT_EQ(scadenzario.chiamate, (QStringList{u"InserisciRigo 16 1220"_s, u"AggiornaTotali + 16 1220"_s}));
}

// The customer deleted by another station after its field was left: the
// generation is refused as the field refuses an unknown code, the focus on
// it, nothing written, the window still on the document.
TEST_F(ScadenzeDocumento, TheGenerationOfACustomerDeletedMeanwhileWritesNothing)
{
    frmScadenzeDocumento *f = daScadenzario();
    chiave(f, u"10"_s, u"28022025"_s, u"77"_s);
    digita(f->txtImportoDocumento, u"1220"_s);
    esci(f->txtImportoDocumento);
    const long prima = righe(u"Scadenziario"_s);
    // Taken before the generation, so the later comparison holds whatever an empty grid looks
    // like.
    const QStringList vuota = griglia(f);
    // The window has already accepted the customer and still shows it; the deletion goes straight
    // to the table, so the generation can notice it only by reading the archive again.
    // dbFailOnError makes a failed deletion an error instead of a silent no-op.
    db.Execute(u"DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000010'"_s, dao::dbFailOnError);
    prompter.clear();
    clicca(f->cmdGeneraScadenze);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Codice non in archivio."_s});
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice non in archivio."_s, forms::vbExclamation, kCaptionFrmScadenzeDocumento));
    EXPECT_EQ(fuoco(), f->txtCodiceCliFor->objectName());
    EXPECT_EQ(righe(u"Scadenziario"_s), prima);
    EXPECT_EQ(griglia(f), vuota);
    EXPECT_TRUE(f->cmdGeneraScadenze->isEnabled());
    EXPECT_TRUE(aperta());
}

TEST_F(ScadenzeDocumento, DeletingAProcessedMaturityAsksTwiceAndTakesItsQueueRow)
{
    frmScadenzeDocumento *f = daStampa();
    f->Show();
    f->grdGesca->selectRow(1);   // maturity 2, in a list
    // No to the first question ends the matter: the second is not asked, and the maturity stays.
    prompter.answer(forms::vbNo);
    clicca(f->cmdCanc);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Una o più scadenze selezionate risultano già presentate in una Distinta effetti oppure già "
                          "Pagate.\rVuoi cancellare ugualmente?"_s,
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, u"Elimina"_s));
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(scadenza(2));

    prompter.clear();
    // Answers are used in the order they are queued, one for each question. The third message is a
    // notice and needs none.
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbYes);
    f->grdGesca->selectRow(1);
    clicca(f->cmdCanc);
    EXPECT_TRUE(Messaggio(prompter, 1, u"Tutte le righe scadenza selezionate verranno cancellate.\rProcedo con la cancellazione?"_s,
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, u"Elimina"_s));
    EXPECT_TRUE(Messaggio(prompter, 2, u"Eliminati n. 1 effetti dall'archivio effetti da emettere!"_s,
                          forms::vbExclamation, u"Effetto/scadenza"_s));
    EXPECT_FALSE(scadenza(2));
    // The queue held one row, that of maturity 2; it goes together with the maturity.
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 0);
    // 3660 - 1220 = 2440.
    EXPECT_EQ(f->txtTotaleScadenze->text(), u"2.440,00"_s);
    EXPECT_EQ(griglia(f).size(), 2);

    // The other two: the grid keeps one empty row, the totals go to 0.
    prompter.clear();
    f->grdGesca->selectAll();
    clicca(f->cmdCanc);
    EXPECT_EQ(griglia(f), QStringList{u";;;;"_s});
    EXPECT_EQ(f->txtTotaleScadenze->text(), u"0,00"_s);
    EXPECT_EQ(f->txtTotalePagato->text(), u"0,00"_s);
    EXPECT_FALSE(scadenza(1));
    EXPECT_FALSE(scadenza(3));
}

TEST_F(ScadenzeDocumento, ADeleteTheDatabaseRefusesLeavesRowsGridAndTotals)
{
    frmScadenzeDocumento *f = daStampa();
    f->Show();
    // The selection includes the maturity with a queue row, so a deletion that stopped halfway
    // would show either in the maturities or in the queue.
    f->grdGesca->selectAll();
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbYes);
    {
        // The other station holds the database for the length of this block only; it must let go
        // before the checks below read the tables.
        AltraStazioneScrive altra;
        clicca(f->cmdCanc);
    }
    // Two questions and the error. A hard stop, because the next lines index the third message.
    ASSERT_EQ(prompter.shown.size(), 3);
    // Compared by its beginning: the code may be any that starts with 326, and the text after it
    // is left free.
    EXPECT_TRUE(prompter.shown[2].prompt.startsWith(
        u"Errore nell'accesso alla tabella scadenzario.\r\rCodice errore: 326"_s))
        << prompter.shown[2].prompt;
    EXPECT_EQ(prompter.shown[2].title, kCaptionFrmScadenzeDocumento);
    for (long n : {1, 2, 3})
        EXPECT_TRUE(scadenza(n)) << n;
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);
    EXPECT_EQ(griglia(f).size(), 3);
    EXPECT_EQ(f->txtTotaleScadenze->text(), u"3.660,00"_s);
}

TEST_F(ScadenzeDocumento, AChangeInTheEditorMovesItsRowAndTheTotalsByTheDifference)
{
    frmScadenzeDocumento *f = daStampa();
    f->Show();
    // The change button works on the current row, counted from 0: row 2 is maturity 3.
    f->grdGesca->setCurrentCell(2, 0);   // maturity 3, open
    QString primo;
    forms::QuandoModale(u"frmEffetto"_s, [&primo](forms::Form *w) {
        auto *e = static_cast<frmEffetto *>(w);
        QApplication::processEvents();
        primo = fuoco();
        digita(e->txtImportoScadenza, u"1000"_s);
        clicca(e->cmdOk);
    });
    clicca(f->cmdVar);
    EXPECT_EQ(primo, u"txtImportoPagato"_s);
    EXPECT_EQ(griglia(f).at(2), u"Ric.Bancaria;30/04/2025;1.000,00;0,00;3"_s);
    EXPECT_EQ(griglia(f).size(), 3);
    // The old amount goes out and the new one comes in: 3660 - 1220 + 1000 = 3440. Adding the new
    // amount alone would give 4660.
    EXPECT_EQ(f->txtTotaleScadenze->text(), u"3.440,00"_s);
    EXPECT_EQ(scadenza(3)->ImportoScadenza, Currency(1000));
}

TEST_F(ScadenzeDocumento, InsertOpensTheEditorWithTheDocumentAndItsNextNumber)
{
    frmScadenzeDocumento *f = daStampa();
    f->Show();
    QStringList visti;
    forms::QuandoModale(u"frmEffetto"_s, [&visti](forms::Form *w) {
        auto *e = static_cast<frmEffetto *>(w);
        visti << e->txtNumeroProgressivo->text() << e->txtCodiceCliente->text() << e->txtRagioneSociale->text()
              << e->txtNumeroDocumento->text() << e->txtDataDocumento->text() << e->txtImportoDocumento->Text()
              << e->txtDesValuta->text() << e->txtDescrizioneAgenzia->text();
        // Cancelled, so number 16 is merely proposed; EsitoEffetto at 0 below is how the caller
        // learns that nothing was confirmed.
        clicca(e->cmdAnnulla);
    });
    clicca(f->cmdIns);
    EXPECT_EQ(visti, (QStringList{u"16"_s, u"000001"_s, u"Elettroforniture Lombarde S.p.A."_s, u"12"_s,
                                  u"31/01/2025"_s, u"3.660,00"_s, u"Euro"_s, u"Milano Sede"_s}));
    EXPECT_EQ(VariabiliGlobali::EsitoEffetto, 0);
}

// The editor filled with the document's currency by the window itself
// opens on its first field: the rate that currency enables is not entered
// as if the user had left the currency.
TEST_F(ScadenzeDocumento, InsertOpensTheEditorOnItsFirstFieldNotOnTheRate)
{
    frmScadenzeDocumento *f = daStampa();
    f->Show();
    QStringList visti;
    forms::QuandoModale(u"frmEffetto"_s, [&visti](forms::Form *w) {
        auto *e = static_cast<frmEffetto *>(w);
        // Several rounds, so that a focus change queued during opening has happened before the
        // focus is read; a single early look could miss it.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        visti << fuoco() << (e->txtCambio->isEnabled() ? u"cambio abilitato"_s : u"cambio spento"_s);
        clicca(e->cmdAnnulla);
    });
    clicca(f->cmdIns);
    EXPECT_EQ(visti, (QStringList{u"cmbTipo"_s, u"cambio abilitato"_s}));
}

// One document typed in from the ledger. Amounts are the text as typed, and an empty string means
// the field is not touched.
struct CasoQuadratura {
    const char *nome;
    const char *tipo;       // the kind list's entry
    const char *codice;
    const char *importo, *iva, *acconto, *omaggi;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of the struct; a
// failing case is then reported by name and not as raw bytes.
void PrintTo(const CasoQuadratura &c, std::ostream *os) { *os << c.nome; }

// No expected rows are given: what is checked is that generation and the closing check agree on
// what the maturities must add up to, with down payment, gifts and the negative amounts of a
// supplier.
const CasoQuadratura kQuadrature[] = {
    {"a customer with a down payment and gifts", "Cliente", "10", "1220", "220", "200", "20"},
    {"a supplier", "Fornitore", "5", "-1000", "-180", "", ""},
    {"a supplier with a down payment", "Fornitore", "5", "-1000", "", "-300", ""},
};

// The fixture's helpers plus the parameter that TEST_P needs.
class Quadratura : public ScadenzeDocumento, public testing::WithParamInterface<CasoQuadratura> {};

TEST_P(Quadratura, CompleteMaturitiesCloseWithoutAQuestion)
{
    const CasoQuadratura &c = GetParam();
    frmScadenzeDocumento *f = daScadenzario();
    // The kind is locked together with the key, so it has to be chosen before chiave.
    f->cmbTipo->setCurrentIndex(f->cmbTipo->findText(QString::fromLatin1(c.tipo)));
    chiave(f, QString::fromLatin1(c.codice), u"28022025"_s, u"500"_s);
    const std::pair<ValutaBox *, const char *> importi[] = {
        {f->txtImportoDocumento, c.importo}, {f->txtImportoIva, c.iva}, {f->txtAcconto, c.acconto},
        {f->txtOmaggi, c.omaggi}};
    for (const auto &[box, testo] : importi)
        if (*testo)
            digita(box, QString::fromLatin1(testo));
    esci(f->txtOmaggi);
    prompter.clear();
    clicca(f->cmdGeneraScadenze);
    ASSERT_GT(griglia(f).size(), 0);
    // The size alone proves little, since a grid without maturities still has its blank row.
    EXPECT_NE(griglia(f).first(), u";;;;"_s);
    clicca(f->cmdOk);
    EXPECT_FALSE(aperta());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
}

// Named by index, because test names may not contain the spaces found in nome.
INSTANTIATE_TEST_SUITE_P(Casi, Quadratura, testing::ValuesIn(kQuadrature),
                         [](const testing::TestParamInfo<CasoQuadratura> &i) { return std::to_string(i.index); });

TEST_F(ScadenzeDocumento, AMissingInstalmentIsAskedAboutOnEveryClose)
{
    frmScadenzeDocumento *f = daStampa();
    f->Show();
    // Row 2 is maturity 3; without it the rows add up to 2440 against a document of 3660.
    f->grdGesca->selectRow(2);
    clicca(f->cmdCanc);   // two Yes by default
    prompter.clear();
    prompter.answer(forms::vbNo);
    clicca(f->cmdOk);
    EXPECT_TRUE(aperta());
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Manca quadratura, il totale delle scadenze è diverso dal totale del documento.\r"
                          "Si desidera proseguire ugualmente?"_s,
                          forms::vbQuestion | forms::vbYesNo, u"Attenzione"_s));
    // The window's close box asks as well; Yes closes.
    prompter.clear();
    prompter.answer(forms::vbYes);
    f->close();
    QApplication::processEvents();
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_FALSE(aperta());
}

TEST_F(ScadenzeDocumento, ClearingReturnsToKeyEntry)
{
    frmScadenzeDocumento *f = daScadenzario();
    chiave(f, u"10"_s, u"28022025"_s, u"77"_s);
    // Typed so that there is something for the clearing to leave behind.
    digita(f->txtOmaggi, u"5"_s);
    clicca(f->cmdPulisci);
    EXPECT_TRUE(f->cmbTipo->isEnabled());
    EXPECT_EQ(fuoco(), u"cmbTipo"_s);
    EXPECT_EQ(f->txtCodiceCliFor->text(), QString());
    EXPECT_EQ(f->txtRagioneCliFor->text(), QString());
    EXPECT_EQ(f->txtCodicePagamento->text(), QString());
    EXPECT_EQ(f->txtOmaggi->Text(), u"5,00"_s) << "the gifts stay";
    EXPECT_EQ(f->txtCambio->text(), u"1,0000000"_s);
}

TEST_F(ScadenzeDocumento, ANameTypedInACodeOpensTheListOfItsArchive)
{
    frmScadenzeDocumento *f = daScadenzario();
    // The search is answered from this list instead of by a user: it returns 000010, which the
    // window takes as if it had been typed, filling in the name and the customer's payment term.
    ricerca->risposte = {u"000010"_s};
    digita(f->txtCodiceCliFor, u"Friul"_s);
    esci(f->txtCodiceCliFor);
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, u"F4CliFor"_s);
    EXPECT_EQ(ricerca->chiamate[0].testo, u"Friul"_s);
    EXPECT_EQ(ricerca->chiamate[0].tipo, u"C"_s);
    EXPECT_EQ(f->txtRagioneCliFor->text(), u"Friulana Elettroservizi S.r.l."_s);
    EXPECT_EQ(f->txtDesPagamento->text(), u"Rimessa diretta 30 gg d.f."_s);
}

} // namespace
