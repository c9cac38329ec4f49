#pragma once
// "Visualizza estratto conto": the statement of account of one customer or
// supplier (EstrattoConto) shown in a grid, with the counterparty's open
// balance, and printed as shown. A new window for each use.
#include "forms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ValutaBox;

class frmEstrattoConto : public forms::Form {
public:
    frmEstrattoConto();

    QComboBox *cmbTipo;
    QLineEdit *txtCodiceCliente, *txtRagioneSociale, *txtDaData, *txtAData;
    QComboBox *cmbStatoScadenze;
    QCheckBox *chkShowEmissione;
    ValutaBox *txtSaldo;
    QLineEdit *txtTitolo;
    QTableWidget *grdEstratto;
    QLineEdit *txtTotaleFatture, *txtSaldoSelezione;
    QPushButton *cmdElabora, *cmdStampa, *cmdEsci;

    // The grid's rows as built (the cells of each row joined by tabs).
    QStringList Righe() const;
    void cmdElabora_Click();
    void cmdStampa_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;

private:
    void svuotaGriglia();
    bool convalidaCodice();
    bool fornitore() const;
};
