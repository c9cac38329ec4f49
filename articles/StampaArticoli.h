#pragma once
// The article register printed in one of three layouts: synthetic (two
// lines an article, 32 a portrait page), accounting data (22 a landscape
// page) and analytic (three cards a landscape page), for the articles the
// selection picks, by code or by description.
#include "ElaborazioneListini.h"
#include "EsecuzioneReport.h"

class clsTiplex;

namespace articles {

enum TipoStampaArticoli { StampaSintetica, StampaAnalitica, StampaDatiContabili };

struct SceltaStampaArticoli {
    int tipo = StampaSintetica;
    bool perDescrizione = false;
    FiltriArticoli filtri;   // empty bounds: open
};

// The layout's page (height, width in cm) and how many rows or cards a page holds.
struct PaginaStampaArticoli {
    double altezza, larghezza;
    int perPagina;
};
PaginaStampaArticoli PaginaArticoli(int tipo);

// The articles drawn on a started document: the page header on page 1, a
// new page only when an article follows a full one. Answers how many were
// drawn. Engine and printer errors reach the caller.
int DisegnaArticoli(clsTiplex &t, const SceltaStampaArticoli &scelta, const Avanzamento &avanzamento = {});

// The whole print: destination, page check, the articles, the delivery; the
// messages of an empty table, of a selection with no article (no document)
// and of an error titled `caption` + " - Errore!".
EsitoReport StampaArticoli(const SceltaStampaArticoli &scelta, const QString &caption, const Avanzamento &avanzamento = {});

} // namespace articles
