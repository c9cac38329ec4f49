#pragma once
// The turnover of the invoices and credit notes of a period: the customer
// ranking, kept in the table "Graduatoria Clienti", and the monthly totals of
// one customer or of the whole company. Only the ranking writes.
#include "currency.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace dao { class Recordset; }

namespace Fatturato {

// The amount of the invoice the recordset stands on, in the account
// currency: "Totale Imponibile" (VAT excluded) or "Totale Documento" (empty as
// 0) divided by "Cambio" (empty or 0 as 1); negative for a credit note.
vb::Currency ImportoFattura(const dao::Recordset &fattura, bool soloImponibile);

// The last day of a month (29 February in a leap year).
QDate UltimoGiorno(int anno, int mese);

// "Gennaio" ... "Dicembre" for 1 to 12.
QString NomeMese(int mese);

struct RigaGraduatoria {
    QString codiceCliente;
    QString ragioneSociale;      // the name on the customer's first invoice, whole (the table keeps its first 30 characters)
    vb::Currency fatturato;
};

// The customers' turnover of a year, or of one of its months (1 to 12; 0 for
// the whole year), highest first (equal turnover by customer code). Only
// customer documents count ("Tipo cli/for" "C" or empty). When the period has
// invoices, "Graduatoria Clienti" is emptied and refilled with every customer
// in one transaction (created when missing); otherwise it keeps its rows and
// the result is empty. Engine errors reach the caller.
QVector<RigaGraduatoria> ElaboraGraduatoria(int anno, int mese, bool soloImponibile);

struct FatturatoMensile {
    std::array<vb::Currency, 12> mesi{};     // January to December
    vb::Currency massimo;                    // the highest any month reached while adding; never below 0
};

// The monthly turnover of a year: of every document (no customer given), or
// of one customer's documents ("Tipo cli/for" "C" or empty). Reads only.
FatturatoMensile ElaboraFatturato(int anno, const std::optional<QString> &codiceCliente, bool soloImponibile);

} // namespace Fatturato
