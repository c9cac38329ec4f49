#include "ListaAlPosto.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>

namespace FunzioniComuni {

namespace {

// Keeps the list on its field whenever either is shown, moved or resized.
class ListaSulCampo : public QObject {
public:
    ListaSulCampo(QAbstractItemView &lista, QWidget &campo) : QObject(&lista), lista_(lista), campo_(campo)
    {
        campo.installEventFilter(this);
        lista.installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &ListaSulCampo::fuocoSpostato);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (o == &campo_ || (o == &lista_ && e->type() == QEvent::Show))
                colloca();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The list closes, the field showing what was chosen in it, when the
    // focus leaves it or goes to a control it lies over: nothing is typed
    // into a box the list hides. A message box or another window taking the
    // focus leaves it open.
    void fuocoSpostato(QWidget *prima, QWidget *ora)
    {
        if (lista_.isHidden() || !ora || ora == &lista_ || lista_.isAncestorOf(ora) || ora->window() != lista_.window())
            return;
        const bool lasciata = prima && (prima == &lista_ || lista_.isAncestorOf(prima));
        const QRect sotto(ora->mapToGlobal(QPoint(0, 0)), ora->size());
        if (lasciata || QRect(lista_.mapToGlobal(QPoint(0, 0)), lista_.size()).intersects(sotto)) {
            lista_.hide();
            campo_.show();
        }
    }

    void colloca()
    {
        if (posando_)
            return;
        posando_ = true;
        const int righe = qMax(2, lista_.model() ? lista_.model()->rowCount() : 0);
        const int riga = qMax(lista_.sizeHintForRow(0), lista_.fontMetrics().height() + 2);
        const int bordo = 2 * lista_.frameWidth();
        const int larghezza = qMax(campo_.width(), lista_.sizeHintForColumn(0) + bordo + 4);
        lista_.setGeometry(QRect(campo_.mapTo(lista_.parentWidget(), QPoint(0, 0)), QSize(larghezza, righe * riga + bordo)));
        lista_.raise();
        posando_ = false;
    }

    QAbstractItemView &lista_;
    QWidget &campo_;
    bool posando_ = false;
};

// Where the list lies: the contents of the scrolling panel around the
// field (the list scrolls with the fields), else the window.
QWidget *ospiteDellaLista(QWidget &campo)
{
    QWidget *w = campo.parentWidget();
    while (w && !w->isWindow()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            area && area->viewport() == w->parentWidget())
            return w;
        w = w->parentWidget();
    }
    return w;
}

} // namespace

void ListaAlPostoDi(QAbstractItemView &lista, QWidget &campo)
{
    if (QWidget *p = lista.parentWidget(); p && p->layout())
        p->layout()->removeWidget(&lista);
    if (QWidget *p = ospiteDellaLista(campo); p && lista.parentWidget() != p) {
        const bool visibile = !lista.isHidden();
        lista.setParent(p);
        lista.setVisible(visibile);
    }
    QSizePolicy politica = campo.sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    campo.setSizePolicy(politica);
    lista.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista.setMinimumHeight(0);
    lista.setMaximumHeight(QWIDGETSIZE_MAX);
    new ListaSulCampo(lista, campo);
}

} // namespace FunzioniComuni
