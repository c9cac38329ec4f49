#pragma once
// The maturities ("Scadenziario"): one row per amount a customer owes the
// company, or the company owes a supplier, on one due date; a row collected
// through the bank is the bill itself too. Every window and service reads
// and writes the rows through the record below, which reads a Null flag as
// No, a Null amount as 0, a Null rate as 1 and a Null "Flag Unificata" as 0.
// Supplier maturities carry negative amounts.
//
// The maturity generator (GeneraScadenze) turns one document into its rows.
#include "currency.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dao { class Recordset; class Field; }

namespace FunzioniComuni {

struct Scadenza {
    long NumeroProgressivo = 0;       // "Numero progressivo", the key (the bill's number)
    QString Tipo;                     // "CL" customer, "FO" supplier
    QString CodiceCliente;            // the customer's or the supplier's code
    QString RagioneSociale, Indirizzo, CAP, Localita, Provincia;
    QString CodiceRecap;              // "Codice recap": the destination the bill goes to
    QString CodiceBanca, CodiceAgenzia, DescrizioneBanca, DescrizioneAgenzia;
    QString NostraBanca;              // always written empty
    long NumeroDocumento = 0;
    QString Serie;
    QDate DataDocumento;
    vb::Currency ImportoDocumento;
    QDate DataScadenza;
    QString TipoEffetto;              // "Tipo di Effetto": "RD", "CO", "RB", "TR", "AB", ...
    vb::Currency ImportoScadenza;
    vb::Currency ImportoPagato;
    QDate DataPagamento;              // not valid: Null
    vb::Currency ImportoBollo;        // the fee or stamp duty that goes with it
    QString CodiceValuta;
    double Cambio = 1;                // an amount divided by it is in the account currency; 0 counts as 1
    QString Descrizione, ContoCorrente, Note;
    bool Distinta = false;            // in a presentation list
    QString TipoPresentazione;        // "SC", "IN", "SB"
    QString CodiceBancaPresentazione, CodiceAgenziaPresentazione;
    QDate DataPresentazione;          // not valid: Null
    std::optional<long> ProgressivoDistinta;
    bool Emesso = false;
    bool Sospeso = false;
    bool Insoluto = false;
    bool Contabilizzato = false;
    int FlagUnificata = 0;            // 0 normal, 1 unified, 2 cancelled by a unification

    // What is still open: "Importo Scadenza" less "Importo Pagato".
    vb::Currency Residuo() const { return ImportoScadenza - ImportoPagato; }
    // The amounts in the account currency (divided by the rate, 0 as 1).
    vb::Currency ImportoScadenzaConto() const;
    vb::Currency ImportoPagatoConto() const;
    // The same to the account currency's decimals: what each adds to a total
    // of maturities (ImportoInConto).
    vb::Currency ScadenzaInConto() const;
    vb::Currency PagatoInConto() const;
    // Processed: in a presentation list, emitted, or with any amount paid.
    bool Elaborata() const { return Distinta || Emesso || ImportoPagato != vb::Currency(); }
    // Counted in totals and balances: not cancelled by a unification.
    bool Conteggiata() const { return FlagUnificata != 2; }
    // A bill that goes through presentation lists: "RB", "TR", "AB".
    bool EffettoBancario() const { return EffettoBancario(TipoEffetto); }
    static bool EffettoBancario(const QString &tipoEffetto);
};

// An amount of a maturity as it counts in a total of maturities, whatever
// their currencies: divided by the maturity's rate (0 as 1) and rounded to
// the account currency's decimals, as an amount of it shows. The open balance
// of a counterparty (SaldoScadenze), the ledger's totals, the maturities
// print, the lists' totals and the statement of account all add these, so
// that no sum adds two currencies and each gives the same balance.
vb::Currency ImportoInConto(vb::Currency importo, double cambio);

// The current row of a recordset on "Scadenziario".
Scadenza LeggiScadenza(const dao::Recordset &rs);
// The rows of one recordset on "Scadenziario" one after another: its fields
// are found once, when it is made.
class LettoreScadenze {
public:
    // Every field of "Scadenziario" must be in the recordset; with
    // `soloPresenti` a field the recordset does not have (a statement that
    // names only the columns it needs) is left at its default.
    explicit LettoreScadenze(const dao::Recordset &rs, bool soloPresenti = false);
    ~LettoreScadenze();
    LettoreScadenze(const LettoreScadenze &) = delete;
    LettoreScadenze &operator=(const LettoreScadenze &) = delete;
    Scadenza Leggi() const;   // the current row

private:
    std::unique_ptr<const dao::Recordset> rs_;   // a handle of its own on the caller's
    std::vector<dao::Field> campi_;
    unsigned long long assenti_ = 0;   // one bit a field, in the order of the fields
};
// Every field of the row being added or edited ("Nostra Banca" empty).
void ScriviScadenza(dao::Recordset &rs, const Scadenza &scadenza);

// The maturity of that number, if there is one.
std::optional<Scadenza> CercaScadenza(long numeroProgressivo);
// True when the maturity exists and is processed (Scadenza::Elaborata).
bool ScadenzaElaborata(long numeroProgressivo);

// The document a maturity belongs to: the parts of "Key Scadenze
// Documento"; an empty series is sought as one blank.
struct DocumentoScadenze {
    QString Tipo;                     // "CL" or "FO"
    QString CodiceCliente;
    QDate DataDocumento;
    long NumeroDocumento = 0;
    QString Serie;
};
// The document's maturities, in the order they were written.
QVector<Scadenza> ScadenzeDocumento(const DocumentoScadenze &documento);

// The maturities of the document are written and removed whole: in one
// transaction of the caller's (a level of it), rows added with the next
// numbers taken inside it; these raise on any database error. The codes the
// fields `campiCodici` of the rows name are sought in their registries in
// that transaction (CodiciNominati): one not on file raises
// CodiceNonInArchivio, nothing written.
void AggiungiScadenze(QVector<Scadenza> &scadenze,   // numbers written back into the rows
                      const QStringList &campiCodici = {});
// Deletes the maturity and its rows in "Effetti da emettere"; the number of
// those rows (0 too when the maturity is gone).
long CancellaScadenza(long numeroProgressivo);

// Removes the maturity's rows from the queue of bills to emit ("Effetti da
// emettere"); how many there were.
long CancellaEffettiDaEmettere(long numeroProgressivo);
// "Eliminati n. " + count + " effetti dall'archivio effetti da emettere!"
QString TestoEffettiEliminati(long quanti);

// Writes the maturities of one document, as its payment term gives them:
// the down payment's row first (type "CO", due on the document date, already
// paid, its "Importo Documento" the document total less the gifts), then one
// row per instalment with its collection fee or stamp duty.
// The amount is the document total less the down payment; the instalments
// split it less the gifts. `tipo` "F" writes a supplier's maturities, any
// other kind a customer's. `dataInizio` is where a "DD" term counts from; a
// "DD" term without it asks for the date. A term that is not in "Pagamenti"
// writes the down payment's row only, without a message.
//
// Every row of one call is written in one transaction, the numbers taken
// inside it; the questions come before it. The counterparty, the bank and
// agency its record gives and the currency are sought in their registries
// in that transaction: one no longer on file (another station deleted it
// since it was read) rolls back and raises CodiceNonInArchivio, for the
// window to tell as it tells an unknown code. Any other failure rolls back,
// is reported ("Ho avuto problemi ..." titled "Attenzione") and gives false;
// the wait cursor shows meanwhile and the normal one comes back at the end.
bool GeneraScadenze(const QString &tipo, const QString &codiceCliFor, const QDate &dataDocumento,
                    long numeroDocumento, const QString &serie, vb::Currency importo, vb::Currency iva,
                    vb::Currency spese, vb::Currency acconto, vb::Currency omaggi, const QString &codiceValuta,
                    double cambio, const QString &codicePagamento, const QString &descrizione,
                    const QString &contoCorrente, const std::optional<QDate> &dataInizio = std::nullopt);

// For the tests: called with the row's place (from 1) before each row of a
// call is written; throwing there fails the write.
inline std::function<void(int riga)> PrimaDiScrivereScadenza;

} // namespace FunzioniComuni
