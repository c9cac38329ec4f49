#pragma once
// The listing of the customer and supplier banks with their agencies, for a
// range of bank codes compared by their numeric value, with the print date
// the user chooses.
#include "Listato.h"
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmStampaBanche : public forms::Form {
public:
    frmStampaBanche();

    QLineEdit *txtDataStampa, *txtDaCodice, *txtACodice;
    QLabel *stbStato;
    QPushButton *cmdStampa, *cmdEsci;

    void cmdStampa_Click();

    // The listing of "Banche clienti" from bank `da` to bank `a` (numeric
    // values; 0 sets no limit), dated `data`; `avanzamento` receives the
    // progress text.
    static registries::Listato ListatoBanche(const QString &data, const QString &da, const QString &a, const QString &titolo,
                                             std::function<void(const QString &)> avanzamento = {});

protected:
    void Form_Load() override;
};
