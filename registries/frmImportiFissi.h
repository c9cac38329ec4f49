#pragma once
// The company's fixed amounts, the one record of "Importi Fissi": the eight
// brackets of the stamp on bank receipts (an ascending ladder of limits, the
// brackets in use the first ones up to the first empty limit), the per-mille
// stamp of bills of exchange with its rounding and minimum, the stamp of
// exempt invoices and the amount above which it applies. The documents and
// the maturities read it through FunzioniComuni::LeggiImportiFissi.
#include "FinestraRecordUnico.h"

class QLineEdit;
class ValutaBox;

class frmImportiFissi : public FinestraRecordUnico {
public:
    static constexpr int Scaglioni = 8;

    frmImportiFissi();

    ValutaBox *txtFinoA[Scaglioni], *txtImporto[Scaglioni];
    QLineEdit *txtPercBolliTrattaIt, *txtPercBolliTrattaEs;
    ValutaBox *txtArrotBolliTr, *txtValoreMinBolliTr, *txtBolliFattureEs, *txtImportoMinimoFattureEs;

    void Localizza_Record() override;
    // The first bracket whose limit is below the one before it (from 1), or -1.
    int GradinoDiscendente() const;

protected:
    void Form_Load() override;
    bool salva() override;

private:
    // From bracket `da` on, both fields disabled and emptied.
    void chiudiScaglioni(int da);
    void txtFinoA_Change(int i);
    void txtFinoA_LostFocus(int i);
    void perMille_LostFocus(QLineEdit &campo);
};
