#pragma once
// What every connection gets registered: the text collation (no letter case,
// no trailing blanks), the engine's LIKE and the engine's functions.
struct sqlite3;
#include <QByteArray>

namespace dao::sqlfunctions {

void registerAll(sqlite3 *db);

// Collation: <0, 0, >0 (UTF-8 input, not necessarily NUL-terminated).
int compareText(const char *a, int na, const char *b, int nb);

} // namespace dao::sqlfunctions
