#pragma once
// The delivery destinations ("D") and other seats ("S") of customers and
// suppliers, numbered "01".."99" for each counterparty. The key is entered
// in two phases: first the counterparty (kind and code, checked against its
// registry), then the destination's code. Opening the window gives the rows
// without a counterparty kind to the customers. The steps walk the whole
// table (the customers' rows, then the suppliers'); the listing prints it.
#include "FinestraRegistro.h"

class QComboBox;

namespace registries {

class frmDestinazioni : public FinestraRegistro {
public:
    frmDestinazioni();

    QComboBox *cmbTipoCliFor = nullptr, *cmbTipo = nullptr;
    QGroupBox *FrameSede = nullptr;
    QLabel *lblCod2 = nullptr;

    // "C" while the counterparty is entered, "D" once it is confirmed.
    const QString &FaseChiave() const { return fase_; }
    // The rows without a counterparty kind become customer rows (told once).
    void RettificaTipoCliFor();
    // True when the counterparty of the typed kind and code exists; its
    // name, address and town are shown.
    bool Localizza_Anagrafico();
    // "C" or "F", as the kind box shows.
    QString TipoCliFor() const;

protected:
    void Form_Load() override;
    bool chiaveVuota() const override;
    bool chiediAllaChiusura() const override;
    bool verificaChiave() override;
    QLineEdit *chiaveRifiutata() const override;
    void modalitaChiave() override;
    void Localizza_Record() override;
    Chiave ChiaveDigitata() const override;
    void mostraChiave(const Chiave &chiave) override;
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    void nuovoRecord() override;
    void dopoAzzeramento() override;
    std::optional<Listato> listato() override;

private:
    void codDest_GotFocus();
    void codDest_KeyDown(int &tasto, int shift);
    void cmbTipo_Click();
    void tornaAlTipo();

    QString fase_ = QStringLiteral("C");
};

} // namespace registries
