#include "Registri.h"
#include "forms.h"
#include "frmNazioni.h"

namespace registries {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmNazioni"), [] { return new frmNazioni; });
}

} // namespace registries
