#pragma once
// The customer and supplier groups ("Gruppi cli/for"): a six-digit code and
// a description, and the list of groups printed directly.
#include "FinestraRegistro.h"

class QLineEdit;

class frmGruppiCliFor : public registries::FinestraRegistro {
public:
    frmGruppiCliFor();

    QLineEdit *txtCodice, *txtDescrizione;

protected:
    void dopoCaricamento() override;
    std::optional<registries::Listato> listato() override;
};
