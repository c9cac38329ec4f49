#pragma once
// The print of the stock records for a range of article codes.
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmStampaContabile : public forms::Form {
public:
    frmStampaContabile();

    QLineEdit *txtDaCodiceArticolo, *txtACodiceArticolo, *txtDaDescrizioneArticolo, *txtADescrizioneArticolo;
    QPushButton *cmdStampa, *cmdEsci;
    QLabel *stbStato;

    void cmdStampa_Click();

protected:
    void Form_Load() override;
};
