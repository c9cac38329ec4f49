// Who has a database file open: a roster file beside it ("<name>.ldb"), in
// which every process holds a lock on one slot carrying its station and user
// name, and a shared lock on the first byte (an exclusive open takes that
// byte exclusively). Locks go with the process, so a crashed station leaves
// no stale entry behind. Two more lock-only ranges, one byte per slot, say
// which station holds a write transaction (named first by the engine's
// "locked" errors) and which stations are waiting to begin writing (a station about
// to begin a write lets them go first, so that none waits past the lock wait
// while another keeps committing).
// The roster takes the mode and group of the file it stands beside, so that
// every user who may write the file may join it. A roster this process may
// read but not write (another user's, made by an older version with the
// umask's mode) is joined for reading: its locks say it is there, though its
// name cannot be written; an exclusive open of that process counts the
// roster as somebody who may be there, and only a process of its owner gives
// it the file's mode again. One it may not even read refuses the open.
#include "daoimpl.h"
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace {
constexpr int kSlotSize = 64;
constexpr int kSlots = 255;
constexpr int kFirstSlot = 64;
constexpr off_t kWaitingBytes = kFirstSlot + kSlots * kSlotSize;
constexpr off_t kWriterBytes = kWaitingBytes + 256;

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

// The roster given the mode and group of the file it stands beside, when
// this process made it (only its owner may change them).
void takeModeOf(int fd, const QString &dbPath)
{
    struct stat roster = {}, db = {};
    if (fstat(fd, &roster) != 0 || roster.st_uid != geteuid() || stat(QFile::encodeName(dbPath).constData(), &db) != 0)
        return;
    if (roster.st_gid != db.st_gid)
        (void)!fchown(fd, uid_t(-1), db.st_gid);   // a group the user is not in cannot be given
    if ((roster.st_mode & 0777) != (db.st_mode & 0666))
        fchmod(fd, db.st_mode & 0666);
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

// The first byte of the range that another process holds, or -1.
off_t lockedByOtherAt(int fd, off_t start, off_t len)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    if (fcntl(fd, F_GETLK, &fl) != 0 || fl.l_type == F_UNLCK)
        return -1;
    return std::max(fl.l_start, start);
}

bool lockedByOther(int fd, off_t start, off_t len) { return lockedByOtherAt(fd, start, len) >= 0; }

// The name in a slot of the roster.
QString slotName(int fd, int slot)
{
    QByteArray buf(kSlotSize, '\0');
    if (pread(fd, buf.data(), kSlotSize, kFirstSlot + slot * kSlotSize) != kSlotSize)
        return {};
    return QString::fromUtf8(buf.constData());
}
} // namespace

// One per process and file (POSIX locks belong to the process: closing any
// descriptor of the file would drop them all).
struct RosterEntry {
    QString key;
    QString rosterFile;
    int fd = -1;
    int slot = -1;
    int writers = 0;            // connections of this process in a write transaction
    int waiters = 0;            // connections of this process waiting to begin writing
    bool removeFile = false;    // the open failed: the roster file goes with the entry when nobody else has it
    bool readOnly = false;      // joined for reading: read locks, no name
    short lockType() const { return readOnly ? F_RDLCK : F_WRLCK; }
    ~RosterEntry();
};

namespace {
// Never destroyed: a database still open when the program ends (held by a
// static context, destroyed in any order with the other statics) leaves its
// place after every other static has gone.
QMap<QString, std::weak_ptr<RosterEntry>> &entries()
{
    static auto *m = new QMap<QString, std::weak_ptr<RosterEntry>>;
    return *m;
}

void markSlot(RosterEntry &e, off_t base, int &count, bool on)
{
    if (e.fd < 0 || e.slot < 0)
        return;
    if (on && count++ == 0)
        lockRange(e.fd, e.lockType(), base + e.slot, 1);
    else if (!on && count > 0 && --count == 0)
        lockRange(e.fd, F_UNLCK, base + e.slot, 1);
}
} // namespace

RosterEntry::~RosterEntry()
{
    if (fd >= 0) {
        if (slot >= 0 && !readOnly) {
            QByteArray zero(kSlotSize, '\0');
            (void)!pwrite(fd, zero.constData(), kSlotSize, kFirstSlot + slot * kSlotSize);
        }
        // Nobody else holds the roster: it can go (a joiner that opened it
        // meanwhile finds it gone and makes a new one).
        if (removeFile && lockRange(fd, F_WRLCK, 0, 1))
            ::unlink(QFile::encodeName(rosterFile).constData());
        ::close(fd);
    }
    entries().remove(key);
}

void rosterDiscard(std::shared_ptr<RosterEntry> &e)
{
    if (e && e.use_count() == 1)
        e->removeFile = true;
    e.reset();
}

void rosterWriting(RosterEntry *e, bool on)
{
    if (e)
        markSlot(*e, kWriterBytes, e->writers, on);
}

void rosterWaiting(RosterEntry *e, bool on)
{
    if (e)
        markSlot(*e, kWaitingBytes, e->waiters, on);
}

bool rosterOthersWaiting(const RosterEntry *e)
{
    return e && e->fd >= 0 && lockedByOther(e->fd, kWaitingBytes, kSlots);
}

QString rosterHolder(const RosterEntry *e, bool thisStation)
{
    if (!e)
        return thisStation ? stationName() : QString();
    if (e->fd >= 0) {
        const off_t at = lockedByOtherAt(e->fd, kWriterBytes, kSlots);
        if (at >= 0)
            return slotName(e->fd, int(at - kWriterBytes));
    }
    if (thisStation)
        return stationName();
    if (e->fd < 0)
        return {};
    // A station reading, or one of another kind: the others connected, those
    // waiting to write themselves only when nobody else is there.
    QStringList others, waiting;
    for (int i = 0; i < kSlots; ++i) {
        if (i == e->slot || !lockedByOther(e->fd, kFirstSlot + i * kSlotSize, kSlotSize))
            continue;
        const QString n = slotName(e->fd, i);
        QStringList &into = lockedByOther(e->fd, kWaitingBytes + i, 1) ? waiting : others;
        if (!n.isEmpty() && !into.contains(n))
            into << n;
    }
    return (others.isEmpty() ? waiting : others).join(QStringLiteral(", "));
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
    e->rosterFile = rosterPath(path);
    const QByteArray rp = QFile::encodeName(e->rosterFile);
    // Nobody can be known absent without the roster.
    const auto somebodyMayBeThere = [&] {
        if (e->fd >= 0)
            ::close(e->fd);
        e->fd = -1;
        raise(3045, {path});
    };
    for (;;) {
        e->readOnly = false;
        e->fd = ::open(rp.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (e->fd < 0) {
            // A roster this user may not write (an older version made it with
            // the umask's mode): joined for reading. It is never removed from
            // here: without a write lock on it nothing keeps a station from
            // joining it meanwhile, and that station would be in a roster
            // nobody else sees. A station of its owner gives it the file's
            // mode and group when it next joins.
            e->fd = ::open(rp.constData(), O_RDONLY | O_CLOEXEC);
            const int readError = e->fd < 0 ? errno : 0;
            if (exclusive)
                somebodyMayBeThere();
            if (e->fd < 0) {
                if (readError != ENOENT)   // there, but not even readable: this station could not be seen
                    raise(errNoPermission, {e->rosterFile});
                return e;   // a folder this user may not write: no roster, nothing to guard
            }
            e->readOnly = true;
        }
        if (exclusive) {
            if (!lockRange(e->fd, F_WRLCK, 0, 1))
                raise(3045, {path});
        } else if (!lockRange(e->fd, F_RDLCK, 0, 1)) {
            raise(errFileInUse, {path});
        }
        // The roster opened is still the one beside the file (a failed open
        // elsewhere may have removed it in between).
        struct stat held = {}, named = {};
        if (fstat(e->fd, &held) == 0 && stat(rp.constData(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev)
            break;
        ::close(e->fd);
        e->fd = -1;
    }
    if (!e->readOnly) {
        takeModeOf(e->fd, path);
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
    } else {
        // A read lock on a slot nobody holds, one without a stale name first.
        for (bool unnamed : {true, false}) {
            for (int i = 0; i < kSlots && e->slot < 0; ++i)
                if (!lockedByOther(e->fd, kFirstSlot + i * kSlotSize, kSlotSize) && (!unnamed || slotName(e->fd, i).isEmpty())
                    && lockRange(e->fd, F_RDLCK, kFirstSlot + i * kSlotSize, kSlotSize))
                    e->slot = i;
        }
    }
    entries().insert(key, e);
    return e;
}

ExclusiveHold::ExclusiveHold(const QString &path) : roster_(rosterJoin(path, true)) {}

ExclusiveHold::~ExclusiveHold() { rosterDiscard(roster_); }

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
        // A station that joined for reading could not write its name: it
        // counts under an empty one.
        const QString n = slotName(fd, i);
        if (!names.contains(n))
            names << n;
    }
    if (tempFd >= 0)
        ::close(tempFd);
    return names;
}

void DBEngine::setUserName(const QString &name) { userName() = name; }

} // namespace dao
