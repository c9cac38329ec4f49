#pragma once
// The entry fields the article windows build by hand, and those the price
// windows share: the list number with its lookup,
// the price, the two discount percentages; and any percentage field (two
// decimals, strictly between -100 and 100, "Valore errato." otherwise).
#include "RigaInInserimento.h"
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QObject;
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

// What the user typed in the entry line of a price window (the price and the
// two discounts) since the window last filled it with a list's row or
// emptied it, and the list it belongs to: typed work that Ins has not taken
// yet, which the window inserts or gives up at the user's choice, never
// without a word.
class PrezzoDigitato {
public:
    void Collega(QObject *finestra, BoxNumerico *prezzo, QLineEdit *sconto1, QLineEdit *sconto2);
    // The line as the window has just filled it with the row of `listino`,
    // or emptied it (no list): nothing typed.
    void Riempita(const QString &listino = {});
    // The list the line's values belong to.
    const QString &Listino() const { return listino_; }
    // A price or discount typed that differs from what the line was filled with.
    bool InSospeso() const { return riga_.InSospeso(); }

    // Leaving the list-number field on `listino`: the list's row loaded as
    // usual (nothing typed); the values typed kept for it (typed for it, or
    // for no list yet: Assegna); or the values typed for another list, to be
    // inserted or given up before the list's row is loaded.
    enum class AlListino { Carica, Tieni, AltroListino };
    AlListino Lasciando(const QString &listino) const;
    // The values typed belong to `listino` now.
    void Assegna(const QString &listino) { listino_ = listino; }

private:
    FunzioniComuni::RigaInInserimento riga_;
    QString listino_;
};

} // namespace articles
