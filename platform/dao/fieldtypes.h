#pragma once
// How the engine's field types are declared in the file, and how the names of
// objects are written in the target dialect. Shared by the engine and the SQL
// translation.
#include <QString>

namespace dao {

// The declared column type for a field type and width: "TEXT(6)", "LONGTEXT",
// "TINYINT", "SMALLINT", "INT", "FLOAT", "DOUBLE", "CURRENCY", "DATETIME",
// "BIT", "BLOB(n)", "LONGBLOB"; a counter is declared "INTEGER" and is the
// table's row id (PRIMARY KEY AUTOINCREMENT).
QString declaredType(int daoType, int size, bool counter = false);

struct ParsedType {
    int type = 10;       // dbText
    int size = 255;
    bool counter = false;
    bool known = false;  // the declared text was one of ours or of the engine's DDL words
};
// Reads one of our declared types, or a type word of the engine's DDL
// ("TEXT(10)", "VARCHAR", "MEMO", "SHORT", "LONG", "INTEGER", "SINGLE",
// "DOUBLE", "CURRENCY", "DATETIME", "YESNO", "COUNTER", "AUTOINCREMENT", ...).
// `ddl` selects the engine's meaning of "INTEGER" (32 bits) over ours (counter).
ParsedType parseDeclaredType(const QString &declared, bool ddl = false);

// Width of a field type when it has no declared width (Jet's Field.Size).
int defaultSize(int daoType);

// A number as a Single field keeps it: the decimal it shows, to the seven
// significant digits a Single holds. 18.7 is kept and read back as the double
// 18.7, never as the binary fraction 18.7000007629...; 0.285 as 0.285, so
// that its halves round as the user sees them. Every Single that crosses the
// engine (a field written or read, CSng in a statement) is this value.
double singleValue(double d);

// Whether a field type holds text (compared without case and trailing blanks).
inline bool isTextType(int daoType) { return daoType == 10 || daoType == 12; }

// The collation registered on every connection for text columns.
inline constexpr const char *kTextCollation = "JETTEXT";

// Index names are per table for the engine, per file for the target: the
// physical name joins the two.
QString physicalIndexName(const QString &table, const QString &index);
// The index's own name from a physical name ("" when it is not one of ours).
QString logicalIndexName(const QString &table, const QString &physical);

// "name" with embedded quotes doubled.
QString quoteIdent(const QString &name);
// 'text' with embedded apostrophes doubled.
QString quoteText(const QString &text);

} // namespace dao
