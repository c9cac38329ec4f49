#pragma once
// Amounts in Italian words, as paper bills print them.
#include "variant.h"
#include <QString>

namespace FunzioniComuni {

// The amount in upper-case words, its decimals (up to eight, trailing zeros
// dropped) as a fraction: 1234.56 gives "MILLEDUECENTOTRENTAQUATTRO e
// CINQUANTASEI CENTESIMI", 12.5 "DODICI e CINQUE DECIMI", 0.1 "ZERO e UN
// DECIMO". A zero integer part reads "ZERO", a negative amount begins with
// "MENO ", and every integer digit is read (thousands of billions as
// "MILLEMILIARDI"). Null gives the empty text.
QString ImportoInLettere(const vb::Variant &importo);
// A string of digits in lower-case words, without decimals ("21" gives
// "ventuno"); a leading "-" reads "meno ", any other character counts as a
// zero digit; the empty text gives the empty text.
QString ImportoInLettereIntero(const QString &cifre);

} // namespace FunzioniComuni
