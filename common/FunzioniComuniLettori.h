#pragma once
// One-field readers of the company parameters, the code tables and the
// counterparties. Each opens its table on "PrimaryKey" (unless it names
// another index), seeks the trimmed code (unless said untrimmed), reads one
// field as display text (FormattaCampo) or as stored (ValoreCampo) and
// releases the read locks. A missing record is no error but a fixed answer;
// database errors reach the caller. Readers that take a code by reference
// leave it normalised in the caller's variable.
#include "currency.h"
#include "variant.h"
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

namespace FunzioniComuni {

class RecordLetto;

// --- Company parameters: the first record of "Tabella Azienda"; an empty
// table gives the empty text (false for the flag).

QString IvaStandardAzienda();            // "Codice Iva Standard"
QString IvaSpeseIncasso();               // "Codice Iva Spese Incasso"
QString IvaArt15();                      // "Codice Iva Art 15"
QString ContropartitaRicavoAzienda();    // "Contropartita ricavo"
QString ContropartitaCostoAzienda();     // "Contropartita costo"
QString PagamentoContanti();             // "Codice pagamento contanti"
QString RagioneSocialeAzienda();         // "Ragione Sociale", trimmed
bool ChiudiEffettiEmessi();              // "Chiudi effetti emessi"

// --- VAT codes ("Codici Iva")
// A code that is not empty after trimming is rewritten as three digits in the
// caller's variable ("22" -> "022"). Codes 8xx and 9xx are variants of 0xx and
// read its record; a code beginning with any other digit is not looked up.

double AliquotaIva(QString &codiceIva);          // "Aliquota"; 0 when empty, missing or not looked up
QString DescrizioneIva(QString &codiceIva);      // "Descrizione Iva"; empty likewise
bool EsisteCodiceIva(QString &codiceIva);        // the base code exists

// --- Currencies ("Valute")

// The decimals of a currency: its "Numero decimali valuta" (0 when empty);
// the company's amount decimals (DecimaliImporti) for an empty code or a
// currency that is not in the table.
int DecimaliValuta(const QString &codiceValuta);
double CambioValuta(const QString &codiceValuta);          // "Cambio" as stored (1 when Null or missing)
QString DescrizioneValuta(const QString &codiceValuta);
QString SimboloValuta(const QString &codiceValuta);

// --- Payment terms, nations, banks, counter-accounts

// True when the term's "Flag maturazione provvigioni" is "AU".
bool MaturazioneProvvigioni(const QString &codicePagamento);
int AreaNazione(const QString &codiceNazione);             // 0 Italian, 1 EU, 2 outside; 0 when missing
QString CodiceISONazione(const QString &codiceNazione);
QString CodiceBIC(const QString &codiceBanca, const QString &codiceAgenzia);   // "Banche Clienti"
// The ABI and CAB of a customer bank ("00000" each when empty), sought with
// the codes untrimmed. A bank no longer in "Banche Clienti" is reported to the
// user and leaves both empty.
void VerificaBancaCliente(const QString &codiceBanca, const QString &codiceAgenzia, QString &abi, QString &cab);
// "Banche Clienti" for a run over many maturities: each bank and branch read once.
class CodiciBancheClienti {
public:
    // Its ABI and CAB ("00000" each when empty); nothing when the bank is not there.
    const std::optional<std::pair<QString, QString>> &Codici(const QString &codiceBanca, const QString &codiceAgenzia);
    // As VerificaBancaCliente, the warning given at every call for a missing bank.
    void Verifica(const QString &codiceBanca, const QString &codiceAgenzia, QString &abi, QString &cab);

private:
    QHash<QString, std::optional<std::pair<QString, QString>>> lette_;
};
bool EsisteContropartita(const QString &codiceSottoconto);   // sought untrimmed

// --- Warehouse causals ("Causali di Magazzino")

QString DescrizioneCausale(const QString &causale);
QString StampaParametricaCausale(const QString &causale);   // "Nome stampa parametrica"
QString FunzionamentoCausale(const QString &causale);       // "N" normal, "M" not stored
// "Controparte" ("N", "C", "F"); a causal that does not exist is reported to
// the user and gives the empty text.
QString ControparteCausale(const QString &causale);

// --- Customers and suppliers
// Kind "F" reads "Anagrafica Fornitori", any other kind "Anagrafica Clienti";
// ContropartitaCliFor and GruppoCliFor know only "C" and "F" and give the
// empty text for any other kind.

bool EsisteCliFor(const QString &codice, const QString &tipo);
QString RagioneSociale(const QString &codice, const QString &tipo);
QString RagioneSociale2(const QString &codice, const QString &tipo);
QString ContropartitaCliFor(const QString &tipo, const QString &codice);   // "ContrCostoRic"
QString GruppoCliFor(const QString &tipo, const QString &codice);          // "Codice Gruppo"
vb::Currency FidoCliFor(const QString &codice, const QString &tipo);      // the credit limit as shown
bool GestioneUltimiPrezzi(const QString &tipo, const QString &codice);    // false on any error too
// The same flag of a customer's or supplier's record read already (its table
// the one of `tipo` above); false when it was not found.
bool GestioneUltimiPrezziDi(const RecordLetto &controparte);
// The table of the customers ("C" or anything else) or of the suppliers ("F").
QString TabellaCliFor(const QString &tipo);
bool PropostaUltimiPrezzi(const QString &tipo, const QString &codice);    // false on any error too
bool StampaPrezziInDDT(const QString &tipo, const QString &codice);
// The open balance of a counterparty in the account currency: the amounts of
// its maturities less what was paid, each divided by its exchange rate (0
// counts as 1) and rounded to the account currency's decimals
// (ImportoInConto), leaving out the maturities cancelled by a unification
// ("Flag Unificata" 2). The code is taken untrimmed.
vb::Currency SaldoScadenze(const QString &codice, const QString &tipo);

// --- Several fields at once; a missing record empties every out argument.

// A carrier is a supplier.
void DatiVettore(const QString &codiceVettore, QString &ragioneSociale, QString &indirizzo, QString &cap,
                 QString &localita, QString &provincia);
// "Destinazioni" by ("Tipo clifor", "Codice anagrafico", "Codice destinazione").
void DatiDestinazione(const QString &tipo, const QString &codice, const QString &codiceDestinazione,
                      QString &descrizione, QString &indirizzo, QString &localita, QString &cap, QString &provincia);

} // namespace FunzioniComuni
