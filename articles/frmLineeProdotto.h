#pragma once
// The product lines: a free code of 13 characters with a description, and
// the print of every line. A delete leaves the articles' line codes.
#include "FinestraRegistro.h"

class frmLineeProdotto : public registries::FinestraRegistro {
public:
    frmLineeProdotto();

protected:
    void dopoCaricamento() override;
    std::optional<registries::Listato> listato() override;
};
