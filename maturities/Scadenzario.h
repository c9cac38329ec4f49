#pragma once
// The maturities ledger without its window: which rows a filter keeps, the
// texts of a grid row, the eleven running totals, and the pay, unify and
// unpaid ("Insoluta") commands, so that tests reach them directly.
#include "Effetto.h"
#include "FunzioniComuniScadenze.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace Scadenze {

// The ledger's filter: an empty kind or code and a null date keep every row.
struct FiltroScadenze {
    QString Tipo;           // "CL", "FO" or empty
    QString CliFor;
    QDate DaData, AData;    // null: no bound
    int Stato = 0;          // 0 all, 1 open only, 2 closed only
    bool Tiene(const FunzioniComuni::Scadenza &s) const;
};

// The ledger's totals, in the account currency, each row's amounts converted
// to its decimals. Rows cancelled by a unification count in none of them.
struct TotaliScadenzario {
    vb::Currency Scadenze, Pagato;                 // listed and paid
    vb::Currency Attive, ScadutoAttive;            // receivables, and those overdue
    vb::Currency Passive, ScadutoPassive;          // payables, and those overdue
    vb::Currency TotaleRB, TotaleTR;               // receipts and bills of exchange to present
    long NumeroRB = 0, NumeroTR = 0;
    vb::Currency Saldo() const { return Scadenze - Pagato; }
    vb::Currency ResiduoAttive() const { return Attive - ScadutoAttive; }
    vb::Currency ResiduoPassive() const { return Passive - ScadutoPassive; }
    // "+" adds the row, "-" takes it away; `oggi` decides what is overdue.
    void Aggiorna(const QString &segno, const FunzioniComuni::Scadenza &riga, const QDate &oggi = QDate::currentDate());
};

// The rows of "Scadenziario" the filter keeps, by ascending number, with the
// fields the ledger shows, filters and sums (the others at their defaults).
QVector<FunzioniComuni::Scadenza> LeggiScadenzario(const FiltroScadenze &filtro);
// The same rows, each given to `riga` as it is read.
void LeggiScadenzario(const FiltroScadenze &filtro, const std::function<void(FunzioniComuni::Scadenza &&)> &riga);
// The symbol and decimals of each currency, read once for many rows.
class ValuteRighe {
public:
    struct Valuta {
        QString simbolo;
        int decimali = 0;
    };
    const Valuta &operator()(const QString &codice);

private:
    QHash<QString, Valuta> lette_;
};
// The sixteen cells of the ledger's grid row (the progressive number whole,
// with dots; the document's number whole with its series).
QStringList TestoRigaScadenzario(const FunzioniComuni::Scadenza &s, ValuteRighe &valute);
QStringList TestoRigaScadenzario(const FunzioniComuni::Scadenza &s);

// One maturity of a pay command: as it was and as it was stored.
struct Pagata {
    long numero = 0;
    std::optional<FunzioniComuni::Scadenza> prima, dopo;   // none: gone already
};
// Toggles the paid state of the maturities in one transaction: an unpaid
// one becomes paid in full today, any other unpaid. Errors reach the caller
// with nothing written.
QVector<Pagata> PagaScadenze(const QVector<long> &numeri, const QDate &oggi = QDate::currentDate());

} // namespace Scadenze

namespace Scadenze {

// The outcome of a unification: a refusal's text (nothing written), or the
// rows as they were and the new one as stored.
struct Unificazione {
    QString rifiuto;
    QVector<FunzioniComuni::Scadenza> annullate;   // as they were before the flag
    FunzioniComuni::Scadenza nuova;
};
// For the tests: called after each row is flagged; throwing there fails
// the unification.
inline std::function<void()> PrimaDiScrivereUnificazione;
// The refusals of the rows in their order, then the common header, then a
// rate that keeps their value (CambioUnificazione), on the rows as stored
// now (a row that is gone is passed over; none left is refused too: the
// maturities are no longer on file).
QString RifiutoUnificazione(const QVector<FunzioniComuni::Scadenza> &righe);
// The rate of the maturity that unifies `righe`: one at which what it asks
// (the sum of what they still ask, in their currency) is in the account
// currency what they still ask there, each converted at its own rate as
// every total of maturities converts it (FunzioniComuni::ImportoInConto), so
// that no balance moves. The first row's rate when it gives that; otherwise
// the rate the two sums make. None when no rate gives it: the sum in their
// currency is 0, or of the other sign than the sum in the account currency.
std::optional<double> CambioUnificazione(const QVector<FunzioniComuni::Scadenza> &righe);
// Unifies the maturities in one transaction: each read again and checked,
// flagged 2, and the new row (flag 1, the next number) added; none of them
// left on file is refused, with nothing written and no new row. Errors
// reach the caller with nothing written.
Unificazione UnificaScadenze(const QVector<long> &numeri, const QString &tipoEffetto, const QDate &dataScadenza);

} // namespace Scadenze

namespace Scadenze {

// "Insoluta": a maturity returned unpaid is closed (paid in full, with the
// note "Scadenza insoluta") and a new one, generated from it ("Insoluto"),
// carries its amount again.

// The note of a maturity generated from the unpaid one of that number.
QString NotaSostituta(long numero);
// What stands in the way of "Insoluta" on a maturity, as stored now.
struct StatoInsoluta {
    QString rifiuto;             // cancelled by a unification, or waiting in the queue of bills to emit (the message names its list)
    QVector<long> sostitute;     // maturities generated from it already
    bool giaInsoluta = false;    // its own note says it was closed as unpaid
    // It was marked unpaid before: the user confirms another replacement.
    bool Sostituita() const { return giaInsoluta || !sostitute.isEmpty(); }
};
StatoInsoluta LeggiStatoInsoluta(const FunzioniComuni::Scadenza &scadenza);
// The question asked of a maturity already marked unpaid (No the answer
// proposed).
QString DomandaInsoluta(long numero, const StatoInsoluta &stato);

// The outcome of "Insoluta": a refusal of the command (nothing stored), or
// the replacement's save (which refuses a code no longer on file, nothing
// stored) and the unpaid maturity as it was and as closed.
struct Insoluta {
    QString rifiuto;
    EsitoSalvataggio salvataggio;
    std::optional<FunzioniComuni::Scadenza> prima, dopo;
};
// In one transaction: the maturity `numero` read again and refused when it
// is gone, when a unification cancelled it, when it waits in the queue of
// bills to emit, or when it was
// marked unpaid before and the user was not asked (`sostituitaAccettata`:
// asked, and answered yes); then `nuova` added with the next number
// (written into it) and the old one closed. Errors reach the caller with
// nothing stored.
Insoluta DichiaraInsoluta(long numero, FunzioniComuni::Scadenza &nuova, bool sostituitaAccettata);

} // namespace Scadenze
