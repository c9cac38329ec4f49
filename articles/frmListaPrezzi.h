#pragma once
// The price picker a row's unit price opens with F4: the standard cost, the
// last purchase cost, the average load cost, the counterparty's last and
// previous price, the article's price in every list. The row chosen, raised
// by the mark-up typed, goes into the calling window's txtPrezzoUnitario (as
// shown: no currency conversion). A new dialog for every F4.
#include "DocumentoVendita.h"
#include "forms.h"

class QLineEdit;
class QPushButton;
namespace articles { class GrigliaRighe; }

class frmListaPrezzi : public forms::Form, public DocumentiVendita::ListaPrezzi {
public:
    frmListaPrezzi();

    // The calling window: its control "txtPrezzoUnitario" receives the price.
    forms::Form *objFormPadre = nullptr;
    void setFormPadre(forms::Form *padre) override { objFormPadre = padre; }

    void CaricaListaPrezzi(const QString &articolo, const QString &tipo, const QString &codice) override;
    void Init_Griglie();
    // Writes a row like the article window's grid; false when the user stops
    // the loading at the question asked every 1000 rows.
    bool Aggiungi_rigo_griglia(const QString &testo, std::optional<int> riga = std::nullopt);
    void cmdOk_Click();

    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtRicarico;
    articles::GrigliaRighe *grdPrezzi;
    QPushButton *cmdOk, *cmdChiudi;

protected:
    void Form_Load() override;
};

namespace articles {

// The calling contract of the picker: a new dialog on the row's article
// (code and description), the counterparty's kind ("C"/"F", the first letter
// counts) and code, shown modally over `chiamante`.
void ApriListaPrezzi(forms::Form &chiamante, const QString &articolo, const QString &descrizione, const QString &tipo,
                     const QString &codice);
// The text of a control that is a text box or a numeric entry control.
void ScriviTestoControllo(QWidget &controllo, const QString &testo);

} // namespace articles
