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
    bool conferma(const QString &domanda, const QString &titolo);
    bool esegui();
    QString comando_;
};
