#include "vb.h"
#include <gtest/gtest.h>
#include <cmath>

using vb::Variant;

namespace {

struct FormatCase {
    Variant value;
    const char *mask;
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << '"' << c.value.toString().toStdString() << "\" with \"" << c.mask << '"';
}

class FormatNumbers : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumbers, ShowsItalianText)
{
    const auto &c = GetParam();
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

const QDateTime kDt(QDate(2024, 12, 31), QTime(14, 5, 9), Qt::UTC);   // a Tuesday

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
    const int days = int(QDate(1899, 12, 30).daysTo(QDate(2024, 12, 31)));
    EXPECT_EQ(vb::Format(days, QStringLiteral("dd/mm/yyyy")).toStdString(), "31/12/2024");
}

TEST(Val, ReadsTheLeadingNumberInCNotation)
{
    const std::pair<const char *, double> cases[] = {
        {"12abc", 12}, {" 1 2 3", 123}, {"1.5e2", 150}, {"1d2", 100}, {"-.5", -0.5}, {"abc", 0},
        {"", 0}, {"1,5", 1}, {"&HFF", 255}, {"&HFFFF", -1}, {"&O17", 15}, {"-", 0},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(text)), expected) << text;
}

TEST(Str, WritesCNotationWithTheSignPlace)
{
    const std::pair<double, const char *> cases[] = {
        {1234.5, " 1234.5"}, {-1234.5, "-1234.5"}, {0.5, " .5"}, {-0.5, "-.5"}, {0, " 0"},
        {1e20, " 1E+20"}, {0.00001, " 1E-05"}, {0.1 + 0.2, " .3"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(vb::Str(value).toStdString(), expected) << value;
}

TEST(IsNumeric, AcceptsItalianAndCNotation)
{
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
    const std::pair<const char *, double> cases[] = {
        {"1.234", 1234}, {"1.234.567,89", 1234567.89}, {"1234.5", 1234.5}, {"2.5", 2.5}, {"1,5e3", 1500}, {",5", 0.5},
    };
    for (const auto &[text, expected] : cases) {
        double d = -1;
        EXPECT_TRUE(vb::TryCDbl(QString::fromUtf8(text), d)) << text;
        EXPECT_DOUBLE_EQ(d, expected) << text;
    }
    double untouched = 7;
    EXPECT_FALSE(vb::TryCDbl(Variant::null(), untouched));
    EXPECT_FALSE(vb::TryCDbl(QStringLiteral("abc"), untouched));
    EXPECT_EQ(untouched, 7);
}

TEST(CDate, ReadsItalianDates)
{
    const int year = QDate::currentDate().year();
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
    const Variant cases[] = {
        "31/02/2024", "29/02/2023", "29/02/1900", "12/31/2024", "abc", "", "25:00", "31/12/2024 abc",
        Variant::null(), Variant(), 5,
    };
    for (const auto &value : cases) {
        EXPECT_FALSE(vb::IsDate(value)) << value.toString().toStdString();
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
    EXPECT_EQ(vb::CDate(double(QDate(1899, 12, 30).daysTo(d.date())) + 0.5), d.addSecs(12 * 3600));
}

} // namespace
