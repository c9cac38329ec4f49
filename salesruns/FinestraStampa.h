#pragma once
// The print windows of the sales follow-up (statistics, day book): a frame
// of selections beside a column of options, the print and exit buttons, and
// the window's own status bar that shows the progress of the print.
#include "Campi.h"
#include "forms.h"
#include <initializer_list>

class QPushButton;

class FinestraStampa : public forms::Form {
public:
    QPushButton *cmdStampa, *cmdEsci;
    salesruns::BarraStato stbStato;

    virtual void cmdStampa_Click() = 0;
    void cmdEsci_Click() { Unload(); }

protected:
    FinestraStampa(const QString &nome, const QString &titolo);
    // Lays the window out: the selections with the options beside them, the
    // buttons under them, the status bar at the bottom.
    void Disponi(QWidget *selezioni, std::initializer_list<QWidget *> opzioni);
};
