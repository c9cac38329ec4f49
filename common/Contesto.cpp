/*
 * Holds the single shared company context and works out the program folder afresh on each call:
 * the override first, then the environment variable, the executable's folder when an application
 * object exists, and finally the current directory.
 */
#include "Contesto.h"
#include <QCoreApplication>
#include <QDir>

namespace FunzioniComuni {

namespace {
QString &programFolderOverride()
{
    static QString s;
    return s;
}
} // namespace

ContestoAzienda &Contesto()
{
    static ContestoAzienda c;
    return c;
}

QString CartellaProgramma()
{
    QString p = programFolderOverride();
    if (p.isEmpty())
        p = qEnvironmentVariable("KESTRONOVA_HOME");
    if (p.isEmpty() && QCoreApplication::instance())
        p = QCoreApplication::applicationDirPath();
    if (p.isEmpty())
        p = QDir::currentPath();
    p = QDir::fromNativeSeparators(p);
    // The length check keeps a bare root "/" from becoming empty.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

void ImpostaCartellaProgramma(const QString &path) { programFolderOverride() = path; }

} // namespace FunzioniComuni
