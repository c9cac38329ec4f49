#pragma once
// Multi-user services: transactions on the company workspace, read locks,
// record stamps, the station's name and the users connected to a database.
#include "Contesto.h"
#include "dao.h"
#include <QString>

namespace modRete {

void RilasciaBlocchiDB();
void IniziaTransazione();
void ConfermaTransazione();
void AnnullaTransazione();

// Runs `lavoro` (given the company database) in one transaction of the
// company workspace, a level of the caller's when there is one: committed
// when it ends, rolled back when it fails, the error passed on.
template <class F> void InUnaTransazione(F lavoro)
{
    IniziaTransazione();
    try {
        lavoro(FunzioniComuni::Contesto().DbAzienda);
        ConfermaTransazione();
    } catch (...) {
        try {
            AnnullaTransazione();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
}

// The stamp: "hwnd" (the window's handle) and "ClientName" (the station).
void MarcaRecord(dao::Recordset &rs, long hwnd);
bool RecordVariato(dao::Recordset &rs, long hwnd);
bool VerificaRecordVariato(dao::Recordset &rs, long hwnd);

QString NomeComputer();
int UtentiCollegati(const QString &percorso);

} // namespace modRete
