#pragma once
// The application shell: what the program registers at start, and the small
// pieces its windows are built from.
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class QHBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace shell {

// Registers the shell's windows, wires the password dialog into the
// database password request and gives the program its icon, which every
// window shows. Called once by main() (and by the tests).
void Inizializza();
// Loads Qt's own Italian texts (file, print, colour and input dialogs, the
// standard buttons) from Qt's translations; false when they are not
// installed, and the dialogs then speak English.
bool CaricaTraduzioniQt();
// The program's icon.
QIcon IconaProgramma();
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
// The same with a length limit (and a width to show that many characters, up
// to 40) and, when given, the hint that entering the field writes into the
// status bar.
QLineEdit *campoTesto(QWidget *parent, const QString &name, int lunghezza, const std::optional<QString> &suggerimento = std::nullopt);
// A label drawn as a link (the list behind a code field opens on its click).
QLabel *etichettaCollegamento(QWidget *parent, const QString &name, const QString &text);
QLineEdit *campoPassword(QWidget *parent, const char *name);
// A masked date field ("__/__/____" when empty): the focus look on entry,
// white and the date checked and rewritten on leaving.
QLineEdit *campoData(QWidget *parent, const QString &name);
QPushButton *pulsante(QWidget *parent, const char *name, const QString &text, std::function<void()> click);
// A row of buttons at the right edge of a window (Ok, Annulla).
QHBoxLayout *pulsantiADestra(std::initializer_list<QPushButton *> pulsanti);
// The common focus look of an input field (GotFocus_Campo, LostFocus_Campo).
void aspettoFocus(QLineEdit *campo);
// A confirmation: beep, the question with Yes and No; true for Yes. A
// question that takes away what the user made (`toglie`) has No as its
// default button.
bool conferma(const QString &testo, const QString &titolo, bool toglie = false);
// Centres a window on the screen (CentraForm), at the size its layout gives it.
void centra(QWidget *w);

} // namespace shell
