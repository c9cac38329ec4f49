#pragma once
// What the system asks of the operating system: the station's name, starting
// another program (and waiting for it), opening a file, a web address or a new
// mail with the desktop's programs, choosing a folder, copying files.
#include <QString>
#include <functional>

class QWidget;
class QUrl;

namespace sistema {

// This computer's name (the host name), or empty.
QString NomeStazione();

// Starts the command line (program and arguments, quoted as a shell would)
// and waits for it to end; blocks the caller meanwhile. True when the program
// ran and has ended, false when it could not be started.
bool EseguiEAttendi(const QString &commandLine);
// Starts the command line and returns at once; false when it cannot start.
bool Avvia(const QString &commandLine);

// Opens a file with the desktop's program for it; false when the file does not
// exist or nothing opens it.
bool ApriFile(const QString &path);
// Opens a web address (http, https; a bare "www.ditta.it" is taken as http)
// or a mail address ("mailto:..."). Any other text is refused with a message
// and nothing is started.
bool ApriIndirizzo(const QString &indirizzo);
// The address ApriIndirizzo would open, or an invalid URL for a refused text.
QUrl IndirizzoAmmesso(const QString &indirizzo);

// The folder the user chooses, starting from `iniziale` (nothing preselected
// when empty); empty when the user cancels.
QString ScegliCartella(const QString &iniziale, QWidget *owner = nullptr, const QString &titolo = {});

// Copies a file over the target (unless `sovrascrivi` is false and the target
// exists); true on success.
bool CopiaFile(const QString &da, const QString &a, bool sovrascrivi = true);

// Tests: what opens addresses and files in place of the desktop.
void ImpostaApertura(std::function<bool(const QUrl &)> apri);

} // namespace sistema
