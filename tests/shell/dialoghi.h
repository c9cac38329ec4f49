#pragma once
// Driving the standard dialogs a window opens modally (file choice, print
// destination): the action runs inside the dialog's own loop, as the user's.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// The next modal dialog to show gets `azione` (the dialog is closed by it).
inline void nelDialogo(std::function<void(QDialog *)> azione)
{
    QTimer::singleShot(0, qApp, [azione] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d)
            azione(d);
    });
}
