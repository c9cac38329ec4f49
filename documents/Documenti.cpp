#include "Documenti.h"
#include "forms.h"
#include "frmDocumentiVendita.h"

namespace documents {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmDocumentiVendita"), [] { return new frmDocumentiVendita; });
}

} // namespace documents
