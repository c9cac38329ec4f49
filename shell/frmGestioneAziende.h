#pragma once
// Company management: the list of the installation's companies, creating a
// company, viewing or changing the settings of one that is not active,
// deleting a company and making another one the active company. The window's
// caption tells its state: "Aziende" (the list), "Creazione nuova azienda" or
// "Visualizza/Modifica dati azienda" (the data frame in place of the list).
#include "forms.h"
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmGestioneAziende : public forms::Form {
public:
    frmGestioneAziende();

    // The first selected entry of the list, or -1.
    int AziendaSelezionata() const;
    // The checks of a new company's fields; the focus goes to the first failing one.
    bool Verifica_campi_obbligatori();

    QGroupBox *fraAziende, *fraDatiAzienda, *fraPrivacy;
    QListWidget *lstAziende;
    QLineEdit *txtCodAzienda, *txtArchiviComuni, *txtArchiviSpecifici, *txtNodoID, *txtNomeUtenteDB, *txtPasswordDB, *txtAzModello;
    QComboBox *cmbTipoDB;
    QPushButton *cmdNuovaAzienda, *cmdApriAzienda, *cmdAnnullaAzienda, *cmdScegliModello, *cmdArchiviSpec, *cmdOk, *cmdAnnulla;

    // The file dialog of the model database and the folder picker of the
    // archives (empty when cancelled); tests put their own answers here.
    std::function<QString(QWidget *owner)> ScegliModello;
    std::function<QString(QWidget *owner, const QString &iniziale)> ScegliCartella;

    void cmdNuovaAzienda_Click();
    void cmdApriAzienda_Click();
    void cmdAnnullaAzienda_Click();
    void cmdScegliModello_Click();
    void cmdArchiviSpec_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel) override;

private:
    QString codiceSelezionato() const;
    // The selected company's code (empty, after the message, when none is
    // selected); `attiva` tells whether it is the active company.
    QString aziendaScelta(bool &attiva);
    void mostraDati(const QString &caption);
    void creaAzienda();
    void salvaModifiche();
    void attivaAzienda();
    QString vecchiaPassword_;
};
