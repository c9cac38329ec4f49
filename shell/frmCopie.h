#pragma once
// The copies of the company database: the internal copy and its restore, and
// the backup program of the company parameters, for copying and restoring
// from outside.
#include "forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmCopie : public forms::Form {
public:
    frmCopie();

    QGroupBox *fraChiave;
    QRadioButton *optCopiaInterna, *optCopiaEsterna, *optRipristinoInterno, *optRipristinoEsterno;
    QLabel *lblDataCopiaInterna, *lblRichiesto, *lblMwbackup;
    QPushButton *cmdOk, *cmdAnnulla;

    void Carica_parametri_predefiniti();
    void AggiornaDataCopiaInterna();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;

private:
    void mostraComando();
    bool conferma(const QString &domanda, const QString &titolo, bool toglie = false);
    bool esegui();
    // The company database opened again, when it was open.
    void riapri();
    // After a restore: the file realigned when due (the copy may be older
    // than the program) and opened again, unless the realignment found it
    // damaged; a company that was not open (its file damaged) is activated,
    // with its login.
    void dopoRipristino();
    // A restore from outside left a file under another password, whose own
    // the user did not give: the company stays closed, and the user is told
    // how to open it again.
    void restaChiusa();
    QString comando_;
    bool aziendaAperta_ = true;
};
