#pragma once
// The texts the common library's windows and services show, each named
// once. Texts that differ by a blank or a stop stay apart.
#include <QString>

namespace FunzioniComuni {
// The line break of the system's messages.
inline const QString CR = QStringLiteral("\r");
}

namespace FunzioniComuni::Testi {

inline constexpr char kDatiModificati[] = "I dati sono stati modificati.";
inline constexpr char kVuoiSalvare[] = "Vuoi salvare?";
inline constexpr char kErroreNonGestitoCodice[] = "Errore non gestito. Codice: ";
inline constexpr char kAttenzione[] = "Attenzione";
inline constexpr char kCausaleMagazzinoNonInArchivio[] = "CODICE CAUSALE DI MAGAZZINO non in archivio!";
inline constexpr char kDataRegistrazioneObbligatoria[] = "La data di registrazione e' un campo obbligatorio.";
// A date field that holds what is no date (part of one typed), at a save.
inline constexpr char kDataNonValida[] = "Data non valida.";

// The maturity generator.
inline constexpr char kProblemiPagamenti[] = "Ho avuto problemi nella consultazione dell'archivio Pagamenti";
inline constexpr char kProblemiGenerazione[] = "Ho avuto problemi nella generazione delle scadenze.";
inline constexpr char kRateInsufficienti[] =
    "Calcolo delle scadenze incompleto, il pagamento deve avere almeno 2 rate!";
inline constexpr char kGenerazioneAutomatica[] = "Generazione automatica scadenze";

// The archives' realignment, refused on a company database that this user
// may not write (the file, or the folder its work copy is made in).
inline QString ArchiviDiSolaLettura(const QString &file)
{
    return QStringLiteral("Archivi di sola lettura per questo utente, l'operazione di riallineamento degli archivi potrà essere "
                          "eseguita da un utente che ha il permesso di scrittura su ")
           + file + QStringLiteral(" e sulla sua cartella.");
}

// A database file of the program folder (a template, the prototype, the
// demonstration company) that does not read whole.
inline QString FileDelProgrammaDanneggiato(const QString &file)
{
    return QStringLiteral("Il file del programma ") + file + QStringLiteral(" e' danneggiato e non puo' essere letto.") + CR
           + QStringLiteral("Installare di nuovo il programma per ripristinare il file.");
}

// The read of the whole company file after the start, stopped by an error
// that is no damage (`motivo`: where, and the error): told once, the read
// due again the next day.
inline QString ControlloArchivioNonCompletato(const QString &file, const QString &motivo)
{
    return QStringLiteral("Il controllo dell'archivio dati ") + file + QStringLiteral(" non e' stato completato: ") + motivo + QStringLiteral(".")
           + CR + QStringLiteral("L'archivio resta aperto; il controllo verra' ripetuto domani.");
}
// Where it stopped (the `motivo` above): on a table or index of the file,
// named, or on the file's definitions; then the error, its number and
// description, or for a disk that gave no data back what to do at once.
inline QString LetturaFermataSu(const QString &oggetto)
{
    return QStringLiteral("la lettura si e' fermata su \"") + oggetto + QStringLiteral("\"");
}
inline constexpr char kLetturaFermataSulleDefinizioni[] = "la lettura si e' fermata sulle definizioni dell'archivio";
inline QString LetturaFermataErrore(int numero, const QString &descrizione)
{
    return QStringLiteral(" (errore ") + QString::number(numero) + QStringLiteral(": ") + descrizione + QStringLiteral(")");
}
inline constexpr char kLetturaDiscoNonLegge[] =
    "il disco non ha restituito i dati dell'archivio; farne subito una copia da Gestione copie";

} // namespace FunzioniComuni::Testi
