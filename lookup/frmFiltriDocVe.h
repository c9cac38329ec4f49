#pragma once
// The document filter dialog: an operator and a value for the warehouse
// causal, the document number (with its series), the document date and the
// counterparty, whose code has its own lookup. The operators and values are
// left in the members, written only when the user confirms.
#include "DialogoFiltri.h"
#include "Ricerche.h"

class frmFiltriDocVe : public DialogoFiltri, public modRicerca::FiltriDocumenti {
public:
    frmFiltriDocVe();

    QComboBox *cmbCauMag;
    QLineEdit *txtCodiceCausale;
    QComboBox *cmbNumeroDocumento;
    QLineEdit *txtNumeroDocumento;
    QLineEdit *txtSerie;
    QComboBox *cmbDataDocumento;
    QLineEdit *txtDataDocumentoRif;
    QComboBox *cmbTipo;
    QComboBox *cmbControparte;
    QLineEdit *txtCodiceCliente;

    // The company database, for the counterparty's lookup.
    void setNomeDB(const QString &NomeDBtmp) { nomeDB_ = NomeDBtmp; }
    void setPasswordDB(const QString &password) { password_ = password; }

    void Init_Combo();
    void cmdOk_Click() override;
    // The customer or supplier lookup on the counterparty's code.
    void RicercaControparte();

protected:
    void Form_Load() override;

private:
    void selezione(QComboBox *operatore);
    bool lasciaData();
    void lasciaControparte();

    QString nomeDB_;
    QString password_;
    bool ricercaInCorso_ = false;
};
