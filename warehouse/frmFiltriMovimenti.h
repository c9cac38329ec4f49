#pragma once
// "Filtri": the conditions of the movement list (kind, document number and
// series, document and registration dates, counterparty, article, causal),
// left in the filter of ListaMovimenti.h when the user confirms. Cancel, and
// the window's close box, empty the kind, the three operators and the three
// codes: the caller then opens no list.
#include "forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmFiltriMovimenti : public forms::Form {
public:
    frmFiltriMovimenti();

    void cmdOk_Click();
    void cmdAnnulla_Click();
    void txtCodiceArticolo_LostFocus();
    void txtCodiceCausale_LostFocus();

    QComboBox *cmbTipoMovimento, *cmbNumeroDocumento, *cmbDataDocumento, *cmbDataRegistrazione;
    QLineEdit *txtNumeroDocumento, *txtSerie, *txtDataDocumentoRif, *txtDataRegistrazioneRif, *txtCliFor, *txtCodiceArticolo,
        *txtDescrizioneArticolo, *txtCodiceCausale, *txtDescrizioneCausale;
    QLabel *lblCodiceArticolo, *lblCodiceCausale;
    QPushButton *cmdOk, *cmdAnnulla;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void selezione(QComboBox *operatore);
    void annulla();
    bool chiuso_ = false;
};
