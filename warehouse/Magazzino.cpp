#include "Magazzino.h"
#include "forms.h"
#include "frmCausaliMagazzino.h"
#include "frmMovimentiMagazzino.h"
#include "frmVarLotti.h"

namespace warehouse {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmCausaliMagazzino"), [] { return new frmCausaliMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmMovimentiMagazzino"), [] { return new frmMovimentiMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmVarLotti"), [] { return new frmVarLotti; });
}

} // namespace warehouse
