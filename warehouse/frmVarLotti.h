#pragma once
// "Variazione lotti di evasione": the evaded quantities of a supplier order
// or customer commitment corrected row by row or all at once; the rules and
// the confirmation are those of VariazioneLotti.h.
#include "RigaInInserimento.h"
#include "VariazioneLotti.h"
#include "forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmVarLotti : public forms::Form {
public:
    frmVarLotti();

    void Init_Combo();
    bool Localizza_Record();
    void Azzera_Campi();
    void Azzera_campi_inserimento();
    void lstLotti_GotFocus();
    void lstLotti_DblClick();
    void cmdVar_Click();
    void cmdTutto_Click(bool evaso);
    void cmdOk_Click();
    void cercaDocumento(QLineEdit *campo);

    QComboBox *cmbTipo;
    QLineEdit *txtNumeroDoc, *txtSerie, *txtDataOrdine, *txtCauMag, *txtNumMov;
    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtUM, *txtQuantita, *txtQuantitaEvasa, *txtRigaOrim;
    QLabel *lblTitolo;
    QListWidget *lstLotti;
    QPushButton *cmdVar, *cmdTuttoEvaso, *cmdTuttoInevaso, *cmdOk, *cmdEsci;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;

private:
    QString tipoDocumento() const;
    void modalitaChiave(bool chiave);
    std::optional<warehouse::DocumentoLotti> documento_;
    // The last load found a row whose quantity its line cannot show (and said so).
    bool quantitaNonMostrabile_ = false;
    // The evaded quantity typed on the row open for change and not yet put
    // into its line: confirming puts it there first, as Varia would.
    FunzioniComuni::RigaInInserimento rigaInInserimento_;
};
