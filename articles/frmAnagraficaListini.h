#pragma once
// The price-list registry: number "01".."99", description, currency (checked
// when left and again at the save) and the VAT-inclusive flag; the print of
// every list. A delete leaves the list's price rows in place.
#include "FinestraRegistro.h"

class QCheckBox;

class frmAnagraficaListini : public registries::FinestraRegistro {
public:
    frmAnagraficaListini();

    bool Salva_Record() override;

    QLineEdit *txtNumeroListino, *txtDescrizioneListino, *txtCodiceValuta, *txtDescrizioneValuta;
    QCheckBox *chkPrezzoIvaInclusa;

protected:
    void dopoCaricamento() override;
    std::optional<registries::Listato> listato() override;

private:
    // The currency's leave check: false (told, the focus back) for a code not stored.
    bool convalidaValuta(bool avvisa = true);
};
