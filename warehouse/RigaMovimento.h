#pragma once
// The row line of a warehouse movement: one fixed-width text line of 180
// characters per row, the form in which the movement window's list holds its
// rows between entry, load, save, evasion, terminal import and labels.
//
//   1-13 article code        15-44 description        46-47 unit
//   49-62 quantity (right)   64-78 row value (right)  80-93 multiplier (right)
//   95-124 description 2     126-131 origin number    132 origin series
//   134-138 origin row       140-174 lot              176-178 VAT code
//   180 VAT-inclusive price "1" or "0"
// Every other column holds a blank; the origin number's sixth digit takes
// the blank before the series (five columns would cut a number of six, and
// name another order). A descriptive row ("-D") leaves the unit, the three
// numbers and the origin columns blank.
#include "variant.h"
#include <QString>
#include <optional>

namespace warehouse {

constexpr int kLarghezzaRiga = 180;

struct RigaMovimento {
    QString articolo;
    QString descrizione;
    QString unita;
    double quantita = 0;
    vb::Currency valore;           // quantity x price less the row's and the header's discounts
    double moltiplicatore = 1;
    QString descrizione2;
    // The row of an order or commitment (or of the stored movement) it comes
    // from; a row typed by hand has none and leaves the columns blank.
    bool conOrigine = false;
    qint64 numeroOrigine = 0;
    QString serieOrigine;
    int rigaOrigine = 0;
    QString lotto;
    QString codiceIva;
    bool scorporoIva = false;

    bool Descrittiva() const;      // the article code "-D"
};

// The line of the row: the quantity with the company's quantity decimals, the
// value with the decimals of the movement's currency (`valuta`, the account
// currency's when empty), the multiplier as a plain number. A quantity, a
// value or a multiplier whose text does not fit its column, even without its
// thousands separators (FunzioniComuni::NumeroEntro), gives nothing: it is
// refused, never cut.
std::optional<QString> ComponiRiga(const RigaMovimento &riga, const QString &valuta = {});
// The row of a line: each field trimmed, numbers read back (blank is 0).
RigaMovimento LeggiRiga(const QString &linea);

// The text of a column range (1-based, inclusive) of a line, as it stands.
QString Colonne(const QString &linea, int da, int a);

} // namespace warehouse
