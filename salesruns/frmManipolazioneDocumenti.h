#pragma once
// "Manipolazione documenti": the invoices listed with their two flags, and
// the buttons that set or reset the flag of the invoice selected.
#include "ManipolazioneDocumenti.h"
#include "forms.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmManipolazioneDocumenti : public forms::Form {
public:
    frmManipolazioneDocumenti();

    QComboBox *cmbTipoDocumento;
    QLabel *lblTestata;
    QListWidget *lstDocumenti;
    QPushButton *cmdVariaGenScad, *cmdVariaContabilizzata, *cmdEsci;

    void cmbTipoDocumento_Click();
    void CaricaFatture();
    void cmdVariaGenScad_Click();
    void cmdVariaContabilizzata_Click();
    void cmdEsci_Click();

protected:
    void Form_Load() override;

private:
    void InitCombo();
    // Asks about the invoice selected and writes the answer into one flag.
    void correggi(bool elaborata);
    QVector<ManipolazioneDocumenti::Fattura> fatture_;   // the list's invoices, by row
};
