// Who has a database file open: a roster file beside it ("<name>.ldb"), in
// which every process holds a lock on one slot carrying its station and user
// name, and a shared lock on the first byte (an exclusive open takes that
// byte exclusively). Locks go with the process, so a crashed station leaves
// no stale entry behind.
#include "daoimpl.h"
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <fcntl.h>
#include <unistd.h>

namespace dao {

namespace {
constexpr int kSlotSize = 64;
constexpr int kSlots = 255;
constexpr int kFirstSlot = 64;

QString &userName()
{
    static QString n;
    return n;
}

QString stationName()
{
    if (!userName().isEmpty())
        return userName();
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return QString::fromLocal8Bit(host);
}

QString rosterPath(const QString &dbPath)
{
    QFileInfo fi(dbPath);
    QString base = fi.absoluteFilePath();
    int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > base.lastIndexOf(QLatin1Char('/')))
        base = base.left(dot);
    return base + QStringLiteral(".ldb");
}

bool lockRange(int fd, short type, off_t start, off_t len)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    return fcntl(fd, F_SETLK, &fl) == 0;
}

bool lockedByOther(int fd, off_t start, off_t len)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    if (fcntl(fd, F_GETLK, &fl) != 0)
        return false;
    return fl.l_type != F_UNLCK;
}
} // namespace

// One per process and file (POSIX locks belong to the process: closing any
// descriptor of the file would drop them all).
struct RosterEntry {
    QString key;
    int fd = -1;
    int slot = -1;
    int users = 0;
    int exclusiveUsers = 0;
    ~RosterEntry();
};

namespace {
QMap<QString, std::weak_ptr<RosterEntry>> &entries()
{
    static QMap<QString, std::weak_ptr<RosterEntry>> m;
    return m;
}
} // namespace

RosterEntry::~RosterEntry()
{
    if (fd >= 0) {
        if (slot >= 0) {
            QByteArray zero(kSlotSize, '\0');
            (void)!pwrite(fd, zero.constData(), kSlotSize, kFirstSlot + slot * kSlotSize);
        }
        ::close(fd);
    }
    entries().remove(key);
}

// Holds the process's place in the roster while the returned handle lives.
// Files that differ only in their extension ("X.MDB", "X.BAK") share one
// roster file, hence one entry: a second descriptor of the roster file would
// take over the process's locks on it, and closing it would drop them.
std::shared_ptr<RosterEntry> rosterJoin(const QString &path, bool exclusive)
{
    const QString key = rosterPath(path);
    auto existing = entries().value(key).lock();
    if (existing) {
        if (exclusive)
            raise(3045, {path});   // this process has it open already
        return existing;
    }
    auto e = std::make_shared<RosterEntry>();
    e->key = key;
    const QByteArray rp = QFile::encodeName(key);
    e->fd = ::open(rp.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (e->fd < 0)
        return e;   // a read-only folder: no roster, nothing to guard
    if (exclusive) {
        if (!lockRange(e->fd, F_WRLCK, 0, 1))
            raise(3045, {path});
    } else if (!lockRange(e->fd, F_RDLCK, 0, 1)) {
        raise(errFileInUse, {path});
    }
    QString name = stationName();
    QByteArray n = name.toUtf8().left(kSlotSize - 1);
    n.append(QByteArray(kSlotSize - n.size(), '\0'));
    for (int i = 0; i < kSlots; ++i) {
        if (lockRange(e->fd, F_WRLCK, kFirstSlot + i * kSlotSize, kSlotSize)) {
            e->slot = i;
            (void)!pwrite(e->fd, n.constData(), kSlotSize, kFirstSlot + i * kSlotSize);
            break;
        }
    }
    entries().insert(key, e);
    return e;
}

QStringList DBEngine::connectedUsers(const QString &path)
{
    QStringList names;
    const QString key = rosterPath(path);
    auto own = entries().value(key).lock();
    if (own)
        names << stationName();
    // Our own descriptor when we have one: closing another descriptor of the
    // file would drop this process's locks.
    int fd = own ? own->fd : -1;
    int tempFd = -1;
    if (fd < 0) {
        tempFd = ::open(QFile::encodeName(key).constData(), O_RDONLY | O_CLOEXEC);
        fd = tempFd;
    }
    if (fd < 0)
        return names;
    for (int i = 0; i < kSlots; ++i) {
        const off_t at = kFirstSlot + i * kSlotSize;
        if (!lockedByOther(fd, at, kSlotSize))
            continue;
        QByteArray buf(kSlotSize, '\0');
        if (pread(fd, buf.data(), kSlotSize, at) != kSlotSize)
            continue;
        QString n = QString::fromUtf8(buf.constData());
        if (!n.isEmpty() && !names.contains(n))
            names << n;
    }
    if (tempFd >= 0)
        ::close(tempFd);
    return names;
}

void DBEngine::setUserName(const QString &name) { userName() = name; }

} // namespace dao
