/*
 * Gives the forms registry a factory; no window is built until it is called.
 */
#include "Printing.h"
#include "forms.h"
#include "frmStampeParametriche.h"

namespace printing {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmStampeParametriche"), [] { return new frmStampeParametriche; });
}

} // namespace printing
