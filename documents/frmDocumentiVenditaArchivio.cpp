// The sales-document window: the mandatory fields and the save.
#include "frmDocumentiVendita.h"

bool frmDocumentiVendita::Verifica_campi_obbligatori() { return true; }

// Documents are not stored yet: every caller of the save tells the user that
// nothing was saved and keeps the window on the document.
bool frmDocumentiVendita::Salva_Record() { return false; }
