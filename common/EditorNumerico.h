#pragma once
// The keystroke editor of numeric fields: it keeps a text box showing a number
// in Italian form while the user types. Real mode (decimals > 0) edits a number
// with exactly that many decimals after a decimal comma; integer mode a signed
// integer with a point between thousands. The numeric entry controls and the
// decimal fields on plain text boxes share it; the few points where they
// differ are in Regole.
//
// Every procedure works on a Casella, the few properties of a text box it
// needs, so that tests drive it without a window. Key codes are the
// original's: character codes for KeyPress (8 Backspace, 13 Enter, 44 comma,
// 45 minus, 46 point, 48-57 digits, 257 the Delete key handed over by
// KeyDown), key codes for KeyDown (46 Delete). A code set to 0 is a key
// cancelled. A refused key beeps through the prompter.
#include "currency.h"
#include "variant.h"
#include <QColor>
#include <QString>

namespace EditorNumerico {

// What the editing procedures use of a text box.
class Casella {
public:
    virtual ~Casella() = default;
    virtual QString Text() const = 0;
    // As a text box does when its text is replaced: the caret goes to 0.
    virtual void setText(const QString &testo) = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // Moves the caret and collapses the selection.
    virtual void setSelStart(int posizione) = 0;
    // Selects that many characters from SelStart.
    virtual void setSelLength(int lunghezza) = 0;
    virtual int MaxLength() const = 0;        // 0: no limit
    virtual void setBackColor(const QColor &colore) = 0;
    // Its colours at rest, one for each state (what leaving it paints): white
    // while enabled (the focus colour while it has the focus), the button
    // face while disabled, whatever state it is put in afterwards.
    virtual void setColoreARiposo() = 0;
    // Sends the user back into the box.
    virtual void SetFocus() = 0;
    // Enter typed in the box is its window's, for the default button: no
    // key the editor refuses.
    virtual bool InvioAllaFinestra() const { return false; }
};

// The points where the numeric entry controls and the text-box copies differ.
struct Regole {
    bool puntoComeVirgola = false;     // a point typed in real mode acts as a comma
    bool invioPassaReali = false;      // Enter reaches the window in real mode
    bool invioPassaInteri = false;     // ... and in integer mode
    bool limiteRidotto = true;         // length limit MaxLength - 1 when decimals mod 3 is 2
    bool rifiutaDopoDecimali = true;   // a digit after the last decimal is refused
    bool importo = false;              // leaving reads a fixed-point amount (MyCcur), else a double
    QString gruppiRiscrittura = QStringLiteral("###,###,###,###,###.");
    QString gruppiCifra = QStringLiteral("###,###,###,###,##0.");
};

enum class TipoBox { Valuta, Cambio, Prezzo, Quantita };
Regole RegoleBox(TipoBox tipo);
// The decimal fields on plain text boxes (three decimals, percentages).
Regole RegoleCasellaDiTesto();

// --- Real mode

// Focus received: the text rewritten with the digit format, focus colour,
// all of it selected when not blank.
void GotFocus_Reali(Casella &box, int decimali, const Regole &regole);
// Key down: Delete (46) becomes 0 and runs KeyPress_Reali with 257.
void KeyDown_Reali(Casella &box, int &keyCode, int decimali, const Regole &regole);
// The keystroke editor proper.
void KeyPress_Reali(Casella &box, int &keyAscii, int decimali, const Regole &regole);
// Focus lost: the text replaced by its value with the digit format, white.
// A text that is no number, or an amount too large for the fixed-point type,
// is not turned into one: beep, "Valore errato." and the user goes back into
// the box with the text as it stands.
void LostFocus_Reali(Casella &box, int decimali, const Regole &regole);

// --- Integer mode (also the integer fields on text boxes)

void GotFocus_Valuta(Casella &box);
// Backspace, digits, "-" only first and once, Enter when `invioPassa` or
// when it is the window's.
void KeyPress_Valuta(Casella &box, int &keyAscii, bool invioPassa = false);
// At every change: a leading point goes, the text is regrouped
// "##,###,###,##0" and the caret kept beside the same digit.
void Change_Valuta(Casella &box);
// White; blank becomes "0"; a text that is no number as in LostFocus_Reali.
void LostFocus_Valuta(Casella &box);

// --- Values

// The value of a field's text: Null and the empty text are 0; then the
// runtime's conversion in Italian notation; failing that the number the text
// begins with. Tolerant on purpose: the leave procedures above make sure the
// user was told before a text that is no number reaches a window.
vb::Currency MyCcur(const vb::Variant &valore);
double MyCdbl(const vb::Variant &valore);

// True when a value fits the fixed-point amount of four decimals; a larger
// one overflows.
bool ImportoRappresentabile(double valore);

// True when the text of a field reads as a number without guessing: blank,
// a number, or what is left of one being typed (a sign or separators alone,
// which read 0).
bool NumeroValido(const QString &testo);

// Tells the user that a field holds no number and sends them back to it:
// beep, "Valore errato." (title "Attenzione"), focus back into the box.
void SegnalaValoreErrato(Casella &box);

} // namespace EditorNumerico
