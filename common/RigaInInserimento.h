#pragma once
// The entry line of a window that keeps its rows in a list or grid: the
// fields a row is typed in before Ins puts it there (or Var puts it back
// over the row a double click brought into them). What the user typed in
// them and the list does not hold yet is pending: the window's save, run or
// closing question takes it first as its own command would, and never
// drops it without a word.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QObject;
class QWidget;

namespace FunzioniComuni {

// The list row a double click brought into the entry fields, over which Var
// puts them back. The row is marked, so that it is found by what it is
// wherever it stands (rows put into the list above it meanwhile, a terminal's
// readings), never by its place; a list loaded anew (another record) holds
// no row marked by it. Every window with an entry line keeps its row
// brought back this way.
class RigaRichiamata {
public:
    // `voce` is the row the fields now hold.
    void Segna(QListWidgetItem &voce);
    // The fields hold no row of the list any more.
    void Dimentica();
    // A row was brought back and not forgotten since (it may be gone).
    bool Segnata() const { return marca_ != 0; }
    // Where that very row stands in `lista`, as it was brought back; -1 when
    // the list no longer holds it so (removed, changed, another list).
    int Riga(const QListWidget &lista) const;

private:
    qint64 marca_ = 0;
    QString testo_;
};

// The fields of `riquadro`, the frame that holds a window's entry line, in
// which the user types or ticks (a numeric box once, a field only shown left
// out): every field a row is made of lies in that frame, so a row added a
// field is watched whole without a list to keep up with it.
QList<QWidget *> CampiDelRiquadro(const QWidget &riquadro);

class RigaInInserimento {
public:
    // `campi`: the entry fields (the user's typing in them counts, not the
    // window's writing); `linea`: the row they make now, none when a value
    // does not fit, an empty text when they make no row at all (its code
    // left empty: no command would take it).
    void Collega(QObject *finestra, const QList<QWidget *> &campi, std::function<std::optional<QString>()> linea);
    // The fields as the window has just emptied them: nothing typed.
    void Svuotata();
    // The fields as the window has just filled them with a row: nothing
    // typed. `voce`: the list's row it is (the double click), over which Var
    // puts the fields back (RigaRichiamata).
    void Riempita(QListWidgetItem *voce = nullptr);
    // Something typed that makes a row other than the one the fields were
    // filled with, and other than the emptied fields' one.
    bool InSospeso() const;
    // The pending row put into `lista` by the window's own command: Var over
    // the row it was brought from while the list still holds that very row
    // as it was, else Ins. True when nothing is pending any more; false when the
    // command refused it (it told the user).
    bool Inserisci(QListWidget &lista, const std::function<void()> &ins, const std::function<void()> &var);
    // The fields hold a row brought back from the list (changed or not).
    bool Richiamata() const { return richiamata_.Segnata(); }

private:
    std::function<std::optional<QString>()> linea_;
    std::optional<QString> riempita_, svuotata_;
    RigaRichiamata richiamata_;   // the row the fields came from
    bool digitato_ = false;
};

} // namespace FunzioniComuni
