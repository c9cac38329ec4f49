#pragma once
// The periodic-contract filter dialog: contract code, customer code or name,
// which exclude each other. The values are read through the three
// properties, written only when the user confirms.
#include "DialogoFiltri.h"
#include "Ricerche.h"

class frmFiltroContrattiPeriodici : public DialogoFiltri {
public:
    frmFiltroContrattiPeriodici();

    QLineEdit *txtCodiceContratto;
    QLineEdit *txtCodice;
    QLineEdit *txtRagioneSociale;

    // The text typed in the calling field, into the contract code.
    void setFiltroIniziale(const QString &CodiceInTmp);
    QString FiltroCodiceContratto() const { return filtri_.FiltroCodiceContratto; }
    QString FiltroCodice() const { return filtri_.FiltroCodice; }
    QString FiltroRagioneSociale() const { return filtri_.FiltroRagioneSociale; }
    const modRicerca::FiltriContratti &Filtri() const { return filtri_; }

    void cmdOk_Click() override;

protected:
    void Form_Load() override;

private:
    modRicerca::FiltriContratti filtri_;
};
