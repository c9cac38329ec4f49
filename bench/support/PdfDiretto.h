#pragma once
// The raw side of a print benchmark: the same lines and boxes drawn with
// QPainter straight into a PDF (1200 dpi, A4, no margins), placed in
// millimetres with the 7 mm left offset the print engine's pages have.
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

class PdfDiretto {
public:
    static constexpr double mm = 1200 / 25.4;

    PdfDiretto(const QString &file, QPageLayout::Orientation orientamento) : w_(file)
    {
        w_.setResolution(1200);
        w_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientamento, QMarginsF()));
        p_.begin(&w_);
    }
    // A page: the first one is open already; later ones are added.
    void NuovaPagina()
    {
        if (pagine++)
            w_.newPage();
    }
    // One line of text at x (mm from the offset), the cursor then one line lower.
    void Testo(const QFont &f, double x, const QString &t)
    {
        p_.setFont(f);
        const QFontMetricsF m(f, &w_);
        p_.drawText(QPointF((7 + x) * mm, y + m.ascent()), t);
        y += m.height();
    }
    // A box in millimetres with the engine's pen width (pixels of 15 twips).
    void Riquadro(double x, double yMm, double larghezza, double altezza, double penna)
    {
        p_.setPen(QPen(Qt::black, penna * 15 / 56.7 * mm));
        p_.drawRect(QRectF((7 + x) * mm, yMm * mm, larghezza * mm, altezza * mm));
    }
    void A(double yMm) { y = yMm * mm; }
    double Interlinea(const QFont &f) { return QFontMetricsF(f, &w_).height(); }
    // The listings' three fonts: Liberation Mono 10, bold 10, and the bold title.
    struct Caratteri {
        QFont corpo, grassetto, titolo;
    };
    static Caratteri CaratteriListato(double puntiTitolo)
    {
        Caratteri c{QFont(QStringLiteral("Liberation Mono")), {}, {}};
        c.corpo.setPointSizeF(10);
        c.grassetto = c.corpo;
        c.grassetto.setBold(true);
        c.titolo = c.grassetto;
        c.titolo.setPointSizeF(puntiTitolo);
        return c;
    }
    void Fine() { p_.end(); }

    double y = 0;     // device units
    int pagine = 0;

private:
    QPdfWriter w_;
    QPainter p_;
};

// The pages of a PDF file as Qt's writer lays them out: one page object each.
inline int PagineDelPdf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int pagine = 0;
    for (const QByteArray &riga : f.readAll().split('\n'))
        pagine += riga == "/Type /Page";
    return pagine;
}
