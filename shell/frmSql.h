#pragma once
// The SQL console: one action command, typed or loaded from a text file, run
// on the company database; the result is the number of records it changed.
#include "forms.h"
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace ConsoleSql {

// The users' table, which only "Supervisore" may change.
inline const QString kTabellaUtenti = QStringLiteral("Tabella utenti");
// The error of a command refused for the tables it would write, alter or
// drop: the users' table run by another user than "Supervisore", or one of
// the engine's own tables (dao::isSystemTable) run by anybody. Nothing is
// changed; the error's description is the message the user is shown.
inline constexpr int kVariazioneNegata = 3033;

// Runs the command on the company database, whole or not at all; the records
// it changed. A command that returns records is refused by the engine
// (error 3065); one refused for the tables it would change, with
// kVariazioneNegata; every error reaches the caller.
long Esegui(const QString &comando);
// The lines of a file added to the text, each on a line of its own.
QString Accoda(QString testo, const QStringList &righe);

} // namespace ConsoleSql

class frmSql : public forms::Form {
public:
    frmSql();

    QPlainTextEdit *txtSql;
    QWidget *pnlControlli;
    QPushButton *cmdEsegui, *cmdChiudi, *cmdImporta;

    void cmdEsegui_Click();
    void cmdChiudi_Click();
    void cmdImporta_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
};
