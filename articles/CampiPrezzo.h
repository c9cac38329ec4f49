#pragma once
// The entry fields the price windows share: the list number with its lookup,
// the price, the two discount percentages; and any percentage field (two
// decimals, strictly between -100 and 100, "Valore errato." otherwise).
#include <QString>
#include <functional>

class QLineEdit;
class BoxNumerico;

namespace articles {

void ImpostaCampoPercentuale(QLineEdit *campo, const QString &suggerimento);
// The list number: digits only, F4 the list lookup ("L"), F5 the menu item
// `voceMenu` (none: nothing), `convalida` when it is left; the price's hint
// and the discounts' rules.
void ImpostaCampiPrezzo(QLineEdit *listino, const QString &suggerimento, const QString &voceMenu, std::function<void()> convalida,
                        BoxNumerico *prezzo, QLineEdit *sconto1, QLineEdit *sconto2);

} // namespace articles
