#include "surface.h"
#include "fonts.h"
#include <QStringList>
#include <algorithm>

namespace printer {

namespace {

qsizetype trimmedRightLength(const QString &s, qsizetype from, qsizetype to)
{
    while (to > from && s[to - 1].isSpace())
        --to;
    return to - from;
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
    page().items.emplace_back(LineItem{x1, y1, x2, y2, pen_});
}

void Surface::rectangle(double x1, double y1, double x2, double y2)
{
    page().items.emplace_back(BoxItem{QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), pen_, fillSolid_, fillColor_});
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
    Page &p = page();
    p.items.emplace_back(PictureItem{QRectF(x, y, w, h), doc_.addPicture(image)});
}

} // namespace printer
