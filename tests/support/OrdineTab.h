#pragma once
// Tab through the fields of a window's panel as the user presses it, and the
// steps that do not go forward in the order the fields are read: down a
// column of frames (along a line from left to right), then from the top of
// the next column to its right; a frame's fields together, before the frame
// beside or under it.
#include <QApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>

// The control a focus stands for: a composite control for its inner box.
inline QWidget *ControlloDelFuoco(QWidget *w)
{
    while (w && w->parentWidget() && w->parentWidget()->focusProxy() == w)
        w = w->parentWidget();
    return w;
}

// The controls of `pannello` the focus reaches by Tab from `primo`, `primo`
// first, until it leaves the panel or comes back to a control it reached.
inline QList<QWidget *> TabNelPannello(QWidget *pannello, QWidget *primo, int massimo = 200)
{
    primo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QList<QWidget *> percorso{ControlloDelFuoco(QApplication::focusWidget())};
    for (int i = 0; i < massimo; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget *w = ControlloDelFuoco(QApplication::focusWidget());
        if (!w || !pannello->isAncestorOf(w) || percorso.contains(w))
            break;
        percorso << w;
    }
    return percorso;
}

// The steps of `percorso` that go back or sideways in the reading order of
// `pannello`, as "from -> to"; the frame of a control is its ancestor laid
// in the panel, its column that frame's left edge.
constexpr int kStessaColonna = 12;

// `a` the last read of a frame, `b` what stands wholly to the right of that
// frame or wholly under it (the two laid in one frame): the next of a row
// of frames, or the next line, whose fields are read after all of the frame
// before.
inline bool NelRiquadroAccanto(QWidget *a, QWidget *b)
{
    QWidget *comune = b->parentWidget();
    while (comune && !comune->isAncestorOf(a))
        comune = comune->parentWidget();
    if (!comune)
        return false;
    const auto figlio = [comune](QWidget *w) {
        while (w->parentWidget() != comune)
            w = w->parentWidget();
        return w;
    };
    QWidget *da = figlio(a), *verso = figlio(b);
    if (da == a || da == verso)
        return false;
    const QRect r = da->geometry(), v = verso->geometry();
    return v.left() >= r.right() - kStessaColonna
           || (v.top() >= r.bottom() - kStessaColonna && v.left() < r.right());
}

inline QStringList PassiFuoriOrdine(QWidget *pannello, const QList<QWidget *> &percorso)
{
    const auto colonna = [pannello](QWidget *w) {
        // A control laid loose in the panel is read with the panel's own lines.
        if (w->parentWidget() == pannello)
            return 0;
        while (w->parentWidget() != pannello)
            w = w->parentWidget();
        return w->x();
    };
    const auto posto = [pannello](QWidget *w) { return w->mapTo(pannello, QPoint(0, 0)); };
    QStringList fuori;
    for (qsizetype i = 1; i < percorso.size(); ++i) {
        QWidget *prec = percorso[i - 1], *w = percorso[i];
        const QPoint a = posto(prec), b = posto(w);
        const bool stessaLinea = qAbs(a.y() - b.y()) < prec->height() / 2;
        // Frames of one column stand a few pixels apart at most.
        const int scarto = colonna(w) - colonna(prec);
        const bool avanti = scarto > kStessaColonna
                            || (qAbs(scarto) <= kStessaColonna && (stessaLinea ? b.x() > a.x() : b.y() > a.y()));
        if (!avanti && !NelRiquadroAccanto(prec, w))
            fuori << prec->objectName() + QStringLiteral(" -> ") + w->objectName();
    }
    return fuori;
}

inline QStringList NomiDi(const QList<QWidget *> &controlli)
{
    QStringList n;
    for (const QWidget *w : controlli)
        n << w->objectName();
    return n;
}
