// A stored colour as it is drawn: the company's RGB values as they are, a
// colour of the system as the program's windows paint that part, whatever
// form the record gives the value back in.
#include "ColoriMemorizzati.h"
#include "support/Application.h"
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using FunzioniComuni::ColoreDisegnato;

TEST(ColoriMemorizzati, StoredValuesAreDrawnAsTheWindowsShowThem)
{
    assicuraApplicazione();
    const QPalette p = QGuiApplication::palette();
    const struct {
        const char *caso;
        qint64 memorizzato;
        QColor atteso;
    } casi[] = {
        {"light cyan &HFFFFC0", 0xFFFFC0, QColor(0xC0, 0xFF, 0xFF)},
        {"&H332211", 0x332211, QColor(0x11, 0x22, 0x33)},
        {"black", 0, QColor(0, 0, 0)},
        {"white", 0xFFFFFF, QColor(255, 255, 255)},
        {"button face &H8000000F", 0x8000000F, p.color(QPalette::Active, QPalette::Button)},
        {"button face as the record gives it back", -2147483633, p.color(QPalette::Active, QPalette::Button)},
        {"window background &H80000005", 0x80000005, p.color(QPalette::Active, QPalette::Base)},
        {"window text &H80000008", qint32(0x80000008), p.color(QPalette::Active, QPalette::Text)},
        {"an index the system lacks", 0x800000FF, p.color(QPalette::Active, QPalette::Button)},
    };
    for (const auto &c : casi)
        EXPECT_EQ(ColoreDisegnato(c.memorizzato).name(), c.atteso.name()) << c.caso;
    // The button face is a light colour, never the near black its low byte reads as.
    EXPECT_GT(ColoreDisegnato(-2147483633).lightness(), 160);
    EXPECT_TRUE(FunzioniComuni::ColoreDiSistema(-2147483633));
    EXPECT_FALSE(FunzioniComuni::ColoreDiSistema(0xFFFFC0));
}
