/*
 * Fills the window registry with one factory for each registry window, filed under the window's
 * class name as text. Nothing is built here: a lambda constructs its window only when it is
 * called, so registering creates no form and runs no window's constructor. The name is all that a
 * caller needs, which keeps the headers above out of the code that opens these windows.
 */
#include "Registri.h"
#include "forms.h"
#include "frmCodiciIva.h"
#include "frmImportiFissi.h"
#include "frmNazioni.h"
#include "frmAgenti.h"
#include "frmAnagraficaClienti.h"
#include "frmAnagraficheComuni.h"
#include "frmDestinazioni.h"
#include "frmStampaClienti.h"
#include "frmStampaAgenti.h"
#include "frmPagamenti.h"
#include "frmSceltaPagamenti.h"
#include "frmSpedizioni.h"
#include "frmZoneSottozone.h"
#include "frmBancheAzienda.h"
#include "frmBancheClienti.h"
#include "frmContropartite.h"
#include "frmGruppiCliFor.h"
#include "frmStampaBanche.h"
#include "frmStoricoCambi.h"
#include "frmValute.h"

namespace registries {

// A window added to this module needs its include above and a line of its own here. The compiler
// does not compare the text with the class, so a misspelt name still builds and the window is then
// not found under the right one.
void Inizializza()
{
    // The factory returns a bare `new` without a parent: each call gives a fresh window, and the
    // caller takes charge of its lifetime.
    forms::RegistraFinestra(QStringLiteral("frmNazioni"), [] { return new frmNazioni; });
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaClienti"), [] { return new frmAnagraficaClienti; });
    forms::RegistraFinestra(QStringLiteral("frmAgenti"), [] { return new frmAgenti; });
    forms::RegistraFinestra(QStringLiteral("frmAnagraficheComuni"), [] { return new frmAnagraficheComuni; });
    forms::RegistraFinestra(QStringLiteral("frmDestinazioni"), [] { return new frmDestinazioni; });
    forms::RegistraFinestra(QStringLiteral("frmStampaClienti"), [] { return new frmStampaClienti; });
    forms::RegistraFinestra(QStringLiteral("frmStampaAgenti"), [] { return new frmStampaAgenti; });
    forms::RegistraFinestra(QStringLiteral("frmCodiciIva"), [] { return new frmCodiciIva; });
    forms::RegistraFinestra(QStringLiteral("frmPagamenti"), [] { return new frmPagamenti; });
    forms::RegistraFinestra(QStringLiteral("frmSceltaPagamenti"), [] { return new frmSceltaPagamenti; });
    forms::RegistraFinestra(QStringLiteral("frmZoneSottozone"), [] { return new frmZoneSottozone; });
    forms::RegistraFinestra(QStringLiteral("frmSpedizioni"), [] { return new frmSpedizioni; });
    forms::RegistraFinestra(QStringLiteral("frmImportiFissi"), [] { return new frmImportiFissi; });
    forms::RegistraFinestra(QStringLiteral("frmValute"), [] { return new frmValute; });
    forms::RegistraFinestra(QStringLiteral("frmStoricoCambi"), [] { return new frmStoricoCambi; });
    forms::RegistraFinestra(QStringLiteral("frmBancheClienti"), [] { return new frmBancheClienti; });
    forms::RegistraFinestra(QStringLiteral("frmStampaBanche"), [] { return new frmStampaBanche; });
    forms::RegistraFinestra(QStringLiteral("frmBancheAzienda"), [] { return new frmBancheAzienda; });
    forms::RegistraFinestra(QStringLiteral("frmContropartite"), [] { return new frmContropartite; });
    forms::RegistraFinestra(QStringLiteral("frmGruppiCliFor"), [] { return new frmGruppiCliFor; });
}

} // namespace registries
