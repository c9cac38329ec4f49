#pragma once
// The exchange-rate history: every currency in a grid, the rates of the date
// typed in txtData in its fourth column. The grid's focus loads the date;
// Save writes its rates, Delete removes them, the step buttons move by a
// calendar day.
#include "FinestraRecord.h"
#include "StoricoCambi.h"
#include <QDate>

class QLineEdit;
class QPushButton;
class QTableWidget;

class frmStoricoCambi : public FinestraRecord {
public:
    frmStoricoCambi();

    QPushButton *cmdPre, *cmdSuc, *cmdRipristina, *cmdNuovo, *cmdCancella;
    QLineEdit *txtData;
    QTableWidget *grdTabella;

    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;
    void Azzera_Campi();
    void Init_Griglie();
    void CaricaValute();
    void azzera_griglie();
    // A key typed in the grid's current cell (rows counted from the heading,
    // 0). The first key that writes in a cell replaces its text, as in any
    // grid; Backspace takes the last character away; the cell's edit ends
    // when another cell is made current, at Enter and when the grid loses
    // the focus. A second decimal comma beeps.
    void KeyPress_Griglie(int &tasto);
    void Localizza_Record();

    void cmdNuovo_Click();
    void cmdCancella_Click();
    void cmdPre_Click() { passo(false); }
    void cmdSuc_Click() { passo(true); }

    // The text of a cell, rows counted from the heading (0).
    QString Testo(int riga, int colonna) const;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void grdTabella_GotFocus();
    void passo(bool avanti);
    // The date typed, or an invalid date for the empty mask or a wrong date.
    QDate dataDigitata() const;
    void tornaAllaData();
    // The rates as the grid shows them, with their currencies.
    QVector<registries::CambioValuta> cambi() const;

    // The row (from 0) whose rate cell is being edited, -1 for none.
    int rigaInModifica_ = -1;
};
