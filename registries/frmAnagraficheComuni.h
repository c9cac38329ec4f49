#pragma once
// The other contacts: people and firms that are neither customers, suppliers
// nor agents (the sales clerks of documents, movements and production loads
// among them), under a six-digit code, with the listing of the whole table.
#include "FinestraAnagrafica.h"

namespace registries {

class frmAnagraficheComuni : public FinestraAnagrafica {
public:
    frmAnagraficheComuni();
    // The listing of the whole table (the print button's).
    std::optional<Listato> listato() override;

protected:
    void leggiRecord(dao::Recordset &rs) override { leggiSesso(rs); }
    void scriviRecord(dao::Recordset &rs) override { scriviSesso(rs); }
    void nuovoRecord() override;
    void dopoCaricamento() override;
    void dopoAzzeramento() override;
    bool verificheProprie() override { return verificaDatiFiscali(); }
};

} // namespace registries
