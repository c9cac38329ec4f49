#pragma once
// Drawing a document page at the company's print origin, and the pieces the
// plain-paper layouts share: the company logo and the company heading.
#include "Layout.h"
#include <QImage>

namespace docprint {

class Foglio {
public:
    explicit Foglio(clsTiplex &t);
    void testo(double x, double y, const QString &s);
    // The text kept left of `destra`, the right edge of its box
    // (FunzioniComuni::AdattaTesto); a number (`cifre`) is never cut, it is
    // set smaller down to 4 points. The size set before is set again
    // afterwards.
    void testo(double x, double y, const QString &s, double destra, bool cifre = false);
    // Where the characters of a text at `x` begin, after the blanks it is
    // right-aligned with, in the current font.
    double inizio(double x, const QString &s) const;
    // Where a text at `x` ends, blanks on its right left out.
    double fine(double x, const QString &s) const;
    // A number right-aligned with blanks in front, whose characters must
    // stay right of `sinistra`: when they would not, the trimmed number is
    // set in a smaller size (down to 4 points, never cut) between
    // `sinistra` and the right end the aligned text has.
    void destra(double x, double y, const QString &s, double sinistra);
    // The text broken at blanks into lines no wider than the box up to
    // `destra`, one line below the other from `y`; the lines that would end
    // below `fondo` are left out.
    void aCapo(double x, double y, const QString &s, double destra, double fondo);
    // A text kept in its box, from `x`, `y` to `destra`, `fondo`: broken at
    // blanks into the lines the box holds in the current size, or in the
    // largest smaller size (down to 6 points) in which it holds them all; at
    // 6 points the lines the box does not hold are left out. The size set
    // before is set again afterwards.
    void nelRiquadro(double x, double y, const QString &s, double destra, double fondo);
    void font(const QString &nome, float size, bool bold);
    void size(float s) { t_.setFontSize(s); }
    void bold(bool b) { t_.setFontBold(b); }
    void linea(double x1, double y1, double x2, double y2);
    void riquadro(double x1, double y1, double x2, double y2);
    void tinta(double x1, double y1, double x2, double y2, long colore);
    void figura(const QImage &img, double x, double y, double w, double h);
    clsTiplex &t_;

private:
    double ox_ = 0, oy_ = 0;
};

inline const QString kCourier = QStringLiteral("Courier New");

// The company logo at (3, 5) when the heading option is 2: its own size, or
// `scala` x "X logo" by `scala` x "Y logo" when "Adatta dimesione logo" is
// set. A company without a logo file gets none.
void DisegnaLogo(Foglio &f, const DatiAzienda &a, double scala);

// The company heading of the plain-paper layouts (name at (4, 10) in size 12,
// representative, address, `localita` at (4, 20), VAT number, tax code,
// telephone, fax, notes), bold. A missing parameters record is an error of
// the print, as reading its first record is.
void IntestazioneAzienda(Foglio &f, const DatiAzienda &a, const QString &localita);
// "CAP - Citta (Provincia)" as the invoice and order headings print it.
QString LocalitaAzienda(const DatiAzienda &a);

} // namespace docprint
