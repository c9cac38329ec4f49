#pragma once
// The maturities print: the open (or all) maturities of customers, suppliers
// or both, filtered by code, group, due date, presentation, ageing period,
// payment type and unpaid state, by due date or by counterparty (with its
// totals), under ageing headings, each amount receivable ("ATTIVO") or
// payable ("PASSIVO"), with the final totals and balance in the account
// currency. It changes nothing.
#include "FunzioniComuniScadenze.h"
#include <QDate>
#include <QString>
#include <functional>

class clsTiplex;
namespace FunzioniComuni { struct RigaReport; }

namespace Scadenzario {

// "Tipo di periodo".
enum class Periodo { Tutti, Scaduto, ScadutoSBF, Giorni30, Giorni60, Giorni90, Giorni120, Giorni360, Oltre };

// The ageing heading of a due date `d` from the print date `p`: "SCADUTO"
// before P, then "A 30 GG" (from P itself) ... "OLTRE 360 GG".
QString ClasseEta(const QDate &d, const QDate &p);
// The period filter: "Scaduto" takes D <= P (so a maturity due on P passes
// it and prints under "A 30 GG"); "Scaduto S.B.F." also wants "SB".
bool PassaPeriodo(Periodo periodo, const QDate &d, const QDate &p, const QString &tipoPresentazione);

struct Filtro {
    int TipoScadenze = 0;               // 0 "Tutti", 1 "Clienti", 2 "Fornitori"
    QString DaCodice, ACodice;          // counterparty codes; empty or 0: no limit
    QString DaGruppo, AGruppo;          // counterparty groups; empty: no limit
    QDate DaData, AData;                // due dates; not valid: no limit
    bool Tutte = false;                 // "Stato delle scadenze": "Tutte" (else the residue)
    bool PerCodice = false;             // "Tipo di ordinamento": "Codice Cli/For" (else "Data scadenza")
    int TipoPagamento = 0;              // index of "Tipo di pagamento" (0 "Tutti")
    Periodo TipoPeriodo = Periodo::Tutti;
    int TipoPresentazione = 0;          // 0 "Tutti", 1 "Sconto", 2 "Incasso", 3 "S.B.F."
    bool SoloInsoluti = false;
    bool SaltoPagina = false;
    QDate DataStampa;                   // P, mandatory
};

// The entries of the lists, in order.
QStringList VociTipoPagamento();
QStringList VociTipoPeriodo();
QStringList VociTipoPresentazione();

// The amount a maturity prints with: its residue, or with "Tutte" its amount.
vb::Currency ImportoStampato(const FunzioniComuni::Scadenza &s, bool tutte);
// The filters of the print, in their order; `gruppo` gives a counterparty's
// group code ("Tipo", code), none when it has no group or no record: such a
// counterparty is outside any given group range.
bool Tiene(const FunzioniComuni::Scadenza &s, const Filtro &f,
           const std::function<std::optional<QString>(const QString &, const QString &)> &gruppo);

// The body line of a maturity (127 characters), its numbers and amount
// whole (a longer one is one of the line's fields).
FunzioniComuni::RigaReport RigaScadenza(const FunzioniComuni::Scadenza &s, vb::Currency importo);

// The print drawn on a started document and ended (or "Nessun dato da
// stampare" and discarded); the maturities printed. Errors reach the caller.
int Stampa(clsTiplex &stampante, const Filtro &filtro, const std::function<void(const QString &)> &progresso = {});

} // namespace Scadenzario
