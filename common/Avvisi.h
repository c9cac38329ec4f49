#pragma once
// The two message boxes every window shows the same way: a beep followed by
// a box, and the box of an error the code did not expect, which names the
// engine's error number after the window's own words.
#include "errore.h"
#include "prompter.h"
#include <QString>

namespace FunzioniComuni {

// Beep, then the box with `testo`; the button the user chose.
int Avviso(const QString &testo, int stile = forms::vbExclamation, const QString &titolo = {});

// Beep, then `prefisso` followed by the error number ("Errore non gestito.
// Codice: " and 3022). The normal pointer comes back first.
void ErroreNonGestito(const QString &prefisso, int numero, int stile = forms::vbExclamation,
                      const QString &titolo = {});
// The same for the error itself, except an error of a file that another
// station holds, which shows the engine's own text (see AvvisoBlocco).
void ErroreNonGestito(const QString &prefisso, const vb::Errore &errore, int stile = forms::vbExclamation,
                      const QString &titolo = {});

// A write that failed because another station holds the company file
// (3260, 3261, 3211), changed what the write was made from (3197), or was
// refused for a movement of a closed stock year (a posting's
// kErroreEsercizioChiuso, told once the caller's transaction is rolled
// back): the error's text, which names the station, the record or the date,
// in the box (normal pointer, beep, `stile`, `titolo`), and true. Any other
// error: nothing is shown, false. Without an error, the one being handled
// (inside a catch block).
bool AvvisoBlocco(const vb::Errore &errore, const QString &titolo = {}, int stile = forms::vbExclamation);
bool AvvisoBlocco(const QString &titolo = {}, int stile = forms::vbExclamation);

} // namespace FunzioniComuni
