#pragma once
// The notes of the counterparty of a sales document: shown beside the
// document, edited and saved, and pasted into the document as descriptive
// rows. One instance serves every sales-document window; the window it pastes
// into is VariabiliGlobali::FormChiamanteNote, the one whose counterparty's
// notes it was given last (DocumentiVendita::DestinoNote).
#include "forms.h"
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace NoteControparte {

// The notes of the counterparty `codice` (trimmed) in the table ("Anagrafica
// Clienti" or "Anagrafica Fornitori"): true, with the text untrimmed and the
// length the field keeps, when the record exists and its notes are not blank
// (or, `ancheVuote`, whatever they hold). The record shown is stamped with
// the window's handle.
bool Leggi(const QString &tabella, const QString &codice, long hwnd, QString &note, int &lunghezza,
           bool ancheVuote = false);
// Writes the notes into the record, after the check every registry makes: a
// record another window has stamped since is overwritten only when the user
// says so. False when the record is gone or the user declined.
bool Salva(const QString &tabella, const QString &codice, const QString &note, long hwnd);
// The selected text, trimmed and wrapped at 30 characters, cut into the
// pieces that become the document's descriptive rows: a line break of the
// selection ends a piece, each line is wrapped on its own.
QStringList RigheDescrittive(const QString &selezione);

} // namespace NoteControparte

class frmNote : public forms::Form {
public:
    frmNote();

    QPlainTextEdit *txtNote;
    QWidget *pnlControlli;
    QPushButton *cmdSalva, *cmdIncollaSuDoc;

    QString Controparte;
    QString NomeArchivio;

    // Shows the notes of Controparte, or unloads the window when it has none;
    // `ancheSenzaNote` shows it empty then, for the counterparty's first
    // notes (unloaded only when the counterparty is not in the registry).
    void CaricaNote(bool ancheSenzaNote = false);
    void SalvaNote();
    bool FreeUnload() const;

    void cmdSalva_Click();
    void cmdIncollaSuDoc_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel) override;
};
