#pragma once
// Drawing a document page at the company's print origin, and the pieces the
// plain-paper layouts share: the company logo and the company heading.
#include "Layout.h"
#include <QImage>
#include <optional>

namespace docprint {

class Foglio {
public:
    explicit Foglio(clsTiplex &t);
    void testo(double x, double y, const QString &s);
    // The text kept left of `destra`, the right edge of its box
    // (FunzioniComuni::StampaAdattata); a number (`cifre`) is never cut, it
    // is set smaller down to 4 points.
    void testo(double x, double y, const QString &s, double destra, bool cifre = false);
    // A number right-aligned in `colonne` characters from `x`, printed whole
    // (FunzioniComuni::StampaCifre): smaller when it is longer than its
    // columns or when its characters would begin left of `sinistra`.
    // Returns where its characters begin.
    double cifre(double x, double y, const QString &s, int colonne, std::optional<double> sinistra = std::nullopt);
    // A text from `x` before a number right-aligned in `colonne` characters
    // from `xCifre`: the number whole, the text before its characters,
    // smaller, never cut; the number smaller too where the text would have
    // no room at 6 points (FunzioniComuni::StampaTestoECifre).
    void testoECifre(double x, double y, const QString &testo, double xCifre, const QString &cifre, int colonne);
    // Numbers side by side on a line, each right-aligned in its columns from
    // its X (on the forms the columns of one begin before the end of the one
    // before: their values are short). Each keeps a millimetre from the one
    // before, smaller where it would reach it; not below 6 points while the
    // line has room: it ends further right, or the one before it ends
    // sooner, within `sinistra` (where the first may begin, half a
    // millimetre after it) and `destra` (where the last ends at the latest).
    struct Cifra {
        double x;
        QString testo;
        int colonne;
    };
    void cifreInFila(double y, const QVector<Cifra> &numeri, double sinistra, double destra);
    // Where a text at `x` ends, blanks on its right left out.
    double fine(double x, const QString &s) const;
    // A text kept in its box, from `x`, `y` to `destra`, `fondo`: wrapped,
    // then smaller down to 6 points, then cut (FunzioniComuni::StampaNelRiquadro).
    void nelRiquadro(double x, double y, const QString &s, double destra, double fondo);
    // The document's annotation in the box its layout gives it, from the
    // box's size (the size set before is set again).
    void annotazione(const RiquadroAnnotazione &r, const QString &testo);
    // Whether nelRiquadro prints the whole text in that box.
    bool entra(double x, double y, const QString &s, double destra, double fondo) const;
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
