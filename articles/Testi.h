/*
 * Holds the message texts of the article windows as inline constexpr arrays, so the files that
 * include this header share one definition of each text. Several are fragments rather than whole
 * messages: the caller joins them with a carriage return, a number or an error description, so the
 * spaces at their ends matter. The window code turns them into QString as UTF-8 before showing
 * them.
 */
#pragma once
// The texts the article windows show, each named once.
namespace articles::Testi {

// --- Article window
inline constexpr char kCaratteriNonValidi[] = "Inseriti caratteri non validi nel codice articolo.";
inline constexpr char kCodiceObbligatorio[] = "Il codice articolo e' un campo obbligatorio.";
inline constexpr char kDescrizioneObbligatoria[] = "La descrizione articolo e' un campo obbligatorio.";
// The accented letter takes more than one byte in UTF-8, so this text has to be decoded with
// QString::fromUtf8 or the const char pointer constructor; a Latin-1 conversion would garble it.
inline constexpr char kUnitaObbligatoria[] = "L'unità di misura e' un campo obbligatorio.";
inline constexpr char kUnita2Obbligatoria[] = "La seconda unità di misura e' un campo obbligatorio.";
inline constexpr char kIvaObbligatoria[] = "Il codice IVA e' un campo obbligatorio.";
inline constexpr char kIvaInesistente[] = "Codice Iva inesistente.";
inline constexpr char kCodiceNonInArchivio[] = "Codice non in archivio.";
// Differs from the text above in its last sign alone: the supplier check shows this one, the group
// and sub-group checks the one with the full stop.
inline constexpr char kCodiceNonInArchivioEsclamativo[] = "Codice non in archivio!";
inline constexpr char kLineaNonInArchivio[] = "Codice linea non in archivio.";
inline constexpr char kContropartitaNonInArchivio[] = "Codice contropartita non in archivio.";
inline constexpr char kTitoloFornitore[] = "ANAGRAFICA ARTICOLI - Codice fornitore";
// A prefix: the trailing space separates it from the error number that follows it.
inline constexpr char kErroreCodiceErrore[] = "Codice di errore: ";
inline constexpr char kSalvaPerCodiciAgg[] = "Per accedere ai codici aggiuntivi il record deve essere salvato.";
// Shown under the text above, joined to it by a carriage return, as one yes or no question.
inline constexpr char kEseguoSalvataggio[] = "Eseguo il salvataggio?";

// --- Price grid
inline constexpr char kCampoObbligatorio[] = "Campo obbligatorio.";
// Shown for a price list number the registry does not hold, both when the number is left and when
// the price is inserted.
inline constexpr char kCodiceInesistente[] = "Codice inesistente.";
// The price load adds the engine's error number and description on lines of their own below this
// text.
inline constexpr char kErroreNonGestitoPunto[] = "Errore non gestito.";

// --- Price lists
inline constexpr char kNumeroListinoObbligatorio[] = "Il NUMERO DI LISTINO e' un campo obbligatorio.";
inline constexpr char kDescrizioneListinoObbligatoria[] = "La DESCRIZIONE LISTINO e' un campo obbligatorio.";
inline constexpr char kValutaNonInArchivio[] = "Codice valuta non in archivio!";

// --- Product lines
inline constexpr char kCodiceLineaObbligatorio[] = "Il codice linea e' un campo obbligatorio.";
inline constexpr char kDescrizioneLineaObbligatoria[] = "La descrizione linea e' un campo obbligatorio.";

// --- Merchandise groups
inline constexpr char kCodiceGruppoObbligatorio[] = "Il CODICE GRUPPO e' un campo obbligatorio.";
inline constexpr char kDescrizioneGruppoObbligatoria[] = "La DESCRIZIONE GRUPPO e' un campo obbligatorio.";
inline constexpr char kGruppoConSottogruppi[] = "Non e' possibile cancellare un gruppo con sottogruppi!";

// --- Price picker
inline constexpr char kAggiunteOltre[] = "Aggiunte oltre ";
// The leading space here and the trailing one of the text above leave room for a number between
// the two halves.
inline constexpr char kSospendere[] = " voci sospendere la visualizzazione?";
inline constexpr char kTitoloRangeEsteso[] = "Attenzione range di ricerca troppo esteso";

// --- Prices by list
inline constexpr char kArticoloNonInArchivio[] = "CODICE ARTICOLO non in archivio.";
inline constexpr char kPremiF4Articoli[] = "Premi [F4] per l'elenco degli articoli caricati ...";
inline constexpr char kTitoloPrezziArticolo[] = "PREZZI DI LISTINO - Codice articolo";
inline constexpr char kListinoNonInArchivio[] = "Codice non in archivio. Premere F4 per la lista";
inline constexpr char kCancellaRighePrezzi[] = "Attenzione! Tutte le righe prezzi di listino selezionate verranno cancellate.";
inline constexpr char kProcedo[] = "Procedo?";
inline constexpr char kTitoloEliminaPrezzi[] = "PREZZI DI LISTINO - Elimina";

// --- Additional codes
inline constexpr char kAlmenoUnRigo[] = "Inserire almeno un rigo nella tabella";
// A quantity too long for its column of a list line, typed or stored (the
// row's number follows the second text).
inline constexpr char kErroreOverflow[] = "Errore di OVERFLOW!";
inline constexpr char kQuantitaNonMostrabile[] = "Quantità troppo grande per la lista nel rigo ";
inline constexpr char kCampoObbligatorioEsclamativo[] = "Campo obbligatorio!";
inline constexpr char kValoreNonValido[] = "Valore non valido!";
inline constexpr char kValoreDuplicato[] = "Valore duplicato!";
inline constexpr char kArticoloNonTrovato[] = "Articolo non trovato o Archivio vuoto.";
inline constexpr char kCliForNonInArchivio[] = "CODICE CLIENTE/FORN. non in archivio!";

} // namespace articles::Testi
