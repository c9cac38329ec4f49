// The rest of the header: the warehouse causal and what it decides, the
// payment term, the agents and the sales clerk with their brackets, the
// transport codes and values.
#include "fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// Drives the sales document form field by field, as a user would, and checks what each code typed
// in the header brings with it: descriptions, open or closed fields, proposed values, messages,
// beeps and the place of the focus. The fixture adds two warehouse causals to the test company,
// and documento() takes a form past its key, ready for header data. The tests then type a code and
// move the focus on, because the lookup runs when the field is left. Messages are read by position
// from prompter, so it has to be cleared wherever a test counts from zero again.
class Causale : public DocumentiTest {
protected:
    // GoogleTest builds a new fixture for each test and runs this after the DocumentiTest part is
    // constructed, so both rows are in the table before a form looks a causal up. They differ in
    // the columns the tests depend on: 099 has an empty counterparty and "Tipo ddt" 2, 098 has
    // counterparty C, proposed price N and "Tipo ddt" 1.
    Causale()
    {
        // A causal with no counterparty at all.
        TestCompany::addRow(QStringLiteral("Causali di Magazzino"), {{QStringLiteral("Codice Causale"), QStringLiteral("099")},
                                                                   {QStringLiteral("Descrizione Causale"), QStringLiteral("RETTIFICA")},
                                                                   {QStringLiteral("Controparte"), QString()},
                                                                   {QStringLiteral("Tipo ddt"), 2}});
        // A customer's causal that proposes no price.
        TestCompany::addRow(QStringLiteral("Causali di Magazzino"), {{QStringLiteral("Codice Causale"), QStringLiteral("098")},
                                                                   {QStringLiteral("Descrizione Causale"), QStringLiteral("CONTO VISIONE")},
                                                                   {QStringLiteral("Controparte"), QStringLiteral("C")},
                                                                   {QStringLiteral("Prezzo proposto"), QStringLiteral("N")},
                                                                   {QStringLiteral("Tipo ddt"), 1}});
    }
    // Opens a document of the given kind and confirms its key with number 601, which moves the
    // form from entering the key to entering the data. A test that needs the form still on its key
    // must call apri() alone, as the last one does.
    frmDocumentiVendita *documento(const QString &docVe)
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, QStringLiteral("601"));
        // An ASSERT_ macro returns without a value and so cannot stand in a function that returns
        // a pointer. With EXPECT_EQ a wrong state is reported, but the test goes on with the form
        // as it is.
        EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
        // Drops whatever opening the form and entering the key left behind, so that message 0 and
        // the count of beeps belong to the test's own actions.
        prompter.clear();
        return f;
    }
};

} // namespace

// The same causal can suit one document and not another: 011 draws a message on FATTURA and ORDINE
// but passes on NOTA CREDITO, and 005 is stopped on FATTURA ACCOMPAGNATORIA but passes on ORDINE.
// Either way the form takes the causal's data.
TEST_F(Causale, ACausalThatCannotServeTheDocumentIsSaidSoAndAppliedAllTheSame)
{
    // The last three columns are the state expected after the causal is typed, whether or not a
    // message came. The label has only two readings here: it says Fornitore for F, and Cliente for
    // C, for N and for an empty counterparty.
    const struct {
        const char *docVe, *causale;
        const char *messaggio;   // none: accepted
        const char *etichetta, *controparte, *descrizione;
    } casi[] = {
        {"FATTURA", "011", "Causale di magazzino non utilizzabile perche' la controparte deve essere un cliente.", "Fornitore",
         "F", "CARICO DA FORNITORE"},
        {"FATTURA ACCOMPAGNATORIA", "005", "Causale di magazzino non utilizzabile perche' la controparte deve essere un cliente.",
         "Fornitore", "F", "ORDINE A FORNITORE"},
        {"ORDINE", "011", "Causale di magazzino non utilizzabile poiche' non incrementa l'ordinato", "Fornitore", "F",
         "CARICO DA FORNITORE"},
        {"IMPEGNO", "001", "Causale di non utilizzabile poiche' non incrementa l'impegnato.", "Cliente", "C",
         "FATTURA IMMEDIATA"},
        {"DDT", "099", "Causale di magazzino non utilizzabile perche' non vi e' nessuna controparte.", "Cliente", "",
         "RETTIFICA"},
        {"NOTA CREDITO", "011", nullptr, "Fornitore", "F", "CARICO DA FORNITORE"},
        {"DDT", "016", nullptr, "Cliente", "N", "SCARICO GENERICO"},
        {"ORDINE", "005", nullptr, "Fornitore", "F", "ORDINE A FORNITORE"},
        {"IMPEGNO", "006", nullptr, "Cliente", "C", "IMPEGNO DA CLIENTE"},
    };
    // Each pass opens its own form and unloads it at the end, so no causal or counterparty carries
    // over from one case to the next. The trace names the document and the causal in a failure,
    // since the line number is the same for all cases.
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.docVe) + " " + c.causale);
        frmDocumentiVendita *f = documento(QString::fromUtf8(c.docVe));
        digita(f->txtCodiceCausale, QString::fromUtf8(c.causale), f->txtDescrizioneCausale);
        if (c.messaggio) {
            // The title is the form's own caption plus the name of the field, so it changes with
            // the kind of document. A failure here ends the whole test, and the cases that follow
            // are not run.
            ASSERT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.messaggio), forms::vbExclamation,
                                  f->Caption() + QStringLiteral(" - Codice causale")));
            EXPECT_EQ(prompter.beeps, 1);
            EXPECT_TRUE(f->txtCodiceCausale->hasFocus()) << "the focus waits on the causal";
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        }
        // Checked in both branches, as a message does not undo the causal. On FATTURA, 011 is
        // announced as unusable, yet the description becomes CARICO DA FORNITORE, the label
        // Fornitore and the kind F.
        EXPECT_EQ(f->txtDescrizioneCausale->text(), QString::fromUtf8(c.descrizione));
        EXPECT_EQ(f->lblCliFo->text(), QString::fromUtf8(c.etichetta));
        EXPECT_EQ(f->TipoControparte, QString::fromUtf8(c.controparte));
        f->setModificato(false);
        f->Unload();
    }
}

// Unlike a causal that exists but does not suit the document, an unknown one has no record to
// apply. The form keeps the previous description and kind of counterparty while the code field
// holds the new, unknown code.
TEST_F(Causale, ACausalNotInTheArchiveIsRefused)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    entra(f->txtCodiceCausale);
    EXPECT_EQ(pannello(),
              QStringLiteral(" Codice della causale di magazzino per il  movimento mag.  (F4 = Lista) (F5 = Esegue programma)"));
    digita(f->txtCodiceCausale, QStringLiteral("77"), f->txtDescrizioneCausale);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Causale di magazzino non in archivio."), forms::vbExclamation,
                          QStringLiteral("Fattura immediata - Codice causale")));
    // The code is filled with zeros to three digits even when nothing is found: 77 becomes 077.
    EXPECT_EQ(f->txtCodiceCausale->text(), QStringLiteral("077"));
    EXPECT_EQ(f->txtDescrizioneCausale->text(), QStringLiteral("FATTURA IMMEDIATA")) << "nothing else changes";
    EXPECT_EQ(f->TipoControparte, QStringLiteral("C"));
    EXPECT_TRUE(f->txtCodiceCausale->hasFocus());
    // An empty code is not treated like an unknown one: here the description is emptied, where 077
    // left it standing.
    digita(f->txtCodiceCausale, QString(), f->txtDescrizioneCausale);
    EXPECT_EQ(f->txtDescrizioneCausale->text(), QString());
}

// Follows one form through the kinds C, F, C and C again. Customer and supplier codes overlap, so
// a code kept across a change of kind would point to a different company; the form empties the
// counterparty and the data that came with it.
TEST_F(Causale, AnotherKindOfCounterpartyEmptiesTheCounterparty)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    digita(f->txtCodiceCliente, QStringLiteral("1"), f->txtRagioneSociale);
    ASSERT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Elettroforniture Lombarde S.p.A."));
    // The reply has to be ready before the causal is typed, because the message comes up while
    // digita() is moving the focus away.
    prompter.answer(forms::vbOK);
    digita(f->txtCodiceCausale, QStringLiteral("11"), f->txtDescrizioneCausale);
    EXPECT_EQ(f->lblCliFo->text(), QStringLiteral("Fornitore"));
    EXPECT_EQ(f->txtCodiceCliente->text(), QString());
    EXPECT_EQ(f->txtRagioneSociale->text(), QString());
    // Payment and bank are emptied along with the name, since they were filled from the customer's
    // record.
    EXPECT_EQ(f->txtCodicePagamento->text(), QString());
    EXPECT_EQ(f->txtCodiceBanca->text(), QString());
    // A supplier fills the header from its own table, whose columns stand
    // elsewhere than the customers' ones.
    digita(f->txtCodiceCliente, QStringLiteral("1"), f->txtRagioneSociale);
    // The same code 1 was Elettroforniture Lombarde as a customer, so the name shows which table
    // was read. Address, tax number and payment are checked as well, because a wrong column would
    // give a wrong value there even with the right name.
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Cavi e Conduttori Italia S.p.A."));
    EXPECT_EQ(f->txtIndirizzo->text(), QStringLiteral("Via per Cesano, 14"));
    EXPECT_EQ(f->txtPI->text(), QStringLiteral("49368661085"));
    EXPECT_EQ(f->txtCodicePagamento->text(), QStringLiteral("011"));
    // Back to a customer's causal: the supplier just typed goes too.
    prompter.answer(forms::vbOK);
    digita(f->txtCodiceCausale, QStringLiteral("1"), f->txtDescrizioneCausale);   // leave the refused causal
    EXPECT_EQ(f->txtCodiceCliente->text(), QString());
    digita(f->txtCodiceCliente, QStringLiteral("4"), f->txtRagioneSociale);
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Impianti Elettrici Ferrero & C. S.n.c."));
    EXPECT_EQ(f->txtIndirizzo->text(), QStringLiteral("Corso Francia, 305"));
    EXPECT_EQ(f->txtPI->text(), QStringLiteral("92491550015"));
    // Causal 13 is of kind C like the one before it, so changing the code alone must not touch the
    // counterparty.
    digita(f->txtCodiceCausale, QStringLiteral("13"), f->txtDescrizioneCausale);
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Impianti Elettrici Ferrero & C. S.n.c."))
        << "the same kind keeps the counterparty";
}

// All the causals are typed into one form, so each case starts from the state the previous one
// left. The order of the table matters: 099 comes last because it empties the list number that the
// earlier cases expect to find.
TEST_F(Causale, TheCausalSetsTheInvoicingStateThePriceListAndTheSeries)
{
    // Must come before 012 is typed, since the form takes the proposed series from the record at
    // that moment.
    db.Execute(QStringLiteral("UPDATE [Causali di Magazzino] SET [Serie Proposta] = 'B' WHERE [Codice Causale] = '012'"));
    frmDocumentiVendita *f = documento(QStringLiteral("DDT"));
    EXPECT_EQ(f->cmbStatoDoc->currentIndex(), 0) << "003: DDT to invoice";
    EXPECT_EQ(f->txtCodCausale->text(), QStringLiteral("01"));
    EXPECT_EQ(f->txtDesCausale->text(), QStringLiteral("Vendita"));
    EXPECT_TRUE(f->txtNumeroListino->isEnabled());
    // Written straight into the field to have a known value to follow: it must survive 012, 098
    // and 003, even while 098 keeps the field closed.
    f->txtNumeroListino->setText(QStringLiteral("02"));
    const struct {
        const char *causale;
        int stato;
        bool listino;
        const char *serie, *numeroListino;
    } casi[] = {
        {"012", 2, true, "B", "02"},   // "Tipo ddt" 0: not to invoice
        {"098", 0, false, "", "02"},   // 1: to invoice; no price proposed: the list number stays
        {"003", 0, true, "", "02"},
        {"099", 2, false, "", ""},     // 2: not to invoice; another kind of counterparty empties the list too
    };
    // The state is the position in the combo, 0 for "Da fatturare" and 2 for "Da non fatturare".
    // The series is set again by each causal, so the B of 012 has to be gone after 098.
    for (const auto &c : casi) {
        digita(f->txtCodiceCausale, QString::fromUtf8(c.causale), f->txtDescrizioneCausale);
        EXPECT_EQ(f->cmbStatoDoc->currentIndex(), c.stato) << c.causale;
        EXPECT_EQ(f->cmbStatoDoc->currentText(), c.stato ? QStringLiteral("Da non fatturare") : QStringLiteral("Da fatturare"));
        EXPECT_EQ(f->txtNumeroListino->isEnabled(), c.listino) << c.causale;
        EXPECT_EQ(f->lblListino->isEnabled(), c.listino) << c.causale;
        EXPECT_EQ(f->txtNumeroListino->text(), QString::fromUtf8(c.numeroListino)) << c.causale;
        EXPECT_EQ(f->SerieProposta, QString::fromUtf8(c.serie));
        prompter.clear();
    }
    // The last causal typed is 099, whose row gives no proposed price. The form holds N for it, in
    // keeping with the price list it has just closed.
    EXPECT_EQ(f->PrezzoProposto, QStringLiteral("N"));

    // Unchanged since the focus: nothing is read again.
    f->cmbStatoDoc->setCurrentIndex(1);
    entra(f->txtCodiceCausale);
    entra(f->txtDescrizioneCausale);
    EXPECT_EQ(f->cmbStatoDoc->currentIndex(), 1);

    // The save reads the causal's data again, without messages or fields.
    f->TipoControparte.clear();
    f->PrezzoProposto.clear();
    f->txtCodiceCausale->setText(QStringLiteral("012"));
    f->RefreshCampiCollegatiAllaCausale();
    EXPECT_EQ(f->TipoControparte, QStringLiteral("C"));
    EXPECT_EQ(f->PrezzoProposto, QStringLiteral("P"));
    EXPECT_EQ(f->SerieProposta, QStringLiteral("B"));
    // The description does follow the code, from RETTIFICA to VENDITA, while the invoicing state
    // stays at 1, where typing 012 would have set 2.
    EXPECT_EQ(f->txtDescrizioneCausale->text(), QStringLiteral("VENDITA"));
    EXPECT_EQ(f->cmbStatoDoc->currentIndex(), 1);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The collection expenses depend on three things: the amount in the payment's record, the exchange
// rate in the header and the box that charges them. Each is put in place before the payment is
// typed, because the amount is worked out when the code is read.
TEST_F(Causale, ThePaymentTakesItsExpensesAtTheDocumentsRate)
{
    db.Execute(QStringLiteral("UPDATE Pagamenti SET [Spese incasso] = 2 WHERE [Codice Pagamento] = '003'"));
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    entra(f->txtCodicePagamento);
    EXPECT_EQ(pannello(), QStringLiteral(" Digitare il codice pagamento.   (F4 = Lista) (F5 = Esegue programma)"));
    f->txtCambio->setText(QStringLiteral("3"));
    digita(f->txtCodicePagamento, QStringLiteral("3"), f->txtDesPagamento);
    EXPECT_EQ(f->txtCodicePagamento->text(), QStringLiteral("003"));
    EXPECT_EQ(f->txtDesPagamento->text(), QStringLiteral("Ric. bancaria 30 gg f.m."));
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), QStringLiteral("0")) << "expenses not charged";
    f->chkAddebitoSpese->setChecked(true);
    // Going through 4 makes the second 3 a changed code, so its record is read again, now with the
    // box ticked. The amount is then 2 times 3, shown as 6,00.
    digita(f->txtCodicePagamento, QStringLiteral("4"), f->txtDesPagamento);
    digita(f->txtCodicePagamento, QStringLiteral("3"), f->txtDesPagamento);
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), QStringLiteral("6,00")) << "2 at the rate 3";
    EXPECT_FALSE(f->txtInizioScadenza->isEnabled());

    // A different start date: the field opens with the payment's date, or empty.
    digita(f->txtCodicePagamento, QStringLiteral("16"), f->txtDesPagamento);
    EXPECT_TRUE(f->txtInizioScadenza->isEnabled());
    EXPECT_TRUE(f->lblInizioScadenza->isEnabled());
    // An empty date is compared through MFC::TestoCampo, which gives the mask with its
    // underscores.
    EXPECT_EQ(MFC::TestoCampo(*f->txtInizioScadenza), QStringLiteral("__/__/____"));
    // The date literal in the query has the month first, while the field shows the day first:
    // 04/15 is read back as 15/04. Code 1 is typed in between so that 16 counts as a change and
    // the new date is read.
    db.Execute(QStringLiteral("UPDATE Pagamenti SET [Data Diversa Inizio] = #04/15/2025# WHERE [Codice Pagamento] = '016'"));
    digita(f->txtCodicePagamento, QStringLiteral("1"), f->txtDesPagamento);
    digita(f->txtCodicePagamento, QStringLiteral("16"), f->txtDesPagamento);
    EXPECT_EQ(f->txtInizioScadenza->text(), QStringLiteral("15/04/2025"));
    digita(f->txtCodicePagamento, QStringLiteral("1"), f->txtDesPagamento);
    EXPECT_FALSE(f->txtInizioScadenza->isEnabled());
    EXPECT_EQ(f->txtInizioScadenza->text(), QStringLiteral("15/04/2025")) << "disabled, text kept";

    digita(f->txtCodicePagamento, QStringLiteral("88"), f->txtDesPagamento);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice pagamento non in archivio."), forms::vbExclamation,
                          QStringLiteral("Fattura immediata")));
    EXPECT_TRUE(f->txtCodicePagamento->hasFocus());
    // The description is still that of payment 1, the last one found; the unknown 88 changes only
    // the code.
    EXPECT_EQ(f->txtDesPagamento->text(), QStringLiteral("Rimessa diretta vista fattura"));
    // Emptying the code clears more than moving to another payment does: the start date, which
    // payment 1 had left in the closed field, now goes too.
    digita(f->txtCodicePagamento, QString(), f->txtDesPagamento);
    EXPECT_EQ(f->txtDesPagamento->text(), QString());
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), QStringLiteral("0"));
    EXPECT_EQ(MFC::TestoCampo(*f->txtInizioScadenza), QStringLiteral("__/__/____"));
}

// The sub-agent depends on the agent in both directions: a first character in the agent's code
// opens its fields, and emptying that code clears and closes them. The way commissions are
// calculated also comes from the agent's record, and returns to 0 when there is no agent.
TEST_F(Causale, TheSubAgentOpensWithTheAgent)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    ASSERT_FALSE(f->txtCodSubagente->isEnabled()) << "no agent yet";
    entra(f->txtCodAgente);
    EXPECT_EQ(pannello(), QStringLiteral(" Codice dell'agente (F4 = Lista) (F5 = Esegue programma)"));
    // Typed without leaving the field, to show that the sub-agent opens at the keystroke. The name
    // and the zeros up to six digits come only once the focus moves on.
    QTest::keyClicks(f->txtCodAgente, QStringLiteral("2"));
    EXPECT_TRUE(f->txtCodSubagente->isEnabled()) << "one character typed";
    EXPECT_TRUE(f->lblSubAgente->isEnabled());
    EXPECT_TRUE(f->txtScaglioneSubagente->isEnabled());
    entra(f->txtRagAgente);
    EXPECT_EQ(f->txtCodAgente->text(), QStringLiteral("000002"));
    EXPECT_EQ(f->txtRagAgente->text(), QStringLiteral("Agenzia Commerciale Nordest S.a.s."));
    EXPECT_EQ(f->cmbCalcoloProvv->currentIndex(), 0) << "per article";
    digita(f->txtCodAgente, QStringLiteral("1"), f->txtRagAgente);
    EXPECT_EQ(f->cmbCalcoloProvv->currentIndex(), 1) << "per customer";

    digita(f->txtCodSubagente, QStringLiteral("3"), f->txtRagSubagente);
    EXPECT_EQ(f->txtRagSubagente->text(), QStringLiteral("Bianchi Laura"));
    EXPECT_EQ(f->txtScaglioneSubagente->text(), QStringLiteral("0"));
    digita(f->txtCodSubagente, QStringLiteral("9"), f->txtRagSubagente);
    ASSERT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice Subagente non in archivio!"), forms::vbExclamation,
                          QStringLiteral("Fattura immediata")));
    // The unknown 9 is taken out before the agent is emptied, so the sub-agent's code is already
    // blank at that point.
    digita(f->txtCodSubagente, QString(), f->txtRagSubagente);

    // Emptying the agent empties and closes the sub-agent.
    digita(f->txtCodAgente, QString(), f->txtRagAgente);
    EXPECT_EQ(f->txtRagAgente->text(), QString());
    EXPECT_EQ(f->txtCodSubagente->text(), QString());
    EXPECT_EQ(f->txtScaglioneSubagente->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->txtCodSubagente->isEnabled());
    EXPECT_FALSE(f->txtScaglioneSubagente->isEnabled());
    EXPECT_EQ(f->cmbCalcoloProvv->currentIndex(), 0);

    digita(f->txtCodAgente, QStringLiteral("8"), f->txtRagAgente);
    // Position 1, because prompter still holds the sub-agent's message at 0. It also means that
    // emptying the two codes in between showed no message.
    ASSERT_TRUE(Messaggio(prompter, 1, QStringLiteral("Codice agente non in archivio!"), forms::vbExclamation,
                          QStringLiteral("Fattura immediata")));
    // The answer of the search is prepared before F4 is pressed. The code it returns is looked up
    // like a typed one, and gives the same name that sub-agent 3 gave above.
    ricerca->risposte << QStringLiteral("000003");
    QTest::keyClick(f->txtCodAgente, Qt::Key_F4);
    // Has to stop the test on failure, since the next lines read the first call.
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4CliFor"));
    EXPECT_EQ(ricerca->chiamate[0].tipo, QStringLiteral("A"));
    EXPECT_EQ(f->txtRagAgente->text(), QStringLiteral("Bianchi Laura"));

    // The sales clerk.
    entra(f->txtCodCommesso);
    EXPECT_EQ(pannello(), QStringLiteral(" Inserire il codice del commesso - (F4 = Lista) (F5 = Esegue programma)"));
    digita(f->txtCodCommesso, QStringLiteral("1"), f->txtRagCommesso);
    EXPECT_EQ(f->txtCodCommesso->text(), QStringLiteral("000001"));
    EXPECT_EQ(f->txtRagCommesso->text(), QStringLiteral("Ferri Giulia"));
}

// The check is made on each key, before the field is left: a refused key leaves the field empty
// and beeps once, and a small n is turned into a capital.
TEST_F(Causale, ABracketIsADigitOrN)
{
    frmDocumentiVendita *f = documento(QStringLiteral("FATTURA"));
    const struct {
        const char *tasti, *testo;
        int beep;
    } casi[] = {{"n", "N", 0}, {"7", "7", 0}, {"x", "", 1}, {"-", "", 1}, {"N", "N", 0}};
    for (const auto &c : casi) {
        entra(f->txtScaglioneProvv);
        // Both are cleared in every pass, so that the text and the number of beeps come from this
        // key alone. Without it the beep for x would still be counted at the minus sign.
        f->txtScaglioneProvv->clear();
        prompter.clear();
        QTest::keyClicks(f->txtScaglioneProvv, QString::fromUtf8(c.tasti));
        EXPECT_EQ(f->txtScaglioneProvv->text(), QString::fromUtf8(c.testo)) << c.tasti;
        EXPECT_EQ(prompter.beeps, c.beep) << c.tasti;
    }
    EXPECT_EQ(pannello(), QStringLiteral(" Scaglione di provvigione del cliente da utilizzare (Valori ammessi 0-9,N)"));
}

// Three behaviours of the transport data: codes that bring a description, quantities proposed from
// the rows, and a departure date and time proposed from the clock.
TEST_F(Causale, TransportCodesAndValues)
{
    frmDocumentiVendita *f = documento(QStringLiteral("DDT"));
    digita(f->txtCodVettore, QStringLiteral("8"), f->txtRagVettore);
    EXPECT_EQ(f->txtCodVettore->text(), QStringLiteral("000008"));
    EXPECT_EQ(f->txtRagVettore->text(), QStringLiteral("Trasporti Rapidi Lombardi S.r.l."));
    digita(f->txtCodVettore, QStringLiteral("0"), f->txtRagVettore);
    EXPECT_EQ(f->txtRagVettore->text(), QString()) << "no carrier, no search";
    EXPECT_TRUE(prompter.shown.isEmpty());

    // The table holds pointers to the fields of this form, so it can only be built once the form
    // is open. The messages are listed one by one because the last ends in a full stop and the
    // others in an exclamation mark.
    const struct {
        QLineEdit *codice, *descrizione;
        const char *testo, *atteso, *messaggio;
    } casi[] = {
        {f->txtCodAspettoBeni, f->txtDesAspettoBeni, "3", "Pallet", "Codice non in archivio!"},
        {f->txtCodCausale, f->txtDesCausale, "5", "Omaggio", "Codice non in archivio!"},
        {f->txtCodPorto, f->txtDesPorto, "2", "Assegnato", "Codice non in archivio!"},
        {f->txtCodMezzo, f->txtDesMezzo, "3", "Vettore", "Codice non in archivio."},
    };
    for (const auto &c : casi) {
        prompter.clear();
        digita(c.codice, QString::fromUtf8(c.testo), c.descrizione);
        // These codes are two digits wide, against six for the carrier: 3 becomes 03.
        EXPECT_EQ(c.codice->text(), u'0' + QString::fromUtf8(c.testo));
        EXPECT_EQ(c.descrizione->text(), QString::fromUtf8(c.atteso));
        digita(c.codice, QStringLiteral("44"), c.descrizione);
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.messaggio), forms::vbExclamation,
                              QStringLiteral("Documento di trasporto")));
        EXPECT_TRUE(c.codice->hasFocus());
        // Leaves the code empty, so the next field of the table does not start with an unknown
        // code waiting behind it.
        digita(c.codice, QString(), c.descrizione);
        EXPECT_EQ(c.descrizione->text(), QString());
    }
    // Typed again because the loop ended by emptying it. The means of transport also fills a
    // second field, here 2 for code 03.
    digita(f->txtCodMezzo, QStringLiteral("3"), f->txtDesMezzo);
    EXPECT_EQ(f->txtFlagMezzo->text(), QStringLiteral("2"));

    // Packages, weights and volume propose the totals of the rows when empty.
    f->TotaleColli = 12;
    f->TotalePesoLordo = 1234.5;
    entra(f->txtNumColli);
    EXPECT_EQ(f->txtNumColli->text(), QStringLiteral("12"));
    EXPECT_EQ(pannello(), QStringLiteral(" Inserire il numero dei colli trasportati"));
    entra(f->txtPesoLordo);
    // Weights are shown with a dot for the thousands, a comma and three decimals: 1234.5 becomes
    // 1.234,500.
    EXPECT_EQ(f->txtPesoLordo->text(), QStringLiteral("1.234,500"));
    f->txtNumColli->setText(QStringLiteral("3"));
    entra(f->txtNumColli);
    EXPECT_EQ(f->txtNumColli->text(), QStringLiteral("3")) << "a value already there stays";
    f->txtNumColli->clear();
    entra(f->txtVolume);
    // The proposal is made on entering the field, not on leaving it. Emptied after that, it
    // becomes 0 and not the 12 of the rows.
    EXPECT_EQ(f->txtNumColli->text(), QStringLiteral("0")) << "left empty";

    // Departure date and time: now, when empty.
    entra(f->txtDataRif);
    EXPECT_EQ(f->txtDataRif->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    entra(f->txtOraRif);
    // Only the hour is compared, so a minute that passes between the two readings of the clock
    // makes no difference.
    EXPECT_TRUE(f->txtOraRif->text().contains(QTime::currentTime().toString(QStringLiteral("hh"))));
    EXPECT_NE(MFC::TestoCampo(*f->txtOraRif), QStringLiteral("__.__"));
}

// Tab from a code goes on to the next field to fill, never into the
// description that shows the code's record: what is typed after the causal
// leaves its description alone.
TEST_F(Causale, TabFromACodePassesTheDescriptionOfItsRecord)
{
    frmDocumentiVendita *f = documento(QStringLiteral("DDT"));
    const QString causale = f->txtDescrizioneCausale->text();
    // With an empty description the comparison at the end would have no text to protect.
    ASSERT_FALSE(causale.isEmpty());
    entra(f->txtCodiceCausale);
    tab(f->txtCodiceCausale);
    QWidget *dopo = QApplication::focusWidget();
    ASSERT_NE(dopo, nullptr);
    EXPECT_NE(dopo, f->txtDescrizioneCausale) << dopo->objectName().toStdString();
    // The keys go to whichever widget has the focus, so they would show up in the description if
    // Tab had stopped there.
    QTest::keyClicks(dopo, QStringLiteral("000001"));
    EXPECT_EQ(f->txtDescrizioneCausale->text(), causale);

    const std::pair<QLineEdit *, QLineEdit *> codici[] = {
        {f->txtCodicePagamento, f->txtDesPagamento},     {f->txtCodiceBanca, f->txtDescrizioneBanca},
        {f->txtCodiceAgenzia, f->txtDescrizioneAgenzia}, {f->txtNumeroListino, f->txtDescrizioneListino},
        {f->txtCodValuta, f->txtDesValuta},              {f->txtCodiceZona, f->txtDescrizioneZona},
        {f->txtCodiceSottozona, f->txtDescrizioneSottozona}, {f->txtCodAgente, f->txtRagAgente},
        {f->txtCodSubagente, f->txtRagSubagente},        {f->txtCodCommesso, f->txtRagCommesso},
        {f->txtCodAspettoBeni, f->txtDesAspettoBeni},    {f->txtCodCausale, f->txtDesCausale},
        {f->txtCodPorto, f->txtDesPorto},                {f->txtCodMezzo, f->txtDesMezzo},
        {f->txtCodVettore, f->txtRagVettore},
    };
    int provati = 0;
    for (const auto &[codice, descrizione] : codici) {
        // Some codes are closed in a given state, as the sub-agent is without an agent, and cannot
        // take the focus to begin with.
        if (!codice->isEnabled())
            continue;
        ++provati;
        entra(codice);
        tab(codice);
        EXPECT_NE(QApplication::focusWidget(), descrizione) << codice->objectName().toStdString();
    }
    // Of the fifteen pairs at most five may be skipped; otherwise the loop could pass with hardly
    // a field tried.
    EXPECT_GE(provati, 10);
    // A click still reaches a description.
    QTest::mouseClick(f->txtDesPorto, Qt::LeftButton);
    EXPECT_TRUE(f->txtDesPorto->hasFocus());
}

TEST_F(Causale, PercentagesAndDatesAreChecked)
{
    frmDocumentiVendita *f = documento(QStringLiteral("IMPEGNO"));
    digita(f->txtScontoCliente, QStringLiteral("150"), f->txtScontoCliente2);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore errato.")});
    // Pending events are run before the focus is checked, as its return to the field may still be
    // waiting in the queue.
    QApplication::processEvents();
    EXPECT_TRUE(f->txtScontoCliente->hasFocus());
    digita(f->txtScontoCliente, QStringLiteral("12,5"), f->txtScontoCliente2);
    EXPECT_EQ(f->txtScontoCliente->text(), QStringLiteral("12,50"));
    prompter.clear();
    entra(f->txtDataDDT);
    EXPECT_EQ(pannello(), QStringLiteral(" Digitare la data prevista evasione del documento"));
    // Only the digits are typed, as the slashes belong to the mask. The date is judged on leaving
    // for the next field, with a beep and the focus brought back.
    QTest::keyClicks(f->txtDataDDT, QStringLiteral("31022025"));
    entra(f->txtRif);
    EXPECT_EQ(prompter.beeps, 1) << "no 31 February";
    QApplication::processEvents();
    EXPECT_TRUE(f->txtDataDDT->hasFocus());
}

// Uses apri() without chiave(), so the form stays on its key. Tab out of the number confirms the
// key, and the two groups of fields change places: the data open and the series closes.
TEST_F(Causale, WhileTheKeyIsEnteredOnlyTheKeyFieldsAreOpen)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA ACCOMPAGNATORIA"));
    entra(f->txtNumeroDoc);
    EXPECT_TRUE(f->txtSerie->isEnabled());
    EXPECT_TRUE(f->txtDataDoc->isEnabled());
    EXPECT_TRUE(f->cmdPre->isEnabled());
    EXPECT_FALSE(f->txtCodVettore->isEnabled()) << "the accompanying data wait for the key";
    EXPECT_FALSE(f->txtCodiceCliente->isEnabled());
    tab(f->txtNumeroDoc);
    EXPECT_TRUE(f->txtCodVettore->isEnabled());
    EXPECT_TRUE(f->txtCodiceCliente->isEnabled());
    EXPECT_FALSE(f->txtSerie->isEnabled());
}
