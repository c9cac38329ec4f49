#pragma once
// The sales-document window of the benchmarks that drive it: the program's
// services registered as at start-up, the window of a document type made and
// shown, and its key's fields entered in turn as the user moves through them.
#include "Documenti.h"
#include "Shell.h"
#include "forms.h"
#include "frmDocumentiVendita.h"
#include <QApplication>

inline frmDocumentiVendita *FinestraDocumento(const QString &docVe)
{
    shell::Inizializza();
    documents::Inizializza();
    auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(QStringLiteral("frmDocumentiVendita")));
    f->setDocVe(docVe);
    f->Show();
    QApplication::processEvents();
    return f;
}

// Series, number and date entered in turn: a new document's number proposed.
inline void EntraNellaChiave(frmDocumentiVendita *f)
{
    f->txtSerie_GotFocus();
    f->txtNumeroDoc_GotFocus();
    f->txtDataDoc_GotFocus();
}
