/*
 * Gives an SQLite connection scalar functions, operators, LIKE matching and a text collation that
 * follow a Visual Basic style runtime. registerAll walks kEntries and registers scalars behind
 * dispatch, which settles Null arguments before the entry's own function runs; aggregates are
 * registered directly with their step and keptFinal. Arguments pass through shared converters such
 * as text, number, integer, storedDate and toDate, and dates go back as text, SQLite having no
 * date type. Text order works in tiers, from ASCII through a table for the first code page to full
 * Unicode folding. The same order and LIKE matching are offered to C++ callers on QString.
 */
#include "sqlfunctions.h"
#include "fieldtypes.h"
#include "cp1252.h"
#include "vb.h"
#include <QDateTime>
#include <QString>
#include <QVector>
#include <cmath>
#include <limits>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <string>

namespace dao::sqlfunctions {

namespace {

// ---------------------------------------------------------------- collation

int trimmedLength(const char *s, int n)
{
    // Cutting bytes is right for UTF-8, where 0x20 cannot occur inside a longer character. Only
    // the space is cut: "ab  " counts as "ab", while a trailing tab stays and makes a different
    // text.
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

// The connection's order (registerCollation), read at each comparison.
int collate(void *order, int na, const void *a, int nb, const void *b)
{
    // A null order, as registerAll passes, means compareText. Because the value is read through
    // the pointer, changing it alters later comparisons without a new registration; an index
    // sorted under one order would then no longer agree with the other.
    const auto *o = static_cast<const TextOrder *>(order);
    if (o && *o == TextOrder::Earlier)
        return compareTextEarlier(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
    return compareText(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

// ---------------------------------------------------------------- values

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString text(sqlite3_value *v)
{
    // Fetched before the length: for a number this call produces the text form, and
    // sqlite3_value_bytes then counts the bytes of that form.
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

// A stored date ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"), or an invalid one.
QDateTime storedDate(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return {};
    const int n = sqlite3_value_bytes(v);
    // The two storage forms are 10 and 19 characters long, so the length alone spares most other
    // texts the decoding and the parse.
    if (n != 10 && n != 19)
        return {};
    return dateFromStorage(text(v));
}

// Reads any value as a double. A stored date gives its day number, other text what Variant makes
// of it, and Null or a blob gives 0, so a caller that must tell Null from 0 has to test for it
// first.
double number(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        QDateTime d = storedDate(v);
        return d.isValid() ? Variant(d).toDouble() : Variant(text(v)).toDouble();
    }
    default: return 0;
    }
}

// A number that no whole number of 64 bits holds (infinite, undefined or too large).
bool beyondInteger(double d) { return !(std::fabs(d) < 9.2e18); }

// Whole numbers as the runtime's CLng makes them: halves to the even
// neighbour; one beyond 64 bits as the nearest that is not.
qint64 integer(sqlite3_value *v)
{
    // Integers are returned directly, since a double holds whole numbers exactly only up to 2^53
    // and the way through number() would lose digits.
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    const double d = number(v);
    // Casting such a double to qint64 would be undefined, so it is pinned to an end of the range.
    // NaN is not below 0 and therefore ends at the maximum, like plus infinity.
    if (beyondInteger(d))
        return d < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    // Under the default rounding mode nearbyint sends 2.5 to 2 and 3.5 to 4, where std::round
    // would give 3 and 4.
    return qint64(std::nearbyint(d));
}

Variant toVariant(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: return Variant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return Variant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    // Only text is left here. A stored date becomes a date Variant, so that Format and CStr treat
    // it as a date and not as a row of characters.
    default: {
        QDateTime d = storedDate(v);
        return d.isValid() ? Variant(d) : Variant(text(v));
    }
    }
}

// Any value the runtime reads as a date: stored text, Italian text, a day number.
QDateTime toDate(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: {
        // The storage form is tried first because it reads one way only; vb::CDate gets just the
        // texts that are not in that form.
        QDateTime d = storedDate(v);
        return d.isValid() ? d : vb::CDate(Variant(text(v)));
    }
    // Numbers are taken as day numbers. Null and blobs fall to the default and give an invalid
    // date, which resultDate and withDate turn into Null.
    case SQLITE_INTEGER: case SQLITE_FLOAT: return Variant(number(v)).toDateTime();
    default: return {};
    }
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, which is needed because `b` is
    // destroyed on return.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context *ctx, const QDateTime &d)
{
    // Date functions lean on this test: they can compute without checking and pass on whatever
    // comes out, since an invalid result becomes Null here.
    if (d.isValid())
        resultText(ctx, dateToStorage(d));
    else
        sqlite3_result_null(ctx);
}

// Day 0 of the runtime's calendar: times without a date fall on it.
const QDate kDayZero(1899, 12, 30);

// UTC serves as a neutral label for wall-clock times: it has no daylight saving, so adding hours
// or days never meets a skipped or repeated hour.
QDateTime atDayZero(const QTime &t) { return QDateTime(kDayZero, t, Qt::UTC); }

// Asc and Chr read Windows-1252 (vb/cp1252.h).
QString chr(qint64 code)
{
    // From 0x80 to 0x9F Windows-1252 has printable characters where Unicode has control codes: 128
    // is the euro sign there. Outside that range its codes equal the Unicode ones, so the number
    // is used as it stands.
    if (code >= 0x80 && code <= 0x9F)
        return QString(vb::CarattereCp1252(static_cast<unsigned char>(code)));
    return QString(QChar(char16_t(code)));
}

// ---------------------------------------------------------------- LIKE

struct PatternItem {
    // Char is the only kind that reads `c`, and Class the only one that reads `negated` and
    // `ranges`. Char is also the default, which compilePattern uses when it resets an item for an
    // unclosed bracket.
    enum Kind { Char, Any, Star, Digit, Class } kind = Char;
    char16_t c = 0;
    bool negated = false;
    // Both ends are inclusive and already folded; a single character is a range whose two ends are
    // equal.
    QVector<QPair<char16_t, char16_t>> ranges;
};

struct Pattern {
    QVector<PatternItem> items;
};

// Folds exactly one UTF-16 unit into one, so that a pattern character or a range end stays a
// single value to compare with.
char16_t fold(char16_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

// Turns pattern text into a list of items, one for each thing to match. For example "a[0-9x]*"
// becomes a Char "a", a Class with the ranges 0-9 and x-x, and a Star.
Pattern compilePattern(const QString &p)
{
    Pattern out;
    const int n = int(p.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        PatternItem it;
        if (c == '*') {
            // Adjacent stars match just what one star does, so only the first is kept.
            if (!out.items.isEmpty() && out.items.last().kind == PatternItem::Star)
                continue;
            it.kind = PatternItem::Star;
        } else if (c == '?') {
            it.kind = PatternItem::Any;
        } else if (c == '#') {
            it.kind = PatternItem::Digit;
        } else if (c == '[') {
            // `j` looks ahead while `i` stays on the "[", so that the scan can back out if no "]"
            // turns up.
            int j = i + 1;
            it.kind = PatternItem::Class;
            if (j < n && p[j] == QLatin1Char('!')) {
                it.negated = true;
                ++j;
            }
            bool closed = false;
            for (; j < n; ++j) {
                char16_t lo = p[j].unicode();
                // The first "]" closes the class, even right after the "[", so a class cannot
                // contain "]". The other special characters are plain members inside it: "[*]"
                // matches a star.
                if (lo == ']') { closed = true; break; }
                char16_t hi = lo;
                // A dash makes a range only when a character other than "]" follows it, so "[a-]"
                // holds "a" and the dash. For "[a-c]" `j` moves on to "c", and the loop's own step
                // then reaches the "]".
                if (j + 2 < n && p[j + 1] == QLatin1Char('-') && p[j + 2] != QLatin1Char(']')) {
                    hi = p[j + 2].unicode();
                    j += 2;
                }
                // The ends are folded because the text to match is folded too: "[A-C]" is kept as
                // a-c and so matches either letter case.
                it.ranges.append({fold(lo), fold(hi)});
            }
            if (!closed) {
                // A "[" that no "]" closes stands for itself.
                it = PatternItem();
                it.c = fold(c);
                out.items.append(it);
                // `i` still points at the "[", so what follows is read as ordinary pattern: "[a*"
                // becomes the characters "[" and "a" and then a star.
                continue;
            }
            i = j;
            // "[!]" is kept, unlike "[]": negated and without ranges, it matches any one character
            // in itemMatches.
            if (it.ranges.isEmpty() && !it.negated)
                continue;                       // "[]" matches the empty text
        } else {
            it.c = fold(c);
        }
        out.items.append(it);
    }
    return out;
}

bool itemMatches(const PatternItem &it, char16_t c)
{
    switch (it.kind) {
    case PatternItem::Char: return it.c == c;
    case PatternItem::Any: return true;
    case PatternItem::Digit: return c >= '0' && c <= '9';
    case PatternItem::Class: {
        bool in = false;
        for (const auto &r : it.ranges)
            if (c >= r.first && c <= r.second) { in = true; break; }
        // A plain class matches when the character is in a range, a negated one when it is not;
        // comparing the two flags covers both cases.
        return in != it.negated;
    }
    // A star has no single character to answer for; matchFolded handles it before it asks here.
    case PatternItem::Star: break;
    }
    return false;
}

// `s` is already folded. Backtracks only to the last star: linear for the
// patterns the system writes ('abc*', '*abc*').
bool matchFolded(const Pattern &p, const char16_t *s, int ns)
{
    const PatternItem *items = p.items.constData();
    const int np = int(p.items.size());
    // `pi` and `si` walk the pattern and the text. `starP` is the last star met, -1 before there
    // is one, and `starS` is the text position where that star's share ends.
    int pi = 0, si = 0, starP = -1, starS = 0;
    while (si < ns) {
        if (pi < np && items[pi].kind == PatternItem::Star) {
            // The star first takes nothing. The items after it are tried at once, and it grows
            // only when they fail.
            starP = pi++;
            starS = si;
        } else if (pi < np && itemMatches(items[pi], s[si])) {
            ++pi;
            ++si;
        } else if (starP >= 0) {
            // On a mismatch the last star takes one more character and the items after it start
            // again. For "*ab" on "aab" the first try fails at the second "a"; the star then takes
            // one "a" and the remaining "ab" matches. Earlier stars need no retry, since the last
            // one can absorb whatever they would have taken.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // Once the text is used up, remaining stars can still match the empty text: "abc*" matches
    // "abc". Any other item left over means no match.
    while (pi < np && items[pi].kind == PatternItem::Star)
        ++pi;
    return pi == np;
}

// The value folded for matching: a plain loop for ASCII text, Qt's case
// folding otherwise.
void foldInto(const char *utf8, int n, std::u16string &out)
{
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // From the first byte beyond ASCII on, bytes and UTF-16 units no longer run in step. The
        // partial result is dropped, and the entire text is decoded, folded and assigned over it.
        if (c & 0x80) {
            const QString folded = QString::fromUtf8(utf8, n).toCaseFolded();
            out.assign(reinterpret_cast<const char16_t *>(folded.utf16()), size_t(folded.size()));
            return;
        }
        out[size_t(i)] = (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : char16_t(c);
    }
}

// SQLite calls this when it discards the pattern that likeFunction attached to the statement.
void deletePattern(void *p) { delete static_cast<Pattern *>(p); }

void likeFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // SQLite turns `X LIKE Y` into like(Y, X), so the pattern is argv[0] and the value argv[1].
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // The compiled pattern is kept on the connection's statement while the
    // pattern stays the same (the usual case: a literal).
    Pattern local;
    // Null at the first call, and at later ones whenever SQLite has not kept the pattern, for
    // instance because it comes from a column. Compiling again must therefore always be possible.
    auto *pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        local = compilePattern(text(argv[0]));
        pattern = &local;
    }
    // The buffer keeps its capacity from call to call, so a scan over many rows does not allocate
    // for each one. One per thread keeps connections on different threads apart.
    thread_local std::u16string s;
    foldInto(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]), s);
    sqlite3_result_int(ctx, matchFolded(*pattern, s.data(), int(s.size())) ? 1 : 0);
    // Done last, because the move empties `local` and SQLite may delete the new pattern at once if
    // it chooses not to keep it; the match must be finished by then.
    if (pattern == &local)
        sqlite3_set_auxdata(ctx, 0, new Pattern(std::move(local)), &deletePattern);
}

// ---------------------------------------------------------------- text functions

using Args = sqlite3_value **;

// Counts the bytes that begin a character and skips continuation bytes, whose top bits are 10. "è"
// is stored as C3 A8 and counts 1. No QString has to be built.
int utf8Length(sqlite3_value *v)
{
    const unsigned char *p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    int count = 0;
    for (int i = 0; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            ++count;
    return count;
}

// Limits a length or count to 0 through 2^30, which also makes the cast to int fit. The lower
// limit matters for Left and Right: Qt takes a negative length to mean the entire text, while here
// it gives an empty one.
int nonNegative(sqlite3_value *v) { return int(qMax<qint64>(0, qMin<qint64>(integer(v), 1 << 30))); }

void fnLen(sqlite3_context *ctx, int, Args a) { sqlite3_result_int(ctx, utf8Length(a[0])); }
void fnLeft(sqlite3_context *ctx, int, Args a) { resultText(ctx, text(a[0]).left(nonNegative(a[1]))); }
void fnRight(sqlite3_context *ctx, int, Args a) { resultText(ctx, text(a[0]).right(nonNegative(a[1]))); }
void fnMid(sqlite3_context *ctx, int n, Args a)
{
    // SQL positions begin at 1 and Qt's at 0; a start below 1 counts as 1. Mid("abcd", 2, 2) calls
    // mid(1, 2) and gives "bc". Without a third argument the length is -1, which Qt reads as up to
    // the end.
    const int start = qMax(1, nonNegative(a[1]));
    resultText(ctx, text(a[0]).mid(start - 1, n > 2 ? nonNegative(a[2]) : -1));
}

// Bit flags, so that both sides can be asked for with `|`.
enum Sides { Leading = 1, Trailing = 2 };
// Cuts spaces and nothing else, where QString::trimmed would also take tabs and line breaks. The
// end never passes the start, so a text of blanks gives an empty one.
QString trimBlanks(const QString &s, int sides)
{
    int b = 0, e = int(s.size());
    if (sides & Leading)
        while (b < e && s[b] == QLatin1Char(' ')) ++b;
    if (sides & Trailing)
        while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}
void fnTrim(sqlite3_context *ctx, int, Args a) { resultText(ctx, trimBlanks(text(a[0]), Leading | Trailing)); }
void fnLTrim(sqlite3_context *ctx, int, Args a) { resultText(ctx, trimBlanks(text(a[0]), Leading)); }
void fnRTrim(sqlite3_context *ctx, int, Args a) { resultText(ctx, trimBlanks(text(a[0]), Trailing)); }
void fnUCase(sqlite3_context *ctx, int, Args a) { resultText(ctx, text(a[0]).toUpper()); }
void fnLCase(sqlite3_context *ctx, int, Args a) { resultText(ctx, text(a[0]).toLower()); }
void fnSpace(sqlite3_context *ctx, int, Args a) { resultText(ctx, QString(nonNegative(a[0]), QLatin1Char(' '))); }
void fnString(sqlite3_context *ctx, int, Args a)
{
    // A number is a character code and a text stands for its first character: String(3, 42) gives
    // "***" and String(3, "ab") gives "aaa".
    const bool code = sqlite3_value_type(a[1]) == SQLITE_INTEGER || sqlite3_value_type(a[1]) == SQLITE_FLOAT;
    const QString c = code ? chr(integer(a[1])) : text(a[1]).left(1);
    // An empty second argument offers no character to repeat, so the answer is Null.
    if (c.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, c.repeated(nonNegative(a[0])));
}

// InStr([start,] text, sought [, compare]): 1-based, 0 when missing; the
// comparison ignores letter case unless compare is 0.
void fnInStr(sqlite3_context *ctx, int n, Args a)
{
    int start = 1;
    // With three or more arguments the first is the start. Stepping past it puts the two texts at
    // a[0] and a[1] in either form, and below here `n >= 3` means that the call had four arguments
    // and thus a compare mode.
    if (n >= 3) {
        start = int(integer(a[0]));
        ++a;
        --n;
    }
    const QString hay = text(a[0]), needle = text(a[1]);
    const Qt::CaseSensitivity cs = (n >= 3 && integer(a[2]) == 0) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (start < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    // A start beyond the text finds nothing. An empty sought text may still be found just after
    // the last character: InStr(4, "abc", "") gives 4.
    if (start > hay.size() + (needle.isEmpty() ? 1 : 0)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // indexOf gives -1 when nothing is found, and adding 1 makes that the 0 for missing as well as
    // turning the position 1-based. InStr(2, "abab", "a") searches from index 1, finds index 2 and
    // answers 3.
    sqlite3_result_int(ctx, int(hay.indexOf(needle, start - 1, cs)) + 1);
}

void fnAsc(sqlite3_context *ctx, int, Args a)
{
    const QString s = text(a[0]);
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // A character outside the code page answers its own number.
    const int b = vb::ByteCp1252(s[0]);
    sqlite3_result_int(ctx, b >= 0 ? b : s[0].unicode());
}
void fnChr(sqlite3_context *ctx, int, Args a) { resultText(ctx, chr(integer(a[0]))); }

// ---------------------------------------------------------------- conversions

void fnStr(sqlite3_context *ctx, int, Args a) { resultText(ctx, vb::Str(number(a[0]))); }
void fnVal(sqlite3_context *ctx, int, Args a)
{
    // Numbers pass through unchanged and keep their integer or floating type; only text needs
    // parsing.
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT)
        sqlite3_result_double(ctx, vb::Val(text(a[0])));
    else
        sqlite3_result_value(ctx, a[0]);
}
void fnFormat(sqlite3_context *ctx, int n, Args a)
{
    // Format is registered to receive Nulls, so a Null value reaches vb::Format, and a Null format
    // counts as no format given.
    resultText(ctx, vb::Format(toVariant(a[0]), n > 1 && !isNull(a[1]) ? text(a[1]) : QString()));
}
void fnCStr(sqlite3_context *ctx, int, Args a) { resultText(ctx, toVariant(a[0]).toString()); }
void fnCDbl(sqlite3_context *ctx, int, Args a) { sqlite3_result_double(ctx, number(a[0])); }
// The Single as a field keeps it, the decimal it shows.
void fnCSng(sqlite3_context *ctx, int, Args a) { sqlite3_result_double(ctx, singleValue(number(a[0]))); }
void fnCLng(sqlite3_context *ctx, int, Args a) { sqlite3_result_int64(ctx, integer(a[0])); }
void fnCCur(sqlite3_context *ctx, int, Args a) { sqlite3_result_double(ctx, Currency(number(a[0])).toDouble()); }
// True is -1 in the runtime, not 1; IsDate and IsNumeric answer the same way.
void fnCBool(sqlite3_context *ctx, int, Args a) { sqlite3_result_int(ctx, toVariant(a[0]).toBool() ? -1 : 0); }
void fnCDate(sqlite3_context *ctx, int, Args a) { resultDate(ctx, toDate(a[0])); }
void fnIsDate(sqlite3_context *ctx, int, Args a) { sqlite3_result_int(ctx, toDate(a[0]).isValid() ? -1 : 0); }
void fnIsNumeric(sqlite3_context *ctx, int, Args a)
{
    // Null answers 0 and not Null, which works because the table entry lets Null arguments reach
    // this function.
    sqlite3_result_int(ctx, isNull(a[0]) ? 0 : (vb::IsNumeric(toVariant(a[0])) ? -1 : 0));
}

// ---------------------------------------------------------------- numbers

bool isInteger(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_INTEGER; }

void fnInt(sqlite3_context *ctx, int, Args a)
{
    // An integer is passed on untouched, keeping its digits beyond 2^53. For the others floor
    // rounds down: Int(-2.5) is -3.
    if (isInteger(a[0])) sqlite3_result_value(ctx, a[0]);
    else sqlite3_result_double(ctx, std::floor(number(a[0])));
}
void fnFix(sqlite3_context *ctx, int, Args a)
{
    // Cuts toward zero, which differs from Int on negative numbers: Fix(-2.5) is -2.
    if (isInteger(a[0])) sqlite3_result_value(ctx, a[0]);
    else sqlite3_result_double(ctx, std::trunc(number(a[0])));
}
void fnAbs(sqlite3_context *ctx, int, Args a)
{
    if (isInteger(a[0])) sqlite3_result_int64(ctx, qAbs(sqlite3_value_int64(a[0])));
    else sqlite3_result_double(ctx, std::fabs(number(a[0])));
}
void fnSgn(sqlite3_context *ctx, int, Args a)
{
    const double d = number(a[0]);
    sqlite3_result_int(ctx, d > 0 ? 1 : (d < 0 ? -1 : 0));
}
void fnSqr(sqlite3_context *ctx, int, Args a) { sqlite3_result_double(ctx, std::sqrt(number(a[0]))); }

// Round(x [, decimals]): halves to the even neighbour, as the runtime rounds.
double roundHalfEven(double x, int decimals)
{
    // Scales so that the last wanted digit becomes the units, rounds there and scales back. For
    // 0.125 to 2 decimals y is 12.5 and fl is 12, which is even, giving 0.12; for 0.375 y is 37.5
    // and the odd 37 moves up, giving 0.38.
    const double f = std::pow(10.0, decimals);
    const double y = x * f;
    // Rounding down, not toward zero, keeps diff between 0 and 1 for negative numbers too: -2.5
    // has fl -3 and diff 0.5, and the odd -3 moves up to -2.
    const double fl = std::floor(y);
    const double diff = y - fl;
    const double eps = 1e-9 * qMax(1.0, std::fabs(y));
    double r;
    if (std::fabs(diff - 0.5) <= eps)
        r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    else
        r = std::round(y);
    return r / f;
}
void fnRound(sqlite3_context *ctx, int n, Args a)
{
    const int decimals = n > 1 ? int(integer(a[1])) : 0;
    // An integer has no decimals to round and is returned exactly. A negative count rounds to tens
    // or hundreds and does need the calculation: Round(1250, -2) scales to 12.5, rounds to 12 and
    // gives 1200.
    if (isInteger(a[0]) && decimals >= 0)
        sqlite3_result_value(ctx, a[0]);
    else
        sqlite3_result_double(ctx, roundHalfEven(number(a[0]), decimals));
}

// ---------------------------------------------------------------- dates

// Runs `f` on the first argument read as a date; Null when it is not one.
template <typename F>
void withDate(sqlite3_context *ctx, sqlite3_value *v, F f)
{
    const QDateTime d = toDate(v);
    if (d.isValid())
        f(d);
    else
        sqlite3_result_null(ctx);
}

// Weekday with Sunday = 1 unless another first day is given (1 Sunday ... 7 Saturday).
int weekday(const QDate &d, int firstDay)
{
    const int sundayBased = d.dayOfWeek() % 7 + 1;     // Qt: Monday 1 ... Sunday 7
    // Any first day outside 1 to 7, 0 included, is taken as Sunday.
    if (firstDay < 1 || firstDay > 7)
        firstDay = 1;
    // Adding 7 keeps the remainder from going negative. With Monday (2) as first day, a Wednesday
    // gives (4 - 2 + 7) % 7 + 1 = 3 and a Sunday gives (1 - 2 + 7) % 7 + 1 = 7.
    return (sundayBased - firstDay + 7) % 7 + 1;
}

void fnYear(sqlite3_context *ctx, int, Args a) { withDate(ctx, a[0], [&](const QDateTime &d) { sqlite3_result_int(ctx, d.date().year()); }); }
void fnMonth(sqlite3_context *ctx, int, Args a) { withDate(ctx, a[0], [&](const QDateTime &d) { sqlite3_result_int(ctx, d.date().month()); }); }
void fnDay(sqlite3_context *ctx, int, Args a) { withDate(ctx, a[0], [&](const QDateTime &d) { sqlite3_result_int(ctx, d.date().day()); }); }
void fnHour(sqlite3_context *ctx, int, Args a) { withDate(ctx, a[0], [&](const QDateTime &d) { sqlite3_result_int(ctx, d.time().hour()); }); }
void fnMinute(sqlite3_context *ctx, int, Args a) { withDate(ctx, a[0], [&](const QDateTime &d) { sqlite3_result_int(ctx, d.time().minute()); }); }
void fnSecond(sqlite3_context *ctx, int, Args a) { withDate(ctx, a[0], [&](const QDateTime &d) { sqlite3_result_int(ctx, d.time().second()); }); }
void fnWeekday(sqlite3_context *ctx, int n, Args a)
{
    const int first = n > 1 ? int(integer(a[1])) : 1;
    withDate(ctx, a[0], [&](const QDateTime &d) { sqlite3_result_int(ctx, weekday(d.date(), first)); });
}

QDateTime nowToSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    // The local clock reading is kept digit for digit and only labelled UTC, to fit the other
    // dates here. Milliseconds are dropped, as the storage form ends at the second.
    return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
}
void fnDate(sqlite3_context *ctx, int, Args) { resultDate(ctx, QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC)); }
void fnNow(sqlite3_context *ctx, int, Args) { resultDate(ctx, nowToSecond()); }
void fnTime(sqlite3_context *ctx, int, Args) { resultDate(ctx, atDayZero(nowToSecond().time())); }

// Two-digit years as the runtime reads them: 0-29 this century, 30-99 the last.
int fullYearSqlfunctions(qint64 y)
{
    if (y >= 0 && y < 30) return int(2000 + y);
    if (y >= 30 && y < 100) return int(1900 + y);
    // From 100 upwards, and below 0, the year is taken as written.
    return int(y);
}

// Starts from 1 January and adds months first, then days, each less one. DateSerial(2024, 13, 0)
// goes 12 months on to 1 January 2025 and then one day back, to 31 December 2024.
void fnDateSerial(sqlite3_context *ctx, int, Args a)
{
    // Months and days out of range roll over, as in DateSerial(2024, 13, 0).
    const QDate d = QDate(fullYearSqlfunctions(integer(a[0])), 1, 1).addMonths(int(integer(a[1])) - 1).addDays(integer(a[2]) - 1);
    resultDate(ctx, QDateTime(d, QTime(0, 0), Qt::UTC));
}
void fnTimeSerial(sqlite3_context *ctx, int, Args a)
{
    // The parts are summed as seconds, so an oversized one carries over: TimeSerial(1, 90, 0) is
    // 9000 seconds, or 02:30. A total of 24 hours or more, or below zero, moves the date off day
    // 0.
    const qint64 secs = integer(a[0]) * 3600 + integer(a[1]) * 60 + integer(a[2]);
    resultDate(ctx, atDayZero(QTime(0, 0)).addSecs(secs));
}
void fnDateValue(sqlite3_context *ctx, int, Args a)
{
    withDate(ctx, a[0], [&](const QDateTime &d) { resultDate(ctx, QDateTime(d.date(), QTime(0, 0), Qt::UTC)); });
}
void fnTimeValue(sqlite3_context *ctx, int, Args a)
{
    withDate(ctx, a[0], [&](const QDateTime &d) { resultDate(ctx, atDayZero(d.time())); });
}

// The units that DateAdd, DateDiff and DatePart share. Invalid stands for a code that interval()
// does not know, and each of the three answers Null for it.
enum class Interval { Invalid, Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval interval(sqlite3_value *v)
{
    const QString s = text(v).trimmed().toLower();
    if (s == QLatin1String("yyyy")) return Interval::Year;
    if (s == QLatin1String("q")) return Interval::Quarter;
    if (s == QLatin1String("m")) return Interval::Month;
    if (s == QLatin1String("y")) return Interval::DayOfYear;
    if (s == QLatin1String("d")) return Interval::Day;
    if (s == QLatin1String("w")) return Interval::Weekday;
    if (s == QLatin1String("ww")) return Interval::Week;
    if (s == QLatin1String("h")) return Interval::Hour;
    // The minute is "n" because "m" already means the month.
    if (s == QLatin1String("n")) return Interval::Minute;
    if (s == QLatin1String("s")) return Interval::Second;
    return Interval::Invalid;
}

void fnDateAdd(sqlite3_context *ctx, int, Args a)
{
    const Interval iv = interval(a[0]);
    // The count is rounded to a whole number with halves to even, so adding 1.5 days adds 2.
    const qint64 n = integer(a[1]);
    withDate(ctx, a[2], [&](const QDateTime &d) {
        QDateTime r;
        switch (iv) {
        case Interval::Year: r = d.addYears(int(n)); break;
        case Interval::Quarter: r = d.addMonths(int(n * 3)); break;
        // Qt moves a day that the target month lacks back to that month's last: 31 January 2024
        // plus one month is 29 February. Years and quarters behave the same way.
        case Interval::Month: r = d.addMonths(int(n)); break;
        // All three codes add plain days here; "w" skips no weekends and does not mean weeks.
        case Interval::DayOfYear: case Interval::Day: case Interval::Weekday: r = d.addDays(n); break;
        case Interval::Week: r = d.addDays(n * 7); break;
        case Interval::Hour: r = d.addSecs(n * 3600); break;
        case Interval::Minute: r = d.addSecs(n * 60); break;
        case Interval::Second: r = d.addSecs(n); break;
        // `r` stays invalid, and resultDate answers Null.
        case Interval::Invalid: break;
        }
        resultDate(ctx, r);
    });
}

// Division that rounds down, where C++ cuts toward zero: floorDiv(-5, 7) is -1, not 0. Dates
// before day 0 have negative counts, and without this the hour or minute on either side of day 0
// would share one number.
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Seconds since day 0, for the boundaries that DateDiff counts.
qint64 secondsOf(const QDateTime &d) { return kDayZero.daysTo(d.date()) * 86400 + d.time().msecsSinceStartOfDay() / 1000; }

void fnDateDiff(sqlite3_context *ctx, int n, Args a)
{
    const Interval iv = interval(a[0]);
    const QDateTime d1 = toDate(a[1]), d2 = toDate(a[2]);
    const int first = n > 3 ? int(integer(a[3])) : 1;
    if (!d1.isValid() || !d2.isValid() || iv == Interval::Invalid) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate x = d1.date(), y = d2.date();
    const qint64 days = x.daysTo(y);
    qint64 r = 0;
    switch (iv) {
    // Calendar boundaries are counted, not time elapsed: from 31 December 2024 to 1 January 2025
    // is one year, one quarter and one month.
    case Interval::Year: r = y.year() - x.year(); break;
    // Numbers the quarters in one running series: the last quarter of 2024 is 2024 * 4 + 3 = 8099
    // and the first of 2025 is 8100, a difference of 1.
    case Interval::Quarter: r = (y.year() * 4 + (y.month() - 1) / 3) - (x.year() * 4 + (x.month() - 1) / 3); break;
    case Interval::Month: r = (y.year() * 12 + y.month()) - (x.year() * 12 + x.month()); break;
    case Interval::DayOfYear: case Interval::Day: r = days; break;
    // Whole spans of seven days, cut toward zero: 13 days give 1. This differs from Week, which
    // counts the week starts crossed.
    case Interval::Weekday: r = days / 7; break;
    // Both dates are moved back to the first day of their week, so the difference is a multiple of
    // 7. From Saturday 4 to Sunday 5 January 2025, with weeks starting on Sunday, the starts are
    // 29 December and 5 January, and the answer is 1 although one day has passed.
    case Interval::Week: {
        // First days of the week crossed between the two dates.
        const qint64 wx = kDayZero.daysTo(x) - (weekday(x, first) - 1);
        const qint64 wy = kDayZero.daysTo(y) - (weekday(y, first) - 1);
        r = floorDiv(wy - wx, 7);
        break;
    }
    // Each time is cut to its hour before subtracting, so 10:59 to 11:01 counts 1. Subtracting
    // first would give 0.
    case Interval::Hour: r = floorDiv(secondsOf(d2), 3600) - floorDiv(secondsOf(d1), 3600); break;
    case Interval::Minute: r = floorDiv(secondsOf(d2), 60) - floorDiv(secondsOf(d1), 60); break;
    case Interval::Second: r = secondsOf(d2) - secondsOf(d1); break;
    case Interval::Invalid: break;
    }
    sqlite3_result_int64(ctx, r);
}

void fnDatePart(sqlite3_context *ctx, int n, Args a)
{
    const Interval iv = interval(a[0]);
    const int first = n > 2 ? int(integer(a[2])) : 1;
    withDate(ctx, a[1], [&](const QDateTime &d) {
        const QDate x = d.date();
        int r = 0;
        switch (iv) {
        case Interval::Year: r = x.year(); break;
        case Interval::Quarter: r = (x.month() - 1) / 3 + 1; break;
        case Interval::Month: r = x.month(); break;
        case Interval::DayOfYear: r = x.dayOfYear(); break;
        case Interval::Day: r = x.day(); break;
        case Interval::Weekday: r = weekday(x, first); break;
        case Interval::Week: {
            // Week 1 holds the first of January.
            const QDate jan1(x.year(), 1, 1);
            // Day number of the first day of the week that holds 1 January, which may lie in the
            // year before. For 2025 with Sunday first it is 29 December 2024, so 4 January is in
            // week 1 and 5 January in week 2. The date is never earlier than this, so plain
            // division is enough.
            const qint64 start = kDayZero.daysTo(jan1) - (weekday(jan1, first) - 1);
            r = int((kDayZero.daysTo(x) - start) / 7 + 1);
            break;
        }
        case Interval::Hour: r = d.time().hour(); break;
        case Interval::Minute: r = d.time().minute(); break;
        case Interval::Second: r = d.time().second(); break;
        // Returns from the lambda, since the shared result call after the switch would replace the
        // Null with 0.
        case Interval::Invalid: sqlite3_result_null(ctx); return;
        }
        sqlite3_result_int(ctx, r);
    });
}

// ---------------------------------------------------------------- operators

// `&`: Null counts as empty, unless every operand is Null. Numbers and dates
// read as the runtime writes them ("1,5", "31/12/2024").
void fnConcat(sqlite3_context *ctx, int n, Args a)
{
    QByteArray out;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_value_type(a[i])) {
        // Continues the loop, not the switch, so that `any` is left alone and operands that are
        // all Null still give Null.
        case SQLITE_NULL: continue;
        case SQLITE_FLOAT: out += Variant(sqlite3_value_double(a[i])).toString().toUtf8(); break;
        case SQLITE_TEXT: {
            // Text in storage form is written as the runtime shows a date; other text falls
            // through and is added byte for byte.
            const QDateTime d = storedDate(a[i]);
            if (d.isValid()) {
                out += Variant(d).toString().toUtf8();
                break;
            }
            [[fallthrough]];
        }
        default:
            out.append(reinterpret_cast<const char *>(sqlite3_value_text(a[i])), sqlite3_value_bytes(a[i]));
            break;
        }
        any = true;
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

bool isNumber(sqlite3_value *v) { return isInteger(v) || sqlite3_value_type(v) == SQLITE_FLOAT; }

void resultSum(sqlite3_context *ctx, sqlite3_value *x, sqlite3_value *y, int sign)
{
    if (isInteger(x) && isInteger(y)) {
        qint64 r;
        // When the sum does not fit in 64 bits the code falls through to the floating sum:
        // 9223372036854775807 + 1 gives about 9.22e18 and not a wrapped negative number.
        if (!__builtin_add_overflow(sqlite3_value_int64(x), sign * sqlite3_value_int64(y), &r)) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    sqlite3_result_double(ctx, number(x) + sign * number(y));
}

QDateTime plusDays(const QDateTime &d, double days)
{
    // A fraction such as 1/24 is not exact in binary. Rounding to whole milliseconds makes it
    // 3600000, where cutting could lose one and show the second before.
    return d.addMSecs(qint64(std::llround(days * 86400000.0)));
}

// `+`: two texts join; a date and a number give a date; otherwise a sum.
void fnAdd(sqlite3_context *ctx, int, Args a)
{
    const bool tx = sqlite3_value_type(a[0]) == SQLITE_TEXT, ty = sqlite3_value_type(a[1]) == SQLITE_TEXT;
    // Two texts are joined even if both are stored dates; the date rule below needs a number on
    // the other side.
    if (tx && ty) {
        QByteArray s(reinterpret_cast<const char *>(sqlite3_value_text(a[0])), sqlite3_value_bytes(a[0]));
        s.append(reinterpret_cast<const char *>(sqlite3_value_text(a[1])), sqlite3_value_bytes(a[1]));
        sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    if (tx || ty) {
        // Sorts out which side is the text, so that date + number and number + date take the same
        // path. If the text is no date, both sides are read as numbers in resultSum.
        sqlite3_value *dv = tx ? a[0] : a[1], *nv = tx ? a[1] : a[0];
        const QDateTime d = storedDate(dv);
        if (d.isValid() && isNumber(nv)) {
            resultDate(ctx, plusDays(d, number(nv)));
            return;
        }
    }
    resultSum(ctx, a[0], a[1], 1);
}

// `-`: date less date gives days, date less number a date; otherwise a difference.
void fnSub(sqlite3_context *ctx, int, Args a)
{
    // Unlike `+`, two texts are never joined. If the left side is no stored date, or the right is
    // neither a date nor a number, both sides are read through number() and subtracted.
    const QDateTime dx = storedDate(a[0]);
    if (dx.isValid()) {
        const QDateTime dy = storedDate(a[1]);
        if (dy.isValid()) {
            sqlite3_result_double(ctx, Variant(dx).toDouble() - Variant(dy).toDouble());
            return;
        }
        if (isNumber(a[1])) {
            resultDate(ctx, plusDays(dx, -number(a[1])));
            return;
        }
    }
    resultSum(ctx, a[0], a[1], -1);
}

// `\`: both sides rounded to whole numbers, the quotient truncated.
void fnIntDiv(sqlite3_context *ctx, int, Args a)
{
    // The operands are whole numbers first: one that cannot be is an overflow.
    if (beyondInteger(number(a[0])) || beyondInteger(number(a[1]))) {
        sqlite3_result_error(ctx, kOverflow, -1);
        return;
    }
    const qint64 x = integer(a[0]), y = integer(a[1]);
    // Tested after rounding, so a divisor of 0.4 counts as 0 too.
    if (y == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, x / y);
}
void fnPow(sqlite3_context *ctx, int, Args a) { sqlite3_result_double(ctx, std::pow(number(a[0]), number(a[1]))); }
// Returns its argument unchanged unless it is 0. Placed around a divisor, it makes the statement
// fail where SQLite's own `/` would quietly give Null.
void fnDivisor(sqlite3_context *ctx, int, Args a)
{
    if (number(a[0]) == 0)
        sqlite3_result_error(ctx, kDivisionByZero, -1);
    else
        sqlite3_result_value(ctx, a[0]);
}

// ---------------------------------------------------------------- First, Last

struct Kept {
    // A duplicate owned by the aggregate, to be released with sqlite3_value_free. SQLite hands out
    // this struct as zeroed memory and runs no constructor, so it must stay plain data for which
    // all zeros means nothing kept yet.
    sqlite3_value *value;
    bool set;
};

void firstStep(sqlite3_context *ctx, int, Args a)
{
    auto *k = static_cast<Kept *>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    // The first row wins even if its value is Null, because `set` is tested and not the value. `k`
    // is null when SQLite runs out of memory.
    if (k && !k->set) {
        // An argument is valid only during the call, so it has to be duplicated to last until
        // keptFinal.
        k->value = sqlite3_value_dup(a[0]);
        k->set = true;
    }
}
void lastStep(sqlite3_context *ctx, int, Args a)
{
    auto *k = static_cast<Kept *>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (k) {
        // Releases the value of the row before; on the first row the pointer is null, which
        // sqlite3_value_free accepts.
        sqlite3_value_free(k->value);
        k->value = sqlite3_value_dup(a[0]);
        k->set = true;
    }
}
void keptFinal(sqlite3_context *ctx)
{
    // A size of 0 asks for the existing memory without creating any, so a group without rows gives
    // a null pointer and the answer Null.
    auto *k = static_cast<Kept *>(sqlite3_aggregate_context(ctx, 0));
    if (k && k->set) {
        // SQLite copies the value into the result, so the duplicate can be freed, but only after
        // this call.
        sqlite3_result_value(ctx, k->value);
        sqlite3_value_free(k->value);
    } else {
        sqlite3_result_null(ctx);
    }
}

// ---------------------------------------------------------------- the table

using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);

// One row of the function table. `nullIn` is read by dispatch alone and so has no effect on an
// aggregate, whose step is called directly.
struct Entry {
    FunctionInfo info;
    Fn fn;                 // scalar function, or the step of an aggregate
    bool nullIn;           // a Null argument gives Null without calling fn
    // Passed on as SQLITE_DETERMINISTIC, which lets SQLite reuse a result for equal arguments. It
    // has to stay false for functions that read the clock, such as Now.
    bool deterministic;
};

constexpr ResultKind N = ResultKind::Number, T = ResultKind::Text, D = ResultKind::Date, A = ResultKind::Any;

// SQLite receives the address of each entry and findFunction returns pointers into the table, so
// it must stay in static storage. The inner braces hold the name, the fewest and most arguments,
// the kind of result and whether it is an aggregate. An entry whose `nullIn` is false must cope
// with Null arguments itself.
const Entry kEntries[] = {
    {{"Len", 1, 1, N, false}, fnLen, true, true},
    {{"Left", 2, 2, T, false}, fnLeft, true, true},
    {{"Right", 2, 2, T, false}, fnRight, true, true},
    {{"Mid", 2, 3, T, false}, fnMid, true, true},
    {{"Trim", 1, 1, T, false}, fnTrim, true, true},
    {{"LTrim", 1, 1, T, false}, fnLTrim, true, true},
    {{"RTrim", 1, 1, T, false}, fnRTrim, true, true},
    {{"UCase", 1, 1, T, false}, fnUCase, true, true},
    {{"LCase", 1, 1, T, false}, fnLCase, true, true},
    {{"Space", 1, 1, T, false}, fnSpace, true, true},
    {{"String", 2, 2, T, false}, fnString, true, true},
    {{"InStr", 2, 4, N, false}, fnInStr, true, true},
    {{"Asc", 1, 1, N, false}, fnAsc, true, true},
    {{"Chr", 1, 1, T, false}, fnChr, true, true},
    {{"Str", 1, 1, T, false}, fnStr, true, true},
    {{"Val", 1, 1, N, false}, fnVal, true, true},
    {{"Format", 1, 2, T, false}, fnFormat, false, true},
    {{"CStr", 1, 1, T, false}, fnCStr, true, true},
    {{"CDbl", 1, 1, N, false}, fnCDbl, true, true},
    {{"CSng", 1, 1, N, false}, fnCSng, true, true},
    {{"CLng", 1, 1, N, false}, fnCLng, true, true},
    {{"CInt", 1, 1, N, false}, fnCLng, true, true},
    {{"CCur", 1, 1, N, false}, fnCCur, true, true},
    {{"CBool", 1, 1, N, false}, fnCBool, true, true},
    {{"CDate", 1, 1, D, false}, fnCDate, true, true},
    {{"IsDate", 1, 1, N, false}, fnIsDate, false, true},
    {{"IsNumeric", 1, 1, N, false}, fnIsNumeric, false, true},
    {{"Int", 1, 1, N, false}, fnInt, true, true},
    {{"Fix", 1, 1, N, false}, fnFix, true, true},
    {{"Abs", 1, 1, N, false}, fnAbs, true, true},
    {{"Sgn", 1, 1, N, false}, fnSgn, true, true},
    {{"Sqr", 1, 1, N, false}, fnSqr, true, true},
    {{"Round", 1, 2, N, false}, fnRound, true, true},
    {{"Year", 1, 1, N, false}, fnYear, true, true},
    {{"Month", 1, 1, N, false}, fnMonth, true, true},
    {{"Day", 1, 1, N, false}, fnDay, true, true},
    {{"Hour", 1, 1, N, false}, fnHour, true, true},
    {{"Minute", 1, 1, N, false}, fnMinute, true, true},
    {{"Second", 1, 1, N, false}, fnSecond, true, true},
    {{"Weekday", 1, 2, N, false}, fnWeekday, true, true},
    {{"Date", 0, 0, D, false}, fnDate, false, false},
    {{"Now", 0, 0, D, false}, fnNow, false, false},
    {{"Time", 0, 0, D, false}, fnTime, false, false},
    {{"DateSerial", 3, 3, D, false}, fnDateSerial, true, true},
    {{"TimeSerial", 3, 3, D, false}, fnTimeSerial, true, true},
    {{"DateValue", 1, 1, D, false}, fnDateValue, true, true},
    {{"TimeValue", 1, 1, D, false}, fnTimeValue, true, true},
    {{"DateAdd", 3, 3, D, false}, fnDateAdd, true, true},
    {{"DateDiff", 3, 4, N, false}, fnDateDiff, true, true},
    {{"DatePart", 2, 3, N, false}, fnDatePart, true, true},
    {{"First", 1, 1, A, true}, firstStep, false, true},
    {{"Last", 1, 1, A, true}, lastStep, false, true},
    {{"jet_concat", 1, kMaxConcatArgs, T, false}, fnConcat, false, true},
    {{"jet_add", 2, 2, A, false}, fnAdd, true, true},
    {{"jet_sub", 2, 2, A, false}, fnSub, true, true},
    {{"jet_idiv", 2, 2, N, false}, fnIntDiv, true, true},
    {{"jet_pow", 2, 2, N, false}, fnPow, true, true},
    {{"jet_divisor", 1, 1, N, false}, fnDivisor, true, true},
};

// Every scalar goes through here: Null in, Null out where the function says so.
void dispatch(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // registerAll stored the entry as user data, so this one callback can serve all the scalars.
    // Optional arguments are tested as well: InStr with a Null compare mode gives Null.
    const auto *e = static_cast<const Entry *>(sqlite3_user_data(ctx));
    if (e->nullIn)
        for (int i = 0; i < argc; ++i)
            if (isNull(argv[i])) {
                sqlite3_result_null(ctx);
                return;
            }
    e->fn(ctx, argc, argv);
}

} // namespace

namespace {

int trimmedLength(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return int(n);
}

// QString::compare promises only the sign of its result; this reduces it to -1, 0 or 1.
int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Two texts (trailing blanks cut) compared while both are plain ASCII, letter
// case aside: the result when that decides it; otherwise nothing, and `at`
// is the first byte beyond ASCII, the letters before it the same in every
// way the orders look at them.
std::optional<int> compareAscii(const char *a, int na, const char *b, int nb, int &at)
{
    const int n = na < nb ? na : nb;
    for (at = 0; at < n; ++at) {
        unsigned char ca = a[at], cb = b[at];
        // Tests both bytes at once. Up to here both texts were single-byte characters, so `at` is
        // the same offset in each and stands at the start of a character.
        if ((ca | cb) & 0x80)
            return std::nullopt;
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The shared part is equal, so the shorter text comes first. The remainder of the longer one
    // need not be read, even if it goes beyond ASCII.
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// A text's letters without their accents and without letter case, worked
// out in full: decomposed, its non-spacing marks dropped, case-folded.
QString foldedInFull(const QString &s)
{
    // Decomposing comes first because "É" is a single character; split into "E" and a separate
    // accent, it can lose the accent and then fold to "e".
    QString d = s.normalized(QString::NormalizationForm_D);
    d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return d.toCaseFolded();
}

// The order on two texts (trailing blanks cut) as it is defined: accents
// apart first, so that an accented capital stands among its letter's words;
// then the accents, so that no two texts the engine told apart become one
// key ("perche" before "perché").
int compareInFull(const QString &ta, const QString &tb)
{
    // "età" folds to "eta" and so comes before "etica", although the code of "à" is higher than
    // that of "i". The second comparison runs only for equal folds; texts that differ in letter
    // case alone stay equal.
    if (const int c = foldedInFull(ta).compare(foldedInFull(tb)))
        return sign(c);
    return sign(ta.compare(tb, Qt::CaseInsensitive));
}

// Each character of the first code page as that order reads it: folded (one
// character for each, "µ" beyond the page; kInFull for one that would not
// fold into one) and without letter case alone. Those characters decompose
// into a letter and marks that stand next to no other character's, so a
// text of them folds character by character.
constexpr char16_t kInFull = 0xFFFF;

struct FirstPage {
    char16_t folded[256];
    char16_t caseless[256];
};

const FirstPage &firstPage()
{
    // Built at the first call and shared afterwards; C++ guarantees that a local static is
    // initialised once even when several threads arrive together.
    static const FirstPage page = [] {
        FirstPage p{};
        for (char16_t c = 0; c < 256; ++c) {
            const QString f = foldedInFull(QString(QChar(c)));
            p.folded[c] = f.size() == 1 ? f[0].unicode() : kInFull;
            p.caseless[c] = QChar(c).toCaseFolded().unicode();
        }
        return p;
    }();
    return page;
}

// A text read one character at a time: the character's code in the first
// page, kEnd past the text, kBeyond at a character beyond the page.
constexpr int kEnd = -1, kBeyond = -2;

struct Utf8Reader {
    const unsigned char *p, *end;
    int next()
    {
        if (p == end)
            return kEnd;
        // Two-byte characters are put together from 5 and 6 bits: "é" is C3 A9, giving 0xC0 | 0x29
        // = 0xE9. A pair cut off by the end of the text, or any other lead byte, answers kBeyond,
        // after which compareFirstPage stops reading.
        const unsigned char c = *p++;
        if (c < 0x80)
            return c;
        // U+0080 to U+00FF: C2 or C3 and one continuation byte.
        if ((c == 0xC2 || c == 0xC3) && p != end && (*p & 0xC0) == 0x80)
            return ((c & 0x1F) << 6) | (*p++ & 0x3F);
        return kBeyond;
    }
};

struct Utf16Reader {
    const char16_t *p, *end;
    int next()
    {
        if (p == end)
            return kEnd;
        const char16_t c = *p++;
        return c < 0x100 ? int(c) : kBeyond;
    }
};

// The order on two texts of the first code page (trailing blanks cut), read
// once with no folded text made: nothing when either holds a character
// beyond the page.
template <class Reader> std::optional<int> compareFirstPage(Reader a, Reader b)
{
    const FirstPage &t = firstPage();
    int caseless = 0;   // the first difference without letter case, for texts that fold the same
    for (;;) {
        const int ca = a.next(), cb = b.next();
        if (ca == kBeyond || cb == kBeyond)
            return std::nullopt;
        // Texts that end together fold the same, so the remembered difference decides. Otherwise
        // the shorter comes first, whatever accents differed before.
        if (ca == kEnd || cb == kEnd)
            return ca == cb ? caseless : (ca == kEnd ? -1 : 1);
        if (t.folded[ca] == kInFull || t.folded[cb] == kInFull)
            return std::nullopt;
        // A difference between folded letters decides at once, while one of accents is only
        // remembered, because a later letter outranks it. "pèsca" against "pesco" notes 1 at the
        // "è", but the final "a" before "o" answers -1.
        if (t.folded[ca] != t.folded[cb])
            return t.folded[ca] < t.folded[cb] ? -1 : 1;
        if (caseless == 0 && t.caseless[ca] != t.caseless[cb])
            caseless = t.caseless[ca] < t.caseless[cb] ? -1 : 1;
    }
}

Utf16Reader reader(const QString &s, int n)
{
    // The reader points into the string's own buffer, so the string must outlive it and stay
    // unchanged.
    const auto *p = reinterpret_cast<const char16_t *>(s.utf16());
    return {p, p + n};
}

} // namespace

int compareText(const char *a, int na, const char *b, int nb)
{
    // The stages below expect trailing blanks to be cut already; cutting them here makes "ab" and
    // "ab  " equal in each of them.
    na = trimmedLength(a, na);
    nb = trimmedLength(b, nb);
    int at = 0;
    if (const std::optional<int> c = compareAscii(a, na, b, nb, at))
        return *c;
    const auto *ua = reinterpret_cast<const unsigned char *>(a), *ub = reinterpret_cast<const unsigned char *>(b);
    // Resumes at the first byte beyond ASCII, as the part before it is equal apart from letter
    // case. If this stage gives up, the full comparison starts again from the beginning, since a
    // combining mark belongs to the letter before it.
    if (const std::optional<int> c = compareFirstPage(Utf8Reader{ua + at, ua + na}, Utf8Reader{ub + at, ub + nb}))
        return *c;
    return compareInFull(QString::fromUtf8(a, na), QString::fromUtf8(b, nb));
}

int compareText(const QString &a, const QString &b)
{
    const int na = trimmedLength(a), nb = trimmedLength(b);
    // The separate ASCII pass is left out here, as the table covers ASCII too. The later stages
    // are shared with the UTF-8 overload, so both put texts in the same order.
    if (const std::optional<int> c = compareFirstPage(reader(a, na), reader(b, nb)))
        return *c;
    return compareInFull(a.left(na), b.left(nb));
}

int compareTextEarlier(const char *a, int na, const char *b, int nb)
{
    na = trimmedLength(a, na);
    nb = trimmedLength(b, nb);
    int at = 0;
    if (const std::optional<int> c = compareAscii(a, na, b, nb, at))
        return *c;
    // Accents are not set aside here: letters compare by code once case is ignored, so "età" comes
    // after "etica", the reverse of compareText.
    return sign(QString::fromUtf8(a, na).compare(QString::fromUtf8(b, nb), Qt::CaseInsensitive));
}

QString foldedText(const QString &s)
{
    const FirstPage &t = firstPage();
    // The buffer can have the source's length and start unfilled because each character in the
    // table folds into exactly one. The first that does not, or that lies beyond the page,
    // abandons it for the full folding.
    QString f(s.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(f.data());
    for (const QChar c : s) {
        if (c.unicode() >= 0x100 || t.folded[c.unicode()] == kInFull)
            return foldedInFull(s);
        *out++ = t.folded[c.unicode()];
    }
    return f;
}

TextKey textKey(const QString &s)
{
    TextKey k;
    // Trailing blanks are cut before folding, so that keys of texts differing only in those blanks
    // compare equal.
    k.text = s.left(trimmedLength(s));
    k.folded = foldedText(k.text);
    return k;
}

int compareKeys(const TextKey &a, const TextKey &b)
{
    // The same two steps as compareInFull, with the folding done beforehand in textKey, which pays
    // off when one text is compared many times, as in a sort.
    if (const int c = a.folded.compare(b.folded))
        return sign(c);
    return sign(a.text.compare(b.text, Qt::CaseInsensitive));
}

bool likeMatch(const QString &value, const QString &pattern)
{
    const Pattern p = compilePattern(pattern);
    // matchFolded expects a folded value, the pattern having been folded while it was compiled.
    // Unlike likeFunction, this compiles the pattern again at each call.
    const QString folded = value.toCaseFolded();
    return matchFolded(p, reinterpret_cast<const char16_t *>(folded.utf16()), int(folded.size()));
}

// Looks the name up without regard to letter case and returns a pointer into the static table,
// which the caller must not free, or null for an unknown name. LIKE is registered apart and is not
// found here.
const FunctionInfo *findFunction(const QString &name)
{
    for (const Entry &e : kEntries)
        if (name.compare(QLatin1String(e.info.name), Qt::CaseInsensitive) == 0)
            return &e.info;
    return nullptr;
}

void registerCollation(sqlite3 *db, const TextOrder *order)
{
    // SQLite keeps the bare pointer, so the TextOrder must live as long as the connection may
    // compare texts. The const_cast only fits SQLite's void parameter; collate reads the value and
    // never writes it.
    sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, const_cast<TextOrder *>(order), &collate);
}

void registerAll(sqlite3 *db)
{
    // Sets the default order. A caller that wants its own TextOrder must call registerCollation
    // after this function, since a later registration under the same name replaces the earlier
    // one.
    registerCollation(db, nullptr);
    // Takes the place of SQLite's own two-argument LIKE. The form with ESCAPE calls a
    // three-argument function and is not affected.
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeFunction, nullptr, nullptr);
    // One registration per argument count: the target's own functions of
    // the same name with other counts (date('now'), trim(x, chars)) stay.
    for (const Entry &e : kEntries) {
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
        void *data = const_cast<Entry *>(&e);
        if (e.info.aggregate) {
            // The step is registered without dispatch, so rows with Null reach First and Last and
            // can be the value they keep.
            sqlite3_create_function(db, e.info.name, 1, flags, data, nullptr, e.fn, &keptFinal);
            continue;
        }
        // With -1 SQLite accepts any number of arguments and no longer checks the table's limits,
        // so the function has to handle any count; fnConcat without arguments gives Null.
        if (e.info.maxArgs > 8) {
            sqlite3_create_function(db, e.info.name, -1, flags, data, &dispatch, nullptr, nullptr);
            continue;
        }
        // Mid, for instance, is registered for 2 and for 3 arguments with the same entry; dispatch
        // passes the count on, and fnMid tells the forms apart by it.
        for (int n = e.info.minArgs; n <= e.info.maxArgs; ++n)
            sqlite3_create_function(db, e.info.name, n, flags, data, &dispatch, nullptr, nullptr);
    }
}

} // namespace dao::sqlfunctions
