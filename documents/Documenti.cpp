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
    // documents were printed by, and the declarations of intent they cited:
    // the realignment that gives a header table their record fills it by
    // the flags and the registry the file holds then (the flags first, as
    // the prototype orders the fields, for the declaration follows them).
    for (const DocumentiVendita::TipoDocumento &tipo : DocumentiVendita::TipiDocumento()) {
        modConversioneArchivi::RegistraCompilazioneCampo(tipo.Tabella, kCampoEsenzioniIvaTotali, CompilaEsenzioniIva);
        modConversioneArchivi::RegistraCompilazioneCampo(tipo.Tabella, kCampoDichiarazioneIntentoTotali,
                                                         CompilaDichiarazioneIntento);
    }
}

} // namespace documents
