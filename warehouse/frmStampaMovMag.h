/*
 * Declares the movement print form, whose public controls are created by the constructor, read
 * together by Selezione() and printed by cmdStampa_Click().
 */
#pragma once
// The selection of the warehouse movement print.
#include "CampiSelezione.h"
#include "StampaMovimenti.h"
#include "forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmStampaMovMag : public forms::Form {
public:
    frmStampaMovMag();

    QLineEdit *txtDaCodiceArticolo, *txtACodiceArticolo, *txtDaDescrizioneArticolo, *txtADescrizioneArticolo, *txtCodiceStatistico,
        *txtSerieDoc, *txtDaNumeroDoc, *txtANumeroDoc, *txtDaDataDoc, *txtADataDoc, *txtCodCliFor, *txtRagSoc, *txtCodCausale,
        *txtDesCausale, *txtDaDataReg, *txtADataReg;
    QLabel *lblCliFor, *lblCausale, *stbStato;
    // Indexed like the labels in the constructor: 0 "Tutti", 1 "Clienti", 2 "Fornitori".
    QRadioButton *optTipoControparte[3];
    QCheckBox *chkValoreNettoSconti, *chkTotaleQtà, *chkTotaleVal;
    QPushButton *cmdStampa, *cmdEsci;

    warehouse::SelezioneStampaMovimenti Selezione() const;
    void cmdStampa_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    // Works on this form's own widgets, so the constructor fills it after creating them.
    warehouse::Controparte controparte_;
};
