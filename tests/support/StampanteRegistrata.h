#pragma once
// The system's printers replaced, while an object of this kind lives, by one
// that keeps every document it is given, for the tests of prints.
#include "printservice.h"
#include <QVector>

class StampanteRegistrata : public printer::PrintService {
public:
    StampanteRegistrata() : precedente_(printer::setPrintService(this)) {}
    ~StampanteRegistrata() override { printer::setPrintService(precedente_); }
    StampanteRegistrata(const StampanteRegistrata &) = delete;
    StampanteRegistrata &operator=(const StampanteRegistrata &) = delete;

    QVector<printer::Document> stampe;

    QString printerName() override { return QStringLiteral("Prova"); }
    QString printerPort() override { return QStringLiteral("prova"); }
    bool printerSetup(QWidget *, printer::PageSettings &) override { return false; }
    bool pageSetup(QWidget *, printer::PageSettings &) override { return false; }
    Result print(const printer::Document &doc, int, int, bool, QWidget *) override
    {
        stampe << doc;
        return Result::Printed;
    }

private:
    printer::PrintService *precedente_;
};
