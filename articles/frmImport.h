#pragma once
// Import of a supplier's price file in the METEL format.
#include "FinestraImport.h"

namespace articles {

class frmImport : public FinestraImport {
public:
    frmImport();
};

} // namespace articles
