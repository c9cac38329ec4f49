// The archive maintenance windows, the small dialogs other subsystems open,
// and the SQL tools, in the catalogue of windows.
#include "Shell.h"
#include "forms.h"
#include "frmAzzeraArchivi.h"
#include "frmCopie.h"
#include "frmInserimentoDataDiversa.h"
#include "frmLogo.h"
#include "frmManutenzioneArchivi.h"
#include "frmNote.h"
#include "frmNumeroCopie.h"
#include "frmSql.h"

namespace shell {

// Each call pairs a window's name with a function that makes it. Nothing is built here: the
// lambdas run only when called, and each call gives a new object by raw pointer, so two openings
// share no state. The string is the key the window is found by, spelled like its class. The
// compiler does not compare the two, so renaming a class means changing its string by hand.
void RegistraManutenzione()
{
    forms::RegistraFinestra(QStringLiteral("frmAzzeraArchivi"), [] { return new frmAzzeraArchivi; });
    forms::RegistraFinestra(QStringLiteral("frmManutenzioneArchivi"), [] { return new frmManutenzioneArchivi; });
    forms::RegistraFinestra(QStringLiteral("frmCopie"), [] { return new frmCopie; });
    forms::RegistraFinestra(QStringLiteral("frmLogo"), [] { return new frmLogo; });
    forms::RegistraFinestra(QStringLiteral("frmNote"), [] { return new frmNote; });
    forms::RegistraFinestra(QStringLiteral("frmNumeroCopie"), [] { return new frmNumeroCopie; });
    forms::RegistraFinestra(QStringLiteral("frmSql"), [] { return new frmSql; });
    forms::RegistraFinestra(QStringLiteral("frmInserimentoDataDiversa"), [] { return new frmInserimentoDataDiversa; });
}

} // namespace shell
