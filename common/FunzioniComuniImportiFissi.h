#pragma once
// The fixed amounts of the company: the one record of "Importi Fissi" with
// the eight stamp-duty brackets of bank receipts, the stamp of bills of
// exchange (per mille, its rounding step and its minimum) and the stamp of
// exempt invoices. Every reader of these values reads them here.
#include "currency.h"
#include <array>

namespace FunzioniComuni {

struct ImportiFissi {
    static constexpr int Scaglioni = 8;
    // Bracket i (from 0) runs up to FinoA[i] ("Fino a i+1") and carries the
    // stamp Importo[i] ("Importo i+1").
    std::array<vb::Currency, Scaglioni> FinoA{};
    std::array<vb::Currency, Scaglioni> Importo{};
    double BolloTrattaItaliana = 0;              // per mille, as stored
    double BolloTrattaEstera = 0;                // per mille, as stored
    vb::Currency ArrotondamentoBolloTratta;
    vb::Currency ValoreMinimoBolloTratta;
    vb::Currency BolloFatturaEsente;
    vb::Currency ImportoMinimoFattura;
};

// The first record of "Importi Fissi" into `importi`, a Null field read as 0.
// False, with `importi` untouched, when the table holds no record; database
// errors reach the caller.
bool LeggiImportiFissi(ImportiFissi &importi);

} // namespace FunzioniComuni
