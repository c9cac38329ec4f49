#pragma once
// The movement inquiry: the rows of one article (or of all) filtered by
// counterparty, lot, dates and load/unload class, in a grid with the
// loaded and unloaded totals; a row opens its movement.
#include "CampiSelezione.h"
#include "MovimentiArticolo.h"
#include "forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmMovimentiArticolo : public forms::Form {
public:
    frmMovimentiArticolo();

    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtCodCliFor, *txtRagSoc, *txtLotto, *txtDaDataReg, *txtADataReg;
    QLabel *lblCod, *lblCliFor;
    QRadioButton *optTipoControparte[3], *optTipoMov[3];
    QCheckBox *chkValoreNettoSconti;
    QTableWidget *grdMovimenti;
    QLineEdit *txtQtaCarichi, *txtQtaScarichi, *txtQtaSaldo, *txtValCarichi, *txtValScarichi, *txtValSaldo;
    QPushButton *cmdOk, *cmdEsci;

    void Init_Griglie();
    void azzera_griglie();
    void RefreshTotali(const warehouse::TotaliMovimentiArticolo &totali);
    void cmdOk_Click();
    void optTipoControparte_Click(int indice);
    // Double click or F5 on a row: its movement in a new movement window.
    void ApriMovimento();
    // The selection the fields give.
    warehouse::SelezioneMovimentiArticolo Selezione() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void Form_Activate() override;

private:
    // The rows read, in the grid at once.
    void riempiGriglia(const QVector<QStringList> &righe);
    warehouse::Controparte controparte_;
    bool ricercaInCorso_ = false;
};
