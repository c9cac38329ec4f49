#include "Maturities.h"
#include "forms.h"
#include "frmEstrattoConto.h"
#include "frmEffetto.h"
#include "frmGenerazioneScadenze.h"
#include "frmProvvigioni.h"
#include "frmStampaProvvigioni.h"
#include "frmStampaScadenzario.h"
#include "frmScadenzeDocumento.h"

namespace maturities {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmEffetto"), [] { return new frmEffetto; });
    forms::RegistraFinestra(QStringLiteral("frmScadenzeDocumento"), [] { return new frmScadenzeDocumento; });
    // No menu command opens the stand-alone generation: it is there by name.
    forms::RegistraFinestra(QStringLiteral("frmGenerazioneScadenze"), [] { return new frmGenerazioneScadenze; });
    forms::RegistraFinestra(QStringLiteral("frmProvvigioni"), [] { return new frmProvvigioni; });
    forms::RegistraFinestra(QStringLiteral("frmStampaProvvigioni"), [] { return new frmStampaProvvigioni; });
    forms::RegistraFinestra(QStringLiteral("frmEstrattoConto"), [] { return new frmEstrattoConto; });
    forms::RegistraFinestra(QStringLiteral("frmStampaScadenzario"), [] { return new frmStampaScadenzario; });
}

} // namespace maturities
