/*
 * Changes the prices of a range of price lists, from the choice of the range to the report of the
 * run. The constructor adds the two list fields, the rounding and the operations to the base
 * window, which also gives the filters. On OK the answers are gathered into one Variazione,
 * checked by VerificaVariazione, and only then passed to VariaListini through Esegui. The window
 * closes after a run that gives a count; otherwise it stays open.
 */
#include "frmVariazioneListini.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace articles;

namespace {

// A free function, since the texts go to the base constructor, before this window's own members
// exist.
TestiFiltri TestiVariazione()
{
    TestiFiltri t;
    t.da = "Da articolo";
    t.a = "Ad articolo";
    t.gruppo = "Gruppo merc.";
    t.collegamenti = false;
    return t;
}

} // namespace

frmVariazioneListini::frmVariazioneListini()
    : FinestraListini(QStringLiteral("frmVariazioneListini"), QStringLiteral("Variazione listini"), TestiVariazione())
{
    auto *sopra = new QWidget(this);
    auto *g = new QGridLayout(sopra);
    g->setContentsMargins(0, 0, 0, 0);
    auto *listini = new QGroupBox(QStringLiteral("Listini da variare"), sopra);
    auto *gl = new QGridLayout(listini);
    txtDaListino = CampoConDescrizione(listini, "txtDaListino", 2, "txtDaDesListino", &txtDaDesListino);
    txtAListino = CampoConDescrizione(listini, "txtAListino", 2, "txtADesListino", &txtADesListino);
    gl->addWidget(new QLabel(QStringLiteral("Da listino"), listini), 0, 0);
    gl->addWidget(txtDaListino, 0, 1);
    gl->addWidget(txtDaDesListino, 0, 2);
    gl->addWidget(new QLabel(QStringLiteral("A listino"), listini), 1, 0);
    gl->addWidget(txtAListino, 1, 1);
    gl->addWidget(txtADesListino, 1, 2);
    g->addWidget(listini, 0, 0);
    g->addWidget(CreaArrotondamento(sopra, QStringLiteral(" Scegliere il tipo di arrotondamento desiderato sui prezzi calcolati")), 0, 1);
    // Under both boxes: row 1, column 0, one row high and two columns wide.
    g->addWidget(CreaOperazioni(sopra, 4, true), 1, 0, 1, 2);
    Aggiungi(sopra);
    ImpostaListino(txtDaListino, txtDaDesListino, nullptr, QStringLiteral(" Digitare il Numero del LISTINO di partenza da variare - [F4] = Lista"));
    ImpostaListino(txtAListino, txtADesListino, nullptr, QStringLiteral(" Digitare il Numero del LISTINO finale da variare - [F4] = Lista"));
    OrdineTab({txtDaListino, txtAListino, cmbArrotonda, cmbAuDiPr, txtVarPrezzo, cmbVarSc1, txtSconto1, cmbVarSc2, txtSconto2});
    // The run writes: once per press.
    connect(cmdOk, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdOk, [this] { cmdOk_Click(); }));
}

void frmVariazioneListini::cmdOk_Click()
{
    // Any answer but Yes leaves before a field is read or a price written.
    if (FunzioniComuni::Avviso(QStringLiteral("Attenzione tutti gli articoli selezionati subiranno una variazione di prezzo!\rProseguo?"),
                               forms::vbQuestion | forms::vbYesNo, QStringLiteral("VARIAZIONE LISTINI - Comando OK"))
        != forms::vbYes)
        return;
    Variazione v;
    v.filtri = Filtri();
    v.daListino = txtDaListino->text();
    v.aListino = txtAListino->text();
    v.operazioni = Operazioni();
    const std::optional<Rifiuto> rifiuto = VerificaVariazione(v);
    // The check takes v by a name it can change, so the list numbers are shown again as it left
    // them, before a refusal is told.
    txtDaListino->setText(v.daListino);
    txtAListino->setText(v.aListino);
    if (rifiuto) {
        Rifiuta(*rifiuto);
        return;
    }
    QVector<PrezzoNonCalcolato> nonCalcolati;
    const std::optional<int> n = Esegui([&](const Avanzamento &a) { return VariaListini(v, a, &nonCalcolati); });
    // No value means no count to report, so no success is told. Zero is a value: that run ends
    // with "Variati n. 0" and closes the window.
    if (!n)
        return;
    FunzioniComuni::Avviso(QStringLiteral("Elaborazione completata con successo!\rVariati n. ") + QString::number(*n)
                               + QStringLiteral(" prezzi di listino.") + TestoNonCalcolati(nonCalcolati),
                           forms::vbExclamation, QStringLiteral("VARIAZIONE LISTINI"));
    Unload();
}
