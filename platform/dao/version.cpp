// The engine's and the files' versions, as the about box shows them, and
// the version of a file's data, which tells whether another connection changed it.
#include "dao.h"
#include "daoimpl.h"

namespace dao {

QString DBEngine::Version()
{
    QString cipher;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            cipher = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).section(QLatin1Char(' '), 0, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    const QString core = QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
    return cipher.isEmpty() ? core : QStringLiteral("SQLCipher ") + cipher + QStringLiteral(" / ") + core;
}

QString Database::Version() const
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    Stmt st = d_->prepare(QStringLiteral("PRAGMA user_version"), false);
    int v = 0;
    if (sqlite3_step(st.get()) == SQLITE_ROW)
        v = sqlite3_column_int(st.get(), 0);
    return QString::number(v) + QStringLiteral(".0");
}

qint64 Database::DataVersion() const
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    // Asked at every read that relies on an earlier one: prepared once.
    Stmt st = d_->prepare(QStringLiteral("PRAGMA data_version"), true);
    qint64 v = 0;
    if (d_->step(st.get(), d_->path, false) == SQLITE_ROW)
        v = sqlite3_column_int64(st.get(), 0);
    return v;
}

} // namespace dao
