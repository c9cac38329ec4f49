#pragma once
// Figures on the screen shown whole. A box or a grid cell narrower than a
// number shows part of it, and part of a number reads as another number: a
// box that only shows a figure widens to hold it, a grid's column to hold
// its widest cell. The texts of list lines: FunzioniComuni::CifreInTesto,
// InteroInTesto and, for a line read back by column, NumeroEntro.
#include <QList>
#include <QString>

class QLineEdit;
class QTableView;

namespace FunzioniComuni {

// A figure in a box that only shows it: trimmed and right-aligned in
// `colonne` characters as the window pads it (0: as it is), never cut (a
// length limit shorter than the text is lifted), the caret at its start; a
// box that shows that text already is not written again. A
// box narrower than the whole text widens to hold it, and takes its own
// width back when a later text fits that.
void MostraCifre(QLineEdit &casella, const QString &cifre, int colonne = 0);

// Whether the box shows all its text, from the first character to the last,
// at the width it has now.
bool MostraTutto(const QLineEdit &casella);

// Each of the grid's `colonne` that hold figures (every column when none is
// named) at least as wide as its widest cell in view, heading included: a column
// narrower than a figure would show it cut. The rows that come into view
// later (scrolled to, inserted, changed, a taller grid) widen it too; only
// rows in view are measured, whatever the rows loaded. A column wider already
// keeps its width, and so does one that holds text, which may end in "...".
// Called again after each load of the grid.
void ColonneAlContenuto(QTableView &griglia, const QList<int> &colonne = {});

} // namespace FunzioniComuni
