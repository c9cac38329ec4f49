#pragma once
// The files around the company database: the installation's owner, the work
// databases refreshed at every start, the private copy on which trial runs
// work, and the safety copy ".BAK".
#include "dao.h"
#include <QString>

namespace FunzioniComuni {

// The installation owner's name and VAT number (settings "NomeInstallazione"
// and "PartitaIvaInstallazione" of KestroNova.ini in the program folder),
// into the context as fixed texts of 40 and 11 characters.
void LeggiDatiInstallazione();

// Overwrites <code>ELAB.MDB in the company archives folder from the template
// kestroelab.mdb, and creates a missing <code>STAM.MDB from KESTROSTAM.MDB,
// each through a work file of this process (two stations starting the
// company at once never share one). A template that does not read whole is
// the program's damaged file: the user is told which, its work database is
// left as it was, and the rest goes on. Other errors (dao::DaoError) reach
// the caller; a work database that another station has open is not
// overwritten (error 70). The work folder is swept of what killed programs
// left (CartellaDiLavoro).
void NomiArchiviTemporanei();

// The work folder of the user: "KestroNova/Temp" in the user's own cache
// folder, made when missing and kept the user's alone (0700, its files
// 0600), for it holds the company's figures in clear. What processes of this
// station which have ended (crashed or killed) left there goes each time it
// is asked for (sistema::CancellaLavoriAbbandonati), and so does the private
// copy an older version named "~KESTROOLD.MDB", once nobody has it open.
QString CartellaDiLavoro();
// A work file of this process in the work folder: `nome` with the station
// and the process ("SaldIniz.tmp" gives "SaldIniz-<station>-<process>.tmp",
// sistema::NomeDelProcesso), so that two runs of one job, in two programs of
// one user or at two stations sharing a home folder, never share one.
QString FileDiLavoro(const QString &nome);
// Removes this process's work files and folders (the program ending).
void CancellaFileDiLavoroDelProcesso();

// The private copy of the company database: a work file of this process
// ("~KESTROOLD-<station>-<process>.MDB"), so that stations, users and two
// copies of the program never share it.
QString FileArchivioTemporaneo();
// Switches DbAzienda to a fresh private copy of the company database; true on
// success. On failure the real database is opened again. While the program
// works on the copy, it keeps a connection on the company file that only
// says it is there: every hold of the file (deletion, compaction, restore,
// password change, realignment) sees it, as it sees a station working on
// the file itself.
bool CreaArchiviTemporanei();
// (Re)opens the real company database into DbAzienda; true on success. The
// private copy, done with, goes (CancellaArchivioTemporaneo), and so does the
// connection kept on the company file meanwhile.
bool ApriArchivioTemporaneo(bool chiudiPrima);
// Removes this process's private copy with its journal and roster, and lets
// go of the connection kept on the company file meanwhile.
void CancellaArchivioTemporaneo();

// The safety copy: the company database's path with ".BAK" for its extension.
// Copied through the database open as DbAzienda when that is the company's
// (an exclusive open keeps every station out meanwhile), else through an
// open of its own, and read whole before it takes the name (CopiaDatabase):
// a damaged company file is said so (AvvisoDanneggiato) and the copy made
// before it stays as it was.
// For a repair, which mends such a file (`copiaDelDanneggiato` given), a
// company file that does not read whole is copied byte for byte to
// FileArchivioDanneggiato() instead, nothing said: its path is given back,
// and the safety copy made before the damage stays as it was.
bool CopiaArchivi(QString *copiaDelDanneggiato = nullptr);
// Where a repair keeps the damaged company file as it found it:
// "<database file without extension>-DANNEGGIATO.MDB".
QString FileArchivioDanneggiato();

// Database files written whole or not at all. A database file is never
// rewritten in place: the new one is written beside it under a temporary
// name, made complete (flushed, opened with its password, every table there
// with all its records) and renamed over it in one step, taking the mode and
// group of the file it replaces. A journal that a station which died in the
// middle of a transaction left beside the replaced file goes with that file:
// it is never played into the new one. Failures are engine errors: 3026 for a
// full disk, 70 when the system refuses, 75 for other file errors; the target
// is then as it was and no temporary file stays.

// Copies the database open as `sorgente` over `destinazione`: its bytes as
// its last commit left them, read inside a read transaction (so no other
// connection commits meanwhile), through a work file of this process beside
// the target (<target>~<station>-<process>-<n>.tmp), which
// must then hold the same bytes when read back from the disk (75 otherwise)
// and, `intera`, read whole (VerificaDatabase): a page that does not read is
// the source's damage (3049, with the source's name), and the target stays
// as it was. Only a private work file made anew at each use goes without
// that reading. A new target takes the mode and group of `modello` (of the
// source when empty).
void CopiaDatabase(dao::Database &sorgente, const QString &destinazione, const QString &modello = {}, bool intera = true);
// The same for a database file, opened through the engine with `connessione`
// (so that a journal left beside it is rolled back first).
void CopiaDatabase(const QString &sorgente, const QString &destinazione, const QString &connessione, const QString &modello = {},
                   bool intera = true);
// Checks that the file opens with `connessione`, is kept under its password
// when it gives one, and reads whole as the engine reads it (every page of
// every table and index, dao::Database::ReadWhole): 3049 otherwise.
void VerificaDatabase(const QString &percorso, const QString &connessione);
// The same, and that it holds every table of `originale` with as many
// records (3049 otherwise).
void VerificaDatabase(const QString &percorso, const QString &connessione, dao::Database &originale);
// Puts the complete database file `nuovo` in the place of `destinazione`
// (see above; `modello` gives the mode of a file that replaces nothing).
void SostituisciDatabase(const QString &nuovo, const QString &destinazione, const QString &modello = {});
// Deletes a database file together with its journal (a stale journal would
// be played into the next file of that name).
void CancellaDatabase(const QString &percorso);
// The file a database's name stands for: the name itself, or the file a
// symbolic link leads to. The engine keeps its journal beside that file, and
// the work files that replace it by a rename are made beside it, so that the
// link stays and the rename never leaves the file's folder.
QString FileDelDatabase(const QString &percorso);
// The journal the engine keeps beside a database file during a transaction.
QString GiornaleDatabase(const QString &percorso);
// The files the program and the engine make beside a database file while
// they write or replace it, which a process that died meanwhile may leave:
// the journal, the work files of copies over it (sistema::FileDiLavoroAccanto,
// every process's, and "<file>~tmp" of older versions), the old file
// of a password change ("<file>~old"), the new file of a password change or
// a conversion ("<name without extension>~.MDB") and of a compaction
// ("<name without extension>.TMP"), each with its journal; beside the file
// the name stands for (a link's target). Not the roster, nor the safety copy
// ".BAK" and the damaged file a repair keeps, which are copies of the data.
QStringList FileDiLavoroDatabase(const QString &percorso);
// The transfer of invoices beside a company database: the record of the
// pair of files a run puts in place ("<company file>~elaborazione", written
// whole through a work file of the run) and the lock a run holds ("<record>.lock").
QString FileRegistroCoppia(const QString &fileAzienda);
QString FileBloccoElaborazione(const QString &fileAzienda);
// When the database file is missing but a password change that was stopped
// half-way left the old file ("<file>~old") or the new one ("<file without
// extension>~.MDB") beside it, puts that file back in its place (the old one
// first: its password is the stored one). True when the file is there.
bool RecuperaDatabase(const QString &percorso);
// Errors of a file the engine cannot read as a database: damaged (a page
// overwritten, cut short) or empty.
bool Danneggiato(int numeroErrore);
// Such an error of the company's own file (FileArchivioAzienda), which it names.
bool ArchivioAziendaDanneggiato(const dao::DaoError &e);
// Tells the user, under `titolo`, that the company file is damaged, and what
// can be done: another company activated, or a copy restored.
void AvvisoDanneggiato(const QString &file, const QString &titolo);
// A database file of the program folder (a template, the prototype, the
// demonstration company) read whole for reading only (VerificaDatabase):
// false, once the user has been told under `titolo` which file is damaged
// and that the program is to be installed again, when it does not read.
// Nothing is written to it. Other errors reach the caller.
bool FileDelProgrammaLeggibile(const QString &file, const QString &titolo);
// The engine error for a system error number (errno).
[[noreturn]] void ErroreFile(int errore);
// The text of an unexpected error for the user: the engine's own message for
// a full disk, else `testo` followed by the error number.
QString TestoErrore(const QString &testo, const dao::DaoError &e);

} // namespace FunzioniComuni
