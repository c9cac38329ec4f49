// Saved prints and the renderers.
#include "aiuti.h"
#include "antformat.h"
#include "render.h"
#include "surface.h"
#include <QFile>

using namespace printer;

namespace {

// A document with every kind of item, two pages of different paper.
Document esempioAntformat()
{
    Surface s;
    s.startDoc();
    s.setFont(Font{QStringLiteral("Courier New"), 9, true, false});
    s.setCurrentX(7);
    s.setCurrentY(31.5);
    s.text(QStringLiteral("Città: perché 5 € — riga"));
    s.setFont(Font{QStringLiteral("Arial"), 12.5, false, true});
    s.setTextColor(qRgb(0, 0, 255));
    s.text(QStringLiteral("corsivo blu"));
    s.setPenWidth(1.06);
    s.setPenStyle(PenStyle::Dash);
    s.line(7, 12, 197, 12);
    s.setFillSolid(true);
    s.setFillColor(qRgb(0xFF, 0xC0, 0xC0));
    s.rectangle(7, 12, 197, 21);
    s.setFillSolid(false);
    s.circle(100, 100, 10);
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(10, 200, 30));
    s.picture(logo, 150, 250, 30, 15);
    s.setOrientation(Orientation::Landscape);
    s.newPage();
    s.picture(logo, 10, 10);
    s.text(QStringLiteral("seconda"));
    s.endDoc();
    return s.document();
}

bool stessiElementi(const Item &a, const Item &b)
{
    if (a.index() != b.index())
        return false;
    if (const auto *t = std::get_if<TextItem>(&a)) {
        const auto &u = std::get<TextItem>(b);
        return t->x == u.x && t->y == u.y && t->text == u.text && t->font == u.font && t->color == u.color;
    }
    if (const auto *l = std::get_if<LineItem>(&a)) {
        const auto &m = std::get<LineItem>(b);
        return l->x1 == m.x1 && l->y1 == m.y1 && l->x2 == m.x2 && l->y2 == m.y2 && l->pen == m.pen;
    }
    if (const auto *p = std::get_if<PictureItem>(&a))
        return p->rect == std::get<PictureItem>(b).rect && p->picture == std::get<PictureItem>(b).picture;
    const BoxItem &x = a.index() == 2 ? std::get<BoxItem>(a) : std::get<EllipseItem>(a);
    const BoxItem &y = b.index() == 2 ? std::get<BoxItem>(b) : std::get<EllipseItem>(b);
    return x.rect == y.rect && x.pen == y.pen && x.filled == y.filled && (!x.filled || x.fill == y.fill);
}

} // namespace

class StampeSalvate : public AmbienteStampa {};

TEST_F(StampeSalvate, SalvataELettaHaLeStessePagine)
{
    const Document d = esempioAntformat();
    const QString file = percorso(QStringLiteral("stampa.ant"));
    ASSERT_TRUE(saveAnt(d, file));
    QString errore;
    const std::optional<Document> l = loadAnt(file, &errore);
    ASSERT_TRUE(l.has_value()) << errore.toStdString();
    ASSERT_EQ(l->pageCount(), d.pageCount());
    for (int p = 0; p < d.pageCount(); ++p) {
        EXPECT_EQ(l->pages[p].size, d.pages[p].size);
        ASSERT_EQ(l->pages[p].items.size(), d.pages[p].items.size());
        for (size_t i = 0; i < d.pages[p].items.size(); ++i)
            EXPECT_TRUE(stessiElementi(l->pages[p].items[i], d.pages[p].items[i])) << "page " << p << " item " << i;
    }
    ASSERT_EQ(l->pictures.size(), 1) << "the picture drawn twice is stored once";
    EXPECT_EQ(l->pictures[0].convertToFormat(QImage::Format_ARGB32), d.pictures[0].convertToFormat(QImage::Format_ARGB32));
}

TEST_F(StampeSalvate, FileNonLeggibili)
{
    const QString altro = percorso(QStringLiteral("altro.ant"));
    const QString futuro = percorso(QStringLiteral("futuro.ant"));
    {
        QFile f(altro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("another program's document\x01\x02");
        QFile g(futuro);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(R"({"format":"KestroNova ANT","version":2,"pages":[]})");
    }
    const struct { QString file; const char *errore; } casi[] = {
        {percorso(QStringLiteral("manca.ant")), ""},
        {altro, "Il file non è una stampa salvata"},
        {futuro, "Versione della stampa salvata non gestita: 2"},
    };
    for (const auto &c : casi) {
        QString errore;
        EXPECT_FALSE(loadAnt(c.file, &errore).has_value());
        EXPECT_FALSE(errore.isEmpty());
        if (*c.errore) {
            EXPECT_EQ(errore, QString::fromUtf8(c.errore));
        }
    }
}

TEST_F(StampeSalvate, PdfEImmagineDiUnaPagina)
{
    const Document d = esempioAntformat();
    const QString pdf = percorso(QStringLiteral("stampa.pdf"));
    ASSERT_TRUE(writePdf(d, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenuto = f.readAll();
    EXPECT_TRUE(contenuto.startsWith("%PDF"));
    EXPECT_EQ(contenuto.count("/Type /Page\n") + contenuto.count("/Type /Page\r") + contenuto.count("/Type /Page "), 2);
    EXPECT_FALSE(writePdf(d, percorso(QStringLiteral("manca/x.pdf"))));

    // A4 at 150 dpi; the landscape page lies wider than high.
    EXPECT_EQ(pageImage(d, 0, 150).size(), QSize(1240, 1754));
    EXPECT_EQ(pageImage(d, 1, 150).size(), QSize(1754, 1240));
    EXPECT_TRUE(savePagePng(d, 0, percorso(QStringLiteral("pagina.png"))));
    EXPECT_FALSE(savePagePng(d, 5, percorso(QStringLiteral("nessuna.png"))));
}
