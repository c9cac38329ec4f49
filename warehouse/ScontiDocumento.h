#pragma once
// The discounts of the document a warehouse movement row belongs to: the
// customer's two discounts and the payment discount written on the header of
// its transport document, invoice, customer commitment or supplier order. The
// movement inquiry, the movement print and the statistics apply them to the
// row's amount.
#include "dao.h"
#include <QHash>
#include <QString>

namespace ScontiDocumento {

// The three percentages of a header, each as it is shown (two decimals) and
// read back; an empty field is 0.
struct Sconti {
    double cliente = 0;       // "Sconto (cliente)%"
    double cliente2 = 0;      // "Sconto2 (cliente)%"
    double pagamento = 0;     // "Sconto Pagamento %"
    // The discount of that number: 1 customer, 2 second customer, 3 payment;
    // 0 for any other number.
    double Sconto(int quale) const;
};

// Reads discounts with its tables kept open while it lives, and each header
// once (by type, number and series). The tables are closed and the read locks
// released when it ends.
class Lettore {
public:
    Lettore();
    ~Lettore();
    Lettore(const Lettore &) = delete;
    Lettore &operator=(const Lettore &) = delete;

    // The discounts of the row (movement number, row number, type letter)
    // found on "Key Movimenti Statistiche": those of its header when the row
    // is of type "D", "F", "I" or "O"; zeros when the row or the header is
    // missing or the row is of another type (a plain movement "M").
    Sconti DelMovimento(qint64 numeroMovimento, int numeroRiga, const QString &tipo);
    // The discounts of the header (number, series) of the type letter; zeros
    // for another letter or a missing header. An empty series is the blank one.
    Sconti DelDocumento(const QString &tipo, qint64 numero, const QString &serie);

private:
    dao::Recordset &tabella(const QString &nome, const QString &indice);
    QHash<QString, dao::Recordset> tabelle_;
    QHash<QString, Sconti> letti_;
};

// One discount of the row's document: `quale` 1, 2 or 3 as Sconti::Sconto;
// 0 when there is none. Opens and closes its own tables.
double GetSconto(qint64 numeroMovimento, int numeroRiga, int quale, const QString &tipo);

} // namespace ScontiDocumento
