#include "ModFormattazioneCampi.h"
#include "daoerror.h"
#include <gtest/gtest.h>

using ModFormattazioneCampi::ConvertiNumero;
using ModFormattazioneCampi::DataDaTesto;
using vb::Variant;

namespace {

TEST(ConvertiNumero, ReadsFieldTextsAndNeverFails)
{
    const std::pair<Variant, double> cases[] = {
        {"1.234,50", 1234.5},      // as a field shows it
        {"1.234", 1234},           // a point between thousands, not a decimal point
        {"-1,5", -1.5},
        {"1234.5", 1234.5},        // C notation still reads
        {"", 0},
        {Variant::null(), 0},
        {Variant(), 0},
        {"   ", 0},
        {"12abc", 12},             // the number it begins with
        {"3.5kg", 3.5},
        {"abc", 0},
        {5, 5},
        {vb::Currency(2.5), 2.5},
        {true, -1},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_DOUBLE_EQ(ConvertiNumero(value), expected) << value.toString().toStdString();
}

TEST(DataDaTesto, EmptyMaskGivesTheOpenEndOfTheRange)
{
    const QString vuota = QStringLiteral("__/__/____");
    EXPECT_EQ(DataDaTesto(vuota, 0), QDate::currentDate());
    EXPECT_EQ(DataDaTesto(vuota, 1), QDate(1900, 1, 1));
    EXPECT_EQ(DataDaTesto(vuota, 2), QDate(2999, 12, 31));
    EXPECT_EQ(DataDaTesto(vuota, 3), QDate(1899, 12, 30));
}

TEST(DataDaTesto, ConvertsTheTextOrRaisesTheConversionError)
{
    EXPECT_EQ(DataDaTesto(QStringLiteral("31/12/2024"), 0), QDate(2024, 12, 31));
    EXPECT_EQ(DataDaTesto(QStringLiteral("01/03/24"), 2), QDate(2024, 3, 1));
    for (const char *text : {"31/02/2024", "abc", "__/12/2024"}) {
        try {
            DataDaTesto(QString::fromLatin1(text), 0);
            ADD_FAILURE() << text << " converted";
        } catch (const dao::DaoError &e) {
            EXPECT_EQ(e.Number(), 13) << text;
        }
    }
}

} // namespace
