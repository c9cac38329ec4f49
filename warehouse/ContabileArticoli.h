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

// The twelve progressives as the window's boxes hold them: quantities, and
// values as amounts (a number beyond the amount's range, as a box or a
// record stored before writes were checked may hold, as a double).
struct ProgressiviArticolo {
    double qgi = 0;
    vb::Variant vgi = vb::Currency();   // initial stock: quantity, value
    double qc = 0, qac = 0;
    vb::Variant vc = vb::Currency();    // loads, other loads, value of loads
    double qs = 0, qas = 0;
    vb::Variant vs = vb::Currency();    // unloads, other unloads, value of unloads
    double qi = 0;
    vb::Variant vi = vb::Currency();    // committed: quantity, value
    double qo = 0;
    vb::Variant vo = vb::Currency();    // ordered: quantity, value
};

struct FigureArticolo {
    double esistenza = 0, disponibilita = 0;
    double prezzoMedioVendita = 0, prezzoMedioCarico = 0, ricarico = 0;
    double percRicarico = 0, percMargine = 0;
    double valMedioOrdinato = 0, valMedioImpegnato = 0;
    // Existence and availability at the average load price: amounts (of the
    // amount type; a double beyond its range).
    vb::Variant valorePrezzoMedio = vb::Currency(), valoreDisponibilita = vb::Currency();
};

// Existence, availability, average prices, mark-up and margin; every
// division by a quantity or price not above 0 gives 0. Existence and
// availability are summed on the quantities' digits as they are shown
// (fifteen significant), and their values worked out from them whole, as
// value of the loads x quantity / quantity loaded, then rounded once to
// `decimaliValori` (the decimals they are shown with, at most the amount
// type's four; halves away from zero): no digit of a large value is lost to
// the precision of a double, and none is rounded twice. Quantities beyond
// 10^20, a value of the loads that is no amount or a result beyond the
// amount's range: the product of the doubles, as a double.
FigureArticolo calcoli_articolo(const ProgressiviArticolo &p, int decimaliValori = 4);

// The decimals of the figures the stock window shows (TestoFigura).
inline constexpr int kDecimaliFigure = 3;
// The twelve progressives of a "Contabile Articoli" record, Null read as 0.
ProgressiviArticolo ProgressiviContabile(const dao::Recordset &rs);

// A price or value figure "###,###,###,##0.000" right-aligned in 17
// characters, a percentage "##0.00" in 7.
QString TestoFigura(const vb::Variant &valore);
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
// average load price (calcoli_articolo), not read from the stored fields;
// the values formatted as amounts, from the amounts computed.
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
