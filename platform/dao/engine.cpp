// DBEngine, Workspace and Database over SQLCipher connections.
#include "daoimpl.h"
#include "fieldtypes.h"
#include "jetsql.h"
#include "sqlfunctions.h"
#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dao {

namespace {

int g_lockWaitMs = 5000;
std::atomic<quint64> g_statementsRun{0};
std::atomic<quint64> g_statementsPrepared{0};
std::atomic<quint64> g_keysDerived{0};
// Idle statements kept by a connection; past this, a statement given back is finalised.
constexpr int kIdleStatements = 400;
// The options that stop a double-quoted name from being read as a text, of
// the libraries from 3.29 on (the headers of older ones lack them).
constexpr int kDbConfigDqsDml = 1013;
constexpr int kDbConfigDqsDdl = 1014;

// Waiting for a lock: short sleeps until the lock wait has passed. A
// connection that waits to begin (not inside its own transaction) says so in
// the roster, so that a station that keeps committing lets it go first.
int busyWait(void *p, int count)
{
    auto &db = *static_cast<DatabaseImpl *>(p);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        db.waitStarted = now;
        if (!db.waiting && sqlite3_get_autocommit(db.db)) {
            db.waiting = true;
            rosterWaiting(db.roster.get(), true);
        }
    }
    if (now - db.waitStarted >= std::chrono::milliseconds(g_lockWaitMs))
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(count < 50 ? 200 : 1000));
    return 1;
}

int countStatement(unsigned, void *, void *, void *)
{
    g_statementsRun.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

std::vector<std::shared_ptr<WorkspaceImpl>> &workspaces()
{
    static std::vector<std::shared_ptr<WorkspaceImpl>> w;
    return w;
}

// Before the thread waits for events (the user at a window, a question, a
// dialog), no statement keeps a read lock on a file, which would keep every
// other station from committing for as long as the user takes: what the
// recordsets walk is read to its end and kept, and their statements are
// reset, as releasing the read locks does; a read shared by reads together
// ends (the next of its reads opens a new one). A transaction keeps its
// locks until it ends.
void releaseBeforeWait()
{
    for (auto &w : workspaces())
        for (auto &d : w->databases)
            if (auto db = d.lock()) {
                db->endSharedRead();
                if (db->db && !db->inTransaction() && db->holdsReadLock())
                    db->releaseLocks();
            }
}

// The event loop of the thread that opens a database releases the read
// locks each time it is about to wait.
void watchEventLoop()
{
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance();
    static const char kWatched[] = "kn_dao_release_before_wait";
    if (!d || d->property(kWatched).toBool())
        return;
    d->setProperty(kWatched, true);
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, releaseBeforeWait, Qt::DirectConnection);
}

QString sqliteMessage(sqlite3 *db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }

// Whether an error of the engine means a full disk: "database or disk is
// full" while writing, or an I/O error whose system error is a full disk. A
// function that runs statements of its own (the export of a compaction)
// passes on only the text of the error it met, under a plain error code.
bool engineReportsDiskFull(sqlite3 *db, int rc, bool writing)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL)
        return writing;
    const char *msg = db ? sqlite3_errmsg(db) : "";
    if (primary == SQLITE_IOERR || std::strcmp(msg, sqlite3_errstr(SQLITE_IOERR)) == 0)
        return isDiskFull(sqlite3_system_errno(db));
    return writing && std::strcmp(msg, sqlite3_errstr(SQLITE_FULL)) == 0;
}

// Whether an error of the engine means a damaged file: a page that is not
// what it should be, read by a statement (SQLITE_CORRUPT, SQLITE_NOTADB), or
// by the export of a compaction, which passes on only the error's text.
bool engineReportsDamage(sqlite3 *db, int rc)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_TOOBIG)
        return true;
    if (primary != SQLITE_ERROR || !db)
        return false;
    const char *msg = sqlite3_errmsg(db);
    return std::strcmp(msg, sqlite3_errstr(SQLITE_CORRUPT)) == 0 || std::strcmp(msg, sqlite3_errstr(SQLITE_NOTADB)) == 0
           || std::strncmp(msg, "malformed database schema", 25) == 0;
}

// The name after "no such table: ", "no such column: " and the like.
QString nameAfter(const QString &msg, const QString &prefix)
{
    int i = msg.indexOf(prefix);
    if (i < 0)
        return {};
    QString n = msg.mid(i + prefix.size()).trimmed();
    if (n.startsWith(QLatin1String("main.")))
        n = n.mid(5);
    return n;
}

bool hasSqliteHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Whether a file the engine does not recognise reads as an encrypted one:
// pages of noise, with about one zero byte in 256. A file of ours whose
// header or first page was overwritten keeps the empty space and the small
// numbers of its other pages, zero bytes in plenty: it is damaged, and no
// password would open it. Its first megabyte tells.
bool looksEncrypted(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = f.read(1 << 20);
    return bytes.count('\0') * 64 < bytes.size();
}

// The connection answers a read of its catalogue.
int probe(sqlite3 *db) { return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); }

qint64 pragmaValue(sqlite3 *db, const char *pragma)
{
    sqlite3_stmt *s = nullptr;
    qint64 v = -1;
    countPrepared();
    if (sqlite3_prepare_v2(db, pragma, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
}

// The file holds the pages its header counts, no more and no less: a file
// cut short by less than a page would otherwise read as records of blanks.
// Checked under a read lock, so that no commit of another station is halfway.
bool wholeFile(sqlite3 *db, const QString &path)
{
    if (sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return true;    // the probe that follows tells what is wrong
    }
    const qint64 pages = pragmaValue(db, "PRAGMA page_count"), pageSize = pragmaValue(db, "PRAGMA page_size");
    const qint64 size = QFileInfo(path).size();
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return pages <= 0 || pageSize <= 0 || size == pages * pageSize;
}

// ---------------------------------------------------------------- keys
//
// The library turns a password into a protected file's key with 64,000
// rounds of PBKDF2-HMAC-SHA1 over the password and the file's salt (its first
// 16 bytes): some 30 ms of processor time for every connection. A process
// opens the same file with the same password again and again (the password
// checked, then the work; the servers beside the program; each copy, restore
// and realignment step), so the engine derives the key itself, keeps it for
// the password and salt, and gives it to the library raw, which then derives
// nothing. A raw key opens a file only if it is the file's own (every page
// is checked against it). One that does not is forgotten; once a key of the
// engine's has opened a file, a refusal on an unchanged salt is the
// password's, as the library would have found; before that, or when the file
// was replaced meanwhile, the password is given instead. Should the library
// derive its keys otherwise (another version), the first refusal of a key
// whose password then opens the file ends the engine's own derivation for
// the process.
class Chiavi {
public:
    // The text to give the library for `password` on the file whose first
    // 16 bytes are `salt`: the key raw ("x'...'"), or the password itself.
    QByteArray perFile(const QByteArray &password, const QByteArray &salt)
    {
        if (password.isEmpty() || salt.size() != kSaltBytes || salt == QByteArray("SQLite format 3\0", 16))
            return password;
        const QByteArray tag = password + '\0' + salt;
        {
            QMutexLocker lock(&mutex_);
            if (!ownWorks_)
                return password;
            if (auto it = keys_.constFind(tag); it != keys_.cend())
                return *it;
        }
        unsigned char key[kKeyBytes];
        if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                   reinterpret_cast<const unsigned char *>(salt.constData()), kSaltBytes, kRounds,
                                   kKeyBytes, key)
            != 1)
            return password;
        g_keysDerived.fetch_add(1, std::memory_order_relaxed);
        QByteArray raw = "x'" + QByteArray(reinterpret_cast<const char *>(key), kKeyBytes).toHex() + "'";
        OPENSSL_cleanse(key, sizeof key);
        QMutexLocker lock(&mutex_);
        if (keys_.size() >= kKept)
            keys_.clear();
        keys_.insert(tag, raw);
        return raw;
    }
    // A raw key of the engine's opened a file: its derivation is the library's.
    void opened()
    {
        QMutexLocker lock(&mutex_);
        proven_ = ownWorks_;
    }
    bool proven()
    {
        QMutexLocker lock(&mutex_);
        return proven_;
    }
    // The raw key given for `password` and `salt` did not open the file.
    // `ownWrong`: the password did, on the same salt: the library derives
    // its keys otherwise.
    void refused(const QByteArray &password, const QByteArray &salt, bool ownWrong)
    {
        QMutexLocker lock(&mutex_);
        keys_.remove(password + '\0' + salt);
        if (ownWrong) {
            ownWorks_ = proven_ = false;
            keys_.clear();
        }
    }

    static QByteArray salt(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(kSaltBytes) : QByteArray();
    }

private:
    static constexpr int kSaltBytes = 16, kKeyBytes = 32, kRounds = 64000, kKept = 64;
    QMutex mutex_;
    QHash<QByteArray, QByteArray> keys_;
    bool ownWorks_ = true, proven_ = false;
};

Chiavi &chiavi()
{
    static Chiavi c;
    return c;
}

// `key`: the password as typed, or the raw key the engine derived (see Chiavi).
sqlite3 *openConnectionWithKey(const QString &path, bool readOnly, bool create, const QByteArray &key, int &rc);

sqlite3 *openConnection(const QString &path, bool readOnly, bool create, const QString &password, int &rc)
{
    return openConnectionWithKey(path, readOnly, create, password.toUtf8(), rc);
}

sqlite3 *openConnectionWithKey(const QString &path, bool readOnly, bool create, const QByteArray &key, int &rc)
{
    sqlite3 *db = nullptr;
    // A connection is used by the thread that opened it, and by no other at
    // the same time: the library need not take the connection's lock around
    // every call it makes (each step, each column read).
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | (create ? SQLITE_OPEN_CREATE : 0)
                      | SQLITE_OPEN_NOMUTEX;
    rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    if (!key.isEmpty())
        sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_extended_result_codes(db, 1);
    // A name in double quotes that names nothing is an error, never a text:
    // the layer quotes names otherwise, and a library that can be told so is.
    if (sqlite3_libversion_number() >= 3029000) {
        sqlite3_db_config(db, kDbConfigDqsDml, 0, nullptr);
        sqlite3_db_config(db, kDbConfigDqsDdl, 0, nullptr);
    }
    sqlite3_busy_timeout(db, g_lockWaitMs);    // the open itself; an open database waits in busyWait
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
    sqlfunctions::registerAll(db);
    sqlite3_create_function(db, "jet_fit", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &fitFunction, nullptr, nullptr);
    // Pages read stay in memory while nobody else changes the file: a seek
    // among a large table's records finds the pages of the last ones there.
    // Each page the cache takes while it grows is fresh memory, dearer to fill
    // than a page it reuses: 8 MB keep the seeks' pages without making a
    // first read of thousands of scattered rows pay for 32 MB.
    sqlite3_exec(db, "PRAGMA cache_size = -8192", nullptr, nullptr, nullptr);
    return db;
}

// A station stopped in the middle of a commit leaves a journal that the next
// connection able to write rolls back before it reads; a connection opened for
// reading only cannot, and finds the file in use. A connection of this process
// that may write rolls it back for it, waiting for the file as for a lock (the
// password given, or none for a file without one). False when the journal is
// still there once the lock wait has passed.
bool recoverJournal(const QString &path, const QString &password)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWaitMs);
    do {
        for (const QString &key : password.isEmpty() ? QStringList{QString()} : QStringList{password, QString()}) {
            int rc = SQLITE_OK;
            sqlite3 *db = openConnection(path, false, false, key, rc);
            if (!db)
                break;
            rc = probe(db);
            sqlite3_close(db);
            if (rc == SQLITE_OK)
                return true;
            if ((rc & 0xff) != SQLITE_NOTADB)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

// Opens a database file with its password: a file without one opens
// whatever password is given; a protected file refuses a wrong one (3031).
// `encrypted` tells which of the two the file is.
sqlite3 *openDatabaseFile(const QString &path, bool readOnly, const QString &password, bool &encrypted)
{
    encrypted = false;
    QFileInfo fi(path);
    if (path.trimmed().isEmpty() || (!fi.exists() && !fi.dir().exists()))
        raise(errBadPath, {path});
    if (!fi.exists() || fi.isDir())
        raise(errFileNotFound, {path});
    if (fi.size() == 0)
        raise(errUnrecognizedFormat, {path});
    int rc = SQLITE_OK;
    // The salt is read only for a password: a file opened without one is
    // given no key.
    const QByteArray typed = password.toUtf8(), salt = typed.isEmpty() ? QByteArray() : Chiavi::salt(path),
                     key = chiavi().perFile(typed, salt);
    sqlite3 *db = openConnectionWithKey(path, readOnly, false, key, rc);
    if (!db)
        raise(rc == SQLITE_CANTOPEN ? errFileNotFound : errCannotOpen, {path});
    rc = probe(db);
    if (key != typed && rc == SQLITE_OK) {
        chiavi().opened();
    } else if (key != typed && (rc & 0xff) == SQLITE_NOTADB) {
        // Not the file's key: a wrong password, or a file replaced since its
        // salt was read; until a key of the engine's has opened a file, the
        // library is asked with the password itself.
        const bool sameSalt = Chiavi::salt(path) == salt;
        if (sameSalt && chiavi().proven()) {
            chiavi().refused(typed, salt, false);
        } else {
            sqlite3_close(db);
            db = openConnectionWithKey(path, readOnly, false, typed, rc);
            if (!db)
                raise(rc == SQLITE_CANTOPEN ? errFileNotFound : errCannotOpen, {path});
            rc = probe(db);
            chiavi().refused(typed, salt, rc == SQLITE_OK && sameSalt);
        }
    }
    if (rc == SQLITE_READONLY_ROLLBACK && recoverJournal(path, password))
        rc = probe(db);
    if (rc == SQLITE_OK) {
        if (wholeFile(db, path)) {
            encrypted = !password.isEmpty();
            return db;
        }
        sqlite3_close(db);
        raise(errCannotOpen, {path});
    }
    const int primary = rc & 0xff;
    sqlite3_close(db);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || rc == SQLITE_READONLY_ROLLBACK)
        raise(errFileInUse, {path});
    if (primary == SQLITE_NOTADB && !password.isEmpty()) {
        db = openConnection(path, readOnly, false, QString(), rc);
        if (db && probe(db) == SQLITE_OK) {
            if (wholeFile(db, path))
                return db;
            sqlite3_close(db);
            raise(errCannotOpen, {path});
        }
        sqlite3_close(db);
    }
    if (hasSqliteHeader(path) || primary == SQLITE_CORRUPT || primary == SQLITE_TOOBIG || primary == SQLITE_FULL)
        raise(errCannotOpen, {path});
    // An encrypted file is whole pages of noise; anything else is not a database of ours.
    if (primary == SQLITE_NOTADB && fi.size() % 1024 == 0) {
        if (looksEncrypted(path))
            raise(errBadPassword);
        raise(errCannotOpen, {path});
    }
    raise(errUnrecognizedFormat, {path});
}

int applicationId(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    int id = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        id = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return id;
}

// A file whose text indexes were built in the earlier order of the text
// collation has them rebuilt in the present one, once: inside a write
// transaction, the order read again there, so that of two stations opening
// it together one rebuilds and the other finds it done. A connection that
// may not write the file (opened for reading only, a file or folder its user
// may not write) compares in the order the indexes are in, the earlier one,
// until a station that may write rebuilds them. One that may write but finds
// the file held by another station past the lock wait does not open: it
// would write in an order the file is not in.
void settleTextOrder(DatabaseImpl &db, bool readOnly)
{
    if (applicationId(db.db) == sqlfunctions::kTextOrder) {
        db.textOrder = sqlfunctions::TextOrder::Present;
        return;
    }
    db.textOrder = sqlfunctions::TextOrder::Earlier;
    if (readOnly || sqlite3_db_readonly(db.db, "main") == 1)
        return;
    int rc = sqlite3_exec(db.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            raise(errFileInUse, {db.path});
        return;
    }
    // Rebuilt in the present order by another station meanwhile, or now by
    // this one, which compares in it from here on.
    db.textOrder = sqlfunctions::TextOrder::Present;
    if (applicationId(db.db) != sqlfunctions::kTextOrder) {
        const QByteArray reindex = QByteArrayLiteral("REINDEX ") + kTextCollation;
        const QByteArray marca = QByteArrayLiteral("PRAGMA application_id = ") + QByteArray::number(sqlfunctions::kTextOrder);
        rc = sqlite3_exec(db.db, reindex.constData(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db.db, marca.constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Not rebuilt (the folder or the disk refused the journal, a damaged
        // page): the indexes stay in the earlier order, and so does the connection.
        if (!sqlite3_get_autocommit(db.db))
            sqlite3_exec(db.db, "ROLLBACK", nullptr, nullptr, nullptr);
        db.textOrder = sqlfunctions::TextOrder::Earlier;
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            raise(errFileInUse, {db.path});
    }
}

// Opens the file of `db`, whose place in the roster is taken: a failed open
// gives the place back (and the roster file, when nobody else has the file open).
void connectFile(DatabaseImpl &db, bool readOnly, const QString &password)
{
    try {
        db.db = openDatabaseFile(db.path, readOnly, password, db.encrypted);
        sqlfunctions::registerCollation(db.db, &db.textOrder);
        settleTextOrder(db, readOnly);
    } catch (...) {
        if (db.db) {
            sqlite3_close(db.db);
            db.db = nullptr;
        }
        rosterDiscard(db.roster);
        throw;
    }
    sqlite3_busy_handler(db.db, busyWait, &db);
    checkTableWrites(db);
}

} // namespace

// ---------------------------------------------------------------- statements

void countPrepared() { g_statementsPrepared.fetch_add(1, std::memory_order_relaxed); }

Stmt &Stmt::operator=(Stmt &&o) noexcept
{
    if (this != &o) {
        done();
        s_ = o.s_;
        pool_ = o.pool_;
        text_ = std::move(o.text_);
        o.s_ = nullptr;
    }
    return *this;
}

void Stmt::done()
{
    if (!s_)
        return;
    sqlite3_stmt *s = s_;
    s_ = nullptr;
    if (pool_)
        pool_->giveBack(s, std::move(text_));
    else
        sqlite3_finalize(s);
}

void Stmt::reset()
{
    if (s_)
        sqlite3_reset(s_);
}

// ---------------------------------------------------------------- database

DatabaseImpl::~DatabaseImpl() { close(); }

void DatabaseImpl::close()
{
    if (!db)
        return;
    sharedRead = false;   // the connection's end ends its read
    for (auto &w : recordsets)
        if (auto r = w.lock())
            r->detach();
    recordsets.clear();
    dropIdle();
    sqlite3_close_v2(db);   // an open transaction is rolled back
    db = nullptr;
    markWriting(false);
    endWait();
    roster.reset();
}

void DatabaseImpl::ensureOpen() const
{
    if (!db)
        raise(errObjectInvalid);
}

TestoIstruzione::TestoIstruzione(QString t) : text(std::move(t))
{
    constexpr qsizetype kEstremo = 48;
    const QStringView v(text);
    hash = v.size() <= 2 * kEstremo ? ::qHash(v)
                                    : ::qHash(v.first(kEstremo)) ^ (::qHash(v.last(kEstremo)) * 31) ^ size_t(v.size());
}

Stmt DatabaseImpl::prepare(const QString &sql, bool pooled, bool writing)
{
    ensureOpen();
    if (ownTablesWrites > 0)
        pooled = false;
    TestoIstruzione testo;
    if (pooled) {
        testo = TestoIstruzione(sql);
        auto it = idle.find(testo);
        if (it != idle.end() && !it->empty()) {
            sqlite3_stmt *s = it->back();
            it->pop_back();
            --idleCount;
            return Stmt(s, this, std::move(testo));
        }
    }
    sqlite3_stmt *s = nullptr;
    QByteArray text = sql.toUtf8();
    int rc = compile(text.constData(), int(text.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(rc, sql, writing);
    }
    return pooled ? Stmt(s, this, std::move(testo)) : Stmt(s, nullptr, {});
}

int DatabaseImpl::compile(const char *text, int size, sqlite3_stmt **s, const char **tail)
{
    countPrepared();
    // What the last statement compiled defined is nothing to this one. One
    // compiled again when run, the file's definitions changed meanwhile, is
    // the same statement: it defines what it defined, or nothing.
    compilingDefinition = false;
    return sqlite3_prepare_v2(db, text, size, s, tail);
}

void DatabaseImpl::giveBack(sqlite3_stmt *s, TestoIstruzione &&text)
{
    if (!db || idleCount >= kIdleStatements) {
        sqlite3_finalize(s);
        return;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    idle[std::move(text)].push_back(s);
    ++idleCount;
}

void DatabaseImpl::dropIdle()
{
    for (const std::vector<sqlite3_stmt *> &v : std::as_const(idle))
        for (sqlite3_stmt *s : v)
            sqlite3_finalize(s);
    idle.clear();
    idleCount = 0;
}

void DatabaseImpl::exec(const QString &sql)
{
    ensureOpen();
    // What runs here writes or begins a transaction.
    endSharedRead();
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    const char *end = tail + text.size();
    // One statement (the transactions' own) comes from the pool; a script is
    // prepared statement by statement.
    const bool one = !sql.contains(QLatin1Char(';'));
    while (tail < end) {
        Stmt st;
        if (one) {
            st = prepare(sql, true, true);
            tail = end;
        } else {
            sqlite3_stmt *s = nullptr;
            const char *next = nullptr;
            int rc = compile(tail, int(end - tail), &s, &next);
            tail = next ? next : end;
            if (rc != SQLITE_OK) {
                sqlite3_finalize(s);
                endWait();
                fail(rc, sql, true);
            }
            if (!s)
                continue;   // blanks or a comment
            st = Stmt(s, nullptr, {});
        }
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        }
        endWait();
        if (rc != SQLITE_DONE) {
            st.reset();
            fail(rc, sql, true);
        }
    }
}

int DatabaseImpl::stepRaw(sqlite3_stmt *s, bool writing)
{
    if (writing && sharedRead)
        if (const std::optional<int> rc = writeEndingSharedRead(s))
            return *rc;
    if (writing)
        endSharedRead();
    else if (readsTogether > 0 && !sharedRead)
        openSharedRead();
    if (writing && sqlite3_get_autocommit(db) && !sqlite3_stmt_busy(s))
        letWaitersGo();
    // A connection of the earlier order beginning a read: a statement that
    // only reads is checked against the file's order once it holds its read
    // (below); one that may write, which cannot be run twice, before.
    const bool opensRead = textOrder == sqlfunctions::TextOrder::Earlier && !holdsFileLock();
    const bool onlyReads = opensRead && sqlite3_stmt_readonly(s);
    if (opensRead && !onlyReads)
        followTextOrder();
    int rc = sqlite3_step(s);
    // The first read after a station stopped in the middle of a commit: the
    // journal it left rolled back, then read again (nothing was read yet).
    if (rc == SQLITE_READONLY_ROLLBACK && recoverJournal(path, passwordFromConnect(connect))) {
        sqlite3_reset(s);
        rc = sqlite3_step(s);
    }
    // What was read in the earlier order from a file another station has
    // rebuilt in the present one is read again in that one. The order is read
    // inside the statement's read when it still holds it, or after it: a file
    // rebuilt then was not rebuilt before.
    if (onlyReads && (rc == SQLITE_ROW || rc == SQLITE_DONE) && followTextOrder()) {
        sqlite3_reset(s);
        rc = sqlite3_step(s);
    }
    endWait();
    return rc;
}

bool DatabaseImpl::followTextOrder()
{
    if (textOrder != sqlfunctions::TextOrder::Earlier)
        return false;
    // Asked at every read of such a connection: prepared once.
    int id = 0;
    try {
        const Stmt s = prepare(QStringLiteral("PRAGMA application_id"), true);
        if (sqlite3_step(s.get()) == SQLITE_ROW)
            id = sqlite3_column_int(s.get(), 0);
    } catch (const DaoError &) {
        return false;   // the statement runs into what the read itself meets
    }
    if (id != sqlfunctions::kTextOrder)
        return false;
    textOrder = sqlfunctions::TextOrder::Present;
    return true;
}

bool DatabaseImpl::holdsFileLock() const
{
    int lock = SQLITE_LOCK_NONE;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_LOCKSTATE, &lock) == SQLITE_OK && lock != SQLITE_LOCK_NONE;
}

int DatabaseImpl::step(sqlite3_stmt *s, const QString &context, bool writing)
{
    int rc = stepRaw(s, writing);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc;
    sqlite3_reset(s);
    fail(rc, context, writing);
}

void DatabaseImpl::check(int rc, const QString &context, bool writing)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(rc, context, writing);
}

void DatabaseImpl::fail(int rc, const QString &context, bool writing)
{
    const QString msg = sqliteMessage(db);
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE: case SQLITE_CONSTRAINT_PRIMARYKEY:
        raise(errDuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: {
        QString f = nameAfter(msg, QStringLiteral("failed: "));
        raise(errRequired, {f.section(QLatin1Char('.'), -1)});
    }
    case SQLITE_CONSTRAINT_CHECK: {
        QString c = nameAfter(msg, QStringLiteral("failed: "));
        if (c.startsWith(QLatin1String("azl:")))
            raise(errZeroLength, {c.mid(4)});
        raise(errFieldTooSmall);
    }
    default:
        break;
    }
    // A function of the layer failed the statement: the error it names.
    if (msg.startsWith(QLatin1String(sqlfunctions::kLayerError))) {
        const int n = msg.mid(int(qstrlen(sqlfunctions::kLayerError))).toInt();
        if (n < 3000)
            vb::SollevaErrore(n);
        raise(n);
    }
    if (engineReportsDiskFull(db, rc, writing))
        raise(errDiskFull);
    if (engineReportsDamage(db, rc))
        raise(errCannotOpen, {path});
    // A page of a file under a password whose check fails is read as zeros
    // (a long value's last page gives its bytes so), and every read after it
    // in the same read transaction fails with the engine's plain error, no
    // words of its own: damage too.
    if (encrypted && rc == SQLITE_ERROR && msg == QLatin1String(sqlite3_errstr(SQLITE_ERROR)))
        raise(errCannotOpen, {path});
    switch (rc & 0xff) {
    case SQLITE_AUTH:
        raise(errNoPermission, {lastRefused});
    case SQLITE_BUSY: case SQLITE_LOCKED:
        raiseLocked(writing ? errRecordLocked : errTableLocked, context, lockHolder());
    case SQLITE_READONLY:
        // A journal left by a station stopped in the middle of a commit,
        // still to be rolled back: the file is in use, not read-only.
        if (rc == SQLITE_READONLY_ROLLBACK)
            raiseLocked(writing ? errRecordLocked : errTableLocked, context, lockHolder());
        raise(errReadOnly);
    case SQLITE_FULL:
        // Reading, a full disk is a page that counts more than the file holds.
        raise(errCannotOpen, {path});
    case SQLITE_CANTOPEN:
        raise(errFileNotFound, {path});
    case SQLITE_CONSTRAINT:
        raise(errDuplicateKey);
    case SQLITE_RANGE:
        raise(errTooFewParameters, {QStringLiteral("1")});
    default:
        break;
    }
    if (msg.startsWith(QLatin1String("no such table")) || msg.startsWith(QLatin1String("no such view")))
        raise(errTableNotFound, {nameAfter(msg, QStringLiteral(": "))});
    // A name that names no field, read or written: a parameter the statement lacks.
    QString field;
    if (msg.startsWith(QLatin1String("no such column")))
        field = nameAfter(msg, QStringLiteral(": "));
    else if (msg.contains(QLatin1String(" has no column named ")))
        field = nameAfter(msg, QStringLiteral(" has no column named "));
    if (!field.isEmpty())
        throw DaoError(errTooFewParameters, errorDescription(errTooFewParameters, {QStringLiteral("1")}) + QStringLiteral(" (") + field
                                                + QLatin1Char(')'));
    // "table t has 6 columns but 1 values were supplied", "2 values for 1
    // columns", "all VALUES must have the same number of terms".
    if (msg.contains(QLatin1String(" values were supplied")) || msg.contains(QLatin1String(" values for "))
        || msg.contains(QLatin1String("same number of terms")))
        raise(errValueCount);
    if (msg.startsWith(QLatin1String("table")) && msg.endsWith(QLatin1String("already exists")))
        raise(errTableExists, {msg.section(QLatin1Char(' '), 1, -3)});
    // The target's own limits on a translated text's nesting.
    if (msg.contains(QLatin1String("parser stack overflow")) || msg.startsWith(QLatin1String("Expression tree is too large")))
        raise(errQueryTooComplex);
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input"))
        || msg.contains(QLatin1String("unrecognized token")))
        raise(errSyntax, {context});
    if (msg.startsWith(QLatin1String("no such function")))
        raise(errSyntax, {context});
    // SQLite refusing itself to change a table of its own, or to make one
    // under its names: as the engine refuses its own tables.
    static const QRegularExpression own(QStringLiteral("^(?:table (sqlite_.*) may not be (?:modified|altered|dropped|indexed)"
                                                       "|object name reserved for internal use: (sqlite_.*))$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = own.match(msg); m.hasMatch()) {
        noteRefused(m.captured(1) + m.captured(2));
        raise(errNoPermission, {lastRefused});
    }
    throw DaoError(3000, errorDescription(3000, {msg}));
}

const jetsql::Translation &DatabaseImpl::translate(const QString &jetSql)
{
    auto it = translations.constFind(jetSql);
    if (it != translations.constEnd())
        return it.value();
    if (translations.size() > 1000)
        translations.clear();
    jetsql::Translation t = jetsql::translate(jetSql);
    // A stored query with parameters cannot be a view: a statement that reads
    // it by name gets it as a named subquery in front.
    const QHash<QString, QString> inline_ = inlineQueries();
    if (!inline_.isEmpty() && (t.kind == jetsql::Kind::Select || t.kind == jetsql::Kind::Insert || t.kind == jetsql::Kind::SelectInto)) {
        QStringList with;
        for (auto q = inline_.constBegin(); q != inline_.constEnd(); ++q) {
            if (!t.sql.contains(quoteIdent(q.key()), Qt::CaseInsensitive))
                continue;
            jetsql::Translation inner = jetsql::translate(q.value());
            with << quoteIdent(q.key()) + QStringLiteral(" AS (") + inner.sql + QLatin1Char(')');
            if (t.parameters.isEmpty())
                t.parameters = inner.parameters;
            t.parameterCount = qMax(t.parameterCount, inner.parameterCount);
        }
        if (!with.isEmpty()) {
            t.with = QStringLiteral("WITH ") + with.join(QStringLiteral(", ")) + QLatin1Char(' ');
            t.sql = t.with + t.sql;
            if (!t.statements.isEmpty())
                t.statements[0] = t.sql;
            t.singleTable.clear();
        }
    }
    return translations.insert(jetSql, t).value();
}

const jetsql::Translation &DatabaseImpl::checkedWrite(const QString &jetSql, bool orIgnore)
{
    const QString key = (orIgnore ? QLatin1Char('1') : QLatin1Char('0')) + jetSql;
    auto it = writes.constFind(key);
    if (it != writes.constEnd())
        return it.value();
    if (writes.size() > 1000)
        writes.clear();
    const jetsql::Translation &t = translate(jetSql);
    // The types of the columns written, in order; not known for a table of
    // another file.
    QVector<int> types;
    const auto tabella = t.externalDatabase.isEmpty() ? table(t.table, false) : nullptr;
    if (tabella && !tabella->isView) {
        const QStringList &names = t.kind == jetsql::Kind::Update ? t.update.names : t.insert.columns;
        if (names.isEmpty() && t.kind == jetsql::Kind::Insert)
            for (const ColumnInfo &c : tabella->columns)
                types << c.type;
        for (const QString &n : names) {
            const int c = tabella->column(n);
            types << (c >= 0 ? tabella->columns[c].type : 0);
        }
    }
    return writes.insert(key, jetsql::checkedWrite(t, types, orIgnore)).value();
}

QString DatabaseImpl::lockHolder() const
{
    // Another connection of this process on the same file, writing or reading.
    bool thisStation = false;
    for (auto &w : workspaces())
        for (auto &d : w->databases)
            if (auto other = d.lock(); other && other.get() != this && other->db && roster && other->roster == roster)
                thisStation = thisStation || other->inTransaction() || other->holdsReadLock();
    return rosterHolder(roster.get(), thisStation);
}

bool DatabaseImpl::holdsReadLock() const
{
    for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (sqlite3_stmt_busy(s))
            return true;
    return false;
}

void DatabaseImpl::releaseLocks()
{
    for (auto it = recordsets.begin(); it != recordsets.end();) {
        if (auto r = it->lock()) {
            r->releaseLocks();
            ++it;
        } else {
            it = recordsets.erase(it);
        }
    }
}

void DatabaseImpl::openSharedRead()
{
    if (!db || sharedRead || transactionDepth > 0 || !sqlite3_get_autocommit(db))
        return;
    watchEventLoop();
    if (runKept("BEGIN"))
        sharedRead = true;
}

// A statement of the shared reads' own (begin, commit, rollback), prepared
// once and kept in the pool: a read together takes two at every end. Its
// result code; it raises nothing.
int DatabaseImpl::stepKept(const char *sql)
{
    try {
        const Stmt s = prepare(QLatin1String(sql), true);
        return sqlite3_step(s.get());
    } catch (const DaoError &) {
        return SQLITE_ERROR;
    }
}

bool DatabaseImpl::runKept(const char *sql) { return stepKept(sql) == SQLITE_DONE; }

void DatabaseImpl::endSharedRead()
{
    if (!sharedRead)
        return;
    sharedRead = false;
    if (!db)
        return;
    // What the recordsets walk is kept, as DBEngine::Idle would have done.
    releaseLocks();
    if (!sqlite3_get_autocommit(db) && !runKept("COMMIT"))
        runKept("ROLLBACK");
}

// A write that ends reads together, with no other station waiting for the
// file: it runs in the reads' transaction, which it then commits, so that
// what was read and the write are one transaction (a record's stamp after
// its load) instead of two. The engine gives the write lock at once or not at
// all to a connection that is reading; not at once, the reads end and the
// write goes on its own, waiting for the file as any write. A commit that
// cannot have the file undoes the write, which then fails as a write locked.
std::optional<int> DatabaseImpl::writeEndingSharedRead(sqlite3_stmt *s)
{
    if (!db || transactionDepth > 0 || sqlite3_get_autocommit(db) || sqlite3_column_count(s) > 0
        || rosterOthersWaiting(roster.get()))
        return std::nullopt;
    // What the recordsets walk is kept first, as at the reads' end.
    releaseLocks();
    const int rc = sqlite3_step(s);
    if ((rc & 0xff) == SQLITE_BUSY) {
        sqlite3_reset(s);   // nothing written
        return std::nullopt;
    }
    if (rc != SQLITE_DONE)
        return rc;   // the statement failed and left nothing: the reads go on
    sharedRead = false;
    const int fine = stepKept("COMMIT");
    endWait();
    if (fine == SQLITE_DONE)
        return rc;
    runKept("ROLLBACK");
    return fine;
}

void DatabaseImpl::settleStatements()
{
    for (auto it = recordsets.begin(); it != recordsets.end();) {
        if (auto r = it->lock()) {
            r->settleStatement();
            ++it;
        } else {
            it = recordsets.erase(it);
        }
    }
}

void DatabaseImpl::markWriting(bool on)
{
    if (writing != on) {
        writing = on;
        rosterWriting(roster.get(), on);
    }
}

void DatabaseImpl::endWait()
{
    if (waiting) {
        waiting = false;
        rosterWaiting(roster.get(), false);
    }
}

void DatabaseImpl::begin()
{
    if (!beginInSharedRead()) {
        letWaitersGo();
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    // The order the transaction's writes are in: no station rebuilds the
    // file while this one holds it.
    followTextOrder();
    markWriting(true);
}

// A transaction begun while reads together are open, with no other station
// waiting for the file: the reads' transaction becomes it, its write lock
// taken at once by a write that changes nothing. The file stays as the reads
// saw it (no station commits while this one reads), so what they checked
// still holds for the writes. The engine gives the write lock at once or not
// at all to a connection that is reading: not at once, the reads end and the
// transaction begins on its own, waiting for the file as any other.
bool DatabaseImpl::beginInSharedRead()
{
    if (!sharedRead || !db || sqlite3_get_autocommit(db) || writeCheck || rosterOthersWaiting(roster.get()))
        return false;
    const auto real = std::find_if(tables.cbegin(), tables.cend(), [](const std::shared_ptr<TableInfo> &t) {
        return t && !t->isView && !isSystemTable(t->name);
    });
    if (real == tables.cend())
        return false;
    // What the recordsets walk is kept first, as at the reads' end.
    releaseLocks();
    int rc = SQLITE_ERROR;
    try {
        const Stmt s = prepare(QStringLiteral("DELETE FROM ") + quoteIdent((*real)->name) + QStringLiteral(" WHERE 0"), true, true);
        rc = sqlite3_step(s.get());
    } catch (const DaoError &) {
        // A table gone since it was read: the transaction begins on its own.
    }
    int lock = SQLITE_LOCK_NONE;
    if (rc != SQLITE_DONE || sqlite3_file_control(db, "main", SQLITE_FCNTL_LOCKSTATE, &lock) != SQLITE_OK
        || lock < SQLITE_LOCK_RESERVED)
        return false;
    sharedRead = false;
    return true;
}

void DatabaseImpl::letWaitersGo()
{
    if (!rosterOthersWaiting(roster.get()))
        return;
    // A waiting station takes the file within a few of its polls once it is
    // free; one waiting for a third station does not hold this one for long.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::min(g_lockWaitMs, 50));
    do
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    while (rosterOthersWaiting(roster.get()) && std::chrono::steady_clock::now() < until);
}

void WorkspaceImpl::prune()
{
    std::erase_if(databases, [](const std::weak_ptr<DatabaseImpl> &w) {
        auto d = w.lock();
        return !d || !d->db;
    });
}

// ---------------------------------------------------------------- checks on what statements change

namespace {

const QLatin1String kSqlitePrefix("sqlite_");

// SQLite's catalogue of the file's tables, indexes and views.
bool catalogue(const QString &name)
{
    return name.compare(QLatin1String("sqlite_master"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("sqlite_temp_master"), Qt::CaseInsensitive) == 0;
}

// The actions after which SQLite writes its bookkeeping of the table in the
// same statement: the counters' table made with the first table that has a
// counter, a dropped table's counter and a dropped table's or index's
// statistics deleted, a renamed table's counter renamed.
bool definesTable(int action)
{
    switch (action) {
    case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_TABLE: case SQLITE_DROP_TABLE: case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_ALTER_TABLE: case SQLITE_DROP_INDEX: case SQLITE_DROP_TEMP_INDEX:
        return true;
    default:
        return false;
    }
}

// The engine asks about each action of a statement it compiles; the tables
// an action writes, creates, alters or drops (in the file or in one the
// statement attaches, by the statement itself or by what it sets off) are
// refused when they are the engine's own, unless the engine writes them
// itself (OwnTablesWrite), then put to the database's check while one lives.
// SQLite's bookkeeping is written by SQLite alone: in the statement that
// creates, alters or drops one of the file's other tables or drops an index,
// as that statement itself, never by a trigger.
int authorizeWrite(void *p, int action, const char *a1, const char *a2, const char *, const char *trigger)
{
    auto &db = *static_cast<DatabaseImpl *>(p);
    const char *table = nullptr;
    switch (action) {
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_TABLE: case SQLITE_DROP_TABLE: case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_CREATE_VIEW: case SQLITE_CREATE_TEMP_VIEW: case SQLITE_DROP_VIEW: case SQLITE_DROP_TEMP_VIEW:
        table = a1;
        break;
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TEMP_INDEX: case SQLITE_DROP_INDEX: case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_DROP_TRIGGER: case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_ALTER_TABLE:
        table = a2;
        break;
    default:
        return SQLITE_OK;
    }
    if (!table)
        return SQLITE_OK;
    const QString name = QString::fromUtf8(table);
    const bool system = isSystemTable(name);
    if (!system && definesTable(action) && !trigger)
        db.compilingDefinition = true;
    // What SQLite writes itself: its catalogue as the definitions change
    // (no statement may write it), its bookkeeping of the table a statement
    // defines.
    const bool bySqlite = !trigger && (catalogue(name) || (db.compilingDefinition && name.startsWith(kSqlitePrefix, Qt::CaseInsensitive)));
    const bool engineOwn = system && db.ownTablesWrites == 0 && !bySqlite;
    if (!engineOwn && !db.writeCheck)
        return SQLITE_OK;
    if (!engineOwn && db.writeCheck(name))
        return SQLITE_OK;
    db.noteRefused(name);
    return SQLITE_DENY;
}

} // namespace

void DatabaseImpl::noteRefused(const QString &table)
{
    lastRefused = table;
    if (writeCheck && !writesRefused.contains(table))
        writesRefused << table;
}

bool isSystemTable(const QString &name)
{
    return name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) || name.startsWith(kSqlitePrefix, Qt::CaseInsensitive);
}

void checkTableWrites(DatabaseImpl &db)
{
    // Every statement compiled before is compiled again, and checked, when next run.
    sqlite3_set_authorizer(db.db, authorizeWrite, &db);
}

TableWriteCheck::TableWriteCheck(const Database &db, std::function<bool(const QString &table)> allowed) : db_(db.impl())
{
    if (!db_)
        raise(errObjectInvalid);
    db_->ensureOpen();
    if (db_->writeCheck)
        raise(errInvalidOperation);
    db_->writeCheck = std::move(allowed);
    db_->writesRefused.clear();
    checkTableWrites(*db_);
}

TableWriteCheck::~TableWriteCheck()
{
    // What it allowed stays allowed: the statements compiled meanwhile stand.
    db_->writeCheck = nullptr;
}

QStringList TableWriteCheck::refused() const { return db_->writesRefused; }

// ---------------------------------------------------------------- DBEngine

Workspace DBEngine::Workspaces(int index)
{
    auto &w = workspaces();
    while (int(w.size()) <= index)
        w.push_back(std::make_shared<WorkspaceImpl>());
    return Workspace(w[size_t(index)]);
}

Database DBEngine::OpenDatabase(const QString &path, bool exclusive, bool readOnly, const QString &connect)
{
    return Workspaces(0).OpenDatabase(path, exclusive, readOnly, connect);
}

Database DBEngine::CreateDatabase(const QString &path, const QString &locale)
{
    if (QFileInfo::exists(path))
        raise(3204);
    if (!QFileInfo(path).dir().exists())
        raise(errBadPath, {path});
    int rc = SQLITE_OK;
    sqlite3 *db = openConnection(path, false, true, passwordFromConnect(locale), rc);
    if (!db)
        raise(errBadPath, {path});
    const QByteArray inizio = QByteArrayLiteral("PRAGMA user_version = 1; PRAGMA application_id = ")
                              + QByteArray::number(sqlfunctions::kTextOrder);
    rc = sqlite3_exec(db, inizio.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const bool full = engineReportsDiskFull(db, rc, true);
        sqlite3_close(db);
        QFile::remove(path);
        raise(full ? errDiskFull : errCannotOpen, {path});
    }
    sqlite3_close(db);
    return OpenDatabase(path, false, false, locale);
}

namespace {

// The file a compaction writes must not exist, in a folder that does.
void checkNewFile(const QString &dest)
{
    if (QFileInfo::exists(dest))
        raise(3204);
    if (!QFileInfo(dest).dir().exists())
        raise(errBadPath, {dest});
}

// The empty file `dest`, readable by its owner only until it has the mode
// and group of the file `source` (a group the user is not in cannot be
// given: the mode still is).
void createAsSource(const QString &source, const QString &dest)
{
    const int fd = ::open(QFile::encodeName(dest).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        raise(errBadPath, {dest});
    struct stat from = {};
    if (::stat(QFile::encodeName(source).constData(), &from) == 0) {
        (void)!::fchown(fd, uid_t(-1), from.st_gid);
        ::fchmod(fd, from.st_mode & 0666);
    }
    ::close(fd);
}

// Writes the database open on `src` into the new file `dest` (keyed by the
// password of `destLocale`), attached as "kncompact": `write` fills it inside
// one transaction, so that the new file is written and flushed once, not
// table by table. A failure leaves no `dest` behind.
void writeInto(DatabaseImpl &src, const QString &dest, const QString &destLocale, const std::function<void()> &write)
{
    checkNewFile(dest);
    // The new file takes the engine's own tables with the others.
    const OwnTablesWrite own(src);
    if (!sqlite3_get_autocommit(src.db))
        raise(errInvalidOperation);
    src.releaseLocks();
    try {
        // The connection may not create files: the new one starts empty,
        // with the mode and group of the file whose rows it takes, so that
        // from its first byte nobody reads it who may not read them.
        createAsSource(src.path, dest);
        Stmt attach = src.prepare(QStringLiteral("ATTACH DATABASE ? AS kncompact KEY ?"), false);
        QByteArray d = QFile::encodeName(dest), k = passwordFromConnect(destLocale).toUtf8();
        sqlite3_bind_text(attach.get(), 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach.get(), 2, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        src.step(attach.get(), dest, true);
        attach = Stmt();
        int version = 1;
        {
            Stmt v = src.prepare(QStringLiteral("PRAGMA main.user_version"), false);
            if (src.step(v.get(), src.path, false) == SQLITE_ROW)
                version = sqlite3_column_int(v.get(), 0);
        }
        try {
            src.exec(QStringLiteral("BEGIN"));
            write();
            src.exec(QStringLiteral("PRAGMA kncompact.user_version = %1").arg(version));
            // Its indexes were built just now, in the order the connection
            // compares in: the present one, or the earlier one of a file this
            // station may not rebuild (the new file's first station that may
            // write it rebuilds it).
            const bool presente = src.textOrder == sqlfunctions::TextOrder::Present;
            src.exec(QStringLiteral("PRAGMA kncompact.application_id = %1").arg(presente ? sqlfunctions::kTextOrder : 0));
            src.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(src.db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_exec(src.db, "DETACH DATABASE kncompact", nullptr, nullptr, nullptr);
            throw;
        }
        src.exec(QStringLiteral("DETACH DATABASE kncompact"));
    } catch (...) {
        QFile::remove(dest);
        QFile::remove(dest + QStringLiteral("-journal"));
        throw;
    }
}

// Exports the database open on `src` into the new file `dest`: the engine's
// own export, which copies each table and each index page by page.
void exportInto(DatabaseImpl &src, const QString &dest, const QString &destLocale)
{
    writeInto(src, dest, destLocale, [&src] {
        // The export runs statements of its own with the statement count
        // off, which this engine's version does not do cleanly: off here too,
        // and on again afterwards for a connection the caller goes on using.
        sqlite3_trace_v2(src.db, 0, nullptr, nullptr);
        struct ContaDiNuovo {
            sqlite3 *db;
            ~ContaDiNuovo() { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr); }
        } contaDiNuovo{src.db};
        src.exec(QStringLiteral("SELECT sqlcipher_export('kncompact')"));
    });
}

// Writes the database open on `src` into the new file `dest` from the rows
// of its tables alone, each table read through its own pages and never
// through an index: the tables, their rows with their row numbers and the
// numbering of their counters, then every index made anew from the rows, the
// views and triggers as they are. As the export, the rows are taken as
// stored, whatever checks were added since.
void rebuildInto(DatabaseImpl &src, const QString &dest, const QString &destLocale)
{
    writeInto(src, dest, destLocale, [&src] {
        const auto run = [&src](const QString &sql) {
            Stmt s = src.prepare(sql, false, true);
            while (src.step(s.get(), src.path, true) == SQLITE_ROW) {
            }
        };
        const auto text = [](sqlite3_stmt *s, int i) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i))); };
        QList<std::pair<QString, QString>> tables;   // name, definition
        QStringList indexes;
        bool sequence = false;
        {
            Stmt s = src.prepare(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE sql NOT NULL ORDER BY rowid"), false);
            while (src.step(s.get(), src.path, false) == SQLITE_ROW) {
                const QString type = text(s.get(), 0), name = text(s.get(), 1);
                if (name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0)
                    sequence = true;
                else if (type == QLatin1String("table") && !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                    tables.append({name, text(s.get(), 2)});
                else if (type == QLatin1String("index"))
                    indexes << text(s.get(), 2);
            }
        }
        run(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        struct ChecksBack {
            sqlite3 *db;
            ~ChecksBack() { sqlite3_exec(db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr); }
        } checksBack{src.db};
        for (const auto &[table, sql] : tables) {
            QStringList columns{QStringLiteral("rowid")};
            {
                Stmt c = src.prepare(QStringLiteral("PRAGMA main.table_info(") + quoteIdent(table) + QLatin1Char(')'), false);
                while (src.step(c.get(), src.path, false) == SQLITE_ROW)
                    columns << quoteIdent(text(c.get(), 1));
            }
            // After "CREATE TABLE ", as the engine keeps every definition.
            run(QStringLiteral("CREATE TABLE kncompact.") + sql.mid(13));
            // With a list of columns the rows go one by one, read in the
            // order of the table's own pages, keeping their row numbers.
            const QString list = columns.join(QStringLiteral(", "));
            run(QStringLiteral("INSERT INTO kncompact.%1 (%2) SELECT %2 FROM main.%1 NOT INDEXED").arg(quoteIdent(table), list));
        }
        if (sequence) {
            run(QStringLiteral("DELETE FROM kncompact.sqlite_sequence"));
            run(QStringLiteral("INSERT INTO kncompact.sqlite_sequence SELECT * FROM main.sqlite_sequence"));
        }
        for (const QString &sql : indexes) {
            const bool unique = sql.startsWith(QLatin1String("CREATE UNIQUE INDEX "), Qt::CaseInsensitive);
            run((unique ? QStringLiteral("CREATE UNIQUE INDEX kncompact.") : QStringLiteral("CREATE INDEX kncompact."))
                + sql.mid(unique ? 20 : 13));
        }
        // Views and triggers have no pages of their own: their definitions.
        run(QStringLiteral("PRAGMA writable_schema = ON"));
        struct SchemaBack {
            sqlite3 *db;
            ~SchemaBack() { sqlite3_exec(db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr); }
        } schemaBack{src.db};
        run(QStringLiteral("INSERT INTO kncompact.sqlite_master SELECT type, name, tbl_name, rootpage, sql FROM main.sqlite_master "
                           "WHERE type = 'view' OR type = 'trigger' OR (type = 'table' AND rootpage = 0)"));
    });
}

} // namespace

void DBEngine::CompactDatabase(const QString &source, const QString &dest, const QString &destLocale, int,
                               const QString &sourceConnect)
{
    checkNewFile(dest);
    auto src = std::make_shared<DatabaseImpl>();
    src->path = source;
    src->roster = rosterJoin(source, true);   // nobody else may have it open
    connectFile(*src, false, passwordFromConnect(sourceConnect));
    try {
        exportInto(*src, dest, destLocale);
    } catch (...) {
        src->close();
        throw;
    }
    src->close();
}

void DBEngine::Idle(int action)
{
    if (!(action & dbFreeLocks) && action != 0)
        return;
    // Inside a transaction the read locks are the transaction's until it
    // ends: releasing frees nothing, and what the recordsets walk is kept.
    for (auto &w : workspaces())
        for (auto &d : w->databases)
            if (auto db = d.lock())
                if (db->db && !db->inTransaction())
                    db->releaseLocks();
}

void DBEngine::releaseBeforeEvents() { releaseBeforeWait(); }

quint64 DBEngine::statementsPrepared() { return g_statementsPrepared.load(std::memory_order_relaxed); }

quint64 DBEngine::keysDerived() { return g_keysDerived.load(std::memory_order_relaxed); }

void DBEngine::setLockWait(int ms)
{
    g_lockWaitMs = ms;
}

int DBEngine::lockWait() { return g_lockWaitMs; }

quint64 DBEngine::statementsRun() { return g_statementsRun.load(std::memory_order_relaxed); }

QString passwordFromConnect(const QString &connect)
{
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*PWD\\s*=(.*)$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto m = re.match(connect);
    return m.hasMatch() ? m.captured(1) : QString();
}

// ---------------------------------------------------------------- ReadTogether

ReadTogether::ReadTogether(const Database &db) : d_(db.impl())
{
    // A database not open reads nothing: its first read raises the error.
    if (d_)
        ++d_->readsTogether;
}

ReadTogether::~ReadTogether()
{
    if (d_ && --d_->readsTogether == 0)
        d_->endSharedRead();
}

// ---------------------------------------------------------------- Workspace

Workspace::Workspace() = default;

Database Workspace::OpenDatabase(const QString &path, bool exclusive, bool readOnly, const QString &connect)
{
    if (!d_)
        raise(errObjectInvalid);
    auto db = std::make_shared<DatabaseImpl>();
    db->path = path;
    db->connect = connect;
    db->readOnly = readOnly;
    db->exclusive = exclusive;
    db->workspace = d_;
    if (QFileInfo(path).isFile())
        db->roster = rosterJoin(path, exclusive);
    connectFile(*db, readOnly, passwordFromConnect(connect));
    watchEventLoop();
    d_->prune();
    // A database opened for reading only takes no part in the workspace's
    // transactions: it has nothing to commit, and holding its file would
    // keep other stations from writing it.
    if (d_->depth > 0 && !readOnly) {
        // Joining a running transaction.
        db->begin();
        for (int i = 1; i < d_->depth; ++i)
            db->exec(QStringLiteral("SAVEPOINT kn%1").arg(i));
        db->transactionDepth = d_->depth;
    }
    d_->databases.push_back(db);
    return Database(db);
}

void Workspace::BeginTrans()
{
    if (!d_)
        raise(errObjectInvalid);
    d_->prune();
    const int level = d_->depth;
    std::vector<std::shared_ptr<DatabaseImpl>> done;
    try {
        for (auto &w : d_->databases) {
            auto db = w.lock();
            if (!db || !db->db || db->readOnly)
                continue;
            if (level == 0) {
                db->begin();
            } else {
                db->exec(QStringLiteral("SAVEPOINT kn%1").arg(level));
            }
            db->transactionDepth = level + 1;
            done.push_back(db);
        }
    } catch (...) {
        for (auto &db : done) {
            try {
                db->exec(level == 0 ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO kn%1; RELEASE kn%1").arg(level));
            } catch (...) {
            }
            if (level == 0)
                db->markWriting(false);
            db->transactionDepth = level;
        }
        throw;
    }
    d_->depth = level + 1;
    for (auto &db : done)
        db->settleStatements();
    DBEngine::Idle(dbFreeLocks);
}

namespace {

// Ends the innermost transaction level on every database of the workspace.
void endTransaction(WorkspaceImpl &ws, bool commit)
{
    if (ws.depth == 0)
        raise(errCommitWithoutBegin);
    const int level = ws.depth - 1;
    ws.prune();
    if (!commit)
        ws.depth = level;
    for (auto &w : ws.databases) {
        auto db = w.lock();
        if (!db || !db->db || db->transactionDepth <= level)
            continue;
        // Committing an inner level the locks stay the transaction's.
        if (level == 0 || !commit)
            db->releaseLocks();
        if (commit)
            db->exec(level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kn%1").arg(level));
        else if (!sqlite3_get_autocommit(db->db))
            db->exec(level == 0 ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO kn%1; RELEASE kn%1").arg(level));
        // else the engine has rolled the whole transaction back already (a
        // write that failed on a full disk): nothing is left to take back,
        // and the error that ended it is the one reported.
        db->transactionDepth = level;
        if (level == 0)
            db->markWriting(false);
        if (!commit)
            db->forgetSchema();
    }
    ws.depth = level;
}

} // namespace

void Workspace::CommitTrans(int)
{
    if (!d_)
        raise(errObjectInvalid);
    endTransaction(*d_, true);
}

void Workspace::Rollback()
{
    if (!d_)
        raise(errObjectInvalid);
    endTransaction(*d_, false);
}

int Workspace::transactionLevel() const { return d_ ? d_->depth : 0; }

void Workspace::Close()
{
    if (!d_)
        return;
    for (auto &w : d_->databases)
        if (auto db = w.lock())
            db->close();
    d_->databases.clear();
    d_->depth = 0;
}

// ---------------------------------------------------------------- Database

Database::Database() = default;

bool Database::isOpen() const { return d_ && d_->db; }
QString Database::Name() const { return d_ ? d_->path : QString(); }
bool Database::Encrypted() const { return d_ && d_->encrypted; }
QString Database::Connect() const { return d_ ? d_->connect : QString(); }
long Database::RecordsAffected() const { return d_ ? d_->recordsAffected : 0; }

void Database::Close()
{
    if (d_)
        d_->close();
}

namespace {

// Before the whole file is read in one read transaction of its own: the
// database open, no transaction of this connection under way (3219), reads
// together ended and the statements' read locks let go.
void readsTheWholeFile(const std::shared_ptr<DatabaseImpl> &d)
{
    if (!d)
        raise(errObjectInvalid);
    d->ensureOpen();
    d->endSharedRead();
    if (d->transactionDepth > 0 || !sqlite3_get_autocommit(d->db))
        raise(errInvalidOperation);
    d->releaseLocks();
}

} // namespace

void Database::ReadFile(const std::function<void(const char *data, qint64 size)> &sink)
{
    readsTheWholeFile(d_);
    d_->exec(QStringLiteral("BEGIN"));
    try {
        // The first read takes the shared lock, kept until the end of the transaction.
        Stmt first = d_->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"), false);
        d_->step(first.get(), d_->path, false);
        first = Stmt();
        // The bytes are read through the engine's own descriptor of the file:
        // closing another descriptor would drop the process's locks on it.
        sqlite3_file *file = nullptr;
        d_->check(sqlite3_file_control(d_->db, "main", SQLITE_FCNTL_FILE_POINTER, &file), d_->path, false);
        if (!file || !file->pMethods)
            raise(errInvalidOperation);
        sqlite3_int64 size = 0;
        d_->check(file->pMethods->xFileSize(file, &size), d_->path, false);
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        for (sqlite3_int64 at = 0; at < size;) {
            const int n = int(qMin<sqlite3_int64>(buffer.size(), size - at));
            d_->check(file->pMethods->xRead(file, buffer.data(), n, at), d_->path, false);
            sink(buffer.constData(), n);
            at += n;
        }
        d_->exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(d_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::ReadWhole()
{
    readsTheWholeFile(d_);
    // The engine's own walk of the file: each page read and its cells
    // checked. A damaged page is mostly a line of the answer, and only at
    // times an error of the statement; either is damage. What an index holds
    // is not compared with its table: a rebuild makes it anew.
    Stmt s = d_->prepare(QStringLiteral("PRAGMA quick_check"), false);
    bool sound = true;
    while (d_->step(s.get(), d_->path, false) == SQLITE_ROW) {
        const char *line = reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0));
        if (!line || std::strcmp(line, "ok") != 0)
            sound = false;
    }
    if (!sound)
        raise(errCannotOpen, {d_->path});
}

void Database::ReadOwnTables()
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    const auto text = [](sqlite3_stmt *s, int i) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i))); };
    const auto readAll = [this](const QString &sql) {
        Stmt s = d_->prepare(sql, false);
        while (d_->step(s.get(), d_->path, false) == SQLITE_ROW) {
        }
    };
    // The schema is read whole when the first statement is compiled: this one.
    struct Own {
        bool table;
        QString name, tableName;
    };
    QList<Own> own;
    {
        Stmt s = d_->prepare(QStringLiteral("SELECT type, name, tbl_name FROM main.sqlite_master WHERE type IN ('table', 'index') ORDER BY rowid"),
                             false);
        while (d_->step(s.get(), d_->path, false) == SQLITE_ROW) {
            const QString table = text(s.get(), 2);
            if (isSystemTable(table) && !table.startsWith(kSqlitePrefix, Qt::CaseInsensitive))
                own.append({text(s.get(), 0) == QLatin1String("table"), text(s.get(), 1), table});
        }
    }
    for (const Own &o : std::as_const(own)) {
        if (o.table) {
            // Every row, every value: the table's pages and those its longer values go on to.
            readAll(QStringLiteral("SELECT * FROM main.") + quoteIdent(o.name));
            continue;
        }
        // An index walked whole in its own order, each of its keys leading to
        // its row: a page of either that lost what it held (which a walk of
        // its own may read as rows of noise) leaves a key without its row.
        QStringList order;
        {
            Stmt c = d_->prepare(QStringLiteral("PRAGMA main.index_xinfo(") + quoteIdent(o.name) + QLatin1Char(')'), false);
            while (d_->step(c.get(), d_->path, false) == SQLITE_ROW)
                if (sqlite3_column_int(c.get(), 5) != 0 && sqlite3_column_int(c.get(), 1) >= 0)
                    order << quoteIdent(text(c.get(), 2)) + QStringLiteral(" COLLATE ") + text(c.get(), 4)
                                 + (sqlite3_column_int(c.get(), 3) ? QStringLiteral(" DESC") : QString());
        }
        if (!order.isEmpty())
            readAll(QStringLiteral("SELECT * FROM main.%1 INDEXED BY %2 ORDER BY %3")
                        .arg(quoteIdent(o.tableName), quoteIdent(o.name), order.join(QStringLiteral(", "))));
    }
}

// ---------------------------------------------------------------- the whole file in steps

struct WholeReadProgress::State {
    bool done = false;
    QString object;               // the table or index being read; empty before the first
    bool positioned = false;      // a row or key of it has been read
    qint64 rowid = 0;             // the row number read last (of the key, for an index)
    std::vector<sqlite3_value *> key;   // the index's key read last, as the file holds it
    qint64 read = 0;              // rows and keys read so far
    State() = default;
    State(const State &) = delete;
    State &operator=(const State &) = delete;
    ~State() { clearKey(); }
    void clearKey()
    {
        for (sqlite3_value *v : key)
            sqlite3_value_free(v);
        key.clear();
    }
    // The read goes on in `name`: from its beginning when it is another one.
    void in(const QString &name)
    {
        if (name == object)
            return;
        object = name;
        positioned = false;
        rowid = 0;
        clearKey();
    }
};

WholeReadProgress::WholeReadProgress() : d_(std::make_shared<State>()) {}
bool WholeReadProgress::Done() const { return d_->done; }
qint64 WholeReadProgress::Read() const { return d_->read; }
QString WholeReadProgress::Object() const { return d_->object; }

namespace {

// One step of the read: the connection, where the read stands, and when the step ends.
struct WholeReadStep {
    DatabaseImpl &db;
    WholeReadProgress::State &at;
    std::chrono::steady_clock::time_point end;
    bool over() const { return std::chrono::steady_clock::now() >= end; }
};

QString columnText(sqlite3_stmt *s, int i) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i))); }

// A column declared so compares its values as texts (the engine's rule for
// the type names that make a text column).
bool textColumn(const QString &declared)
{
    const QString t = declared.toUpper();
    return !t.contains(QLatin1String("INT"))
           && (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")));
}

// The table from the row after the one read last, every value of every row,
// in the order of the row numbers: false when the step ended first.
bool readTableOn(WholeReadStep &w, const QString &name)
{
    Stmt s = w.db.prepare(QStringLiteral("SELECT rowid, * FROM main.") + quoteIdent(name) + QStringLiteral(" NOT INDEXED")
                              + (w.at.positioned ? QStringLiteral(" WHERE rowid > ?1") : QString()) + QStringLiteral(" ORDER BY rowid"),
                          false);
    if (w.at.positioned)
        sqlite3_bind_int64(s.get(), 1, w.at.rowid);
    while (w.db.step(s.get(), w.db.path, false) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(s.get(), 0);
        // A sound table gives its rows in the order of their numbers.
        if (w.at.positioned && rowid <= w.at.rowid)
            raise(errCannotOpen, {w.db.path});
        w.at.rowid = rowid;
        w.at.positioned = true;
        ++w.at.read;
        if (w.over())
            return false;
    }
    return true;
}

// The index of `table` from the key after the one read last, in the index's
// own order, each key whole: false when the step ended first. An index on
// expressions (none of the program's) is passed over.
bool readIndexOn(WholeReadStep &w, const QString &name, const QString &table)
{
    struct KeyColumn {
        QString name, compared;   // the column, and as the index compares it
        bool descending, text;
        bool notNull;             // declared so: it holds no NULL
    };
    QList<KeyColumn> key;
    {
        QHash<int, std::pair<QString, bool>> declared;   // the type, and NOT NULL
        Stmt t = w.db.prepare(QStringLiteral("PRAGMA main.table_info(") + quoteIdent(table) + QLatin1Char(')'), false);
        while (w.db.step(t.get(), w.db.path, false) == SQLITE_ROW)
            declared.insert(sqlite3_column_int(t.get(), 0), {columnText(t.get(), 2), sqlite3_column_int(t.get(), 3) != 0});
        Stmt c = w.db.prepare(QStringLiteral("PRAGMA main.index_xinfo(") + quoteIdent(name) + QLatin1Char(')'), false);
        while (w.db.step(c.get(), w.db.path, false) == SQLITE_ROW) {
            if (sqlite3_column_int(c.get(), 5) == 0)
                continue;
            // A part of the key that is no column (an index on expressions,
            // which no file of the program holds) cannot be walked by its
            // columns: the read cannot go on, and does not end as if it had
            // read the index.
            const int cid = sqlite3_column_int(c.get(), 1);
            if (cid < 0)
                throw DaoError(3000, errorDescription(3000, {QStringLiteral("index on expressions: ") + name}));
            const QString column = quoteIdent(columnText(c.get(), 2));
            const auto &[type, notNull] = declared.value(cid);
            key.append({column, column + QStringLiteral(" COLLATE ") + columnText(c.get(), 4), sqlite3_column_int(c.get(), 3) != 0,
                        textColumn(type), notNull});
        }
    }
    if (key.isEmpty())
        throw DaoError(3000, errorDescription(3000, {QStringLiteral("index without columns: ") + name}));
    const int n = int(key.size());
    if (w.at.positioned && int(w.at.key.size()) != n) {
        // Another index under the same name: from its beginning.
        w.at.positioned = false;
        w.at.clearKey();
    }
    QStringList columns;
    for (const KeyColumn &k : std::as_const(key))
        columns << k.name;
    const QString select = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(", rowid FROM main.")
                           + quoteIdent(table) + QStringLiteral(" INDEXED BY ") + quoteIdent(name);
    // The keys a statement gives, walked until the step ends; `bound`: the
    // parts of the key read last it takes, in order (-1: the row number).
    // Each statement names a part of the key that the index compares first,
    // so that the engine walks the index for it whatever its size beside the
    // table's (the index's own order alone is compiled only for an index it
    // finds smaller to read than its table: "no query solution" otherwise),
    // and seeks where the walk goes on rather than passing every key before
    // it: never "IS NULL" on a part declared NOT NULL, which the engine
    // takes for no seek, reading the whole index for nothing within a step.
    const auto walk = [&](const QStringList &where, const QList<int> &bound) {
        Stmt s = w.db.prepare(select + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")), false);
        for (int b = 0; b < bound.size(); ++b) {
            if (bound[b] < 0)
                sqlite3_bind_int64(s.get(), b + 1, w.at.rowid);
            else
                sqlite3_bind_value(s.get(), b + 1, w.at.key[size_t(bound[b])]);
        }
        while (w.db.step(s.get(), w.db.path, false) == SQLITE_ROW) {
            ++w.at.read;
            if (!w.over())
                continue;
            w.at.clearKey();
            for (int i = 0; i < n; ++i)
                w.at.key.push_back(sqlite3_value_dup(sqlite3_column_value(s.get(), i)));
            w.at.rowid = sqlite3_column_int64(s.get(), n);
            w.at.positioned = true;
            return false;
        }
        return true;
    };
    // Every value a part of the key may hold but NULL: any text (a column of
    // text holds no numbers), or anything from the least number on.
    const auto anyValue = [&](int j) { return key[j].compared + (key[j].text ? QStringLiteral(" >= ''") : QStringLiteral(" >= -1e999")); };
    if (!w.at.positioned) {
        // From the first key: those without the first part, then those with
        // it (NULL comes first in an ascending part, last in a descending one).
        const QString none = key[0].compared + QStringLiteral(" IS NULL");
        const QStringList conditions = key[0].notNull      ? QStringList{anyValue(0)}
                                       : key[0].descending ? QStringList{anyValue(0), none}
                                                           : QStringList{none, anyValue(0)};
        for (const QString &condition : conditions)
            if (!walk({condition}, {}))
                return false;
        return true;
    }
    // What follows the key read last, in the index's order: the same key with
    // a higher row number; then, for each part of the key from the last, the
    // keys with the parts before it the same and a part that comes after it
    // (NULL comes first in an ascending part, last in a descending one).
    for (int j = n; j >= 0; --j) {
        QStringList same;
        QList<int> bound;
        for (int i = 0; i < j; ++i) {
            same << key[i].compared + QStringLiteral(" IS ?");
            bound << i;
        }
        QList<std::pair<QString, QList<int>>> after;
        if (j == n) {
            after.append({QStringLiteral("rowid > ?"), {-1}});
        } else if (sqlite3_value_type(w.at.key[size_t(j)]) != SQLITE_NULL) {
            after.append({key[j].compared + (key[j].descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?")), {j}});
            if (key[j].descending && !key[j].notNull)
                after.append({key[j].compared + QStringLiteral(" IS NULL"), {}});
        } else if (!key[j].descending) {
            after.append({anyValue(j), {}});
        }
        for (const auto &[condition, parts] : std::as_const(after))
            if (!walk(same + QStringList{condition}, bound + parts))
                return false;
    }
    return true;
}

// The file's definitions read from the file and compiled anew, as the
// opening compiles them: the file attached to the connection a second time,
// under a name of its own (its pages read afresh, its key the connection's),
// then let go. A definition whose text a damaged page has spoiled where no
// read of the page can tell (noise on the last page of a long one, in a file
// without a password) no longer compiles: damage (3049), as at the opening.
void compileSchemaAnew(DatabaseImpl &d)
{
    sqlite3_stmt *s = nullptr;
    const QByteArray file = QFile::encodeName(d.path);
    d.check(d.compile("ATTACH DATABASE ?1 AS knlettura", -1, &s, nullptr), d.path, false);
    sqlite3_bind_text(s, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    d.endWait();
    // A page of the definitions that the disk gives no data back for: the
    // attach says only that it could not open the file; raised as a read
    // of any other page raises it (isDiskIoError).
    if ((rc & 0xff) == SQLITE_IOERR && !isDiskFull(sqlite3_system_errno(d.db)))
        raise(3000, {QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR))});
    if (rc != SQLITE_DONE)
        d.fail(rc, d.path, false);
    d.check(sqlite3_exec(d.db, "DETACH DATABASE knlettura", nullptr, nullptr, nullptr), d.path, false);
}

} // namespace

bool Database::ReadWholeStep(WholeReadProgress &progress, int milliseconds)
{
    readsTheWholeFile(d_);
    WholeReadProgress::State &at = *progress.d_;
    if (at.done)
        return true;
    WholeReadStep w{*d_, at, std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)};
    // Every page the step reads is read from the file. The connection keeps
    // the pages it has read, and takes them as they are while no station
    // commits; a page spoiled on the disk since (the file's schema, read
    // whole when the file was opened, or a page a window has read) would be
    // read as it was.
    sqlite3_db_release_memory(d_->db);
    // The file's schema, at the beginning of the read: compiled anew from the file.
    if (at.object.isEmpty())
        compileSchemaAnew(*d_);
    d_->exec(QStringLiteral("BEGIN"));
    // A page that counts more than the file holds (where a damaged page says
    // that a long value goes on) would read as a page of zeros: no page past
    // the file's end is read while the step lasts (SQLITE_FULL: damage). The
    // connection's limit as it was afterwards.
    const auto pageLimit = [this](const QString &pragma) {
        Stmt s = d_->prepare(QStringLiteral("PRAGMA main.max_page_count") + pragma, false);
        return d_->step(s.get(), d_->path, false) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : 0;
    };
    qint64 limit = 0;
    const auto restoreLimit = [&] {
        if (limit > 0)
            sqlite3_exec(d_->db, QByteArray("PRAGMA main.max_page_count = " + QByteArray::number(limit)).constData(), nullptr, nullptr, nullptr);
    };
    try {
        limit = pageLimit({});
        pageLimit(QStringLiteral(" = 1"));   // never below the pages the file holds: just those
        // The tables and indexes the file holds now, the file's schema first,
        // then in the order of their names.
        struct Object {
            QString name, table;
            bool index;
        };
        QList<Object> objects;
        {
            Stmt s = d_->prepare(
                QStringLiteral("SELECT type, name, tbl_name FROM main.sqlite_master WHERE type IN ('table', 'index') AND rootpage > 0"), false);
            while (d_->step(s.get(), d_->path, false) == SQLITE_ROW)
                objects.append({columnText(s.get(), 1), columnText(s.get(), 2), columnText(s.get(), 0) == QLatin1String("index")});
        }
        const auto before = [](const QString &a, const QString &b) {
            const QString la = a.toLower(), lb = b.toLower();
            return la < lb || (la == lb && a < b);
        };
        std::sort(objects.begin(), objects.end(), [&](const Object &a, const Object &b) { return before(a.name, b.name); });
        objects.prepend({QStringLiteral("sqlite_master"), QStringLiteral("sqlite_master"), false});
        // On from the one being read, or from the first after it when it is gone.
        qsizetype i = 0;
        if (!at.object.isEmpty() && at.object != objects[0].name)
            for (i = 1; i < objects.size() && before(objects[i].name, at.object); ++i) {
            }
        bool finished = true;
        for (; i < objects.size() && finished; ++i) {
            at.in(objects[i].name);
            finished = objects[i].index ? readIndexOn(w, objects[i].name, objects[i].table) : readTableOn(w, objects[i].name);
            if (finished && i + 1 < objects.size())
                at.in(objects[i + 1].name);
        }
        // A page of a file under a password that did not decrypt shows in
        // the next read of the same transaction: one more, before it ends.
        {
            Stmt s = d_->prepare(QStringLiteral("SELECT 1 FROM main.sqlite_master LIMIT 1"), false);
            d_->step(s.get(), d_->path, false);
        }
        at.done = finished;
        restoreLimit();
        d_->exec(QStringLiteral("COMMIT"));
    } catch (...) {
        restoreLimit();
        sqlite3_exec(d_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return at.done;
}

void Database::CompactInto(const QString &dest, const QString &destLocale)
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    exportInto(*d_, dest, destLocale);
}

void Database::RebuildInto(const QString &dest, const QString &destLocale)
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    rebuildInto(*d_, dest, destLocale);
}

void Database::SetPrivateWorkFile()
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    d_->endSharedRead();
    if (d_->inTransaction())
        raise(errInvalidOperation);
    d_->exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    d_->exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

} // namespace dao
