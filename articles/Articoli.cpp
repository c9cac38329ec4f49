#include "Articoli.h"
#include "forms.h"
#include "frmAnagraficaArticoli.h"
#include "frmAnagraficaListini.h"
#include "frmCodiciAggiuntivi.h"
#include "frmGruppiMerceologici.h"
#include "frmLineeProdotto.h"
#include "frmPrezziListino.h"

namespace articles {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaArticoli"), [] { return new frmAnagraficaArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaListini"), [] { return new frmAnagraficaListini; });
    forms::RegistraFinestra(QStringLiteral("frmCodiciAggiuntivi"), [] { return new frmCodiciAggiuntivi; });
    forms::RegistraFinestra(QStringLiteral("frmLineeProdotto"), [] { return new frmLineeProdotto; });
    forms::RegistraFinestra(QStringLiteral("frmGruppiMerceologici"), [] { return new frmGruppiMerceologici; });
    forms::RegistraFinestra(QStringLiteral("frmPrezziListino"), [] { return new frmPrezziListino; });
}

} // namespace articles
