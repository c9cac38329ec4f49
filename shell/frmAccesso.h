#pragma once
// The login: the user and his password, today's date and the time.
#include "forms.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmAccesso : public forms::Form {
public:
    frmAccesso();

    // After the modal show: true when the user got in (Utente is set); false
    // when the program must end (three failures, or Annulla).
    bool Accesso = false;

    QFrame *pnlAccesso;
    QGroupBox *fraAccesso;
    QComboBox *cmbUtente;
    QLineEdit *txtPwd;
    QLineEdit *txtData[6];
    QPushButton *cmdOk, *cmdAnnulla, *cmdRipristina;
    QLabel *lblAzienda7;
    QLabel *lblInstallazione;
    QTimer *timAccesso;

    bool VerificaPassword();
    void ImpostaAzienda();
    void RefreshData();
    void RefreshOra();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;

private:
    int tentativi_ = 0;
};
