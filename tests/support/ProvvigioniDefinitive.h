#pragma once
// The definitive commission statement of one agent over a year, printed to
// the print engine's own document (nothing shown): how many lines it paid.
#include "FunzioniComuniStampa.h"
#include "StampaProvvigioni.h"
#include "clsTiplex.h"
#include <QDate>
#include <QString>

inline int StampaDefinitivaProvvigioni(const QString &agente, int anno)
{
    ::Provvigioni::OpzioniStampa o;
    o.Da = QDate(anno, 1, 1);
    o.A = QDate(anno, 12, 31);
    o.DataStampa = QDate(anno, 12, 31).toString(QStringLiteral("dd/MM/yyyy"));
    o.AgenteDa = o.AgenteA = agente;
    o.Definitiva = true;
    o.Tipo = ::Provvigioni::TipoProvvigioni::SoloMaturate;
    clsTiplex t;
    t.setPrintDestination(2);
    t.setOrientation(2);
    FunzioniComuni::IniziaStampa(t);
    return ::Provvigioni::Stampa(t, o);
}
