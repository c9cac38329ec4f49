#pragma once
// "Duplica la stampa parametrica corrente": asks the name of the copy; the
// designer checks it and copies.
#include "forms.h"

class QLineEdit;
class QPushButton;

class frmStampeParametricheDuplica : public forms::Form {
public:
    frmStampeParametricheDuplica();

    QLineEdit *txtNomeNuovaStampa;
    QPushButton *cmdOk, *cmdAnnulla;

    QString NomeNuovaStampa;      // the name typed; empty after Annulla
    bool Risposta = false;        // true after OK

    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
};
