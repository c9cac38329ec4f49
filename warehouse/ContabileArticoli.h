#pragma once
// The article's stock record ("Contabile Articoli"): the figures the stock
// window derives from its progressives, the latest purchase date of the
// article, and the save of the record together with the article's reorder
// data.
#include "variant.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace dao { class Recordset; }
namespace FunzioniComuni { struct RigaReport; }

namespace warehouse {

// The twelve progressives as the window's boxes hold them.
struct ProgressiviArticolo {
    double qgi = 0, vgi = 0;          // initial stock: quantity, value
    double qc = 0, qac = 0, vc = 0;   // loads, other loads, value of loads
    double qs = 0, qas = 0, vs = 0;   // unloads, other unloads, value of unloads
    double qi = 0, vi = 0;            // committed: quantity, value
    double qo = 0, vo = 0;            // ordered: quantity, value
};

struct FigureArticolo {
    double esistenza = 0, disponibilita = 0;
    double prezzoMedioVendita = 0, prezzoMedioCarico = 0, ricarico = 0;
    double percRicarico = 0, percMargine = 0;
    double valMedioOrdinato = 0, valMedioImpegnato = 0, valorePrezzoMedio = 0;
};

// Existence, availability, average prices, mark-up and margin; every
// division by a quantity or price not above 0 gives 0.
FigureArticolo calcoli_articolo(const ProgressiviArticolo &p);
// The twelve progressives of a "Contabile Articoli" record, Null read as 0.
ProgressiviArticolo ProgressiviContabile(const dao::Recordset &rs);

// A price figure "###,###,###,##0.000" right-aligned in 17 characters, a
// percentage "##0.00" in 7.
QString TestoFigura(double valore);
QString TestoPercentuale(double valore);

// The latest of the article's "Data Ultimo Acquisto 1".."3" (empty ones
// ignored); Null when none is set.
vb::Variant UltimoAcquisto(const dao::Recordset &articolo);

// The article's reorder data, written with the stock record.
struct RiordinoArticolo {
    double lotto = 0, minima = 0, massima = 0;
};
// Writes the reorder data into the article, when it exists. Runs inside the
// stock record's save, in its transaction.
void ScriviRiordino(const QString &articolo, const RiordinoArticolo &riordino);

// The five lines of a stock record in the stock record print, its figures
// whole (one longer than its 14 columns printed over them, smaller). The
// fourth line's existence and availability are computed from the
// progressives as the stock window computes them, their values at the
// average load price (calcoli_articolo), not read from the stored fields.
QVector<FunzioniComuni::RigaReport> RigheContabile(const dao::Recordset &rs);
// The print of the stock records whose code lies between `da` and `a` (each
// bound open when empty): destination dialog, " CONTABILE ARTICOLI " pages of
// 72 lines; `stato` receives the progress text. The messages are titled
// `titolo`. True when a page was printed.
bool StampaContabile(const QString &da, const QString &a, const QString &titolo,
                     const std::function<void(const QString &)> &stato = {});

// Tests: runs before the article's reorder data are written (a test throws
// there to see the stock record's save undone).
void ImpostaGuastoRiordino(std::function<void()> guasto);

} // namespace warehouse
