// The counterparty of a document and the fields that take their defaults from
// it: typing or looking up the code, what is copied, the destination and the
// address for correspondence, bank and agency, price list, zone and sub-zone,
// the customer's VAT code, the currency lock, the notes, clearing.
#include "fixture.h"
#include "frmNote.h"
#include "support/PrompterConAzione.h"
#include "support/SalvataggioAltrove.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Tests drive the real window through focus and keys and read the result back from its widgets.
// The base fixture supplies what they share: prompter holds the messages shown, ricerca holds the
// answers queued for the lists and a record of each list call, and db is the archive the tests
// alter. The customer and supplier codes used throughout are records of the demonstration data, so
// changing those records breaks the expected texts here.
class Controparte : public DocumentiTest {
protected:
    // A window of that type with a new document begun: data entry.
    frmDocumentiVendita *documento(const QString &docVe)
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, QStringLiteral("501"));
        // The check is EXPECT and not ASSERT because a fatal assertion needs a function returning
        // void, and this one returns the window.
        EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
        // Messages from the opening are dropped, so index 0 in a later Messaggio call is the first
        // message raised by the test itself.
        prompter.clear();
        return f;
    }
};

} // namespace

// Covers the whole chain that leaving the code starts for an immediate invoice: the customer's own
// data, then the descriptions that the payment and agent handlers look up, then the fields that
// depend on the document type.
TEST_F(Controparte, ACodeIsPaddedAndFillsTheHeader)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    entra(f->txtCodiceCliente);
    EXPECT_EQ(pannello(), QStringLiteral(" Digitare il codice del cliente.  (F4 = Lista) (F5 = Esegue programma)"));
    // The third argument is the field the focus moves to. The code is looked up on leaving its
    // field, so without that move nothing would be filled. The text "1" is padded to six digits,
    // "000001", before the lookup.
    digita(f->txtCodiceCliente, QStringLiteral("1"), f->txtRagioneSociale);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(f->txtCodiceCliente->text(), QStringLiteral("000001"));
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Elettroforniture Lombarde S.p.A."));
    EXPECT_EQ(f->txtIndirizzo->text(), QStringLiteral("Viale Fulvio Testi, 223"));
    EXPECT_EQ(f->txtLocalità->text(), QStringLiteral("Milano"));
    EXPECT_EQ(f->txtPI->text(), QStringLiteral("92922390965"));
    EXPECT_EQ(f->txtScontoCliente->text(), QStringLiteral("5,00"));
    EXPECT_FALSE(f->chkPersonaFisica->isChecked());
    EXPECT_TRUE(f->chkAddebitoSpese->isChecked());
    EXPECT_EQ(f->txtAnnota->text(), QStringLiteral("Consegna al magazzino di Sesto S.G. ore 8-12"));
    EXPECT_EQ(f->txtCodicePagamento->text(), QStringLiteral("007"));
    EXPECT_EQ(f->txtDesPagamento->text(), QStringLiteral("Ric. bancaria 30/60/90 gg f.m.")) << "the payment's leave handler ran";
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), QStringLiteral("9,00")) << "charged collection expenses";
    EXPECT_EQ(f->txtCodiceBanca->text(), QStringLiteral("03069"));
    EXPECT_EQ(f->txtDescrizioneBanca->text(), QStringLiteral("Intesa Sanpaolo"));
    EXPECT_EQ(f->txtCodiceZona->text(), QStringLiteral("01"));
    EXPECT_EQ(f->txtDescrizioneSottozona->text(), QStringLiteral("Lombardia"));
    EXPECT_EQ(f->txtCodAgente->text(), QStringLiteral("000001"));
    EXPECT_EQ(f->txtRagAgente->text(), QStringLiteral("Rossi Marco")) << "the agent's leave handler ran";
    EXPECT_EQ(f->cmbCalcoloProvv->currentIndex(), 1) << "per customer";
    // Credit limit and balance are compared as formatted text, with a point for thousands and a
    // comma for decimals, so a change of number format fails here too.
    EXPECT_EQ(f->txtFido->text(), QStringLiteral("50.000,00"));
    EXPECT_EQ(f->txtSaldo->text(), QStringLiteral("2.440,00")) << "the two open maturities of the demonstration";
    // An immediate invoice has no destination: none proposed, no transport data.
    EXPECT_EQ(f->txtCodDest->text(), QString());
    EXPECT_EQ(f->txtCodAspettoBeni->text(), QString());
    EXPECT_EQ(f->txtCodRec->text(), QStringLiteral("03")) << "the first address for correspondence";
    EXPECT_EQ(f->txtIndirizzoRec->text(), QStringLiteral("Casella Postale 1145"));
    // Filling the header from the counterparty counts as an edit, so the window must report
    // unsaved changes.
    EXPECT_TRUE(f->Modificato());
}

// The same customer as in the immediate invoice, here with a document type that carries goods:
// destination, appearance of the goods and carrier are now proposed as well.
TEST_F(Controparte, AnAccompanyingInvoiceTakesTheDestinationAndTheTransportData)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA ACCOMPAGNATORIA"));
    digita(f->txtCodiceCliente, QStringLiteral("000001"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtCodDest->text(), QStringLiteral("01"));
    EXPECT_EQ(f->txtIndirizzoDest->text(), QStringLiteral("Via Pisa, 250"));
    EXPECT_EQ(f->txtLocalitàDest->text(), QStringLiteral("Sesto San Giovanni"));
    EXPECT_EQ(f->txtCodAspettoBeni->text(), QStringLiteral("01"));
    EXPECT_EQ(f->txtCodVettore->text(), QStringLiteral("000008"));

    // A code of an address for correspondence is accepted as a destination.
    digita(f->txtCodDest, QStringLiteral("3"), f->txtIndirizzoDest);
    // Destination codes are padded to two digits, so "3" becomes "03". That is the record the
    // header proposes as the address for correspondence, and its street now shows in the
    // destination fields.
    EXPECT_EQ(f->txtCodDest->text(), QStringLiteral("03"));
    EXPECT_EQ(f->txtIndirizzoDest->text(), QStringLiteral("Casella Postale 1145"));
    // Code "09" is not on file for this customer. The refusal puts the focus back in the field and
    // leaves the street of "03" in place, because the address is replaced only once a record has
    // been found.
    digita(f->txtCodDest, QStringLiteral("9"), f->txtIndirizzoDest);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice non in archivio."), forms::vbExclamation,
                          QStringLiteral("Fattura accompagnatoria - Codice sede/destin.")));
    EXPECT_TRUE(f->txtCodDest->hasFocus());
    EXPECT_EQ(f->txtIndirizzoDest->text(), QStringLiteral("Casella Postale 1145")) << "nothing else changes";
    // A valid code typed straight after a refusal must go through and replace the address, which
    // shows that the refusal leaves no state behind that blocks the field.
    digita(f->txtCodDest, QStringLiteral("2"), f->txtIndirizzoDest);
    EXPECT_EQ(f->txtIndirizzoDest->text(), QStringLiteral("Via Melchiorre Gioia, 8"));

    // A customer without destinations leaves both empty.
    digita(f->txtCodiceCliente, QStringLiteral("2"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtCodDest->text(), QString());
    EXPECT_EQ(f->txtIndirizzoDest->text(), QString());
    EXPECT_EQ(f->txtCodRec->text(), QString());
}

// Follows one code field through the ways its list can end, on two document types. The causal
// decides which registry is searched, "C" for customers and "F" for suppliers.
TEST_F(Controparte, TextWithLettersSearchesTheRegistryOfTheCausalsKind)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    // Answers are queued before the action that opens the list, and each list call takes the next
    // one.
    ricerca->risposte << QStringLiteral("000003");
    digita(f->txtCodiceCliente, QStringLiteral("ROSSI"), f->txtRagioneSociale);
    // The size is asserted fatally because the lines below index chiamate[0], which must exist.
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4CliFor"));
    EXPECT_EQ(ricerca->chiamate[0].testo, QStringLiteral("ROSSI"));
    EXPECT_EQ(ricerca->chiamate[0].tipo, QStringLiteral("C"));
    EXPECT_EQ(ricerca->chiamate[0].nomeDBase, FunzioniComuni::Contesto().FileArchivioAzienda);
    EXPECT_TRUE(ricerca->chiamate[0].inCorso);
    EXPECT_EQ(f->txtCodiceCliente->text(), QStringLiteral("000003"));
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Ferramenta Gatti di Gatti Paolo"));
    EXPECT_TRUE(f->chkPersonaFisica->isChecked());
    // After a choice from the list the focus is back in the code field, even though the typing was
    // meant to leave it for the name.
    EXPECT_TRUE(f->txtCodiceCliente->hasFocus());

    // A list closed without a choice leaves the code and what depends on it
    // as they were; one confirmed on no row empties them.
    const auto intestazione = [f] {
        return QStringList{f->txtCodiceCliente->text(), f->txtRagioneSociale->text(), f->txtCodicePagamento->text(),
                           f->txtSpeseDiIncasso->Text()};
    };
    const QStringList prima = intestazione();
    ricerca->risposte << RicercaFinta::Chiusa;
    QTest::keyClick(f->txtCodiceCliente, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(intestazione(), prima);
    EXPECT_TRUE(f->txtCodiceCliente->hasFocus());
    // Nothing is queued for this second F4, so the list comes back confirmed with no row. The
    // code, name and payment become empty, while the collection expenses go to "0" because that
    // field holds a number.
    QTest::keyClick(f->txtCodiceCliente, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(intestazione(), (QStringList{QString(), QString(), QString(), QStringLiteral("0")}));

    // A supplier's order: the suppliers' list and registry.
    frmDocumentiVendita *o = documento(QStringLiteral("ORDINE"));
    EXPECT_EQ(o->lblCliFo->text(), QStringLiteral("Fornitore"));
    ricerca->risposte << QString();
    QTest::mouseClick(o->lblCliFo, Qt::LeftButton);
    QApplication::processEvents();
    // Three calls came from the invoice (the search for ROSSI and two F4 keys) and the fourth from
    // the click on the label, so the supplier's call is at index 3.
    ASSERT_EQ(ricerca->chiamate.size(), 4);
    EXPECT_EQ(ricerca->chiamate[3].tipo, QStringLiteral("F"));
    digita(o->txtCodiceCliente, QStringLiteral("99"), o->txtRagioneSociale);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice Fornitore non in archivio."), forms::vbExclamation,
                          QStringLiteral("Ordine a fornitore")));
    EXPECT_TRUE(o->txtCodiceCliente->hasFocus());
    // Code 4 is read from the suppliers' registry, and the address for correspondence comes from
    // the supplier's records as well.
    digita(o->txtCodiceCliente, QStringLiteral("4"), o->txtRagioneSociale);
    EXPECT_EQ(o->txtRagioneSociale->text(), QStringLiteral("Automazioni Torinesi S.p.A."));
    EXPECT_EQ(o->txtCodRec->text(), QStringLiteral("01"));
    EXPECT_EQ(o->txtIndirizzoRec->text(), QStringLiteral("Corso Susa, 299"));
}

TEST_F(Controparte, F5OpensTheRegistryOfTheCausalsKind)
{
    // A plain form is registered under the registry's name so that F5 has a window to open. The
    // menu has to be refreshed afterwards, since F5 depends on the menu item being on.
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaClienti"),
                            [] { return new forms::Form(QStringLiteral("frmAnagraficaClienti")); });
    kestro().AggiornaVoci();
    frmDocumentiVendita *o = documento(QStringLiteral("ORDINE"));
    entra(o->txtCodiceCliente);
    QTest::keyClick(o->txtCodiceCliente, Qt::Key_F5);
    QApplication::processEvents();
    forms::Form *registro = forms::TrovaForm(QStringLiteral("frmAnagraficaClienti"));
    ASSERT_TRUE(registro);
    // The registry window serves both kinds of counterparty. The document passes it the kind
    // through this property, "F" for a supplier's order.
    EXPECT_EQ(registro->property("TipoForm").toString(), QStringLiteral("F"));
    // The window is unloaded before its registration is withdrawn. Registering an empty function
    // takes the entry away again, and the second refresh turns the menu item off, so the next
    // tests do not find a registry left by this one.
    registro->Unload();
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaClienti"), {});
    kestro().AggiornaVoci();

    // A registry that is not there yet: its menu item is off and F5 opens nothing.
    entra(o->txtCodicePagamento);
    QTest::keyClick(o->txtCodicePagamento, Qt::Key_F5);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(forms::Forms().size(), 2) << "the document and the notes";
}

// F5 on a counterparty code not on file: the registry opens in front with no
// refusal on the way; back in the document, leaving the code refuses it once.
TEST_F(Controparte, F5OnACodeNotOnFileOpensTheRegistryAndTheCodeIsCheckedWhenLeft)
{
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaClienti"),
                            [] { return new forms::Form(QStringLiteral("frmAnagraficaClienti")); });
    kestro().AggiornaVoci();
    frmDocumentiVendita *o = documento(QStringLiteral("ORDINE"));
    entra(o->txtCodiceCliente);
    // The keys are sent directly and the focus stays in the field. Moving on, as digita does,
    // would run the check at once, and the test needs a code that is typed but not yet checked
    // when F5 is pressed.
    QTest::keyClicks(o->txtCodiceCliente, QStringLiteral("99"));
    prompter.clear();
    QTest::keyClick(o->txtCodiceCliente, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    forms::Form *registro = forms::TrovaForm(QStringLiteral("frmAnagraficaClienti"));
    ASSERT_TRUE(registro);
    ASSERT_NE(kestro().AreaFigli()->activeSubWindow(), nullptr);
    // It is not enough for the registry to exist: it must be the active window, in front of the
    // document it was opened from.
    EXPECT_EQ(kestro().AreaFigli()->activeSubWindow()->widget(), registro);
    registro->Unload();
    QApplication::processEvents();
    EXPECT_TRUE(o->txtCodiceCliente->hasFocus());
    // The text is still "99" and not "000099", which shows that neither the padding nor the lookup
    // has run on the way to the registry and back.
    EXPECT_EQ(o->txtCodiceCliente->text(), QStringLiteral("99"));
    QTest::keyClick(o->txtCodiceCliente, Qt::Key_Tab);
    QApplication::processEvents();
    // The whole list of prompts is compared, so a second refusal would fail the test just as a
    // missing one would.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice Fornitore non in archivio.")});
    EXPECT_TRUE(o->txtCodiceCliente->hasFocus());
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaClienti"), {});
    kestro().AggiornaVoci();
}

TEST_F(Controparte, LeavingTheSameCodeKeepsWhatTheUserChanged)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    // Customer 000001 proposes a discount of 5,00. The user replaces it with 12, and the text is
    // selected first so that the new digits take its place and are not added to it.
    digita(f->txtCodiceCliente, QStringLiteral("1"), f->txtScontoCliente);
    f->txtScontoCliente->selectAll();
    QTest::keyClicks(f->txtScontoCliente, QStringLiteral("12"));
    // The code field is entered and left with its text unchanged. The customer's defaults must not
    // be copied again, or the 12,00 typed by hand would go back to 5,00.
    entra(f->txtCodiceCliente);
    entra(f->txtRagioneSociale);
    EXPECT_EQ(f->txtScontoCliente->text(), QStringLiteral("12,00"));
    // A different code does copy the defaults, so the typed discount gives way to the 3,00 of
    // customer 000002.
    digita(f->txtCodiceCliente, QStringLiteral("2"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtScontoCliente->text(), QStringLiteral("3,00"));

    // A code that is not there changes nothing, and is read again next time.
    digita(f->txtCodiceCliente, QStringLiteral("77"), f->txtRagioneSociale);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice Cliente non in archivio."), forms::vbExclamation,
                          QStringLiteral("Fattura immediata")));
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Termoidraulica Brianza S.r.l."));
    ASSERT_TRUE(f->txtCodiceCliente->hasFocus());
    // A refused code must not be remembered as the last one accepted. If it were, leaving the
    // field a second time would look like no change and the wrong code would stay in the document
    // unnoticed.
    entra(f->txtRagioneSociale);
    EXPECT_EQ(prompter.shown.size(), 2) << "the same wrong code is checked again";
}

// The sub-agent's bracket the counterparty gives: as stored, "0" when it is
// empty and the sub-agent is found or empty, empty when the sub-agent is not
// in the archive; written once, not emptied first and then set to "0".
TEST_F(Controparte, TheSubAgentsBracketIsWrittenOnce)
{
    // The first two columns are SQL literals, quotes included, because they go straight into the
    // UPDATE. Then come the bracket shown beforehand, the one expected, the number of text
    // changes, and whether a message is due. In the second row "7" becomes "0" in one change; in
    // the first "0" stays "0", which counts as none.
    const struct {
        const char *subagente, *scaglione, *prima, *atteso;
        int scritture;
        bool messaggio;
    } casi[] = {
        {"'000003'", "NULL", "0", "0", 0, false}, {"'000003'", "NULL", "7", "0", 1, false},
        {"'000003'", "'5'", "0", "5", 1, false},  {"NULL", "'5'", "7", "0", 2, false},
        {"'000099'", "NULL", "0", "", 1, true},   // last: the focus stays on the sub-agent
    };
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    for (const auto &c : casi) {
        db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [Cod SubAgente] = %1, [Scaglione provvigioni subagente] = %2 "
                                  "WHERE [Codice Cliente] = '000001'")
                       .arg(QLatin1String(c.subagente), QLatin1String(c.scaglione)));
        // Going through customer 000002 makes 000001 a changed code again, otherwise its record
        // would not be read a second time and the values just stored would not be seen.
        digita(f->txtCodiceCliente, QStringLiteral("2"), f->txtRagioneSociale);
        f->txtScaglioneSubagente->setText(QString::fromUtf8(c.prima));
        prompter.clear();
        // The spy is created after the starting value is set, so it counts only what customer
        // 000001 causes. QLineEdit emits textChanged only when the text differs, which is why an
        // equal value adds nothing.
        QSignalSpy scritture(f->txtScaglioneSubagente, &QLineEdit::textChanged);
        digita(f->txtCodiceCliente, QStringLiteral("1"), f->txtRagioneSociale);
        EXPECT_EQ(f->txtScaglioneSubagente->text(), QString::fromUtf8(c.atteso)) << c.subagente << c.scaglione << c.prima;
        EXPECT_EQ(scritture.count(), c.scritture) << c.subagente << c.scaglione << c.prima;
        if (c.messaggio)
            EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice Subagente non in archivio!"), forms::vbExclamation,
                                  QStringLiteral("Fattura immediata")));
        else
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    }
}

TEST_F(Controparte, EmptyingTheCodeClearsTheHeader)
{
    // A delivery note is used because it also has a destination and transport data, so there is
    // more to clear than on an immediate invoice.
    frmDocumentiVendita *f = documento(QStringLiteral("DDT"));
    digita(f->txtCodiceCliente, QStringLiteral("1"), f->txtRagioneSociale);
    // The commission bracket is given a value by hand, so that finding it empty later proves it
    // was cleared.
    f->txtScaglioneProvv->setText(QStringLiteral("3"));
    ASSERT_FALSE(f->txtCodDest->text().isEmpty());
    digita(f->txtCodiceCliente, QString(), f->txtRagioneSociale);
    // Each field is joined to the counterparty code before the comparison, so both must be empty,
    // and the object name tells which field failed.
    for (QLineEdit *e : {f->txtRagioneSociale, f->txtIndirizzo, f->txtPI, f->txtScontoCliente, f->txtCodicePagamento,
                         f->txtDesPagamento, f->txtCodiceBanca, f->txtDescrizioneBanca, f->txtCodiceAgenzia,
                         f->txtCodiceZona, f->txtDescrizioneZona, f->txtCodiceSottozona, f->txtCodAgente,
                         f->txtRagAgente, f->txtCodSubagente, f->txtCodDest, f->txtIndirizzoDest, f->txtCodRec,
                         f->txtAnnota, f->txtCodAspettoBeni, f->txtDesAspettoBeni, f->txtCodVettore, f->txtRagVettore,
                         f->txtCodValuta})
        EXPECT_EQ(f->txtCodiceCliente->text() + e->text(), QString()) << e->objectName().toStdString();
    // Not every field is cleared to empty text: the sub-agent's bracket and the collection
    // expenses go to "0", while the customer's own bracket becomes empty.
    EXPECT_EQ(f->txtScaglioneSubagente->text(), QStringLiteral("0"));
    EXPECT_EQ(f->txtScaglioneProvv->text(), QString()) << "the customer's commission bracket goes with him and his agent";
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), QStringLiteral("0"));
    EXPECT_EQ(f->txtFido->text(), QString());
    EXPECT_FALSE(f->chkAddebitoSpese->isChecked());
    // Fields that make sense only with a payment or an agent are disabled once those are gone.
    EXPECT_FALSE(f->txtInizioScadenza->isEnabled());
    EXPECT_FALSE(f->txtCodSubagente->isEnabled());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Controparte, AListInTheCustomersCurrencyLocksTheCurrency)
{
    // List 03 and customer 000007 get the same currency, which is the case that locks the field.
    // Customer 000008 has that currency too but uses list 02, which has none, so the lock depends
    // on the list and not on the customer alone.
    db.Execute(QStringLiteral("UPDATE [Anagrafica Listini] SET [Codice valuta] = '03' WHERE [Numero Listino] = '03'"));
    db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [Numero Listino] = '03', [Descrizione Listino] = 'GRANDI', "
                              "[Codice valuta] = '03' WHERE [Codice Cliente] = '000007'"));
    db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [Numero Listino] = '02', [Codice valuta] = '03' "
                              "WHERE [Codice Cliente] = '000008'"));
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    digita(f->txtCodiceCliente, QStringLiteral("7"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtNumeroListino->text(), QStringLiteral("03"));
    EXPECT_EQ(f->txtDescrizioneListino->text(), QStringLiteral("GRANDI")) << "the customer's own copy";
    EXPECT_EQ(f->txtCodValuta->text(), QStringLiteral("03"));
    // The lock disables both the field and its label, and the currency code stays readable in the
    // disabled field.
    EXPECT_FALSE(f->txtCodValuta->isEnabled());
    EXPECT_FALSE(f->lblValuta->isEnabled());
    EXPECT_EQ(f->txtCodValuta->text(), QStringLiteral("03")) << "text kept";
    // A list without a currency frees it.
    digita(f->txtCodiceCliente, QStringLiteral("8"), f->txtRagioneSociale);
    // The customer is changed while the currency is still locked, so this checks that the lock is
    // released and not just that it is absent in a new document.
    EXPECT_TRUE(f->txtCodValuta->isEnabled());
    EXPECT_TRUE(f->lblValuta->isEnabled());
}

TEST_F(Controparte, ThePriceListFieldReadsTheList)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    // Asserted first because a disabled field takes neither focus nor keys, and the rest of the
    // test would fail for an unrelated reason.
    ASSERT_TRUE(f->txtNumeroListino->isEnabled()) << "the invoice causal proposes list prices";
    entra(f->txtNumeroListino);
    EXPECT_EQ(pannello(), QStringLiteral(" Numero di listino da utilizzare (F4 = Lista) (F5 = Esegue programma)"));
    digita(f->txtNumeroListino, QStringLiteral("2"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtNumeroListino->text(), QStringLiteral("02"));
    EXPECT_EQ(f->txtDescrizioneListino->text(), QStringLiteral("LISTINO RIVENDITORI"));
    digita(f->txtNumeroListino, QStringLiteral("9"), f->txtRagioneSociale);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice listino non in archivio."), forms::vbExclamation,
                          QStringLiteral("Fattura immediata")));
    // The refusal keeps the focus in the field, and the F4 sent next relies on that to reach the
    // right widget.
    EXPECT_TRUE(f->txtNumeroListino->hasFocus());
    ricerca->risposte << QStringLiteral("01");
    QTest::keyClick(f->txtNumeroListino, Qt::Key_F4);
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4Listini"));
    EXPECT_EQ(ricerca->chiamate[0].tipo, QStringLiteral("L"));
    // A choice from the list fills the description at once, without the field having to be left.
    EXPECT_EQ(f->txtDescrizioneListino->text(), QStringLiteral("LISTINO PUBBLICO IVA INCLUSA"));
}

TEST_F(Controparte, BankAndZoneListsFillBothTheirFields)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    // Three answers are used up in order: a bank with its agency, a zone with its sub-zone, and a
    // zone alone. Where there are two codes a space parts them, so "05034 11701" fills bank 05034
    // and agency 11701.
    ricerca->risposte << QStringLiteral("05034 11701") << QStringLiteral("01 002") << QStringLiteral("03");
    entra(f->txtCodiceAgenzia);
    QTest::keyClick(f->txtCodiceAgenzia, Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4Banche"));
    EXPECT_EQ(f->txtCodiceBanca->text(), QStringLiteral("05034"));
    EXPECT_EQ(f->txtDescrizioneBanca->text(), QStringLiteral("Banco BPM"));
    EXPECT_EQ(f->txtCodiceAgenzia->text(), QStringLiteral("11701"));
    EXPECT_EQ(f->txtDescrizioneAgenzia->text(), QStringLiteral("Verona Sede"));
    // The list was opened from the agency, but the focus ends in the bank, the first of the two
    // fields it fills.
    EXPECT_TRUE(f->txtCodiceBanca->hasFocus());
    EXPECT_TRUE(prompter.shown.isEmpty());

    QTest::mouseClick(f->lblZona, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ricerca->chiamate[1].metodo, QStringLiteral("F4Zone"));
    EXPECT_EQ(f->txtCodiceZona->text(), QStringLiteral("01"));
    EXPECT_EQ(f->txtDescrizioneZona->text(), QStringLiteral("Nord-Ovest"));
    EXPECT_EQ(f->txtCodiceSottozona->text(), QStringLiteral("002"));
    EXPECT_EQ(f->txtDescrizioneSottozona->text(), QStringLiteral("Piemonte"));
    EXPECT_TRUE(f->txtCodiceZona->hasFocus());
    QTest::keyClick(f->txtCodiceZona, Qt::Key_F4);
    EXPECT_EQ(f->txtCodiceZona->text(), QStringLiteral("03"));
    // The answer "03" has no second part, so sub-zone 002 from the previous choice must go: it
    // belonged to zone 01.
    EXPECT_EQ(f->txtCodiceSottozona->text(), QString()) << "a zone without a sub-zone";
    EXPECT_EQ(f->txtDescrizioneSottozona->text(), QString());
    EXPECT_TRUE(prompter.shown.isEmpty());

    // These fields do not send letters to the list: they are checked as typed.
    digita(f->txtCodiceZona, QStringLiteral("nx"), f->txtRagioneSociale);
    // The count stays at the three earlier calls, so the letters opened no list. They are turned
    // to capitals and looked up as the code "NX".
    EXPECT_EQ(ricerca->chiamate.size(), 3);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice zona non in archivio."), forms::vbExclamation,
                          QStringLiteral("Fattura immediata - Codice zona")));
    EXPECT_EQ(f->txtCodiceZona->text(), QStringLiteral("NX"));
    digita(f->txtCodiceZona, QStringLiteral("2"), f->txtRagioneSociale);
    EXPECT_EQ(prompter.shown.size(), 2) << "a zone is not padded";
    // Zone 02 has to be accepted first, as the sub-zone is checked next. The refused sub-zone is
    // emptied, while a refused zone keeps its text. Its message is at index 2, after the two for
    // the zone.
    digita(f->txtCodiceZona, QStringLiteral("02"), f->txtCodiceSottozona);
    digita(f->txtCodiceSottozona, QStringLiteral("9"), f->txtRagioneSociale);
    ASSERT_TRUE(Messaggio(prompter, 2, QStringLiteral("CODICE SOTTOZONA CLIENTE non in archivio!"), forms::vbExclamation,
                          QStringLiteral("Fattura immediata - Sottozona")));
    EXPECT_EQ(f->txtCodiceSottozona->text(), QString());
    // Unlike a zone, a bank code is padded, to five digits: "3069" becomes "03069".
    digita(f->txtCodiceBanca, QStringLiteral("3069"), f->txtCodiceAgenzia);
    EXPECT_EQ(f->txtCodiceBanca->text(), QStringLiteral("03069"));
    EXPECT_EQ(f->txtDescrizioneBanca->text(), QStringLiteral("Intesa Sanpaolo"));
    // Agency 11701 was found earlier under bank 05034, but the bank is now 03069. The same code is
    // refused and emptied, because an agency is valid only together with its bank.
    digita(f->txtCodiceAgenzia, QStringLiteral("11701"), f->txtRagioneSociale);
    ASSERT_TRUE(Messaggio(prompter, 3, QStringLiteral("Codice agenzia non in archivio."), forms::vbExclamation,
                          QStringLiteral("Fattura immediata")));
    EXPECT_EQ(f->txtCodiceAgenzia->text(), QString());
    entra(f->txtCodiceBanca);
    QTest::keyClicks(f->txtCodiceBanca, QStringLiteral("a"));
    EXPECT_EQ(f->txtCodiceBanca->text(), QStringLiteral("03069")) << "digits only";
}

TEST_F(Controparte, TheCustomersVatCodeIsOptionalButMustExist)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    entra(f->txtCodiceIvaCliente);
    EXPECT_EQ(pannello(), QStringLiteral(
                              "CAMPO NON OBBLIGATORIO: Codice IVA associato al cliente   (F4 = Lista) (F5 = Esegue programma)"));
    // Leaving the field empty raises no message, which the check on prompter a few lines below
    // confirms together with the valid code.
    digita(f->txtCodiceIvaCliente, QString(), f->txtRagioneSociale);
    digita(f->txtCodiceIvaCliente, QStringLiteral("22"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtCodiceIvaCliente->text(), QStringLiteral("022"));
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The code is padded to three digits before the lookup, so the refused text stays in the field
    // as "007" and not as it was typed.
    digita(f->txtCodiceIvaCliente, QStringLiteral("7"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtCodiceIvaCliente->text(), QStringLiteral("007"));
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice inesistente."), forms::vbExclamation,
                          QStringLiteral("Fattura immediata - Codice IVA cliente")));
    EXPECT_TRUE(f->txtCodiceIvaCliente->hasFocus());
}

TEST_F(Controparte, TheNotesOpenUnlessALoaderFillsTheWindow)
{
    // The window is looked up again at each use, because it may not exist yet or may have gone
    // since the last check. The result can be null, hence the assertions before it is used.
    auto note = [] { return static_cast<frmNote *>(forms::TrovaForm(QStringLiteral("frmNote"))); };
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    digita(f->txtCodiceCliente, QStringLiteral("5"), f->txtRagioneSociale);
    ASSERT_TRUE(note());
    EXPECT_TRUE(note()->isVisible());
    EXPECT_EQ(note()->txtNote->toPlainText(), QStringLiteral("Verificare fido prima di evadere gli ordini"));
    EXPECT_EQ(note()->NomeArchivio, QStringLiteral("Anagrafica Clienti"));
    // The notes window is told the archive and the padded code its text belongs to.
    EXPECT_EQ(note()->Controparte, QStringLiteral("000005"));
    // A counterparty without notes: no notes window.
    digita(f->txtCodiceCliente, QStringLiteral("4"), f->txtRagioneSociale);
    // Either outcome will do here, no window at all or a hidden one: what matters is that the
    // notes of customer 000005 are no longer in view.
    EXPECT_TRUE(!note() || !note()->isVisible());
    // The next one with notes shows them again.
    digita(f->txtCodiceCliente, QStringLiteral("5"), f->txtRagioneSociale);
    ASSERT_TRUE(note());
    EXPECT_TRUE(note()->isVisible());
    digita(f->txtCodiceCliente, QString(), f->txtRagioneSociale);
    EXPECT_FALSE(note()->isVisible()) << "clearing the counterparty hides them";

    // With this flag set, the header is still filled from the counterparty but the notes stay
    // closed. The code was empty just before, so typing 5 counts as a change and the record really
    // is read.
    f->CaricamentoDaDdT = true;
    digita(f->txtCodiceCliente, QStringLiteral("5"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Edilcasa Genova S.r.l."));
    EXPECT_TRUE(!note() || !note()->isVisible());
    f->CaricamentoDaDdT = false;
}

TEST_F(Controparte, TheFirstDestinationOfEachKind)
{
    // Columns are the kind of registry, the code, the kind of record and the first destination
    // expected. Customer 000001 gives "01" for "D" and "03" for "S", so the kinds are numbered
    // together but searched apart. Supplier 000001 gives nothing although the customer with that
    // code has a destination. Blanks around the code are ignored, and an empty code gives an empty
    // result.
    const struct {
        const char *tipo, *codice, *record, *prima;
    } casi[] = {
        {"C", "000001", "D", "01"}, {"C", "000001", "S", "03"}, {"C", " 000001 ", "D", "01"},
        {"F", "000004", "S", "01"}, {"F", "000004", "D", ""},   {"C", "000002", "D", ""},
        {"C", "", "D", ""},         {"F", "000001", "D", ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(frmDocumentiVendita::GetPrimaDestinazione(QString::fromUtf8(c.tipo), QString::fromUtf8(c.codice),
                                                            QString::fromUtf8(c.record)),
                  QString::fromUtf8(c.prima))
            << c.tipo << c.codice << c.record;
}

// The destination and the address for correspondence the counterparty
// proposes show their records: for each customer in turn (a Null field
// empty), and as another station left them when it saved while the leave
// waited for its user with a question.
TEST_F(Controparte, TheProposedDestinationsShowTheirRecordsAsTheyStand)
{
    // The other station's save is only prepared here, and runs when esegui is called. It changes
    // the street and sets the town to Null, so both a new value and an emptied one can be
    // recognised later.
    SalvataggioAltrove altra({QStringLiteral("UPDATE Destinazioni SET Indirizzo = 'Via Nuova, 1', [Località] = NULL "
                                             "WHERE [Codice anagrafico] = '000001' AND [Codice destinazione] = '01'")});
    // The connection is taken from the context again after the other station has been set up, so
    // the statements below use the one the application holds now.
    db = FunzioniComuni::Contesto().DbAzienda;
    db.Execute(QStringLiteral("UPDATE Destinazioni SET Provincia = NULL WHERE [Codice anagrafico] = '000012'"));
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA ACCOMPAGNATORIA"));
    // Joins the ten address fields with bars, five for the destination and five for
    // correspondence. A customer with neither gives nine bars and nothing else.
    const auto sedi = [f] {
        QStringList t;
        for (QLineEdit *e : {f->txtCodDest, f->txtIndirizzoDest, f->txtLocalitàDest, f->txtCapDest, f->txtProvinciaDest,
                             f->txtCodRec, f->txtIndirizzoRec, f->txtLocalitàRec, f->txtCapRec, f->txtProvinciaRec})
            t << e->text();
        return t.join(u'|');
    };
    // The order matters. Customer 12 has a Null province and follows customer 6, whose province is
    // VE, so a value left behind would show. Customer 1 comes back at the end to show that the
    // empty fields of the others do not stick.
    const struct {
        const char *cliente, *sedi;
    } casi[] = {
        {"1", "01|Via Pisa, 250|Sesto San Giovanni|20099|MI|03|Casella Postale 1145|Milano|20123|MI"},
        {"2", "|||||||||"},
        {"6", "01|Via Torino, 110|Mestre|30172|VE|||||"},
        {"12", "01|Via del Mare, 79|Pomezia|00071||||||"},
        {"1", "01|Via Pisa, 250|Sesto San Giovanni|20099|MI|03|Casella Postale 1145|Milano|20123|MI"},
    };
    for (const auto &c : casi) {
        digita(f->txtCodiceCliente, QString::fromLatin1(c.cliente), f->txtRagioneSociale);
        EXPECT_EQ(sedi(), QString::fromUtf8(c.sedi)) << c.cliente;
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();

    // The agent the customer names is gone: its question waits for the user
    // (the read locks let go) while the other station saves.
    db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [Cod Agente] = '000099' WHERE [Codice Cliente] = '000001'"));
    // Customer 000002 is loaded in between so that 000001 is read afresh, this time with an agent
    // that is not on file.
    digita(f->txtCodiceCliente, QStringLiteral("2"), f->txtRagioneSociale);
    PrompterConAzione domanda;
    // Starts at -1 so that the check below also fails if the question is never asked and the save
    // never runs.
    int salvato = -1;
    // Runs while the agent's message is open, in the middle of leaving the code field. The short
    // event loop stands for the time the user takes to answer and lets pending events run, so the
    // read locks can be released before the other station writes.
    domanda.allaProssimaDomanda = [&] {
        QEventLoop utente;
        QTimer::singleShot(20, &utente, &QEventLoop::quit);
        utente.exec();
        salvato = altra.esegui();
    };
    digita(f->txtCodiceCliente, QStringLiteral("1"), f->txtRagioneSociale);
    ASSERT_EQ(domanda.prompts(), QStringList{QStringLiteral("Codice agente non in archivio!")});
    EXPECT_GE(salvato, 0) << "the other station's save was refused";
    // The street is the new one and the town is empty, while the postcode and province are
    // unchanged. The destination shown is therefore the record as it stands after the question,
    // not a copy read before it.
    EXPECT_EQ(sedi(), QStringLiteral("01|Via Nuova, 1||20099|MI|03|Casella Postale 1145|Milano|20123|MI"));
}

// A list opened to look and closed without a choice (Escape, "Annulla", its
// close box) changes nothing in the document: customer 000005 with the
// payment it proposes, then a click in each code field, F4, the list closed:
// every field of the window as it was, the focus in the field. The bank's
// and the zone's lists, which fill two fields each, as well.
TEST_F(Controparte, AListClosedWithoutAChoiceLeavesTheDocumentAsItWas)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    digita(f->txtCodiceCliente, QStringLiteral("5"), f->txtRagioneSociale);
    // The test needs a payment with its description in place. With those fields empty, a list that
    // cleared them would go unnoticed.
    ASSERT_EQ(f->txtCodicePagamento->text(), QStringLiteral("005"));
    ASSERT_FALSE(f->txtDesPagamento->text().isEmpty());
    // Takes every line edit in the window, not a chosen few, so a change in a field unrelated to
    // the list is caught. The object name goes with each text to make a failure readable.
    const auto testi = [f] {
        QStringList t;
        for (const QLineEdit *e : f->findChildren<QLineEdit *>())
            t << e->objectName() + u'=' + e->text();
        return t;
    };
    for (QLineEdit *campo : {f->txtCodicePagamento, f->txtCodiceCliente, f->txtCodAgente, f->txtCodiceBanca, f->txtCodiceZona,
                             f->txtNumeroListino, f->txtCodValuta, f->txtCodiceCausale, f->txtCodiceArticolo}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        QTest::mouseClick(campo, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(campo->hasFocus());
        // The snapshot is taken after the click, because leaving the previous field may run its
        // own handler. From here on, only the list can account for a difference.
        const QStringList prima = testi();
        const qsizetype chiamate = ricerca->chiamate.size();
        // The queue is replaced and not added to, so an answer left from one field cannot be used
        // by the next.
        ricerca->risposte = {RicercaFinta::Chiusa};
        QTest::keyClick(campo, Qt::Key_F4);
        QApplication::processEvents();
        // Proves that F4 did open a list. Without this, a field that ignores the key would pass
        // the comparison below for the wrong reason.
        EXPECT_EQ(ricerca->chiamate.size(), chiamate + 1) << "no list";
        EXPECT_EQ(testi(), prima);
        EXPECT_TRUE(campo->hasFocus());
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}
