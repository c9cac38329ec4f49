#include "Registri.h"
#include "forms.h"
#include "frmNazioni.h"
#include "frmBancheAzienda.h"
#include "frmBancheClienti.h"
#include "frmContropartite.h"
#include "frmGruppiCliFor.h"
#include "frmStampaBanche.h"
#include "frmStoricoCambi.h"
#include "frmValute.h"

namespace registries {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmNazioni"), [] { return new frmNazioni; });
    forms::RegistraFinestra(QStringLiteral("frmValute"), [] { return new frmValute; });
    forms::RegistraFinestra(QStringLiteral("frmStoricoCambi"), [] { return new frmStoricoCambi; });
    forms::RegistraFinestra(QStringLiteral("frmBancheClienti"), [] { return new frmBancheClienti; });
    forms::RegistraFinestra(QStringLiteral("frmStampaBanche"), [] { return new frmStampaBanche; });
    forms::RegistraFinestra(QStringLiteral("frmBancheAzienda"), [] { return new frmBancheAzienda; });
    forms::RegistraFinestra(QStringLiteral("frmContropartite"), [] { return new frmContropartite; });
    forms::RegistraFinestra(QStringLiteral("frmGruppiCliFor"), [] { return new frmGruppiCliFor; });
}

} // namespace registries
