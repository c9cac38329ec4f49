#pragma once
// Small services the print windows and routines lean on: field look and
// keys, number conversion and formatting, the mouse pointer, the folder
// picker and the print folders.
#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace printing::supporto {

// Field look: focused fields take the back colour &HC0FFFF with their text
// trimmed and selected; on leaving, white (button face when disabled).
void GotFocus_Campo(QLineEdit *campo);
void LostFocus_Campo(QLineEdit *campo);
// Digits-only fields: true when the key must be dropped (a character that
// is neither a digit nor Backspace, or a paste of a text that holds one).
bool ScartaNonCifra(const QKeyEvent *e);
// The events of a digits-only field to its focus handlers; true when the
// event is a key to drop.
bool EventoCampoCifre(QEvent *e, const std::function<void()> &gotFocus, const std::function<void()> &lostFocus);

// A push button of a window, named as the window's design names it; it is
// not pressed by Enter unless made the default.
QPushButton *Bottone(QWidget *finestra, const char *nome, const QString &testo);
// A short field for a number, aligned right.
QLineEdit *CampoNumero(QWidget *finestra, const char *nome);

// The unit text of a ScaleMode ("twip" 1, "point" 2, "pix" 3, "in" 5, "mm" 6,
// "cm" 7); nothing for any other value, which leaves the unit as it was.
std::optional<QString> TestoUnita(long scaleMode);
// Twips in one unit of that text: 56.7 to the millimetre and 567 to the
// centimetre, as throughout the system; 15 to the pixel.
double TwipPerUnita(const QString &unita);

// A number as the Italian settings read it ("1,50", "1.234,5"), or the
// leading numeric part of the text; 0 for an empty text.
double ConvertiNumero(const QString &testo);
// The value with two decimals and a decimal comma, without grouping ("###0.00").
QString FormattaDueDecimali(double valore);

// Mouse pointer of the whole program: 0 normal, 11 hourglass.
enum { vbDefault = 0, vbHourglass = 11 };
int PuntatoreMouse();
void ImpostaPuntatoreMouse(int puntatore);

// The system's folder picker from `inizio`; empty when cancelled.
QString SfogliaCartelle(const QString &inizio, QWidget *finestra, const QString &titolo);

// "Stampe" under the program folder, and the program folder's Tiplex.ini
// (found whatever the letter case of its name).
QString CartellaStampe();
QString FileTiplexIni();

} // namespace printing::supporto
