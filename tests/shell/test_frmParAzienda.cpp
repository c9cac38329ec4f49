// The company parameters window on the demonstration company: the record
// shown and written back unchanged, the checks before saving, the closing
// question, the particular fields (codes, fiscal year, currency, decimals,
// commission bracket, colours), an empty table, and the company context
// reloaded by a save.
#include "prompter.h"
#include "BoxNumerico.h"
#include "support/RicercaFinta.h"
#include "ParametriAzienda.h"
#include "fixture.h"
#include "frmAzienda.h"
#include "frmKestro.h"
#include "frmParAzienda.h"
#include "common/Testi.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

using FunzioniComuni::Contesto;
using namespace Qt::Literals::StringLiterals;

namespace {

using FunzioniComuni::CR;

// Opens the parameters window inside a real main window, on a fresh demonstration company, with
// the outside world replaced: messages go to the prompter, the colour dialog returns a colour the
// test chose, and the search server is absent or a fake. A test calls apri(), types into fields
// and leaves them so that their own checks run, saves, then reads the table itself through
// record() or campo(). Window and table are compared separately, because a field can show one
// thing and store another.
class FinestraParametri : public ShellTest {
protected:
    FinestraParametri()
    {
        apriDemo();
        // Loaded after the company is opened, as the parameters come from its database. Some tests
        // later check that a save refreshes this same context.
        FunzioniComuni::CaricaParametriAzienda();
        // An empty temporary folder is given as the server folder, so the tests do not depend on
        // what is installed on the machine.
        com::ImpostaCartellaServer(nessunServer.path());
        // The search server is global, so it is cleared here and again in the destructor, lest the
        // fake of one test serve the next.
        ModFormattazioneCampi::ServerRicerca.reset();
        principale.show();
    }
    ~FinestraParametri() override
    {
        // The window is closed in the destructor's body, while the main window that hosts it is
        // still alive: members are destroyed after the body has run.
        chiudi();
        ModFormattazioneCampi::ServerRicerca.reset();
    }
    frmParAzienda *apri()
    {
        f = new frmParAzienda;
        // The real colour dialog would wait for a user. The lambda reads coloreScelto when it is
        // called, so a test can change the answer after the window is open.
        f->dlgColore = [this](QWidget *, const QColor &) { return coloreScelto; };
        f->Show();
        QApplication::processEvents();
        return f;
    }
    void chiudi()
    {
        // Does nothing if the window has already gone, so a test may close it and the destructor
        // may call this again.
        if (forms::TrovaForm(QStringLiteral("frmParAzienda"))) {
            // A window with changes asks whether to save them. No is queued in advance, so closing
            // writes nothing to the table.
            prompter.answer(forms::vbNo);
            f->Unload();
        }
        QApplication::processEvents();
    }
    // The record as a map of field -> value text (the stamp left out).
    static QMap<QString, QString> record()
    {
        QMap<QString, QString> r;
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Tabella Azienda"), dao::dbOpenTable);
        // An empty table gives an empty map, which the tests can tell from a record with blank
        // fields.
        if (!rs.Eof())
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const QString n = rs.Fields()[i].Name();
                // These two fields tell who last held the record, so they may change with no
                // parameter changed and would spoil a comparison before and after. Null gets a
                // text of its own to keep it distinct from an empty string.
                if (n != QLatin1String("hwnd") && n != QLatin1String("ClientName"))
                    r.insert(n, rs.Fields()[i].Value().isNull() ? QStringLiteral("<Null>") : rs.Fields()[i].Value().toString());
            }
        rs.Close();
        return r;
    }
    // Reads the table afresh at each call, so it shows what is stored now. A field that is not
    // there, or a table with no record, gives a text no real value would have.
    static QString campo(const QString &nome) { return record().value(nome, QStringLiteral("<nessun record>")); }
    static void esci(QWidget *w)
    {
        // A real Tab key and not a call to setFocus, so the field goes through the same steps as
        // when a user leaves it, checks and formatting included.
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void entra(QWidget *w)
    {
        // Moves the focus straight to the field, whatever the Tab order, and the field that had it
        // is left on the way.
        w->setFocus();
        QApplication::processEvents();
    }

    // Stays empty for the whole test: nothing is ever put in it.
    TempDir nessunServer;
    frmKestro principale;
    // A QPointer turns null by itself when the window is deleted, so it does not dangle after a
    // test has closed the window.
    QPointer<frmParAzienda> f;
    // Until a test sets it, the colour is invalid, which is what a cancelled colour dialog
    // returns.
    QColor coloreScelto;
};

} // namespace

TEST_F(FinestraParametri, ShowsTheRecordAndWritesItBackUnchanged)
{
    // Taken before the window opens, so that a change made by merely opening it would show up in
    // the comparison too.
    const auto prima = record();
    apri();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->Modificato());
    EXPECT_EQ(f->Caption(), QStringLiteral("Parametri azienda"));
    EXPECT_EQ(f->txtAnnoCorrente->text(), QStringLiteral("2025"));
    EXPECT_EQ(f->txtMeseChiusuraFiscale->text(), QStringLiteral("12"));
    EXPECT_EQ(f->txtInizioAnnoFiscale->text(), QStringLiteral("01/01/2025"));
    // Index 9 shows code 010: the boxes count from zero, and the codes keep their leading zeros as
    // text.
    EXPECT_EQ(f->txtCodCausale[9]->text(), QStringLiteral("010"));
    EXPECT_EQ(f->txtDesCausale[0]->text(), QStringLiteral("FATTURA IMMEDIATA"));
    EXPECT_EQ(f->txtDesPagamento->text(), QStringLiteral("Contanti"));
    EXPECT_EQ(f->txtDesContropartita[0]->text(), QStringLiteral("Merci c/acquisti"));
    EXPECT_EQ(f->txtDescrizioneIva->text(), QStringLiteral("Iva 22%"));
    EXPECT_TRUE(f->optValutaConto[1]->isChecked());
    EXPECT_FALSE(f->txtCodValutaE->isEnabled());                 // the euro account currency asks for the lira
    EXPECT_EQ(f->txtDesValutaL->text(), QStringLiteral("Lira italiana"));
    EXPECT_EQ(f->txtPercRitenuta->text(), QStringLiteral("23,00"));
    EXPECT_EQ(f->txtCambio->text(), QStringLiteral("1.936,270"));
    EXPECT_EQ(f->txtMassEnasarco->Text(), QStringLiteral("26.140,00"));
    EXPECT_EQ(f->cmbIntestazioneAzienda->currentIndex(), 1);
    EXPECT_TRUE(f->chkQuantitaBarcode->isChecked());
    EXPECT_EQ(f->chkQuantitaBarcode->text(), QStringLiteral("Richiedi quantità per lettori barcode"));
    // The object name keeps the accented letter that the C++ member leaves out, so a lookup by
    // name must use the accented form.
    EXPECT_EQ(f->chkQuantitaBarcode->objectName(), QStringLiteral("chkQuantitàBarcode"));
    EXPECT_TRUE(f->txtNoteAggiuntiveFatture->isEnabled());
    EXPECT_EQ(f->cmbFontNameNoteAggiuntive->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(f->picColoreFatt->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));

    // Saving with nothing changed still sends the fields through their display format and back:
    // 1.936,270 must return as the number it came from.
    clicca(f->cmdSalva);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->Modificato());
    const auto dopo = record();
    // Goes through the fields read at the start and names the one that differs, so a failure
    // points to the parameter that did not survive the round trip.
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(FinestraParametri, TheChecksBeforeSavingKeepTheUserOnTheField)
{
    apri();
    // Each row spoils one field and leaves the other two valid, so the message can come from that
    // field alone. The box is held as a pointer to member because the table describes the class,
    // and the window is applied to it further down.
    const struct { const char *anno, *mese, *scaglione, *messaggio; QLineEdit *frmParAzienda::*campo; } casi[] = {
        {"1929", "12", "1", "Campo obbligatorio o valore errato!", &frmParAzienda::txtAnnoCorrente},
        {"2025", "", "1", "Campo necessario: mese di chiusura fiscale", &frmParAzienda::txtMeseChiusuraFiscale},
        {"2025", "12", "", "Valore non consentito: campo necessario", &frmParAzienda::txtScaglioneProvvigioni},
    };
    // The save's own checks: the focus out of the fields, so that no field's
    // leaving check speaks first.
    f->cmdSalva->setFocus();
    for (const auto &c : casi) {
        // All three are set in each round, which also mends the field spoilt by the round before.
        // The focus is still in that field, and by the time the click takes it away its content is
        // valid again.
        f->txtAnnoCorrente->setText(QLatin1String(c.anno));
        f->txtMeseChiusuraFiscale->setText(QLatin1String(c.mese));
        f->txtScaglioneProvvigioni->setText(QLatin1String(c.scaglione));
        prompter.clear();
        clicca(f->cmdSalva);
        EXPECT_EQ(prompter.prompts(), QStringList{QLatin1String(c.messaggio)});
        EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("Parametri azienda"));
        EXPECT_EQ(prompter.beeps, 1);
        // The focus may be moved by a queued event, so the events are run before looking at it.
        QApplication::processEvents();
        EXPECT_TRUE((f->*c.campo)->hasFocus()) << c.messaggio;
        // The table still holds 2025 even in the row where the window shows 1929: the refusal
        // comes before anything is written.
        EXPECT_EQ(campo(QStringLiteral("Anno Corrente")), QStringLiteral("2025"));
    }
}

TEST_F(FinestraParametri, ClosingSavesOnlyWhatPassesAndKeepsAFailedSaveOpen)
{
    const QString domanda = QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?");
    // The answers are given in the order of the questions. With two of them, the first goes to the
    // closing question and the second to the one about overwriting. The last field is what the
    // table must hold afterwards.
    const struct Caso {
        const char *nome;
        const char *scaglione;
        QVector<int> risposte;
        bool altraStazione, chiusa;
        QString salvato;
    } casi[] = {
        {"Cancel", "5", {forms::vbCancel}, false, false, QStringLiteral("1")},
        {"Yes, failing check", "", {forms::vbYes}, false, false, QStringLiteral("1")},
        {"Yes, overwrite refused", "5", {forms::vbYes, forms::vbNo}, true, false, QStringLiteral("1")},
        {"No", "5", {forms::vbNo}, false, true, QStringLiteral("1")},
        {"Yes", "5", {forms::vbYes}, false, true, QStringLiteral("5")},
    };
    // The order of the rows matters: the four that must leave 1 in the table come first, and the
    // one that really saves 5 comes last.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        apri();
        digita(f->txtScaglioneProvvigioni, QLatin1String(c.scaglione));
        if (c.altraStazione)
            Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET ClientName = 'ALTRA'"));
        prompter.clear();
        for (int r : c.risposte)
            prompter.answer(r);
        clicca(f->cmdEsci);
        // Taken with value(0), which gives an empty text if no question was asked: the check fails
        // instead of reading past the end.
        EXPECT_EQ(prompter.prompts().value(0), domanda);
        EXPECT_EQ(prompter.shown.value(0).style, forms::vbQuestion | forms::vbYesNoCancel);
        EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmParAzienda")) == nullptr, c.chiusa);
        EXPECT_EQ(campo(QStringLiteral("Scaglione provvigioni prop")), c.salvato);
        // Clears away the window in the cases that kept it open, so that each row starts from a
        // newly opened one. After the others it finds nothing to close.
        chiudi();
    }
}

TEST_F(FinestraParametri, TheFieldsOwnRules)
{
    apri();
    auto finto = std::make_unique<RicercaFinta>();
    finto->risposte = {QStringLiteral("2")};
    // The reference is taken before the pointer is moved into the global. The object itself does
    // not move, so it remains readable until the server is reset.
    RicercaFinta &ricerca = *finto;
    ModFormattazioneCampi::ServerRicerca = std::move(finto);

    // Payment: letters look the text up; a code is filled with zeros; a non-cash payment is reported.
    entra(f->txtCodicePagamento);
    // Letters cannot be a code, so leaving the field hands them to the search. The fake answers 2,
    // which the field then completes to 002.
    QTest::keyClicks(f->txtCodicePagamento, QStringLiteral("cont"));
    esci(f->txtCodicePagamento);
    ASSERT_EQ(ricerca.chiamate.size(), 1);
    EXPECT_EQ(ricerca.chiamate[0].metodo, QStringLiteral("F4Pagamenti"));
    EXPECT_EQ(ricerca.chiamate[0].testo, QStringLiteral("cont"));
    EXPECT_EQ(f->txtCodicePagamento->text(), QStringLiteral("002"));
    digita(f->txtCodicePagamento, QStringLiteral("1"));
    esci(f->txtCodicePagamento);
    // The refused code stays in the box with its description, and the focus returns to it: the
    // user sees what was wrong and can correct it there.
    EXPECT_EQ(f->txtCodicePagamento->text(), QStringLiteral("001"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Inserire pagamento CONTANTI.")});
    EXPECT_EQ(f->txtDesPagamento->text(), QStringLiteral("Rimessa diretta vista fattura"));
    EXPECT_TRUE(f->txtCodicePagamento->hasFocus());
    digita(f->txtCodicePagamento, QStringLiteral("2"));
    esci(f->txtCodicePagamento);
    // Still the one message from before: code 002 is accepted without another.
    EXPECT_EQ(prompter.prompts().size(), 1);

    // Causal and VAT codes not in their tables: reported, and the user sent back; a save keeps them.
    const struct { QLineEdit *campo; const char *codice, *messaggio, *titolo, *salvato, *nomeCampo; } assenti[] = {
        {f->txtCodCausale[3], "99", "Codice causale di magazzino non in archivio.", "Parametri azienda - Codice causale", "099", "Codice causale n/credito"},
        {f->txtCodIvaArt15, "7", "Codice Iva inesistente!", "Parametri azienda", "007", "Codice Iva Art 15"},
    };
    for (const auto &a : assenti) {
        prompter.clear();
        digita(a.campo, QLatin1String(a.codice));
        esci(a.campo);
        EXPECT_EQ(prompter.prompts(), QStringList{QLatin1String(a.messaggio)});
        EXPECT_EQ(prompter.shown.value(0).title, QLatin1String(a.titolo));
        EXPECT_TRUE(a.campo->hasFocus());
        clicca(f->cmdSalva);
        EXPECT_EQ(campo(QLatin1String(a.nomeCampo)), QLatin1String(a.salvato));
        // A valid code lets the focus go before the next row. For the causal, 4 becomes 004, whose
        // description and stored value are checked later.
        digita(a.campo, QStringLiteral("4"));
        esci(a.campo);
    }
    EXPECT_EQ(f->txtDesCausale[3]->text(), QStringLiteral("NOTA DI CREDITO"));

    // A counter-account not in its table keeps the focus until corrected.
    prompter.clear();
    // Typed in full with seven digits, so the refusal is about the account not being in its table
    // and not about its length.
    digita(f->txtContropartita[2], QStringLiteral("9999999"));
    esci(f->txtContropartita[2]);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice contropartita non in archivio.")});
    EXPECT_TRUE(f->txtContropartita[2]->hasFocus());
    digita(f->txtContropartita[2], QStringLiteral("0501002"));
    esci(f->txtContropartita[2]);
    EXPECT_FALSE(f->txtContropartita[2]->hasFocus());
    EXPECT_EQ(f->txtDesContropartita[2]->text(), QStringLiteral("Clienti esteri"));

    // Fiscal year.
    const struct { const char *anno, *mese, *meseMostrato, *inizio; } anni[] = {
        {"2003", "12", "12", "01/01/2003"}, {"2003", "6", "06", "01/07/2003"}, {"2003", "15", "", "01/01/2003"}, {"2003", "0", "", "01/01/2003"}};
    // The fiscal year starts on the first of the month after the closing one: closing in 12 gives
    // 01/01, closing in 6 gives 01/07. Months 15 and 0 do not exist, so the box is emptied and the
    // start falls back to 1 January.
    for (const auto &a : anni) {
        digita(f->txtAnnoCorrente, QLatin1String(a.anno));
        digita(f->txtMeseChiusuraFiscale, QLatin1String(a.mese));
        esci(f->txtMeseChiusuraFiscale);
        EXPECT_EQ(f->txtMeseChiusuraFiscale->text(), QLatin1String(a.meseMostrato)) << a.mese;
        EXPECT_EQ(f->txtInizioAnnoFiscale->text(), QLatin1String(a.inizio)) << a.mese;
    }
    prompter.clear();
    digita(f->txtAnnoCorrente, QStringLiteral("1929"));
    esci(f->txtAnnoCorrente);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Anno non valido!")});
    EXPECT_TRUE(f->txtAnnoCorrente->hasFocus());
    // Year and month are put back to valid values, because the loop left the month empty and the
    // save at the end of the test would be refused.
    digita(f->txtAnnoCorrente, QStringLiteral("2025"));
    digita(f->txtMeseChiusuraFiscale, QStringLiteral("12"));

    // Decimals: amounts and prices at most 4; exchange rates as typed.
    prompter.clear();
    digita(f->txtDecimali, QStringLiteral("6"));
    esci(f->txtDecimali);
    EXPECT_EQ(f->txtDecimali->text(), QStringLiteral("4"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral(
                                      "Attenzione i campi del database di tipo valuta possono avere un massimo di 4 decimali. Valore impostato a 4 decimali.")});
    // The limit of 4 comes from the currency type of the database's fields and does not apply to
    // exchange rates, so 9 stays without a message.
    digita(f->txtDecimaliCambi, QStringLiteral("9"));
    esci(f->txtDecimaliCambi);
    EXPECT_EQ(f->txtDecimaliCambi->text(), QStringLiteral("9"));

    // Commission bracket: digits and N only.
    prompter.clear();
    digita(f->txtScaglioneProvvigioni, QStringLiteral("x"));
    // The refused key beeps at once, while typing, without waiting for the field to be left.
    EXPECT_EQ(prompter.beeps, 1);
    digita(f->txtScaglioneProvvigioni, QStringLiteral("n"));
    EXPECT_EQ(f->txtScaglioneProvvigioni->text(), QStringLiteral("N"));

    // Currency buttons: the code asked is the other one of the lira/euro pair.
    QTest::mouseClick(f->optValutaConto[0], Qt::LeftButton, {}, QPoint(6, f->optValutaConto[0]->height() / 2));
    // With the lira as account currency its own code is not asked: the box is disabled and emptied
    // with its description, and the euro's opens. It is the reverse of what the demonstration
    // record shows at opening.
    EXPECT_FALSE(f->txtCodValutaL->isEnabled());
    EXPECT_TRUE(f->txtCodValutaL->text().isEmpty());
    EXPECT_TRUE(f->txtDesValutaL->text().isEmpty());
    EXPECT_TRUE(f->txtCodValutaE->isEnabled());
    EXPECT_FALSE(f->optValutaConto[2]->isEnabled());

    // Colours: a cancelled dialog keeps the colour and still marks the window changed.
    coloreScelto = QColor();
    const QColor primo = f->picColoreDdt->palette().color(QPalette::Window);
    QTest::mouseClick(f->picColoreDdt, Qt::LeftButton);
    EXPECT_EQ(f->picColoreDdt->palette().color(QPalette::Window), primo);
    coloreScelto = QColor(0x11, 0x22, 0x33);
    f->picColoreDdt->setFocus();
    // The keyboard must open the same dialog as the mouse, as the box can be reached with Tab.
    QTest::keyClick(f->picColoreDdt, Qt::Key_Return);
    EXPECT_EQ(f->picColoreDdt->palette().color(QPalette::Window), coloreScelto);

    // Notes: cleared, the text and font boxes are disabled, the bold list not.
    QTest::mouseClick(f->chkNoteAggiuntiveFatture, Qt::LeftButton, {}, QPoint(6, f->chkNoteAggiuntiveFatture->height() / 2));
    EXPECT_FALSE(f->txtNoteAggiuntiveFatture->isEnabled());
    EXPECT_FALSE(f->cmbFontSizeNoteAggiuntive->isEnabled());
    EXPECT_TRUE(f->cmbFontBoldNoteAggiuntive->isEnabled());

    EXPECT_TRUE(f->Modificato());
    prompter.clear();
    digita(f->txtCodiceIvaStd, QStringLiteral("22"));
    clicca(f->cmdSalva);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    const auto r = record();
    EXPECT_EQ(r.value(QStringLiteral("Valuta di conto")), QStringLiteral("L"));
    EXPECT_EQ(r.value(QStringLiteral("Codice pagamento contanti")), QStringLiteral("002"));
    EXPECT_EQ(r.value(QStringLiteral("Codice causale n/credito")), QStringLiteral("004"));
    EXPECT_EQ(r.value(QStringLiteral("Decimali Importi")), QStringLiteral("4"));
    EXPECT_EQ(r.value(QStringLiteral("Scaglione provvigioni prop")), QStringLiteral("N"));
    // The colour is stored as one number with red in the lowest byte: red 11, green 22 and blue 33
    // become 332211 hexadecimal, read back as decimal text.
    EXPECT_EQ(r.value(QStringLiteral("Colore ddt")), QString::number(0x332211));
    EXPECT_EQ(r.value(QStringLiteral("Specchietto note aggiuntive su fatture")), QStringLiteral("0"));
    // The company context follows at once.
    EXPECT_EQ(Contesto().DecimaliImporti, 4);
    EXPECT_EQ(Contesto().ValutaConto, QStringLiteral("L"));
}

TEST_F(FinestraParametri, AnEmptyTableOpensBlankAndTheFirstSaveAppendsAValidRecord)
{
    // Emptied before the window opens, so that it finds no record to show and must append one
    // instead of updating it.
    TestCompany::clearTable(QStringLiteral("Tabella Azienda"));
    apri();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    for (QRadioButton *o : f->optValutaConto)
        EXPECT_FALSE(o->isChecked());
    EXPECT_EQ(f->cmbFatture->currentIndex(), 0);
    EXPECT_EQ(f->cmbFontNameNoteAggiuntive->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(f->cmbFontSizeNoteAggiuntive->currentText(), QStringLiteral("8"));
    // The date box shows its mask with blanks, which stands for no date. The save turns it into
    // Null, as checked below.
    EXPECT_EQ(f->txtUltimoScarico->displayText(), QStringLiteral("__/__/____"));
    // Year, closing month and commission bracket are the fields the save insists on. Everything
    // else is left alone, to see which defaults go into the new record.
    digita(f->txtAnnoCorrente, QStringLiteral("2026"));
    digita(f->txtMeseChiusuraFiscale, QStringLiteral("12"));
    digita(f->txtScaglioneProvvigioni, QStringLiteral("1"));
    clicca(f->cmdSalva);
    const auto r = record();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("Anno Corrente")), QStringLiteral("2026"));
    EXPECT_EQ(r.value(QStringLiteral("Valuta di conto")), QStringLiteral("L"));          // no button chosen: a valid code
    EXPECT_EQ(r.value(QStringLiteral("Tipo foglio stampa fatture")), QStringLiteral("B"));
    EXPECT_EQ(r.value(QStringLiteral("Perc Ritenuta")), QStringLiteral("0"));             // empty numbers are 0
    EXPECT_EQ(r.value(QStringLiteral("Data ultimo scarico magazzino")), QStringLiteral("<Null>"));   // empty dates Null
    EXPECT_EQ(r.value(QStringLiteral("Fontname note aggiuntive su fatture")), QStringLiteral("Arial"));
    // The value has its top bit set, so as a signed 32-bit number it is negative, -2147483633. The
    // conversion to qint32 makes the expected text match the signed number stored.
    EXPECT_EQ(r.value(QStringLiteral("Colore fatture")), QString::number(qint32(0x8000000F)));   // the system colour
}

TEST_F(FinestraParametri, TheRegistryWindowsStampMeansAnOverwriteQuestion)
{
    apri();
    // Opened second on purpose: it puts its own stamp on the record that the parameters window has
    // already read, and that is enough for the save to see another user.
    auto *registro = new frmAzienda;
    registro->Show();
    QApplication::processEvents();
    digita(f->txtComandoBackup, QStringLiteral("backup.sh"));
    prompter.answer(forms::vbNo);
    clicca(f->cmdSalva);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.") + CR
                                              + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?")});
    // The field is there and blank, so an empty text and not the Null marker: the typed command
    // did not reach the table.
    EXPECT_EQ(campo(QStringLiteral("Comando backup")), QString());
    // A refused overwrite keeps the change pending, so the user can save again or give up.
    EXPECT_TRUE(f->Modificato());
    registro->Unload();
}

// Quantity decimals a row line cannot hold are refused on leaving the field,
// as amount and price decimals are, and by a save the Enter key starts
// without leaving it; seven are kept.
TEST_F(FinestraParametri, QuantityDecimalsARowCannotHoldAreRefused)
{
    // Read before the window opens, to prove further down that the refusals wrote nothing.
    const QString salvati = campo(QStringLiteral("Decimali quantità"));
    apri();
    const QString messaggio = QStringLiteral("Attenzione le quantità dei righi dei documenti possono avere un massimo di 7 "
                                             "decimali. Valore impostato a 7 decimali.");
    for (const char *decimali : {"8", "9"}) {
        prompter.clear();
        digita(f->txtDecimaliQta, QLatin1String(decimali));
        esci(f->txtDecimaliQta);
        EXPECT_EQ(f->txtDecimaliQta->text(), QStringLiteral("7")) << decimali;
        EXPECT_EQ(prompter.prompts(), QStringList{messaggio});
        EXPECT_EQ(prompter.beeps, 1);
        // The value has already been corrected to 7, yet the focus stays, so the user sees the new
        // number before going on.
        EXPECT_TRUE(f->txtDecimaliQta->hasFocus());
    }
    prompter.clear();
    digita(f->txtDecimaliQta, QStringLiteral("7"));
    esci(f->txtDecimaliQta);
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Setting the text directly skips the check on leaving, so the save's own check has to catch
    // the 9. The refusal also puts the field back to its maximum, otherwise the next round would
    // stop at the previous field. Quantity goes last, so the message left to compare is its own.
    for (QLineEdit *e : {f->txtDecimali, f->txtDecimaliPrezzi, f->txtDecimaliQta}) {
        prompter.clear();
        e->setText(QStringLiteral("9"));
        EXPECT_FALSE(f->Verifica_campi_obbligatori()) << e->objectName().toStdString();
        EXPECT_EQ(prompter.prompts().size(), 1);
    }
    EXPECT_EQ(prompter.prompts(), QStringList{messaggio});
    EXPECT_EQ(campo(QStringLiteral("Decimali quantità")), salvati) << "nothing saved";
    // This save passes without any typing, which shows that the corrected 7 and 4 were left in the
    // boxes by the refusals.
    clicca(f->cmdSalva);
    EXPECT_EQ(campo(QStringLiteral("Decimali quantità")), QStringLiteral("7"));
    EXPECT_EQ(campo(QStringLiteral("Decimali Importi")), QStringLiteral("4"));
    EXPECT_EQ(Contesto().DecimaliQuantita, 7);
}

// The amount decimals lowered from 2 to 0: the ceiling, shown now without its
// cents, keeps them at the next save the user makes for another field; what
// the user types goes as typed, rounded as shown.
TEST_F(FinestraParametri, LoweringTheDecimalsRoundsNoAmountTheUserLeftAlone)
{
    // Written straight to the table before the window opens, to have an amount with cents that a
    // display without decimals would lose.
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Mass Enasarco] = 26140.55"));
    apri();
    EXPECT_EQ(f->txtMassEnasarco->Text(), QStringLiteral("26.140,55"));
    digita(f->txtDecimali, QStringLiteral("0"));
    esci(f->txtDecimali);
    clicca(f->cmdSalva);
    EXPECT_EQ(Contesto().DecimaliImporti, 0);
    // The decimals changed in this very save, but the amount was not touched, so it is stored
    // whole.
    EXPECT_EQ(campo(QStringLiteral("Mass Enasarco")), QStringLiteral("26140,55"));
    chiudi();

    apri();
    // With no decimals 26140,55 is shown rounded up as 26.141. From here on the shown text and the
    // stored value differ, and writing back the text would lose the cents.
    EXPECT_EQ(f->txtMassEnasarco->Text(), QStringLiteral("26.141"));
    digita(f->txtPercRitenuta, QStringLiteral("20"));
    esci(f->txtPercRitenuta);
    entra(f->txtMassEnasarco);    // passed through, not changed
    esci(f->txtMassEnasarco);
    clicca(f->cmdSalva);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo(QStringLiteral("Perc Ritenuta")), QStringLiteral("20"));
    // Had the save taken the text on show, this would be 26141. Entering and leaving the box does
    // not count as a change.
    EXPECT_EQ(campo(QStringLiteral("Mass Enasarco")), QStringLiteral("26140,55"));

    // Typed into the edit inside the composite box. 26139 differs from both the stored and the
    // rounded amount, so finding it in the table can only come from the typing.
    digita(f->txtMassEnasarco->txtValuta(), QStringLiteral("26139"));
    esci(f->txtMassEnasarco);
    clicca(f->cmdSalva);
    EXPECT_EQ(campo(QStringLiteral("Mass Enasarco")), QStringLiteral("26139"));
}

// The six tints: each a Tab stop where "Tinte" stands, its focus shown on
// its box (drawn otherwise than unfocused) with the hint of its key.
TEST_F(FinestraParametri, EachTintShowsItsFocusAndItsHint)
{
    apri();
    QFrame *const tinte[] = {f->picColoreFatt, f->picColoreDdt, f->picColoreOrd, f->picColoreImp, f->picColoreRic, f->picColoreTratte};
    // Grabbed while the focus is elsewhere: the reference image for both comparisons at the end of
    // the test.
    const QImage aRiposo = f->picColoreFatt->grab().toImage();
    // Starts from the field just before the first tint, so that one Tab is enough to reach each of
    // them in order.
    entra(f->txtContropartita[4]);
    for (QFrame *tinta : tinte) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        // Stops the test at the first tint out of place, because the next Tab is sent to whatever
        // has the focus and the rest would be measured from the wrong box.
        ASSERT_EQ(QApplication::focusWidget(), tinta);
        EXPECT_TRUE(principale.Pannello(1).contains(u"Premere Invio o cliccare per scegliere il colore"_s))
            << principale.Pannello(1).toStdString();
    }
    entra(f->picColoreFatt);
    EXPECT_NE(f->picColoreFatt->grab().toImage(), aRiposo) << "the focus shows";
    EXPECT_EQ(principale.Pannello(1), u" Colore fatture - Premere Invio o cliccare per scegliere il colore"_s);
    entra(f->picColoreDdt);
    // Compared pixel by pixel with the image at rest: no trace of the focus mark may remain on the
    // colour, which the user has to judge by eye.
    EXPECT_EQ(f->picColoreFatt->grab().toImage(), aRiposo) << "left, the box is as before";
}

// A control that writes no hint of its own (a list of the print parameters)
// taking the focus back as its window is made active again: the status bar
// does not keep the hint of the other window's field.
TEST_F(FinestraParametri, AWindowMadeActiveKeepsNoHintOfAnother)
{
    apri();
    // The list must be the window's focused control before the other window opens, since that is
    // where the focus returns when the window is made active again.
    f->cmbFatture->setFocus();
    QApplication::processEvents();
    auto *azienda = new frmAzienda;
    azienda->Show();
    QApplication::processEvents();
    // Makes sure the new window really took the focus. Otherwise the hint checked next could not
    // have come from one of its fields.
    ASSERT_TRUE(azienda->txtRagioneSociale->hasFocus());
    azienda->txtIndirizzo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(principale.Pannello(1), u" Digitare l'Ubicazione dell'azienda"_s);
    // The form is the content of an MDI subwindow, and the area activates subwindows, so the
    // form's parent is passed.
    principale.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(f->parentWidget()));
    QApplication::processEvents();
    ASSERT_TRUE(f->cmbFatture->hasFocus());
    // With no hint to write for the list, the bar goes back to its resting text instead of
    // describing a field in a window that is no longer active.
    EXPECT_EQ(principale.Pannello(1), u"Pronto"_s);
    // Back in the registry window, its field's hint again.
    principale.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(azienda->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(principale.Pannello(1), u" Digitare l'Ubicazione dell'azienda"_s);
    azienda->Unload();
}

// A date typed in part is refused at the save as no date, the focus on it,
// and nothing is written.
TEST_F(FinestraParametri, ADateTypedInPartIsRefusedAtTheSave)
{
    apri();
    const QString prima = campo(QStringLiteral("Data ultimo scarico magazzino"));
    entra(f->txtUltimoScarico);
    // With everything selected, the single digit replaces the whole date and leaves the mask
    // filled in one place: neither a date nor a blank, which would be stored as Null.
    f->txtUltimoScarico->selectAll();
    QTest::keyClicks(f->txtUltimoScarico, QStringLiteral("3"));
    f->cmdSalva->setFocus();   // as a click on it, the field's beep aside
    // Cleared after the focus has moved, so that what is counted comes from the save and not from
    // leaving the field.
    prompter.clear();
    clicca(f->cmdSalva);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Data non valida.")});
    QApplication::processEvents();
    EXPECT_TRUE(f->txtUltimoScarico->hasFocus());
    EXPECT_EQ(campo(QStringLiteral("Data ultimo scarico magazzino")), prima);
}
