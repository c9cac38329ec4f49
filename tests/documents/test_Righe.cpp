// Row entry in the document window, driven as the user drives it: adding at
// the selection, recalling, changing, removing, the guards of evaded order
// rows, the running totals, and the rows refused.
#include "RigaDocumento.h"
#include "fixture.h"
#include "Utf8.h"
#include "support/PressioniNelTempo.h"
#include <QListWidget>
#include <QPushButton>

using documents::Colonna;
using documents::RigaDocumento;

namespace {

class Righe : public DocumentiTest {
protected:
    frmDocumentiVendita *documento(const char *docVe)
    {
        frmDocumentiVendita *f = apri(s(docVe));
        chiave(f, {}, s("601"));
        EXPECT_EQ(f->Tag(), s("DATI"));
        f->AvvisaInesistenza = false;
        prompter.clear();
        return f;
    }
    // The entry filled as typed, then Ins.
    static void aggiungi(frmDocumentiVendita *f, const char *codice, const char *iva, const char *quantita,
                         const char *prezzo, const char *colli = "")
    {
        scriviRiga(f, codice, iva, quantita, prezzo, colli);
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Written while the focus is away from the code, whose leaving would
    // propose the row.
    static void scriviRiga(frmDocumentiVendita *f, const char *codice, const char *iva, const char *quantita,
                           const char *prezzo, const char *colli = "")
    {
        entra(f->txtDescrizioneArticolo);
        f->txtCodiceArticolo->setText(s(codice));
        f->txtCodiceIva->setText(s(iva));
        f->txtQuantita->setText(s(quantita));
        f->txtPrezzoUnitario->setText(s(prezzo));
        f->txtColli->setText(s(colli));
    }
    // A row "-M" at 022 of an order or commitment, to be evaded on 15/03/2025.
    static RigaDocumento rigaOrdine(const char *quantita, const char *prezzo, const char *importo, const char *evasa = "")
    {
        RigaDocumento r;
        r[Colonna::Codice] = s("-M");
        r[Colonna::Quantita] = s(quantita);
        r[Colonna::Prezzo] = s(prezzo);
        r[Colonna::CodiceIva] = s("022");
        r[Colonna::Importo] = s(importo);
        r[Colonna::DataEvasione] = s("15/03/2025");
        r[Colonna::QuantitaEvasa] = s(evasa);
        return r;
    }
    static void doppioClic(frmDocumentiVendita *f, int riga)
    {
        f->lstRigheDoc->setCurrentRow(riga);
        const QRect r = f->lstRigheDoc->visualItemRect(f->lstRigheDoc->item(riga));
        QTest::mouseDClick(f->lstRigheDoc->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    static QStringList prezzi(frmDocumentiVendita *f)
    {
        QStringList p;
        for (const QString &l : f->RigheDocumento())
            p << RigaDocumento::Campo(l, Colonna::Prezzo);
        return p;
    }
    static int selezionata(frmDocumentiVendita *f)
    {
        auto *i = f->lstRigheDoc->currentItem();
        return i && i->isSelected() ? f->lstRigheDoc->row(i) : -1;
    }
};

} // namespace

TEST_F(Righe, AddPutsTheRowAtTheSelectionOrAfterTheLast)
{
    frmDocumentiVendita *f = documento("FATTURA");
    for (const char *p : {"1", "2", "3", "4", "5"})
        aggiungi(f, "-M", "022", "1", p);
    EXPECT_EQ(prezzi(f), QStringList({s("1"), s("2"), s("3"), s("4"), s("5")}));
    EXPECT_EQ(selezionata(f), 4) << "each row appended stays selected";
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty()) << "the entry is emptied for the next row";
    EXPECT_EQ(f->TotaleDocumento, vb::Currency(18.3));

    f->lstRigheDoc->setCurrentRow(2);
    aggiungi(f, "-M", "022", "1", "9");
    EXPECT_EQ(prezzi(f), QStringList({s("1"), s("2"), s("9"), s("3"), s("4"), s("5")}));
    EXPECT_EQ(selezionata(f), 2);

    f->lstRigheDoc->setCurrentRow(5);
    aggiungi(f, "-M", "022", "1", "7");
    EXPECT_EQ(prezzi(f).last(), s("7"));
    EXPECT_EQ(selezionata(f), 6);

    f->lstRigheDoc->clearSelection();
    aggiungi(f, "-M", "022", "1", "8");
    EXPECT_EQ(prezzi(f).size(), 8);
    EXPECT_EQ(prezzi(f).last(), s("8"));
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("47,58")) << "39 + 22% VAT";
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Righe, ARecalledRowAddedAgainIsACopyAndChangeReplacesIt)
{
    frmDocumentiVendita *f = documento("FATTURA");
    for (const char *p : {"1", "2", "3"})
        aggiungi(f, "-M", "022", "2", p);
    doppioClic(f, 1);
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("2"));
    EXPECT_EQ(f->txtImporto->Text(), s("4,00"));
    EXPECT_TRUE(f->RigoRichiamato);
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    EXPECT_EQ(prezzi(f), QStringList({s("1"), s("2"), s("2"), s("3")}));

    doppioClic(f, 3);
    f->txtPrezzoUnitario->setText(s("10"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_EQ(prezzi(f), QStringList({s("1"), s("2"), s("2"), s("10")}));
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[3], Colonna::Importo), s("20,00"));
    EXPECT_EQ(f->TotaleImponibile, vb::Currency(30));
    EXPECT_EQ(selezionata(f), 3);
}

// Recalling a row of a supplier order into the entry changes nothing of the
// order: closing it then asks nothing; a value typed in the entry does.
TEST_F(Righe, ARecalledRowLeavesTheOrderUnchanged)
{
    frmDocumentiVendita *f = documento("ORDINE");
    scriviRiga(f, "-M", "022", "2", "5");
    f->txtDataEvasione->setText(s("28/02/2025"));
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f->lstRigheDoc->count(), 1) << prompter.prompts().join(s(" | ")).toStdString();
    f->setModificato(false);
    doppioClic(f, 0);
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("5"));
    EXPECT_FALSE(f->Modificato());
    entra(f->txtPrezzoUnitario->txtValuta());
    f->txtPrezzoUnitario->txtValuta()->selectAll();
    QTest::keyClicks(f->txtPrezzoUnitario->txtValuta(), s("6"));
    EXPECT_TRUE(f->Modificato()) << "a price typed changes the document";
    f->setModificato(false);
}

TEST_F(Righe, AnEvadedOrderRowKeepsItsArticleAndAtLeastItsEvadedQuantity)
{
    frmDocumentiVendita *f = documento("ORDINE");
    RigaDocumento r = rigaOrdine("10,000", "1", "10,00", "5,000");
    f->setRigheDocumento({r.Linea()});

    doppioClic(f, 0);
    f->txtQuantita->setText(s("3"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 0, s("La quantità non puo' essere inferiore alla quantità evasa."),
                          forms::vbExclamation, f->Caption()));
    f->txtCodiceArticolo->setText(s("VT0435TC"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 1,
                          s("Impossibile sostituire una riga con una aggiuntiva, per articoli con quantità evase diverse da 0."),
                          forms::vbExclamation, f->Caption()));
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Quantita), s("10,000"));

    f->txtCodiceArticolo->setText(s("-M"));
    f->txtQuantita->setText(s("5"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), 2);
    const QString linea = f->RigheDocumento()[0];
    EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::Quantita), s("5,000"));
    EXPECT_EQ(linea.mid(151, 14), s("         5,000")) << "the evaded quantity stays";

    // An order row needs its evasion date.
    scriviRiga(f, "-M", "022", "1", "1");
    f->txtDataEvasione->clear();
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 2, s("La data evasione e' un campo obbligatorio!"), forms::vbExclamation, f->Caption()));
    EXPECT_EQ(f->lstRigheDoc->count(), 1);

    // Compared on every digit: a thousandth below a large evaded quantity is
    // below it.
    r[Colonna::Quantita] = s("200000,000");
    r[Colonna::Importo] = s("200000,00");
    r[Colonna::QuantitaEvasa] = s("123456,789");
    f->setRigheDocumento({r.Linea()});
    prompter.clear();
    doppioClic(f, 0);
    f->txtQuantita->setText(s("123456,788"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 0, s("La quantità non puo' essere inferiore alla quantità evasa."),
                          forms::vbExclamation, f->Caption()));
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Quantita), s("200000,000"));
    f->txtQuantita->setText(s("123456,789"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Quantita), s("123.456,789"));
}

// A row of an advance deducted (price -50, discount -5) recalled, its price
// reached by Tab and typed over with "-75", its discount with "-7", keys as
// the window system sends them: Varia keeps both signs and the amount follows.
TEST_F(Righe, ANegativeRowTypedOverWithItsSignsKeepsThem)
{
    frmDocumentiVendita *f = documento("FATTURA");
    scriviRiga(f, "-M", "022", "1", "-50");
    f->txt1Sconto->setText(s("-5,00"));
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f->lstRigheDoc->count(), 1);
    ASSERT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Importo), s("-52,50"));

    doppioClic(f, 0);
    entra(f->txtQuantita->txtValuta());
    static ulong tempo = 92000000;
    const auto tabFino = [&](QWidget *campo) {
        for (int i = 0; i < 8 && !campo->hasFocus(); ++i)
            ScriviAllaFinestra(s("\t"), tempo);
        return campo->hasFocus();
    };
    ASSERT_TRUE(tabFino(f->txtPrezzoUnitario->txtValuta()));
    ASSERT_TRUE(f->txtPrezzoUnitario->txtValuta()->selectedText() == f->txtPrezzoUnitario->Text());
    ScriviAllaFinestra(s("-75"), tempo);
    ASSERT_TRUE(tabFino(f->txt1Sconto));
    ScriviAllaFinestra(s("-7\t"), tempo);
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    QApplication::processEvents();
    const QString linea = f->RigheDocumento()[0];
    EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::Prezzo), s("-75,000"));
    EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::Sconto1), s("-7,00"));
    EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::Importo), s("-80,25"));
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

// A row of negative quantity of a supplier order or a commitment, nothing
// evaded, is varied as any other (its lot, its quantity); one with a
// quantity evaded still keeps at least that.
TEST_F(Righe, AnOrderRowOfNegativeQuantityWithNothingEvadedCanBeVaried)
{
    for (const char *docVe : {"ORDINE", "IMPEGNO"}) {
        SCOPED_TRACE(docVe);
        frmDocumentiVendita *f = documento(docVe);
        f->setRigheDocumento({rigaOrdine("-2,000", "2", "-4,00").Linea(), rigaOrdine("10,000", "2", "20,00", "5,000").Linea()});

        doppioClic(f, 0);
        f->txtLotto->setText(s("L7"));
        QTest::mouseClick(f->cmdVar, Qt::LeftButton);
        doppioClic(f, 0);
        f->txtQuantita->setText(s("-3"));
        QTest::mouseClick(f->cmdVar, Qt::LeftButton);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Lotto), s("L7"));
        EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Quantita), s("-3,000"));
        EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Importo), s("-6,00"));

        doppioClic(f, 1);
        f->txtQuantita->setText(s("-1"));
        QTest::mouseClick(f->cmdVar, Qt::LeftButton);
        EXPECT_TRUE(Messaggio(prompter, 0, s("La quantità non puo' essere inferiore alla quantità evasa."),
                              forms::vbExclamation, f->Caption()));
        EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[1], Colonna::Quantita), s("10,000"));
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
        prompter.clear();
    }
}

TEST_F(Righe, RemovingSelectsTheRowAtTheSamePlaceAndTheRunningTotalsFollow)
{
    frmDocumentiVendita *f = documento("DDT");
    f->PesoNettoUnitario = 0.5;
    f->PesoLordoUnitario = 0.6;
    aggiungi(f, "-M", "022", "4", "1", "3");
    f->PesoNettoUnitario = 2;
    aggiungi(f, "-M", "022", "1", "1", "2");
    EXPECT_EQ(f->TotaleColli, 5);
    EXPECT_DOUBLE_EQ(f->TotalePesoNetto, 4);
    EXPECT_DOUBLE_EQ(f->TotalePesoLordo, 2.4);

    doppioClic(f, 0);
    f->txtQuantita->setText(s("2"));
    f->txtColli->setText(s("1"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_EQ(f->TotaleColli, 3);
    EXPECT_DOUBLE_EQ(f->TotalePesoNetto, 3);
    EXPECT_DOUBLE_EQ(f->TotalePesoLordo, 1.2);

    f->lstRigheDoc->setCurrentRow(1);
    QTest::mouseClick(f->cmdCanc, Qt::LeftButton);
    EXPECT_EQ(f->lstRigheDoc->count(), 1);
    EXPECT_EQ(selezionata(f), 0) << "the new last row";
    EXPECT_EQ(f->TotaleColli, 1);
    EXPECT_DOUBLE_EQ(f->TotalePesoNetto, 1);
    EXPECT_EQ(f->TotaleImponibile, vb::Currency(2));

    QTest::mouseClick(f->cmdCanc, Qt::LeftButton);
    EXPECT_EQ(f->lstRigheDoc->count(), 0);
    EXPECT_EQ(selezionata(f), -1);
    EXPECT_EQ(f->TotaleColli, 0);
    EXPECT_EQ(f->TotaleDocumento, vb::Currency());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Righe, ARowThatWouldBringASixthVatCodeOrOverflowItsColumnIsRefusedWithTheEntryKept)
{
    frmDocumentiVendita *f = documento("FATTURA");
    for (const char *iva : {"022", "010", "004", "005", "822"})
        aggiungi(f, "-M", iva, "1", "10");
    scriviRiga(f, "-M", "040", "1", "10");
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 0, s("Impossibile gestire piu' di 5 codici Iva."), forms::vbInformation, f->Caption()));
    EXPECT_EQ(f->lstRigheDoc->count(), 5);
    EXPECT_EQ(f->txtCodiceIva->text(), s("040")) << "the entry waits for a correction";
    // Changing the only row of a code into a sixth code leaves five.
    doppioClic(f, 4);
    f->txtCodiceIva->setText(s("040"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[4], Colonna::CodiceIva), s("040"));
    aggiungi(f, "-M", "022", "1", "10");
    ASSERT_EQ(f->lstRigheDoc->count(), 6);
    doppioClic(f, 0);
    f->txtCodiceIva->setText(s("009"));
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 1, s("Impossibile gestire piu' di 5 codici Iva."), forms::vbInformation, f->Caption()));

    // A price too long for its 13 characters.
    scriviRiga(f, "-M", "022", "1", "10.000.000,000");
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 2, s("Errore di OVERFLOW!"), forms::vbCritical, f->Caption()));
    EXPECT_EQ(f->lstRigheDoc->count(), 6);
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("10.000.000,000"));

    // No VAT code.
    scriviRiga(f, "-M", "", "1", "1");
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    EXPECT_TRUE(Messaggio(prompter, 3, s("Il codice IVA e' un campo obbligatorio!"), forms::vbExclamation, f->Caption()));
    EXPECT_EQ(f->lstRigheDoc->count(), 6);
}

TEST_F(Righe, EnterInTheQuantityAddsAndAPrintedReadOnlyDocumentOnlyBeeps)
{
    frmDocumentiVendita *f = documento("FATTURA");
    scriviRiga(f, "-M", "022", "3", "2");
    f->txtQuantita->txtValuta()->setFocus();
    QTest::keyClick(f->txtQuantita->txtValuta(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(f->lstRigheDoc->count(), 1);
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Importo), s("6,00"));

    f->Stampato = true;
    f->DisabilitaFattureStampate = true;
    const int beeps = prompter.beeps;
    doppioClic(f, 0);
    EXPECT_EQ(prompter.beeps, beeps + 1);
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty());
}

// Rows typed blind in a transport document of customer 000001, with the
// stock warning on: code, Tab to the quantity, quantity, Return, keys as the
// window system sends them. Each Return adds its row and leaves the focus in
// the code for the next one, the price untouched: the second row typed
// without looking, by the same keys, is added as the first.
TEST_F(Righe, RowsTypedBlindWithReturnInTheQuantityGoOnInTheCode)
{
    frmDocumentiVendita *f = documento("DDT");
    digita(f->txtCodiceCliente, s("000001"), nullptr);
    f->AvvisaInesistenza = true;
    prompter.clear();
    entra(f->txtCodiceArticolo);
    static ulong tempo = 94000000;
    // The first row: the code, Tab as many times as it takes to the quantity.
    ScriviAllaFinestra(s("VT0435TC"), tempo);
    QString tasti = s("VT0435TC");
    for (int i = 0; i < 10 && !f->txtQuantita->txtValuta()->hasFocus(); ++i) {
        ScriviAllaFinestra(s("\t"), tempo);
        tasti += u'\t';
    }
    ASSERT_TRUE(f->txtQuantita->txtValuta()->hasFocus());
    ScriviAllaFinestra(s("5\r"), tempo);
    EXPECT_TRUE(f->txtCodiceArticolo->hasFocus());
    // The second typed blind: the same keys.
    ScriviAllaFinestra(tasti + s("7\r"), tempo);
    ASSERT_EQ(f->lstRigheDoc->count(), 2) << prompter.prompts().join(s(" | ")).toStdString();
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Quantita), s("5,000"));
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[1], Colonna::Quantita), s("7,000"));
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Prezzo),
              RigaDocumento::Campo(f->RigheDocumento()[1], Colonna::Prezzo));
    EXPECT_TRUE(f->txtCodiceArticolo->hasFocus());
    EXPECT_TRUE(f->txtPrezzoUnitario->Text().isEmpty() || ModFormattazioneCampi::ConvertiNumero(f->txtPrezzoUnitario->Text()) == 0);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
    f->setModificato(false);
}

// The amount worked back into the price when the user changes it; passed by
// with Tab on the way to "Inserisci", it leaves the price as typed. A
// discount of 100 empties both.
TEST_F(Righe, TheAmountTypedWorksThePriceBack)
{
    frmDocumentiVendita *f = documento("FATTURA");
    f->activateWindow();
    scriviRiga(f, "-M", "022", "2", "12,5");
    f->txt1Sconto->setText(s("10,00"));
    f->txt2Sconto->setText(s("5,00"));
    // Out of the price, into the amount and past it, by Tab alone.
    entra(f->txtPrezzoUnitario->txtValuta());
    tab(f->txtPrezzoUnitario->txtValuta());
    entra(f->txtImporto->txtValuta());
    EXPECT_EQ(f->txtImporto->Text(), s("21,38"));
    tab(f->txtImporto->txtValuta());
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("12,500")) << "the typed price rewritten from the rounded amount";
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    ASSERT_EQ(f->lstRigheDoc->count(), 1);
    EXPECT_EQ(prezzi(f), QStringList{s("12,500")});
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[0], Colonna::Importo), s("21,38"));

    // An amount typed: the price follows it.
    scriviRiga(f, "-M", "022", "4", "1");
    f->txt1Sconto->setText(s("20,00"));
    f->txt2Sconto->clear();
    entra(f->txtImporto->txtValuta());
    f->txtImporto->txtValuta()->selectAll();
    QTest::keyClicks(f->txtImporto->txtValuta(), s("16"));
    tab(f->txtImporto->txtValuta());
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("5,000"));
    // Quantity 0 leaves the price.
    f->txtQuantita->setText(QString());
    entra(f->txtImporto->txtValuta());
    f->txtImporto->txtValuta()->selectAll();
    QTest::keyClicks(f->txtImporto->txtValuta(), s("30"));
    tab(f->txtImporto->txtValuta());
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("5,000")) << "quantity 0 leaves the price";
    // A discount of 100 leaves nothing to divide by.
    f->txtQuantita->setText(s("4"));
    f->txt1Sconto->setText(s("100,00"));
    entra(f->txtImporto->txtValuta());
    f->txtImporto->txtValuta()->selectAll();
    QTest::keyClicks(f->txtImporto->txtValuta(), s("40"));
    tab(f->txtImporto->txtValuta());
    EXPECT_TRUE(f->txtPrezzoUnitario->Text().isEmpty());
    EXPECT_TRUE(f->txtImporto->Text().isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

// The row buttons stay where the mouse found them whatever the stock fields
// and their labels show: the captions of an empty entry, an article's unit
// with its stock, nothing after a row added or for an article with no stock
// yet.
TEST_F(Righe, TheRowButtonsKeepTheirPlaceWhateverTheStockShows)
{
    db.Execute(s("DELETE FROM [Contabile Articoli] WHERE [Codice Articolo] = 'VT0550TC'"));
    frmDocumentiVendita *f = documento("DDT");
    // Each button's place beside the article code, which the view scrolls with it.
    const auto posti = [f] {
        QApplication::processEvents();
        QStringList r;
        const QPoint codice = f->txtCodiceArticolo->mapTo(f, QPoint(0, 0));
        for (QWidget *b : {static_cast<QWidget *>(f->cmdIns), static_cast<QWidget *>(f->cmdVar), static_cast<QWidget *>(f->cmdCanc)}) {
            const QPoint p = b->mapTo(f, QPoint(0, 0)) - codice;
            r << s("%1,%2 %3x%4").arg(p.x()).arg(p.y()).arg(b->width()).arg(b->height());
        }
        return r;
    };
    const QStringList prima = posti();
    for (const char *codice : {"BU0825ZN", "VT0550TC"}) {
        SCOPED_TRACE(codice);
        digita(f->txtCodiceArticolo, s(codice), f->txtDescrizioneArticolo);
        // The unit beside the stock, or nothing for an article with no stock yet.
        EXPECT_EQ(f->lblEsi->text(), QLatin1String(codice) == QLatin1String("BU0825ZN") ? s("NR") : QString());
        EXPECT_EQ(posti(), prima);
        f->txtCodiceIva->setText(s("022"));
        f->txtQuantita->setText(s("1"));
        f->txtPrezzoUnitario->setText(s("2"));
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        EXPECT_EQ(posti(), prima) << "after the row";
    }
    EXPECT_EQ(f->lstRigheDoc->count(), 2);
}

TEST_F(Righe, TheVatCodeAndTheCounterAccountMustExist)
{
    frmDocumentiVendita *f = documento("FATTURA");
    entra(f->txtDescrizioneArticolo);
    f->txtCodiceArticolo->setText(s("-M"));
    digita(f->txtCodiceIva, s("22"), f->txtDescrizioneArticolo);
    EXPECT_EQ(f->txtCodiceIva->text(), s("022"));
    EXPECT_TRUE(prompter.shown.isEmpty());
    for (const char *codice : {"122", "077"}) {
        prompter.clear();
        digita(f->txtCodiceIva, s(codice), f->txtDescrizioneArticolo);
        EXPECT_TRUE(Messaggio(prompter, 0, s("Codice iva inesistente."), forms::vbExclamation,
                              f->Caption() + s(" - Codice iva")))
            << codice;
        EXPECT_TRUE(f->txtCodiceIva->hasFocus());
    }
    prompter.clear();
    digita(f->txtCodiceIva, s("822"), f->txtDescrizioneArticolo);
    EXPECT_TRUE(prompter.shown.isEmpty()) << "a gift code reads its 0xx record";

    digita(f->txtContropartita, s("9999999"), f->txtDescrizioneArticolo);
    EXPECT_TRUE(Messaggio(prompter, 0, s("Codice errato o inesistente."), forms::vbExclamation,
                          f->Caption() + s(" - Contropartita")));
    prompter.clear();
    digita(f->txtContropartita, s("6001001"), f->txtDescrizioneArticolo);
    EXPECT_TRUE(prompter.shown.isEmpty());
}
