#include "printservice.h"
#include "render.h"
#include <QCoreApplication>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace printer {

namespace {

QPageLayout::Orientation qtOrientation(Orientation o)
{
    return o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The program's printer: the one chosen last in a set-up dialog, else the
// system's default; created at its first use.
class SystemPrintService : public PrintService {
public:
    // The printer chosen in the set-up dialog; its entry that prints to a
    // PDF file has no printer name, and shows the dialog's own words for it.
    QString printerName() override
    {
        QPrinter &p = printer();
        if (suFile(p))
            return QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
        return p.printerName();
    }

    // Where the printer prints: the file chosen for the PDF, else the
    // printer's location.
    QString printerPort() override
    {
        QPrinter &p = printer();
        if (suFile(p))
            return QDir::toNativeSeparators(p.outputFileName());
        QPrinterInfo info(p);
        return info.isNull() ? QString() : info.location();
    }

    bool printsToFile() override { return suFile(printer()); }

    void setOutputFile(const QString &path) override
    {
        QPrinter &p = printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
    }

    bool printerSetup(QWidget *parent, PageSettings &s) override
    {
        apply(s);
        QPrintDialog dlg(&printer(), parent);
        dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        read(s);
        return true;
    }

    bool pageSetup(QWidget *parent, PageSettings &s) override
    {
        apply(s);
        QPageSetupDialog dlg(&printer(), parent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        read(s);
        return true;
    }

    Result print(const Document &doc, int first, int last, bool dialog, QWidget *parent) override
    {
        QPrinter &p = printer();
        p.setFullPage(true);
        if (dialog) {
            QPrintDialog dlg(&p, parent);
            dlg.setMinMax(1, doc.pageCount());
            dlg.setFromTo(first, last > 0 ? last : doc.pageCount());
            dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
            if (dlg.exec() != QDialog::Accepted)
                return Result::Cancelled;
            if (p.printRange() == QPrinter::PageRange) {
                first = p.fromPage();
                last = p.toPage();
            }
        }
        // A PDF file is written whole or not at all, which the printer's own
        // file output does not do: it goes on after a write the volume refused.
        if (suFile(p) ? writePdf(doc, p.outputFileName(), nullptr, first, last, p.colorMode() == QPrinter::GrayScale)
                      : paintPages(p, doc, first, last))
            return Result::Printed;
        rinnova();
        return Result::Failed;
    }

private:
    static bool suFile(const QPrinter &p) { return p.outputFormat() == QPrinter::PdfFormat || !p.outputFileName().isEmpty(); }

    QPrinter &printer()
    {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *printer_;
    }

    // A print that failed can leave the printer active, refusing any later
    // change of its file ("Cannot be changed while printer is active") and so
    // every later print: it is replaced by a new one with the same choices.
    void rinnova()
    {
        const QPrinter &vecchia = *printer_;
        auto nuova = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (vecchia.outputFormat() == QPrinter::NativeFormat)
            nuova->setPrinterName(vecchia.printerName());
        nuova->setOutputFormat(vecchia.outputFormat());
        nuova->setOutputFileName(vecchia.outputFileName());
        nuova->setPageLayout(vecchia.pageLayout());
        nuova->setCopyCount(vecchia.copyCount());
        nuova->setColorMode(vecchia.colorMode());
        nuova->setDuplex(vecchia.duplex());
        printer_ = std::move(nuova);
    }

    void apply(const PageSettings &s)
    {
        QPageLayout l(QPageSize(s.paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                      qtOrientation(s.orientation),
                      QMarginsF(s.marginLeft, s.marginTop, s.marginRight, s.marginBottom), QPageLayout::Millimeter);
        l.setMode(QPageLayout::FullPageMode);
        printer().setPageLayout(l);
    }

    void read(PageSettings &s)
    {
        QPageLayout l = printer().pageLayout();
        s.paper = l.pageSize().size(QPageSize::Millimeter);
        s.orientation = l.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
        QMarginsF m = l.margins(QPageLayout::Millimeter);
        s.marginLeft = m.left();
        s.marginTop = m.top();
        s.marginRight = m.right();
        s.marginBottom = m.bottom();
    }

    std::unique_ptr<QPrinter> printer_;
};

PrintService *current = nullptr;

} // namespace

PrintService *setPrintService(PrintService *s)
{
    PrintService *old = current;
    current = s;
    return old;
}

PrintService &printService()
{
    // Kept for the whole run (never destroyed after the application object).
    static auto *system = new SystemPrintService;
    return current ? *current : *system;
}

} // namespace printer
