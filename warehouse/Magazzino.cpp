/*
 * Ties the name of each warehouse window to a lambda that creates it, so that code holding only
 * the name can get the window without including its header.
 */
#include "Magazzino.h"
#include "forms.h"
#include "frmCausaliMagazzino.h"
#include "frmContabileArticoli.h"
#include "frmDatiEtichette.h"
#include "frmImpostaBCode.h"
#include "frmStampaContabile.h"
#include "frmStampaMovMag.h"
#include "frmChiusuraMagazzino.h"
#include "frmInventario.h"
#include "frmSchedeArticoli.h"
#include "frmScorte.h"
#include "frmFiltriMovimenti.h"
#include "frmListaMovimenti.h"
#include "frmMovimentiArticolo.h"
#include "frmMovimentiMagazzino.h"
#include "frmVarLotti.h"

namespace warehouse {

// Each name is spelled as its class, but the compiler checks nothing between the two: a misspelt
// string still builds and registers the window under the wrong name. A new window needs both its
// header above and its own entry here.
void Inizializza()
{
    // The lambda captures nothing and makes a new window on every call, so two calls give two
    // separate objects. This function builds no window itself and keeps no pointer to one.
    forms::RegistraFinestra(QStringLiteral("frmCausaliMagazzino"), [] { return new frmCausaliMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmMovimentiMagazzino"), [] { return new frmMovimentiMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmVarLotti"), [] { return new frmVarLotti; });
    forms::RegistraFinestra(QStringLiteral("frmFiltriMovimenti"), [] { return new frmFiltriMovimenti; });
    forms::RegistraFinestra(QStringLiteral("frmListaMovimenti"), [] { return new frmListaMovimenti; });
    forms::RegistraFinestra(QStringLiteral("frmContabileArticoli"), [] { return new frmContabileArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmStampaContabile"), [] { return new frmStampaContabile; });
    forms::RegistraFinestra(QStringLiteral("frmMovimentiArticolo"), [] { return new frmMovimentiArticolo; });
    forms::RegistraFinestra(QStringLiteral("frmStampaMovMag"), [] { return new frmStampaMovMag; });
    forms::RegistraFinestra(QStringLiteral("frmDatiEtichette"), [] { return new frmDatiEtichette; });
    forms::RegistraFinestra(QStringLiteral("frmImpostaBCode"), [] { return new frmImpostaBCode; });
    // No include above carries this class's name, so its declaration has to come in through one of
    // the other headers; dropping an include that looks unrelated can break this entry.
    forms::RegistraFinestra(QStringLiteral("frmUniterminalB30"), [] { return new frmUniterminalB30; });
    forms::RegistraFinestra(QStringLiteral("frmChiusuraMagazzino"), [] { return new frmChiusuraMagazzino; });
    forms::RegistraFinestra(QStringLiteral("frmInventario"), [] { return new frmInventario; });
    forms::RegistraFinestra(QStringLiteral("frmSchedeArticoli"), [] { return new frmSchedeArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmScorte"), [] { return new frmScorte; });
}

} // namespace warehouse
