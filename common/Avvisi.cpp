#include "Avvisi.h"
#include "FunzioniComuniInterfaccia.h"

namespace FunzioniComuni {

int Avviso(const QString &testo, int stile, const QString &titolo)
{
    forms::Beep();
    return forms::MsgBox(testo, stile, titolo);
}

void ErroreNonGestito(const QString &prefisso, int numero, int stile, const QString &titolo)
{
    CursoreNormale();
    Avviso(prefisso + QString::number(numero), stile, titolo);
}

} // namespace FunzioniComuni
