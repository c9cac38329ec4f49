#pragma once
// A window of the one record of a table without a key (the company registry
// and parameters of "Tabella Azienda", the fixed amounts): the record is
// read and stamped as the window loads, Save (Enter) writes it back and Exit
// closes, asking Yes/No/Cancel when the data were changed. A window whose
// Exit is its cancel button (Esc) says so itself.
#include "FinestraRecord.h"
#include "dao.h"

class QPushButton;

class FinestraRecordUnico : public FinestraRecord {
public:
    QPushButton *cmdSalva, *cmdEsci;

    void cmdSalva_Click();
    void cmdEsci_Click();
    bool Salva_Record() override { return salva(); }
    // The field table's rows from the record, stamped; a record that cannot
    // be read leaves Save disabled, so that nothing half read is written back.
    virtual void Localizza_Record();
    // The scrolling panel follows the focus.
    void Form_KeyDown(int &keyCode, int shift) override;

    // The table's first record, when it has one, stamped with the window's
    // handle and then handed to `leggi`. Engine errors reach the caller.
    static void LeggiRecord(const QString &tabella, long hwnd, const std::function<void(dao::Recordset &)> &leggi);
    // The record written through `scrivi` in one transaction: appended when
    // the table is empty, else edited when its stamp, read in the write's
    // transaction, is this window's, or the user agreed to overwrite
    // another's (modRete::ScritturaMarcata: false, nothing written, when the
    // user refuses); stamped and updated. Engine errors reach the caller with
    // the record as it was.
    static bool ScriviRecord(const QString &tabella, long hwnd, const std::function<void(dao::Recordset &)> &scrivi);

protected:
    FinestraRecordUnico(const QString &nome, const QString &caption, const QString &programma, const QString &pronto,
                        const QString &tabella);
    const QString &tabella() const { return tabella_; }
    // Writes the window's fields into the record (stamped); false when the
    // user refused the overwrite or the writing failed, reported with
    // `errore` and the error number under the icon.
    bool scrivi(const std::function<void(dao::Recordset &)> &campi, const QString &errore, int icona);
    // The save of Save and of the closing question: by default the field
    // table's rows, "Errore non gestito. Codice: " on a failure.
    virtual bool salva();

private:
    QString tabella_;
};
