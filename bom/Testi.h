/*
 * Holds the messages, titles and fragments of messages as constants, so that windows showing the
 * same text share one definition. Being inline, each array is one object for the whole program
 * even though many sources include it. Some texts contain accented letters and must be decoded as
 * UTF-8 when turned into a QString. Texts that begin or end with a blank are pieces to be joined
 * to a value, and the blank is part of the join.
 */
#pragma once
// The texts of the bills of materials and production windows, each named once.
namespace bom::Testi {

inline constexpr char kInserireRigo[] = "Inserire almeno un rigo nella tabella";
inline constexpr char kRigaDistinta[] = "Devi inserire almeno una RIGA DISTINTA";
inline constexpr char kComponenteDistinta[] = "Devi inserire almeno una componente nella distinta.";
inline constexpr char kCodiceDistintaObbligatorio[] = "Il CODICE DISTINTA e' un campo obbligatorio!";
// Differs from the next text only in the final mark; the two are separate messages, so choose by
// the exact wording wanted.
inline constexpr char kCampoObbligatorioPunto[] = "Campo obbligatorio.";
inline constexpr char kCampoObbligatorio[] = "Campo obbligatorio!";
// The accented letter takes two bytes in UTF-8, so the array's size is not the number of
// characters shown.
inline constexpr char kIdUtilizzato[] = "ID già utilizzato.";
inline constexpr char kCodiceNonInArchivio[] = "Codice non in archivio!";
inline constexpr char kNonInArchivio[] = "Non in archivio.";
inline constexpr char kVarianteStessaDistinta[] = "Impossibile inserire come componente una variante della stessa distinta!";
inline constexpr char kArticoloNonInArchivio[] = "Codice articolo non in archivio.";
inline constexpr char kPremiF4Articoli[] = "Premi [F4] per l'elenco degli articoli caricati ...";
inline constexpr char kTitoloCodiceComponente[] = "DISTINTE BASI - Codice componente";
inline constexpr char kTitoloNumeroListino[] = "DISTINTE BASI - Numero listino";
// The closing blank separates the word from what is appended to it.
inline constexpr char kListino[] = "Listino ";
inline constexpr char kListinoNonInArchivio[] = "Codice listino non piu' in archivio!";
inline constexpr char kValoreErrato[] = "VALORE ERRATO!";
// Ends with a blank, unlike the title for the global mark-up, so the two cannot be compared or
// built from each other without minding it.
inline constexpr char kTitoloRicarico[] = "DISTINTE BASI - Percentuale ricarico ";
inline constexpr char kTitoloRicaricoGlobale[] = "DISTINTE BASI - Percentuale ricarico globale";
inline constexpr char kErroreDuplicazione[] = "Errore in fase di duplicazione della distinta.";
inline constexpr char kErroreCancellazione[] = "Errore in fase di cancellazione.";
inline constexpr char kEliminarePadre[] = "Impossibile eliminare il padre.";
// Made to be followed by a value and then by the next fragment, which has a blank on both sides:
// with 3 and ABC the message ends in "rigo 3 dalla distinta ABC".
inline constexpr char kErroreEliminazioneRigo[] = "Errore durante il tentativo di eliminazione del rigo ";
inline constexpr char kDallaDistinta[] = " dalla distinta ";
inline constexpr char kErroreSalvataggioDistinta[] = "Errore durante il salvataggio della distinta.";
inline constexpr char kHaGiaDistinta[] =
    "L'articolo scelto come nuova distinta ha già una distinta base, impossibile continuare.";
inline constexpr char kDestinazioneInesistente[] = "L'articolo di destinazione è inesistente.";
inline constexpr char kErroreArticoli[] = "Errore nell'accesso alla tabella ARTICOLI";
inline constexpr char kErroreAnagraficaArticoli[] = "Errore nell'accesso alla tabella ANAGRAFICA ARTICOLI";
inline constexpr char kCodiceErrore[] = "Codice errore = ";
// The next text differs from this one only by the word "di".
inline constexpr char kErroreNonGestitoVirgola[] = "Errore non gestito, codice: ";
inline constexpr char kErroreDiNonGestito[] = "Errore di non gestito, codice: ";
inline constexpr char kErroreNonGestitoEsclamativo[] = "Errore non gestito!";
// A number too long for its column of a list line.
inline constexpr char kErroreOverflow[] = "Errore di OVERFLOW!";
// Begins with its own separator, so it goes straight after another text.
inline constexpr char kComandoInserimento[] = " - Comando Inserimento";
// Stored numbers too long for their columns of a list line: the rows' keys
// and fields follow the first text.
inline constexpr char kValoriNonMostrati[] = "Valori che la riga non puo' mostrare nel record ";
// A complete sentence, unlike the text above it, which needs the record's data after it.
inline constexpr char kValoriNonMostratiMemorizzati[] =
    "Le colonne sono lasciate vuote: salvando, una riga non variata mantiene i valori memorizzati.";

} // namespace bom::Testi
