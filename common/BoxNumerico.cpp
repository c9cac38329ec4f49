/*
 * Runs a number entry control around an inner line edit. CasellaValuta hands its key, focus and
 * mouse events to the BoxNumerico that owns it, which applies the EditorNumerico procedures
 * through a CasellaDiTesto adapter, then emits its signal and calls the window's handler. Whether
 * the real or the integer procedures run depends on decimali_ at that moment, and haFocus_ pairs
 * an entry with its exit. Key codes travel by reference along this chain, so a later step sees
 * what an earlier one left.
 */
#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "forms.h"
#include "prompter.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <span>

// --- The inner box: hands its events to the control

class CasellaValuta final : public QLineEdit {
public:
    explicit CasellaValuta(BoxNumerico &box) : QLineEdit(&box), box_(&box) {}
    // The control is going: its events stop here (the focus leaving a
    // control as it is destroyed is no leaving).
    void stacca() { box_ = nullptr; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const forms::AzioneDellUtente azione;
        // The control goes before QLineEdit here, while the text is still unchanged, because it
        // may swallow the key or insert another character in its place.
        if (!box_ || !box_->tastoPremuto(event))
            QLineEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (box_)
            box_->tastoRilasciato(event);
        QLineEdit::keyReleaseEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        // QLineEdit goes first because it selects the whole text when the focus comes by Tab; the
        // control's entry procedure then has the last word on caret and selection.
        QLineEdit::focusInEvent(event);
        if (box_)
            box_->focusRicevuto(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        if (box_)
            box_->focusPerso(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // With QLineEdit first, the caret and selection have already moved when the window's mouse
        // handlers run.
        QLineEdit::mousePressEvent(event);
        if (box_)
            box_->mouse(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseMoveEvent(event);
        if (box_)
            box_->mouse(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (box_)
            box_->mouse(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        if (box_)
            box_->mouse(event);
    }

private:
    BoxNumerico *box_;
};

void ImpostaColorePalette(QWidget &widget, QPalette::ColorRole ruolo, const QColor &colore, GruppiColore gruppi)
{
    static constexpr QPalette::ColorGroup tutti[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    // The choice relies on the order of the array: the first two groups are the enabled ones, the
    // last is the disabled one.
    const std::span<const QPalette::ColorGroup> scelti = gruppi == GruppiColore::Tutti       ? std::span(tutti)
                                                         : gruppi == GruppiColore::Abilitato ? std::span(tutti).first(2)
                                                                                             : std::span(tutti).last(1);
    const QPalette &attuale = widget.palette();
    // A plain brush of the colour, as setColor leaves it.
    const auto uguale = [&colore](const QBrush &b) {
        return b.style() == Qt::SolidPattern && b.color() == colore && b.transform().isIdentity();
    };
    // Without this attribute the palette is inherited, so a matching colour is not the widget's
    // own and could change with the parent; it must still be set.
    bool giaImpostato = widget.testAttribute(Qt::WA_SetPalette);
    for (const QPalette::ColorGroup gruppo : scelti)
        giaImpostato = giaImpostato && attuale.isBrushSet(gruppo, ruolo) && uguale(attuale.brush(gruppo, ruolo));
    if (giaImpostato)
        return;
    // The change is made on a copy, with the other roles and groups kept, and goes to the widget
    // in a single setPalette.
    QPalette p = attuale;
    for (const QPalette::ColorGroup gruppo : scelti)
        p.setColor(gruppo, ruolo, colore);
    widget.setPalette(p);
}

// --- CasellaDiTesto

CasellaDiTesto::CasellaDiTesto(QLineEdit &casella, int maxLength) : casella_(casella), maxLength_(maxLength)
{
    // A limit Qt still holds is lifted at once, so that what the program
    // writes is never cut; the limit the box keeps for typing is read when
    // asked for (a box's colours, or its text trimmed on leaving, need none).
    if (maxLength_ < 0 && casella.maxLength() < 32767)
        maxLength_ = forms::MaxLength(casella);
}

int CasellaDiTesto::MaxLength() const
{
    // A negative value means not read yet; the first call stores the box's limit and later calls
    // reuse it. A limit of 0 or more given to the constructor is returned as it is.
    if (maxLength_ < 0)
        maxLength_ = forms::MaxLength(casella_);
    return maxLength_;
}

QString CasellaDiTesto::Text() const { return ModFormattazioneCampi::TestoCampo(casella_); }

void CasellaDiTesto::setText(const QString &testo)
{
    casella_.setText(testo);
    // QLineEdit::setText leaves the caret at the end. Moving it to 0 shows the start of a long
    // text, so a caller that wants another position must set it after the text.
    casella_.setCursorPosition(0);
}

int CasellaDiTesto::SelStart() const
{
    // selectionStart is -1 without a selection, hence the caret. With one, the caret may be at
    // either end: dragging from 2 to 5 leaves it at 5, while the start returned is 2.
    return casella_.hasSelectedText() ? casella_.selectionStart() : casella_.cursorPosition();
}

int CasellaDiTesto::SelLength() const { return casella_.selectionLength(); }

// Moving the caret drops the selection, so the start must be set before the length.
void CasellaDiTesto::setSelStart(int posizione) { casella_.setCursorPosition(posizione); }

// Selects from the current start: after setSelStart(3), a length of 4 covers the characters at
// positions 3 to 6.
void CasellaDiTesto::setSelLength(int lunghezza) { casella_.setSelection(SelStart(), lunghezza); }

void CasellaDiTesto::setBackColor(const QColor &colore) { ImpostaColorePalette(casella_, QPalette::Base, colore); }

void CasellaDiTesto::setColoreARiposo() { ModFormattazioneCampi::ImpostaColoriARiposo(casella_); }
bool CasellaDiTesto::InvioAllaFinestra() const { return forms::InvioAlPulsanteDefault(casella_); }

// The timer captures the line edit and not this adapter, which is often a temporary gone before
// the timer fires. With the line edit as context, the call is dropped if the box is destroyed
// first.
void CasellaDiTesto::SetFocus()
{
    // Asked from inside a leave handler, while the focus is still moving:
    // done once the move is over.
    QTimer::singleShot(0, &casella_, [c = &casella_] { c->setFocus(Qt::OtherFocusReason); });
}

std::optional<CasellaDiTesto> CasellaDi(QWidget &controllo)
{
    if (auto *box = qobject_cast<BoxNumerico *>(&controllo))
        return CasellaDiTesto(*box->txtValuta(), box->MaxLength());
    // The inner box is a QLineEdit too, so this test must come before the plain one, or the
    // control's MaxLength would be lost.
    if (auto *interna = qobject_cast<BoxNumerico *>(controllo.parentWidget());
        interna && interna->txtValuta() == &controllo)
        return CasellaDiTesto(*interna->txtValuta(), interna->MaxLength());
    if (auto *testo = qobject_cast<QLineEdit *>(&controllo))
        return CasellaDiTesto(*testo);
    // A combo box that is not editable has no line edit and ends as nullopt.
    if (auto *combo = qobject_cast<QComboBox *>(&controllo); combo && combo->lineEdit())
        return CasellaDiTesto(*combo->lineEdit());
    return std::nullopt;
}

// --- BoxNumerico

BoxNumerico::BoxNumerico(EditorNumerico::TipoBox tipo, QWidget *parent)
    : QWidget(parent), regole_(EditorNumerico::RegoleBox(tipo)), txtValuta_(new CasellaValuta(*this))
{
    txtValuta_->setObjectName(QStringLiteral("txtValuta"));
    txtValuta_->move(0, 0);
    // Pastes, cuts and drops go through the editor as typed keys do.
    forms::AgganciaCasella(*txtValuta_, true);
    // Focus given to the control lands in the inner box, so a window can treat the two as one
    // field.
    setFocusProxy(txtValuta_);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    forms::AlCambioDelTesto(*txtValuta_, this, [this] { testoCambiato(); });
    resize(txtValuta_->sizeHint());
}

// The inner box is a child, deleted by the QWidget destructor after this class's members are gone.
// Detaching it here keeps a late focus event from reaching them.
BoxNumerico::~BoxNumerico() { static_cast<CasellaValuta *>(txtValuta_)->stacca(); }

CasellaDiTesto BoxNumerico::casella(QLineEdit &box) const { return CasellaDiTesto(box, maxLength_); }

QString BoxNumerico::Text() const { return txtValuta_->text(); }

void BoxNumerico::setText(const QString &testo) { casella(*txtValuta_).setText(testo); }

int BoxNumerico::SelStart() const { return casella(*txtValuta_).SelStart(); }
void BoxNumerico::setSelStart(int posizione) { casella(*txtValuta_).setSelStart(posizione); }
int BoxNumerico::SelLength() const { return casella(*txtValuta_).SelLength(); }
void BoxNumerico::setSelLength(int lunghezza) { casella(*txtValuta_).setSelLength(lunghezza); }
QString BoxNumerico::SelText() const { return txtValuta_->selectedText(); }
// insert replaces the selected text, or adds at the caret when nothing is selected.
void BoxNumerico::setSelText(const QString &testo) { txtValuta_->insert(testo); }

QColor BoxNumerico::BackColor() const { return txtValuta_->palette().color(QPalette::Base); }
void BoxNumerico::setBackColor(const QColor &colore) { ImpostaColorePalette(*txtValuta_, QPalette::Base, colore); }
QColor BoxNumerico::ForeColor() const { return txtValuta_->palette().color(QPalette::Text); }
void BoxNumerico::setForeColor(const QColor &colore) { ImpostaColorePalette(*txtValuta_, QPalette::Text, colore); }

int BoxNumerico::Alignment() const
{
    const Qt::Alignment a = txtValuta_->alignment();
    return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
}

void BoxNumerico::setAlignment(int allineamento)
{
    // Any number other than 1 and 2 gives left. The vertical flag has to be added back because
    // setAlignment replaces both directions.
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
    // The inner box takes its new size before the signal, so a Resize handler finds it already in
    // place.
    txtValuta_->setGeometry(rect());
    emit Resize();
}

void BoxNumerico::GotFocus_Reali(QLineEdit &box, short decimali)
{
    // This and the procedures below act on the box passed in, which need not be txtValuta_, but
    // with this control's rules and limit. The adapter is built at each call, so a changed
    // MaxLength counts from the next event.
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
    // Of the integer procedures this is the one that takes something from regole_.
    EditorNumerico::KeyPress_Valuta(c, keyAscii, regole_.invioPassaInteri);
}

void BoxNumerico::LostFocus_Valuta(QLineEdit &box)
{
    CasellaDiTesto c = casella(box);
    EditorNumerico::LostFocus_Valuta(c);
}

forms::Eventi *BoxNumerico::eventiFinestra() const
{
    // Looked up at every event, so handlers attached after construction are found; the result is
    // null when the window gave none. Only direct children count, which leaves out an object of
    // the same name under the inner box.
    return findChild<forms::Eventi *>(QStringLiteral("kn_eventi"), Qt::FindDirectChildrenOnly);
}

bool BoxNumerico::tastoPremuto(QKeyEvent *event)
{
    // True tells the inner box to skip QLineEdit's handling. The key code passes first through the
    // editor, the signal and the window's handler, then the character does the same, and any of
    // them may change it or set it to 0.
    forms::Eventi *finestra = eventiFinestra();
    const int shift = forms::shiftOf(event->modifiers());
    int keyCode = forms::keyCodeOf(event->key(), event->modifiers());
    bool annullato = false;
    if (keyCode) {
        if (reale())
            KeyDown_Reali(*txtValuta_, keyCode, decimali_);
        emit KeyDown(keyCode, shift);
        if (finestra && finestra->KeyDown)
            finestra->KeyDown(keyCode, shift);
        annullato = keyCode == 0;
    }
    const int carattere = forms::keyAsciiOf(event);
    if (!carattere)
        return annullato;   // a key that types nothing: the box moves or deletes by itself

    // As in the original, a key down set to 0 does not stop the character.
    int keyAscii = carattere;
    if (reale())
        KeyPress_Reali(*txtValuta_, keyAscii, decimali_);
    else
        KeyPress_Valuta(*txtValuta_, keyAscii);
    emit KeyPress(keyAscii);
    if (finestra && finestra->KeyPress)
        finestra->KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    // A control character left unchanged goes on to QLineEdit; a changed one is swallowed and
    // nothing is inserted for it. Enter (13) left at 13 returns false, turned into 9 it returns
    // true.
    if (keyAscii < 32)
        return keyAscii != carattere;   // Backspace, Enter, Escape as the box takes them
    // The box is full: in integer mode the points between thousands, which
    // the control puts in by itself, are not counted.
    if (forms::OltreLimite(*txtValuta_, forms::TestoDelCarattere(keyAscii), maxLength_, reale() ? QString() : QStringLiteral("."))) {
        forms::Beep();
        return true;
    }
    // QLineEdit would type the character of the event, so a replaced one is inserted here and the
    // event stopped. If a point (46) was turned into a comma (44), the comma goes in over any
    // selection.
    if (keyAscii != carattere) {
        txtValuta_->insert(forms::TestoDelCarattere(keyAscii));
        return true;
    }
    return false;
}

void BoxNumerico::tastoRilasciato(QKeyEvent *event)
{
    int keyCode = forms::keyCodeOf(event->key(), event->modifiers());
    // A key without a code raises neither the signal nor the handler, though QLineEdit still gets
    // the release.
    if (!keyCode)
        return;
    const int shift = forms::shiftOf(event->modifiers());
    emit KeyUp(keyCode, shift);
    if (forms::Eventi *finestra = eventiFinestra(); finestra && finestra->KeyUp)
        finestra->KeyUp(keyCode, shift);
}

// Coming back from another window, a popup or a menu is no entering, and
// going there no leaving, as for every control of a window.
void BoxNumerico::focusRicevuto(QFocusEvent *event)
{
    const forms::CambioDiFuoco entrata;
    // Still true when the focus comes back from a menu or another window, so the entry procedure
    // does not run again over a half-typed number.
    if (!haFocus_) {
        haFocus_ = true;
        if (reale())
            GotFocus_Reali(*txtValuta_, decimali_);
        else
            GotFocus_Valuta(*txtValuta_);
        ModFormattazioneCampi::SegnaCampoInEntrata(*this);
    }
    // The focus event belongs to the inner box, so the window's object is called directly with the
    // control as the widget concerned. This happens even when the entry above was skipped.
    if (forms::Eventi *finestra = eventiFinestra())
        finestra->eventFilter(this, event);
}

void BoxNumerico::focusPerso(QFocusEvent *event)
{
    const Qt::FocusReason r = event->reason();
    const bool via = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
    const forms::CambioDiFuoco uscita;
    if (haFocus_ && !via) {
        // Cleared before the procedure runs, so a focus loss raised meanwhile would not run it a
        // second time.
        haFocus_ = false;
        if (reale())
            LostFocus_Reali(*txtValuta_, decimali_);
        else
            LostFocus_Valuta(*txtValuta_);
    }
    // The window's Validate and LostFocus see the text as the control left it.
    if (forms::Eventi *finestra = eventiFinestra())
        finestra->eventFilter(this, event);
}

void BoxNumerico::mouse(QMouseEvent *event)
{
    // Builds a sum of bits: left 1, right 2, middle 4. Press and release give the one button that
    // changed, a move gives those held down, so left and right together are 3 and none is 0.
    auto pulsante = [](Qt::MouseButtons b) {
        return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    };
    const int shift = forms::shiftOf(event->modifiers());
    // The position is relative to the inner box, which starts at the control's 0,0 and fills it,
    // so it serves as the control's own.
    const QPoint p = event->position().toPoint();
    forms::Eventi *finestra = eventiFinestra();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(pulsante(event->button()), shift, p.x(), p.y());
        if (finestra && finestra->MouseDown)
            finestra->MouseDown(pulsante(event->button()), shift, p.x(), p.y());
        break;
    case QEvent::MouseMove:
        emit MouseMove(pulsante(event->buttons()), shift, p.x(), p.y());
        if (finestra && finestra->MouseMove)
            finestra->MouseMove(pulsante(event->buttons()), shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(pulsante(event->button()), shift, p.x(), p.y());
        // A click needs the left button released inside the box: a drag that ends outside gives
        // MouseUp and no Click.
        if (event->button() == Qt::LeftButton && txtValuta_->rect().contains(p)) {
            emit Click();
            if (finestra && finestra->Click)
                finestra->Click();
        }
        break;
    // Qt sends this in place of the second press, so a double click gives MouseDown, MouseUp,
    // Click, DblClick, MouseUp, Click, with a single MouseDown.
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        if (finestra && finestra->DblClick)
            finestra->DblClick();
        break;
    default:
        break;
    }
}

void BoxNumerico::testoCambiato()
{
    // The integer procedure runs before the signal, so the window's Change handlers read the text
    // after it. In real mode the text is left alone here. Program writes through setText pass this
    // way as well as typing.
    if (!reale())
        Change_Valuta(*txtValuta_);
    const forms::CambioDi cambio(this);
    emit Change();
    if (forms::Eventi *finestra = eventiFinestra(); finestra && finestra->Change)
        finestra->Change();
}

// The four controls differ in the TipoBox they pass on, from which the base constructor takes the
// editing rules.
ValutaBox::ValutaBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Valuta, parent) {}
CambioBox::CambioBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Cambio, parent) {}
PrezzoBox::PrezzoBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Prezzo, parent) {}
QuantitaBox::QuantitaBox(QWidget *parent) : BoxNumerico(EditorNumerico::TipoBox::Quantita, parent) {}
