#pragma once
// What windows share beyond their fields: the hint in the status bar, sending
// the user back to a field, enabling and disabling a control by its kind, the
// save prompt, and placing a window inside the main window or on the screen.
// Lengths of the placement rules are in twips, 15 to a pixel.
#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>

class QAbstractItemView;
class QWidget;
namespace forms { class Form; }
namespace ModFormattazioneCampi { enum class TipoControllo; }

namespace FunzioniComuni {

// Sends the user back to a field after a failed check, or on to the field
// a check has just enabled: the control enabled and, when it is a text box
// or a number box (its own text box), all its text selected and the focus in
// it, once the focus has done moving. Nothing while a record is being
// loaded (CaricamentoInCorso).
void SelezionaTesto(QWidget &controllo);

// Enabling and disabling by kind: fields, lists, combos and grids turn white
// or the button face (a text box emptied on request; the field the user is
// in keeps the focus colour, ModFormattazioneCampi::ColoreARiposo); buttons,
// check and option buttons and labels only change state; a tree view shows or hides.
void AbilitaPerTipo(QWidget &controllo);
void DisabilitaPerTipo(QWidget &controllo, bool svuota = false);
// The same for a control whose kind is known already (ModFormattazioneCampi::Tipo).
void ImpostaStatoPerTipo(QWidget &controllo, ModFormattazioneCampi::TipoControllo tipo, bool abilitato);
// Any control, with the white or button-face colour.
void AbilitaControllo(QWidget &controllo);
void DisabilitaControllo(QWidget &controllo);

// The save prompt of a window with unsaved changes (`modificato`): "I dati
// sono stati modificati." / "Vuoi salvare?", Yes and No, titled with the
// window's caption. True when the caller may leave the record: nothing was
// changed, the user chose No, or the record was saved. False keeps the
// window on the record: a mandatory field is missing (the window has said
// so), or the save failed. The window implements forms::Registrabile.
// On a closing (`chiusura`) the field that has the focus is left first, so
// that its check runs before the save; a field that refuses keeps the window.
bool ChiediSalvataggio(bool modificato, forms::Form &finestra, bool chiusura = false);

// A child window placed as it loads: in cascade after the other child
// windows, or maximised, covering them, when the area opens it so (the
// window before it is maximised); in a main window of the 800x600 class,
// sized to the main window when it is sizable (its contents scroll and it
// is not of fixed size), with `adatta` narrowed to its scrolling panels'
// contents, and never smaller than its layout asks; in a larger main window,
// as large as its whole layout (every scrolling panel showing all its
// contents), inside the main window's area of child windows.
void PosizionaForm(forms::Form &finestra, bool adatta = false);
// Once the columns of `griglia` have followed its rows (the turn of events
// after a load): its window widened by what the columns need beyond the
// grid's view, as far as the main window's area of child windows (or the
// screen, for a window of its own) allows. A maximised window stays as it is.
void AllargaPerLaGriglia(QWidget &finestra, QAbstractItemView &griglia);
// While `campo` is being left: whether the move checks nothing, the focus
// going to another window or to a control of its own window that causes no
// validation (a command that discards what is typed, "Pulisci",
// "Ripristina"). Its leaving check then refuses nothing: the command asks
// its own question, the other window is the user's, and what stays typed is
// refused by the command that would take it.
bool LasciatoSenzaConvalida(QWidget &campo);
// A list of rows beside an entry line: Return (or Enter) on it opens the row
// selected as a double click on it does (`apri`, the list's double-click
// handler), so that a row chosen by the arrows opens by keys as by mouse.
void InvioApreLaRiga(QAbstractItemView &lista, std::function<void()> apri);
// A dialog in the middle of the screen (the main window's screen when there
// is one), with its frame (forms::CorniceFinestra), its frame's top-left
// corner never off it.
void CentraForm(QWidget &finestra);

constexpr int TwipsPerPixel = 15;
inline int Twips(int pixel) { return pixel * TwipsPerPixel; }
inline int Pixel(int twips) { return twips / TwipsPerPixel; }

// The widest main window (twips) whose child windows take the sizes of
// 800x600 screens.
constexpr int kPrincipalePiccola = 12000;

// Where a child window goes and how large it becomes (twips): `altre` are the
// positions of the other child windows in the normal state (neither
// minimised nor maximised). The first one goes to 50, 50, the next ones 300
// right and down from the rightmost left and the lowest top.
// In a main window no wider than kPrincipalePiccola, a sizable window takes
// the main window's height less its top and 1550, and its width less its
// left and 350 when the main window is narrower than 9870, else 9670; then,
// with `adatta`, the virtual width of each scrolling panel narrower than the
// window, plus 600.
// In a wider one, a window given its layout's whole size (`intera`) takes it,
// inside the area of the child windows (`area`) as forms::NelleMisure puts
// it; without `intera` it keeps its size. The cascade steps `passo`, at least
// 300 and as much as a child window's title bar, so that each title bar
// shows whole.
QRect PosizioneFinestraFiglia(const QList<QPoint> &altre, QRect finestra, QSize principale, bool ridimensionabile,
                              bool adatta, const QList<int> &larghezzeVirtuali, QSize intera = {}, QSize area = {},
                              int passo = 300);

} // namespace FunzioniComuni
