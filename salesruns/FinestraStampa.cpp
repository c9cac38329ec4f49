/*
 * Creates the print and exit buttons in the constructor but leaves the layout to Disponi, so that
 * a derived window can first build its own selections and options.
 */
#include "FinestraStampa.h"
#include "Shell.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

FinestraStampa::FinestraStampa(const QString &nome, const QString &titolo) : Form(nome), stbStato(this)
{
    setCaption(titolo);
    cmdStampa = shell::pulsante(this, "cmdStampa", QStringLiteral("Stampa"), [this] { cmdStampa_Click(); });
    cmdEsci = shell::pulsante(this, "cmdEsci", QStringLiteral("Esci"), [this] { cmdEsci_Click(); });
}

void FinestraStampa::Disponi(QWidget *selezioni, std::initializer_list<QWidget *> opzioni)
{
    auto *colonna = new QVBoxLayout;
    for (QWidget *o : opzioni)
        colonna->addWidget(o);
    // The stretch takes the spare height, which keeps the options together at the top.
    colonna->addStretch();
    auto *centro = new QHBoxLayout;
    centro->addWidget(selezioni);
    centro->addLayout(colonna);
    // A widget accepts one layout only, so Disponi is for a single call.
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(centro);
    tutto->addLayout(shell::pulsantiADestra({cmdStampa, cmdEsci}));
    tutto->addWidget(stbStato.barra());
}
