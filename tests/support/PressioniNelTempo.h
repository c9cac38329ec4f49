#pragma once
// Keys and clicks as the window system delivers them, each with its time: a
// key goes to the control that has the focus when it arrives, its shortcut
// override first; a click goes to the control under it, the second of a
// double click with its double-click event. A quick clerk types on into the
// question, message or dialog a press opens (TastiAllaModale).
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <utility>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

// The text a key types (none for the keys that type nothing).
inline QString TestoDelTasto(int key, Qt::KeyboardModifiers m)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(m & Qt::ShiftModifier ? key : key - Qt::Key_A + 'a'));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(key));
    switch (key) {
    case Qt::Key_Minus: return QStringLiteral("-");
    case Qt::Key_Comma: return QStringLiteral(",");
    case Qt::Key_Period: return QStringLiteral(".");
    case Qt::Key_Return: case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QString(QChar(0x1b));
    default: return {};
    }
}

// `key` pressed at the window system's time `tempo` and released 20 ms
// later: its shortcut override to the control `w` (the one that has the
// focus when null), then the key to what `destinatario` gives for it.
inline void TastoInviato(int key, Qt::KeyboardModifiers m, ulong tempo, QWidget *dove,
                         const std::function<QObject *(QWidget *)> &destinatario)
{
    const QString testo = TestoDelTasto(key, m);
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QPointer<QWidget> w = dove ? dove : QApplication::focusWidget();
        QObject *a = w ? destinatario(w) : nullptr;
        if (!a)
            return;
        const ulong t = tipo == QEvent::KeyPress ? tempo : tempo + 20;
        if (tipo == QEvent::KeyPress && qt_sendShortcutOverrideEvent(w, t, key, m, testo))
            continue;                  // taken as a shortcut
        QKeyEvent e(tipo, key, m, testo);
        e.setTimestamp(t);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(a, &e);
    }
}

// `key` pressed at the window system's time `tempo` and released 20 ms later,
// into `dove` or, by default, the control that has the focus.
inline void TastoAlTempo(int key, Qt::KeyboardModifiers m, ulong tempo, QWidget *dove = nullptr)
{
    TastoInviato(key, m, tempo, dove, [](QWidget *w) -> QObject * { return w; });
}

// `key` as the window system delivers it on a screen, pressed at `tempo` and
// released 20 ms later: the shortcut override to the control that has the
// focus, then the key to its window, which passes it on to that control.
// The program's filters meet the key first at the window.
inline void TastoAllaFinestra(int key, Qt::KeyboardModifiers m, ulong tempo)
{
    TastoInviato(key, m, tempo, nullptr, [](QWidget *w) -> QObject * { return w->window()->windowHandle(); });
}

// The key that types `c`: a letter, a digit, a sign, a separator, Tab or Enter.
inline std::pair<int, Qt::KeyboardModifiers> TastoDelCarattere(QChar c)
{
    if (c >= u'a' && c <= u'z')
        return {Qt::Key_A + (c.unicode() - 'a'), Qt::NoModifier};
    if (c >= u'A' && c <= u'Z')
        return {Qt::Key_A + (c.unicode() - 'A'), Qt::ShiftModifier};
    if (c >= u'0' && c <= u'9')
        return {Qt::Key_0 + c.digitValue(), Qt::NoModifier};
    switch (c.unicode()) {
    case '-': return {Qt::Key_Minus, Qt::NoModifier};
    case ',': return {Qt::Key_Comma, Qt::NoModifier};
    case '.': return {Qt::Key_Period, Qt::NoModifier};
    case ' ': return {Qt::Key_Space, Qt::NoModifier};
    case '\t': return {Qt::Key_Tab, Qt::NoModifier};
    case '\r': return {Qt::Key_Return, Qt::NoModifier};
    default: return {0, Qt::NoModifier};
    }
}

// `testo` typed at an ordinary pace (a key every `passo` ms from `tempo`,
// which is left after the last), each key as the window system sends it to
// the window (TastoAllaFinestra).
inline void ScriviAllaFinestra(const QString &testo, ulong &tempo, ulong passo = 150)
{
    for (QChar c : testo) {
        const auto [key, m] = TastoDelCarattere(c);
        if (!key)
            continue;
        TastoAllaFinestra(key, m, tempo);
        tempo += passo;
        QApplication::processEvents();
    }
}

// The mouse wheel turned by `scatti` notches (down when positive) with the
// pointer resting at `punto` of the window `finestra`, as the window system
// delivers it: to the window, which gives it to the widget under the pointer
// at each notch (a panel that scrolls brings another one there).
inline void RotellaAllaFinestra(QWidget *finestra, QPoint punto, int scatti)
{
    QWidget *radice = finestra->window();
    QWindow *w = radice->windowHandle();
    if (!w)
        return;
    const QPoint p = finestra->mapTo(radice, punto);
    for (int i = 0; i < qAbs(scatti); ++i) {
        QWheelEvent e(p, radice->mapToGlobal(p), QPoint(), QPoint(0, scatti > 0 ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(w, &e);
        QApplication::processEvents();
    }
}

// A click in the middle of `w` at the window system's time `tempo`, released
// 10 ms later; `doppio` makes it the second click of a double click.
inline void ClicAlTempo(QWidget *w, ulong tempo, bool doppio = false)
{
    QPointer<QWidget> dove = w;
    const QPoint p = w->rect().center();
    const QPoint globale = w->mapToGlobal(p);
    QList<QEvent::Type> tipi{QEvent::MouseButtonPress};
    if (doppio)
        tipi << QEvent::MouseButtonDblClick;
    tipi << QEvent::MouseButtonRelease;
    for (const QEvent::Type tipo : tipi) {
        if (!dove)
            return;
        QMouseEvent e(tipo, p, globale, Qt::LeftButton, tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        e.setTimestamp(tipo == QEvent::MouseButtonRelease ? tempo + 10 : tempo);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(dove, &e);
    }
}

// A key of a quick clerk, at the window system's time; no key is a click on
// the control that has the focus (the second of a double click).
struct TastoRapido {
    int key = 0;
    Qt::KeyboardModifiers modificatori;
    ulong tempo = 0;
};

// The keys a quick clerk types on after a press, before reading what it
// opened: each goes, at its time and one per turn of events, to the control
// that has the focus, once a modal window (a question, a message, a dialog)
// holds it. Whether that window was still shown after the last key is
// noted; it is then closed (rejected), and so is every modal window shown
// afterwards, so that the command ends: their titles are noted.
class TastiAllaModale : public QObject {
public:
    // `allaFinestra`: the keys go to the modal window as on a screen
    // (TastoAllaFinestra), not straight to its control.
    explicit TastiAllaModale(QList<TastoRapido> tasti, bool allaFinestra = false)
        : tasti_(std::move(tasti)), allaFinestra_(allaFinestra)
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { passo(); });
        timer_.start();
    }

    bool finiti() const { return tasti_.isEmpty(); }
    bool rimastaAperta = false;   // the window the keys went to, still shown after the last
    QStringList viste;            // the windows the keys went to: a message's text, a dialog's title
    QStringList chiuse;           // the modal windows closed afterwards, by title

private:
    void passo()
    {
        QWidget *modale = QApplication::activeModalWidget();
        if (!tasti_.isEmpty()) {
            QWidget *fuoco = QApplication::focusWidget();
            if (!modale || !fuoco || fuoco->window() != modale)
                return;
            const TastoRapido t = tasti_.takeFirst();
            QPointer<QWidget> destinataria = modale;
            auto *messaggio = qobject_cast<QMessageBox *>(modale);
            const QString vista = messaggio ? messaggio->text() : modale->windowTitle();
            if (viste.isEmpty() || viste.constLast() != vista)
                viste << vista;
            if (t.key == 0)
                ClicAlTempo(fuoco, t.tempo, true);
            else if (allaFinestra_)
                TastoAllaFinestra(t.key, t.modificatori, t.tempo);
            else
                TastoAlTempo(t.key, t.modificatori, t.tempo);
            if (tasti_.isEmpty() && destinataria && destinataria->isVisible())
                rimastaAperta = true;
            return;
        }
        if (!modale)
            return;
        chiuse << modale->windowTitle();
        if (auto *d = qobject_cast<QDialog *>(modale))
            d->reject();
        else
            modale->close();
    }

    QList<TastoRapido> tasti_;
    bool allaFinestra_ = false;
    QTimer timer_;
};
