/*
 * Adds a choice of layout and a choice of order to the article filters inherited from
 * FinestraListini, and starts the print. cmdStampa_Click gathers filters and choices into a
 * SceltaStampaArticoli, stops if the limits are out of order, and otherwise hands it to
 * StampaArticoli, whose progress and outcome it shows in the window.
 */
#include "frmStampaArticoli.h"
#include "Avvisi.h"
#include "StampaArticoli.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace articles;

namespace {

TestiFiltri TestiStampa()
{
    TestiFiltri t;
    t.cornice = "Selezioni";
    t.etichettaFornitore = "lblCodiceFornitore";
    t.ok = "cmdStampa";
    t.testoOk = "&Stampa";
    t.articoloSilenzioso = true;
    return t;
}

// The parent needs its layout beforehand, which is why each group box below gets a QVBoxLayout
// before its first button.
QRadioButton *OpzioneStampaArticoli(QWidget *genitore, const char *nome, const char *testo)
{
    auto *o = new QRadioButton(QString::fromUtf8(testo), genitore);
    o->setObjectName(QString::fromLatin1(nome));
    genitore->layout()->addWidget(o);
    return o;
}

} // namespace

frmStampaArticoli::frmStampaArticoli() : FinestraListini(QStringLiteral("frmStampaArticoli"), QStringLiteral("Stampa Articoli"), TestiStampa(), "cmdEsci")
{
    auto *sotto = new QWidget(this);
    auto *h = new QHBoxLayout(sotto);
    h->setContentsMargins(0, 0, 0, 0);
    auto *tipo = new QGroupBox(QStringLiteral("Selezione tipo di stampa"), sotto);
    new QVBoxLayout(tipo);
    optStampaSintetica = OpzioneStampaArticoli(tipo, "optStampaSintetica", "Stampa sintetica");
    optStampaAnalitica = OpzioneStampaArticoli(tipo, "optStampaAnalitica", "Stampa analitica");
    optStampaDatiContabili = OpzioneStampaArticoli(tipo, "optStampaDatiContabili", "Stampa dati contabili");
    // A second box keeps the order independent of the layout, as radio buttons exclude each other
    // within one parent.
    auto *ordine = new QGroupBox(QStringLiteral("Tipo di ordinamento"), sotto);
    new QVBoxLayout(ordine);
    optCodice = OpzioneStampaArticoli(ordine, "optCodice", "Codice");
    optDescrizione = OpzioneStampaArticoli(ordine, "optDescrizione", "Descrizione");
    h->addWidget(tipo);
    h->addWidget(ordine);
    optStampaSintetica->setChecked(true);
    optCodice->setChecked(true);
    // The selection first, then the layout and the order.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, sotto);
    OrdineTab({});
    // Each call puts its second widget right after its first, so the chain must be built in this
    // sequence: supplier, layout, order, print.
    setTabOrder(txtCodiceFornitore, optStampaSintetica);
    setTabOrder(optStampaSintetica, optCodice);
    setTabOrder(optCodice, cmdOk);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
}

void frmStampaArticoli::cmdStampa_Click()
{
    SceltaStampaArticoli s;
    s.filtri = Filtri(false);
    if (!LimitiInOrdine(s.filtri))
        return;
    // The summary is the fallback when neither of the other two is checked.
    s.tipo = optStampaAnalitica->isChecked() ? StampaAnalitica : optStampaDatiContabili->isChecked() ? StampaDatiContabili : StampaSintetica;
    s.perDescrizione = optDescrizione->isChecked();
    const EsitoReport esito =
        StampaArticoli(s, Caption(), [this](const QString &codice) { Stato(QStringLiteral("Codice elaborato ") + codice); });
    // The panel is emptied unless the print really started.
    stbPannello->setText(esito == EsitoReport::Stampato ? QStringLiteral("Stampa in corso...") : QString());
}
