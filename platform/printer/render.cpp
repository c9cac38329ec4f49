/*
 * Turns the recorded pages, measured in millimetres, into pixels of a painter, a picture, a PNG
 * file or a paged device. Every output goes through PageRenderer, which needs only an origin and a
 * scale in pixels per millimetre. Single pages are reached by a 0-based index through renderPage,
 * which leaves the painter's state as it found it; paged output takes a 1-based range and drives
 * the device's page breaks itself. PDF output is paged output at a fixed resolution, inside
 * writeWholeFile.
 */
#include "render.h"
#include "fonts.h"
#include "wholefile.h"
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace printer {

namespace {

Qt::PenStyle qtStyle(PenStyle s)
{
    switch (s) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    // With no pen a box or ellipse still gets its fill, just no outline.
    case PenStyle::Invisible: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Draws one document's items through a borrowed painter, so painter and document must outlive it.
// std::visit picks the item() overload by type: a new kind of Item needs one here.
class PageRenderer {
public:
    PageRenderer(QPainter &p, const Document &doc, QPointF origin, double pxPerMm, bool grayscale = false)
        : p_(p), doc_(doc), origin_(origin), k_(pxPerMm), grey_(grayscale) {}

    void draw(const Page &page)
    {
        // Recorded order is painting order: a later item covers an earlier one.
        for (const Item &it : page.items)
            std::visit([this](const auto &i) { item(i); }, it);
    }

private:
    QPointF pt(double x, double y) const { return QPointF(origin_.x() + x * k_, origin_.y() + y * k_); }
    QRectF rect(const QRectF &r) const { return QRectF(pt(r.left(), r.top()), QSizeF(r.width() * k_, r.height() * k_)); }
    QColor color(QRgb c) const
    {
        // qGray weighs red, green and blue 11:16:5, so pure red (255, 0, 0) becomes 87.
        const int g = qGray(c);
        return grey_ ? QColor(g, g, g) : QColor::fromRgb(c);
    }

    void setPen(const Pen &pen, Qt::PenCapStyle cap)
    {
        QPen q(color(pen.color), pen.width * k_, qtStyle(pen.style), cap, Qt::MiterJoin);
        if (pen.width <= 0)
            q.setWidthF(0);                   // the thinnest line of the device
        // Set after the width, because Qt reads the pattern in multiples of it.
        if (q.style() != Qt::SolidLine && q.style() != Qt::NoPen)
            q.setDashPattern(dashes(pen));
        if (q != p_.pen())
            p_.setPen(q);
    }

    // Dashes and dots as long on paper whatever the device: the usual
    // patterns in units of the pen width, a screen pixel (1/96") at least.
    QList<qreal> dashes(const Pen &pen) const
    {
        QList<qreal> pattern;
        switch (pen.style) {
        case PenStyle::Dot: pattern = {1, 2}; break;
        case PenStyle::DashDot: pattern = {4, 2, 1, 2}; break;
        case PenStyle::DashDotDot: pattern = {4, 2, 1, 2, 1, 2}; break;
        default: pattern = {4, 2}; break;
        }
        // At 1200 dpi k_ is about 47.24. A 0.5 mm pen has a unit of 23.6 px and scale 1, so a dash
        // stays {4, 2}; a width-0 pen has a unit of 12.5 px and scale 12.5, giving {50, 25}.
        const double unitPx = qMax(pen.width, 25.4 / 96) * k_;
        // Qt counts a pattern in pen widths; a width-0 pen counts as one pixel.
        const double scale = unitPx / qMax(1.0, pen.width * k_);
        for (qreal &v : pattern)
            v *= scale;
        return pattern;
    }
    void setBrush(bool filled, QRgb fill)
    {
        // An unfilled shape sets NoBrush explicitly, or it would take the fill of the shape before
        // it.
        QBrush b = filled ? QBrush(color(fill)) : QBrush(Qt::NoBrush);
        if (b != p_.brush())
            p_.setBrush(b);
    }

    void item(const TextItem &t)
    {
        const FontFace &face = FontFace::get(t.font);
        const double em = pointsToMm(t.font.size) * k_;
        // The white box goes down before either way of drawing the text, so the fallback gets it
        // too.
        if (t.opaque) {
            const QRectF box(pt(t.x, t.y), QSizeF(face.width(t.text) * em, face.lineSpacing() * em));
            p_.fillRect(box, Qt::white);
        }
        face.layout(t.text, em, glyphs_, positions_);
        // Glyph 0 is a font's "missing character" glyph; a single one sends the whole text to the
        // fallback.
        if (glyphs_.contains(0u)) {
            textWithFallback(t, face, em);
            return;
        }
        QGlyphRun run;
        run.setRawFont(face.rawFont(em));
        run.setGlyphIndexes(glyphs_);
        run.setPositions(positions_);
        setTextPen(t.color);
        // The item's y is the top of the line, while glyphs are placed from the baseline, hence
        // the shift by the ascent.
        p_.drawGlyphRun(pt(t.x, t.y) + QPointF(0, face.ascent() * em), run);
    }

    // A character the face lacks: the system's font matching draws the text.
    void textWithFallback(const TextItem &t, const FontFace &face, double em)
    {
        QFont f(face.family());
        // Pixel sizes are whole numbers, so the scale below makes up the rest: an em of 10.4 px
        // sets size 10 and scales by 1.04. Translating first keeps the baseline start where it
        // belongs.
        f.setPixelSize(qMax(1, qRound(em)));
        f.setBold(t.font.bold);
        f.setItalic(t.font.italic);
        f.setKerning(false);
        p_.save();
        p_.setFont(f);
        setTextPen(t.color);
        const QPointF at = pt(t.x, t.y) + QPointF(0, face.ascent() * em);
        p_.translate(at);
        p_.scale(em / f.pixelSize(), em / f.pixelSize());
        p_.drawText(QPointF(0, 0), t.text);
        p_.restore();
    }

    void setTextPen(QRgb c)
    {
        if (p_.pen().style() != Qt::SolidLine || p_.pen().color() != color(c))
            p_.setPen(QPen(color(c)));
    }

    void item(const LineItem &l)
    {
        setPen(l.pen, Qt::RoundCap);
        p_.drawLine(pt(l.x1, l.y1), pt(l.x2, l.y2));
    }
    void item(const BoxItem &b)
    {
        setPen(b.pen, Qt::SquareCap);
        setBrush(b.filled, b.fill);
        p_.drawRect(rect(b.rect));
    }
    void item(const EllipseItem &e)
    {
        setPen(e.pen, Qt::SquareCap);
        setBrush(e.filled, e.fill);
        p_.drawEllipse(rect(e.rect));
    }
    void item(const PictureItem &pic)
    {
        // An item whose index matches no picture of the document draws nothing.
        if (pic.picture < 0 || pic.picture >= doc_.pictures.size())
            return;
        const QImage &image = doc_.pictures[pic.picture];
        p_.drawImage(rect(pic.rect), grey_ ? greyImage(image) : image);
    }

    // The picture in greys, its transparency kept.
    static QImage greyImage(const QImage &image)
    {
        // Whatever the source format, each pixel is now a 32-bit QRgb, as the loop needs.
        // scanLine() detaches the copy, so the document's picture keeps its colours.
        QImage g = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < g.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(g.scanLine(y));
            for (int x = 0; x < g.width(); ++x) {
                const int v = qGray(row[x]);
                row[x] = qRgba(v, v, v, qAlpha(row[x]));
            }
        }
        return g;
    }

    QPainter &p_;
    const Document &doc_;
    QPointF origin_;
    double k_;
    bool grey_;
    // Working lists of the text being drawn, filled by face.layout() and read straight after.
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

// QPageLayout wants the portrait size and turns it itself: a 297 x 210 page goes in as 210 x 297
// with Landscape. Passed unturned, it would come out upright.
QPageLayout layoutOf(const Page &page)
{
    const bool landscape = page.orientation() == Orientation::Landscape;
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

void renderPage(QPainter &painter, const Document &doc, int index, QPointF originPx, double pxPerMm, bool grayscale)
{
    if (index < 0 || index >= doc.pageCount())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    PageRenderer(painter, doc, originPx, pxPerMm, grayscale).draw(doc.pages[index]);
    painter.restore();
}

QImage pageImage(const Document &doc, int index, double dpi)
{
    if (index < 0 || index >= doc.pageCount())
        return {};
    const double k = dpi / 25.4;
    const QSizeF mm = doc.pages[index].size;
    // A4 at 150 dpi gives 1240 x 1754 pixels; the minimum of 1 keeps a tiny page from making a
    // null image.
    QImage img(qMax(1, qRound(mm.width() * k)), qMax(1, qRound(mm.height() * k)), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels, and renderPage leaves the paper unpainted.
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, doc, index, QPointF(0, 0), k);
    return img;
}

bool savePagePng(const Document &doc, int index, const QString &path, double dpi)
{
    QImage img = pageImage(doc, index, dpi);
    // A null image means there is no page at that index.
    return !img.isNull() && img.save(path, "PNG");
}

bool paintPages(QPagedPaintDevice &device, const Document &doc, int first, int last, bool grayscale)
{
    if (doc.isEmpty())
        return false;
    if (last <= 0 || last > doc.pageCount())
        last = doc.pageCount();
    // A first page past the last is pulled back to it: 9 to 5 paints page 5 alone.
    first = qBound(1, first, last);
    // begin() opens the first page, so its layout must be set before.
    device.setPageLayout(layoutOf(doc.pages[first - 1]));
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double k = device.logicalDpiX() / 25.4;
    for (int i = first - 1; i < last; ++i) {
        // Later pages set their layout before newPage(), which starts the page with it.
        if (i > first - 1) {
            device.setPageLayout(layoutOf(doc.pages[i]));
            if (!device.newPage())
                return false;
        }
        PageRenderer(p, doc, QPointF(0, 0), k, grayscale).draw(doc.pages[i]);
    }
    return p.end();
}

bool writePdf(const Document &doc, const QString &path, QString *error, int first, int last, bool grayscale)
{
    if (doc.isEmpty()) {
        if (error)
            *error = QStringLiteral("Documento vuoto");
        return false;
    }
    return writeWholeFile(
        path,
        [&](QIODevice &file) {
            QPdfWriter writer(&file);
            writer.setCreator(QStringLiteral("KestroNova"));
            writer.setResolution(1200);
            // A false from here makes writeWholeFile fail, leaving an existing file as it was.
            return paintPages(writer, doc, first, last, grayscale);
        },
        error);
}

} // namespace printer
