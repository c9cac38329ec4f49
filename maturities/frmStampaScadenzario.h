/*
 * Declares the window that turns the user's filters into a Scadenzario::Filtro and starts the
 * print from it. Filtro returns that record by value, so later changes to the widgets do not
 * affect a copy already taken.
 */
#pragma once
// "Stampa scadenzario": the filters of the maturities print, its order and
// the print date; the print itself is StampaScadenzario.
#include "StampaScadenzario.h"
#include "forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmStampaScadenzario : public forms::Form {
public:
    frmStampaScadenzario();

    // Position is meaning here: 0 is all, 1 customers, 2 suppliers, the same numbers that go into
    // Filtro's TipoScadenze.
    QRadioButton *optTipoScadenze[3];
    QLabel *lblDaCliFor, *lblACliFor, *lblDaGruppo, *lblAGruppo;
    QLineEdit *txtDaCodice, *txtACodice, *txtDaGruppo, *txtAGruppo, *txtDaData, *txtAData;
    QComboBox *cmbStato, *cmbTipoOrdinamento, *cmbTipoPagamento, *cmbTipoPeriodo, *cmbTipoPresentazione;
    QCheckBox *chkStampaInsoluti, *chkSaltoPagina;
    QLineEdit *txtDataStampa;
    QPushButton *cmdStampa, *cmdEsci;
    QStatusBar *stbStato;
    QLabel *pannello;

    void InitCombo();
    static QString ShortDate(const QString &testo);
    void Carica_parametri_predefiniti() {}
    Scadenzario::Filtro Filtro() const;
    void cmdStampa_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void tipoScadenze();
};
