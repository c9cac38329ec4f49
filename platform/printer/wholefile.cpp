/*
 * Passes the writing on to sistema::ScriviFileIntero and words its failure for the caller.
 */
#include "wholefile.h"
#include "sistema.h"
#include <QDir>
#include <cstring>

namespace printer {

bool writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    int errore = 0;
    if (sistema::ScriviFileIntero(path, write, &errore))
        return true;
    if (error) {
        *error = QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(path);
        // An errore still 0 means no system reason is known, so the message ends with the path.
        if (errore)
            *error += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errore));
    }
    return false;
}

} // namespace printer
