/*
 * Builds the runtime's error object, whose what() text is "number: description", and throws it
 * with a description picked by number.
 */
#include "errore.h"

namespace vb {

Errore::Errore(int number, const QString &description)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString()), number_(number),
      description_(description)
{
}

void SollevaErrore(int number)
{
    switch (number) {
    case errOverflow: throw Errore(number, QStringLiteral("Overflow"));
    case errDivisionePerZero: throw Errore(number, QStringLiteral("Divisione per zero"));
    case errTipoNonCorrispondente: throw Errore(number, QStringLiteral("Tipo non corrispondente"));
    // A number not listed still throws and keeps its value, under the generic description.
    default: throw Errore(number, QStringLiteral("Errore definito dall'applicazione o dall'oggetto"));
    }
}

} // namespace vb
