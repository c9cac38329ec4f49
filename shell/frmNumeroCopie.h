#pragma once
// The number of copies of a print, left in VariabiliGlobali::CopieStampa.
#include "forms.h"

class QLineEdit;
class QPushButton;
class QScrollBar;

class frmNumeroCopie : public forms::Form {
public:
    frmNumeroCopie();

    QLineEdit *txtCopie;
    QScrollBar *vscCopie;
    QPushButton *cmdOk;

    void vscCopie_Change();
    void txtCopie_LostFocus();
    void cmdOk_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    int puntatore_ = 0;
};
