#pragma once
// "Carico da produzione": the articles produced are listed with their
// quantities; the run loads each one into stock from its bill of materials
// (CaricaProduzione) under the window's load and unload causals.
#include "FinestraProduzione.h"

namespace bom {

class frmCaricoProduzione : public FinestraProduzione {
public:
    frmCaricoProduzione();

    QGroupBox *fraChiave;
    QLineEdit *txtDataRegistrazione, *txtCodiceCausale[2], *txtDescrizioneCausale[2], *txtNumeroDocumento, *txtSerie,
        *txtDataDocumento, *txtCodCommesso, *txtRagCommesso;
    QLabel *lblCausale[2], *lblCodCommesso;

    void cmdOk_Click() override;
    // The default causals of "Tabella Azienda", each checked as on leaving.
    void Carica_parametri_predefiniti();

protected:
    void Form_Load() override;

private:
    void Azzera_Campi();
    void txtCodiceCausale_LostFocus(int i);
    void txtCodCommesso_LostFocus();
    void txtDataDocumento_LostFocus();
};

} // namespace bom
