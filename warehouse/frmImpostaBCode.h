#pragma once
// The barcode readers with memory and the Uniterminal B30's settings, kept in
// "barcode.ini" in the program folder.
#include "forms.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// What the two settings windows share: Salva and Esci, the modified flag and
// the Yes/No/Cancel question on closing with unsaved changes.
class FinestraImpostazioniBarcode : public forms::Form {
public:
    QPushButton *cmdSalva, *cmdEsci;

    virtual void Localizza_Record() = 0;
    virtual bool Salva_Record() = 0;
    void cmdSalva_Click();
    bool Modificato() const { return modificato_; }

protected:
    FinestraImpostazioniBarcode(const QString &nome, const QString &caption);
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel) override;
    // The buttons under the window's own controls.
    void pulsanti();

    bool modificato_ = false;
};

class frmImpostaBCode : public FinestraImpostazioniBarcode {
public:
    frmImpostaBCode();

    QPushButton *cmdBCode[3];
    QRadioButton *optPredefinito[3];

    void Localizza_Record() override;
    bool Salva_Record() override;
    void cmdBCode_Click(int indice);
};

class frmUniterminalB30 : public FinestraImpostazioniBarcode {
public:
    frmUniterminalB30();

    QRadioButton *optCom[4], *optBaud[4];
    QLineEdit *txtIDterminale;

    void Localizza_Record() override;
    bool Salva_Record() override;
};
