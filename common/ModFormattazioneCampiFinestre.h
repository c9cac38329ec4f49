#pragma once
// Whole windows: the set-up of the fields when a window loads, the switch
// between entering a key and entering data, and the scrolling background
// panel vsSfondo (a QScrollArea) of the larger windows.
//
// The controls of a window are its named widgets (Qt's own inner widgets
// and the insides of composite controls are not controls). Each control's
// Tag keeps its enabled state as stored at load, "True" or "False"; the
// window's Tag its mode: empty for key entry, "DATI" for data entry,
// "LOCK VALIDATION" for key entry with the mouse on a key's lookup label.
// Heights and lengths are in twips, 15 to a pixel.
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QAbstractItemView;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class BoxNumerico;
class QWidget;

namespace ModFormattazioneCampi {

// What a control is, as the set-up and the modes treat it.
enum class TipoControllo {
    TextBox, TextBoxMultiriga, MaskEdBox, ValutaBox, CambioBox, PrezzoBox, QuantitaBox, ListBox, ComboBox, Grid,
    ListView, CommandButton, CheckBox, OptionButton, Label, TreeView, Linea, Altro,
};
TipoControllo Tipo(const QWidget &controllo);
// The controls of a window, in creation order.
QList<QWidget *> Controlli(const QWidget &finestra);
// The numeric controls of one kind (ValutaBox, CambioBox, PrezzoBox or
// QuantitaBox) among them: a window whose controls stay the ones it was built
// with takes the list once and sets their decimals through it.
QList<BoxNumerico *> BoxNumerici(const QWidget &finestra, TipoControllo tipo);
void ImpostaDecimali(const QList<BoxNumerico *> &box, int decimali);

// --- Set-up at load

// Single-line text boxes, masked boxes and numeric controls get the height;
// the numeric controls their decimals (a ValutaBox `decimali`, failing that
// the company's amount decimals; the others the company's exchange-rate,
// price and quantity decimals); link labels the link look.
void InizializzaForm(QWidget &finestra, int altezza, std::optional<int> decimali = std::nullopt);
// First each control's own enabled state (whatever its frame's) into its
// Tag; then as InizializzaForm
// with the height 315 when none is given, and a ValutaBox with no decimals
// given gets 0.
void ImpostaControlliForm(QWidget &finestra, std::optional<int> altezza = std::nullopt,
                          std::optional<int> decimali = std::nullopt);
// Every control of that kind gets the decimals, 0 when none are given (a
// document's currency changed).
void ImpostaDecimaliValutaBox(QWidget &finestra, std::optional<int> decimali = std::nullopt);
void ImpostaDecimaliPrezzoBox(QWidget &finestra, std::optional<int> decimali = std::nullopt);
void ImpostaDecimaliQuantitaBox(QWidget &finestra, std::optional<int> decimali = std::nullopt);
// The longest text an entry field is made wide enough to show whole; a
// longer one scrolls in its field.
constexpr int kCaratteriVisibili = 40;
// The width a text box needs to show `caratteri` characters of its font
// (digits with `cifre`), its frame and margins included.
int LarghezzaCampo(const QLineEdit &campo, int caratteri, bool cifre);
// Rows a list or grid of a window shows at least, when it has them.
constexpr int kRigheVisibili = 3;
// The digits a numeric entry control is made wide enough for: its largest
// amount, as many digits as its MaxLength (up to kCaratteriVisibili), or, with
// no MaxLength, as the limit the controls are placed with (15; 14 for a
// QuantitaBox).
int CifreBox(const BoxNumerico &box);
// A text box or a numeric entry control as wide as its longest text, as
// DimensionaControlli measures it (digits with `cifre` and in a box of 20
// characters at most; a short box of letters room for as many of the widest
// capitals, up to four: a code typed in capitals), and no wider: it keeps
// that width whatever room its column has. A longer text scrolls in a box
// of `caratteri`.
void SuMisura(QWidget &casella, bool cifre = false, int caratteri = kCaratteriVisibili);
// A tax code's box as wide as the widest tax code of a person (nine
// capitals and seven digits), and no wider.
void SuMisuraCodiceFiscale(QLineEdit &casella);
// A note's box `righe` lines tall, and no taller: a longer note scrolls in it.
void AltaRighe(QPlainTextEdit &nota, int righe = 3);
// A button beside a box as wide as its text, and no wider.
void LargoQuantoIlTesto(QPushButton &pulsante);
// The controls of a window sized for what they show, done to every window as
// it is first shown: every text box as wide as its longest text (its
// MaxLength or its mask, up to kCaratteriVisibili characters; a numeric
// entry control CifreBox digits), showing its text from the first
// character whenever the program writes it while the user is elsewhere;
// every list and grid tall enough for kRigheVisibili rows, and the columns
// of grids widened to their heading and widest value once a turn of events
// has changed their rows (measured on the rows changed, a sample of a few
// hundred of them at most: a fill of any length costs one bounded pass).
void DimensionaControlli(QWidget &finestra);
// The columns of a grid or of a list of columns at least as wide as their
// heading and the widest value shown in them (measured on a sample of a few
// hundred rows at most: the first ones, and others spread over the rest).
void AllargaColonne(QAbstractItemView &vista);
// A label drawn in &HC00000 or underlined is a link: &H800000 (when it was
// &HC00000), underlined, the hand pointer.
bool EtichettaCollegamento(const QWidget &etichetta);

// --- Key entry and data entry (control names; a name no control bears
// matches nothing). Every change of mode changes the control that holds the
// window's focus last, once the other controls and the window's Tag are in
// the new mode: disabled, it passes the focus on into a window whose mode is
// whole, and what the focus's arrival sets there stands.

// Key entry: the key fields, the companion, their labels lblCod..., lblDes,
// cmdPre, cmdSuc (and cmdCerca for the keys of several parts) enabled, every
// other control disabled with its text kept; the window's Tag empty.
void ModalitaChiave(const QString &chiave, const QString &compagno, QWidget &finestra);
void ModalitaChiave2(const QString &chiave1, const QString &chiave2, const QString &compagno, QWidget &finestra);
void ModalitaChiave3(const QString &chiave1, const QString &chiave2, const QString &chiave3, const QString &compagno,
                     QWidget &finestra);
void ModalitaChiave6(const QStringList &chiavi, const QString &compagno, QWidget &finestra);
// The key, lblCod, lblDes, cmdPre, cmdSuc enabled; the element `indice` of
// the control array left as it is.
void ModalitaChiaveMatrice(const QString &chiave, const QString &matrice, int indice, QWidget &finestra);
// Data entry: the key fields and their lookup labels disabled, the exception
// left as it is, every other control back to the state its Tag keeps (left
// alone when the Tag holds neither); the window's Tag "DATI".
void ModalitaDati(const QString &chiave, const QString &eccezione, QWidget &finestra);
void ModalitaDati2(const QString &chiave1, const QString &chiave2, const QString &eccezione, QWidget &finestra);
void ModalitaDati3(const QString &chiave1, const QString &chiave2, const QString &chiave3, const QString &eccezione,
                   QWidget &finestra);
void ModalitaDati6(const QStringList &chiavi, const QString &eccezione, QWidget &finestra);
// The two modes of a window whose controls are all made before its first
// change of mode, as ModalitaChiave6 and ModalitaDati6 give them for the same
// keys and companion: each control's part in them is worked out once, not
// looked up by name at every change (a control destroyed since makes it be
// worked out again). The Tags are read again at a change after any Tag's
// state has changed (forms::GenerazioneStatiTag); a control that is still as
// the last change left it, for the same state, is left alone.
class ModiFinestra {
public:
    ModiFinestra(QStringList chiavi, QString compagno);
    ~ModiFinestra();
    void Chiave(QWidget &finestra);
    void Dati(QWidget &finestra);

private:
    struct Voce;
    void prepara(QWidget &finestra);
    static bool giaCosi(const Voce &v, bool abilitato);
    static void imposta(Voce &v, bool abilitato);
    QStringList chiavi_;
    QString compagno_;
    std::vector<Voce> voci_;
    quint64 generazione_ = 0;   // forms::GenerazioneStatiTag when the Tags were read
};
// The key and lblCod disabled; text boxes (multi-line ones too), lists,
// buttons, check and option buttons, masked boxes, combos, labels and
// ValutaBox back to their Tag's state; the window's Tag "DATI". The array and
// index are not looked at.
void ModalitaDatiPerTipo(const QString &chiave, const QString &matrice, int indice, QWidget &finestra);
// Every field, list, button and label disabled but lblCod, lblDes, cmdPre,
// cmdSuc and cmdCerca; the window's Tag untouched.
void DisabilitaDati(QWidget &finestra);

// --- The background panel

// vsSfondo to the window's top-left corner.
void PosizionaSfondo(QWidget &finestra);
// From the window's resize handler, with `flag` true: vsSfondo as wide as the
// window less 100, as high as the window less 850 (0 for a window of 950 or
// less); nothing while the window is minimised, nor with `flag` false.
void DimensionaSfondo(QWidget &finestra, bool flag);
// From the window's key-down handler: scrolls vsSfondo so that the focused
// control can be seen, unless the focus is on a fixed-panel button.
void GestisciScollForm(QWidget &finestra);
// The rule of GestisciScollForm on numbers (twips): the control at `y`, `x`
// in the visible part of a panel of size `pannello`, its container's left at
// `leftContenitore`; the panel's new VirtualLeft, VirtualTop.
QPoint ScorrimentoSfondo(QPoint virtuale, int x, int y, int leftContenitore, QSize pannello);

} // namespace ModFormattazioneCampi
