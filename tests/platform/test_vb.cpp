/*
 * Checks that the vb runtime writes and reads numbers and dates in Italian notation, while Val and
 * Str keep the C one. Formatting cases from three tables run through one parameterized test. The
 * quick forms of formatting and number reading are compared with a reference on chosen and random
 * values and must agree to the last character or bit. The random generators have fixed seeds, so a
 * failure can be repeated, and date-times are built in UTC, where no clock change can shift them.
 */
#include "vb.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <random>

using vb::Variant;

namespace {

// The value is a Variant so that a table can mix numbers, texts, dates, amounts and Null in one
// column.
struct FormatCase {
    Variant value;
    const char *mask;
    const char *expected;
};

// The test library finds this overload through the namespace of FormatCase, so the two must stay
// together; without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << '"' << c.value.toString().toStdString() << "\" with \"" << c.mask << '"';
}

class FormatNumbers : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumbers, ShowsItalianText)
{
    const auto &c = GetParam();
    // Both sides are compared as UTF-8 bytes, which is what lets "€" and "ì" stand in the tables.
    EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.mask)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Picture, FormatNumbers, testing::Values(
    // grouping and decimals
    FormatCase{1234567.5, "#,##0.00", "1.234.567,50"},
    FormatCase{-1234567.5, "#,##0.00", "-1.234.567,50"},
    FormatCase{1234.567, "###,###,###,###,##0.00", "1.234,57"},
    FormatCase{1234.567, "###,###,###,###,##0", "1.235"},
    FormatCase{123456789012345.0, "#,##0", "123.456.789.012.345"},
    FormatCase{Variant(1234567890123LL), "##,###,###,###,##0", "1.234.567.890.123"},
    FormatCase{0.5, "#,##0.00", "0,50"},
    // halves away from zero on the decimal digits, not on the binary value
    FormatCase{0.125, "0.00", "0,13"},
    FormatCase{2.675, "0.00", "2,68"},
    FormatCase{-0.125, "0.00", "-0,13"},
    FormatCase{1.005, "0.00", "1,01"},
    FormatCase{2.5, "0", "3"},
    FormatCase{-2.5, "0", "-3"},
    FormatCase{999.995, "#,##0.00", "1.000,00"},
    FormatCase{0.0049, "0.00", "0,00"},
    FormatCase{-0.001, "0.00", "0,00"},
    FormatCase{vb::Currency(2.5), "###,###,###,##0", "3"},
    FormatCase{vb::Currency(-0.125), "0.00", "-0,13"},
    // optional and mandatory digits
    FormatCase{5, "000", "005"},
    FormatCase{12, "000000", "000012"},
    FormatCase{0, "####", ""},
    FormatCase{12, "####", "12"},
    FormatCase{0.5, "#.##", ",5"},
    FormatCase{1.2, "0.0#", "1,2"},
    FormatCase{1.25, "0.0#", "1,25"},
    FormatCase{1.5, "##,###,###,##0.000######", "1,500"},
    FormatCase{1.123456789012, "##,###,###,##0.000######", "1,123456789"},
    FormatCase{3, "###,###,###,###,##0.", "3,"},
    // percent, scaling, literals, sections
    FormatCase{0.125, "0.00%", "12,50%"},
    FormatCase{1234567, "#,##0,", "1.235"},
    FormatCase{5, "0 \"pz\"", "5 pz"},
    FormatCase{1234, "00-00", "12-34"},
    FormatCase{-5, "0;(0)", "(5)"},
    FormatCase{0, "0.00;-0.00;\"zero\"", "zero"},
    FormatCase{-5, "0.00;;\"zero\"", "-5,00"},
    FormatCase{Variant::null(), "0;0;0;\"nullo\"", "nullo"},
    // texts: read in Italian notation, unchanged when no number
    FormatCase{"1.234,5", "0.00", "1234,50"},
    FormatCase{"12", "000", "012"},
    FormatCase{"abc", "000", "abc"},
    FormatCase{"", "0.00", ""},
    FormatCase{Variant::null(), "0.00", ""},
    FormatCase{Variant(), "0.00", ""},
    FormatCase{true, "0", "-1"}));

// A name stands for a whole format. Under "Currency" the minus goes before the symbol, a text that
// is no number comes back unchanged even here, and an empty mask gives the plain text of the
// value.
INSTANTIATE_TEST_SUITE_P(Named, FormatNumbers, testing::Values(
    FormatCase{1234.5, "General Number", "1234,5"},
    FormatCase{1234.5, "Fixed", "1234,50"},
    FormatCase{1234.5, "Standard", "1.234,50"},
    FormatCase{0.125, "Percent", "12,50%"},
    FormatCase{1234.5, "Currency", "€ 1.234,50"},
    FormatCase{-1234.5, "Currency", "-€ 1.234,50"},
    FormatCase{1234.5, "Scientific", "1,23E+03"},
    FormatCase{0, "Yes/No", "No"},
    FormatCase{"abc", "Fixed", "abc"},
    FormatCase{1.5, "", "1,5"}));

// Minute and second have one digit, so missing padding shows, and the hour is past noon, so a
// 24-hour reading differs from AM/PM.
const QDateTime kDt(QDate(2024, 12, 31), QTime(14, 5, 9), Qt::UTC);   // a Tuesday

// "m" is the month except next to the hour, where it is the minute: "dd/mm" gives 31/12 and
// "hh:mm" gives 14:05; "n" means the minute. Letter case in the mask makes no difference. An empty
// mask shows the time only when the value carries one.
INSTANTIATE_TEST_SUITE_P(Dates, FormatNumbers, testing::Values(
    FormatCase{kDt, "dd/mm/yyyy", "31/12/2024"},
    FormatCase{kDt, "dd/mm/yy", "31/12/24"},
    FormatCase{QDate(2024, 2, 5), "d/m/yyyy", "5/2/2024"},
    FormatCase{kDt, "hh:nn:ss", "14:05:09"},
    FormatCase{kDt, "hh:mm", "14:05"},
    FormatCase{kDt, "DD/MM/YYYY", "31/12/2024"},
    FormatCase{kDt, "ddd dd mmm", "mar 31 dic"},
    FormatCase{kDt, "dddd d mmmm yyyy", "martedì 31 dicembre 2024"},
    FormatCase{kDt, "yyyy", "2024"},
    FormatCase{kDt, "mmmm", "dicembre"},
    FormatCase{kDt, "q", "4"},
    FormatCase{kDt, "hh:nn AM/PM", "02:05 PM"},
    FormatCase{kDt, "\"il\" dd", "il 31"},
    FormatCase{kDt, "Short Date", "31/12/2024"},
    FormatCase{kDt, "Long Date", "martedì 31 dicembre 2024"},
    FormatCase{kDt, "Short Time", "14:05"},
    FormatCase{kDt, "General Date", "31/12/2024 14:05:09"},
    FormatCase{kDt, "", "31/12/2024 14:05:09"},
    FormatCase{QDate(2024, 12, 31), "", "31/12/2024"},
    FormatCase{"31/12/2024", "yyyy", "2024"},
    FormatCase{"abc", "dd/mm/yyyy", "abc"},
    FormatCase{Variant::null(), "dd/mm/yyyy", ""}));

TEST(Format, ReadsADayCountAsADate)
{
    // Day zero is 30 December 1899, so the days counted from there must lead back to the same
    // date.
    const int days = int(QDate(1899, 12, 30).daysTo(QDate(2024, 12, 31)));
    EXPECT_EQ(vb::Format(days, QStringLiteral("dd/mm/yyyy")).toStdString(), "31/12/2024");
}

// Numbers under masks of placeholders, commas and a point take a shortcut:
// its text is the general reading's for every kind of number (texts that
// read as one among them, codes as much as amounts), halves and
// carries, signs that round away, scaling commas and literals (which leave
// the shortcut), and for a sweep of doubles of every size.
TEST(Format, ShortcutForPlainMasksGivesTheGeneralText)
{
    const char *maschere[] = {
        "###,###,###,###,##0", "###,###,###,###,##0.000", "###,###,###,##0.00", "##,###,###,##0.000######",
        "##,###,###,###,##0", "###,###,###,###,##0.", "000", "####", "0", "0.00", "#.##", "0.0#", ".00", "0.#0#",
        ",##0", "0.00,", "#,##0,", "#,,##0", "0.0.0", "0 \"pz\"", "0;(0)", "0.00%", "dd/mm/yyyy", "Fixed",
    };
    // Among these are zeros of both signs, values whose rounding carries into a new group, a
    // number too small for full precision, NaN, infinity and both ends of the 64-bit range. The
    // lowest integer is written as a subtraction because its digits without the minus don't fit
    // the type.
    const std::vector<Variant> valori = {
        0.0, -0.0, 0.5, -0.5, 0.125, 2.675, 1.005, 999.995, -999.995, 0.0049, -0.001, 9.9999999999, 99999.9996,
        1234567.891, -1234567.891, 1e15, 1.5e15, 123456789012345.6, 1e-5, 4.9e-5, 5e-5, -7.25e-7, 1e21, 1e300,
        3.0e-320, 0.1 + 0.2, 100.0, 1e6, std::nan(""), HUGE_VAL,
        Variant(0LL), Variant(5LL), Variant(-17LL), Variant(1234567890123LL), Variant(9223372036854775807LL),
        Variant(qint64(-9223372036854775807LL - 1)), Variant(1000000LL),
        vb::Currency(0.0), vb::Currency(2.5), vb::Currency(-0.125), vb::Currency(0.0005), vb::Currency(-0.00005),
        vb::Currency(922337203685477.0), vb::Currency(1234.5678), vb::Currency(-99.995),
        Variant(QStringLiteral("1.234,5")), Variant(QStringLiteral("22")), Variant(QStringLiteral("0022")),
        Variant(QStringLiteral(" 8 ")), Variant(QStringLiteral("-2,675")), Variant(QStringLiteral("1.5e3")),
        Variant(QStringLiteral("123456789012345")), Variant(QStringLiteral("12345678901234567")), Variant(QStringLiteral("abc")),
        Variant(QString()), Variant(true), Variant(QDate(2024, 12, 31)), Variant(), Variant::null(),
    };
    // Here one mask stays while the values change; the loops further down are turned round, so the
    // mask changes at each call.
    for (const char *m : maschere) {
        const QString maschera = QString::fromUtf8(m);
        for (const Variant &v : valori)
            ASSERT_EQ(vb::Format(v, maschera).toStdString(), vb::FormatGeneral(v, maschera).toStdString())
                << v.toString().toStdString() << " with " << m;
    }
    // Masks met in turn, more than are kept at hand, of one length, and a
    // mask's own text changed after it was used.
    for (const Variant &v : valori)
        for (const char *m : maschere) {
            // A new string is built for each call and may land where an earlier mask lay, so a
            // mask kept at hand must be recognised by its characters and not by its address.
            const QString maschera = QString::fromUtf8(m);
            ASSERT_EQ(vb::Format(v, maschera).toStdString(), vb::FormatGeneral(v, maschera).toStdString())
                << v.toString().toStdString() << " with " << m << ", in turn";
        }
    QString cambiata = QStringLiteral("0.00");
    EXPECT_EQ(vb::Format(1.5, cambiata).toStdString(), "1,50");
    // The length stays the same and only a character changes, so just a comparison of the contents
    // can notice. The last digit is now optional and 1.5 loses its final zero.
    cambiata[3] = u'#';
    EXPECT_EQ(vb::Format(1.5, cambiata).toStdString(), "1,5");
    cambiata[0] = u'#';
    cambiata[2] = u'#';
    EXPECT_EQ(vb::Format(0.25, cambiata).toStdString(), ",25");
    std::mt19937_64 caso(66);
    for (int i = 0; i < 30000; ++i) {
        // A fraction from 0 to 1, which the first kind below scales by powers of ten from -8 to
        // 15. The second kind shifts a number of up to fifteen digits right by 0 to 49 bits, so
        // that short numbers occur too, and the third stays between -10000 and 9999.999.
        const double mantissa = double(caso() % 100000000000000000ULL) / 1e17;
        // Any size, amounts of three decimals, whose halves the masks of two
        // round, or whole numbers of up to fifteen digits over a power of ten.
        const double v = i % 3 == 1 ? (caso() % 2 ? -1 : 1) * mantissa * std::pow(10.0, int(caso() % 24) - 8)
                         : i % 3 == 2
                             ? double(qint64(caso() % 1000000000000000ULL) >> (caso() % 50)) / std::pow(10.0, int(caso() % 14))
                             : double(qint64(caso() % 20000000) - 10000000) / 1000;
        // A mismatch prints the value in hexadecimal, which identifies the double exactly where
        // rounded decimals would not.
        for (const char *m : {"###,###,###,##0.00", "##,###,###,##0.000######", "0", "#.####"})
            ASSERT_EQ(vb::Format(v, QString::fromUtf8(m)).toStdString(),
                      vb::FormatGeneral(v, QString::fromUtf8(m)).toStdString())
                << std::hexfloat << v << " with " << m;
    }
}

TEST(Val, ReadsTheLeadingNumberInCNotation)
{
    // Reading stops at the first character that can't go on with the number, so "1,5" is 1 and
    // "12abc" is 12, and no number at all is 0. Blanks between digits are skipped and "d" works as
    // an exponent sign. Four hexadecimal digits are read as a signed 16-bit number, which makes
    // &HFFFF -1 while &HFF is 255.
    const std::pair<const char *, double> cases[] = {
        {"12abc", 12}, {" 1 2 3", 123}, {"1.5e2", 150}, {"1d2", 100}, {"-.5", -0.5}, {"abc", 0},
        {"", 0}, {"1,5", 1}, {"&HFF", 255}, {"&HFFFF", -1}, {"&O17", 15}, {"-", 0},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(text)), expected) << text;
}

TEST(Str, WritesCNotationWithTheSignPlace)
{
    // A blank takes the place of the plus sign and the zero before the point is dropped, so 0.5 is
    // " .5".
    const std::pair<double, const char *> cases[] = {
        {1234.5, " 1234.5"}, {-1234.5, "-1234.5"}, {0.5, " .5"}, {-0.5, "-.5"}, {0, " 0"},
        {1e20, " 1E+20"}, {0.00001, " 1E-05"}, {0.1 + 0.2, " .3"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(vb::Str(value).toStdString(), expected) << value;
}

TEST(IsNumeric, AcceptsItalianAndCNotation)
{
    // An Empty value counts as a number, but Null, an empty text and a date don't. "1,234.5" is
    // refused because after a decimal comma no point may follow.
    const std::pair<Variant, bool> cases[] = {
        {"1.234,5", true}, {"1234.5", true}, {" -1,5 ", true}, {"1,5e3", true}, {"12abc", false},
        {"", false}, {",", false}, {"1,234.5", false}, {Variant::null(), false}, {Variant(), true},
        {5, true}, {QDate(2024, 1, 1), false},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(vb::IsNumeric(value), expected) << value.toString().toStdString();
}

TEST(TryCDbl, ReadsGroupsOfThreeAsThousands)
{
    // Exactly three digits after a point make it a thousands separator: "1.234" is 1234, while
    // "2.5" keeps its point as the decimal one.
    const std::pair<const char *, double> cases[] = {
        {"1.234", 1234}, {"1.234.567,89", 1234567.89}, {"1234.5", 1234.5}, {"2.5", 2.5}, {"1,5e3", 1500}, {",5", 0.5},
    };
    for (const auto &[text, expected] : cases) {
        double d = -1;
        EXPECT_TRUE(vb::TryCDbl(QString::fromUtf8(text), d)) << text;
        EXPECT_DOUBLE_EQ(d, expected) << text;
    }
    // A failed reading leaves the output as it was, so a caller's default survives.
    double untouched = 7;
    EXPECT_FALSE(vb::TryCDbl(Variant::null(), untouched));
    EXPECT_FALSE(vb::TryCDbl(QStringLiteral("abc"), untouched));
    EXPECT_EQ(untouched, 7);
}

// Every Italian number reads exactly as the same digits in C notation: signs,
// grouped and plain integers, any count of decimals, and more digits than a
// double holds exactly.
TEST(TryCDbl, ItalianNumbersReadExactlyAsTheirCNotation)
{
    std::mt19937_64 caso(56);
    for (int i = 0; i < 20000; ++i) {
        // Up to 18 digits still fit a 64-bit integer but go past what a double holds exactly, so
        // correct rounding is tested as well.
        const int cifre = 1 + int(caso() % 18);
        QString intere;
        for (int k = 0; k < cifre; ++k)
            intere += QChar(u'0' + int(caso() % 10));
        const int decimali = int(caso() % 8);
        // The place of the comma. With more decimals than digits it would be negative, so it stops
        // at 0 and the whole text goes after the comma, as in ",47".
        const qsizetype taglio = std::max<qsizetype>(0, intere.size() - decimali);
        const QString parteIntera = intere.left(taglio), parteDecimale = intere.mid(taglio);
        const QString segno = caso() % 3 == 0 ? QStringLiteral("-") : QString();
        QString raggruppata = parteIntera;
        const bool gruppi = caso() % 2 && parteIntera.size() > 3;
        // Points go in from right to left, so the places still to come don't move: "1234567" gets
        // one at 4 and then one at 1, giving "1.234.567". Stopping above 0 keeps a point from
        // leading the number.
        if (gruppi)
            for (qsizetype k = raggruppata.size() - 3; k > 0; k -= 3)
                raggruppata.insert(k, u'.');
        const QString italiano = segno + raggruppata + (parteDecimale.isEmpty() ? QString() : u',' + parteDecimale);
        const QString c = segno + (parteIntera.isEmpty() ? QStringLiteral("0") : parteIntera) + u'.' + parteDecimale;
        double letto = 0;
        ASSERT_TRUE(vb::TryCDbl(italiano, letto)) << italiano.toStdString();
        const double atteso = c.toDouble();
        // Comparing the bytes allows no tolerance and also tells -0.0 from 0.0, which == takes as
        // equal.
        ASSERT_EQ(std::memcmp(&letto, &atteso, sizeof letto), 0) << italiano.toStdString() << " " << letto << " " << atteso;
    }
    double d = 1;
    ASSERT_TRUE(vb::TryCDbl(QStringLiteral("-0,0"), d));
    EXPECT_TRUE(d == 0 && std::signbit(d));
    // Zeros in front don't matter and a comma may end the text. "0.123" is 123, since three digits
    // after a point are a group even behind a zero.
    const std::pair<const char *, double> casi[] = {
        {"007,50", 7.5}, {"5,", 5}, {"+12,25", 12.25}, {"0.123", 123}, {"1.234.567.890.123,45", 1234567890123.45},
        {"12345678901234567", 12345678901234567.0}, {"1.234,5e2", 123450},
        // More digits than a 64-bit integer holds, in groups or not.
        {"1.234.567.890.123.456.789.012,5", 1234567890123456789012.5}, {"-999.999.999.999.999.999.999.999,99", -999999999999999999999999.99},
        {"123456789012345678,123456789", 123456789012345678.123456789},
    };
    for (const auto &[testo, atteso] : casi) {
        ASSERT_TRUE(vb::TryCDbl(QString::fromUtf8(testo), d)) << testo;
        EXPECT_EQ(d, atteso) << testo;
    }
    // Not Italian: C notation, or no number at all.
    const std::pair<const char *, double> cNotation[] = {{"1.2345", 1.2345}, {".5", 0.5}};
    // Four digits after the point can't be a group, and neither can digits with nothing before the
    // point, so here it is the decimal one.
    for (const auto &[testo, atteso] : cNotation) {
        ASSERT_TRUE(vb::TryCDbl(QString::fromUtf8(testo), d)) << testo;
        EXPECT_EQ(d, atteso) << testo;
    }
    // A group shorter than three digits, a second comma or a point after the comma makes the whole
    // text no number; nothing is read in part.
    for (const char *testo : {"12.34.567", "-", "1,2,3", "1.234,5.6", "1.23,4"})
        EXPECT_FALSE(vb::TryCDbl(QString::fromUtf8(testo), d)) << testo;
}

TEST(CDate, ReadsItalianDates)
{
    const int year = QDate::currentDate().year();
    // Two-digit years up to 29 belong to the 2000s and from 30 on to the 1900s. "5/2" takes the
    // current year. "14.3" is the time 14:03 on day zero, not a day and month.
    const std::pair<const char *, QDateTime> cases[] = {
        {"31/12/2024", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"31/12/24", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"1/1/29", QDateTime(QDate(2029, 1, 1), QTime(0, 0), Qt::UTC)},
        {"1/1/30", QDateTime(QDate(1930, 1, 1), QTime(0, 0), Qt::UTC)},
        {"31-12-2024", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"31.12.2024", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"2024-12-31", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"31 dicembre 2024", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"martedì 31 dicembre 2024", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"31-dic-24", QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
        {"5/2", QDateTime(QDate(year, 2, 5), QTime(0, 0), Qt::UTC)},
        {"31/12/2024 14:30", QDateTime(QDate(2024, 12, 31), QTime(14, 30), Qt::UTC)},
        {"31/12/2024 14.30.05", QDateTime(QDate(2024, 12, 31), QTime(14, 30, 5), Qt::UTC)},
        {"14.3", QDateTime(QDate(1899, 12, 30), QTime(14, 3), Qt::UTC)},
        {"29/02/2000", QDateTime(QDate(2000, 2, 29), QTime(0, 0), Qt::UTC)},
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_TRUE(vb::IsDate(QString::fromUtf8(text))) << text;
        EXPECT_EQ(vb::CDate(QString::fromUtf8(text)), expected) << text;
    }
}

TEST(CDate, RefusesWhatIsNoItalianDate)
{
    // A month of 31 is not read again with day and month swapped, and 1900, unlike 2000, was no
    // leap year. Text left over after a valid date spoils the whole.
    const Variant cases[] = {
        "31/02/2024", "29/02/2023", "29/02/1900", "12/31/2024", "abc", "", "25:00", "31/12/2024 abc",
        Variant::null(), Variant(), 5,
    };
    for (const auto &value : cases) {
        EXPECT_FALSE(vb::IsDate(value)) << value.toString().toStdString();
        // IsDate refuses the number 5, but CDate takes numbers as day counts, so only texts, Null
        // and Empty are expected to give an invalid date.
        if (value.isString() || value.isNullOrEmpty()) {
            EXPECT_FALSE(vb::CDate(value).isValid()) << value.toString().toStdString();
        }
    }
}

TEST(CDate, TakesDatesAndDayCounts)
{
    const QDateTime d(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC);
    EXPECT_TRUE(vb::IsDate(d));
    EXPECT_EQ(vb::CDate(d), d);
    // The fraction of a day count is the time of day: 0.5 is twelve hours.
    EXPECT_EQ(vb::CDate(double(QDate(1899, 12, 30).daysTo(d.date())) + 0.5), d.addSecs(12 * 3600));
}

} // namespace
