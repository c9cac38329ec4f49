#pragma once
// The report of the presentation lists a selection chose: one section per
// list, 34 bills to a landscape page, "Segue---->" where a list goes on,
// its total at its end.
#include "Distinte.h"

class clsTiplex;

namespace Scadenze {

// Draws the lists of `scelti` (in their order; a new list where the list
// position changes) on a document already begun; a maturity no longer
// stored gives no line.
void StampaDistinte(clsTiplex &stampante, const QVector<EffettoScelto> &scelti);

} // namespace Scadenze
