#include "BoxNumerico.h"
#include "daoerror.h"
#include "prompter.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

// --- The inner box: hands its events to the control

class CasellaValuta final : public QLineEdit {
public:
    explicit CasellaValuta(BoxNumerico &box) : QLineEdit(&box), box_(box) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!box_.tastoPremuto(event))
            QLineEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        box_.tastoRilasciato(event);
        QLineEdit::keyReleaseEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // A popup menu of the box's own, or this program coming back to the
        // front after another one, is no entering.
        if (event->reason() != Qt::PopupFocusReason)
            box_.focusRicevuto();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        if (event->reason() == Qt::PopupFocusReason)
            return;
        if (event->reason() == Qt::ActiveWindowFocusReason && !QApplication::activeWindow())
            return;   // another program came to the front
        box_.focusPerso();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        emit box_.MouseDown(pulsante(event->button()), shift(event->modifiers()), float(event->position().x()),
                            float(event->position().y()));
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseMoveEvent(event);
        emit box_.MouseMove(pulsanti(event->buttons()), shift(event->modifiers()), float(event->position().x()),
                            float(event->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        const int b = pulsante(event->button());
        emit box_.MouseUp(b, shift(event->modifiers()), float(event->position().x()), float(event->position().y()));
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit box_.Click();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        emit box_.DblClick();
    }

public:
    static int shift(Qt::KeyboardModifiers m)
    {
        return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    }

private:
    static int pulsante(Qt::MouseButton b)
    {
        switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
        }
    }
    static int pulsanti(Qt::MouseButtons b)
    {
        return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    }

    BoxNumerico &box_;
};

namespace {

// The key code of a key as the original numbered keys (virtual-key codes).
int codiceTasto(const QKeyEvent &e)
{
    const int k = e.key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return e.modifiers() & Qt::KeypadModifier ? 96 + (k - Qt::Key_0) : k;
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return e.modifiers() & Qt::KeypadModifier ? 107 : 187;
    case Qt::Key_Minus: return e.modifiers() & Qt::KeypadModifier ? 109 : 189;
    case Qt::Key_Period: return e.modifiers() & Qt::KeypadModifier ? 110 : 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Slash: return e.modifiers() & Qt::KeypadModifier ? 111 : 191;
    case Qt::Key_NumLock: return 144;
    default: return 0;
    }
}

// The character code a key types, 0 when it types none.
int codiceCarattere(const QKeyEvent &e)
{
    switch (e.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString t = e.text();
    if (t.isEmpty() || t[0].unicode() == 127)
        return 0;
    return t[0].unicode();
}

void impostaColore(QWidget &w, QPalette::ColorRole ruolo, const QColor &colore)
{
    QPalette p = w.palette();
    p.setColor(ruolo, colore);
    w.setPalette(p);
}

} // namespace

// --- CasellaDiTesto

CasellaDiTesto::CasellaDiTesto(QLineEdit &casella, int maxLength)
    : casella_(casella),
      maxLength_(maxLength >= 0 ? maxLength : casella.maxLength() >= 32767 ? 0 : casella.maxLength())
{
}

// A masked box shows its prompt characters, and so does its text here.
QString CasellaDiTesto::Text() const
{
    return casella_.inputMask().isEmpty() ? casella_.text() : casella_.displayText();
}

void CasellaDiTesto::setText(const QString &testo)
{
    casella_.setText(testo);
    casella_.setCursorPosition(0);
}

int CasellaDiTesto::SelStart() const
{
    return casella_.hasSelectedText() ? casella_.selectionStart() : casella_.cursorPosition();
}

int CasellaDiTesto::SelLength() const { return casella_.selectionLength(); }

void CasellaDiTesto::setSelStart(int posizione) { casella_.setCursorPosition(posizione); }

void CasellaDiTesto::setSelLength(int lunghezza) { casella_.setSelection(SelStart(), lunghezza); }

void CasellaDiTesto::setBackColor(const QColor &colore) { impostaColore(casella_, QPalette::Base, colore); }

void CasellaDiTesto::SetFocus()
{
    // Asked from inside a leave handler, while the focus is still moving:
    // done once the move is over.
    QTimer::singleShot(0, &casella_, [c = &casella_] { c->setFocus(Qt::OtherFocusReason); });
}

CasellaDiTesto CasellaDi(QWidget &controllo)
{
    if (auto *box = qobject_cast<BoxNumerico *>(&controllo))
        return CasellaDiTesto(*box->txtValuta(), box->MaxLength());
    if (auto *interna = qobject_cast<BoxNumerico *>(controllo.parentWidget());
        interna && interna->txtValuta() == &controllo)
        return CasellaDiTesto(*interna->txtValuta(), interna->MaxLength());
    if (auto *testo = qobject_cast<QLineEdit *>(&controllo))
        return CasellaDiTesto(*testo);
    if (auto *combo = qobject_cast<QComboBox *>(&controllo); combo && combo->lineEdit())
        return CasellaDiTesto(*combo->lineEdit());
    throw dao::DaoError(438, QStringLiteral("Proprietà o metodo non supportati dall'oggetto"));
}

// --- BoxNumerico

BoxNumerico::BoxNumerico(EditorNumerico::TipoBox tipo, QWidget *parent)
    : QWidget(parent), regole_(EditorNumerico::RegoleBox(tipo)), txtValuta_(new CasellaValuta(*this))
{
    txtValuta_->setObjectName(QStringLiteral("txtValuta"));
    txtValuta_->move(0, 0);
    setFocusProxy(txtValuta_);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(txtValuta_, &QLineEdit::textChanged, this, &BoxNumerico::testoCambiato);
    resize(txtValuta_->sizeHint());
}

CasellaDiTesto BoxNumerico::casella(QLineEdit &box) const { return CasellaDiTesto(box, maxLength_); }

QString BoxNumerico::Text() const { return txtValuta_->text(); }

void BoxNumerico::setText(const QString &testo) { casella(*txtValuta_).setText(testo); }

int BoxNumerico::SelStart() const { return casella(*txtValuta_).SelStart(); }
void BoxNumerico::setSelStart(int posizione) { casella(*txtValuta_).setSelStart(posizione); }
int BoxNumerico::SelLength() const { return casella(*txtValuta_).SelLength(); }
void BoxNumerico::setSelLength(int lunghezza) { casella(*txtValuta_).setSelLength(lunghezza); }
QString BoxNumerico::SelText() const { return txtValuta_->selectedText(); }
void BoxNumerico::setSelText(const QString &testo) { txtValuta_->insert(testo); }

QColor BoxNumerico::BackColor() const { return txtValuta_->palette().color(QPalette::Base); }
void BoxNumerico::setBackColor(const QColor &colore) { impostaColore(*txtValuta_, QPalette::Base, colore); }
QColor BoxNumerico::ForeColor() const { return txtValuta_->palette().color(QPalette::Text); }
void BoxNumerico::setForeColor(const QColor &colore) { impostaColore(*txtValuta_, QPalette::Text, colore); }

int BoxNumerico::Alignment() const
{
    const Qt::Alignment a = txtValuta_->alignment();
    return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
}

void BoxNumerico::setAlignment(int allineamento)
{
    const Qt::Alignment orizzontale = allineamento == 1   ? Qt::AlignRight
                                      : allineamento == 2 ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
    txtValuta_->setAlignment(orizzontale | Qt::AlignVCenter);
}

void BoxNumerico::Refresh() { repaint(); }

QSize BoxNumerico::sizeHint() const { return txtValuta_->sizeHint(); }
QSize BoxNumerico::minimumSizeHint() const { return txtValuta_->minimumSizeHint(); }

void BoxNumerico::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    txtValuta_->setGeometry(rect());
    emit Resize();
}

void BoxNumerico::GotFocus_Reali(QLineEdit &box, short decimali)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::GotFocus_Reali(c, decimali, regole_);
}

void BoxNumerico::KeyDown_Reali(QLineEdit &box, int &keyCode, short decimali)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::KeyDown_Reali(c, keyCode, decimali, regole_);
}

void BoxNumerico::KeyPress_Reali(QLineEdit &box, int &keyAscii, short decimali)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::KeyPress_Reali(c, keyAscii, decimali, regole_);
}

void BoxNumerico::LostFocus_Reali(QLineEdit &box, short decimali)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::LostFocus_Reali(c, decimali, regole_);
}

void BoxNumerico::Change_Valuta(QLineEdit &box)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::Change_Valuta(c);
}

void BoxNumerico::GotFocus_Valuta(QLineEdit &box)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::GotFocus_Valuta(c);
}

void BoxNumerico::KeyPress_Valuta(QLineEdit &box, int &keyAscii)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::KeyPress_Valuta(c, keyAscii, regole_.invioPassaInteri);
}

void BoxNumerico::LostFocus_Valuta(QLineEdit &box)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::LostFocus_Valuta(c);
}

bool BoxNumerico::tastoPremuto(QKeyEvent *event)
{
    const int shift = CasellaValuta::shift(event->modifiers());
    int keyCode = codiceTasto(*event);
    bool annullato = false;
    if (keyCode) {
        if (reale())
            KeyDown_Reali(*txtValuta_, keyCode, decimali_);
        emit KeyDown(keyCode, shift);
        annullato = keyCode == 0;
    }
    const int carattere = codiceCarattere(*event);
    if (!carattere)
        return annullato;   // a key that types nothing: the box moves or deletes by itself

    // As in the original, a key down set to 0 does not stop the character.
    int keyAscii = carattere;
    if (reale())
        KeyPress_Reali(*txtValuta_, keyAscii, decimali_);
    else
        KeyPress_Valuta(*txtValuta_, keyAscii);
    emit KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    if (keyAscii == 8 || keyAscii == 13 || keyAscii == 27)
        return keyAscii == carattere ? false : true;
    if (maxLength_ > 0 && txtValuta_->text().size() - txtValuta_->selectionLength() >= maxLength_) {
        forms::Beep();   // the box is full
        return true;
    }
    if (keyAscii != carattere) {
        txtValuta_->insert(QString(QChar(keyAscii)));
        return true;
    }
    return false;
}

void BoxNumerico::tastoRilasciato(QKeyEvent *event)
{
    int keyCode = codiceTasto(*event);
    if (keyCode)
        emit KeyUp(keyCode, CasellaValuta::shift(event->modifiers()));
}

void BoxNumerico::focusRicevuto()
{
    if (haFocus_)
        return;
    haFocus_ = true;
    if (reale())
        GotFocus_Reali(*txtValuta_, decimali_);
    else
        GotFocus_Valuta(*txtValuta_);
}

void BoxNumerico::focusPerso()
{
    if (!haFocus_)
        return;
    haFocus_ = false;
    if (reale())
        LostFocus_Reali(*txtValuta_, decimali_);
    else
        LostFocus_Valuta(*txtValuta_);
}

void BoxNumerico::testoCambiato()
{
    if (!reale())
        Change_Valuta(*txtValuta_);
    emit Change();
}

ValutaBox::ValutaBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Valuta, parent) {}
CambioBox::CambioBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Cambio, parent) {}
PrezzoBox::PrezzoBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Prezzo, parent) {}
QuantitaBox::QuantitaBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Quantita, parent) {}
