// The sales-document window: row entry.
#include "BoxNumerico.h"
#include "frmDocumentiVendita.h"
#include <QLineEdit>

void frmDocumentiVendita::Azzera_campi_inserimento()
{
    for (QLineEdit *e : {txtCodiceArticolo, txtDescrizioneArticolo, txtDescrizioneArticolo2, txtUnitaMisura,
                         txtCodiceIva, txt1Sconto, txt2Sconto, txtPercProv, txtColli, txtLotto, txtContropartita,
                         txtQtaEvasa, txtEsistenza, txtDisponibilità, txtDataEvasione})
        e->clear();
    for (BoxNumerico *b : std::initializer_list<BoxNumerico *>{txtQuantita, txtPrezzoUnitario, txtImporto})
        b->setText(QString());
}

// Rows are not entered yet: the button that adds them stays off.
void frmDocumentiVendita::cmdIns_Click() {}
