#pragma once
// Field conventions shared by every data-entry window: reading the texts of
// the fields back into numbers and dates.
#include "variant.h"
#include <QColor>
#include <QDate>
#include <QString>

namespace ModFormattazioneCampi {

// Field colours: the focused field pale yellow (&HC0FFFF), an enabled one
// white, a disabled one the system's button face.
QColor ColoreFocus();
QColor ColoreAbilitato();
QColor ColoreDisabilitato();

// The number a field's text or a stored value stands for: Null and the empty
// text are 0; otherwise the runtime's conversion in Italian notation
// ("1.234,50" is 1234.5); when that fails, the number the text begins with in
// C notation ("12abc" is 12, letters are 0). Never fails.
double ConvertiNumero(const vb::Variant &valore);

// Kinds of default for an empty masked date "__/__/____": the open ends of a
// "from"/"to" range.
enum TipoDataVuota : short { DataOggi = 0, DataInizio = 1, DataFine = 2 };

// The date of a masked date field's text. The empty mask gives today (kind 0),
// 01/01/1900 (1), 31/12/2999 (2) or the date origin 30/12/1899 (any other
// kind). A text that is no date throws dao::DaoError 13 "Tipo non
// corrispondente", the runtime's conversion error.
QDate DataDaTesto(const QString &testo, short tipo);

} // namespace ModFormattazioneCampi
