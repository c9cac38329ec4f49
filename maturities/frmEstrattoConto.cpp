/*
 * Shows the statement of account of one customer or supplier in a nine-column grid and prints that
 * grid. Elabora turns the fields into an EstrattoConto::Opzioni, receives rows, totals and a
 * document count, and rewrites the window only once the reading has succeeded. Stampa reads
 * nothing from the ledger: it takes the cells back from the grid, so paper and screen agree. The
 * kind combo, read through fornitore(), picks the register, the F4 list, the balance and the
 * wording of the printed heading. Entering the code field empties the grid and the totals.
 */
#include "frmEstrattoConto.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "EstrattoConto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "clsTiplex.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "modRete.h"
#include "vb.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kCaption = u"Visualizza estratto conto"_s;

// Callers read the choice by its index, not by its text, so the order of the entries in voci
// carries the meaning.
QComboBox *listaEstrattoConto(QWidget *parent, const QString &nome, const QStringList &voci)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(voci);
    return c;
}

} // namespace

frmEstrattoConto::frmEstrattoConto() : Form(u"frmEstrattoConto"_s)
{
    setCaption(kCaption);
    // fornitore() tests for index 1: a new kind goes after these two, or that test changes with
    // it.
    cmbTipo = listaEstrattoConto(this, u"cmbTipo"_s, {u"Cliente"_s, u"Fornitore"_s});
    txtCodiceCliente = shell::campoTesto(this, u"txtCodiceCliente"_s, 6);
    Scadenze::LarghezzaCodice(*txtCodiceCliente);
    txtRagioneSociale = shell::campoTesto(this, u"txtRagioneSociale"_s, 40);
    txtRagioneSociale->setEnabled(false);
    txtDaData = shell::campoData(this, u"txtDaData"_s);
    txtAData = shell::campoData(this, u"txtAData"_s);
    // Index 1, "Aperte", is what cmdElabora_Click turns into Opzioni::Aperte.
    cmbStatoScadenze = listaEstrattoConto(this, u"cmbStatoScadenze"_s, {u"Tutte"_s, u"Aperte"_s});
    chkShowEmissione = new QCheckBox(u"Con emiss. effetti"_s, this);
    chkShowEmissione->setObjectName(u"chkShowEmissione"_s);
    txtSaldo = new ValutaBox(this);
    txtSaldo->setObjectName(u"txtSaldo"_s);
    txtSaldo->setEnabled(false);
    txtTitolo = shell::campoTesto(this, u"txtTitolo"_s, 40);
    txtTitolo->setReadOnly(true);
    // One row even when empty: svuotaGriglia() goes back to the same single row, and
    // cmdElabora_Click sets the real count.
    grdEstratto = new QTableWidget(1, 9, this);
    grdEstratto->setObjectName(u"grdEstratto"_s);
    grdEstratto->setHorizontalHeaderLabels(
        {u" Descrizione"_s, u" N.Doc."_s, u"S"_s, QString(), u" Data"_s, u" Val."_s, u" Importo"_s, u" Pagato"_s, u" Saldo progr."_s});
    grdEstratto->verticalHeader()->hide();
    grdEstratto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths in twips, one for each of the nine columns; Pixel() converts them and 20 pixels are
    // added to each as a margin.
    const int larghezze[] = {2700, 600, 150, 650, 1000, 500, 1150, 1150, 1150};
    for (int c = 0; c < 9; ++c)
        grdEstratto->setColumnWidth(c, FunzioniComuni::Pixel(larghezze[c]) + 20);
    // Shown, not typed: no length that would cut a total of more than 13
    // characters into another number.
    txtTotaleFatture = shell::campoTesto(this, u"txtTotaleFatture"_s);
    txtSaldoSelezione = shell::campoTesto(this, u"txtSaldoSelezione"_s);
    for (QLineEdit *e : {txtTotaleFatture, txtSaldoSelezione}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        // Room for about 16 average characters and 12 pixels of border, more than the 13
        // characters to which the totals are padded.
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 16 + 12);
    }
    cmdElabora = shell::pulsante(this, "cmdElabora", u"Elabora"_s, [this] { cmdElabora_Click(); });
    cmdStampa = shell::pulsante(this, "cmdStampa", u"Stampa"_s, [this] { cmdStampa_Click(); });
    cmdStampa->setToolTip(u"Apre la finestra di stampa"_s);
    cmdEsci = shell::pulsante(this, "cmdEsci", u"Esci"_s, [this] { Unload(); });
    cmdEsci->setToolTip(u"Esci"_s);

    auto *g = new QGridLayout(this);
    g->addWidget(shell::etichetta(this, "lblTipo", u"Tipo"_s), 0, 0);
    g->addWidget(cmbTipo, 0, 1);
    g->addWidget(txtCodiceCliente, 0, 2);
    g->addWidget(txtRagioneSociale, 0, 3, 1, 3);
    g->addWidget(shell::etichetta(this, "lblDaData", u"Da data fatt."_s), 1, 0);
    g->addWidget(txtDaData, 1, 1);
    g->addWidget(shell::etichetta(this, "lblAData", u"A data fatt."_s), 1, 2);
    g->addWidget(txtAData, 1, 3);
    g->addWidget(shell::etichetta(this, "lblStato", u"Stato"_s), 2, 0);
    g->addWidget(cmbStatoScadenze, 2, 1);
    g->addWidget(chkShowEmissione, 2, 2);
    g->addWidget(shell::etichetta(this, "lblSaldo", u"Saldo attuale"_s), 2, 3);
    g->addWidget(txtSaldo, 2, 4);
    g->addWidget(txtTitolo, 3, 0, 1, 6);
    g->addWidget(grdEstratto, 4, 0, 1, 6);
    g->addWidget(shell::etichetta(this, "lblTotaleFatture", u"Totale fatt./note cr."_s), 5, 0);
    g->addWidget(txtTotaleFatture, 5, 1);
    g->addWidget(shell::etichetta(this, "lblSaldoSelezione", u"Saldo selez."_s), 5, 2);
    g->addWidget(txtSaldoSelezione, 5, 3);
    g->addLayout(shell::pulsantiADestra({cmdElabora, cmdStampa, cmdEsci}), 6, 0, 1, 6);
    g->setRowStretch(4, 1);
    ImpostaPulsanteCancel(cmdEsci);

    Scadenze::ImpostaSuggerimento(*txtDaData, u" Indicare la data di fattura iniziale"_s);
    Scadenze::ImpostaSuggerimento(*txtAData, u" Indicare la data di fattura finale"_s);
    // activated answers to a choice made by the user and not to setCurrentIndex, so the default
    // set in Form_Load starts no check. A code belongs to one register only: it is cleared before
    // convalidaCodice() looks in the other. Picking the same entry again clears it too.
    connect(cmbTipo, &QComboBox::activated, this, [this] {
        txtCodiceCliente->clear();
        convalidaCodice();
    });
}

void frmEstrattoConto::Form_Load()
{
    cmbTipo->setCurrentIndex(0);
    cmbStatoScadenze->setCurrentIndex(1);
    chkShowEmissione->setChecked(true);
    txtTitolo->setText(u"Fatture/note di credito al "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    mfc::CampoCodice c;
    c.campo = txtCodiceCliente;
    // fornitore() is read when the search runs, not here, so the list follows the kind chosen at
    // that moment.
    c.ricerca = [this](clsRicerca &s, const QString &testo, const QString &db) {
        return s.F4CliFor(testo, db, fornitore() ? u"F"_s : u"C"_s);
    };
    c.suggerimento = u" Digitare il Codice del Cliente. (F4 = Lista)"_s;
    c.numerico = true;
    c.convalida = [this] { convalidaCodice(); };
    mfc::ImpostaCampoCodice(c);
    forms::Eventi &codice = forms::eventi(txtCodiceCliente);
    // Wraps the handler the field already has instead of replacing it. The copy in entra is taken
    // now, so this must stay after ImpostaCampoCodice, which may install one; calling
    // codice.GotFocus from inside would call this same function without end.
    codice.GotFocus = [this, entra = codice.GotFocus] {
        svuotaGriglia();
        if (entra)
            entra();
    };
    FunzioniComuni::PosizionaForm(*this);
}

void frmEstrattoConto::Form_Activate()
{
    if (auto *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(u" Scheda cliente"_s);
}

void frmEstrattoConto::Form_Unload(bool &)
{
    // The main window is known by its interface, and findChild belongs to QObject, hence the cast
    // across. With no main window, or none that is a QObject, the result is null and the menu
    // entry is left alone.
    if (auto *principale = dynamic_cast<QObject *>(forms::finestraPrincipale())) {
        if (auto *voce = principale->findChild<QAction *>(u"mnuEstrattoConto"_s))
            voce->setChecked(false);
    }
    FunzioniComuni::MessaggioStato(u" Pronto"_s);
    if (auto *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(QString());
}

bool frmEstrattoConto::fornitore() const { return cmbTipo->currentIndex() == 1; }

// Returns to one row of nine blank cells and clears the balance and both totals. The table owns
// its items: setItem deletes the one it replaces, so nothing needs freeing here.
void frmEstrattoConto::svuotaGriglia()
{
    grdEstratto->setRowCount(1);
    for (int c = 0; c < 9; ++c)
        grdEstratto->setItem(0, c, new QTableWidgetItem);
    txtTotaleFatture->clear();
    txtSaldo->setText(QString());
    txtSaldoSelezione->clear();
}

// Looks the code up in the register of the chosen kind, filling in the name beside it. The two
// callers in this window do not use the result.
bool frmEstrattoConto::convalidaCodice()
{
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    return Scadenze::ConvalidaCodiceAnagrafica(*txtCodiceCliente, *txtRagioneSociale,
                                               fornitore() ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s,
                                               u"CODICE CLI/FOR non in archivio!"_s,
                                               u"SCHEDA CLIENTE - Codice cliente/fornitore"_s, Caption(), true);
}

// A cell without an item counts as empty text, so each row has nine fields and eight tabs whatever
// the grid holds.
QStringList frmEstrattoConto::Righe() const
{
    QStringList r;
    for (int i = 0; i < grdEstratto->rowCount(); ++i) {
        QStringList celle;
        for (int c = 0; c < 9; ++c)
            celle << (grdEstratto->item(i, c) ? grdEstratto->item(i, c)->text() : QString());
        r << celle.join(u'\t');
    }
    return r;
}

// Reads first and touches the window afterwards: on a database error the method returns with the
// earlier statement still in the grid.
void frmEstrattoConto::cmdElabora_Click()
{
    EstrattoConto::Estratto e;
    {
        // Lives as long as this block, so it is gone before the "Nessun dato" message waits for
        // the user.
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        EstrattoConto::Opzioni o;
        o.Tipo = fornitore() ? u"FO"_s : u"CL"_s;
        o.Codice = txtCodiceCliente->text().trimmed();
        o.Da = Scadenze::DataCampo(*txtDaData);
        o.A = Scadenze::DataCampo(*txtAData);
        o.Aperte = cmbStatoScadenze->currentIndex() == 1;
        o.ConEmissione = chkShowEmissione->isChecked();
        try {
            e = EstrattoConto::CaricaEstrattoConto(o);
        } catch (const dao::DaoError &err) {
            FunzioniComuni::ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice), err.Number(),
                                             forms::vbExclamation, Caption());
            return;
        }
    }
    svuotaGriglia();
    // The balance depends on code and kind alone, not on the dates or the state chosen, and is
    // shown even when the statement turns out empty.
    txtSaldo->setText(FunzioniComuni::FormattaImportoValuta(
        FunzioniComuni::SaldoScadenze(txtCodiceCliente->text().trimmed(), fornitore() ? u"F"_s : u"C"_s)));
    // The number of documents decides, not the number of rows; the grid stays at its one blank
    // row.
    if (e.Documenti == 0) {
        FunzioniComuni::Avviso(u"Nessun dato da elaborare."_s, forms::vbExclamation, Caption());
        return;
    }
    if (!e.Righe.isEmpty()) {
        grdEstratto->setRowCount(int(e.Righe.size()));
        for (int i = 0; i < e.Righe.size(); ++i)
            for (int c = 0; c < 9; ++c) {
                // value(c) gives empty text where a row has fewer than nine cells. The grid takes
                // ownership of the item below.
                auto *cella = new QTableWidgetItem(e.Righe[i].value(c));
                // On the right go the document number, the untitled column 3, "Val." and the
                // columns from 6 to 8, which hold the amounts.
                if (c == 1 || c == 3 || c == 5 || c >= 6)
                    cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grdEstratto->setItem(i, c, cella);
            }
    }
    // Padded on the left to 13 characters: a figure of 8 gets 5 spaces, while one longer than 13
    // is kept whole, since rightJustified does not cut by default.
    txtTotaleFatture->setText(e.Testo(e.TotaleFatture).rightJustified(13));
    txtSaldoSelezione->setText(e.Testo(e.Saldo).rightJustified(13));
}

// The cells are copied before the printer is chosen. After that a destination of 0 ends the method
// with no document started.
void frmEstrattoConto::cmdStampa_Click()
{
    QVector<QStringList> righe;
    for (int i = 0; i < grdEstratto->rowCount(); ++i) {
        QStringList celle;
        for (int c = 0; c < 9; ++c)
            celle << (grdEstratto->item(i, c) ? grdEstratto->item(i, c)->text() : QString());
        righe << celle;
    }
    const QString controparte = (fornitore() ? u"Codice fornitore: "_s : u"Codice cliente: "_s)
                                + txtCodiceCliente->text() + u' ' + txtRagioneSociale->text();
    clsTiplex stampante;
    if (stampante.SelectPrintDestination() == 0)
        return;
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        FunzioniComuni::IniziaStampa(stampante);
        EstrattoConto::Stampa(stampante, righe, controparte, txtSaldoSelezione->text(), Caption());
    } catch (const printing::ErroreStampa &e) {
        // The document begun is dropped on every print error, but the message appears only when
        // the user did not cancel the print himself.
        stampante.KillDoc();
        if (!e.AnnullatoDallUtente())
            FunzioniComuni::Avviso(u"Errore sulla stampante."_s, forms::vbExclamation, Caption());
    }
}
