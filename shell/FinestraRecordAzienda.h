#pragma once
// What the company registry and company parameters windows share: the one
// record of "Tabella Azienda" they edit, the button panel with Save (Enter)
// and Exit (Esc), the scrolling background panel, the modified flag and the
// Yes/No/Cancel question on closing.
#include "dao.h"
#include "forms.h"
#include <functional>

class QFrame;
class QPushButton;
class QScrollArea;

class FinestraRecordAzienda : public forms::Form {
public:
    bool Modificato() const { return modificato_; }
    virtual bool Verifica_campi_obbligatori() = 0;

    QFrame *pnlControlli;
    QPushButton *cmdSalva, *cmdEsci;
    QScrollArea *vsSfondo;

    void cmdSalva_Click();
    void cmdEsci_Click();
    void Form_KeyDown(int &keyCode, int shift) override;

protected:
    // `programma`: the active-program label's text; `pronto`: the status bar's on unloading.
    FinestraRecordAzienda(const QString &nome, const QString &caption, const QString &programma, const QString &pronto);
    // The widget inside the background panel that holds the frames.
    QWidget *sfondo() const { return sfondo_; }
    // Writes the window's fields into the record (stamped); false when the
    // user refused the overwrite or the writing failed, reported with
    // `errore` and the error number under the icon.
    bool scrivi(const std::function<void(dao::Recordset &)> &campi, const QString &errore, int icona);
    virtual bool salva() = 0;

    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *e) override;

    bool modificato_ = false;

private:
    QWidget *sfondo_;
    QString programma_, pronto_;
};
