#pragma once
// The banks of customers and suppliers and their agencies ("Banche
// clienti"): the bank code loads the bank row, the agency code under a
// stored bank loads or opens an agency row; the ABI number is shared by all
// rows of a bank. Two aids: the bank-code server's ABI/CAB search (its line
// shown in lblFiliax) and an outside ABI/CAB web page. Its print button opens
// the bank listing.
#include "BancheClienti.h"
#include "FinestraRecord.h"
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

class frmBancheClienti : public FinestraRecord {
public:
    frmBancheClienti();
    ~frmBancheClienti() override;

    QLineEdit *txtCodiceBanca, *txtDescrizioneBanca, *txtCodiceAgenzia, *txtDescrizioneAgenzia, *txtABI, *txtCAB, *txtCodiceBic;
    QLabel *lblCod, *lblAgenzia, *lblFiliax;
    QPushButton *cmdArchivioBanche, *cmdRipristina, *cmdNuovo, *cmdCancella, *cmdStampa, *cmdWeb;

    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;
    void Azzera_Campi();
    void Localizza_Banca();
    void Localizza_Agenzia();

    void cmdNuovo_Click();
    void cmdCancella_Click();
    void cmdRipristina_Click();
    void cmdArchivioBanche_Click();
    void cmdWeb_Click();
    void cmdStampa_Click();
    // F4 in the bank code: the lookup's bank or agency row loaded.
    void CercaBanca();

    // The address cmdWeb opens: "Link sito abi cab" of the standard
    // references, or the default ABI/CAB page.
    static QString IndirizzoSitoAbiCab();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool chiediAllaChiusura() const override;

private:
    void modalitaChiave();
    void descrizioneBanca_GotFocus();
    void descrizioneAgenzia_GotFocus();
    void tornaAllaChiave();
    void errore(const dao::DaoError &e);

    std::unique_ptr<registries::BancheClienti> banche_;
};
