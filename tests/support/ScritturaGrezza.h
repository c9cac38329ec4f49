#pragma once
// A statement run on the active company file straight through the
// underlying engine, past the engine layer's checks: a file written before
// statements were checked may hold what it stores (an amount beyond its
// range). Text is compared with BINARY: the layer's collation is not there.
#include "Contesto.h"
#include <sqlcipher/sqlite3.h>

inline bool ScriviSenzaControlli(const char *sql)
{
    sqlite3 *db = nullptr;
    const QByteArray file = FunzioniComuni::Contesto().FileArchivioAzienda.toUtf8();
    bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) > 0;
    sqlite3_close(db);
    return ok;
}
