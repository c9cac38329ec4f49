// The page recorder and the fonts it measures with.
#include "fonts.h"
#include "surface.h"
#include <gtest/gtest.h>

using namespace printer;

namespace {
Font courier(double size) { return Font{QStringLiteral("Courier New"), size, false, false}; }
}

TEST(Caratteri, INomiDeiLayoutSonoDisegnatiConCaratteriDelleStesseMisure)
{
    // Any name a user gives a layout prints: the usual ones with a font of
    // the same measures, the others with the closest one by their kind.
    const struct { const char *nome; const char *famiglia; } casi[] = {
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"ARIAL", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Calibri", "Carlito"},
        {"Cambria", "Caladea"},
        {"Fixedsys", "Liberation Mono"},
        {"Lucida Console", "Liberation Mono"},
        {"Book Antiqua", "Liberation Serif"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Carattere Che Non Esiste", "Liberation Sans"},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(resolveFamily(QString::fromLatin1(c.nome)), QString::fromLatin1(c.famiglia)) << c.nome;
        // The family the system actually found for it.
        EXPECT_EQ(FontFace::get(QString::fromLatin1(c.nome), false, false).family(), QString::fromLatin1(c.famiglia)) << c.nome;
    }
}

TEST(Caratteri, CourierNewHaLeMisureDelDisegnoOriginale)
{
    // Courier New: 1229 units of 2048 per character, ascent 1705, descent 615.
    const FontFace &f = FontFace::get(QStringLiteral("Courier New"), false, false);
    EXPECT_DOUBLE_EQ(f.advance(QLatin1Char('M')), 1229.0 / 2048);
    EXPECT_DOUBLE_EQ(f.advance(QLatin1Char('i')), 1229.0 / 2048);
    EXPECT_DOUBLE_EQ(f.advance(QChar(0x20AC)), 1229.0 / 2048);           // the euro sign
    EXPECT_DOUBLE_EQ(FontFace::get(QStringLiteral("Courier New"), true, false).advance(QLatin1Char('W')), 1229.0 / 2048);
    EXPECT_DOUBLE_EQ(f.lineSpacing(), (1705.0 + 615.0) / 2048);
}

TEST(Superficie, IlTestoLungoVaACapoAlMargineDestroAllaStessaX)
{
    Surface s;
    s.startDoc();
    s.setFont(courier(10));                           // 2.117 mm per character
    s.setMarginRight(10);
    s.setCurrentX(150);                               // 50 mm left: 23 characters
    s.setCurrentY(40);
    s.text(QStringLiteral("uno due tre quattro cinque sei sette otto nove"));
    const auto t = s.document().pages[0].texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0]->text, QStringLiteral("uno due tre quattro"));
    EXPECT_EQ(t[1]->text, QStringLiteral("cinque sei sette otto"));
    EXPECT_EQ(t[2]->text, QStringLiteral("nove"));
    const double riga = lineHeightMm(courier(10));
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(t[i]->x, 150);
        EXPECT_DOUBLE_EQ(t[i]->y, 40 + i * riga);
    }
    EXPECT_DOUBLE_EQ(s.currentX(), 150);
    EXPECT_DOUBLE_EQ(s.currentY(), 40 + 3 * riga);
}

TEST(Superficie, CasiDelloSpezzareIlTesto)
{
    const struct { const char *testo; double larghezza; QStringList righe; } casi[] = {
        // Leading blanks stay (fixed columns); trailing blanks do not wrap.
        {"   colonna", 100, {"   colonna"}},
        {"abc            ", 10, {"abc            "}},
        // A word wider than the line is cut; never an empty line.
        {"ABCDEFGHIJ", 2.117 * 4 + 0.01, {"ABCD", "EFGH", "IJ"}},
        // Line breaks in the text.
        {"primo\r\nsecondo\nterzo", 100, {"primo", "secondo", "terzo"}},
    };
    for (const auto &c : casi) {
        QStringList righe;
        Surface s;
        s.setFont(courier(10));
        s.setMarginRight(210 - c.larghezza);
        s.text(QString::fromLatin1(c.testo));
        for (const TextItem *t : s.document().pages[0].texts())
            righe << t->text;
        EXPECT_EQ(righe, c.righe) << c.testo;
    }
}

TEST(Superficie, LaCartaCambiaLaPaginaAncoraVuotaELeSeguenti)
{
    Surface s;
    s.startDoc();
    s.setOrientation(Orientation::Landscape);
    EXPECT_EQ(s.document().pages[0].size, QSizeF(297, 210));
    s.line(0, 0, 10, 10);
    s.setOrientation(Orientation::Portrait);
    EXPECT_EQ(s.document().pages[0].size, QSizeF(297, 210)) << "a page with drawing keeps its paper";
    s.newPage();
    EXPECT_EQ(s.document().pages[1].size, QSizeF(210, 297));
    EXPECT_EQ(s.currentPage(), 2);
    EXPECT_EQ(s.pageCount(), 2);
}

TEST(Superficie, DisegnareSenzaDocumentoNeIniziaUno)
{
    Surface s;
    EXPECT_EQ(s.pageCount(), 0);
    s.text(QStringLiteral("x"));
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_TRUE(s.isOpen());
    s.killDoc();
    EXPECT_EQ(s.pageCount(), 0);
    EXPECT_EQ(s.currentPage(), 0);
}

TEST(Superficie, GliElementiFuoriDallaCartaSonoSegnalati)
{
    // Courier New 9 (3.597 mm a line) from 31.5 mm: the 74th line ends at
    // 297.66 mm, below an A4 sheet.
    Surface s;
    s.setFont(courier(9));
    s.setCurrentY(31.5);
    for (int i = 1; i <= 74; ++i) {
        EXPECT_EQ(s.linesFit(1), i <= 73) << i;
        s.text(QStringLiteral("riga %1").arg(i));
    }
    s.line(10, 290, 10, 300);                    // runs off the bottom
    s.rectangle(-1, 10, 20, 20);                 // off the left edge
    s.line(0, 0, 210, 297);                      // corner to corner: on the paper
    const Page &p = s.document().pages[0];
    const auto fuori = p.outsidePaper();
    ASSERT_EQ(fuori.size(), 3u);
    EXPECT_EQ(std::get<TextItem>(*fuori[0]).text, QStringLiteral("riga 74"));
    EXPECT_TRUE(describeItem(*fuori[0]).startsWith(QStringLiteral("text (0.00, 294.06)-"))) << describeItem(*fuori[0]).toStdString();
    EXPECT_TRUE(std::holds_alternative<LineItem>(*fuori[1]));
    EXPECT_TRUE(std::holds_alternative<BoxItem>(*fuori[2]));
}
