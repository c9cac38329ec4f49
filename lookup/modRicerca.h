#pragma once
// Routines shared by the lookup methods, the list window and the filter
// dialogs of the lookup server.
#include "variant.h"
#include <QString>

class QWidget;

namespace modRicerca {

// Some character is not one of the digits 0 to 9 (false for an empty text).
bool ContieneNonCifre(const QString &testo);

// A field's value as an amount: Null and the empty text are 0; otherwise the
// number in Italian notation, or failing that the number the text begins
// with in C notation ("12abc" is 12, letters are 0).
vb::Currency ValoreValuta(const vb::Variant &valore);

// The hourglass for the whole program, and back.
void CursoreAttesa();
void CursoreNormale();

// Puts the window in the middle of the screen (a window larger than the
// screen goes above and left of it).
void CentraFinestra(QWidget &finestra);

// Twips, 15 to a pixel, as the window sizes of the lookups are given.
constexpr double TwipPerPixel = 15.0;
// The screen's width in twips.
double LarghezzaSchermo();

} // namespace modRicerca
