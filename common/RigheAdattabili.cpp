#include "RigheAdattabili.h"
#include <algorithm>
#include <limits>

RigheAdattabili::RigheAdattabili(QWidget *parent) : QGridLayout(parent) {}

int RigheAdattabili::distanza() const { return 3 * std::max(horizontalSpacing(), 6); }

QVector<RigheAdattabili::Riga> RigheAdattabili::righe() const
{
    QVector<Riga> tutte(rowCount());
    for (int i = 0; i < count(); ++i) {
        int riga = 0, colonna = 0, righe = 1, colonne = 1;
        getItemPosition(i, &riga, &colonna, &righe, &colonne);
        if (righe != 1)
            return {};                    // a cell across rows: the grid stays a grid
        QLayoutItem *item = itemAt(i);
        if (item && !item->isEmpty() && riga >= 0 && riga < tutte.size())
            tutte[riga].celle << Cella{item, colonna, colonne};
    }
    QVector<Riga> r;
    for (Riga &riga : tutte) {
        if (riga.celle.isEmpty())
            continue;                     // nothing of it shows: no room, no spacing
        bool etichetta = false;
        for (const Cella &c : std::as_const(riga.celle)) {
            riga.altezza = std::max({riga.altezza, c.item->sizeHint().height(), c.item->minimumSize().height()});
            etichetta = etichetta || c.colonna == 0;
        }
        riga.attaccata = !r.isEmpty() && !etichetta;
        r << riga;
    }
    return r;
}

QVector<int> RigheAdattabili::larghezze(const QVector<Riga> &r, int da, int a) const
{
    QVector<int> w(std::max(columnCount(), 1), 0);
    const int spazio = std::max(horizontalSpacing(), 0);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = da; i < a; ++i)
            for (const Cella &c : r[i].celle) {
                const int voluta = c.item->sizeHint().width();
                if (pass == 0 && c.colonne == 1) {
                    w[c.colonna] = std::max(w[c.colonna], voluta);
                } else if (pass == 1 && c.colonne > 1) {
                    const int ultima = std::min(c.colonna + c.colonne, int(w.size())) - 1;
                    int ha = 0;
                    for (int k = c.colonna; k <= ultima; ++k)
                        ha += w[k] + (k > c.colonna ? spazio : 0);
                    if (voluta > ha)
                        w[ultima] += voluta - ha;
                }
            }
    return w;
}

int RigheAdattabili::larghezzaBlocco(const QVector<int> &larghezze) const
{
    int l = 0, n = 0;
    for (int w : larghezze)
        if (w > 0) {
            l += w;
            ++n;
        }
    return l + std::max(horizontalSpacing(), 0) * std::max(n - 1, 0);
}

RigheAdattabili::Disposizione RigheAdattabili::disponi(const QVector<Riga> &r, int larghezza) const
{
    Disposizione d;
    const int n = int(r.size());
    if (n <= kRighePerColonna)
        return d;
    const QMargins m = contentsMargins();
    const int spazio = larghezza - m.left() - m.right();
    const int tra = distanza();
    const int blocco = larghezzaBlocco(larghezze(r, 0, n));
    int gruppi = 0;
    for (const Riga &riga : r)
        gruppi += riga.attaccata ? 0 : 1;
    const int volute = (n + kRighePerColonna - 1) / kRighePerColonna;
    const int k = std::min({volute, gruppi, blocco > 0 ? (spazio + tra) / (blocco + tra) : 1});
    if (k <= 1)
        return d;
    // The height of rows [da, a) one under the other, from the heights
    // summed before each row.
    QVector<int> sopra(n + 1, 0);
    for (int i = 0; i < n; ++i)
        sopra[i + 1] = sopra[i] + r[i].altezza;
    const int verticale = std::max(verticalSpacing(), 0);
    const auto altezzaBlocco = [&](int da, int a) { return sopra[a] - sopra[da] + (a - da - 1) * verticale; };
    // The rows in order into k columns, cut only before a row with its own
    // label, the tallest column as short as it can be.
    constexpr int kInf = std::numeric_limits<int>::max();
    QVector<QVector<int>> best(k + 1, QVector<int>(n + 1, kInf)), taglio(k + 1, QVector<int>(n + 1, 0));
    best[0][0] = 0;
    for (int c = 1; c <= k; ++c)
        for (int j = 1; j <= n; ++j) {
            if (j < n && r[j].attaccata)
                continue;                 // a column never ends before a row that stays with the one above
            for (int i = c - 1; i < j; ++i) {
                if (best[c - 1][i] == kInf || (i > 0 && r[i].attaccata))
                    continue;
                const int alta = std::max(best[c - 1][i], altezzaBlocco(i, j));
                if (alta < best[c][j]) {
                    best[c][j] = alta;
                    taglio[c][j] = i;
                }
            }
        }
    if (best[k][n] == kInf)
        return d;
    d.colonne = k;
    d.altezza = best[k][n];
    d.larghezzaColonna = (spazio - (k - 1) * tra) / k;
    d.inizi.resize(k);
    for (int c = k, j = n; c >= 1; --c) {
        d.inizi[c - 1] = taglio[c][j];
        j = taglio[c][j];
    }
    return d;
}

int RigheAdattabili::heightForWidth(int larghezza) const
{
    // Asked again and again for the same width while the window lays out
    // (the column of frames tries each count of columns): the answer kept
    // until the rows change.
    if (larghezza == hfwLarghezza_)
        return hfwAltezza_;
    const Disposizione d = disponi(righe(), larghezza);
    hfwLarghezza_ = larghezza;
    hfwAltezza_ = d.colonne == 1 ? QGridLayout::sizeHint().height() : d.altezza + contentsMargins().top() + contentsMargins().bottom();
    return hfwAltezza_;
}

void RigheAdattabili::invalidate()
{
    hfwLarghezza_ = -1;
    QGridLayout::invalidate();
}

QSize RigheAdattabili::minimumSize() const
{
    // As narrow as one column; as short as its columns may make it (the
    // height for the width given decides).
    int alta = 0;
    for (const Riga &r : righe())
        alta = std::max(alta, r.altezza);
    const QMargins m = contentsMargins();
    return {QGridLayout::minimumSize().width(), alta + m.top() + m.bottom()};
}

void RigheAdattabili::setGeometry(const QRect &rect)
{
    const QVector<Riga> r = righe();
    const Disposizione d = disponi(r, rect.width());
    if (d.colonne == 1) {
        if (colonne_ != 1)
            QLayout::setGeometry(QRect());    // the grid lays its items out again
        colonne_ = 1;
        QGridLayout::setGeometry(rect);
        return;
    }
    colonne_ = d.colonne;
    QLayout::setGeometry(rect);
    const QRect dentro = rect.marginsRemoved(contentsMargins());
    const int orizzontale = std::max(horizontalSpacing(), 0), verticale = std::max(verticalSpacing(), 0);
    // Every column with the single column's widths: a field is as wide in
    // one as in the other.
    const QVector<int> w = larghezze(r, 0, int(r.size()));
    for (int c = 0; c < d.colonne; ++c) {
        const int da = d.inizi[c], a = c + 1 < d.colonne ? d.inizi[c + 1] : int(r.size());
        // Where each of the grid's columns begins in this one.
        QVector<int> x(w.size() + 1);
        x[0] = dentro.left() + c * (d.larghezzaColonna + distanza());
        for (qsizetype k = 0; k < w.size(); ++k)
            x[k + 1] = x[k] + w[k] + (w[k] > 0 ? orizzontale : 0);
        int y = dentro.top();
        for (int i = da; i < a; ++i) {
            for (const Cella &cella : r[i].celle) {
                const int fine = std::min(cella.colonna + cella.colonne, int(w.size()));
                const int larga = x[fine] - x[cella.colonna] - (w[fine - 1] > 0 ? orizzontale : 0);
                const QSize massima = cella.item->maximumSize();
                const int alta = std::min(r[i].altezza, massima.height());
                cella.item->setGeometry(QRect(x[cella.colonna], y + (r[i].altezza - alta) / 2, std::min(larga, massima.width()), alta));
            }
            y += r[i].altezza + verticale;
        }
    }
}
