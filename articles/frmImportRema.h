#pragma once
// Import of a supplier's article and price file in the REMA format: the main
// supplier is required, its own codes become additional codes.
#include "FinestraImport.h"

namespace articles {

class frmImportRema : public FinestraImport {
public:
    frmImportRema();

protected:
    bool VerificaFormato() override;
};

} // namespace articles
