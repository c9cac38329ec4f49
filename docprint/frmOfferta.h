#pragma once
// "Offerta": the subject, the person addressed and the delivery terms of a
// commitment printed as an offer. The texts go back to the document window
// that opened the dialog however the dialog closes; its print button prints
// the offer and leaves the dialog open.
#include "DocumentoVendita.h"
#include "forms.h"

class QLineEdit;
class QPushButton;

namespace docprint {

// The document window that opened the offer dialog.
extern DocumentiVendita::FinestraDocumento *FormDocumentoOfferta;

class frmOfferta : public forms::Form {
public:
    frmOfferta();

    void SalvaVariabiliOfferta();
    void cmdStampa_Click();
    void cmdAlDoc_Click();

    QLineEdit *txtOggetto, *txtAttenzione, *txtConsegna;
    QPushButton *cmdStampa, *cmdAlDoc;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
};

} // namespace docprint
