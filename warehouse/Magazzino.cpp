#include "Magazzino.h"
#include "forms.h"
#include "frmCausaliMagazzino.h"
#include "frmChiusuraMagazzino.h"
#include "frmInventario.h"
#include "frmSchedeArticoli.h"
#include "frmScorte.h"
#include "frmFiltriMovimenti.h"
#include "frmListaMovimenti.h"
#include "frmMovimentiMagazzino.h"
#include "frmVarLotti.h"

namespace warehouse {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmCausaliMagazzino"), [] { return new frmCausaliMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmMovimentiMagazzino"), [] { return new frmMovimentiMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmVarLotti"), [] { return new frmVarLotti; });
    forms::RegistraFinestra(QStringLiteral("frmFiltriMovimenti"), [] { return new frmFiltriMovimenti; });
    forms::RegistraFinestra(QStringLiteral("frmListaMovimenti"), [] { return new frmListaMovimenti; });
    forms::RegistraFinestra(QStringLiteral("frmChiusuraMagazzino"), [] { return new frmChiusuraMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmInventario"), [] { return new frmInventario; });
    forms::RegistraFinestra(QStringLiteral("frmSchedeArticoli"), [] { return new frmSchedeArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmScorte"), [] { return new frmScorte; });
}

} // namespace warehouse
