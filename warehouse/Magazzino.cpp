#include "Magazzino.h"
#include "forms.h"
#include "frmCausaliMagazzino.h"
#include "frmMovimentiMagazzino.h"

namespace warehouse {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmCausaliMagazzino"), [] { return new frmCausaliMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmMovimentiMagazzino"), [] { return new frmMovimentiMagazzino; });
}

} // namespace warehouse
