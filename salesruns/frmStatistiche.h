#pragma once
// "Statistiche": sales or purchase statistics printed from the work table
// that the print rebuilds. The window works on a private copy of the company
// database, made when it opens and left when it closes, so that the
// statistics show the archives as they were at the opening.
#include "FinestraStampa.h"
#include "Statistiche.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class frmStatistiche : public FinestraStampa {
public:
    frmStatistiche();

    QRadioButton *optVendite, *optAcquisti;
    QRadioButton *optAnalitica, *optSintetica;
    QRadioButton *optPerZona, *optPerAgente, *optPerCliente, *optPerArticolo;
    QLineEdit *txtDaData, *txtAData;
    QLineEdit *txtDaCliFor, *txtACliFor, *txtDaAgente, *txtAdAgente, *txtDaArticolo, *txtAdArticolo;
    QLineEdit *txtDaZona, *txtDaSottozona, *txtAZona, *txtASottozona, *txtDaCodSel, *txtACodSel;
    QLabel *lblDaCliFor, *lblACliFor, *lblDaAgente, *lblAdAgente, *lblDaZona, *lblAZona;

    void optVendite_Click();
    void cmdStampa_Click() override;
    // Rebuilds the work table for the kind chosen, each step in the status bar.
    void CompilaStatistiche();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    // The range checks, in order; false after the first failure (reported).
    bool VerificaIntervalli();
    Statistiche::Selezioni selezioni() const;
    Statistiche::Tipo tipo() const;
};
