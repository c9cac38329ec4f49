#pragma once
// The print of the article register, opened from the article window: the
// selection, the layout and the order; it stays open after a print.
#include "FinestraListini.h"

class QRadioButton;

class frmStampaArticoli : public articles::FinestraListini {
public:
    frmStampaArticoli();

    QRadioButton *optStampaSintetica, *optStampaAnalitica, *optStampaDatiContabili, *optCodice, *optDescrizione;

    void cmdStampa_Click();
};
