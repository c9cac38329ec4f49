#pragma once
// Small services shared by the windows of several subsystems: the next
// progressive numbers, the register of stamps used, evasion causals,
// additional article codes, standard references, the "processed" mark of a
// document, the last billing date of a periodic contract.
#include "currency.h"
#include "variant.h"
#include <QString>

namespace FunzioniComuni {

// --- Next numbers: the last one in the index + 1, 1 for an empty table.
// Read, not reserved: the caller's insert is what takes the number.

long NuovoProgressivoScadenza();   // "Numero progressivo" of "Scadenziario"
long NuovoProgressivoDistinta();   // "Progressivo Distinta" of "Scadenziario"
long NuovoNumeroProvvigione();     // "Numero Provvigione" of "Provvigioni Testate"

// Adds `quantita` stamps of `valoreBollo` to the count of the company bank
// (bank and agency; with `senzaBanca` both become one blank, in the caller's
// variables too). A stamp value of 0 stores nothing.
void RegistraBolloUtilizzato(vb::Currency valoreBollo, long quantita, QString &codiceBanca, QString &codiceAgenzia,
                             bool senzaBanca);

// --- Evasion causals ("Causali Evasione", by the order or commitment causal)

// Its "Causale evasione"; a causal that is not there is reported to the user
// and gives the empty text.
QString EsisteCausaleEvasione(const QString &causale);
// The causal to post the evasion with: "Causale carico" for "CARICO ORDINE"
// and "SCARICO IMPEGNO", "Causale bolla" for "DDT IMPEGNO", "Causale fattura"
// for "FATTURA IMPEGNO"; the empty text for any other mode (without reading)
// and, reported to the user, for a causal that is not there.
QString CausaliDaEvasione(const QString &modalita, const QString &causale);
// The "Causale Magazzino" of the header of an "ORDINE" or "IMPEGNO"; empty
// when there is none. An empty series is sought, and left, as one blank.
QString CausaleOrdineImpegno(const QString &tipoDocumento, const vb::Variant &numero, QString &serie);

// --- Additional codes ("Codici Aggiuntivi")

// Adds the code to the article as its next row, unless the code exists or
// is empty.
void AggiungiCodiceAggiuntivo(const QString &codiceAggiuntivo, const QString &articolo, int tipoCodice,
                              const QString &codiceCliFor);
// The next row number of the article's codes: 0 for an article without codes.
int NuovaRigaCodiceAggiuntivo(const QString &articolo);
// The article of a typed or scanned code: the article whose additional code
// it is, else its first 13 characters upper-cased; empty for an empty text
// (not sought) and (after a beep) on a database error.
QString ArticoloDaCodiceAggiuntivo(const QString &codice);

// --- Standard references ("Riferimenti standard"), by the trimmed name

QString ValoreRiferimento(const QString &nome);                          // empty when missing
bool ScriviRiferimento(const QString &nome, const QString &valore);      // false on any error

// --- Documents and contracts

// Marks the header (number, first character of the series or one blank) of
// the named document table as transferred to accounting; false when missing.
bool ImpostaElaborata(const QString &tabella, const vb::Variant &numero, const QString &serie);
// Writes the last billing date of a periodic contract, stamped with the
// calling window's handle. A contract that does not exist is left alone:
// nothing is written and the result is false.
bool AggiornaDataFatturazioneContratto(long hwnd, const QString &codiceContratto, const QString &codiceCliente,
                                       const vb::Variant &data);

} // namespace FunzioniComuni
