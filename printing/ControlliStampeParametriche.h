#pragma once
// What the windows of the user-defined layouts share: their fields with the
// common field conventions, their buttons, the messages of an unforeseen
// engine error, and the line each layout element shows in the designer's lists.
#include "variant.h"
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace printing::parametriche {

QLabel *Etichetta(QWidget *finestra, const char *nome, const QString &testo);
// A text field with the standard look: pale yellow and all selected while it
// has the focus.
QLineEdit *CampoTesto(QWidget *finestra, const char *nome);
// A three-decimal number field: decimal comma, "###,###,##0.000" on leaving,
// an empty field "0,000".
QLineEdit *CampoDecimali3(QWidget *finestra, const char *nome);
// A field of digits only, with the standard look.
QLineEdit *CampoCifre(QWidget *finestra, const char *nome);
QCheckBox *Casella(QWidget *finestra, const char *nome, const QString &testo);
QPushButton *Pulsante(QWidget *finestra, const char *nome, const QString &testo, std::function<void()> click);

// A stored measure as the windows show it: two decimals, thousands grouped ("27,90").
QString DueDecimali(const vb::Variant &valore);

// An engine error no procedure expects: a beep and "Errore non gestito."
// with "Codice:", the number and the description on the next line.
void ErroreNonGestito(int numero, const QString &descrizione, const QString &titolo);
// Writes a record of a layout with the hourglass shown: true when `scrivi`
// ran to its end; an engine error is shown as ErroreNonGestito and gives
// false, nothing written. The read locks are released either way.
bool ScriviConMessaggio(const QString &titolo, const std::function<void()> &scrivi);
// A record of a layout that cannot be read for editing: a beep and "Errore
// nella lettura tabella " with "Codice Errore : " and the number two lines below.
void ErroreLetturaTabella(int numero, const QString &titolo);

// The designer's list lines: the counter in 4 characters, a blank and the
// variable's name in 40; or the counter in 4, a blank, the kind in 10 and
// the text in 10. Each part trimmed, then cut or padded on the right, but
// the counter: a longer one is whole, the rest of the line further right
// (cut, it would name another element).
QString RigaVariabile(long contatore, const QString &nomeCampo);
QString RigaGrafica(long contatore, const QString &tipoOggetto, const QString &testo);
// The counter of such a line and, trimmed, the ten characters after its
// blank: a graphic element's kind.
struct ElementoRiga {
    long contatore = 0;
    QString tipo;
};
ElementoRiga ElementoDaRiga(const QString &riga);

} // namespace printing::parametriche
