#pragma once
// The small controls the windows of the bill tools make the same way: a text
// box named as the design names it (a length limit, enabled or a display), a
// push button, a status line, a framed panel with its grid.
#include "forms.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bom {

inline QLineEdit *Casella(QWidget *genitore, const char *nome, int lunghezza, bool attiva = true)
{
    auto *e = new QLineEdit(genitore);
    e->setObjectName(QLatin1String(nome));
    if (lunghezza > 0)
        forms::setMaxLength(*e, lunghezza);
    e->setEnabled(attiva);
    return e;
}

inline QPushButton *Pulsante(QWidget *finestra, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, finestra);
    b->setObjectName(QLatin1String(nome));
    return b;
}

inline QLabel *BarraStato(QWidget *finestra)
{
    auto *l = new QLabel(finestra);
    l->setObjectName(QStringLiteral("stbStato"));
    return l;
}

// A labelled code field and its description on one row of a grid.
inline void RigaCodice(QGridLayout *g, int r, const QString &etichetta, QLineEdit *codice, QLineEdit *descrizione = nullptr)
{
    g->addWidget(new QLabel(etichetta, g->parentWidget()), r, 0);
    g->addWidget(codice, r, 1);
    if (descrizione)
        g->addWidget(descrizione, r, 2);
}

// A framed panel named `nome` with its grid.
inline QGridLayout *Pannello(QWidget *genitore, QGroupBox *&pannello, const QString &titolo, const char *nome)
{
    pannello = new QGroupBox(titolo, genitore);
    pannello->setObjectName(QLatin1String(nome));
    return new QGridLayout(pannello);
}

} // namespace bom
