// A stored colour as it is drawn: the company's RGB values as they are, a
// colour of the system in the fixed light colours of the program's style,
// whatever the desktop's theme and whatever form the record gives the value
// back in.
#include "ColoriMemorizzati.h"
#include "support/Application.h"
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using FunzioniComuni::ColoreDisegnato;

TEST(ColoriMemorizzati, StoredValuesAreDrawnInTheFixedLightColours)
{
    assicuraApplicazione();
    const struct {
        const char *caso;
        qint64 memorizzato;
        QColor atteso;
    } casi[] = {
        {"light cyan &HFFFFC0", 0xFFFFC0, QColor(0xC0, 0xFF, 0xFF)},
        {"&H332211", 0x332211, QColor(0x11, 0x22, 0x33)},
        {"black", 0, QColor(0, 0, 0)},
        {"white", 0xFFFFFF, QColor(255, 255, 255)},
        {"button face &H8000000F", 0x8000000F, QColor(239, 239, 239)},
        {"button face as the record gives it back", -2147483633, QColor(239, 239, 239)},
        {"window background &H80000005", 0x80000005, QColor(255, 255, 255)},
        {"window text &H80000008", qint32(0x80000008), QColor(0, 0, 0)},
        {"tooltip background &H80000018", 0x80000018, QColor(255, 255, 220)},
        {"an index the system lacks", 0x800000FF, QColor(239, 239, 239)},
    };
    // Under a desktop's dark theme as under a light one.
    const QPalette prima = QGuiApplication::palette();
    QPalette scura(QColor(53, 53, 53), QColor(42, 42, 42));
    scura.setColor(QPalette::Base, QColor(25, 25, 25));
    scura.setColor(QPalette::Text, Qt::white);
    for (const QPalette &tema : {prima, scura}) {
        QGuiApplication::setPalette(tema);
        for (const auto &c : casi)
            EXPECT_EQ(ColoreDisegnato(c.memorizzato).name(), c.atteso.name()) << c.caso;
    }
    QGuiApplication::setPalette(prima);
    EXPECT_TRUE(FunzioniComuni::ColoreDiSistema(-2147483633));
    EXPECT_FALSE(FunzioniComuni::ColoreDiSistema(0xFFFFC0));
}
