#pragma once
// The company registry: name, legal address, nation, tax code, VAT number,
// contacts, notes and the fiscal registration data of the active company,
// the registry fields of the single record of "Tabella Azienda".
#include "forms.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class frmAzienda : public forms::Form {
public:
    frmAzienda();

    bool Modificato() const { return modificato_; }
    void Localizza_Record();
    bool Verifica_campi_obbligatori();

    QFrame *pnlControlli;
    QPushButton *cmdSalva, *cmdEsci;
    QScrollArea *vsSfondo;
    QGroupBox *Frame1, *Frame2;
    QLineEdit *txtRagioneSociale, *txtRappresentanteAzienda, *txtCodiceNazione, *txtDescrizioneNazione, *txtIndirizzo, *txtCitta,
        *txtCap, *txtProvincia, *txtCodiceFiscale, *txtPartitaIva, *txtTelefono, *txtFax, *txtNote;
    QLineEdit *txtDatiFiscali[12];
    QLabel *lblNazione;

    void cmdSalva_Click();
    void cmdEsci_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *e) override;
public:
    void Form_KeyDown(int &keyCode, int shift) override;

private:
    bool Salva_Azienda();
    void verificaNazione();
    bool modificato_ = false;
};
