/*
 * Holds the Italian wording a sales document shows the user, from window prompts to the results of
 * batch generation, as shared string constants. Some are whole messages, others pieces: one ending
 * in a blank usually takes a code or number after it, one starting with " - " continues a caption,
 * and one with %1, %2 is a template for QString::arg, which returns a filled copy and leaves the
 * constant as it was. \r parts the lines of a message. A constant built from another must stand
 * below it. The texts on maturities and commissions word the outcomes of the functions in
 * ScadenzeProvvigioni.h.
 */
#pragma once
// The texts of the sales-document window, each named once: messages, hints
// and captions as the user sees them.
#include <QString>

namespace TestiDocumenti {

using namespace Qt::Literals::StringLiterals;

// --- Saving, closing, navigation
inline const QString DatiModificati = u"I dati sono stati modificati.\rVuoi salvare?"_s;
// The blank after the exclamation mark belongs to the text: it keeps a detail appended directly
// from sticking to it.
inline const QString ProblemiSalvataggio = u"Ho avuto problemi durante il salvataggio dei dati del documento! "_s;
inline const QString NonPossoStampare = u"Non posso stampare!"_s;
// The tail of a caption, not a caption by itself: the blank and dash let it be appended as it is,
// so that "Documenti" becomes "Documenti - Attenzione".
inline const QString Attenzione = u" - Attenzione"_s;
inline const QString AttenzioneEsclamativo = u" - Attenzione!"_s;
inline const QString IvaStandardMancante =
    u"Attenzione: per un calcolo corretto dei documenti completare i parametri azienda indicando il codice iva standard."_s;
// The two literals are joined with nothing between them, so the blank after "codice" is what
// separates it from "iva". The second needs no u of its own: next to a prefixed literal it takes
// that literal's encoding.
inline const QString IvaArt15Mancante =
    u"Attenzione: per le spese varie di un documento senza imponibile completare i parametri azienda indicando il codice "
    "iva esc. art. 15."_s;
inline const QString QuantitaInesistente = u"Quantità inesistente!"_s;
// Ends in a blank because the code of the alternative article follows; the next constant is a
// finished sentence and takes nothing after it.
inline const QString ArticoloAlternativo = u"Codice articolo alternativo "_s;
inline const QString ArticoloAlternativoAssente = u"Codice articolo alternativo non presente"_s;
inline const QString Stampata = u" - (Stampata)"_s;
inline const QString ErroreNonGestito = u"Errore non gestito. Codice: "_s;
// No blank follows the colon here, unlike in ErroreNonGestito: a code 3078 appended directly reads
// "Codice:3078", there "Codice: 3078".
inline const QString ErroreNonGestitoCausale = u"Errore non gestito. Codice:"_s;

// --- Counterparty
inline const QString CodiceControparteNonInArchivio = u"Codice %1 non in archivio."_s;
// This wording has no %1, unlike CodiceControparteNonInArchivio. The two can't be swapped freely:
// arg() on a text without a placeholder inserts nothing and logs a warning, while the other shown
// without arg() would display the bare "%1".
inline const QString CodiceNonInArchivio = u"Codice non in archivio."_s;
inline const QString CodiceNonInArchivioEsclamativo = u"Codice non in archivio!"_s;
inline const QString TitoloSede = u" - Codice sede/destin."_s;
inline const QString AgenziaNonInArchivio = u"Codice agenzia non in archivio."_s;
inline const QString ListinoNonInArchivio = u"Codice listino non in archivio."_s;
inline const QString ZonaNonInArchivio = u"Codice zona non in archivio."_s;
inline const QString TitoloZona = u" - Codice zona"_s;
inline const QString SottozonaNonInArchivio = u"CODICE SOTTOZONA CLIENTE non in archivio!"_s;
inline const QString TitoloSottozona = u" - Sottozona"_s;
inline const QString CodiceInesistente = u"Codice inesistente."_s;
inline const QString TitoloIvaCliente = u" - Codice IVA cliente"_s;

// --- Causal
inline const QString TitoloCausale = u" - Codice causale"_s;
inline const QString CausaleNonInArchivio = u"Causale di magazzino non in archivio."_s;
inline const QString CausaleSenzaControparte =
    u"Causale di magazzino non utilizzabile perche' non vi e' nessuna controparte."_s;
// This refusal and the next turn on what the causal does to the stock figures, not on whether it
// exists: here it has to raise the ordered quantity, in the next the committed one. A causal found
// in the archive can still meet either of them.
inline const QString CausaleNonOrdinato = u"Causale di magazzino non utilizzabile poiche' non incrementa l'ordinato"_s;
inline const QString CausaleNonImpegnato = u"Causale di non utilizzabile poiche' non incrementa l'impegnato."_s;
inline const QString CausaleNonCliente =
    u"Causale di magazzino non utilizzabile perche' la controparte deve essere un cliente."_s;

// --- Payment, agents, sales clerk
inline const QString PagamentoNonInArchivio = u"Codice pagamento non in archivio."_s;
// The \r puts the error code on a line of its own, and the closing blank stands between the colon
// and that code.
inline const QString ErrorePagamenti = u"Errore nell'accesso alla tabella pagamenti\rCodice errore: "_s;
inline const QString AgenteNonInArchivio = u"Codice agente non in archivio!"_s;
inline const QString SubagenteNonInArchivio = u"Codice Subagente non in archivio!"_s;
inline const QString ErroreAnagraficheComuni = u"Errore nell'accesso alla tabella 'Anagrafiche Comuni'\rCodice errore: "_s;

// --- Lists and labels
inline const QString PerArticolo = u"per articolo"_s;
// In lower case, as is the next, since both continue a phrase rather than open one.
inline const QString PerCliente = u"per cliente"_s;
inline const QString DaFatturare = u"Da fatturare"_s;
inline const QString Fatturato = u"Fatturato"_s;
// A third state beside "Da fatturare" (still to invoice) and "Fatturato" (invoiced): the document
// is to stay out of invoicing. One word separates it from the first, so take care when searching
// or replacing.
inline const QString DaNonFatturare = u"Da non fatturare"_s;
inline const QString Cliente = u"Cliente"_s;
inline const QString Fornitore = u"Fornitore"_s;
inline const QString Nuovo = u"Nuovo"_s;
inline const QString Stampato = u"Stampato"_s;
inline const QString DataEvasionePrevista = u"Data evasione prev."_s;
inline const QString DataDdtRiferimento = u"Data DDT rif."_s;
inline const QString LockValidation = u"LOCK VALIDATION"_s;
inline const QString Dati = u"DATI"_s;

// --- Hints in the status bar
inline const QString HintRecordPrecedente = u"Premere per spostarsi al record precedente."_s;
inline const QString HintRecordSuccessivo = u"Premere per spostarsi al record successivo."_s;
// The leading blank is part of the hint as shown; some hints of this group have it and some don't,
// so text compared with a hint has to match it too.
inline const QString HintSerie = u" Digitare la serie della numerazione del documento (F4 = Lista)"_s;
inline const QString HintNumero = u" Digitare il numero del documento (F4 = Lista)"_s;
inline const QString HintData = u" Digitare la data del documento"_s;
inline const QString HintCliente = u" Digitare il codice del cliente.  (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintDestinazione = u"Codice del luogo destinazione della merce  (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintRecapito =
    u"Codice luogo dove si deve recapitare la fattura (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintBanca = u" Codice banca d'appoggio (ABI)    (F4 = Lista) (F5=Esegue programma)"_s;
inline const QString HintAgenzia = u" Codice agenzia (CAB)    (F4 = Lista) (F5=Esegue programma)"_s;
inline const QString HintListino = u" Numero di listino da utilizzare (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintZona = u" Codice zona cliente  - (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintSottozona = u" Codice sottozona cliente   (F4 = Lista) (F5 = Esegue programma)"_s;
// The customer's VAT code may be left empty, as the hint says; the VAT code of a row may not
// (IvaObbligatorio and IvaObbligatorioVaria). The two fields follow different rules though their
// hints look alike.
inline const QString HintIvaCliente =
    u"CAMPO NON OBBLIGATORIO: Codice IVA associato al cliente   (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintCausale =
    u" Codice della causale di magazzino per il  movimento mag.  (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintPagamento = u" Digitare il codice pagamento.   (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintAgente = u" Codice dell'agente (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintSubagente = u" Codice del subagente (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintCommesso = u" Inserire il codice del commesso - (F4 = Lista) (F5 = Esegue programma)"_s;
// The allowed values, the digits 0 to 9 or the letter N, are written in the words here and again
// in HintScaglioneSubagente. The hints check nothing: a change of the accepted values has to reach
// both texts as well as the code that validates the field.
inline const QString HintScaglioneProvv = u" Scaglione di provvigione del cliente da utilizzare (Valori ammessi 0-9,N)"_s;
inline const QString HintScaglioneSubagente =
    u" Scaglione di provvigione assegnato al subagente in anagrafica clienti (Valori ammessi 0-9,N)"_s;
inline const QString HintAspettoBeni =
    u" Digitare il codice dell'aspetto esteriore dei beni (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintCausaleTrasporto =
    u" Digitare il codice della causale di trasporto (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintPorto = u" Digitare il codice del tipo di porto (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintMezzo = u" Digitare il codice del mezzo di trasporto (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintVettore = u" Digitare il codice del vettore (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintNumColli = u" Inserire il numero dei colli trasportati"_s;
inline const QString HintPesoLordo = u" Digitare il Peso Lordo totale della merce"_s;
inline const QString HintPesoNetto = u" Digitare il peso netto totale della merce"_s;
inline const QString HintVolume = u" Digitare il volume totale della merce"_s;
inline const QString HintDataRif = u" Data di partenza della merce"_s;
inline const QString HintOraRif = u" Digitare l'ora di partenza"_s;
inline const QString HintStatoDoc = u" Stato del documento di trasporto."_s;
inline const QString HintFattRiep = u" Indicare se il documento di trasporto deve essere riepilogato in fattura."_s;
inline const QString HintNumeroDDT = u" Digitare il numero del documento di trasporto di riferimento"_s;
inline const QString HintSerieDDT = u" Digitare la serie del documento di trasporto di riferimento"_s;
inline const QString HintDataEvasione = u" Digitare la data prevista evasione del documento"_s;
inline const QString HintDataDDT = u" Digitare la data del documento di trasporto di riferimento"_s;
inline const QString HintNumeroDocCon = u" Numero documento controparte"_s;
inline const QString HintDataDocCon = u" Data documento controparte"_s;

// --- Rows
inline const QString IvaObbligatorio = u"Il codice IVA e' un campo obbligatorio!"_s;
inline const QString IvaObbligatorioVaria = u"Il codice IVA e' un campo obbligatorio."_s;
inline const QString DataEvasioneObbligatoria = u"La data evasione e' un campo obbligatorio!"_s;
inline const QString TitoloComandoIns = u" - Comando Ins"_s;
// The obstacle is a fulfilled quantity other than 0, whatever its sign: a row with 0 fulfilled can
// still be replaced by an additional one.
inline const QString SostituzioneEvasa =
    u"Impossibile sostituire una riga con una aggiuntiva, per articoli con quantità evase diverse da 0."_s;
// The fulfilled quantity is the lower bound, itself included. With 4 pieces fulfilled out of 10,
// the row can go down to 4, while 3 meets this refusal.
inline const QString QuantitaInferioreEvasa = u"La quantità non puo' essere inferiore alla quantità evasa."_s;
inline const QString ErroreOverflow = u"Errore di OVERFLOW!"_s;
inline const QString ErroreNonGestitoAggiunta = u"Errore di non gestito, codice: "_s;
inline const QString ErroreNonGestitoVaria = u"Errore non gestito, codice: "_s;
inline const QString NumeroTroppoGrande = u"Errore... Numero troppo grande."_s;
inline const QString NumeroTroppoGrandeRichiamo = u"Errore... Numero troppo grande!"_s;
// A stored figure no text of its column shows: the figure, the row, its
// value, the column's characters, the decimals, what to lower.
inline const QString FiguraNonMostrabile =
    u"Il documento non può essere caricato: %1 del rigo %2 (%3) non sta nei %4 caratteri della sua colonna "
    "con %5 decimali.\r%6"_s;
// This and the next three fill %1 of FiguraNonMostrabile. They carry their article and fit either
// gender, because "non sta" does not change with it. A quantity of 1234567,123 in a column of 10
// characters with 3 decimals takes 7 + 1 + 3 = 11 characters, and the text reads "la quantità del
// rigo 3 (1234567,123) non sta nei 10 caratteri della sua colonna con 3 decimali".
inline const QString LaQuantita = u"la quantità"_s;
inline const QString LaQuantitaEvasa = u"la quantità evasa"_s;
inline const QString IlPrezzo = u"il prezzo"_s;
inline const QString LImporto = u"l'importo"_s;
// The advice for %6 of FiguraNonMostrabile when the figure is a quantity, ordered or fulfilled.
// Fewer decimals shorten the text: 1234567,123 takes 11 characters with 3 decimals and 10 with 2,
// which then fits a column of 10.
inline const QString RiduciDecimaliQuantita = u"Ridurre i \"Decimali per quantità\" nei parametri dell'azienda."_s;
// The advice for a price or an amount, whose decimals are set in two places: the company's
// parameters or the currency table. The text names both because the user may have to look in
// either.
inline const QString RiduciDecimaliValuta =
    u"Ridurre i decimali nei parametri dell'azienda o nella tabella delle valute."_s;
inline const QString ErroreNonGestitoPunto = u"Errore non gestito."_s;
// The second line gives the way out, the F4 list, so this text suits a field where that key is
// available.
inline const QString ArticoloNonInArchivio = u"Codice non in archivio.\rPremere F4 per la lista degli articoli caricati."_s;
inline const QString ErroreTabellaArticoli = u"Errore nell'accesso alla TABELLA ARTICOLI!\rCodice errore:"_s;
inline const QString ArticoloInesistente = u"Articolo inesistente."_s;
inline const QString IvaInesistente = u"Codice iva inesistente."_s;
inline const QString TitoloCodiceIva = u" - Codice iva"_s;
inline const QString ContropartitaErrata = u"Codice errato o inesistente."_s;
inline const QString TitoloContropartita = u" - Contropartita"_s;

// --- Totals and currency
inline const QString PiuDiCinqueCodiciIva = u"Impossibile gestire piu' di 5 codici Iva."_s;
// The limit of 5 is written in the words, not filled in. It stands here, in PiuDiCinqueCodiciIva
// and in SestoCodiceIva: if the limit changes, the three texts change together.
inline const QString PiuDiCinqueCodiciIvaTotali = u"Impossibile gestire piu' di 5 codici iva."_s;
inline const QString TitoloCalcoloTotaliDocumento = u" - Calcolo totali documento "_s;
inline const QString TitoloCalcoloTotali = u" - Calcolo totali"_s;
inline const QString TitoloCalcoloBolli = u" - Calcolo Bolli"_s;
inline const QString ErroreOverflowTotali = u"Errore di overflow."_s;
// The minimum of 2 instalments is part of the wording, here and in RateInsufficientiGenera and
// RateInsufficientiCalcola. A payment with 2 meets it, one with 1 does not, and the maturities are
// then incomplete, as the text warns.
inline const QString AlmenoDueRate = u"Calcolo delle scadenze incompleto, il pagamento deve avere almeno 2 rate!"_s;
inline const QString ValutaNonInArchivio = u"Codice valuta non in archivio!"_s;
inline const QString TitoloCodiceValuta = u" - Codice valuta"_s;

// --- Hints of the rows and the closing data
inline const QString HintCodiceArticolo =
    u" Digitare il codice dell'articolo da inserire. (F4 = Lista) (F5 = Esegue programma) -D Righi descrittivi -M Articoli fuori magazzino"_s;
// This field and the next hold one description in two halves of 30 characters, 60 in total. The
// widths are fixed in the words of the hints, so they have to follow the fields if those change.
inline const QString HintDescrizioneArticolo = u" Digitare la descrizione dell'articolo (primi 30 caratteri)"_s;
inline const QString HintDescrizioneArticolo2 = u" Digitare la descrizione dell'articolo (altri 30 caratteri)"_s;
inline const QString HintUnitaMisura = u" Digitare l'unità di misura"_s;
// Enter in this field adds the row to the document, as it does in the VAT code field
// (HintCodiceIva). The two hints describe the same action from two fields, so a change of that key
// concerns both.
inline const QString HintQuantita = u" Digitare la quantità venduta. (INVIO per aggiungere il rigo al corpo documento.)"_s;
// F5 has another meaning here than in most hints: it opens a price list that can be edited, while
// elsewhere it runs a program. The hint says so explicitly for that reason.
inline const QString HintPrezzoUnitario =
    u" Digitare il prezzo unitario dell'articolo (F4 = Lista) (F5 = Lista prezzi modificabile)"_s;
inline const QString HintCodiceIva =
    u" Codice IVA (F4 = Lista) (F5 = Esegue programma) (INVIO per aggiungere il rigo al corpo documento.)"_s;
inline const QString Hint1Sconto = u" Primo sconto sul prezzo dell'articolo"_s;
inline const QString Hint2Sconto = u" Secondo sconto sul prezzo dell'articolo"_s;
inline const QString HintImporto = u" Digitare l'importo del rigo"_s;
inline const QString HintPercProv = u" Percentuale di provvigione."_s;
inline const QString HintColli = u" Numero di colli"_s;
inline const QString HintDataEvasioneRiga = u" Digitare la data di evasione dell'articolo"_s;
inline const QString HintLotto = u" Digitare la Lotto o il numero di serie dell'articolo"_s;
inline const QString HintContropartita = u" Sottoconto contabile costo/ricavo."_s;
inline const QString HintIns = u" Inserire nel corpo del documento i dati digitati"_s;
inline const QString HintVar = u" Aggiornare la riga variata"_s;
inline const QString HintCanc = u" Cancellare la riga selezionata"_s;
inline const QString HintSpeseDiTrasporto = u" Digitare le spese di trasporto sostenute"_s;
inline const QString HintSpeseDiIncasso = u" Digitare le spese d'incasso sostenute"_s;
inline const QString HintSpeseAccessorie = u" Digitare le spese accessorie sostenute"_s;
// The capitals mark the difference from the transport, collection and accessory expenses above:
// these are outside the taxable amount. That is why IvaArt15Mancante asks for an exempt VAT code
// when a document has such expenses and no taxable amount.
inline const QString HintSpeseVarie = u" Digitare le spese NON IMPONIBILI sostenute"_s;
inline const QString HintOmaggi = u" Indicare gli eventuali omaggi."_s;
inline const QString HintAcconto = u" Digitare l'acconto versato dal cliente"_s;
inline const QString HintRif = u" Digitare eventuali riferimenti"_s;
inline const QString HintAnnota = u" Digitare le eventurali annotazioni"_s;
// %1 is the number of characters the print form has room for. The text speaks of the print alone:
// with room for 80 and a note of 100, the last 20 are missing on paper, and nothing here says that
// the note itself is cut or refused.
inline const QString AnnotazioniTagliate =
    u"Il modulo di stampa del documento riporta solo i primi %1 caratteri delle annotazioni."_s;
inline const QString HintScontoCliente = u"Digitare il primo sconto cliente"_s;
inline const QString HintScontoCliente2 = u"Digitare il secondo sconto cliente"_s;
inline const QString HintScontoPagamento = u"Digitare lo sconto pagamento"_s;
inline const QString HintAddebitoBolli = u" Indicare se devono essere addebitati i bolli in fattura"_s;
inline const QString HintAddebitoSpese = u" Indicare se devono essere addebitate le spese d'incasso in fattura"_s;
// Taking the VAT out means that the prices already contain it: 122 at a rate of 22% splits into
// 100 taxable and 22 VAT. It has to happen before the document total is worked out, or the VAT
// would be added a second time.
inline const QString HintScorporoIva = u" Indicare se si vuole lo scoporo IVA prima del calcolo del totale documento."_s;
inline const QString HintCodValuta =
    u" Indicare il codice valuta da associare al listino (F4 = Lista) (F5 = Esegue programma)"_s;
inline const QString HintCambio = u" Digitare il cambio"_s;


// --- Mandatory fields, save, delete, restore, printed flag
inline const QString ObbNumero = u"Il numero di documento e' un campo obbligatorio"_s;
inline const QString ObbData = u"La data documento e' un campo obbligatorio"_s;
inline const QString ObbCausale = u"La causale di magazzino è un campo obbligatorio"_s;
inline const QString ObbCliente = u"Il codice cliente e' un campo obbligatorio"_s;
inline const QString ObbPagamento = u"Il codice pagamento e' un campo obbligatorio"_s;
inline const QString ObbScaglioneSub =
    u"Lo scaglione di provvigione assegnato al subagente è un campo obbligatorio."_s;
inline const QString ObbInizioScadenza = u"La data diversa di inizio calcolo scadenze e' un campo obbligatorio"_s;
// Concerns the body of the document, not a field of its header: a document without rows is refused
// even with its header complete.
inline const QString ObbRighe = u"Il documento deve contenere almeno un rigo."_s;
inline const QString ObbCausaleTrasporto = u"La causale di trasporto e' un campo obbligatorio."_s;
inline const QString ObbMezzo = u"Il mezzo di trasporto e' un campo obbligatorio."_s;
inline const QString ObbPrevistaEvasione = u"La data di prevista evasione e' un campo obbligatorio!"_s;
// The sixth different VAT code is the first one refused; five still fit. The words are those of
// PiuDiCinqueCodiciIva, under a name of its own so that this case can be reworded separately.
inline const QString SestoCodiceIva = u"Impossibile gestire piu' di 5 codici Iva."_s;
// The limit comes from the row references, which have room for five digits of the order number:
// 99999 fits, 100000 does not. The figure in the text has to follow the width of that reference if
// it changes.
inline const QString NumeroTroppoAlto =
    u"Il numero di un ordine o di un impegno non puo' superare 99999: i riferimenti delle righe non lo contengono."_s;
// The shortage belongs to one order number: its row references have run out, so further rows are
// refused under this number. It differs from NumeroTroppoAlto, where the number itself does not
// fit.
inline const QString RigheEsaurite =
    u"Impossibile aggiungere altre righe a questo numero di ordine o di impegno: i riferimenti delle righe sono esauriti."_s;
// The stock is moved in two steps, the reversal of the earlier movements and the new movements,
// and this text and the next tell which of them failed. ErroreStornoCancellazione is the reversal
// done for a deletion, which has no second step.
inline const QString ErroreStorno = u"Errore durante la movimentazione di storno del magazzino, impossibile continuare."_s;
inline const QString ErroreMovimentazione = u"Errore durante la movimentazione del magazzino, impossibile continuare."_s;
inline const QString ErroreScrittura = u"Errore non gestito durante la fase di scrittura record. Codice:"_s;
inline const QString DocumentoEsistente = u"Documento di vendita già esistente."_s;
inline const QString DomandaCancella = u"Cancellazione dei dati dall'archivio.\rVuoi cancellare?"_s;
inline const QString ErroreCancellazione = u"Errore in fase di cancellazione.\rErrore non gestito. Codice: "_s;
inline const QString ErroreStornoCancellazione = u"Errore durante la MOVIMENTAZIONE DI STORNO del magazzino!"_s;
// One of the refusals for CancellaScadenzeEProvvigioni, which then deletes nothing. It names three
// uses of a maturity, in a list, emitted or paid; the fourth, unification, has its own text in
// CancellazioneScadenzeUnificate, since it is undone elsewhere, in the maturities' schedule.
inline const QString CancellazioneScadenzeUsate =
    u"Impossibile cancellare il documento: le sue scadenze sono in distinta, emesse o pagate."_s;
// "Stampate" is the user's word for commission lines settled by a statement. The lines meant are
// those the first print wrote: a settled line typed by hand stays with its header and does not
// lead here.
inline const QString CancellazioneProvvigioniStampate =
    u"Impossibile cancellare il documento: le sue provvigioni sono gia' state stampate."_s;
inline const QString CancellazioneScadenzeUnificate =
    u"Impossibile cancellare il documento: le sue scadenze sono state unificate nello scadenzario."_s;
// A beginning, not a whole message: it closes with \r so that what follows from the transfer can
// be appended on the next line.
inline const QString FatturaTrasferita =
    u"La registrazione della fattura e' gia' stata trasferita alla contabilita'.\r"_s;
// Unlike the refusals of a deletion, this one covers unification too, in a single text. It answers
// a changed date or counterparty, which would have to be carried into the maturities; a changed
// agent touches the commissions, not the maturities, and has its own texts below.
inline const QString CorrezioneScadenzeUsate =
    u"Impossibile cambiare la data o il cliente del documento: le sue scadenze sono in distinta, emesse, pagate o unificate."_s;
// The same change as in CorrezioneScadenzeUsate, stopped by the commissions instead: their headers
// hold the date and the counterparty's code, so a settled line blocks the correction even when no
// maturity is used.
inline const QString CorrezioneProvvigioniStampate =
    u"Impossibile cambiare la data o il cliente del documento: le sue provvigioni sono gia' state stampate."_s;
// The agent and sub-agent as stored (each code, or "nessuno").
inline const QString CorrezioneAgenteProvvigioniStampate =
    u"Impossibile cambiare l'agente o il subagente del documento: le sue provvigioni sono gia' state stampate.\r"
    u"Il documento non e' stato salvato, nemmeno nelle altre variazioni: per salvarle rimettere l'agente e il subagente "
    u"di prima (agente %1, subagente %2) e salvare di nuovo."_s;
// The sub-agent's bracket as stored (or "nessuno").
inline const QString CorrezioneScaglioneProvvigioniStampate =
    u"Impossibile cambiare lo scaglione di provvigione del subagente del documento: le sue provvigioni sono gia' state "
    u"stampate.\r"
    u"Il documento non e' stato salvato, nemmeno nelle altre variazioni: per salvarle rimettere lo scaglione del "
    u"subagente di prima (%1) e salvare di nuovo."_s;
// The agent, the sub-agent and the sub-agent's bracket as stored.
inline const QString CorrezioneAgenteScaglioneProvvigioniStampate =
    u"Impossibile cambiare l'agente, il subagente o lo scaglione di provvigione del subagente del documento: le sue "
    u"provvigioni sono gia' state stampate.\r"
    u"Il documento non e' stato salvato, nemmeno nelle altre variazioni: per salvarle rimettere l'agente, il subagente "
    u"e lo scaglione del subagente di prima (agente %1, subagente %2, scaglione %3) e salvare di nuovo."_s;
// Takes the place of an empty code or bracket in the placeholders of the three texts above. With
// agent 12 and neither sub-agent nor bracket stored, the last reads "(agente 12, subagente
// nessuno, scaglione nessuno)"; without it the user would see a gap and not know that the field is
// to be emptied.
inline const QString NessunAgente = u"nessuno"_s;
// How a printed document's commission is written again (after "Per
// generarle " or "Per ridarle ").
inline const QString ComeGenerareProvvigioni =
    u"rispondere No a \"Generato scadenze?\" con \"Varia Gen.Scad.\" in \"Manipolazioni su documenti\" e stampare di "
    u"nuovo il documento, oppure inserirle in \"Provvigioni\"."_s;
// An agent or sub-agent named on a printed document that holds no commission
// of its print for them: printed without them, or their commission taken away.
inline const QString ProvvigioniAgenteNonGenerate =
    u"L'agente indicato ora non ha provvigioni sul documento: il documento e' stato stampato senza agente, o le "
    u"provvigioni della stampa sono state tolte.\rPer generarle "_s
    + ComeGenerareProvvigioni;
// A notice and not a refusal: it goes with `avviso` of EsitoCorrezione, so the save goes through.
// The _s before the plus sign is needed, as a bare u"" literal can't be added to a QString. The
// closing phrase is shared with the agent's text and with DomandaProvvigioniTolte, and a change to
// it reaches the three.
inline const QString ProvvigioniSubagenteNonGenerate =
    u"Il subagente indicato ora non ha provvigioni sul documento: il documento e' stato stampato senza subagente, o le "
    u"provvigioni della stampa sono state tolte.\rPer generarle "_s
    + ComeGenerareProvvigioni;
// The commission lines of a first print a correction takes away: one line
// per agent (code, lines, commission).
inline const QString ProvvigioniTolteAgente = u"- agente %1: %2, provvigione %3"_s;
// %2 takes one of the two counts below, already worded. Sub-agent 7 with two lines worth 12,50
// gives "- subagente 7: 2 righe, provvigione 12,50". Such lines, parted by \r, make up the list
// that is %2 of the question and of the refusal without a question.
inline const QString ProvvigioniTolteSubagente = u"- subagente %1: %2, provvigione %3"_s;
// The singular has its number in the words and takes no argument; from two on, RigheProvvigione is
// used with the count in %1. Choosing between them is up to the code that builds the line.
inline const QString UnaRigaProvvigione = u"1 riga"_s;
inline const QString RigheProvvigione = u"%1 righe"_s;
// Whose they are (after "le provvigioni scritte dalla sua stampa "): of an
// agent or sub-agent no longer named, or of the sub-agent whose bracket now
// named (%1) takes them to nothing; both joined by " e ".
inline const QString TolteNonIndicati = u"per chi non e' piu' indicato"_s;
// Its own %1, the bracket, has to be filled before the phrase goes into %1 of the question: left
// open, a later arg() would put the next argument there. With bracket 0 and an agent removed too,
// the two reasons read "per chi non e' piu' indicato e che lo scaglione del subagente indicato ora
// (0) porta a zero".
inline const QString TolteScaglioneZero = u"che lo scaglione del subagente indicato ora (%1) porta a zero"_s;
// What gives them back (after "indicare di nuovo "), joined by ", " and " e ".
inline const QString TolteAgente = u"l'agente"_s;
// In lower case and with its article, as it stands in the middle of a sentence. With the three of
// them the list reads "l'agente, il subagente e lo scaglione del subagente".
inline const QString TolteSubagente = u"il subagente"_s;
inline const QString TolteScaglione = u"lo scaglione del subagente"_s;
// The blanks on both sides are part of the connector. It joins the last two names of a list and
// also the two reasons above, so it has to remain a plain "and".
inline const QString TolteE = u" e "_s;
// The same as it was, the bracket's value after it: "l'agente di prima",
// "lo scaglione del subagente di prima (1)".
inline const QString TolteDiPrima = u"%1 di prima"_s;
// Has two placeholders where TolteDiPrima has one: the value in %2 tells the user what to type
// again. The finished phrase goes into %4 of the question, for instance "l'agente di prima e lo
// scaglione del subagente di prima (1)". Passing the question's four arguments in one arg() call
// keeps a "%" inside an inserted code from being taken for a placeholder.
inline const QString TolteDiPrimaScaglione = u"%1 di prima (%2)"_s;
// Asked before the save takes them away ("No": nothing is saved): whose
// (%1), the lines (%2), what gives them back (%3) and the same as it was (%4).
inline const QString DomandaProvvigioniTolte =
    u"Salvando il documento saranno tolte le provvigioni scritte dalla sua stampa %1:\r%2\r"
    u"Le righe inserite a mano restano.\r"
    u"Per ridarle in seguito indicare di nuovo %3, "_s
    + ComeGenerareProvvigioni
    + u"\rRispondendo No il documento non viene salvato e le provvigioni restano: per salvare le altre variazioni indicare "
    u"di nuovo %4.\r"
    u"Vuoi togliere le provvigioni e salvare?"_s;
// The same where there is nobody to ask (a batch run): refused.
inline const QString ProvvigioniTolteSenzaDomanda =
    u"Impossibile salvare il documento senza chiedere: toglierebbe le provvigioni scritte dalla sua stampa %1:\r%2\r"
    u"Il documento non e' stato salvato: salvarlo dalla sua finestra, che chiede prima di toglierle, o indicare di nuovo "
    u"%3."_s;
inline const QString DomandaRipristina = u"I dati sono stati modificati.\rVuoi ripristinare?"_s;
// The field it names is the mark of the first print, read into `Stampata` of DocumentoMemorizzato,
// so a failure here concerns the state of the document and not the paper already printed.
inline const QString ErroreStampata = u"Problemi in fase di aggiornamento del campo Stampata della tabella FATTURE"_s;
// The document was saved again or loaded elsewhere between its save for the print and its marks.
inline const QString DocumentoVariatoInStampa =
    u"Il documento è stato variato da un altro utente/istanza durante la stampa: non è stato contrassegnato come stampato."_s;
inline const QString ErroreEvasione = u"Problemi durante la memorizzazione dei movimenti di evasione."_s;
inline const QString HintOk = u" Premere per salvare il documento"_s;
inline const QString HintCancella = u" Premere per cancellare il documento"_s;
// Tells the user that restoring drops the changes; DomandaRipristina asks for confirmation when
// there are some.
inline const QString HintRipristina = u"Premere per ripristinare il documento senza salvare le variazioni."_s;
inline const QString HintInizioScadenza = u"Indicare la data diversa di inizio calcolo delle scadenze"_s;

// --- Maturities and commissions
inline const QString PagamentoNonTrovatoGenera = u"Codice pagamento non trovato in archivio."_s;
// This and the text before it say the same thing at two stages, generating the maturities and
// calculating them, and differ in the final mark; the names end in the stage they belong to.
inline const QString PagamentoNonTrovatoCalcola = u"Codice pagamento non trovato in archivio!"_s;
inline const QString TitoloGenerazioneScadenze = u" - Fase di generazione scadenze"_s;
inline const QString RateInsufficientiGenera =
    u"Calcolo delle scadenze incompleto, il pagamento deve avere almeno 2 rate."_s;
inline const QString RateInsufficientiCalcola =
    u"Calcolo delle scadenze incompleto, il pagamento deve avere almeno 2 rate!"_s;
// The number goes between this piece and the next: 4 lines give "Calcolate e registrate n.4 nuove
// righe provvigione.". The blank before "nuove" is in the second piece, and none follows "n.".
inline const QString RigheProvvigione1 = u"Calcolate e registrate n."_s;
inline const QString RigheProvvigione2 = u" nuove righe provvigione."_s;
inline const QString ErrorePagamentiGenera = u"Errore non gestito durante la consultazione dell'archivio 'Pagamenti'."_s;
inline const QString TitoloAggiornamentoScadenziario = u" - Aggiornamento scadenziario"_s;
inline const QString ErrorePagamentiCalcola = u"Ho avuto problemi durante la consultazione dell'archivio Pagamenti"_s;
// Opens a reference to an agent, the form the description of a sub-agent's commission lines takes
// (DescrizioneRigaSubagente). That description is stored with the lines, so a new wording would
// make new lines differ from those already in the archive.
inline const QString RiferimentoAgente = u"Rif.agente "_s;
// The message for the outcome Usate of PreparaRigenerazione. One text covers both causes because
// either has the same effect: a single used maturity or settled line of the print keeps the
// earlier maturities and commissions together, and nothing new is written beside them.
inline const QString ScadenzeMantenute =
    u"Le scadenze gia' generate per il documento sono in distinta, emesse, pagate o unificate, o le sue provvigioni "
    u"sono gia' state stampate: sono state mantenute e non ne sono state generate di nuove."_s;

// --- Batch generation
inline const QString Pronto = u"Pronto."_s;
inline const QString ElaborazioneCompletata = u"Elaborazione completata con successo."_s;
// The count stands between this piece and NuoveFatture, with a blank on either side: 12 gives
// "Generate n. 12 nuove fatture.".
inline const QString GenerateN = u"Generate n. "_s;
inline const QString NuoveFatture = u" nuove fatture."_s;
inline const QString TitoloFattureDifferite = u"GENERAZIONE FATTURE DIFFERITE"_s;
inline const QString TitoloFattureContratti = u"GENERAZIONE FATTURE DA CONTRATTI"_s;
inline const QString ElaborazioneCompletataImpegni = u"Elaborazione completata."_s;
inline const QString TitoloDdtDaImpegni = u"Generazione D.d.T. da impegni."_s;
inline const QString TitoloFattureDaImpegni = u"Generazione Fatture da impegni."_s;
inline const QString ElaborazioniAvanzate = u"Elaborazioni avanzate "_s;
// %1 is the plan file. Without a readable plan there is nothing to generate, so the text reports
// that no document was made, unlike the next ones, which report single invoices, rows or transport
// documents left out.
inline const QString PianoIllegibile = u"Impossibile leggere il file %1: nessun documento generato."_s;
inline const QString FattureNonGenerate = u"Fatture non generate (controllo o salvataggio non riuscito): "_s;
// Ends in \r because the rejected rows follow below it, as do the transport documents after
// DdtNonUniti.
inline const QString GruppiScartati = u"Righe del piano scartate:\r"_s;
inline const QString DdtNonUniti = u"D.d.T. variati dopo la selezione, non uniti alla fattura:\r"_s;
// Opens a parenthesis that the code using it has to close after the invoice number: a transport
// document 12 meant for invoice 45 reads "12 (fattura n. 45)".
inline const QString PerLaFattura = u" (fattura n. "_s;
// In lower case since it goes beside a transport document in a list, to tell one that is gone from
// one that was changed.
inline const QString DdtCancellato = u"cancellato"_s;

// --- Rows from the data terminal
inline const QString ArticoloNonCodificato = u"Articolo non codificato."_s;
// %1 is the file of readings from the terminal. It concerns the whole file, while
// ArticoloNonCodificato concerns one reading whose article has no code in the archive.
inline const QString FileLettureIllegibile = u"Impossibile aprire il file delle letture %1."_s;

} // namespace TestiDocumenti
