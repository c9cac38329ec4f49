#pragma once
// Small services of the user interface and the operating system: the wait
// cursor, the status-bar message, a folder picker, starting a program and
// waiting for it, opening a file, a web address or a new mail, the warning
// before the imports, deleting a file, and three procedures on the structure
// of a database.
#include <QString>

class QWidget;
namespace dao { class Database; }

namespace FunzioniComuni {

void CursoreAttesa();
void CursoreNormale();

// The message in the first panel of the main window's status bar: "Pronto"
// for an empty text, the text and ", attendere..." with `attesa`.
void MessaggioStato(const QString &testo, bool attesa = false);

// The chosen folder's full path, or empty when the user cancels. The picker
// opens on `cartellaIniziale` when it is given.
QString SfogliaCartelle(const QString &cartellaIniziale, QWidget *owner = nullptr, const QString &titolo = {});

// Starts the command line and waits for its end (the window does not respond
// meanwhile). True when the program ran and ended, false when it could not
// start. The window style of the original has no meaning here.
bool EseguiEAttendi(const QString &comando, int stileFinestra = 1);

// Opening with the desktop's programs. A file that does not exist or has no
// program for it opens nothing, silently. Only web addresses (http, https) and
// "mailto:" open: any other text is refused with a message.
void ApriDocumento(QWidget *owner, const QString &percorso);
void ApriSitoWeb(QWidget *owner, const QString &indirizzo);
void ApriEmail(QWidget *owner, const QString &indirizzo);

// The warning the import windows show as they load.
void AvvisoImportazione(const QString &titolo);

// Deletes the file when it exists; a file that cannot be deleted throws
// dao::DaoError 75 to the caller.
void CancellaFile(const QString &percorso);

// The first stored query / table of that name is deleted; nothing happens
// when there is none. Engine errors reach the caller.
void EliminaQuery(dao::Database &db, const QString &nome);
void EliminaTabella(dao::Database &db, const QString &nome);
// True when a table's name, without blanks around it, equals the given name
// without blanks around it.
bool EsisteTabella(dao::Database &db, const QString &nome);

// Fills a combo or list with "Supervisore" followed by every other user name
// of "Tabella utenti" in index order, and selects the first entry.
void CaricaUtenti(QWidget *lista);

} // namespace FunzioniComuni
