#pragma once
// The original language's runtime functions that the system's code and its
// SQL statements lean on, with the Italian conventions whatever the machine's
// locale: a point between thousands, a comma before decimals, dd/mm/yyyy.
#include "variant.h"
#include <QString>

namespace vb {

// Variant is the runtime's value type (variant.h).

// Format(value, mask), as an Italian machine shows it.
// - Number masks in picture syntax: "0" a mandatory digit, "#" an optional
//   one, "," between placeholders groups thousands (commas right before the
//   decimal point or at the end divide by 1000 each), "." the decimal point,
//   "%" multiplies by 100; other characters, "quoted" texts and \x are shown
//   as they stand. The text uses "." between thousands and "," before the
//   decimals; a mask ending in "." keeps the comma ("0." gives "5,"). The
//   value is rounded to the mask's decimals, halves away from zero, on its
//   decimal digits (15 significant ones for a double, so 2.675 gives "2,68").
//   A negative value gets a leading "-", unless it rounds to zero.
// - Up to four sections "positive;negative;zero;Null": the negative section
//   shows the value without its sign; an empty section falls back on the first.
// - Date masks: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (m/mm after h or
//   before s are minutes), y yy yyyy, q, w, ww, h hh, n nn, s ss, c, ttttt,
//   AM/PM, A/P; "/" and ":" are the Italian separators; names are Italian
//   ("lun", "lunedì", "gen", "gennaio").
// - Named formats: "General Number", "Currency", "Fixed", "Standard",
//   "Percent", "Scientific", "Yes/No", "True/False", "On/Off", "General Date",
//   "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time",
//   "Short Time".
// An empty mask gives the value's own text. Null gives the empty text (or the
// fourth section). A value that does not fit the mask (a text that is no
// number under a number mask, no date under a date mask) comes back as it is;
// so does the empty text. Text masks ("@", "&", "<", ">") are not offered.
QString Format(const Variant &value, const QString &mask = {});
// Format without its shortcut for numbers under masks of placeholders,
// commas and a point alone: the general reading of every mask, which the
// shortcut gives the same text as.
QString FormatGeneral(const Variant &value, const QString &mask = {});

// Val: the leading number of a text in C notation: blanks, tabs and line
// feeds are skipped everywhere, "." is the decimal point, an exponent E or D
// is read, "&H" and "&O" prefixes read hexadecimal and octal; 0 when the text
// does not begin with a number.
double Val(const QString &text);
// Str: a number as text with "." decimal and a leading blank when not
// negative; no zero before the point (" .5"); E notation past 15 digits.
QString Str(double value);
// Italian dates ("31/12/2024", "31/12/24", "31-12-2024", "31.12.2024",
// "31/12" of the current year, "31 dicembre 2024", "2024-12-31"), with an
// optional time ("14:30", "14.30.05"), or a time alone. Two-digit years
// 00-29 are 20xx, 30-99 19xx.
bool IsDate(const Variant &value);
QDateTime CDate(const Variant &value);   // invalid when not a date
// A number in Italian notation ("1.234,5", "1234,5") or in C notation ("1234.5").
bool IsNumeric(const Variant &value);
// The runtime's conversion of a value to a double (CDbl): numbers as they
// are, True -1, a date its day count, a text as IsNumeric reads it ("1.234"
// is one thousand two hundred and thirty-four), Empty 0. False, leaving
// `out` untouched, for Null, binary data and a text that is no number.
bool TryCDbl(const Variant &value, double &out);

} // namespace vb
