#pragma once
// The about box: the program's versions and the users connected to the
// company database.
#include "forms.h"

class QLabel;
class QPushButton;

class frmAbout : public forms::Form {
public:
    frmAbout();

    QPushButton *cmdOk;
    QLabel *Label8, *Label2, *Label6, *Label9, *Label4, *Label7, *lblUtentiConnessi;

    void RefreshInformazioniUtenti();

protected:
    void Form_Load() override;
};
