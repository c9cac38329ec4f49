// The counterparty's notes as the document window takes them: pasted as
// descriptive rows after the row being typed, a line of the notes a row of
// its own, into the window whose counterparty the notes window shows; the
// notes button on a counterparty without notes; an annotation longer than
// the document's layout prints.
#include "RigaDocumento.h"
#include "StampaFatture.h"
#include "fixture.h"
#include "frmNote.h"
#include "support/Messaggi.h"
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using documents::Colonna;
using documents::RigaDocumento;
using namespace Qt::Literals::StringLiterals;

namespace {

class Note : public DocumentiTest {
protected:
    // A window of that type with a new document begun: data entry.
    frmDocumentiVendita *documento(const QString &docVe, const QString &numero = u"501"_s)
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, numero);
        EXPECT_EQ(f->Tag(), u"DATI"_s);
        f->AvvisaInesistenza = false;
        prompter.clear();
        return f;
    }
    static frmNote *note() { return static_cast<frmNote *>(forms::TrovaForm(u"frmNote"_s)); }
    // The whole notes selected and pasted, as the user does.
    static void incolla()
    {
        ASSERT_TRUE(note());
        note()->txtNote->selectAll();
        QTest::mouseClick(note()->cmdIncollaSuDoc, Qt::LeftButton);
        QApplication::processEvents();
    }
    void scriviNote(const QString &codice, const QString &testo)
    {
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Note] = ? WHERE [Codice Cliente] = ?"_s, dao::dbFailOnError,
                   {testo, codice});
    }
    QString noteDi(const QString &codice)
    {
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Note] FROM [Anagrafica Clienti] WHERE [Codice Cliente] = ?"_s,
                                             dao::dbOpenSnapshot, 0, {codice});
        return rs.Fields(0).Value().toString();
    }
    static QStringList descrizioni(frmDocumentiVendita *f)
    {
        QStringList d;
        for (const QString &l : f->RigheDocumento())
            d << RigaDocumento::Campo(l, Colonna::Descrizione);
        return d;
    }
    // A row typed in the entry and not inserted: an article with its
    // quantity, price, two discounts and a lot; the focus on the lot.
    static void rigaDigitata(frmDocumentiVendita *f, const QString &iva)
    {
        digita(f->txtCodiceArticolo, u"VT0435TC"_s, f->txtDescrizioneArticolo);
        f->txtCodiceIva->setText(iva);
        f->txtQuantita->setText(u"3"_s);
        f->txtPrezzoUnitario->setText(u"4,5"_s);
        f->txt1Sconto->setText(u"10"_s);
        f->txt2Sconto->setText(u"5"_s);
        f->txtLotto->setText(u"LOTTO-A1"_s);
        entra(f->txtLotto);
    }
};

} // namespace

// The row being typed goes in first, as Inserisci puts it; each piece of the
// notes is then a descriptive row holding its text and nothing else. A typed
// row the insert refuses stops the paste, and stays typed.
TEST_F(Note, TheRowBeingTypedGoesInFirstAndEachPieceIsADescriptiveRowOnly)
{
    frmDocumentiVendita *f = documento(u"FATTURA"_s);
    f->AbilitaLotto = true;
    digita(f->txtCodiceCliente, u"5"_s, f->txtRagioneSociale);
    ASSERT_TRUE(note() && note()->isVisible());

    rigaDigitata(f, QString());
    prompter.clear();
    incolla();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Il codice IVA e' un campo obbligatorio!"_s, forms::vbExclamation, f->Caption()));
    EXPECT_TRUE(f->RigheDocumento().isEmpty()) << "nothing pasted";
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"VT0435TC"_s) << "the row stays typed";
    EXPECT_EQ(f->txtLotto->text(), u"LOTTO-A1"_s);

    f->txtCodiceIva->setText(u"022"_s);
    prompter.clear();
    incolla();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    const QStringList righe = f->RigheDocumento();
    ASSERT_EQ(righe.size(), 3);
    const RigaDocumento articolo = RigaDocumento::DaLinea(righe[0]);
    EXPECT_EQ(articolo[Colonna::Codice], u"VT0435TC"_s);
    EXPECT_EQ(articolo[Colonna::Importo], u"11,54"_s);
    EXPECT_EQ(articolo[Colonna::Lotto], u"LOTTO-A1"_s);
    EXPECT_EQ(descrizioni(f).mid(1), QStringList({u"Verificare fido prima di"_s, u"evadere gli ordini"_s}));
    for (int i : {1, 2}) {
        const RigaDocumento d = RigaDocumento::DaLinea(righe[i]);
        EXPECT_EQ(d[Colonna::Codice], u"-D"_s);
        for (Colonna c : {Colonna::UnitaMisura, Colonna::Quantita, Colonna::Prezzo, Colonna::CodiceIva, Colonna::Importo,
                          Colonna::Sconto1, Colonna::Sconto2, Colonna::Provvigione, Colonna::Colli, Colonna::Descrizione2,
                          Colonna::Lotto, Colonna::Contropartita})
            EXPECT_TRUE(d[c].isEmpty()) << i << " column " << int(c) << ": " << d[c].toStdString();
    }
    EXPECT_EQ(f->TotaleMerce, vb::Currency(11.54)) << "the totals are the article's";
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty());
    EXPECT_TRUE(f->txtLotto->text().isEmpty());
}

// Lines of the notes: each line ends a row and is wrapped on its own, no
// row holds a line break; pasted at a selected row they come before it, in
// their order; a printed document read only takes none.
TEST_F(Note, EachLineOfTheNotesIsARowOfItsOwn)
{
    scriviNote(u"000005"_s, u"Verificare fido prima di evadere gli ordini\r\nSpedire\r\n\r\nsolo al mattino"_s);
    frmDocumentiVendita *f = documento(u"FATTURA"_s);
    digita(f->txtCodiceCliente, u"5"_s, f->txtRagioneSociale);
    incolla();
    const QStringList attese{u"Verificare fido prima di"_s, u"evadere gli ordini"_s, u"Spedire"_s, QString(),
                             u"solo al mattino"_s};
    EXPECT_EQ(descrizioni(f), attese);
    for (const QString &l : f->RigheDocumento()) {
        EXPECT_FALSE(l.contains(u'\r') || l.contains(u'\n')) << l.toStdString();
        EXPECT_EQ(l.size(), RigaDocumento::Lunghezza);
    }

    f->lstRigheDoc->setCurrentRow(1);
    note()->txtNote->setPlainText(u"uno\ndue"_s);
    note()->txtNote->selectAll();
    QTest::mouseClick(note()->cmdIncollaSuDoc, Qt::LeftButton);
    EXPECT_EQ(descrizioni(f), QStringList({attese[0], u"uno"_s, u"due"_s, attese[1], attese[2], attese[3], attese[4]}));

    f->Stampato = f->DisabilitaFattureStampate = true;
    prompter.clear();
    incolla();
    EXPECT_EQ(f->RigheDocumento().size(), 7);
    EXPECT_EQ(prompter.beeps, 1);
}

// Two documents open: the notes go into the one whose counterparty they
// show, whichever window was opened last; closing another window leaves
// them; closing theirs closes them, and the notes button brings them back.
TEST_F(Note, TheNotesPasteIntoTheWindowWhoseCounterpartyTheyShow)
{
    scriviNote(u"000001"_s, u"Consegna solo al mattino"_s);
    frmDocumentiVendita *fattura = documento(u"FATTURA"_s);
    digita(fattura->txtCodiceCliente, u"5"_s, fattura->txtRagioneSociale);
    frmDocumentiVendita *ddt = documento(u"DDT"_s, u"502"_s);
    ASSERT_TRUE(note() && note()->isVisible()) << "a window opened leaves the notes shown";
    incolla();
    EXPECT_EQ(fattura->RigheDocumento().size(), 2);
    EXPECT_TRUE(ddt->RigheDocumento().isEmpty());

    digita(ddt->txtCodiceCliente, u"1"_s, ddt->txtRagioneSociale);
    ASSERT_EQ(note()->txtNote->toPlainText(), u"Consegna solo al mattino"_s);
    incolla();
    EXPECT_EQ(descrizioni(ddt), QStringList({u"Consegna solo al mattino"_s}));
    EXPECT_EQ(fattura->RigheDocumento().size(), 2);

    // Another window closed: the notes stay its.
    frmDocumentiVendita *altra = documento(u"DDT"_s, u"503"_s);
    altra->setModificato(false);
    altra->Unload();
    QApplication::processEvents();
    ASSERT_TRUE(note() && note()->isVisible());
    incolla();
    EXPECT_EQ(ddt->RigheDocumento().size(), 2);

    ddt->setModificato(false);
    ddt->Unload();
    QApplication::processEvents();
    EXPECT_FALSE(note()) << "the notes go with their window";
    QTest::mouseClick(fattura->cmdNote, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(note() && note()->isVisible());
    EXPECT_EQ(note()->Controparte, u"000005"_s);
    incolla();
    EXPECT_EQ(fattura->RigheDocumento().size(), 4);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

// The notes window used, the document scrolled down to its rows by the
// user, a click on "Articolo": coming back to the main window leaves the view
// where the user put it (the field that last had the focus, up in the header,
// takes it back without scrolling there), so the click lands on the field
// the user sees and the typing goes into it; the header stays as it was. A
// key typed while the view is scrolled away brings its field back into view.
TEST_F(Note, AClickAfterTheNotesWindowTypesIntoTheFieldClicked)
{
    scriviNote(u"000001"_s, u"Consegna solo al mattino"_s);
    frmDocumentiVendita *f = documento(u"FATTURA"_s);
    f->parentWidget()->resize(1000, 520);
    QApplication::processEvents();
    digita(f->txtCodiceCliente, u"1"_s, f->txtIndirizzo);
    ASSERT_TRUE(note() && note()->isVisible());
    const QString indirizzo = f->txtIndirizzo->text();
    ASSERT_FALSE(indirizzo.isEmpty());

    note()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(note()));
    QTest::mouseClick(note()->txtNote->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    // The wheel over the document, down to its rows.
    auto *pannello = f->findChild<QScrollArea *>(u"vsSfondo"_s);
    QScrollBar *barra = pannello->verticalScrollBar();
    QWidget *vistaPannello = pannello->viewport();
    for (int giro = 0; giro < 60 && barra->value() + vistaPannello->height() < f->txtCodiceArticolo->mapTo(pannello->widget(), QPoint(0, 40)).y(); ++giro) {
        const QPointF dove = QPointF(vistaPannello->rect().center());
        QWheelEvent rotella(dove, QPointF(vistaPannello->mapToGlobal(dove.toPoint())), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vistaPannello, &rotella);
    }
    QApplication::processEvents();
    ASSERT_TRUE(forms::InteroInVista(f->txtCodiceArticolo));
    ASSERT_FALSE(forms::InteroInVista(f->txtIndirizzo));
    const QPoint articolo = f->txtCodiceArticolo->mapToGlobal(f->txtCodiceArticolo->rect().center());
    const int vista = barra->value();

    // The window system activates the main window on the press, before the press reaches it.
    kestro().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kestro()));
    QApplication::processEvents();
    EXPECT_EQ(barra->value(), vista) << "the view jumped back to the field left";
    QWidget *sotto = QApplication::widgetAt(articolo);
    ASSERT_TRUE(sotto);
    QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->mapFromGlobal(articolo));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
    QTest::keyClicks(QApplication::focusWidget(), u"XYZ"_s);
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"XYZ"_s);
    EXPECT_EQ(f->txtIndirizzo->text(), indirizzo);
    EXPECT_EQ(barra->value(), vista);

    // The view scrolled back to the header: the next key brings the field
    // it goes to into view first.
    barra->setValue(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"XYZ1"_s);
    EXPECT_TRUE(forms::InteroInVista(f->txtCodiceArticolo));
}

// "Note" on a counterparty without notes opens the notes window empty for
// it, and what is saved there becomes its notes; without a counterparty it
// beeps.
TEST_F(Note, TheNotesButtonOpensTheNotesOfACounterpartyWithoutAny)
{
    frmDocumentiVendita *f = documento(u"FATTURA"_s);
    digita(f->txtCodiceCliente, u"4"_s, f->txtRagioneSociale);
    EXPECT_TRUE(!note() || !note()->isVisible());
    QTest::mouseClick(f->cmdNote, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(note() && note()->isVisible());
    EXPECT_EQ(note()->Controparte, u"000004"_s);
    EXPECT_TRUE(note()->txtNote->toPlainText().isEmpty());
    note()->txtNote->setPlainText(u"Prime note"_s);
    QTest::mouseClick(note()->cmdSalva, Qt::LeftButton);
    EXPECT_EQ(noteDi(u"000004"_s), u"Prime note"_s);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();

    digita(f->txtCodiceCliente, QString(), f->txtRagioneSociale);
    prompter.clear();
    QTest::mouseClick(f->cmdNote, Qt::LeftButton);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(!note() || !note()->isVisible());
}

// An annotation changed to more than the document's layout prints is told
// with the characters it prints; one the layout holds, one left as it was,
// and a user-defined layout say nothing.
TEST_F(Note, AnAnnotationLongerThanTheLayoutPrintsIsTold)
{
    const QString lunga = QString(u"Consegna al mattino, scarico con sponda idraulica, "_s).repeated(5).left(255).trimmed();
    const qsizetype stampati = docprint::AnnotazioneStampata(u"FATTURA"_s, lunga);
    ASSERT_LT(stampati, lunga.size());
    ASSERT_GT(stampati, 100);
    frmDocumentiVendita *f = documento(u"FATTURA"_s);
    const auto annota = [&](const QString &testo) {
        prompter.clear();
        entra(f->txtAnnota);
        f->txtAnnota->setText(testo);
        entra(f->txtRif);
    };
    annota(lunga);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Il modulo di stampa del documento riporta solo i primi %1 caratteri delle annotazioni."_s.arg(stampati),
                          forms::vbExclamation, f->Caption()));
    EXPECT_EQ(f->txtAnnota->text(), lunga) << "the text is the user's";
    annota(lunga);
    EXPECT_TRUE(prompter.shown.isEmpty()) << "left as it was";
    annota(lunga.left(60));
    EXPECT_TRUE(prompter.shown.isEmpty());

    db.Execute(u"UPDATE [Tabella Azienda] SET [Tipo foglio stampa fatture] = 'X'"_s);
    annota(lunga);
    EXPECT_TRUE(prompter.shown.isEmpty()) << "a user-defined layout prints it in its user's cell";
}
