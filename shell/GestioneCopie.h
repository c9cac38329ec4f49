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

// "Comando backup" of the company parameters; empty when there is none.
QString ComandoBackup();

// The database file (closed) copied over the internal copy, or the internal
// copy over the database file, each whole or not at all through the engine
// (FunzioniComuni::CopiaDatabase), the company's file held for this program
// alone meanwhile. Error 70 while another station has the database open; 53
// when the internal copy to restore is missing; other errors of the file
// system (3026 for a full disk) or the engine (a restore replaces a company
// file the engine cannot open; a copy refuses it).
void CopiaInterna();
void RipristinoInterno();

// Runs the backup command, a program and its arguments (quoted as a shell
// would, but run without one), and waits for its end: false when it could
// not be started.
bool EseguiBackup(const QString &comando);

// Compacts and repairs the database file, keeping its password: compacted
// into FileCompattazione (one per company, in its own folder), checked, then
// renamed over the file. The database is closed, or open exclusively as
// DbAzienda (ArchiviAzienda::ApriEsclusivo), which then stays open on the
// replaced file until the caller opens it again. The sizes before and after,
// in bytes. A failure leaves the file as it was and raises the engine's error.
struct Dimensioni {
    qint64 prima = 0, dopo = 0;
};
QString FileCompattazione();   // <database file without extension>.TMP
Dimensioni CompattaERipara();

} // namespace GestioneCopie
