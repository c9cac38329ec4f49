#pragma once
// The print surface: records a document page by page in millimetres. It
// keeps a print position, a font, a pen and a fill, the paper and its
// margins; text output wraps at the right margin and moves the position to
// the next line. Drawing with no document open starts one. Text is placed
// where it is asked, margins or not; nothing breaks a page by itself.
#include "document.h"
#include <optional>

namespace printer {

// Paper, orientation and margins (millimetres) of a surface, as the page
// and printer set-up dialogs edit them.
struct PageSettings {
    QSizeF paper{210, 297};                   // portrait: width <= height
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 3, marginTop = 3, marginRight = 3, marginBottom = 3;

    QSizeF pageSize() const { return orientation == Orientation::Landscape ? paper.transposed() : paper; }
};

class Surface {
public:
    // Document.
    void startDoc();                          // discards what was recorded; page 1 is open
    void newPage();
    void endDoc();                            // closes the document; its pages stay
    void killDoc();                           // discards the document
    // A place in the open document (the page being drawn and what it holds),
    // and the way back to it: a shared job drops one caller's pages and
    // items without losing what others drew before the mark.
    struct Mark { int page = 0; size_t items = 0; size_t pictures = 0; };
    Mark mark() const;
    void rollBack(const Mark &m);
    bool isOpen() const { return open_; }
    int currentPage() const { return open_ || !doc_.isEmpty() ? current_ + 1 : 0; }
    int pageCount() const { return doc_.pageCount(); }
    const Document &document() const { return doc_; }
    void setDocument(Document d);             // a loaded document, closed

    // Paper. A change applies to the page being drawn while it is still empty,
    // and to every page started afterwards.
    const PageSettings &settings() const { return settings_; }
    void setSettings(const PageSettings &s);
    void setPaperSize(const QSizeF &portraitMm);
    void setOrientation(Orientation o);
    Orientation orientation() const { return settings_.orientation; }
    QSizeF pageSize() const { return settings_.pageSize(); }

    double marginLeft() const { return settings_.marginLeft; }
    double marginTop() const { return settings_.marginTop; }
    double marginRight() const { return settings_.marginRight; }
    double marginBottom() const { return settings_.marginBottom; }
    void setMarginLeft(double mm) { settings_.marginLeft = mm; }
    void setMarginTop(double mm) { settings_.marginTop = mm; }
    void setMarginRight(double mm) { settings_.marginRight = mm; }
    void setMarginBottom(double mm) { settings_.marginBottom = mm; }

    // Print position.
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double mm) { x_ = mm; }
    void setCurrentY(double mm) { y_ = mm; }

    // Font and colours.
    const Font &font() const { return font_; }
    void setFont(const Font &f)
    {
        font_ = f;
        setFontSize(f.size);
    }
    void setFontName(const QString &name) { font_.name = name; }
    void setFontSize(double points) { font_.size = qBound(0.0, points, kMaxFontPoints); }
    void setFontBold(bool b) { font_.bold = b; }
    void setFontItalic(bool i) { font_.italic = i; }
    QRgb textColor() const { return textColor_; }
    void setTextColor(QRgb c) { textColor_ = c; }
    // Texts painted over a white line box (a printer's opaque background
    // mode) or over what lies below (transparent, the default).
    bool textOpaque() const { return textOpaque_; }
    void setTextOpaque(bool opaque) { textOpaque_ = opaque; }

    const Pen &pen() const { return pen_; }
    void setPenWidth(double mm) { pen_.width = qBound(0.0, mm, kMaxPenMm); }
    void setPenStyle(PenStyle s) { pen_.style = s; }
    void setPenColor(QRgb c) { pen_.color = c; }
    bool fillSolid() const { return fillSolid_; }
    void setFillSolid(bool solid) { fillSolid_ = solid; }
    QRgb fillColor() const { return fillColor_; }
    void setFillColor(QRgb c) { fillColor_ = c; }

    // Output.
    // Prints the text at the position, wrapping at the right margin onto
    // lines that start at the same x; "\r\n", "\r" and "\n" break lines.
    // Afterwards the position is one line below the last line, at the x
    // where the text began. An empty text only moves one line down.
    void text(const QString &text);
    // One line at the position, as it is (no wrapping, no line break); the
    // position does not move.
    void textLine(const QString &line);
    // The distance of consecutive lines, as a factor of the font's own line
    // height (1 unless a report brings its lines closer to fit its page).
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double factor) { lineSpacing_ = factor > 0 ? factor : 1; }
    double lineAdvance() const;               // millimetres, in the current font
    // Millimetres from the print position down to the bottom of the paper
    // of the page being drawn.
    double spaceBelow() const;
    // Whether `lines` more lines of the current font, from the print
    // position down, end on that paper.
    bool linesFit(int lines) const;
    // A line, box or picture past the position limits (kMaxPaperMm each way)
    // is recorded as its part within them, all a paper shows of it: the
    // saved print of it loads again. Nothing is recorded of one wholly past.
    void line(double x1, double y1, double x2, double y2);
    void rectangle(double x1, double y1, double x2, double y2);     // corners in any order
    void circle(double cx, double cy, double radius);
    // A picture with its top-left corner at (x, y); an omitted (or not
    // positive) width or height is the picture's own.
    void picture(const QImage &image, double x, double y, std::optional<double> width = {},
                 std::optional<double> height = {});

    // The lines `text` is cut into at a given width (millimetres) in a font.
    static QStringList wrap(const QString &text, const Font &f, double widthMm);

private:
    Page &page();
    void ensureOpen();

    Document doc_;
    bool open_ = false;
    int current_ = 0;
    PageSettings settings_;
    double x_ = 0, y_ = 0;
    Font font_;
    QRgb textColor_ = qRgb(0, 0, 0);
    bool textOpaque_ = false;
    double lineSpacing_ = 1;
    Pen pen_;
    bool fillSolid_ = false;
    QRgb fillColor_ = qRgb(0, 0, 0);
};

} // namespace printer
