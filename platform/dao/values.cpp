// Values between the engine's types and the file.
#include "daoimpl.h"
#include "fieldtypes.h"
#include <QHash>
#include <charconv>
#include <cmath>

namespace dao {

namespace {

// A single-precision value is what was typed, to seven significant digits:
// 0.285 is kept as 0.28499999... and read back as 0.285, so that its halves
// round as the user sees them.
double singleValue(double d)
{
    if (!std::isfinite(d))
        return d;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, double(float(d)), std::chars_format::general, 7);
    double v = d;
    std::from_chars(text, written.ptr, v);
    return v;
}

} // namespace

int typeOfDeclared(const char *decl, int *size)
{
    if (!decl) {
        if (size)
            *size = 0;
        return 0;
    }
    // A column's declared type is read at every opening of a statement over
    // it: the few texts a file declares are worked out once.
    thread_local QHash<QByteArray, std::pair<int, int>> letti;
    const QByteArray testo(decl);
    auto it = letti.constFind(testo);
    if (it == letti.constEnd()) {
        const ParsedType p = parseDeclaredType(QString::fromUtf8(testo));
        it = letti.insert(testo, {p.known ? p.type : 0, p.size});
    }
    if (size)
        *size = it->second;
    return it->first;
}

void bindValue(sqlite3_stmt *s, int i, const Variant &v, int daoType)
{
    if (v.isNullOrEmpty()) {
        sqlite3_bind_null(s, i);
        return;
    }
    switch (daoType) {
    case dbBoolean:
        sqlite3_bind_int(s, i, v.toBool() ? -1 : 0);
        return;
    case dbByte: case dbInteger: case dbLong:
        sqlite3_bind_int64(s, i, v.toLongLong());
        return;
    case dbSingle: case dbDouble:
        sqlite3_bind_double(s, i, v.toDouble());
        return;
    case dbCurrency:
        sqlite3_bind_double(s, i, v.toCurrency().toDouble());
        return;
    case dbDate: {
        QByteArray t = dateToStorage(v.toDateTime()).toUtf8();
        if (t.isEmpty())
            sqlite3_bind_null(s, i);
        else
            sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case dbBinary: case dbLongBinary: {
        QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case dbText: case dbMemo: {
        QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        break;
    }
    // No declared type: the value's own.
    switch (v.type()) {
    case VarType::Bool: sqlite3_bind_int(s, i, v.toBool() ? -1 : 0); break;
    case VarType::Long: sqlite3_bind_int64(s, i, v.toLongLong()); break;
    case VarType::Double: sqlite3_bind_double(s, i, v.toDouble()); break;
    case VarType::Currency: sqlite3_bind_double(s, i, v.toCurrency().toDouble()); break;
    case VarType::Date: bindValue(s, i, v, dbDate); break;
    case VarType::Binary: bindValue(s, i, v, dbLongBinary); break;
    default: bindValue(s, i, v, dbText); break;
    }
}

Variant columnValue(sqlite3_stmt *s, int i, int daoType)
{
    const int st = sqlite3_column_type(s, i);
    if (st == SQLITE_NULL)
        return Variant::null();
    switch (daoType) {
    case dbBoolean:
        return Variant(sqlite3_column_int64(s, i) != 0);
    case dbByte: case dbInteger: case dbLong:
        if (st == SQLITE_INTEGER)
            return Variant(qint64(sqlite3_column_int64(s, i)));
        break;
    case dbSingle:
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT)
            return Variant(singleValue(sqlite3_column_double(s, i)));
        break;
    case dbDouble:
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT)
            return Variant(sqlite3_column_double(s, i));
        break;
    case dbCurrency:
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT)
            return Variant(Currency(sqlite3_column_double(s, i)));
        break;
    case dbDate:
        if (st == SQLITE_TEXT) {
            // A day as stored, "YYYY-MM-DD", read from its digits.
            const auto *c = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
            if (sqlite3_column_bytes(s, i) == 10 && c[4] == '-' && c[7] == '-') {
                const auto n = [c](int at, int len) {
                    int v = 0;
                    for (int k = at; k < at + len; ++k) {
                        if (c[k] < '0' || c[k] > '9')
                            return -1;
                        v = v * 10 + (c[k] - '0');
                    }
                    return v;
                };
                const int y = n(0, 4), m = n(5, 2), d = n(8, 2);
                if (y >= 0 && m >= 0 && d >= 0 && QDate::isValid(y, m, d))
                    return Variant(QDate(y, m, d));
            }
            QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
            QDateTime d = dateFromStorage(t);
            if (d.isValid())
                return Variant(d);
            return Variant(t);
        }
        break;
    default:
        break;
    }
    switch (st) {
    case SQLITE_INTEGER: return Variant(qint64(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        return Variant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default:
        return Variant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i)));
    }
}

Variant coerce(const Variant &v, const ColumnInfo &c)
{
    if (v.isNullOrEmpty())
        return Variant::null();
    auto numeric = [&](bool &ok) {
        ok = true;
        if (v.isNumeric() || v.type() == VarType::Date)
            return v.toDouble();
        QString t = v.toString().trimmed();
        if (t.isEmpty()) {
            ok = false;
            return 0.0;
        }
        Variant probe(t);
        double d = probe.toDouble();
        if (d == 0) {
            // Only a text that reads as zero is zero.
            bool isZero = false;
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            t.toDouble(&isZero);
            ok = isZero;
        }
        return d;
    };
    switch (c.type) {
    case dbText: case dbMemo:
        return Variant(v.toString());
    case dbBoolean:
        if (v.isString()) {
            QString t = v.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("vero") || t == QLatin1String("sì") || t == QLatin1String("yes"))
                return Variant(true);
            if (t == QLatin1String("false") || t == QLatin1String("falso") || t == QLatin1String("no"))
                return Variant(false);
        }
        {
            bool ok;
            double d = numeric(ok);
            if (!ok)
                raise(errTypeMismatch);
            return Variant(d != 0);
        }
    case dbByte: case dbInteger: case dbLong: {
        bool ok;
        double d = numeric(ok);
        if (!ok)
            raise(errTypeMismatch);
        return Variant(qint64(std::nearbyint(d)));
    }
    case dbSingle: {
        bool ok;
        double d = numeric(ok);
        if (!ok)
            raise(errTypeMismatch);
        return Variant(singleValue(d));
    }
    case dbDouble: {
        bool ok;
        double d = numeric(ok);
        if (!ok)
            raise(errTypeMismatch);
        return Variant(d);
    }
    case dbCurrency: {
        if (v.type() == VarType::Currency)
            return v;
        bool ok;
        double d = numeric(ok);
        if (!ok)
            raise(errTypeMismatch);
        return Variant(Currency(d));
    }
    case dbDate: {
        QDateTime d = v.toDateTime();
        if (!d.isValid())
            raise(errTypeMismatch);
        return Variant(d);
    }
    default:
        return v;
    }
}

QString defaultSql(const QString &engineDefault)
{
    QString d = engineDefault.trimmed();
    if (d.startsWith(QLatin1Char('=')))
        d = d.mid(1).trimmed();
    if (d.isEmpty())
        return {};
    const QString low = d.toLower();
    if (low == QLatin1String("true") || low == QLatin1String("yes") || low == QLatin1String("sì") || low == QLatin1String("-1"))
        return QStringLiteral("-1");
    if (low == QLatin1String("false") || low == QLatin1String("no"))
        return QStringLiteral("0");
    if (low == QLatin1String("date()"))
        return QStringLiteral("(date('now','localtime'))");
    if (low == QLatin1String("now()"))
        return QStringLiteral("(datetime('now','localtime'))");
    if ((d.startsWith(QLatin1Char('"')) && d.endsWith(QLatin1Char('"')) && d.size() >= 2)
        || (d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\'')) && d.size() >= 2))
        return quoteText(d.mid(1, d.size() - 2));
    bool ok = false;
    d.toDouble(&ok);
    if (ok)
        return d;
    return quoteText(d);
}

Variant defaultValueOf(DatabaseImpl &db, const ColumnInfo &c)
{
    if (c.constantDefault)
        return *c.constantDefault;
    const QString sql = defaultSql(c.defaultValue);
    if (sql.isEmpty())
        return Variant::null();
    Stmt s = db.prepare(QStringLiteral("SELECT ") + sql);
    if (db.step(s.get(), c.name, false) != SQLITE_ROW)
        return Variant::null();
    Variant v = columnValue(s.get(), 0, c.type);
    try {
        v = coerce(v, c);
    } catch (const DaoError &) {
    }
    // A number or a text is the same every time; a date is worked out anew.
    if (!sql.contains(QLatin1Char('(')))
        c.constantDefault = v;
    return v;
}

} // namespace dao
