#pragma once
// The company context: the active company, where its archives are, the open
// workspace and database, the station, the user and the company parameters
// that formatting needs everywhere. One object, reached through Contesto().
#include "dao.h"
#include <QString>

namespace FunzioniComuni {

struct ContestoAzienda {
    dao::Workspace WsAzienda;
    dao::Database DbAzienda;

    QString CodiceAziendaAttiva;
    QString PercorsoArchiviComuni;
    QString PercorsoArchiviAzienda;
    QString FileArchivioAzienda;
    QString NomeStazione;
    QString TipoDatabase;
    QString UtenteDatabase;
    QString PasswordDatabase;
    QString Utente;
    QString NomeInstallazione;          // 40 characters
    QString PartitaIvaInstallazione;    // 11 characters

    // Company parameters, loaded from "Tabella Azienda".
    double OrigineXStampe = 0;          // millimetres, as stored
    double OrigineYStampe = 0;
    QString ValutaConto = QStringLiteral("L");
    QString SimboloValutaConto;
    QString DescrizioneValutaConto;
    int DecimaliImporti = 0;
    QString CodiceValutaLire;
    QString CodiceValutaEuro;
    double CambioFissoLireEuro = 1;
    int DecimaliCambi = 7;
    int DecimaliQuantita = 3;
    int DecimaliPrezzi = 2;
};

ContestoAzienda &Contesto();

// The program folder: KESTRONOVA_HOME when set, else the executable's folder.
// Always without a trailing "/".
QString CartellaProgramma();
void ImpostaCartellaProgramma(const QString &path);   // tests and tools

} // namespace FunzioniComuni
