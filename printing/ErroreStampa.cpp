/*
 * Builds the print exception and gives it a standard Italian text for its number when the caller
 * passes no description.
 */
#include "ErroreStampa.h"

namespace printing {

namespace {
QString standardDescription(int number)
{
    switch (number) {
    case errFileNonTrovato: return QStringLiteral("File non trovato");
    case errAccessoFile: return QStringLiteral("Errore di accesso al percorso/file");
    case errFontNonSupportato: return QStringLiteral("Valore di proprietà non valido");
    case errStampante: return QStringLiteral("Errore della stampante");
    case errAnnullatoDallUtente: return QStringLiteral("Operazione annullata dall'utente");
    default: return QStringLiteral("Errore %1").arg(number);
    }
}
} // namespace

// The fallback is worked out twice because the base class is built before description_ and cannot
// read it; what() and Description() so carry the same text.
ErroreStampa::ErroreStampa(int number, const QString &description)
    : std::runtime_error((description.isEmpty() ? standardDescription(number) : description).toStdString()),
      number_(number), description_(description.isEmpty() ? standardDescription(number) : description)
{
}

void SollevaErrore(int number, const QString &description) { throw ErroreStampa(number, description); }

} // namespace printing
