#pragma once
// Two users of an office who share the archives folder through a group: as
// root, a folder of a group made for the test (set-group-id, so that what is
// made in it is the group's) and child processes that work as one user or
// the other, members of that group alone, with the umask of a desktop
// session. Without root there are no other users to be (disponibile() false).
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

class UtentiDelGruppo {
public:
    static constexpr gid_t kGruppo = 47130;
    static constexpr uid_t kPrimo = 47131, kSecondo = 47132;

    UtentiDelGruppo()
    {
        dir_.setAutoRemove(true);
        if (::geteuid() != 0 || !dir_.isValid())
            return;
        const QByteArray p = QFile::encodeName(dir_.path());
        disponibile_ = ::chown(p.constData(), 0, kGruppo) == 0 && ::chmod(p.constData(), 02770) == 0;
    }
    bool disponibile() const { return disponibile_; }
    QString file(const QString &nome) const { return dir_.path() + QLatin1Char('/') + nome; }
    // Gives a file made by root to `utente`, with `modo`.
    bool dai(const QString &nome, uid_t utente, mode_t modo) const
    {
        const QByteArray p = QFile::encodeName(file(nome));
        return ::chown(p.constData(), utente, kGruppo) == 0 && ::chmod(p.constData(), modo) == 0;
    }
    // In a child process: from now on it works as `utente`, with `maschera`
    // as its umask.
    static bool diventa(uid_t utente, mode_t maschera = 022)
    {
        const gid_t g = kGruppo;
        ::umask(maschera);
        return ::setgroups(1, &g) == 0 && ::setresgid(g, g, g) == 0 && ::setresuid(utente, utente, utente) == 0;
    }

private:
    // In the system's folder for temporary files, which every user may cross.
    QTemporaryDir dir_{QStringLiteral("/tmp/kn-gruppo-XXXXXX")};
    bool disponibile_ = false;
};
