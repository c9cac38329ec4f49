#pragma once
// What the benchmarks of prints share: the printer that writes the pages to
// a PDF file, the destination dialog answered "printer" as soon as it shows,
// and the heap set up alike for both sides of a comparison.
#include "printservice.h"
#include "render.h"
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <malloc.h>

// The printer: the pages go to a PDF file.
class StampantePdf : public printer::PrintService {
public:
    QString file;
    int pagine = 0;   // of the last document
    QString printerName() override { return QStringLiteral("PDF"); }
    QString printerPort() override { return file; }
    bool printerSetup(QWidget *, printer::PageSettings &) override { return true; }
    bool pageSetup(QWidget *, printer::PageSettings &) override { return true; }
    Result print(const printer::Document &doc, int, int, bool, QWidget *) override
    {
        pagine = doc.pageCount();
        return printer::writePdf(doc, file) ? Result::Printed : Result::Failed;
    }
};

// The destination dialog answered "printer" as soon as it shows.
class AllaStampante : public QObject {
public:
    AllaStampante() { qApp->installEventFilter(this); }
    ~AllaStampante() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmTiplexDestinazioneStampa"))
            QTimer::singleShot(0, o, [w = static_cast<QWidget *>(o)] {
                w->findChild<QRadioButton *>(QStringLiteral("optTipoStampa(0)"))->click();
                w->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
            });
        return false;
    }
};

// Before the QApplication: offscreen unless told otherwise, and the heap
// neither trimmed nor grown a little at a time (a PDF writer's growing
// buffers otherwise cost two to four times more or less depending on what
// was freed before, which hides the work measured). Both sides alike.
inline void PreparaBenchmarkStampa()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
}
