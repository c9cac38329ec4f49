#include "variant.h"
#include "vb.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace vb {

QString Currency::toPlainString() const
{
    // The magnitude unsigned: the lowest amount has no positive counterpart.
    QString s = QString::number(raw_ < 0 ? 0 - quint64(raw_) : quint64(raw_));
    // At least five digits leave one before the four decimals: raw 50 becomes "00050", split into
    // "0" and "0050", and ends as "0.005".
    while (s.size() < 5)
        s.prepend(QLatin1Char('0'));
    QString intPart = s.left(s.size() - 4), dec = s.right(4);
    while (dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    QString r = raw_ < 0 ? QStringLiteral("-") : QString();
    r += intPart;
    if (!dec.isEmpty())
        r += QLatin1Char('.') + dec;
    return r;
}

VarType Variant::type() const
{
    switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Bool;
    case 3: return VarType::Long;
    case 4: return VarType::Double;
    case 5: return VarType::Currency;
    case 6: return VarType::Date;
    case 7: return VarType::String;
    default: return VarType::Binary;
    }
}

bool Variant::isNumeric() const
{
    auto t = type();
    return t == VarType::Bool || t == VarType::Long || t == VarType::Double || t == VarType::Currency;
}

namespace {

QString doubleText(double d)
{
    // A whole number of fewer than 16 digits shows its digits alone (as the
    // 15-digit form below writes it), without the cost of that form; a zero
    // keeps the long way, which knows the sign of -0.
    if (d != 0 && std::fabs(d) < 1e15 && d == std::trunc(d))
        return QString::number(qint64(d));
    if (std::isnan(d) || std::isinf(d))
        return QString::number(d);
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        if (std::fabs(d) >= 1e15)
            s = QString::number(d, 'E', 14).replace(QRegularExpression(QStringLiteral("0+E")), QStringLiteral("E"));
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

QString Variant::toString() const
{
    switch (v_.index()) {
    case 0: case 1: return {};
    case 2: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case 3: return QString::number(std::get<qint64>(v_));
    case 4: return doubleText(std::get<double>(v_));
    case 5: return std::get<Currency>(v_).toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
    case 6: {
        const QDateTime &d = std::get<QDateTime>(v_);
        // An invalid date shows as empty text, as Null and Empty do.
        if (!d.isValid())
            return {};
        QString s = d.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (d.time() != QTime(0, 0))
            s += d.time().toString(QStringLiteral(" HH:mm:ss"));
        return s;
    }
    case 7: return std::get<QString>(v_);
    default: return QString::fromUtf8(std::get<QByteArray>(v_));
    }
}

double Variant::toDouble() const
{
    switch (v_.index()) {
    case 2: return std::get<bool>(v_) ? -1.0 : 0.0;
    case 3: return double(std::get<qint64>(v_));
    case 4: return std::get<double>(v_);
    case 5: return std::get<Currency>(v_).toDouble();
    case 6: {
        // Days since 30/12/1899 with the time as the fraction, as the original engine counted.
        const QDateTime &d = std::get<QDateTime>(v_);
        if (!d.isValid())
            return 0;
        // The fraction is added forwards even before the origin, and toDateTime undoes it with
        // floor: 1 January 1900 at 06:00 is 2.25, and 29 December 1899 at 18:00 is -1 + 0.75 =
        // -0.25.
        qint64 days = QDate(1899, 12, 30).daysTo(d.date());
        return double(days) + d.time().msecsSinceStartOfDay() / 86400000.0;
    }
    case 7: {
        double r = 0;
        return TryCDbl(*this, r) ? r : 0.0;
    }
    default: return 0;
    }
}

qint64 Variant::toLongLong() const
{
    switch (v_.index()) {
    case 2: return std::get<bool>(v_) ? -1 : 0;
    // Returned without passing through a double, which would lose digits beyond 2^53.
    case 3: return std::get<qint64>(v_);
    default: {
        // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
        double d = toDouble();
        // Banker's rounding, as the original language's CLng.
        return qint64(std::nearbyint(d));
    }
    }
}

bool Variant::toBool() const
{
    switch (v_.index()) {
    case 2: return std::get<bool>(v_);
    case 7: {
        QString s = std::get<QString>(v_).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("vero"), Qt::CaseInsensitive) == 0)
            return true;
        // Other text counts by its number: "-1" is true, while "0" and words such as "falso" are
        // false.
        return toDouble() != 0;
    }
    default: return toDouble() != 0;
    }
}

Currency Variant::toCurrency() const
{
    if (v_.index() == 5)
        return std::get<Currency>(v_);
    // Whole numbers are scaled in integer arithmetic and stay exact; the remaining types go
    // through a double, rounded to four decimals. Either way an amount out of range raises
    // overflow.
    if (v_.index() == 3)
        return Currency(std::get<qint64>(v_));
    return Currency(toDouble());
}

QDateTime Variant::toDateTime() const
{
    switch (v_.index()) {
    case 6: return std::get<QDateTime>(v_);
    case 7: {
        const QString s = std::get<QString>(v_).trimmed();
        // The stored form is tried first; the day-first patterns are then tried in order until one
        // fits.
        QDateTime d = dateFromStorage(s);
        if (d.isValid())
            return d;
        for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
            QDateTime t = QDateTime::fromString(s, QString::fromLatin1(f));
            if (t.isValid()) {
                // "yyyy" also ends in "yy", so it has to be ruled out before the century is
                // replaced.
                if (QString::fromLatin1(f).endsWith(QLatin1String("yy")) && !QString::fromLatin1(f).endsWith(QLatin1String("yyyy"))) {
                    int y = t.date().year() % 100;  // two-digit years: 00-29 -> 20xx, 30-99 -> 19xx
                    t = QDateTime(QDate(y < 30 ? 2000 + y : 1900 + y, t.date().month(), t.date().day()), t.time());
                }
                // Rebuilt as UTC with the same clock reading, like the dates the constructors
                // store; otherwise equal readings could compare as different instants.
                return QDateTime(t.date(), t.time(), Qt::UTC);
            }
        }
        return {};
    }
    case 3: case 4: case 5: {
        double d = toDouble();
        // Floor keeps the time of day positive: -0.25 gives day -1 and 0.75 of a day, 18:00 on 29
        // December 1899.
        qint64 days = qint64(std::floor(d));
        qint64 ms = qint64(std::llround((d - days) * 86400000.0));
        // Rounding can reach a full 86400000 ms; adding it to midnight carries into the next day,
        // where a QTime could not hold it.
        return QDateTime(QDate(1899, 12, 30).addDays(days), QTime(0, 0), Qt::UTC).addMSecs(ms);
    }
    default: return {};
    }
}

QByteArray Variant::toByteArray() const
{
    if (v_.index() == 8)
        return std::get<QByteArray>(v_);
    return toString().toUtf8();
}

// The alternatives must match before values are compared, so Long 1 and Double 1.0 are not equal.
bool Variant::operator==(const Variant &o) const { return v_ == o.v_; }

QString dateToStorage(const QDateTime &d)
{
    if (!d.isValid())
        return {};
    // "yyyy-MM-dd" written digit by digit for the years of four digits (a
    // date is stored at every row written); Qt's own text for the others.
    const QDate giorno = d.date();
    QString s;
    if (const int a = giorno.year(); a >= 0 && a <= 9999) {
        const int m = giorno.month(), g = giorno.day();
        const char16_t testo[] = {char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
                                  char16_t(u'0' + a % 10),   u'-',
                                  char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),
                                  u'-',                      char16_t(u'0' + g / 10),
                                  char16_t(u'0' + g % 10)};
        s = QString::fromUtf16(testo, 10);
    } else {
        s = giorno.toString(Qt::ISODate);
    }
    // Milliseconds are not written, so reading the text back gives whole seconds.
    if (d.time() != QTime(0, 0))
        s += d.time().toString(QStringLiteral(" HH:mm:ss"));
    return s;
}

QDateTime dateFromStorage(const QString &s)
{
    // The length is checked before any character is indexed, so short or empty text falls through
    // to the invalid date.
    if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        QDate d = QDate::fromString(s, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0), Qt::UTC) : QDateTime();
    }
    if (s.size() == 19 && s[4] == QLatin1Char('-') && s[10] == QLatin1Char(' ')) {
        QDateTime d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? QDateTime(d.date(), d.time(), Qt::UTC) : QDateTime();
    }
    return {};
}

} // namespace vb
