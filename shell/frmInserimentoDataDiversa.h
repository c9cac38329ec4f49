#pragma once
// The date from which maturities are computed, left in
// VariabiliGlobali::DataDiversaInizio.
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmInserimentoDataDiversa : public forms::Form {
public:
    frmInserimentoDataDiversa();

    QLabel *lblTitolo;
    QLineEdit *txtDataDiversa;
    QPushButton *cmdOk;

    void txtDataDiversa_GotFocus();
    void cmdOk_Click();

protected:
    void Form_Load() override;
};
