#pragma once
// The entry fields the article windows build by hand, and those the price
// windows share: the list number with its lookup,
// the price, the two discount percentages; and any percentage field (two
// decimals, strictly between -100 and 100, "Valore errato." otherwise).
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;
class BoxNumerico;

namespace articles {

// A text box of the window named `nome`, at most `lunghezza` typed characters
// (0: no limit), enabled or display only; a label named `nome` showing `testo`.
QLineEdit *Casella(QWidget *genitore, const char *nome, int lunghezza, bool attiva = true);
QLabel *Etichetta(QWidget *genitore, const char *nome, const char *testo);

// The commission bracket's keys: Backspace, the digits and "N" pass, "n"
// becomes "N", any other key beeps and is dropped.
void FiltroScaglione(int &keyAscii);

void ImpostaCampoPercentuale(QLineEdit *campo, const QString &suggerimento);
// The list number: digits only, F4 the list lookup ("L"), F5 the menu item
// `voceMenu` (none: nothing), `convalida` when it is left; the price's hint
// and the discounts' rules.
void ImpostaCampiPrezzo(QLineEdit *listino, const QString &suggerimento, const QString &voceMenu, std::function<void()> convalida,
                        BoxNumerico *prezzo, QLineEdit *sconto1, QLineEdit *sconto2);

} // namespace articles
