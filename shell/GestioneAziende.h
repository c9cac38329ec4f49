#pragma once
// The companies of the installation: each one is its file
// D_AZI/<code>PARAM.INI in the program folder and its database
// <archives folder>/<code>ARCHI.MDB. Listing, creating, deleting and making a
// company the active one, with the messages the user meets on the way; the
// company-management window calls these and keeps only its fields.
#include <QString>
#include <QStringList>

namespace GestioneAziende {

// The twelve lines of PARAM.INI, read by position (odd lines are labels).
struct Parametri {
    QString codice;
    QString archiviComuni;      // line 2
    QString archiviAzienda;     // line 4
    QString nomeStazione;       // line 6
    QString tipoDatabase;       // line 8
    QString utenteDatabase;     // line 10
    QString password;           // line 12, decoded
};

QString FileParametri(const QString &codice);
// The lines present are read, the missing ones are empty; false when the file
// cannot be read.
bool LeggiParametri(const QString &codice, Parametri &p);
QString FileArchivio(const QString &cartella, const QString &codice);
// The prototype database of the program folder.
QString Prototipo();

// The list of companies, one entry per settings file of D_AZI, sorted: "code
// - company name", "code - Azienda non installata" for an empty parameters
// table, or the code followed by " - Path azienda non disponibile" or " -
// Archivi assenti o non dispon.". Unreadable files and folders are reported
// as they are met.
QStringList ElencoAziende(const QString &titolo);

// Makes the company the active one: its files are read, its database is
// checked (ArchiviAzienda::VerificaArchivio: a damaged one is reported),
// realigned when due (a damaged page met there is reported too) and opened,
// its user logs in, then the parameters and the work databases are loaded
// (a damaged page met by the login or the parameters is reported too).
// The previous company stays active, its database open, until all of this
// has succeeded; any failure or a refused login leaves it so, and false is
// returned. Engine errors reach the caller after the previous company has
// been restored.
bool AttivaAzienda(const QString &codice, const QString &titolo);

// Why the company settings (PARAM.INI, Windows-1252) cannot store the
// password: a character the code page lacks, more than 49 characters, or a
// character its scrambled form cannot hold; empty when they can.
QString PasswordNonMemorizzabile(const QString &password);
// True when the settings can store the password; otherwise the user is told
// why under `titolo`, and false.
bool PasswordAccettata(const QString &password, const QString &titolo);

// The database of a new company: a password the settings cannot store is
// refused first (nothing is written); an existing one in the chosen folder is
// attached (asking for its password when the typed one does not open it), a
// model is copied with the typed password and realigned, or else the
// prototype is copied. Then PARAM.INI is written and, for a database in line
// with the prototype, convers.ini. False when the user gave up or a password
// was refused; `p.password` holds the password that opens the database.
// Engine errors reach the caller.
bool CreaArchivi(Parametri &p, const QString &modello, const QString &titolo);

// Deletes a company's database, work database, roster files, logo and
// PARAM.INI. A file that cannot be deleted (in use, or refused by the system)
// is reported; while the company database remains, the company stays in the
// list and its PARAM.INI is kept. True when the company is gone.
bool EliminaAzienda(const QString &codice);

// What a station name may hold: letters, digits, "-", "." and "_".
bool CarattereNomeStazione(QChar c);

} // namespace GestioneAziende
