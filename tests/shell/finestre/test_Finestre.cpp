// Every window the program registers by name, opened as the clerk opens it
// (from each menu item, then by name the windows no item opens) inside a main
// window that fills a 1366x768 screen and a 1920x1080 one with its frame, on
// the demonstration company with a few sales documents added; a window with
// a key gets a record with its "next" button (a sales document its first row
// with an amount called into the row fields). Then the invoices of two
// deferred runs, and windows opened over others, one maximised. As it opens
// and with its record, each window must show:
// - its frame (the title bar the window system adds, as the program counts
//   it) on the screen, a child window (title bar included) inside the main
//   window's area, a maximised one covering it, a new one never over part of
//   another's title bar; its scrolling panels without scroll bars while the
//   screen (the area) has room for the window to grow to their contents;
// - each access letter marking one control of the window;
// - the control that has the focus, in view;
// - every entry field, display field included, as wide as its longest text
//   (up to 40 characters) in its font, and every value a field shows whole;
//   every amount box as wide as its largest amount (its length in digits,
//   15, 14 for quantities, when it has none);
// - the whole text of every label, button, option, list, grid heading and
//   grid cell, lists tall enough to show their rows, status bars a line tall;
// - a sales document's row list, with the focus in the row fields, in view
//   under them and as tall as the window leaves it;
// - every enabled field inside the main window's area (or the screen), once
//   its scrolling panel is scrolled to it;
// - closed, no hint of its fields left in the main window's status bar.
#include "Articoli.h"
#include "BoxNumerico.h"
#include "Diba.h"
#include "Documenti.h"
#include "FunzioniComuniArchivi.h"
#include "Magazzino.h"
#include "Maturities.h"
#include "Printing.h"
#include "Registri.h"
#include "SalesRuns.h"
#include "shell/fixture.h"
#include "support/NuovaAzienda.h"
#include "support/OrdineTab.h"
#include "support/RigheDocumento.h"
#include "support/RicercaFinta.h"
#include "support/FinestraDaMenu.h"
#include "support/PressioniNelTempo.h"
#include "FinestraProduzione.h"
#include "FinestreDemo.h"
#include "frmAccesso.h"
#include "frmDocumentiVendita.h"
#include "frmFatturaDifferita.h"
#include "frmKestro.h"
#include "frmMovimentiMagazzino.h"
#include "LetturaRecord.h"
#include "frmParAzienda.h"
#include "frmNazioni.h"
#include "frmPagamenti.h"
#include "frmValorizzazioneDiba.h"
#include "frmVarLotti.h"
#include "membri.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <iostream>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace controllo_finestre {

// The longest text an entry field must show whole.
constexpr int kCaratteriMassimi = 40;
// Rows a list or grid must show when it has them.
constexpr int kRigheVisibili = 3;

struct Schermo {
    const char *nome;
    int x, larghezza, altezza;
};
constexpr Schermo kSchermi[] = {{"1366x768", 0, 1366, 768}, {"1920x1080", 1366, 1920, 1080}, {"1024x768", 3286, 1024, 768}};

// Windows the program shows beside the one that opens them, not modally.
constexpr const char *kAccanto[] = {"frmNote"};

// Menu items that open no window of the program.
constexpr const char *kComandi[] = {"mnuGestioneStampe", "mnuDisponiH", "mnuDisponiV", "mnuSovrapposte",
                                     "mnuSommario", "mnuPannelloControllo"};

// The two screens side by side, laid before the application starts.
class SchermiDiProva : public testing::Environment {
public:
    void SetUp() override
    {
        QString schermi;
        for (const Schermo &s : kSchermi)
            schermi += QStringLiteral(R"(%1{"name": "%2", "x": %3, "y": 0, "width": %4, "height": %5,
                                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
                           .arg(schermi.isEmpty() ? QString() : QStringLiteral(","), QLatin1String(s.nome))
                           .arg(s.x)
                           .arg(s.larghezza)
                           .arg(s.altezza);
        QFile f(cartella_.filePath(QStringLiteral("schermi.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [%1]})").arg(schermi).toUtf8());
        f.close();
        if (!QApplication::instance())
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + f.fileName().toLocal8Bit());
        assicuraApplicazione();
    }

private:
    QTemporaryDir cartella_;
};
const testing::Environment *const kAmbienteSchermi = testing::AddGlobalTestEnvironment(new SchermiDiProva);

QString nomeDi(const QWidget *w)
{
    QString n = w->objectName();
    if (n.isEmpty()) {
        // An unnamed control is told by its text and its container.
        QString testo;
        if (auto *l = qobject_cast<const QLabel *>(w))
            testo = l->text();
        else if (auto *b = qobject_cast<const QAbstractButton *>(w))
            testo = b->text();
        n = QStringLiteral("<%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), testo);
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
                n += QStringLiteral(" in ") + p->objectName();
                break;
            }
        n += QLatin1Char('>');
    }
    return n;
}

// Widgets whose insides are theirs, not the window's.
bool composto(const QWidget *w)
{
    return qobject_cast<const BoxNumerico *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// The window's own widgets, shown with it: no insides of composite widgets, no
// scroll bars or viewports of Qt's own.
QList<QWidget *> controlliVisibili(QWidget *finestra)
{
    QList<QWidget *> r;
    for (QWidget *w : finestra->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(finestra) || w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QScrollBar *>(w))
            continue;
        bool dentro = false;
        for (QWidget *p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
            dentro = dentro || composto(p);
        if (!dentro)
            r << w;
    }
    return r;
}

QRect globale(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The part of a widget its containers, the main window's area and the screen let be seen.
QRect parteVisibile(const QWidget *w, const QRect &schermo)
{
    QRect v = globale(w);
    for (const QWidget *p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget())
        v &= globale(p->parentWidget());
    return v & schermo;
}

// In view: a field whole; a list, grid or text area from its top-left corner,
// as much of it as a few rows.
bool inVista(const QWidget *w, const QRect &schermo)
{
    if (!w->isVisible())
        return false;
    const QRect r = globale(w);
    const QRect v = parteVisibile(w, schermo);
    if (v == r)
        return true;
    const bool area = qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QGroupBox *>(w);
    return area && !v.isEmpty() && v.topLeft() == r.topLeft() && v.width() >= qMin(r.width(), 120)
           && v.height() >= qMin(r.height(), 60);
}

// The scrolling panels around a widget scrolled until it shows whole, as far
// as they go, innermost first.
void portaInVista(QWidget *w)
{
    const auto scorri = [](QScrollBar *b, int inizio, int fine, int vista) {
        if (fine > b->value() + vista)
            b->setValue(fine - vista);
        if (inizio < b->value())
            b->setValue(inizio);
    };
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *s = qobject_cast<QScrollArea *>(p); s && s->widget() && s->widget()->isAncestorOf(w)) {
            const QRect r(w->mapTo(s->widget(), QPoint(0, 0)), w->size());
            scorri(s->horizontalScrollBar(), r.left(), r.left() + r.width(), s->viewport()->width());
            scorri(s->verticalScrollBar(), r.top(), r.top() + r.height(), s->viewport()->height());
        }
}

// The room a line edit leaves for its text.
int spazioTesto(const QLineEdit *e)
{
    const int contorno = e->sizeHint().width() - e->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
    return e->width() - contorno;
}

QString senzaAcceleratore(QString t)
{
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

int larghezzaRighe(const QFontMetrics &fm, const QString &testo)
{
    int l = 0;
    for (const QString &r : testo.split(QLatin1Char('\n')))
        l = qMax(l, fm.horizontalAdvance(r));
    return l;
}

class Esame {
public:
    Esame(QStringList &problemi, QRect schermo) : problemi_(problemi), schermo_(schermo) {}

    void fuoco(forms::Form *f, const QString &quando)
    {
        QWidget *w = QApplication::focusWidget();
        if (!w || !f->isAncestorOf(w)) {
            problema(f, quando, QStringLiteral("no control has the focus"));
            return;
        }
        for (QWidget *p = w->parentWidget(); p && p != f; p = p->parentWidget())
            if (composto(p))
                w = p;
        if (!inVista(w, schermo_))
            problema(f, quando, nomeDi(w) + QStringLiteral(" has the focus out of view"));
    }

    // The window with its frame: a window of its own on the screen, a child
    // window inside the main window's area; over the other child windows, a
    // maximised one covering the area and a normal one leaving their title
    // bars whole.
    void cornice(forms::Form *f, const QString &quando)
    {
        if (f->isWindow()) {
            // The frame around the window's inside: a window manager frames
            // the inside where the program put it.
            const QMargins m = forms::CorniceFinestra(*f);
            const QRect fuori(f->geometry().topLeft() - QPoint(m.left(), m.top()), f->size().grownBy(m));
            if (!schermo_.contains(fuori))
                problema(f, quando, QStringLiteral("with its frame (%1,%2 %3x%4) leaves the screen")
                                        .arg(fuori.x()).arg(fuori.y()).arg(fuori.width()).arg(fuori.height()));
            interoSe(f, quando, fuori.size(), schermo_.size(), QStringLiteral("the screen"));
            return;
        }
        auto *sw = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        if (!sw || !sw->mdiArea())
            return;
        const QRect area = sw->mdiArea()->viewport()->rect();
        const QRect r = sw->geometry();
        if (sw->isMaximized() ? r != area : !area.contains(r))
            problema(f, quando, QStringLiteral("%1 (%2,%3 %4x%5) in an area of %6x%7")
                                    .arg(sw->isMaximized() ? QStringLiteral("maximised does not cover it") : QStringLiteral("leaves the main window's area"))
                                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(area.width()).arg(area.height()));
        // Placed at its corner of the area, it may grow as far as the area's edges.
        interoSe(f, quando, r.size(), area.size() - QSize(qMax(0, r.left()), qMax(0, r.top())), QStringLiteral("the main window's area"));

        // The windows opened before it and lying under it.
        const QList<QMdiSubWindow *> pila = sw->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        const QList<forms::Form *> aperte = forms::Forms();
        for (qsizetype i = pila.indexOf(sw) - 1; i >= 0; --i) {
            QMdiSubWindow *sotto = pila[i];
            if (!sotto->isVisible() || sotto->isMinimized()
                || aperte.indexOf(dynamic_cast<forms::Form *>(sotto->widget())) > aperte.indexOf(f))
                continue;
            if (sotto->isMaximized() && !sw->isMaximized())
                problema(f, quando, QStringLiteral("lies over a maximised window without covering it"));
            // The title bar of the window below: its frame above its contents.
            const QRect titolo(sotto->x(), sotto->y(), sotto->width(), sotto->widget() ? sotto->widget()->y() : 0);
            if (!sotto->isMaximized() && !sw->isMaximized() && r.top() > titolo.top() && r.top() < titolo.bottom()
                && r.left() < titolo.right() && r.right() > titolo.left())
                problema(f, quando, QStringLiteral("lies over part of the title bar of %1").arg(sotto->widget()->objectName()));
        }
    }

    // The window's scrolling panels show their contents whole while the
    // room around it (the screen, the main window's area) lets it grow
    // enough for them.
    void interoSe(forms::Form *f, const QString &quando, QSize finestra, QSize spazio, const QString &dove)
    {
        for (const QScrollArea *s : f->findChildren<QScrollArea *>()) {
            if (!s->isVisible())
                continue;
            // What the contents lack, against what the window could grow by.
            const bool largo = s->horizontalScrollBar()->isVisible()
                               && s->widget()->width() - s->viewport()->width() <= spazio.width() - finestra.width();
            const bool alto = s->verticalScrollBar()->isVisible()
                              && s->widget()->height() - s->viewport()->height() <= spazio.height() - finestra.height();
            if (largo || alto)
                problema(f, quando, QStringLiteral("is %1x%2 with %3 scrolling %4 (%5x%6 in %7x%8) and room in %9")
                                        .arg(finestra.width()).arg(finestra.height())
                                        .arg(nomeDi(s), largo ? QStringLiteral("across") : QStringLiteral("up and down"))
                                        .arg(s->widget()->width()).arg(s->widget()->height())
                                        .arg(s->viewport()->width()).arg(s->viewport()->height())
                                        .arg(dove));
        }
    }

    // A child window opened among others as wide as its layout, as far as
    // the area allows: not squeezed beside them.
    void intera(forms::Form *f, const QString &quando)
    {
        auto *sw = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        if (sw && !sw->isMaximized() && sw->width() < qMin(sw->sizeHint().width(), sw->mdiArea()->viewport()->width()))
            problema(f, quando, QStringLiteral("is %1 px wide for its layout's %2 px").arg(sw->width()).arg(sw->sizeHint().width()));
    }

    // A grid shows all its columns, with its window as wide as the screen or
    // the main window's area lets it be.
    void colonne(forms::Form *f, const QString &quando)
    {
        QWidget *esterna = f->isWindow() ? static_cast<QWidget *>(f) : f->parentWidget();
        int spazio = schermo_.width() - forms::CorniceFinestra(*f).left() - forms::CorniceFinestra(*f).right();
        if (auto *sw = qobject_cast<QMdiSubWindow *>(esterna); sw && sw->mdiArea())
            spazio = sw->mdiArea()->viewport()->width();
        for (QAbstractItemView *v : f->findChildren<QAbstractItemView *>()) {
            if (!v->isVisible() || !v->horizontalScrollBar()->isVisible() || esterna->width() >= spazio)
                continue;
            problema(f, quando, QStringLiteral("%1 scrolls through its columns in a window %2 px wide, with room for %3")
                                    .arg(nomeDi(v)).arg(esterna->width()).arg(spazio));
        }
    }

    void controlli(forms::Form *f, const QString &quando)
    {
        lettere(f, quando);
        for (QWidget *w : controlliVisibili(f)) {
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                campo(f, quando, e, e, e->inputMask().isEmpty() ? forms::MaxLength(*e) : int(e->displayText().size()),
                      !e->inputMask().isEmpty());
                valore(f, quando, e, e);
            } else if (auto *b = qobject_cast<BoxNumerico *>(w)) {
                // Its largest amount: as many digits as its length, or as
                // the length the amount boxes are placed with.
                const int cifre = b->MaxLength() > 0 ? b->MaxLength() : qobject_cast<QuantitaBox *>(b) ? 14 : 15;
                campo(f, quando, b, b->txtValuta(), cifre, true);
                valore(f, quando, b, b->txtValuta());
            } else if (auto *b = qobject_cast<QStatusBar *>(w)) {
                if (b->height() < b->fontMetrics().height())
                    problema(f, quando, QStringLiteral("%1 is squashed to %2 px").arg(nomeDi(b)).arg(b->height()));
            } else if (auto *c = qobject_cast<QComboBox *>(w))
                combo(f, quando, c);
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                pulsante(f, quando, b);
            else if (auto *l = qobject_cast<QLabel *>(w))
                etichetta(f, quando, l);
            else if (auto *v = qobject_cast<QAbstractItemView *>(w))
                vista(f, quando, v);
            else if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
                raggiungibile(f, quando, w);
        }
    }

private:
    // Every access letter the window shows marks one control: a button, the
    // field of a label, a frame or a tab; Alt and a letter marked twice would
    // reach the first control, then the other at the next press.
    void lettere(forms::Form *f, const QString &quando)
    {
        QMap<QString, QStringList> marcati;
        const auto segna = [&](const QString &testo, const QString &nome) {
            const QKeySequence lettera = QKeySequence::mnemonic(testo);
            if (!lettera.isEmpty())
                marcati[lettera.toString()] << nome;
        };
        for (QWidget *w : f->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(f))
                continue;
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                segna(b->text(), nomeDi(w));
            else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
                segna(l->text(), nomeDi(w));
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                segna(g->title(), nomeDi(w));
            else if (auto *t = qobject_cast<QTabBar *>(w))
                for (int i = 0; i < t->count(); ++i)
                    segna(t->tabText(i), nomeDi(w) + QStringLiteral(" tab ") + QString::number(i));
        }
        for (auto i = marcati.cbegin(); i != marcati.cend(); ++i)
            if (i.value().size() > 1)
                problema(f, quando, QStringLiteral("%1 marks %2").arg(i.key(), i.value().join(QStringLiteral(" and "))));
    }

    void problema(forms::Form *f, const QString &quando, const QString &cosa)
    {
        const QString p = f->objectName() + QStringLiteral(": ") + cosa;
        for (const QString &q : std::as_const(problemi_))
            if (q.startsWith(p + QStringLiteral(" [")))
                return;
        problemi_ << p + QStringLiteral(" [") + quando + QLatin1Char(']');
    }

    void raggiungibile(forms::Form *f, const QString &quando, QWidget *w)
    {
        if (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
            return;
        portaInVista(w);
        if (!inVista(w, schermo_))
            problema(f, quando, nomeDi(w) + QStringLiteral(" cannot be brought into view"));
    }

    // A field, enabled or only showing, as wide as its longest text.
    void campo(forms::Form *f, const QString &quando, QWidget *w, QLineEdit *e, int lunghezza, bool cifre)
    {
        if (w->isEnabled() && !e->isReadOnly())
            raggiungibile(f, quando, w);
        const int n = qMin(lunghezza, kCaratteriMassimi);
        if (n <= 0)
            return;
        const QFontMetrics fm = e->fontMetrics();
        // Digits, or as many of the font's average small letters.
        const int voluto = fm.horizontalAdvance(QString(n, QLatin1Char(cifre ? '0' : 'x')));
        if (spazioTesto(e) < voluto)
            problema(f, quando, QStringLiteral("%1 is %2 px wide for its %3 characters (%4 px)")
                                    .arg(nomeDi(w)).arg(spazioTesto(e)).arg(n).arg(voluto));
    }

    // The value a field shows, whole (up to its first kCaratteriMassimi characters).
    void valore(forms::Form *f, const QString &quando, QWidget *w, QLineEdit *e)
    {
        const QString testo = e->displayText().trimmed().left(kCaratteriMassimi);
        if (testo.isEmpty() || !e->inputMask().isEmpty())
            return;
        const int voluto = e->fontMetrics().horizontalAdvance(testo);
        if (spazioTesto(e) < voluto)
            problema(f, quando, QStringLiteral("%1 shows \"%2\" in %3 px (%4 px)").arg(nomeDi(w), testo).arg(spazioTesto(e)).arg(voluto));
    }

    void combo(forms::Form *f, const QString &quando, QComboBox *c)
    {
        raggiungibile(f, quando, c);
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        const int spazio = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
        for (int i = 0; i < c->count(); ++i)
            if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > spazio) {
                problema(f, quando, QStringLiteral("%1 cuts its item \"%2\"").arg(nomeDi(c), c->itemText(i)));
                return;
            }
    }

    void pulsante(forms::Form *f, const QString &quando, QAbstractButton *b)
    {
        raggiungibile(f, quando, b);
        const QString testo = senzaAcceleratore(b->text());
        if (testo.isEmpty())
            return;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        QStyle::SubElement contenuto = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox *>(b))
            contenuto = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton *>(b))
            contenuto = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton *>(b))
            return;
        const QRect r = b->style()->subElementRect(contenuto, &o, b);
        if (r.width() < larghezzaRighe(b->fontMetrics(), testo) || r.height() < b->fontMetrics().height())
            problema(f, quando, QStringLiteral("%1 cuts its text \"%2\"").arg(nomeDi(b), testo));
    }

    void etichetta(forms::Form *f, const QString &quando, QLabel *l)
    {
        if (l->text().trimmed().isEmpty() || l->wordWrap())
            return;
        const QSize voluta = l->sizeHint();
        if (l->width() < voluta.width() || l->height() < l->fontMetrics().height())
            problema(f, quando, QStringLiteral("%1 cuts its text \"%2\" (%3x%4 px for %5x%6)")
                                    .arg(nomeDi(l), l->text())
                                    .arg(l->width())
                                    .arg(l->height())
                                    .arg(voluta.width())
                                    .arg(l->fontMetrics().height()));
    }

    void vista(forms::Form *f, const QString &quando, QAbstractItemView *v)
    {
        raggiungibile(f, quando, v);
        QHeaderView *h = nullptr;
        if (auto *t = qobject_cast<QTableView *>(v))
            h = t->horizontalHeader();
        else if (auto *t = qobject_cast<QTreeView *>(v))
            h = t->header();
        QAbstractItemModel *m = v->model();
        if (!m)
            return;
        const int margine = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int colonne = h ? m->columnCount() : 1;
        if (h && !h->isHidden()) {
            for (int c = 0; c < colonne; ++c) {
                const QString testo = m->headerData(c, Qt::Horizontal).toString();
                if (h->isSectionHidden(c) || testo.isEmpty())
                    continue;
                if (h->sectionSize(c) < larghezzaRighe(h->fontMetrics(), testo) + margine)
                    problema(f, quando, QStringLiteral("%1 cuts its heading \"%2\"").arg(nomeDi(v), testo));
            }
        }
        // The cells of a grid whose columns the user does not scroll through.
        if (h) {
            const int cella = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
            for (int r = 0; r < qMin(m->rowCount(), 50); ++r)
                for (int c = 0; c < colonne; ++c) {
                    const QString testo = m->index(r, c).data().toString();
                    if (h->isSectionHidden(c) || testo.isEmpty())
                        continue;
                    QFont font = v->font();
                    if (const QVariant fv = m->index(r, c).data(Qt::FontRole); fv.isValid())
                        font = fv.value<QFont>();
                    int rientro = 0;
                    if (auto *t = qobject_cast<QTreeView *>(v); t && c == 0)
                        rientro = t->indentation() * (t->rootIsDecorated() ? 1 : 0);
                    if (h->sectionSize(c) < QFontMetrics(font).horizontalAdvance(testo) + cella + rientro) {
                        problema(f, quando, QStringLiteral("%1 cuts its cell \"%2\"").arg(nomeDi(v), testo));
                        return;
                    }
                }
        }
        // Rows in view.
        const int righe = qMin(m->rowCount(), kRigheVisibili);
        if (righe > 0) {
            const int altezzaRiga = v->sizeHintForRow(0);
            if (altezzaRiga > 0 && v->viewport()->height() < righe * altezzaRiga)
                problema(f, quando, QStringLiteral("%1 shows %2 px of its rows (%3 px for %4)")
                                        .arg(nomeDi(v)).arg(v->viewport()->height()).arg(righe * altezzaRiga).arg(righe));
        }
    }

    QStringList &problemi_;
    QRect schermo_;
};

// What a window holds: the text of each field and the lines of each list
// and grid, by the control's name. A cell's editor open in a grid is no
// part of it until the cell takes its text.
QStringList contenuto(const QWidget *finestra)
{
    QStringList r;
    for (const QWidget *w : finestra->findChildren<QWidget *>()) {
        bool inEditor = false;
        for (const QWidget *p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
            inEditor = inEditor || qobject_cast<const QAbstractItemView *>(p);
        if (inEditor)
            continue;
        const QString nome = nomeDi(w) + u": "_s;
        if (auto *e = qobject_cast<const QLineEdit *>(w)) {
            r << nome + e->text();
        } else if (auto *t = qobject_cast<const QPlainTextEdit *>(w)) {
            r << nome + t->toPlainText();
        } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
            r << nome + c->currentText();
        } else if (auto *v = qobject_cast<const QAbstractItemView *>(w); v && v->model()) {
            const QAbstractItemModel *m = v->model();
            for (int riga = 0; riga < m->rowCount(); ++riga) {
                QStringList celle;
                for (int colonna = 0; colonna < m->columnCount(); ++colonna)
                    celle << m->index(riga, colonna).data().toString();
                r << nome + celle.join(u'|');
            }
        }
    }
    return r;
}

// The child windows whose exit button is their cancel button, as they are
// designed: the company registry and parameters, the statement of account.
constexpr const char *kEscEsce[] = {"frmAzienda", "frmParAzienda", "frmEstrattoConto"};

// A cell of the grid being edited: its editor has the focus.
bool inModifica(const QAbstractItemView *griglia)
{
    const QWidget *w = QApplication::focusWidget();
    return w && w != griglia && griglia->isAncestorOf(w);
}

// A control the clerk types into.
QWidget *casellaDiTesto(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->isReadOnly())
        return e;
    if (auto *t = qobject_cast<QPlainTextEdit *>(w); t && !t->isReadOnly())
        return t;
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable())
        return c->lineEdit();
    return nullptr;
}

// The first field of a window as it opens: the one that has the focus, else
// the next one Tab reaches; nullptr when the window has none.
QWidget *primoCampo(forms::Form *f)
{
    QWidget *inizio = QApplication::focusWidget();
    if (!inizio || !f->isAncestorOf(inizio))
        inizio = f;
    QWidget *w = inizio;
    do {
        if (QWidget *campo = casellaDiTesto(w); campo && f->isAncestorOf(campo) && campo->isVisible() && campo->isEnabled())
            return campo;
        w = w->nextInFocusChain();
    } while (w && w != inizio);
    return nullptr;
}

// Every question answered as the clerk who keeps his work answers it:
// "No", or "Annulla" where the question offers it; once he gives the work up
// (`lascia`), "No" wherever it is offered.
class RispostaCheTiene : public forms::ScriptedPrompter {
public:
    bool lascia = false;
    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        ScriptedPrompter::msgBox(prompt, style, title);
        if (lascia && ((style & 7) == forms::vbYesNo || (style & 7) == forms::vbYesNoCancel))
            return forms::vbNo;
        switch (style & 7) {
        case forms::vbYesNo: return forms::vbNo;
        case forms::vbYesNoCancel:
        case forms::vbOKCancel:
        case forms::vbRetryCancel: return forms::vbCancel;
        default: return forms::vbOK;
        }
    }
};

} // namespace controllo_finestre

using namespace controllo_finestre;

class FinestreSulloSchermo : public ShellTest {
protected:
    FinestreSulloSchermo()
    {
        printing::Inizializza();
        registries::Inizializza();
        articles::Inizializza();
        documents::Inizializza();
        salesruns::Inizializza();
        maturities::Inizializza();
        warehouse::Inizializza();
        bom::Inizializza();
        apriDemo();
        FunzioniComuni::CaricaParametriAzienda();
        FunzioniComuni::NomiArchiviTemporanei();
    }
    ~FinestreSulloSchermo() override
    {
        chiudiTutte();
        delete principale;
    }

    // The main window on the screen `indice`, maximised as the window system
    // leaves it (its frame fills the screen), active; the screen.
    QScreen *apriPrincipale(int indice)
    {
        QScreen *schermo = QGuiApplication::primaryScreen();
        for (QScreen *s : QGuiApplication::screens())
            if (s->name() == QLatin1String(kSchermi[indice].nome))
                schermo = s;
        principale = new frmKestro;
        principale->setScreen(schermo);
        principale->setGeometry(schermo->availableGeometry().marginsRemoved(forms::CorniceFinestra(*principale)));
        principale->show();
        principale->activateWindow();
        QApplication::processEvents();
        return schermo;
    }

    // Opens every window on the screen `indice` and lists what is wrong with it.
    QStringList esaminaTutte(int indice)
    {
        EXPECT_EQ(QGuiApplication::screens().size(), qsizetype(std::size(kSchermi))) << "the screens were not laid before the application started";
        QScreen *schermo = apriPrincipale(indice);
        QStringList problemi;
        Esame esame(problemi, schermo->availableGeometry());
        salvaDocumenti();
        problemi << percorri([&](forms::Form *f, const QString &come) { esamina(esame, f, come); });
        differite(esame);
        sovrapposte(esame);
        return problemi;
    }

    // A window looked at by a walk (percorri), closed as the look ends: nothing
    // saved, and a dialog closed, as a window another opens on the way.
    static auto chiusaDopo(forms::Form *f)
    {
        return qScopeGuard([finestra = QPointer<forms::Form>(f)] {
            if (!finestra)
                return;
            if (auto *r = dynamic_cast<forms::Registrabile *>(finestra.data()))
                r->setModificato(false);
            if (finestra->isModal())
                finestra->Unload();
        });
    }

    // Every window the program registers, opened as the clerk opens it: from
    // each menu item, then by name the windows no item opens, then the login.
    // `visita` sees each as it opens (`come`: the menu item, "<name> by name"
    // or "login"), and may close it. What is wrong with the walk itself is
    // listed.
    QStringList percorri(const std::function<void(forms::Form *, const QString &)> &visita)
    {
        QStringList problemi;
        QSet<QString> aperte;
        const auto vedi = [&](forms::Form *f, const QString &come) {
            aperte.insert(f->objectName());
            visita(f, come == QLatin1String("by name") ? f->objectName() + QLatin1Char(' ') + come : come);
        };
        const QStringList registrate = forms::FinestreRegistrate();
        // The menu's items, as the clerk chooses them.
        for (QAction *voce : vociDelMenu(principale->menuBar()->actions())) {
            const QString come = QStringLiteral("menu ") + voce->objectName();
            for (const QString &nome : registrate)
                forms::QuandoModale(nome, [&, come](forms::Form *f) { vedi(f, come); });
            const QList<forms::Form *> prima = forms::Forms();
            voce->trigger();
            forms::AnnullaQuandoModale();
            for (forms::Form *f : forms::Forms())
                if (!prima.contains(f) && f->isVisible())
                    vedi(f, come);
            chiudiTutte();
            // Closed, the window leaves no hint of its fields in the status bar.
            if (const QString stato = principale->Pannello(1).trimmed(); !stato.isEmpty() && !stato.startsWith(QStringLiteral("Pronto")))
                problemi << come + QStringLiteral(": the status bar keeps \"%1\" once the window is closed").arg(stato);
        }
        // The windows that other windows open, by name.
        for (const QString &nome : registrate) {
            if (aperte.contains(nome))
                continue;
            forms::Form *f = forms::CreaFinestra(nome);
            if (!f)
                continue;
            if (std::any_of(std::begin(kAccanto), std::end(kAccanto), [&](const char *a) { return nome == QLatin1String(a); })) {
                f->Load();
                f->show();
                QPointer<forms::Form> accanto(f);
                vedi(f, QStringLiteral("by name"));
                // Kept for the next document when no document window closes it.
                if (accanto && forms::Forms().contains(accanto))
                    delete accanto;
            } else {
                forms::QuandoModale(nome, [&](forms::Form *d) { vedi(d, QStringLiteral("by name")); });
                f->ShowModal();
                forms::AnnullaQuandoModale();
            }
            chiudiTutte();
        }
        for (const QString &nome : registrate)
            if (!aperte.contains(nome))
                problemi << nome + QStringLiteral(": did not open");
        // The login, which the program shows before its main window's commands.
        forms::QuandoModale(QStringLiteral("frmAccesso"), [&](forms::Form *f) { vedi(f, QStringLiteral("login")); });
        (new frmAccesso)->ShowModal();
        forms::AnnullaQuandoModale();
        chiudiTutte();
        return problemi;
    }

    // The windows that show long texts, each with a record or a search result
    // loaded and the longest values it takes, on the screen `indice`: a zone
    // with its whole description and notes, an invoice of a natural person
    // with his tax code, the bank archive's filter and search with their
    // hint and result, the customer bank with the line found, a presentation
    // list planned and the bills it offers, the order situation and the
    // maturities ledger of the longest company name. Their sizes are written
    // to `misure`.
    QStringList esaminaValoriLunghi(int indice, QStringList &misure)
    {
        QScreen *schermo = apriPrincipale(indice);
        QStringList problemi;
        Esame esame(problemi, schermo->availableGeometry());
        const auto misura = [&misure](forms::Form *f, const QString &come) {
            misure << QStringLiteral("%1 %2: %3x%4").arg(f->objectName(), come).arg(f->width()).arg(f->height());
        };
        const auto esaminaQui = [&](forms::Form *f, const QString &come) {
            // A window widened for its grid's columns lays the grid out again
            // at the turns after its widening (its frames' limits follow the
            // new width): the window as it settles.
            for (int turno = 0; turno < 4; ++turno)
                QApplication::processEvents();
            fotografa(f, come, "lunghi");
            misura(f, come);
            esame.controlli(f, come);
            esame.cornice(f, come);
            esame.colonne(f, come);
        };
        const auto tab = [](QWidget *w) {
            QTest::keyClick(w, Qt::Key_Tab);
            QApplication::processEvents();
        };
        const auto scrivi = [](QLineEdit *e, const QString &t) {
            e->setFocus(Qt::TabFocusReason);
            e->selectAll();
            QTest::keyClicks(e, t);
        };
        // A window the menu opens modally, `mentre` run while it is shown.
        const auto modale = [this](const char *voce, const char *finestra, const std::function<void(forms::Form *)> &mentre) {
            forms::QuandoModale(QLatin1String(finestra), [mentre](forms::Form *f) {
                mentre(f);
                if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                    r->setModificato(false);
                f->Unload();
            });
            principale->Voce(QLatin1String(voce))->trigger();
            forms::AnnullaQuandoModale();
            chiudiTutte();
        };

        // The zone of the longest description and notes.
        modale("mnuZoneSottozone", "frmZoneSottozone", [&](forms::Form *f) {
            auto *codice = f->findChild<QLineEdit *>(QStringLiteral("txtCodiceZona"));
            scrivi(codice, QStringLiteral("ZZ"));
            tab(codice);
            esaminaQui(f, QStringLiteral("zone ZZ"));
            // The notes whole, all fifty characters of them.
            for (const char *nome : {"txtNote1", "txtNote2"}) {
                auto *nota = f->findChild<QLineEdit *>(QLatin1String(nome));
                if (nota->text().size() != 50)
                    problemi << QStringLiteral("frmZoneSottozone: zone ZZ not loaded");
                else if (spazioTesto(nota) < nota->fontMetrics().horizontalAdvance(nota->text()))
                    problemi << QStringLiteral("frmZoneSottozone: %1 shows its 50 characters in %2 px").arg(QLatin1String(nome)).arg(spazioTesto(nota));
            }
        });

        // An invoice of Paolo Gatti, his tax code in the header.
        {
            principale->Voce(QStringLiteral("mnuFatture"))->trigger();
            QApplication::processEvents();
            auto *f = dynamic_cast<frmDocumentiVendita *>(forms::TrovaForm(QStringLiteral("frmDocumentiVendita")));
            if (f) {
                f->txtSerie->setFocus(Qt::TabFocusReason);
                tab(f->txtSerie);
                tab(f->txtNumeroDoc);
                scrivi(f->txtCodiceCliente, QStringLiteral("3"));
                tab(f->txtCodiceCliente);
                esaminaQui(f, QStringLiteral("invoice of 000003"));
                if (f->txtCF->text() != QLatin1String("GTTPLA61C22B157O"))
                    problemi << QStringLiteral("frmDocumentiVendita: the tax code reads \"%1\"").arg(f->txtCF->text());
            } else {
                problemi << QStringLiteral("frmDocumentiVendita: did not open");
            }
            chiudiTutte();
        }

        // The bank archive from the customer banks: the filter with its hint,
        // the search with the banks of Parma, the line found.
        modale("mnuBancheClienti", "frmBancheClienti", [&](forms::Form *f) {
            auto *banca = f->findChild<QLineEdit *>(QStringLiteral("txtCodiceBanca"));
            scrivi(banca, QStringLiteral("6230"));
            forms::QuandoModale(QStringLiteral("frmFiltroFiliax"), [&](forms::Form *filtro) {
                auto *codice = filtro->findChild<QLineEdit *>(QStringLiteral("txtCodice"));
                scrivi(codice, QStringLiteral("06230"));
                esaminaQui(filtro, QStringLiteral("filter, bank code"));
                auto *citta = filtro->findChild<QLineEdit *>(QStringLiteral("txtCittà"));
                scrivi(citta, QStringLiteral("PARMA"));
                esaminaQui(filtro, QStringLiteral("filter, city"));
                QTest::mouseClick(filtro->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
            });
            forms::QuandoModale(QStringLiteral("frmFiliax"), [&](forms::Form *ricerca) {
                esaminaQui(ricerca, QStringLiteral("search of Parma"));
                QTest::mouseClick(ricerca->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
            });
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("cmdArchivioBanche")), Qt::LeftButton);
            forms::AnnullaQuandoModale();
            esaminaQui(f, QStringLiteral("bank found"));
        });

        // A presentation list planned on the company bank of the longest
        // name, a maximum for each kind of bill with free bills; then the
        // bills of the list to choose from.
        modale("mnuDistintaEffetti", "frmDistintaEffetti", [&](forms::Form *f) {
            const auto campo = [f](const char *nome) { return f->findChild<QLineEdit *>(QLatin1String(nome)); };
            scrivi(campo("txtCodiceBanca"), QStringLiteral("02008"));
            tab(campo("txtCodiceBanca"));
            scrivi(campo("txtCodiceAgenzia"), QStringLiteral("01600"));
            tab(campo("txtCodiceAgenzia"));
            for (const auto &[massimo, data] : {std::pair{"txtMaxRicevute", "txtDataRicevute"}, std::pair{"txtMaxTratte", "txtDataTratte"}}) {
                f->findChild<BoxNumerico *>(QLatin1String(massimo))->setText(QStringLiteral("1.234.567,89"));
                campo(data)->setText(QStringLiteral("31/12/2099"));
            }
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("cmdIns")), Qt::LeftButton);
            if (f->findChild<QListWidget *>(QStringLiteral("lstBanche"))->count() != 1)
                problemi << QStringLiteral("frmDistintaEffetti: the list was not planned");
            esaminaQui(f, QStringLiteral("list planned"));
            forms::QuandoModale(QStringLiteral("frmSelezioneEffetti"), [&](forms::Form *selezione) {
                esaminaQui(selezione, QStringLiteral("bills of the list planned"));
                if (!selezione->findChild<QLineEdit *>(QStringLiteral("txtDescrizioneBanca"))->text().startsWith(QStringLiteral("UniCredit")))
                    problemi << QStringLiteral("frmSelezioneEffetti: the planned list's bank is not shown");
                selezione->Unload();
            });
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
            forms::AnnullaQuandoModale();
        });

        // The orders of the supplier of the longest name.
        {
            principale->Voce(QStringLiteral("mnuSituazioneOrdImp"))->trigger();
            QApplication::processEvents();
            if (forms::Form *f = forms::TrovaForm(QStringLiteral("frmSituazioneOrdImp"))) {
                auto *tipo = f->findChild<QComboBox *>(QStringLiteral("cmbTipo"));
                tipo->setCurrentIndex(2);
                emit tipo->activated(2);
                scrivi(f->findChild<QLineEdit *>(QStringLiteral("txtCodice")), QStringLiteral("000005"));
                QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
                esaminaQui(f, QStringLiteral("orders of 000005"));
                principale->Voce(QStringLiteral("mnuSituazioneOrdImp"))->trigger();
                QApplication::processEvents();
                QApplication::processEvents();
                for (forms::Form *g : forms::Forms())
                    if (g != f && g->objectName() == QLatin1String("frmSituazioneOrdImp")) {
                        scrivi(g->findChild<QLineEdit *>(QStringLiteral("txtCodice")), QStringLiteral("TA08NY"));
                        QTest::mouseClick(g->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
                        esaminaQui(g, QStringLiteral("orders of TA08NY"));
                    }
            } else {
                problemi << QStringLiteral("frmSituazioneOrdImp: did not open");
            }
            chiudiTutte();
        }

        // The maturities ledger, its rows of every counterparty.
        {
            principale->Voce(QStringLiteral("mnuScadenzario"))->trigger();
            QApplication::processEvents();
            if (forms::Form *f = forms::TrovaForm(QStringLiteral("frmGestioneScadenze")))
                esaminaQui(f, QStringLiteral("maturities"));
            else
                problemi << QStringLiteral("frmGestioneScadenze: did not open");
            chiudiTutte();
        }
        delete principale;
        principale = nullptr;
        return problemi;
    }

    // The longest values the windows above show.
    static void valoriLunghi()
    {
        auto &db = FunzioniComuni::Contesto().DbAzienda;
        db.Execute(QStringLiteral("INSERT INTO [Zone Sottozone] ([Codice Zona], [Codice SottoZona], [Descrizione], [Note 1], [Note 2], "
                                  "[Libero 1], [Libero 2]) VALUES ('ZZ', '', 'Lombardia orientale Valtellina', "
                                  "'Consegne martedi e giovedi, mai oltre le ore 16,00', "
                                  "'Giro con il furgone grande: avvisare il magazzino!', 'W', 'M')"));
        // Supplier orders of the longest name, one row for each evasion state.
        for (int riga = 0; riga < 2; ++riga)
            db.Execute(QStringLiteral("INSERT INTO [Movimenti Magazzino] ([Numero Movimento], [Numero Riga], [Numero], [Serie], "
                                      "[Tipo documento], [Causale Magazzino], [Codice Articolo], [Descrizione Articolo], "
                                      "[Unita Misura], [Moltiplicatore], [Quantità], [Quantità Evasa], [Importo], [Codice Iva], "
                                      "[Tipo cli/for], [Codice Cliente], [Data Documento], [Data Evasione]) VALUES (990001, %1, 8, 'B', "
                                      "'O', '005', 'TA08NY', 'Tassello nylon 8 mm', 'CF', 1, 1234567.5, %2, 12345678.9, '022', "
                                      "'F', '000005', #02/28/2025#, #03/31/2025#)")
                           .arg(riga)
                           .arg(riga ? QStringLiteral("0") : QStringLiteral("1234567.5")));
    }

    frmKestro *principale = nullptr;

protected:
    static QList<QAction *> vociDelMenu(const QList<QAction *> &azioni)
    {
        QList<QAction *> r;
        for (QAction *a : azioni) {
            if (a->menu()) {
                r << vociDelMenu(a->menu()->actions());
                continue;
            }
            const QString nome = a->objectName();
            if (a->isSeparator() || !a->isEnabled() || nome.isEmpty()
                || std::any_of(std::begin(kComandi), std::end(kComandi), [&](const char *c) { return nome == QLatin1String(c); }))
                continue;
            r << a;
        }
        return r;
    }

    // A window of its own drawn with the frame the check counts: a title bar
    // with its caption and thin borders.
    static QPixmap conCornice(QWidget *w)
    {
        const QMargins m = forms::CorniceFinestra(*w);
        QPixmap foto(w->size().grownBy(m));
        foto.fill(QColor(60, 90, 140));
        QPainter p(&foto);
        p.setPen(Qt::white);
        p.drawText(QRect(m.left() + 8, 0, foto.width() - m.left() - 16, m.top()), Qt::AlignVCenter, w->windowTitle());
        p.drawPixmap(m.left(), m.top(), w->grab());
        return foto;
    }

    // With KN_SCHERMATE naming a folder, the picture of what the clerk sees:
    // the screen with the main window and, in its place, the window of its own.
    void fotografa(forms::Form *f, const QString &come, const char *fase)
    {
        const QString cartella = qEnvironmentVariable("KN_SCHERMATE");
        if (cartella.isEmpty())
            return;
        const QRect schermo = principale->screen()->geometry();
        QPixmap foto(schermo.size());
        foto.fill(Qt::black);
        QPainter p(&foto);
        // The main window was given its inside, a window moved its frame's corner.
        const QMargins m = forms::CorniceFinestra(*principale);
        p.drawPixmap(principale->geometry().topLeft() - QPoint(m.left(), m.top()) - schermo.topLeft(), conCornice(principale));
        if (f->isWindow()) {
            const QMargins mf = forms::CorniceFinestra(*f);
            p.drawPixmap(f->geometry().topLeft() - QPoint(mf.left(), mf.top()) - schermo.topLeft(), conCornice(f));
        }
        p.end();
        foto.save(QStringLiteral("%1/%2-%3-%4.png")
                      .arg(cartella, principale->screen()->name(), QString(come).remove(QStringLiteral("menu ")))
                      .arg(QLatin1String(fase)));
    }

    // A sales document's first row with an amount called into the row
    // fields, as the clerk does to change it (a double click).
    static void richiamaRiga(forms::Form *f)
    {
        auto *righe = f->findChild<QListWidget *>(QStringLiteral("lstRigheDoc"));
        for (int i = 0; righe && i < righe->count(); ++i)
            if (!documents::RigaDocumento::Campo(righe->item(i)->text(), documents::Colonna::Importo).trimmed().isEmpty()) {
                righe->setCurrentRow(i);
                QTest::mouseDClick(righe->viewport(), Qt::LeftButton, {}, righe->visualItemRect(righe->item(i)).center());
                QApplication::processEvents();
                return;
            }
    }

    // A window as it opens, then with a record where it has a key; closed afterwards.
    void esamina(Esame &esame, forms::Form *f, const QString &come)
    {
        QApplication::processEvents();
        QApplication::processEvents();
        fotografa(f, come, "1");
        esame.fuoco(f, come + QStringLiteral(", opening"));
        esame.cornice(f, come + QStringLiteral(", opening"));
        auto *successivo = f->findChild<QPushButton *>(QStringLiteral("cmdSuc"));
        if (successivo && successivo->isVisibleTo(f) && successivo->isEnabled()) {
            // Clicked: the button takes the focus first (the field left may refuse it).
            successivo->setFocus(Qt::MouseFocusReason);
            successivo->click();
            QApplication::processEvents();
            richiamaRiga(f);
            fotografa(f, come, "2");
            esame.controlli(f, come + QStringLiteral(", with a record"));
            esame.cornice(f, come + QStringLiteral(", with a record"));
        } else {
            esame.controlli(f, come + QStringLiteral(", opening"));
        }
        if (auto *r = dynamic_cast<forms::Registrabile *>(f))
            r->setModificato(false);
        if (f->isModal())
            f->Unload();
    }

    // No resize strip under a dialog's buttons: a window of its own shown
    // modally keeps its size (the window manager draws a resize border and
    // grips only around a window it may resize), unless it is sizable by its
    // design (it says so, or scrolls its fields in a panel); no size grip of
    // Qt's own in any window.
    static void bordo(QStringList &problemi, QStringList &tasti, forms::Form *f, const QString &come)
    {
        QApplication::processEvents();
        const auto problema = [&](const QString &cosa) { problemi << f->objectName() + u" ("_s + come + u"): "_s + cosa; };
        for (const QSizeGrip *g : f->findChildren<QSizeGrip *>())
            if (g->isVisibleTo(f))
                problema(u"shows a size grip in "_s + nomeDi(g->parentWidget()));
        if (!f->isWindow())
            return;
        const bool fissa = forms::DimensioneFissa(*f) && f->minimumSize() == f->maximumSize() && f->size() == f->minimumSize();
        const bool ridimensionabile = f->Ridimensionabile || f->findChild<QScrollArea *>() || !f->isModal();
        tasti << QStringLiteral("%1 (%2): %3x%4 %5").arg(f->objectName(), come).arg(f->width()).arg(f->height())
                     .arg(fissa ? u"fixed"_s : u"sizable"_s);
        if (!fissa && !ridimensionabile)
            problema(QStringLiteral("a dialog the window manager may resize (%1x%2 to %3x%4): a resize strip under its buttons")
                         .arg(f->minimumWidth()).arg(f->minimumHeight()).arg(f->maximumWidth()).arg(f->maximumHeight()));
        if (fissa && (f->windowFlags() & Qt::WindowMinMaxButtonsHint))
            problema(u"a dialog of fixed size with a minimise or maximise button"_s);
    }

    // Enter and Escape in a window as it opens. In a dialog (a window of its
    // own) Enter presses the default button, or the button that has the
    // focus (pressed, not run here: its click is held back); a field that
    // keeps Enter for itself, or refuses to be left, is told. Escape closes a
    // dialog as its exit button does, and a child window of the main window
    // only when the window names its exit button its cancel button; a
    // registry window's Escape is its "Cancella" (it asks to delete the
    // record shown) and is not pressed here. The window is closed afterwards.
    // `tasti` gets one line a window: what it has and what the keys did.
    void tasti(QStringList &problemi, QStringList &tasti, forms::Form *f, const QString &come)
    {
        QApplication::processEvents();
        QApplication::processEvents();
        const QPointer<forms::Form> finestra(f);
        const auto inFuoco = [f]() -> QWidget * {
            QWidget *w = QApplication::focusWidget();
            return w && f->isAncestorOf(w) ? w : f;
        };
        const auto nome = [](const QWidget *w) { return w ? nomeDi(w) : QStringLiteral("-"); };
        const QString fuoco = nome(inFuoco());
        // Its exit buttons: "Esci", "Annulla", "Chiudi", by name or caption.
        QStringList uscite;
        for (QPushButton *b : f->findChildren<QPushButton *>()) {
            const QString testo = senzaAcceleratore(b->text()).trimmed();
            if (b->isVisibleTo(f)
                && (forms::PulsanteUscita(b) || QStringList{u"cmdEsci"_s, u"cmdAnnulla"_s, u"cmdChiudi"_s}.contains(b->objectName())
                    || QStringList{u"Esci"_s, u"Annulla"_s, u"Chiudi"_s}.contains(testo) || b->toolTip() == u"Esci"_s))
                uscite << nomeDi(b);
        }
        QPushButton *predefinito = f->PulsanteDefault();
        QPushButton *annulla = f->PulsanteCancel();
        QString riga = QStringLiteral("%1 (%2): focus %3, default %4, cancel %5, exit %6")
                           .arg(f->objectName(), come, fuoco, nome(predefinito), nome(annulla),
                                uscite.isEmpty() ? QStringLiteral("-") : uscite.join(u'/'));
        const QString nomeFinestra = f->objectName();
        const auto problema = [&](const QString &cosa) { problemi << nomeFinestra + u" ("_s + come + u"): "_s + cosa; };

        // Enter: the button it presses held back before its click.
        QPointer<QPushButton> premuto;
        QList<QPointer<QPushButton>> trattenuti;
        QList<QMetaObject::Connection> spie;
        for (QPushButton *b : f->findChildren<QPushButton *>())
            spie << QObject::connect(b, &QAbstractButton::pressed, b, [&premuto, &trattenuti, b] {
                if (!premuto)
                    premuto = b;
                trattenuti << b;
                b->blockSignals(true);
            });
        QWidget *primo = inFuoco();
        const bool suPulsante = qobject_cast<QPushButton *>(primo) != nullptr;
        QTest::keyClick(primo, Qt::Key_Return);
        QApplication::processEvents();
        for (const QMetaObject::Connection &c : std::as_const(spie))
            QObject::disconnect(c);
        for (const QPointer<QPushButton> &b : std::as_const(trattenuti))
            if (b)
                b->blockSignals(false);
        if (!finestra) {
            problema(u"Enter closed it"_s);
            tasti << riga;
            return;
        }
        riga += u", Enter "_s + (premuto ? nomeDi(premuto) : QStringLiteral("-"));
        // A child window's fields give Enter uses of their own (a row added,
        // the next field); a dialog's Enter is its default button's.
        auto *ok = f->findChild<QPushButton *>(u"cmdOk"_s);
        if (f->isWindow()) {
            if (premuto && premuto != predefinito && !(suPulsante && premuto == primo))
                problema(u"Enter pressed "_s + nomeDi(premuto) + u", not the default button"_s);
            else if (!premuto && predefinito && predefinito->isVisibleTo(f) && predefinito->isEnabled())
                problema(u"Enter in "_s + fuoco + u" pressed no button (the default is "_s + nomeDi(predefinito) + u')');
            else if (!predefinito && ok && ok->isVisibleTo(f))
                problema(u"has \"cmdOk\" but no default button"_s);
        }

        // Escape.
        if (annulla && annulla->objectName() == QLatin1String("cmdCancella")) {
            tasti << riga + u", Escape asks to delete"_s;
            if (!uscite.isEmpty())
                problema(u"Escape deletes, yet the window has an exit button"_s);
        } else {
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            const bool dialogo = f->isWindow();
            QTest::keyClick(inFuoco(), Qt::Key_Escape);
            QApplication::processEvents();
            const bool chiusa = !finestra || !forms::Forms().contains(finestra);
            tasti << riga + (chiusa ? u", Escape closes"_s : u", Escape leaves it open"_s);
            if (!chiusa && !uscite.isEmpty() && (dialogo || annulla))
                problema(u"Escape leaves it open; its exit button: "_s + uscite.join(u'/'));
            if (chiusa && !dialogo && !annulla)
                problema(u"Escape closes a child window that names no cancel button"_s);
        }
        if (finestra && forms::Forms().contains(finestra)) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(finestra.data()))
                r->setModificato(false);
            finestra->Unload();
        }
    }

    // Transport documents of two customers, two for each deferred run, and a
    // supplier order, saved as the window saves them, each with rows of
    // 213,75 and 60,00.
    void salvaDocumenti()
    {
        const QStringList righe = {RigaArticolo(QStringLiteral("VT0435TC"), 1, 213.75).Linea(),
                                   RigaArticolo(QStringLiteral("VT0550TC"), 2, 30).Linea()};
        const struct {
            const char *tipo, *causale, *controparte;
            int numero;
        } documenti[] = {{"DDT", "003", "000001", 1}, {"DDT", "003", "000002", 2}, {"DDT", "003", "000001", 3},
                         {"DDT", "003", "000002", 4}, {"ORDINE", "005", "000001", 1}};
        for (const auto &d : documenti) {
            auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(QStringLiteral("frmDocumentiVendita")));
            f->setProperty("DocVe", QLatin1String(d.tipo));
            f->Show();
            QApplication::processEvents();
            // The key typed: the window goes to data entry on a new document.
            f->txtSerie->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            f->txtSerie->selectAll();
            QTest::keyClick(f->txtSerie, Qt::Key_Delete);
            QTest::keyClick(f->txtSerie, Qt::Key_Tab);
            QApplication::processEvents();
            f->txtNumeroDoc->selectAll();
            QTest::keyClicks(f->txtNumeroDoc, QString::number(d.numero));
            QTest::keyClick(f->txtNumeroDoc, Qt::Key_Tab);
            QApplication::processEvents();
            f->txtDataDoc->setText(QStringLiteral("10/01/2025"));
            f->txtCodiceCausale->setText(QLatin1String(d.causale));
            f->RefreshCampiCollegatiAllaCausale();
            f->txtCodiceCliente->setText(QLatin1String(d.controparte));
            f->txtRagioneSociale->setText(QStringLiteral("Elettroforniture Lombarde S.p.A."));
            f->txtCodicePagamento->setText(QStringLiteral("007"));
            f->txtCodCausale->setText(QStringLiteral("01"));
            f->txtCodMezzo->setText(QStringLiteral("01"));
            if (f->txtDataDDT->isVisible())
                f->txtDataDDT->setText(QStringLiteral("28/02/2025"));
            f->setRigheDocumento(righe);
            f->Calcola_Tabella_Iva();
            f->Calcola_Totali_Doc();
            prompter.clear();
            EXPECT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record())
                << d.tipo << ' ' << d.numero << ": " << prompter.prompts().join(u'|').toStdString();
            f->setModificato(false);
            f->Unload();
            QApplication::processEvents();
        }
        prompter.clear();
    }

    // The deferred invoices of two runs of two transport documents each: the
    // invoice window shows the first with its row called, beside the list of
    // the invoices made.
    void differite(Esame &esame)
    {
        for (int giro = 1; giro <= 2; ++giro) {
            const QString come = QStringLiteral("deferred run %1").arg(giro);
            forms::QuandoModale(QStringLiteral("frmFatturaDifferita"), [giro](forms::Form *d) {
                auto *dialogo = static_cast<frmFatturaDifferita *>(d);
                dialogo->txtDaNumDDT->setText(QString::number(2 * giro - 1));
                dialogo->txtANumDDT->setText(QString::number(2 * giro));
                dialogo->txtDaDataDDT->setText(QStringLiteral("01/01/2025"));
                dialogo->optDefinitiva->setChecked(true);
                dialogo->cmdOk->click();
                if (dialogo->isLoaded())                 // the run refused: the dialog closes
                    dialogo->Unload();
            });
            const QList<forms::Form *> prima = forms::Forms();
            prompter.clear();
            principale->Voce(QStringLiteral("mnuFatturaDiff"))->trigger();
            forms::AnnullaQuandoModale();
            QApplication::processEvents();
            QApplication::processEvents();
            auto *fattura = dynamic_cast<frmDocumentiVendita *>(forms::TrovaForm(QStringLiteral("frmDocumentiVendita")));
            EXPECT_TRUE(fattura && fattura->txtNumeroDoc->text().toInt() > 0)
                << come.toStdString() << ": " << prompter.prompts().join(u'|').toStdString();
            for (forms::Form *f : forms::Forms()) {
                if (prima.contains(f) || !f->isVisible())
                    continue;
                if (f == fattura) {
                    // The clerk goes back to the invoice window, the list in front of it.
                    principale->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(principale)) << come.toStdString();
                }
                richiamaRiga(f);
                fotografa(f, come + QLatin1Char(' ') + f->objectName(), "1");
                esame.cornice(f, come);
                if (f == fattura)
                    righeInVista(fattura, come);
                esame.controlli(f, come);
            }
            chiudiTutte();
        }
    }

    // With the focus in a row's fields, the rows' frame shows whole: the
    // fields and the list under them, as tall as the rest of the window.
    static void righeInVista(frmDocumentiVendita *f, const QString &come)
    {
        auto *righe = f->findChild<QListWidget *>(QStringLiteral("lstRigheDoc"));
        auto *pannello = f->findChild<QScrollArea *>(QStringLiteral("vsSfondo"));
        const QRect vista(pannello->viewport()->mapToGlobal(QPoint(0, 0)), pannello->viewport()->size());
        const QRect lista(righe->mapToGlobal(QPoint(0, 0)), righe->size());
        const QRect campi(f->txtCodiceArticolo->mapToGlobal(QPoint(0, 0)), f->txtCodiceArticolo->size());
        EXPECT_TRUE(vista.contains(lista) && vista.contains(campi)) << come.toStdString();
        EXPECT_GE(lista.bottom() + 20, vista.bottom()) << come.toStdString() << ": the list ends above the window's bottom";
    }

    // A window opened over a maximised one opens maximised, covering it; then
    // windows opened one over the other leave the title bars above them whole;
    // one opened beside windows laid in columns opens whole.
    void sovrapposte(Esame &esame)
    {
        const auto apri = [this](const char *voce) {
            const QList<forms::Form *> prima = forms::Forms();
            principale->Voce(QLatin1String(voce))->trigger();
            QApplication::processEvents();
            QApplication::processEvents();
            for (forms::Form *f : forms::Forms())
                if (!prima.contains(f) && qobject_cast<QMdiSubWindow *>(f->parentWidget()))
                    return f;
            return static_cast<forms::Form *>(nullptr);
        };
        forms::Form *clienti = apri("mnuClienti");
        qobject_cast<QMdiSubWindow *>(clienti->parentWidget())->showMaximized();
        QApplication::processEvents();
        forms::Form *documento = apri("mnuNoteCredito");
        fotografa(documento, QStringLiteral("over a maximised window"), "1");
        EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(documento->parentWidget())->isMaximized());
        esame.cornice(documento, QStringLiteral("over a maximised window"));
        chiudiTutte();
        const char *voci[] = {"mnuDDT", "mnuScadenzario", "mnuNoteCredito", "mnuClienti"};
        for (const char *voce : voci) {
            forms::Form *f = apri(voce);
            fotografa(f, QStringLiteral("over others ") + QLatin1String(voce), "1");
            esame.cornice(f, QStringLiteral("over others"));
            esame.intera(f, QStringLiteral("over others"));
        }
        chiudiTutte();
        // Beside windows laid in columns, the next one opens whole.
        apri("mnuClienti");
        apri("mnuAgenti");
        principale->Voce(QStringLiteral("mnuDisponiV"))->trigger();
        QApplication::processEvents();
        forms::Form *scadenzario = apri("mnuScadenzario");
        fotografa(scadenzario, QStringLiteral("beside columns"), "1");
        esame.cornice(scadenzario, QStringLiteral("beside windows in columns"));
        esame.intera(scadenzario, QStringLiteral("beside windows in columns"));
        chiudiTutte();
    }

    void chiudiTutte()
    {
        for (int i = 0; i < 3; ++i) {
            for (forms::Form *f : forms::Forms()) {
                if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                    r->setModificato(false);
                f->Unload();
            }
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        prompter.clear();
        // The main window active again, as the window manager makes it when a dialog closes.
        if (principale) {
            principale->activateWindow();
            QApplication::processEvents();
        }
    }
};

TEST_F(FinestreSulloSchermo, A1366x768)
{
    const QStringList problemi = esaminaTutte(0);
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}

TEST_F(FinestreSulloSchermo, A1920x1080)
{
    const QStringList problemi = esaminaTutte(1);
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}
// On a 1024x768 screen the sales-document window of each type shows every
// button inside it; Tab through an invoice's header brings each field it
// reaches whole into view, sideways too; the key mode after a save shows the
// window from its start again.
TEST_F(FinestreSulloSchermo, TheDocumentWindowOnA1024x768Screen)
{
    const QRect area = apriPrincipale(2)->availableGeometry();
    const auto apriDocumento = [](const char *tipo) {
        auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(u"frmDocumentiVendita"_s));
        f->setProperty("DocVe", QLatin1String(tipo));
        f->Show();
        QApplication::processEvents();
        return f;
    };
    for (const char *tipo : {"FATTURA", "FATTURA DIFFERITA", "FATTURA ACCOMPAGNATORIA", "NOTA CREDITO", "DDT", "ORDINE", "IMPEGNO"}) {
        SCOPED_TRACE(tipo);
        frmDocumentiVendita *f = apriDocumento(tipo);
        EXPECT_TRUE(f->cmdImportaBC->isVisible());
        for (QPushButton *b : f->findChildren<QPushButton *>()) {
            if (b->isHidden())
                continue;
            portaInVista(b);
            EXPECT_TRUE(inVista(b, area)) << nomeDi(b) << " at " << globale(b).x() << '-' << globale(b).right();
        }
        chiudiTutte();
    }

    frmDocumentiVendita *f = apriDocumento("FATTURA");
    QScrollBar *lato = f->vsSfondo->horizontalScrollBar();
    const int vista = f->vsSfondo->viewport()->width();
    f->txtSerie->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(f->txtSerie, Qt::Key_Tab);
    QApplication::processEvents();
    QTest::keyClick(f->txtNumeroDoc, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->txtDataDoc);
    QWidget *righe = f->lstRigheDoc->parentWidget();
    QStringList visti;
    int scorrimento = 0;
    for (int i = 0; i < 80 && !righe->isAncestorOf(QApplication::focusWidget()); ++i) {
        QWidget *fuoco = QApplication::focusWidget();
        if (fuoco == f->txtCodiceCliente)
            QTest::keyClicks(fuoco, u"1"_s);
        QTest::keyClick(fuoco, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget *campo = QApplication::focusWidget();
        if (auto *box = qobject_cast<BoxNumerico *>(campo->parentWidget()))
            campo = box;
        if (righe->isAncestorOf(campo))
            break;
        visti << nomeDi(campo);
        scorrimento = qMax(scorrimento, lato->value());
        if (campo->width() <= vista)
            EXPECT_TRUE(inVista(campo, area)) << nomeDi(campo) << " at " << globale(campo).x() << ',' << globale(campo).y();
        else
            EXPECT_EQ(parteVisibile(campo, area).left(), globale(campo).left()) << nomeDi(campo);
    }
    EXPECT_TRUE(visti.contains(u"txtLocalità"_s)) << visti.join(u' ').toStdString();
    EXPECT_GT(scorrimento, 0) << "the header is wider than the view: some field needed the view scrolled";

    // The view left on the right of the header; the document saved.
    f->txtProvincia->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_GT(lato->value(), 0);
    const QString numero = f->txtNumeroDoc->text();
    f->setRigheDocumento({RigaArticolo(u"VT0435TC"_s, 1, 213.75).Linea()});
    f->Calcola_Tabella_Iva();
    f->Calcola_Totali_Doc();
    prompter.clear();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->txtSerie) << prompter.prompts().join(u'|').toStdString();
    dao::Recordset salvata = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT COUNT(*) FROM Fatture WHERE Numero = ?"_s, dao::dbOpenSnapshot, 0, {numero.toInt()});
    EXPECT_EQ(salvata.Fields(0).Value().toInt(), 1) << "invoice " << numero.toStdString() << " saved";
    salvata.Close();
    EXPECT_EQ(lato->value(), lato->minimum());
    EXPECT_EQ(f->vsSfondo->verticalScrollBar()->value(), f->vsSfondo->verticalScrollBar()->minimum());
    for (QWidget *w : std::initializer_list<QWidget *>{f->lblSerie, f->txtSerie, f->lblCausaleMag, f->txtCodiceCausale})
        EXPECT_TRUE(inVista(w, area)) << nomeDi(w);
}

// After a definitive deferred run ("Definitiva", Sì, OK to the count) the
// list of the invoices made stands in front of the invoice window and is the
// active window, whole on a 1366x768 screen: a tool window of the main
// window, in front of it (not one of its child windows, which the invoice
// window, nearly as wide as the screen, would cover).
TEST_F(FinestreSulloSchermo, TheDeferredRunsListStandsInFrontOfTheInvoiceWindow)
{
    QScreen *schermo = apriPrincipale(0);
    salvaDocumenti();
    forms::QuandoModale(u"frmFatturaDifferita"_s, [](forms::Form *d) {
        auto *dialogo = static_cast<frmFatturaDifferita *>(d);
        dialogo->txtDaNumDDT->setText(u"1"_s);
        dialogo->txtANumDDT->setText(u"1"_s);
        dialogo->txtDaDataDDT->setText(u"01/01/2025"_s);
        dialogo->optDefinitiva->setChecked(true);
        dialogo->cmdOk->click();
    });
    prompter.clear();
    principale->Voce(u"mnuFatturaDiff"_s)->trigger();
    forms::AnnullaQuandoModale();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.prompts().contains(u"Elaborazione completata con successo.\rGenerate n. 1 nuove fatture."_s))
        << prompter.prompts().join(u'|').toStdString();
    auto *fattura = dynamic_cast<frmDocumentiVendita *>(forms::TrovaForm(u"frmDocumentiVendita"_s));
    forms::Form *elenco = forms::TrovaForm(u"frmFattureGenerate"_s);
    ASSERT_TRUE(fattura && elenco);
    auto *righe = elenco->findChild<QListWidget *>(u"lstFattureGenerate"_s);
    ASSERT_EQ(righe->count(), 1);
    EXPECT_EQ(righe->item(0)->text().left(6).trimmed(), fattura->txtNumeroDoc->text());

    EXPECT_TRUE(elenco->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), elenco);
    EXPECT_TRUE(elenco->isWindow()) << "one of the main window's child windows, under the invoice window";
    EXPECT_EQ(elenco->windowType(), Qt::Tool);
    EXPECT_EQ(elenco->parentWidget(), principale);
    ASSERT_TRUE(elenco->windowHandle());
    EXPECT_EQ(elenco->windowHandle()->transientParent(), principale->windowHandle()) << "not kept in front of the main window";
    // Whole on the screen with its frame, at its top right corner, its lines whole.
    const QMargins m = forms::CorniceFinestra(*elenco);
    const QRect fuori(elenco->geometry().topLeft() - QPoint(m.left(), m.top()), elenco->size().grownBy(m));
    const QRect a = schermo->availableGeometry();
    EXPECT_TRUE(a.contains(fuori)) << fuori.x() << ',' << fuori.y() << ' ' << fuori.width() << 'x' << fuori.height();
    EXPECT_EQ(fuori.right(), a.right() - 20);
    EXPECT_EQ(fuori.top(), a.top() + 20);
    QStringList problemi;
    Esame esame(problemi, a);
    esame.controlli(elenco, u"after the run"_s);
    EXPECT_TRUE(problemi.isEmpty()) << problemi.join(u'\n').toStdString();

    // Closing the invoice window closes the list.
    fattura->setModificato(false);
    fattura->Unload();
    QApplication::processEvents();
    EXPECT_EQ(forms::TrovaForm(u"frmFattureGenerate"_s), nullptr);
}

// Every window the menus open, and those other windows open: a dialog
// without a resize strip under its buttons; Enter presses its default
// button, Escape closes it as its exit button does (a child window only when
// it names its exit button its cancel button; a registry window's
// Escape deletes, as its pattern says). What each window has and what the
// keys did is listed.
TEST_F(FinestreSulloSchermo, EveryWindowsBorderAndItsEnterAndEscape)
{
    ModFormattazioneCampi::ServerRicerca = std::make_unique<RicercaFinta>();
    apriPrincipale(0);
    salvaDocumenti();
    QStringList problemi, elenco;
    problemi << percorri([&](forms::Form *f, const QString &come) {
        // A window a key opens (a lookup, a question of its own) is closed;
        // a modal one's walk closes what it left when its opener returns.
        const bool modale = f->isModal();
        for (const QString &nome : forms::FinestreRegistrate())
            forms::QuandoModale(nome, [](forms::Form *altra) { altra->Unload(); });
        bordo(problemi, elenco, f, come);
        tasti(problemi, elenco, f, come);
        if (!modale)
            forms::AnnullaQuandoModale();
    });
    ModFormattazioneCampi::ServerRicerca.reset();
    std::cout << elenco.join(u'\n').toStdString() << std::endl;
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}

// On a 1024x768 screen every dialog of fixed size the program opens (from the
// menus, by name, the login) lies whole on it with its frame: its title bar
// and close box, every field and button.
TEST_F(FinestreSulloSchermo, EveryFixedDialogFitsA1024x768Screen)
{
    QScreen *schermo = apriPrincipale(2);
    ASSERT_EQ(schermo->size(), QSize(1024, 768));
    QStringList problemi, dialoghi;
    Esame esame(problemi, schermo->availableGeometry());
    problemi << percorri([&](forms::Form *f, const QString &come) {
        QApplication::processEvents();
        if (f->isWindow() && forms::DimensioneFissa(*f)) {
            dialoghi << QStringLiteral("%1 (%2): %3x%4").arg(f->objectName(), come).arg(f->width()).arg(f->height());
            esame.cornice(f, come);
        }
        if (f->isModal())
            f->Unload();
    });
    EXPECT_GE(dialoghi.size(), 50);
    std::cout << dialoghi.join(u'\n').toStdString() << std::endl;
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}

// Escape in every child window the menus open, with work in it: a key typed
// into its first field, and where the window lists work a line added to it
// as the clerk adds it and the next one begun. Escape keeps to the role the
// window and its controls give it: the window stays open with every field
// and line as they were (a grid's cell being edited goes back to its text),
// or it asks, and the answer that keeps the work ("No", "Annulla") keeps
// the window and the work. What each window did is listed.
TEST_F(FinestreSulloSchermo, EscapeInAChildWindowKeepsTheWorkTypedInIt)
{
    ModFormattazioneCampi::ServerRicerca = std::make_unique<RicercaFinta>();
    apriPrincipale(0);
    salvaDocumenti();
    const auto scrivi = [](QWidget *campo, const QString &testo) {
        clic(campo);
        QTest::keyClicks(QApplication::focusWidget(), testo);
        QApplication::processEvents();
    };
    const auto scriviETab = [&](QWidget *campo, const QString &testo) {
        scrivi(campo, testo);
        tab();
    };
    // The bill of materials to produce, with its quantity, inserted; the next
    // one begun.
    const auto produzione = [&](forms::Form *f) {
        auto *p = static_cast<bom::FinestraProduzione *>(f);
        scriviETab(p->txtCodiceArticolo, u"QE-MONO-01"_s);
        scrivi(p->txtQuantità->txtValuta(), u"5"_s);
        clic(p->cmdIns);
        EXPECT_EQ(p->lstRighi->count(), 1) << f->objectName();
        scrivi(p->txtCodiceArticolo, u"QE-"_s);
        return true;
    };
    const struct {
        const char *finestra;
        std::function<bool(forms::Form *)> aggiungi;   // false: the window takes no line as it opens
    } lavori[] = {
        {"frmCaricoProduzione", produzione},
        {"frmFabbisogno", produzione},
        // The supplier order's first row varied to 1, the second recalled and 2 typed.
        {"frmVarLotti",
         [&](forms::Form *f) {
             auto *v = static_cast<frmVarLotti *>(f);
             v->cmbTipo->setCurrentIndex(0);
             scrivi(v->txtNumeroDoc, u"1"_s);
             v->lstLotti->setFocus(Qt::TabFocusReason);
             QApplication::processEvents();
             EXPECT_EQ(v->lstLotti->count(), 2);
             if (v->lstLotti->count() != 2)
                 return false;
             const QString prima = v->lstLotti->item(0)->text();
             v->lstLotti->setCurrentRow(0);
             v->lstLotti_DblClick();
             scrivi(v->txtQuantitaEvasa, u"1"_s);
             clic(v->cmdVar);
             EXPECT_NE(v->lstLotti->item(0)->text(), prima);
             v->lstLotti->setCurrentRow(1);
             v->lstLotti_DblClick();
             scrivi(v->txtQuantitaEvasa, u"2"_s);
             return true;
         }},
        // A bill valued, a discount typed into a component's row, the next cell being edited.
        {"frmValorizzazioneDiba",
         [&](forms::Form *f) {
             auto *d = static_cast<bom::frmValorizzazioneDiba *>(f);
             scriviETab(d->txtCodiceArticolo, u"QE-MONO-01"_s);
             clic(d->cmdOk);
             EXPECT_GT(d->grdDiba->rowCount(), 2);
             if (d->grdDiba->rowCount() <= 2)
                 return false;
             // A key typed into a cell opens its editor with it; the others go to the editor.
             const auto inCella = [d](int colonna, const QString &testo) {
                 d->grdDiba->setFocus();
                 d->grdDiba->setCurrentCell(1, colonna);
                 QTest::keyClick(d->grdDiba, testo[0].toLatin1());
                 QTest::keyClicks(QApplication::focusWidget(), testo.mid(1));
             };
             inCella(7, u"10"_s);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QApplication::processEvents();
             EXPECT_EQ(d->grdDiba->item(1, 7)->text(), u"10"_s);
             inCella(8, u"5"_s);
             EXPECT_TRUE(inModifica(d->grdDiba));
             return true;
         }},
        // A load: the next movement, its causal, a row by its code and Enter; the next code begun.
        {"frmMovimentiMagazzino",
         [&](forms::Form *f) {
             auto *m = static_cast<frmMovimentiMagazzino *>(f);
             if (!m->txtNumReg->isEnabled())
                 return false;                            // an order's load or a commitment's discharge: the order first
             clic(m->txtNumReg);
             tab();
             scriviETab(m->txtCodiceCausale, u"15"_s);
             scrivi(m->txtCodiceArticolo, u"TA10MT"_s);
             QTest::keyClick(m->txtCodiceArticolo, Qt::Key_Return);
             QApplication::processEvents();
             if (m->txtQuantita->txtValuta()->hasFocus()) {   // the company asks the quantity of a code
                 QTest::keyClicks(m->txtQuantita->txtValuta(), u"3"_s);
                 QTest::keyClick(m->txtQuantita->txtValuta(), Qt::Key_Return);
                 QApplication::processEvents();
             }
             EXPECT_EQ(m->lstMovimenti->count(), 1);
             scrivi(m->txtCodiceArticolo, u"TA"_s);
             return true;
         }},
    };

    QStringList problemi, elenco;
    QSet<QString> conLavoro;
    problemi << percorri([&](forms::Form *f, const QString &come) {
        const QString nome = f->objectName();
        const auto problema = [&](const QString &cosa) { problemi << nome + u" ("_s + come + u"): "_s + cosa; };
        const QPointer<forms::Form> finestra(f);
        if (f->isWindow()) {                             // a dialog, or a window beside one
            f->Unload();
            return;
        }
        // A window a key opens is told and closed.
        QStringList aperte;
        for (const QString &registrata : forms::FinestreRegistrate())
            forms::QuandoModale(registrata, [&aperte](forms::Form *altra) {
                aperte << altra->objectName();
                altra->Unload();
            });
        QApplication::processEvents();
        QApplication::processEvents();
        QString riga = nome + u" ("_s + come + u"): "_s;
        RispostaCheTiene domande;
        const auto lavoro = std::find_if(std::begin(lavori), std::end(lavori),
                                         [&nome](const auto &l) { return nome == QLatin1String(l.finestra); });
        if (lavoro != std::end(lavori) && lavoro->aggiungi(f)) {
            conLavoro.insert(nome);
            riga += u"a line of work, "_s;
        } else if (QWidget *campo = primoCampo(f)) {
            clic(campo);
            const QString prima = contenuto(f).join(u'\n');
            if (auto *e = qobject_cast<QLineEdit *>(campo))
                e->selectAll();                          // typed over what it shows
            QTest::keyClicks(campo, u"1"_s);
            if (contenuto(f).join(u'\n') == prima)
                QTest::keyClicks(campo, u"A"_s);         // a field of letters
            QApplication::processEvents();
            if (contenuto(f).join(u'\n') == prima)
                problema(u"the first field, "_s + nomeDi(campo) + u", takes neither a digit nor a letter"_s);
            riga += u"typed into "_s + nomeDi(campo) + u", "_s;
        } else {
            riga += u"no field to type into, "_s;
        }
        if (!finestra)
            return problema(u"closed while its work was typed"_s);
        QWidget *fuoco = QApplication::focusWidget();
        if (!fuoco || !f->isAncestorOf(fuoco))
            return problema(u"the focus is not in the window once its work is typed"_s);
        const QStringList prima = contenuto(f);
        // A window whose exit button is its cancel button is left by Escape;
        // a record changed in it is asked about first.
        const bool esce = std::any_of(std::begin(kEscEsce), std::end(kEscEsce), [&](const char *n) { return nome == QLatin1String(n); });
        auto *registrabile = dynamic_cast<forms::Registrabile *>(f);
        const bool modificato = registrabile && registrabile->Modificato();
        domande.clear();
        QTest::keyClick(fuoco, Qt::Key_Escape);
        QApplication::processEvents();
        QApplication::processEvents();
        forms::AnnullaQuandoModale();
        const bool aperta = finestra && forms::Forms().contains(finestra) && finestra->isVisible();
        if (!aperta && !domande.shown.isEmpty())
            problema(u"Escape asked \""_s + domande.prompts().join(u" | "_s) + u"\", and closed it on \"No\""_s);
        else if (!aperta && (!esce || modificato))
            problema(u"Escape closed it and its work without a question"_s);
        else if (aperta && esce && domande.shown.isEmpty())
            problema(u"Escape leaves it open; its exit button is its cancel button"_s);
        else if (const QStringList dopo = aperta ? contenuto(f) : prima; dopo != prima) {
            QStringList persi;
            for (const QString &r : prima)
                if (!dopo.contains(r))
                    persi << r;
            problema(u"Escape changed its work: "_s + persi.join(u"; "_s));
        }
        if (!aperte.isEmpty())
            problema(u"Escape opened "_s + aperte.join(u", "_s));
        if (aperta && f->findChild<QTableWidget *>() && inModifica(f->findChild<QTableWidget *>()))
            problema(u"Escape left a grid's cell being edited"_s);
        elenco << riga + (!domande.shown.isEmpty() ? u"Escape asks \""_s + domande.prompts().join(u" | "_s) + u"\""_s
                          : aperta                 ? u"Escape leaves it open"_s
                                                   : u"Escape closes it by its exit button"_s);
        if (finestra && forms::Forms().contains(finestra)) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(finestra.data()))
                r->setModificato(false);
            // A row still typed in it is asked about: given up.
            domande.lascia = true;
            finestra->Unload();
        }
    });
    ModFormattazioneCampi::ServerRicerca.reset();
    for (const auto &l : lavori)
        EXPECT_TRUE(conLavoro.contains(QLatin1String(l.finestra))) << l.finestra << " was not met";
    std::cout << elenco.join(u'\n').toStdString() << std::endl;
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}

// A box the program fills while the clerk is elsewhere shows its text from
// the first character, not the end a long text leaves in view: a display box,
// and a field of a record loaded (a bill of materials' "Descrizione
// aggiuntiva"); the field the clerk types in keeps the caret.
TEST_F(FinestreSulloSchermo, ABoxShowsTheTextWrittenIntoItFromTheFirstCharacter)
{
    const QString lunga = QStringLiteral("Montaggio su telaio zincato con viti inox, collaudo e imballo in cassa di legno");
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Distinte basi] SET [Descrizione aggiuntiva] = '%1'").arg(lunga));
    principale = new frmKestro;
    principale->show();
    // `whole`: the first characters of the long text shown whole.
    const struct {
        const char *voce, *finestra, *campo;
        int whole;
    } casi[] = {{"mnuContabileArticoli", "frmContabileArticoli", "txtDescrizioneArticolo", 0},
                {"mnuDistinteBasi", "frmDistinteBasi", "txtDescrizioneAggiuntiva", 70},
                {"mnuManipolazioniDiba", "frmManipolazioneDistinteBasi", "txtDescrizioneAggiuntiva", 70}};
    for (const auto &c : casi) {
        principale->Voce(QLatin1String(c.voce))->trigger();
        QApplication::processEvents();
        forms::Form *f = forms::TrovaForm(QLatin1String(c.finestra));
        ASSERT_TRUE(f) << c.finestra;
        auto *campo = f->findChild<QLineEdit *>(QLatin1String(c.campo));
        f->findChild<QPushButton *>(QStringLiteral("cmdSuc"))->click();
        QApplication::processEvents();
        ASSERT_FALSE(campo->text().isEmpty()) << c.campo;
        EXPECT_EQ(campo->cursorPosition(), 0) << c.campo << ' ' << campo->text().toStdString();
        EXPECT_GE(spazioTesto(campo), campo->fontMetrics().horizontalAdvance(lunga.left(c.whole))) << c.finestra << " " << campo->width();
    }
    // Typed into, the field keeps the caret after what was typed.
    auto *aggiuntiva = forms::TrovaForm(QStringLiteral("frmDistinteBasi"))->findChild<QLineEdit *>(QStringLiteral("txtDescrizioneAggiuntiva"));
    ASSERT_TRUE(aggiuntiva->isEnabled() && !aggiuntiva->isReadOnly());
    aggiuntiva->setFocus();
    aggiuntiva->setCursorPosition(10);
    QTest::keyClicks(aggiuntiva, QStringLiteral("xy"));
    EXPECT_EQ(aggiuntiva->cursorPosition(), 12);
}

// The maturity editor, nearly as tall as a 1366x768 screen, opens centred
// with its frame: the title bar a window manager puts above its inside is on
// the screen, on both screens.
TEST_F(FinestreSulloSchermo, TheMaturityEditorOpensCentredWithItsFrame)
{
    const QList<QScreen *> schermi = QGuiApplication::screens();
    ASSERT_EQ(schermi.size(), qsizetype(std::size(kSchermi)));
    for (int indice = 0; indice < int(schermi.size()); ++indice) {
        QScreen *schermo = apriPrincipale(indice);
        SCOPED_TRACE(schermo->name().toStdString());
        QRect fuori;
        forms::QuandoModale(QStringLiteral("frmEffetto"), [&fuori](forms::Form *f) {
            const QMargins m = forms::CorniceFinestra(*f);
            fuori = QRect(f->geometry().topLeft() - QPoint(m.left(), m.top()), f->size().grownBy(m));
            f->Unload();
        });
        forms::CreaFinestra(QStringLiteral("frmEffetto"))->ShowModal();
        forms::AnnullaQuandoModale();
        const QRect a = schermo->availableGeometry();
        EXPECT_TRUE(a.contains(fuori)) << fuori.x() << ',' << fuori.y() << ' ' << fuori.width() << 'x' << fuori.height();
        EXPECT_LE(std::abs(fuori.center().x() - a.center().x()), 1);
        EXPECT_LE(std::abs(fuori.center().y() - a.center().y()), 1);
        delete principale;
        principale = nullptr;
    }
}

// The windows that show long texts, with their longest values loaded, whole
// on both screens; their sizes are listed.
TEST_F(FinestreSulloSchermo, TheWindowsWithTheirLongestValues)
{
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("banche.mdb")));
    valoriLunghi();
    for (int indice = 0; indice < 2; ++indice) {
        QStringList misure;
        const QStringList problemi = esaminaValoriLunghi(indice, misure);
        std::cout << misure.join(u'\n').toStdString() << std::endl;
        EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
    }
}


// The windows a new company fills first and the warehouse movements,
// maximised in a main window that fills a 1366x768 screen: every field shows
// without scrolling, the frames side by side where the window is wide; the
// movements' row list shows four rows at least under the entry.
TEST_F(FinestreSulloSchermo, TheWindowsThatFillA1366x768ScreenMaximisedShowEveryField)
{
    apriPrincipale(0);
    for (const char *voce : {"mnuPagamenti", "mnuCausaliMagazzino", "mnuContrattiPeriodici", "mnuMovimentiMagazzino",
                             "mnuCaricoOrdine", "mnuScaricoImpegno", "mnuClienti", "mnuFornitori", "mnuArticoli",
                             "mnuParametriAzi", "mnuTabellaAzienda", "mnuAgenti"}) {
        SCOPED_TRACE(voce);
        const QList<forms::Form *> prima = forms::Forms();
        principale->Voce(QLatin1String(voce))->trigger();
        QApplication::processEvents();
        forms::Form *f = nullptr;
        for (forms::Form *g : forms::Forms())
            if (!prima.contains(g) && qobject_cast<QMdiSubWindow *>(g->parentWidget()))
                f = g;
        ASSERT_TRUE(f);
        qobject_cast<QMdiSubWindow *>(f->parentWidget())->showMaximized();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        fotografa(f, QLatin1String(voce), "massimizzata");
        for (const QScrollArea *s : f->findChildren<QScrollArea *>()) {
            EXPECT_LE(s->widget()->height(), s->viewport()->height()) << "its fields scroll up and down";
            EXPECT_LE(s->widget()->width(), s->viewport()->width()) << "its fields scroll sideways";
        }
        for (QWidget *w : controlliVisibili(f)) {
            if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                EXPECT_TRUE(forms::InteroInVista(w)) << nomeDi(w).toStdString();
            }
        }
        if (auto *righe = f->findChild<QListWidget *>(u"lstMovimenti"_s)) {
            EXPECT_TRUE(forms::InteroInVista(righe));
            EXPECT_GE(righe->viewport()->height(), 4 * righe->fontMetrics().height());
        }
        chiudiTutte();
    }
}

// The company parameters maximised on a 1366x768 screen: Tab goes through
// the fields as they stand, down a column of frames (along a line first),
// then to the top of the next column; the colours where their frame stands.
TEST_F(FinestreSulloSchermo, TheCompanyParametersTabInTheOrderTheyStand)
{
    apriPrincipale(0);
    const QList<forms::Form *> prima = forms::Forms();
    principale->Voce(u"mnuParametriAzi"_s)->trigger();
    QApplication::processEvents();
    forms::Form *f = nullptr;
    for (forms::Form *g : forms::Forms())
        if (!prima.contains(g) && qobject_cast<QMdiSubWindow *>(g->parentWidget()))
            f = g;
    ASSERT_TRUE(f);
    qobject_cast<QMdiSubWindow *>(f->parentWidget())->showMaximized();
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    QWidget *sfondo = f->findChild<QScrollArea *>(u"vsSfondo"_s)->widget();
    // A field's column: the left edge of its frame's column; its place in the panel.
    const auto colonna = [sfondo](QWidget *w) {
        QWidget *cornice = w;
        while (cornice->parentWidget() != sfondo)
            cornice = cornice->parentWidget();
        return cornice->x();
    };
    const auto posto = [sfondo](QWidget *w) { return w->mapTo(sfondo, QPoint(0, 0)); };
    QWidget *primo = f->findChild<QWidget *>(u"txtAnnoCorrente"_s);
    ASSERT_TRUE(primo);
    QStringList percorso;
    QWidget *prec = primo;
    for (QWidget *w = primo->nextInFocusChain(); w && w != primo; w = w->nextInFocusChain()) {
        if (!sfondo->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty()
            || w->objectName().startsWith(u"qt_"_s) || prec->isAncestorOf(w))
            continue;   // (the box inside an amount control is the control's own place)
        percorso << nomeDi(w);
        const QPoint a = posto(prec), b = posto(w);
        const bool stessaLinea = qAbs(a.y() - b.y()) < prec->height() / 2;
        const bool avanti = colonna(w) > colonna(prec)
                            || (colonna(w) == colonna(prec) && (stessaLinea ? b.x() > a.x() : b.y() > a.y()));
        EXPECT_TRUE(avanti) << nomeDi(prec).toStdString() << " -> " << nomeDi(w).toStdString();
        prec = w;
    }
    EXPECT_GE(percorso.size(), 80) << percorso.join(u' ').toStdString();
    EXPECT_TRUE(percorso.contains(u"picColoreFatt"_s));
    chiudiTutte();
}

// A company of the user's own, made by "Nuova" from the prototype: each
// window its README sends a new user to, in its order, opened from its menu
// item and typed into at once (the keys through the window system, to
// whatever has the focus): the window's first field has the focus and takes
// the keys.
TEST_F(FinestreSulloSchermo, EveryWindowTheReadmeNamesForANewCompanyTakesWhatIsTypedAtOnce)
{
    ASSERT_TRUE(AttivaNuovaAzienda(u"NUO"_s, company.dir.file(u"ARCHIVI"_s)));
    FunzioniComuni::CaricaParametriAzienda();
    apriPrincipale(0);
    const struct {
        const char *voce, *primo, *digitato, *letto;
    } finestre[] = {
        {"mnuTabellaAzienda", "txtRagioneSociale", "Rossi", "Rossi"},
        {"mnuCodiciIva", "txtCodiceIva", "22", "22"},
        {"mnuParametriAzi", "txtAnnoCorrente", "2026", "2026"},
        {"mnuPagamenti", "txtCodicePagamento", "1", "1"},
        {"mnuDatiDDT", "txtCod", "01", "01"},
        {"mnuCausaliMagazzino", "txtCodiceCausale", "1", "1"},
        {"mnuCausaliEvasione", "txtCodice", "6", "6"},
        {"mnuAnagraficaListini", "txtNumeroListino", "1", "1"},
        {"mnuArticoli", "txtCodiceArticolo", "art1", "art1"},
        {"mnuBancheClienti", "txtCodiceBanca", "3069", "3069"},
        {"mnuBancheAzienda", "txtCodiceBanca", "3069", "3069"},
        {"mnuNazioni", "txtCodiceNazione", "it", "it"},
        {"mnuClienti", "txtCodiceCliente", "1", "1"},
        {"mnuDDT", "txtSerie", "b", "b"},
    };
    for (const auto &w : finestre) {
        SCOPED_TRACE(w.voce);
        QString fuoco, letto;
        // A modal window is typed into once it shows, its loop running.
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            QWidget *campo = QApplication::focusWidget();
            while (campo && campo->objectName().isEmpty())
                campo = campo->parentWidget();
            fuoco = campo ? campo->objectName() : QString();
            for (const char *t = w.digitato; *t; ++t)
                QTest::keyClick(QApplication::focusWindow(), *t);
            QApplication::processEvents();
            if (auto *e = qobject_cast<QLineEdit *>(campo))
                letto = e->text().trimmed();
            if (QWidget *modale = QApplication::activeModalWidget())
                if (auto *m = dynamic_cast<forms::Form *>(modale)) {
                    if (auto *r = dynamic_cast<forms::Registrabile *>(m))
                        r->setModificato(false);
                    m->Unload();
                }
        });
        principale->Voce(QLatin1String(w.voce))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(fuoco, QLatin1String(w.primo));
        EXPECT_EQ(letto, QLatin1String(w.letto));
        chiudiTutte();
    }
}

// A company made by "Nuova", its first tables in the README's order: the
// currency and its decimals set in "Parametri azienda" (step 3), as the
// clerk sets them, before the first amount, a payment term's collection
// charges (step 4), which is stored as typed. The same charges typed before
// them (as the README's former order had it) are stored a hundred times
// over, and stay so once the currency is the euro: what the README tells to
// check after the change.
TEST_F(FinestreSulloSchermo, ANewCompanysFirstAmountIsTypedInTheCurrencyItsParametersSet)
{
    ASSERT_TRUE(AttivaNuovaAzienda(u"NUO"_s, company.dir.file(u"ARCHIVI"_s)));
    FunzioniComuni::CaricaParametriAzienda();
    apriPrincipale(0);
    const auto speseIncasso = [&](const QString &codice) {
        auto *f = FinestraDaMenu<frmPagamenti>(principale->Voce(u"mnuPagamenti"_s));
        if (!f)
            return vb::Variant();
        digita(f->txtCodicePagamento, codice);
        tab();
        digita(f->txtDescrizionePagamento, u"CONTANTI"_s);
        digita(f->txtNumeroRate, u"1"_s);
        digita(f->txtSpeseDiIncasso->txtValuta(), u"2,50"_s);
        clic(f->cmdNuovo);
        chiudiTutte();
        return FunzioniComuni::RecordLetto(u"Pagamenti"_s, {codice.rightJustified(3, u'0')}).valore(u"Spese incasso"_s);
    };
    EXPECT_EQ(speseIncasso(u"9"_s).toDouble(), 250) << "typed in lire without decimals";

    // Step 3: the currency and the decimals, saved.
    auto *p = FinestraDaMenu<frmParAzienda>(principale->Voce(u"mnuParametriAzi"_s));
    ASSERT_TRUE(p);
    digita(p->txtAnnoCorrente, u"2026"_s);
    digita(p->txtMeseChiusuraFiscale, u"12"_s);
    digita(p->txtScaglioneProvvigioni, u"N"_s);
    QTest::mouseClick(p->optValutaConto[1], Qt::LeftButton, {}, QPoint(6, p->optValutaConto[1]->height() / 2));
    digita(p->txtSimValuta, u"EUR"_s);
    for (QLineEdit *decimali : {p->txtDecimali, p->txtDecimaliPrezzi})
        digita(decimali, u"2"_s);
    clic(p->cmdSalva);
    chiudiTutte();
    EXPECT_EQ(FunzioniComuni::Contesto().DecimaliImporti, 2);

    EXPECT_EQ(speseIncasso(u"1"_s).toDouble(), 2.5) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(FunzioniComuni::RecordLetto(u"Pagamenti"_s, {u"009"_s}).valore(u"Spese incasso"_s).toDouble(), 250)
        << "the term typed before the change";
}

// The windows whose Tab went up and down: Tab from the first data field
// through the last goes forward as the fields are read, at the size the
// window opens with and maximised on a 1366x768 screen, and reaches what
// the window adds after its rows (the option frames) and its last field.
TEST_F(FinestreSulloSchermo, TabGoesThroughTheFieldsInTheOrderTheyAreRead)
{
    apriPrincipale(0);
    struct Caso {
        const char *voce, *primo;
        std::function<void(forms::Form *)> prepara;
        std::vector<const char *> raggiunti;
    };
    const auto contratto = [](forms::Form *f) {
        // A cancelled contract: its cancellation date is open too.
        digita(f->findChild<QWidget *>(u"txtCodiceContratto"_s), u"NOLEGGIO01"_s);
        tab();
        digita(f->findChild<QWidget *>(u"txtCodiceCliente"_s), u"16"_s);
        tab();
    };
    const Caso casi[] = {
        {"mnuContrattiPeriodici", "txtDataContratto", contratto,
         {"txtDescrizioneContratto", "txtCodiceIva", "optTipoRate(0)", "optScadenza(2)", "txtAData", "chkDisdetto",
          "txtDataDisdetta", "txtNote"}},
        {"mnuTabellaAzienda", "txtRagioneSociale", {}, {"txtCodiceNazione", "txtNote", "txtDatiFiscali(0)", "txtDatiFiscali(11)"}},
    };
    for (const Caso &caso : casi) {
        for (const bool massimizzata : {false, true}) {
            SCOPED_TRACE(std::string(caso.voce) + (massimizzata ? " maximised" : ""));
            forms::Form *f = FinestraDaMenu<forms::Form>(principale->Voce(QLatin1String(caso.voce)));
            ASSERT_TRUE(f && qobject_cast<QMdiSubWindow *>(f->parentWidget()));
            if (massimizzata)
                qobject_cast<QMdiSubWindow *>(f->parentWidget())->showMaximized();
            for (int i = 0; i < 4; ++i)
                QApplication::processEvents();
            if (caso.prepara)
                caso.prepara(f);
            // The panel the frames of the fields lie in.
            QWidget *primo = f->findChild<QWidget *>(QLatin1String(caso.primo));
            ASSERT_TRUE(primo);
            QWidget *pannello = primo;
            while (pannello->parentWidget() && !qobject_cast<QScrollArea *>(pannello->parentWidget()->parentWidget()))
                pannello = pannello->parentWidget();
            const QList<QWidget *> percorso = TabNelPannello(pannello, primo);
            const QStringList nomi = NomiDi(percorso);
            EXPECT_EQ(PassiFuoriOrdine(pannello, percorso), QStringList()) << nomi.join(u' ').toStdString();
            for (const char *n : caso.raggiunti)
                EXPECT_TRUE(nomi.contains(QLatin1String(n))) << n << ": " << nomi.join(u' ').toStdString();
            chiudiTutte();
        }
    }
}

// Every window the menus open, as the clerk opens it, at the size it opens
// with and (a child window) maximised on a 1366x768 screen: Tab from its
// first field (past a key, once one is typed) goes forward as the fields are
// read, a frame's fields together; a dialog's Tab comes round to its top
// once. The steps listed are those of windows that keep an order of their
// own; what Tab leaves unreached is shown.
TEST_F(FinestreSulloSchermo, EveryMenuWindowTabsThroughItsFieldsInTheirOrder)
{
    // Windows whose own order reads otherwise than their lines: the
    // destination's kind after its description, the company bank's agency
    // after the bank's name; and the frames whose lines, on a wide window,
    // stand in columns read down one and then the next (the agent's
    // brackets, the causal's operations, the article's figures).
    const QStringList ordineProprio = {
        u"frmDestinazioni: cmbTipo -> txtIndirizzoDest"_s,
        u"frmBancheAzienda: txtCodiceAgenzia -> txtCodiceBanca"_s,
        u"frmAgenti: txtScaglione(4) -> txtScaglione(5)"_s,
        u"frmCausaliMagazzino: txtAltriScarichi -> txtQuantitaImpegnato"_s,
        u"frmCausaliMagazzino: txtQuantitaImpegnato -> txtValoreImpegnato"_s,
        u"frmContabileArticoli: txtAltriScarichi -> txtValoreScarichi"_s,
    };
    // Steps not mended yet: the last prices' kind, first of their key, laid
    // under the codes and reached again from the last price; the lots' key,
    // whose series returns to the number when no document is found; the
    // parametric prints' lists and their options beside them.
    const QStringList nonRiordinati = {
        u"frmUltimiPrezzi: txtPenSconto2 -> cmbTipo"_s,
        u"frmUltimiPrezzi: cmbTipo -> txtCodCliente"_s,
        u"frmVarLotti: txtSerie -> txtNumeroDoc"_s,
        u"frmStampeParametriche: lstGrafica -> chkMostraVariabili"_s,
    };
    // A record begun where the window's first fields decide the others (a
    // taxed rate, so the share of non-deductibility is open), or the key of
    // one on file.
    const std::map<QString, std::function<void(forms::Form *)>> prepara = {
        {u"frmCodiciIva"_s,
         [](forms::Form *f) {
             digita(f->findChild<QWidget *>(u"txtCodiceIva"_s), u"99"_s);
             tab();
             digita(f->findChild<QWidget *>(u"txtAliquota"_s), u"22"_s);
         }},
        {u"frmUltimiPrezzi"_s,
         [](forms::Form *f) {
             digita(f->findChild<QWidget *>(u"txtCodCliente"_s), u"3"_s);
             tab();
             digita(f->findChild<QWidget *>(u"txtCodArticolo"_s), u"METRO5M"_s);
             tab();
         }},
    };
    // Windows whose key must be on file before Tab leaves it: its code typed.
    const std::map<QString, std::pair<const char *, QString>> suArchivio = {
        {u"frmPrezziListino"_s, {"txtCodiceArticolo", u"METRO5M"_s}},
        {u"frmContabileArticoli"_s, {"txtCodiceArticolo", u"METRO5M"_s}},
        {u"frmDistinteBasi"_s, {"txtCodiceDistinta", u"QE-MONO-01"_s}},
        {u"frmManipolazioneDistinteBasi"_s, {"txtCodiceDistinta", u"QE-MONO-01"_s}},
        {u"frmValorizzazioneDiba"_s, {"txtCodiceArticolo", u"QE-MONO-01"_s}},
        {u"frmFatturatoClienti"_s, {"txtCodiceCliente", u"3"_s}},
    };
    apriPrincipale(0);
    QStringList fuori, mancanti;
    const auto campo = [](const QWidget *w) { return !qobject_cast<const QPushButton *>(w) && !qobject_cast<const QToolButton *>(w); };
    const auto esamina = [&](forms::Form *f, const QString &come) {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        if (auto p = prepara.find(f->objectName()); p != prepara.end())
            p->second(f);
        if (auto k = suArchivio.find(f->objectName()); k != suArchivio.end()) {
            digita(f->findChild<QWidget *>(QLatin1String(k->second.first)), k->second.second);
            tab();
        }
        QWidget *primo = primoCampo(f);
        if (!primo)
            return;
        primo = ControlloDelFuoco(primo);
        // The panel of its fields: the scrolled one, or the window.
        QWidget *pannello = primo;
        while (pannello != f && !qobject_cast<QScrollArea *>(pannello->parentWidget()->parentWidget()))
            pannello = pannello->parentWidget();
        QList<QWidget *> percorso = TabNelPannello(pannello, primo);
        // A key that holds the focus until it is typed: a new one typed.
        for (int parte = 0; parte < 3 && percorso.size() == 1; ++parte) {
            digita(QApplication::focusWidget(), u"9"_s);
            tab();
            QWidget *dopo = ControlloDelFuoco(QApplication::focusWidget());
            if (!dopo || !pannello->isAncestorOf(dopo))
                break;
            percorso = TabNelPannello(pannello, dopo);
        }
        QList<QWidget *> campi;
        for (QWidget *w : std::as_const(percorso))
            if (campo(w))
                campi << w;
        QStringList passi = PassiFuoriOrdine(pannello, campi);
        // A dialog's Tab goes round: from its last field up to its first, once.
        if (pannello == f && campi.size() > 1) {
            passi << PassiFuoriOrdine(pannello, {campi.last(), campi.first()});
            qsizetype giro = -1;
            int salita = 0;
            for (qsizetype i = 0; i < passi.size(); ++i) {
                const QStringList da = passi[i].split(u" -> "_s);
                const QWidget *a = f->findChild<QWidget *>(da[0]), *b = f->findChild<QWidget *>(da[1]);
                if (!a || !b)
                    continue;
                if (const int su = a->mapTo(f, QPoint()).y() - b->mapTo(f, QPoint()).y(); su > salita) {
                    salita = su;
                    giro = i;
                }
            }
            if (giro >= 0)
                passi.removeAt(giro);
        }
        for (const QString &passo : std::as_const(passi))
            if (const QString dove = f->objectName() + u": "_s + passo; !ordineProprio.contains(dove) && !nonRiordinati.contains(dove))
                fuori << come + u" "_s + f->objectName() + u": "_s + passo + u"\n    "_s + NomiDi(percorso).join(u' ');
        QStringList lasciati;
        for (QWidget *w : pannello->findChildren<QWidget *>()) {
            if (!campo(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty()
                || w->objectName().startsWith(u"qt_"_s) || ControlloDelFuoco(w) != w || qobject_cast<QAbstractItemView *>(w))
                continue;
            if (auto *o = qobject_cast<QRadioButton *>(w); o && !o->isChecked())
                continue;   // (Tab enters a group of options on the one chosen)
            if (!percorso.contains(w))
                lasciati << w->objectName();
        }
        if (!lasciati.isEmpty())
            mancanti << come + u" "_s + f->objectName() + u": "_s + lasciati.join(u' ');
    };
    for (QAction *voce : vociDelMenu(principale->menuBar()->actions())) {
        const QString come = voce->objectName();
        const auto chiudiAltre = [] {
            for (const QString &n : forms::FinestreRegistrate())
                forms::QuandoModale(n, [](forms::Form *altra) { altra->Unload(); });
        };
        for (const QString &nome : forms::FinestreRegistrate())
            forms::QuandoModale(nome, [&, come](forms::Form *f) {
                chiudiAltre();
                esamina(f, come);
                if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                    r->setModificato(false);
                f->Unload();
            });
        const QList<forms::Form *> prima = forms::Forms();
        voce->trigger();
        forms::AnnullaQuandoModale();
        for (forms::Form *f : forms::Forms())
            if (!prima.contains(f) && f->isVisible()) {
                chiudiAltre();
                esamina(f, come);
                if (auto *s = qobject_cast<QMdiSubWindow *>(f->parentWidget())) {
                    s->showMaximized();
                    esamina(f, come + u" maximised"_s);
                }
                forms::AnnullaQuandoModale();
            }
        chiudiTutte();
    }
    std::cout << "Left by Tab:\n" << mancanti.join(u'\n').toStdString() << std::endl;
    EXPECT_TRUE(fuori.isEmpty()) << fuori.size() << " steps out of order:\n" << fuori.join(u'\n').toStdString();
}

// A transport document and an invoice maximised on a 1366x768 screen show
// their whole header at the first field; a row's field taking the focus
// brings the rows' frame whole into view, its list under the fields.
TEST_F(FinestreSulloSchermo, TheDocumentHeaderShowsWholeMaximisedOnA1366x768Screen)
{
    apriPrincipale(0);
    for (const char *voce : {"mnuDDT", "mnuFatture"}) {
        SCOPED_TRACE(voce);
        auto *f = FinestraDaMenu<frmDocumentiVendita>(principale->Voce(QLatin1String(voce)));
        ASSERT_TRUE(f);
        qobject_cast<QMdiSubWindow *>(f->parentWidget())->showMaximized();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        fotografa(f, QLatin1String(voce), "massimizzata");
        QWidget *righe = f->lstRigheDoc->parentWidget();
        const int vista = f->vsSfondo->viewport()->height();
        EXPECT_LE(righe->y(), vista) << "the header is " << righe->y() << " px tall in a view of " << vista;
        for (QWidget *w : controlliVisibili(f)) {
            if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus && f->vsSfondo->widget()->isAncestorOf(w)
                && !righe->isAncestorOf(w) && w->mapTo(f->vsSfondo->widget(), QPoint(0, 0)).y() < righe->y()) {
                EXPECT_TRUE(forms::InteroInVista(w)) << nomeDi(w).toStdString();
            }
        }
        // A new document begun by its key, then a row's field.
        f->txtSerie->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        f->txtSerie->selectAll();
        QTest::keyClick(f->txtSerie, Qt::Key_Delete);
        QTest::keyClick(f->txtSerie, Qt::Key_Tab);
        f->txtNumeroDoc->selectAll();
        QTest::keyClicks(f->txtNumeroDoc, u"901"_s);
        QTest::keyClick(f->txtNumeroDoc, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(f->txtCodiceArticolo->isEnabled());
        f->txtCodiceArticolo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        righeInVista(f, QLatin1String(voce));
        f->setModificato(false);
        chiudiTutte();
    }
}

// Every window whose fields scroll, as it opens on a 1366x768 screen (with a
// record where it has "next"): Tab through its controls keeps the one with
// the focus whole in view; the focus the program gives a field the view was
// scrolled away from, and a key typed there after the view was scrolled away
// again, bring it back into view.
TEST_F(FinestreSulloSchermo, EveryScrolledWindowKeepsTheFocusedFieldInView)
{
    apriPrincipale(0);
    salvaDocumenti();
    QStringList problemi, visti;
    const auto lontano = [](forms::Form *f) {
        for (QScrollArea *s : f->findChildren<QScrollArea *>()) {
            s->verticalScrollBar()->setValue(s->verticalScrollBar()->maximum());
            s->horizontalScrollBar()->setValue(s->horizontalScrollBar()->maximum());
        }
    };
    const auto scorre = [](forms::Form *f) {
        for (const QScrollArea *s : f->findChildren<QScrollArea *>())
            if (s->isVisible() && (s->verticalScrollBar()->maximum() > 0 || s->horizontalScrollBar()->maximum() > 0))
                return true;
        return false;
    };
    problemi << percorri([&](forms::Form *f, const QString &come) {
        const QPointer<forms::Form> finestra(f);
        const auto chiudi = chiusaDopo(f);
        QApplication::processEvents();
        if (!f->findChild<QScrollArea *>())
            return;
        auto *successivo = f->findChild<QPushButton *>(u"cmdSuc"_s);
        if (successivo && successivo->isVisibleTo(f) && successivo->isEnabled()) {
            successivo->setFocus(Qt::MouseFocusReason);
            successivo->click();
            QApplication::processEvents();
        }
        if (!scorre(f))
            return;
        visti << f->objectName();
        QWidget *primo = QApplication::focusWidget();
        if (!primo || !f->isAncestorOf(primo)) {
            problemi << come + u": no control has the focus"_s;
            return;
        }
        QWidget *ora = primo;
        for (int i = 0; i < 150 && finestra; ++i) {
            QTest::keyClick(ora, Qt::Key_Tab);
            QApplication::processEvents();
            QWidget *dopo = QApplication::focusWidget();
            if (!finestra || !dopo || !f->isAncestorOf(dopo) || dopo == ora || dopo == primo)
                break;
            ora = dopo;
            if (!forms::InteroInVista(ora))
                problemi << come + u": "_s + nomeDi(ora) + u" has the focus out of view after Tab"_s;
        }
        // The first field in the panel, in the order of the focus: given the
        // focus by the program, then typed into, each time with the view
        // scrolled to its far end.
        QWidget *campo = nullptr;
        for (QWidget *w = f->nextInFocusChain(); finestra && w && w != f && !campo; w = w->nextInFocusChain()) {
            QWidget *c = casellaDiTesto(w);
            if (c && c->isVisible() && c->isEnabled() && f->isAncestorOf(c)) {
                bool inPannello = false;
                for (QWidget *p = c->parentWidget(); p && p != f; p = p->parentWidget())
                    inPannello = inPannello || qobject_cast<QScrollArea *>(p);
                if (inPannello)
                    campo = c;
            }
        }
        if (finestra && campo) {
            // A window that opened on that field: the focus taken off it
            // first, so that the program gives it again.
            if (campo->hasFocus()) {
                f->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
            }
            lontano(f);
            if (!forms::InteroInVista(campo)) {
                campo->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                if (campo->hasFocus() && !forms::InteroInVista(campo))
                    problemi << come + u": "_s + nomeDi(campo) + u" takes the program's focus out of view"_s;
                lontano(f);
                if (campo->hasFocus() && !forms::InteroInVista(campo)) {
                    QTest::keyClick(campo, Qt::Key_F24);
                    if (!forms::InteroInVista(campo))
                        problemi << come + u": "_s + nomeDi(campo) + u" takes a key out of view"_s;
                }
            }
        }
    });
    std::cout << visti.size() << " scrolled windows: " << visti.join(u' ').toStdString() << std::endl;
    problemi.removeDuplicates();
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}

// Every code field of every window with a text in it, F4 pressed, its list
// closed without a choice: nothing in the window changes (neither the field
// nor a field its check would fill or empty, nor a marker a list shows while
// it is open), and the focus stays in the field.
TEST_F(FinestreSulloSchermo, EveryCodeFieldsListClosedWithoutAChoiceLeavesTheWindowAsItWas)
{
    apriPrincipale(0);
    // The stand-in is the only server: a key field that asks for a new one gets none.
    QTemporaryDir senzaServer;
    com::ImpostaCartellaServer(senzaServer.path());
    RicercaFinta &ricerca = InstallaRicercaFinta();
    QStringList problemi;
    int campi = 0;
    // A window F4 opens instead of a list (the movements' list window) is closed as it shows.
    struct ChiudeLeModali : QObject {
        bool attivo = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *w = qobject_cast<QWidget *>(o);
            if (attivo && e->type() == QEvent::Show && w && w->isWindow() && w->isModal()) {
                QTimer::singleShot(0, w, [w] {
                    if (auto *f = dynamic_cast<forms::Form *>(w))
                        f->Unload();
                    else
                        w->close();
                });
            }
            return false;
        }
    } modali;
    qApp->installEventFilter(&modali);
    const auto togli = qScopeGuard([&modali] { qApp->removeEventFilter(&modali); });
    problemi << percorri([&](forms::Form *f, const QString &come) {
        const QPointer<forms::Form> finestra(f);
        const auto chiudi = chiusaDopo(f);
        QApplication::processEvents();
        const auto testi = [f] {
            QHash<const QLineEdit *, QString> t;
            for (const QLineEdit *e : f->findChildren<QLineEdit *>())
                t.insert(e, e->text());
            return t;
        };
        for (const QPointer<QLineEdit> e : f->findChildren<QLineEdit *>()) {
            if (!finestra || !e || !e->isVisible() || !e->isEnabled() || e->isReadOnly() || !e->inputMask().isEmpty()
                || qobject_cast<BoxNumerico *>(e->parentWidget()) || forms::finestraDi(e) != f)
                continue;
            e->setFocus(Qt::OtherFocusReason);
            // What entering the field sets off (a window that sends the user back to its key) is over.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            if (!finestra || !e || !e->hasFocus())
                continue;
            if (e->text().trimmed().isEmpty())
                e->setText(u"7"_s);
            const QHash<const QLineEdit *, QString> prima = testi();
            ricerca.chiamate.clear();
            ricerca.risposte = {RicercaFinta::Chiusa, RicercaFinta::Chiusa, RicercaFinta::Chiusa};
            modali.attivo = true;
            QTest::keyClick(e, Qt::Key_F4);
            QApplication::processEvents();
            modali.attivo = false;
            if (!finestra || !e)
                break;
            if (ricerca.chiamate.isEmpty())
                continue;
            ++campi;
            const QHash<const QLineEdit *, QString> dopo = testi();
            for (auto i = prima.cbegin(); i != prima.cend(); ++i)
                if (dopo.value(i.key(), i.value()) != i.value())
                    problemi << u"%1: %2, its list closed, leaves %3 \"%4\" for \"%5\""_s.arg(come, nomeDi(e), nomeDi(i.key()),
                                                                                                   dopo.value(i.key()), i.value());
            if (QApplication::focusWidget() != e)
                problemi << come + u": "_s + nomeDi(e) + u", its list closed, loses the focus to "_s
                                + (QApplication::focusWidget() ? nomeDi(QApplication::focusWidget()) : u"nothing"_s);
        }
    });
    std::cout << campi << " code fields with a list" << std::endl;
    problemi.removeDuplicates();
    EXPECT_GT(campi, 0);
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}

namespace rotella {

// A control whose value the wheel turns, as the program's filter tells
// them: a list, a spin box, a tab strip, a slider or a scroll bar of the
// window's own (not one of a view, which scrolls it).
bool giraColValore(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w))
        return true;
    const QWidget *p = w->parentWidget();
    return qobject_cast<const QAbstractSlider *>(w)
           && !(p && (qobject_cast<const QAbstractScrollArea *>(p) || p->objectName().startsWith(QLatin1String("qt_scrollarea_"))));
}

QString valoreDi(const QWidget *w)
{
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return QString::number(c->currentIndex()) + u' ' + c->currentText();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text();
    if (auto *t = qobject_cast<const QTabBar *>(w))
        return QString::number(t->currentIndex());
    if (auto *s = qobject_cast<const QAbstractSlider *>(w))
        return QString::number(s->value());
    return {};
}

// Every such control of the window, with its value.
QHash<const QWidget *, QString> valori(QWidget *f)
{
    QHash<const QWidget *, QString> r;
    for (const QWidget *w : f->findChildren<QWidget *>())
        if (giraColValore(w))
            r.insert(w, valoreDi(w));
    return r;
}

// The wheel over `c` without the focus, a notch down and one up, as the
// window system delivers it: nothing of the window changes and the focus
// stays. What went wrong is listed.
QStringList sotto(QWidget *f, QWidget *c, const QString &come)
{
    QStringList problemi;
    QWidget *radice = c->window();
    const QPoint centro = c->mapTo(radice, c->rect().center());
    QWidget *puntato = radice->childAt(centro);
    if (!puntato || (puntato != c && !c->isAncestorOf(puntato)))
        return problemi;                         // covered: the pointer cannot rest on it
    QPointer<QWidget> fuoco = QApplication::focusWidget();
    auto *r = dynamic_cast<forms::Registrabile *>(f);
    const bool modificato = r && r->Modificato();
    const QHash<const QWidget *, QString> prima = valori(f);
    RotellaAllaFinestra(radice, centro, 1);
    RotellaAllaFinestra(radice, centro, -1);
    const QHash<const QWidget *, QString> dopo = valori(f);
    for (auto i = prima.cbegin(); i != prima.cend(); ++i)
        if (dopo.value(i.key(), i.value()) != i.value())
            problemi << u"%1: the wheel over %2 turns %3 from \"%4\" to \"%5\""_s.arg(come, nomeDi(c), nomeDi(i.key()), i.value(),
                                                                                   dopo.value(i.key()));
    if (QApplication::focusWidget() != fuoco)
        problemi << u"%1: the wheel over %2 moves the focus to %3"_s.arg(
            come, nomeDi(c), QApplication::focusWidget() ? nomeDi(QApplication::focusWidget()) : u"nothing"_s);
    if (r && r->Modificato() != modificato)
        problemi << u"%1: the wheel over %2 marks the window modified"_s.arg(come, nomeDi(c));
    return problemi;
}

} // namespace rotella

// Every window the menus open, and those other windows open, as it opens:
// the wheel over each list, spin box or tab strip that lacks the focus
// changes nothing of the window, moves no focus and marks nothing modified.
// The windows where such controls were met are listed.
TEST_F(FinestreSulloSchermo, TheWheelChangesNoControlWithoutTheFocus)
{
    ModFormattazioneCampi::ServerRicerca = std::make_unique<RicercaFinta>();
    apriPrincipale(0);
    salvaDocumenti();
    QStringList problemi, incontrati;
    problemi << percorri([&](forms::Form *f, const QString &come) {
        const auto chiudi = chiusaDopo(f);
        QApplication::processEvents();
        QStringList nomi;
        for (const QPointer<QWidget> c : f->findChildren<QWidget *>()) {
            if (!c || !rotella::giraColValore(c) || !c->isVisible() || !c->isEnabled() || forms::finestraDi(c) != f)
                continue;
            const QWidget *fuoco = QApplication::focusWidget();
            if (fuoco && (fuoco == c || c->isAncestorOf(fuoco)))
                continue;                        // the control the wheel is for
            portaInVista(c);
            QApplication::processEvents();
            problemi << rotella::sotto(f, c, come);
            nomi << nomeDi(c);
        }
        if (!nomi.isEmpty())
            incontrati << come + u": "_s + nomi.join(u", "_s);
    });
    ModFormattazioneCampi::ServerRicerca.reset();
    std::cout << incontrati.join(u'\n').toStdString() << std::endl;
    EXPECT_GT(incontrati.size(), 10);
    EXPECT_TRUE(problemi.isEmpty()) << problemi.size() << " faults:\n" << problemi.join(u'\n').toStdString();
}

// "Parametri azienda" from its menu item, the pointer resting on the form
// while the wheel reads it to its end and back: the panel scrolls, the lists
// that pass under the pointer keep their entries, and Esci asks nothing.
// A new DDT: the wheel over its invoicing state and its commission rule
// leaves both. "Nazioni" with a nation loaded: its area stays.
TEST_F(FinestreSulloSchermo, TheWheelScrollsPastTheListsOfAWindow)
{
    apriPrincipale(0);
    auto *p = FinestraDaMenu<frmParAzienda>(principale->Voce(u"mnuParametriAzi"_s));
    ASSERT_TRUE(p) << prompter.prompts().join(u'|').toStdString();
    QApplication::processEvents();
    ASSERT_FALSE(p->Modificato());
    const QHash<const QWidget *, QString> prima = rotella::valori(p);
    QScrollBar *barra = p->vsSfondo->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0) << "the form fits its window: nothing to scroll";
    QWidget *vista = p->vsSfondo->viewport();
    for (const int x : {vista->width() / 4, vista->width() / 2, vista->width() * 3 / 4}) {
        RotellaAllaFinestra(vista, QPoint(x, vista->height() / 2), 80);
        EXPECT_EQ(barra->value(), barra->maximum());
        RotellaAllaFinestra(vista, QPoint(x, vista->height() / 2), -80);
        EXPECT_EQ(barra->value(), 0);
    }
    EXPECT_EQ(rotella::valori(p), prima);
    EXPECT_FALSE(p->Modificato());
    prompter.clear();
    p->cmdEsci->click();
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList());
    EXPECT_EQ(forms::TrovaForm(u"frmParAzienda"_s), nullptr);
    chiudiTutte();

    // A new DDT, its number proposed.
    auto *d = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(u"frmDocumentiVendita"_s));
    d->setProperty("DocVe", u"DDT"_s);
    d->Show();
    QApplication::processEvents();
    d->txtSerie->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->txtSerie, Qt::Key_Tab);
    QTest::keyClick(d->txtNumeroDoc, Qt::Key_Tab);
    QApplication::processEvents();
    QStringList problemi;
    for (QComboBox *c : {d->cmbStatoDoc, d->cmbCalcoloProvv}) {
        SCOPED_TRACE(nomeDi(c).toStdString());
        ASSERT_TRUE(c->isVisible() && c->isEnabled());
        portaInVista(c);
        QApplication::processEvents();
        problemi << rotella::sotto(d, c, u"new DDT"_s);
    }
    EXPECT_TRUE(problemi.isEmpty()) << problemi.join(u'\n').toStdString();
    d->setModificato(false);
    chiudiTutte();

    // "Nazioni", a nation loaded.
    auto *n = FinestraDaMenu<frmNazioni>(principale->Voce(u"mnuNazioni"_s));
    ASSERT_TRUE(n);
    digita(n->txtCodiceNazione, u"NL"_s);
    QTest::keyClick(n->txtCodiceNazione, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(n->cmbArea->isEnabled());
    problemi = rotella::sotto(n, n->cmbArea, u"Nazioni NL"_s);
    EXPECT_TRUE(problemi.isEmpty()) << problemi.join(u'\n').toStdString();
    chiudiTutte();
}
