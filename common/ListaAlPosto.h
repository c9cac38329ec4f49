#pragma once
// A list shown in the place of a field (the units of an article in place of
// the row's unit field): over the field and the controls under it, outside
// the row's layout, so that showing it moves no other field and a click
// lands where the clerk sees it.
class QAbstractItemView;
class QWidget;

namespace FunzioniComuni {

// From now on `lista` is shown at the top-left corner of `campo`, at least as
// wide as the field and as its longest line, as tall as its rows (two at
// least), in front of the controls around it; `campo` keeps its place in its
// row while it is hidden. The list closes and the field shows again when the
// focus leaves the list or goes to a control under it.
void ListaAlPostoDi(QAbstractItemView &lista, QWidget &campo);

} // namespace FunzioniComuni
