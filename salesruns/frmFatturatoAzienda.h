#pragma once
// "Fatturato Azienda": the company's turnover of a year, month by month.
#include "FinestraFatturato.h"

class frmFatturatoAzienda : public FinestraFatturato {
public:
    frmFatturatoAzienda();
    void ElaboraFatturato();
    PaginaGrafico Pagina() const override;

protected:
    void Elabora() override { ElaboraFatturato(); }
};
