// Draws the pictures the program folder ships: the start-up picture
// LOGOINI.BMP and the main window's backgrounds sfon640.jpg .. sfon1280.jpg.
//   picgen <program folder>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor kNavy(16, 38, 74), kBlue(0, 84, 147), kSky(92, 160, 220), kAmber(242, 169, 0);

// The mark: a stylised kestrel wing over a rising curve.
void drawMark(QPainter &p, const QRectF &r, const QColor &wing, const QColor &curve)
{
    // Shapes below are laid out on a 100 by 100 grid that this scale maps onto r, so a non-square
    // r stretches the mark. The pen scales too: in a 150 pixel square the curve's width of 7
    // becomes 10.5 pixels. The save and restore pair keeps the transform, pen and brush from
    // leaking into the caller's later drawing.
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width() / 100.0, r.height() / 100.0);
    QPainterPath w;
    w.moveTo(8, 62);
    w.cubicTo(30, 20, 62, 8, 94, 10);
    w.cubicTo(70, 22, 56, 36, 50, 58);
    w.cubicTo(40, 52, 24, 54, 8, 62);
    p.setPen(Qt::NoPen);
    p.setBrush(wing);
    p.drawPath(w);
    QPainterPath c;
    c.moveTo(6, 86);
    c.cubicTo(36, 70, 64, 72, 96, 54);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(curve, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(c);
    p.restore();
}

// Draws the two-coloured name on one baseline, measuring both parts together so that alignment
// applies to the whole. Right is tested first, then centre; other alignments start at the left
// edge. The text is not clipped or shrunk to r.
void drawName(QPainter &p, const QRectF &r, int px, const QColor &first, const QColor &second, Qt::Alignment a)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(px);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(f);
    const QString a1 = QStringLiteral("kestro"), a2 = QStringLiteral(" nova");
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(a1 + a2);
    double x = a & Qt::AlignRight ? r.right() - w : a & Qt::AlignHCenter ? r.center().x() - w / 2 : r.left();
    // drawText takes a baseline, not a top edge: with an ascent of 45 and a descent of 11 it sits
    // 17 pixels below the middle of r.
    const double y = r.center().y() + fm.ascent() / 2 - fm.descent() / 2;
    p.setPen(first);
    p.drawText(QPointF(x, y), a1);
    p.setPen(second);
    p.drawText(QPointF(x + fm.horizontalAdvance(a1), y), a2);
}

// The size equals the viewer window's 452 by 433. The viewer scales the picture into 443 by 424 at
// offset 5, so the band starting at 328 here lands near 326 there, above the first label at 336.
QImage startupPicture()
{
    const int W = 452, H = 433;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, kNavy);
    g.setColorAt(0.75, kBlue);
    g.setColorAt(1, kNavy);
    p.fillRect(img.rect(), g);
    QRadialGradient glow(QPointF(W * 0.72, H * 0.18), W * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);
    drawMark(p, QRectF(W / 2.0 - 75, 48, 150, 150), Qt::white, kAmber);
    drawName(p, QRectF(0, 212, W, 60), 50, Qt::white, kSky, Qt::AlignHCenter);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(220, 230, 245));
    p.drawText(QRectF(0, 270, W, 24), Qt::AlignHCenter, QStringLiteral("Gestione aziendale per il commercio e la produzione"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(190, 205, 230));
    p.drawText(QRectF(0, 294, W, 20), Qt::AlignHCenter,
               QStringLiteral("Anagrafiche \u00b7 Magazzino \u00b7 Documenti \u00b7 Scadenze \u00b7 Distinte basi"));
    // The dark band on which the viewer writes version, owner and VAT number.
    p.fillRect(QRect(0, 328, W, H - 328), Qt::black);
    // Painted after the black band because it covers that band's top three rows.
    p.fillRect(QRect(0, 328, W, 3), kAmber);
    p.end();
    return img;
}

QImage background(int W, int H)
{
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, W, H);
    g.setColorAt(0, QColor(236, 241, 247));
    g.setColorAt(1, QColor(200, 214, 232));
    p.fillRect(img.rect(), g);
    // Soft diagonal bands.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        QPainterPath band;
        // Each band is 0.05 W wide and leans right by 0.40 W on its way up. The last starts at
        // 0.90 W and leaves through the right edge, where the image clips it.
        const double x = W * (0.35 + i * 0.11);
        band.moveTo(x, H);
        band.lineTo(x + W * 0.05, H);
        band.lineTo(x + W * 0.45, 0);
        band.lineTo(x + W * 0.40, 0);
        band.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 28 + i * 4));
        p.drawPath(band);
    }
    // Offsets and text size follow the width alone, with 1024 as the unit: at 640, s is 0.625 and
    // the 54 pixel text becomes 33 after truncation.
    const double s = W / 1024.0;
    drawMark(p, QRectF(W - 420 * s, H - 230 * s, 120 * s, 120 * s), QColor(0, 84, 147, 70), QColor(242, 169, 0, 90));
    drawName(p, QRectF(0, H - 110 * s, W - 40 * s, 70 * s), int(54 * s), QColor(16, 38, 74, 70), QColor(0, 84, 147, 70),
             Qt::AlignRight);
    p.end();
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QGuiApplication constructor, which picks the platform plugin; offscreen
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen <program folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool ok = startupPicture().save(out + QStringLiteral("LOGOINI.BMP"), "BMP");
    const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    // save() stands left of && so that the remaining sizes are still written after one fails. Only
    // the width goes into the name.
    for (const auto &s : sizes)
        ok = background(s[0], s[1]).save(out + QStringLiteral("sfon%1.jpg").arg(s[0]), "JPG", 88) && ok;
    if (!ok) {
        std::fprintf(stderr, "picgen: cannot write the pictures\n");
        return 1;
    }
    return 0;
}
