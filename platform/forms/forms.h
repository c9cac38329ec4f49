#pragma once
// Windows and controls over Qt Widgets: what the system's windows are written
// in and Qt lacks. A window is a Form: it has a name (its objectName), a Tag,
// a handle for the record stamps, the load / activate / query-unload / unload
// events, a window-level key preview, and it belongs to the collection of
// loaded windows from its creation to its unload. Controls are plain Qt
// widgets named as the system names them ("txtCodice", "txtData(3)"); their
// events are reached through Eventi().
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QScreen;

namespace forms {

// ------------------------------------------------------------------ key codes
// The key codes of the original runtime, as KeyDown receives them.
enum KeyCode {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33,
    vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
    vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKeyA = 65,
    vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109, vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF2, vbKeyF3, vbKeyF4, vbKeyF5, vbKeyF6, vbKeyF7, vbKeyF8, vbKeyF9, vbKeyF10,
    vbKeyF11, vbKeyF12,
    vbKeyNumlock = 144,
};
// The Shift argument of KeyDown.
enum ShiftMask { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The key code of a Qt key (0 when the runtime had none).
int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers = {});
// The character code KeyPress receives for a key (0 when the key types no
// character: Delete, Tab, the arrows, keys held with Ctrl or Alt). A character
// outside the basic plane, which a key types as two halves, comes whole, as
// its code point (above 0xFFFF); a half alone is no character (0).
int keyAsciiOf(const QKeyEvent *key);
// The text the character code of KeyPress types: one or, outside the basic
// plane, two UTF-16 units.
QString TestoDelCarattere(int keyAscii);
// The text without its last character (both halves of one outside the basic
// plane): what Backspace leaves.
QString SenzaUltimoCarattere(const QString &testo);
// The Shift argument of KeyDown and of the mouse events.
int shiftOf(Qt::KeyboardModifiers modifiers);

// ------------------------------------------------------------------ events
// The events of one control. Assign the handlers the window uses; the others
// stay empty. Validate runs when the focus is about to move to another control
// of the same window: setting `cancel` keeps the focus where it is (and then
// LostFocus does not run). KeyDown may set the key code to 0 and KeyPress the
// character code to 0 to swallow the key; KeyPress may also change it.
class Eventi : public QObject {
public:
    explicit Eventi(QWidget *control);

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(bool &cancel)> Validate;
    std::function<void(int &keyCode, int shift)> KeyDown;
    std::function<void(int &keyCode, int shift)> KeyUp;
    std::function<void(int &keyAscii)> KeyPress;
    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int button, int shift, int x, int y)> MouseDown;
    std::function<void(int button, int shift, int x, int y)> MouseMove;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // The control left for its window while the focus is elsewhere (a
    // question of the program has it): Validate, then LostFocus; false when
    // Validate refused (and LostFocus did not run).
    bool lasciaPerIlProgramma();
    // The control left for a window opened from it (AperturaDaControllo), now
    // that the user moves to another control of its window: it is no longer
    // away, and it is left as lasciaPerIlProgramma leaves it.
    bool lasciaNellaFinestra();

private:
    QWidget *control_;
    const QMetaObject *tipo_;        // the control's class: another one while it is being destroyed
    bool refocus_ = false;
    bool away_ = false;
    bool opened_ = false;            // away for a window the program opened from it
};

// The events of a control, created on first use and living as its child.
Eventi &eventi(QWidget *control);

// Runs the Validate of the control that has the focus, as moving the focus
// away from it would (a button pressed with the keyboard runs it too). False
// when the handler cancelled.
bool ValidaControlloAttivo();
// The window a control belongs to: its Form (a child window is not its top
// level), or its top level when it has none.
QWidget *finestraDi(QWidget *w);

// The user is in `controllo`: its window gives the focus to it, or to a
// control inside it, also while another window of the program holds the
// focus (a question, a list, a window opened from it: AperturaDaControllo).
bool ControlloInUso(const QWidget &controllo);
// The LostFocus of `controllo` runs because it is being left: the focus
// moves from it, or its window leaves it for a button pressed. False when the
// program runs the handler itself (a check run again for a value it wrote).
bool LasciatoOra(const QWidget &controllo);
// Whether a change of `controllo` just made is the user's: made while a key,
// click or mouse handler of a control runs, or made to the control the user
// is in (the one its window gives the focus to, or a control holding it). A
// change made while a field is entered or left (its GotFocus, Validate and
// LostFocus, the look a numeric box takes) is the program's, and so is one
// made to another control in the meantime (a description copied, an amount
// worked out).
bool ModificaDellUtente(const QWidget *controllo);
// The same for the control whose Change handler runs now; true outside any
// Change handler (the window marks a change of its own, a row added).
bool ModificaDellUtente();
// While one lives, the user acts on a control: its key, click or mouse handler runs.
class AzioneDellUtente {
public:
    AzioneDellUtente();
    ~AzioneDellUtente();
    AzioneDellUtente(const AzioneDellUtente &) = delete;
    AzioneDellUtente &operator=(const AzioneDellUtente &) = delete;
};
// While one lives, a field is being entered or left: the changes are the program's.
class CambioDiFuoco {
public:
    CambioDiFuoco();
    ~CambioDiFuoco();
    CambioDiFuoco(const CambioDiFuoco &) = delete;
    CambioDiFuoco &operator=(const CambioDiFuoco &) = delete;
};
// While one lives, the Change handlers of `controllo` run.
class CambioDi {
public:
    explicit CambioDi(QWidget *controllo);
    ~CambioDi();
    CambioDi(const CambioDi &) = delete;
    CambioDi &operator=(const CambioDi &) = delete;

private:
    QPointer<QWidget> prima_;
};
// While one lives, the program opens another window from the control that has
// the focus (F5 in a code field opens the registry of its codes): the focus
// that window takes does not leave the control. It neither validates nor runs
// LostFocus, and getting the focus back is no new GotFocus; the control is
// left when the user moves from it within its own window.
class AperturaDaControllo {
public:
    AperturaDaControllo();
    ~AperturaDaControllo();
    AperturaDaControllo(const AperturaDaControllo &) = delete;
    AperturaDaControllo &operator=(const AperturaDaControllo &) = delete;

private:
    QPointer<QWidget> prima_;
};

// ------------------------------------------------------------------ text boxes
// The limit of what the user types into a text box (0: none). Qt's own limit
// would cut the texts the procedures write as well, so a box keeps none: a
// limit given with Qt's setMaxLength moves here as soon as the box's keys are
// hooked (or it is read here), and the keys apply it to what is typed and
// pasted. A key that would take the text past it is refused with a beep; a
// text written by code is never cut.
int MaxLength(QLineEdit &box);
void setMaxLength(QLineEdit &box, int lunghezza);
// Characters that a field's own procedures put in (the points between the
// thousands of an integer field): the limit does not count them.
void setCaratteriNonContati(QLineEdit &box, const QString &caratteri);
// True when `testo` put in place of the box's selection takes what the user
// typed past `limite` (0: no limit), the characters of `nonContati` left out.
bool OltreLimite(const QLineEdit &box, const QString &testo, int limite, const QString &nonContati = {});
// Pastes `testo` as the user would type it, character by character through
// the window's and the control's key handlers and the limit. The limit takes
// what the box has room for: the rest is left out with a beep (false). When
// a handler refuses a character (and beeps), the box is put back as it was
// and the result is false. A trailing line break is left out. A character outside the
// basic plane is typed whole, as one key; half of one alone is refused with a
// beep, as a tab is: the box never keeps a text other than the one pasted.
bool Incolla(QLineEdit &box, const QString &testo);
// A box of several lines has a limit too (0: none), counted as its text is
// kept (a line break is one character) and, as a text box's, on what the user
// types, pastes and drops, never on a text written by code.
int MaxLength(const QPlainTextEdit &box);
void setMaxLength(QPlainTextEdit &box, int lunghezza);
// True when `testo` put in place of the box's selection takes its text past
// `limite` (0: no limit).
bool OltreLimite(const QPlainTextEdit &box, const QString &testo, int limite);
// Pastes `testo` in place of the selection of a box of several lines: a text
// that would pass the box's limit goes in up to it, the rest left out with a
// beep (false); one that holds half of a character outside the basic plane
// alone is refused with a beep (false) and the box stays as it was.
bool Incolla(QPlainTextEdit &box, const QString &testo);
// Hooks a text box that lives outside a loaded window (the inner box of a
// composite control): its keys, pastes, cuts and drops go through the same
// handlers and limit as a window's boxes. A box whose keys its control
// filters itself passes `filtrata`: undo and redo, which would bring back a
// text the filter never saw, are refused there.
void AgganciaCasella(QLineEdit &box, bool filtrata = false);
// Runs `azione` (owned by `contesto`) when the box's text changes, that is
// when it differs from the text last seen. A masked box (a date) tells of a
// change also when a key leaves its text as it was (a digit typed at the end
// of a full date, Backspace or Delete in an empty one, a paste at the end of
// a full one): that is no change.
void AlCambioDelTesto(QLineEdit &box, QObject *contesto, std::function<void()> azione);

// The button of an exit (ImpostaPulsanteUscita).
bool PulsanteUscita(const QWidget *w);

// ------------------------------------------------------------------ commands run once per press
// A command that writes (a run, a load, an emission, a transfer) runs once
// per press: from the press until its handler returns, its completion
// message closed, its button is inert. A second click, its access key, Enter
// or the space bar on it, a click the toolkit animates for its mnemonic, come
// they through the run's own events or a message box's loop, do nothing. So
// does a repeat of the press that ran it (the very next press, within the
// double-click interval by the window system's times of the two, or its key
// held down) on the button after a quick command has returned: a second
// click, its access key, Enter or the space bar on it. While the command
// runs, the repeat of its press (the same key, or the mouse again) reaches
// nothing: the question, message or dialog it shows stays for the user's own
// press. Every other key and click reaches them, in the order pressed, and a
// press after one of them is no repeat.
// The repeat of the press that answered a message box (Enter, the space bar,
// Escape, an answer's letter alone or with Alt, a click on its button), the
// very next press within the double-click interval, reaches nothing either,
// whether a command runs or not, wherever the focus is then: the next
// question, the window under the box, the main window's menu bar. Any other
// press goes on as pressed.
// A key that types a character into the control that has the focus (a field,
// a list or grid a letter chooses in) is held back by either guard only when
// it cannot be meant: held down, or pressed again sooner than anyone types
// on purpose (100 ms); at an ordinary pace it goes in as typed, whatever key
// came before it.
// The button's Click handler (Eventi) is the command:
void ComandoUnaVolta(QAbstractButton *pulsante);
// A command connected to the button's clicked signal instead: connect what
// this returns in place of the command itself.
std::function<void()> ComandoUnaVolta(QAbstractButton *pulsante, std::function<void()> comando);
// The button's command runs now (pressed and not yet returned).
bool ComandoInCorso(const QWidget *pulsante);

// Enter typed in `controllo` is its dialog's, for the default button: the
// control is no button and lies in a window of its own (a dialog, not one of
// the main window's child windows, whose fields give Enter uses of their
// own) that has a default button Enter would press. A control's character
// filter leaves such an Enter alone, as the runtime gives it to the default
// button, never to a filter. Escape does not reach the controls at all while
// their window has a cancel button to press.
bool InvioAlPulsanteDefault(const QWidget &controllo);

// ------------------------------------------------------------------ Tag
// Every window and control has a Tag (empty until one is set).
QString Tag(const QObject *o);
void setTag(QObject *o, const QString &tag);
// The enabled state a control's Tag keeps, read as the Tag is set: 1 for
// "true", 0 for "false" (any case), -1 for any other Tag.
int StatoTag(const QObject *o);
// A number that changes whenever the state some object's Tag keeps changes:
// while it is the same, every StatoTag is still the one read last.
quint64 GenerazioneStatiTag();

// ------------------------------------------------------------------ windows
class Form : public QWidget {
public:
    // `name` is the window's name in the system ("frmUtenti"); it becomes the
    // objectName and the name the collection of loaded windows knows.
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &c) { setWindowTitle(c); }
    QString Tag() const { return forms::Tag(this); }
    void setTag(const QString &t) { forms::setTag(this, t); }
    // A number unique to this window in this run of the program (never a
    // native window id), written into the record stamps.
    long hWnd() const { return hwnd_; }

    // Key preview: the window's Form_KeyDown and Form_KeyPress see every key
    // of its controls first.
    bool KeyPreview = false;
    // Shown modally, a window keeps the size it opens at, as a dialog's fixed
    // border does (FissaDimensione), unless it is sizable: this says so, or
    // it scrolls its fields in a panel.
    bool Ridimensionabile = false;

    // Shows the window: as a child of the main window's MDI area when there is
    // one (modeless; a tool window of the main window, in front of it, as a
    // window of its own, active), or modally (returns when the window has
    // unloaded).
    void Show();
    void ShowModal();
    bool isModal() const { return modal_; }
    // Closes the window through its query-unload and unload events; false when
    // one of them cancelled. The window is destroyed afterwards.
    bool Unload();
    // Loads the window (runs Form_Load once) without showing it.
    void Load();
    bool isLoaded() const { return loaded_; }

    // The control of that name ("txtData(3)"), or nullptr; found once, then
    // remembered while it lives and keeps its name.
    QWidget *Controllo(const QString &name) const;
    QWidget *ActiveControl() const;

    // The default button (Enter) and the cancel button (Escape), as the
    // runtime's Default and Cancel properties of a command button. A window
    // that sets no default button takes, when it loads, its "cmdOk". A dialog
    // (a window of its own) that sets no cancel button has its "cmdAnnulla",
    // else its exit button "cmdEsci" or "cmdChiudi"; a child window of the
    // main window has only the cancel button it sets itself, so that Escape
    // there reaches its controls and closes nothing.
    // Enter presses the button that has the focus, else the default button,
    // which first takes the focus as a click would (the field left validates
    // and may refuse); Escape presses the cancel button, before any control
    // or the key preview sees it. An Enter that a control or the key preview
    // swallows reaches no button.
    void ImpostaPulsanteDefault(QPushButton *b);
    void ImpostaPulsanteCancel(QPushButton *b);
    QPushButton *PulsanteDefault() const;
    QPushButton *PulsanteCancel() const;
    // A button that closes the window ("Esci"): clicked with the mouse or
    // pressed by its access key it leaves the focus where it is, so that no
    // field's check (its Validate or a LostFocus that sends the user back)
    // stands between the user and the window's closing; the window's own
    // closing (its save question) runs as for the close box. It still takes
    // the focus with Tab. A window's "cmdEsci" is one when the window loads.
    void ImpostaPulsanteUscita(QPushButton *b);
    // The field of this window that has the focus is left for the window
    // itself, so that its check and its leave handler run as a click
    // elsewhere would run them (a closing whose data are to be saved asks it
    // first). False when the field refuses to be left: it keeps the focus.
    bool LasciaCampoAttivo();
    // A window of its own, shown, whose contents grew (a line found, rows
    // loaded) takes its whole layout as far as the screen allows, keeping its
    // centre.
    void AllargaAlLayout();
    // A scrolled window keeps the field that has the focus in view: the
    // scrolling panels it lies in are scrolled to it when the focus comes to
    // it by the keys or by the program, and before a key reaches it while it
    // is not whole in view (the view scrolled away meanwhile). A click leaves
    // the view as it is, and so does coming back to the window once the user
    // scrolled it (the wheel, a scroll bar) away from the field: a click that
    // brings the window back lands on what the user sees. This brings
    // `campo` into view; by default each panel around it shows it whole
    // (PortaInVista); a window with a rule of its own gives it here.
    virtual void MostraIlFuoco(QWidget *campo);

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(bool &cancel) { Q_UNUSED(cancel); }
    virtual void Form_Unload(bool &cancel) { Q_UNUSED(cancel); }
public:
    virtual void Form_KeyDown(int &keyCode, int shift) { Q_UNUSED(keyCode); Q_UNUSED(shift); }
    virtual void Form_KeyPress(int &keyAscii) { Q_UNUSED(keyAscii); }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    friend class Eventi;
    friend void AttivaFiglio(Form *);
    void adattaDimensioni();
    void mostraIntera();
    void allargaDa(const QRect &prima);
    // The scrolling panels at their top-left corner, the focused control in view.
    void mostraDallInizio();
    long hwnd_;
    bool preparato_ = false;
    QPointer<QObject> default_, cancel_;
    // The controls found by name, remembered (Controllo).
    mutable QHash<QString, QPointer<QWidget>> controlli_;
    bool loaded_ = false;
    bool modal_ = false;
    bool closing_ = false;
    bool unloaded_ = false;
    bool active_ = false;
};

// Done to every window as it is shown the first time, before it takes its
// size, in the order given (the field conventions size the fields there).
void PrimaDellaVista(std::function<void(Form &)> preparazione);

// The scrolling panels (QScrollArea) around `campo`, innermost first,
// scrolled as little as brings it whole into their views: a field taller or
// wider than a view shows from its top-left corner. Whether it shows whole
// in them.
void PortaInVista(QWidget *campo);
bool InteroInVista(const QWidget *campo);

// Tab visits the controls of `contenitore` as they are laid: the items of
// its layouts in their order (a grid line by line), a control that takes
// the focus (or hands it to an inner box) for itself, a frame for the
// controls of its own layout. Controls hidden on purpose are passed over.
void CatenaComeDisposta(QWidget *contenitore);

// The main window reports which MDI child became active (nullptr: none):
// the previous one gets Form_Deactivate, the new one Form_Activate.
void AttivaFiglio(Form *f);

// The loaded windows, in the order they were created.
QList<Form *> Forms();
// The first loaded window of that name, or nullptr.
Form *TrovaForm(const QString &name);

// ------------------------------------------------------------------ catalogue
// Windows are created by name: each subsystem registers the windows it builds,
// and the main window enables the commands whose windows are registered.
using FabbricaForm = std::function<Form *()>;
// An empty factory removes the window from the catalogue.
void RegistraFinestra(const QString &name, FabbricaForm factory);
bool FinestraDisponibile(const QString &name);
// The names of the registered windows, sorted.
QStringList FinestreRegistrate();
Form *CreaFinestra(const QString &name);        // nullptr when the window is not registered

// ------------------------------------------------------------------ main window
// What the windows need of the program's main window: its MDI area, the status
// bar panels and the active-window label.
class FinestraPrincipale {
public:
    virtual ~FinestraPrincipale() = default;
    virtual QMdiArea *AreaFigli() = 0;
    virtual QString Caption() const = 0;
    virtual void ScriviPannello(int pannello, const QString &testo) = 0;   // panels 1..5
    virtual void ScriviProgrammaAttivo(const QString &testo) = 0;
    virtual void GestisciScoll() = 0;
};
void ImpostaFinestraPrincipale(FinestraPrincipale *w);
FinestraPrincipale *finestraPrincipale();

// The screen the program works on: the main window's, else the window's own.
QScreen *SchermoDelProgramma(const QWidget *finestra = nullptr);
// The size of a window (in `esterna`, its frame: the window itself or its
// sub-window) that shows its whole layout: every scrolling panel that a
// layout places as large as its contents. A window laid out by hand gives it
// as its size hint, or keeps its size.
QSize DimensioneIntera(const QWidget &finestra, const QWidget &esterna);
// The frame the window system draws around a window of its own (a dialog,
// the main window): the one it reports, or, while it reports none (a window
// not yet shown), the frame window managers commonly draw: a title bar and
// thin borders. A window is placed and sized with its frame.
QMargins CorniceFinestra(const QWidget &finestra);
// A window of its own (a dialog) on the program's screen, whole on it with
// its frame as far as its size allows: a place chosen for another screen
// becomes the same place on this one, a window larger than the screen is cut
// to it. Done to every window as it is shown.
void SulloSchermo(QWidget &finestra);
// A window of its own that keeps the size it has: the window system offers
// no way to resize it (no resize border or grip, no maximise button), the
// program still may (Ridimensiona).
void FissaDimensione(QWidget &finestra);
bool DimensioneFissa(const QWidget &finestra);
// The program sizes a window of its own: one of fixed size keeps it fixed
// at the new size, within the limits it set itself.
void Ridimensiona(QWidget &finestra, QSize dimensione);
// A window of its own placed with its frame's corner at `angolo` (screen
// coordinates): its inside goes inside the frame (CorniceFinestra). The
// program places the inside, as a window manager frames a window not yet
// shown where its inside was put.
void PosizionaCornice(QWidget &finestra, QPoint angolo);
// A window of its own placed with its frame in the middle of `area` (screen
// coordinates), the frame's top-left corner never off it.
void CentraCornice(QWidget &finestra, const QRect &area);
// A child window of the main window (its sub-window, title bar included)
// inside the area of child windows: NelleMisure on its geometry. A maximised
// one covers the area and is left so.
void NellAreaFigli(QWidget &sottofinestra);
// The place and size of a child window `finestra` in an area of `area`
// (any unit): moved back left when it would leave the area on the right, so
// that it shows whole in width; in height kept at its top, so that the title
// bars of the windows above stay in view, and moved up only when less than
// half the area, or than the window, would be left below it; then cut to
// the area.
QRect NelleMisure(QRect finestra, QSize area);

// ------------------------------------------------------------------ mouse pointer
enum MousePointer { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };
void setMousePointer(int pointer);
int mousePointer();

// ------------------------------------------------------------------ tests
// Runs `handler` once, inside the modal loop, the next time a window of that
// name is shown modally (after its load). Tests drive dialogs with it as a
// user would: type, click, close.
void QuandoModale(const QString &name, std::function<void(Form *)> handler);
void AnnullaQuandoModale();

} // namespace forms
