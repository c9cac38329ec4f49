/*
 * Arranges a vertical box's visible items into one or more columns, choosing the split that keeps
 * the tallest column shortest. One private routine computes the arrangement for a width; both the
 * height query and the actual placement go through it, so the height announced matches the one
 * laid out. With a single column, placement is handed back to the ordinary box layout; with
 * several, the items are positioned here.
 */
#include "ColonneAdattabili.h"
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace {

// The height an item takes in a column of that width.
int altezzaIn(const QLayoutItem *item, int larghezza)
{
    const int h = item->hasHeightForWidth() ? item->heightForWidth(larghezza) : item->sizeHint().height();
    return std::max(h, item->minimumSize().height());
}

} // namespace

ColonneAdattabili::ColonneAdattabili(QWidget *parent) : QVBoxLayout(parent) {}

QVector<QLayoutItem *> ColonneAdattabili::mostrati() const
{
    QVector<QLayoutItem *> r;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *item = itemAt(i);
        // Hidden widgets and spacers are dropped, so the indexes in inizi refer to this filtered
        // list and not to itemAt positions.
        if (item && !item->isEmpty() && !item->spacerItem())
            r << item;
    }
    return r;
}

int ColonneAdattabili::distanza() const { return std::max(spacing(), 6); }

int ColonneAdattabili::altezzaVista() const
{
    const QWidget *contenuto = parentWidget();
    const QWidget *vista = contenuto ? contenuto->parentWidget() : nullptr;
    const auto *pannello = vista ? qobject_cast<const QScrollArea *>(vista->parentWidget()) : nullptr;
    // A scroll area's content is a child of its viewport, hence the two steps up; this layout must
    // also be the content's own top layout, or the view's height says nothing about it.
    if (!pannello || pannello->widget() != contenuto || contenuto->layout() != this)
        return -1;
    // The size without scroll bars, so a bar appearing or vanishing does not change the choice of
    // columns.
    return pannello->maximumViewportSize().height();
}

ColonneAdattabili::Disposizione ColonneAdattabili::disponi(int larghezza) const
{
    Disposizione una;
    const QVector<QLayoutItem *> items = mostrati();
    const QMargins m = contentsMargins();
    const int spazio = larghezza - m.left() - m.right();
    const int tra = distanza();
    const int passo = std::max(spacing(), 0);
    const int n = int(items.size());
    for (int i = 0; i < n; ++i)
        una.altezza += altezzaIn(items[i], spazio) + (i > 0 ? passo : 0);
    int colonna = 0;
    for (const QLayoutItem *item : items)
        colonna = std::max(colonna, item->sizeHint().width());
    // k columns need k widths and k - 1 gaps, so one gap is added to the room before dividing:
    // with 920 of room, items 300 wide and gaps of 6, 926 / 306 gives 3.
    const int massimo = colonna > 0 ? std::min(n, (spazio + tra) / (colonna + tra)) : 1;
    if (massimo <= 1)
        return una;

    const int vista = altezzaVista();
    const int margini = m.top() + m.bottom();
    if (vista >= 0 && una.altezza + margini <= vista)
        return una;                       // one column shows them all
    Disposizione scelta = una;
    for (int k = 2; k <= massimo; ++k) {
        const int larga = (spazio - (k - 1) * tra) / k;
        QVector<int> h(n);
        for (int i = 0; i < n; ++i)
            h[i] = altezzaIn(items[i], larga);
        // The items in order into k columns, the tallest column as short as
        // it can be: best[c][j] the tallest of c columns holding the first j.
        QVector<int> sopra(n + 1, 0);
        // Running totals: sopra[a] - sopra[da] is the height of items da to a - 1 without summing
        // them again.
        for (int i = 0; i < n; ++i)
            sopra[i + 1] = sopra[i] + h[i];
        const auto tratto = [&](int da, int a) { return sopra[a] - sopra[da] + (a - da - 1) * passo; };
        constexpr int kInf = std::numeric_limits<int>::max();
        QVector<QVector<int>> best(k + 1, QVector<int>(n + 1, kInf)), taglio(k + 1, QVector<int>(n + 1, 0));
        best[0][0] = 0;
        // i is where column c starts; beginning at c - 1 leaves at least one item for each earlier
        // column. Heights 100, 50, 50 with spacing 6 in two columns: a cut at 1 gives max(100,
        // 106) = 106, a cut at 2 gives max(156, 50) = 156, so the cut at 1 wins.
        for (int c = 1; c <= k; ++c)
            for (int j = 1; j <= n; ++j)
                for (int i = c - 1; i < j; ++i) {
                    if (best[c - 1][i] == kInf)
                        continue;
                    const int alta = std::max(best[c - 1][i], tratto(i, j));
                    if (alta < best[c][j]) {
                        best[c][j] = alta;
                        taglio[c][j] = i;
                    }
                }
        Disposizione prova;
        prova.colonne = k;
        prova.larghezzaColonna = larga;
        prova.altezza = best[k][n];
        prova.inizi.resize(k);
        // Walks the cuts back from the last column: each column's first item is also the end of
        // the column before it.
        for (int c = k, j = n; c >= 1; --c) {
            prova.inizi[c - 1] = taglio[c][j];
            j = taglio[c][j];
        }
        // In a panel's view: the fewest columns that show every frame.
        if (vista >= 0 && prova.altezza + margini <= vista)
            return prova;
        // Strictly shorter, so on equal heights the arrangement with fewer columns stays.
        if (prova.altezza < scelta.altezza)
            scelta = prova;
    }
    return scelta;
}

int ColonneAdattabili::heightForWidth(int larghezza) const
{
    return disponi(larghezza).altezza + contentsMargins().top() + contentsMargins().bottom();
}

QSize ColonneAdattabili::minimumSize() const
{
    // As narrow as one column; as short as the columns the width allows may
    // make it (the height for the width given decides).
    int alta = 0;
    for (const QLayoutItem *item : mostrati())
        alta = std::max(alta, item->minimumSize().height());
    const QMargins m = contentsMargins();
    return {QVBoxLayout::minimumSize().width(), alta + m.top() + m.bottom()};
}

void ColonneAdattabili::setGeometry(const QRect &r)
{
    const Disposizione d = disponi(r.width());
    if (d.colonne == 1) {
        // The box skips its work when given the rectangle it already has, so the stored one is
        // blanked after a multi-column layout.
        if (colonne_ != 1)
            QLayout::setGeometry(QRect());    // the box lays its items out again
        colonne_ = 1;
        QVBoxLayout::setGeometry(r);
        return;
    }
    colonne_ = d.colonne;
    // Calls the base class to record the rectangle only; the box's version would stack the items
    // in one column.
    QLayout::setGeometry(r);
    const QRect dentro = r.marginsRemoved(contentsMargins());
    const QVector<QLayoutItem *> items = mostrati();
    for (int c = 0; c < d.colonne; ++c) {
        const int x = dentro.left() + c * (d.larghezzaColonna + distanza());
        const int fine = c + 1 < d.colonne ? d.inizi[c + 1] : int(items.size());
        int y = dentro.top();
        for (int i = d.inizi[c]; i < fine; ++i) {
            QLayoutItem *item = items[i];
            const int h = altezzaIn(item, d.larghezzaColonna);
            // An item with a maximum width narrower than the column stays at the column's left
            // edge.
            item->setGeometry(QRect(x, y, std::min(d.larghezzaColonna, item->maximumSize().width()), h));
            y += h + std::max(spacing(), 0);
        }
    }
}
