#pragma once
// A database file as a station that died in the middle of a transaction
// leaves it: some pages already rewritten, and beside it the journal that
// holds them as they were (the engine rolls it back at the next open).
#include "support/Processo.h"
#include <QFile>
#include <QString>
#include "sqlfunctions.h"
#include <sqlcipher/sqlite3.h>

namespace giornale {

inline bool esegui(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Adds to an unprotected database file a table "Zavorra" of 3,000 rows of
// 1,000 zero bytes each.
inline bool aggiungiZavorra(const QString &file)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && esegui(db, "CREATE TABLE Zavorra (n INTEGER PRIMARY KEY, t BLOB)")
              && esegui(db, "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 3000) "
                            "INSERT INTO Zavorra SELECT n, zeroblob(1000) FROM k");
    sqlite3_close(db);
    return ok;
}

// A process opens the file, rewrites every row of "Zavorra" in one
// transaction with a page cache too small to hold it (so pages reach the
// file) and dies before committing.
inline bool lasciaGiornaleCaldo(const QString &file)
{
    const int r = inAltroProcesso([&] {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || !esegui(db, "PRAGMA cache_size = 10") || !esegui(db, "BEGIN")
            || !esegui(db, "UPDATE Zavorra SET t = randomblob(1000)"))
            return 1;
        finisceQui();
    });
    return r == 128 + SIGKILL && QFile::exists(file + QStringLiteral("-journal"));
}

// The rows of "Zavorra" as they were committed (zero bytes), read without
// touching the file or a journal beside it; -1 when they cannot be read.
inline int righeIntatte(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *s = nullptr;
    int n = -1;
    const QByteArray uri = "file:" + QFile::encodeName(file) + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT count(*) FROM Zavorra WHERE t = zeroblob(1000)", -1, &s, nullptr) == SQLITE_OK
        && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// "ok" when the engine's own check finds the file sound (read as it is, with
// its password).
inline QString controllo(const QString &file, const QString &password = {})
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *s = nullptr;
    QString r = QStringLiteral("illeggibile");
    const QByteArray uri = "file:" + QFile::encodeName(file) + "?immutable=1";
    QString chiave = password;
    const QByteArray pragma = "PRAGMA key = '" + chiave.replace(QLatin1Char('\''), QStringLiteral("''")).toUtf8() + "'";
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK
        && (password.isEmpty() || esegui(db, pragma.constData()))
        && (dao::sqlfunctions::registerAll(db), true)
        && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return r;
}

} // namespace giornale
