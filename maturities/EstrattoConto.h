#pragma once
// The statement of account of one customer or supplier: each document in a
// range of document dates with its maturities, what was paid, a running
// balance and the document's residue, as the rows of the grid (nine cells
// each). A document's amounts (its own, its maturities', what was paid and
// its residue) are shown in its currency, at that currency's decimals, beside
// its symbol; the running balance and the totals are in the account
// currency, each amount converted by its own maturity's rate as the
// counterparty's open balance converts it (FunzioniComuni::ImportoInConto):
// no sum adds two currencies. A statement whose documents are all in one
// currency shows its figures as stored, its totals in that currency. Maturities cancelled by a
// unification ("Flag Unificata" 2) appear nowhere; a document is listed once
// whatever flags its maturities carry. A document's amount is what its
// maturities were written for (the amounts of those not generated from an
// unpaid one), and its kind the sign of that amount (of the "Importo
// Documento" its rows carry when it is 0): after a unification the bill it
// wrote brings what the cancelled bills still asked into its own document,
// so each partita's balance is what its maturities still ask, whichever
// version wrote them, a credit note's partita that an invoice's bills turned
// into a debt reading as an invoice. Every value reaches the statements bound.
#include "currency.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class clsTiplex;

namespace EstrattoConto {

struct Opzioni {
    QString Tipo{};               // "CL" or "FO"
    QString Codice{};
    QDate Da{}, A{};                // not valid: 01/01/1980 and 31/12/2050
    bool Aperte = false;          // only the documents not settled
    bool ConEmissione = false;    // the presentation date under each bill in a list
};

struct Estratto {
    QVector<QStringList> Righe;   // nine cells each
    vb::Currency TotaleFatture;   // the documents' amounts, in the currency of the totals
    vb::Currency Saldo;           // the running balance at the end, in the currency of the totals
    // The currency of the totals and its decimals: the documents' own when
    // they are all in one currency other than the account's; empty (the
    // account currency, each amount converted) otherwise.
    QString Valuta{};
    int Decimali = 0;
    // The totals as the window and the page show them.
    QString Testo(vb::Currency importo) const;
    int Documenti = 0;            // the documents the statement read (before "Aperte")
};

Estratto CaricaEstrattoConto(const Opzioni &opzioni);

// What was paid on a document: its maturities' "Importo Pagato" less the
// amount of each one flagged "Insoluto"; 0 without maturities.
vb::Currency GetPagatoPartita(const QString &tipo, const QString &codice, long numero, const QString &serie,
                              const QDate &data);

// The payment-type text of a maturity row; empty for a code not among the ten.
QString TestoTipoPagamento(const QString &tipoEffetto);

// The grid printed as shown: the counterparty line and the balance on the
// first page, 62 rows there and 64 on each further one, the owner footer.
// Draws on a started document and ends it (or, with no row, says "Nessun
// dato da stampare" titled `titolo` and discards it). Printer errors reach
// the caller.
bool Stampa(clsTiplex &stampante, const QVector<QStringList> &righe, const QString &intestazioneControparte,
            const QString &saldoSelezione, const QString &titolo);

} // namespace EstrattoConto
