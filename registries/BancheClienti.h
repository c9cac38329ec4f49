#pragma once
// The banks of customers and suppliers ("Banche clienti") without a window:
// one table of bank rows (blank agency code) and agency rows, every row of a
// bank carrying the bank's ABI number.
#include "RecordRegistro.h"
#include "Riferimenti.h"
#include <QString>
#include <optional>

namespace registries {

// A bank or agency code zero-padded to five digits ("123" gives "00123"); a
// blank code stays empty.
QString CodiceBanca(const QString &codice);
// The lookup server's list of banks from `inizio`, customer banks ("C") or
// company banks ("A"), with RicercaInCorso raised during the call: the
// chosen row as bank code (characters 1-5), a blank and the agency code
// (7-11, blank for a bank row), or empty; nothing when the list was closed
// without a choice. Errors reach the caller.
std::optional<QString> ListaBanche(const QString &inizio, const QString &tipo);

struct RigaBanca {
    QString descrizione, abi, cab, bic;
};

class BancheClienti {
public:
    BancheClienti();

    // The key of a row: the bank code and the agency code, a blank agency
    // being the bank row (sought as a single blank).
    static Chiave ChiaveRiga(const QString &banca, const QString &agenzia);

    // The row, read and stamped with `hwnd`; nothing when it is not stored.
    std::optional<RigaBanca> Carica(const QString &banca, const QString &agenzia, long hwnd);
    // Writes the row (the record-stamp question first: a refusal writes
    // nothing and gives false) and, in the same transaction, the ABI number
    // of every row of the bank. An empty CAB takes the agency code, an empty
    // ABI the bank code, both zero-padded. Engine errors roll everything back
    // and reach the caller.
    bool Salva(const QString &banca, const QString &agenzia, RigaBanca riga, long hwnd);
    // True when the bank has agency rows.
    bool HaAgenzie(const QString &banca);
    // What stops the delete of the row: the agencies of a bank row, then the
    // archives that name it. Only reads, and tells nothing.
    Impedimento ImpedimentoCancellazione(const QString &banca, const QString &agenzia);
    // Deletes the row (an agency row deletes that agency only) when nothing
    // stops it, looked for again inside the delete's transaction
    // (CancellaSeLibero, which tells what stopped it under `titolo`): true
    // when deleted. Engine errors roll back and reach the caller.
    bool Cancella(const QString &banca, const QString &agenzia, const QString &titolo);

    void Chiudi() { record_.Chiudi(); }

private:
    RecordRegistro record_;
};

} // namespace registries
