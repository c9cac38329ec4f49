#pragma once
// The texts the registry windows and their listings show, each named once.
// Texts that differ by a blank, a stop or an exclamation mark stay apart:
// each window's declaration picks the ones it shows. The texts every record
// window shares are the common library's (common/Testi.h).
namespace registries::Testi {

// --- The buttons of the registry windows: tooltip and status-bar hint
inline constexpr char kSuggerimentoPre[] = "Al record precedente";
inline constexpr char kSuggerimentoSuc[] = "Al record successivo";
inline constexpr char kSuggerimentoRipristina[] = "Annulla le variazioni eseguite";
inline constexpr char kSuggerimentoNuovo[] = "Salva e pulisce la maschera";
inline constexpr char kSuggerimentoCancella[] = "Cancella il record";
inline constexpr char kSuggerimentoStampa[] = "Apre la finestra di stampa";
inline constexpr char kStatoNuovo[] = " Salvare i dati digitati e ripulire la videata";
inline constexpr char kStatoCancella[] = " Cancellare il record";
inline constexpr char kStatoRipristina[] = " Cancellare le variazioni appena effettuate";

// --- Questions
inline constexpr char kCancellazione[] = "Cancellazione dei dati dall'archivio.";
inline constexpr char kVuoiCancellare[] = "Vuoi cancellare?";
inline constexpr char kVuoiRipristinare[] = "Vuoi ripristinare?";

// --- Errors of load, save, restore and delete
inline constexpr char kErroreNonGestito[] = "Errore non gestito";
inline constexpr char kErroreCodiceAttaccato[] = "Errore non gestito. Codice:";
inline constexpr char kErroreCancellazione[] = "Errore in fase di cancellazione.";
// A record holding values its fields cannot hold: its key and the fields follow.
inline constexpr char kValoriNonValidi[] = "Valori non validi nel record ";
inline constexpr char kValoriNonValidiVuoti[] = "I campi sono mostrati vuoti: salvando il record, riceveranno i valori digitati.";

// --- A code still in use: the archive's name and "!" follow
inline constexpr char kCodiceUtilizzato[] = "Non e' possibile cancellare il codice: e' utilizzato nell'archivio ";

// --- Listings
inline constexpr char kNessunDatoTabellaVuota[] = "Nessun dato da stampare.";
inline constexpr char kNessunDatoTabellaVuotaEsclamativo[] = "Nessun dato da stampare!";
inline constexpr char kNessunDatoStampato[] = "Nessun dato da stampare";
inline constexpr char kErroreStampante[] = "Errore sulla stampante!";

// --- Nations
inline constexpr char kAreaItaliana[] = "Italiana";
inline constexpr char kAreaComunitaria[] = "Comunitaria";
inline constexpr char kAreaExtraComunitaria[] = "Extra-comunitaria";
inline constexpr char kAreaExtracomunitariaListato[] = "Extracomunitaria";

} // namespace registries::Testi
