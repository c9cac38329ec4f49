/*
 * Turns the font names of a layout into installed families and measures their characters in ems,
 * free of any screen size. A name goes through resolveFamily to a FontFace, which is built once
 * for each name, bold and italic and then shared. The face fills its tables of advances and glyphs
 * as characters are first asked for, and the millimetre functions at the end scale those ems by
 * the font's size. Measuring and drawing read the same advances, so a text takes the width it was
 * measured with.
 */
#include "fonts.h"
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <cmath>
#include <memory>

namespace printer {

namespace {

// Measures are taken at one em = 2048 pixels, the design grid of the
// TrueType faces, so that they are the design's own.
constexpr double kDesignPixels = 2048;

struct FaceKey {
    QString name;
    bool bold, italic;
    bool operator==(const FaceKey &o) const { return bold == o.bold && italic == o.italic && name == o.name; }
};
// Bold and italic flip separate bits, so the four styles of one name hash differently.
size_t qHash(const FaceKey &k, size_t seed = 0) { return ::qHash(k.name, seed) ^ (k.bold ? 1 : 0) ^ (k.italic ? 2 : 0); }

} // namespace

QString resolveFamily(const QString &name)
{
    // The fonts the layouts name, drawn with fonts of the same measures.
    static const struct { const char *from, *to; } map[] = {
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"arial", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"calibri", "Carlito"},
        {"cambria", "Caladea"},
    };
    // The table is tried before the installed fonts, so "Arial" is drawn with Liberation Sans even
    // where Arial itself is installed.
    const QString key = name.trimmed().toLower();
    for (const auto &m : map)
        if (key == QLatin1String(m.from))
            return QString::fromLatin1(m.to);
    // Answers outside the table are kept for the whole run, so fonts the program adds must be
    // registered before their names are first asked for.
    static QHash<QString, QString> known;
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    // An installed font is itself; any other name is drawn with the closest
    // of the fonts the program installs, by what the name tells of its kind.
    QString family = name.trimmed();
    if (!QFontDatabase::hasFamily(family)) {
        static const char *const fixed[] = {"mono", "courier", "fixed", "console", "typewriter", "terminal", "code"};
        static const char *const serif[] = {"serif", "times", "roman", "georgia", "garamond", "book", "century",
                                            "palatino", "bodoni", "cambria"};
        auto tells = [&key](const auto &words) {
            for (const char *w : words)
                if (key.contains(QLatin1String(w)))
                    return true;
            return false;
        };
        // "sans" rules out the serif words, since "serif" is also found in "Foo Sans Serif". Fixed
        // pitch is tested first and wins over both: "Foo Sans Mono" gives Liberation Mono.
        const bool sans = key.contains(QLatin1String("sans"));
        family = tells(fixed) ? QStringLiteral("Liberation Mono")
                 : !sans && tells(serif) ? QStringLiteral("Liberation Serif")
                 : key.contains(QLatin1String("narrow")) || key.contains(QLatin1String("condensed"))
                     ? QStringLiteral("Liberation Sans Narrow")
                     : QStringLiteral("Liberation Sans");
    }
    known.insert(key, family);
    return family;
}

bool fontAvailable(const QString &name)
{
    static QHash<QString, bool> known;
    auto it = known.constFind(name);
    if (it == known.constEnd())
        it = known.insert(name, QFontDatabase::hasFamily(resolveFamily(name)));
    return *it;
}

// With one em set to 2048 pixels, dividing a pixel measure by 2048 gives ems: an advance of 1024
// pixels is 0.5. Hinting would round the advances to a pixel grid and kerning would make them
// depend on their neighbours, so both are turned off.
FontFace::FontFace(const QString &name, bool bold, bool italic)
{
    QFont f(resolveFamily(name));
    f.setPixelSize(int(kDesignPixels));
    f.setBold(bold);
    f.setItalic(italic);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias));
    design_ = QRawFont::fromFont(f);
    family_ = design_.familyName();
    ascent_ = design_.ascent() / kDesignPixels;
    descent_ = design_.descent() / kDesignPixels;
    leading_ = design_.leading() / kDesignPixels;
    latin_.resize(0x250);
}

const FontFace &FontFace::get(const QString &name, bool bold, bool italic)
{
    // Kept for the whole run: the faces hold the font engines, which must not
    // be released after the application object.
    static auto *faces = new QHash<FaceKey, std::shared_ptr<FontFace>>;
    // Runs of text mostly ask for the same face again, and this skips the hash. The pointer stays
    // good when the table grows, because the faces live on the heap behind shared pointers and
    // none is removed.
    static const FontFace *last = nullptr;
    static FaceKey lastKey;
    FaceKey key{name, bold, italic};
    if (last && lastKey == key)
        return *last;
    auto it = faces->find(key);
    if (it == faces->end())
        it = faces->insert(key, std::shared_ptr<FontFace>(new FontFace(name, bold, italic)));
    last = it->get();
    lastKey = key;
    return *last;
}

// A negative advance marks a slot not yet measured, so each character goes to the font engine
// once. The reference may point into other_, which can move its entries when it grows: use it
// before the next lookup.
const FontFace::Cached &FontFace::lookup(QChar c) const
{
    Cached *slot;
    if (c.unicode() < latin_.size())
        slot = &latin_[c.unicode()];
    else
        slot = &other_[c.unicode()];
    if (slot->advance < 0) {
        quint32 g = 0;
        int n = 1;
        design_.glyphIndexesForChars(&c, 1, &g, &n);
        QPointF adv;
        design_.advancesForGlyphIndexes(&g, &adv, 1, QRawFont::SeparateAdvances);
        slot->glyph = g;
        slot->advance = adv.x() / kDesignPixels;
    }
    return *slot;
}

double FontFace::advance(QChar c) const { return lookup(c).advance; }
quint32 FontFace::glyph(QChar c) const { return lookup(c).glyph; }

double FontFace::width(const QString &text) const
{
    double w = 0;
    for (QChar c : text)
        w += lookup(c).advance;
    return w;
}

// Positions are the running sum of the advances before each character: at an emSize of 10,
// advances of 0.5, 0.25 and 0.5 give x = 0, 5 and 7.5. There is one glyph for each QChar, so
// indexes match those of the text.
void FontFace::layout(const QString &text, double emSize, QList<quint32> &glyphs, QList<QPointF> &positions) const
{
    glyphs.resize(text.size());
    positions.resize(text.size());
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Cached &c = lookup(text[i]);
        glyphs[i] = c.glyph;
        positions[i] = QPointF(x, 0);
        x += c.advance * emSize;
    }
}

const QRawFont &FontFace::rawFont(double pixelSize) const
{
    // Sizes are kept to a hundredth of a pixel.
    const qint64 key = qint64(std::llround(pixelSize * 100));
    auto it = sized_.find(key);
    if (it == sized_.end()) {
        QRawFont r = design_;
        r.setPixelSize(key / 100.0);
        it = sized_.insert(key, r);
    }
    return *it;
}

double pointsToMm(double points) { return points * 25.4 / 72.0; }

// Ems times the size in millimetres: a text 3 ems wide at 12 points is 3 * 4.233 = 12.7 mm.
double textWidthMm(const Font &f, const QString &text)
{
    return FontFace::get(f).width(text) * pointsToMm(f.size);
}

double lineHeightMm(const Font &f) { return FontFace::get(f).lineSpacing() * pointsToMm(f.size); }

double ascentMm(const Font &f) { return FontFace::get(f).ascent() * pointsToMm(f.size); }

} // namespace printer
