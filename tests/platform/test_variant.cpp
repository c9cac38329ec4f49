/*
 * Pins down how Variant, Currency and stored dates convert: Italian notation for display, ISO text
 * for storage and a fixed four decimals for amounts. Values are built and converted directly, with
 * no state shared between tests. Amounts are checked through raw(), their count of
 * ten-thousandths, and through text with a decimal point.
 */
#include "variant.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

using vb::Variant;

TEST(Variant, NullAndEmptyAreDistinct)
{
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_FALSE(Variant().isNull());
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_EQ(Variant::null().toString(), QString());
    EXPECT_EQ(Variant::null().toDouble(), 0.0);
}

TEST(Variant, ConversionsFollowItalianNotation)
{
    EXPECT_EQ(Variant(1.5).toString(), QStringLiteral("1,5"));
    // With a comma present the points are thousands separators; without one, "1234.5" is no valid
    // grouping and its point is the decimal one.
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("1.234,5")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("1234.5")).toDouble(), 1234.5);
    EXPECT_EQ(Variant(QDate(2024, 2, 29)).toString(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(Variant(QStringLiteral("31/12/2024")).toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(Variant(vb::Currency(2.5)).toString(), QStringLiteral("2,5"));
    EXPECT_EQ(Variant(true).toLongLong(), -1);
}

// A double as text: its 15 significant digits, whole numbers without a
// decimal part however they are reached.
TEST(Variant, DoubleTextHasFifteenDigits)
{
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // shows "0,3".
    const std::pair<double, const char *> casi[] = {
        {1, "1"},
        {-12, "-12"},
        {0, "0"},
        {100000, "100000"},
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {0.1 + 0.2, "0,3"},
        {1234.5, "1234,5"},
        {-0.000125, "-0,000125"},
        {2.0000000000000004, "2"},
    };
    for (const auto &[valore, testo] : casi)
        EXPECT_EQ(Variant(valore).toString(), QString::fromLatin1(testo)) << valore;
}

TEST(Currency, RoundsHalvesAwayFromZeroToFourDecimals)
{
    // Half of a ten-thousandth, the smallest unit, becomes a whole one on either side of zero.
    EXPECT_EQ(vb::Currency(0.00005).raw(), 1);
    EXPECT_EQ(vb::Currency(-0.00005).raw(), -1);
    EXPECT_EQ(vb::Currency(1936.27).raw(), 19362700);
    EXPECT_EQ((vb::Currency(0.1) + vb::Currency(0.2)).toPlainString(), QStringLiteral("0.3"));
}

// An amount beyond the type's range raises the runtime's overflow; it never
// comes back with its sign changed.
TEST(Currency, OutOfRangeRaisesOverflow)
{
    const auto overflow = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const vb::Errore &e) {
            // Another error number or text gives false; an exception of another type passes
            // through and fails the test.
            return e.Number() == vb::errOverflow && e.Description() == QStringLiteral("Overflow");
        }
        return false;
    };
    EXPECT_TRUE(overflow([] { vb::Currency(1e12 * 1936.27); }));
    EXPECT_TRUE(overflow([] { vb::Currency(9e14 / 0.5); }));
    EXPECT_TRUE(overflow([] { vb::Currency(-1e19); }));
    // NaN is neither above nor below any limit, so comparing with the limits the usual way would
    // let it through.
    EXPECT_TRUE(overflow([] { vb::Currency(std::nan("")); }));
    // Fits 64 bits as an integer, but not once counted in ten-thousandths.
    EXPECT_TRUE(overflow([] { vb::Currency(qint64(1) << 62); }));
    const vb::Currency highest = vb::Currency::fromRaw(std::numeric_limits<qint64>::max());
    const vb::Currency lowest = vb::Currency::fromRaw(std::numeric_limits<qint64>::min());
    EXPECT_TRUE(overflow([&] { highest + vb::Currency(0.0001); }));
    EXPECT_TRUE(overflow([&] { lowest - vb::Currency(0.0001); }));
    // The negative side reaches one unit further than the positive, so the lowest amount has no
    // opposite.
    EXPECT_TRUE(overflow([&] { -lowest; }));
    // The ends of the range themselves are amounts.
    EXPECT_EQ(highest.toPlainString(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(lowest.toPlainString(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(vb::Currency(-9.2e14).toPlainString(), QStringLiteral("-920000000000000"));
}

TEST(DateStorage, RoundTripsWithAndWithoutTime)
{
    QDateTime d(QDate(2024, 1, 31), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(vb::dateToStorage(d), QStringLiteral("2024-01-31"));
    QDateTime t(QDate(2024, 1, 31), QTime(10, 5, 7), Qt::UTC);
    EXPECT_EQ(vb::dateToStorage(t), QStringLiteral("2024-01-31 10:05:07"));
    EXPECT_EQ(vb::dateFromStorage(QStringLiteral("2024-01-31 10:05:07")), t);
    // Storage is read in ISO form only; Italian dates are for toDate().
    EXPECT_FALSE(vb::dateFromStorage(QStringLiteral("31/01/2024")).isValid());
}
