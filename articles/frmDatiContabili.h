#pragma once
// The accounting data of the article shown in an article window (last
// purchase date and costs, fiscal and last-month load totals): the dialog
// edits the window's seven texts, nothing reaches the database until the
// article is saved. The window is the one in FormChiamanteDatiContabili.
#include "forms.h"

class QLineEdit;
class QPushButton;
class BoxNumerico;

class frmDatiContabili : public forms::Form {
public:
    frmDatiContabili();

    QLineEdit *txtDataUltimoAcq;
    BoxNumerico *txtUltimoCosto, *txtPenultimoCosto, *txtTotFiscQtaCar, *txtTotFiscValCar, *txtQtaCarUltMese, *txtValCarUltMese;
    QPushButton *cmdOk;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
};
