/*
 * Declares the window's controls and the handlers that work directly on them, with Opzioni turning
 * their contents into the print's options.
 */
#pragma once
// "Stampa schede articoli": the article ledger cards' window; the work is
// SchedeArticoli.h's.
#include "SchedeArticoli.h"
#include "forms.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmSchedeArticoli : public forms::Form {
public:
    frmSchedeArticoli();

    void Carica_parametri_predefiniti();
    void optTipo_Click();
    void Proponi_DaData_AData();
    void cmdStampa_Click();
    void cmdSblocca_Click();
    warehouse::OpzioniSchede Opzioni() const;

    // Index 0 is the trial print and 1 the definitive one; optTipo_Click and Opzioni depend on
    // this order.
    QRadioButton *optTipo[2];
    QGroupBox *fraPeriodo;
    QLineEdit *txtDaData, *txtAData, *txtDaCodiceArticolo, *txtACodiceArticolo, *txtDaDescrizioneArticolo, *txtADescrizioneArticolo,
        *txtUltimaStampa, *txtRighePagina;
    QCheckBox *chkStampaEsistenza, *chkValorizzata;
    QPushButton *cmdStampa, *cmdSblocca, *cmdEsci;
    QStatusBar *stbStato;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
};
