#pragma once
// The one window behind the four order prints of the menu "&Ordini": by
// evasion date, by counterparty, by article and the order portfolio, chosen
// by the menu through SelezioneStampa. The window shows the frames of its
// print, checks the selection and prints through StampaOrdini.
#include "FinestraListini.h"
#include "StampaOrdini.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class frmStampaOrdini : public articles::FinestraListini {
public:
    frmStampaOrdini();

    QGroupBox *fraTipoDoc, *fraTipoStampa, *fraIntervalloStampa, *fraControparte, *fraOpzioni, *fraFormatoStampa;
    QRadioButton *optOrdini, *optImpegni, *optEntrambi, *optTuttiStati, *Inevasi, *optEvasi, *optAnalitica, *optSintetica;
    QLineEdit *txtDaDataOr, *txtADataOr, *txtDaDataEv, *txtADataEv, *txtDaCodice, *txtACodice;
    QLabel *lblDaCliFor, *lblACliFor;
    QCheckBox *chkStampaTotali, *chkSaltoPagina;
    QPushButton *cmdStampa, *cmdEsci;

    void optOrdini_Click();
    void optSintetica_Click();
    void cmdStampa_Click();
    // The selection as the fields hold it (codes trimmed in place).
    salesruns::StampaOrdini::Selezione Selezione();
    const QString &Modo() const { return modo_; }

protected:
    void Form_Load() override;

private:
    void impostaModo();
    void stampaTestate(bool perCliFor);
    void StampaPerArticoli();
    void StampaPortafoglioOrdini();
    // A party code left: a non-digit opens its lookup, else "000000".
    void convalidaParte(QLineEdit *campo);
    // The error of a print, after the document was discarded.
    void erroreStampa(const std::exception &e, const QString &testo, const QString &titolo, bool articoli);

    QString modo_;
};
