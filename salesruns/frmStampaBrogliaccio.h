#pragma once
// "Stampa brogliaccio": the sales day book of transport documents or of
// invoices and credit notes, by document or by customer, with or without the
// documents' rows.
#include "Brogliaccio.h"
#include "FinestraStampa.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmStampaBrogliaccio : public FinestraStampa {
public:
    frmStampaBrogliaccio();

    QRadioButton *optDDT, *optFatture, *optPerDocumento, *optPerCliente;
    QCheckBox *chkStampaRighe;
    QLineEdit *txtDaData, *txtAData, *txtDaNumeroDocumento, *txtANumeroDocumento, *txtSerie;
    QLabel *lblCodiceCausale;
    QLineEdit *txtCodiceCausale, *txtDescrizioneCausale;

    void optDDT_Click();
    void optFatture_Click();
    void cmdStampa_Click() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    // The causal typed: its description, or the refusal of an unknown code.
    void txtCodiceCausale_Convalida();
    Brogliaccio::Selezioni selezioni() const;
};
