#pragma once
// The registry filter dialog: code, name, VAT number, telephone, fax, mobile
// and contact of the customers, suppliers, agents or other registries to
// list, and whether obsolete ones are included. The code, the name and the
// VAT number exclude each other. The values are left in the members, written
// only when the user confirms.
#include "DialogoFiltri.h"
#include "Ricerche.h"

class frmFiltriAnagrafiche : public DialogoFiltri, public modRicerca::FiltriAnagrafiche {
public:
    frmFiltriAnagrafiche();

    QLineEdit *txtCodice;
    QLineEdit *txtRagioneSociale;
    QLineEdit *txtPI;
    QLineEdit *txtTelefono;
    QLineEdit *txtFax;
    QLineEdit *txtCellulare;
    QLineEdit *txtContatto;
    QCheckBox *chkIncludiObsoleti;

    // The text typed in the calling field: a name when it holds anything but
    // digits, else a code.
    void setFiltroIniziale(const QString &CodiceInTmp);
    void cmdOk_Click() override;

protected:
    void Form_Load() override;
};
