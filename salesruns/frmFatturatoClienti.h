#pragma once
// "Fatturato Clienti": one customer's turnover of a year, month by month.
#include "FinestraFatturato.h"

class QLabel;
class QLineEdit;

class frmFatturatoClienti : public FinestraFatturato {
public:
    frmFatturatoClienti();

    QLabel *lblCodiceCliente;
    QLineEdit *txtCodiceCliente, *txtRagioneSociale;

    void ElaboraFatturato();
    PaginaGrafico Pagina() const override;

protected:
    void Form_Load() override;
    void Elabora() override { ElaboraFatturato(); }

private:
    // The customer's name for the code typed; the code "000000"-formatted.
    void txtCodiceCliente_Convalida();
};
