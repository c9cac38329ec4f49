#pragma once
// "Nuova" on the company-management window: the prototype copied as the
// database of a company of the user's own, which becomes the active one, its
// database open in the company context.
#include "Contesto.h"
#include "GestioneAziende.h"
#include <QString>

inline bool AttivaNuovaAzienda(const QString &codice, const QString &archivi)
{
    GestioneAziende::Parametri p;
    p.codice = codice;
    p.archiviAzienda = archivi;
    p.nomeStazione = QStringLiteral("STAZIONE1");
    p.tipoDatabase = QStringLiteral("0");
    p.utenteDatabase = QStringLiteral("admin");
    if (!GestioneAziende::CreaArchivi(p, GestioneAziende::Prototipo(), QStringLiteral("Creazione nuova azienda")))
        return false;
    auto &c = FunzioniComuni::Contesto();
    c.DbAzienda.Close();
    c.CodiceAziendaAttiva = p.codice;
    c.FileArchivioAzienda = GestioneAziende::FileArchivio(p.archiviAzienda, p.codice);
    c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    return true;
}
