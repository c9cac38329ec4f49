#pragma once
// Sales and purchase statistics: the work table "Statistiche" rebuilt from the
// warehouse movement rows whose causal generates statistics, and its print
// grouped by article, counterparty, agent or zone, analytic or synthetic.
// Both run on the open company database, which the statistics window has
// switched to its private copy.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class clsTiplex;

namespace Statistiche {

enum class Tipo { Vendite, Acquisti };

// Each step's text as the build or the print reaches it.
using Avanzamento = std::function<void(const QString &)>;

// Rebuilds "Statistiche" for the kind of statistics, in one transaction (a
// failure leaves the previous rows; the error reaches the caller): the rows of
// the movements whose causal has "Genera Statistiche" 1 and unloads (sales) or
// loads (purchases), the VAT taken out of VAT-inclusive amounts (a code missing
// from "Codici Iva" counts as rate 0), the article's statistical code as
// "Codice Selezione", descriptive rows "-D" left out, the signs turned for
// returns; sales also take agent and zone from their transport document or
// invoice, and amounts rounded to the company's decimals and net of the
// document's three discounts.
void CompilaStatistiche(Tipo tipo, const Avanzamento &avanzamento = {});

enum class Raggruppamento { Articolo, Cliente, Agente, Zona };

// What the print window collects. Empty texts and missing dates are no bound;
// codes are compared as text.
struct Selezioni {
    Tipo tipo = Tipo::Vendite;
    bool analitica = false;
    Raggruppamento per = Raggruppamento::Articolo;
    std::optional<QDate> daData, aData;
    QString daCliFor, aCliFor, daAgente, aAgente, daArticolo, aArticolo;
    QString daZona, aZona, daSottozona, aSottozona, daCodSel, aCodSel;
    QString titoloFinestra;              // the title of the messages
};

// The report's title: "STAMPA SINTETICA DELLE VENDITE PER ARTICOLO" and the like.
QString TitoloStampa(const Selezioni &s);

// The description printed for a zone group: the zone's own record (blank
// sub-zone) in "Zone Sottozone", followed by "/" and the sub-zone's when the
// sub-zone is given and found; empty for an empty or unknown zone. An engine
// error: "Errore non gestito. Codice: " and its number titled `titolo`, and the
// description as far as it was built.
QString GetZonaSottozona(const QString &zona, const QString &sottozona, const QString &titolo);

// Prints "Statistiche" onto an engine set up for a text listing
// (IniziaStampa). False, after a beep and "Nessun dato da stampare!", when the
// table is empty: nothing was printed. Engine errors reach the caller.
bool Stampa(clsTiplex &stampante, const Selezioni &s, const Avanzamento &avanzamento = {});

} // namespace Statistiche
