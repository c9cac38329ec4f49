#pragma once
// What the system asks of the operating system: the station's name, starting
// another program (and waiting for it), opening a file, a web address or a new
// mail with the desktop's programs, choosing a folder, copying files, a lock
// on a file of a shared folder.
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class QUrl;
class QWidget;

namespace sistema {

// This computer's name (the host name), or empty.
QString NomeStazione();

// Starts the command line (program and arguments, quoted as a shell would)
// and waits for it to end; blocks the caller meanwhile. True when the program
// ran and has ended, false when it could not be started.
bool EseguiEAttendi(const QString &commandLine);
// Starts the command line and returns at once; false when it cannot start.
bool Avvia(const QString &commandLine);
// Starts the program with these arguments, each handed over as it is (no
// shell, no splitting of the command line) and returns at once; false when
// `program` is not an executable file or cannot start.
bool Avvia(const QString &program, const QStringList &arguments);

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
// exists), whole or not at all (see FileNuovo); true on success. The copy
// keeps the mode and group of the file it replaces; one that replaces none
// takes a new file's (ModoFileNuovo), not the source's. A target the user
// may not write is not replaced (false), as it would not be written.
bool CopiaFile(const QString &da, const QString &a, bool sovrascrivi = true);

// The file a name stands for when the name is replaced by a rename: the name
// itself, or for a symbolic link the file it leads to (links followed to
// the end, a relative one read from its own folder), so that the link stays
// and its target takes the new bytes; a name or a link that leads to nothing
// yet gives the file to be made there. False, with the system's error number
// in `errore`, for a name that leads to something other than a regular file:
// a folder (EISDIR), a pipe, a device or a socket (ENOTSUP), a loop of links
// (ELOOP).
bool FileDaSostituire(const QString &nome, QString &file, int *errore = nullptr);

// Work files and folders belong to their process: their names carry the
// station and the process ("<station>-<process>", the station's name with
// anything but ASCII letters and digits made "_"), so that two processes, of
// one station or of stations sharing a folder, never share one, and what a
// process that has ended left is told and removed by the others of its
// station.
QString MarcaProcesso();
// `nome` given to this process: "<name>-<station>-<process>" followed by
// the extension ("FATTDIFF.TXT" gives "FATTDIFF-<station>-<process>.TXT").
QString NomeDelProcesso(const QString &nome);
// True when `nome` carries the mark of a process of this station that has
// ended (a program that crashed or was killed).
bool DiProcessoFinito(const QString &nome);
// Removes from `cartella` the files and folders (with what they hold) whose
// names carry the mark of a process of this station that has ended.
void CancellaLavoriAbbandonati(const QString &cartella);
// The same for this process's own (the program ending).
void CancellaLavoriDelProcesso(const QString &cartella);
// The work file a writer of `file` puts the new bytes in, beside it:
// "<file>~<station>-<process>-<n>.tmp", n counting this process's ones.
QString FileDiLavoroAccanto(const QString &file);
// The work files beside `file`, whichever process made them (their rosters
// and journals too), and the ones older versions named "<file>~tmp" or
// "<file>~" and eight hexadecimal digits.
QStringList LavoriAccanto(const QString &file);
// Removes the work files beside `file` that writers of it which have ended
// left: this station's processes' ones, and the names older versions gave
// them ("<file>~tmp", "<file>~" and eight hexadecimal digits).
void CancellaLavoriAbbandonatiAccanto(const QString &file);

// A file replaced whole or not at all. The new bytes go to a temporary file
// beside the target (`temporaneo`, by default the work file of this process,
// FileDiLavoroAccanto; the ones writers that ended left beside the target
// are removed first); `completa` flushes them to
// the disk; `sostituisci` puts the file in the target's place in one step. At
// every moment the target holds either its old bytes or all the new ones. The
// temporary file is removed when the object goes without having replaced the
// target. The target is the file the name stands for (FileDaSostituire): a
// name that stands for none fails at once and nothing is written. Each call
// answers false after a failure, whose system error number (errno) `errore`
// gives.
class FileNuovo {
public:
    explicit FileNuovo(const QString &destinazione, const QString &temporaneo = {});
    ~FileNuovo();
    FileNuovo(const FileNuovo &) = delete;
    FileNuovo &operator=(const FileNuovo &) = delete;
    bool scrivi(const char *dati, qint64 quanti);
    bool completa();
    // `modello`: whose mode and group a file that replaces nothing takes
    // (without one, a new file's: ModoFileNuovo).
    bool sostituisci(const QString &modello = {});
    QString temporaneo() const { return temporaneo_; }
    int errore() const { return errore_; }
private:
    bool fallisci(int errore);
    QString destinazione_, temporaneo_;
    int fd_ = -1;
    int errore_ = 0;
    qint64 scritti_ = 0;
    bool completo_ = false, fatto_ = false;
};

// A file the user keeps (a saved print, a PDF, a settings file), written
// whole or not at all through a FileNuovo under a work name of its own, so
// that two writers of one file never share a work file: `scrivi` hands the
// bytes to the device it is given, and the file takes them only when
// `scrivi` answers true and every byte is on the disk, with the mode and
// group of the file it replaces (a new file takes ModoFileNuovo); a name that
// is a link stays one, its target being the file replaced. On any failure (a
// name that stands for no regular file, a write refused or cut short by a
// full volume, `scrivi` itself, a file made read-only) the file keeps what it
// held and no work file is left; false, with the system's error number in
// `errore` (0 when `scrivi` failed on its own).
bool ScriviFileIntero(const QString &destinazione, const std::function<bool(QIODevice &)> &scrivi, int *errore = nullptr);
bool ScriviFileIntero(const QString &destinazione, const QByteArray &byte, int *errore = nullptr);

// Puts the complete file `nuovo` in the place of the file `destinazione`
// stands for (FileDaSostituire: a link stays, its target is replaced) with
// one rename (the two in one folder, or at least on one volume): flushed to
// the disk first, with the mode and group of the file it replaces (of
// `modello` when there is none, else a new file's, ModoFileNuovo; the group
// stays the operator's where the system refuses it), the folder flushed after.
// False, with the system's error number in `errore`, when it cannot be done:
// `destinazione` is then as it was.
bool SostituisciFile(const QString &nuovo, const QString &destinazione, const QString &modello = {}, int *errore = nullptr);

// The mode a file made anew under the name `file` takes (a link: the file it
// leads to, in that file's folder; its group the one the file has, or would
// be given in its folder): the one the user's umask
// gives, as to any program's new file, with the group's bits only when the
// group may enter the folder and the others' only when all may (a private
// folder's files stay the owner's alone); in a folder its own group may
// write, a file of that group the group may read is the group's to write
// too, so that any user of the group may replace it as the folder allows.
unsigned ModoFileNuovo(const QString &file);

// Makes the folder and every missing one above it, each with the mode the
// user's umask gives; in a folder its own group may write, one of that group
// the group may enter is the group's to write in too, as the files made in
// such a folder are (ModoFileNuovo). True when the folder is there.
bool CreaCartella(const QString &percorso);

// What the stations of an office must all reach to work at all (a company's
// folder, its settings file, its databases), made in a folder its own group
// may write (the office's shared folder), is the group's whatever the user's
// umask: CreaCartellaCondivisa makes the missing levels as CreaCartella does,
// then gives each level it made there the group's entry and writing (and the
// set-group-id bit, so that what is made in it stays the group's);
// CondividiConIlGruppo gives a file (or folder) of this user there the
// group's reading and writing, and takes every bit of the others' away:
// what the office keeps is the group's alone (a folder every user may write
// is no group's: there the others' bits stay). Elsewhere, or of another
// group, they stay as the umask made them.
bool CreaCartellaCondivisa(const QString &percorso);
void CondividiConIlGruppo(const QString &percorso);

// A lock one process at a time holds on a file of a folder that several
// stations share (a run that must not go twice on one company). It is a
// record lock (fcntl, on the open file) on the whole file, which the system,
// or the file server for a file in a shared folder, releases when the
// holder's process ends however it ends, or its station dies or loses the
// connection: a holder that is gone stops nobody, on this computer or on
// another, whatever its file still says. Two locks of one process on one
// file exclude each other too. The file is made when missing, with the mode
// and group of `modello` (the file it stands beside), and holds the holder's
// text; the holder removes it when it lets go (on the destruction at the
// latest). A file that another holder removed between its opening and its
// locking is not held: it is opened again under its name.
class BloccoFile {
public:
    enum Esito { Preso, Occupato, Errore };
    explicit BloccoFile(const QString &percorso, const QString &modello = {});
    ~BloccoFile();
    BloccoFile(const BloccoFile &) = delete;
    BloccoFile &operator=(const BloccoFile &) = delete;
    // Without waiting: Occupato when a living holder has it; Errore, with
    // the system's error number in `errore`, when the file cannot be made,
    // opened or locked.
    Esito prendi(const QByteArray &titolare = {});
    void rilascia();
    bool preso() const { return fd_ >= 0; }
    int errore() const { return errore_; }
    const QString &percorso() const { return percorso_; }
private:
    QString percorso_, modello_;
    int fd_ = -1;
    int errore_ = 0;
};

// Tests: a fault at a given point of the file operations above. The hook is
// asked before each write (with the size the file would then reach), before
// each rename and after it; a number other than 0 makes that step fail with
// that system error (after the rename it is ignored). A hook may also end the
// process there, as a power cut would.
enum class Passo { Scrittura, Rinomina, Rinominato };
void ImpostaGuasto(std::function<int(Passo passo, const QString &file, qint64 dimensione)> guasto);

// Tests: what opens addresses and files in place of the desktop.
void ImpostaApertura(std::function<bool(const QUrl &)> apri);

} // namespace sistema
