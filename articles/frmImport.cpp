/*
 * Passes FinestraImport the window name, caption and METEL format; the rest is inherited.
 */
#include "frmImport.h"

namespace articles {

frmImport::frmImport()
    : FinestraImport(QStringLiteral("frmImport"), QStringLiteral("Import prezzi da file ascii (formato METEL)"), FormatoImport::Metel)
{
}

} // namespace articles
