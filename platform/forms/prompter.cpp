#include "prompter.h"
#include "TastiDeiMessaggi.h"
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace forms {

namespace {

// The buttons of a message box of `style`, in the order shown, with their
// answers. The answers' access keys as the system's own message boxes mark
// them: "Annulla" and "OK" have none (Escape and Enter press them).
struct Pulsante {
    const char *testo;
    int risposta;
    QMessageBox::ButtonRole ruolo;
};
QVector<Pulsante> pulsantiDelloStile(int style)
{
    switch (style & 0x7) {
    case vbOKCancel: return {{"OK", vbOK, QMessageBox::AcceptRole}, {"Annulla", vbCancel, QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
        return {{"&Interrompi", vbAbort, QMessageBox::RejectRole}, {"&Riprova", vbRetry, QMessageBox::AcceptRole},
                {"&Ignora", vbIgnore, QMessageBox::AcceptRole}};
    case vbYesNoCancel:
        return {{"&Sì", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}, {"Annulla", vbCancel, QMessageBox::RejectRole}};
    case vbYesNo: return {{"&Sì", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}};
    case vbRetryCancel: return {{"&Riprova", vbRetry, QMessageBox::AcceptRole}, {"Annulla", vbCancel, QMessageBox::RejectRole}};
    default: return {{"OK", vbOK, QMessageBox::AcceptRole}};
    }
}

// The place of the default button the style names (the first when it names
// none, or one the box has not).
int pulsantePredefinito(int style, int pulsanti)
{
    const int def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return def < pulsanti ? def : 0;
}

// A message box as wide as its title, which the window manager writes in a
// larger, bold font and beside its buttons: the title whole.
void largoPerIlTitolo(QMessageBox &box)
{
    QFont f = box.font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    const int larghezza = QFontMetrics(f).horizontalAdvance(box.windowTitle()) + 120;
    if (auto *g = qobject_cast<QGridLayout *>(box.layout()))
        g->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), g->rowCount(), 0, 1,
                   g->columnCount());
}

// The program's message boxes, told from the toolkit's own by this mark.
const char *const kMessaggioDelProgramma = "kn_messaggio";

// A letter a button marks answers the box at once, as a click would: not by
// the toolkit's animated click, which would leave the box to a key typed
// after it for a tenth of a second (Enter pressing the default button in its
// place). Alt and the letter come as the key, not as the button's shortcut.
class RisposteDaTastiera : public QObject {
public:
    explicit RisposteDaTastiera(QMessageBox &box) : QObject(&box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        QAbstractButton *b = PulsanteDelTasto(qobject_cast<QWidget *>(o), *static_cast<QKeyEvent *>(e));
        if (!b)
            return false;
        e->accept();
        if (e->type() == QEvent::KeyPress)
            b->click();
        return true;
    }
};

class DialogPrompter : public Prompter {
public:
    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setProperty(kMessaggioDelProgramma, true);
        box.setWindowTitle(title);
        QString text = prompt;
        box.setText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        const QVector<Pulsante> buttons = pulsantiDelloStile(style);
        QVector<QPushButton *> made;
        for (const Pulsante &b : buttons)
            made.push_back(box.addButton(QString::fromUtf8(b.testo), b.ruolo));
        box.setDefaultButton(made[pulsantePredefinito(style, int(made.size()))]);
        largoPerIlTitolo(box);
        new RisposteDaTastiera(box);
        box.exec();
        for (int i = 0; i < made.size(); ++i)
            if (box.clickedButton() == made[i])
                return buttons[i].risposta;
        // Closed with Escape or the close button: the cancelling answer.
        for (const Pulsante &b : buttons)
            if (b.risposta == vbCancel || b.risposta == vbNo)
                return b.risposta;
        return buttons.first().risposta;
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) override
    {
        bool ok = false;
        QString s = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
        if (cancelled)
            *cancelled = !ok;
        return ok ? s : QString();
    }

    QString inputPassword(const QString &prompt, const QString &title, bool *cancelled) override
    {
        bool ok = false;
        QString s = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Password, QString(), &ok);
        if (cancelled)
            *cancelled = !ok;
        return ok ? s : QString();
    }

    void beep() override { QApplication::beep(); }
};

DialogPrompter &dialogPrompter()
{
    static DialogPrompter p;
    return p;
}

Prompter *current = nullptr;

} // namespace

QAbstractButton *PulsanteDelTasto(const QWidget *finestra, const QKeyEvent &tasto)
{
    const auto *box = qobject_cast<const QMessageBox *>(finestra ? finestra->window() : nullptr);
    if (!box || !box->property(kMessaggioDelProgramma).toBool())
        return nullptr;
    const Qt::KeyboardModifiers m = tasto.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((m != Qt::NoModifier && m != Qt::AltModifier) || tasto.key() < Qt::Key_A || tasto.key() > Qt::Key_Z)
        return nullptr;
    const QKeySequence chiave(int(Qt::AltModifier) | tasto.key());
    for (QAbstractButton *b : box->buttons())
        if (b->isEnabled() && QKeySequence::mnemonic(b->text()) == chiave)
            return b;
    return nullptr;
}

QString applicationTitle() { return QStringLiteral("KestroNova"); }

Prompter *setPrompter(Prompter *p)
{
    Prompter *old = current;
    current = p;
    return old;
}

Prompter &prompter() { return current ? *current : dialogPrompter(); }

int MsgBox(const QString &prompt, int style, const QString &title)
{
    return prompter().msgBox(prompt, style, title.isEmpty() ? applicationTitle() : title);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled)
{
    return prompter().inputBox(prompt, title.isEmpty() ? applicationTitle() : title, defaultText, cancelled);
}

QString InputPassword(const QString &prompt, const QString &title, bool *cancelled)
{
    return prompter().inputPassword(prompt, title.isEmpty() ? applicationTitle() : title, cancelled);
}

namespace {
int beepDati = 0;
} // namespace

void Beep()
{
    ++beepDati;
    prompter().beep();
}

int BeepDati() { return beepDati; }

ScriptedPrompter::ScriptedPrompter() { previous_ = setPrompter(this); }
ScriptedPrompter::~ScriptedPrompter() { setPrompter(previous_); }

int ScriptedPrompter::msgBox(const QString &prompt, int style, const QString &title)
{
    shown.push_back({prompt, style, title});
    const QVector<Pulsante> pulsanti = pulsantiDelloStile(style);
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a == kInvio ? pulsanti[pulsantePredefinito(style, int(pulsanti.size()))].risposta : a;
    }
    return pulsanti.first().risposta;
}

QString ScriptedPrompter::inputBox(const QString &prompt, const QString &title, const QString &, bool *cancelled)
{
    shown.push_back({prompt, kInputBox, title});
    return nextInput(cancelled);
}

QString ScriptedPrompter::inputPassword(const QString &prompt, const QString &title, bool *cancelled)
{
    shown.push_back({prompt, kInputPassword, title});
    return nextInput(cancelled);
}

QString ScriptedPrompter::nextInput(bool *cancelled)
{
    if (inputs_.empty()) {
        if (cancelled)
            *cancelled = true;
        return {};
    }
    QString s = inputs_.front();
    inputs_.pop_front();
    if (cancelled)
        *cancelled = false;
    return s;
}

QStringList ScriptedPrompter::prompts() const
{
    QStringList r;
    for (const Shown &s : shown)
        r << s.prompt;
    return r;
}

} // namespace forms
