#pragma once
// The statement of account of one customer or supplier: each document in a
// range of document dates with its maturities, what was paid, a running
// balance and the document's residue, as the rows of the grid (nine cells
// each). Amounts are summed as stored, without conversion between
// currencies. Maturities cancelled by a unification ("Flag Unificata" 2)
// appear nowhere; a document is listed once whatever flags its maturities
// carry. A document's amount is what its maturities were written for (the
// amounts of those not generated from an unpaid one), its kind the sign of
// the "Importo Documento" they carry: after a unification the bill it wrote
// brings what the cancelled bills still asked into its own document, so
// each partita's balance is what its maturities still ask, whichever
// version wrote them. Every value reaches the statements bound.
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
    vb::Currency TotaleFatture;   // the documents' amounts
    vb::Currency Saldo;           // the running balance at the end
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
