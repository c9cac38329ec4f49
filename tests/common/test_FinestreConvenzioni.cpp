// Window-wide conventions: placement of child windows, the scrolling
// background panel.
#include "FunzioniComuniFinestre.h"
#include <gtest/gtest.h>

namespace {

TEST(PosizionaForm, CascadeAndSize)
{
    using FunzioniComuni::PosizioneFinestraFiglia;
    const QRect finestra(0, 0, 5000, 4000);
    const struct {
        const char *caso;
        QList<QPoint> altre;
        QSize principale;
        bool ridimensionabile;
        bool adatta;
        QList<int> virtuali;
        QRect atteso;
    } casi[] = {
        {"first window", {}, {12000, 9000}, false, false, {}, {50, 50, 5000, 4000}},
        {"cascade from the rightmost and lowest", {{50, 50}, {350, 200}, {100, 650}}, {12000, 9000}, false, false, {},
         {650, 950, 5000, 4000}},
        {"one at the origin counts as none", {{0, 0}}, {12000, 9000}, false, false, {}, {50, 50, 5000, 4000}},
        {"sizable in a wide main window", {}, {12000, 9000}, true, false, {}, {50, 50, 9670, 7400}},
        {"sizable in a narrow one", {}, {9000, 9000}, true, false, {}, {50, 50, 8600, 7400}},
        {"fitted to a narrower panel", {}, {12000, 9000}, true, true, {8000}, {50, 50, 8600, 7400}},
        {"a wider panel leaves it", {}, {12000, 9000}, true, true, {12000}, {50, 50, 9670, 7400}},
        {"not fitted without the flag", {}, {12000, 9000}, true, false, {8000}, {50, 50, 9670, 7400}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(PosizioneFinestraFiglia(c.altre, finestra, c.principale, c.ridimensionabile, c.adatta, c.virtuali),
                  c.atteso)
            << c.caso;
}

} // namespace
