#pragma once
// The maturities ledger without its window: which rows a filter keeps, the
// texts of a grid row, the eleven running totals, and the pay command, so
// that tests reach them directly.
#include "FunzioniComuniScadenze.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Scadenze {

// The ledger's filter: an empty kind or code and a null date keep every row.
struct FiltroScadenze {
    QString Tipo;           // "CL", "FO" or empty
    QString CliFor;
    QDate DaData, AData;    // null: no bound
    int Stato = 0;          // 0 all, 1 open only, 2 closed only
    bool Tiene(const FunzioniComuni::Scadenza &s) const;
};

// The ledger's totals, in the account currency. Rows cancelled by a
// unification count in none of them.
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

// The rows of "Scadenziario" the filter keeps, by ascending number.
QVector<FunzioniComuni::Scadenza> LeggiScadenzario(const FiltroScadenze &filtro);
// The sixteen cells of the ledger's grid row (the number whole, with dots).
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
