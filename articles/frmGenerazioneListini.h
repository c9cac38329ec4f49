#pragma once
// The generation of a price list: for every selected article the row of the
// target list created or overwritten from a cost or from another list.
#include "FinestraListini.h"

class QCheckBox;
class QRadioButton;

class frmGenerazioneListini : public articles::FinestraListini {
public:
    frmGenerazioneListini();

    QRadioButton *optCostoStandard, *optUltimoCostoAcquisto, *optPrezzoListino;
    QGroupBox *fraListinoPartenza;
    QLabel *lblDaListino, *lblListinoGen;
    QLineEdit *txtDaListino, *txtDaDesListino, *txtListinoGen, *txtDesListinoGen;
    QCheckBox *chkSovrascriviPrezzi;

    // -1 enables the source list, 0 disables and clears it; others nothing.
    void ListinoPartenza(int &abilita);
    void cmdOk_Click();
};
