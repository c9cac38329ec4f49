#pragma once
// The company database file as the maintenance windows handle it: closed
// while they work on the file, opened again for the rest of the program,
// copied whole, and left alone while another station has it open.
#include "FunzioniComuniArchivi.h"
#include <QString>

namespace ArchiviAzienda {

// Closes the company database, read locks released first.
void Chiudi();
// Opens it again, shared, with the company's password, as the rest of the
// program uses it; false when it cannot be opened (reported unless
// `silenzioso`).
bool Riapri(bool silenzioso = false);
// Opens it as DbAzienda for this program alone: no other station can open it
// until it is opened again shared (a journal that a station which died in
// the middle of a transaction left beside it is rolled back). The engine's
// error when it cannot be opened so (InUso: another station has it open).
void ApriEsclusivo();
// What this version brings to the company file it has opened for work (at
// the start, at a company's activation, after a restore): the standard
// layouts as the previous version shipped them brought to this version's
// (modStampeParametriche::AggiornaStampeStandard). Nothing is said: a file
// it cannot write now (another station writing) is brought along at its
// next opening. A damaged page met on the way is the caller's to tell: its
// error (Danneggiato) goes on.
void AggiornaAllaVersione();
// True when, the program's own database closed, a station has the file open
// (the engine's roster of connected users).
bool AltriCollegati();
// Errors that mean the archives are in use or locked by another program.
bool InUso(int numeroErrore);
// ";PWD=" and the company's password.
QString Connessione();
// Copies a database file of the company (opened through the engine with the
// company's password) over `a`, whole or not at all
// (FunzioniComuni::CopiaDatabase); the engine's error otherwise, with `a` as
// it was.
void CopiaFile(const QString &da, const QString &a);

// A damaged file, and what the user is told of it (FunzioniComuniArchivi).
using FunzioniComuni::ArchivioAziendaDanneggiato;
using FunzioniComuni::AvvisoDanneggiato;
using FunzioniComuni::Danneggiato;
// The company file, before it is opened for work: false, once the user has
// been told (under `titolo`), when it is damaged where it opens or where
// every read relies on (dao::Database::ReadOwnTables); the file is left as
// it is. Whatever the file's size, this reads only those: the rest of the
// file is read whole after the opening, in steps, when due
// (ControlloArchivio).
// A file without a password while the company has one (put back from a copy
// as a plain file) is told too, and keyed with the company's password there
// and then (FunzioniComuni::ImpostaPasswordDB reports why it could not). A
// file that does not open for any other reason (another password, in use)
// is left to the opening that follows.
bool VerificaArchivio(const QString &file, const QString &password, const QString &titolo);

} // namespace ArchiviAzienda
