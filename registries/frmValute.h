#pragma once
// The currencies ("Valute"): code, description, symbol, decimals of the
// amounts, the EMU flag and the rate against one euro with its date; and
// their listing.
#include "FinestraRegistro.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class CambioBox;

class frmValute : public registries::FinestraRegistro {
public:
    frmValute();

    QLineEdit *txtCodice, *txtDescrizione, *txtSimbolo, *txtDecimali, *txtDataCambio;
    CambioBox *txtCambio;
    QCheckBox *chkValutaEmu;
    QLabel *lblCambio;

    // "SI" for the EMU flag 1, "NO" for 0, any other value as stored.
    static QString EmuListato(const vb::Variant &flag);

protected:
    void Form_Load() override;
    void leggiRecord(dao::Recordset &rs) override;
    void dopoCaricamento() override;
    bool verificheProprie() override;
    std::optional<registries::Listato> listato() override;

private:
    void aggiornaEtichettaCambio();
};
