/*
 * Turns drawing calls made in the current ScaleMode unit into millimetre calls on superficie_,
 * which records the pages. Lengths go in through mm() and come back through unita(), both resting
 * on unita_, so a new ScaleMode changes how later coordinates are read, not what is already drawn.
 * Print, the drawing methods and NewPage build up one document until EndDoc closes it and hands it
 * to the chosen destination. Destination, file name and copies take effect there, so they must be
 * set before it.
 */
#include "Printer.h"
#include "ColoriMemorizzati.h"
#include "ErroreStampa.h"
#include "SupportoStampa.h"
#include "antformat.h"
#include "fonts.h"
#include "frmTiplexAnteprima.h"
#include "printservice.h"
#include "render.h"
#include <QFontDatabase>

namespace printing {

using namespace supporto;

namespace {

constexpr double kTwipPerMm = 56.7;

QRgb rgbDi(long c) { return FunzioniComuni::ColoreDisegnato(c).rgb(); }
// Red goes in the lowest byte: pure red gives 255, pure blue 255 << 16 = 16711680.
long coloreDi(QRgb c) { return long(qRed(c)) | long(qGreen(c)) << 8 | long(qBlue(c)) << 16; }

QStringList &caratteri()
{
    // Read once, on the first call, so an index keeps its meaning; fonts installed later do not
    // appear.
    static QStringList elenco = QFontDatabase::families();
    return elenco;
}

} // namespace

Printer::Printer()
{
    // The system printer's background mode is opaque.
    superficie_.setTextOpaque(true);
    superficie_.setFont(printer::Font{QStringLiteral("Arial"), 10, false, false});
    superficie_.setMarginLeft(0);
    superficie_.setMarginTop(0);
    superficie_.setMarginRight(0);
    superficie_.setMarginBottom(0);
}

// With unit "cm", 2 becomes 2 * 567 / 56.7 = 20 mm; in twips, 567 becomes 10 mm.
double Printer::mm(double valore) const { return valore * TwipPerUnita(unita_) / kTwipPerMm; }
double Printer::unita(double millimetri) const { return millimetri * kTwipPerMm / TwipPerUnita(unita_); }

void Printer::setScaleMode(long v)
{
    // The number is kept even when TestoUnita does not know it: after 6, a value of 4 is reported
    // back while lengths stay in millimetres.
    scaleMode_ = v;
    if (const auto u = TestoUnita(v))
        unita_ = *u;
}

double Printer::CurrentX() const { return unita(superficie_.currentX()); }
void Printer::setCurrentX(double v) { superficie_.setCurrentX(mm(v)); }
double Printer::CurrentY() const { return unita(superficie_.currentY()); }
void Printer::setCurrentY(double v) { superficie_.setCurrentY(mm(v)); }

int Printer::FontCount() const { return int(caratteri().size()); }
// An index outside the list gives an empty string, since value() checks the range.
QString Printer::Fonts(int indice) const { return caratteri().value(indice); }

void Printer::Print(const QString &testo, bool aCapo)
{
    QString t = testo;
    // The CR LF pairs go first; replacing single CRs before them would turn one line end into two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList righe = t.split(QLatin1Char('\n'));
    const double altezza = superficie_.lineAdvance();
    for (int i = 0; i < righe.size(); ++i) {
        superficie_.textLine(righe[i]);
        // An empty text still splits into one empty line, so a bare Print moves down one line.
        // "a\nb" without aCapo moves down once and stops just after "b".
        if (i + 1 < righe.size() || aCapo) {
            superficie_.setCurrentX(0);
            superficie_.setCurrentY(superficie_.currentY() + altezza);
        } else {
            superficie_.setCurrentX(superficie_.currentX() + printer::textWidthMm(superficie_.font(), righe[i]));
        }
    }
}

double Printer::TextWidth(const QString &testo) const
{
    double largo = 0;
    for (const QString &riga : QString(testo).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')))
        largo = qMax(largo, printer::textWidthMm(superficie_.font(), riga));
    return unita(largo);
}

double Printer::TextHeight(const QString &testo) const
{
    // Line ends plus one: "a\nb" is two lines high, an empty text one.
    const qsizetype righe = QString(testo).replace(QLatin1String("\r\n"), QLatin1String("\n")).count(QLatin1Char('\n')) + 1;
    return unita(righe * printer::lineHeightMm(superficie_.font()));
}

// A pixel is 15 twips whatever the ScaleMode: a width of 2 is stored as 30 / 56.7, about 0.53 mm.
double Printer::DrawWidth() const { return superficie_.pen().width * kTwipPerMm / 15; }
void Printer::setDrawWidth(double pixel) { superficie_.setPenWidth(pixel * 15 / kTwipPerMm); }

// Clamped so that the cast stays within 0 to 6; 9 becomes 6.
void Printer::setDrawStyle(long v) { superficie_.setPenStyle(printer::PenStyle(qBound(0L, v, 6L))); }

void Printer::setFillStyle(long v)
{
    if (v == 0 || v == 1)
        superficie_.setFillSolid(v == 0);
}

long Printer::FillColor() const { return coloreDi(superficie_.fillColor()); }
void Printer::setFillColor(long colore) { superficie_.setFillColor(rgbDi(colore)); }
long Printer::ForeColor() const { return coloreDi(superficie_.pen().color); }

void Printer::setForeColor(long colore)
{
    superficie_.setPenColor(rgbDi(colore));
    superficie_.setTextColor(rgbDi(colore));
}

void Printer::Line(double x1, double y1, double x2, double y2, std::optional<long> colore, const QString &tipo)
{
    // Colour and fill chosen by the arguments hold for this call alone, so the current ones are
    // saved here and put back after drawing.
    const QRgb penna = superficie_.pen().color;
    const bool pieno = superficie_.fillSolid();
    const QRgb riempimento = superficie_.fillColor();
    if (colore)
        superficie_.setPenColor(rgbDi(*colore));
    if (tipo.isEmpty()) {
        superficie_.line(mm(x1), mm(y1), mm(x2), mm(y2));
    } else if (tipo == QLatin1String("B") || tipo == QLatin1String("BF")) {
        if (tipo == QLatin1String("BF")) {
            superficie_.setFillSolid(true);
            if (colore)
                superficie_.setFillColor(rgbDi(*colore));
        }
        superficie_.rectangle(mm(x1), mm(y1), mm(x2), mm(y2));
    }
    // An unknown `tipo` also arrives here: it draws nothing, yet the position still moves.
    superficie_.setPenColor(penna);
    superficie_.setFillSolid(pieno);
    superficie_.setFillColor(riempimento);
    // The position moves to the line's end.
    superficie_.setCurrentX(mm(x2));
    superficie_.setCurrentY(mm(y2));
}

void Printer::Circle(double x, double y, double raggio, std::optional<long> colore)
{
    const QRgb penna = superficie_.pen().color;
    if (colore)
        superficie_.setPenColor(rgbDi(*colore));
    superficie_.circle(mm(x), mm(y), mm(raggio));
    superficie_.setPenColor(penna);
}

void Printer::PaintPicture(const QImage &immagine, double x, double y, std::optional<double> larghezza,
                           std::optional<double> altezza)
{
    // A size left out is passed on as missing, not as 0, which would be a real measure.
    auto inMm = [this](std::optional<double> v) { return v ? std::optional<double>(mm(*v)) : std::nullopt; };
    superficie_.picture(immagine, mm(x), mm(y), inMm(larghezza), inMm(altezza));
}

void Printer::setOrientation(long v)
{
    if (v == 1 || v == 2)
        superficie_.setOrientation(printer::Orientation(v));
}

// Twips regardless of ScaleMode: paper 210 mm wide gives 11907.
double Printer::Width() const { return superficie_.pageSize().width() * kTwipPerMm; }
double Printer::Height() const { return superficie_.pageSize().height() * kTwipPerMm; }
QString Printer::DeviceName() const { return printer::printService().printerName(); }
QString Printer::Port() const { return printer::printService().printerPort(); }

void Printer::NewPage()
{
    superficie_.newPage();
    superficie_.setCurrentX(0);
    superficie_.setCurrentY(0);
}

void Printer::KillDoc()
{
    superficie_.killDoc();
    superficie_.setCurrentX(0);
    superficie_.setCurrentY(0);
}

void Printer::EndDoc()
{
    superficie_.endDoc();
    superficie_.setCurrentX(0);
    superficie_.setCurrentY(0);
    const printer::Document &documento = superficie_.document();
    if (documento.isEmpty())
        return;
    QString errore;
    switch (destinazione_) {
    case Video: {
        frmTiplexAnteprima anteprima;
        anteprima.Superficie().setDocument(documento);
        anteprima.AggiornaControlli();
        anteprima.Mostra();
        break;
    }
    case Stampante:
        // Each copy is a separate print call without the dialog, and any result other than Printed
        // raises the error.
        for (int i = 0; i < copies_; ++i)
            if (printer::printService().print(documento, 1, 0, false, nullptr) != printer::PrintService::Result::Printed)
                SollevaErrore(errStampante);
        break;
    case File:
        if (!printer::saveAnt(documento, fileName_, &errore))
            SollevaErrore(errAccessoFile, errore);
        break;
    case Pdf:
        if (!printer::writePdf(documento, fileName_, &errore))
            SollevaErrore(errAccessoFile, errore);
        break;
    // An unknown destination ends the document without delivering it.
    default:
        break;
    }
}

Printer &StampanteDiSistema()
{
    // Built on first use and shared by its callers, so a font, unit or destination set by one is
    // still there for the next.
    static Printer stampante;
    return stampante;
}

} // namespace printing
