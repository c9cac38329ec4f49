// The archive maintenance windows, the small dialogs other subsystems open,
// and the SQL tools, in the catalogue of windows.
#include "Shell.h"
#include "forms.h"
#include "frmAzzeraArchivi.h"

namespace shell {

void RegistraManutenzione()
{
    forms::RegistraFinestra(QStringLiteral("frmAzzeraArchivi"), [] { return new frmAzzeraArchivi; });
}

} // namespace shell
