#pragma once
// The situation of orders and commitments: the supplier-order ("O") and
// customer-commitment ("I") rows of one article, customer or supplier, in
// order of evasion date, with their open quantity and, for an article, the
// availability that results row after row from its stock.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace salesruns::SituazioneOrdImp {

enum class Tipo { Articolo, Cliente, Fornitore };
enum class Stato { Inevasi, Evasi, Tutti };

inline constexpr int kColonne = 16;

// The grid's headings for the kind (columns 0 and 2 change with it).
QStringList Intestazioni(Tipo tipo);
// Column widths in twips and alignments (Qt::Alignment values).
const int *Larghezze();
const int *Allineamenti();
// The columns that hold figures: quantities, availability, numbers, dates,
// price and discounts.
QList<int> ColonneCifre();

// The stock of an article as the window shows it: quantity decimals,
// right-aligned in 15 characters, whole when longer (the window reads the
// stock back from it).
QString Esistenza(const QString &articolo);

// Walks the rows of `codice`, calling `riga` with the 16 texts of each row
// that passes the state filter. The running availability starts from
// `esistenza` (article mode). False when "Movimenti Magazzino" has no record.
// Engine errors reach the caller.
bool Elabora(Tipo tipo, const QString &codice, Stato stato, double esistenza,
             const std::function<void(const QStringList &)> &riga);

} // namespace salesruns::SituazioneOrdImp
