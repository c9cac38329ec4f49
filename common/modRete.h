#pragma once
// Multi-user services: transactions on the company workspace, read locks,
// record stamps, the station's name and the users connected to a database.
#include "dao.h"
#include <QString>

namespace modRete {

void RilasciaBlocchiDB();
void IniziaTransazione();
void ConfermaTransazione();
void AnnullaTransazione();

// The stamp: "hwnd" (the window's handle) and "ClientName" (the station).
void MarcaRecord(dao::Recordset &rs, long hwnd);
bool RecordVariato(dao::Recordset &rs, long hwnd);
bool VerificaRecordVariato(dao::Recordset &rs, long hwnd);

QString NomeComputer();
int UtentiCollegati(const QString &percorso);

} // namespace modRete
