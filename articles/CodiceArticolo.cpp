/*
 * Turns the text of an article field into the code used for lookups and ranges; both range
 * functions start from CodiceDaDigitato and put an open end where it returns nothing.
 */
#include "CodiceArticolo.h"
#include "FunzioniComuniServizi.h"

namespace articles {

bool CodiceAmmesso(const QString &testo) { return !testo.contains(QLatin1Char('\'')); }

QString CodiceDaDigitato(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return {};
    // Trimmed again because the cut can leave a blank at the end.
    if (!CodiceAmmesso(t))
        return t.left(kLunghezzaCodice).toUpper().trimmed();
    return FunzioniComuni::ArticoloDaCodiceAggiuntivo(t);
}

QString CodiceDa(const QString &testo)
{
    const QString c = CodiceDaDigitato(testo);
    return c.isEmpty() ? QString::fromLatin1(kCodiceMinimo) : c;
}

QString CodiceA(const QString &testo)
{
    const QString c = CodiceDaDigitato(testo);
    return c.isEmpty() ? QString::fromLatin1(kCodiceMassimo) : c;
}

} // namespace articles
