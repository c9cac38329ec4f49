/*
 * Translates field types between numeric DAO codes and declared type words, and builds the names,
 * quoted text and rounded values that go with them. declaredType writes the word for a column, and
 * parseDeclaredType with ddl false turns that word back into type, size and counter flag, so a
 * change to one mapping needs the matching change in the other. The remaining helpers are
 * independent of that pair, apart from defaultSize, which supplies the size when a parsed type
 * sets none. The functions share no mutable state.
 */
#include "fieldtypes.h"
#include "dao.h"
#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace dao {

QString declaredType(int daoType, int size, bool counter)
{
    // The counter flag wins over daoType. INTEGER is written for counters alone, while a plain
    // dbLong becomes INT; that difference is how the flag survives being read back.
    if (counter)
        return QStringLiteral("INTEGER");
    switch (daoType) {
    case dbText: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    case dbMemo: return QStringLiteral("LONGTEXT");
    case dbByte: return QStringLiteral("TINYINT");
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("INT");
    case dbSingle: return QStringLiteral("FLOAT");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbDate: return QStringLiteral("DATETIME");
    case dbBoolean: return QStringLiteral("BIT");
    case dbBinary: return QStringLiteral("BLOB(%1)").arg(size > 0 ? size : 255);
    case dbLongBinary: return QStringLiteral("LONGBLOB");
    // An unlisted code is stored as LONGTEXT and therefore reads back as dbMemo, not as the code
    // passed in.
    default: return QStringLiteral("LONGTEXT");
    }
}

// The ddl flag decides the words that have two meanings. FLOAT is dbSingle when ddl is false,
// matching declaredType, but dbDouble when it is true.
ParsedType parseDeclaredType(const QString &declared, bool ddl)
{
    // The width is optional, and a second number is accepted but not captured: "DECIMAL(10, 2)"
    // gives the word DECIMAL and n = 10, which the dbDouble branch then ignores.
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"));
    ParsedType p;
    auto m = re.match(declared);
    if (!m.hasMatch())
        return p;
    // simplified() collapses inner runs of spaces, so "double   precision" still equals DOUBLE
    // PRECISION.
    const QString word = m.captured(1).toUpper().simplified();
    // toInt() yields 0 for digits that overflow an int, so such a width is treated like a missing
    // one.
    const int n = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    // Every recognised word goes through here, the only place that sets known; a size of 0 means
    // the type's default.
    auto set = [&](int type, int size = 0, bool counter = false) {
        p.type = type;
        p.size = size > 0 ? size : defaultSize(type);
        p.counter = counter;
        p.known = true;
    };
    if (word == QLatin1String("TEXT") || word == QLatin1String("VARCHAR") || word == QLatin1String("CHAR")
        || word == QLatin1String("CHARACTER") || word == QLatin1String("STRING") || word == QLatin1String("ALPHANUMERIC")
        || word == QLatin1String("NVARCHAR") || word == QLatin1String("NCHAR")) {
        // The engine's DDL "TEXT" without a width is a memo; ours always carries one.
        if (n == 0 && ddl && word == QLatin1String("TEXT"))
            set(dbMemo);
        else
            set(dbText, n > 0 ? qMin(n, 255) : 255);
    } else if (word == QLatin1String("LONGTEXT") || word == QLatin1String("MEMO") || word == QLatin1String("NOTE")
               || word == QLatin1String("LONGCHAR") || word == QLatin1String("CLOB")) {
        set(dbMemo);
    } else if (word == QLatin1String("TINYINT") || word == QLatin1String("BYTE") || word == QLatin1String("INTEGER1")) {
        set(dbByte);
    } else if (word == QLatin1String("SMALLINT") || word == QLatin1String("SHORT") || word == QLatin1String("INTEGER2")) {
        set(dbInteger);
    } else if (word == QLatin1String("INT") || word == QLatin1String("LONG") || word == QLatin1String("INTEGER4")) {
        set(dbLong);
    } else if (word == QLatin1String("INTEGER")) {
        if (ddl)
            set(dbLong);
        else
            set(dbLong, 0, true);
    } else if (word == QLatin1String("COUNTER") || word == QLatin1String("AUTOINCREMENT")) {
        set(dbLong, 0, true);
    } else if (word == QLatin1String("FLOAT") && !ddl) {
        set(dbSingle);
    } else if (word == QLatin1String("SINGLE") || word == QLatin1String("REAL") || word == QLatin1String("FLOAT4")
               || word == QLatin1String("IEEESINGLE")) {
        set(dbSingle);
    } else if (word == QLatin1String("DOUBLE") || word == QLatin1String("FLOAT") || word == QLatin1String("FLOAT8")
               || word == QLatin1String("NUMBER") || word == QLatin1String("NUMERIC") || word == QLatin1String("IEEEDOUBLE")
               || word == QLatin1String("DOUBLE PRECISION") || word == QLatin1String("DECIMAL")) {
        set(dbDouble);
    } else if (word == QLatin1String("CURRENCY") || word == QLatin1String("MONEY")) {
        set(dbCurrency);
    } else if (word == QLatin1String("DATETIME") || word == QLatin1String("DATE") || word == QLatin1String("TIME")
               || word == QLatin1String("TIMESTAMP")) {
        set(dbDate);
    } else if (word == QLatin1String("BIT") || word == QLatin1String("YESNO") || word == QLatin1String("LOGICAL")
               || word == QLatin1String("LOGICAL1") || word == QLatin1String("BOOLEAN")) {
        set(dbBoolean);
    } else if (word == QLatin1String("BLOB") || word == QLatin1String("BINARY") || word == QLatin1String("VARBINARY")) {
        set(dbBinary, n > 0 ? n : 255);
    } else if (word == QLatin1String("LONGBLOB") || word == QLatin1String("LONGBINARY") || word == QLatin1String("OLEOBJECT")
               || word == QLatin1String("IMAGE") || word == QLatin1String("GENERAL")) {
        set(dbLongBinary);
    }
    // An unrecognised word arrives here with p untouched, so callers should test known before
    // using the type.
    return p;
}

// Sizes are in bytes for the fixed-width types; 0 marks types without a fixed size, such as memo.
int defaultSize(int daoType)
{
    switch (daoType) {
    case dbBoolean: case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: case dbSingle: return 4;
    case dbDouble: case dbCurrency: case dbDate: return 8;
    case dbText: return 255;
    default: return 0;
    }
}

QString physicalIndexName(const QString &table, const QString &index) { return table + QLatin1Char('|') + index; }

QString logicalIndexName(const QString &table, const QString &physical)
{
    const QString prefix = table + QLatin1Char('|');
    // The strict size test rejects a physical name with nothing after the bar. Case is ignored in
    // the table part only: for table "Orders", "orders|ByDate" gives "ByDate".
    if (physical.size() > prefix.size() && physical.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
        return physical.mid(prefix.size());
    // A null string tells the caller that the index does not carry this table's prefix.
    return {};
}

// Names go between grave accents: a name in double quotes that the engine
// cannot resolve would be read as a text constant instead of failing.
QString quoteIdent(const QString &name)
{
    QString s = name;
    // Doubling an embedded grave accent keeps it from ending the name early: a`b becomes `a``b`.
    s.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

QString quoteText(const QString &text)
{
    QString s = text;
    // O'Brien becomes 'O''Brien'; the outer quotes are added afterwards so that they are not
    // doubled too.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

double singleValue(double d)
{
    // NaN and the infinities have no digits to round, so they are returned unchanged.
    if (!std::isfinite(d))
        return d;
    // The float nearest the number is what the field holds; its seven digits
    // are what it shows.
    char text[32];
    // Narrowing to float comes first, then rounding to seven significant digits: 16777217 becomes
    // 16777216 as a float, is written as 1.677722e+07 and returns as 16777220. to_chars adds no
    // terminating null, so written.ptr must mark the end for from_chars.
    const auto written = std::to_chars(text, text + sizeof text, double(float(d)), std::chars_format::general, 7);
    double v = d;
    std::from_chars(text, written.ptr, v);
    return v;
}

} // namespace dao
