#pragma once
// The foot of the article dialogs: OK and cancel on the right, the default
// and cancel buttons of the window (cancel unloads it), and under them the
// window's own status bar with its one panel, "stbStato(1)".
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QStatusBar;
namespace forms { class Form; }

namespace articles {

struct PiedeFinestra {
    QPushButton *ok, *annulla;
    QStatusBar *stato;
    QLabel *pannello;
};

PiedeFinestra CreaPiede(forms::Form &finestra, QBoxLayout *layout, const QString &testoOk, const QString &nomeOk,
                        const QString &testoAnnulla, const QString &nomeAnnulla);

} // namespace articles
