// The maturities of an invoice and its printed flag: the schedule text, the
// first print's maturities and commissions, the flag. The saving of
// documents brings them; until then the schedule text is left as it is and
// a first print writes nothing.
#include "frmDocumentiVendita.h"

void frmDocumentiVendita::Calcola_Scadenze() {}
bool frmDocumentiVendita::Genera_Scadenziario() { return true; }
void frmDocumentiVendita::Aggiorna_Stampata() {}
