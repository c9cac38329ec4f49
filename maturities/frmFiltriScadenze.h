#pragma once
// "Parametri di selezione": the ledger's filter, read from and written back
// to the ledger's filter properties. Cancelling sets the kind to "Annulla".
#include "forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmGestioneScadenze;

class frmFiltriScadenze : public forms::Form {
public:
    explicit frmFiltriScadenze(frmGestioneScadenze &registro);

    QComboBox *cmbTipo;
    QLabel *lblCodiceCliente;
    QLineEdit *txtCodiceCliente;
    QLineEdit *txtRagioneSociale;
    QLineEdit *txtDaData;
    QLineEdit *txtAData;
    QComboBox *cmbStatoScadenze;
    QPushButton *cmdOk;
    QPushButton *cmdAnnulla;

    // The name the code check found, for the ledger's caption.
    QString RagioneSociale() const { return ragione_; }

    void cmbTipo_Cambiato();
    // The leave check of the code; false after "non in archivio".
    bool ControllaCodice();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;

private:
    bool fornitore() const;
    frmGestioneScadenze &registro_;
    QString ragione_;
    int tipoEntrando_ = 2;
};
