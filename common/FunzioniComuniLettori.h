#pragma once
// One-field readers of the company's tables. Each opens its table on
// "PrimaryKey", seeks the trimmed code, reads one field (as display text
// through FormattaCampo or as stored through ValoreCampo) and releases the
// read locks; a missing record is no error but a fixed answer.
#include <QString>

namespace FunzioniComuni {

// --- Currencies ("Valute")

// The decimals of a currency: its "Numero decimali valuta" (0 when empty);
// the company's amount decimals (DecimaliImporti) for an empty code or a
// currency that is not in the table.
int DecimaliValuta(const QString &codiceValuta);

} // namespace FunzioniComuni
