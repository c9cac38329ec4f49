#pragma once
// The company database file as the maintenance windows handle it: closed
// while they work on the file, opened again for the rest of the program,
// copied whole, and left alone while another station has it open.
#include <QString>

namespace ArchiviAzienda {

// Closes the company database, read locks released first.
void Chiudi();
// Opens it again, shared, with the company's password, as the rest of the
// program uses it; false when it cannot be opened (reported unless
// `silenzioso`).
bool Riapri(bool silenzioso = false);
// True when, the program's own database closed, a station has the file open
// (the engine's roster of connected users).
bool AltriCollegati();
// Errors that mean the archives are in use or locked by another program.
bool InUso(int numeroErrore);
// ";PWD=" and the company's password.
QString Connessione();
// Copies a database file over `a`; the engine's error 75 when the copy is
// not whole (nothing is left at `a` then).
void CopiaFile(const QString &da, const QString &a);

} // namespace ArchiviAzienda
