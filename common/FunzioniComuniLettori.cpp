#include "FunzioniComuniLettori.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "dao.h"

namespace FunzioniComuni {

int DecimaliValuta(const QString &codiceValuta)
{
    const QString codice = codiceValuta.trimmed();
    int decimali = Contesto().DecimaliImporti;
    if (codice.isEmpty())
        return decimali;   // no currency has an empty code
    dao::Recordset valute = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Valute"), dao::dbOpenTable);
    valute.Index(QStringLiteral("PrimaryKey"));
    valute.Seek(QStringLiteral("="), {codice});
    if (!valute.NoMatch())
        decimali = int(ModFormattazioneCampi::ConvertiNumero(
            FormattaCampo(valute.Fields(QStringLiteral("Numero decimali valuta")), QStringLiteral("0"))));
    valute.Close();
    dao::DBEngine::Idle(dao::dbFreeLocks);
    return decimali;
}

} // namespace FunzioniComuni
