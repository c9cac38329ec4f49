/*
 * Rearranges widgets already placed in a Qt layout, without creating or deleting any widget.
 * Affianca works on a box layout and RigheAffiancate on a grid; both return without a change when
 * the layout is of another type.
 */
#include "Disposizione.h"
#include <QBoxLayout>
#include <QGridLayout>
#include <QWidget>

namespace bom {

// `sinistra` must have a parent widget, since its layout is read without a test.
void Affianca(QWidget *sinistra, QWidget *destra)
{
    auto *colonna = sinistra && destra ? qobject_cast<QBoxLayout *>(sinistra->parentWidget()->layout()) : nullptr;
    const int posto = colonna ? colonna->indexOf(sinistra) : -1;
    if (posto < 0 || colonna->indexOf(destra) < 0)
        return;
    // `posto` was taken before this removal and stays right while `destra` comes after `sinistra`.
    colonna->removeWidget(destra);
    auto *riga = new QHBoxLayout;
    colonna->insertLayout(posto, riga);
    colonna->removeWidget(sinistra);
    riga->addWidget(sinistra, 1, Qt::AlignTop);
    riga->addWidget(destra, 1, Qt::AlignTop);
}

void RigheAffiancate(QWidget *cornice, int perRiga)
{
    auto *g = cornice ? qobject_cast<QGridLayout *>(cornice->layout()) : nullptr;
    if (!g || perRiga < 2)
        return;
    struct Riga {
        QWidget *etichetta = nullptr, *campo = nullptr;
    };
    // Rows are collected before any is moved, since new positions overlap old ones.
    QVector<Riga> righe;
    for (int r = 0; r < g->rowCount(); ++r) {
        const auto widget = [&](int c) {
            QLayoutItem *i = g->itemAtPosition(r, c);
            return i ? i->widget() : nullptr;
        };
        if (QWidget *campo = widget(1))
            righe.append(Riga{widget(0), campo});
    }
    for (const Riga &r : righe) {
        if (r.etichetta)
            g->removeWidget(r.etichetta);
        g->removeWidget(r.campo);
    }
    for (int c = 0; c < g->columnCount(); ++c)
        g->setColumnStretch(c, 0);
    for (int i = 0; i < righe.size(); ++i) {
        const int riga = i / perRiga, colonna = 2 * (i % perRiga);
        if (righe[i].etichetta)
            g->addWidget(righe[i].etichetta, riga, colonna);
        g->addWidget(righe[i].campo, riga, colonna + 1);
    }
    g->setColumnStretch(2 * perRiga, 1);
}

} // namespace bom
