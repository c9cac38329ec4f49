#pragma once
// The exchange-rate history ("Storico cambi") without a window: the rates of
// every currency on one date, read and stamped, saved in one transaction,
// deleted, and the earliest and latest dates stored.
#include "variant.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace registries {

struct Valuta {
    QString codice, simbolo, descrizione;
};

// The currencies of "Valute" in code order.
QVector<Valuta> ValuteInOrdine();

struct CambioValuta {
    QString codice;
    QString cambio;   // as typed; empty is 0
};

// The stored rate of each currency code on `data` (missing codes have none),
// each record read stamped with `hwnd`.
QVector<std::optional<double>> CaricaCambi(const QDate &data, const QStringList &codici, long hwnd);

// The first row (from 0) whose rate is neither empty nor a number in the
// Italian form ("1,2", "1.085,5", "-3"; not "1,03931,2"), or -1.
int CambioNonNumerico(const QVector<CambioValuta> &righe);

// Writes a date's rates, one row per currency (0 for an empty rate), rows
// without a currency code left out, in one transaction. When a stored row
// of the date, read once the write has the file, carries another window's or
// station's stamp, nothing is written and the user is asked, the transaction
// ended, whether to overwrite (modRete::ScritturaMarcata); a refusal gives
// false.
// A rate that is no number writes nothing (error 13); engine errors roll
// back; both reach the caller.
bool SalvaCambi(const QDate &data, const QVector<CambioValuta> &righe, long hwnd);

// Deletes every rate of `data` in one transaction.
void CancellaCambi(const QDate &data);

// The earliest (or latest) date stored, if any.
std::optional<QDate> DataEstrema(bool ultima);

} // namespace registries
