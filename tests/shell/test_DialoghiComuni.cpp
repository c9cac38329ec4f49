// The small dialogs other subsystems open: the counterparty's notes, the
// number of copies and the start date of maturities.
#include "DocumentoVendita.h"
#include "VariabiliGlobali.h"
#include "archivi.h"
#include "common/fixture.h"
#include "fixture.h"
#include "frmInserimentoDataDiversa.h"
#include "frmNote.h"
#include "frmNumeroCopie.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

using FunzioniComuni::Contesto;

namespace {

// Shared ground for the dialog tests. Each test starts on the demonstration company; the two
// helpers reach the customer table by SQL, behind the windows' backs, to prepare a record or check
// what a window wrote.
class Dialoghi : public ShellTest {
protected:
    Dialoghi() { apriDemo(); }
    ~Dialoghi() override
    {
        // These globals outlive the test. The caller pointer may still name a Documento that lived
        // on the test's stack, so it must not reach the next test.
        VariabiliGlobali::FormChiamanteNote = nullptr;
        VariabiliGlobali::CopieStampa = 0;
    }

    // Writes the note without touching the ClientName or hwnd stamp. A code that matches no record
    // updates nothing and raises no error, which the "999999" case relies on.
    static void scriviNote(const QString &codice, const dao::Variant &note)
    {
        Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [Note] = ? WHERE [Codice Cliente] = ?"),
                                     dao::dbFailOnError, {note, codice});
    }
    static dao::Variant campoCliente(const QString &codice, const QString &campo)
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Anagrafica Clienti] WHERE [Codice Cliente] = ?"), dao::dbOpenSnapshot, 0, {codice});
        // The value is taken before the recordset closes; a missing record gives an empty Variant
        // instead of a read past the end.
        const dao::Variant v = rs.Eof() ? dao::Variant() : rs(campo).Value();
        rs.Close();
        return v;
    }
};

// A sales-document window as the notes window sees it: it keeps the pieces
// it is given.
class Documento : public forms::Form, public DocumentiVendita::DestinoNote {
public:
    Documento() : Form(QStringLiteral("frmDocumentiVendita")) {}
    // Pieces accumulate over successive pastes, so a test clears righe before it checks a second
    // one.
    bool IncollaNote(const QStringList &pezzi) override
    {
        righe << pezzi;
        return true;
    }
    QStringList righe;
};

} // namespace

TEST_F(Dialoghi, NotesAreShownOnlyWhenThereAreSome)
{
    // Blanks around a text are kept and shown, but a note of blanks alone counts as none, as do a
    // null and a code without a record.
    const struct { const char *codice; dao::Variant note; bool mostrata; } casi[] = {
        {"000001", QStringLiteral("  Consegna solo al mattino  "), true},
        {"000002", QStringLiteral("   "), false},
        {"000003", dao::Variant::null(), false},
        {"999999", QStringLiteral("x"), false},
    };
    for (const auto &c : casi) {
        scriviNote(QString::fromUtf8(c.codice), c.note);
        auto *f = new frmNote;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // With WA_DeleteOnClose the window may already be gone when CaricaNote finds nothing to
        // show. The QPointer turns null then, while f would dangle.
        QPointer<frmNote> finestra(f);
        // The leading blank checks that the window still finds the record when the code arrives
        // padded.
        f->Controparte = QStringLiteral(" ") + QString::fromUtf8(c.codice);
        f->NomeArchivio = QStringLiteral("Anagrafica Clienti");
        f->CaricaNote();
        QApplication::processEvents();
        // The order matters: f is dereferenced only after the QPointer has proved it alive and the
        // list of loaded forms still holds it.
        EXPECT_EQ(!finestra.isNull() && forms::Forms().contains(f) && f->isVisible(), c.mostrata) << c.codice;
        if (c.mostrata) {
            EXPECT_EQ(f->txtNote->toPlainText(), c.note.toString());
            // Showing the notes also stamps the record with this window's handle and station name;
            // the save test below depends on that stamp.
            EXPECT_EQ(campoCliente(QString::fromUtf8(c.codice), QStringLiteral("hwnd")).toLongLong(), f->hWnd());
            EXPECT_EQ(campoCliente(QString::fromUtf8(c.codice), QStringLiteral("ClientName")).toString(), QStringLiteral("STAZIONE1"));
        }
        delete finestra.data();
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Dialoghi, SavingNotesChecksTheStampLikeEveryRegistry)
{
    scriviNote(QStringLiteral("000001"), QStringLiteral("Vecchie note"));
    frmNote f;
    f.Controparte = QStringLiteral("000001");
    f.NomeArchivio = QStringLiteral("Anagrafica Clienti");
    f.CaricaNote();
    f.txtNote->setPlainText(QStringLiteral("Nuove note"));
    clicca(f.cmdSalva);
    EXPECT_EQ(campoCliente(QStringLiteral("000001"), QStringLiteral("Note")).toString(), QStringLiteral("Nuove note"));
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The box holds the field's 255 characters: a longer paste is kept up to them, with a beep.
    EXPECT_EQ(forms::MaxLength(*f.txtNote), 255);
    f.txtNote->setFocus();
    f.txtNote->selectAll();
    // 250 x's and 8 more characters make 258: the five y's fill the box to 255, the three z's are
    // dropped, and the cut is reported by a false return and one beep.
    EXPECT_FALSE(forms::Incolla(*f.txtNote, QString(250, u'x') + QStringLiteral("yyyyyzzz")));
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(f.txtNote->toPlainText(), QString(250, u'x') + QStringLiteral("yyyyy"));
    // Selecting everything makes the paste replace the full box. Exactly 255 characters fit, so
    // the beep count stays at 1.
    f.txtNote->selectAll();
    EXPECT_TRUE(forms::Incolla(*f.txtNote, QString(255, u'x')));
    EXPECT_EQ(prompter.beeps, 1);
    // A second save from the same window, with no reload between, raises no question: its own
    // earlier save has not made the stamp look foreign.
    clicca(f.cmdSalva);
    EXPECT_EQ(campoCliente(QStringLiteral("000001"), QStringLiteral("Note")).toString(), QString(255, u'x'));
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Another station has shown the record since: asked, and No keeps its notes.
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET [Note] = 'Altrui', ClientName = 'STAZIONE2' "
                                                "WHERE [Codice Cliente] = '000001'"));
    f.txtNote->setPlainText(QStringLiteral("Mie note"));
    // The answer must be queued before the click, because the question is asked and answered
    // inside it.
    prompter.answer(forms::vbNo);
    clicca(f.cmdSalva);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                                       "Si desidera proseguire sovrascrivendo le variazioni?"));
    EXPECT_EQ(campoCliente(QStringLiteral("000001"), QStringLiteral("Note")).toString(), QStringLiteral("Altrui"));
    // Yes overwrites, and the record is this window's again.
    prompter.clear();
    // The refused save left STAZIONE2 on the record, so the same question comes up again.
    clicca(f.cmdSalva);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(campoCliente(QStringLiteral("000001"), QStringLiteral("Note")).toString(), QStringLiteral("Mie note"));
    EXPECT_EQ(campoCliente(QStringLiteral("000001"), QStringLiteral("ClientName")).toString(), QStringLiteral("STAZIONE1"));

    // A counterparty that no longer exists: nothing changes, nothing is said.
    prompter.clear();
    f.Controparte = QStringLiteral("999999");
    clicca(f.cmdSalva);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Dialoghi, TheSelectedNotesBecomeDescriptiveRowsOfTheDocument)
{
    scriviNote(QStringLiteral("000001"), QStringLiteral("Prima riga. Consegnare presso il magazzino di via Roma dalle 8 alle 12"));
    Documento doc;
    // The paste button delivers to whatever this global points at, so it is set before the click.
    VariabiliGlobali::FormChiamanteNote = &doc;
    frmNote f;
    f.Controparte = QStringLiteral("000001");
    f.NomeArchivio = QStringLiteral("Anagrafica Clienti");
    f.CaricaNote();
    // Nothing is selected yet: the click must only warn and leave the document without rows.
    clicca(f.cmdIncollaSuDoc);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Selezionare il testo da incollare a corpo del documento."), forms::vbExclamation,
                          QStringLiteral("Note controparte")));
    EXPECT_TRUE(doc.righe.isEmpty());

    QTextCursor c = f.txtNote->textCursor();
    // Position 11 is the blank after "Prima riga.", so the selection begins with a space, yet the
    // first row expected starts at "Consegnare". Rows are padded to 30 characters except the last.
    c.setPosition(11);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    f.txtNote->setTextCursor(c);
    clicca(f.cmdIncollaSuDoc);
    EXPECT_EQ(doc.righe, QStringList({QStringLiteral("Consegnare presso il          "),
                                      QStringLiteral("magazzino di via Roma dalle 8 "), QStringLiteral("alle 12")}));

    // Lines typed in the notes: each line ends a row and is wrapped on its own.
    doc.righe.clear();
    // The first line is too long for 30 characters and takes two rows. The empty line still yields
    // a row, of 30 blanks, so the spacing of the notes survives.
    f.txtNote->setPlainText(QStringLiteral("Verificare fido prima di evadere gli ordini\nSpedire\n\nsolo al mattino, portineria"));
    f.txtNote->selectAll();
    clicca(f.cmdIncollaSuDoc);
    EXPECT_EQ(doc.righe, QStringList({QStringLiteral("Verificare fido prima di      "), QStringLiteral("evadere gli ordini            "),
                                      QStringLiteral("Spedire                       "), QString(30, u' '),
                                      QStringLiteral("solo al mattino, portineria")}));

    // A document gone: nothing pasted, a beep.
    VariabiliGlobali::FormChiamanteNote = nullptr;
    prompter.clear();
    clicca(f.cmdIncollaSuDoc);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST(NoteControparte, NoPieceHoldsALineBreak)
{
    // A CR LF pair counts as one break, and trailing empty lines add no piece. The long line has
    // 36 characters: "una riga lunga che va a capo" takes 28, "da" would reach 31, so it splits in
    // two and "seconda" makes three.
    const struct { const char *selezione; int pezzi; } casi[] = {
        {"uno\r\ndue", 2}, {"uno\ndue", 2}, {"uno\rdue", 2}, {" uno \r\n\r\n", 1}, {"", 0},
        {"una riga lunga che va a capo da sola\r\nseconda", 3},
    };
    for (const auto &c : casi) {
        const QStringList pezzi = NoteControparte::RigheDescrittive(QString::fromLatin1(c.selezione));
        EXPECT_EQ(pezzi.size(), c.pezzi) << c.selezione;
        for (const QString &p : pezzi) {
            EXPECT_LE(p.size(), 30) << c.selezione;
            EXPECT_FALSE(p.contains(u'\r') || p.contains(u'\n')) << c.selezione;
        }
    }
}

TEST_F(Dialoghi, TheNotesWindowStaysLoadedUntilASalesDocumentClosesIt)
{
    frmNote f;
    f.Load();
    // A refused unload returns false and leaves the form loaded but hidden, ready to be shown
    // again.
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(forms::Forms().contains(&f));
    EXPECT_FALSE(f.isVisible());
    {
        // The document is neither loaded nor shown: its existence during the call is enough to let
        // the notes window go.
        Documento doc;
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_FALSE(forms::Forms().contains(&f));
}

TEST_F(Dialoghi, TheNumberOfCopiesIsNeverBelowOne)
{
    // Stored values from 1 to 999 are proposed as they are. Anything outside opens at 1, so 1000
    // is not cut to 999.
    const struct { int memorizzate; const char *mostrate; int barra; } aperture[] = {
        {0, "1", 1}, {5, "5", 5}, {999, "999", 999}, {1000, "1", 1}, {-3, "1", 1},
    };
    for (const auto &a : aperture) {
        VariabiliGlobali::CopieStampa = a.memorizzate;
        frmNumeroCopie f;
        f.Show();
        EXPECT_EQ(f.txtCopie->text(), QString::fromUtf8(a.mostrate)) << a.memorizzate;
        EXPECT_EQ(f.vscCopie->value(), a.barra) << a.memorizzate;
        f.Unload();
    }
    VariabiliGlobali::CopieStampa = 3;
    frmNumeroCopie f;
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The scroll bar holds its minimum of 1, and the text box follows it.
    f.vscCopie->setValue(0);
    EXPECT_EQ(f.vscCopie->value(), 1);
    EXPECT_EQ(f.txtCopie->text(), QStringLiteral("1"));
    f.vscCopie->setValue(7);
    EXPECT_EQ(f.txtCopie->text(), QStringLiteral("7"));
    // The letter is refused while typing, but a 0 is tolerated until the field is left; the Tab
    // below brings it back to 1.
    digita(f.txtCopie, QStringLiteral("0a"));
    EXPECT_EQ(f.txtCopie->text(), QStringLiteral("0")) << "digits only";
    QTest::keyClick(f.txtCopie, Qt::Key_Tab);
    EXPECT_EQ(f.txtCopie->text(), QStringLiteral("1"));
    digita(f.txtCopie, QStringLiteral("12"));
    // OK is what stores the typed number in CopieStampa, and it also unloads the window.
    clicca(f.cmdOk);
    EXPECT_EQ(VariabiliGlobali::CopieStampa, 12);
    EXPECT_FALSE(forms::Forms().contains(&f));
}

TEST_F(Dialoghi, TheStartDateOfMaturitiesProposesTodayAndIsRequired)
{
    frmInserimentoDataDiversa f;
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtDataDiversa->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.txtDataDiversa->displayText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Emptying the field leaves only the mask's placeholders, which OK must treat as a missing
    // date: it warns and keeps the window loaded.
    digita(f.txtDataDiversa, QString());
    EXPECT_EQ(f.txtDataDiversa->displayText(), QStringLiteral("__/__/____"));
    clicca(f.cmdOk);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Campo obbligatorio."), forms::vbExclamation, f.Caption()));
    EXPECT_TRUE(forms::Forms().contains(&f));
    // Only digits are typed, since the mask supplies the slashes: 15032025 reads as 15/03/2025,
    // day first.
    digita(f.txtDataDiversa, QStringLiteral("15032025"));
    clicca(f.cmdOk);
    EXPECT_EQ(VariabiliGlobali::DataDiversaInizio, QDate(2025, 3, 15));
    EXPECT_FALSE(forms::Forms().contains(&f));
}

// Qt's own dialogs and buttons speak Italian once its translations are
// loaded, as the program does at start-up.
TEST(TraduzioniQt, QtsOwnTextsAreItalian)
{
    // Translators are installed on the application object, so it must exist before the load; this
    // test has no fixture to create it.
    assicuraApplicazione();
    // Stops here on failure, because without a translation translate() returns the English source
    // and each check below would fail for the same cause.
    ASSERT_TRUE(shell::CaricaTraduzioniQt()) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Cerca in:"));
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), QStringLiteral("Seleziona colore"));
}
