#pragma once
// The payment-type choice dialog: ten options, "Ric. bancaria" chosen when
// it opens; OK (Enter) or a double-click on an option writes the chosen code
// into the caller's txtTipoPag and moves the focus to its txtNumeroEff;
// Escape closes it leaving the caller as it was.
#include "forms.h"
#include <QVector>

class QPushButton;
class QRadioButton;

class frmSceltaPagamenti : public forms::Form {
public:
    frmSceltaPagamenti();

    QVector<QRadioButton *> optTipoPagamento;
    QPushButton *cmdOk;

    void cmdOk_Click();
    // The code of the option chosen; empty when none is.
    QString Scelta() const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int &keyCode, int shift) override;
    void keyPressEvent(QKeyEvent *e) override;
};
