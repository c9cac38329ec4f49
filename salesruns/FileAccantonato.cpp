/*
 * Writes a file under a temporary name and swaps it in by renaming. The calls go Apri, Scrivi,
 * Chiudi, Sostituisci, then either Conferma or Ripristina. Steps that can fail return false and
 * leave the reason in `errore_`; `sostituito_` and `precedente_` record what there is to undo.
 */
#include "FileAccantonato.h"
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool rinomina(const QString &da, const QString &a)
{
    return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

QString erroreDiSistema() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

FileAccantonato::FileAccantonato(const QString &percorso) : percorso_(QString(percorso).replace(u'\\', u'/'))
{
    // Same folder as the target, so the rename stays within one file system.
    lavoro_.setFileTemplate(percorso_ + QStringLiteral(".XXXXXX"));
    lavoro_.setAutoRemove(false);
}

// The name is empty when no work file was ever created, and then there is nothing to remove.
FileAccantonato::~FileAccantonato()
{
    if (!sostituito_ && !lavoro_.fileName().isEmpty()) {
        lavoro_.close();
        QFile::remove(lavoro_.fileName());
    }
}

bool FileAccantonato::fallito(const QString &errore)
{
    errore_ = errore;
    return false;
}

bool FileAccantonato::Apri()
{
    if (!lavoro_.open())
        return fallito(lavoro_.errorString());
    // The permissions of the file it replaces, or those of a new file.
    const QFileInfo vecchio(percorso_);
    lavoro_.setPermissions(vecchio.isFile() ? vecchio.permissions()
                                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

bool FileAccantonato::Scrivi(const QByteArray &dati)
{
    if (lavoro_.write(dati) != dati.size())
        return fallito(lavoro_.errorString());
    return true;
}

bool FileAccantonato::Chiudi()
{
    // Flushing brings out write errors still hidden in the buffer.
    if (!lavoro_.flush())
        return fallito(lavoro_.errorString());
    lavoro_.close();
    if (lavoro_.error() != QFileDevice::NoError)
        return fallito(lavoro_.errorString());
    return true;
}

bool FileAccantonato::Sostituisci()
{
    if (QFileInfo::exists(percorso_)) {
        // Created only to reserve a unique name; the rename below then replaces this empty file.
        QTemporaryFile a(percorso_ + QStringLiteral(".XXXXXX"));
        a.setAutoRemove(false);
        if (!a.open())
            return fallito(a.errorString());
        precedente_ = a.fileName();
        a.close();
        if (!rinomina(percorso_, precedente_)) {
            // Read before the cleanup, which may change errno.
            const QString e = erroreDiSistema();
            QFile::remove(precedente_);
            precedente_.clear();
            return fallito(e);
        }
    }
    if (!rinomina(lavoro_.fileName(), percorso_)) {
        const QString e = erroreDiSistema();
        // If this fails too, `precedente_` keeps the name of the file set aside.
        if (!precedente_.isEmpty() && rinomina(precedente_, percorso_))
            precedente_.clear();
        return fallito(e);
    }
    sostituito_ = true;
    return true;
}

void FileAccantonato::Ripristina()
{
    if (!sostituito_)
        return;
    if (precedente_.isEmpty())
        QFile::remove(percorso_);
    else if (rinomina(precedente_, percorso_))
        precedente_.clear();
    sostituito_ = false;
    QFile::remove(lavoro_.fileName());
}

// Ripristina must not follow: with `precedente_` empty it would delete the new file.
void FileAccantonato::Conferma()
{
    if (!precedente_.isEmpty())
        QFile::remove(precedente_);
    precedente_.clear();
}
