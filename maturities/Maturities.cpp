/*
 * Ties the name of each maturities window to a function that creates it, so that a window can be
 * had from its name alone.
 */
#include "Maturities.h"
#include "forms.h"
#include "frmDistintaEffetti.h"
#include "frmEffetto.h"
#include "frmEstrattoConto.h"
#include "frmGenerazioneScadenze.h"
#include "frmGestioneScadenze.h"
#include "frmProvvigioni.h"
#include "frmStampaProvvigioni.h"
#include "frmStampaScadenzario.h"
#include "frmScadenzeDocumento.h"
#include "frmSelezioneEffetti.h"
#include "frmEmissioneEffetti.h"
#include "frmRIBA.h"

namespace maturities {

// No window is built by the registration itself: each lambda makes a new one whenever it is
// called. The lambdas capture nothing, so they stay valid after this function returns.
void Inizializza()
{
    // The compiler doesn't check the text against the class: a misspelt name still builds and
    // fails only when the window is sought by name.
    forms::RegistraFinestra(QStringLiteral("frmEffetto"), [] { return new frmEffetto; });
    forms::RegistraFinestra(QStringLiteral("frmScadenzeDocumento"), [] { return new frmScadenzeDocumento; });
    forms::RegistraFinestra(QStringLiteral("frmGestioneScadenze"), [] { return new frmGestioneScadenze; });
    forms::RegistraFinestra(QStringLiteral("frmDistintaEffetti"), [] { return new frmDistintaEffetti; });
    forms::RegistraFinestra(QStringLiteral("frmSelezioneEffetti"), [] { return new frmSelezioneEffetti; });
    forms::RegistraFinestra(QStringLiteral("frmRIBA"), [] { return new frmRIBA; });
    forms::RegistraFinestra(QStringLiteral("frmEmissioneEffetti"), [] { return new frmEmissioneEffetti; });
    // No menu command opens the stand-alone generation: it is there by name.
    forms::RegistraFinestra(QStringLiteral("frmGenerazioneScadenze"), [] { return new frmGenerazioneScadenze; });
    forms::RegistraFinestra(QStringLiteral("frmProvvigioni"), [] { return new frmProvvigioni; });
    forms::RegistraFinestra(QStringLiteral("frmStampaProvvigioni"), [] { return new frmStampaProvvigioni; });
    forms::RegistraFinestra(QStringLiteral("frmEstrattoConto"), [] { return new frmEstrattoConto; });
    // A further window needs its header included above too, since new requires the complete class.
    forms::RegistraFinestra(QStringLiteral("frmStampaScadenzario"), [] { return new frmStampaScadenzario; });
}

} // namespace maturities
