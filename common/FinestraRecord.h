#pragma once
// What every window that edits a record shares: the panel of buttons at the
// top (pnlControlli), the fields below it (inside the scrolling panel
// vsSfondo in the larger windows, scrolling in any window shorter than
// they are), the table of its fields, the modified
// flag and the Yes/No/Cancel question on closing, and the program title the
// main window shows while the window is active.
//
// The windows of one record without a key (FinestraRecordUnico) and the
// registry windows of a key (registries/FinestraRegistro) are built on it.
#include "Campo.h"
#include "ModFormattazioneCampiFinestre.h"
#include "forms.h"
#include "membri.h"
#include <functional>

class QFrame;
class QGridLayout;
class QPushButton;
class QScrollArea;

class FinestraRecord : public forms::Form, public forms::Registrabile {
public:
    bool Modificato() const override { return modificato_; }
    void setModificato(bool m) override { modificato_ = m; }
    // The mandatory rows of the field table, in order: the first empty one
    // gives a beep, its message (exclamation icon, the caption as title) and
    // the focus, and false.
    bool Verifica_campi_obbligatori() override;

    const FunzioniComuni::TabellaCampi &Campi() const { return campi_; }
    // The save of the save-and-clear button: the mandatory fields checked, then
    // the save under the hourglass. False (the pointer normal again, the user
    // told) when either fails; true with the hourglass still showing.
    bool VerificaESalva();

    QFrame *pnlControlli;
    QScrollArea *vsSfondo = nullptr;

protected:
    // `programma`: the main window's active-program text while this window is
    // active; `pronto`: the status bar's text when it unloads (empty: "Pronto").
    // With `conSfondo` the fields lie in the scrolling panel vsSfondo.
    FinestraRecord(const QString &nome, const QString &caption, const QString &programma, const QString &pronto,
                   bool conSfondo);

    // Where the fields go: the inside of vsSfondo, or the window below the panel.
    QWidget *sfondo() const { return sfondo_; }
    // A button of the panel, in the panel's order, with its tooltip.
    QPushButton *pulsante(const char *nome, const QString &testo, const QString &suggerimento,
                          std::function<void()> click);

    // Takes the field table: the controls the window has not made itself are
    // made (children of `contenitore`, the background when none is given);
    // each bound control that is not a key marks the record modified when it
    // changes, and takes its hint and the focus look on entering and leaving
    // unless the window gave it handlers of its own.
    void ImpostaCampi(const QVector<FunzioniComuni::Campo> &campi, QWidget *contenitore = nullptr);
    // Rows of label and control under one another in a grid of `contenitore`;
    // the labels are named "lbl" and the control's name without its prefix,
    // unless `etichette` names them (in the rows' order).
    // A row marked `accanto` stands on the line of the row before, after its
    // control, with its label before it when it has one (none when it is
    // empty), the line's boxes as wide as what they hold.
    QGridLayout *disponi(QWidget *contenitore, const QVector<const FunzioniComuni::Campo *> &righe,
                         const QStringList &etichette = {});
    // Every text box and numeric entry control of the field table as wide as
    // what it holds (ModFormattazioneCampi::SuMisura), not stretched to its
    // column; a longer text scrolls in a box of `caratteri`.
    void caselleSuMisura(int caratteri = ModFormattazioneCampi::kCaratteriVisibili);

    // Whether closing asks to save: by default when the record was modified.
    virtual bool chiediAllaChiusura() const { return Modificato(); }

    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *e) override;

    bool modificato_ = false;
    FunzioniComuni::TabellaCampi campi_;

private:
    QWidget *sfondo_ = nullptr;
    QString programma_, pronto_;
};
