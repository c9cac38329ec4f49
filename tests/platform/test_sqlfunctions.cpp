/*
 * Checks the SQL functions, the text collation and the LIKE operator on a live in-memory SQLite
 * connection. An expression in the engine's dialect goes through translateExpression(), is put
 * after SELECT and is run by scalar(), which reduces a value, a Null, an empty result or a failure
 * to one string to compare. The fixture opens a new connection for each test and closes it
 * afterwards, so a table created in one test doesn't reach another. Comparison and pattern
 * functions are also called straight from C++, where a difference can't come from SQL.
 */
#include "fieldtypes.h"
#include "jetsql.h"
#include "sqlfunctions.h"
#include "vb.h"
#include <QDate>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

// In-memory connections with everything registerAll() gives, shared with the
// translation tests.
namespace sqltest {

// The caller owns the connection and has to close it. A ":memory:" database belongs to its
// connection alone, so two calls share no tables.
sqlite3 *openMemoryDb()
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // SQLite keeps functions and collations per connection, so they are registered again for each
    // one opened, before any statement that names them is prepared.
    dao::sqlfunctions::registerAll(db);
    return db;
}

// The first column of the first row as text ("NULL" for Null); the engine's
// message prefixed by "ERROR: " when the statement fails.
QString scalar(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    // The bytes from toUtf8() live until the end of this expression, which is enough because
    // SQLite keeps its own copy of the statement. A failed prepare leaves st null, so this return
    // has nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // Stays as it is for a statement that ends without a row, such as a CREATE, an INSERT or a
    // SELECT that finds nothing; exec() takes this text as the sign of success.
    QString out = QStringLiteral("NO ROW");
    const int rc = sqlite3_step(st);
    // One step is taken, so later rows are not read and a test that needs several folds them into
    // one with group_concat. The type is asked before the text, since reading the text may convert
    // the value and leave its type undefined. A real Null and the text 'NULL' give the same
    // result.
    if (rc == SQLITE_ROW)
        out = sqlite3_column_type(st, 0) == SQLITE_NULL
                  ? QStringLiteral("NULL")
                  : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else if (rc != SQLITE_DONE)
        out = QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // The error message is copied before this call because it belongs to the connection and later
    // calls may replace it. A statement left open would make sqlite3_close() refuse to close.
    sqlite3_finalize(st);
    return out;
}

// "" when the statement prepares, else the engine's message.
QString prepareError(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    // Preparing resolves names, columns and argument counts but runs nothing, so a statement can
    // be checked without its effects.
    const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    // On failure st is null and finalizing null does nothing, so the message read below is still
    // the one from the prepare.
    sqlite3_finalize(st);
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace sqltest

namespace {

using dao::jetsql::translateExpression;

class SqlFunctions : public ::testing::Test {
public:
    void SetUp() override { db = sqltest::openMemoryDb(); }
    void TearDown() override { sqlite3_close(db); }
    // A criteria expression of the engine's dialect, evaluated.
    QString eval(const QString &jetExpression)
    {
        // The translated text stands alone after SELECT, so it can hold literals and functions but
        // no columns; tests on columns add their own FROM and call scalar() themselves. Numbers
        // come back as SQLite writes them, "3.5" for 7 / 2, and show a comma only where the
        // expression itself made them text.
        return sqltest::scalar(db, QStringLiteral("SELECT ") + translateExpression(jetExpression));
    }
    // ASSERT_EQ returns from exec() alone: the calling test is marked as failed but goes on. A
    // statement that yields a row fails here too.
    void exec(const QString &sql) { ASSERT_EQ(sqltest::scalar(db, sql), QStringLiteral("NO ROW")) << qPrintable(sql); }
    sqlite3 *db = nullptr;
};

// The expected text is what scalar() returns, so a Null is written "NULL" and an integer differs
// from a real: "7" is not "7.0".
struct Case {
    const char *jet;
    const char *expected;
};

// EXPECT lets the rest of a table run after a mismatch. The expression is added to the message
// because the reported line is the same for each case.
void expectAll(SqlFunctions &t, std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(t.eval(QString::fromUtf8(c.jet)), QString::fromUtf8(c.expected)) << c.jet;
}

} // namespace

TEST(TextCollation, IgnoresCaseAndTrailingBlanks)
{
    // The sign is that of a against b. Trailing blanks don't count but leading ones do, so ""
    // equals " " while " a" comes before "a". Accents decide only when the letters tie: "Città"
    // after "CITTA" is 1, yet "città" against "cittb" is -1, because "a" before "b" settles it
    // first.
    struct { const char *a, *b; int sign; } cases[] = {
        {"abc", "ABC  ", 0}, {"", " ", 0}, {"à", "À", 0}, {"Località", "LOCALITÀ ", 0},
        {"a", "b", -1}, {"Zeta", "alfa", 1}, {"ab", "abc", -1}, {"àb", "Àc", -1}, {" a", "a", -1},
        // An accented letter among its letter's words, before the next letter;
        // the same word with and without its accent two keys, the plain first.
        {"ÀÈÌÒÙ", "PERCHÉ", -1}, {"Àncora", "B", -1}, {"Z", "Élite", 1}, {"Élite", "F", -1}, {"perche", "perché", -1},
        {"PERCHÉ ", "perché", 0}, {"Città", "CITTA", 1}, {"città", "cittb", -1},
    };
    for (const auto &c : cases) {
        // The byte form takes lengths in bytes, not characters: "à" counts two in UTF-8.
        const QByteArray a(c.a), b(c.b);
        const int r = dao::sqlfunctions::compareText(a.constData(), int(a.size()), b.constData(), int(b.size()));
        EXPECT_EQ(r < 0 ? -1 : (r > 0 ? 1 : 0), c.sign) << c.a << " / " << c.b;
        // The lists the program sorts itself, in the same order.
        const int q = dao::sqlfunctions::compareText(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ(q < 0 ? -1 : (q > 0 ? 1 : 0), c.sign) << c.a << " / " << c.b;
    }
}

namespace {

// The present order as it is defined: trailing blanks cut; the letters
// without accents or letter case (decomposed, marks dropped, case-folded)
// first, then the texts without letter case.
int ordineDefinito(QString a, QString b)
{
    // Only the plain blank is cut, and only at the end; tabs, no-break spaces and leading blanks
    // still count.
    while (a.endsWith(u' '))
        a.chop(1);
    while (b.endsWith(u' '))
        b.chop(1);
    // Form D splits "é" into "e" and a combining mark, which can then be dropped by its category.
    // Without the split the accent would be part of the letter and stay.
    const auto piegato = [](const QString &s) {
        QString d = s.normalized(QString::NormalizationForm_D);
        d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
        return d.toCaseFolded();
    };
    // The second comparison runs only on a tie, so an accent can't outweigh a later letter:
    // "perche" and "perché" tie once folded and then "e" against "é" puts the plain word first. It
    // reads the texts undecomposed, so "é" and "e" with a combining accent tie when folded and
    // still are not equal.
    int c = piegato(a).compare(piegato(b));
    if (c == 0)
        c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Comparisons may return any magnitude; reduced to -1, 0 or 1, results of different functions can
// be tested for equality.
int segno(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

} // namespace

// Every way of comparing in the present order gives the order as defined:
// the collation on a text's bytes, the comparison of texts in memory and the
// keys a sort works out once a row. On every character of the first code
// page and on words with accents, capitals, trailing blanks and characters
// beyond the page (a decomposed accent, "Œ", "Ÿ", "İ", Greek).
TEST(TextCollation, EveryWayOfComparingGivesTheOrderAsDefined)
{
    QStringList testi;
    // Starts at 1 to leave out the zero character. Control characters are included, and so is the
    // blank, which is cut down to an empty text.
    for (char16_t c = 1; c < 256; ++c)
        testi << QString(QChar(c));
    for (const char *p : {"", " ", "  a", "a", "A", "à", "Àncora", "ancora", "ANCORA ", "b", "perche", "PERCHE", "Perché  ", "perchè",
                          "PERCHÉ", "citta", "CITTÀ", "Città ", "cittÀ", "cittaa", "Ærø", "AERO", "straße", "STRASSE", "µm", "ΜM", "Ωmega",
                          "e\u0301", "E\u0301 ", "é", "ée", "ÿ", "Ÿ", "caffè", "CAFFÈ", "caffe", "Œuvre", "oeuvre", "İ", "ı", "x\u0301y",
                          "xy", "XY ", "Z", "zz", "ZÉTA", "zeta"})
        testi << QString::fromUtf8(p);
    // Both lists are filled in the order of testi, so one index reaches the same text as string,
    // bytes and key.
    std::vector<QByteArray> utf8;
    std::vector<dao::sqlfunctions::TextKey> chiavi;
    for (const QString &t : testi) {
        utf8.push_back(t.toUtf8());
        chiavi.push_back(dao::sqlfunctions::textKey(t));
    }
    // Some 300 texts give about 91,000 ordered pairs, so mismatches are gathered, at most 20, and
    // shown in one message. Each pair is run both ways round and each text against itself, which
    // also checks that swapping the sides swaps the sign.
    QStringList diversi;
    for (int i = 0; i < testi.size(); ++i)
        for (int j = 0; j < testi.size(); ++j) {
            const int atteso = ordineDefinito(testi[i], testi[j]);
            const QByteArray &a = utf8[size_t(i)], &b = utf8[size_t(j)];
            // The position in this array is the "way" in the message: 0 compares UTF-8 bytes, 1
            // strings in memory, 2 keys made beforehand.
            const int modi[] = {segno(dao::sqlfunctions::compareText(a.constData(), int(a.size()), b.constData(), int(b.size()))),
                                segno(dao::sqlfunctions::compareText(testi[i], testi[j])),
                                segno(dao::sqlfunctions::compareKeys(chiavi[size_t(i)], chiavi[size_t(j)]))};
            for (int m = 0; m < 3; ++m)
                if (modi[m] != atteso && diversi.size() < 20)
                    diversi << QStringLiteral("%1 / %2: way %3 gives %4, not %5").arg(testi[i], testi[j]).arg(m).arg(modi[m]).arg(atteso);
        }
    EXPECT_TRUE(diversi.isEmpty()) << diversi.join(u'\n').toStdString();
    // A text as the order reads it first: its letters without accents or letter case.
    EXPECT_EQ(dao::sqlfunctions::foldedText(QStringLiteral("ÀÈÌ Città µ")), QStringLiteral("aei citta μ"));
    // The combining accent is dropped, while "Œ" stays one letter and becomes "œ", not "oe".
    EXPECT_EQ(dao::sqlfunctions::foldedText(QString::fromUtf8("ŒE\u0301")), QString::fromUtf8("œe"));
}

TEST_F(SqlFunctions, CollationSortsAndKeysTextColumns)
{
    // With the collation declared on the column, the index, ORDER BY and = all follow it without
    // naming it again.
    exec(QStringLiteral("CREATE TABLE t (k TEXT COLLATE JETTEXT)"));
    exec(QStringLiteral("CREATE UNIQUE INDEX t_k ON t (k)"));
    // 'Alfa' and 'àlfa ' can both enter the unique index because the accent makes them two keys;
    // the trailing blank alone would not.
    exec(QStringLiteral("INSERT INTO t VALUES ('beta'), ('Alfa'), ('àlfa '), ('')"));
    EXPECT_TRUE(sqltest::scalar(db, QStringLiteral("INSERT INTO t VALUES (' ')")).startsWith(QLatin1String("ERROR")))
        << "an empty key and a one-blank key are the same key";
    // Differs from the stored 'Alfa' only in letter case, so it is the same key and the insert
    // fails.
    EXPECT_TRUE(sqltest::scalar(db, QStringLiteral("INSERT INTO t VALUES ('ALFA')")).startsWith(QLatin1String("ERROR")));
    // group_concat joins the rows in the order the inner query hands them over. The empty key
    // comes first and shows as nothing before the first bar. 'àlfa ' keeps its blank: the
    // collation changes how texts compare, not what is stored.
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT group_concat(k, '|') FROM (SELECT k FROM t ORDER BY k)")),
              QStringLiteral("|Alfa|àlfa |beta"));
    // Finds 'àlfa ' but not 'Alfa', hence one row and not two.
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT count(*) FROM t WHERE k = 'ÀLFA'")), QStringLiteral("1"));
}

TEST_F(SqlFunctions, LikeReadsTheEngineWildcards)
{
    // "*" takes any run of characters, "?" exactly one, "#" one digit, "[a-c]" one of a set and
    // "[!a-c]" one outside it. "%" and "_" are plain characters, so '500' is not like '50%'.
    // Letter case is ignored but accents are not, and unlike in the collation a trailing blank in
    // the pattern counts. "abcabd" under "*abd" needs a second try: the "ab" at the start fails on
    // "c" and the "*" has to take more.
    struct { const char *value, *pattern; bool match; } cases[] = {
        {"abc", "a*", true}, {"ABC", "a*", true}, {"abc", "*B*", true}, {"abc", "a?c", true},
        {"ac", "a?c", false}, {"a1", "a#", true}, {"ax", "a#", false}, {"b", "[a-c]", true},
        {"B", "[a-c]", true}, {"d", "[a-c]", false}, {"d", "[!a-c]", true}, {"b", "[!a-c]", false},
        {"a*b", "a[*]b", true}, {"axb", "a[*]b", false}, {"a?", "a[?]", true}, {"50%", "50%", true},
        {"500", "50%", false}, {"a_c", "a_c", true}, {"abc", "a_c", false}, {"Àbc", "à*", true},
        {"Àbc", "a*", false}, {"città", "*TÀ", true}, {"abc", "abc ", false}, {"", "*", true},
        {"", "", true}, {"abc", "", false}, {"aXbXc", "*x*x*", true}, {"abcabd", "*abd", true},
        // A "[" that nothing closes is the character itself.
        {"[", "*[*", true}, {"a[b", "a[b", true}, {"ab", "a[b", false}, {"x[a-", "*[a-", true},
        {"a", "[a-", false}, {"[a]", "[[]a]", true},
    };
    for (const auto &c : cases) {
        // Called directly first and then through SQL, so an error in matching can be told from one
        // in how LIKE is tied to it.
        EXPECT_EQ(dao::sqlfunctions::likeMatch(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.match)
            << c.value << " Like " << c.pattern;
        const QString sql = QStringLiteral("SELECT ") + dao::quoteText(QString::fromUtf8(c.value)) + QStringLiteral(" LIKE ")
                            + dao::quoteText(QString::fromUtf8(c.pattern));
        // LIKE gives SQLite's 1 or 0, not the -1 that functions such as IsNull give for true.
        EXPECT_EQ(sqltest::scalar(db, sql), c.match ? QStringLiteral("1") : QStringLiteral("0")) << qPrintable(sql);
    }
}

TEST_F(SqlFunctions, LikeWithPatternsFromRowsAndNull)
{
    exec(QStringLiteral("CREATE TABLE p (pat, val)"));
    exec(QStringLiteral("INSERT INTO p VALUES ('a*', 'ABC'), ('*z', 'ABC'), ('[x-z]*', 'Zeta'), (NULL, 'a'), ('a', NULL)"));
    // ifnull writes N for a Null, which group_concat would otherwise leave out. In order of
    // insertion: 'ABC' fits 'a*' (1) but not '*z' (0), 'Zeta' fits '[x-z]*' (1), and a Null on
    // either side gives N.
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT group_concat(ifnull(val LIKE pat, 'N'), '') FROM p")),
              QStringLiteral("101NN"));
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT 'a' NOT LIKE 'b*'")), QStringLiteral("1"));
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT '[a-' LIKE '[a-'")), QStringLiteral("1"));
}

// Positions start at 1 and lengths count characters: Len('àbc') is 3 though its UTF-8 form has
// four bytes. Asking for more than there is cuts short and raises nothing, so Left('ab', 5) is
// "ab" and Mid('abc', 9) is empty. The brackets round the trimming cases make the remaining blanks
// visible.
TEST_F(SqlFunctions, TextFunctions)
{
    // InStr ignores letter case unless its last argument is 0: 'C' in 'abcABC' is found at 3, and
    // at 6 with the 0. A starting position, when given, comes first and shifts the other
    // arguments. Asc and Chr work on the Windows code page and not on Unicode, which is why "€" is
    // 128.
    expectAll(*this, {
        {"Len('àbc')", "3"}, {"Len('')", "0"}, {"Len(12345)", "5"}, {"Len(Null)", "NULL"},
        {"Left('abcdef', 2)", "ab"}, {"Left('ab', 5)", "ab"}, {"Right('abcdef', 2)", "ef"},
        {"Mid('abcdef', 2, 3)", "bcd"}, {"Mid('abcdef', 5)", "ef"}, {"Mid('abc', 9)", ""}, {"Left(Null, 2)", "NULL"},
        {"'[' & Trim('  a b  ') & ']'", "[a b]"}, {"'[' & LTrim('  a  ') & ']'", "[a  ]"}, {"'[' & RTrim('  a  ') & ']'", "[  a]"},
        {"UCase('àbc')", "ÀBC"}, {"LCase('ÀBC')", "àbc"}, {"'[' & Space(3) & ']'", "[   ]"}, {"Space(0)", ""},
        {"String(3, 'xy')", "xxx"}, {"String(2, 65)", "AA"},
        {"InStr('abcABC', 'C')", "3"}, {"InStr(4, 'abcABC', 'c')", "6"}, {"InStr(1, 'abcABC', 'C', 0)", "6"},
        {"InStr('abc', 'z')", "0"}, {"InStr('abc', '')", "1"}, {"InStr(Null, 'a')", "NULL"},
        {"Left$('abc', 1) & Trim$(' b ') & UCase$('c')", "abC"}, {"Asc('A')", "65"}, {"Asc('€')", "128"}, {"Asc('é')", "233"}, {"Chr(65)", "A"}, {"Chr(128)", "€"}, {"Chr(232)", "è"},
    });
}

TEST_F(SqlFunctions, ConditionalsAndNull)
{
    // A Null condition counts as false in IIf. IsNull answers -1, and comparing that with True
    // gives SQLite's own 1, so both forms of truth occur in results. Nz without a substitute gives
    // an empty text. Switch without a true condition and Choose past its list give Null.
    expectAll(*this, {
        {"IIf(1 > 2, 'a', 'b')", "b"}, {"IIf(Null, 'a', 'b')", "b"}, {"IIf(True, 'a', 'b')", "a"},
        {"Nz(Null, 5)", "5"}, {"Nz(Null)", ""}, {"Nz(3, 5)", "3"},
        {"IsNull(Null)", "-1"}, {"IsNull('')", "0"}, {"IsNull(Null) = True", "1"},
        {"Switch(1 = 2, 'a', 2 = 2, 'b')", "b"}, {"Switch(1 = 2, 'a')", "NULL"},
        {"Choose(2, 'a', 'b', 'c')", "b"}, {"Choose(4, 'a', 'b', 'c')", "NULL"},
    });
}

TEST_F(SqlFunctions, Conversions)
{
    // A literal between "#" has the month first, a text the day first. CLng rounds halves to the
    // even number (2.5 to 2, 3.5 to 4), CCur keeps four decimals and CSng about seven significant
    // digits. CDate gives Null for a text it can't read, and takes a number as days from 30
    // December 1899, so 45292 is 2024-01-01.
    expectAll(*this, {
        {"CStr(1.5)", "1,5"}, {"CStr(#12/31/2024#)", "31/12/2024"}, {"CStr(12)", "12"},
        {"CDbl('1,5')", "1.5"}, {"CDbl('1234.5')", "1234.5"}, {"CLng(2.5)", "2"}, {"CLng(3.5)", "4"},
        {"CInt('12')", "12"}, {"CCur(1.23456)", "1.2346"}, {"CBool(5)", "-1"}, {"CBool(0)", "0"},
        {"CSng(18.7)", "18.7"}, {"CSng('0,285')", "0.285"}, {"CSng(1.23456789)", "1.234568"},
        {"CDate('31/12/2024')", "2024-12-31"}, {"CDate('2024-12-31 10:00:00')", "2024-12-31 10:00:00"},
        {"CDate('not a date')", "NULL"}, {"CDate(45292)", "2024-01-01"},
        {"IsDate('31/12/2024')", "-1"}, {"IsDate('2024-12-31')", "-1"}, {"IsDate('x')", "0"}, {"IsDate(Null)", "0"},
        {"IsNumeric(12)", "-1"}, {"IsNumeric(Null)", "0"},
    });
}

TEST_F(SqlFunctions, RuntimeConversionsArePassedThrough)
{
    // Str, Val and Format are the runtime's: the SQL functions only carry the values.
    const QString fmt = vb::Format(vb::Variant(1234.5), QStringLiteral("#,##0.00"));
    // The expected text comes from the runtime and is not written out, so this test holds the SQL
    // side to the runtime whatever it answers.
    EXPECT_EQ(eval(QStringLiteral("Format(1234.5, '#,##0.00')")), fmt);
    EXPECT_EQ(eval(QStringLiteral("Format(#12/31/2024#, 'dd/mm/yyyy')")),
              vb::Format(vb::Variant(QDate(2024, 12, 31)), QStringLiteral("dd/mm/yyyy")));
    // The runtime's Format returns a text even for Null, and SQL has to pass that on and not a
    // Null; Str below does keep a Null.
    EXPECT_EQ(eval(QStringLiteral("Format(Null, '0')")), vb::Format(vb::Variant::null(), QStringLiteral("0")));
    EXPECT_EQ(eval(QStringLiteral("Str(5)")), vb::Str(5));
    EXPECT_EQ(eval(QStringLiteral("Str(-2.5)")), vb::Str(-2.5));
    EXPECT_EQ(eval(QStringLiteral("Str(Null)")), QStringLiteral("NULL"));
    // Compared as a number because SQLite may write the same value as "12" or "12.0".
    EXPECT_EQ(eval(QStringLiteral("Val('12')")).toDouble(), vb::Val(QStringLiteral("12")));
    EXPECT_EQ(eval(QStringLiteral("Val(7)")), QStringLiteral("7"));
}

TEST_F(SqlFunctions, Numbers)
{
    // Int goes down and Fix toward zero, so -2.5 gives -3.0 and -2.0. An integer stays an integer:
    // Int(7) and Round(7, 2) give "7". Round takes halves to the even digit, 0.125 to 0.12, where
    // vb::Format shows "0,13".
    expectAll(*this, {
        {"Int(-2.5)", "-3.0"}, {"Int(7)", "7"}, {"Fix(-2.5)", "-2.0"}, {"Abs(-3)", "3"}, {"Abs(-1.5)", "1.5"},
        {"Sgn(-0.1)", "-1"}, {"Sgn(0)", "0"}, {"Sgn(4)", "1"}, {"Sqr(16)", "4.0"},
        {"Round(2.5)", "2.0"}, {"Round(3.5)", "4.0"}, {"Round(-2.5)", "-2.0"}, {"Round(0.125, 2)", "0.12"},
        {"Round(2.567, 2)", "2.57"}, {"Round(7, 2)", "7"},
    });
}

TEST_F(SqlFunctions, Operators)
{
    expectAll(*this, {
        {"'a' & Null & 'b'", "ab"}, {"Null & Null", "NULL"}, {"1.5 & ''", "1,5"}, {"2 & 3", "23"},
        {"#03/05/2024# & ''", "05/03/2024"},
        {"7 / 2", "3.5"}, {"7 \\ 2", "3"}, {"-7 \\ 2", "-3"}, {"7.6 \\ 2", "4"}, {"7 \\ 0", "NULL"},
        {"7 Mod 2 * 3", "1"}, {"2 * 3 Mod 4", "2"}, {"2 ^ 3", "8.0"}, {"-2 ^ 2", "-4.0"}, {"2 ^ -1", "0.5"},
        {"1 + 2 * 3", "7"}, {"(1 + 2) * 3", "9"}, {"'a' + 'b'", "ab"}, {"'a' + Null", "NULL"},
        {"#02/28/2024# + 1", "2024-02-29"}, {"#03/01/2024# - 1", "2024-02-29"}, {"#03/01/2024# - #02/01/2024#", "29.0"},
        {"#01/01/2024# + 0.5", "2024-01-01 12:00:00"}, {"'ABC ' = 'abc'", "1"}, {"'a' & 'b' = 'AB'", "1"},
        {"'b' Between 'A' And 'C'", "1"}, {"'B' In ('a', 'b')", "1"}, {"1 = 1 Xor 1 = 2", "1"}, {"Not 1 = 2", "1"},
    });
}

TEST_F(SqlFunctions, LongConcatenationsNest)
{
    // SQLite limits both the depth of an expression and the arguments of a function, so a chain of
    // 250 terms must be translated in a shape that exceeds neither. The Null in the middle adds
    // nothing, hence 249 letters.
    QStringList parts;
    for (int i = 0; i < 250; ++i)
        parts << (i == 120 ? QStringLiteral("Null") : QStringLiteral("'x'"));
    EXPECT_EQ(eval(parts.join(QStringLiteral(" & "))), QString(249, QLatin1Char('x')));
    // The result stays Null only if no part of the chain turns its Nulls into an empty text on the
    // way.
    EXPECT_EQ(eval(QStringList(150, QStringLiteral("Null")).join(QStringLiteral(" & "))), QStringLiteral("NULL"));
}

TEST_F(SqlFunctions, PlusAndMinusOnColumnsDecideByValue)
{
    // translateExpression() is given the expression and no table, so for a column the choice
    // between adding, joining and moving a date has to be made on the values of the row.
    exec(QStringLiteral("CREATE TABLE v (t1 TEXT, t2 TEXT, n1, n2, d TEXT)"));
    exec(QStringLiteral("INSERT INTO v VALUES ('AB', '12', 5, 2.5, '2024-12-31')"));
    // Two texts are joined even when one looks like a number: "AB12". A text that reads as a date
    // moves by days when a number is added, 2024-12-31 + 1 being 2025-01-01, and two such texts
    // subtracted give 30.0 days.
    struct { const char *jet, *expected; } cases[] = {
        {"t1 + t2", "AB12"}, {"n1 + n2", "7.5"}, {"n1 + 1", "6"}, {"n1 - n2", "2.5"},
        {"d + 1", "2025-01-01"}, {"d - 31", "2024-11-30"}, {"d - '2024-12-01'", "30.0"}, {"t1 + Space(2) + t2", "AB  12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT ") + translateExpression(QString::fromUtf8(c.jet))
                                          + QStringLiteral(" FROM v")),
                  QString::fromUtf8(c.expected)) << c.jet;
}

// A date at midnight is written without a time, and a time alone is put on 30 December 1899, day
// zero. Input may be ISO or Italian; what can't be read gives Null. Weeks start on Sunday unless
// told otherwise: 7 January 2024, a Sunday, is weekday 1, and 7 when the second argument makes
// Monday the first.
TEST_F(SqlFunctions, DateFunctionsReadAndWriteStoredText)
{
    // DateSerial carries over: month 13 is next January, day 0 the last day of the month before.
    // DateAdd stops at the end of a shorter month, 31 January giving 29 February. DateDiff counts
    // boundaries crossed, not time passed: 23:00 to 01:00 is one day. With 'ww' the boundary is
    // Sunday, so the 6th to the 7th is 1 and the 7th to the 13th is 0, while 'w' counts whole
    // weeks.
    expectAll(*this, {
        {"Year(#12/31/2024#)", "2024"}, {"Month('2024-12-31')", "12"}, {"Day('2024-12-31 10:20:30')", "31"},
        {"Hour('2024-12-31 10:20:30')", "10"}, {"Minute('2024-12-31 10:20:30')", "20"}, {"Second('2024-12-31 10:20:30')", "30"},
        {"Year('31/12/2024')", "2024"}, {"Year('abc')", "NULL"}, {"Year(Null)", "NULL"},
        {"Weekday(#01/07/2024#)", "1"}, {"Weekday(#01/07/2024#, 2)", "7"}, {"Weekday(#01/08/2024#, 2)", "1"},
        {"DateSerial(2024, 2, 29)", "2024-02-29"}, {"DateSerial(2024, 13, 1)", "2025-01-01"},
        {"DateSerial(2024, 3, 0)", "2024-02-29"}, {"DateSerial(24, 1, 1)", "2024-01-01"}, {"DateSerial(99, 1, 1)", "1999-01-01"},
        {"TimeSerial(14, 30, 0)", "1899-12-30 14:30:00"}, {"DateValue('2024-12-31 10:00:00')", "2024-12-31"},
        {"TimeValue('2024-12-31 10:00:00')", "1899-12-30 10:00:00"},
        {"DateAdd('m', 1, #01/31/2024#)", "2024-02-29"}, {"DateAdd('yyyy', 1, #02/29/2024#)", "2025-02-28"},
        {"DateAdd('q', 1, '2024-01-15')", "2024-04-15"}, {"DateAdd('d', -1, '2024-03-01')", "2024-02-29"},
        {"DateAdd('ww', 2, '2024-01-01')", "2024-01-15"}, {"DateAdd('h', 2, #01/01/2024 23:00#)", "2024-01-02 01:00:00"},
        {"DateAdd('n', 90, '2024-01-01')", "2024-01-01 01:30:00"}, {"DateAdd('x', 1, '2024-01-01')", "NULL"},
        {"DateDiff('d', #01/01/2024#, #03/01/2024#)", "60"}, {"DateDiff('d', '2024-01-02 23:00:00', '2024-01-03 01:00:00')", "1"},
        {"DateDiff('m', #01/31/2024#, #02/01/2024#)", "1"}, {"DateDiff('yyyy', #12/31/2023#, #01/01/2024#)", "1"},
        {"DateDiff('q', #03/31/2024#, #04/01/2024#)", "1"}, {"DateDiff('ww', #01/06/2024#, #01/07/2024#)", "1"},
        {"DateDiff('ww', #01/07/2024#, #01/13/2024#)", "0"}, {"DateDiff('w', #01/01/2024#, #01/15/2024#)", "2"},
        {"DateDiff('h', '2024-01-01 10:59:00', '2024-01-01 11:00:00')", "1"}, {"DateDiff('d', #03/01/2024#, #01/01/2024#)", "-60"},
        {"DatePart('q', #05/15/2024#)", "2"}, {"DatePart('y', #02/01/2024#)", "32"}, {"DatePart('w', #01/07/2024#)", "1"},
        {"DatePart('ww', #01/07/2024#)", "2"}, {"DatePart('yyyy', '2024-05-15')", "2024"},
    });
}

TEST_F(SqlFunctions, CurrentDateAndTime)
{
    EXPECT_EQ(eval(QStringLiteral("Date()")), QDate::currentDate().toString(Qt::ISODate));
    // Now() is read before today's date is asked for, so if midnight falls in between the text
    // holds the day before; the second condition allows for that.
    const QString now = eval(QStringLiteral("Now()"));
    EXPECT_TRUE(now.startsWith(QDate::currentDate().toString(Qt::ISODate)) || now.startsWith(QDate::currentDate().addDays(-1).toString(Qt::ISODate)))
        << qPrintable(now);
    EXPECT_TRUE(eval(QStringLiteral("Time()")).startsWith(QLatin1String("1899-12-30")));
}

TEST_F(SqlFunctions, FirstAndLastKeepTheRowsOrder)
{
    exec(QStringLiteral("CREATE TABLE r (g, v)"));
    exec(QStringLiteral("INSERT INTO r VALUES (1, NULL), (1, 'b'), (1, 'c'), (2, 'x')"));
    // First takes the first row even when its value is Null, so group 1 shows N and then 'c'.
    // Group 2 has one row, which is both first and last.
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT group_concat(ifnull(f, 'N') || l, ',') FROM "
                                                  "(SELECT First(v) AS f, Last(v) AS l FROM r GROUP BY g ORDER BY g)")),
              QStringLiteral("Nc,xx"));
    // An aggregate without GROUP BY gives one row even over no rows, hence "NULL" and not "NO
    // ROW".
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT First(v) FROM r WHERE g = 9")), QStringLiteral("NULL"));
}

TEST_F(SqlFunctions, ArgumentCountsSelectTheFunction)
{
    // SQLite picks a function by name and number of arguments, so a count that isn't registered
    // fails when the statement is prepared.
    EXPECT_TRUE(sqltest::scalar(db, QStringLiteral("SELECT Mid('a')")).startsWith(QLatin1String("ERROR")));
    // The target's own functions with other argument counts stay.
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT date('2024-01-31', '+1 day')")), QStringLiteral("2024-02-01"));
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT trim('xax', 'x')")), QStringLiteral("a"));
    EXPECT_EQ(dao::sqlfunctions::findFunction(QStringLiteral("dateadd"))->maxArgs, 3);
    // An unknown name gives a null pointer, which callers must test before using the result.
    EXPECT_EQ(dao::sqlfunctions::findFunction(QStringLiteral("NoSuchFunction")), nullptr);
}
