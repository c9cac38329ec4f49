/*
 * Asks for a first and a last article code and starts the stock records print for that range. The
 * constructor builds and wires the controls, Form_Load() places and initialises the window, and
 * the print button passes both codes to warehouse::StampaContabile(), which reports back through a
 * callback that writes to the status label. The form keeps no state beyond its widgets.
 */
#include "frmStampaContabile.h"

#include "CampiSelezione.h"
#include "ContabileArticoli.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "clsRicerca.h"
#include "prompter.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

frmStampaContabile::frmStampaContabile() : Form(QStringLiteral("frmStampaContabile"))
{
    setCaption(QStringLiteral("Stampa contabile articoli"));
    auto *selezioni = new QGroupBox(QStringLiteral("Selezioni"), this);
    // Each field is a child of the group box, which deletes it. A length of 0 sets no limit here:
    // the two codes take 25 characters, the two descriptions are left without a limit.
    const auto testo = [selezioni](const char *nome, int lunghezza) {
        auto *e = new QLineEdit(selezioni);
        e->setObjectName(QString::fromUtf8(nome));
        if (lunghezza > 0)
            forms::setMaxLength(*e, lunghezza);
        return e;
    };
    txtDaCodiceArticolo = testo("txtDaCodiceArticolo", 25);
    txtACodiceArticolo = testo("txtACodiceArticolo", 25);
    txtDaDescrizioneArticolo = testo("txtDaDescrizioneArticolo", 0);
    txtADescrizioneArticolo = testo("txtADescrizioneArticolo", 0);
    // These two fields show text and take none: read only blocks typing, and NoFocus keeps Tab and
    // the mouse from stopping on them.
    for (QLineEdit *d : {txtDaDescrizioneArticolo, txtADescrizioneArticolo}) {
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
    }
    auto *g = new QGridLayout(selezioni);
    g->addWidget(new QLabel(QStringLiteral("Da codice articolo"), selezioni), 0, 0);
    g->addWidget(txtDaCodiceArticolo, 0, 1);
    g->addWidget(txtDaDescrizioneArticolo, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("A codice articolo"), selezioni), 1, 0);
    g->addWidget(txtACodiceArticolo, 1, 1);
    g->addWidget(txtADescrizioneArticolo, 1, 2);
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    ImpostaPulsanteCancel(cmdEsci);
    stbStato = new QLabel(this);
    stbStato->setObjectName(QStringLiteral("stbStato"));
    auto *l = new QGridLayout(this);
    l->addWidget(selezioni, 0, 0, 1, 2);
    l->addWidget(cmdStampa, 1, 0);
    l->addWidget(cmdEsci, 1, 1);
    l->addWidget(stbStato, 2, 0, 1, 2);

    warehouse::ImpostaCampoArticolo(txtDaCodiceArticolo, txtDaDescrizioneArticolo,
                               QStringLiteral(" Digitare il Codice Articolo di partenza per la stampa. (F4 = Lista)"), true);
    warehouse::ImpostaCampoArticolo(txtACodiceArticolo, txtADescrizioneArticolo,
                               QStringLiteral(" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)"), false);
    // Passing this as the context ends the connection when the form is destroyed, so the lambda
    // cannot run on a dead form.
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmStampaContabile::Form_Load()
{
    fc::CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
}

void frmStampaContabile::cmdStampa_Click()
{
    // Both field texts are passed just as they stand. The callback captures this form, so the form
    // must outlive every call made to it.
    warehouse::StampaContabile(txtDaCodiceArticolo->text(), txtACodiceArticolo->text(), Caption(),
                               [this](const QString &t) { stbStato->setText(t); });
}
