#pragma once
// The variation of the existing rows of a range of price lists: price by one
// of four operations, both discounts, then rounded up to a step.
#include "FinestraListini.h"

class frmVariazioneListini : public articles::FinestraListini {
public:
    frmVariazioneListini();

    QLineEdit *txtDaListino, *txtDaDesListino, *txtAListino, *txtADesListino;

    void cmdOk_Click();
};
