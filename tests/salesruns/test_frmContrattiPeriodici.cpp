// The periodic contracts window: a contract loaded by its two-part key with
// its options and boxes, a new one saved and read back from the table (then
// edited under the same key), the customer that does not exist, the mandatory
// fields in their order, the cancellation date, delete, restore, the close
// question, the listing and the start of the contract invoicing.
#include "VariabiliGlobali.h"
#include "frmContrattiPeriodici.h"
#include "ordini.h"
#include "stampe.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString kTabella = u"Contratti periodici"_s;

// Fixture for these tests: it seeds one contract, ASSIST for customer 000012, and holds the
// helpers that type into the window and read the table back. Expected counts start from that
// single row, so 1 means nothing was added and 2 means one new contract.
class ContrattiPeriodici : public Ordini {
protected:
    ContrattiPeriodici()
    {
        // Both tables are emptied before the rows below go in. conta() counts without a filter, so
        // a leftover contract would shift its result.
        for (const char *t : {"Contratti periodici", "Codici Iva"})
            TestCompany::clearTable(QString::fromUtf8(t));
        // Two price decimals are what make the stored 10.5 show as "10,50" in the load test.
        FunzioniComuni::Contesto().DecimaliPrezzi = 2;
        // The customer's name differs from the "VECCHIO NOME" stored in the contract below, so a
        // test can tell which of the two the window shows.
        TestCompany::addRow(u"Anagrafica Clienti"_s, {{u"Codice Cliente"_s, u"000012"_s}, {u"Ragione Sociale"_s, u"ROSSI SPA"_s}});
        TestCompany::addRow(u"Codici Iva"_s, {{u"Codice Iva"_s, u"022"_s}, {u"Aliquota"_s, 22.0}});
        // The values differ from what a new contract starts with: MS against NR, rate type 1
        // against 0, period 4 against 2, the references box off and the cancelled box on. A load
        // that left the opening values in place would therefore fail.
        TestCompany::addRow(kTabella, {{u"Codice contratto"_s, u"ASSIST"_s}, {u"Codice Cliente"_s, u"000012"_s},
                                       {u"Ragione Sociale"_s, u"VECCHIO NOME"_s}, {u"Data contratto"_s, QDate(2025, 1, 15)},
                                       {u"Data attivazione"_s, QDate(2025, 2, 1)}, {u"Descrizione contratto"_s, u"Canone %m %a"_s},
                                       {u"Unita Misura"_s, u"MS"_s}, {u"Quantità"_s, 2.0}, {u"Prezzo Unitario"_s, 10.5},
                                       {u"Tipo rate"_s, qint64(1)}, {u"Codice Iva"_s, u"022"_s}, {u"Scadenza contratto"_s, qint64(4)},
                                       {u"Riferimenti in fattura"_s, false}, {u"Disdetto"_s, qint64(-1)},
                                       {u"Data disdetta"_s, QDate(2025, 12, 31)}, {u"Note"_s, u"Nota"_s}});
    }
    frmContrattiPeriodici *contratti() { return apri<frmContrattiPeriodici>(u"frmContrattiPeriodici"_s); }
    // The key typed, then on to "Data di stipula", which loads the record.
    void carica(frmContrattiPeriodici *f, const QString &contratto, const QString &cliente)
    {
        // The contract code goes in first, because the record is looked up once the customer code
        // is left and both parts of the key must be there by then.
        digita(f->txtCodiceContratto, contratto);
        esci(f->txtCodiceContratto);
        digita(f->txtCodiceCliente, cliente);
        esci(f->txtCodiceCliente);
    }
    // One field of a stored contract, "<nessuno>" when there is none.
    static vb::Variant campo(const QString &contratto, const QString &nome)
    {
        // The customer is fixed to 000012, so a contract saved under another customer counts as
        // absent here. Reading the table rather than the window shows what was really stored.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Contratti periodici] WHERE [Codice contratto] = ? AND [Codice Cliente] = '000012'"_s,
            dao::dbOpenSnapshot, 0, {contratto});
        // The value is taken before the recordset is closed. An absent contract gives a text and
        // not a null, so an isNull() check cannot pass just because the row is not there.
        const vb::Variant v = rs.Eof() ? vb::Variant(u"<nessuno>"_s) : rs(nome).Value();
        rs.Close();
        return v;
    }
    static int conta()
    {
        // Counts the contracts of every customer, so a row saved under a wrong key still shows up
        // in the total.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"SELECT COUNT(*) AS n FROM [Contratti periodici]"_s,
                                                                             dao::dbOpenSnapshot);
        const int n = rs(u"n"_s).Value().toInt();
        rs.Close();
        return n;
    }
    // A new contract typed in a window on the key NUOVO / 12, with every mandatory field.
    void compila(frmContrattiPeriodici *f)
    {
        // Typed in lower case and without leading zeros; the saved contract is then looked up as
        // NUOVO with customer 000012. Unit, options and boxes are not touched and keep their
        // opening values.
        carica(f, u"nuovo"_s, u"12"_s);
        // Digits alone are typed and the separators appear by themselves, day first: 01032025 is 1
        // March 2025.
        digita(f->txtDataContratto, u"01032025"_s);
        esci(f->txtDataContratto);
        digita(f->txtDataAttivazione, u"01042025"_s);
        digita(f->txtDescrizioneContratto, u"Manutenzione %t"_s);
        digita(f->txtQuantita, u"3"_s);
        // Typed with a decimal comma; the save test reads it back from the table as the number
        // 12.5.
        digita(f->txtPrezzoUnitario, u"12,5"_s);
        digita(f->txtCodiceIva, u"22"_s);
        // Leaving the field completes the code, 22 becoming 022, which is the code present in the
        // VAT table.
        esci(f->txtCodiceIva);
    }
};

} // namespace

TEST_F(ContrattiPeriodici, TheMenuOpensOneMoreWindowEachTime)
{
    QAction *voce = principale.Voce(u"mnuContrattiPeriodici"_s);
    ASSERT_TRUE(voce->isEnabled());
    voce->trigger();
    QApplication::processEvents();
    // The window is found by its name and the cast then checks its real type; a null covers both a
    // window that did not open and one of another class.
    auto *f = dynamic_cast<frmContrattiPeriodici *>(forms::TrovaForm(u"frmContrattiPeriodici"_s));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), u"Contratti periodici"_s);
    // F5 in the contract code opens another.
    f->txtCodiceContratto->setFocus();
    QTest::keyClick(f->txtCodiceContratto, Qt::Key_F5);
    QApplication::processEvents();
    int aperte = 0;
    // Both windows carry the same name, so they are counted by it: one from the menu plus one from
    // F5 makes 2.
    for (forms::Form *w : forms::Forms())
        aperte += w->Name() == u"frmContrattiPeriodici"_s;
    EXPECT_EQ(aperte, 2);
}

TEST_F(ContrattiPeriodici, AContractIsLoadedByItsKeyAndStamped)
{
    frmContrattiPeriodici *f = contratti();
    // The new-contract values at opening.
    EXPECT_EQ(f->txtUnitaMisura->text(), u"NR"_s);
    // These opening choices, rate type 0 and period 2, are the ones the window must return to
    // after a save.
    EXPECT_TRUE(f->optTipoRate[0]->isChecked());
    EXPECT_TRUE(f->optScadenza[2]->isChecked());
    EXPECT_TRUE(f->chkRiferimenti->isChecked());
    EXPECT_FALSE(f->chkDisdetto->isChecked());
    EXPECT_FALSE(f->txtDataDisdetta->isEnabled());
    EXPECT_TRUE(f->cmdStampa->isVisible() && f->cmdStampa->isEnabled());

    // Lower case and a short customer code: the window must turn them into ASSIST and 000012
    // before it can find the stored key.
    carica(f, u"assist"_s, u"12"_s);
    EXPECT_EQ(f->txtCodiceContratto->text(), u"ASSIST"_s);
    EXPECT_EQ(f->txtCodiceCliente->text(), u"000012"_s);
    // The tag "DATI" tells a window holding a record from one still in key entry; the test of the
    // unknown customer checks for its absence.
    EXPECT_EQ(f->Tag(), u"DATI"_s);
    // The name read again from the customers, not the one stored.
    EXPECT_EQ(f->txtRagioneSociale->text(), u"ROSSI SPA"_s);
    EXPECT_EQ(f->txtDataContratto->text(), u"15/01/2025"_s);
    EXPECT_EQ(f->txtDataAttivazione->text(), u"01/02/2025"_s);
    EXPECT_TRUE(FunzioniComuni::ControlloVuoto(*f->txtUltimaFatturazione));
    EXPECT_EQ(f->txtDescrizioneContratto->text(), u"Canone %m %a"_s);
    EXPECT_EQ(f->txtUnitaMisura->text(), u"MS"_s);
    EXPECT_EQ(f->txtQuantita->text(), u"2,00"_s);
    EXPECT_EQ(f->txtPrezzoUnitario->text(), u"10,50"_s);
    EXPECT_EQ(f->txtCodiceIva->text(), u"022"_s);
    // The index of an option is the number stored: "Tipo rate" 1 ticks the second button of its
    // group and "Scadenza contratto" 4 the fifth of the other.
    EXPECT_TRUE(f->optTipoRate[1]->isChecked());
    EXPECT_TRUE(f->optScadenza[4]->isChecked());
    // Boxes from absolute values: -1 shows ticked.
    EXPECT_FALSE(f->chkRiferimenti->isChecked());
    EXPECT_TRUE(f->chkDisdetto->isChecked());
    EXPECT_TRUE(f->txtDataDisdetta->isEnabled());
    EXPECT_EQ(f->txtDataDisdetta->text(), u"31/12/2025"_s);
    EXPECT_TRUE(f->cmdRipristina->isEnabled());
    EXPECT_TRUE(f->cmdCancella->isEnabled());
    EXPECT_FALSE(f->cmdFattureDaContratti->isEnabled());
    // Filling the fields from the record must not count as an edit, or closing an untouched
    // contract would ask whether to save.
    EXPECT_FALSE(f->Modificato());
    // Loading alone writes the window's handle into the record, before anything is saved.
    EXPECT_EQ(campo(u"ASSIST"_s, u"hwnd"_s).toLongLong(), f->hWnd());

    // Unticking "Disdetto in data" clears and locks the date and marks the record.
    // On its box: the row may make the control wider than its box and caption.
    QTest::mouseClick(f->chkDisdetto, Qt::LeftButton, {}, QPoint(8, f->chkDisdetto->height() / 2));
    EXPECT_FALSE(f->txtDataDisdetta->isEnabled());
    EXPECT_TRUE(FunzioniComuni::ControlloVuoto(*f->txtDataDisdetta));
    EXPECT_TRUE(f->Modificato());
    // The same button that starts a new contract first saves the changed one, so the checks below
    // read the result from the table.
    clicca(f->cmdNuovo);
    QApplication::processEvents();
    EXPECT_EQ(campo(u"ASSIST"_s, u"Disdetto"_s).toInt(), 0);
    // The cleared date is stored as a null, replacing the 31/12/2025 the record had.
    EXPECT_TRUE(campo(u"ASSIST"_s, u"Data disdetta"_s).isNull());
    EXPECT_EQ(campo(u"ASSIST"_s, u"Riferimenti in fattura"_s).toInt(), 0);
}

TEST_F(ContrattiPeriodici, ANewContractIsSavedThenEditedUnderTheSameKey)
{
    frmContrattiPeriodici *f = contratti();
    compila(f);
    EXPECT_EQ(f->txtDataAttivazione->text(), u"01/04/2025"_s);
    EXPECT_EQ(f->txtCodiceIva->text(), u"022"_s);
    // Choices other than the opening ones, 4 instead of 2 and 1 instead of 0, so that both the
    // save and the later return to the opening values can be seen.
    f->optScadenza[4]->click();
    f->optTipoRate[1]->click();
    // Earlier prompts are dropped so that the empty list checked below speaks for the save alone.
    prompter.clear();
    clicca(f->cmdNuovo);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(conta(), 2);
    // The name was never typed: it was filled in from the customer's record when the key was
    // entered.
    EXPECT_EQ(campo(u"NUOVO"_s, u"Ragione Sociale"_s).toString(), u"ROSSI SPA"_s);
    EXPECT_EQ(campo(u"NUOVO"_s, u"Data contratto"_s).toDate(), QDate(2025, 3, 1));
    EXPECT_EQ(campo(u"NUOVO"_s, u"Data attivazione"_s).toDate(), QDate(2025, 4, 1));
    // Dates left empty must reach the table as nulls.
    for (const char *vuota : {"Data ultima fatturazione", "Data inizio validità", "Data fine validità", "Data disdetta"})
        EXPECT_TRUE(campo(u"NUOVO"_s, QString::fromUtf8(vuota)).isNull()) << vuota;
    EXPECT_EQ(campo(u"NUOVO"_s, u"Descrizione contratto"_s).toString(), u"Manutenzione %t"_s);
    EXPECT_EQ(campo(u"NUOVO"_s, u"Unita Misura"_s).toString(), u"NR"_s);
    EXPECT_DOUBLE_EQ(campo(u"NUOVO"_s, u"Quantità"_s).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(campo(u"NUOVO"_s, u"Prezzo Unitario"_s).toDouble(), 12.5);
    EXPECT_EQ(campo(u"NUOVO"_s, u"Codice Iva"_s).toString(), u"022"_s);
    EXPECT_EQ(campo(u"NUOVO"_s, u"Tipo rate"_s).toInt(), 1);
    EXPECT_EQ(campo(u"NUOVO"_s, u"Scadenza contratto"_s).toInt(), 4);
    EXPECT_NE(campo(u"NUOVO"_s, u"Riferimenti in fattura"_s).toInt(), 0);   // a Yes/No field keeps True
    EXPECT_EQ(campo(u"NUOVO"_s, u"Disdetto"_s).toInt(), 0);
    EXPECT_EQ(campo(u"NUOVO"_s, u"hwnd"_s).toLongLong(), f->hWnd());
    // Back to key entry with the new-contract values.
    EXPECT_TRUE(f->txtCodiceContratto->hasFocus());
    EXPECT_EQ(f->txtCodiceContratto->text(), QString());
    EXPECT_TRUE(f->optScadenza[2]->isChecked());
    EXPECT_TRUE(f->optTipoRate[0]->isChecked());
    EXPECT_FALSE(f->Modificato());

    // The same key again edits the record.
    carica(f, u"NUOVO"_s, u"12"_s);
    // The window had gone back to period 2 after the save, so a ticked 4 can have come from the
    // table alone.
    EXPECT_TRUE(f->optScadenza[4]->isChecked());
    digita(f->txtNote, u"Rinnovato"_s);
    clicca(f->cmdNuovo);
    QApplication::processEvents();
    // Still two contracts: the second save updated the row under the same key and did not add
    // another.
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(campo(u"NUOVO"_s, u"Note"_s).toString(), u"Rinnovato"_s);
}

// A window shorter than its fields keeps the one with the focus in view: an
// arrow key in "Periodicità contratto" while the user scrolled the view to
// the top brings the options into view before it changes the period; after
// "Salva" the contract code, where the next contract is typed, comes back
// into view with the focus, the view scrolled down to the options before.
TEST_F(ContrattiPeriodici, TheFieldWithTheFocusIsInViewAfterTheSaveAndBeforeAKey)
{
    frmContrattiPeriodici *f = contratti();
    // The container around the form is shrunk, not the form itself, so that the fields no longer
    // fit its height.
    f->parentWidget()->resize(560, 300);
    QApplication::processEvents();
    compila(f);
    auto *pannello = f->findChild<QScrollArea *>();
    ASSERT_TRUE(pannello);
    QScrollBar *barra = pannello->verticalScrollBar();
    // With nothing to scroll every field would be in view anyway and the checks below would prove
    // nothing.
    ASSERT_GT(barra->maximum(), 0) << "the window scrolls";

    f->optScadenza[2]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(forms::InteroInVista(f->optScadenza[2]));
    // Scrolling by the bar leaves the focus on the option while moving it out of view, which is
    // the state the arrow key must deal with.
    barra->setValue(0);
    ASSERT_FALSE(forms::InteroInVista(f->optScadenza[2]));
    // In a group of radio buttons the Down key moves focus and tick together, here from period 2
    // to period 3.
    QTest::keyClick(f->optScadenza[2], Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(f->optScadenza[3]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f->optScadenza[3]);
    EXPECT_TRUE(forms::InteroInVista(f->optScadenza[3])) << "the period changed where the user sees it";

    // At the bottom of the view the contract code is hidden, so the save has to bring it back by
    // itself.
    barra->setValue(barra->maximum());
    ASSERT_FALSE(forms::InteroInVista(f->txtCodiceContratto));
    prompter.clear();
    clicca(f->cmdNuovo);
    QApplication::processEvents();
    // A prompt here would mean the save was stopped, so its text is printed with the failure.
    ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(campo(u"NUOVO"_s, u"Scadenza contratto"_s).toInt(), 3);
    ASSERT_TRUE(f->txtCodiceContratto->hasFocus());
    EXPECT_TRUE(forms::InteroInVista(f->txtCodiceContratto)) << "the next code typed where the user sees it";
    // The keys are sent straight to the box whatever has the focus, which is why the focus is
    // asserted first. The exact match also shows that the old code was gone.
    QTest::keyClicks(f->txtCodiceContratto, u"ALTRO"_s);
    EXPECT_EQ(f->txtCodiceContratto->text(), u"ALTRO"_s);
}

TEST_F(ContrattiPeriodici, AMissingCustomerKeepsTheWindowInKeyEntry)
{
    // The customer code as typed, and what the box must show once it has been refused.
    struct Caso {
        QString digitato, mostrato;
    };
    // Two kinds of unknown customer: "0" leaves the box empty, while "99" is filled out to 000099
    // and stays there to be corrected.
    for (const Caso &c : {Caso{u"0"_s, QString()}, Caso{u"99"_s, u"000099"_s}}) {
        SCOPED_TRACE(c.digitato.toStdString());
        frmContrattiPeriodici *f = contratti();
        digita(f->txtCodiceContratto, u"ASSIST"_s);
        esci(f->txtCodiceContratto);
        prompter.clear();
        digita(f->txtCodiceCliente, c.digitato);
        esci(f->txtCodiceCliente);
        // Asserted before shown[0] is read, since indexing an empty list would stop the whole run.
        ASSERT_FALSE(prompter.shown.isEmpty());
        EXPECT_EQ(prompter.shown[0].prompt, u"Codice cliente inesistente"_s);
        EXPECT_EQ(prompter.shown[0].title, u"Contratti periodici"_s);
        EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
        EXPECT_EQ(f->txtCodiceCliente->text(), c.mostrato);
        EXPECT_TRUE(f->txtCodiceCliente->hasFocus());
        EXPECT_NE(f->Tag(), u"DATI"_s);
        f->Unload();
    }
}

TEST_F(ContrattiPeriodici, TheMandatoryFieldsAreCheckedInTheirOrder)
{
    struct Caso {
        // A pointer to member lets the table name a box before a window exists; it is applied to
        // the window opened in that round.
        QLineEdit *frmContrattiPeriodici::*vuoto;
        QString messaggio;
    };
    const Caso casi[] = {
        {&frmContrattiPeriodici::txtDataContratto, u"La data contratto e' un campo obbligatorio."_s},
        {&frmContrattiPeriodici::txtDataAttivazione, u"La data attivazione del contratto e' un campo obbligatorio."_s},
        {&frmContrattiPeriodici::txtDescrizioneContratto, u"La descrizione contratto e' un campo obbligatorio."_s},
        {&frmContrattiPeriodici::txtCodiceIva, u"Il codice iva e' un campo obbligatorio."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        frmContrattiPeriodici *f = contratti();
        compila(f);
        QLineEdit *e = f->*c.vuoto;
        // Every other mandatory field is already filled by compila(), so the emptied box is the
        // one possible cause of the message.
        e->clear();
        prompter.clear();
        clicca(f->cmdNuovo);
        QApplication::processEvents();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, c.messaggio);
        EXPECT_EQ(prompter.shown[0].title, u"Contratti periodici"_s);
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(conta(), 1);
        // The window still holds unsaved data and will ask on closing; the answer No is made ready
        // so that it closes without saving.
        prompter.answer(forms::vbNo);
        f->Unload();
    }
}

// A date typed in part ("3_/__/____") is refused at the save as an empty
// mandatory one is, or as no date where the field may stay empty; nothing
// is stored.
TEST_F(ContrattiPeriodici, ADateTypedInPartIsRefusedWithItsFieldsMessage)
{
    // The first date is mandatory and gets the message of an empty field; the other two may stay
    // empty, so a partial entry there is reported as not valid.
    const struct {
        QLineEdit *frmContrattiPeriodici::*data;
        QString messaggio;
    } casi[] = {
        {&frmContrattiPeriodici::txtDataAttivazione, u"La data attivazione del contratto e' un campo obbligatorio."_s},
        {&frmContrattiPeriodici::txtDaData, u"Data non valida."_s},
        {&frmContrattiPeriodici::txtAData, u"Data non valida."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        frmContrattiPeriodici *f = contratti();
        compila(f);
        QLineEdit *e = f->*c.data;
        digita(e, u"3"_s);
        prompter.clear();
        clicca(f->cmdNuovo);
        QApplication::processEvents();
        // Searched among all the prompts, so another message shown along with it does not fail the
        // test.
        EXPECT_TRUE(prompter.prompts().contains(c.messaggio)) << prompter.prompts().join(u'|').toStdString();
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(conta(), 1);
        prompter.answer(forms::vbNo);
        f->Unload();
    }
}

TEST_F(ContrattiPeriodici, AnUnknownVatCodeIsRefused)
{
    frmContrattiPeriodici *f = contratti();
    carica(f, u"ASSIST"_s, u"12"_s);
    prompter.clear();
    // Becomes 009, which the VAT table does not hold since its one code is 022. The completed code
    // stays in the box, with the focus.
    digita(f->txtCodiceIva, u"9"_s);
    esci(f->txtCodiceIva);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Codice iva inesistente."_s);
    EXPECT_EQ(prompter.shown[0].title, u"Contratti periodici - Codice iva"_s);
    EXPECT_EQ(f->txtCodiceIva->text(), u"009"_s);
    EXPECT_TRUE(f->txtCodiceIva->hasFocus());
}

TEST_F(ContrattiPeriodici, DeleteAsksFirst)
{
    // No comes first because both rounds share the same seeded contract; after a Yes there would
    // be none left to load.
    for (int risposta : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(risposta);
        frmContrattiPeriodici *f = contratti();
        carica(f, u"ASSIST"_s, u"12"_s);
        prompter.clear();
        // The answer has to be ready before the click, as the question is raised and answered
        // while the click is being handled.
        prompter.answer(risposta);
        clicca(f->cmdCancella);
        QApplication::processEvents();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Cancellazione dei dati dall'archivio.\rVuoi cancellare?"_s);
        EXPECT_EQ(conta(), risposta == forms::vbYes ? 0 : 1);
        if (risposta == forms::vbYes) {
            EXPECT_TRUE(f->txtCodiceContratto->hasFocus());
            EXPECT_EQ(f->txtCodiceContratto->text(), QString());
            EXPECT_FALSE(f->Modificato());
        }
        f->Unload();
    }
}

TEST_F(ContrattiPeriodici, ClosingAChangedContractAsks)
{
    // The answer given, whether the window stays open after it, and the note then found in the
    // table.
    struct Caso {
        int risposta;
        bool aperta;
        QString note;
    };
    // Yes comes last because it overwrites the stored note; the two rounds before it still expect
    // "Nota".
    for (const Caso &c : {Caso{forms::vbCancel, true, u"Nota"_s}, Caso{forms::vbNo, false, u"Nota"_s},
                          Caso{forms::vbYes, false, u"Cambiata"_s}}) {
        SCOPED_TRACE(c.risposta);
        frmContrattiPeriodici *f = contratti();
        carica(f, u"ASSIST"_s, u"12"_s);
        digita(f->txtNote, u"Cambiata"_s);
        prompter.clear();
        prompter.answer(c.risposta);
        // Unload() returns false when the closing was cancelled, and the window then remains
        // usable.
        const bool chiusa = f->Unload();
        QApplication::processEvents();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"I dati sono stati modificati.\rVuoi salvare?"_s);
        EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion + forms::vbYesNoCancel);
        EXPECT_EQ(!chiusa, c.aperta);
        EXPECT_EQ(campo(u"ASSIST"_s, u"Note"_s).toString(), c.note);
        if (!chiusa) {
            // After Cancel the contract still counts as changed. Clearing the mark lets the second
            // Unload() close the window without another question.
            f->setModificato(false);
            f->Unload();
        }
    }
}

TEST_F(ContrattiPeriodici, PrintListsTheContracts)
{
    frmContrattiPeriodici *f = contratti();
    // Both the recording printer and the choice of printer must be in place before the click,
    // which starts the printing.
    StampanteRegistrata stampante;
    scegliStampante();
    clicca(f->cmdStampa);
    QApplication::processEvents();
    ASSERT_EQ(stampante.stampe.size(), 1);
    EXPECT_EQ(stampante.stampe[0].pageCount(), 1);
}

TEST_F(ContrattiPeriodici, InvoicingOpensTheInvoiceWindowOnlyAfterARun)
{
    QStringList tipi;
    // Registered before the contracts window is opened, because the invoicing button depends on
    // the invoice window being available. The factory notes each creation in tipi, which it holds
    // by reference.
    forms::RegistraFinestra(u"frmDocumentiVendita"_s, [&tipi] {
        auto *d = new forms::Form(u"frmDocumentiVendita"_s);
        tipi << u"creata"_s;
        return d;
    });
    frmContrattiPeriodici *f = contratti();
    EXPECT_TRUE(f->cmdFattureDaContratti->isEnabled());
    // A result of 0 is a run that produced nothing and must open no window; 3 is any positive
    // result and must open exactly one.
    for (int risultato : {0, 3}) {
        SCOPED_TRACE(risultato);
        tipi.clear();
        bool dialogo = false;
        // Set before the click, since a modal dialog holds the click until it closes. The handler
        // sets the result in place of a real run and closes the dialog at once.
        forms::QuandoModale(u"frmFattureContratti"_s, [&](forms::Form *d) {
            dialogo = true;
            VariabiliGlobali::RisultatoGenerazione = risultato;
            d->Unload();
        });
        clicca(f->cmdFattureDaContratti);
        QApplication::processEvents();
        // The handler refers to this round's local variables, so it is withdrawn before they go
        // out of scope.
        forms::AnnullaQuandoModale();
        EXPECT_TRUE(dialogo);
        EXPECT_EQ(tipi.size(), risultato > 0 ? 1 : 0);
        if (risultato > 0) {
            forms::Form *doc = forms::TrovaForm(u"frmDocumentiVendita"_s);
            ASSERT_NE(doc, nullptr);
            // The invoice window learns what to do from two places: its own property for the kind
            // of document and the global mode for where the data comes from.
            EXPECT_EQ(doc->property("DocVe").toString(), u"FATTURA"_s);
            EXPECT_EQ(VariabiliGlobali::ModalitaGenerazione, u"FATTURA CONTRATTO"_s);
            doc->Unload();
        }
    }
    // The mode is a global, so it is cleared to keep it from reaching the tests that follow.
    VariabiliGlobali::ModalitaGenerazione.clear();
    // An empty factory takes the registration away; the old one must not survive the test, as it
    // refers to the local list.
    forms::RegistraFinestra(u"frmDocumentiVendita"_s, {});
    // Without the invoice window the button stays disabled.
    frmContrattiPeriodici *g = contratti();
    EXPECT_FALSE(g->cmdFattureDaContratti->isEnabled());
}

TEST_F(ContrattiPeriodici, RestoreReloadsTheStoredContract)
{
    frmContrattiPeriodici *f = contratti();
    carica(f, u"ASSIST"_s, u"12"_s);
    digita(f->txtDescrizioneContratto, u"Cambiata"_s);
    // Period 7 against the stored 4, so the restore has an option to put back as well as a text.
    f->optScadenza[7]->click();
    prompter.clear();
    prompter.answer(forms::vbYes);
    clicca(f->cmdRipristina);
    QApplication::processEvents();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"I dati sono stati modificati.\rVuoi ripristinare?"_s);
    EXPECT_EQ(f->txtDescrizioneContratto->text(), u"Canone %m %a"_s);
    EXPECT_TRUE(f->optScadenza[4]->isChecked());
    // The values match the table again, so the window no longer counts as changed.
    EXPECT_FALSE(f->Modificato());
}
