#pragma once
// The 91-character line of a commission line in the editor's list, and the
// line read back by column: 1-10 the date ("__/__/____" for none), 12-25 and
// 27-40 the taxable amount and the commission (the company's amount
// decimals, right-aligned), 42-43 the payment type, 45-49 the maturity
// number (right-aligned, "0" for none), 51-52 "Maturata" and 54-55
// "Stampata" ("Si"/"No"), 57-91 the description.
#include "FunzioniComuniProvvigioni.h"
#include <QString>
#include <optional>

namespace Provvigioni {

inline constexpr char kTestataLista[] = " DATA SCAD.     IMPONIBILE    PROVVIGIONE TP N°EF. MA ST";

// None when the taxable amount, the commission or the maturity number does not
// fit its column even without its thousands separators
// (FunzioniComuni::NumeroEntro): cut, it would be read back as another number.
std::optional<QString> ComponiLinea(const FunzioniComuni::RigaProvvigione &riga);
FunzioniComuni::RigaProvvigione LeggiLinea(const QString &linea);

// An amount right-aligned in 14 with the company's amount decimals (the two
// line totals); a longer one whole.
QString Importo14(vb::Currency importo);

} // namespace Provvigioni
