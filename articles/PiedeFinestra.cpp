/*
 * Lays out two rows at the end of the caller's layout, the buttons first and the status bar below.
 * The widgets belong to the form through their Qt parents, so the returned pointers are not the
 * caller's to delete and last no longer than the form.
 */
#include "PiedeFinestra.h"
#include "forms.h"
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace articles {

PiedeFinestra CreaPiede(forms::Form &f, QBoxLayout *layout, const QString &testoOk, const QString &nomeOk, const QString &testoAnnulla,
                        const QString &nomeAnnulla)
{
    PiedeFinestra p;
    p.ok = new QPushButton(testoOk, &f);
    p.ok->setObjectName(nomeOk);
    p.annulla = new QPushButton(testoAnnulla, &f);
    p.annulla->setObjectName(nomeAnnulla);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(p.ok);
    b->addWidget(p.annulla);
    layout->addLayout(b);
    p.stato = new QStatusBar(&f);
    p.stato->setObjectName(QStringLiteral("stbStato"));
    p.stato->setSizeGripEnabled(false);
    p.pannello = new QLabel(p.stato);
    p.pannello->setObjectName(QStringLiteral("stbStato(1)"));
    p.stato->addWidget(p.pannello, 1);
    layout->addWidget(p.stato);
    f.ImpostaPulsanteDefault(p.ok);
    f.ImpostaPulsanteCancel(p.annulla);
    // Only cancel is wired here; the click on OK is left to the caller, through the returned
    // pointer.
    QObject::connect(p.annulla, &QPushButton::clicked, &f, [&f] { f.Unload(); });
    return p;
}

} // namespace articles
