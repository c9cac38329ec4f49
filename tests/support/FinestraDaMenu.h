#pragma once
// The window a menu item opens, as the user opens it: the item triggered, the
// events run, and the first window of the kind asked for that was not open
// before; none when the item opened none.
#include "forms.h"
#include <QAction>
#include <QApplication>

template <class Finestra> Finestra *FinestraDaMenu(QAction *voce)
{
    const QList<forms::Form *> prima = forms::Forms();
    voce->trigger();
    QApplication::processEvents();
    for (forms::Form *f : forms::Forms())
        if (!prima.contains(f))
            if (auto *finestra = dynamic_cast<Finestra *>(f))
                return finestra;
    return nullptr;
}
