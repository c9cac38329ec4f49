#pragma once
// "Distinta effetti": plans the presentation lists of one run, each a
// company bank with a maximum total and a due-date limit for bank receipts,
// bills of exchange and bank notices, against the residues of the bills
// still free; its confirmation opens the bill selection over it.
#include "Distinte.h"
#include "RigaInInserimento.h"
#include "forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ValutaBox;

class frmDistintaEffetti : public forms::Form {
public:
    frmDistintaEffetti();

    QLabel *lblCodiceBanca;
    QLineEdit *txtCodiceBanca, *txtCodiceAgenzia, *txtDescrizioneBanca, *txtNumeroDistinta, *txtData;
    QComboBox *cmbTipoPresentazione, *cmbTipoStampa;
    ValutaBox *txtMaxRicevute, *txtMaxTratte, *txtMaxAvvisi;
    QLineEdit *txtDataRicevute, *txtDataTratte, *txtDataAvvisi;
    QLineEdit *txtResRicevute, *txtResTratte, *txtResAvvisi;
    QPushButton *cmdPassaRB, *cmdPassaTratte, *cmdPassaAvvisi;
    QListWidget *lstBanche;
    QPushButton *cmdIns, *cmdVar, *cmdCanc, *cmdOk, *cmdAnnulla;

    // The planned lines, in their order (read by the bill selection).
    QStringList Righe() const;
    bool Verifica_campi_obbligatori();
    void PulisciCampiDistinta();
    void CalcolaResidui();

    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();
    void lstBanche_DblClick();
    void cmdOk_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    ValutaBox *massimo(int k) const;
    QLineEdit *data(int k) const;
    QLineEdit *residuo(int k) const;
    QPushButton *passa(int k) const;
    Scadenze::PianoDistinta campi() const;
    void mettiRighe(const QStringList &righe, int selezionata);
    void dopoComando(const QStringList &righe, int selezionata);

    // The list typed in the entry fields and not yet planned: OK plans it first.
    FunzioniComuni::RigaInInserimento rigaInInserimento_;
};
