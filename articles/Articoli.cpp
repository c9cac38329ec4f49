#include "Articoli.h"
#include "forms.h"
#include "frmAnagraficaArticoli.h"
#include "frmAnagraficaListini.h"
#include "frmCodiciAggiuntivi.h"
#include "frmLineeProdotto.h"

namespace articles {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaArticoli"), [] { return new frmAnagraficaArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaListini"), [] { return new frmAnagraficaListini; });
    forms::RegistraFinestra(QStringLiteral("frmCodiciAggiuntivi"), [] { return new frmCodiciAggiuntivi; });
    forms::RegistraFinestra(QStringLiteral("frmLineeProdotto"), [] { return new frmLineeProdotto; });
}

} // namespace articles
