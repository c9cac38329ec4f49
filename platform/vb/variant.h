#pragma once
// The value that crosses the engine layer: knows Empty and Null apart.
#include "currency.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <variant>

namespace vb {

enum class VarType { Empty, Null, Bool, Long, Double, Currency, Date, String, Binary };

class Variant {
public:
    Variant() = default;                                  // Empty
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(qint64(i)) {}
    Variant(long i) : v_(qint64(i)) {}
    Variant(long long i) : v_(qint64(i)) {}
    Variant(unsigned i) : v_(qint64(i)) {}
    Variant(double d) : v_(d) {}
    Variant(Currency c) : v_(c) {}
    Variant(const QDate &d) : v_(d.isValid() ? QDateTime(d, QTime(0, 0), Qt::UTC) : QDateTime()) {}
    Variant(const QDateTime &d) : v_(QDateTime(d.date(), d.time(), Qt::UTC)) {}
    Variant(const QString &s) : v_(s) {}
    Variant(const char *s) : v_(QString::fromUtf8(s)) {}
    Variant(const QByteArray &b) : v_(b) {}

    static Variant null() { Variant v; v.v_ = NullTag{}; return v; }

    VarType type() const;
    bool isNull() const { return std::holds_alternative<NullTag>(v_); }
    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNullOrEmpty() const { return isNull() || isEmpty(); }
    bool isNumeric() const;       // Bool, Long, Double, Currency
    bool isString() const { return std::holds_alternative<QString>(v_); }

    // Conversions as the original language made them: Null and Empty give
    // 0 / "" / false; text is read as a number in C or Italian notation.
    QString toString() const;     // numbers with a decimal comma, dates dd/mm/yyyy
    double toDouble() const;
    qint64 toLongLong() const;
    int toInt() const { return int(toLongLong()); }
    bool toBool() const;
    Currency toCurrency() const;
    QDateTime toDateTime() const; // invalid when not a date
    QDate toDate() const { return toDateTime().date(); }
    QByteArray toByteArray() const;

    // Equality of type and value (Null == Null).
    bool operator==(const Variant &o) const;
    bool operator!=(const Variant &o) const { return !(*this == o); }

private:
    struct NullTag { bool operator==(const NullTag &) const { return true; } };
    std::variant<std::monostate, NullTag, bool, qint64, double, Currency, QDateTime, QString, QByteArray> v_;
};

// Date text as stored: "YYYY-MM-DD", with " HH:MM:SS" when the time is not midnight.
QString dateToStorage(const QDateTime &d);
QDateTime dateFromStorage(const QString &s);   // invalid when the text is not a stored date

} // namespace vb

namespace dao {
using vb::Currency;
using vb::Variant;
using vb::VarType;
using vb::dateToStorage;
using vb::dateFromStorage;
}
