#pragma once
// The ledger counter-accounts ("Contropartite"): all of them in a grid
// (frmContropartite), one added or changed in a small modal dialog
// (frmContropartita) that writes its row back into the grid of the window
// that opened it, named by FormChiamanteContropartita while it is shown.
#include "dao.h"
#include "forms.h"
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace registries {

// The window the counter-account dialog calls back with the record it is
// saving (the new values still pending).
class ChiamanteContropartita {
public:
    virtual ~ChiamanteContropartita() = default;
    virtual void InserisciRigo(dao::Recordset &rs) = 0;
};

} // namespace registries

// Set just before the dialog is shown, cleared after it closes.
inline registries::ChiamanteContropartita *FormChiamanteContropartita = nullptr;

class frmContropartite : public forms::Form, public registries::ChiamanteContropartita {
public:
    frmContropartite();

    QTableWidget *grdElenco;
    QPushButton *cmdIns, *cmdVar, *cmdCanc, *cmdEsci;

    void ImpostaGriglia();
    void PulisciGriglia();
    void CaricaRecord();
    // Rows are numbered as the grid shows them, the heading being row 0.
    // Without a row the record is appended (into the empty row when it is
    // the only one); false when the user asked to stop at a thousand rows.
    bool Aggiungi_rigo_griglia(dao::Recordset &rs, std::optional<int> riga = std::nullopt);
    void ImpostaPrimoRigo(std::optional<int> riga = std::nullopt);
    void InserisciRigo(dao::Recordset &rs) override;
    // The grid's rows, heading included, and the text of a cell.
    int Righe() const;
    QString Testo(int riga, int colonna) const;

    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void apriDialogo(const std::optional<QString> &codice);
};

class frmContropartita : public forms::Form {
public:
    frmContropartita();

    QLineEdit *txtSottoconto, *txtDescrizione;
    QPushButton *cmdOk, *cmdAnnulla;

    void CaricaRecord(dao::Recordset &rs);
    bool Verifica_campi_obbligatori();
    bool SalvaRecord();

protected:
    void Form_Load() override;
};
