#include "surface.h"
#include "fonts.h"
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace printer {

namespace {

qsizetype trimmedRightLength(const QString &s, qsizetype from, qsizetype to)
{
    while (to > from && s[to - 1].isSpace())
        --to;
    return to - from;
}

// The square no paper reaches past (kMaxPaperMm each way from the corner):
// a figure recorded beyond it keeps only its part inside, which is all any
// paper shows of it, so that a saved print of it loads again (ANT-FORMAT.md,
// "Limits").
bool entro(double v) { return v >= -kMaxPaperMm && v <= kMaxPaperMm; }
bool entro(const QRectF &r) { return entro(r.left()) && entro(r.right()) && entro(r.top()) && entro(r.bottom()); }

// The part of a normalized rectangle inside the square (a line of no height
// stays one); none when it lies wholly outside.
std::optional<QRectF> dentroLimiti(const QRectF &r)
{
    const double l = std::max(r.left(), -kMaxPaperMm), t = std::max(r.top(), -kMaxPaperMm);
    const double d = std::min(r.right(), kMaxPaperMm), b = std::min(r.bottom(), kMaxPaperMm);
    if (l > d || t > b)
        return std::nullopt;
    return QRectF(QPointF(l, t), QPointF(d, b));
}

// The segment cut to the square (Liang-Barsky); false when none of it lies inside.
bool tagliaLinea(double &x1, double &y1, double &x2, double &y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + kMaxPaperMm, kMaxPaperMm - x1, y1 + kMaxPaperMm, kMaxPaperMm - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x1, ay = y1;
    if (t1 < 1) {
        x2 = ax + t1 * dx;
        y2 = ay + t1 * dy;
    }
    if (t0 > 0) {
        x1 = ax + t0 * dx;
        y1 = ay + t0 * dy;
    }
    return true;
}

} // namespace

void Surface::startDoc()
{
    doc_ = Document();
    doc_.pages.push_back(Page{pageSize(), {}});
    current_ = 0;
    open_ = true;
}

void Surface::ensureOpen()
{
    if (!open_)
        startDoc();
}

Page &Surface::page()
{
    ensureOpen();
    return doc_.pages[current_];
}

void Surface::newPage()
{
    ensureOpen();
    doc_.pages.push_back(Page{pageSize(), {}});
    current_ = doc_.pageCount() - 1;
}

void Surface::endDoc() { open_ = false; }

void Surface::killDoc()
{
    doc_ = Document();
    current_ = 0;
    open_ = false;
}

Surface::Mark Surface::mark() const
{
    if (doc_.isEmpty())
        return {};
    return {current_, doc_.pages[size_t(current_)].items.size(), size_t(doc_.pictures.size())};
}

void Surface::rollBack(const Mark &m)
{
    if (doc_.isEmpty())
        return;
    if (m.page < doc_.pageCount()) {
        doc_.pages.resize(size_t(m.page) + 1);
        std::vector<Item> &items = doc_.pages[size_t(m.page)].items;
        if (m.items < items.size())
            items.resize(m.items);
    }
    if (m.pictures < size_t(doc_.pictures.size()))
        doc_.pictures.resize(qsizetype(m.pictures));
    current_ = std::min(m.page, doc_.pageCount() - 1);
}

void Surface::setDocument(Document d)
{
    doc_ = std::move(d);
    current_ = 0;
    open_ = false;
}

void Surface::setSettings(const PageSettings &s)
{
    settings_ = s;
    if (settings_.paper.width() > settings_.paper.height())
        settings_.paper.transpose();
    if (open_ && doc_.pages[current_].items.empty())
        doc_.pages[current_].size = pageSize();
}

void Surface::setPaperSize(const QSizeF &portraitMm)
{
    PageSettings s = settings_;
    s.paper = portraitMm;
    setSettings(s);
}

void Surface::setOrientation(Orientation o)
{
    PageSettings s = settings_;
    s.orientation = o;
    setSettings(s);
}

QStringList Surface::wrap(const QString &text, const Font &f, double widthMm)
{
    const FontFace &face = FontFace::get(f);
    const double em = pointsToMm(f.size);
    const double limit = widthMm / em;           // in ems
    QStringList lines;
    qsizetype start = 0;
    const qsizetype end = text.size();
    while (start < end) {
        // Fits whole (trailing blanks do not count)?
        double w = 0;
        qsizetype i = start;
        qsizetype lastBreak = -1;                // index of a blank after which the line may end
        for (; i < end; ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char(' ') && i > start && text[i - 1] != QLatin1Char(' '))
                lastBreak = i;
            w += face.advance(c);
            if (w > limit + 1e-9 && !c.isSpace())
                break;
        }
        if (i >= end) {
            lines << text.mid(start);
            break;
        }
        qsizetype cut;
        if (lastBreak > start) {
            cut = lastBreak;
        } else {
            cut = i > start ? i : start + 1;     // one word wider than the line: cut it; at least one character
        }
        lines << text.mid(start, trimmedRightLength(text, start, cut));
        start = cut;
        while (start < end && text[start] == QLatin1Char(' '))
            ++start;
    }
    return lines;
}

void Surface::text(const QString &s)
{
    Page &p = page();
    const double lineHeight = lineAdvance();
    const double x0 = x_;
    const double width = p.size.width() - settings_.marginRight - x0;

    auto put = [&](const QString &line) {
        if (!line.isEmpty())
            p.items.emplace_back(TextItem{x0, y_, line, font_, textColor_, textOpaque_});
        y_ += lineHeight;
    };
    auto paragraph = [&](const QString &para) {
        if (para.isEmpty() || width <= 0 || textWidthMm(font_, para) <= width + 1e-9) {
            put(para);
            return;
        }
        for (const QString &l : wrap(para, font_, width))
            put(l);
    };

    if (!s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'))) {
        paragraph(s);
    } else {
        QString t = s;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString &para : t.split(QLatin1Char('\n')))
            paragraph(para);
    }
    x_ = x0;
}

void Surface::textLine(const QString &line)
{
    Page &p = page();
    if (!line.isEmpty())
        p.items.emplace_back(TextItem{x_, y_, line, font_, textColor_, textOpaque_});
}

double Surface::lineAdvance() const { return lineHeightMm(font_) * lineSpacing_; }

double Surface::spaceBelow() const
{
    const double height = open_ && current_ < doc_.pageCount() ? doc_.pages[current_].size.height()
                                                                : pageSize().height();
    return height - y_;
}

bool Surface::linesFit(int lines) const
{
    // The last line's box is the font's whole line height, however close the lines.
    return lines <= 0 || (lines - 1) * lineAdvance() + lineHeightMm(font_) <= spaceBelow() + 1e-6;
}

void Surface::line(double x1, double y1, double x2, double y2)
{
    if (!(entro(x1) && entro(y1) && entro(x2) && entro(y2)) && !tagliaLinea(x1, y1, x2, y2))
        return;
    page().items.emplace_back(LineItem{x1, y1, x2, y2, pen_});
}

void Surface::rectangle(double x1, double y1, double x2, double y2)
{
    QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    // A side past the square lies past any paper: there it stays.
    if (!entro(r)) {
        const std::optional<QRectF> dentro = dentroLimiti(r);
        if (!dentro)
            return;
        r = *dentro;
    }
    page().items.emplace_back(BoxItem{r, pen_, fillSolid_, fillColor_});
}

void Surface::circle(double cx, double cy, double radius)
{
    EllipseItem e;
    e.rect = QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius);
    e.pen = pen_;
    e.filled = fillSolid_;
    e.fill = fillColor_;
    page().items.emplace_back(e);
}

void Surface::picture(const QImage &image, double x, double y, std::optional<double> width, std::optional<double> height)
{
    if (image.isNull())
        return;
    // The picture's own size from its resolution, 96 dots per inch when it has none.
    auto natural = [](int pixels, int dotsPerMeter) {
        return dotsPerMeter > 0 ? pixels * 1000.0 / dotsPerMeter : pixels * 25.4 / 96.0;
    };
    double w = width && *width > 0 ? *width : natural(image.width(), image.dotsPerMeterX());
    double h = height && *height > 0 ? *height : natural(image.height(), image.dotsPerMeterY());
    const QRectF r(x, y, w, h);
    if (entro(r)) {
        page().items.emplace_back(PictureItem{r, doc_.addPicture(image)});
        return;
    }
    // Past the square: the whole pixels of the picture inside it, where they
    // fell (less than a pixel at the cut, past any paper, goes).
    const std::optional<QRectF> dentro = dentroLimiti(r);
    if (!dentro)
        return;
    const double pxMmX = image.width() / w, pxMmY = image.height() / h;
    const int da = int(std::ceil((dentro->left() - r.left()) * pxMmX)), a = int(std::floor((dentro->right() - r.left()) * pxMmX));
    const int su = int(std::ceil((dentro->top() - r.top()) * pxMmY)), giu = int(std::floor((dentro->bottom() - r.top()) * pxMmY));
    if (a <= da || giu <= su)
        return;
    const QRectF posto = *dentroLimiti(QRectF(QPointF(r.left() + da / pxMmX, r.top() + su / pxMmY),
                                              QPointF(r.left() + a / pxMmX, r.top() + giu / pxMmY)));
    page().items.emplace_back(PictureItem{posto, doc_.addPicture(image.copy(da, su, a - da, giu - su))});
}

} // namespace printer
