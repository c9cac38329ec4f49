// A lock on a file of a shared folder that goes with its holder.
#include "sistema.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sistema {

BloccoFile::BloccoFile(const QString &percorso, const QString &modello)
    : percorso_(QDir::fromNativeSeparators(percorso)), modello_(QDir::fromNativeSeparators(modello))
{
}

BloccoFile::~BloccoFile() { rilascia(); }

BloccoFile::Esito BloccoFile::prendi(const QByteArray &titolare)
{
    rilascia();
    errore_ = 0;
    const QByteArray nome = QFile::encodeName(percorso_);
    // A holder letting go removes the file: the one opened may be gone, or
    // another may have its name by the time it is locked.
    for (int prova = 0; prova < 100; ++prova) {
        const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (fd < 0) {
            if (errno != EACCES) {
                errore_ = errno;
                return Errore;
            }
            // Left by a holder of another user that this one may not write:
            // nobody holding it, it goes (the folder is this user's to write).
            const int letto = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
            if (letto < 0) {
                errore_ = errno;
                return Errore;
            }
            const bool libero = ::fcntl(letto, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
            ::close(letto);
            if (!libero)
                return Occupato;
            if (::unlink(nome.constData()) != 0 && errno != ENOENT) {
                errore_ = errno;
                return Errore;
            }
            continue;
        }
        // Held on the open file, not on the process: another open of this
        // process conflicts too, and closing it does not let go of this one.
        if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EAGAIN || e == EACCES)
                return Occupato;
            errore_ = e;
            return Errore;
        }
        struct stat tenuto = {}, nominato = {};
        if (::fstat(fd, &tenuto) != 0 || ::stat(nome.constData(), &nominato) != 0 || tenuto.st_ino != nominato.st_ino
            || tenuto.st_dev != nominato.st_dev) {
            ::close(fd);
            continue;
        }
        struct stat attributi = {};
        if (tenuto.st_uid == ::geteuid() && !modello_.isEmpty()
            && ::stat(QFile::encodeName(modello_).constData(), &attributi) == 0) {
            // Whoever may write the file it stands beside may take it after a holder that died.
            (void)!::fchown(fd, uid_t(-1), attributi.st_gid);
            ::fchmod(fd, attributi.st_mode & 0666);
        }
        if (::ftruncate(fd, 0) != 0
            || (!titolare.isEmpty() && ::pwrite(fd, titolare.constData(), size_t(titolare.size()), 0) != titolare.size())) {
            errore_ = errno;
            ::close(fd);
            return Errore;
        }
        fd_ = fd;
        return Preso;
    }
    errore_ = EAGAIN;
    return Errore;
}

void BloccoFile::rilascia()
{
    if (fd_ < 0)
        return;
    // Removed while still held: whoever opened it meanwhile finds, once it
    // has it, that it is no longer the file of that name.
    const QByteArray nome = QFile::encodeName(percorso_);
    struct stat tenuto = {}, nominato = {};
    if (::fstat(fd_, &tenuto) == 0 && ::stat(nome.constData(), &nominato) == 0 && tenuto.st_ino == nominato.st_ino
        && tenuto.st_dev == nominato.st_dev)
        ::unlink(nome.constData());
    ::close(fd_);
    fd_ = -1;
}

} // namespace sistema
