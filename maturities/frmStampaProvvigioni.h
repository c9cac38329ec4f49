#pragma once
// "Stampa provvigioni": the period, the print date, the agents' range, a test
// or a definitive print, which commissions and whether with the net amount
// due; the statement itself is StampaProvvigioni.
#include "currency.h"
#include "forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmStampaProvvigioni : public forms::Form {
public:
    frmStampaProvvigioni();

    QLineEdit *txtStampaDa, *txtStampaFinoA, *txtDataStampa;
    QLineEdit *txtDaCodice, *txtdaRagSoc, *txtACodice, *txtaRagSoc;
    QLabel *lblDaAgente, *lblAAgente;
    QRadioButton *optSenzaAgg, *optConAgg;
    QGroupBox *fraTipoProv;
    QRadioButton *optTutte, *optSoloMat, *optSoloNonMat;
    QCheckBox *chkStampaNetto;
    QPushButton *cmdStampa, *cmdEsci;
    QStatusBar *stbStato;
    QLabel *pannello;   // panel 1 of stbStato

    void Carica_parametri_predefiniti();
    QString GetRagCliente(const QString &codice) const;
    bool Incrementa_Totali_Agente(const QString &codice, vb::Currency imponibile, vb::Currency provvigione);
    void cmdStampa_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;

private:
    bool convalidaAgente(QLineEdit *codice, QLineEdit *ragione);
    void regolaOpzioni();

    bool gestione_ = false;
    vb::Currency massEnasarco_;
};
