#pragma once
// The system's printers, behind one replaceable service: the program prints
// through Qt print support, tests put a recorder in its place.
#include "document.h"
#include "surface.h"
#include <QString>

class QWidget;

namespace printer {

class PrintService {
public:
    virtual ~PrintService() = default;

    virtual QString printerName() = 0;
    virtual QString printerPort() = 0;
    // The printer set-up dialog: printer, paper and orientation; the page
    // set-up dialog: paper, orientation and margins. Both edit `settings`
    // and return false when the user cancels.
    virtual bool printerSetup(QWidget *parent, PageSettings &settings) = 0;
    virtual bool pageSetup(QWidget *parent, PageSettings &settings) = 0;

    // Whether the current printer writes a file (the entry of the set-up
    // dialog that prints to a PDF file) rather than paper, and the file it
    // writes next.
    virtual bool printsToFile() { return false; }
    virtual void setOutputFile(const QString &path) { Q_UNUSED(path); }

    enum class Result { Printed, Cancelled, Failed };
    // Pages first..last (1-based; 0 for "to the end") on the current
    // printer, once; with `dialog` the printer dialog is shown first.
    virtual Result print(const Document &doc, int first, int last, bool dialog, QWidget *parent) = 0;
};

// Replaces the service (nullptr restores the system's); returns the previous one.
PrintService *setPrintService(PrintService *s);
PrintService &printService();

} // namespace printer
