#pragma once
// The part the production load and the requirements analysis windows share:
// the list of articles to produce and its entry fields (code with its bill
// lookup, quantity, valuation and discharge items), the row commands and the
// double click that brings a row back. Each window adds its header and run.
#include "Produzione.h"
#include "RigaInInserimento.h"
#include "forms.h"
#include <QVector>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QuantitaBox;

namespace bom {

class FinestraProduzione : public forms::Form {
public:
    FinestraProduzione(const QString &nome, const QString &caption, const QString &programma, const QString &intestazione,
                       bool quantitaObbligatoria);

    QGroupBox *Frame2;
    QLabel *lblCodiceArticolo, *lblIntestazione;
    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo;
    QuantitaBox *txtQuantità;
    QComboBox *cmbTipoValorizzazione, *cmbTipoScarico;
    QPushButton *cmdIns, *cmdVar, *cmdCanc, *cmdOk, *cmdEsci;
    QListWidget *lstRighi;

    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();
    void lstRighi_DblClick();
    // The rows of the list.
    QVector<RigaProduzione> Righe() const;
    virtual void cmdOk_Click() = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
    void Init_Combo();
    void Azzera_campi_inserimento();
    // The rows' check before the run: a row typed and not yet in the list
    // goes there first, as Ins (or Var, for a row brought back) would put
    // it. True, the user told, when the list is not ready: that command
    // refused the row, or the list has no row.
    bool ListaNonPronta();
    // A text box with the look every field has on entering and leaving, and its hint.
    static void Suggerimento(QWidget *w, const QString &testo);
    // One text field of the record of `codice` (primary key) in `tabella`;
    // none when there is no such record. Engine errors reach the caller.
    static std::optional<QString> TestoRecord(const QString &tabella, const QString &codice, const QString &campo);
    // The refusal of a code field: the message, the focus back, the text selected.
    void Rifiuta(QLineEdit *campo, const QString &testo, const QString &titolo);

private:
    RigaProduzione rigaInserita() const;
    void txtCodiceArticolo_LostFocus();
    QString programma_;
    bool quantitaObbligatoria_;
    FunzioniComuni::RigaInInserimento rigaInInserimento_;
};

} // namespace bom
