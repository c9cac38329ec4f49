#pragma once
// The reset of one price list for the selected articles: its rows deleted,
// or both discounts, or the second one, set to zero.
#include "FinestraListini.h"

class QRadioButton;

class frmAzzeraListini : public articles::FinestraListini {
public:
    frmAzzeraListini();

    QRadioButton *optAzPrezziSconti, *optAzSconto1Sconto2, *optAzSconto2;
    QLineEdit *txtListino, *txtDesListino;

    void cmdOk_Click();
};
