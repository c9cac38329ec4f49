#pragma once
// The duplication of a bill of materials: a source bill and a new article
// code. The dialog refuses a new code that already has a bill or is no
// article; the copy itself is DuplicaConDialogo's, for both openers (the
// registry and the tree editor).
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmDuplicaDistinta : public forms::Form {
public:
    frmDuplicaDistinta();

    QLineEdit *txtDaCodiceArticolo, *txtDaDescrizioneArticolo, *txtACodiceArticolo, *txtADescrizioneArticolo;
    QLabel *lblDaCodiceArticolo, *lblACodiceArticolo;
    QPushButton *cmdOk, *cmdAnnulla;

    // Readable by the opener after the dialog closed.
    bool PremutoOk = false;
    QString DistintaPartenza, DistintaDestinazione;

    void txtDaCodiceArticolo_LostFocus();
    void txtACodiceArticolo_LostFocus();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
};

namespace bom {

// Runs the dialog modally and, when confirmed, copies the source bill under
// the new code (FunzioniComuni::DuplicaDistinta). The new code, or empty when
// cancelled, refused (a new code the source's bill reaches: "Impossibile
// inserire come componente una variante della stessa distinta!" under
// `caption`) or failed (a beep and "Errore in fase di duplicazione della
// distinta." under `caption`).
QString DuplicaConDialogo(const QString &caption);

} // namespace bom
