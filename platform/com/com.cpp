/*
 * Turns a server name into a library path, loads that library on first use and calls its exported
 * factory to make the object. Factories are cached by full path for the whole process, so changing
 * the folder affects later lookups without unloading anything.
 */
#include "com.h"
#include "daoerror.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>

namespace com {

namespace {

QString &folderOverride()
{
    static QString f;
    return f;
}

[[noreturn]] void cannotCreate()
{
    throw dao::DaoError(429, QStringLiteral("Impossibile creare il componente ActiveX."));
}

Fabbrica factoryOf(const QString &server)
{
    static QHash<QString, Fabbrica> loaded;
    const QString path = CartellaServer() + QLatin1Char('/') + server + QStringLiteral(".so");
    if (auto it = loaded.constFind(path); it != loaded.constEnd())
        return *it;
    if (!QFileInfo(path).isFile())
        cannotCreate();
    void *lib = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        cannotCreate();
    auto f = reinterpret_cast<Fabbrica>(dlsym(lib, kFabbrica));
    if (!f) {
        dlclose(lib);
        cannotCreate();
    }
    // Reached only with a usable factory, so a failed attempt leaves no entry and the next call
    // tries the file again.
    loaded.insert(path, f);
    return f;
}

} // namespace

QString CartellaServer()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void ImpostaCartellaServer(const QString &folder) { folderOverride() = folder; }

void *CreaOggettoGrezzo(const QString &server, const QString &classe)
{
    // The temporary UTF-8 buffer lives only until this call returns, so a factory must not keep
    // the pointer.
    void *o = factoryOf(server)(classe.toUtf8().constData());
    if (!o)
        cannotCreate();
    return o;
}

} // namespace com
