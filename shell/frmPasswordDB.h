#pragma once
// The dialog in which the user types the company database's password when the
// stored one does not open it.
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmPasswordDB : public forms::Form {
public:
    frmPasswordDB();

    // Results, readable after the dialog has closed.
    QString PasswordDB;
    bool PremutoAnnulla = false;

    QLabel *Label1;
    QLabel *lblNomeDatabase;
    QLineEdit *txtPasswordDB;
    QPushButton *cmdOk;
    QPushButton *cmdAnnulla;

    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
};
