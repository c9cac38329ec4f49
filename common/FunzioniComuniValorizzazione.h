#pragma once
// Article valuation for the inventory: the value of an article's stock on
// hand by one of the inventory's methods.
#include "variant.h"
#include <QString>
#include <optional>

namespace FunzioniComuni {

// The methods, by the numbers the inventory window passes.
enum MetodoValorizzazione {
    PrezzoMedioAnno = 0,        // "Prezzo medio" "dell'anno": load value / (loads + other loads)
    PrezzoMedioPonderato = 1,   // "Prezzo medio" "ponderato": (initial + load value) / (initial + loads + other loads)
    MaggioreUltimi2Costi = 3,   // the higher of the last and previous purchase cost
    CostoStandardArticolo = 4,  // "Costo Standard"
    Lifo = 5,                   // yearly LIFO layers (below)
    Fifo = 6,                   // yearly FIFO layers (below)
    ValoreNormale = 7,          // last month's load value / quantity
};

// The inventory value of the article's stock on hand (initial stock + loads
// + other loads - unloads - other unloads of "Contabile Articoli", summed on
// their digits: GiacenzaEsatta.h): the stock times the method's unit value,
// 0 when that is negative, 0 when the article or its stock record is missing
// (both sought by the code as passed). A method number not listed gives an
// Empty value.
//
// With `decimali` (0 to 4) the value is an amount rounded once to them:
// the exact product of the stock and of the method's amounts (the cost, or
// the value over the quantity of the average), as the view and the book
// print it and add it up; LIFO and FIFO, worked out layer by layer, are
// rounded once at the end. Without, the value as a double, not rounded.
//
// LIFO and FIFO value the stock by the yearly layers of the article's "Lifo"
// and "Fifo" texts (written by the year-end closing) together with this
// year's figures of the stock record:
// - LIFO: the stock at the end of the oldest recorded year is the bottom
//   layer at its recorded value; each later year's increase is a layer of its
//   own, worth what that year's recorded value adds; a decrease takes from the
//   newest layers at their unit value. Without recorded years the bottom layer
//   is this year's initial stock at its value. The stock on hand is then the
//   layers, less what this year took from the newest ones, plus this year's
//   increase at this year's average load cost (at the average of initial
//   stock and loads when there were no loads).
// - FIFO: the stock on hand is made of the newest loads: this year's at this
//   year's average load cost, then each recorded year's loads at that year's
//   average price, newest first; what is left beyond them is valued at the
//   unit value of this year's initial stock (or, without one, at the oldest
//   price reached).
vb::Variant ValorizzaArticolo(const QString &articolo, int metodo, std::optional<int> decimali = std::nullopt);

// What the valuation reads of an article: its stock record's quantities and
// values and its registry's costs and layer texts. Callers that walk the two
// tables themselves fill it from the records they stand on.
struct DatiValorizzazione {
    double qtaIniziale = 0, valIniziale = 0;
    double qtaCarichi = 0, qtaAltriCarichi = 0, valCarichi = 0;
    double qtaScarichi = 0, qtaAltriScarichi = 0;
    double ultimoCosto = 0, penultimoCosto = 0, costoStandard = 0;
    double qtaCarUltimoMese = 0, valCarUltimoMese = 0;
    QString lifo = {}, fifo = {};
    // The stock on hand, summed on the quantities' digits.
    double esistenza() const;
};
// The same valuation on data already read; an unknown method gives Empty.
vb::Variant ValorizzaArticolo(const DatiValorizzazione &dati, int metodo, std::optional<int> decimali = std::nullopt);

// What the valuation reads of the article (sought by the code as passed):
// its stock record and registry; `stock` and `articolo` say which of the two
// exist (what is missing reads as 0).
struct ArticoloDaValorizzare {
    DatiValorizzazione dati;
    bool stock = false, articolo = false;
};
ArticoloDaValorizzare LeggiDatiValorizzazione(const QString &articolo);

} // namespace FunzioniComuni
