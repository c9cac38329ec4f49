#pragma once
// The files around the company database: the installation's owner, the work
// databases refreshed at every start, the private copy on which trial runs
// work, and the safety copy ".BAK".
#include <QString>

namespace FunzioniComuni {

// The installation owner's name and VAT number (settings "NomeInstallazione"
// and "PartitaIvaInstallazione" of KestroNova.ini in the program folder),
// into the context as fixed texts of 40 and 11 characters.
void LeggiDatiInstallazione();

// Overwrites <code>ELAB.MDB in the company archives folder from the template
// kestroelab.mdb, and creates a missing <code>STAM.MDB from KESTROSTAM.MDB.
// Errors (dao::DaoError) reach the caller; a work database that another
// station has open is not overwritten (error 70).
void NomiArchiviTemporanei();

// The private copy of the company database: in the user's own cache folder,
// so that stations and users never share it.
QString FileArchivioTemporaneo();
// Switches DbAzienda to a fresh private copy of the company database; true on
// success. On failure the real database is opened again.
bool CreaArchiviTemporanei();
// (Re)opens the real company database into DbAzienda; true on success.
bool ApriArchivioTemporaneo(bool chiudiPrima);

// The safety copy: the company database's path with ".BAK" for its extension.
bool CopiaArchivi();

} // namespace FunzioniComuni
