/*
 * Sets FinestraImport up for the REMA format and adds the supplier check through VerificaFormato.
 */
#include "frmImportRema.h"
#include <QLineEdit>

namespace articles {

frmImportRema::frmImportRema()
    : FinestraImport(QStringLiteral("frmImportRema"), QStringLiteral("Import prezzi da file ascii (formato REMA)"), FormatoImport::Rema)
{
}

bool frmImportRema::VerificaFormato()
{
    // Blanks alone do not count as a code.
    if (txtCodiceFornitore1->text().trimmed().isEmpty())
        return Rifiuta(txtCodiceFornitore1, QStringLiteral("Indicare il codice del fornitore."));
    return true;
}

} // namespace articles
