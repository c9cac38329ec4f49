#pragma once
// The filter window of the bank-code server: an ABI code or a bank's name,
// and a city (checked against the archive when left; a city not there opens
// the city list).
#include "FinestraFiliax.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmFiltroFiliax : public FinestraFiliax {
public:
    frmFiltroFiliax();

    QLineEdit *txtCodice, *txtCittà;
    QPushButton *cmdOk;
    QLabel *lblMessaggi;

    void setFiltroIniziale(const QString &testo);
    // Empty until OK.
    QString FiltroFin, FiltroCittà;

    bool FoundCity(const QString &citta);
    void cmdOk_Click();

protected:
    void Form_Load() override;
};
