#pragma once
// The sales day book: one line per transport document, or per invoice and
// credit note, optionally followed by the document's rows, with the grand
// totals of expenses and documents in the account currency.
#include "FunzioniComuniStampa.h"
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class clsTiplex;
namespace dao { class Recordset; }

namespace Brogliaccio {

// What the window collects. Empty texts and missing numbers or dates are no bound.
struct Selezioni {
    bool ddt = true;                 // transport documents; invoices and credit notes otherwise
    bool righe = false;              // each document's rows too
    bool perCliente = true;          // in customer order; by document number otherwise
    std::optional<QDate> daData = {}, aData = {};
    std::optional<qint64> daNumero = {}, aNumero = {};
    QString serie = {}, causale = {};
    QString titolo = {};             // the window's caption: the report's title and the messages' title
};

// The document line, 94 columns: customer, name, causal, number/series, date,
// agent, currency symbol, expenses, total and, for a transport document
// invoiced ("Emessa fattura" 1), "*" in column 94. A number/series of seven
// characters or more, and a figure longer than its columns, is a field of
// the line, printed whole over its blanks.
FunzioniComuni::RigaReport RigaDocumento(const dao::Recordset &testata, bool ddt);
// A row line, 93 columns: article and description, unit, quantity, price,
// the two discounts, VAT code and commission percentage; its figures whole
// as the document line's.
FunzioniComuni::RigaReport RigaArticolo(const dao::Recordset &riga);

// Prints the day book onto an engine set up for a text listing
// (IniziaStampa), the offsets set to 5 and 2; each document's progress text
// through `avanzamento`. False when nothing is to be delivered, after the
// beep and the message: "Archivio vuoto." for an empty table, "Nessun dato da
// stampare" when no document passed the selection. Engine errors reach the
// caller.
bool Stampa(clsTiplex &stampante, const Selezioni &s, const std::function<void(const QString &)> &avanzamento = {});

} // namespace Brogliaccio
