#pragma once
// The RiBa file of one presentation list, without windows or database: the
// bytes the bank reads (IB, seven records per bill, EF; 120 characters each
// in plain ASCII, CR LF after each unless without separators), built in
// memory and checked whole before anything is written.
#include "currency.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace dao { class Database; }

namespace Scadenze {

// The presentation bank of a list, from "Banche Azienda".
struct BancaRiba {
    bool trovata = true;
    QString descrizione, sia, abi, cab, riferimento, conto, firma, intendenza, numeroAutorizzazione;
    QDate dataAutorizzazione;       // not valid: empty
};
// The creditor, from "Tabella Azienda".
struct AziendaRiba {
    QString ragioneSociale, indirizzo, citta;
    QString idFiscale;              // "Partita Iva", or "Codice Fiscale" when it is blank
};
// One bill of the list: its maturity and what is read with it.
struct EffettoRiba {
    long numero = 0;                // "Numero progressivo"
    bool trovata = true;            // the maturity exists
    bool distinta = true, emesso = false;
    vb::Currency importo;
    QDate scadenza;
    long numeroDocumento = 0;
    QString serie;
    QDate dataDocumento;
    vb::Currency importoDocumento;
    QString codiceCliente, ragioneSociale;
    QString idFiscale;              // the debtor's, blank when the customer is gone
    QString indirizzo, cap, provincia;
    QString citta;                  // the debtor's town
    QString localita;               // as the paper bills print it (the maturity's own town ends in " - ")
    QString descrizioneBanca, descrizioneAgenzia;
    bool bancaDebitoreTrovata = true;
    QString codiceBanca, codiceAgenzia;     // the maturity's own
    QString abi, cab;               // from "Banche Clienti", or the maturity's own codes
    vb::Currency importoBollo;
    QString codiceValuta;           // the maturity's "Codice valuta", empty in the account currency
    long progressivoDistinta = 0;   // the list's "Progressivo Distinta", 0 when there is none
    QString bancaPresentazione, agenziaPresentazione;   // of the queue row
    bool operator==(const EffettoRiba &) const = default;
};
// The warning for a debtor bank no longer in "Banche Clienti" (the bill
// then carries the maturity's own bank and branch codes).
QString AvvisoBancaDebitore(const EffettoRiba &e);
struct DistintaRiba {
    long numero = 0;                // "Numero Distinta"
    long progressivo = 0;           // "Progressivo Distinta" of its bills; 0: `numero` stands for it
    QDate emissione;
    bool euro = true;               // the account currency is "E"
    bool internetBanking = true;    // " IB"; false for a bank that asks for " RB"
    bool senzaSeparatori = false;
    BancaRiba banca;
    AziendaRiba azienda;
    QVector<EffettoRiba> effetti;
};

// "RIB" + the list number as "00000" + ".001"; a list whose name another
// list's file holds takes the next extension (".002", ...), `copia` 2 on.
QString NomeFileRiba(long numeroDistinta, int copia = 1);
// The name of the support (columns 20-39 of IB and EF), which the bank wants
// unique for each creation date, sender and receiving bank: the sender
// reference (its first 14 characters) followed by the list's number in the
// company's sequence of lists, six digits.
QString NomeSupportoRiba(const QString &riferimento, long progressivo);
// The amount of a bill or of the file in `larghezza` digits: rounded to the
// cent (halves away from zero) in euro, its last two digits the cents; to
// units otherwise. Empty when it does not fit.
QString ImportoRiba(vb::Currency importo, bool euro, int larghezza);
// True when a bill's amount, as the bank file carries it (to the cent in
// euro, to units otherwise), is above 0: a bill of 0 or less is no bill.
bool ImportoEmettibile(vb::Currency importo, bool euro);
// The document amount of record 50: no thousands separators, decimal comma,
// no trailing zeros ("1234,5"); 0 is "0".
QString ImportoDocumentoRiba(vb::Currency importo);

// The whole file. A bill or a bank that fails a check (among them a SIA code
// not of 5 characters, an ordering account not of 12, a bill without due
// date) leaves the result empty and names itself and its reason in `errori`;
// a debtor bank missing from the customers' banks and a debtor without VAT
// number or tax code are only warned of, in `avvisi`.
struct FileRiba {
    QByteArray byte;
    QStringList errori, avvisi;
    int effetti = 0, record = 0;
    bool valido() const { return errori.isEmpty(); }
};
FileRiba ComponiFileRiba(const DistintaRiba &d);

// The file read as the bank reads it: every record exactly 120 characters of
// printable ASCII, each followed by CR LF (by nothing without separators).
// The first record that is not (its position from 0) and what is wrong with
// it; nothing when the file is sound. The whole file is checked so before it
// is written.
struct RecordNonConforme {
    int record = 0;
    QString motivo;
};
std::optional<RecordNonConforme> VerificaFileRiba(const QByteArray &byte, bool senzaSeparatori);

} // namespace Scadenze

namespace Scadenze {

// The lists of "RB" bills queued in "Effetti da emettere" (of one bank and
// branch when `banca` is not blank), by number.
QVector<long> DistinteRibaInCoda(const QString &banca, const QString &agenzia);
// A queued list read whole: its bank, the company, each bill's maturity, the
// debtor's tax id, address and bank codes.
DistintaRiba LeggiDistintaRiba(long numero);
// One bill's maturity with its debtor's tax id, address and bank codes, as
// the bank file and the paper bills print them (`trovata` false when the
// maturity is gone).
EffettoRiba LeggiEffettoRiba(long numero);

// One list written into `cartella`. The file is complete or absent: it is
// written through a temporary file and never replaces one already there (a
// name already taken gives the list the next free one, see NomeFileRiba). In
// a definitive run the maturities are marked "Emesso", the queue rows go and
// the stamps are counted in one transaction, the list read again inside it
// (an emptied list says so before its file is checked); the file is written
// under its temporary name inside the transaction, with a record of it, and
// takes its name only after the commit (RiprendiEmissioniRiba finishes what
// a stopped emission left). A test run writes the same file and changes
// nothing.
struct EsitoRiba {
    bool scritto = false;
    QString percorso;               // the file written
    QStringList errori, avvisi;
};
struct OpzioniRiba {
    QDate emissione;
    bool internetBanking = true, senzaSeparatori = false, definitiva = false;
    std::function<void(long numero)> progresso;     // each bill as its records are made
};
// For the tests: called inside the transaction, after the list was read again;
// then with false once the temporary file and its record are written (the
// transaction still open), with true once they are committed (the file
// still under its temporary name).
inline std::function<void()> DopoRiletturaRiba;
inline std::function<void(bool confermata)> DopoFileRiba;
// What a definitive emission stopped part-way left (this station's): a file
// whose marks were committed takes its list's name, a temporary file of one
// of `cartelle` whose marks were not is removed; a file another emission is
// still writing is left to it. The files put in place. Database errors reach
// the caller.
QStringList RiprendiEmissioniRiba(const QStringList &cartelle);
// The stamps of bills emitted for good, counted in "Bolli utilizzati" inside
// the caller's transaction: one stamp of each bill's "Importo Bollo" (a bill
// without one counts none) under its presentation bank and branch, or, when
// the company holds the virtual stamp authorisation ("Autorizzazione bolli",
// read here), under the company's one stock; each bank, branch and value
// once through FunzioniComuni::RegistraBolloUtilizzato. The RiBa file and
// the paper bills both count through it.
void RegistraBolliEmessi(const QVector<EffettoRiba> &effetti);
// A maturity marked emitted inside the caller's transaction ("Emesso", and
// with "Chiudi effetti emessi" paid today in full); false when it is gone or
// another station emitted it first.
bool SegnaEmesso(dao::Database &db, long numero, vb::Currency importo, bool chiudi);
EsitoRiba EmettiDistintaRiba(long numero, const QString &cartella, const OpzioniRiba &opzioni);

} // namespace Scadenze
