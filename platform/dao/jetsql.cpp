/*
 * Translates one statement, or a bare criteria expression, of the Jet dialect into text for
 * SQLite, and records beside the text what a caller needs to run or rebuild it. translate() and
 * translateExpression() each build a Parser over the tokens of lex(); its methods consume them
 * through the shared position i_ and fill the caller's Translation. Expressions carry a guessed
 * type and a column flag upwards, which decide between a plain operator, a jet_ helper call and a
 * written collation. INSERT and UPDATE also leave their parts in the Translation, so that
 * checkedWrite() can write the text again once the column types are known. Input that does not fit
 * the grammar ends in raise(), with no partial result handed back.
 */
#include "jetsql.h"
#include "daoerror.h"
#include "dao.h"
#include "fieldtypes.h"
#include "sqlfunctions.h"
#include "variant.h"
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

// The engine's dialect is read into tokens once, then a recursive descent
// over them writes the target text directly: each expression comes back as
// text with the precedence of its outermost operator in the target dialect,
// so operands get parentheses only where the two dialects' precedences differ.

namespace dao::jetsql {

namespace {

// ---------------------------------------------------------------- tokens

struct Tok {
    // End is the default and also the sentinel that closes each token list. Word and Name are kept
    // apart so that a bracketed name is not taken for a keyword.
    enum Type { End, Word, Name, Str, Date, Num, Param, Sym } type = End;
    QString text;   // Word: as written; Name: inside the brackets; Str: the value; Date: stored form
};

// The whole source text goes into the error, not the position, so any depth of the parser can give
// up with the same call.
[[noreturn]] void syntaxError(const QString &src) { raise(errSyntax, {src}); }

// Two-digit years as the engine reads them: 00-29 this century, 30-99 the last.
int fullYear(int y, int digits)
{
    // The count of digits decides, not the value: "05" has two digits and becomes 2005, while
    // "0005" has four and stays the year 5.
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// "#mm/dd/yyyy#", "#m-d-yy#", "#yyyy-mm-dd#", each with an optional time, or
// a time alone ("#10:30:00 PM#"): the stored text, or "" when not a date.
QString dateLiteral(const QString &body)
{
    // Groups: 1, 3 and 4 are the date numbers, 2 the separator, 5 to 7 hour, minute and second, 8
    // the AM/PM mark. The back reference \2 demands the same separator twice, so 1/2-2020 does not
    // match. The third date number and the seconds may be missing.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(?:(\\d{1,4})([/.-])(\\d{1,2})(?:\\2(\\d{1,4}))?)?\\s*"
        "(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = re.match(body);
    // Both halves of the pattern are optional, so a blank text matches it too; at least one of
    // date and hour must be there.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(5).isEmpty()))
        return {};
    // Day zero of the engine's dates: a time alone is stored on this day, so #10:30# becomes 10:30
    // on 30 December 1899.
    QDate date(1899, 12, 30);
    if (!m.captured(1).isEmpty()) {
        int y, mo, d;
        // Three or four digits in front mean a year, as in 2024-03-05; one or two digits mean a
        // month.
        if (m.captured(1).size() > 2) {                 // year first
            // Year and month without a day, such as 2024-03, is not taken as a date.
            if (m.captured(4).isEmpty())
                return {};
            y = m.captured(1).toInt();
            mo = m.captured(3).toInt();
            d = m.captured(4).toInt();
        } else {                                        // month first, as the engine writes dates
            // Without a year the current one is filled in while translating, so the text for #3/5#
            // depends on the day it is translated and is fixed from then on.
            mo = m.captured(1).toInt();
            d = m.captured(3).toInt();
            y = m.captured(4).isEmpty() ? QDate::currentDate().year()
                                        : fullYear(m.captured(4).toInt(), int(m.captured(4).size()));
            // With 13/01/2024 mo is 13 and d is 1, so they swap to month 1, day 13. With
            // 13/14/2024 neither can be the month; nothing swaps and the validity test below
            // refuses it.
            if (mo > 12 && d <= 12)                     // the engine reads 13/01 as the 13th of January
                std::swap(mo, d);
        }
        // QDate checks the calendar, so 2/30/2024 comes out invalid here and the literal is
        // refused.
        date = QDate(y, mo, d);
        if (!date.isValid())
            return {};
    }
    QTime time(0, 0);
    if (!m.captured(5).isEmpty()) {
        int h = m.captured(5).toInt();
        const QString ampm = m.captured(8).toUpper();
        if (!ampm.isEmpty()) {
            if (h < 1 || h > 12)
                return {};
            // The remainder maps 12 to 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
            // 0 + 12 = 12, and 10 PM gives 10 + 12 = 22.
            h = (h % 12) + (ampm == QLatin1String("PM") ? 12 : 0);
        }
        // Without AM or PM the hour is taken on the 24-hour clock as written; QTime refuses hour
        // 24 or minute 60.
        time = QTime(h, m.captured(6).toInt(), m.captured(7).isEmpty() ? 0 : m.captured(7).toInt());
        if (!time.isValid())
            return {};
    }
    // UTC has no daylight-saving gaps, so each clock time on each day exists and is stored as it
    // was written.
    return dateToStorage(QDateTime(date, time, Qt::UTC));
}

// Any character from 0x80 up that is not a space may start a name, so names with accents or in
// other scripts need no brackets.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || (c.unicode() >= 0x80 && !c.isSpace()); }
bool isWordChar(QChar c) { return isWordStart(c) || c.isDigit(); }

// Cuts the whole text into tokens before any parsing. Malformed quotes, brackets and dates are
// refused here, so the parser can rely on each token being complete.
QVector<Tok> lex(const QString &s)
{
    QVector<Tok> out;
    const int n = int(s.size());
    int i = 0;
    // Expects i on the opening quote and leaves it just past the closing one. For 'it''s' the
    // doubled quote adds one apostrophe and the loop goes on, giving the value it's. Running into
    // the end of the text first is a syntax error.
    auto quoted = [&](QChar q) {                       // '...' or "..." with the quote doubled inside
        QString v;
        int j = i + 1;
        for (;;) {
            if (j >= n)
                syntaxError(s);
            if (s[j] == q) {
                if (j + 1 < n && s[j + 1] == q) {
                    v += q;
                    j += 2;
                    continue;
                }
                break;
            }
            v += s[j++];
        }
        i = j + 1;
        return v;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            out.append(Tok{Tok::Str, quoted(c)});
        } else if (c == QLatin1Char('[')) {
            const int j = int(s.indexOf(QLatin1Char(']'), i + 1));
            // A name ends at the first closing bracket, so it cannot contain one; empty brackets
            // are refused as well.
            if (j < 0 || j == i + 1)
                syntaxError(s);
            out.append(Tok{Tok::Name, s.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            const int j = int(s.indexOf(QLatin1Char('#'), i + 1));
            if (j < 0)
                syntaxError(s);
            // The literal is turned into its stored form already here; the parser later writes it
            // out as quoted text without looking at the date again.
            const QString iso = dateLiteral(s.mid(i + 1, j - i - 1));
            if (iso.isEmpty())
                syntaxError(s);
            out.append(Tok{Tok::Date, iso});
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit()
                                   && (out.isEmpty() || (out.last().type != Tok::Word && out.last().type != Tok::Name
                                                         && out.last().text != QLatin1String(")"))))) {
            int j = i;
            while (j < n && s[j].isDigit()) ++j;
            if (j < n && s[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && s[j].isDigit()) ++j;
            }
            // The exponent is taken only when a digit follows the E and its optional sign. In 1e5
            // the number runs to the 5; in 2em j stays behind the 2, and em is read next as a
            // word.
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit()) ++k;
                    j = k;
                }
            }
            out.append(Tok{Tok::Num, s.mid(i, j - i)});
            i = j;
        } else if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && isWordChar(s[j])) ++j;
            // The $ stays part of the word, and functionCall() drops it before the name is looked
            // up.
            if (j < n && s[j] == QLatin1Char('$'))         // Left$, Trim$, Format$: the text versions
                ++j;
            out.append(Tok{Tok::Word, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('?')) {
            out.append(Tok{Tok::Param, QStringLiteral("?")});
            ++i;
        } else {
            // Pairs are tried before single characters, otherwise <= would come out as the two
            // tokens < and =.
            const QString two = s.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                out.append(Tok{Tok::Sym, two});
                i += 2;
            } else if (QStringLiteral("(),;.!*/\\+-^&=<>").contains(c)) {
                out.append(Tok{Tok::Sym, QString(c)});
                ++i;
            } else {
                syntaxError(s);
            }
        }
    }
    // The list is therefore never empty, and peek() can clamp to this entry instead of testing for
    // the end.
    out.append(Tok{Tok::End, {}});
    return out;
}

// Words that end an expression or a name: never read as a bare column name.
bool isReserved(const QString &w)
{
    // The test applies to Word tokens: a bracketed [Order] arrives as a Name and passes as a
    // column. A word added here can no longer be used as a name without brackets, and one removed
    // could be swallowed as an alias, as WHERE would be in FROM T WHERE.
    static const QStringList words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"),
        QStringLiteral("ORDER"), QStringLiteral("HAVING"), QStringLiteral("BY"), QStringLiteral("AS"),
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("XOR"), QStringLiteral("NOT"),
        QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("INNER"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("OUTER"), QStringLiteral("UNION"), QStringLiteral("INTO"),
        QStringLiteral("IN"), QStringLiteral("IS"), QStringLiteral("LIKE"), QStringLiteral("BETWEEN"),
        QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"),
        QStringLiteral("TOP"), QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("WITH"),
        QStringLiteral("NULL"), QStringLiteral("MOD"), QStringLiteral("EXISTS"), QStringLiteral("ALL"),
        QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("YES"), QStringLiteral("NO"),
    };
    for (const QString &r : words)
        if (w.compare(r, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------- expressions

// Precedence of the outermost operator of a target text, loosest first.
enum Prec { P_OR = 1, P_AND, P_NOT, P_EQ, P_CMP, P_BIT, P_ADD, P_MUL, P_CAT, P_COLLATE, P_UNARY, P_PRIMARY };

// What is known about a value from the text alone. Columns are Unknown, since the parser sees no
// table definitions; Unknown sends + and - to the registered helpers, and Number keeps a
// comparison free of the text collation.
enum class Ty { Unknown, Number, Text, Date };

// A translated piece of expression on its way up the descent. Whoever puts it into a larger text
// must pass it through operand(), or place it where a comma or keyword sets it apart, because the
// text alone does not carry its precedence.
struct Expr {
    Expr() = default;
    Expr(QString t, int p = P_PRIMARY, Ty ty = Ty::Unknown, bool col = false)
        : text(std::move(t)), prec(p), type(ty), column(col) {}
    QString text;
    int prec = P_PRIMARY;
    Ty type = Ty::Unknown;
    bool column = false;   // a column of a table: compares with the column's collation
    // Kept for terms(), which has to tell a real column from a select-list alias of the same
    // spelling.
    QString bareName;      // a column named without its table (lower case)
};

QString operand(const Expr &e, int minPrec)
{
    // A text that binds as tightly as the place needs goes in bare; a looser one is wrapped. A sum
    // put where P_MUL is required becomes (a + b), a product stays as it is.
    return e.prec >= minPrec ? e.text : QLatin1Char('(') + e.text + QLatin1Char(')');
}

// Left-associative binary operator.
Expr binary(const Expr &l, const QString &op, const Expr &r, int prec, Ty type)
{
    // The right side must bind one step tighter, since the target groups equal operators from the
    // left. a MOD b * c arrives with b * c at the same level as %, and is written a % (b * c);
    // bare, it would be read as (a % b) * c.
    return {operand(l, prec) + op + operand(r, prec + 1), prec, type};
}

// Arguments are set apart by commas, so callers pass their plain texts without parentheses, and
// the result counts as a primary.
Expr call(const QString &fn, const QStringList &args, Ty type)
{
    return {fn + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')'), P_PRIMARY, type};
}

QString collated(const Expr &e) { return operand(e, P_COLLATE) + QLatin1String(" COLLATE ") + QLatin1String(kTextCollation); }

// Text compares without letter case and trailing blanks. A column brings its
// own collation; two operands of which neither is a column or a number get it
// written out.
QString comparedLeft(const Expr &l, const Expr &r)
{
    // With a column on either side its declared collation applies, and with a number there is no
    // text comparison to steer. Otherwise the collation goes on the left operand, which SQLite
    // looks at first: 'a' = 'B' becomes 'a' COLLATE JETTEXT = 'B'.
    if (l.column || r.column || l.type == Ty::Number || r.type == Ty::Number)
        return operand(l, P_BIT);
    return collated(l);
}

Ty resultType(sqlfunctions::ResultKind k)
{
    switch (k) {
    case sqlfunctions::ResultKind::Number: return Ty::Number;
    case sqlfunctions::ResultKind::Text: return Ty::Text;
    case sqlfunctions::ResultKind::Date: return Ty::Date;
    case sqlfunctions::ResultKind::Any: break;
    }
    return Ty::Unknown;
}

// Types 10 and 12 are the text types and 8 is the date. 0 stands for a type word that was not
// recognised; it and the binary types 9 and 11 stay Unknown, so that arithmetic on them goes
// through the helpers.
Ty parameterType(int daoType)
{
    switch (daoType) {
    case 10: case 12: return Ty::Text;
    case 8: return Ty::Date;
    case 0: case 9: case 11: return Ty::Unknown;
    default: return Ty::Number;
    }
}

// The correlation name of the written table inside the subqueries of an
// UPDATE over a join.
const QString kRowAlias = QStringLiteral("jet_row");

struct Source {
    QString table;       // as named
    QString alias;       // as named, or ""
    QString target;      // the table as written in the target text (without alias)
    // A sub-select in the FROM list. It has no table name and cannot be the target of an UPDATE or
    // DELETE.
    bool derived = false;
};

// Facts about one SELECT or table list, gathered while its text is written. update() and remove()
// use the sources to find the written table, and statement() uses the flags to see whether the
// rows come from one plain table.
struct SelectInfo {
    QVector<Source> sources;
    bool join = false, distinct = false, grouped = false, unioned = false;
    // Held back until query() has written the ORDER BY, because the target puts its LIMIT last.
    QString top;
    QHash<QString, Expr> aliases;   // select-list aliases (lower case)
};

// ---------------------------------------------------------------- INSERT and UPDATE texts

QString updateText(const Translation::UpdateParts &u)
{
    // Columns and values pair up by position. The columns are already quoted here, unlike those of
    // InsertParts, which insertText() quotes itself.
    QStringList sets;
    for (int k = 0; k < u.columns.size(); ++k)
        sets << u.columns[k] + QLatin1String(" = ") + u.values[k];
    return QLatin1String("UPDATE ") + u.target + QLatin1String(" SET ") + sets.join(QLatin1String(", "))
           + (u.where.isEmpty() ? QString() : QLatin1String(" WHERE ") + u.where);
}

// A column of `type` keeps any value written into it (or its type is not known).
bool keepsAnyValue(int type) { return type == 0 || Field::HoldsAnyValue(type); }

// A value written into a column of `type`, passed through jet_fit unless
// the column keeps any.
QString fitted(const QString &value, int type)
{
    // Type 0, the type of a column that is not known, counts as keeping anything, so callers may
    // pass a short or empty type list without a helper call appearing.
    if (keepsAnyValue(type))
        return value;
    return QLatin1String("jet_fit(") + value + QLatin1String(", ") + QString::number(type) + QLatin1Char(')');
}

// An INSERT from its parts, after `with` (the named subqueries in front,
// "WITH ... " or empty); `types`, when given, the types of the columns
// written, in order: each value passes through fitted(). The columns of a
// query are read as those of one more named subquery, by position.
QString insertText(const Translation::InsertParts &p, const QString &with, const QVector<int> &types, bool orIgnore)
{
    // The ORs and the target come first because both forms below, VALUES and SELECT, share this
    // head. An empty column list writes none, leaving the target to take the values in table
    // order.
    QString into = QLatin1String(orIgnore ? "INSERT OR IGNORE INTO " : "INSERT INTO ") + p.target;
    if (!p.columns.isEmpty()) {
        QStringList cols;
        for (const QString &c : p.columns)
            cols << quoteIdent(c);
        into += QLatin1String(" (") + cols.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    if (!p.values.isEmpty()) {
        QStringList values;
        // value(i) gives 0 beyond the end of the list, so a value without a known type is written
        // unchanged.
        for (int i = 0; i < p.values.size(); ++i)
            values << fitted(p.values[i], types.value(i));
        return with + into + QLatin1String(" VALUES (") + values.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    // Also true for an empty list, which is how insert() gets the plain text before any types are
    // known.
    if (std::all_of(types.cbegin(), types.cend(), keepsAnyValue))
        return with + into + QLatin1Char(' ') + p.select;
    // With types 4 and 0, where 4 needs fitting, the text is WITH jet_rows(jet_c1, jet_c2) AS (the
    // query) INSERT INTO the table SELECT jet_fit(jet_c1, 4), jet_c2 FROM jet_rows. Naming the
    // columns by position spares finding out what the query calls them, so the list must hold one
    // type for each column of the query.
    QStringList names, values;
    for (int i = 0; i < types.size(); ++i) {
        names << QLatin1String("jet_c") + QString::number(i + 1);
        values << fitted(names.last(), types[i]);
    }
    // A statement has one WITH: when `with` already holds named subqueries, jet_rows is appended
    // to them after a comma, and the trim takes off the blank that would stand before it.
    return (with.isEmpty() ? QLatin1String("WITH ") : with.trimmed() + QLatin1String(", ")) + QLatin1String("jet_rows(")
           + names.join(QLatin1String(", ")) + QLatin1String(") AS (") + p.select + QLatin1String(") ") + into
           + QLatin1String(" SELECT ") + values.join(QLatin1String(", ")) + QLatin1String(" FROM jet_rows");
}

// ---------------------------------------------------------------- parser

// The deepest nesting a text may have: each parenthesis, argument of a
// function (an IIf inside an IIf), sub-select, NOT and sign is a level. Far
// beyond what a statement, a stored query or a criteria is written with (a
// sub-select takes two levels: fifty sub-selects, as the engine allowed);
// deeper is refused in words before the descent runs out of stack.
constexpr int kMaxNesting = 100;

// Reads one text once, through either statement() or criteria(). The position moves forwards
// except in update(), which goes back to its table list; state that counts things while reading
// has to be considered there.
class Parser {
public:
    Parser(const QString &src, Translation &tr) : src_(src), toks_(lex(src)), tr_(tr) {}

    void statement();
    QString criteria();

private:
    // A reference, used for the error text: the caller's string must outlive the parser, as it
    // does in translate() and translateExpression().
    const QString &src_;
    QVector<Tok> toks_;
    int i_ = 0;
    Translation &tr_;
    // One level deeper while it lives (kMaxNesting).
    int depth_ = 0;
    class Deeper {
    public:
        explicit Deeper(Parser &p) : p_(p)
        {
            // Tested before the count goes up: when this raises, the destructor does not run, and
            // depth_ still matches the levels that are open.
            if (p_.depth_ == kMaxNesting)
                raise(errQueryTooComplex);
            ++p_.depth_;
        }
        ~Deeper() { --p_.depth_; }
        Deeper(const Deeper &) = delete;
        Deeper &operator=(const Deeper &) = delete;
    private:
        Parser &p_;
    };
    // Numbers start at 1, as the placeholders do; the entry in tr_.parameters is therefore at
    // number - 1.
    QHash<QString, int> declared_;              // PARAMETERS: lower name -> number
    int bareParams_ = 0;
    // Filled by update() and remove(), whose written table can appear in the output under another
    // name than the one the source uses for it.
    QHash<QString, QString> qualifiers_;        // lower qualifier -> name to write
    // Set while a select list is being read and put back afterwards, so nested sub-selects each
    // see their own list.
    const QHash<QString, Expr> *aliases_ = nullptr;
    QString renamedSource_;                     // lower name of the FROM entry written as kRowAlias
    // Counts through the whole text. selectCore() compares it before and after the select list to
    // learn whether an aggregate was in it.
    int aggregates_ = 0;
    // INSERT, UPDATE: a division by zero fails the statement (jet_divisor)
    // instead of giving Null.
    bool writing_ = false;
    Expr divisor(const Expr &e) const
    {
        return writing_ ? call(QStringLiteral("jet_divisor"), {e.text}, Ty::Number) : e;
    }

    // Looking past the end gives the End token, so tests such as isSym("*", 2) need no length
    // check.
    const Tok &peek(int k = 0) const { return toks_[qMin(i_ + k, int(toks_.size()) - 1)]; }
    bool isWord(const char *w, int k = 0) const
    {
        const Tok &t = peek(k);
        return t.type == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSym(const char *s, int k = 0) const
    {
        const Tok &t = peek(k);
        return t.type == Tok::Sym && t.text == QLatin1String(s);
    }
    // The accept methods step forward only on a match and are used for optional parts; the expect
    // methods below raise the syntax error when the token is missing.
    bool acceptWord(const char *w) { return isWord(w) ? (++i_, true) : false; }
    bool acceptSym(const char *s) { return isSym(s) ? (++i_, true) : false; }
    void expectWord(const char *w) { if (!acceptWord(w)) fail(); }
    void expectSym(const char *s) { if (!acceptSym(s)) fail(); }
    [[noreturn]] void fail() const { syntaxError(src_); }

    bool atName(int k = 0) const
    {
        const Tok &t = peek(k);
        return t.type == Tok::Name || (t.type == Tok::Word && !isReserved(t.text));
    }
    // Returns the name without brackets and not yet quoted; text going to the target has to pass
    // through quoteIdent().
    QString name()
    {
        if (!atName())
            fail();
        return toks_[i_++].text;
    }
    QString string()
    {
        if (peek().type != Tok::Str)
            fail();
        return toks_[i_++].text;
    }
    QStringList qualifiedName();
    QString optionalAlias();

    // statements
    void parameters();
    QString query(bool top, SelectInfo *info);
    QString selectCore(SelectInfo &si, bool top);
    QString terms(const SelectInfo &si, bool order);
    QString fromList(SelectInfo &si);
    QString join(SelectInfo &si);
    QString tableSource(SelectInfo &si, bool &compound);
    QString insert();
    QString update();
    QString remove();
    void create();
    void drop();
    void alter();
    QString columnDef(bool adding);
    QString typeText();
    Translation::IndexDef keyConstraint(const QString &defaultName);
    QStringList indexFields(Translation::IndexDef &ix);
    QString indexStatement(const Translation::IndexDef &ix) const;
    static const Source *findSource(const SelectInfo &si, const QString &qualifier);

    // expressions, loosest first
    Expr expr()
    {
        const Deeper level(*this);
        return xorExpr();
    }
    Expr xorExpr();
    Expr chain(const char *word, int prec, Expr (Parser::*next)());
    Expr orExpr();
    Expr andExpr();
    Expr notExpr();
    Expr comparison();
    Expr concat();
    Expr additive();
    Expr modExpr();
    Expr intDiv();
    Expr multiplicative();
    Expr unary();
    Expr power();
    Expr primary();
    Expr cast();
    Expr functionCall();
    Expr columnRef();
    QString parameter();
};

QStringList Parser::qualifiedName()
{
    // The separator is taken only when a name follows it, so T.* stops before the dot and leaves
    // it to the caller.
    QStringList parts{name()};
    while ((isSym(".") || isSym("!")) && atName(1)) {
        ++i_;
        parts << name();
    }
    return parts;
}

QString Parser::optionalAlias()
{
    // After AS a name is required. Without AS a reserved word is not an alias, which is what keeps
    // WHERE in FROM T WHERE from being swallowed.
    if (acceptWord("AS"))
        return name();
    return atName() ? name() : QString();
}

QString Parser::parameter()
{
    // Bare question marks are numbered after the declared parameters: with two declared, the first
    // ? becomes ?3. The PARAMETERS clause must be read before any expression for this to hold.
    return QLatin1Char('?') + QString::number(declared_.size() + ++bareParams_);
}

// ---------------------------------------------------------------- expressions

Expr Parser::xorExpr()
{
    // Both sides are reduced to true or false first, since any number but 0 is true: 5 XOR -1
    // becomes (5 <> 0) <> (-1 <> 0), which is false, although 5 and -1 differ. In a chain the
    // result so far gets parentheses, as its precedence is looser than P_BIT.
    Expr l = orExpr();
    while (acceptWord("XOR")) {
        const Expr r = orExpr();
        l = {QLatin1Char('(') + operand(l, P_BIT) + QLatin1String(" <> 0) <> (") + operand(r, P_BIT) + QLatin1String(" <> 0)"),
             P_EQ, Ty::Number};
    }
    return l;
}

// A chain of OR (or AND) is written once at its end: criteria built by
// joining thousands of conditions stay linear.
Expr Parser::chain(const char *word, int prec, Expr (Parser::*next)())
{
    // A single operand passes through unchanged and keeps its type, column flag and bare name.
    // Most expressions have no OR or AND at all, and terms() and comparedLeft() depend on those
    // marks.
    Expr first = (this->*next)();
    if (!isWord(word))
        return first;
    QStringList parts{operand(first, prec + 1)};
    while (acceptWord(word))
        parts << operand((this->*next)(), prec + 1);
    return {parts.join(QLatin1Char(' ') + QLatin1String(word) + QLatin1Char(' ')), prec, Ty::Number};
}

Expr Parser::orExpr() { return chain("OR", P_OR, &Parser::andExpr); }
Expr Parser::andExpr() { return chain("AND", P_AND, &Parser::notExpr); }

Expr Parser::notExpr()
{
    // A comparison binds tighter than NOT in both dialects, so NOT a = b goes out without
    // parentheses. Each NOT calls this method again, hence the level.
    if (acceptWord("NOT")) {
        const Deeper level(*this);
        return {QLatin1String("NOT ") + operand(notExpr(), P_NOT), P_NOT, Ty::Number};
    }
    return comparison();
}

Expr Parser::comparison()
{
    // Each result becomes the left operand of the next round: a = b = c gives (a = b) = c, the
    // first comparison now counting as a number.
    Expr l = concat();
    for (;;) {
        const Tok &t = peek();
        if (t.type == Tok::Sym && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<")
                                   || t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
            const QString op = t.text;
            ++i_;
            const Expr r = concat();
            const int prec = (op == QLatin1String("=") || op == QLatin1String("<>")) ? P_EQ : P_CMP;
            l = {comparedLeft(l, r) + QLatin1Char(' ') + op + QLatin1Char(' ') + operand(r, P_BIT), prec, Ty::Number};
            continue;
        }
        // NOT is taken here only when LIKE, BETWEEN or IN comes next. IS NOT NULL has its word
        // order the other way round and is handled in its own branch.
        const bool negated = isWord("NOT") && (isWord("LIKE", 1) || isWord("BETWEEN", 1) || isWord("IN", 1));
        if (negated)
            ++i_;
        const QString no = negated ? QStringLiteral(" NOT") : QString();
        if (acceptWord("LIKE")) {
            // The registered like() reads the engine's wildcards.
            const Expr r = concat();
            l = {operand(l, P_BIT) + no + QLatin1String(" LIKE ") + operand(r, P_BIT), P_EQ, Ty::Number};
        } else if (acceptWord("BETWEEN")) {
            // The bounds are read by concat(), which stops at AND. Read with expr(), the first
            // bound would swallow the AND and the second bound with it.
            const Expr lo = concat();
            expectWord("AND");
            const Expr hi = concat();
            l = {comparedLeft(l, lo) + no + QLatin1String(" BETWEEN ") + operand(lo, P_BIT) + QLatin1String(" AND ")
                     + operand(hi, P_BIT), P_EQ, Ty::Number};
        } else if (acceptWord("IN")) {
            expectSym("(");
            QString list;
            // The first item of the list decides with the left side whether the collation is
            // written. For a sub-select this stays an empty Expr of unknown type, so a left side
            // that is neither a column nor a number gets the collation.
            Expr first;
            if (isWord("SELECT")) {
                list = query(false, nullptr);
            } else {
                QStringList items;
                do {
                    const Expr e = expr();
                    if (items.isEmpty())
                        first = e;
                    items << e.text;
                } while (acceptSym(","));
                list = items.join(QLatin1String(", "));
            }
            expectSym(")");
            l = {comparedLeft(l, first) + no + QLatin1String(" IN (") + list + QLatin1Char(')'), P_EQ, Ty::Number};
        } else if (!negated && acceptWord("IS")) {
            const bool isNot = acceptWord("NOT");
            expectWord("NULL");
            l = {operand(l, P_BIT) + (isNot ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL")), P_EQ, Ty::Number};
        } else {
            if (negated)
                fail();
            return l;
        }
    }
}

// `&`: one call over the whole chain; Null counts as empty unless all are Null.
Expr Parser::concat()
{
    const Expr first = additive();
    if (!isSym("&"))
        return first;
    QStringList parts{first.text};
    while (acceptSym("&")) {
        // A full argument list is folded into one call that becomes the first argument of the
        // next. Were the limit 3, a & b & c & d would give jet_concat(jet_concat(a, b, c), d).
        if (parts.size() == sqlfunctions::kMaxConcatArgs)   // Null-as-empty holds across the nesting
            parts = QStringList{call(QStringLiteral("jet_concat"), parts, Ty::Text).text};
        parts << additive().text;
    }
    return call(QStringLiteral("jet_concat"), parts, Ty::Text);
}

// `+` adds numbers, joins texts and moves dates; `-` also takes dates apart.
// Where the operand types are not known here the registered helpers decide.
Expr Parser::additive()
{
    Expr l = modExpr();
    for (;;) {
        if (acceptSym("+")) {
            const Expr r = modExpr();
            // The plain operator needs both types known. A column is Unknown, so [a] + 1 becomes
            // jet_add("a", 1), while 2 + 3 stays 2 + 3.
            if (l.type == Ty::Number && r.type == Ty::Number)
                l = binary(l, QStringLiteral(" + "), r, P_ADD, Ty::Number);
            else if (l.type == Ty::Text && r.type == Ty::Text)
                l = binary(l, QStringLiteral(" || "), r, P_CAT, Ty::Text);
            else
                l = call(QStringLiteral("jet_add"), {l.text, r.text}, Ty::Unknown);
        } else if (acceptSym("-")) {
            const Expr r = modExpr();
            if (l.type == Ty::Number && r.type == Ty::Number)
                l = binary(l, QStringLiteral(" - "), r, P_ADD, Ty::Number);
            else
                l = call(QStringLiteral("jet_sub"), {l.text, r.text}, Ty::Unknown);
        } else {
            return l;
        }
    }
}

Expr Parser::modExpr()
{
    // From loosest to tightest the engine has MOD, then the backslash, then * and /. The target
    // has % on one level with * and /, so the order is kept by the nesting of these methods and
    // the parentheses of binary().
    Expr l = intDiv();
    while (acceptWord("MOD"))
        l = binary(l, QStringLiteral(" % "), divisor(intDiv()), P_MUL, Ty::Number);
    return l;
}

Expr Parser::intDiv()
{
    // Both operands are arguments of the helper, so the looser level of the backslash needs no
    // parentheses in the output.
    Expr l = multiplicative();
    while (acceptSym("\\"))
        l = call(QStringLiteral("jet_idiv"), {l.text, divisor(multiplicative()).text}, Ty::Number);
    return l;
}

Expr Parser::multiplicative()
{
    Expr l = unary();
    for (;;) {
        if (acceptSym("*")) {
            l = binary(l, QStringLiteral(" * "), unary(), P_MUL, Ty::Number);
        } else if (acceptSym("/")) {
            // The engine always divides in floating point.
            const Expr real{QLatin1String("CAST(") + l.text + QLatin1String(" AS REAL)"), P_PRIMARY, Ty::Number};
            // 7 / 2 is written CAST(7 AS REAL) / 2 and gives 3.5; two whole numbers divided
            // directly would give 3 in the target.
            l = binary(real, QStringLiteral(" / "), divisor(unary()), P_MUL, Ty::Number);
        } else {
            return l;
        }
    }
}

// Negation binds looser than `^`: -2^2 is -4.
Expr Parser::unary()
{
    if (acceptSym("-")) {
        const Deeper level(*this);
        return {QLatin1Char('-') + operand(unary(), P_UNARY), P_UNARY, Ty::Number};
    }
    // The plus sign is dropped and the operand returned as it is, so a column behind it still
    // counts as a column.
    if (acceptSym("+")) {
        const Deeper level(*this);
        return unary();
    }
    return power();
}

// Powers group from the left: 2^3^2 becomes jet_pow(jet_pow(2, 3), 2), which is 64 and not 512.
Expr Parser::power()
{
    Expr l = primary();
    while (acceptSym("^")) {
        // A sign may follow the ^ directly, as in 2^-1; primary() does not read signs, so the
        // exponent then goes through unary().
        const Expr r = isSym("-") || isSym("+") ? unary() : primary();
        l = call(QStringLiteral("jet_pow"), {l.text, r.text}, Ty::Number);
    }
    return l;
}

Expr Parser::primary()
{
    const Tok &t = peek();
    switch (t.type) {
    case Tok::Num: ++i_; return {t.text, P_PRIMARY, Ty::Number};
    case Tok::Str: ++i_; return {quoteText(t.text), P_PRIMARY, Ty::Text};
    case Tok::Date: ++i_; return {quoteText(t.text), P_PRIMARY, Ty::Date};
    case Tok::Param: ++i_; return {parameter(), P_PRIMARY, Ty::Unknown};
    // A bracketed name skips the keyword tests below, so [Null] or [True] is read as a column.
    case Tok::Name: return columnRef();
    case Tok::Sym:
        if (acceptSym("(")) {
            if (isWord("SELECT")) {
                const QString q = query(false, nullptr);
                expectSym(")");
                return {QLatin1Char('(') + q + QLatin1Char(')'), P_PRIMARY, Ty::Unknown};
            }
            const Expr e = expr();
            expectSym(")");
            // The written parentheses stay, which makes the text a primary. Type and column flag
            // pass through, so ([Name]) still compares with the column's own collation.
            return {QLatin1Char('(') + e.text + QLatin1Char(')'), P_PRIMARY, e.type, e.column};
        }
        fail();
    case Tok::Word:
        if (acceptWord("NULL"))
            return {QStringLiteral("NULL"), P_PRIMARY, Ty::Unknown};
        // The engine's True is -1, not 1. Writing the number keeps comparisons with stored yes/no
        // values and arithmetic on True as they are in the engine.
        if (acceptWord("TRUE") || acceptWord("YES"))
            return {QStringLiteral("-1"), P_PRIMARY, Ty::Number};
        if (acceptWord("FALSE") || acceptWord("NO"))
            return {QStringLiteral("0"), P_PRIMARY, Ty::Number};
        if (acceptWord("EXISTS")) {
            expectSym("(");
            const QString q = query(false, nullptr);
            expectSym(")");
            return {QLatin1String("EXISTS (") + q + QLatin1Char(')'), P_PRIMARY, Ty::Number};
        }
        // CAST has to be caught before the general call, whose argument list knows no AS.
        if (isWord("CAST") && isSym("(", 1))
            return cast();
        if (isSym("(", 1))
            return functionCall();
        // A reserved word that got this far is refused by name() inside.
        return columnRef();
    case Tok::End:
        break;
    }
    fail();
}

// CAST(x AS type), as standard SQL writes it, with the engine's type words.
Expr Parser::cast()
{
    // Steps over CAST and its parenthesis, both already seen by primary().
    i_ += 2;
    const Expr e = expr();
    expectWord("AS");
    const ParsedType p = parseDeclaredType(typeText(), true);
    expectSym(")");
    if (!p.known)
        fail();
    // REAL is what remains for the number types not named below. Dates become TEXT because a date
    // is kept as text in the target; whole-number and yes/no types become INTEGER.
    QString type = QStringLiteral("REAL");
    Ty ty = Ty::Number;
    if (isTextType(p.type) || p.type == dbDate) {
        type = QStringLiteral("TEXT");
        ty = Ty::Text;
    } else if (p.type == dbBinary || p.type == dbLongBinary) {
        type = QStringLiteral("BLOB");
        ty = Ty::Unknown;
    } else if (p.type == dbBoolean || p.type == dbByte || p.type == dbInteger || p.type == dbLong) {
        type = QStringLiteral("INTEGER");
    }
    return {QLatin1String("CAST(") + e.text + QLatin1String(" AS ") + type + QLatin1Char(')'), P_PRIMARY, ty};
}

Expr Parser::functionCall()
{
    // The forms with their own syntax in the target are handled first, one by one; the rest must
    // be in the function table. Conditional functions turn into CASE, so the branches that are not
    // chosen are not evaluated.
    QString fname = peek().text;
    if (fname.endsWith(QLatin1Char('$')))
        fname.chop(1);
    const QString up = fname.toUpper();
    i_ += 2;
    // The star is no expression, so COUNT(*) is recognised before the arguments are read.
    if (up == QLatin1String("COUNT") && acceptSym("*")) {
        expectSym(")");
        ++aggregates_;
        return {QStringLiteral("COUNT(*)"), P_PRIMARY, Ty::Number};
    }
    QVector<Expr> args;
    QStringList texts;
    if (!isSym(")")) {
        do {
            args << expr();
            texts << args.last().text;
        } while (acceptSym(","));
    }
    expectSym(")");
    const int n = int(args.size());
    auto caseOf = [&](int from) {                       // WHEN c THEN v ... over args[from..]
        QString s;
        for (int k = from; k + 1 < n; k += 2)
            s += QLatin1String(" WHEN ") + texts[k] + QLatin1String(" THEN ") + texts[k + 1];
        return s;
    };
    if (up == QLatin1String("IIF")) {
        if (n != 3) fail();
        // The type is kept when both branches agree. For IIf(a, 1, 'x') it is Unknown, and a + on
        // the result is then left to jet_add.
        return {QLatin1String("CASE WHEN ") + texts[0] + QLatin1String(" THEN ") + texts[1] + QLatin1String(" ELSE ")
                    + texts[2] + QLatin1String(" END"),
                P_PRIMARY, args[1].type == args[2].type ? args[1].type : Ty::Unknown};
    }
    if (up == QLatin1String("NZ")) {
        // Without a second argument a query's Nz gives the empty text.
        if (n < 1 || n > 2) fail();
        return call(QStringLiteral("ifnull"), {texts[0], n > 1 ? texts[1] : QStringLiteral("''")},
                    n > 1 && args[0].type == args[1].type ? args[0].type : Ty::Unknown);
    }
    if (up == QLatin1String("ISNULL")) {
        if (n != 1) fail();
        return {QLatin1String("CASE WHEN ") + operand(args[0], P_BIT) + QLatin1String(" IS NULL THEN -1 ELSE 0 END"),
                P_PRIMARY, Ty::Number};
    }
    if (up == QLatin1String("SWITCH")) {
        // Conditions and values come in pairs, so an odd count is refused. There is no ELSE: when
        // no condition holds the result is Null.
        if (n < 2 || n % 2) fail();
        return {QLatin1String("CASE") + caseOf(0) + QLatin1String(" END"), P_PRIMARY, Ty::Unknown};
    }
    if (up == QLatin1String("CHOOSE")) {
        if (n < 2) fail();
        // The index counts from 1: Choose(2, 'a', 'b') becomes CASE 2 WHEN 1 THEN 'a' WHEN 2 THEN
        // 'b' END, giving b. An index outside the list matches nothing and gives Null.
        QString s = QLatin1String("CASE ") + texts[0];
        for (int k = 1; k < n; ++k)
            s += QLatin1String(" WHEN ") + QString::number(k) + QLatin1String(" THEN ") + texts[k];
        return {s + QLatin1String(" END"), P_PRIMARY, Ty::Unknown};
    }
    if (up == QLatin1String("COUNT") || up == QLatin1String("SUM") || up == QLatin1String("AVG")
        || up == QLatin1String("MIN") || up == QLatin1String("MAX")) {
        // One argument is demanded because the target reads MIN and MAX with several as ordinary
        // functions over one row, not as aggregates.
        if (n != 1) fail();
        ++aggregates_;
        const bool keepsType = up == QLatin1String("MIN") || up == QLatin1String("MAX");
        return call(up, texts, keepsType ? args[0].type : Ty::Number);
    }
    // An unknown name or a wrong number of arguments is a syntax error here, so such a call does
    // not reach the database.
    const sqlfunctions::FunctionInfo *f = sqlfunctions::findFunction(fname);
    if (!f || n < f->minArgs || n > f->maxArgs)
        fail();
    if (f->aggregate)
        ++aggregates_;
    // LEFT and RIGHT are join words of the target: quoted, they name the functions.
    const QString written = QLatin1String(f->name);
    const bool keyword = written == QLatin1String("Left") || written == QLatin1String("Right");
    return call(keyword ? quoteIdent(written) : written, texts, resultType(f->result));
}

Expr Parser::columnRef()
{
    // Unlike qualifiedName(), this takes a star after the separator, and a separator followed by
    // neither a star nor a name is an error.
    QStringList parts{name()};
    bool star = false;
    while (isSym(".") || isSym("!")) {
        if (isSym("*", 1)) {
            i_ += 2;
            star = true;
            break;
        }
        ++i_;
        parts << name();
    }
    // An unqualified name is tried as a declared parameter, then as an earlier alias, and is a
    // column otherwise. A parameter therefore hides a column of the same name unless the column is
    // written with its table.
    if (!star && parts.size() == 1) {
        const QString key = parts[0].toLower();
        const auto d = declared_.constFind(key);
        // Each mention of a declared parameter yields the same number, so one bound value serves
        // them all.
        if (d != declared_.constEnd())
            return {QLatin1Char('?') + QString::number(d.value()), P_PRIMARY,
                    parameterType(tr_.parameters[d.value() - 1].type)};
        // The engine lets a select-list expression use an earlier one's alias.
        if (aliases_) {
            const auto a = aliases_->constFind(key);
            if (a != aliases_->constEnd()) {
                // The alias is replaced by the text behind it, since the target does not know the
                // alias inside the same list. In SELECT a * 2 AS d, d + 1 AS e the second item
                // becomes ("a" * 2) + 1.
                Expr e = a.value();
                e.text = operand(e, P_PRIMARY);
                e.prec = P_PRIMARY;
                return e;
            }
        }
    }
    if (parts.size() > 1) {
        // Only the part right before the column name is exchanged; the column and anything further
        // left stay as written.
        const auto q = qualifiers_.constFind(parts[parts.size() - 2].toLower());
        if (q != qualifiers_.constEnd())
            parts[parts.size() - 2] = q.value();
    }
    QStringList quoted;
    for (const QString &p : parts)
        quoted << quoteIdent(p);
    Expr e{quoted.join(QLatin1Char('.')) + (star ? QLatin1String(".*") : QString()), P_PRIMARY, Ty::Unknown, !star};
    if (parts.size() == 1 && !star)
        e.bareName = parts[0].toLower();
    return e;
}

// ---------------------------------------------------------------- SELECT

QString Parser::query(bool top, SelectInfo *info)
{
    const Deeper level(*this);
    // Sub-selects pass no info and their facts are dropped; the main SELECT hands them back to
    // statement().
    SelectInfo local;
    SelectInfo &si = info ? *info : local;
    QString out = selectCore(si, top);
    while (acceptWord("UNION")) {
        const bool all = acceptWord("ALL");
        SelectInfo other;
        out += (all ? QLatin1String(" UNION ALL ") : QLatin1String(" UNION ")) + selectCore(other, false);
        si.unioned = true;
    }
    // ORDER BY is read after the last UNION part because it sorts the joined result; the aliases
    // it may name are those of the first SELECT.
    if (acceptWord("ORDER")) {
        expectWord("BY");
        out += QLatin1String(" ORDER BY ") + terms(si, true);
    }
    // SELECT TOP 5 a FROM T ORDER BY a becomes SELECT "a" FROM "T" ORDER BY "a" LIMIT 5.
    if (!si.top.isEmpty())
        out += QLatin1String(" LIMIT ") + si.top;
    return out;
}

QString Parser::selectCore(SelectInfo &si, bool top)
{
    expectWord("SELECT");
    QString out = QStringLiteral("SELECT ");
    for (;;) {
        // DISTINCTROW and ALL leave nothing in the output; the loop accepts these words in any
        // order before the list.
        if (acceptWord("DISTINCTROW") || acceptWord("ALL"))
            continue;
        if (acceptWord("DISTINCT")) {
            out += QLatin1String("DISTINCT ");
            si.distinct = true;
        } else if (acceptWord("TOP")) {
            bool ok = false;
            // toUInt() refuses a fraction such as 2.5 and a number out of range; TOP n PERCENT is
            // refused because LIMIT takes a count of rows.
            peek().text.toUInt(&ok);
            if (peek().type != Tok::Num || !ok || isWord("PERCENT", 1))
                fail();
            si.top = toks_[i_++].text;
        } else {
            break;
        }
    }
    const int aggregatesBefore = aggregates_;
    // Remembered so that a sub-select inside the list of another SELECT gives that list its
    // aliases back when it is done.
    const QHash<QString, Expr> *outer = aliases_;
    aliases_ = &si.aliases;
    QStringList items;
    do {
        if (acceptSym("*")) {
            items << QStringLiteral("*");
            // In a do-while loop this goes on to the test, so the comma after the star is still
            // read.
            continue;
        }
        const Expr e = expr();
        const QString alias = optionalAlias();
        if (alias.isEmpty()) {
            items << e.text;
        } else {
            items << e.text + QLatin1String(" AS ") + quoteIdent(alias);
            // Entered after its own expression has been read, so an expression can refer to
            // aliases on its left but not to itself.
            si.aliases.insert(alias.toLower(), e);
        }
    } while (acceptSym(","));
    aliases_ = outer;
    if (aggregates_ != aggregatesBefore)
        si.grouped = true;
    out += items.join(QLatin1String(", "));
    if (acceptWord("INTO")) {
        // INTO is accepted only in the first SELECT of a main query, not in a sub-select or a
        // later part of a UNION. It leaves no trace in the text: the target table goes into tr_
        // and the text is the bare query.
        if (!top)
            fail();
        tr_.kind = Kind::SelectInto;
        tr_.intoTable = name();
        if (acceptWord("IN"))
            tr_.intoDatabase = string();
    }
    if (acceptWord("FROM"))
        out += QLatin1String(" FROM ") + fromList(si);
    if (acceptWord("WHERE"))
        out += QLatin1String(" WHERE ") + expr().text;
    if (acceptWord("GROUP")) {
        expectWord("BY");
        si.grouped = true;
        out += QLatin1String(" GROUP BY ") + terms(si, false);
    }
    if (acceptWord("HAVING"))
        out += QLatin1String(" HAVING ") + expr().text;
    return out;
}

// ORDER BY / GROUP BY terms. Text sorts and groups without letter case: a
// term that is not a column (nor a number, nor an alias of one) gets the
// collation written out.
QString Parser::terms(const SelectInfo &si, bool order)
{
    QStringList out;
    do {
        const Expr e = expr();
        // A name in ORDER BY looks like a column but may be an alias. For SELECT UCase(a) AS b ...
        // ORDER BY b the alias stands for an expression and is not a number, so b gets the
        // collation. A number stays bare, so ORDER BY 2 still means the second column.
        bool textual = !e.column && e.type != Ty::Number;
        if (!e.bareName.isEmpty()) {
            const auto a = si.aliases.constFind(e.bareName);
            if (a != si.aliases.constEnd())
                textual = !a.value().column && a.value().type != Ty::Number;
        }
        QString t = textual ? collated(e) : e.text;
        if (order) {
            if (acceptWord("DESC"))
                t += QLatin1String(" DESC");
            else if (acceptWord("ASC"))
                t += QLatin1String(" ASC");
        }
        out << t;
    } while (acceptSym(","));
    return out.join(QLatin1String(", "));
}

QString Parser::fromList(SelectInfo &si)
{
    QStringList parts;
    do
        parts << join(si);
    while (acceptSym(","));
    // Tables joined by commas count as a join, so an UPDATE or DELETE over them finds its rows by
    // row id too.
    if (parts.size() > 1)
        si.join = true;
    return parts.join(QLatin1String(", "));
}

QString Parser::join(SelectInfo &si)
{
    // Tells whether `left` already holds a join, which needs parentheses if it has to move to the
    // right-hand side.
    bool compound = false;
    QString left = tableSource(si, compound);
    for (;;) {
        QString kind;
        if (acceptWord("INNER")) {
            kind = QStringLiteral("INNER");
        } else if (acceptWord("LEFT")) {
            acceptWord("OUTER");
            kind = QStringLiteral("LEFT");
        } else if (acceptWord("RIGHT")) {
            acceptWord("OUTER");
            kind = QStringLiteral("RIGHT");
        } else {
            return left;
        }
        expectWord("JOIN");
        bool rightCompound = false;
        const QString right = tableSource(si, rightCompound);
        expectWord("ON");
        const QString on = expr().text;
        si.join = true;
        // A LEFT JOIN B ON x RIGHT JOIN C ON y becomes C LEFT JOIN (A LEFT JOIN B ON x) ON y. The
        // list in si keeps the order of the source text, so the first table is still A.
        if (kind == QLatin1String("RIGHT"))   // no RIGHT JOIN in the target: the sides swap
            left = right + QLatin1String(" LEFT JOIN ") + (compound ? QLatin1Char('(') + left + QLatin1Char(')') : left)
                   + QLatin1String(" ON ") + on;
        else
            left += QLatin1Char(' ') + kind + QLatin1String(" JOIN ") + right + QLatin1String(" ON ") + on;
        compound = true;
    }
}

QString Parser::tableSource(SelectInfo &si, bool &compound)
{
    // The parenthesis opens a sub-select or a nested join. The tables of a nested join are added
    // to the same si, so the list of sources is flat.
    if (acceptSym("(")) {
        const Deeper level(*this);
        if (isWord("SELECT")) {
            const QString q = query(false, nullptr);
            expectSym(")");
            const QString alias = optionalAlias();
            si.sources.append({QString(), alias, QString(), true});
            return QLatin1Char('(') + q + QLatin1Char(')') + (alias.isEmpty() ? QString() : QLatin1String(" AS ") + quoteIdent(alias));
        }
        const QString inner = join(si);
        expectSym(")");
        compound = true;
        return QLatin1Char('(') + inner + QLatin1Char(')');
    }
    Source s;
    s.table = name();
    s.target = quoteIdent(s.table);
    // Looked for before the alias. The text names the table through the external schema, while the
    // database itself is kept in tr_ for whoever runs the statement.
    if (acceptWord("IN")) {
        tr_.externalDatabase = string();
        s.target = quoteIdent(QLatin1String(kExternalSchema)) + QLatin1Char('.') + s.target;
    }
    s.alias = optionalAlias();
    si.sources.append(s);
    QString written = s.alias;
    // Compared under the name the rest of the statement uses, the alias if there is one. si keeps
    // the original names; only the written text changes.
    if (!renamedSource_.isEmpty() && (s.alias.isEmpty() ? s.table : s.alias).toLower() == renamedSource_)
        written = kRowAlias;
    return written.isEmpty() ? s.target : s.target + QLatin1String(" AS ") + quoteIdent(written);
}

// Aliases are searched first, and a table with an alias is not found under its own name, since the
// alias replaces it. The pointer leads into si.sources and holds as long as that list is not
// changed.
const Source *Parser::findSource(const SelectInfo &si, const QString &qualifier)
{
    for (const Source &s : si.sources)
        if (!s.alias.isEmpty() && s.alias.compare(qualifier, Qt::CaseInsensitive) == 0)
            return &s;
    for (const Source &s : si.sources)
        if (s.alias.isEmpty() && s.table.compare(qualifier, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// ---------------------------------------------------------------- INSERT, UPDATE, DELETE

QString Parser::insert()
{
    expectWord("INSERT");
    expectWord("INTO");
    tr_.kind = Kind::Insert;
    // Set before the values are read, because divisor() looks at it while each expression is being
    // written.
    writing_ = true;
    tr_.table = name();
    Translation::InsertParts &p = tr_.insert;
    p.target = quoteIdent(tr_.table);
    if (acceptWord("IN")) {
        tr_.externalDatabase = string();
        p.target = quoteIdent(QLatin1String(kExternalSchema)) + QLatin1Char('.') + quoteIdent(tr_.table);
    }
    if (acceptSym("(")) {
        do {
            // In T.a the table is dropped; the column list of an INSERT takes plain names.
            const QString c = qualifiedName().last();
            // A field is written once.
            for (const QString &named : std::as_const(p.columns))
                if (named.compare(c, Qt::CaseInsensitive) == 0)
                    raise(errDuplicateField);
            p.columns << c;
        } while (acceptSym(","));
        expectSym(")");
    }
    if (acceptWord("VALUES")) {
        expectSym("(");
        do
            p.values << expr().text;
        while (acceptSym(","));
        expectSym(")");
    } else if (isWord("SELECT")) {
        p.select = query(false, nullptr);
    } else {
        fail();
    }
    // No types are known here, so the values go in unfitted; checkedWrite() writes the text anew
    // from the same parts.
    return insertText(p, QString(), {}, false);
}

// UPDATE over one table; over a join, the written table is the one that
// qualifies the first SET column (the first table when it is unqualified),
// its rows are found by row id and each new value is a subquery over the
// join for that row:
//   UPDATE "A" SET "x" = (SELECT <value> FROM <join, A as jet_row>
//                          WHERE "jet_row".rowid = "A".rowid AND (<where>))
//   WHERE "A".rowid IN (SELECT "jet_row".rowid FROM <join> WHERE <where>)
QString Parser::update()
{
    expectWord("UPDATE");
    acceptWord("DISTINCTROW");
    tr_.kind = Kind::Update;
    writing_ = true;
    // The table list is read twice: which table is written shows only in the SET clause, after the
    // list, but decides how the list must be written. This marks where the second reading starts.
    const int start = i_;
    const int paramsBefore = bareParams_;
    SelectInfo si;
    fromList(si);
    expectWord("SET");
    const QStringList firstTarget = qualifiedName();

    // One plain table can be updated directly; a join, or a sub-select as the source, takes the
    // row id form.
    const bool single = !si.join && si.sources.size() == 1 && !si.sources[0].derived;
    const Source *target = single ? &si.sources[0]
                                  : (firstTarget.size() > 1 ? findSource(si, firstTarget[firstTarget.size() - 2]) : &si.sources[0]);
    if (!target || target->derived)
        fail();
    tr_.table = target->table;
    const QString key = (target->alias.isEmpty() ? target->table : target->alias).toLower();
    const QString targetText = target->target;
    const QString tableRef = quoteIdent(target->table);

    QString from;
    // The target text carries no alias, so the alias is turned back into the table name: UPDATE T
    // AS x SET x.a = x.b becomes UPDATE "T" SET "a" = "T"."b".
    if (single) {
        if (!target->alias.isEmpty())
            qualifiers_.insert(key, target->table);
    } else {
        // Inside the subqueries the written table appears as jet_row, so that its name without an
        // alias still means the outer row being updated.
        qualifiers_.insert(key, kRowAlias);
        renamedSource_ = key;
    }
    // Read again from the table list, now that the written table is known.
    i_ = start;
    // Question marks in the ON conditions were counted by the first reading; without this the
    // second would give them new, higher numbers.
    bareParams_ = paramsBefore;
    SelectInfo again;
    from = fromList(again);
    // Cleared right after the list, so that a sub-select in SET or WHERE that reads the same table
    // keeps the name it was given.
    renamedSource_.clear();
    expectWord("SET");
    QStringList columns, values;
    do {
        const QString c = qualifiedName().last();
        // The plain names are kept beside the quoted ones in the same order, and the values follow
        // that order too.
        tr_.update.names << c;
        columns << quoteIdent(c);
        expectSym("=");
        values << expr().text;
    } while (acceptSym(","));
    const QString where = acceptWord("WHERE") ? expr().text : QString();

    Translation::UpdateParts &u = tr_.update;
    u.target = targetText;
    u.columns = columns;
    if (single) {
        u.values = values;
        u.where = where;
    } else {
        // The FROM text and the condition are repeated in each subquery and once more at the end.
        // Placeholders are numbered, so the copies share their bound values and the parameter
        // count does not grow.
        const QString row = quoteIdent(kRowAlias) + QLatin1String(".rowid");
        const QString filter = where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where;
        for (const QString &v : values)
            u.values << QLatin1String("(SELECT ") + v + QLatin1String(" FROM ") + from + QLatin1String(" WHERE ") + row
                            + QLatin1String(" = ") + tableRef + QLatin1String(".rowid")
                            + (where.isEmpty() ? QString() : QLatin1String(" AND (") + where + QLatin1Char(')')) + QLatin1Char(')');
        // Limits the update to rows the join finds; without it the other rows would be set to Null
        // by their empty subqueries.
        u.where = tableRef + QLatin1String(".rowid IN (SELECT ") + row + QLatin1String(" FROM ") + from + filter + QLatin1Char(')');
    }
    return updateText(u);
}

// DELETE [*|T.*|fields] FROM ...: over a join, the rows of the table named
// by `T.*` (else the first one) are found by row id.
QString Parser::remove()
{
    expectWord("DELETE");
    acceptWord("DISTINCTROW");
    tr_.kind = Kind::Delete;
    QString hint;
    // What stands between DELETE and FROM is skipped, since whole rows are deleted; only the first
    // name followed by .* is noted, to choose the table in a join.
    while (!isWord("FROM")) {
        if (peek().type == Tok::End)
            fail();
        if (hint.isEmpty() && atName() && (isSym(".", 1) || isSym("!", 1)) && isSym("*", 2))
            hint = peek().text;
        ++i_;
    }
    expectWord("FROM");
    SelectInfo si;
    const QString from = fromList(si);
    const bool single = !si.join && si.sources.size() == 1 && !si.sources[0].derived;
    const Source *target = hint.isEmpty() || single ? &si.sources[0] : findSource(si, hint);
    if (!target || target->derived)
        fail();
    tr_.table = target->table;
    // DELETE FROM T AS x WHERE x.a = 1 becomes DELETE FROM "T" WHERE "T"."a" = 1. This must be in
    // place before the condition is read.
    if (single && !target->alias.isEmpty())
        qualifiers_.insert(target->alias.toLower(), target->table);
    const QString where = acceptWord("WHERE") ? expr().text : QString();
    if (single)
        return QLatin1String("DELETE FROM ") + target->target + (where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where);
    // Inside the sub-select the table goes by its alias, outside by its own name: DELETE a.* FROM
    // T AS a INNER JOIN U ... gives "T".rowid IN (SELECT "a".rowid FROM "T" AS "a" ...).
    const QString ref = quoteIdent(target->alias.isEmpty() ? target->table : target->alias);
    return QLatin1String("DELETE FROM ") + target->target + QLatin1String(" WHERE ") + quoteIdent(target->table)
           + QLatin1String(".rowid IN (SELECT ") + ref + QLatin1String(".rowid FROM ") + from
           + (where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where) + QLatin1Char(')');
}

// ---------------------------------------------------------------- DDL

// A type word with its width: "TEXT(10)", "DOUBLE", "COUNTER(1,1)".
QString Parser::typeText()
{
    // Puts the type together again without blanks, as in TEXT(10), in the form parseDeclaredType()
    // is given.
    if (peek().type != Tok::Word)
        fail();
    QString t = toks_[i_++].text;
    if (acceptWord("PRECISION"))
        t += QLatin1String(" PRECISION");
    if (acceptSym("(")) {
        QStringList n;
        do {
            if (peek().type != Tok::Num)
                fail();
            n << toks_[i_++].text;
        } while (acceptSym(","));
        expectSym(")");
        t += QLatin1Char('(') + n.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return t;
}

QString Parser::columnDef(bool adding)
{
    Translation::Column c;
    c.name = name();
    const ParsedType p = parseDeclaredType(typeText(), true);
    if (!p.known)
        fail();
    c.type = p.type;
    c.size = p.size;
    c.counter = p.counter;
    // The column is declared with our own type word, not the one in the statement, so that the
    // field type can be read back from the file.
    c.declaredType = declaredType(p.type, p.size, p.counter);
    QString def = quoteIdent(c.name) + QLatin1Char(' ') + c.declaredType;
    if (isTextType(p.type))
        def += QLatin1String(" COLLATE ") + QLatin1String(kTextCollation);
    if (p.counter)
        def += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
    for (;;) {
        if (isWord("NOT") && isWord("NULL", 1)) {
            i_ += 2;
            c.required = true;
            continue;
        }
        if (acceptWord("NULL"))
            continue;
        if (acceptWord("DEFAULT")) {
            def += QLatin1String(" DEFAULT (") + primary().text + QLatin1Char(')');
            continue;
        }
        QString constraint;
        if (acceptWord("CONSTRAINT"))
            constraint = name();
        if (acceptWord("PRIMARY")) {
            expectWord("KEY");
            // The key is noted as an index and not written into the column; create() and alter()
            // turn the entry into a CREATE UNIQUE INDEX after the table text. The flags at the end
            // are primary and unique.
            tr_.indexes.append({constraint.isEmpty() ? QStringLiteral("PrimaryKey") : constraint, {c.name}, {false}, true, true});
        } else if (acceptWord("UNIQUE")) {
            tr_.indexes.append({constraint.isEmpty() ? c.name : constraint, {c.name}, {false}, false, true});
        } else if (acceptWord("REFERENCES")) {
            // Relations are not kept in the file.
            name();
            if (acceptSym("(")) {
                do name(); while (acceptSym(","));
                expectSym(")");
            }
        } else {
            // A CONSTRAINT name must belong to one of the forms above; left over without one, it
            // is an error.
            if (!constraint.isEmpty())
                fail();
            break;
        }
    }
    // A column added to a table with rows cannot be NOT NULL in the target.
    if (c.required && !adding)
        def += QLatin1String(" NOT NULL");
    // The entry says `required` even where NOT NULL was left out of the text, so the rule is still
    // known to the caller.
    tr_.columns.append(c);
    return def;
}

QStringList Parser::indexFields(Translation::IndexDef &ix)
{
    expectSym("(");
    QStringList written;
    do {
        const QString f = name();
        const bool desc = acceptWord("DESC");
        if (!desc)
            acceptWord("ASC");
        // Fields and directions grow together, one entry each per column, and indexStatement()
        // pairs them by position.
        ix.fields << f;
        ix.descending << desc;
        written << quoteIdent(f) + (desc ? QLatin1String(" DESC") : QString());
    } while (acceptSym(","));
    expectSym(")");
    return written;
}

// [CONSTRAINT name] PRIMARY KEY (...) | UNIQUE (...) | FOREIGN KEY (...) REFERENCES t [(...)].
// A relation gives an index without fields (not kept).
Translation::IndexDef Parser::keyConstraint(const QString &defaultName)
{
    Translation::IndexDef ix;
    if (acceptWord("CONSTRAINT"))
        ix.name = name();
    if (acceptWord("PRIMARY")) {
        expectWord("KEY");
        ix.primary = ix.unique = true;
        if (ix.name.isEmpty())
            ix.name = QStringLiteral("PrimaryKey");
    } else if (acceptWord("UNIQUE")) {
        ix.unique = true;
    } else if (acceptWord("FOREIGN")) {
        expectWord("KEY");
        Translation::IndexDef ignored;
        // The fields are read into a throwaway definition to get past them; the empty result tells
        // the callers that there is no index to add.
        indexFields(ignored);
        expectWord("REFERENCES");
        name();
        if (isSym("("))
            indexFields(ignored);
        return {};
    } else {
        fail();
    }
    indexFields(ix);
    // Without a given name the fields make one: UNIQUE (a, b) is called a_b.
    if (ix.name.isEmpty())
        ix.name = defaultName.isEmpty() ? ix.fields.join(QLatin1Char('_')) : defaultName;
    return ix;
}

QString Parser::indexStatement(const Translation::IndexDef &ix) const
{
    // Uses tr_.table for the physical name and the ON clause, so the table name must have been
    // read before.
    QStringList cols;
    for (int k = 0; k < ix.fields.size(); ++k)
        cols << quoteIdent(ix.fields[k]) + (ix.descending.value(k) ? QLatin1String(" DESC") : QString());
    return QLatin1String(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + quoteIdent(physicalIndexName(tr_.table, ix.name))
           + QLatin1String(" ON ") + quoteIdent(tr_.table) + QLatin1String(" (") + cols.join(QLatin1String(", ")) + QLatin1Char(')');
}

void Parser::create()
{
    expectWord("CREATE");
    if (acceptWord("TABLE")) {
        tr_.kind = Kind::CreateTable;
        tr_.table = name();
        expectSym("(");
        QStringList defs;
        do {
            // These words are not reserved, so columnDef() would take them for column names; they
            // are tested first, and a column with such a name needs brackets.
            if (isWord("CONSTRAINT") || isWord("PRIMARY") || isWord("UNIQUE") || isWord("FOREIGN")) {
                const Translation::IndexDef ix = keyConstraint({});
                if (!ix.fields.isEmpty())
                    tr_.indexes.append(ix);
            } else {
                defs << columnDef(false);
            }
        } while (acceptSym(","));
        expectSym(")");
        if (defs.isEmpty())
            fail();
        tr_.statements << QLatin1String("CREATE TABLE ") + quoteIdent(tr_.table) + QLatin1String(" (")
                              + defs.join(QLatin1String(", ")) + QLatin1Char(')');
        // Added after CREATE TABLE, as each index needs its table: the statements have to run in
        // list order.
        for (const auto &ix : tr_.indexes)
            tr_.statements << indexStatement(ix);
        return;
    }
    // CREATE [UNIQUE] INDEX name ON table (fields) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]
    Translation::IndexDef ix;
    ix.unique = acceptWord("UNIQUE");
    expectWord("INDEX");
    tr_.kind = Kind::CreateIndex;
    ix.name = name();
    expectWord("ON");
    tr_.table = name();
    indexFields(ix);
    // The options may come in any order. PRIMARY also makes the index unique; the two Null rules
    // are recorded in the definition and do not show in the statement.
    if (acceptWord("WITH")) {
        for (;;) {
            if (acceptWord("PRIMARY")) {
                ix.primary = ix.unique = true;
            } else if (acceptWord("DISALLOW")) {
                expectWord("NULL");
                ix.required = true;
            } else if (acceptWord("IGNORE")) {
                expectWord("NULL");
                ix.ignoreNulls = true;
            } else {
                break;
            }
        }
    }
    tr_.indexes.append(ix);
    tr_.statements << indexStatement(ix);
}

void Parser::drop()
{
    expectWord("DROP");
    if (acceptWord("TABLE")) {
        tr_.kind = Kind::DropTable;
        tr_.table = name();
        tr_.statements << QLatin1String("DROP TABLE ") + quoteIdent(tr_.table);
        return;
    }
    expectWord("INDEX");
    tr_.kind = Kind::DropIndex;
    tr_.index = name();
    expectWord("ON");
    tr_.table = name();
    // The table is needed although the target's DROP INDEX does not name it: the physical index
    // name is made from both.
    tr_.statements << QLatin1String("DROP INDEX ") + quoteIdent(physicalIndexName(tr_.table, tr_.index));
}

void Parser::alter()
{
    expectWord("ALTER");
    expectWord("TABLE");
    tr_.kind = Kind::AlterTable;
    tr_.table = name();
    if (acceptWord("ADD")) {
        if (isWord("CONSTRAINT") || isWord("PRIMARY") || isWord("UNIQUE") || isWord("FOREIGN")) {
            tr_.alter = Translation::Alter::AddConstraint;
            const Translation::IndexDef ix = keyConstraint({});
            // A foreign key comes back without fields and adds no statement, so the ALTER has
            // nothing to run.
            if (!ix.fields.isEmpty()) {
                tr_.indexes.append(ix);
                tr_.index = ix.name;
                tr_.statements << indexStatement(ix);
            }
            return;
        }
        acceptWord("COLUMN");
        tr_.alter = Translation::Alter::AddColumn;
        const QString def = columnDef(true);
        tr_.column = tr_.columns.last().name;
        if (tr_.columns.last().counter)       // a new row id: the table must be rebuilt
            return;
        tr_.statements << QLatin1String("ALTER TABLE ") + quoteIdent(tr_.table) + QLatin1String(" ADD COLUMN ") + def;
        // Indexes from PRIMARY KEY or UNIQUE behind the new column follow the statement that adds
        // the column.
        for (const auto &ix : tr_.indexes)
            tr_.statements << indexStatement(ix);
        return;
    }
    if (acceptWord("DROP")) {
        if (acceptWord("CONSTRAINT")) {
            tr_.alter = Translation::Alter::DropConstraint;
            tr_.index = name();
            tr_.statements << QLatin1String("DROP INDEX ") + quoteIdent(physicalIndexName(tr_.table, tr_.index));
            return;
        }
        acceptWord("COLUMN");
        // No statement is written; the caller gets the kind of change and the column name and has
        // to carry it out. The same holds for ALTER COLUMN below.
        tr_.alter = Translation::Alter::DropColumn;
        tr_.column = name();
        return;
    }
    expectWord("ALTER");
    acceptWord("COLUMN");
    tr_.alter = Translation::Alter::AlterColumn;
    // The text is dropped: what counts is the new definition that this call appends to
    // tr_.columns.
    columnDef(true);
    tr_.column = tr_.columns.last().name;
}

// PARAMETERS [name] type, ...;
void Parser::parameters()
{
    expectWord("PARAMETERS");
    do {
        const QString n = name();
        const ParsedType p = parseDeclaredType(typeText(), true);
        // An unknown type word is no error here: the parameter gets type 0 and its uses are of
        // unknown type.
        tr_.parameters.append({n, p.known ? p.type : 0});
        // The size after appending is the 1-based number, so the first parameter becomes ?1.
        declared_.insert(n.toLower(), int(tr_.parameters.size()));
    } while (acceptSym(","));
    expectSym(";");
}

void Parser::statement()
{
    if (isWord("PARAMETERS"))
        parameters();
    QString sql;
    if (isWord("SELECT")) {
        tr_.kind = Kind::Select;
        SelectInfo si;
        sql = query(true, &si);
        // The table is named only when the result rows are rows of one local table: no INTO, join,
        // grouping, DISTINCT, UNION, sub-select or external database. In other cases singleTable
        // stays as it was.
        if (tr_.kind == Kind::Select && !si.join && !si.grouped && !si.distinct && !si.unioned && si.sources.size() == 1
            && !si.sources[0].derived && tr_.externalDatabase.isEmpty())
            tr_.singleTable = si.sources[0].table;
    } else if (isWord("INSERT")) {
        sql = insert();
    } else if (isWord("UPDATE")) {
        sql = update();
    } else if (isWord("DELETE")) {
        sql = remove();
    } else if (isWord("CREATE")) {
        create();
    } else if (isWord("DROP")) {
        drop();
    } else if (isWord("ALTER")) {
        alter();
    } else {
        fail();
    }
    // One closing semicolon is allowed and then the text must end, so two statements in one text
    // are refused.
    acceptSym(";");
    if (peek().type != Tok::End)
        fail();
    // The DDL methods fill the list themselves and leave sql empty, so it must not overwrite
    // theirs.
    if (!sql.isEmpty())
        tr_.statements = QStringList{sql};
    // Empty when the statement left nothing to run, as with DROP COLUMN; value(0) copes with the
    // empty list.
    tr_.sql = tr_.statements.value(0);
    tr_.parameterCount = int(declared_.size()) + bareParams_;
}

QString Parser::criteria()
{
    const QString out = expr().text;
    // A criteria is a bare expression: anything after it, even a semicolon, is an error.
    if (peek().type != Tok::End)
        fail();
    return out;
}

} // namespace

Translation translate(const QString &jetSql)
{
    Translation tr;
    Parser(jetSql, tr).statement();
    return tr;
}

Translation checkedWrite(const Translation &t, const QVector<int> &types, bool orIgnore)
{
    // Works on a copy, so the plain translation can be used again. Start from that one: fitted
    // UPDATE values are stored back into the copy, and a second pass would wrap them in jet_fit
    // twice.
    Translation c = t;
    if (t.kind == Kind::Update) {
        // Types are matched to the SET columns by position; a missing one counts as 0 and leaves
        // its value alone. Over a join the value is a whole subquery and is wrapped as one.
        for (int k = 0; k < c.update.values.size(); ++k)
            c.update.values[k] = fitted(c.update.values[k], types.value(k));
        c.sql = updateText(c.update);
    } else if (t.kind == Kind::Insert) {
        c.sql = insertText(t.insert, t.with, types, orIgnore);
    }
    // Keeps the list in step with `sql`, so that both ways of running the statement see the same
    // text.
    if (!c.statements.isEmpty())
        c.statements[0] = c.sql;
    return c;
}

QString translateExpression(const QString &jetExpression)
{
    // Only the text is returned; what the parser notes in this Translation is dropped.
    Translation tr;
    return Parser(jetExpression, tr).criteria();
}

} // namespace dao::jetsql
