#pragma once
// A figure the user left as a window shows it goes back as stored; one he
// typed is stored as typed. A window shows a stored figure at the decimals
// of the moment (fewer, it may be, than it was stored with), or leaves a
// figure too long for its column blank: what it writes back cannot be read
// from what it shows, so it keeps the figures as it loaded them.
//
// A list line loaded from a stored row: the list item keeps the line it
// showed when the row was loaded and the row as stored, in whatever form its
// window reads it back (a line holding the stored figures, the stored values
// by field name, one stored value, its place among the rows loaded). While
// the item shows that line the row goes back as stored; a line the user
// changed writes what it shows.
//
// A box loaded with a stored figure (FigureCaricate): while it shows the
// figure as it was shown, the figure is the one stored
// (FunzioniComuni::NumeroDaScrivere), else the box's number.
#include <QHash>
#include <QVariant>
#include <QVector>
#include <optional>

class QListWidgetItem;
class QWidget;

namespace FunzioniComuni {

// The item, showing the line the load gave it, keeps `memorizzata` beside it.
void TieniRigaMemorizzata(QListWidgetItem &item, const QVariant &memorizzata);
// The item shows the very line it was loaded with (false for a line the
// user typed or changed since).
bool LasciataComeCaricata(const QListWidgetItem &item);
// The row as stored while the item shows the line it was loaded with; an
// invalid QVariant once the user changed the line, and for a line he typed.
QVariant RigaMemorizzata(const QListWidgetItem &item);
// The item keeps no stored row any more.
void DimenticaRigaMemorizzata(QListWidgetItem &item);

// The figures a window loaded into its boxes (text boxes, numeric entry
// controls), from its load or its last save to the next load, a new record
// or the window cleared (Svuota).
class FigureCaricate {
public:
    void Tieni(const QWidget *box, double memorizzata) { figure_.insert(box, memorizzata); }
    void Svuota() { figure_.clear(); }
    // The figure loaded into `box`; none for a box the load did not fill.
    std::optional<double> Memorizzata(const QWidget *box) const;
    // The number `box` holds: the figure loaded while the box shows it as it
    // was shown, else its text as a number (empty: 0).
    double Numero(const QWidget *box) const;
    // A box shows its figure loaded other than it is (with fewer decimals).
    bool Arrotondate() const;

private:
    QHash<const QWidget *, double> figure_;
};

// The fewest decimals, from `minimo` up to 4, that show each of `figure`
// whole: the decimals a document's amounts were stored with, read back from
// its figures when the decimals of the moment are fewer.
int DecimaliDelleFigure(const QVector<double> &figure, int minimo);

} // namespace FunzioniComuni
