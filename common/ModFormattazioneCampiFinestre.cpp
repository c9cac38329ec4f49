#include "ModFormattazioneCampiFinestre.h"
#include "BoxNumerico.h"
#include "ColoriMemorizzati.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "ModFormattazioneCampi.h"
#include "forms.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ModFormattazioneCampi {

using FunzioniComuni::Pixel;
using FunzioniComuni::Twips;

namespace {

// What the modes need to know of a widget's class: its kind of control (the
// kinds whose look depends on the widget itself, a line edit with or without
// a mask, a tree with or without branches, a frame drawn as a line or not,
// are told apart by Tipo) and whether its insides are its own.
struct Classe {
    TipoControllo tipo;
    bool composto;
};

Classe classeDi(const QMetaObject &m)
{
    const auto e = [&m](const QMetaObject &base) { return m.inherits(&base); };
    const bool composto = e(BoxNumerico::staticMetaObject) || e(QComboBox::staticMetaObject)
                          || e(QAbstractSpinBox::staticMetaObject) || e(QAbstractItemView::staticMetaObject)
                          || e(QTextEdit::staticMetaObject) || e(QPlainTextEdit::staticMetaObject);
    TipoControllo t = TipoControllo::Altro;
    if (e(BoxNumerico::staticMetaObject))
        t = e(ValutaBox::staticMetaObject)   ? TipoControllo::ValutaBox
            : e(CambioBox::staticMetaObject) ? TipoControllo::CambioBox
            : e(PrezzoBox::staticMetaObject) ? TipoControllo::PrezzoBox
                                             : TipoControllo::QuantitaBox;
    else if (e(QLineEdit::staticMetaObject))
        t = TipoControllo::TextBox;
    else if (e(QPlainTextEdit::staticMetaObject) || e(QTextEdit::staticMetaObject))
        t = TipoControllo::TextBoxMultiriga;
    else if (e(QComboBox::staticMetaObject))
        t = TipoControllo::ComboBox;
    else if (e(QTableView::staticMetaObject))
        t = TipoControllo::Grid;
    else if (e(QTreeView::staticMetaObject))
        t = TipoControllo::TreeView;
    else if (e(QListView::staticMetaObject))
        t = TipoControllo::ListBox;
    else if (e(QCheckBox::staticMetaObject))
        t = TipoControllo::CheckBox;
    else if (e(QRadioButton::staticMetaObject))
        t = TipoControllo::OptionButton;
    else if (e(QAbstractButton::staticMetaObject))
        t = TipoControllo::CommandButton;
    else if (e(QLabel::staticMetaObject))
        t = TipoControllo::Label;
    else if (e(QFrame::staticMetaObject))
        t = TipoControllo::Linea;
    return {t, composto};
}

// The class of a widget, worked out once for each class: the modes ask it of
// every control of a window at every change of mode. The program has a few
// dozen classes of controls: a short list is sought faster than a hash.
Classe classe(const QWidget &w)
{
    static std::vector<std::pair<const QMetaObject *, Classe>> classi;
    const QMetaObject *m = w.metaObject();
    for (const auto &[meta, c] : classi)
        if (meta == m)
            return c;
    return classi.emplace_back(m, classeDi(*m)).second;
}

// Widgets whose insides are theirs, not the window's controls.
bool composto(const QWidget *w) { return classe(*w).composto; }

bool dentroComposto(const QWidget *w, const QWidget &finestra)
{
    for (const QWidget *p = w->parentWidget(); p && p != &finestra; p = p->parentWidget())
        if (composto(p))
            return true;
    return false;
}

// A named widget of the window that is not a part of a composite control.
bool controlloDellaFinestra(const QWidget *w, const QWidget &finestra)
{
    const QString nome = w->objectName();
    return !nome.isEmpty() && !nome.startsWith(QLatin1String("qt_")) && !dentroComposto(w, finestra);
}

QColor colore(unsigned vb) { return FunzioniComuni::ColoreDisegnato(vb); }

void impostaDecimali(QWidget &finestra, TipoControllo tipo, int decimali)
{
    ImpostaDecimali(BoxNumerici(finestra, tipo), decimali);
}

void inizializza(QWidget &finestra, int altezza, int valuta)
{
    const auto &azienda = FunzioniComuni::Contesto();
    for (QWidget *c : Controlli(finestra)) {
        switch (Tipo(*c)) {
        case TipoControllo::TextBox:
        case TipoControllo::MaskEdBox:
            c->setFixedHeight(qMax(Pixel(altezza), c->minimumSizeHint().height()));
            break;
        case TipoControllo::ValutaBox:
        case TipoControllo::CambioBox:
        case TipoControllo::PrezzoBox:
        case TipoControllo::QuantitaBox: {
            c->setFixedHeight(qMax(Pixel(altezza), c->minimumSizeHint().height()));
            const TipoControllo t = Tipo(*c);
            const int n = t == TipoControllo::ValutaBox   ? valuta
                          : t == TipoControllo::CambioBox ? azienda.DecimaliCambi
                          : t == TipoControllo::PrezzoBox ? azienda.DecimaliPrezzi
                                                          : azienda.DecimaliQuantita;
            static_cast<BoxNumerico *>(c)->setDecimali(short(n));
            break;
        }
        case TipoControllo::Label:
            if (EtichettaCollegamento(*c)) {
                auto *l = static_cast<QLabel *>(c);
                if (l->palette().color(QPalette::WindowText) == colore(0xC00000)) {
                    QPalette p = l->palette();
                    p.setColor(QPalette::WindowText, colore(0x800000));
                    l->setPalette(p);
                }
                QFont f = l->font();
                f.setUnderline(true);
                l->setFont(f);
                l->setCursor(Qt::PointingHandCursor);
            }
            break;
        default:
            break;
        }
    }
}

// The enabled state a control's Tag keeps: 1 true, 0 false, -1 neither.
int statoTag(const QWidget &c) { return forms::StatoTag(&c); }

// A control disabled (or hidden) while it has the focus passes the focus on
// at once, and the control reached runs its GotFocus there and then: in the
// middle of a change of mode, its handler would find half the window
// changed and the mode's marker not yet set, and the rest of the change
// would undo what it set (a button its key mode enables). So a change of
// mode changes the control that holds the window's focus (or the composite
// control, or the frames, around it) last, once every other control and
// the window's Tag are in the new mode: the focus then moves on into a
// window whose mode is whole, and what its handlers set stands.
class CambioDiModo {
public:
    explicit CambioDiModo(const QWidget &finestra)
    {
        for (QWidget *w = finestra.window()->focusWidget(); w && w != &finestra; w = w->parentWidget()) {
            if (w->isWindow()) {
                catena_.clear();   // the focus is in another window
                break;
            }
            catena_.push_back(w);
        }
    }
    // The change of a control: made at once, or kept for the end while the
    // control holds the focus.
    template <class Fai> void cambia(const QWidget *c, Fai &&fai)
    {
        if (std::find(catena_.begin(), catena_.end(), c) != catena_.end())
            ultimi_.emplace_back(std::forward<Fai>(fai));
        else
            fai();
    }
    // The window's Tag in the new mode, then the changes kept.
    void concludi(QWidget &finestra, const QString &tag)
    {
        forms::setTag(&finestra, tag);
        concludi();
    }
    // The changes kept, the Tag as it is.
    void concludi()
    {
        for (const auto &fai : ultimi_)
            fai();
    }

private:
    std::vector<QWidget *> catena_;   // the focus and its parents inside the window
    std::vector<std::function<void()>> ultimi_;
};

void impostaStato(QWidget *c, bool abilitato) { FunzioniComuni::ImpostaStatoPerTipo(*c, Tipo(*c), abilitato); }

void modalitaChiave(const QStringList &abilitati, const QString &invariato, QWidget &finestra)
{
    CambioDiModo modo(finestra);
    for (QWidget *c : Controlli(finestra)) {
        const QString nome = c->objectName();
        if (!invariato.isEmpty() && nome == invariato)
            continue;
        modo.cambia(c, [c, abilitato = abilitati.contains(nome)] { impostaStato(c, abilitato); });
    }
    modo.concludi(finestra, QString());
}

QStringList etichetteChiave(int parti)
{
    QStringList l{QStringLiteral("lblCod")};
    for (int i = 2; i <= parti; ++i)
        l << QStringLiteral("lblCod%1").arg(i);
    return l;
}

QStringList chiaviDi(const QStringList &chiavi, const QString &compagno, bool cerca)
{
    QStringList l = chiavi;
    l << compagno << etichetteChiave(int(chiavi.size())) << QStringLiteral("lblDes") << QStringLiteral("cmdPre")
      << QStringLiteral("cmdSuc");
    if (cerca)
        l << QStringLiteral("cmdCerca");
    return l;
}

// Data mode over the controls that `cambia` takes (true): the keys and
// their labels disabled, the others as their Tag keeps; the control with
// the focus last (CambioDiModo).
template <class Cambia>
void datiSu(const QStringList &bloccati, QWidget &finestra, Cambia &&cambia)
{
    CambioDiModo modo(finestra);
    for (QWidget *c : Controlli(finestra)) {
        int stato = -1;
        if (bloccati.contains(c->objectName()))
            stato = 0;
        else if (cambia(*c))
            stato = statoTag(*c);
        if (stato >= 0)
            modo.cambia(c, [c, abilitato = stato == 1] { impostaStato(c, abilitato); });
    }
    modo.concludi(finestra, QStringLiteral("DATI"));
}

void modalitaDati(const QStringList &chiavi, const QString &eccezione, QWidget &finestra)
{
    datiSu(chiavi + etichetteChiave(int(chiavi.size())), finestra,
           [&eccezione](const QWidget &c) { return c.objectName() != eccezione; });
}

QScrollArea *sfondo(QWidget &finestra) { return finestra.findChild<QScrollArea *>(QStringLiteral("vsSfondo")); }

// A text box at least `larghezza` wide, however its window fixed it.
void almenoLarga(QWidget &w, int larghezza)
{
    if (w.maximumWidth() < larghezza)
        w.setMaximumWidth(larghezza);
    if (w.minimumWidth() < larghezza)
        w.setMinimumWidth(larghezza);
}

// A box shows a text the program writes into it while the user is elsewhere
// from its first character (a box shows the caret's end of a text too long
// for it): a display box, or a field of a record being loaded. The box the
// user is typing in (its window's focus, even while another window is
// active) keeps its caret.
bool soloMostra(const QLineEdit &casella)
{
    return !casella.hasFocus() && casella.window()->focusWidget() != &casella && !casella.isModified();
}

void dalPrimoCarattere(QLineEdit &casella)
{
    if (soloMostra(casella))
        casella.setCursorPosition(0);
    if (casella.property("kn_dalPrimo").toBool())
        return;
    casella.setProperty("kn_dalPrimo", true);
    // The box puts its caret at the end of a new text once it has told of
    // the change: the caret goes back to the start when it moves there. The
    // mark that a new text was shown lives with the two connections (it is
    // set and read at every text written, where a dynamic property costs a
    // lookup by name each time).
    auto testoNuovo = std::make_shared<bool>(false);
    QObject::connect(&casella, &QLineEdit::textChanged, &casella, [c = &casella, testoNuovo] {
        if (!soloMostra(*c))
            return;
        *testoNuovo = true;
        c->setCursorPosition(0);
    });
    QObject::connect(&casella, &QLineEdit::cursorPositionChanged, &casella, [c = &casella, testoNuovo] {
        if (!*testoNuovo)
            return;
        *testoNuovo = false;
        if (soloMostra(*c))
            c->setCursorPosition(0);
    });
}

QHeaderView *intestazione(QAbstractItemView &vista)
{
    if (auto *t = qobject_cast<QTableView *>(&vista))
        return t->horizontalHeader();
    if (auto *t = qobject_cast<QTreeView *>(&vista))
        return t->header();
    return nullptr;
}

// A list or grid shows a few rows however its window's layout squeezes it.
void almenoAlta(QAbstractItemView &vista)
{
    const int riga = qMax(vista.sizeHintForRow(0), vista.fontMetrics().height() + 4);
    QHeaderView *h = intestazione(vista);
    const int testata = h && !h->isHidden() ? h->sizeHint().height() : 0;
    const int voluta = testata + kRigheVisibili * riga + 2 * vista.frameWidth();
    if (vista.minimumHeight() < voluta && vista.maximumHeight() >= voluta)
        vista.setMinimumHeight(voluta);
}

// The rows of a grid whose cells changed since its columns were last
// widened: a range of rows, or all of them (the model reset or sorted, new
// columns or headings, the rows of a tree).
struct RigheCambiate {
    int da = -1, a = -1;
    bool tutte = false;
    bool inAttesa = false;
};

// A pass measures at most this many rows: the first half of them, the rest
// spread evenly over the others.
constexpr int kRigheMisurate = 200;

template <class Misura> void perCampione(int da, int a, Misura &&misura)
{
    const int n = a - da + 1;
    if (n <= kRigheMisurate) {
        for (int r = da; r <= a; ++r)
            misura(r);
        return;
    }
    const int primi = kRigheMisurate / 2, sparsi = kRigheMisurate - primi, resto = n - primi;
    for (int r = da; r < da + primi; ++r)
        misura(r);
    for (int i = 1; i <= sparsi; ++i)
        misura(da + primi + int(qint64(i) * resto / sparsi) - 1);
}

// The width a cell of a grid needs, as the grid measures it: its delegate's
// size hint, or the widget shown in it.
int larghezzaCella(const QAbstractItemView &vista, const QModelIndex &indice)
{
    int w = vista.sizeHintForIndex(indice).width();
    if (const QWidget *c = vista.indexWidget(indice))
        w = std::max(w, std::clamp(c->sizeHint().width(), c->minimumWidth(), c->maximumWidth()));
    return w;
}

// The columns of a grid at least as wide as their headings and the cells of
// the rows from `da` to `a` (a sample of them, kRigheMisurate at most); a
// tree's columns measured by the tree itself, on as many rows.
void allargaSulleRighe(QAbstractItemView &vista, int da, int a)
{
    QHeaderView *h = intestazione(vista);
    QAbstractItemModel *m = vista.model();
    if (!h || !m)
        return;
    auto *tabella = qobject_cast<QTableView *>(&vista);
    if (!tabella)
        h->setResizeContentsPrecision(kRigheMisurate);
    const int ultima = m->columnCount() - 1;
    std::vector<int> volute(size_t(std::max(ultima + 1, 0)), -1);
    for (int c = 0; c <= ultima; ++c) {
        if (h->isSectionHidden(c) || (c == ultima && h->stretchLastSection()))
            continue;
        volute[size_t(c)] = h->isHidden() ? 0 : h->sectionSizeHint(c);
        if (!tabella)
            volute[size_t(c)] = std::max(volute[size_t(c)], vista.sizeHintForColumn(c));
    }
    if (tabella) {
        const int griglia = tabella->showGrid() ? 1 : 0;
        perCampione(std::max(da, 0), std::min(a, m->rowCount() - 1), [&](int r) {
            if (tabella->isRowHidden(r))
                return;
            for (int c = 0; c <= ultima; ++c)
                if (volute[size_t(c)] >= 0)
                    volute[size_t(c)] = std::max(volute[size_t(c)], larghezzaCella(vista, m->index(r, c)) + griglia);
        });
    }
    for (int c = 0; c <= ultima; ++c)
        if (h->sectionSize(c) < volute[size_t(c)])
            h->resizeSection(c, volute[size_t(c)]);
}

// The columns follow the rows: widened once the changes of a turn of events
// are in, on the rows that changed.
void colonneAlleRighe(QAbstractItemView &vista)
{
    QAbstractItemModel *m = vista.model();
    if (!m || !intestazione(vista) || vista.property("kn_colonne").toBool())
        return;
    vista.setProperty("kn_colonne", true);
    auto cambiate = std::make_shared<RigheCambiate>();
    const bool albero = !qobject_cast<QTableView *>(&vista);
    auto segna = [v = QPointer<QAbstractItemView>(&vista), cambiate, albero](int da, int a, bool tutte) {
        RigheCambiate &r = *cambiate;
        if (tutte || albero) {
            r.tutte = true;
        } else {
            r.da = r.da < 0 ? da : std::min(r.da, da);
            r.a = std::max(r.a, a);
        }
        if (r.inAttesa || !v)
            return;
        r.inAttesa = true;
        QTimer::singleShot(0, v, [v, cambiate] {
            const RigheCambiate fatte = std::exchange(*cambiate, {});
            if (fatte.tutte)
                AllargaColonne(*v);
            else
                allargaSulleRighe(*v, fatte.da, fatte.a);
        });
    };
    QObject::connect(m, &QAbstractItemModel::rowsInserted, &vista,
                     [segna](const QModelIndex &padre, int da, int a) { segna(da, a, padre.isValid()); });
    QObject::connect(m, &QAbstractItemModel::dataChanged, &vista, [segna](const QModelIndex &primo, const QModelIndex &ultimo) {
        segna(primo.row(), ultimo.row(), primo.parent().isValid());
    });
    const auto tutte = [segna] { segna(0, -1, true); };
    QObject::connect(m, &QAbstractItemModel::modelReset, &vista, tutte);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, &vista, tutte);
    QObject::connect(m, &QAbstractItemModel::columnsInserted, &vista, tutte);
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, &vista, tutte);
    AllargaColonne(vista);
}

const bool kControlliAllaPrimaVista = (forms::PrimaDellaVista([](forms::Form &f) { DimensionaControlli(f); }), true);

} // namespace

int LarghezzaCampo(const QLineEdit &campo, int caratteri, bool cifre)
{
    const QFontMetrics fm = campo.fontMetrics();
    // What a box adds to its text: the size hint is 17 "x" wide inside.
    const int contorno = campo.sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17;
    // Digits, or as many of the font's average small letters (the "x" the
    // box's own size hint counts in).
    const int testo = fm.horizontalAdvance(QString(caratteri, QLatin1Char(cifre ? '0' : 'x')));
    return contorno + testo;
}

int CifreBox(const BoxNumerico &box)
{
    // Without a limit of its own, the limit the numeric entry controls are
    // placed with: 15, 14 for quantities.
    if (box.MaxLength() <= 0)
        return Tipo(box) == TipoControllo::QuantitaBox ? 14 : 15;
    return qMin(box.MaxLength(), kCaratteriVisibili);
}

namespace {
constexpr int kCifreBrevi = 20;
} // namespace

void SuMisura(QWidget &casella, bool cifre, int caratteri)
{
    if (auto *box = qobject_cast<BoxNumerico *>(&casella)) {
        box->setFixedWidth(LarghezzaCampo(*box->txtValuta(), CifreBox(*box), true));
        return;
    }
    auto *e = qobject_cast<QLineEdit *>(&casella);
    if (!e)
        return;
    const bool maschera = !e->inputMask().isEmpty();
    const int n = qMin(maschera ? int(e->displayText().size()) : forms::MaxLength(*e), caratteri);
    if (n <= 0)
        return;
    // A short box holds a number as often as a word (a VAT number, an
    // account, a telephone): room for its digits.
    int larghezza = LarghezzaCampo(*e, n, cifre || maschera || n <= kCifreBrevi);
    if (!maschera && !cifre) {
        const QFontMetrics fm = e->fontMetrics();
        const int capitali = fm.horizontalAdvance(QString(qMin(n, 4), QLatin1Char('W'))) - fm.horizontalAdvance(QString(qMin(n, 4), QLatin1Char('x')));
        larghezza = qMax(larghezza, LarghezzaCampo(*e, qMin(n, 4), false) + capitali);
    }
    e->setFixedWidth(larghezza);
}

void SuMisuraCodiceFiscale(QLineEdit &casella)
{
    const QFontMetrics fm = casella.fontMetrics();
    const int contorno = LarghezzaCampo(casella, 0, false);
    casella.setFixedWidth(contorno + fm.horizontalAdvance(QStringLiteral("WWWWWW00W00W000W")));
}

void AltaRighe(QPlainTextEdit &nota, int righe)
{
    nota.setFixedHeight(nota.fontMetrics().lineSpacing() * righe + 2 * nota.frameWidth() + 8);
}

void LargoQuantoIlTesto(QPushButton &pulsante) { pulsante.setFixedWidth(pulsante.fontMetrics().horizontalAdvance(pulsante.text()) + 24); }

void AllargaColonne(QAbstractItemView &vista)
{
    if (QAbstractItemModel *m = vista.model())
        allargaSulleRighe(vista, 0, m->rowCount() - 1);
}

void DimensionaControlli(QWidget &finestra)
{
    for (QWidget *w : finestra.findChildren<QWidget *>()) {
        if (auto *vista = qobject_cast<QAbstractItemView *>(w)) {
            if (!dentroComposto(vista, finestra)) {
                almenoAlta(*vista);
                colonneAlleRighe(*vista);
            }
            continue;
        }
        if (auto *box = qobject_cast<BoxNumerico *>(w)) {
            if (!dentroComposto(box, finestra))
                almenoLarga(*box, LarghezzaCampo(*box->txtValuta(), CifreBox(*box), true));
            continue;
        }
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e || dentroComposto(e, finestra))
            continue;
        dalPrimoCarattere(*e);
        const bool maschera = !e->inputMask().isEmpty();
        const int n = qMin(maschera ? int(e->displayText().size()) : forms::MaxLength(*e), kCaratteriVisibili);
        if (n > 0)
            almenoLarga(*e, LarghezzaCampo(*e, n, maschera));
    }
}

TipoControllo Tipo(const QWidget &c)
{
    switch (const TipoControllo t = classe(c).tipo) {
    case TipoControllo::TextBox:
        return static_cast<const QLineEdit &>(c).inputMask().isEmpty() ? TipoControllo::TextBox : TipoControllo::MaskEdBox;
    // A tree shows the roots' branches; a list view of columns does not.
    case TipoControllo::TreeView:
        return static_cast<const QTreeView &>(c).rootIsDecorated() ? TipoControllo::TreeView : TipoControllo::ListView;
    case TipoControllo::Linea: {
        const QFrame::Shape forma = static_cast<const QFrame &>(c).frameShape();
        return forma == QFrame::HLine || forma == QFrame::VLine ? TipoControllo::Linea : TipoControllo::Altro;
    }
    default:
        return t;
    }
}

namespace {

// The window's descendants in the order findChildren gives them, the insides
// of composite controls left out. A widget's parent is always a widget: the
// other objects (layouts, a line edit's own control, actions) hold none.
void raccogliControlli(const QObject &padre, QList<QWidget *> &controlli)
{
    for (QObject *figlio : padre.children()) {
        if (!figlio->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(figlio);
        const QString nome = w->objectName();
        if (!nome.isEmpty() && !nome.startsWith(QLatin1String("qt_")))
            controlli << w;
        if (!composto(w))
            raccogliControlli(*w, controlli);
    }
}

} // namespace

QList<QWidget *> Controlli(const QWidget &finestra)
{
    QList<QWidget *> r;
    raccogliControlli(finestra, r);
    return r;
}

QList<BoxNumerico *> BoxNumerici(const QWidget &finestra, TipoControllo tipo)
{
    QList<BoxNumerico *> r;
    for (BoxNumerico *b : finestra.findChildren<BoxNumerico *>())
        if (Tipo(*b) == tipo && controlloDellaFinestra(b, finestra))
            r << b;
    return r;
}

void ImpostaDecimali(const QList<BoxNumerico *> &box, int decimali)
{
    for (BoxNumerico *b : box)
        if (b->Decimali() != decimali)
            b->setDecimali(short(decimali));
}

void InizializzaForm(QWidget &finestra, int altezza, std::optional<int> decimali)
{
    inizializza(finestra, altezza, decimali.value_or(FunzioniComuni::Contesto().DecimaliImporti));
}

void ImpostaControlliForm(QWidget &finestra, std::optional<int> altezza, std::optional<int> decimali)
{
    // The control's own state: a field inside a frame that is disabled now
    // is still an enabled field.
    for (QWidget *c : Controlli(finestra))
        if (Tipo(*c) != TipoControllo::Linea)
            forms::setTag(c, c->isEnabledTo(c->parentWidget()) ? QStringLiteral("True") : QStringLiteral("False"));
    inizializza(finestra, altezza.value_or(315), decimali.value_or(0));
}

void ImpostaDecimaliValutaBox(QWidget &finestra, std::optional<int> decimali)
{
    impostaDecimali(finestra, TipoControllo::ValutaBox, decimali.value_or(0));
}

void ImpostaDecimaliPrezzoBox(QWidget &finestra, std::optional<int> decimali)
{
    impostaDecimali(finestra, TipoControllo::PrezzoBox, decimali.value_or(0));
}

void ImpostaDecimaliQuantitaBox(QWidget &finestra, std::optional<int> decimali)
{
    impostaDecimali(finestra, TipoControllo::QuantitaBox, decimali.value_or(0));
}

bool EtichettaCollegamento(const QWidget &etichetta)
{
    return qobject_cast<const QLabel *>(&etichetta)
           && (etichetta.palette().color(QPalette::WindowText) == colore(0xC00000) || etichetta.font().underline());
}

void ModalitaChiave(const QString &chiave, const QString &compagno, QWidget &finestra)
{
    modalitaChiave(chiaviDi({chiave}, compagno, false), {}, finestra);
}

void ModalitaChiave2(const QString &chiave1, const QString &chiave2, const QString &compagno, QWidget &finestra)
{
    modalitaChiave(chiaviDi({chiave1, chiave2}, compagno, true), {}, finestra);
}

void ModalitaChiave3(const QString &chiave1, const QString &chiave2, const QString &chiave3, const QString &compagno,
                     QWidget &finestra)
{
    modalitaChiave(chiaviDi({chiave1, chiave2, chiave3}, compagno, true), {}, finestra);
}

void ModalitaChiave6(const QStringList &chiavi, const QString &compagno, QWidget &finestra)
{
    modalitaChiave(chiaviDi(chiavi.mid(0, 6), compagno, true), {}, finestra);
}

void ModalitaChiaveMatrice(const QString &chiave, const QString &matrice, int indice, QWidget &finestra)
{
    modalitaChiave(chiaviDi({chiave}, QString(), false), QStringLiteral("%1(%2)").arg(matrice).arg(indice), finestra);
}

void ModalitaDati(const QString &chiave, const QString &eccezione, QWidget &finestra)
{
    modalitaDati({chiave}, eccezione, finestra);
}

void ModalitaDati2(const QString &chiave1, const QString &chiave2, const QString &eccezione, QWidget &finestra)
{
    modalitaDati({chiave1, chiave2}, eccezione, finestra);
}

void ModalitaDati3(const QString &chiave1, const QString &chiave2, const QString &chiave3, const QString &eccezione,
                   QWidget &finestra)
{
    modalitaDati({chiave1, chiave2, chiave3}, eccezione, finestra);
}

void ModalitaDati6(const QStringList &chiavi, const QString &eccezione, QWidget &finestra)
{
    modalitaDati(chiavi.mid(0, 6), eccezione, finestra);
}

namespace {

// A label's, a line edit's or a button's change of enabled state does nothing
// but repaint it and tell the accessibility clients (a button held down is
// released first); with none listening, the notice (a look-up of the
// widget's accessible interface each time) is left out.
class CambioAbilitazione : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::EnabledChange || QAccessible::isActive())
            return false;
        // Installed on labels, line edits and buttons only (soloRidisegno).
        const QMetaObject *m = o->metaObject();
        if (m != &QLabel::staticMetaObject && m != &QLineEdit::staticMetaObject && static_cast<QAbstractButton *>(o)->isDown())
            return false;
        static_cast<QWidget *>(o)->update();
        return true;
    }
};

// Only the classes whose handling of the change is the repaint and the notice.
bool soloRidisegno(const QWidget &w)
{
    const QMetaObject *m = w.metaObject();
    return m == &QLabel::staticMetaObject || m == &QLineEdit::staticMetaObject || m == &QPushButton::staticMetaObject
           || m == &QCheckBox::staticMetaObject || m == &QRadioButton::staticMetaObject;
}

} // namespace

// What a change of mode does to a control depends on its own state, its
// palette and, enabled, its colour at rest (the disabled one while a frame
// around it is off; a control without a background is set alike either way):
// a control on which these are still as the last change of mode left them,
// for the same state, is left alone (every window's step asks it of a few
// hundred controls that are already so).
struct ModiFinestra::Voce {
    QPointer<QWidget> controllo;
    bool inChiave;    // enabled in key mode
    bool bloccato;    // a key or its label: disabled in data mode
    bool compagno;    // left as it is in data mode
    bool stabile;     // its kind of control does not change with its properties
    TipoControllo tipo;   // its kind, when stable
    QWidget *colorato = nullptr;   // the widget whose palette shows the state, if any
    int stato = -1;   // the state its Tag keeps (statoTag), as last read
    int fatto = -1;   // the state the last change of mode gave it: 1 enabled, 0 disabled
    qint64 tavolozza = 0;
    QRgb riposo = 0;
};

namespace {

// The kinds of control whose change of mode is their state and, for those
// that show it, their background (a tree or list view may become the one or
// the other, and is shown or hidden instead).
bool tipoStabile(TipoControllo tipo, bool &colore)
{
    switch (tipo) {
    case TipoControllo::TextBox: case TipoControllo::TextBoxMultiriga: case TipoControllo::MaskEdBox:
    case TipoControllo::ValutaBox: case TipoControllo::CambioBox: case TipoControllo::PrezzoBox:
    case TipoControllo::QuantitaBox: case TipoControllo::ListBox: case TipoControllo::ComboBox:
    case TipoControllo::Grid:
        colore = true;
        return true;
    case TipoControllo::CommandButton: case TipoControllo::CheckBox: case TipoControllo::OptionButton:
    case TipoControllo::Label:
        colore = false;
        return true;
    default:
        return false;
    }
}

} // namespace

ModiFinestra::ModiFinestra(QStringList chiavi, QString compagno) : chiavi_(std::move(chiavi)), compagno_(std::move(compagno)) {}

ModiFinestra::~ModiFinestra() = default;

void ModiFinestra::prepara(QWidget &finestra)
{
    const bool valide = !voci_.empty()
                        && std::all_of(voci_.begin(), voci_.end(), [](const Voce &v) { return !v.controllo.isNull(); });
    if (valide)
        return;
    const QStringList abilitati = chiaviDi(chiavi_, compagno_, chiavi_.size() > 1);
    const QStringList bloccati = chiavi_ + etichetteChiave(int(chiavi_.size()));
    voci_.clear();
    generazione_ = 0;   // the Tags read again
    // One for every window: it keeps no state.
    static QPointer<CambioAbilitazione> filtro;
    if (!filtro)
        filtro = new CambioAbilitazione(QCoreApplication::instance());
    for (QWidget *c : Controlli(finestra)) {
        if (soloRidisegno(*c)) {
            c->removeEventFilter(filtro);
            c->installEventFilter(filtro);
        }
        const QString nome = c->objectName();
        Voce v{c, abilitati.contains(nome), bloccati.contains(nome), nome == compagno_, false, Tipo(*c)};
        bool colore = false;
        v.stabile = tipoStabile(v.tipo, colore);
        if (colore) {
            auto *box = qobject_cast<BoxNumerico *>(c);
            v.colorato = box ? box->txtValuta() : c;
        }
        voci_.push_back(v);
    }
}

bool ModiFinestra::giaCosi(const Voce &v, bool abilitato)
{
    const QWidget &c = *v.controllo;
    if (!v.stabile || v.fatto != int(abilitato) || c.testAttribute(Qt::WA_ForceDisabled) == abilitato)
        return false;
    if (!v.colorato)
        return true;
    return v.colorato->palette().cacheKey() == v.tavolozza && (!abilitato || ColoreARiposo(c).rgba() == v.riposo);
}

void ModiFinestra::imposta(Voce &v, bool abilitato)
{
    if (giaCosi(v, abilitato))
        return;
    QWidget &c = *v.controllo;
    if (!v.stabile) {
        if (abilitato)
            FunzioniComuni::AbilitaPerTipo(c);
        else
            FunzioniComuni::DisabilitaPerTipo(c);
        return;
    }
    FunzioniComuni::ImpostaStatoPerTipo(c, v.tipo, abilitato);
    v.fatto = int(abilitato);
    if (v.colorato) {
        v.tavolozza = v.colorato->palette().cacheKey();
        v.riposo = abilitato ? ColoreARiposo(c).rgba() : 0;
    }
}

void ModiFinestra::Chiave(QWidget &finestra)
{
    prepara(finestra);
    CambioDiModo modo(finestra);
    for (Voce &v : voci_)
        modo.cambia(v.controllo, [&v] {
            if (v.controllo)
                imposta(v, v.inChiave);
        });
    modo.concludi(finestra, QString());
}

void ModiFinestra::Dati(QWidget &finestra)
{
    prepara(finestra);
    // No Tag has changed the state it keeps since the last reading: the states read then hold.
    const quint64 generazione = forms::GenerazioneStatiTag();
    const bool rileggi = generazione != generazione_;
    generazione_ = generazione;
    CambioDiModo modo(finestra);
    for (Voce &v : voci_) {
        if (v.compagno && !v.bloccato)
            continue;
        if (!v.bloccato && rileggi)
            v.stato = statoTag(*v.controllo);
        if (!v.bloccato && v.stato < 0)
            continue;
        modo.cambia(v.controllo, [&v, abilitato = !v.bloccato && v.stato == 1] {
            if (v.controllo)
                imposta(v, abilitato);
        });
    }
    modo.concludi(finestra, QStringLiteral("DATI"));
}

void ModalitaDatiPerTipo(const QString &chiave, const QString &, int, QWidget &finestra)
{
    datiSu({chiave, QStringLiteral("lblCod")}, finestra, [](const QWidget &c) {
        switch (Tipo(c)) {
        case TipoControllo::TextBox: case TipoControllo::TextBoxMultiriga: case TipoControllo::ListBox:
        case TipoControllo::CommandButton: case TipoControllo::CheckBox: case TipoControllo::OptionButton:
        case TipoControllo::MaskEdBox: case TipoControllo::ComboBox: case TipoControllo::Label:
        case TipoControllo::ValutaBox:
            return true;
        default:
            return false;
        }
    });
}

void DisabilitaDati(QWidget &finestra)
{
    static const QStringList lasciati{QStringLiteral("lblCod"), QStringLiteral("lblDes"), QStringLiteral("cmdPre"),
                                      QStringLiteral("cmdSuc"), QStringLiteral("cmdCerca")};
    // The control with the focus last: the focus leaves it once, for a
    // control left enabled, and enters no field on the way (no field's
    // handlers run, as they would for a user going through them).
    CambioDiModo modo(finestra);
    for (QWidget *c : Controlli(finestra)) {
        if (lasciati.contains(c->objectName()))
            continue;
        switch (Tipo(*c)) {
        case TipoControllo::TextBox: case TipoControllo::TextBoxMultiriga: case TipoControllo::ListBox:
        case TipoControllo::CommandButton: case TipoControllo::CheckBox: case TipoControllo::OptionButton:
        case TipoControllo::MaskEdBox: case TipoControllo::ComboBox: case TipoControllo::ValutaBox:
        case TipoControllo::CambioBox: case TipoControllo::PrezzoBox: case TipoControllo::QuantitaBox:
        case TipoControllo::Label:
            modo.cambia(c, [c] { FunzioniComuni::DisabilitaPerTipo(*c); });
            break;
        default:
            break;
        }
    }
    modo.concludi();
}

void PosizionaSfondo(QWidget &finestra)
{
    if (QScrollArea *s = sfondo(finestra))
        s->move(0, 0);
}

void DimensionaSfondo(QWidget &finestra, bool flag)
{
    QScrollArea *s = sfondo(finestra);
    QWidget *esterna = finestra.parentWidget() ? finestra.parentWidget() : &finestra;
    if (!s || !flag || esterna->isMinimized())
        return;
    const int altezza = Twips(finestra.height());
    s->resize(Pixel(Twips(finestra.width()) - 100), altezza > 950 ? Pixel(altezza - 850) : 0);
}

QPoint ScorrimentoSfondo(QPoint virtuale, int x, int y, int leftContenitore, QSize pannello)
{
    if (y < 0)
        virtuale.ry() += y;
    else if (y > pannello.height() - 560)
        virtuale.ry() += y - (pannello.height() - 600);
    if (x < 0 || x > pannello.width() - 200)
        virtuale.rx() += leftContenitore;
    return virtuale;
}

void GestisciScollForm(QWidget &finestra)
{
    static const QStringList fissi{
        QStringLiteral("cmdRipristina"), QStringLiteral("cmdNuovo"), QStringLiteral("cmdCancella"),
        QStringLiteral("cmdOk"), QStringLiteral("cmdAnnulla"), QStringLiteral("cmdPre"), QStringLiteral("cmdSuc"),
        QStringLiteral("tlbControlli"), QStringLiteral("cmdFiltra"), QStringLiteral("cmdTutte"),
        QStringLiteral("cmdStampa"), QStringLiteral("cmdOfferta"), QStringLiteral("cmdElaborazioni"),
        QStringLiteral("pnlControlli"), QStringLiteral("cmdFattureDaContratti"), QStringLiteral("cmdSalva"),
        QStringLiteral("cmdEsci"), QStringLiteral("cmdVisMovimenti"), QStringLiteral("cmdPulisci"),
        QStringLiteral("cmdImportaBC"), QStringLiteral("cmdStampaGrafico")};
    QScrollArea *s = sfondo(finestra);
    QWidget *attivo = QApplication::focusWidget();
    // Only a control inside the panel's view (not the panel itself, nor its scroll bars).
    if (!s || !attivo || !s->viewport()->isAncestorOf(attivo) || attivo == s->viewport())
        return;
    // The control as the window knows it: a numeric control, not its inner box.
    if (auto *box = qobject_cast<BoxNumerico *>(attivo->parentWidget()))
        attivo = box;
    if (fissi.contains(attivo->objectName()))
        return;
    QWidget *vista = s->viewport();
    const QPoint at = attivo->mapTo(vista, QPoint(0, 0));
    const int leftContenitore = attivo->parentWidget()->mapTo(vista, QPoint(0, 0)).x();
    QScrollBar *v = s->verticalScrollBar();
    QScrollBar *h = s->horizontalScrollBar();
    const QPoint nuovo = ScorrimentoSfondo({Twips(h->value()), Twips(v->value())}, Twips(at.x()), Twips(at.y()),
                                           Twips(leftContenitore), {Twips(vista->width()), Twips(vista->height())});
    h->setValue(Pixel(nuovo.x()));
    v->setValue(Pixel(nuovo.y()));
}

} // namespace ModFormattazioneCampi
