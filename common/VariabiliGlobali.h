#pragma once
// The hand-over globals: a menu command sets a mode before it opens a window
// that serves several purposes, and a window leaves its outcome for the opener.
#include <QDate>
#include <QString>

namespace forms { class Form; }

namespace VariabiliGlobali {

inline QString SelezioneStampa;       // "Listini", "Invenduto", "OrdiniData", ...
inline QString OperazioneDiba;        // "Esplosione", "Implosione", "CopiaDiba", "Sostituzione"
inline QString OperazioneArchivi;     // "RICOSTRUISCI MAGAZZINO", "AZZERA MAGAZZINO", ...
inline QString ModalitaGenerazione;   // "FATTURA DIFFERITA", "FATTURA IMPEGNO", "DDT IMPEGNO", ...
inline int AnnullaCaricamento = 0;    // -1: the window's load found nothing to do
inline int RisultatoGenerazione = 0;  // 0: the batch selection produced nothing

// What the small shared dialogs leave: the sales-document window the notes
// are pasted into, the number of copies of a print (0 until first set), the
// date from which maturities are computed.
inline forms::Form *FormChiamanteNote = nullptr;
inline int CopieStampa = 0;
inline QDate DataDiversaInizio;

// The article window whose accounting data frmDatiContabili shows, while it
// is open.
inline forms::Form *FormChiamanteDatiContabili = nullptr;
// -1 when a caller (a row's price field) presets the article of
// frmPrezziListino; the window puts it back to 0.
inline int PrezziListinoDaChiamante = 0;

// The outcome of the maturity editor (frmEffetto): -1 after a save with OK,
// 0 after Annulla; a window closed otherwise leaves it as it was.
inline int EsitoEffetto = 0;

} // namespace VariabiliGlobali
