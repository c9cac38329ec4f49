#pragma once
// The company registry: name, legal address, nation, tax code, VAT number,
// contacts, notes and the fiscal registration data of the active company,
// the registry fields of the single record of "Tabella Azienda".
#include "FinestraRecordUnico.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class frmAzienda : public FinestraRecordUnico {
public:
    frmAzienda();

    void Localizza_Record() override;
    bool Verifica_campi_obbligatori() override;

    QGroupBox *Frame1, *Frame2;
    QLineEdit *txtRagioneSociale, *txtRappresentanteAzienda, *txtCodiceNazione, *txtDescrizioneNazione, *txtIndirizzo, *txtCitta,
        *txtCap, *txtProvincia, *txtCodiceFiscale, *txtPartitaIva, *txtTelefono, *txtFax, *txtNote;
    QLineEdit *txtDatiFiscali[12];
    QLabel *lblNazione;

protected:
    void Form_Load() override;
    bool salva() override { return Salva_Azienda(); }

private:
    bool Salva_Azienda();
    void verificaNazione();
};
