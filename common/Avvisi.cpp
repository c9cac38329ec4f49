/*
 * Shows the warning boxes and decides which errors appear with their own text and which by number.
 * The ErroreNonGestito that takes an error asks AvvisoBlocco first and falls back to the numbered
 * box only when that returns false.
 */
#include "Avvisi.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniMagazzino.h"
#include <exception>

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

void ErroreNonGestito(const QString &prefisso, const vb::Errore &errore, int stile, const QString &titolo)
{
    if (!AvvisoBlocco(errore, titolo, stile))
        ErroreNonGestito(prefisso, errore.Number(), stile, titolo);
}

bool AvvisoBlocco(const vb::Errore &errore, const QString &titolo, int stile)
{
    switch (errore.Number()) {
    case 3197: case 3211: case 3260: case 3261: case kErroreEsercizioChiuso:
        CursoreNormale();
        Avviso(errore.Description(), stile, titolo);
        return true;
    default:
        return false;
    }
}

bool AvvisoBlocco(const QString &titolo, int stile)
{
    // Outside a catch block there is no current exception and the pointer is null; rethrowing null
    // would end the program.
    const std::exception_ptr in = std::current_exception();
    if (!in)
        return false;
    // Rethrowing brings back the exception's type; one that is not a vb::Errore gives false.
    try {
        std::rethrow_exception(in);
    } catch (const vb::Errore &e) {
        return AvvisoBlocco(e, titolo, stile);
    } catch (...) {
        return false;
    }
}

} // namespace FunzioniComuni
