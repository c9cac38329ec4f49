#pragma once
// Renderers of a recorded document: onto any QPainter (the preview), to a
// PNG picture of a page, to a PDF file and to a printer.
#include "document.h"
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace printer {

// Draws page `index` (0-based) with its top-left corner at `originPx`,
// `pxPerMm` device pixels to the millimetre; `grayscale` draws every colour
// as its grey. The paper is not painted.
void renderPage(QPainter &painter, const Document &doc, int index, QPointF originPx, double pxPerMm, bool grayscale = false);

// Page `index` as a picture on white paper at `dpi` dots per inch.
QImage pageImage(const Document &doc, int index, double dpi = 150);
bool savePagePng(const Document &doc, int index, const QString &path, double dpi = 150);

// Pages first..last (1-based, inclusive; 0 for "to the end") onto a paged
// device (QPdfWriter, QPrinter), each page with its own size, the origin at
// the paper's corner; `grayscale` draws every colour as its grey. False when
// the device cannot be painted on.
bool paintPages(QPagedPaintDevice &device, const Document &doc, int first = 1, int last = 0, bool grayscale = false);

// Pages first..last of the document (the whole of it by default) into a PDF
// file, written whole (writeWholeFile): false with `error` set, and a file
// of that name as it was, when it cannot be written whole.
bool writePdf(const Document &doc, const QString &path, QString *error = nullptr, int first = 1, int last = 0,
              bool grayscale = false);

} // namespace printer
