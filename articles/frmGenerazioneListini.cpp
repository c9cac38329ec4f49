/*
 * Builds the window that generates a price list and runs the generation. The constructor lays out
 * the starting value, the source list, the rounding, the target list and the price operations,
 * then wires the controls. The radio buttons drive ListinoPartenza, which opens the source list
 * only when prices start from another list. On OK, cmdOk_Click asks for confirmation, gathers
 * everything into one Generazione, has VerificaGenerazione check it and only then lets Esegui run
 * GeneraListino. A refusal or a run without a result leaves the window open; a completed run
 * reports its count and closes it.
 */
#include "frmGenerazioneListini.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace articles;
namespace mfc = ModFormattazioneCampi;

namespace {

// The hints for the filter fields are handed to the base constructor before any member of this
// class exists, hence a free function rather than a method.
TestiFiltri TestiGenerazione()
{
    TestiFiltri t;
    t.suggerimentoDa = QStringLiteral(" Digitare il Codice Articolo di partenza per la selezione. (F4 = Lista)");
    t.suggerimentoA = QStringLiteral(" Digitare il Codice Articolo finale per la selezione. (F4 = Lista)");
    t.suggerimentoGruppo = QStringLiteral(" Digitare il Codice Gruppo Merc. degli articoli per la selezione (F4 = Lista)");
    return t;
}

} // namespace

frmGenerazioneListini::frmGenerazioneListini()
    : FinestraListini(QStringLiteral("frmGenerazioneListini"), QStringLiteral("Generazione listini"), TestiGenerazione())
{
    auto *sopra = new QWidget(this);
    auto *g = new QGridLayout(sopra);
    g->setContentsMargins(0, 0, 0, 0);
    auto *partenza = new QGroupBox(QStringLiteral("Valore di partenza"), sopra);
    auto *vp = new QVBoxLayout(partenza);
    optCostoStandard = new QRadioButton(QStringLiteral("Costo standard"), partenza);
    optCostoStandard->setObjectName(QStringLiteral("optCostoStandard"));
    optUltimoCostoAcquisto = new QRadioButton(QStringLiteral("Ultimo costo di acquisto"), partenza);
    optUltimoCostoAcquisto->setObjectName(QStringLiteral("optUltimoCostoAcquisto"));
    optPrezzoListino = new QRadioButton(QStringLiteral("Prezzo di listino"), partenza);
    optPrezzoListino->setObjectName(QStringLiteral("optPrezzoListino"));
    for (QRadioButton *o : {optCostoStandard, optUltimoCostoAcquisto, optPrezzoListino})
        vp->addWidget(o);
    g->addWidget(partenza, 0, 0, 2, 1);

    fraListinoPartenza = new QGroupBox(QStringLiteral("Listino di partenza"), sopra);
    fraListinoPartenza->setObjectName(QStringLiteral("fraListinoPartenza"));
    auto *gl = new QGridLayout(fraListinoPartenza);
    lblDaListino = Etichetta(fraListinoPartenza, "lblDaListino", "Da listino");
    // CampoConDescrizione returns the code field and hands back the description field through its
    // last argument, so txtDaDesListino can be used only after this call.
    txtDaListino = CampoConDescrizione(fraListinoPartenza, "txtDaListino", 2, "txtDaDesListino", &txtDaDesListino);
    gl->addWidget(lblDaListino, 0, 0);
    gl->addWidget(txtDaListino, 0, 1);
    gl->addWidget(txtDaDesListino, 0, 2);
    g->addWidget(fraListinoPartenza, 0, 1);
    g->addWidget(CreaArrotondamento(sopra, {}), 1, 1);

    auto *generato = new QGroupBox(QStringLiteral("Listino che sarà generato"), sopra);
    auto *gg = new QGridLayout(generato);
    lblListinoGen = Etichetta(generato, "lblListinoGen", "Listino");
    txtListinoGen = CampoConDescrizione(generato, "txtListinoGen", 2, "txtDesListinoGen", &txtDesListinoGen);
    chkSovrascriviPrezzi = new QCheckBox(QStringLiteral("Sovrascrivi i prezzi esistenti"), generato);
    chkSovrascriviPrezzi->setObjectName(QStringLiteral("chkSovrascriviPrezzi"));
    chkSovrascriviPrezzi->setChecked(true);
    chkSovrascriviPrezzi->setEnabled(false);
    gg->addWidget(lblListinoGen, 0, 0);
    gg->addWidget(txtListinoGen, 0, 1);
    gg->addWidget(txtDesListinoGen, 0, 2);
    gg->addWidget(chkSovrascriviPrezzi, 1, 0, 1, 3);
    g->addWidget(generato, 2, 0, 1, 2);
    g->addWidget(CreaOperazioni(sopra, 7, false), 3, 0, 1, 2);
    Aggiungi(sopra);
    for (QLabel *l : {lblDaListino, lblListinoGen}) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    ImpostaListino(txtListinoGen, txtDesListinoGen, lblListinoGen,
                   QStringLiteral(" Digitare il Numero del LISTINO che per il quale saranno generati i prezzi - [F4] = Lista"));
    ImpostaListino(txtDaListino, txtDaDesListino, lblDaListino,
                   QStringLiteral(" Digitare il Numero del LISTINO di partenza da variare - [F4] = Lista"));
    // Tab goes from the source list to the rounding and then to the target list. Controls such as
    // cmbArrotonda and cmbVarSc1 are not created directly here, so the order is set after the
    // panels are built.
    OrdineTab({optCostoStandard, optUltimoCostoAcquisto, optPrezzoListino, txtDaListino, cmbArrotonda, txtListinoGen, chkSovrascriviPrezzi,
               cmbAuDiPr, txtVarPrezzo, cmbVarSc1, txtSconto1, cmbVarSc2, txtSconto2});

    // The signal is clicked, not toggled: only a user's choice arrives here, and code that checks
    // a button must call ListinoPartenza itself. The value passes through a local because the
    // parameter is a non-const reference.
    connect(optPrezzoListino, &QRadioButton::clicked, this, [this] {
        int a = -1;
        ListinoPartenza(a);
    });
    for (QRadioButton *o : {optCostoStandard, optUltimoCostoAcquisto})
        connect(o, &QRadioButton::clicked, this, [this] {
            int a = 0;
            ListinoPartenza(a);
        });
    // The run writes: once per press.
    connect(cmdOk, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdOk, [this] { cmdOk_Click(); }));
    // setChecked does not emit clicked, so the source list is closed by hand to match the initial
    // choice.
    optCostoStandard->setChecked(true);
    int a = 0;
    ListinoPartenza(a);
}

void frmGenerazioneListini::ListinoPartenza(int &abilita)
{
    if (abilita != -1 && abilita != 0)
        return;
    const bool si = abilita == -1;
    fraListinoPartenza->setEnabled(si);
    lblDaListino->setEnabled(si);
    txtDaListino->setEnabled(si);
    mfc::ImpostaColoreSfondo(*txtDaListino, si ? mfc::ColoreAbilitato() : mfc::ColoreDisabilitato());
    // A list number typed before switching to a cost would otherwise still reach Generazione,
    // since cmdOk_Click copies the field whatever button is checked.
    if (!si) {
        txtDaListino->clear();
        txtDaDesListino->clear();
    }
}

void frmGenerazioneListini::cmdOk_Click()
{
    if (FunzioniComuni::Avviso(QStringLiteral("Attenzione tutti gli articoli selezionati subiranno una variazione di prezzo!\rProseguo?"),
                               forms::vbQuestion | forms::vbYesNo, Caption() + QStringLiteral(" - Comando OK"))
        != forms::vbYes)
        return;
    Generazione g;
    g.filtri = Filtri();
    g.partenza = optPrezzoListino->isChecked() ? DaPrezzoListino : optUltimoCostoAcquisto->isChecked() ? DaUltimoCosto : DaCostoStandard;
    g.listinoPartenza = txtDaListino->text();
    g.listinoGenerato = txtListinoGen->text();
    g.operazioni = Operazioni();
    // The check receives g itself, and its two list numbers are written back before the outcome is
    // looked at, so the window shows them as the check left them even when it refuses.
    const std::optional<Rifiuto> rifiuto = VerificaGenerazione(g);
    txtListinoGen->setText(g.listinoGenerato);
    txtDaListino->setText(g.listinoPartenza);
    if (rifiuto) {
        Rifiuta(*rifiuto);
        return;
    }
    txtDesListinoGen->setText(g.descrizioneGenerato);
    QVector<PrezzoNonCalcolato> nonCalcolati;
    // An empty result is not zero: without a value the window stays open and nothing is reported
    // here, while 0 leads to the message that no price could be generated. The articles without a
    // price are collected in nonCalcolati and added to either message.
    const std::optional<int> n = Esegui([&](const Avanzamento &a) { return GeneraListino(g, a, &nonCalcolati); });
    if (!n)
        return;
    stbPannello->setText(QStringLiteral("Elaborazione completata..."));
    FunzioniComuni::Avviso((*n > 0 ? QStringLiteral("Elaborazione completata.\rGenerati o aggiornati n. ") + QString::number(*n)
                                         + QStringLiteral(" prezzi di listino.")
                                   : QStringLiteral("Nessun prezzo di listino generabile."))
                               + TestoNonCalcolati(nonCalcolati),
                           forms::vbExclamation, QStringLiteral("GENERAZIONE LISTINI"));
    Unload();
}
