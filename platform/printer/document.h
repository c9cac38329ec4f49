#pragma once
// The recorded print document: pages of texts, lines, boxes, circles and
// pictures, every measure in millimetres from the top-left corner of the
// paper. The recorder (Surface) fills it; the renderers, the saved print
// format and the tests read it.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <QtGui/qrgb.h>
#include <variant>
#include <vector>

namespace printer {

enum class Orientation { Portrait = 1, Landscape = 2 };

// The measures a page holds. No paper is longer than kMaxPaperMm on a side
// (the longest standard one, JIS B0, is 1030 x 1456 mm): a position or an
// extent beyond it, either side of the corner, lies off any paper. A pen is
// at most kMaxPenMm wide (the layouts draw 1 mm at most; a wider dashed pen
// costs the preview seconds a figure), a font's size at most a paper's
// length in points. The recorder keeps pens and fonts within them, and a
// saved print beyond them is not one (ANT-FORMAT.md).
constexpr double kMaxPaperMm = 1500;
constexpr double kMaxPenMm = 10;
constexpr double kMaxFontPoints = kMaxPaperMm * 72 / 25.4;

// Pen styles as the callers number them.
enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Invisible = 5, InsideSolid = 6 };

struct Font {
    QString name = QStringLiteral("Arial");   // as the caller named it ("Courier New"); fonts.h maps it
    double size = 10;                         // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font &o) const
    {
        return size == o.size && bold == o.bold && italic == o.italic && name == o.name;
    }
    bool operator!=(const Font &o) const { return !(*this == o); }
};

struct Pen {
    double width = 0;                         // millimetres; 0 is the thinnest line the device draws
    PenStyle style = PenStyle::Solid;
    QRgb color = qRgb(0, 0, 0);
    bool operator==(const Pen &o) const { return width == o.width && style == o.style && color == o.color; }
};

// One line of text; (x, y) is the top-left corner of its line box. An
// opaque text paints its line box white first (the background mode of a
// printer's device context); a transparent one leaves what lies below.
struct TextItem {
    double x = 0, y = 0;
    QString text;
    Font font;
    QRgb color = qRgb(0, 0, 0);
    bool opaque = false;
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pen pen;
};

// A rectangle or an ellipse in its bounding rectangle, outlined with the pen
// and, when `filled`, painted inside with `fill`.
struct BoxItem {
    QRectF rect;
    Pen pen;
    bool filled = false;
    QRgb fill = qRgb(0, 0, 0);
};
struct EllipseItem : BoxItem {};

// A picture of the document's picture table drawn into `rect`.
struct PictureItem {
    QRectF rect;
    int picture = 0;
};

using Item = std::variant<TextItem, LineItem, BoxItem, EllipseItem, PictureItem>;

struct Page {
    QSizeF size{210, 297};                    // millimetres, as the paper lies (landscape: wider than high)
    std::vector<Item> items;

    Orientation orientation() const
    {
        return size.width() > size.height() ? Orientation::Landscape : Orientation::Portrait;
    }
    // The text items in drawing order, for checks and searches.
    QVector<const TextItem *> texts() const;
    // The first text item whose text equals `text`, nullptr when none.
    const TextItem *findText(const QString &text) const;
    // The first text item whose text contains `part`, nullptr when none.
    const TextItem *findTextContaining(const QString &part) const;
    // The items that do not lie wholly on the paper (a text's line box, a
    // line's ends, the rectangle of a box, a circle or a picture), in
    // drawing order: what a printer would lose.
    std::vector<const Item *> outsidePaper() const;
};

// The extent of an item on its page, in millimetres.
QRectF itemBounds(const Item &item);
// An item as a short text for messages: "text (7, 295.9) \"riga 72\"".
QString describeItem(const Item &item);

struct Document {
    std::vector<Page> pages;
    QVector<QImage> pictures;                 // shared by every page that draws them

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
    // Index of `image` in the picture table, adding it when it is new.
    int addPicture(const QImage &image);
};

} // namespace printer
