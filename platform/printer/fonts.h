#pragma once
// Fonts of the print layouts and their measures. The layouts name Windows
// fonts; they are drawn with the metric-compatible Liberation fonts, and
// every measure comes from the font's own design (not from a screen's
// rounded sizes), so that a text measured while recording lands at the same
// place on paper, in a PDF and in the preview. Like the original's text
// output, no kerning is applied: a text's width is the sum of its
// characters' advances.
#include "document.h"
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

namespace printer {

// The family that draws a layout's font name: the usual ones by a font of
// the same measures ("Courier New" and "Courier" -> "Liberation Mono",
// "Arial" -> "Liberation Sans", "Arial Narrow" -> "Liberation Sans Narrow",
// "Times New Roman" -> "Liberation Serif", "Calibri" -> "Carlito", "Cambria"
// -> "Caladea"); an installed font by itself; any other name, which a user
// may give a layout, by the closest of the Liberation fonts as the name tells
// its kind (fixed pitch, serif, narrow, else sans serif), so that it prints
// rather than failing. Names are compared without letter case.
QString resolveFamily(const QString &name);
// Whether the family that draws `name` is installed.
bool fontAvailable(const QString &name);

// One face (family, bold, italic) with its design measures in ems.
class FontFace {
public:
    static const FontFace &get(const QString &name, bool bold, bool italic);
    static const FontFace &get(const Font &f) { return get(f.name, f.bold, f.italic); }

    QString family() const { return family_; }          // the family actually found
    double ascent() const { return ascent_; }           // ems
    double descent() const { return descent_; }
    double leading() const { return leading_; }
    double lineSpacing() const { return ascent_ + descent_ + leading_; }

    double advance(QChar c) const;                      // ems
    quint32 glyph(QChar c) const;
    double width(const QString &text) const;            // ems
    // Glyph indexes of `text`, and their x positions from 0 at `emSize`
    // units to the em.
    void layout(const QString &text, double emSize, QList<quint32> &glyphs, QList<QPointF> &positions) const;

    // The face at a size in device pixels, for drawing (kept per size).
    const QRawFont &rawFont(double pixelSize) const;

private:
    explicit FontFace(const QString &name, bool bold, bool italic);
    struct Cached {
        double advance = -1;
        quint32 glyph = 0;
    };
    const Cached &lookup(QChar c) const;

    QRawFont design_;
    QString family_;
    double ascent_ = 0, descent_ = 0, leading_ = 0;
    mutable std::vector<Cached> latin_;                 // characters below 0x250
    mutable QHash<char16_t, Cached> other_;
    mutable QHash<qint64, QRawFont> sized_;
};

// Measures of a font in millimetres.
double pointsToMm(double points);
double textWidthMm(const Font &f, const QString &text);
double lineHeightMm(const Font &f);
double ascentMm(const Font &f);

} // namespace printer
