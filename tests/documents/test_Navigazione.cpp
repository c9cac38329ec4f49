// Entering a key, the previous and next buttons over the header table of the
// window's kind, the view after a save, closing with and without the save
// prompt, and the stock-shortage warning.
#include "fixture.h"
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The document window with a save that the test decides.
class DocumentoProva : public frmDocumentiVendita {
public:
    // What the overridden check answers. With false, a wanted save stops before Salva_Record, so
    // salvataggi stays 0.
    bool verifica = true;
    bool salva = true;
    // Counts the attempts, not the successes: a save that fails still adds one.
    int salvataggi = 0;
    bool Verifica_campi_obbligatori() override { return verifica; }
    // Stands in for the real save and writes nothing to the archive. Success clears the modified
    // flag; failure leaves it set, so the window still holds changes to ask about.
    bool Salva_Record() override
    {
        ++salvataggi;
        if (salva)
            setModificato(false);
        return salva;
    }
};

// Compared whole with what the window shows, so the carriage return here and the trailing space of
// the next text count. When closing fails to save, a second line follows that space.
const QString kModificati = QStringLiteral("I dati sono stati modificati.\rVuoi salvare?");
const QString kProblemi = QStringLiteral("Ho avuto problemi durante il salvataggio dei dati del documento! ");

class Navigazione : public DocumentiTest {
protected:
    // Four rows in one table, one for each of four types. In key order they are 3 with a blank
    // series, 10/A, 10/B and 12 with a blank series, and the tests walk through them in that
    // order.
    Navigazione()
    {
        // The number is also the day of March 2025, so it must stay between 1 and 31: document 10
        // is dated 10/03/2025, which the last test reads back.
        auto fattura = [](int numero, const char *serie, const char *tipo, const char *causale) {
            TestCompany::addRow(QStringLiteral("Fatture"), {{QStringLiteral("Tipo documento"), QString::fromUtf8(tipo)},
                                                            {QStringLiteral("Numero"), numero},
                                                            {QStringLiteral("Serie"), QString::fromUtf8(serie)},
                                                            {QStringLiteral("Data"), QDate(2025, 3, numero)},
                                                            {QStringLiteral("Causale Magazzino"), QString::fromUtf8(causale)}});
        };
        fattura(3, " ", "FATTURA", "001");
        fattura(10, "A", "FATTURA", "001");
        fattura(10, "B", "NOTA CREDITO", "004");
        fattura(12, " ", "FATTURA DIFFERITA", "002");
    }

    // Builds the window by hand, since the tests need the overrides of DocumentoProva. The kind is
    // set before Show, so that the window already has it when it appears.
    DocumentoProva *prova(const QString &docVe)
    {
        kestro();
        auto *f = new DocumentoProva;
        f->setDocVe(docVe);
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // A real mouse click, then the pending events, so that whatever the button sets off has run
    // before the test looks.
    static void clicca(QPushButton *b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Number first, then series, as in "10/B". A blank series loaded from the table shows its
    // space, "3/ ", while one left empty on entry gives "12/".
    static QString chiaveMostrata(frmDocumentiVendita *f) { return f->txtNumeroDoc->text() + u'/' + f->txtSerie->text(); }
};

} // namespace

// Follows the key by keyboard: leaving the series proposes a number, and leaving the number looks
// the document up, locks both key fields and moves on to the date.
TEST_F(Navigazione, ANumberNotInTheArchiveBeginsANewDocumentDatedToday)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    entra(f->txtSerie);
    EXPECT_EQ(pannello(), QStringLiteral(" Digitare la serie della numerazione del documento (F4 = Lista)"));
    // Alt and a letter no control of the window marks: a beep, no letter in the series.
    prompter.clear();
    QTest::keyClick(f->txtSerie, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(f->txtSerie->text(), QString());
    EXPECT_EQ(prompter.beeps, 1);
    // Leaving the series fills in the number, the progressive plus one: 0 gives 1.
    tab(f->txtSerie);
    EXPECT_EQ(f->txtNumeroDoc->text(), QStringLiteral("1")) << "the progressive of FI with no series is 0";
    EXPECT_EQ(pannello(), QStringLiteral(" Digitare il numero del documento (F4 = Lista)"));
    // The proposed 1 is selected so that the typed digits replace it instead of joining it.
    f->txtNumeroDoc->selectAll();
    QTest::keyClicks(f->txtNumeroDoc, QStringLiteral("44"));
    tab(f->txtNumeroDoc);
    ASSERT_TRUE(f->txtDataDoc->hasFocus());
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    // 44 is not among the rows of the fixture, so the window starts a new document.
    EXPECT_TRUE(f->Nuovo);
    EXPECT_EQ(f->lblNuovo->text(), QStringLiteral("Nuovo"));
    EXPECT_FALSE(f->txtNumeroDoc->isEnabled());
    EXPECT_FALSE(f->txtSerie->isEnabled());
    EXPECT_TRUE(f->txtCodiceCliente->isEnabled());
    EXPECT_EQ(f->txtDataDoc->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f->txtCambio->Text(), QStringLiteral("1,0000000"));
    EXPECT_EQ(pannello(), QStringLiteral(" Digitare la data del documento"));

    // A number of 0 sends the user back to the number.
    frmDocumentiVendita *g = apri(QStringLiteral("DDT"));
    entra(g->txtNumeroDoc);
    g->txtNumeroDoc->selectAll();
    QTest::keyClicks(g->txtNumeroDoc, QStringLiteral("0"));
    // The beep of the Alt key test above was cleared, but the count is shared by the windows, so
    // it is emptied again just before the step that matters.
    prompter.clear();
    tab(g->txtNumeroDoc);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(g->txtNumeroDoc->hasFocus());
    EXPECT_NE(g->Tag(), QStringLiteral("DATI"));
}

// With no key entered there is no position to move from, so the buttons go to the ends: previous
// to 3, the lowest key, and next to 12, the highest.
TEST_F(Navigazione, FromAnEmptyWindowPreviousGivesTheFirstAndNextTheLast)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    clicca(f->cmdPre);
    EXPECT_EQ(chiaveMostrata(f), QStringLiteral("3/ "));
    EXPECT_FALSE(f->Nuovo);
    EXPECT_EQ(f->Caption(), QStringLiteral("Fattura immediata"));
    EXPECT_FALSE(f->Modificato());
    EXPECT_TRUE(prompter.shown.isEmpty()) << "no save prompt without a key";

    frmDocumentiVendita *g = apri(QStringLiteral("FATTURA"));
    clicca(g->cmdSuc);
    EXPECT_EQ(chiaveMostrata(g), QStringLiteral("12/ "));
    EXPECT_EQ(g->DocVe(), QStringLiteral("FATTURA DIFFERITA")) << "all four invoice types live in one table";
    EXPECT_EQ(g->Caption(), QStringLiteral("Fattura differita"));
    EXPECT_EQ(g->txtCodiceCausale->text(), QStringLiteral("002"));
    // Beeps add up over the windows of a test. This zero covers both moves above, and lets the
    // empty table below be checked as exactly one.
    EXPECT_EQ(prompter.beeps, 0);

    // An empty table: a beep and nothing else.
    frmDocumentiVendita *d = apri(QStringLiteral("DDT"));
    clicca(d->cmdSuc);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(d->txtNumeroDoc->isEnabled());
}

TEST_F(Navigazione, NextFromAnInvoiceReachesTheCreditNoteOfTheNextKey)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    // The series is passed before the number, the order in which the window asks for them.
    chiave(f, QStringLiteral("A"), QStringLiteral("10"));
    ASSERT_FALSE(f->Nuovo);
    clicca(f->cmdSuc);
    EXPECT_EQ(chiaveMostrata(f), QStringLiteral("10/B"));
    EXPECT_EQ(f->DocVe(), QStringLiteral("NOTA CREDITO"));
    // DocVe follows the loaded document, while DocVeProposto keeps the type the window was opened
    // for. The reset further down goes back to that type.
    EXPECT_EQ(f->DocVeProposto(), QStringLiteral("FATTURA"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Nota di credito"));
    EXPECT_EQ(programmaAttivo(), QStringLiteral(" Nota di credito"));
    EXPECT_TRUE(f->txtDataDDT->isHidden());
    EXPECT_EQ(f->txtCodiceCausale->text(), QStringLiteral("004"));

    clicca(f->cmdPre);
    EXPECT_EQ(chiaveMostrata(f), QStringLiteral("10/A"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Fattura immediata"));

    // The reset brings the window back to the type it was opened for.
    clicca(f->cmdSuc);
    f->Azzera_Campi();
    EXPECT_EQ(f->DocVe(), QStringLiteral("FATTURA"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Fattura immediata"));
    EXPECT_EQ(f->txtNumeroDoc->text(), QString());
}

// Three ways of having no neighbour: after the last key, before the first, and from a new
// document. In each the key on screen must stay as it was.
TEST_F(Navigazione, AtEitherEndTheWindowBeepsAndStays)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    chiave(f, {}, QStringLiteral("12"));
    clicca(f->cmdSuc);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(chiaveMostrata(f), QStringLiteral("12/"));
    EXPECT_TRUE(f->cmdSuc->isEnabled()) << "the buttons are never disabled";

    frmDocumentiVendita *g = apri(QStringLiteral("FATTURA"));
    chiave(g, {}, QStringLiteral("3"));
    clicca(g->cmdPre);
    // A running total: one beep from the first window and one from this one.
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_EQ(g->txtNumeroDoc->text(), QStringLiteral("3"));

    // A new document that was never saved has no neighbours.
    frmDocumentiVendita *n = apri(QStringLiteral("FATTURA"));
    // 11 would fall between 10/B and 12, yet next must not reach 12, because the document is not
    // in the table.
    chiave(n, {}, QStringLiteral("11"));
    ASSERT_TRUE(n->Nuovo);
    EXPECT_FALSE(n->Modificato()) << "dated today by the window, nothing typed";
    ASSERT_TRUE(n->txtDataDoc->hasFocus());
    // The date the window proposed is replaced by eight digits, day, month and year, without
    // separators. Typing is what marks the document as modified.
    n->txtDataDoc->selectAll();
    QTest::keyClicks(n->txtDataDoc, QStringLiteral("01022025"));
    ASSERT_TRUE(n->Modificato()) << "a date typed";
    prompter.clear();
    // The answer is queued before the click, because the prompt opens and is answered while the
    // click is being handled.
    prompter.answer(forms::vbNo);
    clicca(n->cmdSuc);
    EXPECT_EQ(prompter.prompts(), QStringList{kModificati});
    EXPECT_EQ(prompter.beeps, 2) << "the prompt, then the end";
    EXPECT_EQ(n->txtNumeroDoc->text(), QStringLiteral("11"));
}

// Runs the four outcomes of the prompt from 10/A. Refusing the save drops the changes and moves to
// 10/B; a failed check or a failed save stays on 10/A.
TEST_F(Navigazione, AChangedDocumentAsksToSaveBeforeMoving)
{
    struct Caso {
        const char *nome;
        int risposta;
        // Both are copied into the window before the click. verifica counts before salva: if the
        // check fails, the save is not attempted and no problem message follows.
        bool verifica, salva;
        bool muove;
        int salvataggi;
        bool messaggioProblemi;
    } casi[] = {
        {"No", forms::vbNo, true, true, true, 0, false},
        {"Yes, saved", forms::vbYes, true, true, true, 1, false},
        {"Yes, check fails", forms::vbYes, false, true, false, 0, false},
        {"Yes, save fails", forms::vbYes, true, false, false, 1, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        DocumentoProva *f = prova(QStringLiteral("FATTURA"));
        f->verifica = c.verifica;
        f->salva = c.salva;
        chiave(f, QStringLiteral("A"), QStringLiteral("10"));
        digita(f->txtRagioneSociale, QStringLiteral("Cambiata"), f->txtIndirizzo);
        ASSERT_TRUE(f->Modificato());
        prompter.clear();
        prompter.answer(c.risposta);
        clicca(f->cmdSuc);
        // Moving offers just yes and no; closing, tested below, also offers cancel. The title is
        // the caption of the document being left.
        ASSERT_TRUE(Messaggio(prompter, 0, kModificati, forms::vbQuestion | forms::vbYesNo, QStringLiteral("Fattura immediata")));
        EXPECT_EQ(f->salvataggi, c.salvataggi);
        EXPECT_EQ(chiaveMostrata(f), c.muove ? QStringLiteral("10/B") : QStringLiteral("10/A"));
        if (c.messaggioProblemi) {
            ASSERT_TRUE(Messaggio(prompter, 1, kProblemi, forms::vbExclamation, QStringLiteral("Fattura immediata - Attenzione")));
            EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("Cambiata")) << "the changes stay";
        } else {
            EXPECT_EQ(prompter.shown.size(), 1);
        }
        // Without this, the cases that keep their changes would ask again on closing, with no
        // answer queued.
        f->setModificato(false);
        f->Unload();
    }
}

// Closing: the save prompt when there is something to save, and a window
// whose save fails stays open with the changes.
TEST_F(Navigazione, ClosingAsksToSaveOnlyWhatCanBeSaved)
{
    // A prompt needs three things: changes, a key, and a document that may be edited. Printed
    // blocks editing only together with disabilitaStampate, hence the two rows with stampato set.
    // A risposta of 0 means that no answer is queued because no question is expected.
    struct Caso {
        const char *nome;
        bool modificato, chiave, stampato, disabilitaStampate;
        int risposta;
        bool verifica, salva;
        bool domanda, chiude;
        int salvataggi;
    } casi[] = {
        {"unchanged", false, true, false, false, 0, true, true, false, true, 0},
        {"no key", true, false, false, false, 0, true, true, false, true, 0},
        {"read only", true, true, true, true, 0, true, true, false, true, 0},
        {"printed but editable", true, true, true, false, forms::vbNo, true, true, true, true, 0},
        {"cancel", true, true, false, false, forms::vbCancel, true, true, true, false, 0},
        {"no", true, true, false, false, forms::vbNo, true, true, true, true, 0},
        {"yes, check fails", true, true, false, false, forms::vbYes, false, true, true, false, 0},
        {"yes, saved", true, true, false, false, forms::vbYes, true, true, true, true, 1},
        {"yes, save fails", true, true, false, false, forms::vbYes, true, false, true, false, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A guarded pointer, since the window may be destroyed by its own closing; it then becomes
        // null instead of dangling.
        QPointer<DocumentoProva> f = prova(QStringLiteral("DDT"));
        f->verifica = c.verifica;
        f->salva = c.salva;
        // The fixture adds rows to the invoice table alone, so 8 is a new transport document.
        // Without a key the window has nothing it could save.
        if (c.chiave)
            chiave(f, {}, QStringLiteral("8"));
        // The flags are set after the key, so the state at closing is the one in the table,
        // whatever entering the key did to them.
        f->Stampato = c.stampato;
        f->DisabilitaFattureStampate = c.disabilitaStampate;
        f->setModificato(c.modificato);
        prompter.clear();
        if (c.risposta)
            prompter.answer(c.risposta);
        const bool chiusa = f->Unload();
        QApplication::processEvents();
        EXPECT_EQ(chiusa, c.chiude);
        if (c.domanda) {
            ASSERT_TRUE(Messaggio(prompter, 0, kModificati, forms::vbQuestion | forms::vbYesNoCancel,
                                  QStringLiteral("Documento di trasporto")));
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty());
        }
        // True just when a save was really attempted and failed: answer yes, check passed, save
        // refused. The message then has a second line that the one for moving lacks.
        if (!c.salva && c.risposta == forms::vbYes && c.verifica) {
            EXPECT_TRUE(Messaggio(prompter, 1, kProblemi + u'\r' + QStringLiteral("Non posso stampare!"),
                                  forms::vbExclamation, QStringLiteral("Documento di trasporto - Attenzione")));
        }
        // Only a window that stayed open can be asked for its count. It is then marked unchanged
        // so that the second Unload closes it without a prompt.
        if (!c.chiude) {
            ASSERT_TRUE(f);
            EXPECT_EQ(f->salvataggi, c.salvataggi);
            f->setModificato(false);
            f->Unload();
        }
    }
}

TEST_F(Navigazione, ClosingReleasesTheNotesAndTheBatchMode)
{
    // Each window takes the global mode when it is opened. It is set for the first and cleared
    // before the second, so the two must differ from then on.
    VariabiliGlobali::ModalitaGenerazione = QStringLiteral("DDT IMPEGNO");
    frmDocumentiVendita *a = apri(QStringLiteral("DDT"));
    VariabiliGlobali::ModalitaGenerazione.clear();
    frmDocumentiVendita *b = apri(QStringLiteral("FATTURA"));
    EXPECT_EQ(a->ModalitaGenerazione(), QStringLiteral("DDT IMPEGNO"));
    EXPECT_EQ(b->ModalitaGenerazione(), QString());
    EXPECT_EQ(VariabiliGlobali::FormChiamanteNote, nullptr) << "the notes go to the window that shows them, not the last loaded";
    ASSERT_TRUE(forms::TrovaForm(QStringLiteral("frmNote")));

    // Another window's closing does not end this one's evasion mode.
    b->Unload();
    QApplication::processEvents();
    EXPECT_EQ(a->ModalitaGenerazione(), QStringLiteral("DDT IMPEGNO"));
    // The notes form, present while b was open, goes with it, though a is still there.
    EXPECT_FALSE(forms::TrovaForm(QStringLiteral("frmNote")));

    // Its first reset does, and posts nothing.
    a->Azzera_Campi();
    EXPECT_EQ(a->ModalitaGenerazione(), QString());
    a->Unload();
    EXPECT_EQ(programmaAttivo(), QStringLiteral(" "));
    EXPECT_EQ(pannello(), QStringLiteral("Pronto"));
}

// Saved from the rows, the window empties with the focus in the series and
// the view back on the "Documento" frame, its title whole above the series.
TEST_F(Navigazione, AfterASaveTheViewShowsTheDocumentFrameWhole)
{
    DocumentoProva *f = prova(QStringLiteral("FATTURA"));
    // Made low on purpose: the rows must not fit, or there would be no scrolling to undo.
    f->parentWidget()->resize(1000, 520);
    QApplication::processEvents();
    chiave(f, {}, QStringLiteral("77"));
    entra(f->txtCodiceArticolo);
    auto *pannello = f->findChild<QScrollArea *>(QStringLiteral("vsSfondo"));
    // A precondition: if the view had not scrolled down, the last check would pass without proving
    // anything.
    ASSERT_GT(pannello->verticalScrollBar()->value(), 0) << "the rows brought into view";
    f->setModificato(true);
    clicca(f->cmdOk);
    ASSERT_EQ(f->salvataggi, 1);
    EXPECT_TRUE(f->txtSerie->hasFocus());
    auto *documento = qobject_cast<QGroupBox *>(f->txtSerie->parentWidget());
    ASSERT_TRUE(documento);
    // The position is relative to the visible area, so a negative y, such as -20, would mean that
    // the top 20 pixels of the frame are hidden.
    EXPECT_GE(documento->mapTo(pannello->viewport(), QPoint(0, 0)).y(), 0) << "the frame's title cut above";
}

TEST_F(Navigazione, AShortageIsWarnedOfWithTheAlternativeArticle)
{
    // Gives one article an alternative; BU0825ZN is expected to have none, and so shows the other
    // text.
    db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Codice Articolo Alternativo] = 'VT0550TC' "
                              "WHERE [Codice Articolo] = 'VT0435TC'"));
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    // A warning needs a quantity above the stock: 5 against 3 warns, 5 against 5 does not. For
    // "-m", "-F" and the empty code the stock is 0 against 5, so there it is the code that keeps
    // the window silent.
    const struct {
        const char *codice, *esistenza, *quantita;
        const char *messaggio;   // none: no warning
    } casi[] = {
        {"VT0435TC", "3", "5", "Quantità inesistente!\rCodice articolo alternativo VT0550TC"},
        {"BU0825ZN", "3", "5", "Quantità inesistente!\rCodice articolo alternativo non presente"},
        {"NONCODIF", "3", "5", "Quantità inesistente!\rCodice articolo alternativo non presente"},
        {"BU0825ZN", "5", "5", nullptr},
        {"BU0825ZN", "5", "0", nullptr},
        {"-D", "5", "0", nullptr},
        {"-m", "0", "5", nullptr},
        {"-F", "0", "5", nullptr},
        {"", "0", "5", nullptr},
    };
    for (const auto &c : casi) {
        prompter.clear();
        // SegnalaInesistenza is given just the code; stock and quantity are set in the window's
        // fields beforehand.
        f->txtEsistenza->setText(QString::fromUtf8(c.esistenza));
        f->txtQuantita->setText(QString::fromUtf8(c.quantita));
        f->SegnalaInesistenza(QString::fromUtf8(c.codice));
        if (c.messaggio) {
            EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.messaggio), forms::vbExclamation,
                                  QStringLiteral("Fattura immediata")))
                << c.codice;
            EXPECT_EQ(prompter.beeps, 1);
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty()) << c.codice << " " << c.quantita;
        }
    }
}

TEST_F(Navigazione, TheKeyFieldsListTheDocumentsOfTheKindAndOpenAnotherWindow)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    entra(f->txtSerie);
    // The list answers with the number in the first six characters and the series after it, so "10
    // B" is 10 and B. The answer is queued before F4 asks for it.
    ricerca->risposte << QStringLiteral("10    B");
    QTest::keyClick(f->txtSerie, Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4DocVe"));
    EXPECT_EQ(ricerca->chiamate[0].testo, QString()) << "no search text";
    EXPECT_EQ(ricerca->chiamate[0].tipo, QStringLiteral("F"));
    EXPECT_EQ(chiaveMostrata(f), QStringLiteral("10/B"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Nota di credito")) << "the date field loaded the document";
    EXPECT_FALSE(f->Nuovo);

    // Six digits are read whole; a cancelled list gives a new proposal.
    frmDocumentiVendita *g = apri(QStringLiteral("DDT"));
    entra(g->txtNumeroDoc);
    ricerca->risposte << QStringLiteral("123456 ");
    QTest::keyClick(g->txtNumeroDoc, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(ricerca->chiamate[1].tipo, QStringLiteral("D"));
    EXPECT_EQ(g->txtNumeroDoc->text(), QStringLiteral("123456"));
    EXPECT_EQ(g->txtSerie->text(), QString());
    EXPECT_TRUE(g->Nuovo);
    frmDocumentiVendita *h = apri(QStringLiteral("ORDINE"));
    entra(h->txtNumeroDoc);
    // No answer is queued for this list, which counts as cancelling. The 77 is there to show that
    // the number is proposed anew and not simply left alone.
    h->txtNumeroDoc->setText(QStringLiteral("77"));
    QTest::keyClick(h->txtNumeroDoc, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(ricerca->chiamate[2].tipo, QStringLiteral("O"));
    EXPECT_TRUE(h->txtNumeroDoc->hasFocus());
    EXPECT_EQ(h->txtNumeroDoc->text(), QStringLiteral("1")) << "proposed again";

    // F5: another window of the same kind.
    auto finestre = [] {
        int n = 0;
        for (forms::Form *w : forms::Forms())
            n += w->objectName() == QLatin1String("frmDocumentiVendita");
        return n;
    };
    // The windows opened earlier in the test are still counted, so the check is on the difference,
    // not on a fixed number.
    const int prima = finestre();
    QTest::keyClick(h->txtNumeroDoc, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(finestre(), prima + 1);
    // The newest window is expected at the end of the list of forms.
    auto *nuova = dynamic_cast<frmDocumentiVendita *>(forms::Forms().last());
    ASSERT_TRUE(nuova);
    EXPECT_EQ(nuova->DocVe(), QStringLiteral("ORDINE"));
}

// Drives the window without the keyboard: through the interface, the focus handlers are called by
// hand in the order a user would cause them, series, number, date, with each text set between its
// two calls.
TEST_F(Navigazione, TheDocumentListOpensADocumentThroughTheWindowsInterface)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    chiave(f, {}, QStringLiteral("3"));
    DocumentiVendita::FinestraDocumento *d = DocumentiVendita::DocumentoDi(f);
    ASSERT_TRUE(d);
    // A form that is not a document window gives null, so callers must test the result.
    EXPECT_FALSE(DocumentiVendita::DocumentoDi(kestro().findChild<forms::Form *>()));
    auto *serie = qobject_cast<QLineEdit *>(d->Finestra().Controllo(QStringLiteral("txtSerie")));
    auto *numero = qobject_cast<QLineEdit *>(d->Finestra().Controllo(QStringLiteral("txtNumeroDoc")));
    // Document 3 is still loaded; the reset empties the key before another is entered.
    d->Azzera_Campi();
    d->txtSerie_GotFocus();
    serie->setText(QStringLiteral("B"));
    d->txtSerie_LostFocus();
    d->txtNumeroDoc_GotFocus();
    numero->setText(QStringLiteral("10"));
    d->txtNumeroDoc_LostFocus();
    d->txtDataDoc_GotFocus();
    d->txtDataDoc_LostFocus();
    d->setModificato(false);
    EXPECT_EQ(d->DocVe(), QStringLiteral("NOTA CREDITO"));
    EXPECT_EQ(f->txtDataDoc->text(), QStringLiteral("10/03/2025"));
    EXPECT_FALSE(d->Nuovo);
    // The credit note is numbered under FI, the same code the first test names for invoices.
    EXPECT_EQ(d->CodiceNumerazione, QStringLiteral("FI"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}
