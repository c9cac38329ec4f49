#pragma once
// One window for four reports over the same article filters, chosen by the
// menu through SelezioneStampa: unsold articles ("Invenduto"), stock limits
// ("SottoSopraScorta"), ordered and committed ("OrdinatoImpegnato") and the
// price lists ("Listini"); only the frame of the mode shows, in one place.
#include "FinestraListini.h"

class QCheckBox;
class QRadioButton;

class frmSelezioniStampaArticoli : public articles::FinestraListini {
public:
    frmSelezioniStampaArticoli();

    QGroupBox *frameScorta, *frameInvenduto, *frameOrdinatoImpegnato, *frameListino;
    QRadioButton *optSottoScorta, *optSopraScorta, *optEsistenza, *optDisponibilita, *optEntrambi;
    QRadioButton *optInvenduto, *optInvendutoDa;
    QLineEdit *txtDataInvenduto;
    QCheckBox *chkArticoliOrdImp0;
    QRadioButton *optSintetica, *optCompleta;
    QRadioButton *optListiniSintetica, *optListiniCompleta, *optLisPerCodice, *optLisPerListino, *optPerGruppo;
    QLineEdit *txtDaListino, *txtDaDesListino, *txtAListino, *txtADesListino;
    QCheckBox *optLisStampaSconti, *chkSoloPrezzi, *chkIncludiObsoleti, *chkPrezziSecondaUM;

    // The mode shown ("Invenduto", "SottoSopraScorta", "OrdinatoImpegnato", "Listini").
    void ImpostaModo(const QString &modo);
    void cmdStampa_Click();
    void Stampa_Listini();

protected:
    void Form_Load() override;

private:
    QString modo_;
};
