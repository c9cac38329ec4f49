#pragma once
// The maturities of one document as its window keeps them: the two running
// totals, the check made on closing, and the deletion of a set of them.
#include "FunzioniComuniScadenze.h"
#include <QString>
#include <QVector>

namespace Scadenze {

// "Totale scadenze" and "Totale pagato", in the account currency: the rows'
// amounts added as they are shown, in their currency, and each sum divided
// by its rate once, so that the total of a document in another currency is
// its maturities' sum converted, not the sum of rows converted one by one
// (rows of several rates add their converted sums).
class TotaliScadenze {
public:
    vb::Currency Scadenze() const;
    vb::Currency Pagato() const;
    // "+" adds the row's amounts, "-" takes them away, any other sign leaves
    // the totals.
    void Aggiorna(const QString &segno, const FunzioniComuni::Scadenza &riga);

private:
    struct Somme {
        double cambio = 1;
        vb::Currency scadenze, pagato;
    };
    QVector<Somme> somme_;
};

// True when the maturities add up to the document: the document amount less
// the gifts (as typed, so a supplier's and a credit note's are negative),
// divided by the rate, against the total of the maturities (the down
// payment's row included), both at the company's amount decimals.
bool Quadratura(vb::Currency totaleScadenze, vb::Currency importoDocumento, vb::Currency omaggi, double cambio);

// One maturity of a delete command.
struct Cancellata {
    long numero = 0;
    std::optional<FunzioniComuni::Scadenza> riga;   // as it was; none when it was gone already
    long effetti = 0;                               // its rows taken off "Effetti da emettere"
};
// Deletes the maturities and their queue rows in one transaction; errors
// reach the caller with nothing deleted.
QVector<Cancellata> CancellaScadenze(const QVector<long> &numeri);

// True when some processed maturity (in a list, emitted, paid) is among them.
bool QualcunaElaborata(const QVector<long> &numeri);

} // namespace Scadenze
