#pragma once
// The notes of the counterparty of a sales document: shown beside the
// document, edited and saved, and pasted into the document as descriptive
// rows. One instance serves every sales-document window; the window it pastes
// into is VariabiliGlobali::FormChiamanteNote.
#include "forms.h"
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace NoteControparte {

// The notes of the counterparty `codice` (trimmed) in the table ("Anagrafica
// Clienti" or "Anagrafica Fornitori"): true, with the text untrimmed and the
// length the field keeps, when the record exists and its notes are not blank.
// The record shown is stamped with the window's handle.
bool Leggi(const QString &tabella, const QString &codice, long hwnd, QString &note, int &lunghezza);
// Writes the notes into the record, after the check every registry makes: a
// record another window has stamped since is overwritten only when the user
// says so. False when the record is gone or the user declined.
bool Salva(const QString &tabella, const QString &codice, const QString &note, long hwnd);
// The selected text, trimmed and wrapped at 30 characters, cut into the
// pieces that become the document's descriptive rows.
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

    void CaricaNote();
    void SalvaNote();
    bool FreeUnload() const;

    void cmdSalva_Click();
    void cmdIncollaSuDoc_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel) override;
};
