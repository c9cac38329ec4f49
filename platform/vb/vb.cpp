#include "vb.h"
#include <QHash>
#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace vb {

namespace {

const QChar kDecimalSep(u',');
const QChar kGroupSep(u'.');
const QDate kDateOrigin(1899, 12, 30);

const char16_t *const kDayNames[7] = {u"lunedì", u"martedì", u"mercoledì", u"giovedì", u"venerdì", u"sabato", u"domenica"};
const char16_t *const kDayAbbr[7] = {u"lun", u"mar", u"mer", u"gio", u"ven", u"sab", u"dom"};
const char16_t *const kMonthNames[12] = {u"gennaio", u"febbraio", u"marzo", u"aprile", u"maggio", u"giugno",
                                         u"luglio", u"agosto", u"settembre", u"ottobre", u"novembre", u"dicembre"};
const char16_t *const kMonthAbbr[12] = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                                        u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};

// ---------------------------------------------------------------------------
// A number as its decimal digits, so that rounding works on what the user
// sees (2.675 is 2,675, not the binary 2,67499999...).

struct Decimal {
    bool negative = false;
    QString digits;   // significant digits without leading or trailing zeros; empty for zero
    int point = 0;    // how many of the digits come before the decimal point (may be < 0 or > size)

    bool isZero() const { return digits.isEmpty(); }

    void normalise()
    {
        int lead = 0;
        while (lead < digits.size() && digits[lead] == u'0')
            ++lead;
        digits.remove(0, lead);
        point -= lead;
        while (!digits.isEmpty() && digits.back() == u'0')
            digits.chop(1);
        if (digits.isEmpty())
            point = 0;
    }

    // Halves away from zero, on the decimal digits.
    void roundTo(int decimals)
    {
        const int keep = point + decimals;
        if (keep >= digits.size())
            return;
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == u'9')
                digits[i--] = u'0';
            if (i < 0) {
                digits.prepend(u'1');
                ++point;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
            }
        }
        normalise();
    }

    QString integerDigits() const
    {
        if (point <= 0)
            return {};
        QString s = digits.left(point);
        return s + QString(point - s.size(), u'0');
    }

    QChar decimalDigit(int i) const
    {
        const int idx = point + i;
        return idx >= 0 && idx < digits.size() ? digits[idx] : QChar(u'0');
    }
};

Decimal decimalFromDigits(bool negative, const QString &digits, int point)
{
    Decimal d;
    d.negative = negative;
    d.digits = digits;
    d.point = point;
    d.normalise();
    if (d.isZero())
        d.negative = false;
    return d;
}

// Fifteen significant digits, as the runtime shows a double.
Decimal decimalFromDouble(double v)
{
    if (v == 0 || !std::isfinite(v))
        return {};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    const QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(u'e');
    return decimalFromDigits(v < 0, s.left(e).remove(u'.'), s.mid(e + 1).toInt() + 1);
}

Decimal decimalFromInteger(qint64 v)
{
    const quint64 a = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    const QString s = QString::number(a);
    return decimalFromDigits(v < 0, s, int(s.size()));
}

Decimal decimalFromCurrency(Currency c)
{
    const qint64 raw = c.raw();
    const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    const QString s = QString::number(a);
    return decimalFromDigits(raw < 0, s, int(s.size()) - 4);
}

// "1234567" -> "1.234.567"
QString grouped(const QString &digits)
{
    QString r;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            r += kGroupSep;
        r += digits[i];
    }
    return r;
}

// The general text of a number: up to 15 significant digits, E notation from
// 1E+15 up and below 1E-04.
QString generalNumber(const Decimal &d, QChar sep)
{
    if (d.isZero())
        return QStringLiteral("0");
    QString r = d.negative ? QStringLiteral("-") : QString();
    const int e = d.point - 1;
    if (e >= 15 || e < -4) {
        r += d.digits[0];
        if (d.digits.size() > 1)
            r += sep + d.digits.mid(1);
        r += QStringLiteral("E%1%2").arg(QChar(e < 0 ? u'-' : u'+')).arg(std::abs(e), 2, 10, QChar(u'0'));
        return r;
    }
    const QString intPart = d.integerDigits();
    r += intPart.isEmpty() ? QStringLiteral("0") : intPart;
    QString dec;
    for (int i = 0; d.point + i < d.digits.size(); ++i)
        dec += d.decimalDigit(i);
    if (!dec.isEmpty())
        r += sep + dec;
    return r;
}

// ---------------------------------------------------------------------------
// Reading numbers.

// The common shape of an Italian number read without a pattern: optional
// sign, digits (or groups of three after "." as thousands separators),
// optional "," and decimals, at most 15 digits in all, nothing else. Such a
// number is its digits as a whole number divided by a power of ten, both
// exact in a double, so the quotient is the correctly rounded value that
// reading its text gives. Any other text: false, and the pattern decides.
bool parseItalianPlain(const QString &s, double &out)
{
    static constexpr double kPotenze[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                          1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar *p = s.constData();
    const QChar *const fine = p + s.size();
    bool negativo = false;
    if (p != fine && (*p == u'-' || *p == u'+'))
        negativo = *p++ == u'-';
    qint64 cifre = 0;
    int contate = 0, decimali = 0;
    // Digits past the fifteenth are counted, not added: the text is then
    // refused, and the whole number never passes what a 64-bit integer holds
    // however many groups the text has.
    auto leggiCifre = [&](int massimo) {
        int n = 0;
        for (; p != fine && *p >= u'0' && *p <= u'9' && n < massimo; ++p, ++n)
            if (contate + n < 15)
                cifre = cifre * 10 + (p->unicode() - u'0');
        contate += n;
        return n;
    };
    const int primo = leggiCifre(16);
    if (p != fine && *p == u'.') {
        // Groups of three: the first of one to three digits.
        if (primo < 1 || primo > 3)
            return false;
        while (p != fine && *p == u'.') {
            ++p;
            if (leggiCifre(3) != 3)
                return false;
        }
        if (p != fine && *p >= u'0' && *p <= u'9')
            return false;
    }
    if (p != fine && *p == u',') {
        ++p;
        decimali = leggiCifre(16);
    }
    if (p != fine || contate == 0 || contate > 15)
        return false;
    const double v = double(cifre) / kPotenze[decimali];
    out = negativo ? -v : v;
    return true;
}

// Italian notation: optional sign, digits with "." between groups of three,
// "," before the decimals, optional exponent.
bool parseItalian(const QString &s, double &out)
{
    // Plain digits (codes, counts) need no pattern.
    if (!s.isEmpty() && s.size() <= 15) {
        qint64 v = 0;
        bool digits = true;
        for (QChar c : s) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            v = v * 10 + (c.unicode() - u'0');
        }
        if (digits) {
            out = double(v);
            return true;
        }
    }
    if (parseItalianPlain(s, out))
        return true;
    static const QRegularExpression re(QStringLiteral(
        "^\\s*([+-]?)\\s*([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]*)(?:,([0-9]*))?(?:[eE]([+-]?[0-9]+))?\\s*$"));
    const auto m = re.match(s);
    if (!m.hasMatch() || m.capturedLength(2) + m.capturedLength(3) == 0)
        return false;
    QString c = m.captured(1) + m.captured(2).remove(u'.');
    if (c.isEmpty() || c == QStringLiteral("-") || c == QStringLiteral("+"))
        c += u'0';
    c += u'.' + m.captured(3);
    if (m.capturedLength(4))
        c += u'e' + m.captured(4);
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool parseNumberText(const QString &s, double &out)
{
    if (parseItalian(s, out))
        return true;
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);   // C notation
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// The number a value stands for under a number mask; none for a text that is
// no number, Null, Empty and binary data.
std::optional<Decimal> numberOf(const Variant &v)
{
    switch (v.type()) {
    case VarType::Long:
        return decimalFromInteger(v.toLongLong());
    case VarType::Bool:
        return decimalFromInteger(v.toBool() ? -1 : 0);
    case VarType::Currency:
        return decimalFromCurrency(v.toCurrency());
    case VarType::Double:
    case VarType::Date:
        return decimalFromDouble(v.toDouble());
    case VarType::String: {
        double d = 0;
        if (parseNumberText(v.toString(), d))
            return decimalFromDouble(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Masks.

// Sections of a mask, split at ";" outside quotes and escapes.
QStringList splitSections(const QString &mask)
{
    QStringList r;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < mask.size()) {
            cur += c;
            cur += mask[++i];
            continue;
        } else if (c == u';' && !quoted) {
            r << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    r << cur;
    return r;
}

// Calls f(char, literal) for each character of a mask; quoted texts and
// escaped characters come as literals.
template<typename F>
void scanMask(const QString &mask, F f)
{
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"') {
            const int end = mask.indexOf(u'"', i + 1);
            const int stop = end < 0 ? int(mask.size()) : end;
            for (int j = i + 1; j < stop; ++j)
                f(mask[j], true);
            i = stop;
        } else if (c == u'\\' && i + 1 < mask.size()) {
            f(mask[++i], true);
        } else {
            f(c, false);
        }
    }
}

QString literalText(const QString &section)
{
    QString r;
    scanMask(section, [&](QChar c, bool) { r += c; });
    return r;
}

bool isDateMask(const QString &mask)
{
    bool digits = false, dateLetters = false;
    scanMask(mask, [&](QChar c, bool literal) {
        if (literal)
            return;
        if (c == u'0' || c == u'#')
            digits = true;
        else if (QStringLiteral("dmyhnsqwctDMYHNSQWCT").contains(c))
            dateLetters = true;
    });
    return dateLetters && !digits;
}

// --- number masks

struct NumberItem {
    enum Kind { Zero, Hash, Comma, Literal } kind;
    QString text;
    bool isDigit() const { return kind == Zero || kind == Hash; }
};

struct NumberMask {
    QVector<NumberItem> intItems, decItems;
    bool hasPoint = false;
    bool grouping = false;
    int thousandsScale = 0;   // commas that divide by 1000
    int percent = 0;
};

NumberMask parseNumberMask(const QString &section)
{
    NumberMask m;
    scanMask(section, [&](QChar c, bool literal) {
        auto &items = m.hasPoint ? m.decItems : m.intItems;
        if (literal) {
            items.push_back({NumberItem::Literal, QString(c)});
        } else if (c == u'0' || c == u'#') {
            items.push_back({c == u'0' ? NumberItem::Zero : NumberItem::Hash, {}});
        } else if (c == u'.' && !m.hasPoint) {
            m.hasPoint = true;
        } else if (c == u',') {
            if (!m.hasPoint)
                items.push_back({NumberItem::Comma, {}});
        } else {
            if (c == u'%')
                ++m.percent;
            items.push_back({NumberItem::Literal, QString(c)});
        }
    });
    // A comma between digit placeholders groups thousands; one with no
    // placeholder after it divides by 1000.
    QVector<NumberItem> ints;
    for (int i = 0; i < m.intItems.size(); ++i) {
        if (m.intItems[i].kind != NumberItem::Comma) {
            ints.push_back(m.intItems[i]);
            continue;
        }
        bool digitAfter = false, digitBefore = false;
        for (int j = i + 1; j < m.intItems.size(); ++j)
            digitAfter = digitAfter || m.intItems[j].isDigit();
        for (int j = 0; j < i; ++j)
            digitBefore = digitBefore || m.intItems[j].isDigit();
        if (!digitAfter)
            ++m.thousandsScale;
        else if (digitBefore)
            m.grouping = true;
    }
    m.intItems = ints;
    return m;
}

// What is read from a mask, kept: the masks in use are few and every field
// shown goes through one, so each is read once.
template<typename T, typename F>
const T &readOnce(QHash<QString, T> &known, const QString &mask, F read)
{
    auto it = known.constFind(mask);
    if (it != known.constEnd())
        return it.value();
    if (known.size() > 512)
        known.clear();
    return known.insert(mask, read(mask)).value();
}

const NumberMask &numberMask(const QString &section)
{
    thread_local QHash<QString, NumberMask> known;
    return readOnce(known, section, parseNumberMask);
}

QString formatNumberSection(Decimal d, const QString &section, bool withSign)
{
    const NumberMask &m = numberMask(section);
    if (!d.isZero())
        d.point += 2 * m.percent - 3 * m.thousandsScale;

    QString decPattern;   // '0' or '#' for each decimal placeholder
    for (const auto &it : m.decItems)
        if (it.isDigit())
            decPattern += it.kind == NumberItem::Zero ? u'0' : u'#';
    d.roundTo(int(decPattern.size()));

    // Integer part.
    int first = -1, last = -1, placeholders = 0, fromFirstZero = 0;
    for (int i = 0; i < m.intItems.size(); ++i) {
        if (!m.intItems[i].isDigit())
            continue;
        if (first < 0)
            first = i;
        last = i;
        ++placeholders;
        if (m.intItems[i].kind == NumberItem::Zero && fromFirstZero == 0)
            fromFirstZero = placeholders;
    }
    const int minDigits = fromFirstZero ? placeholders - fromFirstZero + 1 : 0;
    QString intDigits = d.integerDigits();
    if (intDigits.size() < minDigits)
        intDigits.prepend(QString(minDigits - intDigits.size(), u'0'));

    bool literalsInside = false;
    for (int i = first + 1; first >= 0 && i < last; ++i)
        literalsInside = literalsInside || !m.intItems[i].isDigit();

    QString out;
    if (!literalsInside) {
        const QString digits = m.grouping ? grouped(intDigits) : intDigits;
        bool placed = false;
        for (const auto &it : m.intItems) {
            if (!it.isDigit())
                out += it.text;
            else if (!placed) {
                out += digits;
                placed = true;
            }
        }
        if (!placed)
            out += digits;
    } else {
        // Digits fill the placeholders from the right; the leftmost one takes
        // whatever is left.
        int k = int(intDigits.size());
        for (int i = int(m.intItems.size()) - 1; i >= 0; --i) {
            const auto &it = m.intItems[i];
            if (!it.isDigit())
                out.prepend(it.text);
            else if (i == first) {
                out.prepend(intDigits.left(k));
                k = 0;
            } else if (k > 0)
                out.prepend(intDigits[--k]);
        }
    }

    // Decimal part: trailing zeros under "#" are dropped.
    if (m.hasPoint) {
        out += kDecimalSep;
        int kept = int(decPattern.size());
        while (kept > 0 && decPattern[kept - 1] == u'#' && d.decimalDigit(kept - 1) == u'0')
            --kept;
        int k = 0;
        for (const auto &it : m.decItems) {
            if (!it.isDigit())
                out += it.text;
            else if (k < kept)
                out += d.decimalDigit(k++);
        }
    }
    if (withSign && d.negative && !d.isZero())
        out.prepend(u'-');
    return out;
}

// The sections of a number mask.
const QStringList &numberSections(const QString &mask)
{
    thread_local QHash<QString, QStringList> known;
    return readOnce(known, mask, splitSections);
}

QString formatNumber(const Decimal &d, const QString &mask)
{
    const QStringList &sections = numberSections(mask);
    if (d.negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        Decimal a = d;
        a.negative = false;
        return formatNumberSection(a, sections[1], false);
    }
    if (d.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatNumberSection(d, sections[2], false);
    return formatNumberSection(d, sections[0], true);
}

QString scientific(Decimal d)
{
    if (d.isZero())
        return QStringLiteral("0,00E+00");
    int e = d.point - 1;
    d.point = 1;
    d.roundTo(2);
    if (d.point > 1) {
        ++e;
        d.point = 1;
    }
    QString r = d.negative ? QStringLiteral("-") : QString();
    r += d.digits[0];
    r += kDecimalSep;
    r += d.decimalDigit(0);
    r += d.decimalDigit(1);
    return r + QStringLiteral("E%1%2").arg(QChar(e < 0 ? u'-' : u'+')).arg(std::abs(e), 2, 10, QChar(u'0'));
}

// Whether a mask is a date mask, and its first section: read once a mask.
struct DateMask {
    bool isDate = false;
    QString firstSection;
};

const DateMask &dateMask(const QString &mask)
{
    thread_local QHash<QString, DateMask> known;
    return readOnce(known, mask, [](const QString &m) {
        DateMask d;
        d.isDate = isDateMask(m);
        if (d.isDate)
            d.firstSection = splitSections(m)[0];
        return d;
    });
}

// --- plain number masks, the shortcut

// A mask of one section made of digit placeholders, commas between them and
// one decimal point, nothing else ("###,###,##0.00", "##,###,##0.000######",
// "000", "####"): the masks numbers are shown with everywhere. Such a mask
// is worked out once, and a number is written under it straight from its
// digits, giving the same text as formatNumberSection.
struct PlainMask {
    bool grouping = false;
    bool hasPoint = false;
    int minDigits = 0;          // integer digits always written
    std::string decimals;       // '0' or '#' for each decimal placeholder
};

std::optional<PlainMask> readPlainMask(const QString &mask)
{
    PlainMask m;
    int placeholders = 0, firstZero = 0;
    bool commaWaiting = false, digitBeforeComma = false;
    for (const QChar c : mask) {
        switch (c.unicode()) {
        case u'#':
        case u'0':
            if (m.hasPoint) {
                m.decimals += char(c.unicode());
                break;
            }
            ++placeholders;
            if (c == u'0' && firstZero == 0)
                firstZero = placeholders;
            if (commaWaiting && digitBeforeComma)
                m.grouping = true;
            commaWaiting = false;
            break;
        case u',':
            // Among the decimals a comma means nothing.
            if (!m.hasPoint) {
                digitBeforeComma = commaWaiting ? digitBeforeComma : placeholders > 0;
                commaWaiting = true;
            }
            break;
        case u'.':
            // A comma with no placeholder after it scales by 1000; a second
            // point is shown as it stands.
            if (m.hasPoint || commaWaiting)
                return std::nullopt;
            m.hasPoint = true;
            break;
        default:
            return std::nullopt;
        }
    }
    if (commaWaiting || mask.isEmpty())
        return std::nullopt;
    m.minDigits = firstZero ? placeholders - firstZero + 1 : 0;
    return m;
}

const std::optional<PlainMask> &plainMask(const QString &mask)
{
    // The last masks met are compared before any hashing: a window, a grid
    // line or a print shows its numbers under a few masks in turn. A mask
    // whose text is shared is kept sharing it, which no one can then change
    // or free: the same characters are the same mask. Any other (a literal,
    // a text over characters it does not own) is kept as a copy of its own
    // and compared by its text.
    struct Recent {
        QString mask;
        std::optional<PlainMask> read;
    };
    thread_local std::array<Recent, 4> recent;
    thread_local size_t next = 0;
    for (const Recent &r : recent)
        if (!r.mask.isNull() && r.mask.size() == mask.size()
            && (r.mask.constData() == mask.constData() || QStringView(r.mask) == QStringView(mask)))
            return r.read;
    thread_local QHash<QString, std::optional<PlainMask>> known;
    Recent &r = recent[next++ % recent.size()];
    r.read = readOnce(known, mask, readPlainMask);
    r.mask = mask.data_ptr().isMutable() ? mask : QString(mask.constData(), mask.size());
    return r.read;
}

// A number as at most 24 significant digits without leading or trailing
// zeros, `point` of them before the decimal point: Decimal in a buffer.
struct Digits {
    bool negative = false;
    char d[26];
    int n = 0;
    int point = 0;

    void strip()
    {
        while (n > 0 && d[n - 1] == '0')
            --n;
        if (n == 0) {
            point = 0;
            negative = false;
        }
    }
    void fromUnsigned(quint64 a, bool neg, int scale)
    {
        if (a == 0)
            return;
        n = int(std::to_chars(d, d + sizeof d, a).ptr - d);
        point = n - scale;
        negative = neg;
        strip();
    }
    // Fifteen significant digits, as decimalFromDouble reads them.
    bool fromDouble(double v)
    {
        if (v == 0 || !std::isfinite(v))
            return true;
        negative = v < 0;
        if (fromShortDouble(std::fabs(v)) || fromOrdinaryDouble(std::fabs(v)))
            return true;
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
        if (r.ec != std::errc() || r.ptr - buf < 18 || buf[1] != '.' || buf[16] != 'e')
            return false;
        d[0] = buf[0];
        std::memcpy(d + 1, buf + 2, 14);
        n = 15;
        int e = 0;
        std::from_chars(buf + (buf[17] == '+' ? 18 : 17), r.ptr, e);
        point = e + 1;
        strip();
        return true;
    }
    // The same digits for a value with few decimals, as most amounts,
    // prices and quantities have: when a x 10^k comes out a whole number t
    // below 10^15 for a small k, t / 10^k has at most fifteen digits and a
    // lies within a relative 2^-53 of it (10^k is exact, the product rounds
    // once), far nearer than half a step between fifteen-digit numbers: its
    // digits are t's. False when no small k gives one.
    bool fromShortDouble(double a)
    {
        if (!(a >= 1e-5 && a < 1e15))
            return false;
        static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        for (int k = 0; k < int(std::size(kPowers)); ++k) {
            const double t = a * kPowers[k];
            if (!(t < 1e15))
                return false;
            const auto whole = static_cast<quint64>(t);
            if (static_cast<double>(whole) == t) {
                fromUnsigned(whole, negative, k);
                return true;
            }
        }
        return false;
    }
    // The same digits, worked out exactly in whole numbers for the sizes
    // numbers shown mostly have: the value is M x 2^-s, and its fifteen
    // digits are M x 10^k / 2^s rounded to the nearest whole number, for the
    // k that gives fifteen. False for other sizes, and for a value that lies
    // exactly half-way, whose rounding printf decides.
    bool fromOrdinaryDouble(double a)
    {
#ifdef __SIZEOF_INT128__
        if (!(a >= 1e-5 && a < 1e15))
            return false;
        // a = f x 2^exponent2 with 0.5 <= f < 1, read from its bits (a is
        // normal in this range): f x 2^53 is the 53-bit significand.
        const quint64 bits = std::bit_cast<quint64>(a);
        const int exponent2 = int(bits >> 52) - 1022;
        const auto mantissa = static_cast<unsigned __int128>((bits & ((quint64(1) << 52) - 1)) | (quint64(1) << 52));
        const int s = 53 - exponent2;                  // a = mantissa / 2^s, s > 0 in this range
        static constexpr quint64 kMin = 100000000000000ULL, kMax = 1000000000000000ULL;
        static constexpr auto kPowers = [] {
            std::array<unsigned __int128, 21> p{};
            p[0] = 1;
            for (size_t i = 1; i < p.size(); ++i)
                p[i] = p[i - 1] * 10;
            return p;
        }();
        int e = int(std::floor((exponent2 - 1) * 0.30102999566398120));   // 10^e <= a, perhaps one less
        for (int tries = 0; tries < 3; ++tries) {
            const int k = 14 - e;
            if (k < 0 || k > 20)
                return false;
            const unsigned __int128 product = mantissa * kPowers[size_t(k)];
            const unsigned __int128 whole = product >> s;
            const unsigned __int128 rest = product - (whole << s);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
            if (rest == half)
                return false;
            const unsigned __int128 rounded = whole + (rest > half ? 1 : 0);
            if (rounded >= kMax) {
                ++e;
                continue;
            }
            if (rounded < kMin) {
                --e;
                continue;
            }
            n = int(std::to_chars(d, d + sizeof d, quint64(rounded)).ptr - d);
            point = e + 1;
            strip();
            return true;
        }
#else
        Q_UNUSED(a);
#endif
        return false;
    }
    char decimalDigit(int i) const
    {
        const int at = point + i;
        return at >= 0 && at < n ? d[at] : '0';
    }
    // Halves away from zero, on the decimal digits (Decimal::roundTo).
    void roundTo(int decimals)
    {
        const int keep = point + decimals;
        if (keep >= n)
            return;
        if (keep < 0) {
            n = 0;
            strip();
            return;
        }
        const bool up = d[keep] >= '5';
        n = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d[i] == '9')
                d[i--] = '0';
            if (i < 0) {
                std::memmove(d + 1, d, size_t(n));
                d[0] = '1';
                ++n;
                ++point;
            } else {
                ++d[i];
            }
        }
        strip();
    }
};

QString formatPlain(Digits x, const PlainMask &m)
{
    x.roundTo(int(m.decimals.size()));
    const int intLength = std::max(std::max(x.point, 0), m.minDigits);
    const int groups = m.grouping && intLength > 0 ? (intLength - 1) / 3 : 0;
    int kept = int(m.decimals.size());
    while (kept > 0 && m.decimals[size_t(kept - 1)] == '#' && x.decimalDigit(kept - 1) == '0')
        --kept;
    const bool sign = x.negative && x.n > 0;
    QString out(int(sign) + intLength + groups + (m.hasPoint ? 1 + kept : 0), Qt::Uninitialized);
    QChar *o = out.data();
    if (sign)
        *o++ = u'-';
    for (int i = 0; i < intLength; ++i) {
        if (i > 0 && m.grouping && (intLength - i) % 3 == 0)
            *o++ = kGroupSep;
        // Digit i of the integer part, zeros to the left and right.
        const int at = i - (intLength - x.point);
        *o++ = QLatin1Char(at >= 0 && at < x.n ? x.d[at] : '0');
    }
    if (m.hasPoint) {
        *o++ = kDecimalSep;
        for (int i = 0; i < kept; ++i)
            *o++ = QLatin1Char(x.decimalDigit(i));
    }
    return out;
}

// The shortcut: a double, a whole number, a currency amount or a text that
// reads as a number under a plain mask. None for any other value or mask.
std::optional<QString> formatPlainNumber(const Variant &value, const QString &mask)
{
    const VarType type = value.type();
    if (type != VarType::Double && type != VarType::Long && type != VarType::Currency && type != VarType::String)
        return std::nullopt;
    const std::optional<PlainMask> &m = plainMask(mask);
    if (!m)
        return std::nullopt;
    Digits x;
    if (type == VarType::Double) {
        if (!x.fromDouble(value.toDouble()))
            return std::nullopt;
    } else if (type == VarType::String) {
        // A text is the number it reads as (numberOf), a code "22" under
        // "000" as much as an amount; a text that is no number is left to the
        // general reading, which gives it back as it is.
        double d = 0;
        if (!parseNumberText(value.toString(), d) || !x.fromDouble(d))
            return std::nullopt;
    } else {
        const qint64 v = type == VarType::Long ? value.toLongLong() : value.toCurrency().raw();
        x.fromUnsigned(v < 0 ? quint64(0) - quint64(v) : quint64(v), v < 0, type == VarType::Currency ? 4 : 0);
    }
    return formatPlain(x, *m);
}

// --- date masks

const QString kShortDate = QStringLiteral("dd/mm/yyyy");
const QString kLongDate = QStringLiteral("dddd d mmmm yyyy");
const QString kLongTime = QStringLiteral("hh:nn:ss");

QString formatDate(const QDateTime &dt, const QString &mask);

QString generalDate(const QDateTime &dt)
{
    const bool hasDate = dt.date() != kDateOrigin;
    const bool hasTime = dt.time() != QTime(0, 0);
    if (hasDate && hasTime)
        return formatDate(dt, kShortDate + u' ' + kLongTime);
    if (hasDate)
        return formatDate(dt, kShortDate);
    return formatDate(dt, kLongTime);
}

struct DateToken {
    enum Kind { Literal, Day, Month, Minute, Year, Hour, Second, Quarter, WeekDay, Week, General, Time, AmPm } kind;
    int count = 0;
    QString text;   // literal text, or the AM/PM designator as written
};

QVector<DateToken> tokenizeDate(const QString &mask, bool &twelveHours)
{
    QVector<DateToken> t;
    twelveHours = false;
    QString chars;
    QVector<bool> literal;
    scanMask(mask, [&](QChar c, bool lit) {
        chars += c;
        literal.push_back(lit);
    });
    for (int i = 0; i < chars.size();) {
        const QChar c = chars[i];
        if (literal[i]) {
            t.push_back({DateToken::Literal, 0, QString(c)});
            ++i;
            continue;
        }
        bool ampm = false;
        for (const char *d : {"AM/PM", "AMPM", "A/P"}) {
            const QString ds = QString::fromLatin1(d);
            if (chars.mid(i, ds.size()).compare(ds, Qt::CaseInsensitive) == 0) {
                t.push_back({DateToken::AmPm, 0, chars.mid(i, ds.size())});
                twelveHours = true;
                i += int(ds.size());
                ampm = true;
                break;
            }
        }
        if (ampm)
            continue;
        const QChar lc = c.toLower();
        int n = 1;
        while (i + n < chars.size() && !literal[i + n] && chars[i + n].toLower() == lc)
            ++n;
        DateToken::Kind k = DateToken::Literal;
        switch (lc.unicode()) {
        case u'd': k = DateToken::Day; break;
        case u'm': k = DateToken::Month; break;
        case u'y': k = DateToken::Year; break;
        case u'h': k = DateToken::Hour; break;
        case u'n': k = DateToken::Minute; break;
        case u's': k = DateToken::Second; break;
        case u'q': k = DateToken::Quarter; break;
        case u'w': k = DateToken::WeekDay; break;
        case u'c': k = DateToken::General; break;
        case u't': k = DateToken::Time; break;
        default: break;
        }
        if (k == DateToken::Literal) {
            t.push_back({DateToken::Literal, 0, QString(c)});
            ++i;
            continue;
        }
        if (k == DateToken::WeekDay && n >= 2) {
            k = DateToken::Week;
            n = 2;
        }
        t.push_back({k, n, {}});
        i += n;
    }
    // "m" and "mm" right after hours or right before seconds are minutes.
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind != DateToken::Month || t[i].count > 2)
            continue;
        int p = i - 1, q = i + 1;
        while (p >= 0 && t[p].kind == DateToken::Literal)
            --p;
        while (q < t.size() && t[q].kind == DateToken::Literal)
            ++q;
        if ((p >= 0 && t[p].kind == DateToken::Hour) || (q < t.size() && t[q].kind == DateToken::Second))
            t[i].kind = DateToken::Minute;
    }
    return t;
}

QString two(int v)
{
    if (v >= 0 && v <= 99) {
        const QChar c[2] = {QLatin1Char(char('0' + v / 10)), QLatin1Char(char('0' + v % 10))};
        return QString(c, 2);
    }
    return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

// A date mask read once: its items and whether its hours count to twelve.
struct DateTokens {
    QVector<DateToken> tokens;
    bool twelveHours = false;
};

const DateTokens &dateTokens(const QString &mask)
{
    thread_local QHash<QString, DateTokens> known;
    return readOnce(known, mask, [](const QString &m) {
        DateTokens t;
        t.tokens = tokenizeDate(m, t.twelveHours);
        return t;
    });
}

QString formatDate(const QDateTime &dt, const QString &mask)
{
    const QDate d = dt.date();
    const QTime tm = dt.time();
    // A copy: the items of "ddddd" and "c" format again, which may add masks.
    const DateTokens read = dateTokens(mask);
    const bool twelve = read.twelveHours;
    QString r;
    for (const auto &t : read.tokens) {
        const int n = t.count;
        switch (t.kind) {
        case DateToken::Literal:
            r += t.text;
            break;
        case DateToken::Day:
            if (n == 1) r += QString::number(d.day());
            else if (n == 2) r += two(d.day());
            else if (n == 3) r += QString::fromUtf16(kDayAbbr[d.dayOfWeek() - 1]);
            else if (n == 4) r += QString::fromUtf16(kDayNames[d.dayOfWeek() - 1]);
            else if (n == 5) r += formatDate(dt, kShortDate);
            else r += formatDate(dt, kLongDate);
            break;
        case DateToken::Month:
            if (n == 1) r += QString::number(d.month());
            else if (n == 2) r += two(d.month());
            else if (n == 3) r += QString::fromUtf16(kMonthAbbr[d.month() - 1]);
            else r += QString::fromUtf16(kMonthNames[d.month() - 1]);
            break;
        case DateToken::Year:
            if (n == 1) r += QString::number(d.dayOfYear());
            else if (n < 4) r += two(d.year() % 100);
            else r += QString::number(d.year());
            break;
        case DateToken::Hour: {
            int h = tm.hour();
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            r += n == 1 ? QString::number(h) : two(h);
            break;
        }
        case DateToken::Minute:
            r += n == 1 ? QString::number(tm.minute()) : two(tm.minute());
            break;
        case DateToken::Second:
            r += n == 1 ? QString::number(tm.second()) : two(tm.second());
            break;
        case DateToken::Quarter:
            r += QString::number((d.month() - 1) / 3 + 1);
            break;
        case DateToken::WeekDay:
            r += QString::number(d.dayOfWeek() % 7 + 1);   // 1 is Sunday
            break;
        case DateToken::Week: {
            const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7;   // 0 is Sunday
            r += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            break;
        }
        case DateToken::General:
            r += generalDate(dt);
            break;
        case DateToken::Time:
            r += formatDate(dt, kLongTime);
            break;
        case DateToken::AmPm: {
            const bool pm = tm.hour() >= 12;
            const QStringList parts = t.text.split(u'/');
            if (parts.size() == 2)
                r += pm ? parts[1] : parts[0];
            else   // AMPM
                r += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            break;
        }
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// Reading dates.

int monthFromName(const QString &name)
{
    for (int i = 0; i < 12; ++i) {
        if (name == QString::fromUtf16(kMonthNames[i]) || name == QString::fromUtf16(kMonthAbbr[i]))
            return i + 1;
    }
    return 0;
}

int fullYear(const QString &y)
{
    const int v = y.toInt();
    if (y.size() <= 2)
        return v < 30 ? 2000 + v : 1900 + v;
    return v;
}

std::optional<QTime> parseTime(const QString &s)
{
    static const QRegularExpression re(QStringLiteral(
        "^([0-9]{1,2})[:.]([0-9]{1,2})(?:[:.]([0-9]{1,2}))?\\s*(am|pm|a|p)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt(), se = m.captured(3).toInt();
    const QString ap = m.captured(4).toLower();
    if (!ap.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        h = h % 12 + (ap.startsWith(u'p') ? 12 : 0);
    }
    const QTime t(h, mi, se);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDate> parseDatePart(const QString &s)
{
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})[-/.]([0-9]{1,2})[-/.]([0-9]{1,2})$"));
    static const QRegularExpression dmy(QStringLiteral(
        "^([0-9]{1,2})\\s*[-/. ]\\s*([0-9]{1,2}|\\p{L}+)\\.?\\s*[-/. ]\\s*([0-9]{1,4})$"));
    static const QRegularExpression dm(QStringLiteral(
        "^([0-9]{1,2})\\s*[-/. ]\\s*([0-9]{1,2}|\\p{L}+)\\.?\\s*[-/.]?$"));
    int y = 0, mo = 0, d = 0;
    auto monthOf = [](const QString &t) {
        return t[0].isDigit() ? t.toInt() : monthFromName(t.toLower());
    };
    if (auto m = iso.match(s); m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else if (auto m2 = dmy.match(s); m2.hasMatch()) {
        d = m2.captured(1).toInt();
        mo = monthOf(m2.captured(2));
        y = fullYear(m2.captured(3));
    } else if (auto m3 = dm.match(s); m3.hasMatch()) {
        d = m3.captured(1).toInt();
        mo = monthOf(m3.captured(2));
        y = QDate::currentDate().year();
    } else {
        return std::nullopt;
    }
    if (y < 100 || y > 9999)
        return std::nullopt;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> parseDateText(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (auto t = parseTime(s))
        return QDateTime(kDateOrigin, *t, Qt::UTC);
    // A leading weekday name ("martedì 31 dicembre 2024") says nothing more.
    for (const auto *day : kDayNames) {
        const QString name = QString::fromUtf16(day);
        if (s.startsWith(name, Qt::CaseInsensitive) && s.size() > name.size() && !s[name.size()].isLetter()) {
            s = s.mid(name.size()).trimmed();
            if (s.startsWith(u','))
                s = s.mid(1).trimmed();
            break;
        }
    }
    QTime time(0, 0);
    QString datePart = s;
    const int sp = int(s.lastIndexOf(u' '));
    if (sp > 0) {
        if (auto t = parseTime(s.mid(sp + 1))) {
            time = *t;
            datePart = s.left(sp).trimmed();
        } else if (auto t2 = parseTime(s.mid(s.lastIndexOf(u' ', sp - 1) + 1))) {
            // "14.30 PM" style: the designator is a word of its own
            const int sp2 = int(s.lastIndexOf(u' ', sp - 1));
            if (sp2 > 0) {
                time = *t2;
                datePart = s.left(sp2).trimmed();
            }
        }
    }
    const auto d = parseDatePart(datePart);
    if (!d)
        return std::nullopt;
    return QDateTime(*d, time, Qt::UTC);
}

std::optional<QDateTime> dateOf(const Variant &v)
{
    switch (v.type()) {
    case VarType::Date: {
        const QDateTime d = v.toDateTime();
        return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
    }
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Bool:
        return Variant(v.toDouble()).toDateTime();
    case VarType::String: {
        if (auto d = parseDateText(v.toString()))
            return d;
        double x = 0;
        if (parseNumberText(v.toString(), x))
            return Variant(x).toDateTime();
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The value's own text, for an empty mask.
QString generalText(const Variant &v)
{
    switch (v.type()) {
    case VarType::Double:
        return generalNumber(decimalFromDouble(v.toDouble()), kDecimalSep);
    case VarType::Date: {
        const QDateTime d = v.toDateTime();
        return d.isValid() ? generalDate(d) : QString();
    }
    default:
        return v.toString();
    }
}

std::optional<QString> namedFormat(const Variant &value, const QString &mask)
{
    // Every named format begins with a letter; picture masks seldom do.
    for (QChar c : mask) {
        if (c.isLetter())
            break;
        if (!c.isSpace())
            return std::nullopt;
    }
    const QString name = mask.trimmed().toLower();
    static const QStringList dateNames = {QStringLiteral("general date"), QStringLiteral("long date"),
                                          QStringLiteral("medium date"), QStringLiteral("short date"),
                                          QStringLiteral("long time"), QStringLiteral("medium time"),
                                          QStringLiteral("short time")};
    static const QStringList dateMasks = {QString(), kLongDate, QStringLiteral("dd-mmm-yy"), kShortDate,
                                          kLongTime, QStringLiteral("hh:nn AM/PM"), QStringLiteral("hh:nn")};
    static const QStringList numberNames = {QStringLiteral("general number"), QStringLiteral("currency"),
                                            QStringLiteral("fixed"), QStringLiteral("standard"),
                                            QStringLiteral("percent"), QStringLiteral("scientific"),
                                            QStringLiteral("yes/no"), QStringLiteral("true/false"),
                                            QStringLiteral("on/off")};
    if (const int i = int(dateNames.indexOf(name)); i >= 0) {
        const auto d = dateOf(value);
        if (!d)
            return value.toString();
        return i == 0 ? generalDate(*d) : formatDate(*d, dateMasks[i]);
    }
    const int i = int(numberNames.indexOf(name));
    if (i < 0)
        return std::nullopt;
    const auto d = numberOf(value);
    if (!d)
        return value.toString();
    switch (i) {
    case 0: return generalNumber(*d, kDecimalSep);
    case 1: {
        Decimal a = *d;
        a.negative = false;
        const QString body = formatNumberSection(a, QStringLiteral("#,##0.00"), false);
        a.roundTo(2);
        return (d->negative && !a.isZero() ? QStringLiteral("-€ ") : QStringLiteral("€ ")) + body;
    }
    case 2: return formatNumber(*d, QStringLiteral("0.00"));
    case 3: return formatNumber(*d, QStringLiteral("#,##0.00"));
    case 4: return formatNumber(*d, QStringLiteral("0.00%"));
    case 5: return scientific(*d);
    case 6: return d->isZero() ? QStringLiteral("No") : QStringLiteral("Sì");
    case 7: return d->isZero() ? QStringLiteral("Falso") : QStringLiteral("Vero");
    default: return d->isZero() ? QStringLiteral("Off") : QStringLiteral("On");
    }
}

} // namespace

QString Format(const Variant &value, const QString &mask)
{
    if (!mask.isEmpty())
        if (auto plain = formatPlainNumber(value, mask))
            return *std::move(plain);
    return FormatGeneral(value, mask);
}

QString FormatGeneral(const Variant &value, const QString &mask)
{
    if (value.isNull()) {
        const QStringList sections = splitSections(mask);
        return sections.size() >= 4 ? literalText(sections[3]) : QString();
    }
    if (value.isEmpty())
        return {};
    if (mask.isEmpty())
        return generalText(value);
    if (auto named = namedFormat(value, mask))
        return *named;
    if (const DateMask &m = dateMask(mask); m.isDate) {
        const auto d = dateOf(value);
        if (!d)
            return value.toString();
        return formatDate(*d, m.firstSection);
    }
    const auto d = numberOf(value);
    if (!d)
        return value.toString();
    return formatNumber(*d, mask);
}

double Val(const QString &text)
{
    QString s;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        const int base = kind == u'H' ? 16 : 8;
        int i = kind == u'H' || kind == u'O' ? 2 : 1;
        const int start = i;
        while (i < s.size() && (base == 16 ? s[i].isDigit() || QStringLiteral("abcdefABCDEF").contains(s[i])
                                           : s[i] >= u'0' && s[i] <= u'7'))
            ++i;
        bool ok = false;
        const quint64 v = s.mid(start, i - start).toULongLong(&ok, base);
        if (!ok)
            return 0;
        // Hexadecimal and octal constants are 16-bit or 32-bit signed.
        if (v <= 0xFFFF)
            return double(qint16(quint16(v)));
        return double(qint32(quint32(v)));
    }
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?(?:[eEdD][+-]?[0-9]+)?"));
    const auto m = re.match(s);
    if (m.capturedLength(1) + m.capturedLength(2) == 0)
        return 0;
    QString num = m.captured(0);
    num.replace(u'd', u'e').replace(u'D', u'e');
    if (num.startsWith(u'.') || num.startsWith(QStringLiteral("-.")) || num.startsWith(QStringLiteral("+.")))
        num.insert(num.indexOf(u'.'), u'0');
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0;
}

QString Str(double value)
{
    QString s = generalNumber(decimalFromDouble(value), u'.');
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return value < 0 ? s : u' ' + s;
}

bool IsDate(const Variant &value)
{
    if (value.type() == VarType::Date)
        return value.toDateTime().isValid();
    return value.isString() && parseDateText(value.toString()).has_value();
}

QDateTime CDate(const Variant &value)
{
    if (value.isString())
        return parseDateText(value.toString()).value_or(QDateTime());
    if (value.isNullOrEmpty() || value.type() == VarType::Binary)
        return {};
    return dateOf(value).value_or(QDateTime());
}

bool TryCDbl(const Variant &value, double &out)
{
    switch (value.type()) {
    case VarType::Null:
    case VarType::Binary:
        return false;
    case VarType::String:
        return parseNumberText(value.toString(), out);
    default:
        out = value.toDouble();
        return true;
    }
}

bool IsNumeric(const Variant &value)
{
    if (value.type() == VarType::Date)
        return false;
    double d = 0;
    return TryCDbl(value, d);
}

} // namespace vb
