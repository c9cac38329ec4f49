#pragma once
// The company's users: names and passwords. The list shows names only;
// passwords are never shown.
#include "Utenti.h"
#include "forms.h"
#include "membri.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmUtenti : public forms::Form {
public:
    frmUtenti();

    QLabel *lblUtenti;
    QListWidget *lstUtenti;
    QLineEdit *txtUtente, *txtPwd, *txtConfermaPwd;
    QPushButton *cmdNuovo, *cmdCanc, *cmdVaria, *cmdOk, *cmdAnnulla;

    void Localizza_Record(QListWidget *lista);
    bool Salva_Record();
    void Azzera_campi_inserimento();

    void lstUtenti_Click();
    void lstUtenti_DblClick();
    void cmdNuovo_Click();
    void cmdCanc_Click();
    bool cmdVaria_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();

    // The users as the window holds them (in the list's order).
    const QVector<Utenti::Riga> &Righe() const { return righe_; }

protected:
    void Form_Load() override;

private:
    bool permesso();
    int rigaDi(const QString &nome) const;
    void abilitaPassword(bool on);
    void aggiungi(const Utenti::Riga &r);
    QVector<Utenti::Riga> righe_;
};
