#include "variant.h"
#include <gtest/gtest.h>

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
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("1.234,5")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("1234.5")).toDouble(), 1234.5);
    EXPECT_EQ(Variant(QDate(2024, 2, 29)).toString(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(Variant(QStringLiteral("31/12/2024")).toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(Variant(vb::Currency(2.5)).toString(), QStringLiteral("2,5"));
    EXPECT_EQ(Variant(true).toLongLong(), -1);
}

TEST(Currency, RoundsHalvesAwayFromZeroToFourDecimals)
{
    EXPECT_EQ(vb::Currency(0.00005).raw(), 1);
    EXPECT_EQ(vb::Currency(-0.00005).raw(), -1);
    EXPECT_EQ(vb::Currency(1936.27).raw(), 19362700);
    EXPECT_EQ((vb::Currency(0.1) + vb::Currency(0.2)).toPlainString(), QStringLiteral("0.3"));
}

TEST(DateStorage, RoundTripsWithAndWithoutTime)
{
    QDateTime d(QDate(2024, 1, 31), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(vb::dateToStorage(d), QStringLiteral("2024-01-31"));
    QDateTime t(QDate(2024, 1, 31), QTime(10, 5, 7), Qt::UTC);
    EXPECT_EQ(vb::dateToStorage(t), QStringLiteral("2024-01-31 10:05:07"));
    EXPECT_EQ(vb::dateFromStorage(QStringLiteral("2024-01-31 10:05:07")), t);
    EXPECT_FALSE(vb::dateFromStorage(QStringLiteral("31/01/2024")).isValid());
}
