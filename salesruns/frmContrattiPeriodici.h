#pragma once
// The periodic contracts: one record of "Contratti periodici" for each
// contract and customer, invoiced at a fixed periodicity with a fixed
// quantity, price and VAT code. The key is the contract code and the
// customer's code; the window lists all contracts (cmdStampa) and starts the
// invoicing of the contracts (cmdFattureDaContratti). Several may be open.
#include "FinestraRegistro.h"
#include "Opzioni.h"
#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmContrattiPeriodici : public registries::FinestraRegistro {
public:
    frmContrattiPeriodici();

    QLineEdit *txtCodiceContratto, *txtCodiceCliente, *txtRagioneSociale, *txtDataContratto, *txtDataAttivazione,
        *txtUltimaFatturazione, *txtDescrizioneContratto, *txtUnitaMisura, *txtQuantita, *txtPrezzoUnitario, *txtCodiceIva,
        *txtDaData, *txtAData, *txtDataDisdetta, *txtNote;
    QCheckBox *chkRiferimenti, *chkDisdetto;
    std::array<QRadioButton *, 2> optTipoRate{};
    std::array<QRadioButton *, 8> optScadenza{};
    QPushButton *cmdFattureDaContratti;

    void cmdStampa_Click() override;
    // The contract invoicing: the selection dialog, then a new invoice window for the run.
    void cmdFattureDaContratti_Click();

protected:
    void Form_Load() override;
    void modalitaChiave() override;
    bool verificaChiave() override;
    QLineEdit *chiaveRifiutata() const override;
    void mostraChiave(const registries::Chiave &chiave) override;
    void leggiRecord(dao::Recordset &rs) override;
    void dopoCaricamento() override;
    void dopoAzzeramento() override;
    std::optional<registries::Listato> listato() override;

private:
    // Leaving the customer code: "000000" form, the name read; false (told
    // unless `avvisa` is off) when the customer does not exist.
    bool convalidaCliente(bool avvisa = true);
    void txtCodiceIva_LostFocus();
    void chkDisdetto_Click();

    std::unique_ptr<registries::GruppoOpzioni> tipoRate_, scadenza_;
};
