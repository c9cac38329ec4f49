#pragma once
// "Emissione effetti": the bills come out of the system. Direct remittances
// from the ledger, and the bank receipts and bills of exchange that a
// confirmed presentation list queued, print on paper forms; the queued bank
// receipts go to the bank's RiBa file, one file a list. A definitive run marks
// each bill emitted and takes it off the queue; a test run only prints.
#include "EmissioneEffetti.h"
#include "forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmEmissioneEffetti : public forms::Form {
public:
    frmEmissioneEffetti();

    QLineEdit *txtDataEmissione, *txtMaxEffetti, *txtCodiceCliente;
    QLabel *lblCodiceCliente, *lblCodiceBanca;
    QLineEdit *txtCodiceBanca, *txtCodiceAgenzia, *txtDescrizioneBanca;
    QComboBox *cmbTipoStampa;
    QRadioButton *optStampaRimesse, *optStampaRiba, *optStampaTratte, *optStampaRicevute;
    QCheckBox *chkFormInternetBanking, *chkSenzaSeparatori;
    QLineEdit *txtTipo;
    QLineEdit *txtRicevuteDaEm, *txtTratteDaEm, *txtAvvisiDaEm, *txtRimessaDaEm;
    QPushButton *cmdStampa, *cmdEsci;
    QStatusBar *stbStato;
    QLabel *pannello;   // panel 1 of stbStato

    // The drive of the RiBa file ("A:" or "B:") and its folder, as the
    // diskette dialog left them; empty when the run is to stop.
    QString UnitaRiba, CartellaRiba;

    void cmdStampa_Click();
    void ContaEffettiDaEmettere();
    void ContaRimesseDaEmettere();
    bool EffettiValutaDiversa() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void operazione();
    void stato(const QString &testo);
    void stampaSuCarta();
    void emissioneRiba();
    Scadenze::FiltroEffetti filtro() const;
    bool definitiva() const;
    Scadenze::OpzioniEmissione opzioni_;
};
