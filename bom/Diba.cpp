/*
 * Gives the bill of materials and production windows their names in the registry of forms.
 * Inizializza passes forms::RegistraFinestra a name and a function that creates a new window each
 * time it is called.
 */
#include "Diba.h"
#include "forms.h"
#include "frmCaricoProduzione.h"
#include "frmCentriLavoro.h"
#include "frmFabbisogno.h"
#include "frmSchedeLavorazione.h"
#include "frmDistinteBasi.h"
#include "frmManipolazioneDistinteBasi.h"
#include "frmSelezioniDiba.h"
#include "frmStampeDiba.h"
#include "frmValorizzazioneDiba.h"

namespace bom {

void Inizializza()
{
    // The name is plain text that the compiler does not compare with the class beside it, so a
    // mistyped name still builds.
    forms::RegistraFinestra(QStringLiteral("frmCentriLavoro"), [] { return new frmCentriLavoro; });
    forms::RegistraFinestra(QStringLiteral("frmSchedeLavorazione"), [] { return new frmSchedeLavorazione; });
    forms::RegistraFinestra(QStringLiteral("frmDistinteBasi"), [] { return new frmDistinteBasi; });
    forms::RegistraFinestra(QStringLiteral("frmManipolazioneDistinteBasi"), [] { return new frmManipolazioneDistinteBasi; });
    forms::RegistraFinestra(QStringLiteral("frmSelezioniDiba"), [] { return new frmSelezioniDiba; });
    forms::RegistraFinestra(QStringLiteral("frmValorizzazioneDiba"), [] { return new frmValorizzazioneDiba; });
    // This window and the next have no include named after them: one of the headers above must
    // declare both classes.
    forms::RegistraFinestra(QStringLiteral("frmStamDistinte"), [] { return new frmStamDistinte; });
    forms::RegistraFinestra(QStringLiteral("frmStamLavoraz"), [] { return new frmStamLavoraz; });
    forms::RegistraFinestra(QStringLiteral("frmCaricoProduzione"), [] { return new frmCaricoProduzione; });
    forms::RegistraFinestra(QStringLiteral("frmFabbisogno"), [] { return new frmFabbisogno; });
}

} // namespace bom
