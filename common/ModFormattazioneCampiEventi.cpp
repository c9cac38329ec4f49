// The procedures the fields call from their own event handlers: entering,
// leaving, keys and changes.
#include "BoxNumerico.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "forms.h"
#include "prompter.h"
#include "vb.h"
#include <algorithm>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

namespace ModFormattazioneCampi {

QColor ColoreFocus() { return QColor(0xFF, 0xFF, 0xC0); }
QColor ColoreAbilitato() { return QColor(Qt::white); }
QColor ColoreDisabilitato() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Button); }

QString TestoCampo(const QLineEdit &campo)
{
    return campo.inputMask().isEmpty() ? campo.text() : campo.displayText();
}

void ImpostaColoreSfondo(QWidget &controllo, const QColor &colore)
{
    if (auto *box = qobject_cast<BoxNumerico *>(&controllo)) {
        box->setBackColor(colore);
        return;
    }
    ImpostaColorePalette(controllo, QPalette::Base, colore);
}

void ImpostaColoreSfondoDelloStato(QWidget &controllo, const QColor &colore, bool abilitato)
{
    auto *box = qobject_cast<BoxNumerico *>(&controllo);
    ImpostaColorePalette(box ? *box->txtValuta() : controllo, QPalette::Base, colore,
                         abilitato ? GruppiColore::Abilitato : GruppiColore::Disabilitato);
}

QColor ColoreSfondo(const QWidget &controllo)
{
    if (auto *box = qobject_cast<const BoxNumerico *>(&controllo))
        return box->BackColor();
    return controllo.palette().color(QPalette::Base);
}

namespace {

// The field given the focus colour last.
QPointer<QWidget> campoInEntrata;

} // namespace

QColor ColoreARiposo(const QWidget &controllo)
{
    if (!controllo.isEnabled())
        return ColoreDisabilitato();
    return forms::ControlloInUso(controllo) ? ColoreFocus() : ColoreAbilitato();
}

void ImpostaColoriARiposo(QWidget &controllo)
{
    ImpostaColoreSfondoDelloStato(controllo, forms::ControlloInUso(controllo) ? ColoreFocus() : ColoreAbilitato(), true);
    ImpostaColoreSfondoDelloStato(controllo, ColoreDisabilitato(), false);
}

void SegnaCampoInEntrata(QWidget &controllo)
{
    if (campoInEntrata && campoInEntrata != &controllo && !forms::ControlloInUso(*campoInEntrata)
        && ColoreSfondo(*campoInEntrata) == ColoreFocus())
        ImpostaColoriARiposo(*campoInEntrata);
    campoInEntrata = &controllo;
}

namespace {

// Runs `f` on the control's text box; a control without one is left alone.
template <class F>
void suCasella(QWidget &controllo, F f)
{
    if (auto c = CasellaDi(controllo))
        f(*c);
}

void rifiutaEventi(int &keyAscii)
{
    forms::Beep();
    keyAscii = 0;
}

bool cifraEventi(int c) { return c >= '0' && c <= '9'; }
// Enter for the window's default button: no character the field refuses.
bool invioDellaFinestra(const QWidget &controllo, int c) { return c == 13 && forms::InvioAlPulsanteDefault(controllo); }
bool letteraEventi(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void taglia(EditorNumerico::Casella &c)
{
    const QString testo = c.Text();
    const QString tagliato = testo.trimmed();
    if (tagliato != testo)
        c.setText(tagliato);
}

// All of the text selected as the field is entered; and again once Qt has
// finished giving it the focus, which moves the caret of a masked box.
void selezionaTutto(CasellaDiTesto &c)
{
    c.setSelStart(0);
    c.setSelLength(int(c.Text().size()));
    QTimer::singleShot(0, &c.casella(), [e = &c.casella()] {
        if (e->hasFocus())
            e->selectAll();
    });
}

// Leaving a field whose text was typed as a number.
void esciDecimali(QWidget &controllo, int decimali)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        EditorNumerico::LostFocus_Reali(c, decimali, EditorNumerico::RegoleCasellaDiTesto());
    });
}

void tastoDecimali(QWidget &controllo, int &keyAscii, int decimali)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        EditorNumerico::KeyPress_Reali(c, keyAscii, decimali, EditorNumerico::RegoleCasellaDiTesto());
    });
}

void giuDecimali(QWidget &controllo, int &keyCode, int decimali)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        EditorNumerico::KeyDown_Reali(c, keyCode, decimali, EditorNumerico::RegoleCasellaDiTesto());
    });
}

// Date and time fields: the text up to the first prompter, read by `leggi`
// and written back by it; false (beep, focus back) when it reads nothing.
template <class Leggi>
bool esciMaschera(QLineEdit &campo, const QString &vuoto, Leggi leggi)
{
    CasellaDiTesto c(campo);
    QString testo = c.Text();
    if (testo == vuoto)
        return true;
    const int prompt = int(testo.indexOf(u'_'));
    if (prompt >= 0)
        testo = testo.left(prompt);
    const QString scritto = leggi(testo);
    if (scritto.isEmpty()) {
        c.SetFocus();
        forms::Beep();
        return false;
    }
    campo.setText(scritto);
    return true;
}

} // namespace

// --- Entering

void GotFocus_Campo(QWidget &controllo)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        c.setBackColor(ColoreFocus());
        taglia(c);
        if (!c.Text().isEmpty())
            selezionaTutto(c);
    });
    SegnaCampoInEntrata(controllo);
}

void GotFocus_Memorizza(QWidget &controllo)
{
    GotFocus_Campo(controllo);
    if (auto c = CasellaDi(controllo))
        ValoreCampoAttivo = {controllo.objectName(), c->Text().trimmed()};
}

void GotFocus_Interi(QWidget &controllo)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        EditorNumerico::GotFocus_Valuta(c);
        if (!c.Text().trimmed().isEmpty())
            selezionaTutto(c);
    });
    SegnaCampoInEntrata(controllo);
}

// --- Leaving

void LostFocus_Colore(QWidget &controllo)
{
    if (auto c = CasellaDi(controllo))
        c->setColoreARiposo();
    else
        ImpostaColoriARiposo(controllo);
}

void LostFocus_Campo(QWidget &controllo)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        c.setColoreARiposo();
        taglia(c);
    });
}

bool LostFocus_Invariato(QWidget &controllo)
{
    LostFocus_Campo(controllo);
    const auto c = CasellaDi(controllo);
    const bool invariato = c && controllo.objectName() == ValoreCampoAttivo.Nome && c->Text() == ValoreCampoAttivo.Valore;
    ValoreCampoAttivo.Nome.clear();
    return invariato;
}

void LostFocus_CodiceArticolo(QWidget &controllo)
{
    auto *testo = qobject_cast<QLineEdit *>(&controllo);
    if (testo && testo->inputMask().isEmpty() && !qobject_cast<BoxNumerico *>(controllo.parentWidget())) {
        try {
            testo->setText(FunzioniComuni::ArticoloDaCodiceAggiuntivo(testo->text()));
        } catch (...) {
        }
    }
    try {
        LostFocus_Campo(controllo);
    } catch (...) {
    }
}

void LostFocus_Interi(QWidget &controllo)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        EditorNumerico::LostFocus_Valuta(c);
    });
}

void LostFocus_Decimali3(QWidget &controllo) { esciDecimali(controllo, 3); }

void LostFocus_Percentuale(QWidget &controllo)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        c.setColoreARiposo();
        const QString testo = c.Text();
        if (!EditorNumerico::NumeroValido(testo)) {
            EditorNumerico::SegnalaValoreErrato(c);
            return;
        }
        const QString formattato = testo.trimmed().isEmpty() ? QStringLiteral("0,00") : vb::Format(testo, QStringLiteral("#0.00"));
        if (formattato != testo)
            c.setText(formattato);
        const double valore = ConvertiNumero(formattato);
        if (valore <= -100 || valore >= 100)
            EditorNumerico::SegnalaValoreErrato(c);
    });
}

bool LostFocus_Data(QLineEdit &campo)
{
    return esciMaschera(campo, QStringLiteral("__/__/____"), [](const QString &testo) {
        const QDateTime data = vb::CDate(testo);
        return data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    });
}

bool LostFocus_Ora(QLineEdit &campo)
{
    return esciMaschera(campo, QStringLiteral("__.__"), [](const QString &testo) {
        // Hours, and minutes after a point or a colon: "14", "14.3", "9.05".
        static const QRegularExpression ora(QStringLiteral("^\\s*(\\d{1,2})(?:[.:](\\d{0,2}))?\\s*$"));
        const auto m = ora.match(testo);
        if (!m.hasMatch())
            return QString();
        const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
        return t.isValid() ? t.toString(QStringLiteral("hh.mm")) : QString();
    });
}

// --- Keys

void KeyPress_Numeri(QWidget &controllo, int &keyAscii)
{
    if (keyAscii != 8 && !cifraEventi(keyAscii) && !invioDellaFinestra(controllo, keyAscii))
        rifiutaEventi(keyAscii);
}

// The points between thousands are the field's own: its length limit counts
// what the user typed.
void KeyPress_Interi(QWidget &controllo, int &keyAscii)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        forms::setCaratteriNonContati(c.casella(), QStringLiteral("."));
        EditorNumerico::KeyPress_Valuta(c, keyAscii);
    });
}

void KeyPress_SoloLettere(QWidget &controllo, int &keyAscii)
{
    if (keyAscii != 8 && !letteraEventi(keyAscii) && !invioDellaFinestra(controllo, keyAscii))
        rifiutaEventi(keyAscii);
}

void KeyPress_LettereCifre(QWidget &controllo, int &keyAscii)
{
    if (keyAscii != 8 && !letteraEventi(keyAscii) && !cifraEventi(keyAscii) && !invioDellaFinestra(controllo, keyAscii))
        rifiutaEventi(keyAscii);
}

void KeyPress_Decimali3(QWidget &controllo, int &keyAscii) { tastoDecimali(controllo, keyAscii, 3); }
void KeyDown_Decimali3(QWidget &controllo, int &keyCode) { giuDecimali(controllo, keyCode, 3); }
void KeyPress_Percentuale(QWidget &controllo, int &keyAscii) { tastoDecimali(controllo, keyAscii, 2); }
void KeyDown_Percentuale(QWidget &controllo, int &keyCode) { giuDecimali(controllo, keyCode, 2); }

void Change_Interi(QWidget &controllo)
{
    suCasella(controllo, [&](CasellaDiTesto &c) {
        forms::setCaratteriNonContati(c.casella(), QStringLiteral("."));
        EditorNumerico::Change_Valuta(c);
    });
}

void KeyPress_Griglia(QTableWidget &griglia, int &keyAscii)
{
    const int codice = keyAscii;
    keyAscii = 0;
    const int riga = griglia.currentRow();
    const int colonna = griglia.currentColumn();
    if (riga <= 0 || colonna < 0) {
        forms::Beep();
        return;
    }
    QTableWidgetItem *cella = griglia.item(riga, colonna);
    if (!cella) {
        cella = new QTableWidgetItem;
        griglia.setItem(riga, colonna, cella);
    }
    const QString testo = cella->text();
    switch (codice) {
    case 8:
        if (testo.isEmpty())
            forms::Beep();
        else
            cella->setText(forms::SenzaUltimoCarattere(testo));
        break;
    case 9:
    case 10:
        forms::Beep();
        break;
    case 13:
        if (colonna < griglia.columnCount() - 1)
            griglia.setCurrentCell(riga, colonna + 1, QItemSelectionModel::ClearAndSelect);
        else
            forms::Beep();
        break;
    default:
        cella->setText(testo + forms::TestoDelCarattere(codice));
        break;
    }
}

// --- What every window's fields do besides their own handlers

namespace {

// Nothing typed in a masked field: its text holds its separators alone.
bool mascheraVuota(const QLineEdit &campo)
{
    const QString t = campo.text();
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A click into an empty masked field puts the caret at its first position,
// wherever the click fell: what is typed then fills the mask from its start.
class ClicMaschera : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            if (auto *campo = qobject_cast<QLineEdit *>(o); campo && mascheraVuota(*campo))
                // After what entering the field does (its text selected once Qt is done).
                QTimer::singleShot(0, campo, [campo] {
                    if (campo->hasFocus() && mascheraVuota(*campo))
                        campo->setCursorPosition(0);
                });
        return false;
    }
};

// The focus colour belongs to the field that has the focus: a field of a
// window that the focus left for another control of the same window is
// given back its colour once the leaving has run (its own LostFocus may not
// have, or may have coloured it again).
void coloreAlCampoLasciato(QWidget *lasciato, QWidget *nuovo)
{
    if (!lasciato || !nuovo || forms::finestraDi(lasciato) != forms::finestraDi(nuovo))
        return;
    QTimer::singleShot(0, lasciato, [lasciato] {
        if (lasciato->hasFocus())
            return;
        QWidget *controllo = qobject_cast<BoxNumerico *>(lasciato->parentWidget()) ? lasciato->parentWidget() : lasciato;
        if (ColoreSfondo(*controllo) == ColoreFocus())
            ImpostaColoriARiposo(*controllo);
    });
}

void convenzioniDeiCampi(forms::Form &finestra)
{
    static ClicMaschera *clic = nullptr;
    if (!clic) {
        clic = new ClicMaschera;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, coloreAlCampoLasciato);
    }
    for (QLineEdit *campo : finestra.findChildren<QLineEdit *>())
        if (!campo->inputMask().isEmpty())
            campo->installEventFilter(clic);
    // Tab moves on from a box of several lines, as from any field.
    for (QPlainTextEdit *note : finestra.findChildren<QPlainTextEdit *>())
        note->setTabChangesFocus(true);
    for (QTextEdit *note : finestra.findChildren<QTextEdit *>())
        note->setTabChangesFocus(true);
}

const bool kConvenzioniAllaPrimaVista = (forms::PrimaDellaVista(convenzioniDeiCampi), true);

} // namespace

} // namespace ModFormattazioneCampi
