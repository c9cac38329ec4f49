#pragma once
// The label data of a movement's rows: the table "Etichette articoli" filled
// for the outside label program, shown, or filled and the program started.
#include "forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDatiEtichette : public forms::Form {
public:
    frmDatiEtichette();

    QLabel *Label5, *lblListino, *lblCodIva;
    QLineEdit *txtComando, *txtParametro, *txtQuantitàEtichette, *txtNumeroListino, *txtDescrizioneListino, *txtCodiceIva,
        *txtDescrizioneIva, *txtAliquota;
    QComboBox *cmbTipo, *cmbPrezzoDaApplicare;
    QPushButton *cmdAggiornaTabella, *cmdStampa, *cmdAnnulla;

    void Init_Controlli();
    void Carica_parametri_predefiniti();
    void SaveControlli();
    // Fills the table from the calling movement window's rows; the number
    // of labels, or -1 after an error (told to the user, the table as it was).
    int AggiornaTabellaEtichette();
    void AggiornaMostraTabella();
    void AggiornaAvviaProgrammaStampa();
    void cmbPrezzoDaApplicare_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void txtNumeroListino_LostFocus();
    void txtCodiceIva_LostFocus();
};
