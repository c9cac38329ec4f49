#pragma once
// The hand-over globals: a menu command sets a mode before it opens a window
// that serves several purposes, and a window leaves its outcome for the opener.
#include <QString>

namespace VariabiliGlobali {

inline QString SelezioneStampa;       // "Listini", "Invenduto", "OrdiniData", ...
inline QString OperazioneDiba;        // "Esplosione", "Implosione", "CopiaDiba", "Sostituzione"
inline QString OperazioneArchivi;     // "RICOSTRUISCI MAGAZZINO", "AZZERA MAGAZZINO", ...
inline QString ModalitaGenerazione;   // "FATTURA DIFFERITA", "FATTURA IMPEGNO", "DDT IMPEGNO", ...
inline int AnnullaCaricamento = 0;    // -1: the window's load found nothing to do
inline int RisultatoGenerazione = 0;  // 0: the batch selection produced nothing

} // namespace VariabiliGlobali
