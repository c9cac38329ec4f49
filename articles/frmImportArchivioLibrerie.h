#pragma once
// Import of the book trade's article archive (Ferlix): delimited lines, the
// separator chosen in the window, a prefix in front of the codes.
#include "FinestraImport.h"

namespace articles {

class frmImportArchivioLibrerie : public FinestraImport {
public:
    frmImportArchivioLibrerie();

protected:
    bool VerificaFormato() override;
};

} // namespace articles
