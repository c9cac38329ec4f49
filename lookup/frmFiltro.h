#pragma once
// The article filter dialog: code, description, group, sub-group, product
// line and supplier of the articles (or bills of materials) to list, and
// whether obsolete ones are included. The bill-of-materials lookup shows the
// button that lists every article, not only those that head a bill. The
// values are left in the members, written only when the user confirms.
#include "DialogoFiltri.h"
#include "Ricerche.h"

class frmFiltro : public DialogoFiltri, public modRicerca::FiltriArticoli {
public:
    frmFiltro();

    QLineEdit *txtCodiceArticolo;
    QLineEdit *txtDescrizioneArticolo;
    QLineEdit *txtCodiceGruppo;
    QLineEdit *txtCodiceSottogruppo;
    QLineEdit *txtCodiceLinea;
    QLineEdit *txtCodiceFornitore;
    QCheckBox *chkIncludiObsoleti;
    QPushButton *cmdIncludiNonCodificati;

    // The text typed in the calling field, into the code.
    void setFiltroIniziale(const QString &CodiceInTmp);
    void cmdOk_Click() override;
    void cmdIncludiNonCodificati_Click();

protected:
    void Form_Load() override;

private:
    void conferma(bool ancheNonCodificati);
};
