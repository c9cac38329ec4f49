#include "Diba.h"
#include "forms.h"
#include "frmCentriLavoro.h"
#include "frmSchedeLavorazione.h"
#include "frmDistinteBasi.h"
#include "frmManipolazioneDistinteBasi.h"

namespace bom {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmCentriLavoro"), [] { return new frmCentriLavoro; });
    forms::RegistraFinestra(QStringLiteral("frmSchedeLavorazione"), [] { return new frmSchedeLavorazione; });
    forms::RegistraFinestra(QStringLiteral("frmDistinteBasi"), [] { return new frmDistinteBasi; });
    forms::RegistraFinestra(QStringLiteral("frmManipolazioneDistinteBasi"), [] { return new frmManipolazioneDistinteBasi; });
}

} // namespace bom
