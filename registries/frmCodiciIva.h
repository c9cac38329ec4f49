#pragma once
// The VAT codes "001" to "099" of table "Codici Iva": rate, non-deductible
// share, the three exemption kinds (only at rate 0, one at a time), intra-EU
// purchases and, for companies apportioning their retail VAT, the purchase
// total with the code the apportionment is computed on; and their listing.
#include "FinestraRegistro.h"
#include "Opzioni.h"
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmCodiciIva : public registries::FinestraRegistro {
public:
    frmCodiciIva();

    QLineEdit *txtCodiceIva, *txtDescrizioneIva, *txtAliquota, *txtPercIndetraibilita, *txtCodIvaVentilazione;
    QCheckBox *chkFlagArt8, *chkFlagFattureEsenti, *chkFlagAltreEsenzioni, *chkAcquistiIntracomunitari, *chkMonteAcquisti;
    // "No", "50 %", "100 %", "Altro" (codes "0", "50", "100", "A").
    std::unique_ptr<registries::GruppoOpzioni> optIndetraibilita;

    // The share an option stands for, the percentage typed under "Altro"
    // (an empty one is 0).
    static int Indetraibilita(const QString &opzione, const QString &percentuale);

protected:
    bool verificaChiave() override;
    void dopoAzzeramento() override;
    void nuovoRecord() override { dopoAzzeramento(); }
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    void dopoCaricamento() override;
    std::optional<registries::Listato> listato() override;

private:
    void txtAliquota_LostFocus();
    // Rate 0 opens the exemption flags (the focus to the first with `fuoco`), any other closes them.
    void regolaAliquota(bool fuoco);
    void regolaMonteAcquisti();
    void convalidaVentilazione();
};
