/*
 * Gathers the Italian wording of the maturity windows as named constants: captions, message
 * titles, openings of database errors, mandatory-field texts, deletion questions, and the notes
 * and warnings about bills and unpaid maturities. They are inline constexpr character arrays, so
 * several sources can include the header and share one object for each text. Some are whole
 * sentences, some are pieces that begin or end with a blank so that another part can be joined on,
 * and some carry markers such as %1 in the form QString::arg fills. Accented letters take more
 * than one byte in UTF-8, so the arrays must be decoded as such.
 */
#pragma once
// The texts the maturity windows show, each named once (those the common
// library shows too are in common/Testi.h). Texts that differ by a blank, a
// stop or a letter's case stay apart.
namespace Scadenze::Testi {

// --- Captions
inline constexpr char kEffetto[] = "Effetto/scadenza";
inline constexpr char kScadenzeDocumento[] = "Scadenze per documento";
inline constexpr char kGenerazioneScadenze[] = "Generazione Scadenze";

// --- Codes not in their archive
inline constexpr char kCodiceNonInArchivio[] = "Codice non in archivio.";
inline constexpr char kCodiceNonInArchivioEsclamativo[] = "Codice non in archivio!";
inline constexpr char kCliForNonInArchivio[] = "Codice Cliente/Fornitore non in archivio!";
inline constexpr char kTitoloCliFor[] = "GESTIONE SCADENZE - Codice cliente/fornitore";
inline constexpr char kBancaNonInArchivio[] = "CODICE BANCA non in archivio!";
inline constexpr char kTitoloBanca[] = "SCADENZIARIO - Codice banca";
inline constexpr char kAgenziaNonInArchivio[] = "Codice Agenzia non in archivio!";
inline constexpr char kTitoloAgenzia[] = "SCADENZIARIO - Codice agenzia";
inline constexpr char kValutaNonInArchivio[] = "Codice valuta non in archivio!";
// The tail of a title: it brings its own blank and dash, so the text put in front of it needs no
// trailing blank.
inline constexpr char kSuffissoValuta[] = " - Codice valuta";

// --- Database errors
inline constexpr char kErroreNonGestitoDiErrore[] = "Errore non gestito. Codice di errore: ";
inline constexpr char kTitoloAttenzioneEsclamativo[] = "Attenzione!";
inline constexpr char kErroreCliForEffetto[] = "Errore nell'accesso alla tabella Clienti/Fornitori";
inline constexpr char kErroreCliForDocumento[] = "Errore nell'accesso alla tabella anagrafica clienti/fornitori.";
inline constexpr char kErroreCliForGenerazione[] = "Errore nell'accesso alla tabella ANAGRAFICA CLIENTI/FORNITORI";
inline constexpr char kErrorePagamenti[] = "Errore nell'accesso alla tabella PAGAMENTI";
// Introduces an error number, as the next constant and kCodiceErroreSpazio do with other
// punctuation. All three end with a blank, so the number is joined on directly: 3021 gives "Codice
// errore = 3021".
inline constexpr char kCodiceErroreUguale[] = "Codice errore = ";
inline constexpr char kCodiceErroreDuePunti[] = "Codice errore: ";
inline constexpr char kErroreLetturaScadenziario[] = "Errore nella lettura dello Scadenziario! ";
inline constexpr char kCodiceErroreSpazio[] = "Codice Errore : ";
inline constexpr char kErroreAccessoScadenzario[] = "Errore nell'accesso alla tabella scadenzario.";

// --- Supplier amounts without their minus sign
inline constexpr char kPassivoTotaleDocumento[] =
    "Attenzione! Per scadenze passive usare segno negativo nel totale documento.";
// Payable amounts are told from receivable ones by their sign: a supplier maturity of 500,00 is
// typed as -500,00. This text speaks of the single maturity, the one before it of the document
// total.
inline constexpr char kPassivoScadenza[] = "Attenzione! Per avere scadenze passive usare segno negativo.";
inline constexpr char kPassivoDocumento[] = "Attenzione per le scadenze passive indicare gli importi con segno meno.";

// --- The maturity editor's mandatory checks
inline constexpr char kObbligatorioCliFor[] = "Il CODICE CLIENTE/FORN. e' un campo obbligatorio.";
inline constexpr char kObbligatorioRagioneSociale[] = "La RAGIONE SOCIALE e' un campo obbligatorio.";
// "Punto" in the name stands for the closing stop of the text. kObbligatorioNumeroDocumento is the
// same sentence with the field in lower case and no stop, so swapping the two compiles and changes
// what the user reads.
inline constexpr char kObbligatorioNumeroDocumentoPunto[] = "Il NUMERO DOCUMENTO e' un campo obbligatorio.";
inline constexpr char kObbligatorioDataDocumentoPunto[] = "La DATA DOCUMENTO e' un campo obbligatorio.";
inline constexpr char kObbligatorioImportoDocumentoPunto[] = "L' IMPORTO DOCUMENTO e' un campo obbligatorio.";
inline constexpr char kObbligatorioDataScadenza[] = "La DATA SCADENZA e' un campo obbligatorio.";
inline constexpr char kObbligatorioImportoScadenza[] = "L'IMPORTO SCADENZA e' un campo obbligatorio.";
inline constexpr char kPagatoSuperiore[] = "L'importo pagato e' superiore all'importo da pagare!";
// Stricter than kPagatoSuperiore: with 100,00 to pay, a payment of 60,00 respects that text but
// not this one, which wants exactly 100,00.
inline constexpr char kPagamentiBancari[] =
    "Per i pagamenti bancari l'importo pagato deve essere uguale all'importo da pagare.";

// --- The document windows' mandatory checks (the document's maturities in
// lower case, the stand-alone generation in upper case)
inline constexpr char kObbligatorioCodiceCliente[] = "Il codice cliente e' un campo obbligatorio";
inline constexpr char kObbligatorioDataDocumento[] = "La data documento e' un campo obbligatorio";
inline constexpr char kObbligatorioNumeroDocumento[] = "Il numero documento e' un campo obbligatorio";
inline constexpr char kObbligatorioCodicePagamento[] = "Il codice pagamento e' un campo obbligatorio";
inline constexpr char kObbligatorioImportoDocumento[] = "L' importo documento e' un campo obbligatorio";
// C++ names are case-sensitive, so this and kObbligatorioCodiceCliente are two separate constants.
inline constexpr char kObbligatorioCODICECLIENTE[] = "Il CODICE CLIENTE e' un campo obbligatorio";
inline constexpr char kObbligatorioDATADOCUMENTO[] = "La DATA DOCUMENTO e' un campo obbligatorio";
inline constexpr char kObbligatorioNUMERODOCUMENTO[] = "Il NUMERO DOCUMENTO e' un campo obbligatorio";
inline constexpr char kObbligatorioCODICEPAGAMENTO[] = "Il CODICE PAGAMENTO e' un campo obbligatorio";
inline constexpr char kObbligatorioIMPORTODOCUMENTO[] = "L' IMPORTO DOCUMENTO e' un campo obbligatorio";
inline constexpr char kIvaSpeseSuperiori[] =
    "La somma dell'iva + le spese non puo' essere superiore all'importo documento";

// --- The document's maturities
inline constexpr char kScadenzeGiaPresenti[] =
    "Le scadenze del documento sono già presenti: cancellarle prima di generarle di nuovo.";
inline constexpr char kTitoloElimina[] = "Elimina";
inline constexpr char kScadenzeElaborate[] =
    "Una o più scadenze selezionate risultano già presentate in una Distinta effetti oppure già Pagate.";
inline constexpr char kCancellaUgualmente[] = "Vuoi cancellare ugualmente?";
inline constexpr char kRigheCancellate[] = "Tutte le righe scadenza selezionate verranno cancellate.";
inline constexpr char kProcedoCancellazione[] = "Procedo con la cancellazione?";
// Three maturities of 33,33 make 99,99 and do not square with a document of 100,00. The text only
// states the difference; the question whether to go on is a constant of its own.
inline constexpr char kMancaQuadratura[] =
    "Manca quadratura, il totale delle scadenze è diverso dal totale del documento.";
inline constexpr char kProseguireUgualmente[] = "Si desidera proseguire ugualmente?";
// The leading blank belongs to the text: the bill list window writes "Pronto" without it.
inline constexpr char kPronto[] = " Pronto";

// --- Marks that find their record changed by another station since it was printed
inline constexpr char kProvvigioniVariate[] =
    "Righe provvigione variate da un'altra stazione durante la stampa: non sono state liquidate e saranno "
    "riproposte dalla prossima stampa definitiva.";
inline constexpr char kRibaCompletata[] =
    "L'emissione precedente si era interrotta dopo aver segnato gli effetti come emessi: il file %1 è stato completato.";
// The status of a RiBa emission that stopped before every list was written.
inline constexpr char kEmissioneInterrotta[] = "Emissione interrotta";
inline constexpr char kEffettiVariati[] =
    "Effetti variati da un'altra stazione dopo la lettura: non sono stati segnati come emessi e restano da emettere.";

// --- "Insoluta" in the ledger
inline constexpr char kNotaInsoluta[] = "Scadenza insoluta";
inline constexpr char kNotaSostituta[] = "Gener.da eff. n.%1 insoluto.";
// Nothing separates %2 from %3, so whatever fills %3 must bring its own blank or sign, or be
// empty. The "\r" starts the second line of the message.
inline constexpr char kInsolutaInDistinta[] =
    "L'effetto n. %1 è nella distinta n. %2%3, non ancora emessa: impossibile dichiararlo insoluto.\r"
    "Per toglierlo dalla distinta togliere la spunta \"Presentato in distinta\" nella scadenza.";
// %2 stands right against the word before it and the stop after it: an empty value gives "già
// insoluta.", and any other must begin with its own blank.
inline constexpr char kInsolutaGiaSostituita[] = "La scadenza n. %1 risulta già insoluta%2.\rGenerare un'altra scadenza?";
inline constexpr char kInsolutaNelFrattempo[] =
    "La scadenza n. %1 è stata dichiarata insoluta nel frattempo: ripetere il comando per generarne un'altra.";
inline constexpr char kInsolutaNonInArchivio[] = "La scadenza n. %1 non è più in archivio, impossibile continuare.";
inline constexpr char kInsolutaAnnullata[] =
    "La scadenza n. %1 risulta annullata da una precedente unificazione, impossibile continuare.";

} // namespace Scadenze::Testi
