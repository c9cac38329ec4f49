// Files replaced whole or not at all: written beside the target, flushed,
// then renamed over it. A name that is a symbolic link names its target: the
// link stays, the file it leads to is the one replaced.
#include "sistema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sistema {

namespace {

std::function<int(Passo, const QString &, qint64)> &guasto()
{
    static std::function<int(Passo, const QString &, qint64)> g;
    return g;
}

int chiedi(Passo passo, const QString &file, qint64 dimensione) { return guasto() ? guasto()(passo, file, dimensione) : 0; }

QByteArray nome(const QString &percorso) { return QFile::encodeName(percorso); }

void sincronizzaCartella(const QString &file)
{
    const int fd = ::open(nome(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The user's umask, as the system reports it, without changing it (a set
// and a reset would race with another thread's new file).
mode_t mascheraUtente()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (stato.open(QIODevice::ReadOnly)) {
        for (const QByteArray &riga : stato.readAll().split('\n')) {
            if (riga.startsWith("Umask:")) {
                bool ok = false;
                const uint maschera = riga.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(maschera & 0777);
            }
        }
    }
    const mode_t maschera = ::umask(022);
    ::umask(maschera);
    return maschera;
}

// The mode of a new file of the group `gruppo` in the folder `cartella`.
mode_t modoNuovo(const QByteArray &cartella, gid_t gruppo)
{
    mode_t modo = 0666 & ~mascheraUtente();
    struct stat attributi = {};
    if (::stat(cartella.constData(), &attributi) != 0)
        return modo & 0600;
    if (!(attributi.st_mode & S_IXGRP))
        modo &= ~mode_t(0060);
    if (!(attributi.st_mode & S_IXOTH))
        modo &= ~mode_t(0006);
    // The folder's group writes its files as it writes the folder: any of
    // its users may then replace one another's.
    if ((attributi.st_mode & S_IWGRP) && (modo & S_IRGRP) && gruppo == attributi.st_gid)
        modo |= S_IWGRP;
    return modo;
}

bool fallito(int errore, int *dove)
{
    if (dove)
        *dove = errore;
    return false;
}

// What a writer hands on goes to the work file in blocks (a PDF writer hands
// on a few bytes at a time); a write that fails is reported to the writer,
// and so is every later one.
class DispositivoFileNuovo : public QIODevice {
public:
    explicit DispositivoFileNuovo(FileNuovo &file) : file_(file) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // The bytes still held written to the file.
    bool svuota()
    {
        const bool fatto = blocco_.isEmpty() || file_.scrivi(blocco_.constData(), blocco_.size());
        blocco_.clear();
        return fatto;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dati, qint64 quanti) override
    {
        if (blocco_.size() + quanti > kBlocco && !svuota())
            return -1;
        if (quanti >= kBlocco)
            return file_.scrivi(dati, quanti) ? quanti : -1;
        blocco_.append(dati, quanti);
        return quanti;
    }

private:
    static constexpr qint64 kBlocco = 1 << 16;
    FileNuovo &file_;
    QByteArray blocco_;
};

// A link's text read whole (a link may be as long as a path); false, with
// the system's error, when it cannot be read.
bool testoDelCollegamento(const QByteArray &collegamento, QByteArray &testo, int &errore)
{
    testo.resize(256);
    for (;;) {
        const ssize_t n = ::readlink(collegamento.constData(), testo.data(), size_t(testo.size()));
        if (n < 0) {
            errore = errno;
            return false;
        }
        if (n < testo.size()) {
            testo.truncate(n);
            return true;
        }
        testo.resize(testo.size() * 2);
    }
}

} // namespace

bool FileDaSostituire(const QString &nomeFile, QString &file, int *errore)
{
    // As many links as the system itself follows in one path.
    constexpr int kCollegamenti = 40;
    QByteArray percorso = nome(QDir::fromNativeSeparators(nomeFile));
    if (percorso.isEmpty())
        return fallito(ENOENT, errore);
    for (int i = 0; i <= kCollegamenti; ++i) {
        struct stat attributi = {};
        if (::lstat(percorso.constData(), &attributi) != 0) {
            // Nothing of that name yet: the new file takes it (its folder
            // must exist when the file is written).
            if (errno != ENOENT)
                return fallito(errno, errore);
            file = QFile::decodeName(percorso);
            return true;
        }
        if (S_ISREG(attributi.st_mode)) {
            file = QFile::decodeName(percorso);
            return true;
        }
        if (S_ISDIR(attributi.st_mode))
            return fallito(EISDIR, errore);
        // A pipe, a device, a socket: no file to put in its place.
        if (!S_ISLNK(attributi.st_mode))
            return fallito(ENOTSUP, errore);
        QByteArray destinazione;
        int e = 0;
        if (!testoDelCollegamento(percorso, destinazione, e))
            return fallito(e, errore);
        // A relative link is read from the link's own folder, as the system
        // reads it: the folder as named, its ".." taken by the system too.
        if (destinazione.startsWith('/')) {
            percorso = destinazione;
        } else {
            const qsizetype barra = percorso.lastIndexOf('/');
            percorso = (barra < 0 ? QByteArray() : percorso.left(barra + 1)) + destinazione;
        }
    }
    return fallito(ELOOP, errore);
}

FileNuovo::FileNuovo(const QString &destinazione, const QString &temporaneo)
{
    const QString nomeDato = QDir::fromNativeSeparators(destinazione);
    if (!FileDaSostituire(nomeDato, destinazione_, &errore_)) {
        destinazione_ = nomeDato;
        return;
    }
    CancellaLavoriAbbandonatiAccanto(destinazione_);
    temporaneo_ = temporaneo.isEmpty() ? FileDiLavoroAccanto(destinazione_) : QDir::fromNativeSeparators(temporaneo);
    ::unlink(nome(temporaneo_).constData());
    // Readable by its owner only until it takes the target's mode.
    fd_ = ::open(nome(temporaneo_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0)
        errore_ = errno;
}

FileNuovo::~FileNuovo()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!fatto_ && !temporaneo_.isEmpty())
        ::unlink(nome(temporaneo_).constData());
}

bool FileNuovo::fallisci(int errore)
{
    errore_ = errore;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

bool FileNuovo::scrivi(const char *dati, qint64 quanti)
{
    if (fd_ < 0)
        return false;
    if (const int e = chiedi(Passo::Scrittura, temporaneo_, scritti_ + quanti))
        return fallisci(e);
    while (quanti > 0) {
        const ssize_t n = ::write(fd_, dati, size_t(quanti));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fallisci(errno);
        }
        dati += n;
        quanti -= n;
        scritti_ += n;
    }
    return true;
}

bool FileNuovo::completa()
{
    if (completo_)
        return true;
    if (fd_ < 0)
        return false;
    if (::fsync(fd_) != 0)
        return fallisci(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fallisci(errno);
    completo_ = true;
    return true;
}

bool FileNuovo::sostituisci(const QString &modello)
{
    if (!completa())
        return false;
    if (!SostituisciFile(temporaneo_, destinazione_, modello, &errore_))
        return false;
    fatto_ = true;
    return true;
}

bool SostituisciFile(const QString &nuovo, const QString &destinazione, const QString &modello, int *errore)
{
    const QString da = QDir::fromNativeSeparators(nuovo);
    QString a;
    if (!FileDaSostituire(destinazione, a, errore))
        return false;
    const int fd = ::open(nome(da).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fallito(errno, errore);
    struct stat attributi = {};
    const bool daCopiare = ::stat(nome(a).constData(), &attributi) == 0
                           || (!modello.isEmpty() && ::stat(nome(QDir::fromNativeSeparators(modello)).constData(), &attributi) == 0);
    if (daCopiare) {
        // A group the operator does not belong to cannot be given: the mode still is.
        (void)!::fchown(fd, uid_t(-1), attributi.st_gid);
        ::fchmod(fd, attributi.st_mode & 0777);
    } else if (::fstat(fd, &attributi) == 0) {
        ::fchmod(fd, modoNuovo(nome(QFileInfo(a).absolutePath()), attributi.st_gid));
    }
    const bool scritto = ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!scritto)
        return fallito(e, errore);
    if (const int g = chiedi(Passo::Rinomina, da, 0))
        return fallito(g, errore);
    if (std::rename(nome(da).constData(), nome(a).constData()) != 0)
        return fallito(errno, errore);
    sincronizzaCartella(a);
    chiedi(Passo::Rinominato, a, 0);
    return true;
}

bool ScriviFileIntero(const QString &destinazione, const std::function<bool(QIODevice &)> &scrivi, int *errore)
{
    QString percorso;
    if (!FileDaSostituire(destinazione, percorso, errore))
        return false;
    // A file its owner made read-only is not replaced, as it would not be written.
    if (::access(nome(percorso).constData(), F_OK) == 0 && ::access(nome(percorso).constData(), W_OK) != 0)
        return fallito(errno, errore);
    FileNuovo file(percorso);
    DispositivoFileNuovo dispositivo(file);
    if (!file.errore() && scrivi(dispositivo) && dispositivo.svuota() && !file.errore() && file.sostituisci())
        return true;
    return fallito(file.errore(), errore);
}

bool ScriviFileIntero(const QString &destinazione, const QByteArray &byte, int *errore)
{
    return ScriviFileIntero(destinazione, [&byte](QIODevice &f) { return f.write(byte) == byte.size(); }, errore);
}

unsigned ModoFileNuovo(const QString &file)
{
    // A name that is a link: the file it leads to, in that file's folder,
    // as the writers make it.
    QString destinazione = QDir::fromNativeSeparators(file);
    if (QString collegato; FileDaSostituire(destinazione, collegato))
        destinazione = collegato;
    const QByteArray percorso = nome(destinazione);
    const QByteArray cartella = nome(QFileInfo(destinazione).absolutePath());
    struct stat attributi = {};
    gid_t gruppo = ::getegid();
    if (::stat(percorso.constData(), &attributi) == 0)
        gruppo = attributi.st_gid;
    else if (::stat(cartella.constData(), &attributi) == 0 && (attributi.st_mode & S_ISGID))
        gruppo = attributi.st_gid;
    return modoNuovo(cartella, gruppo);
}

namespace {

// Makes the missing levels of the folder, from the highest down, each as
// CreaCartella or CreaCartellaCondivisa says.
bool creaLivelli(const QString &percorso, bool condivisa)
{
    const QString cartella = QDir::cleanPath(QDir::fromNativeSeparators(percorso));
    if (cartella.isEmpty())
        return false;
    QStringList mancanti;
    for (QString c = QFileInfo(cartella).absoluteFilePath(); !QFileInfo::exists(c);) {
        mancanti.prepend(c);
        const QString sopra = QFileInfo(c).absolutePath();
        if (sopra == c)
            break;
        c = sopra;
    }
    for (const QString &c : std::as_const(mancanti)) {
        if (::mkdir(nome(c).constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue;   // made meanwhile by another
            return false;
        }
        if (condivisa) {
            // A level shared makes the next one's folder the group's.
            CondividiConIlGruppo(c);
            continue;
        }
        // The folder's group writes in it as it writes in the folder above,
        // as it writes the files made there (modoNuovo).
        struct stat sopra = {}, fatta = {};
        if (::stat(nome(QFileInfo(c).absolutePath()).constData(), &sopra) == 0 && ::stat(nome(c).constData(), &fatta) == 0
            && (sopra.st_mode & S_IWGRP) && (fatta.st_mode & S_IRGRP) && (fatta.st_mode & S_IXGRP)
            && fatta.st_gid == sopra.st_gid)
            ::chmod(nome(c).constData(), (fatta.st_mode & 07777) | S_IWGRP);
    }
    return QFileInfo(cartella).isDir();
}

} // namespace

bool CreaCartella(const QString &percorso) { return creaLivelli(percorso, false); }

void CondividiConIlGruppo(const QString &percorso)
{
    const QString c = QDir::fromNativeSeparators(percorso);
    struct stat attributi = {}, cartella = {};
    if (::stat(nome(c).constData(), &attributi) != 0 || ::stat(nome(QFileInfo(c).absolutePath()).constData(), &cartella) != 0)
        return;
    if (!(cartella.st_mode & S_IWGRP) || attributi.st_gid != cartella.st_gid || attributi.st_uid != ::geteuid())
        return;
    mode_t modo = attributi.st_mode & 07777;
    modo |= S_ISDIR(attributi.st_mode) ? mode_t(S_IRWXG | S_ISGID) : mode_t(S_IRGRP | S_IWGRP);
    // The group's and no one else's, whatever the umask left the others;
    // but in a folder every user may write, which is no group's in
    // particular.
    if (!(cartella.st_mode & S_IWOTH))
        modo &= ~mode_t(S_IRWXO);
    if (modo != (attributi.st_mode & 07777))
        ::chmod(nome(c).constData(), modo);
}

bool CreaCartellaCondivisa(const QString &percorso) { return creaLivelli(percorso, true); }

void ImpostaGuasto(std::function<int(Passo, const QString &, qint64)> g) { guasto() = std::move(g); }

} // namespace sistema
