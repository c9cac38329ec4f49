#pragma once
// Loading produced articles into stock from their bills of materials: each
// article is exploded into its node objects, the nodes are valued bottom-up,
// and two movements are written: a load row for every semi-finished node (the
// produced article first) and an unload row for every node below the
// produced article, each row posted to stock as it is added. One produced
// article is one transaction: its two movement numbers, its rows and their
// postings are written whole or not at all.
#include "Esplosione.h"
#include "Produzione.h"
#include "colArticoli.h"
#include <QDate>
#include <QStringList>
#include <QVector>
#include <functional>

namespace bom {

struct TestataProduzione {
    QString causaleCarico = {};
    QString causaleScarico = {};
    QString numeroDocumento = {};   // digits, or empty for 0
    QString serie = {};
    QDate dataDocumento = {};       // today when not valid
    QDate dataRegistrazione = {};
    QString commesso = {};
};

// The nodes of the production of `quantita` of `codice` (the root first:
// kind "S" when the article has a bill, else "C" alone), valued by the
// forced types. The walk's result says whether the list is whole.
EsitoEsplosione NodiProduzione(const QString &codice, double quantita, const TipiForzati &tipi, colArticoli &nodi);

// Writes the load and unload movements of one produced article from its
// valued nodes in one transaction and returns the rows written (0 for an
// article without a bill). A failure rolls the article back whole and
// raises the engine's error; postings show no message of their own.
int ScriviMovimentiCarico(const QString &codice, const colArticoli &nodi, const TestataProduzione &t, long hwnd);

struct EsitoCarico {
    int movimenti = 0;          // rows written by the run
    QStringList nonCaricati;    // articles whose explosion or writing failed
    bool rifiutato = false;     // nothing done: the date falls in a year already closed
};

// The run over the list: each article exploded, valued and written. A
// registration date (today when not valid) in a year already closed, for a
// causal that moves the stock, is refused first with its message (titled
// `titolo`) and nothing is written. A
// failed writing shows "Errore durante la movimentazione del magazzino." and
// "Problemi durante la memorizzazione dei movimenti di carico/scarico."
// (titled `titolo`); a failed explosion writes nothing. Either way the
// article counts 0 and the run goes on. `stato` receives the status line.
EsitoCarico CaricaProduzione(const QVector<RigaProduzione> &righe, const TestataProduzione &t, long hwnd,
                             const QString &titolo, const std::function<void(const QString &)> &stato = {});

// The closing message of a run.
QString MessaggioFineCarico(const EsitoCarico &e);

} // namespace bom
