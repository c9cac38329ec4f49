#pragma once
// The copies of the company database file: the internal copy in the program
// folder and its restore, the backup program set in the company parameters,
// and compacting and repairing the file.
#include <QString>

namespace GestioneCopie {

// <program folder>/COPIE_IN and the company's copy in it, <code>COPIA.MDB.
QString CartellaCopie();
QString FileCopiaInterna();
// The date and time of the internal copy, or "Copia assente".
QString DataCopiaInterna();

// "Comando backup" of the company parameters; empty when there is none, or
// no company is open.
QString ComandoBackup();

// The database file (closed) copied over the internal copy, its bytes whole
// or not at all through the engine (FunzioniComuni::CopiaDatabase): the copy
// keeps the file's password, and takes the internal copy's name only once it
// has been read whole, so that a damaged file (3049) never replaces the last
// sound copy. The company's file is held for this program alone meanwhile:
// error 70 while another station has it open; other errors of the file
// system (3026 for a full disk) or the engine. The file's realignment record
// goes with the copy (modConversioneArchivi::RegistraCopia).
void CopiaInterna();
// Before the backup program copies the company's file from outside: the
// file read whole through the program's own connection
// (dao::Database::ReadWhole), so that the program never hands a damaged file
// to the backup program, which would put it in the place of the last copy it
// keeps: 3049 when a page of it does not read.
void VerificaPrimaDellaCopiaEsterna();

// A restore writes the company's database file from a copy keyed with the
// company's current password, whatever the copy's: the copy compacted into a
// new file under that password (none when the company has none), checked,
// then put in the file's place in one step, the file held for this program
// alone meanwhile (70 while another station has it open). A copy the current
// password does not open (taken before the password was changed or removed)
// is opened with its own, asked for with the password dialog: false when the
// user gives it up, the file as it was. The file's realignment record
// becomes the copy's, the one taken with it; any other file put back may be
// older than the program's prototype, and its record is dropped. Other
// errors are the engine's (a damaged copy is refused, the file as it was).

// From the internal copy (53 when there is none). A company file the engine
// cannot open (damaged) is replaced all the same, when nobody has it open.
bool RipristinoInterno();
// After the backup program has put the company's file back from outside: in
// the office's shared folder it is the group's alone again, whatever mode the
// program left it (sistema::CondividiConIlGruppo); a file under another
// password, or without one while the company has one, is keyed with the
// current password in its place; one already keyed with it is left as it is.
bool DopoRipristinoEsterno();

// Runs the backup command, a program and its arguments (quoted as a shell
// would, but run without one), and waits for its end: false when it could
// not be started.
bool EseguiBackup(const QString &comando);

// Compacts and repairs the database file, keeping its password: written
// anew into FileCompattazione (one per company, in its own folder) from the
// rows of its tables, every index made again from them
// (dao::Database::RebuildInto), read whole, then renamed over the file; so
// a file damaged in an index or its free list is mended, when the rows of
// every table read. The database is closed, or open exclusively as
// DbAzienda (ArchiviAzienda::ApriEsclusivo), which then stays open on the
// replaced file until the caller opens it again. The sizes before and after,
// in bytes. A failure leaves the file as it was and raises the engine's
// error (3049 when a page of a table does not read).
struct Dimensioni {
    qint64 prima = 0, dopo = 0;
};
QString FileCompattazione();   // <database file without extension>.TMP
Dimensioni CompattaERipara();

} // namespace GestioneCopie
