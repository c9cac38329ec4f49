#pragma once
// The application shell: what the program registers at start, and the small
// pieces its windows are built from.
#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace shell {

// Registers the shell's windows and wires the password dialog into the
// database password request. Called once by main() (and by the tests).
void Inizializza();
// The archive maintenance windows, the small shared dialogs and the SQL
// tools (called by Inizializza).
void RegistraManutenzione();

// The program's version: major, minor and revision formatted "00", "00" and
// "0000" and joined by ".".
QString TestoVersione();
int VersioneMaggiore();
int VersioneMinore();
int VersioneRevisione();

// Pieces of the windows.
QLabel *etichetta(QWidget *parent, const char *name, const QString &text);
QLineEdit *campoTesto(QWidget *parent, const QString &name);
QLineEdit *campoPassword(QWidget *parent, const char *name);
// A masked date field ("__/__/____" when empty): the focus look on entry,
// white and the date checked and rewritten on leaving.
QLineEdit *campoData(QWidget *parent, const QString &name);
QPushButton *pulsante(QWidget *parent, const char *name, const QString &text, std::function<void()> click);
// A row of buttons at the right edge of a window (Ok, Annulla).
QHBoxLayout *pulsantiADestra(std::initializer_list<QPushButton *> pulsanti);
// The common focus look of an input field (GotFocus_Campo, LostFocus_Campo).
void aspettoFocus(QLineEdit *campo);
// Centres a window on the screen (CentraForm), at the size its layout gives it.
void centra(QWidget *w);

} // namespace shell
