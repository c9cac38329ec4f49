// What leaving the article code proposes: price and discounts by last
// prices, the causal's rule and the list; VAT code; counter-account chain;
// commission; the second unit and its list, which never hides the field the
// focus goes to; the reader's Enter.
#include "PropostaArticolo.h"
#include "RigaDocumento.h"
#include "fixture.h"
#include "Utf8.h"
#include "support/CifreInVista.h"
#include <QListWidget>

using documents::Colonna;
using documents::RigaDocumento;

namespace {

class Proposta : public DocumentiTest {
protected:
    Proposta()
    {
        TestCompany::clearTable(s("Ultimi prezzi"));
        TestCompany::clearTable(s("Prezzi Di Listino"));
        esegui("UPDATE [Anagrafica Articoli] SET [Importo Ultimo Acquisto 1] = 3.2, [Contropartita ricavo] = '6001002', "
               "[Contropartita costo] = '7001002' WHERE [Codice Articolo] = 'VT0435TC'");
        esegui("UPDATE [Anagrafica Clienti] SET [ContrCostoRic] = '6001009' WHERE [Codice Cliente] = '000001'");
        TestCompany::addRow(s("Ultimi prezzi"), {{s("Tipo"), s("C")}, {s("Codice Cliente"), s("000001")},
                                                 {s("Codice Articolo"), s("VT0435TC")}, {s("Ultimo prezzo"), 4.48},
                                                 {s("Sconto 1 ultimo prezzo"), 5}, {s("Sconto 2 ultimo prezzo"), 2}});
    }
    static void esegui(const char *sql) { FunzioniComuni::Contesto().DbAzienda.Execute(s(sql)); }
    static void rigaListino(const char *articolo, double prezzo)
    {
        TestCompany::addRow(s("Prezzi Di Listino"), {{s("Codice Articolo"), s(articolo)}, {s("Numero Listino"), s("02")},
                                                     {s("Prezzo"), prezzo}, {s("Sconto 1"), 10}, {s("Sconto 2"), 3}});
    }
    static documents::ContestoProposta contesto(const char *regola = "N")
    {
        documents::ContestoProposta c;
        c.docVe = s("FATTURA");
        c.tipo = s("C");
        c.cliente = s("000001");
        c.listino = s("02");
        c.prezzoProposto = s(regola);
        return c;
    }
};

} // namespace

TEST_F(Proposta, PriceAndDiscountsByLastPricesTheCausalsRuleAndTheList)
{
    const struct {
        bool ultimi;        // the customer proposes its last prices
        const char *regola;
        bool listino;       // the article has a row in list 02
        double prezzo;
        std::optional<std::pair<double, double>> sconti;
    } casi[] = {
        {true, "N", false, 4.48, std::pair{5.0, 2.0}}, {true, "U", true, 4.48, std::pair{5.0, 2.0}},
        {true, "P", true, 4.48, std::pair{5.0, 2.0}},  {true, "P", false, 4.48, std::pair{5.0, 2.0}},
        {false, "N", true, 0, std::nullopt},           {false, "U", true, 3.2, std::nullopt},
        {false, "P", true, 5.1, std::pair{10.0, 3.0}}, {false, "P", false, 0, std::nullopt},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.ultimi ? "last prices, " : "") + c.regola + (c.listino ? ", list row" : ""));
        TestCompany::clearTable(s("Prezzi Di Listino"));
        if (c.listino)
            rigaListino("VT0435TC", 5.1);
        esegui(c.ultimi ? "UPDATE [Anagrafica Clienti] SET [Proposta ultimi prezzi] = True WHERE [Codice Cliente] = '000001'"
                        : "UPDATE [Anagrafica Clienti] SET [Proposta ultimi prezzi] = False WHERE [Codice Cliente] = '000001'");
        const auto p = documents::ProponiArticolo(s("VT0435TC"), contesto(c.regola));
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(p->prezzo, c.prezzo);
        EXPECT_EQ(p->sconti, c.sconti);
    }
    EXPECT_FALSE(documents::ProponiArticolo(s("NONCE"), contesto()));
}

TEST_F(Proposta, VatCodeCounterAccountCommissionAndMultiplier)
{
    documents::ContestoProposta c = contesto();
    auto p = documents::ProponiArticolo(s("VT0435TC"), c);
    EXPECT_EQ(p->codiceIva, s("022"));
    EXPECT_EQ(p->contropartita, s("6001009")) << "the customer's own account";
    EXPECT_EQ(p->moltiplicatore, s("200,000"));
    EXPECT_FALSE(p->provvigione);
    c.ivaCliente = s("010");
    EXPECT_EQ(documents::ProponiArticolo(s("VT0435TC"), c)->codiceIva, s("010"));
    EXPECT_EQ(documents::IvaFuoriMagazzino(c), s("010"));
    c.ivaCliente.clear();
    EXPECT_EQ(documents::IvaFuoriMagazzino(c), s("022")) << "-M without the customer's code: the company standard";

    const struct {
        const char *docVe, *cliente, *codice, *conto;
    } conti[] = {
        {"FATTURA", "000001", "VT0435TC", "6001009"}, {"FATTURA", "999999", "VT0435TC", "6001002"},
        {"ORDINE", "999999", "VT0435TC", "7001002"},  {"FATTURA", "999999", "-M", "6001001"},
        {"ORDINE", "999999", "-M", "7001001"},
    };
    for (const auto &k : conti) {
        c.docVe = s(k.docVe);
        c.cliente = s(k.cliente);
        EXPECT_EQ(documents::ProponiContropartita(s(k.codice), c), s(k.conto)) << k.docVe << " " << k.cliente << " " << k.codice;
    }

    // Agent 000001: bracket 2 gives 3%, bracket 3 gives 4%; the article's bracket is 2.
    c = contesto();
    c.gestioneProvvigioni = true;
    c.agente = s("000001");
    c.scaglioneCliente = s("3");
    EXPECT_DOUBLE_EQ(*documents::ProponiArticolo(s("VT0435TC"), c)->provvigione, 3);
    c.perCliente = true;
    EXPECT_DOUBLE_EQ(*documents::ProponiArticolo(s("VT0435TC"), c)->provvigione, 4);

    esegui("UPDATE [Anagrafica Articoli] SET [Moltiplicatore] = 0 WHERE [Codice Articolo] = 'VT0435TC'");
    EXPECT_EQ(documents::ProponiArticolo(s("VT0435TC"), c)->moltiplicatore, s("1"));
}

// The window: the second unit, the stock shown, an unknown code, the reader.
TEST_F(Proposta, LeavingTheCodeFillsTheEntryAndOffersTheSecondUnit)
{
    TestCompany::addRow(s("Anagrafica Articoli"),
                        {{s("Codice Articolo"), s("SCAT12")}, {s("Descrizione articolo"), s("Scatola da 12")},
                         {s("Unità di Misura"), s("CF")}, {s("Unità di Misura 2"), s("NR")}, {s("Moltiplicatore"), 12},
                         {s("Peso Netto"), 2.4}, {s("Peso Lordo"), 3.6}, {s("Volume"), 1.2}, {s("Codice Iva"), s("022")}});
    rigaListino("SCAT12", 120);
    frmDocumentiVendita *f = apri(s("FATTURA"));
    chiave(f, {}, s("601"));
    prompter.clear();
    f->PrezzoProposto = s("P");
    f->txtNumeroListino->setText(s("02"));
    f->AvvisaInesistenza = false;

    digita(f->txtCodiceArticolo, s("scat12"), f->txtDescrizioneArticolo);
    EXPECT_EQ(f->txtCodiceArticolo->text(), s("SCAT12"));
    EXPECT_EQ(f->txtDescrizioneArticolo->text(), s("Scatola da 12"));
    EXPECT_EQ(f->txtCodiceIva->text(), s("022"));
    EXPECT_EQ(f->txt1Sconto->text(), s("10,00"));
    EXPECT_TRUE(f->txtEsistenza->text().isEmpty()) << "no stock record";
    ASSERT_EQ(f->lstUnitaMisura->count(), 2);
    EXPECT_TRUE(f->lstUnitaMisura->isVisible());
    EXPECT_FALSE(f->txtUnitaMisura->isVisible());
    EXPECT_EQ(f->lstUnitaMisura->item(1)->text(), s("NR ") + s("12,000").leftJustified(14) + s("10").leftJustified(13)
                                                       + s("0,2").leftJustified(14) + s("0,3").leftJustified(14)
                                                       + s("0,1").leftJustified(14));
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("120,000"));
    EXPECT_EQ(f->MoltiplicatoreRigo, s("1"));
    f->lstUnitaMisura->setCurrentRow(1);
    EXPECT_EQ(f->txtUnitaMisura->text(), s("NR"));
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), s("10,000"));
    EXPECT_EQ(f->MoltiplicatoreRigo, s("12,000"));
    EXPECT_DOUBLE_EQ(f->PesoNettoUnitario, 0.2);

    digita(f->txtCodiceArticolo, s("NONCE"), f->txtDescrizioneArticolo);
    EXPECT_TRUE(Messaggio(prompter, 0, s("Codice non in archivio.\rPremere F4 per la lista degli articoli caricati."),
                          forms::vbExclamation, f->Caption()));
    EXPECT_EQ(f->txtCodiceArticolo->text(), s("NONCE"));
    EXPECT_TRUE(f->txtCodiceArticolo->hasFocus());

    // A stock record: on hand and available in 14 characters with the unit.
    digita(f->txtCodiceArticolo, s("ACCEND-ECO"), f->txtDescrizioneArticolo);
    EXPECT_EQ(f->txtEsistenza->text(), s("        40,000"));
    EXPECT_EQ(f->txtDisponibilità->text(), s("        40,000"));
}

// The list of the two units lies over the fields under the unit's place: in
// the rows of an invoice, a transport document and a commitment, the focus
// going to one of them (Tab from the amount to the commission) closes the
// list first, the unit field showing the unit chosen; Tab through the list
// chooses there and closes it behind.
TEST_F(Proposta, TheUnitListClosesBeforeTheFocusGoesUnderIt)
{
    for (const char *voce : {"mnuFatture", "mnuDDT", "mnuImpegnoCliente"}) {
        SCOPED_TRACE(voce);
        frmDocumentiVendita *f = daMenu(s(voce));
        ASSERT_TRUE(f);
        chiave(f, {}, s("601"));
        f->AvvisaInesistenza = false;
        prompter.clear();
        const auto coperto = [f](const QWidget *w) {
            return f->lstUnitaMisura->isVisible()
                   && QRect(f->lstUnitaMisura->mapToGlobal(QPoint(0, 0)), f->lstUnitaMisura->size())
                          .intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
        };

        // Through the list by Tab, the second unit chosen with the arrow.
        digita(f->txtCodiceArticolo, s("VT0435TC"), f->txtDescrizioneArticolo);
        ASSERT_TRUE(f->lstUnitaMisura->isVisible());
        if (f->txtDescrizioneArticolo2->isEnabled())
            tab(f->txtDescrizioneArticolo);
        tab(QApplication::focusWidget());
        ASSERT_EQ(QApplication::focusWidget(), f->lstUnitaMisura);
        QTest::keyClick(f->lstUnitaMisura, Qt::Key_Down);
        tab(f->lstUnitaMisura);
        EXPECT_FALSE(f->lstUnitaMisura->isVisible());
        EXPECT_TRUE(f->txtUnitaMisura->isVisible());
        EXPECT_EQ(f->txtUnitaMisura->text(), s("NR"));
        EXPECT_EQ(f->MoltiplicatoreRigo, s("200,000"));

        // The amount clicked with the list shown, then Tab: the commission
        // under the list takes the keys only once the list has gone.
        digita(f->txtCodiceArticolo, s("VT0435TC"), f->txtImporto->txtValuta());
        ASSERT_TRUE(f->lstUnitaMisura->isVisible());
        ASSERT_TRUE(coperto(f->txtPercProv)) << "the list lies over the commission";
        tab(f->txtImporto->txtValuta());
        QWidget *dopo = QApplication::focusWidget();
        ASSERT_TRUE(dopo);
        EXPECT_EQ(dopo, f->txtPercProv->isEnabled() ? static_cast<QWidget *>(f->txtPercProv) : dopo);
        EXPECT_FALSE(coperto(dopo)) << dopo->objectName().toStdString();
        EXPECT_EQ(f->txtUnitaMisura->text(), s("CF"));
        EXPECT_TRUE(f->txtUnitaMisura->isVisible());
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// The list of the units belongs to the row being typed: "Ripristina" on a
// new document, the entry emptied, takes it away, and the next document's
// unit field shows, empty, in its place.
TEST_F(Proposta, TheUnitListGoesWithTheDocumentRestored)
{
    frmDocumentiVendita *f = apri(s("FATTURA"));
    chiave(f, {}, s("601"));
    f->AvvisaInesistenza = false;
    prompter.clear();
    digita(f->txtCodiceArticolo, s("VT0435TC"), f->txtDescrizioneArticolo);
    ASSERT_TRUE(f->lstUnitaMisura->isVisible());
    prompter.answer(forms::vbYes);
    QTest::mouseClick(f->cmdRipristina, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u'|').toStdString();
    EXPECT_FALSE(f->lstUnitaMisura->isVisible());
    EXPECT_EQ(f->lstUnitaMisura->count(), 0);
    chiave(f, {}, s("602"));
    EXPECT_TRUE(f->txtUnitaMisura->isVisible());
    EXPECT_TRUE(f->txtUnitaMisura->text().isEmpty());
    EXPECT_FALSE(f->lstUnitaMisura->isVisible());
}

TEST_F(Proposta, EnterOnABarCodeAsksTheQuantityOrAddsTheRow)
{
    frmDocumentiVendita *f = apri(s("FATTURA"));
    chiave(f, {}, s("601"));
    prompter.clear();
    f->AvvisaInesistenza = false;
    f->RichiediQuantitaBarcode = true;
    entra(f->txtCodiceArticolo);
    QTest::keyClicks(f->txtCodiceArticolo, s("VT0435TC"));
    QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f->lstRigheDoc->count(), 0);
    EXPECT_TRUE(f->txtQuantita->txtValuta()->hasFocus());
    EXPECT_DOUBLE_EQ(MFC::ConvertiNumero(f->txtQuantita->Text()), 1);

    f->RichiediQuantitaBarcode = false;
    entra(f->txtCodiceArticolo);
    f->txtCodiceArticolo->clear();
    QTest::keyClicks(f->txtCodiceArticolo, s("VT0435TC"));
    QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(f->lstRigheDoc->count(), 1);
    EXPECT_EQ(RigaDocumento::Valore(f->RigheDocumento()[0], Colonna::Quantita), 1);
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty());
    EXPECT_TRUE(f->txtCodiceArticolo->hasFocus()) << "ready for the next article";

    f->txtCodiceArticolo->setText(s("NONCE"));
    QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Return);
    EXPECT_EQ(pannello(), s("Articolo inesistente."));
    EXPECT_EQ(f->lstRigheDoc->count(), 1);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The largest figures the entry shows, each whole in its box or list line:
// the stock and the availability of quantities past a hundred million and
// below zero, the factor and price of a second unit longer than their
// columns (a click gives back the very values), and the evaded quantity of a
// recalled row.
TEST_F(Proposta, TheStockTheUnitsAndTheEvadedQuantityShowTheirFiguresWhole)
{
    frmDocumentiVendita *f = apri(s("IMPEGNO"));
    chiave(f, {}, s("601"));
    f->AvvisaInesistenza = false;
    const int decimali = FunzioniComuni::Contesto().DecimaliQuantita;
    for (const double esistenza : {99999999.999, -99999999.999, 1234567890.125, 40.0}) {
        SCOPED_TRACE(esistenza);
        const double impegnato = 0.5;
        FunzioniComuni::Contesto().DbAzienda.Execute(
            s("UPDATE [Contabile Articoli] SET [Quantità Giacenza Iniziale] = ?, [Quantità Carichi] = 0, "
              "[Quantità altri Carichi] = 0, [Quantità Scarichi] = 0, [Quantità altri Scarichi] = 0, "
              "[Quantità Impegnato] = ?, [Quantità Ordinato] = 0 WHERE [Codice Articolo] = 'ACCEND-ECO'"),
            0, {esistenza, impegnato});
        digita(f->txtCodiceArticolo, s("ACCEND-ECO"), f->txtDescrizioneArticolo);
        EXPECT_TRUE(MostraIntera(*f->txtEsistenza, esistenza, decimali));
        EXPECT_TRUE(MostraIntera(*f->txtDisponibilità, esistenza - impegnato, decimali));
    }
    EXPECT_EQ(f->txtEsistenza->text(), s("        40,000")) << "an ordinary stock as before";

    // A second unit of a factor and a price longer than their columns.
    TestCompany::addRow(s("Anagrafica Articoli"),
                        {{s("Codice Articolo"), s("BANCALE")}, {s("Descrizione articolo"), s("Bancale")},
                         {s("Unità di Misura"), s("NR")}, {s("Unità di Misura 2"), s("PZ")},
                         {s("Moltiplicatore"), 1234567.125}, {s("Peso Netto"), 1234567.5}, {s("Codice Iva"), s("022")}});
    rigaListino("BANCALE", 99999999.99);
    f->PrezzoProposto = s("P");
    f->txtNumeroListino->setText(s("02"));
    digita(f->txtCodiceArticolo, s("BANCALE"), f->txtDescrizioneArticolo);
    ASSERT_EQ(f->lstUnitaMisura->count(), 2);
    const QString linea = f->lstUnitaMisura->item(1)->text();
    EXPECT_TRUE(linea.startsWith(s("PZ 1.234.567,125 "))) << linea.toStdString();
    EXPECT_TRUE(linea.contains(documents::TestoSemplice(99999999.99 / 1234567.125))) << linea.toStdString();
    EXPECT_TRUE(f->lstUnitaMisura->item(0)->text().contains(s(" 99999999,99 ")))
        << f->lstUnitaMisura->item(0)->text().toStdString();
    f->lstUnitaMisura->setCurrentRow(1);
    QApplication::processEvents();
    EXPECT_EQ(f->MoltiplicatoreRigo, s("1.234.567,125"));
    EXPECT_DOUBLE_EQ(f->PesoNettoUnitario, 1234567.5 / 1234567.125);
    EXPECT_EQ(f->txtPrezzoUnitario->Text(),
              FunzioniComuni::FormattaImportoValuta(99999999.99 / 1234567.125, f->txtCodValuta->text().trimmed(), true));
    f->lstUnitaMisura->setCurrentRow(0);
    QApplication::processEvents();
    EXPECT_EQ(f->MoltiplicatoreRigo, s("1"));
    EXPECT_EQ(f->txtPrezzoUnitario->Text(), FunzioniComuni::FormattaImportoValuta(99999999.99, f->txtCodValuta->text().trimmed(), true));

    // A recalled row evaded by the largest quantity its column holds.
    RigaDocumento r;
    r[Colonna::Codice] = s("ACCEND-ECO");
    r[Colonna::Descrizione] = s("Accendifuoco ecologico");
    r[Colonna::Quantita] = s("99.999.999,999");
    r[Colonna::QuantitaEvasa] = s("99.999.999,999");
    f->setRigheDocumento({r.Linea()});
    f->lstRigheDoc->setCurrentRow(0);
    QTest::mouseDClick(f->lstRigheDoc->viewport(), Qt::LeftButton, {}, f->lstRigheDoc->visualItemRect(f->lstRigheDoc->item(0)).center());
    QApplication::processEvents();
    EXPECT_TRUE(MostraIntera(*f->txtQtaEvasa, 99999999.999, decimali));
    f->setModificato(false);
}
