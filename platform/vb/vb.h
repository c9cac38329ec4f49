#pragma once
// The original language's runtime functions that the system's code and its
// SQL statements lean on, with the Italian conventions whatever the machine's
// locale: a point between thousands, a comma before decimals, dd/mm/yyyy.
#include "variant.h"
#include <QString>

namespace vb {

// Variant is the runtime's value type (variant.h).

// Format(value, mask): number masks in picture syntax ("#", "0", "," for
// grouping, "." for the decimal point; halves rounded away from zero; the
// text uses "." between thousands and "," before decimals), date masks
// ("dd/mm/yyyy", "dd/mm/yy", "yyyy", "mm", "hh:nn:ss", ...), named formats
// ("General Number", "Fixed", "Standard", "Short Date", ...). An empty mask
// gives the value's own text. Null gives the empty text. A value that is not
// a number under a number mask comes back unchanged.
QString Format(const Variant &value, const QString &mask = {});

// Val: the leading number of a text in C notation (blanks skipped, "." decimal).
double Val(const QString &text);
// Str: a number as text with "." decimal and a leading blank when not negative.
QString Str(double value);
// Italian dates ("31/12/2024", "31/12/24", "31-12-2024", with an optional time).
bool IsDate(const Variant &value);
QDateTime CDate(const Variant &value);   // invalid when not a date
// A number in Italian notation ("1.234,5") or in C notation ("1234.5").
bool IsNumeric(const Variant &value);

} // namespace vb
