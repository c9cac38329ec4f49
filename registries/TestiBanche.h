#pragma once
// The texts of the currency, bank, counter-account and group windows and of
// their listings, each named once (the registry windows' shared texts are in
// Testi.h).
namespace registries::Testi {

// --- Currencies and the exchange-rate history
inline constexpr char kCambioFisso[] = "Cambio fisso contro 1 Euro";
inline constexpr char kCambioVariabile[] = "Cambio variabile contro 1 Euro";
inline constexpr char kCampoObbligatorioEsclamativo[] = "Campo obbligatorio!";
inline constexpr char kCampoObbligatorio[] = "Campo obbligatorio.";
inline constexpr char kArchivioValuteVuoto[] = "Archivio valute vuoto.";
inline constexpr char kDataObbligatoria[] = "La data e' un campo obbligatorio.";
// The currency's code follows, then kNonNumerico.
inline constexpr char kCambioValuta[] = "Il cambio della valuta ";
inline constexpr char kNonNumerico[] = " non e' un numero.";
inline constexpr char kErroreNonGestitoVirgola[] = "Errore non gestito, codice: ";

// --- Customer banks
inline constexpr char kBancaConAgenzie[] = "Non e' possibile cancellare una banca con agenzie codificate!";
inline constexpr char kTitoloCancellazioneBanche[] = "BANCHE CLIENTI - Cancellazione";
inline constexpr char kModuloAbiCabMancante[] = "Modulo ABI/CAB non installato";
inline constexpr char kRichiedereInstallatore[] = "Richiederlo al vostro installatore.";
inline constexpr char kLinkSitoAbiCab[] = "Link sito abi cab";
// The outside ABI/CAB information page opened when "Link sito abi cab" is not set.
inline constexpr char kSitoAbiCabPredefinito[] = "https://www.bancaditalia.it/compiti/vigilanza/albi-elenchi/index.html";

// --- Company banks and the stamp stock
inline constexpr char kSommatiBolli[] = "Attenzione sommati bolli di stesso valore: ";
inline constexpr char kContropartitaNonInArchivio[] = "Codice contropartita non in archivio.";
inline constexpr char kErroreNonGestitoCodiceErrore[] = "Errore non gestito. Codice di errore: ";
inline constexpr char kSiaNonValido[] = "Il codice SIA deve avere 5 caratteri.";
inline constexpr char kContoOrdinanteNonValido[] = "Il conto ordinante deve avere 12 caratteri.";
inline constexpr char kRibaNonEmettibili[] = "Le RIBA di questa banca non potranno essere emesse finché non sarà corretto.";

// --- Counter-accounts
inline constexpr char kRigheSelezionateCancellate[] = "Tutte le righe selezionate verranno cancellate.";
inline constexpr char kProcedoCancellazione[] = "Procedo con la cancellazione?";
inline constexpr char kRangeTroppoEsteso[] = "Attenzione range di ricerca troppo esteso";

// --- Listings
inline constexpr char kErroreStampanteCodice[] = "Errore sulla stampante. Codice: ";

} // namespace registries::Testi
