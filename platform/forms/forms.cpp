#include "forms.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleHints>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <utility>
#include "Applicazione.h"
#include "prompter.h"
#include "TastiDeiMessaggi.h"

namespace forms {

namespace {

// The registries outlive every window: windows still alive when the program
// ends are destroyed with the application, after the statics.
QList<Form *> &loaded()
{
    static auto *l = new QList<Form *>;
    return *l;
}

QHash<QString, FabbricaForm> &catalogue()
{
    static auto *c = new QHash<QString, FabbricaForm>;
    return *c;
}

struct ModalHook {
    QString name;
    std::function<void(Form *)> handler;
};
QList<std::function<void(Form &)>> &preparations()
{
    static auto *p = new QList<std::function<void(Form &)>>;
    return *p;
}

QList<ModalHook> &modalHooks()
{
    static auto *h = new QList<ModalHook>;
    return *h;
}

FinestraPrincipale *mainWindow = nullptr;

// Handles start at a random number, so that two runs of the program on one
// station never hand out the same handle, and grow by one per window.
long nextHandle()
{
    static long next = long(QRandomGenerator::system()->bounded(1u << 24, 1u << 30));
    return next++;
}

Form *formOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (Form *f = dynamic_cast<Form *>(p))
            return f;
    return nullptr;
}

bool resending = false;                       // a key sent again with a changed character
QPointer<QWidget> pressCancelled;             // a mouse press whose focus change was refused
QPointer<QWidget> mossaRespinta;              // the control a refused focus change was going to

// Who changes the fields now: the handlers of a user's key, click or mouse
// running, a field being entered or left, the control whose Change runs.
int azioniUtente = 0;
int cambiDiFuoco = 0;
QPointer<QWidget> controlloInModifica;
// The control another window is being opened from (AperturaDaControllo), and
// the one such a window took the focus from, which the user has not left yet.
QPointer<QWidget> controlloCheApre;
QPointer<QWidget> lasciatoPerApertura;
// The control whose LostFocus runs because it is being left (LasciatoOra).
QPointer<QWidget> lasciatoOra;

// While one lives, `controllo` is being left: its LostFocus runs for it.
struct Lasciando {
    QPointer<QWidget> prima = lasciatoOra;
    explicit Lasciando(QWidget *controllo) { lasciatoOra = controllo; }
    ~Lasciando() { lasciatoOra = prima; }
    Lasciando(const Lasciando &) = delete;
    Lasciando &operator=(const Lasciando &) = delete;
};

// How many UTF-16 units the character at `i` takes: two for both halves of
// a character outside the basic plane, one for any other.
qsizetype lunghezzaDelCarattere(const QString &t, qsizetype i)
{
    return t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate() ? 2 : 1;
}

// Half of a character outside the basic plane, without its other half.
bool mezzoCarattere(const QString &t, qsizetype i)
{
    if (t[i].isHighSurrogate())
        return lunghezzaDelCarattere(t, i) == 1;
    return t[i].isLowSurrogate() && (i == 0 || !t[i - 1].isHighSurrogate());
}

// A text that holds half of a character outside the basic plane alone.
bool conMezziCaratteri(const QString &t)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (mezzoCarattere(t, i))
            return true;
    return false;
}

// A text as a box of several lines keeps it: each line break one character.
QString comeRighe(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Sends the key again with another character; the handlers do not see it twice.
void resendKey(QObject *target, const QKeyEvent *k, int ascii)
{
    QKeyEvent again(k->type(), k->key(), k->modifiers(), TestoDelCarattere(ascii), k->isAutoRepeat(), ushort(k->count()));
    resending = true;
    QCoreApplication::sendEvent(target, &again);
    resending = false;
}

Eventi *hubOf(QWidget *w)
{
    return w->findChild<Eventi *>(QStringLiteral("kn_eventi"), Qt::FindDirectChildrenOnly);
}

bool premibile(const QPushButton *b, const QWidget *finestra);

// A character typed into a text box, or a box of several lines, that would
// take its text past the box's limit.
bool oltreIlLimite(QWidget *w, int ascii)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return ascii >= 32 && !box->isReadOnly()
               && OltreLimite(*box, TestoDelCarattere(ascii), MaxLength(*box), box->property("kn_nonContati").toString());
    if (auto *note = qobject_cast<QPlainTextEdit *>(w))
        return (ascii >= 32 || ascii == 13) && !note->isReadOnly()
               && OltreLimite(*note, ascii == 13 ? QStringLiteral("\n") : TestoDelCarattere(ascii), MaxLength(*note));
    return false;
}

// The keys of a control, in the runtime's order: the window's KeyDown (with
// key preview), the control's KeyDown, the window's KeyPress, the control's
// KeyPress. Either may swallow the key or change the character. Escape is
// the cancel button's before any of them, as the runtime gives it.
bool dispatchKey(QWidget *w, QKeyEvent *k)
{
    if (resending || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return false;
    Form *f = formOf(w);
    if (f && k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && w->window()->windowType() != Qt::Popup) {   // an open list closes by itself
        if (QPushButton *annulla = f->PulsanteCancel(); premibile(annulla, f)) {
            if (k->type() == QEvent::KeyPress)
                annulla->click();
            return true;
        }
    }
    const bool preview = f && f != w && f->KeyPreview;
    Eventi *hub = hubOf(w);
    const int shift = shiftOf(k->modifiers());
    int code = keyCodeOf(k->key(), k->modifiers());
    const AzioneDellUtente azione;
    if (k->type() == QEvent::KeyRelease) {
        if (code && hub && hub->KeyUp) {
            hub->KeyUp(code, shift);
            return code == 0;
        }
        return false;
    }
    if (code && preview) {
        f->Form_KeyDown(code, shift);
        if (code == 0)
            return true;
    }
    if (code && hub && hub->KeyDown) {
        hub->KeyDown(code, shift);
        if (code == 0)
            return true;
    }
    const int original = keyAsciiOf(k);
    if (!original)
        return false;
    int ascii = original;
    if (preview) {
        f->Form_KeyPress(ascii);
        if (ascii == 0)
            return true;
    }
    if (hub && hub->KeyPress) {
        hub->KeyPress(ascii);
        if (ascii == 0)
            return true;
    }
    if (oltreIlLimite(w, ascii)) {
        Beep();
        return true;
    }
    if (ascii != original) {
        resendKey(w, k, ascii);
        return true;
    }
    return false;
}

// The box's keys are filtered by a handler: undo and redo would bring back
// texts the handler never saw.
bool filtrata(QLineEdit *box)
{
    if (box->property("kn_tastiFiltrati").toBool())
        return true;
    Form *f = formOf(box);
    if (f && static_cast<QWidget *>(f) != box && f->KeyPreview)
        return true;
    Eventi *hub = hubOf(box);
    return hub && (hub->KeyPress || hub->KeyDown);
}

void cancella(QLineEdit *box)
{
    QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &canc);
}

// Cut: the selection to the clipboard, then deleted as the Delete key deletes it.
void taglia(QLineEdit *box)
{
    if (!box->hasSelectedText() || box->isReadOnly() || box->echoMode() != QLineEdit::Normal)
        return;
    QGuiApplication::clipboard()->setText(box->selectedText());
    cancella(box);
}

void annullaRipeti(QLineEdit *box, bool ripeti)
{
    if (filtrata(box)) {
        Beep();
        return;
    }
    if (ripeti)
        box->redo();
    else
        box->undo();
}

// A text an input method commits that would take the box past its limit, or
// that holds half of a character alone: refused with a beep, the composition
// ended with nothing typed.
template <class Casella> bool composizioneRifiutata(Casella *box, QEvent *e, bool oltre)
{
    if (e->type() != QEvent::InputMethod)
        return false;
    const QString testo = static_cast<QInputMethodEvent *>(e)->commitString();
    if (testo.isEmpty() || (!oltre && !conMezziCaratteri(testo)))
        return false;
    Beep();
    QInputMethodEvent vuota;
    QCoreApplication::sendEvent(box, &vuota);
    return true;
}

// The command `nome` of a box's own menu made to run `comando` instead: found
// by its name or, where the menu names its commands not, by its caption.
void rifaiVoce(QMenu *menu, const char *nome, const QString &voce, std::function<void()> comando)
{
    QAction *azione = menu->findChild<QAction *>(QLatin1String(nome));
    for (QAction *a : menu->actions())
        if (!azione && a->text().section(QLatin1Char('\t'), 0, 0) == voce)
            azione = a;
    if (!azione)
        return;
    QObject::disconnect(azione, &QAction::triggered, nullptr, nullptr);
    QObject::connect(azione, &QAction::triggered, menu, std::move(comando));
}

// Pastes, cuts, undoes and drops of a text box go through its key handlers.
bool appunti(QLineEdit *box, QEvent *e)
{
    if (e->type() == QEvent::InputMethod)
        return !box->isReadOnly()
               && composizioneRifiutata(box, e,
                                            OltreLimite(*box, static_cast<QInputMethodEvent *>(e)->commitString(), MaxLength(*box),
                                                        box->property("kn_nonContati").toString()));
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->matches(QKeySequence::Paste)) {
            Incolla(*box, QGuiApplication::clipboard()->text());
            return true;
        }
        if (k->matches(QKeySequence::Cut)) {
            taglia(box);
            return true;
        }
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) {
            annullaRipeti(box, k->matches(QKeySequence::Redo));
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu: {
        // The box's own menu, its commands through the handlers.
        QMenu *menu = box->createStandardContextMenu();
        QPointer<QLineEdit> b = box;
        auto rifai = [&](const char *nome, const char *voce, void (*comando)(QLineEdit *)) {
            rifaiVoce(menu, nome, QLineEdit::tr(voce), [b, comando] { if (b) comando(b.data()); });
        };
        rifai("edit-paste", "&Paste", [](QLineEdit *x) { Incolla(*x, QGuiApplication::clipboard()->text()); });
        rifai("edit-cut", "Cu&t", taglia);
        rifai("edit-delete", "Delete", cancella);
        rifai("edit-undo", "&Undo", [](QLineEdit *x) { annullaRipeti(x, false); });
        rifai("edit-redo", "&Redo", [](QLineEdit *x) { annullaRipeti(x, true); });
        menu->exec(static_cast<QContextMenuEvent *>(e)->globalPos());
        delete menu;
        return true;
    }
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(e);
        if (d->source() == box || !d->mimeData()->hasText() || box->isReadOnly())
            return false;
        box->setCursorPosition(box->cursorPositionAt(d->position().toPoint()));
        Incolla(*box, d->mimeData()->text());
        d->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The selection pasted with the middle button, where the system has one.
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() || box->isReadOnly())
            return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(m->position().toPoint()));
        Incolla(*box, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    default:
        return false;
    }
}

// Pastes and drops of a box of several lines: within its limit. Its
// keys and input method come to the box, its drops, menu and mouse to its
// viewport.
bool appuntiNote(QPlainTextEdit *box, QEvent *e)
{
    if (box->isReadOnly())
        return false;
    switch (e->type()) {
    case QEvent::InputMethod:
        return composizioneRifiutata(box, e, OltreLimite(*box, static_cast<QInputMethodEvent *>(e)->commitString(), MaxLength(*box)));
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste))
            return false;
        Incolla(*box, QGuiApplication::clipboard()->text());
        return true;
    case QEvent::ContextMenu: {
        auto *c = static_cast<QContextMenuEvent *>(e);
        QMenu *menu = box->createStandardContextMenu(c->pos());
        rifaiVoce(menu, "edit-paste", QCoreApplication::translate("QWidgetTextControl", "&Paste"), [b = QPointer<QPlainTextEdit>(box)] {
            if (b)
                Incolla(*b, QGuiApplication::clipboard()->text());
        });
        menu->exec(c->globalPos());
        delete menu;
        return true;
    }
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(e);
        if (d->source() == box || d->source() == box->viewport() || !d->mimeData()->hasText())
            return false;                        // a move inside the box keeps its length
        QDragLeaveEvent via;                     // the drop's caret goes
        QCoreApplication::sendEvent(box->viewport(), &via);
        box->setTextCursor(box->cursorForPosition(d->position().toPoint()));
        Incolla(*box, d->mimeData()->text());
        d->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The selection pasted with the middle button, where the system has one.
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        box->setTextCursor(box->cursorForPosition(m->position().toPoint()));
        Incolla(*box, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    default:
        return false;
    }
}

// The same for an event of a box of several lines or of its viewport.
bool appuntiNote(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::InputMethod: case QEvent::KeyPress: case QEvent::ContextMenu: case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    auto *box = qobject_cast<QPlainTextEdit *>(o);
    if (!box)
        if (auto *di = qobject_cast<QPlainTextEdit *>(o->parent()); di && di->viewport() == o)
            box = di;
    return box && appuntiNote(box, e);
}

// Installed on every control of a window: its keys go through dispatchKey.
class KeyFilter : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (auto *box = qobject_cast<QLineEdit *>(o); box && !resending && appunti(box, e))
            return true;
        if (!resending && appuntiNote(o, e))
            return true;
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            if (auto *w = qobject_cast<QWidget *>(o))
                return dispatchKey(w, static_cast<QKeyEvent *>(e));
        return false;
    }
};

KeyFilter *keyFilter()
{
    static auto *f = new KeyFilter;
    return f;
}

// A text box lays its text out again at every text the program writes into
// it (a window writes dozens at every record it loads), a grid's headings at
// every change of its rows: the glyphs of their Latin text are taken as they
// are, without the shaping that only scripts which need it get (ligatures
// and contextual forms are cosmetic there).
void senzaForme(QWidget &w)
{
    QFont f = w.font();
    if (f.styleStrategy() & QFont::PreferNoShaping)
        return;
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    w.setFont(f);
}

void hookKeys(QWidget *w)
{
    if (!w->property("kn_tasti").toBool()) {
        w->setProperty("kn_tasti", true);
        w->installEventFilter(keyFilter());
    }
    if (auto *box = qobject_cast<QLineEdit *>(w)) {
        MaxLength(*box);                         // Qt's limit moves to the keys
        senzaForme(*box);
    } else if (auto *note = qobject_cast<QPlainTextEdit *>(w)) {
        if (QWidget *v = note->viewport(); !v->property("kn_tasti").toBool()) {
            v->setProperty("kn_tasti", true);    // its drops, menu and mouse
            v->installEventFilter(keyFilter());
        }
    } else if (qobject_cast<QHeaderView *>(w)) {
        senzaForme(*w);
    }
}

// A mouse press on a control that a refused validation kept from taking the
// focus does not click it. A press on a child window's title bar first tells
// it where the pointer is: its buttons (the close box) follow the pointer's
// moves, and a pointer brought there while a question held the window made
// none, so the first click would be lost.
struct PressFilter {
    static bool filtra(QObject *o, QEvent *e)
    {
        if (pressCancelled && o == pressCancelled.data()) {
            pressCancelled = nullptr;
            return true;
        }
        if (auto *sw = qobject_cast<QMdiSubWindow *>(o)) {
            auto *m = static_cast<QMouseEvent *>(e);
            QMouseEvent qui(QEvent::MouseMove, m->position(), m->scenePosition(), m->globalPosition(), Qt::NoButton,
                            Qt::NoButton, m->modifiers(), m->pointingDevice());
            QCoreApplication::sendEvent(sw, &qui);
        }
        return false;
    }
};

// The control of the window `f` that Alt and `tasto` reach: an enabled button
// shown with the window whose caption marks that letter, or the field a label
// so marked stands for. Several take the key in turn, from the one after
// the focused control.
QWidget *destinatarioAccesso(Form *f, int tasto)
{
    const QKeySequence chiave(int(Qt::AltModifier) | tasto);
    QList<QWidget *> candidati;
    for (QWidget *w : f->findChildren<QWidget *>()) {
        QString testo;
        QWidget *dest = w;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            testo = b->text();
        } else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy()) {
            testo = l->text();
            dest = l->buddy();
        }
        if (testo.isEmpty() || QKeySequence::mnemonic(testo) != chiave || !dest->isEnabled() || !dest->isVisible()
            || !w->isVisible())
            continue;
        candidati << dest;
    }
    if (candidati.isEmpty())
        return nullptr;
    const qsizetype attuale = candidati.indexOf(QApplication::focusWidget());
    return candidati[attuale < 0 ? 0 : (attuale + 1) % candidati.size()];
}

// A control the keys type into.
bool scriveTesto(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w);
}

// The access keys of the active window come before those of the main
// window's menu bar: Alt and a letter that a button or label of the window
// marks reaches that control (a button takes the focus, as a click would,
// and is pressed; a label's field takes the focus).
struct AccessKeyFilter {
    static bool filtra(QObject *o, QEvent *e)
    {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *w = qobject_cast<QWidget *>(o);
        if (k->key() == Qt::Key_F4 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            return chiudiFiglio(e);
        if (!w || (k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || k->key() < Qt::Key_0 || k->key() > Qt::Key_Z)
            return false;
        Form *f = formOf(w);
        // A message box above the window answers its own access keys: none
        // of them reaches the window under it.
        if (f && w->window() != f->window() && qobject_cast<QMessageBox *>(w->window()))
            return false;
        QWidget *dest = f ? destinatarioAccesso(f, k->key()) : nullptr;
        if (!dest) {
            // A letter no control of the window marks, and no menu took, is
            // no character to type: a beep, the field as it was.
            if (e->type() == QEvent::KeyPress && f && scriveTesto(w)) {
                Beep();
                return true;
            }
            return false;
        }
        e->accept();
        if (e->type() == QEvent::ShortcutOverride)
            return true;                         // the key comes as a key press, not as the menu's shortcut
        if (ComandoInCorso(dest))
            return true;                         // pressed while its command runs: nothing
        QPointer<QWidget> d = dest;
        auto *b = qobject_cast<QAbstractButton *>(dest);
        if (PulsanteUscita(b)) {
            b->click();
            return true;
        }
        if (dest->focusPolicy() & Qt::TabFocus) {
            dest->setFocus(Qt::ShortcutFocusReason);
            if (!d || QApplication::focusWidget() != d)      // the field left refused
                return true;
        } else if (b && !ValidaControlloAttivo()) {
            return true;
        }
        if (b && d)
            b->click();
        return true;
    }

    // Ctrl+F4 closes the active child window of the main window through its
    // normal closing (the save question included), as its close box does.
    static bool chiudiFiglio(QEvent *e)
    {
        FinestraPrincipale *m = finestraPrincipale();
        QMdiArea *area = m ? m->AreaFigli() : nullptr;
        QMdiSubWindow *sw = area ? area->activeSubWindow() : nullptr;
        if (!sw || QApplication::activeModalWidget())
            return false;
        e->accept();
        if (e->type() == QEvent::KeyPress) {
            if (Form *f = dynamic_cast<Form *>(sw->widget()))
                f->Unload();
            else
                sw->close();
        }
        return true;
    }
};

// A control of a window that a modal window of the program (a message box,
// a dialog) covers: the window system gives that window no key and no
// click, and no shortcut of its controls (the mnemonic of a button or of a
// label) reaches them either, also while the modal window is still taking
// the focus from it.
bool copertoDaUnaModale(const QObject *o)
{
    const auto *w = qobject_cast<const QWidget *>(o);
    const QWidget *modale = QApplication::activeModalWidget();
    if (!w || !modale || modale->windowModality() != Qt::ApplicationModal)
        return false;
    for (const QWidget *f = w->window(); f; f = f->parentWidget() ? f->parentWidget()->window() : nullptr)
        if (f == modale)
            return false;
    return true;
}


// A child window changing its state (maximised, restored, minimised) hides
// and shows itself: Qt moves the focus to the next field while the one that
// has it is hidden, and not always back once it shows. Those moves are the
// window's, not the user's: no field is entered or left by them (a field's
// check would refuse a field the user never left), and the field that had
// the focus has it again. Only the window whose field has the focus is so
// treated: the focus coming from another window (one opened or brought to
// the front while the windows are maximised) leaves and enters fields.
QList<const QMdiSubWindow *> riassetti;

bool nelRiassetto(const QWidget *w)
{
    for (const QMdiSubWindow *sw : std::as_const(riassetti))
        if (sw->isAncestorOf(w))
            return true;
    return false;
}

struct RiassettoFilter {
    static bool filtra(QObject *o, QEvent *e)
    {
        static bool inviando = false;
        auto *sw = qobject_cast<QMdiSubWindow *>(o);
        if (inviando || !sw)
            return false;
        QPointer<QWidget> campo = QApplication::focusWidget();
        if (campo && !sw->isAncestorOf(campo))
            campo = nullptr;
        // A box keeps its selection (a number selected to be typed over) or its caret.
        auto *casella = qobject_cast<QLineEdit *>(campo.data());
        const int cursore = casella ? casella->cursorPosition() : 0;
        const int inizio = casella ? casella->selectionStart() : -1;
        const int selezione = casella ? casella->selectionLength() : 0;
        inviando = true;
        if (campo)
            riassetti << sw;
        QCoreApplication::sendEvent(o, e);       // the child window's own handling, under the flag
        if (campo && campo->isVisible() && QApplication::focusWidget() != campo && sw->isAncestorOf(QApplication::focusWidget()))
            campo->setFocus(Qt::OtherFocusReason);
        if (campo && casella && campo->hasFocus()) {
            if (inizio >= 0 && selezione > 0)
                casella->setSelection(inizio, selezione);
            else
                casella->setCursorPosition(cursore);
        }
        riassetti.removeOne(sw);
        inviando = false;
        return true;
    }
};

// The scrolling panels around a widget in its window, innermost first.
QList<QScrollArea *> pannelliDi(const QWidget *w)
{
    QList<QScrollArea *> r;
    for (QWidget *p = w->parentWidget(); p && !w->isWindow(); p = p->parentWidget()) {
        if (auto *s = qobject_cast<QScrollArea *>(p); s && s->widget() && s->widget()->isAncestorOf(w))
            r << s;
        if (p->isWindow())
            break;
    }
    return r;
}

// A panel the user scrolled himself (the wheel, its scroll bars) since the
// focus last came into its view.
const char *const kScorsoDallUtente = "kn_scorsoDallUtente";

void segnaScorrimento(QWidget *w, bool scorso)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *s = qobject_cast<QScrollArea *>(p))
            s->setProperty(kScorsoDallUtente, scorso);
        if (p->isWindow())
            break;
    }
}

struct ScorrimentoFilter {
    static void filtra(QObject *o, QEvent *e)
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (e->type() == QEvent::Wheel || qobject_cast<QScrollBar *>(w)))
            segnaScorrimento(w, true);
    }
};

// The mouse wheel scrolls the window under the pointer; a control whose
// value the wheel turns (a list, a spin box, a tab strip, a slider or a
// scroll bar of its own) turns by it only when it has the focus, as on a
// desktop where the wheel goes to the focused control. A turn over such a
// control without the focus goes on to what contains it, the scrolling
// panel that scrolls by it.
struct RotellaFilter {
    // A scroll bar of a scrolling view (a panel, a list, a grid) scrolls it;
    // one of the window's own is a control.
    static bool barraDiUnaVista(const QWidget *w)
    {
        const QWidget *p = w->parentWidget();
        return p && (qobject_cast<const QAbstractScrollArea *>(p)
                     || p->objectName().startsWith(QLatin1String("qt_scrollarea_")));
    }
    static bool giraColValore(const QWidget *w)
    {
        if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
            || qobject_cast<const QTabBar *>(w))
            return true;
        return qobject_cast<const QAbstractSlider *>(w) && !barraDiUnaVista(w);
    }
    // The control the wheel would turn: the widget under the pointer or the
    // control it is part of (a spin box's text, a list's own box).
    static QWidget *controllo(QWidget *w)
    {
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (giraColValore(p))
                return p;
            if (p->isWindow())
                break;
        }
        return nullptr;
    }
    // The wheel moves no focus: the field the clerk is in is neither left
    // nor checked because the pointer rested elsewhere.
    static void preparato(QObject *o)
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
    static bool filtra(QObject *o, QEvent *e)
    {
        auto *w = qobject_cast<QWidget *>(o);
        QWidget *c = w ? controllo(w) : nullptr;
        if (!c)
            return false;
        const QWidget *fuoco = QApplication::focusWidget();
        if (fuoco && (fuoco == c || c->isAncestorOf(fuoco)))
            return false;
        e->ignore();                             // not taken: on to its container
        return true;
    }
};

// The focus followed into view (Form::MostraIlFuoco): as it comes to a
// field by the keys or by the program, and before a key reaches a field not
// whole in view. Coming back to the window brings the field back into view
// only when the user has not scrolled the view away from it meanwhile (the
// program gave the focus to a field of a window behind another).
struct FuocoInVista {
    static void entrata(QObject *o, QEvent *e)
    {
        auto *w = qobject_cast<QWidget *>(o);
        switch (static_cast<QFocusEvent *>(e)->reason()) {
        case Qt::TabFocusReason: case Qt::BacktabFocusReason: case Qt::ShortcutFocusReason: case Qt::OtherFocusReason:
            mostra(w);
            break;
        case Qt::ActiveWindowFocusReason:
            if (w && !scorsoDallUtente(w))
                mostra(w);
            break;
        case Qt::MouseFocusReason:               // clicked where the user sees it
            if (w)
                segnaScorrimento(w, false);
            break;
        default:                                 // a popup or the menu bar coming back
            break;
        }
    }
    static bool scorsoDallUtente(const QWidget *w)
    {
        for (const QScrollArea *s : pannelliDi(w))
            if (s->property(kScorsoDallUtente).toBool())
                return true;
        return false;
    }
    static void tasto(QObject *o, QEvent *e)
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w != QApplication::focusWidget())
            return;
        switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt: case Qt::Key_AltGr:
        case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
            return;
        default:
            break;
        }
        if (!InteroInVista(w))
            mostra(w);
    }
    static void mostra(QWidget *w)
    {
        if (!w || pannelliDi(w).isEmpty())
            return;
        if (Form *f = formOf(w))
            f->MostraIlFuoco(w);
        else
            PortaInVista(w);
        segnaScorrimento(w, false);
    }
};

// A press of the user, as the window system delivers it: a key (its code and
// modifiers) or a mouse button, with the window system's time. Presses are
// numbered in the order they come; the events of one press share its number
// (a key's shortcut override and the key itself; a button's press, double
// click and release, whose time is the release's once it comes).
struct Pressione {
    enum Tipo { Nessuna, Tasto, Mouse };
    Tipo tipo = Nessuna;
    int tasto = 0;
    Qt::KeyboardModifiers modificatori;
    bool automatica = false;     // the repeat of a key held down
    ulong tempo = 0;             // 0: the event carried no time
    quint64 numero = 0;
};

// The press whose events the program handles now.
Pressione &pressioneAttuale()
{
    static Pressione p;
    return p;
}

// A key that presses nothing by itself: a modifier or a lock.
bool soloModificatore(int tasto)
{
    switch (tasto) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

// Notes the press an input event belongs to; true for the events of a press
// (a key, its shortcut override, a mouse button pressed or double-clicked).
// An event passed on to a control's parents, or a key's override followed by
// the key, is the same press: it comes with the same key or button and time,
// and nothing was released since.
bool registraPressione(QEvent *e)
{
    static quint64 numero = 0;
    static bool rilasciata = true;
    Pressione &p = pressioneAttuale();
    const auto *input = static_cast<QInputEvent *>(e);
    const ulong t = input->timestamp();
    switch (e->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonDblClick: {
        const int pulsante = int(static_cast<const QMouseEvent *>(e)->button());
        const bool stessa = !rilasciata && p.tipo == Pressione::Mouse && p.tasto == pulsante
                            && (e->type() == QEvent::MouseButtonDblClick || p.tempo == t);
        if (!stessa)
            p = {Pressione::Mouse, pulsante, input->modifiers(), false, t, ++numero};
        rilasciata = false;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (p.tipo == Pressione::Mouse && !rilasciata)
            p.tempo = t;                 // a click runs its command as it is released
        rilasciata = true;
        return false;
    case QEvent::KeyRelease:
        if (!soloModificatore(static_cast<const QKeyEvent *>(e)->key()))
            rilasciata = true;
        return false;
    case QEvent::KeyPress: case QEvent::ShortcutOverride: {
        const auto *k = static_cast<const QKeyEvent *>(e);
        if (soloModificatore(k->key()))
            return false;
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        const bool stessa = !rilasciata && p.tipo == Pressione::Tasto && p.tasto == k->key() && p.modificatori == m
                            && p.tempo == t && p.automatica == k->isAutoRepeat();
        if (!stessa)
            p = {Pressione::Tasto, k->key(), m, k->isAutoRepeat(), t, ++numero};
        rilasciata = false;
        return true;
    }
    default:
        return false;
    }
}

// A press at the window system's time `t` comes within the double-click
// interval after the one at `prima`, by the times the window system gave
// both (events without a time never do).
bool entroIlDoppioClic(ulong prima, ulong t)
{
    return prima != 0 && t > prima && t - prima < ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

// A second press of a key sooner than anyone types one on purpose: a bounce
// of the key, or a finger that slipped.
constexpr ulong kTroppoPresto = 100;

bool troppoPresto(ulong prima, ulong t)
{
    return prima != 0 && t > prima && t - prima < kTroppoPresto;
}

bool stessoTasto(const Pressione &p, const Pressione &q)
{
    const auto invio = [](int k) { return k == Qt::Key_Enter ? int(Qt::Key_Return) : k; };
    return invio(p.tasto) == invio(q.tasto) && p.modificatori == q.modificatori;
}

// `q` repeats the press `p`: it is the very next press, no other came
// between, within the double-click interval (or the key held down): the
// same key or the mouse again when `stessoModo`, any press otherwise. A
// character typed into a field (`carattere`) is a repeat only held down or
// sooner than anyone types on purpose: at an ordinary pace it goes in,
// whatever key came before it.
bool ripete(const Pressione &p, const Pressione &q, bool stessoModo, bool carattere = false)
{
    if (p.tipo == Pressione::Nessuna || q.numero != p.numero + 1)
        return false;
    if (stessoModo && (q.tipo != p.tipo || (q.tipo == Pressione::Tasto && !stessoTasto(p, q))))
        return false;
    if (q.automatica && q.tipo == p.tipo && stessoTasto(p, q))
        return true;
    return carattere ? troppoPresto(p.tempo, q.tempo) : entroIlDoppioClic(p.tempo, q.tempo);
}

// A press and its repeats: the press that ran a command, then each repeat
// held back after it. The events of a press held back are held back too.
struct Ripetizioni {
    Pressione ultima;
    bool trattenuta = false;     // `ultima` is a repeat held back

    // The press now is a repeat of the last one (another event of a press held back counts).
    bool riconosce(const Pressione &q, bool stessoModo, bool carattere = false) const
    {
        return (trattenuta && q.numero == ultima.numero) || ripete(ultima, q, stessoModo, carattere);
    }
    void trattieni(const Pressione &q)
    {
        ultima = q;
        trattenuta = true;
    }
    void comincia(const Pressione &q)
    {
        ultima = q;
        trattenuta = false;
    }
};

// While commands run once per press (the question, message or dialog of
// one is shown): how many run, and the press that ran the last of them,
// whose repeat is held back from what they show.
struct Guardia {
    int comandi = 0;
    Ripetizioni ripetizioni;
};
Guardia &guardia()
{
    static Guardia g;
    return g;
}

// The press that answered the last message box, and its repeats.
Ripetizioni &risposta()
{
    static Ripetizioni r;
    return r;
}

// A press that answers a message: Enter, the space bar or Escape, the letter
// of one of its answers (alone or with Alt), a click on its button.
bool rispondeAUnMessaggio(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !qobject_cast<QMessageBox *>(w->window()))
        return false;
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const int tasto = k->key();
        return tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Space || tasto == Qt::Key_Escape
               || PulsanteDelTasto(w, *k);
    }
    return e->type() == QEvent::MouseButtonPress && qobject_cast<QAbstractButton *>(w);
}

// The control a key goes to. The window system gives a key first to the
// window, which passes it on to the control that has the focus.
QWidget *destinatarioDelTasto(QObject *o)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        return w;
    return QApplication::focusWidget();
}

// A key that types a character into the control it goes to: a printable
// key without Alt, Ctrl or Meta, reaching a field the keys type into, or a
// list or grid whose entry a letter chooses or begins to edit. Not a key
// that reaches a message box (whose letters answer it), a menu or a button;
// the space bar types only into a field (elsewhere it presses, ticks or
// opens a list).
bool scriveUnCarattere(QObject *o, const QEvent *e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    const auto *k = static_cast<const QKeyEvent *>(e);
    if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString testo = k->text();
    if (testo.isEmpty() || !testo.front().isPrint())
        return false;
    QWidget *w = destinatarioDelTasto(o);
    if (!w || qobject_cast<QMessageBox *>(w->window()) || qobject_cast<QMenu *>(w->window()))
        return false;
    if (scriveTesto(w))
        return true;
    return k->key() != Qt::Key_Space && (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w));
}

// The press now repeats the one `r` holds (the same key or the mouse again):
// held back, and the repeats go on from it. Any other press ends them: a
// press after it is no repeat. The shortcut override of a key decides
// nothing: its key comes next. `carattere`: the press types a character
// into the control it goes to (scriveUnCarattere).
bool ripetizioneTrattenuta(Ripetizioni &r, const QEvent *e, bool carattere)
{
    const Pressione &q = pressioneAttuale();
    if (r.riconosce(q, true, carattere)) {
        if (e->type() != QEvent::ShortcutOverride)
            r.trattieni(q);
        return true;
    }
    if (e->type() != QEvent::ShortcutOverride && q.numero != r.ultima.numero)
        r = {};
    return false;
}

// The repeat of the press that ran a command reaches nothing while the
// command runs: not the question it asks, its completion message or a
// dialog it opens, which the repeat would answer or close before the user
// saw them. Every other press reaches them, in the order pressed. The
// repeat of the press that answered a message box reaches nothing, whether
// the command that asked still runs or has ended, wherever the focus is
// now: the next question, the window under the box, the main window's menu
// bar. A character typed into a field is such a repeat only held down or
// sooner than anyone types on purpose. Every other press goes on as pressed.
bool pressioneTrattenuta(QObject *o, QEvent *e)
{
    const bool carattere = scriveUnCarattere(o, e);
    const bool comando = guardia().comandi > 0 && ripetizioneTrattenuta(guardia().ripetizioni, e, carattere);
    const bool ripetuta = ripetizioneTrattenuta(risposta(), e, carattere);
    if (!comando && !ripetuta && e->type() != QEvent::ShortcutOverride && rispondeAUnMessaggio(o, e))
        risposta().comincia(pressioneAttuale());
    return comando || ripetuta;
}

// The filters on the application as one, with the time of each press: every
// event of the program passes through the application's filters, and most are
// none of theirs.
class PreviewFilter : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride:
            if (registraPressione(e) && pressioneTrattenuta(o, e)) {
                e->accept();                     // a key comes as a key press, held back there
                return true;
            }
            break;
        default:
            break;
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            ScorrimentoFilter::filtra(o, e);
            return PressFilter::filtra(o, e);
        case QEvent::Wheel:
            ScorrimentoFilter::filtra(o, e);
            return RotellaFilter::filtra(o, e);
        case QEvent::Polish:
            RotellaFilter::preparato(o);
            return false;
        case QEvent::KeyPress:
            FuocoInVista::tasto(o, e);
            return AccessKeyFilter::filtra(o, e);
        case QEvent::ShortcutOverride:
            return AccessKeyFilter::filtra(o, e);
        case QEvent::Shortcut:
            return copertoDaUnaModale(o);
        case QEvent::FocusIn:
            FuocoInVista::entrata(o, e);
            return false;
        case QEvent::WindowStateChange:
            return RiassettoFilter::filtra(o, e);
        default:
            return false;
        }
    }
};

void installPreview()
{
    static bool done = false;
    if (!done && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(new PreviewFilter);
        done = true;
    }
}

QMdiSubWindow *subWindowOf(QWidget *w)
{
    return qobject_cast<QMdiSubWindow *>(w->parentWidget());
}

// A button the keys may press: there, enabled and shown with its window,
// and not while its own command runs.
bool premibile(const QPushButton *b, const QWidget *finestra)
{
    return b && b->isEnabled() && b->isVisibleTo(finestra) && !ComandoInCorso(b);
}

// The state of a button whose command runs once per press, kept as its
// child: while the command runs the button takes no press of any kind, and
// a repeat of the press that ran it (the very next press, within the
// double-click interval: a second click, its access key, Enter or the space
// bar on it) is none either, however soon the command returned. Other keys
// (Tab, the arrows) reach it.
class ComandoUnico : public QObject {
public:
    explicit ComandoUnico(QAbstractButton *pulsante) : QObject(pulsante)
    {
        setObjectName(QStringLiteral("kn_comandoUnico"));
        pulsante->installEventFilter(this);
    }

    bool inCorso = false;
    Ripetizioni ripetizioni;     // the press that ran the command last, and its repeats

    // The press now repeats the one that ran the command: held back, and
    // the repeats go on from it.
    bool trattieni()
    {
        const Pressione &q = pressioneAttuale();
        if (!ripetizioni.riconosce(q, false))
            return false;
        ripetizioni.trattieni(q);
        return true;
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonDblClick: case QEvent::KeyPress:
            if (!inCorso && !(premeIlPulsante(e) && trattieni()))
                return false;
            break;
        case QEvent::MouseButtonRelease: case QEvent::KeyRelease: case QEvent::Shortcut:
            if (!inCorso)
                return false;
            break;
        default:
            return false;
        }
        e->accept();
        return true;
    }

private:
    // A mouse button, Enter or the space bar.
    static bool premeIlPulsante(const QEvent *e)
    {
        if (e->type() != QEvent::KeyPress)
            return true;
        switch (static_cast<const QKeyEvent *>(e)->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space:
            return true;
        default:
            return false;
        }
    }
};

ComandoUnico *comandoUnico(const QObject *pulsante)
{
    return pulsante ? pulsante->findChild<ComandoUnico *>(QStringLiteral("kn_comandoUnico"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

// Runs a button's command unless it runs already or the press is a repeat
// of the one that ran it; a button that runs no command once per press runs
// it every time.
void eseguiUnaVolta(QObject *pulsante, const std::function<void()> &comando)
{
    QPointer<ComandoUnico> c = comandoUnico(pulsante);
    if (c && (c->inCorso || c->trattieni()))
        return;
    struct Durata {
        QPointer<ComandoUnico> c;
        const bool guardato;
        explicit Durata(QPointer<ComandoUnico> x) : c(std::move(x)), guardato(c)
        {
            if (!guardato)
                return;
            c->ripetizioni.comincia(pressioneAttuale());
            c->inCorso = true;
            ++guardia().comandi;
            guardia().ripetizioni.comincia(pressioneAttuale());
        }
        ~Durata()
        {
            if (!guardato)
                return;
            if (c)
                c->inCorso = false;
            if (--guardia().comandi == 0)
                guardia().ripetizioni = {};
        }
        Durata(const Durata &) = delete;
        Durata &operator=(const Durata &) = delete;
    } durata(c);
    comando();
}

} // namespace

QWidget *finestraDi(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (dynamic_cast<Form *>(p))
            return p;
    return w->window();
}

// ---------------------------------------------------------------- key codes

int keyCodeOf(int key, Qt::KeyboardModifiers m)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return vbKeyF1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;                                     // same codes as the runtime
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (m & Qt::KeypadModifier) ? vbKeyNumpad0 + (key - Qt::Key_0) : key;
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_NumLock: return vbKeyNumlock;
    case Qt::Key_Asterisk: return (m & Qt::KeypadModifier) ? int(vbKeyMultiply) : 0;
    case Qt::Key_Plus: return (m & Qt::KeypadModifier) ? int(vbKeyAdd) : 187;
    case Qt::Key_Minus: return (m & Qt::KeypadModifier) ? int(vbKeySubtract) : 189;
    case Qt::Key_Period: return (m & Qt::KeypadModifier) ? int(vbKeyDecimal) : 190;
    case Qt::Key_Comma: return (m & Qt::KeypadModifier) ? int(vbKeyDecimal) : 188;
    case Qt::Key_Slash: return (m & Qt::KeypadModifier) ? int(vbKeyDivide) : 191;
    default: return 0;
    }
}

int keyAsciiOf(const QKeyEvent *k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString t = k->text();
    if (t.size() == 2 && t[0].isHighSurrogate() && t[1].isLowSurrogate())
        return int(QChar::surrogateToUcs4(t[0], t[1]));
    if (t.size() != 1 || t[0].isSurrogate())
        return 0;
    const ushort c = t[0].unicode();
    if (c == 9 || c == 127)                       // Tab moves the focus; Delete deletes
        return 0;
    return c;
}

QString TestoDelCarattere(int keyAscii)
{
    const auto c = char32_t(keyAscii);
    return QString::fromUcs4(&c, 1);
}

QString SenzaUltimoCarattere(const QString &testo)
{
    const qsizetype n = testo.size();
    return testo.left(n >= 2 && testo[n - 1].isLowSurrogate() && testo[n - 2].isHighSurrogate() ? n - 2 : n - 1);
}

int shiftOf(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

// ---------------------------------------------------------------- text boxes

int MaxLength(QLineEdit &box)
{
    if (box.maxLength() < 32767 && box.inputMask().isEmpty()) {
        box.setProperty("MaxLength", box.maxLength());
        // Lifting a limit cuts nothing; Qt sets the text again, and the
        // selection and the caret are put back.
        const int inizio = box.hasSelectedText() ? box.selectionStart() : -1;
        const int lunghezza = int(box.selectedText().size());
        const int caret = box.cursorPosition();
        const QSignalBlocker quieto(&box);
        box.setMaxLength(32767);
        if (inizio >= 0)
            box.setSelection(caret == inizio ? inizio + lunghezza : inizio, caret == inizio ? -lunghezza : lunghezza);
        else
            box.setCursorPosition(caret);
    }
    return box.property("MaxLength").toInt();
}

void setMaxLength(QLineEdit &box, int lunghezza)
{
    MaxLength(box);
    box.setProperty("MaxLength", qMax(0, lunghezza));
}

void setCaratteriNonContati(QLineEdit &box, const QString &caratteri)
{
    if (box.property("kn_nonContati").toString() != caratteri)
        box.setProperty("kn_nonContati", caratteri);
}

bool OltreLimite(const QLineEdit &box, const QString &testo, int limite, const QString &nonContati)
{
    if (limite <= 0)
        return false;
    const QString t = box.text();
    const int inizio = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const QString dopo = t.left(inizio) + testo + t.mid(inizio + box.selectedText().size());
    qsizetype contati = dopo.size();
    for (QChar c : nonContati)
        contati -= dopo.count(c);
    return contati > limite;
}

bool Incolla(QLineEdit &box, const QString &testo)
{
    QString t = testo;
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    if (t.isEmpty() || box.isReadOnly() || !box.isEnabled())
        return t.isEmpty();
    const QString prima = box.text();
    const int inizio = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const int selezione = int(box.selectedText().size());
    const int caret = box.cursorPosition();
    const int beep = BeepDati();
    QPointer<QLineEdit> b = &box;
    bool rifiutato = false;
    for (qsizetype i = 0; i < t.size(); i += lunghezzaDelCarattere(t, i)) {
        const QChar c = t[i];
        // A tab or a line break is no character of a field, half of a
        // character outside the basic plane none at all.
        if (c.unicode() < 32 || mezzoCarattere(t, i)) {
            Beep();
            rifiutato = true;
            break;
        }
        // The key a keyboard gives for the character: Qt numbers the printable
        // keys by their upper-case character.
        const QString carattere = t.mid(i, lunghezzaDelCarattere(t, i));
        // The box full: what was typed up to its limit stays, the rest is
        // left out with a beep.
        if (OltreLimite(box, carattere, MaxLength(box), box.property("kn_nonContati").toString())) {
            Beep();
            return false;
        }
        const int tasto = c.unicode() < 0x7F ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, carattere);
        QCoreApplication::sendEvent(&box, &giu);
        if (b) {
            QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, carattere);
            QCoreApplication::sendEvent(&box, &su);
        }
        if (!b)
            return false;
        if (BeepDati() != beep) {
            rifiutato = true;
            break;
        }
    }
    if (!rifiutato)
        return true;
    if (box.text() != prima)
        box.setText(prima);
    if (selezione > 0)
        box.setSelection(inizio, selezione);
    else
        box.setCursorPosition(caret);
    return false;
}

int MaxLength(const QPlainTextEdit &box) { return box.property("MaxLength").toInt(); }

void setMaxLength(QPlainTextEdit &box, int lunghezza) { box.setProperty("MaxLength", qMax(0, lunghezza)); }

bool OltreLimite(const QPlainTextEdit &box, const QString &testo, int limite)
{
    if (limite <= 0)
        return false;
    const QTextCursor c = box.textCursor();
    return box.toPlainText().size() - (c.selectionEnd() - c.selectionStart()) + comeRighe(testo).size() > limite;
}

bool Incolla(QPlainTextEdit &box, const QString &testo)
{
    QString t = comeRighe(testo);
    if (t.isEmpty() || box.isReadOnly() || !box.isEnabled())
        return t.isEmpty();
    if (conMezziCaratteri(t)) {
        Beep();
        return false;
    }
    // A text longer than the room the limit leaves goes in up to it (never
    // half of a character), the rest left out with a beep.
    const bool oltre = OltreLimite(box, t, MaxLength(box));
    if (oltre) {
        const QTextCursor c = box.textCursor();
        qsizetype spazio = MaxLength(box) - (box.toPlainText().size() - (c.selectionEnd() - c.selectionStart()));
        if (spazio > 0 && t[spazio - 1].isHighSurrogate())
            --spazio;
        t = t.left(qMax<qsizetype>(0, spazio));
        Beep();
    }
    if (!t.isEmpty()) {
        const AzioneDellUtente azione;
        box.insertPlainText(t);
    }
    return !oltre;
}

void AgganciaCasella(QLineEdit &box, bool filtrata)
{
    if (filtrata)
        box.setProperty("kn_tastiFiltrati", true);
    hookKeys(&box);
}

// ---------------------------------------------------------------- events

Eventi::Eventi(QWidget *control) : QObject(control), control_(control), tipo_(control->metaObject())
{
    setObjectName(QStringLiteral("kn_eventi"));
    installPreview();
    control->installEventFilter(this);
    hookKeys(control);
    auto change = [this] {
        if (Change) {
            const CambioDi cambio(control_);
            Change();
        }
    };
    auto click = [this] {
        if (Click) {
            const AzioneDellUtente azione;
            eseguiUnaVolta(control_, Click);
        }
    };
    if (auto *le = qobject_cast<QLineEdit *>(control)) {
        AlCambioDelTesto(*le, this, change);
    } else if (auto *te = qobject_cast<QPlainTextEdit *>(control)) {
        connect(te, &QPlainTextEdit::textChanged, this, change);
    } else if (auto *rt = qobject_cast<QTextEdit *>(control)) {
        connect(rt, &QTextEdit::textChanged, this, change);
    } else if (auto *cb = qobject_cast<QComboBox *>(control)) {
        connect(cb, &QComboBox::editTextChanged, this, change);
        connect(cb, &QComboBox::activated, this, click);
    } else if (auto *b = qobject_cast<QAbstractButton *>(control)) {
        connect(b, &QAbstractButton::clicked, this, click);
    } else if (auto *lw = qobject_cast<QListWidget *>(control)) {
        connect(lw, &QListWidget::currentRowChanged, this, click);
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(control))
        view->viewport()->installEventFilter(this);
    if (qobject_cast<QLabel *>(control))
        control->setMouseTracking(true);
}

bool Eventi::eventFilter(QObject *watched, QEvent *e)
{
    // A control being destroyed, or one of a window that has unloaded,
    // raises no event: its window is gone or going.
    if (control_->metaObject() != tipo_)
        return false;
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        if (Form *f = formOf(control_); f && f->unloaded_)
            return false;
    const bool onViewport = watched != control_;
    switch (e->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // A disabled control raises no event (an event filter still sees the mouse).
        if (!control_->isEnabled())
            return false;
        break;
    default:
        break;
    }
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && nelRiassetto(control_))
        return false;                        // the focus moved by a child window changing its state
    switch (e->type()) {
    case QEvent::FocusIn: {
        if (onViewport)
            break;
        auto r = static_cast<QFocusEvent *>(e)->reason();
        if (refocus_) {                      // back after a refused validation: it never left
            refocus_ = false;
            break;
        }
        // Coming back from another window or a popup is no new focus; the first
        // focus of a window that becomes active is.
        const bool back = (r == Qt::ActiveWindowFocusReason && away_) || r == Qt::PopupFocusReason || opened_;
        away_ = opened_ = false;
        if (lasciatoPerApertura == control_)
            lasciatoPerApertura = nullptr;
        if (!back && GotFocus) {
            const CambioDiFuoco entrata;
            GotFocus();
        }
        break;
    }
    case QEvent::FocusOut: {
        if (onViewport)
            break;
        // The control a refused move was going to loses, as the move is
        // taken back, a focus it never entered: it is not left.
        if (mossaRespinta && (mossaRespinta == control_ || control_->isAncestorOf(mossaRespinta)))
            break;
        auto r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason) {
            away_ = true;
            break;
        }
        QWidget *next = QApplication::focusWidget();
        // Validate runs only for a move inside one window: the child windows
        // of the main window share its top level, but not their controls.
        const bool sameWindow = next && next != control_ && finestraDi(next) == finestraDi(control_);
        if (control_ == controlloCheApre && !sameWindow) {
            away_ = opened_ = true;
            lasciatoPerApertura = control_;
            break;
        }
        const bool validates = !next || !next->property("CausesValidation").isValid()
                               || next->property("CausesValidation").toBool();
        // A field being hidden with its window (a child window restored or
        // maximised under another) is moved away from, not left by the user.
        const CambioDiFuoco uscita;
        if (Validate && sameWindow && validates && control_->isVisible()) {
            bool cancel = false;
            Validate(cancel);
            if (cancel) {
                if (QApplication::mouseButtons() != Qt::NoButton)
                    pressCancelled = next;
                QPointer<QWidget> c = control_;
                refocus_ = true;
                const QPointer<QWidget> respinta = std::exchange(mossaRespinta, QPointer<QWidget>(next));
                control_->setFocus(Qt::OtherFocusReason);
                mossaRespinta = respinta;
                QTimer::singleShot(0, control_, [this, c] {
                    if (c && !c->hasFocus()) {
                        refocus_ = true;
                        c->setFocus(Qt::OtherFocusReason);
                    }
                    refocus_ = false;
                });
                return false;
            }
        }
        if (LostFocus) {
            const Lasciando lasciando(control_);
            LostFocus();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (qobject_cast<QLabel *>(control_) && Click && control_->rect().contains(static_cast<QMouseEvent *>(e)->position().toPoint())) {
            const AzioneDellUtente azione;
            Click();
        }
        break;
    case QEvent::MouseButtonPress:
        if (MouseDown) {
            const AzioneDellUtente azione;
            auto *m = static_cast<QMouseEvent *>(e);
            MouseDown(m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1, shiftOf(m->modifiers()),
                      m->position().toPoint().x(), m->position().toPoint().y());
        }
        break;
    case QEvent::MouseMove:
        if (MouseMove) {
            auto *m = static_cast<QMouseEvent *>(e);
            MouseMove(int(m->buttons()), shiftOf(m->modifiers()), m->position().toPoint().x(), m->position().toPoint().y());
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (DblClick) {
            const AzioneDellUtente azione;
            DblClick();
        }
        break;
    default:
        break;
    }
    return false;
}

Eventi &eventi(QWidget *control)
{
    if (auto *e = control->findChild<Eventi *>(QStringLiteral("kn_eventi"), Qt::FindDirectChildrenOnly))
        return *e;
    return *new Eventi(control);
}

bool Eventi::lasciaNellaFinestra()
{
    away_ = opened_ = false;
    return lasciaPerIlProgramma();
}

bool Eventi::lasciaPerIlProgramma()
{
    const CambioDiFuoco uscita;
    if (Validate && control_->isVisible()) {
        bool cancel = false;
        Validate(cancel);
        if (cancel)
            return false;
    }
    if (LostFocus) {
        const Lasciando lasciando(control_);
        LostFocus();
    }
    return true;
}

void AlCambioDelTesto(QLineEdit &box, QObject *contesto, std::function<void()> azione)
{
    QObject::connect(&box, &QLineEdit::textChanged, contesto,
                     [visto = box.text(), azione = std::move(azione)](const QString &testo) mutable {
                         if (testo == visto)
                             return;
                         visto = testo;
                         azione();
                     });
}

bool ControlloInUso(const QWidget &controllo)
{
    const QWidget *finestra = controllo.window();
    const QWidget *fuoco = finestra ? finestra->focusWidget() : nullptr;
    const auto dentro = [&controllo](const QWidget *w) { return w && (w == &controllo || controllo.isAncestorOf(w)); };
    // A control left for a window opened from it is still the one the user is in.
    return dentro(fuoco) || dentro(lasciatoPerApertura);
}

bool LasciatoOra(const QWidget &controllo) { return lasciatoOra == &controllo; }

bool ModificaDellUtente(const QWidget *controllo)
{
    if (cambiDiFuoco > 0 || !controllo)
        return false;
    return azioniUtente > 0 || ControlloInUso(*controllo);
}

bool ModificaDellUtente() { return !controlloInModifica || ModificaDellUtente(controlloInModifica); }

AzioneDellUtente::AzioneDellUtente() { ++azioniUtente; }
AzioneDellUtente::~AzioneDellUtente() { --azioniUtente; }
CambioDiFuoco::CambioDiFuoco() { ++cambiDiFuoco; }
CambioDiFuoco::~CambioDiFuoco() { --cambiDiFuoco; }

namespace {

// The user back in the window of a control left for a window opened from it,
// in another of its controls: that control is left now.
void lasciatoNellaFinestra(QWidget *, QWidget *ora)
{
    QWidget *lasciato = lasciatoPerApertura;
    if (!lasciato || !ora || ora == lasciato || lasciato->isAncestorOf(ora) || finestraDi(ora) != finestraDi(lasciato))
        return;
    lasciatoPerApertura = nullptr;
    auto *e = lasciato->findChild<Eventi *>(QStringLiteral("kn_eventi"), Qt::FindDirectChildrenOnly);
    if (e && !e->lasciaNellaFinestra() && lasciato->isVisible())
        lasciato->setFocus(Qt::OtherFocusReason);
}

} // namespace

AperturaDaControllo::AperturaDaControllo() : prima_(controlloCheApre)
{
    static const bool collegato =
        (QObject::connect(qApp, &QApplication::focusChanged, qApp, lasciatoNellaFinestra), true);
    Q_UNUSED(collegato);
    controlloCheApre = QApplication::focusWidget();
}
AperturaDaControllo::~AperturaDaControllo() { controlloCheApre = prima_; }

CambioDi::CambioDi(QWidget *controllo) : prima_(controlloInModifica) { controlloInModifica = controllo; }
CambioDi::~CambioDi() { controlloInModifica = prima_; }

bool ValidaControlloAttivo()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return true;
    auto *e = w->findChild<Eventi *>(QStringLiteral("kn_eventi"), Qt::FindDirectChildrenOnly);
    if (!e || !e->Validate)
        return true;
    bool cancel = false;
    const CambioDiFuoco uscita;
    e->Validate(cancel);
    return !cancel;
}

// ---------------------------------------------------------------- Tag

namespace {

// The Tags, by object, each dropped with its object, with the state each
// keeps. A window's modes read the state of every control at every change,
// where a dynamic property would be sought by name among the class's own
// properties first.
struct TagOggetto {
    QString testo;
    int stato = -1;
};

QHash<const QObject *, TagOggetto> &tags()
{
    static auto *t = new QHash<const QObject *, TagOggetto>;   // outlives the objects destroyed at exit
    return *t;
}

quint64 generazioneStati = 1;

int statoDelTesto(const QString &t)
{
    const auto e = [&t](const char *parola) {
        for (qsizetype i = 0; i < t.size(); ++i)
            if ((t[i].unicode() | 0x20) != char16_t(parola[i]))
                return false;
        return true;
    };
    if (t.size() == 4 && e("true"))
        return 1;
    if (t.size() == 5 && e("false"))
        return 0;
    return -1;
}

} // namespace

QString Tag(const QObject *o)
{
    const auto &t = tags();
    const auto it = t.constFind(o);
    return it == t.cend() ? QString() : it->testo;
}

int StatoTag(const QObject *o)
{
    const auto &t = tags();
    const auto it = t.constFind(o);
    return it == t.cend() ? -1 : it->stato;
}

quint64 GenerazioneStatiTag() { return generazioneStati; }

void setTag(QObject *o, const QString &tag)
{
    QHash<const QObject *, TagOggetto> &t = tags();
    const int stato = statoDelTesto(tag);
    if (const auto it = t.find(o); it != t.end()) {
        if (it->stato != stato)
            ++generazioneStati;
        it->testo = tag;
        it->stato = stato;
        return;
    }
    if (stato >= 0)
        ++generazioneStati;
    t.insert(o, TagOggetto{tag, stato});
    QObject::connect(o, &QObject::destroyed, [](QObject *distrutto) {
        if (tags().take(distrutto).stato >= 0)
            ++generazioneStati;
    });
}

// ---------------------------------------------------------------- windows

Form::Form(const QString &name, QWidget *parent) : QWidget(parent), hwnd_(nextHandle())
{
    setObjectName(name);
    setTag(QString());
    installPreview();
    loaded().append(this);
}

Form::~Form()
{
    loaded().removeAll(this);
}

void Form::Load()
{
    if (unloaded_) {                              // loading an unloaded window loads it anew
        if (testAttribute(Qt::WA_DeleteOnClose))
            return;
        unloaded_ = false;
        loaded_ = false;
        if (!loaded().contains(this))
            loaded().append(this);
    }
    if (loaded_)
        return;
    loaded_ = true;
    // A window's status bar carries no size grip: a sizable window is resized
    // by its border, a dialog not at all.
    for (QStatusBar *barra : findChildren<QStatusBar *>())
        barra->setSizeGripEnabled(false);
    for (QWidget *w : findChildren<QWidget *>()) {
        hookKeys(w);
        // A scrolling panel of fields moves with its scroll bars, the wheel
        // and the keys: no touch pan, for which every event of every field on
        // it would go through the gesture recognizer first.
        if (auto *pannello = qobject_cast<QScrollArea *>(w))
            pannello->viewport()->ungrabGesture(Qt::PanGesture);
    }
    if (!default_)
        ImpostaPulsanteDefault(findChild<QPushButton *>(QStringLiteral("cmdOk")));
    for (QPushButton *b : findChildren<QPushButton *>(QStringLiteral("cmdEsci")))
        ImpostaPulsanteUscita(b);
    Form_Load();
}

void Form::ImpostaPulsanteDefault(QPushButton *b)
{
    if (QPushButton *prima = PulsanteDefault())
        prima->setDefault(false);
    default_ = b;
    if (b)
        b->setDefault(true);
}

void Form::ImpostaPulsanteCancel(QPushButton *b) { cancel_ = b; }

void Form::ImpostaPulsanteUscita(QPushButton *b)
{
    if (!b)
        return;
    b->setProperty("kn_uscita", true);
    b->setFocusPolicy(Qt::TabFocus);   // a click leaves the focus in the field
}

bool Form::LasciaCampoAttivo()
{
    // The field the user is in: the one with the focus or, while a question
    // of the program has it (this window is not the active one), the one the
    // focus goes back to.
    QPointer<QWidget> campo = QApplication::focusWidget();
    if (!campo || !isAncestorOf(campo))
        campo = focusWidget();
    if (!campo || campo == this || !isAncestorOf(campo))
        return true;
    if (campo->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
        return !campo || QApplication::focusWidget() != campo;
    }
    // The focus does not move while the window is not active: the window
    // takes it back for itself, and the field's check and leave handler run
    // as leaving it would run them; a field that refuses takes it back.
    QWidget *controllo = campo;
    Eventi *hub = hubOf(controllo);
    if (!hub && controllo->parentWidget() && controllo->parentWidget()->focusProxy() == controllo) {
        controllo = controllo->parentWidget();     // the inner box of a composite control
        hub = hubOf(controllo);
    }
    setFocus(Qt::OtherFocusReason);
    if (hub && !hub->lasciaPerIlProgramma()) {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return !campo || focusWidget() != campo;
}

bool PulsanteUscita(const QWidget *w) { return w && w->property("kn_uscita").toBool(); }

void ComandoUnaVolta(QAbstractButton *pulsante)
{
    installPreview();
    if (pulsante && !comandoUnico(pulsante))
        new ComandoUnico(pulsante);
}

std::function<void()> ComandoUnaVolta(QAbstractButton *pulsante, std::function<void()> comando)
{
    ComandoUnaVolta(pulsante);
    return [p = QPointer<QAbstractButton>(pulsante), comando = std::move(comando)] {
        if (p)
            eseguiUnaVolta(p, comando);
    };
}

bool ComandoInCorso(const QWidget *pulsante)
{
    const ComandoUnico *c = comandoUnico(pulsante);
    return c && c->inCorso;
}

bool InvioAlPulsanteDefault(const QWidget &controllo)
{
    auto *w = const_cast<QWidget *>(&controllo);
    Form *f = formOf(w);
    return f && f->isWindow() && !qobject_cast<QPushButton *>(w) && premibile(f->PulsanteDefault(), f);
}

QPushButton *Form::PulsanteDefault() const { return qobject_cast<QPushButton *>(default_.data()); }
QPushButton *Form::PulsanteCancel() const
{
    if (cancel_)
        return qobject_cast<QPushButton *>(cancel_.data());
    // A dialog (a window of its own) that names none is left by Escape as by
    // its "Annulla", else as by its exit button. A child window of the main
    // window is not: there Escape is its controls' (a grid's edit, a list),
    // and the typed work stays.
    if (!isWindow())
        return nullptr;
    for (const char *uscita : {"cmdAnnulla", "cmdEsci", "cmdChiudi"})
        if (auto *b = findChild<QPushButton *>(QLatin1String(uscita)))
            return b;
    return nullptr;
}

void Form::keyPressEvent(QKeyEvent *e)
{
    // Only keys no control took come here.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            QPointer<QPushButton> b = qobject_cast<QPushButton *>(focusWidget());
            if (!premibile(b, this))
                b = PulsanteDefault();
            if (premibile(b, this)) {
                e->accept();
                if (focusWidget() != b) {
                    b->setFocus(Qt::OtherFocusReason);
                    if (!b || focusWidget() != b)          // the field left refused
                        return;
                }
                b->click();
                return;
            }
        } else if (e->key() == Qt::Key_Escape) {
            if (QPushButton *b = PulsanteCancel(); premibile(b, this)) {
                e->accept();
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

void PrimaDellaVista(std::function<void(Form &)> preparazione) { preparations().append(std::move(preparazione)); }

void Form::MostraIlFuoco(QWidget *campo) { PortaInVista(campo); }

void PortaInVista(QWidget *campo)
{
    // A few pixels beside the field when the view has them, so that its
    // frame does not touch the view's edge.
    const auto scorri = [](QScrollBar *b, int inizio, int lunghezza, int vista) {
        const int margine = qBound(0, (vista - lunghezza) / 2, 4);
        if (lunghezza > vista)
            b->setValue(inizio);
        else if (inizio + lunghezza > b->value() + vista)
            b->setValue(inizio + lunghezza + margine - vista);
        else if (inizio < b->value())
            b->setValue(inizio - margine);
    };
    for (QScrollArea *s : pannelliDi(campo)) {
        const QPoint dove = campo->mapTo(s->widget(), QPoint(0, 0));
        scorri(s->horizontalScrollBar(), dove.x(), campo->width(), s->viewport()->width());
        scorri(s->verticalScrollBar(), dove.y(), campo->height(), s->viewport()->height());
    }
}

namespace {

// The controls Tab stops on in `layout`, in the order its items are laid.
void controlliInOrdine(const QLayout *layout, QList<QWidget *> &controlli)
{
    QList<QLayoutItem *> items;
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i);
    if (const auto *griglia = qobject_cast<const QGridLayout *>(layout)) {
        const auto posto = [griglia](QLayoutItem *item) {
            int riga = 0, colonna = 0, righe = 0, colonne = 0;
            griglia->getItemPosition(griglia->indexOf(item), &riga, &colonna, &righe, &colonne);
            return std::pair(riga, colonna);
        };
        std::stable_sort(items.begin(), items.end(), [&](QLayoutItem *a, QLayoutItem *b) { return posto(a) < posto(b); });
    }
    for (QLayoutItem *item : std::as_const(items)) {
        if (const QLayout *interno = item->layout()) {
            controlliInOrdine(interno, controlli);
            continue;
        }
        QWidget *w = item->widget();
        if (!w || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        if (w->focusProxy() || (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QRadioButton *>(w))
            controlli << w;
        else if (w->layout())
            controlliInOrdine(w->layout(), controlli);
    }
}

} // namespace

void CatenaComeDisposta(QWidget *contenitore)
{
    if (!contenitore->layout())
        return;
    QList<QWidget *> controlli;
    controlliInOrdine(contenitore->layout(), controlli);
    for (qsizetype i = 1; i < controlli.size(); ++i)
        QWidget::setTabOrder(controlli[i - 1], controlli[i]);
}

bool InteroInVista(const QWidget *campo)
{
    // Whole in a view, or, larger than it, covering it from the corner it shows from.
    const auto dentro = [](int inizio, int lunghezza, int vista) {
        return lunghezza > vista ? inizio <= 0 && inizio + lunghezza >= vista : inizio >= 0 && inizio + lunghezza <= vista;
    };
    for (const QScrollArea *s : pannelliDi(campo)) {
        const QPoint dove = campo->mapTo(s->viewport(), QPoint(0, 0));
        if (!dentro(dove.x(), campo->width(), s->viewport()->width()) || !dentro(dove.y(), campo->height(), s->viewport()->height()))
            return false;
    }
    return true;
}

void Form::adattaDimensioni()
{
    if (!preparato_) {
        preparato_ = true;
        for (const auto &p : std::as_const(preparations()))
            p(*this);
    }
    // A window opens at least at its layout's size: every field and text in
    // view. A window nobody sized takes that size as it is shown; a window of
    // its own its whole layout, its scrolling panels as large as their
    // contents, as far as the screen allows; a child window too, as far as
    // the main window's area allows.
    QMdiSubWindow *sw = subWindowOf(this);
    QWidget *w = sw ? static_cast<QWidget *>(sw) : this;
    const bool dimensionata = w->testAttribute(Qt::WA_Resized);
    const QSize area = sw && sw->mdiArea() && sw->mdiArea()->isVisible() ? sw->mdiArea()->viewport()->size() : QSize();
    if (dimensionata || w->isWindow()) {
        QSize minima = w->isWindow() || !area.isEmpty() ? DimensioneIntera(*this, *w) : w->sizeHint();
        if (!area.isEmpty())
            minima = minima.boundedTo(area);
        const QSize voluta = (dimensionata ? w->size() : QSize(0, 0)).expandedTo(minima);
        if (voluta != w->size()) {
            const QPoint centro = w->geometry().center();
            if (w->isWindow())
                Ridimensiona(*w, voluta);
            else
                w->resize(voluta);
            if (dimensionata && w->isWindow() && w->testAttribute(Qt::WA_Moved))   // a dialog centred stays centred
                w->setGeometry(QRect(centro - QPoint(voluta.width() / 2, voluta.height() / 2), voluta));
        }
    }
    if (w->isWindow())
        SulloSchermo(*w);
    else
        NellAreaFigli(*w);
}

QSize DimensioneIntera(const QWidget &finestra, const QWidget &esterna)
{
    QSize intera = esterna.sizeHint();
    if (!intera.isValid())
        return esterna.size();
    for (const QScrollArea *s : finestra.findChildren<QScrollArea *>()) {
        if (!s->widget() || !s->isVisibleTo(&finestra) || !s->parentWidget() || !s->parentWidget()->layout())
            continue;
        const QSize contenuto = s->widget()->sizeHint() + QSize(2 * s->frameWidth(), 2 * s->frameWidth());
        intera += (contenuto - s->sizeHint()).expandedTo(QSize(0, 0));
    }
    return intera;
}

QScreen *SchermoDelProgramma(const QWidget *finestra)
{
    auto *principale = dynamic_cast<QWidget *>(finestraPrincipale());
    if (principale && principale != finestra && principale->isVisible() && principale->screen())
        return principale->screen();
    if (finestra && finestra->screen())
        return finestra->screen();
    return QGuiApplication::primaryScreen();
}

QMargins CorniceFinestra(const QWidget &finestra)
{
    const QWidget *w = &finestra;
    if (!w->isWindow() || (w->windowFlags() & Qt::FramelessWindowHint))
        return {};
    const QRect fuori = w->frameGeometry();
    const QRect dentro = w->geometry();
    const QMargins data(dentro.left() - fuori.left(), dentro.top() - fuori.top(), fuori.right() - dentro.right(),
                        fuori.bottom() - dentro.bottom());
    if (!data.isNull())
        return data;
    // A title bar of two lines of the window's font, as tall as the common
    // window managers draw theirs, and borders of a few pixels.
    const int bordo = 4;
    return {bordo, qMax(32, 2 * w->fontMetrics().height()) + bordo, bordo, bordo};
}

void NellAreaFigli(QWidget &sottofinestra)
{
    auto *sw = qobject_cast<QMdiSubWindow *>(&sottofinestra);
    QMdiArea *area = sw ? sw->mdiArea() : nullptr;
    if (!area || sw->isMaximized() || sw->isMinimized())
        return;
    const QSize a = area->viewport()->size();
    if (a.isEmpty())
        return;
    const QRect r = NelleMisure(sw->geometry(), a);
    if (r != sw->geometry())
        sw->setGeometry(r);
}

QRect NelleMisure(QRect finestra, QSize area)
{
    if (finestra.left() + finestra.width() > area.width())
        finestra.moveLeft(qMax(0, area.width() - finestra.width()));
    if (area.height() - finestra.top() < qMin(finestra.height(), area.height() / 2))
        finestra.moveTop(qMax(0, area.height() - finestra.height()));
    finestra.setSize(finestra.size().boundedTo(area - QSize(finestra.left(), finestra.top())));
    return finestra;
}

// Where the program put a window's frame, kept to place it again once the
// window system has framed it: the frame's corner, or the area it is centred in.
constexpr char kAngoloCornice[] = "kn_angolo_cornice";
constexpr char kCentroCornice[] = "kn_centro_cornice";
constexpr char kIncorniciata[] = "kn_incorniciata";

void SulloSchermo(QWidget &finestra)
{
    QScreen *s = SchermoDelProgramma(&finestra);
    if (!s)
        return;
    const bool posta = finestra.testAttribute(Qt::WA_Moved);
    if (finestra.screen() != s) {
        // Placed for another screen: the same place on this one.
        const QPoint scarto = finestra.geometry().topLeft() - (finestra.screen() ? finestra.screen()->geometry().topLeft() : QPoint());
        finestra.setScreen(s);
        if (posta)
            finestra.setGeometry(QRect(s->geometry().topLeft() + scarto, finestra.size()));
    }
    if (!posta)
        return;                                  // the system places it on its screen
    const QRect a = s->availableGeometry();
    const QMargins m = CorniceFinestra(finestra);
    const QSize cornice(m.left() + m.right(), m.top() + m.bottom());
    if (finestra.width() + cornice.width() > a.width() || finestra.height() + cornice.height() > a.height())
        Ridimensiona(finestra, finestra.size().boundedTo(a.size() - cornice));
    // The frame around the inside, kept on the screen.
    const QRect r(finestra.geometry().topLeft() - QPoint(m.left(), m.top()), finestra.size() + cornice);
    if (!a.contains(r)) {
        // Kept on the screen, a window centred stays one to centre.
        const QVariant centro = finestra.property(kCentroCornice);
        PosizionaCornice(finestra, QPoint(qMax(a.left(), qMin(r.left(), a.right() + 1 - r.width())),
                                          qMax(a.top(), qMin(r.top(), a.bottom() + 1 - r.height()))));
        finestra.setProperty(kCentroCornice, centro);
    }
}

void PosizionaCornice(QWidget &finestra, QPoint angolo)
{
    const QMargins m = CorniceFinestra(finestra);
    finestra.setGeometry(QRect(angolo + QPoint(m.left(), m.top()), finestra.size()));
    finestra.setProperty(kAngoloCornice, angolo);
    finestra.setProperty(kCentroCornice, QVariant());
}

// A window of fixed size, and the limits it set itself before it was fixed.
constexpr char kDimensioneFissa[] = "kn_dimensione_fissa";
constexpr char kMinimaPropria[] = "kn_minima_propria";
constexpr char kMassimaPropria[] = "kn_massima_propria";

void FissaDimensione(QWidget &finestra)
{
    if (!finestra.isWindow())
        return;
    if (!finestra.property(kDimensioneFissa).toBool()) {
        finestra.setProperty(kMinimaPropria, finestra.minimumSize());
        finestra.setProperty(kMassimaPropria, finestra.maximumSize());
        finestra.setProperty(kDimensioneFissa, true);
    }
    finestra.setFixedSize(finestra.size());
}

bool DimensioneFissa(const QWidget &finestra) { return finestra.property(kDimensioneFissa).toBool(); }

void Ridimensiona(QWidget &finestra, QSize dimensione)
{
    if (!DimensioneFissa(finestra)) {
        finestra.resize(dimensione);
        return;
    }
    finestra.setMinimumSize(finestra.property(kMinimaPropria).toSize());
    finestra.setMaximumSize(finestra.property(kMassimaPropria).toSize());
    finestra.resize(dimensione);
    finestra.setFixedSize(finestra.size());
}

void CentraCornice(QWidget &finestra, const QRect &area)
{
    const QSize fuori = finestra.size().grownBy(CorniceFinestra(finestra));
    PosizionaCornice(finestra, QPoint(qMax(area.left(), area.left() + (area.width() - fuori.width()) / 2),
                                      qMax(area.top(), area.top() + (area.height() - fuori.height()) / 2)));
    finestra.setProperty(kCentroCornice, area);
}

namespace {

// A window of its own placed before it was shown was placed with the frame
// window managers commonly draw; once the window system has framed it, its
// frame goes where the program put it, with the frame it really has: at the
// same corner, or centred in the same area, and on the screen.
void RiponiCornice(QWidget &finestra)
{
    if (finestra.property(kIncorniciata).toBool() || finestra.frameGeometry() == finestra.geometry())
        return;
    finestra.setProperty(kIncorniciata, true);
    if (const QVariant area = finestra.property(kCentroCornice); area.isValid())
        CentraCornice(finestra, area.toRect());
    else if (const QVariant angolo = finestra.property(kAngoloCornice); angolo.isValid())
        PosizionaCornice(finestra, angolo.toPoint());
    SulloSchermo(finestra);
}

} // namespace

void Form::Show()
{
    Load();
    if (unloaded_)
        return;                                  // the load itself unloaded the window
    FinestraPrincipale *m = finestraPrincipale();
    QMdiArea *area = m ? m->AreaFigli() : nullptr;
    // A window that made itself a tool window of the main window as it loaded
    // stands in front of it, not among its child windows.
    if (area && isWindow() && windowType() == Qt::Tool)
        area = nullptr;
    if (area) {
        QMdiSubWindow *sw = subWindowOf(this);
        // Over a maximised window a new one opens maximised, covering it.
        QMdiSubWindow *attiva = area->activeSubWindow();
        const bool massimizzata = !sw && attiva && attiva->isMaximized();
        if (!sw) {
            setAttribute(Qt::WA_DeleteOnClose);
            sw = area->addSubWindow(this);
            sw->setAttribute(Qt::WA_DeleteOnClose);
            // A click on the frame (its title bar, its close box) leaves the
            // focus in the field: closing the window is no leaving of a field.
            sw->setFocusPolicy(Qt::NoFocus);
        }
        adattaDimensioni();
        sw->show();
        show();
        if (massimizzata && !sw->isMaximized())
            sw->showMaximized();
        // Adding the window may have given the focus back to the one that was
        // active: the new one is the active one, on top.
        if (area->activeSubWindow() != sw)
            area->setActiveSubWindow(nullptr);
        area->setActiveSubWindow(sw);
        mostraDallInizio();
        return;
    }
    adattaDimensioni();
    mostraIntera();
    raise();
    activateWindow();
    mostraDallInizio();
}

void Form::mostraIntera()
{
    // The controls tell their layouts their sizes only as they show: the
    // window measured again then.
    const QRect prima = geometry();
    show();
    allargaDa(prima);
}

void Form::AllargaAlLayout() { allargaDa(geometry()); }

void Form::allargaDa(const QRect &prima)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!isWindow())
        return;
    const QSize intera = size().expandedTo(DimensioneIntera(*this, *this));
    if (intera != size())
        Ridimensiona(*this, intera);
    if (size() == prima.size())
        return;
    if (testAttribute(Qt::WA_Moved))
        setGeometry(QRect(prima.center() - QPoint(width() / 2, height() / 2), size()));
    SulloSchermo(*this);
}

void Form::mostraDallInizio()
{
    // Once the window has its place and size (placed as it loads, it takes
    // them as the events run) and its first control has the focus.
    QTimer::singleShot(0, this, [f = QPointer<Form>(this)] {
        if (!f)
            return;
        for (QScrollArea *s : f->findChildren<QScrollArea *>()) {
            s->horizontalScrollBar()->setValue(s->horizontalScrollBar()->minimum());
            s->verticalScrollBar()->setValue(s->verticalScrollBar()->minimum());
        }
        QWidget *w = QApplication::focusWidget();
        if (!w || !f->isAncestorOf(w))
            return;
        for (QWidget *p = w->parentWidget(); p && p != f; p = p->parentWidget())
            if (auto *s = qobject_cast<QScrollArea *>(p); s && s->widget() && s->widget()->isAncestorOf(w))
                s->ensureWidgetVisible(w);
    });
}

void Form::ShowModal()
{
    Load();
    if (unloaded_)
        return;
    modal_ = true;
    setWindowFlag(Qt::Dialog);
    // A dialog keeps the size it opens at, as a fixed dialog border does:
    // the window manager draws it no resize border or grip, no minimise or
    // maximise button.
    const bool fissa = !Ridimensionabile && !findChild<QScrollArea *>();
    if (fissa)
        setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowModality(Qt::ApplicationModal);
    QPointer<Form> self(this);
    QEventLoop loop;
    setProperty("kn_modal_loop", QVariant::fromValue(static_cast<QObject *>(&loop)));
    adattaDimensioni();
    mostraIntera();
    if (fissa)
        FissaDimensione(*this);
    raise();
    activateWindow();
    mostraDallInizio();
    for (int i = 0; i < modalHooks().size(); ++i) {
        if (modalHooks()[i].name == objectName()) {
            auto h = modalHooks().takeAt(i).handler;
            QTimer::singleShot(0, this, [self, h] { if (self) h(self.data()); });
            break;
        }
    }
    if (!unloaded_)
        loop.exec(QEventLoop::DialogExec);
    if (self) {
        self->setProperty("kn_modal_loop", QVariant());
        self->modal_ = false;
    }
}

bool Form::Unload()
{
    if (unloaded_)
        return true;
    if (QMdiSubWindow *sw = subWindowOf(this))
        return sw->close();
    return close();
}

void Form::closeEvent(QCloseEvent *e)
{
    if (unloaded_) {
        e->accept();
        return;
    }
    if (closing_) {                               // already asking: a second close waits for the answer
        e->ignore();
        return;
    }
    closing_ = true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (!cancel)
        Form_Unload(cancel);
    closing_ = false;
    if (cancel) {
        e->ignore();
        return;
    }
    unloaded_ = true;
    if (active_) {
        active_ = false;
        Form_Deactivate();
    }
    loaded().removeAll(this);
    e->accept();
    if (auto *loop = qobject_cast<QEventLoop *>(property("kn_modal_loop").value<QObject *>()))
        loop->quit();
}

bool Form::event(QEvent *e)
{
    if (!subWindowOf(this)) {
        if (e->type() == QEvent::Show)
            setProperty(kIncorniciata, false);
        if (e->type() == QEvent::WindowActivate && !active_ && !unloaded_) {
            RiponiCornice(*this);
            active_ = true;
            Form_Activate();
        } else if (e->type() == QEvent::WindowDeactivate && active_) {
            active_ = false;
            Form_Deactivate();
        }
    }
    const bool esito = QWidget::event(e);
    // A dialog of fixed size still grows with its contents, as its layout
    // would grow it: every field and text in view.
    if (e->type() == QEvent::LayoutRequest && isWindow() && layout() && DimensioneFissa(*this)) {
        const QSize minima = layout()->totalMinimumSize();
        if (size().expandedTo(minima) != size())
            Ridimensiona(*this, size().expandedTo(minima));
    }
    return esito;
}

QWidget *Form::Controllo(const QString &name) const
{
    QPointer<QWidget> &c = controlli_[name];
    if (!c || c->objectName() != name)
        c = findChild<QWidget *>(name);
    return c;
}

QWidget *Form::ActiveControl() const
{
    QWidget *w = QApplication::focusWidget();
    return w && isAncestorOf(w) ? w : nullptr;
}

// Activation of the MDI children: the main window reports the active one.
void AttivaFiglio(Form *f)
{
    static QPointer<Form> current;
    if (current == f)
        return;
    if (current && current->active_) {
        current->active_ = false;
        current->Form_Deactivate();
    }
    current = f;
    if (f && !f->unloaded_) {
        f->active_ = true;
        f->Form_Activate();
    }
}

QList<Form *> Forms() { return loaded(); }

Form *TrovaForm(const QString &name)
{
    for (Form *f : loaded())
        if (f->objectName() == name)
            return f;
    return nullptr;
}

// ---------------------------------------------------------------- catalogue

void RegistraFinestra(const QString &name, FabbricaForm factory)
{
    if (factory)
        catalogue().insert(name, std::move(factory));
    else
        catalogue().remove(name);
}
bool FinestraDisponibile(const QString &name) { return catalogue().contains(name); }

QStringList FinestreRegistrate()
{
    QStringList nomi = catalogue().keys();
    nomi.sort();
    return nomi;
}

Form *CreaFinestra(const QString &name)
{
    auto it = catalogue().constFind(name);
    if (it == catalogue().constEnd())
        return nullptr;
    Form *f = (*it)();
    if (f)
        f->setAttribute(Qt::WA_DeleteOnClose);
    return f;
}

// ---------------------------------------------------------------- main window

void ImpostaFinestraPrincipale(FinestraPrincipale *w) { mainWindow = w; }
FinestraPrincipale *finestraPrincipale() { return mainWindow; }

// ---------------------------------------------------------------- mouse pointer

void setMousePointer(int p)
{
    if (p == vbHourglass) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

int mousePointer()
{
    const QCursor *c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor ? vbHourglass : vbDefault;
}

// ---------------------------------------------------------------- errors

void MostraErroreNonGestito(int numero, const QString &descrizione)
{
    setMousePointer(vbDefault);
    Beep();
    QString testo = QStringLiteral("Errore non gestito.");
    if (numero != 0 || !descrizione.isEmpty())
        testo += QLatin1Char('\r') + (numero != 0 ? QString::number(numero) + QLatin1Char(' ') : QString()) + descrizione;
    MsgBox(testo, vbCritical);
}

// ---------------------------------------------------------------- tests

void QuandoModale(const QString &name, std::function<void(Form *)> handler)
{
    modalHooks().append({name, std::move(handler)});
}

void AnnullaQuandoModale() { modalHooks().clear(); }

} // namespace forms
