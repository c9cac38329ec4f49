#pragma once
// The agents' registry: the agent's data, its VAT code and withholding
// rates, the way its commissions are calculated, ten commission brackets,
// two budgets and the two running totals of its matured commissions, which
// the definitive commission statement raises. A total is written back only
// when the user changed it here, so a statement printed while the window
// showed the agent is not undone by its save.
#include "FinestraAnagrafica.h"
#include <QSet>

namespace registries {

class frmAgenti : public FinestraAnagrafica {
public:
    frmAgenti();

    // The four defaults of a new agent, from the company parameters.
    void Carica_parametri_predefiniti();

protected:
    void Form_Load() override;
    void nuovoRecord() override;
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    void dopoCaricamento() override;
    void dopoAzzeramento() override;
    bool verificheProprie() override { return verificaDatiFiscali(); }

private:
    QString ivaProposta_, ritenuta_, imponibileRitenuta_, enasarco_;
    QSet<QString> totaliModificati_;   // the totals the user changed since the load
};

} // namespace registries
