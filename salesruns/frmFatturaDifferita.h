#pragma once
// "Fattura differita": the selection half of deferred invoicing. The
// transport documents of a range become a plan of invoices (FATTDIFF.TXT);
// the result of the run (1 "Definitiva", 2 "Prova", 0 none) is left in
// RisultatoGenerazione for the sales-document window that opened the dialog.
#include "DatiFattureGenerate.h"
#include "FattureDifferite.h"
#include "forms.h"
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace salesruns { class BarraStato; }

class frmFatturaDifferita : public forms::Form {
public:
    frmFatturaDifferita();
    ~frmFatturaDifferita() override;

    QLabel *lblDaCodCli, *lblACodCli;
    QLineEdit *txtDaCodCli, *txtACodCli, *txtDaNumDDT, *txtANumDDT, *txtDaSeDDT, *txtASeDDT;
    QLineEdit *txtDaDataDDT, *txtADataDDT;
    salesruns::DatiFattureGenerate dati;
    QRadioButton *optDefinitiva, *optProva;   // optTipoElaborazione(1), (0)
    QPushButton *cmdOk, *cmdAnnulla;
    std::unique_ptr<salesruns::BarraStato> stbStato;

    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    // The selection of the fields, filled as the run fills the empty ones.
    FattureDifferite::Selezione selezione() const;
};
