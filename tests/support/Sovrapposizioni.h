#pragma once
// Recorded pages checked for what the reader cannot read: a text whose ink
// covers another text's, a text crossed by a frame line (a line, or the
// edge of a box that is not filled), a text that leaves the paper. A text is
// measured by its ink: the union of its glyphs' boxes in its own font at
// its size, as the renderers draw it, word by word when two texts are
// compared. Blanks have no ink, so aligned texts padded with blanks take
// only the room of their characters, and a figure printed over the blank
// columns a line leaves it covers none of the line's words. A filled box
// (a tinted band or cell) is no line, but a text that begins inside one
// must end inside it.
//
// Some pre-printed forms place two values where they touch, as the form
// prescribes: such a pair is allowed by naming the two texts' beginnings
// (a line by "linea") with the reason, in a table the test keeps.
#include "document.h"
#include "fonts.h"
#include <QRawFont>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <span>
#include <vector>

namespace pagine {

// The box of a text's ink on the page, millimetres; empty for blanks.
inline QRectF Inchiostro(const printer::TextItem &t)
{
    const printer::FontFace &faccia = printer::FontFace::get(t.font);
    constexpr double kPixel = 1000;   // glyphs measured at 1000 pixels to the em
    QList<quint32> glifi;
    QList<QPointF> posizioni;
    faccia.layout(t.text, kPixel, glifi, posizioni);
    const QRawFont &raw = faccia.rawFont(kPixel);
    QRectF r;
    for (qsizetype i = 0; i < glifi.size(); ++i) {
        const QRectF g = raw.boundingRect(glifi[i]);
        if (g.width() > 0 && g.height() > 0)
            r = r.isNull() ? g.translated(posizioni[i]) : r.united(g.translated(posizioni[i]));
    }
    if (r.isNull())
        return {};
    const double em = printer::pointsToMm(t.font.size);
    const double scala = em / kPixel;
    const double base = t.y + faccia.ascent() * em;
    return QRectF(t.x + r.x() * scala, base + r.y() * scala, r.width() * scala, r.height() * scala);
}

// The boxes of a text's ink word by word (the characters between its
// blanks): a text printed over the blank columns a line leaves it, between
// two of the line's words, covers none of the line's ink.
inline QVector<QRectF> InchiostroParole(const printer::TextItem &t)
{
    QVector<QRectF> parole;
    const qsizetype n = t.text.size();
    for (qsizetype i = 0; i < n;) {
        if (t.text[i] == u' ') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && t.text[j] != u' ')
            ++j;
        printer::TextItem parola = t;
        parola.x = t.x + printer::textWidthMm(t.font, t.text.left(i));
        parola.text = t.text.mid(i, j - i);
        if (const QRectF r = Inchiostro(parola); !r.isNull())
            parole << r;
        i = j;
    }
    return parole;
}

// A pair of items a form lets touch, and why: two texts matching the two
// patterns (regular expressions on the whole trimmed text; the second may be
// "linea", any frame line), both printed from a Y in the band given; with
// `traRighe`, only texts of two different lines.
struct Consentito {
    const char *primo;
    const char *secondo;
    double yDa, yA;
    bool traRighe;
    const char *motivo;
};

namespace dettaglio {

// What two boxes share must be wider and taller than this to count: ink
// that only grazes another's (a descender on the next line's accent) stays
// legible.
constexpr double kMargine = 0.1;

// `b` is null for a frame line.
inline bool Consentita(std::span<const Consentito> consentiti, const printer::TextItem &a, const printer::TextItem *b)
{
    auto coincide = [](const char *modello, const QString &testo) {
        const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromUtf8(modello)));
        return re.match(testo.trimmed()).hasMatch();
    };
    for (const Consentito &c : consentiti) {
        auto nellaFascia = [&](const printer::TextItem &t) { return t.y >= c.yDa - 1e-6 && t.y <= c.yA + 1e-6; };
        if (!nellaFascia(a) || (b && !nellaFascia(*b)) || (b && c.traRighe && qAbs(a.y - b->y) < 1e-6))
            continue;
        if (!b) {
            if (QLatin1String(c.secondo) == QLatin1String("linea") && coincide(c.primo, a.text))
                return true;
            continue;
        }
        if ((coincide(c.primo, a.text) && coincide(c.secondo, b->text))
            || (coincide(c.primo, b->text) && coincide(c.secondo, a.text)))
            return true;
    }
    return false;
}

inline bool Coprono(const QRectF &a, const QRectF &b)
{
    const QRectF comune = a.intersected(b);
    return comune.width() > kMargine && comune.height() > kMargine;
}

inline bool CopronoParole(const QVector<QRectF> &a, const QVector<QRectF> &b)
{
    for (const QRectF &x : a)
        for (const QRectF &y : b)
            if (Coprono(x, y))
                return true;
    return false;
}

struct Segmento {
    double x1, y1, x2, y2;
};

// Whether an axis-parallel segment passes through the inside of a box.
inline bool Attraversa(const Segmento &l, const QRectF &r)
{
    const double m = kMargine;
    if (qAbs(l.x1 - l.x2) < 1e-6)
        return l.x1 > r.left() + m && l.x1 < r.right() - m && qMax(l.y1, l.y2) > r.top() + m
               && qMin(l.y1, l.y2) < r.bottom() - m;
    if (qAbs(l.y1 - l.y2) < 1e-6)
        return l.y1 > r.top() + m && l.y1 < r.bottom() - m && qMax(l.x1, l.x2) > r.left() + m
               && qMin(l.x1, l.x2) < r.right() - m;
    return false;   // the layouts draw no slanted frame lines
}

} // namespace dettaglio

// Every fault of the document, "pagina N: ..." each, in page order.
inline QStringList Sovrapposizioni(const printer::Document &doc, std::span<const Consentito> consentiti = {})
{
    using namespace dettaglio;
    QStringList difetti;
    for (int n = 0; n < doc.pageCount(); ++n) {
        const printer::Page &p = doc.pages[size_t(n)];
        struct Scritta {
            const printer::TextItem *t;
            QRectF r;
            QVector<QRectF> parole;
        };
        std::vector<Scritta> scritte;
        std::vector<Segmento> linee;
        std::vector<QRectF> fondi;
        for (const printer::Item &i : p.items) {
            if (const auto *t = std::get_if<printer::TextItem>(&i)) {
                const QRectF r = Inchiostro(*t);
                if (!r.isNull())
                    scritte.push_back({t, r, InchiostroParole(*t)});
            } else if (const auto *l = std::get_if<printer::LineItem>(&i)) {
                linee.push_back({l->x1, l->y1, l->x2, l->y2});
            } else if (const auto *b = std::get_if<printer::BoxItem>(&i); b && b->filled) {
                fondi.push_back(b->rect.normalized());
            } else if (b) {
                const QRectF &r = b->rect;
                linee.push_back({r.left(), r.top(), r.right(), r.top()});
                linee.push_back({r.left(), r.bottom(), r.right(), r.bottom()});
                linee.push_back({r.left(), r.top(), r.left(), r.bottom()});
                linee.push_back({r.right(), r.top(), r.right(), r.bottom()});
            }
        }
        const QString pagina = QStringLiteral("pagina %1: ").arg(n + 1);
        const QRectF carta(QPointF(0, 0), p.size);
        for (size_t a = 0; a < scritte.size(); ++a) {
            const Scritta &sa = scritte[a];
            if (!carta.contains(sa.r))
                difetti << pagina + QStringLiteral("«%1» esce dalla carta").arg(sa.t->text);
            for (size_t b = a + 1; b < scritte.size(); ++b) {
                const Scritta &sb = scritte[b];
                if (Coprono(sa.r, sb.r) && CopronoParole(sa.parole, sb.parole) && !Consentita(consentiti, *sa.t, sb.t))
                    difetti << pagina + QStringLiteral("«%1» e «%2» si coprono").arg(sa.t->text, sb.t->text);
            }
            for (const QRectF &f : fondi)
                if (f.contains(sa.r.topLeft()) && !f.adjusted(-kMargine, -kMargine, kMargine, kMargine).contains(sa.r)
                    && !Consentita(consentiti, *sa.t, nullptr)) {
                    difetti << pagina + QStringLiteral("«%1» esce dal riquadro colorato").arg(sa.t->text);
                    break;
                }
            for (const Segmento &l : linee)
                if (Attraversa(l, sa.r) && !Consentita(consentiti, *sa.t, nullptr)) {
                    difetti << pagina
                                   + QStringLiteral("«%1» attraversato dalla linea %2,%3-%4,%5")
                                         .arg(sa.t->text)
                                         .arg(l.x1, 0, 'f', 1)
                                         .arg(l.y1, 0, 'f', 1)
                                         .arg(l.x2, 0, 'f', 1)
                                         .arg(l.y2, 0, 'f', 1);
                    break;
                }
        }
    }
    return difetti;
}

} // namespace pagine
