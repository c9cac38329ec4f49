#pragma once
// The nations: code, name, ISO code and area (Italian, European Community
// or outside it) of table "Nazioni", the registry window every other one
// follows, and its listing.
#include "FinestraRegistro.h"

class QComboBox;
class QLineEdit;

class frmNazioni : public registries::FinestraRegistro {
public:
    frmNazioni();

    QLineEdit *txtCodiceNazione, *txtDescrizioneNazione, *txtCodiceISO;
    QComboBox *cmbArea;

    // The area's text in the listing ("Extracomunitaria" for 2).
    static QString AreaListato(const vb::Variant &area);

protected:
    void dopoCaricamento() override;
    std::optional<registries::Listato> listato() override;
};
