#pragma once
// "Generazione Scadenze": the maturities of one document written from the
// data the user types, through the maturity generator, and the window
// closes. It has no key entry and shows no maturities: they are reviewed
// in the ledger or in the window of the document's maturities. No menu
// command opens it: it is registered by name only.
#include "FinestraDocumentoScadenze.h"

class QPushButton;

class frmGenerazioneScadenze : public FinestraDocumentoScadenze {
public:
    frmGenerazioneScadenze();

    QLineEdit *txtDescrizione;
    QLineEdit *txtContoCorrente;
    QLineEdit *txtDaFrazionare;
    QLineEdit *txtAliquota;
    QPushButton *cmdGeneraScadenze;
    QPushButton *cmdAnnulla;

    // "Da frazionare" (the amount less the down payment) and "%" (the VAT
    // against the amount less the VAT) from the amounts shown.
    void AggiornaCalcolati();
    void cmdGeneraScadenze_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void RiempiControparte(const FunzioniComuni::RecordLetto &controparte) override;
    void SvuotaControparte() override;
};

namespace Scadenze {
// The "%" field: the VAT as a percentage of the amount less the VAT, "#0.00";
// "0" when the VAT is 0 or the amount equals it.
QString AliquotaDocumento(vb::Currency importo, vb::Currency iva);
}
