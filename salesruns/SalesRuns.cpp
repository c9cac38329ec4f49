#include "SalesRuns.h"
#include "forms.h"
#include "frmElaborazioneFatture.h"
#include "frmManipolazioneDocumenti.h"

namespace salesruns {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmElaborazioneFatture"), [] { return new frmElaborazioneFatture; });
    forms::RegistraFinestra(QStringLiteral("frmManipolazioneDocumenti"), [] { return new frmManipolazioneDocumenti; });
}

} // namespace salesruns
