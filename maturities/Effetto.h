#pragma once
// The maturity editor's rules without its window: the mandatory checks in
// their order and the save of one maturity.
#include "FunzioniComuniScadenze.h"
#include <QString>
#include <optional>

namespace Scadenze {

// The fields the checks look at, as the editor shows them.
struct CampiEffetto {
    QString codiceCliente;
    QString ragioneSociale;
    QString numeroDocumento;
    bool dataDocumento = false;       // holds a date
    QString importoDocumento;
    bool dataScadenza = false;
    QString importoScadenza;
    QString importoPagato;
    QString tipoEffetto;              // "RD", "RB", ...
};

// A failed check: the control that gets the focus and the message.
struct ControlloFallito {
    QString controllo;
    QString messaggio;
};

// The first of the nine checks that fails, in order: the code, the name,
// the document's number, date and amount, the due date and the amount must
// be there; the paid amount may not pass the amount due (either sign); a
// bank bill ("AB", "RB", "TR") is paid all or nothing. None when all pass.
std::optional<ControlloFallito> VerificaEffetto(const CampiEffetto &campi);

// A code the save would name that is no longer on file, told as the
// editor's leave check tells it: its message and title, and the control the
// focus goes back to.
struct CodiceRifiutato {
    QString controllo;
    QString messaggio;
    QString titolo;
};

struct EsitoSalvataggio {
    std::optional<FunzioniComuni::Scadenza> precedente;   // the row as it was, when one was changed
    long effettiEliminati = 0;                            // its rows taken off "Effetti da emettere"
    std::optional<CodiceRifiutato> rifiuto;               // nothing stored
};

// Stores the maturity in one transaction: the row of `numeroCaricato`, when
// given and still there, keeps its number and its stored "Progressivo
// Distinta"; any other save adds a row with the next number, taken inside
// the transaction and written into `scadenza`, and no "Progressivo
// Distinta". A maturity outside a presentation list leaves the queue of
// bills to emit in the same transaction. The counterparty, seat, bank,
// agency and currency the row names, when the row as stored did not name
// them, are sought in their registries in that transaction: one another
// station deleted since the editor read it stores nothing and gives the
// refusal. Errors reach the caller, with nothing stored.
EsitoSalvataggio SalvaEffetto(FunzioniComuni::Scadenza &scadenza, std::optional<long> numeroCaricato);

} // namespace Scadenze
