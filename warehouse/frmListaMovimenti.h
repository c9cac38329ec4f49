#pragma once
// "Lista movimenti di magazzino": the rows of "Movimenti Magazzino" that meet
// the filter (ListaMovimenti.h), one line each in registration-date order.
// The line chosen (Ok or a double click) goes into the calling movement
// window's `codice_movimento_cercato`; Filtra shows the filter dialog again,
// and its Cancel keeps the conditions and the lines already listed.
#include "forms.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmListaMovimenti : public forms::Form {
public:
    frmListaMovimenti();

    void carica_movimenti();
    void cmdOk_Click();
    void cmdFiltra_Click();

    QListWidget *lstRicerca;
    QLabel *lblTestataMovimenti;
    QPushButton *cmdOk, *cmdAnnulla, *cmdFiltra;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;

private:
    void scriviScelta(const QString &linea);
    bool caricata_ = false;
};
