// Saved prints and the renderers.
#include "aiuti.h"
#include "ErroreStampa.h"
#include "Printer.h"
#include "antformat.h"
#include "clsTiplex.h"
#include "render.h"
#include "FunzioniComuniFile.h"
#include "support/VolumePieno.h"
#include "surface.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace printer;

namespace {

// A document with every kind of item, two pages of different paper.
Document esempioAntformat()
{
    // The surface keeps its font, colours, pen and fill until they are changed, so the order of
    // the calls below decides how each item looks. The tests rely on this content: the two pages,
    // the picture drawn twice and the coloured parts.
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
    // The fill is on for the rectangle and off again before the circle, so the example holds both
    // a filled and an unfilled shape.
    s.setFillSolid(true);
    s.setFillColor(qRgb(0xFF, 0xC0, 0xC0));
    s.rectangle(7, 12, 197, 21);
    s.setFillSolid(false);
    s.circle(100, 100, 10);
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(10, 200, 30));
    // Drawn here with a width and a height and on the second page without them, from the same
    // image: two picture items that are to share one stored picture.
    s.picture(logo, 150, 250, 30, 15);
    // The orientation is set before newPage(), so it takes effect on the page that opens next. The
    // first page stays upright.
    s.setOrientation(Orientation::Landscape);
    s.newPage();
    s.picture(logo, 10, 10);
    s.text(QStringLiteral("seconda"));
    s.endDoc();
    return s.document();
}

// A report of `pagine` pages of 70 lines each.
Document rapportoDiPagine(int pagine)
{
    Surface s;
    s.startDoc();
    s.setFont(Font{QStringLiteral("Courier New"), 9, false, false});
    for (int p = 0; p < pagine; ++p) {
        // startDoc() has already opened the first page. A newPage() on the first turn would leave
        // an empty page in front and one page more than asked for.
        if (p)
            s.newPage();
        s.setPenWidth(1);
        s.rectangle(0, 7, 190, 16);
        for (int r = 0; r < 70; ++r) {
            s.setCurrentX(7);
            // Rows are 3.6 mm apart: the first at 26.5 mm, the seventieth at 26.5 + 69 * 3.6 =
            // 274.9 mm, still on an A4 sheet.
            s.setCurrentY(26.5 + r * 3.6);
            s.text(QStringLiteral("%1 Riga %2 del rapporto, con la sua descrizione e i suoi importi 1.234,56").arg(p + 1).arg(r + 1));
        }
    }
    s.endDoc();
    return s.document();
}

QByteArray byteDelFile(const QString &file)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a comparison of
    // two results means something only when the first is known to have content.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool stessiElementi(const Item &a, const Item &b)
{
    // The kinds must agree before the fields are read: std::get on the other item throws when it
    // holds a different alternative.
    if (a.index() != b.index())
        return false;
    if (const auto *t = std::get_if<TextItem>(&a)) {
        const auto &u = std::get<TextItem>(b);
        // Coordinates are compared exactly, without a tolerance: saving and loading must give back
        // the same doubles, not close ones.
        return t->x == u.x && t->y == u.y && t->text == u.text && t->font == u.font && t->color == u.color;
    }
    if (const auto *l = std::get_if<LineItem>(&a)) {
        const auto &m = std::get<LineItem>(b);
        return l->x1 == m.x1 && l->y1 == m.y1 && l->x2 == m.x2 && l->y2 == m.y2 && l->pen == m.pen;
    }
    if (const auto *p = std::get_if<PictureItem>(&a))
        return p->rect == std::get<PictureItem>(b).rect && p->picture == std::get<PictureItem>(b).picture;
    // Only boxes and ellipses get this far, and both are compared through the fields of BoxItem.
    // The 2 is the position of BoxItem among the variant's alternatives, so reordering them breaks
    // this choice.
    const BoxItem &x = a.index() == 2 ? std::get<BoxItem>(a) : std::get<EllipseItem>(a);
    const BoxItem &y = b.index() == 2 ? std::get<BoxItem>(b) : std::get<EllipseItem>(b);
    // The fill colour counts only when the shape is filled. Two unfilled shapes are equal whatever
    // colour they carry.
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
    // Stops the test on a failed load, since the lines below read through the optional, and shows
    // the loader's own message.
    ASSERT_TRUE(l.has_value()) << errore.toStdString();
    ASSERT_EQ(l->pageCount(), d.pageCount());
    for (int p = 0; p < d.pageCount(); ++p) {
        EXPECT_EQ(l->pages[p].size, d.pages[p].size);
        // The counts must match before the loop, which indexes both lists by the position in the
        // first.
        ASSERT_EQ(l->pages[p].items.size(), d.pages[p].items.size());
        for (size_t i = 0; i < d.pages[p].items.size(); ++i)
            EXPECT_TRUE(stessiElementi(l->pages[p].items[i], d.pages[p].items[i])) << "page " << p << " item " << i;
    }
    ASSERT_EQ(l->pictures.size(), 1) << "the picture drawn twice is stored once";
    // Both sides are brought to one pixel format first, because a picture read from a file may
    // have another format with the same pixels, and images of different formats do not compare
    // equal.
    EXPECT_EQ(l->pictures[0].convertToFormat(QImage::Format_ARGB32), d.pictures[0].convertToFormat(QImage::Format_ARGB32));
}

TEST_F(StampeSalvate, FileNonLeggibili)
{
    const QString altro = percorso(QStringLiteral("altro.ant"));
    const QString futuro = percorso(QStringLiteral("futuro.ant"));
    {
        // The inner block closes both files when it ends, so their bytes are on disk before
        // loadAnt() reads them.
        QFile f(altro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("another program's document\x01\x02");
        QFile g(futuro);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // A well-formed file of the right format with a version one too high: it must be refused
        // for its version, with the number in the message, and not as a foreign file.
        g.write(R"({"format":"KestroNova ANT","version":2,"pages":[]})");
    }
    // An empty expected message means that the wording is left open and only has to be there, as
    // for the missing file.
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

// Measures beyond any paper: a page, pen or font beyond its limits, or an
// item that reaches its paper from beyond them, make the file no saved print,
// refused at the load before any preview draws it (a dashed circle with a
// pen 10 m wide kept the preview painting for minutes); an item beyond them
// wholly off its paper is left out, as nothing draws it. Measures at the
// limits load whole.
TEST_F(StampeSalvate, MisureFuoriDaOgniCarta)
{
    // Builds a saved print with one font, one pen and one page. The page always starts with a
    // harmless text at 7, 5 and the item under test comes second, so the number of items loaded
    // tells whether that one was kept. The four pieces go into a single arg() call, which never
    // searches inserted text for further markers.
    const auto stampa = [](const char *font, const char *pen, const char *page, const char *item) {
        return QStringLiteral(R"({"format":"KestroNova ANT","version":1,"unit":"mm",)"
                              R"("fonts":[{"name":"Arial","size":%1}],"pens":[{"width":%2,"style":1,"color":"#000000"}],)"
                              R"("pictures":[],"pages":[{%3,"items":[{"type":"text","x":7,"y":5,"font":0,"text":"A"},%4]}]})")
            .arg(QString::fromLatin1(font), QString::fromLatin1(pen), QString::fromLatin1(page), QString::fromLatin1(item))
            .toUtf8();
    };
    const char *a4 = R"("width":210,"height":297)";
    const char *cerchio = R"({"type":"ellipse","rect":[90,130,20,20],"pen":0})";
    // Rifiutata: the load fails. Intera: both items are there. SenzaIlSecondo: the file loads and
    // only the item under test is left out.
    enum Esito { Rifiutata, Intera, SenzaIlSecondo };
    // The cases come in pairs around a limit. A font of 4251.9 points is 4251.9 * 25.4 / 72 =
    // 1499.98 mm high and passes, 5000 points are about 1764 mm and do not. For items the place
    // counts too: a line to 1e9 that starts on the page is refused, while one lying wholly at y =
    // 5000 is dropped. 1e999 does not fit a double at all.
    const struct {
        const char *caso;
        QByteArray file;
        Esito esito;
    } casi[] = {
        {"a dashed circle, pen 10 m wide", stampa("9", "10000", a4, cerchio), Rifiutata},
        {"pen 10 mm", stampa("9", "10", a4, cerchio), Intera},
        {"pen wider than 10 mm", stampa("9", "10.01", a4, cerchio), Rifiutata},
        {"negative pen", stampa("9", "-1", a4, cerchio), Rifiutata},
        {"pen beyond a double", stampa("9", "1e999", a4, cerchio), Rifiutata},
        {"font of a paper's length", stampa("4251.9", "0", a4, cerchio), Intera},
        {"font beyond it", stampa("5000", "0", a4, cerchio), Rifiutata},
        {"negative font", stampa("-9", "0", a4, cerchio), Rifiutata},
        {"paper 1500 mm", stampa("9", "0", R"("width":1500,"height":1500)", cerchio), Intera},
        {"paper 2 km long", stampa("9", "0", R"("width":210,"height":2000000)", cerchio), Rifiutata},
        {"paper without width", stampa("9", "0", R"("width":0,"height":297)", cerchio), Rifiutata},
        {"paper negative", stampa("9", "0", R"("width":-210,"height":297)", cerchio), Rifiutata},
        {"line corner to corner", stampa("9", "0", a4, R"({"type":"line","points":[-1500,-1500,1500,1500],"pen":0})"), Intera},
        {"line through the page to 1e9", stampa("9", "0", a4, R"({"type":"line","points":[0,0,1e9,1e9],"pen":0})"), Rifiutata},
        {"line far off the page", stampa("9", "0", a4, R"({"type":"line","points":[0,5000,1e9,5000],"pen":0})"), SenzaIlSecondo},
        {"box 100 m wide over the page", stampa("9", "0", a4, R"({"type":"box","rect":[0,0,100000,10],"pen":0})"), Rifiutata},
        {"circle 3 m across", stampa("9", "0", a4, R"({"type":"ellipse","rect":[-1500,-1500,3000,3000],"pen":0})"), Intera},
        {"circle past it, over the page", stampa("9", "0", a4, R"({"type":"ellipse","rect":[-1500,100,3001,10],"pen":0})"), Rifiutata},
        {"picture far below", stampa("9", "0", a4, R"({"type":"picture","rect":[0,5000,10,10],"picture":0})"), SenzaIlSecondo},
        {"text just off the paper", stampa("9", "0", a4, R"({"type":"text","x":-7,"y":300,"font":0,"text":"B"})"), Intera},
        {"text run on 3 m below", stampa("9", "0", a4, R"({"type":"text","x":7,"y":3000,"font":0,"text":"B"})"), SenzaIlSecondo},
        {"text 1 km to the left", stampa("9", "0", a4, R"({"type":"text","x":-1000000,"y":5,"font":0,"text":"B"})"), Rifiutata},
        {"text at no number", stampa("9", "0", a4, R"({"type":"text","x":7,"y":-1e999,"font":0,"text":"B"})"), Rifiutata},
    };
    const QString file = percorso(QStringLiteral("ostile.ant"));
    for (const auto &c : casi) {
        // The same name is written again for each case. Truncate clears the previous text, and the
        // close below puts the new one on disk before it is read.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        QString errore;
        const std::optional<Document> d = loadAnt(file, &errore);
        // Asserted because the next step depends on it: a refused case has no document to look
        // into.
        ASSERT_EQ(d.has_value(), c.esito != Rifiutata) << c.caso;
        if (!d) {
            EXPECT_EQ(errore, QStringLiteral("Il file non è una stampa salvata")) << c.caso;
            continue;
        }
        EXPECT_EQ(d->pages[0].items.size(), c.esito == Intera ? 2u : 1u) << c.caso;
    }
}

// The recorder keeps pens and fonts within the limits, and a text that runs
// on below its page is left out at the load: the program's own saved prints
// load again.
TEST_F(StampeSalvate, LeStampeDelProgrammaSiRileggono)
{
    Surface s;
    s.startDoc();
    // Both this pen and the font of 100000 points below are far over the limits. The surface
    // brings them down when they are set, which the checks on kMaxPenMm and kMaxFontPoints
    // confirm.
    s.setPenWidth(10000);
    s.setPenStyle(PenStyle::Dash);
    s.circle(100, 140, 10);
    s.setFontSize(100000);
    s.setCurrentX(7);
    s.setCurrentY(5);
    // The text sits at 5 mm but is as high as the largest font, about 1500 mm, so the position
    // after it is far below the page and "B" falls there.
    s.text(QStringLiteral("A"));
    // A negative size, which the loader refuses in a file, must not reach the saved print through
    // the recorder.
    s.setFont(Font{QStringLiteral("Courier New"), -4, false, false});
    s.text(QStringLiteral("B"));
    s.setFontSize(9);
    // Back on the page, so that the first row is kept. At roughly 3.6 mm a row the thousandth
    // would start beyond 3800 mm, past the longest paper, and is left out at the load.
    s.setCurrentY(250);
    for (int i = 0; i < 1000; ++i)
        s.text(QStringLiteral("Riga %1, 1000 righe in una pagina").arg(i + 1));
    s.endDoc();
    EXPECT_EQ(s.pen().width, kMaxPenMm);
    const QString file = percorso(QStringLiteral("limiti.ant"));
    ASSERT_TRUE(saveAnt(s.document(), file));
    const std::optional<Document> d = loadAnt(file);
    ASSERT_TRUE(d.has_value());
    const Page &p = d->pages[0];
    // Asserted, not just expected, because the next line reads through the pointer.
    ASSERT_NE(p.findText(QStringLiteral("A")), nullptr);
    EXPECT_DOUBLE_EQ(p.findText(QStringLiteral("A"))->font.size, kMaxFontPoints);
    EXPECT_EQ(p.findText(QStringLiteral("B")), nullptr) << "below the page, at a font's height of 1500 mm";
    EXPECT_NE(p.findText(QStringLiteral("Riga 1, 1000 righe in una pagina")), nullptr);
    EXPECT_EQ(p.findText(QStringLiteral("Riga 1000, 1000 righe in una pagina")), nullptr);
    for (const Item &it : p.items)
        EXPECT_LE(itemBounds(it).top(), kMaxPaperMm);
}

// A PDF printed in greys (the printer dialog's colour mode): every colour,
// the pictures' too, drawn as its grey.
TEST_F(StampeSalvate, InScalaDiGrigi)
{
    const Document d = esempioAntformat();
    // The page in colour, for comparison: it gives the grey image its size, so the loops below can
    // read the same coordinates in both.
    const QImage pagina = pageImage(d, 0, 50);
    QImage grigia(pagina.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Without the white ground, the places where nothing is
    // drawn could count as coloured.
    grigia.fill(Qt::white);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter p(&grigia);
        // The scale is in pixels per millimetre: 50 dpi / 25.4 is about 1.97. The last argument
        // asks for greys.
        renderPage(p, d, 0, QPointF(0, 0), 50 / 25.4, true);
    }
    int colorati = 0, grigiDiversi = 0;
    for (int y = 0; y < grigia.height(); ++y)
        for (int x = 0; x < grigia.width(); ++x) {
            const QRgb a = pagina.pixel(x, y), g = grigia.pixel(x, y);
            // A pixel is grey when its red, green and blue are equal. One that is not, anywhere on
            // the page, fails the test.
            if (qRed(g) != qGreen(g) || qGreen(g) != qBlue(g))
                ++grigiDiversi;
            if (qRed(a) != qGreen(a) || qGreen(a) != qBlue(a))
                ++colorati;
        }
    // Keeps the test from passing on an example without colours, where the grey page would prove
    // nothing.
    EXPECT_GT(colorati, 1000) << "the example has colours: a pink box, blue text, a green picture";
    EXPECT_EQ(grigiDiversi, 0);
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
    // Counts the page objects by the character after the name: a line end or a blank. A bare
    // search for "/Type /Page" would also count the "/Type /Pages" node of the page tree.
    EXPECT_EQ(contenuto.count("/Type /Page\n") + contenuto.count("/Type /Page\r") + contenuto.count("/Type /Page "), 2);
    EXPECT_FALSE(writePdf(d, percorso(QStringLiteral("manca/x.pdf"))));

    // A4 at 150 dpi; the landscape page lies wider than high.
    EXPECT_EQ(pageImage(d, 0, 150).size(), QSize(1240, 1754));
    // 210 mm at 150 dpi are 1240.2 pixels and 297 mm are 1753.9, rounded to 1240 and 1754. The
    // second page has them swapped.
    EXPECT_EQ(pageImage(d, 1, 150).size(), QSize(1754, 1240));
    EXPECT_TRUE(savePagePng(d, 0, percorso(QStringLiteral("pagina.png"))));
    // The document has two pages, so index 5 has to be reported as a failure and not read.
    EXPECT_FALSE(savePagePng(d, 5, percorso(QStringLiteral("nessuna.png"))));
}

// A saved print and a PDF written on a volume that fills up part way: the
// failure reported, an older file of the same name kept byte for byte, no
// work file left beside it; with room again, the file is replaced whole.
TEST_F(StampeSalvate, UnVolumePienoLasciaIlFilePrecedente)
{
    // One page makes the older file, forty make the one that must not fit. The sizes matter to the
    // limit set below.
    const Document grande = rapportoDiPagine(40), piccolo = rapportoDiPagine(1);
    const struct {
        const char *nome;
        std::function<bool(const Document &, const QString &, QString *)> scrivi;
    } scrittori[] = {
        {"stampa.ant", [](const Document &d, const QString &f, QString *e) { return saveAnt(d, f, e); }},
        {"stampa.pdf", [](const Document &d, const QString &f, QString *e) { return writePdf(d, f, e); }},
    };
    for (const auto &w : scrittori) {
        const QString file = percorso(QString::fromLatin1(w.nome));
        ASSERT_TRUE(w.scrivi(piccolo, file, nullptr)) << w.nome;
        const QByteArray prima = byteDelFile(file);
        {
            // The limit is twice the size of the older file and lasts as long as this object. The
            // check at the end, that the large file exceeds twice that size, shows that the limit
            // really stood in its way.
            VolumePieno pieno(prima.size() * 2);
            QString errore;
            EXPECT_FALSE(w.scrivi(grande, file, &errore)) << w.nome;
            EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(file)))
                << errore.toStdString();
            // Shows that writes were refused by the full volume, so the failure above has that
            // cause and no other.
            EXPECT_GT(pieno.rifiuti(), 0) << w.nome;
            // A new name on the full volume: no file at all.
            EXPECT_FALSE(w.scrivi(grande, percorso(QStringLiteral("nuovo-") + QString::fromLatin1(w.nome)), nullptr));
        }
        EXPECT_EQ(byteDelFile(file), prima) << w.nome;
        // The list must be exactly the older file: a work file left behind or a partial "nuovo-"
        // file would appear in it.
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(w.nome)}) << w.nome;
        ASSERT_TRUE(w.scrivi(grande, file, nullptr)) << w.nome;
        EXPECT_GT(byteDelFile(file).size(), prima.size() * 2) << w.nome;
        // Clears the folder for the next writer, whose own listing allows a single name.
        QFile::remove(file);
    }
}

// The engine's destinations on the full volume: the saved print raises error
// 75 and the PDF written by the system printer object too; the older files stay.
TEST_F(StampeSalvate, LeDestinazioniSuFileRiferisconoIlVolumePieno)
{
    const QString ant = percorso(QStringLiteral("Stampe/elenco.ant")), pdf = percorso(QStringLiteral("elenco.pdf"));
    // saveAnt() gets a path inside this folder, so the folder is made first.
    QDir().mkpath(percorso(QStringLiteral("Stampe")));
    ASSERT_TRUE(saveAnt(rapportoDiPagine(1), ant));
    ASSERT_TRUE(writePdf(rapportoDiPagine(1), pdf));
    const QByteArray antPrima = byteDelFile(ant), pdfPrima = byteDelFile(pdf);
    // The print error a delivery ends with, 0 when none.
    const auto errore = [](const std::function<void()> &consegna) {
        // Only print errors are turned into a number. An exception of another type passes through
        // and fails the test.
        try {
            consegna();
        } catch (const printing::ErroreStampa &e) {
            return e.Number();
        }
        return 0;
    };
    // Created after the older files are written and read, which need the room, and in force until
    // the test ends.
    VolumePieno pieno(4096);
    clsTiplex t;
    t.setPrintDestination(clsTiplex::DestinazioneFile);
    t.setFileName(ant);
    // Two hundred lines are there to make the saved print outgrow the 4096 bytes of the volume.
    for (int i = 0; i < 200; ++i)
        t.DrawText(QStringLiteral("Riga %1 del rapporto salvato").arg(i));
    // Only EndDoc() is wrapped: the drawing calls record the page, and the file is written, and
    // can fail, when the document ends.
    EXPECT_EQ(errore([&t] { t.EndDoc(); }), printing::errAccessoFile);
    printing::Printer p;
    p.setDestinazione(printing::Printer::Pdf);
    p.setFileName(pdf);
    p.setScaleMode(6);
    for (int i = 0; i < 200; ++i)
        p.Print(QStringLiteral("Riga %1 del PDF").arg(i));
    EXPECT_EQ(errore([&p] { p.EndDoc(); }), printing::errAccessoFile);
    EXPECT_EQ(byteDelFile(ant), antPrima);
    EXPECT_EQ(byteDelFile(pdf), pdfPrima);
}

// A saved print, a PDF and a settings file written to a name that is a link:
// the link stays and the file it leads to takes the new bytes; a name that
// leads to no regular file (a pipe, a folder, a device, a loop of links, a
// missing folder) is refused, nothing is written and the names stay as they
// were. Each case in a folder of its own: "nomi" holds the name, "deposito"
// the file a link leads to, which holds an older file when there is one.
TEST_F(StampeSalvate, UnNomeCheECollegamentoRestaTaleESostituisceIlSuoFile)
{
    // The bytes that ScriviRighe() leaves for the two lines written further down, with CR LF after
    // each. The refused cases compare the older file with them.
    const QByteArray vecchio("Margine superiore=0,30\r\nvecchio contenuto\r\n");
    // The error the print engine's deliveries end with, 0 when none.
    const auto consegnato = [](const std::function<void()> &consegna) {
        // Turns a delivery into yes or no, so that the print engine's writers answer like the
        // settings function, which returns a bool. A refusal must carry the file access error;
        // another number fails the test here.
        try {
            consegna();
        } catch (const printing::ErroreStampa &e) {
            EXPECT_EQ(e.Number(), printing::errAccessoFile);
            return false;
        }
        return true;
    };
    // Each writer is paired with a check that reads the result back in its own format: the loader
    // for the saved print, the opening mark for the PDF, the key's value for the settings.
    const struct {
        const char *nome;
        std::function<bool(const QString &)> scrivi;
        std::function<bool(const QString &)> scritto;   // the file holds what was written
    } scrittori[] = {
        {"stampa salvata",
         [&](const QString &f) {
             clsTiplex t;
             t.setPrintDestination(clsTiplex::DestinazioneFile);
             t.setFileName(f);
             t.DrawText(QStringLiteral("Riga del rapporto salvato"));
             return consegnato([&t] { t.EndDoc(); });
         },
         [](const QString &f) { return loadAnt(f).has_value(); }},
        {"PDF",
         [&](const QString &f) {
             printing::Printer p;
             p.setDestinazione(printing::Printer::Pdf);
             p.setFileName(f);
             p.setScaleMode(6);
             p.Print(QStringLiteral("Riga del PDF"));
             return consegnato([&p] { p.EndDoc(); });
         },
         [](const QString &f) { return byteDelFile(f).startsWith("%PDF"); }},
        {"file di impostazioni",
         [](const QString &f) { return FunzioniComuni::ScriviKeyIni(f, QStringLiteral("Margine destro"), QStringLiteral("1,50")); },
         [](const QString &f) { return FunzioniComuni::GetKeyIni(f, QStringLiteral("Margine destro"), true) == QLatin1String("1,50"); }},
    };
    enum class Tipo { File, Collegamento, Pipe, Cartella };
    // What matters is where the name finally leads. A link to a file not there yet may be written,
    // because its folder exists; with the folder missing it is refused. "nome" points to itself,
    // which makes the loop.
    const struct {
        const char *caso;
        Tipo tipo;
        const char *collegamento;   // the link's text; "@" stands for the case's folder
        bool scritto;               // the write goes through (else it is refused)
        bool vecchio;               // the file the name leads to holds an older file
        // Has a default so that only the full volume's row needs to spell it out.
        bool pieno = false;         // on a volume that fills up
    } casi[] = {
        {"un file", Tipo::File, "", true, true},
        {"un collegamento relativo", Tipo::Collegamento, "../deposito/vero", true, true},
        {"un collegamento assoluto", Tipo::Collegamento, "@/deposito/vero", true, true},
        {"un collegamento a un collegamento", Tipo::Collegamento, "altro", true, true},
        {"un collegamento a un file mancante", Tipo::Collegamento, "../deposito/vero", true, false},
        {"un collegamento su un volume pieno", Tipo::Collegamento, "@/deposito/vero", false, true, true},
        {"un collegamento in una cartella mancante", Tipo::Collegamento, "../manca/vero", false, false},
        {"un collegamento a un dispositivo", Tipo::Collegamento, "/dev/null", false, false},
        {"un collegamento circolare", Tipo::Collegamento, "nome", false, false},
        {"una pipe", Tipo::Pipe, "", false, false},
        {"una cartella", Tipo::Cartella, "", false, false},
    };
    // Reads the link's own text without following it. readlink() adds no terminating zero, so the
    // length it returns sets the end of the string; a failure gives an empty one.
    const auto testoDelCollegamento = [](const QString &collegamento) {
        char testo[4096];
        const ssize_t n = ::readlink(QFile::encodeName(collegamento).constData(), testo, sizeof testo);
        return n < 0 ? QString() : QFile::decodeName(QByteArray(testo, int(n)));
    };
    // System is needed for pipes and for links that lead nowhere, Hidden for work files whose name
    // starts with a dot. Without them such leftovers would go unseen.
    const auto elenco = [](const QString &cartella) {
        return QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    // Counts on across the writers: three writers by eleven cases use the folders caso1 to caso33,
    // so no case finds the files of another.
    int n = 0;
    for (const auto &w : scrittori) {
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(w.nome) + " su " + c.caso);
            const QString base = percorso(QStringLiteral("caso%1").arg(++n));
            const QString nomi = base + QStringLiteral("/nomi"), deposito = base + QStringLiteral("/deposito");
            ASSERT_TRUE(QDir().mkpath(nomi) && QDir().mkpath(deposito));
            const QString nome = nomi + QStringLiteral("/nome"), vero = deposito + QStringLiteral("/vero");
            // Puts the case's folder in place of "@", for the absolute links. Texts without it
            // stay as they are, and the relative ones are resolved from "nomi", where the link
            // lies.
            const QString testo = QString::fromUtf8(c.collegamento).replace(QLatin1Char('@'), base);
            switch (c.tipo) {
            case Tipo::File:
                break;
            case Tipo::Collegamento:
                ASSERT_TRUE(QFile::link(testo, nome));
                // The chain needs a second link: nome leads to altro, which leads to
                // deposito/vero.
                if (testo == QLatin1String("altro")) {
                    ASSERT_TRUE(QFile::link(QStringLiteral("../deposito/vero"), nomi + QStringLiteral("/altro")));
                }
                break;
            case Tipo::Pipe:
                // Nobody reads from this pipe, so a writer that simply opened it for writing would
                // wait without end. It has to be refused before that.
                ASSERT_EQ(::mkfifo(QFile::encodeName(nome).constData(), 0644), 0);
                break;
            case Tipo::Cartella:
                ASSERT_TRUE(QDir().mkpath(nome));
                break;
            }
            // The older file goes where the name ends up: at the name itself in the plain case, at
            // the link's target otherwise.
            if (c.vecchio) {
                ASSERT_TRUE(FunzioniComuni::ScriviRighe(c.tipo == Tipo::File ? nome : vero,
                                                        {QStringLiteral("Margine superiore=0,30"), QStringLiteral("vecchio contenuto")}));
            }
            // Taken once the case is fully prepared, so a later difference comes from the writer
            // under test.
            const QStringList nomiPrima = elenco(nomi), depositoPrima = elenco(deposito);

            {
                // An optional, so the limit exists only in the case that asks for it. It starts
                // after the older file is in place and ends with the block, before the results are
                // examined.
                std::optional<VolumePieno> pieno;
                if (c.pieno)
                    pieno.emplace(10);
                EXPECT_EQ(w.scrivi(nome), c.scritto);
                if (pieno) {
                    EXPECT_GT(pieno->rifiuti(), 0);
                }
            }

            // The name is what it was: the same link, the same pipe or folder.
            const QFileInfo dopo(nome);
            // isSymLink() looks at the name itself and not at its target, so a link replaced by a
            // plain file is noticed.
            EXPECT_EQ(dopo.isSymLink(), c.tipo == Tipo::Collegamento);
            if (c.tipo == Tipo::Collegamento) {
                EXPECT_EQ(testoDelCollegamento(nome), testo);
            }
            // lstat() does not follow links either, so what is examined is the object that stands
            // at the name.
            struct stat attributi = {};
            if (c.tipo == Tipo::Pipe) {
                EXPECT_TRUE(::lstat(QFile::encodeName(nome).constData(), &attributi) == 0 && S_ISFIFO(attributi.st_mode));
            }
            // The folder must also still be empty: a writer could otherwise have left its file
            // inside.
            if (c.tipo == Tipo::Cartella) {
                EXPECT_TRUE(dopo.isDir() && elenco(nome).isEmpty());
            }
            // The file written is the one the name leads to; nothing else
            // is made or left beside either.
            const QString scritto = c.tipo == Tipo::File ? nome : vero;
            if (c.scritto) {
                // Read through the target's own path, not through the name, which proves that the
                // bytes reached the file the link leads to.
                EXPECT_TRUE(w.scritto(scritto));
                // In the plain case "deposito" was never used and stays empty. With a link it
                // holds the target and no work file.
                EXPECT_EQ(elenco(deposito), c.tipo == Tipo::File ? QStringList() : QStringList{QStringLiteral("vero")});
            } else {
                // A refused write changes nothing: the target is not created when it was missing,
                // and an older one keeps its bytes.
                EXPECT_EQ(elenco(deposito), depositoPrima);
                if (c.vecchio) {
                    EXPECT_EQ(byteDelFile(scritto), vecchio);
                }
            }
            EXPECT_EQ(elenco(nomi), nomiPrima);
            // Looks one level up as well, where the folder a link names but that does not exist,
            // "manca", must not have been created.
            EXPECT_EQ(elenco(base), (QStringList{QStringLiteral("deposito"), QStringLiteral("nomi")}));
        }
    }
}
