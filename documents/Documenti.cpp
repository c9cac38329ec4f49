#include "Documenti.h"
#include "DocumentoVendita.h"
#include "FigureEmesse.h"
#include "modConversioneArchivi.h"
#include "forms.h"
#include "frmDocumentiVendita.h"

namespace documents {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmDocumentiVendita"), [] { return new frmDocumentiVendita; });
    // A company file of an earlier version keeps the exemption flags its
    // documents were printed by: the realignment that gives a header table
    // their record fills it by the flags the file holds then.
    for (const DocumentiVendita::TipoDocumento &tipo : DocumentiVendita::TipiDocumento())
        modConversioneArchivi::RegistraCompilazioneCampo(tipo.Tabella, kCampoEsenzioniIvaTotali, CompilaEsenzioniIva);
}

} // namespace documents
