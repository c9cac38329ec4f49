#pragma once
// The component dialog of the tree editor: adds one row at the end of a
// bill (creating the bill when the article had none) or changes one stored
// row, then asks its opener to rebuild the tree. Modeless, a window of its
// own in front of the main window (not one of its child windows, so that
// closing it hands the front to no other window): it opens in "Codice",
// Enter is OK, Esc and "Annulla" close it whatever the field holds; while it
// is open the opener's row buttons stay disabled. A component that would make a
// loop through the bill, as the bills stand when the save has the file, is
// refused with the code field's message and nothing is written. A stored
// row's quantity the user leaves as shown goes back as stored, however few
// the company's quantity decimals show it with (FunzioniComuni::NumeroDaScrivere).
#include "CampiComponente.h"
#include "FigureMemorizzate.h"
#include "forms.h"
#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;

namespace bom {

// What the dialog asks of the window that opened it.
class PadreComponente {
public:
    virtual ~PadreComponente() = default;
    virtual void RicalcolaStrutturaDiba() = 0;
    // The dialog has closed (OK, Annulla, Esc or its close box): the
    // opener's row buttons enabled again, the opener in front with its
    // tree on the row.
    virtual void ComponenteChiuso() = 0;
};

} // namespace bom

class frmComponenteDiba : public forms::Form {
public:
    frmComponenteDiba();
    ~frmComponenteDiba() override;

    QLineEdit *txtCodiceDistinta, *txtDescrizioneDistinta, *txtRigo;
    std::unique_ptr<bom::CampiComponente> componente;
    QPushButton *cmdOk, *cmdAnnulla;

    // The opener (a window that is also a PadreComponente).
    void setFormPadre(forms::Form *padre);
    // The bill: its description shown, the row the one after its last.
    void setCodiceDiba(const QString &codice);
    void setRigoDiba(int riga);
    bool Localizza_Record();
    bool Salva_Record();
    void Init_Combo();

    void cmdOk_Click();
    void cmdAnnulla_Click() { Unload(); }

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    bom::PadreComponente *padre() const;
    // The quantity to write: as stored while the box shows the stored row's
    // quantity as the load showed it, else as the box shows it.
    double quantita() const;
    QPointer<forms::Form> formPadre_;
    // The stored row's quantity as loaded; none for a new row.
    FunzioniComuni::FigureCaricate caricate_;
};
