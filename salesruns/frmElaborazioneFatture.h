#pragma once
// "Elaborazione fatture": the settings of the transfer to the accounting
// program (kept in "Riferimenti standard", saved at every close), the date
// range and options of a run, and the run itself (ElaborazioneFatture).
#include "ElaborazioneFatture.h"
#include "forms.h"
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmElaborazioneFatture : public forms::Form {
public:
    frmElaborazioneFatture();

    // The settings' fields, by name ("txtClienti"): see ElaborazioneFatture::Riferimenti.
    QLineEdit *Campo(const QString &nome) const { return campi_.value(nome); }
    QLineEdit *txtCodIvaSpeseInc, *txtCodIvaArt15;
    QLineEdit *txtDaData, *txtAData, *txtDataContabilizzazione;
    QLabel *lblDataContabilizzazione;
    QCheckBox *chkContabilizzaDataFattura, *chkRielabora, *chkDatiFatturazione;
    QPushButton *cmdOk, *cmdEsci;

    void cmdOk_Click();
    void cmdEsci_Click();
    void chkContabilizzaDataFattura_Click();
    // The party code as the accounting program will know it, with the prefix typed.
    QString RemakeCodiceCliente(const QString &codice) const;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void Carica_parametri_predefiniti();
    void InitControlli();
    void SaveControlli();
    // The checks of a run, in order; false after the first failure (reported).
    bool Verifica_campi_obbligatori();
    ElaborazioneFatture::Parametri parametri() const;
    QHash<QString, QLineEdit *> campi_;
    QHash<QString, QLabel *> etichette_;   // by the name of their field
};
