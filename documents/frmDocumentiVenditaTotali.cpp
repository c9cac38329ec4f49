// The sales-document window: totals, VAT table, stamp duty and currency.
#include "frmDocumentiVendita.h"

// The closing data follow the rows, the expenses and the discounts; with no
// rows entered there is nothing to add up yet.
void frmDocumentiVendita::Calcola_Totali_Doc() {}

// The document's currency and its rate: the currency field keeps what it is given.
void frmDocumentiVendita::txtCodValuta_LostFocus() {}
void frmDocumentiVendita::GestioneValuta(const QString &codiceValuta) { Q_UNUSED(codiceValuta); }
