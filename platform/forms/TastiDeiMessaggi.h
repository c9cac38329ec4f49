#pragma once
// The keys that answer the program's message boxes, shared by the prompter,
// which builds the boxes, and the guard of the commands run once per press,
// which holds back the repeat of a press that answered one.
class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace forms {

// The button of one of the program's message boxes that `tasto` presses at
// once: the one whose caption marks the key's letter ("&Sì", "&No"), the
// letter typed alone (in either case) or with Alt, as a clerk used to message
// boxes answers them. None for another key, another window, or a letter no
// button marks.
QAbstractButton *PulsanteDelTasto(const QWidget *finestra, const QKeyEvent &tasto);

} // namespace forms
