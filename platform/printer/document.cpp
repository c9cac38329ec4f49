/*
 * Searches and measures the items recorded on a page, and keeps the document's picture table.
 * Items are walked in drawing order, so a search gives the first match drawn. The pointers handed
 * out lead into the page's own items and hold only until that vector changes. Text extents come
 * from the font measures, and both the paper check and the item description take them through
 * itemBounds.
 */
#include "document.h"
#include "fonts.h"

namespace printer {

QVector<const TextItem *> Page::texts() const
{
    QVector<const TextItem *> r;
    for (const Item &it : items)
        if (const auto *t = std::get_if<TextItem>(&it))
            r.push_back(t);
    return r;
}

const TextItem *Page::findText(const QString &text) const
{
    for (const Item &it : items)
        if (const auto *t = std::get_if<TextItem>(&it); t && t->text == text)
            return t;
    return nullptr;
}

const TextItem *Page::findTextContaining(const QString &part) const
{
    for (const Item &it : items)
        if (const auto *t = std::get_if<TextItem>(&it); t && t->text.contains(part))
            return t;
    return nullptr;
}

// A line may run in any direction, so its ends are normalized: (50, 20) to (10, 5) gives (10,
// 5)-(50, 20). A new kind of item needs its own test before the last return, where std::get throws
// on anything but a picture.
QRectF itemBounds(const Item &item)
{
    if (const auto *t = std::get_if<TextItem>(&item))
        return QRectF(t->x, t->y, textWidthMm(t->font, t->text), lineHeightMm(t->font));
    if (const auto *l = std::get_if<LineItem>(&item))
        return QRectF(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2)).normalized();
    if (const auto *b = std::get_if<BoxItem>(&item))
        return b->rect;
    if (const auto *e = std::get_if<EllipseItem>(&item))
        return e->rect;
    return std::get<PictureItem>(item).rect;
}

std::vector<const Item *> Page::outsidePaper() const
{
    // Absorbs rounding: on a 210 mm wide page a right edge at 210.0000005 still lies inside, one
    // at 210.00001 does not.
    constexpr double tolerance = 1e-6;
    std::vector<const Item *> r;
    for (const Item &it : items) {
        const QRectF b = itemBounds(it);
        if (b.left() < -tolerance || b.top() < -tolerance || b.right() > size.width() + tolerance
            || b.bottom() > size.height() + tolerance)
            r.push_back(&it);
    }
    return r;
}

QString describeItem(const Item &item)
{
    // In the order of Item's alternatives, because the variant's index picks the word.
    static const char *const kinds[] = {"text", "line", "box", "ellipse", "picture"};
    const QRectF b = itemBounds(item);
    QString s = QStringLiteral("%1 (%2, %3)-(%4, %5)")
                    .arg(QLatin1String(kinds[item.index()]))
                    .arg(b.left(), 0, 'f', 2)
                    .arg(b.top(), 0, 'f', 2)
                    .arg(b.right(), 0, 'f', 2)
                    .arg(b.bottom(), 0, 'f', 2);
    if (const auto *t = std::get_if<TextItem>(&item))
        s += QStringLiteral(" \"%1\"").arg(t->text);
    return s;
}

int Document::addPicture(const QImage &image)
{
    // The same picture drawn on every page (a logo) is kept once.
    for (int i = 0; i < pictures.size(); ++i)
        if (pictures[i].cacheKey() == image.cacheKey() || pictures[i] == image)
            return i;
    pictures.push_back(image);
    return int(pictures.size()) - 1;
}

} // namespace printer
