#pragma once
// A question or a lookup list as it behaves on a screen with a window
// manager: a window of its own that becomes the active window and takes the
// focus while it is shown. Closed, it gives the activation back to the window
// that had it only when the events run again, after the program has gone on
// (the window manager does it, not the box).
//
// PrompterCheRubaIlFuoco answers as ScriptedPrompter does, its message boxes
// taking the focus so; PrendiIlFuoco() does the same around any wait.
#include "prompter.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QPushButton>
#include <QWidget>
#include <functional>

inline void PrendiIlFuoco(const std::function<void()> &mentre = {})
{
    QPointer<QWidget> attiva = QApplication::activeWindow();
    QWidget riquadro;
    riquadro.setObjectName(QStringLiteral("kn_riquadroDiProva"));
    riquadro.setWindowTitle(QStringLiteral("Domanda"));
    auto *ok = new QPushButton(QStringLiteral("OK"), &riquadro);
    riquadro.setWindowModality(Qt::ApplicationModal);
    riquadro.show();
    riquadro.activateWindow();
    ok->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    if (mentre)
        mentre();
    riquadro.hide();
    // Given back when the program's code has gone on and the events run.
    if (attiva)
        attiva->activateWindow();
}

class PrompterCheRubaIlFuoco : public forms::ScriptedPrompter {
public:
    // What the user does while a box is shown (the mouse moved elsewhere).
    std::function<void()> mentre;

    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        int risposta = 0;
        PrendiIlFuoco([&] {
            if (mentre)
                mentre();
            risposta = ScriptedPrompter::msgBox(prompt, style, title);
        });
        return risposta;
    }
};

// The text boxes of a window that show the focus colour (a numeric entry
// control by its own name).
inline QStringList CampiColoreFocus(const QWidget *finestra)
{
    QStringList r;
    for (const QLineEdit *e : finestra->findChildren<QLineEdit *>())
        if (e->isVisible() && e->palette().color(QPalette::Base) == QColor(0xFF, 0xFF, 0xC0))
            r << (e->objectName() == QLatin1String("txtValuta") && e->parentWidget() ? e->parentWidget()->objectName() : e->objectName());
    return r;
}
