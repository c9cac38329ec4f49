#pragma once
// What the print benchmarks share: a printer that writes the pages to a PDF
// file, and the destination dialog answered "printer" as soon as it shows.
#include "printservice.h"
#include "render.h"
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class StampantePdf : public printer::PrintService {
public:
    QString file;
    QString printerName() override { return QStringLiteral("PDF"); }
    QString printerPort() override { return file; }
    bool printerSetup(QWidget *, printer::PageSettings &) override { return true; }
    bool pageSetup(QWidget *, printer::PageSettings &) override { return true; }
    Result print(const printer::Document &doc, int, int, bool, QWidget *) override
    {
        return printer::writePdf(doc, file) ? Result::Printed : Result::Failed;
    }
};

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
