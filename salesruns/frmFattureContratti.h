#pragma once
// "Fatture da contratti": the selection half of contract invoicing. The
// instalments of the periodic contracts due in a period become a plan of
// invoices (FATTCONT.TXT), one number per customer; RisultatoGenerazione is 1
// after a confirmed run, 0 otherwise.
#include "DatiFattureGenerate.h"
#include "FattureContratti.h"
#include "forms.h"
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace salesruns { class BarraStato; }

class frmFattureContratti : public forms::Form {
public:
    frmFattureContratti();
    ~frmFattureContratti() override;

    QLineEdit *txtDaData, *txtAData, *txtDaCodCli, *txtACodCli, *txtDaContratto, *txtAContratto;
    QLabel *lblDaCodCli, *lblACodCli, *lblDaContratto, *lblAContratto, *lblCodicePagamento;
    QCheckBox *chkTipoFatturazione;
    salesruns::DatiFattureGenerate dati;
    QLineEdit *txtCodicePagamento, *txtDesPagamento;
    QPushButton *cmdOk, *cmdAnnulla;
    std::unique_ptr<salesruns::BarraStato> stbStato;

    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void ControllaPagamento();
    void txtDaData_Lascia();
    void txtAData_Entra();
};
