#pragma once
// "Inventario di magazzino": the stock valued at a date on the station's
// private copy of the company database; the work is Inventario.h's.
#include "Inventario.h"
#include "forms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmInventario : public forms::Form {
public:
    frmInventario();

    void cmdVisualizza_Click();
    void cmdStampa_Click();
    void Opzione_Click();
    warehouse::FiltriInventario Filtri() const;
    // The copy brought to the date once; false when the command must stop.
    bool DataRiferimento();

    QLineEdit *txtDataInventario, *txtUltimoScarico, *txtInizioAnnoFiscale, *txtCodiceGruppo, *txtDescrizioneGruppo,
        *txtCodiceSottogruppo, *txtDescrizioneSottogruppo, *txtDaCodiceArticolo, *txtDaDescrizioneArticolo, *txtACodiceArticolo,
        *txtADescrizioneArticolo, *txtCodiceFornitore, *txtRagioneSocialeFornitore, *txtFlagValorizzazione;
    QRadioButton *optPrezzoMedio, *optMaggiore2Costi, *optCostoStandard, *optLifo, *optFifo, *optValoreNormale;
    QComboBox *cmbPrezzoMedio;
    QCheckBox *chkArticoli0, *chkSenzaSegn;
    QRadioButton *optStampaSintetica, *optStampaAnalitica;
    QPushButton *cmdVisualizza, *cmdStampa, *cmdEsci;
    QProgressBar *barBarra;
    QStatusBar *stbStato;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    bool verificaGruppo(bool sottogruppo);
    bool verificaFornitore();
    void descrizioneArticolo(QLineEdit *codice, QLineEdit *descrizione);
};
