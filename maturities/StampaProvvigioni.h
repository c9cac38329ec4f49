#pragma once
// The commission statement: agent by agent, the commission lines whose date
// falls in a period, each agent's totals and, on request, the net amount due
// (commission plus VAT, less the withholding on a share and the Enasarco
// contribution, capped). A test print changes nothing. A definitive print
// takes only matured lines; after the document has gone to its destination
// one transaction marks the printed lines settled and raises each agent's two
// running totals, so a printer that fails settles nothing, a line settled
// meanwhile by another station settles none, and a line another station
// changed since it was printed stays for the next statement.
#include "FunzioniComuniProvvigioni.h"
#include "currency.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class clsTiplex;
namespace FunzioniComuni { struct RigaReport; }

namespace Provvigioni {

// The net amount due on a commission total T.
struct Netto {
    vb::Currency Iva, Ritenuta, Enasarco, NettoDovuto;
};
// VAT = aliquota x T / 100; withholding = percRitenuta x (percImponibile x T /
// 100) / 100; Enasarco = T / 100 x percEnasarco, never above `massimale` (so
// a cap of 0 deducts none); each as printed, to the company's amount
// decimals; net = T + VAT - withholding - Enasarco, the sum of those printed
// figures.
Netto CalcolaNetto(vb::Currency t, double aliquota, double percRitenuta, double percImponibileRitenuta,
                   double percEnasarco, vb::Currency massimale);

enum class TipoProvvigioni { Tutte, SoloMaturate, SoloNonMaturate };

struct OpzioniStampa {
    QDate Da, A;                          // the period of the lines' dates, both given
    QString DataStampa;                   // printed in the page heading as typed
    QString AgenteDa, AgenteA;            // empty: no limit on that side
    bool Definitiva = false;              // "Con aggiornamento"
    TipoProvvigioni Tipo = TipoProvvigioni::Tutte;
    bool Netto = false;                   // "Stampa netto provv."
    vb::Currency MassEnasarco;            // "Mass Enasarco" of the company
};

// The body line of a commission line (124 characters); the amounts negated
// for a credit note. Its numbers and amounts are whole: one longer than its
// columns is one of the line's fields, printed over them.
FunzioniComuni::RigaReport RigaCorpo(const FunzioniComuni::TestataProvvigione &testata, const QString &ragioneCliente,
                  const FunzioniComuni::RigaProvvigione &riga);

// The statement drawn on a started document (IniziaStampa done), paged at
// 42 counted lines. `progresso` is told "Stampa agente: " + code per
// header. At the end, with a line printed, the document goes to its
// destination (EndDoc) and, for a definitive print, the lines are settled;
// with none, "Nessun dato da stampare" and the document is discarded. The
// number of lines printed. Printer and database errors reach the caller.
int Stampa(clsTiplex &stampante, const OpzioniStampa &opzioni, const std::function<void(const QString &)> &progresso = {});

// Adds the amounts to the agent's two running totals (a Null total counts
// as 0) where they are stored; false when the agent is not there. Inside the
// caller's transaction, if any; database errors reach the caller.
bool IncrementaTotaliAgente(const QString &codiceAgente, vb::Currency imponibile, vb::Currency provvigione);

// A line of a definitive print, with its header, as it was printed.
struct RigaDaSaldare {
    FunzioniComuni::TestataProvvigione Testata;
    int NumeroRiga = 0;   // its stored "Numero Riga"
    FunzioniComuni::RigaProvvigione Riga;
};
// The settling of a definitive print, in one transaction: each line still as
// it was printed (its header too) marked "Stampata", and each agent's
// "Imponibile provvigioni" and "Provvigioni maturate" raised by the amounts
// of its lines settled as they were printed, to the company's amount
// decimals (negated for a credit note). A line another station
// changed or deleted since it was read is left unsettled, for the next
// statement, and named in `variate`; a line another station settled
// meanwhile keeps everything as it was (`giaSaldate`). `versioneLetta` is
// the file's data version from before the lines were read: when no other
// station has written since, the lines are not read again. Database errors
// reach the caller, and then nothing is kept either.
struct EsitoSaldo {
    bool giaSaldate = false;
    QStringList variate;   // "Provvigione n. 10, riga 0"
};
EsitoSaldo SaldaProvvigioni(const QVector<RigaDaSaldare> &righe, qint64 versioneLetta);

// For the tests: called after EndDoc, before the settling; throwing there
// fails the settling.
inline std::function<void()> PrimaDiSaldare;

} // namespace Provvigioni
