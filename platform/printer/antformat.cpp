/*
 * Writes a print document to one compact JSON file and reads it back, checking what it reads
 * before anything else can use it. Saving walks the pages and replaces fonts and pens with
 * positions in shared tables, which fill up on the way and are written once the walk is over.
 * Loading goes the other way: tables first, then pages, whose items look up their font or pen by
 * position and are then judged against their paper. A quick test on the start of a file tells
 * whether it claims this format; it leans on the exact form the saving gives.
 */
#include "antformat.h"
#include "fonts.h"
#include "wholefile.h"
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace printer {

namespace {

// Written on saving and compared on loading and in the quick test: with another text here, files
// already saved would no longer open.
const QLatin1String kFormatName("KestroNova ANT");

// Six hex digits without alpha, so qRgb(255, 0, 0) becomes "#ff0000"; colorOf gives it back
// opaque.
QString colorText(QRgb c) { return QColor::fromRgb(c).name(QColor::HexRgb); }

QRgb colorOf(const QJsonValue &v, QRgb fallback)
{
    QColor c = QColor::fromString(v.toString());
    return c.isValid() ? c.rgb() : fallback;
}

// A measure within [low, high]: a number, and not beyond any paper.
bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// What a loaded item's measures make of it.
enum class Measures { Keep, LeaveOut, Refuse };

// An item within the limits is kept. One beyond them that lies wholly off
// its paper is drawn by nothing (the lines of a text that ran on below its
// page): it is left out. One that reaches its paper from beyond them, or
// whose measures are no numbers, makes the file no saved print.
Measures measures(const Item &item, const QSizeF &paper)
{
    const auto inside = [](double v) { return v >= -kMaxPaperMm && v <= kMaxPaperMm; };
    // A text by where it starts: its line runs right and down from there.
    if (const auto *t = std::get_if<TextItem>(&item)) {
        // Checked before the comparisons below: an infinite x is greater than the paper's width,
        // and the item would be quietly left out instead of refused.
        if (!std::isfinite(t->x) || !std::isfinite(t->y))
            return Measures::Refuse;
        if (inside(t->x) && inside(t->y))
            return Measures::Keep;
        // There is no test for a text far to the left: its width is not measured here, so it may
        // run onto the paper, and it is refused.
        const bool offPaper = t->x > paper.width() || t->y > paper.height() || t->y + lineHeightMm(t->font) < 0;
        return offPaper ? Measures::LeaveOut : Measures::Refuse;
    }
    const QRectF b = itemBounds(item);
    // The edges are tested, not the stored numbers: a finite left and a finite width can still add
    // up to infinity.
    if (!std::isfinite(b.left()) || !std::isfinite(b.top()) || !std::isfinite(b.right()) || !std::isfinite(b.bottom()))
        return Measures::Refuse;
    if (inside(b.left()) && inside(b.top()) && inside(b.right()) && inside(b.bottom()))
        return Measures::Keep;
    // The stroke counts too. On paper 210 wide, a shape whose left edge is at 210.4 with a pen of
    // 1 still reaches it, as 210.4 - 0.5 = 209.9; with a pen of 0.5 its ink starts at 210.15, off
    // the paper.
    double halfPen = 0;
    if (const auto *l = std::get_if<LineItem>(&item))
        halfPen = l->pen.width / 2;
    else if (const auto *x = std::get_if<BoxItem>(&item))
        halfPen = x->pen.width / 2;
    else if (const auto *e = std::get_if<EllipseItem>(&item))
        halfPen = e->pen.width / 2;
    const bool offPaper = b.right() + halfPen < 0 || b.bottom() + halfPen < 0 || b.left() - halfPen > paper.width()
                          || b.top() - halfPen > paper.height();
    return offPaper ? Measures::LeaveOut : Measures::Refuse;
}

QJsonArray rectArray(const QRectF &r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRectF rectOf(const QJsonValue &v)
{
    // An array that is too short, or no array, gives 0 for each missing number.
    QJsonArray a = v.toArray();
    return QRectF(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble());
}

// Fonts and pens go into tables; the items refer to them by position.
template <typename T>
class Table {
public:
    // Positions stay good because values are only appended. Fonts A, B, A get 0, 1, 0 and the
    // table holds A and B.
    int index(const T &v)
    {
        for (int i = 0; i < int(values_.size()); ++i)
            if (values_[i] == v) {
                last_ = i;
                return i;
            }
        values_.push_back(v);
        return last_ = int(values_.size()) - 1;
    }
    // The value used just before is the likely one: ask for it first.
    int lookup(const T &v) { return last_ >= 0 && values_[last_] == v ? last_ : index(v); }
    const std::vector<T> &values() const { return values_; }
private:
    std::vector<T> values_;
    // -1 while the table is empty, which sends the first lookup to index().
    int last_ = -1;
};

} // namespace

bool saveAnt(const Document &doc, const QString &path, QString *error)
{
    Table<Font> fonts;
    Table<Pen> pens;
    QJsonArray pages;
    for (const Page &page : doc.pages) {
        QJsonArray items;
        for (const Item &it : page.items) {
            QJsonObject o;
            if (const auto *t = std::get_if<TextItem>(&it)) {
                o = {{"type", "text"}, {"x", t->x}, {"y", t->y}, {"font", fonts.lookup(t->font)}, {"text", t->text}};
                // Black is left out because loadAnt takes it for a missing colour.
                if (t->color != qRgb(0, 0, 0))
                    o.insert("color", colorText(t->color));
                if (t->opaque)
                    o.insert("opaque", true);
            } else if (const auto *l = std::get_if<LineItem>(&it)) {
                o = {{"type", "line"}, {"points", QJsonArray{l->x1, l->y1, l->x2, l->y2}}, {"pen", pens.lookup(l->pen)}};
            } else if (const auto *b = std::get_if<BoxItem>(&it)) {
                o = {{"type", "box"}, {"rect", rectArray(b->rect)}, {"pen", pens.lookup(b->pen)}};
                // The presence of "fill" is itself the filled flag on loading, so a black fill
                // must be written as well.
                if (b->filled)
                    o.insert("fill", colorText(b->fill));
            } else if (const auto *e = std::get_if<EllipseItem>(&it)) {
                o = {{"type", "ellipse"}, {"rect", rectArray(e->rect)}, {"pen", pens.lookup(e->pen)}};
                if (e->filled)
                    o.insert("fill", colorText(e->fill));
            } else if (const auto *p = std::get_if<PictureItem>(&it)) {
                // Already a position in doc.pictures, which is written whole and in order below,
                // so it needs no table.
                o = {{"type", "picture"}, {"rect", rectArray(p->rect)}, {"picture", p->picture}};
            }
            items.append(o);
        }
        pages.append(QJsonObject{{"width", page.size.width()}, {"height", page.size.height()}, {"items", items}});
    }
    // Built only now: the tables are complete once each item has been visited.
    QJsonArray fontArray, penArray, pictureArray;
    for (const Font &f : fonts.values())
        fontArray.append(QJsonObject{{"name", f.name}, {"size", f.size}, {"bold", f.bold}, {"italic", f.italic}});
    // The style goes out as its number, so renumbering PenStyle would change the pens of files
    // already saved.
    for (const Pen &p : pens.values())
        penArray.append(QJsonObject{{"width", p.width}, {"style", int(p.style)}, {"color", colorText(p.color)}});
    for (const QImage &img : doc.pictures) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        pictureArray.append(QString::fromLatin1(png.toBase64()));
    }
    QJsonObject root{{"format", kFormatName}, {"version", kAntVersion}, {"unit", "mm"},
                     {"fonts", fontArray}, {"pens", penArray}, {"pictures", pictureArray}, {"pages", pages}};

    // The compact form matters: looksLikeAnt searches for the format member with no space after
    // the colon, and an indented file would not match.
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return writeWholeFile(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, error);
}

bool looksLikeAnt(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // One JSON object: its members in the order of their names, so the
    // fonts (a short list) come before the format, and the pages after it.
    if (!f.peek(2).startsWith("{\""))
        return false;
    // The peek above consumed nothing, so this reads from the first byte. A match is only a claim:
    // loadAnt still may refuse the file.
    return f.read(64 * 1024).contains("\"format\":\"" + QByteArray(kFormatName.data(), kFormatName.size()) + '"');
}

std::optional<Document> loadAnt(const QString &path, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<Document> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString notAPrint = QStringLiteral("Il file non è una stampa salvata");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    QJsonParseError pe;
    QJsonDocument json = QJsonDocument::fromJson(f.readAll(), &pe);
    // After a parse error the document is null and this object empty, so it can be taken before
    // the check.
    QJsonObject root = json.object();
    if (pe.error != QJsonParseError::NoError || root.value("format").toString() != kFormatName)
        return fail(notAPrint);
    // A missing version reads as 0 and is refused, as is one newer than kAntVersion.
    const int version = root.value("version").toInt();
    if (version < 1 || version > kAntVersion)
        return fail(QStringLiteral("Versione della stampa salvata non gestita: %1").arg(version));

    // Measures beyond any paper (ANT-FORMAT.md, "Limits") make the file no
    // saved print: refused here, they never reach a renderer.
    std::vector<Font> fonts;
    // Fonts and pens are read before the pages, since measures() needs line heights and pen widths
    // already within their limits.
    for (const QJsonValue &v : root.value("fonts").toArray()) {
        QJsonObject o = v.toObject();
        fonts.push_back(Font{o.value("name").toString(), o.value("size").toDouble(10), o.value("bold").toBool(),
                             o.value("italic").toBool()});
        if (!within(fonts.back().size, 0, kMaxFontPoints))
            return fail(notAPrint);
    }
    std::vector<Pen> pens;
    for (const QJsonValue &v : root.value("pens").toArray()) {
        QJsonObject o = v.toObject();
        pens.push_back(Pen{o.value("width").toDouble(), PenStyle(o.value("style").toInt()),
                           colorOf(o.value("color"), qRgb(0, 0, 0))});
        if (!within(pens.back().width, 0, kMaxPenMm))
            return fail(notAPrint);
    }
    // A position outside the table gives a default font, not a refusal: with three fonts, 0 to 2
    // are found and 3 is not.
    auto fontAt = [&](const QJsonValue &v) { int i = v.toInt(-1); return i >= 0 && i < int(fonts.size()) ? fonts[i] : Font{}; };
    auto penAt = [&](const QJsonValue &v) { int i = v.toInt(-1); return i >= 0 && i < int(pens.size()) ? pens[i] : Pen{}; };

    Document doc;
    // A picture that cannot be decoded still takes its place as a null image, so the positions
    // after it hold.
    for (const QJsonValue &v : root.value("pictures").toArray())
        doc.pictures.push_back(QImage::fromData(QByteArray::fromBase64(v.toString().toLatin1()), "PNG"));
    for (const QJsonValue &pv : root.value("pages").toArray()) {
        QJsonObject po = pv.toObject();
        Page page;
        page.size = QSizeF(po.value("width").toDouble(210), po.value("height").toDouble(297));
        // within() admits 0, so isEmpty() is what refuses a page without width or height.
        if (!within(page.size.width(), 0, kMaxPaperMm) || !within(page.size.height(), 0, kMaxPaperMm) || page.size.isEmpty())
            return fail(notAPrint);
        for (const QJsonValue &iv : po.value("items").toArray()) {
            QJsonObject o = iv.toObject();
            const QString type = o.value("type").toString();
            std::optional<Item> item;
            if (type == QLatin1String("text")) {
                item = TextItem{o.value("x").toDouble(), o.value("y").toDouble(), o.value("text").toString(),
                                fontAt(o.value("font")), colorOf(o.value("color"), qRgb(0, 0, 0)), o.value("opaque").toBool()};
            } else if (type == QLatin1String("line")) {
                QJsonArray a = o.value("points").toArray();
                item = LineItem{a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble(), penAt(o.value("pen"))};
            } else if (type == QLatin1String("box") || type == QLatin1String("ellipse")) {
                // Box and ellipse store the same members, so both are read as a box and the
                // ellipse is made from it.
                BoxItem b{rectOf(o.value("rect")), penAt(o.value("pen")), o.contains("fill"),
                          colorOf(o.value("fill"), qRgb(0, 0, 0))};
                if (type == QLatin1String("box"))
                    item = b;
                else
                    item = EllipseItem{b};
            } else if (type == QLatin1String("picture")) {
                item = PictureItem{rectOf(o.value("rect")), o.value("picture").toInt()};
            }
            // Items of a kind this version does not know are skipped.
            if (!item)
                continue;
            // One refused item discards the whole document; one left out costs only itself, and
            // its page stays even with no items.
            const Measures m = measures(*item, page.size);
            if (m == Measures::Refuse)
                return fail(notAPrint);
            if (m == Measures::Keep)
                page.items.push_back(std::move(*item));
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

} // namespace printer
