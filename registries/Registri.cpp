#include "Registri.h"
#include "forms.h"
#include "frmNazioni.h"
#include "frmAgenti.h"
#include "frmAnagraficaClienti.h"
#include "frmAnagraficheComuni.h"

namespace registries {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmNazioni"), [] { return new frmNazioni; });
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaClienti"), [] { return new frmAnagraficaClienti; });
    forms::RegistraFinestra(QStringLiteral("frmAgenti"), [] { return new frmAgenti; });
    forms::RegistraFinestra(QStringLiteral("frmAnagraficheComuni"), [] { return new frmAnagraficheComuni; });
}

} // namespace registries
