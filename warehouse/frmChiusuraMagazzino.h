/*
 * Declares the form whose boxes Dati() gathers into one DatiChiusura for cmdOk_Click() to check
 * and run, with the load, activate and unload hooks preparing the data, guarding the entry and
 * tidying up.
 */
#pragma once
// "Cambio esercizio magazzino": the year-end stock closing's window; the
// work is ChiusuraMagazzino.h's.
#include "ChiusuraMagazzino.h"
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmChiusuraMagazzino : public forms::Form {
public:
    frmChiusuraMagazzino();

    void Carica_parametri_predefiniti();
    bool VerificaCausale();
    void cmdOk_Click();
    warehouse::DatiChiusura Dati() const;

    QLineEdit *txtDataCambioEsercizio, *txtDataUltimaStampaSchede, *txtFlagValorizzazione, *txtCodCambioComag,
        *txtDesCambioComag, *txtNumDocMov, *txtSerieDocMov, *txtDataDocMov, *txtDataRegMov;
    QVector<QRadioButton *> opzioni;   // in the order of warehouse::MetodiInventario()
    QPushButton *cmdOk, *cmdEsci;
    QStatusBar *stbStato;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;

private:
    // Null when the company table has no row or no date; Dati() passes it on as a date, not as
    // text.
    QDate inizio_;
};
