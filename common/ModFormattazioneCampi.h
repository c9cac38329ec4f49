#pragma once
// Field conventions shared by every data-entry window: what a field does when
// it gets the focus, when a key is pressed in it, when its text changes and
// when it loses the focus, and reading the texts of the fields back into
// numbers and dates. The windows call these procedures from their fields'
// own event handlers.
//
// A procedure given a control works on its text box: a plain text box, a
// masked one (its text then shows the prompt characters, "__/__/____"), the
// line of an editable combo box or the inner box of a numeric entry
// control; any other control is left as it is. Key codes are passed by
// reference; setting one to 0 cancels the key.
#include "variant.h"
#include <QColor>
#include <QDate>
#include <QString>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace ModFormattazioneCampi {

// --- Values shared by the whole program

// True while an F4 lookup runs: the leave checks of code fields return at once.
inline bool RicercaInCorso = false;
// True while a window's loader fills its fields from a record:
// SelezionaTesto then does nothing.
inline bool CaricamentoInCorso = false;
// The field last entered through GotFocus_Memorizza and its trimmed text;
// an empty name remembers nothing.
struct CampoAttivo {
    QString Nome;
    QString Valore;
};
inline CampoAttivo ValoreCampoAttivo;

// Field colours: the focused field pale yellow (&HC0FFFF), an enabled one
// white, a disabled one the system's button face.
QColor ColoreFocus();
QColor ColoreAbilitato();
QColor ColoreDisabilitato();
// The text of a text box as the user sees it: a masked box's with its prompt
// characters ("__/__/____" when nothing was typed).
QString TestoCampo(const QLineEdit &campo);
// The back colour of any control (its base colour, where text is written).
void ImpostaColoreSfondo(QWidget &controllo, const QColor &colore);
// The back colour a control shows while enabled (`abilitato`) or while
// disabled, the other state's left as it is: a control taken back and forth
// between the two keeps both and shows each without a palette change.
void ImpostaColoreSfondoDelloStato(QWidget &controllo, const QColor &colore, bool abilitato);
QColor ColoreSfondo(const QWidget &controllo);
// The field with the focus, and only it, shows the focus colour. A field at
// rest is white, or the button face when disabled; the field the user is in
// (the one its window gives the focus to, also while a question or a list of
// the program has it) keeps the focus colour, whatever leave or enabling
// procedure the program runs on it.
QColor ColoreARiposo(const QWidget &controllo);
// The colours at rest of a control, one for each state: white while
// enabled (the focus colour while the user is in it), the button face while
// disabled; the control shows the one of whatever state it is put in
// afterwards, by whichever way.
void ImpostaColoriARiposo(QWidget &controllo);
// A field entered with the focus colour: the field entered before it that
// still shows that colour, and has not the focus, is given its colour at rest.
void SegnaCampoInEntrata(QWidget &controllo);

// --- Entering a field

// Focus colour, the text trimmed in place and all of it selected.
void GotFocus_Campo(QWidget &controllo);
inline void GotFocus_CampoVar(QWidget &controllo) { GotFocus_Campo(controllo); }
inline void GotFocus_Colli(QWidget &controllo) { GotFocus_Campo(controllo); }
// As GotFocus_Campo, then remembers the field's name and trimmed text.
void GotFocus_Memorizza(QWidget &controllo);
// Focus colour and all selected; the text is not touched.
void GotFocus_Interi(QWidget &controllo);
inline void GotFocus_Decimali3(QWidget &controllo) { GotFocus_Interi(controllo); }
inline void GotFocus_Percentuale(QWidget &controllo) { GotFocus_Interi(controllo); }

// --- Leaving a field

// Every leave procedure gives the field its colours at rest
// (ImpostaColoriARiposo): white when enabled, the button face when
// disabled. A field is left as it is disabled (the focus moves on from it),
// its leave runs on a disabled field that the window fills, and a window
// enables and disables its fields by hand: never white while disabled.

// The colours at rest, nothing else: what a field's own leave handler paints.
void LostFocus_Colore(QWidget &controllo);
// The colours at rest; the text trimmed.
void LostFocus_Campo(QWidget &controllo);
inline void LostFocus_Colli(QWidget &controllo) { LostFocus_Campo(controllo); }
// As LostFocus_Campo; true when this field and its text are the ones
// remembered by GotFocus_Memorizza. The remembered name is cleared either way.
bool LostFocus_Invariato(QWidget &controllo);
// A plain text box gets the article code its text stands for (an additional
// or bar code gives its article); then as LostFocus_Campo. Errors are ignored.
void LostFocus_CodiceArticolo(QWidget &controllo);
// A blank text becomes "0".
void LostFocus_Interi(QWidget &controllo);
// The number rewritten "###,###,##0.000".
void LostFocus_Decimali3(QWidget &controllo);
// The number rewritten "#0.00"; a value of -100 or less, or of 100 or
// more: beep, "Valore errato." and the focus back into the field.
void LostFocus_Percentuale(QWidget &controllo);
// A masked date or time field: true when empty or a valid date (time), which
// is written back "dd/mm/yyyy" ("hh.mm"); a partly typed one is read up to
// its first "_". False, with a beep and the focus back, when it is none.
bool LostFocus_Data(QLineEdit &campo);
bool LostFocus_Ora(QLineEdit &campo);

// In every leave procedure above that reads a number, a text that holds none
// (and is not just a sign or a separator left alone) is not turned into one:
// beep, "Valore errato." and the user goes back into the field.

// --- Keys

void KeyPress_Numeri(QWidget &controllo, int &keyAscii);       // Backspace and digits
void KeyPress_Interi(QWidget &controllo, int &keyAscii);       // and "-" first and once
void KeyPress_SoloLettere(QWidget &controllo, int &keyAscii);  // Backspace and A-Z, a-z
void KeyPress_LettereCifre(QWidget &controllo, int &keyAscii); // Backspace, letters, digits
// The keystroke editor of the numeric entry controls with three and two
// decimals, as plain text boxes have it.
void KeyPress_Decimali3(QWidget &controllo, int &keyAscii);
void KeyDown_Decimali3(QWidget &controllo, int &keyCode);
void KeyPress_Percentuale(QWidget &controllo, int &keyAscii);
void KeyDown_Percentuale(QWidget &controllo, int &keyCode);
// Integer fields regrouped "##,###,###,##0" at every change.
void Change_Interi(QWidget &controllo);

// Edits the current cell of a grid whose first row is the header: Backspace
// removes the last character, Enter moves one column right, any other
// character is appended; the header row, Tab, line feed, Enter in the last
// column and Backspace on an empty cell beep. The key is spent (set to 0).
void KeyPress_Griglia(QTableWidget &griglia, int &keyAscii);

// --- Conversions

// The number a field's text or a stored value stands for: Null and the empty
// text are 0; otherwise the runtime's conversion in Italian notation
// ("1.234,50" is 1234.5); when that fails, the number the text begins with in
// C notation ("12abc" is 12, letters are 0). Never fails.
double ConvertiNumero(const vb::Variant &valore);
inline double ConvertiNumero2(const vb::Variant &valore) { return ConvertiNumero(valore); }
// The value as text without leading and trailing blanks.
QString ConvertiTesto(const vb::Variant &valore);
// The smallest whole number not below the value (-2,5 gives -2); an empty
// text is 0. A value that is no number: "Attenzione ci puo' essere stato un
// errore di arrotondamento nel calcolo", and the whole part of the number the
// text begins with.
long ArrotondaSup(const vb::Variant &valore);
// Some character is not a digit (false for an empty text).
bool ContieneNonCifre(const QString &testo);
// Some character is neither a digit, nor "," nor "." (false for an empty text).
bool ContieneNonNumerici(const QString &testo);

// Kinds of default for an empty masked date "__/__/____": the open ends of a
// "from"/"to" range.
enum TipoDataVuota : short { DataOggi = 0, DataInizio = 1, DataFine = 2 };

// The date of a masked date field's text. The empty mask gives today (kind 0),
// 01/01/1900 (1), 31/12/2999 (2) or the date origin 30/12/1899 (any other
// kind). A text that is no date throws dao::DaoError 13 "Tipo non
// corrispondente", the runtime's conversion error.
QDate DataDaTesto(const QString &testo, short tipo);

} // namespace ModFormattazioneCampi
