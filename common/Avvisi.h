#pragma once
// The two message boxes every window shows the same way: a beep followed by
// a box, and the box of an error the code did not expect, which names the
// engine's error number after the window's own words.
#include "prompter.h"
#include <QString>

namespace FunzioniComuni {

// Beep, then the box with `testo`; the button the user chose.
int Avviso(const QString &testo, int stile = forms::vbExclamation, const QString &titolo = {});

// Beep, then `prefisso` followed by the error number ("Errore non gestito.
// Codice: " and 3022). The normal pointer comes back first.
void ErroreNonGestito(const QString &prefisso, int numero, int stile = forms::vbExclamation,
                      const QString &titolo = {});

} // namespace FunzioniComuni
