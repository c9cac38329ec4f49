#pragma once
// The customer and supplier registry: one window over "Anagrafica Clienti"
// and "Anagrafica Fornitori" (one layout), the kind chosen by TipoForm ("C",
// "F") before the window loads. The counterparty record feeds the sales
// documents, the maturities, the commissions and the statistics: its
// linked codes (nation, currency, price list, bank and agency, group, VAT
// code, payment, agent and sub-agent, zone and sub-zone, transport data,
// carrier, ledger accounts), the new-record defaults of the company, the
// checks before saving, the bank coordinates computed from ABI, CAB and
// account, the open balance of the maturities and the stored balances.
#include "FinestraAnagrafica.h"
#include <array>

namespace registries {

class frmAnagraficaClienti : public FinestraAnagrafica {
public:
    frmAnagraficaClienti();

    // "C" customers (also any other value), "F" suppliers; set before the window loads.
    QString TipoForm() const { return tipo_; }
    void setTipoForm(const QString &tipo);

    // The defaults of a new record, from the company parameters.
    void Carica_parametri_predefiniti();
    // The initial and current balance from the six stored balances shown.
    void RefreshSaldi();
    void cmdCalcolaBBAN_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void nuovoRecord() override;
    void leggiCampi(dao::Recordset &rs) override;
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    void dopoCaricamento() override;
    void dopoAzzeramento() override;
    bool verificheProprie() override;
    void preparaStampa(forms::Form &dialogo) override;

private:
    bool fornitori() const { return tipo_ == QLatin1String("F"); }
    void statoVuoto();
    void mesiEsclusi();
    void txt1MeseEs_LostFocus();
    void txt2MeseEs_LostFocus();
    void chkGesUltimiPrezzi_Click();
    void regolaSubagente(bool abilitato);

    QString tipo_ = QStringLiteral("C");
    // The new-record defaults read at opening.
    QString scaglioneProposto_, sottocontoProposto_;
    bool prezziDDT_ = false, scorporoIva_ = false;
    bool trovato_ = false;   // the record shown is stored
    QHash<QString, QString> rinviati_;   // the stored descriptions the load's checks may replace
    QHash<QString, QString> rinviabili_;   // the controls whose texts each load leaves aside, with no text
    // The balance boxes and their debit/credit marks, 0 to 7.
    std::array<QLineEdit *, 8> importi_{}, segni_{};
};

} // namespace registries
