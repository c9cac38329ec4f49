#pragma once
// The system printer as the program's code draws on it directly, for the few
// listings that print without a clsTiplex: a print surface over the same
// page recorder, fonts and destinations as the print engine. Coordinates are
// in the unit of ScaleMode (twips until it is changed, as on the system
// printer), from the top-left corner of the paper. The first drawing starts
// a document; EndDoc delivers it to the printer (the default), the preview,
// a saved print or a PDF file.
//
// Unlike clsTiplex.DrawText, Print neither wraps nor keeps the x of the
// text: a line ends at the left edge (CurrentX 0) one line lower, and Print
// without a line end leaves the position just after the text, on the same
// line. Texts are printed in the printer's opaque background mode until
// ModoSfondo makes them transparent.
#include "surface.h"
#include <QImage>
#include <QString>
#include <optional>

namespace printing {

class Printer {
public:
    enum { Video = 1, Stampante = 2, File = 3, Pdf = 4 };          // destinations of EndDoc
    enum { SfondoTrasparente = 1, SfondoOpaco = 2 };                // background modes

    Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Units and position.
    long ScaleMode() const { return scaleMode_; }
    void setScaleMode(long v);
    double CurrentX() const;
    void setCurrentX(double v);
    double CurrentY() const;
    void setCurrentY(double v);

    // Fonts: any name (one that is not installed prints with the closest font).
    QString FontName() const { return superficie_.font().name; }
    void setFontName(const QString &v) { superficie_.setFontName(v); }
    double FontSize() const { return superficie_.font().size; }
    void setFontSize(double v) { superficie_.setFontSize(v); }
    bool FontBold() const { return superficie_.font().bold; }
    void setFontBold(bool v) { superficie_.setFontBold(v); }
    bool FontItalic() const { return superficie_.font().italic; }
    void setFontItalic(bool v) { superficie_.setFontItalic(v); }
    // The printer's font list, as the system has the fonts installed.
    int FontCount() const;
    QString Fonts(int indice) const;

    // Text.
    void Print(const QString &testo = {}, bool aCapo = true);
    double TextWidth(const QString &testo) const;
    double TextHeight(const QString &testo) const;
    // The background mode of the texts: 1 transparent, 2 opaque.
    int ModoSfondo() const { return superficie_.textOpaque() ? SfondoOpaco : SfondoTrasparente; }
    void setModoSfondo(int modo) { superficie_.setTextOpaque(modo != SfondoTrasparente); }

    // Drawing. Colours are &HBBGGRR.
    double DrawWidth() const;                                       // pixels
    void setDrawWidth(double pixel);
    long DrawStyle() const { return long(superficie_.pen().style); }
    void setDrawStyle(long v);
    long FillStyle() const { return superficie_.fillSolid() ? 0 : 1; }
    void setFillStyle(long v);
    long FillColor() const;
    void setFillColor(long colore);
    long ForeColor() const;
    void setForeColor(long colore);
    // A line; with `tipo` "B" a box, "BF" a box filled with `colore` (or the
    // fill colour). `colore` is the line's colour for a line or a box.
    void Line(double x1, double y1, double x2, double y2, std::optional<long> colore = {}, const QString &tipo = {});
    void Circle(double x, double y, double raggio, std::optional<long> colore = {});
    void PaintPicture(const QImage &immagine, double x, double y, std::optional<double> larghezza = {},
                      std::optional<double> altezza = {});

    // Paper and printer.
    long Orientation() const { return long(superficie_.orientation()); }
    void setOrientation(long v);
    double Width() const;                                           // twips, as the paper lies
    double Height() const;
    int Copies() const { return copies_; }
    void setCopies(int v) { copies_ = v < 1 ? 1 : v; }
    QString DeviceName() const;
    QString Port() const;
    int Page() const { return superficie_.currentPage(); }

    // Document.
    void NewPage();
    void KillDoc();
    // Ends the document and delivers it to the destination; a printer or a
    // file that fails raises ErroreStampa (482, 75).
    void EndDoc();
    int Destinazione() const { return destinazione_; }
    void setDestinazione(int v) { destinazione_ = v; }
    QString FileName() const { return fileName_; }                  // of a saved print or a PDF
    void setFileName(const QString &v) { fileName_ = v; }

    const printer::Document &Documento() const { return superficie_.document(); }
    printer::Surface &Superficie() { return superficie_; }

private:
    double mm(double valore) const;                                 // from the current unit
    double unita(double millimetri) const;                          // to the current unit

    printer::Surface superficie_;
    long scaleMode_ = 1;
    QString unita_ = QStringLiteral("twip");
    int copies_ = 1;
    int destinazione_ = Stampante;
    QString fileName_;
};

// The program's system printer.
Printer &StampanteDiSistema();

} // namespace printing
