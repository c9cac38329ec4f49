#pragma once
// The members the maturity editor (frmEffetto) calls on the window that
// opened it, its Form_PadreEffetto, so that the opener's grid and totals
// follow what the editor saves: the maturities ledger and the maturities of
// a document implement them, beside forms::Registrabile (membri.h). The
// editor calls them after the row is stored: AggiornaTotali("-") with the
// row as it was before a change, InserisciRigo with the row as stored, and
// AggiornaTotali("+") with it.
#include "FunzioniComuniScadenze.h"
#include <QString>

namespace FunzioniComuni {

class PadreEffetto {
public:
    virtual ~PadreEffetto() = default;
    // Shows the row: replaces the line of its number, or adds one.
    virtual void InserisciRigo(const Scadenza &riga) = 0;
    // Adds ("+") or takes away ("-") the row's amounts, in the account
    // currency, to or from the totals, and shows them; any other sign only
    // shows them.
    virtual void AggiornaTotali(const QString &segno, const Scadenza &riga) = 0;
};

} // namespace FunzioniComuni
