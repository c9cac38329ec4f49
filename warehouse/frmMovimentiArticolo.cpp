/*
 * Searches the stock movements and shows the rows found with their loaded, unloaded and balance
 * totals. cmdOk_Click drives it: grid and totals are cleared, the fields become a selection, the
 * rows are collected while the program's events may run, and then the grid is filled in one go. A
 * flag refuses a second search meanwhile, and a guarded pointer notices the window being closed
 * halfway. A double click or F5 opens the row's movement by writing its number into a movement
 * window and moving the focus there.
 */
#include "frmMovimentiArticolo.h"
#include "CifreASchermo.h"

#include "Avvisi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "frmMovimentiMagazzino.h"
#include "CampiSelezione.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableWidget>

namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

namespace {



// The index becomes part of the object name, so name "optTipoMov" with i = 1 gives
// "optTipoMov(1)"; a lookup by name must include the brackets.
QRadioButton *opzioneMovimentiArticolo(QWidget *genitore, const char *nome, int i, const char *caption)
{
    auto *o = new QRadioButton(QString::fromUtf8(caption), genitore);
    o->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(nome)).arg(i));
    return o;
}


struct Colonna {
    const char *titolo;
    // Init_Griglie applies a width only above zero; 0 leaves the column at the width the view
    // gives it.
    int twips;
    Qt::Alignment allineamento;
};
// The order is that of the cells each result row carries, because riempiGriglia pairs cell c with
// entry c for the alignment. Column 0 must stay the movement number, which ApriMovimento reads
// back. A column added here needs the 16 changed both here and in Init_Griglie.
const Colonna kColonne[16] = {
    {"N.Mov.", 900, Qt::AlignCenter},       {"Data Reg.", 1000, Qt::AlignCenter}, {"Num. Doc.", 800, Qt::AlignCenter},
    {"Data Doc.", 1000, Qt::AlignCenter},   {"Codice", 700, Qt::AlignCenter},     {"St.", 300, Qt::AlignCenter},
    {"Descrizione causale", 1700, Qt::AlignLeft | Qt::AlignVCenter},
    {"Codice", 800, Qt::AlignRight | Qt::AlignVCenter},                           {"C/F", 400, Qt::AlignCenter},
    {"Ragione sociale", 1700, Qt::AlignLeft | Qt::AlignVCenter},
    {"Descrizione", 2800, Qt::AlignLeft | Qt::AlignVCenter},                      {"UM", 400, Qt::AlignCenter},
    {"Quantità", 1200, Qt::AlignRight | Qt::AlignVCenter},                         {"Valore", 1200, Qt::AlignRight | Qt::AlignVCenter},
    {"c/s", 300, Qt::AlignCenter},          {"Lotto", 0, Qt::AlignCenter},
};

} // namespace

frmMovimentiArticolo::frmMovimentiArticolo() : Form(u"frmMovimentiArticolo"_s)
{
    setCaption(u"Movimenti articolo"_s);
    auto *selezioni = new QGroupBox(this);
    txtCodiceArticolo = warehouse::CampoTesto(selezioni, "txtCodiceArticolo", 25);
    txtDescrizioneArticolo = warehouse::CampoMostrato(selezioni, "txtDescrizioneArticolo");
    lblCod = new QLabel(u"Articolo"_s, selezioni);
    lblCod->setObjectName(u"lblCod"_s);
    auto *controparte = new QGroupBox(u"Tipo di controparte"_s, selezioni);
    auto *lc = new QHBoxLayout(controparte);
    const char *tipi[] = {"Tutti", "Clienti", "Fornitori"};
    for (int i = 0; i < 3; ++i) {
        optTipoControparte[i] = opzioneMovimentiArticolo(controparte, "optTipoControparte", i, tipi[i]);
        lc->addWidget(optTipoControparte[i]);
    }
    lblCliFor = new QLabel(u"Cli/For"_s, selezioni);
    lblCliFor->setObjectName(u"lblCliFor"_s);
    txtCodCliFor = warehouse::CampoTesto(selezioni, "txtCodCliFor", 6);
    txtRagSoc = warehouse::CampoMostrato(selezioni, "txtRagSoc");
    txtLotto = warehouse::CampoTesto(selezioni, "txtLotto", 35);
    txtDaDataReg = warehouse::CampoTesto(selezioni, "txtDaDataReg");
    txtADataReg = warehouse::CampoTesto(selezioni, "txtADataReg");
    // With this mask the text of a blank field still holds the two slashes, so testing it for an
    // empty string would not work; Selezione reads the dates through DataCampo instead.
    for (QLineEdit *d : {txtDaDataReg, txtADataReg})
        d->setInputMask(u"99/99/9999;_"_s);
    auto *movimento = new QGroupBox(u"Tipo di movimento"_s, selezioni);
    auto *lm = new QHBoxLayout(movimento);
    const char *mov[] = {"Tutti", "Carico", "Scarico"};
    for (int i = 0; i < 3; ++i) {
        optTipoMov[i] = opzioneMovimentiArticolo(movimento, "optTipoMov", i, mov[i]);
        lm->addWidget(optTipoMov[i]);
    }
    chkValoreNettoSconti = new QCheckBox(u"Valore mov. netto sconti doc."_s, selezioni);
    chkValoreNettoSconti->setObjectName(u"chkValoreNettoSconti"_s);
    auto *gs = new QGridLayout(selezioni);
    gs->addWidget(lblCod, 0, 0);
    gs->addWidget(txtCodiceArticolo, 0, 1);
    gs->addWidget(txtDescrizioneArticolo, 0, 2, 1, 3);
    gs->addWidget(controparte, 1, 0, 1, 2);
    gs->addWidget(lblCliFor, 1, 2);
    gs->addWidget(txtCodCliFor, 1, 3);
    gs->addWidget(txtRagSoc, 1, 4);
    gs->addWidget(new QLabel(u"Lotto/Matric."_s, selezioni), 2, 0);
    gs->addWidget(txtLotto, 2, 1);
    gs->addWidget(new QLabel(u"Da data regis."_s, selezioni), 2, 2);
    gs->addWidget(txtDaDataReg, 2, 3);
    gs->addWidget(new QLabel(u"A data regis."_s, selezioni), 3, 2);
    gs->addWidget(txtADataReg, 3, 3);
    gs->addWidget(movimento, 3, 0, 1, 2);
    gs->addWidget(chkValoreNettoSconti, 4, 0, 1, 3);

    auto *fraMovimenti = new QGroupBox(this);
    fraMovimenti->setObjectName(u"fraMovimenti"_s);
    grdMovimenti = new QTableWidget(fraMovimenti);
    grdMovimenti->setObjectName(u"grdMovimenti"_s);
    grdMovimenti->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMovimenti->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMovimenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMovimenti->verticalHeader()->hide();
    (new QVBoxLayout(fraMovimenti))->addWidget(grdMovimenti);

    auto *totali = new QGroupBox(u"Totali"_s, this);
    txtQtaCarichi = warehouse::CampoMostrato(totali, "txtQtaCarichi");
    txtQtaScarichi = warehouse::CampoMostrato(totali, "txtQtaScarichi");
    txtQtaSaldo = warehouse::CampoMostrato(totali, "txtQtaSaldo");
    txtValCarichi = warehouse::CampoMostrato(totali, "txtValCarichi");
    txtValScarichi = warehouse::CampoMostrato(totali, "txtValScarichi");
    txtValSaldo = warehouse::CampoMostrato(totali, "txtValSaldo");
    auto *gt = new QGridLayout(totali);
    gt->addWidget(new QLabel(u"Carichi"_s, totali), 0, 1);
    gt->addWidget(new QLabel(u"Scarichi"_s, totali), 0, 2);
    gt->addWidget(new QLabel(u"Saldo"_s, totali), 0, 3);
    gt->addWidget(new QLabel(u"QUANTITA'"_s, totali), 1, 0);
    gt->addWidget(txtQtaCarichi, 1, 1);
    gt->addWidget(txtQtaScarichi, 1, 2);
    gt->addWidget(txtQtaSaldo, 1, 3);
    gt->addWidget(new QLabel(u"VALORE"_s, totali), 2, 0);
    gt->addWidget(txtValCarichi, 2, 1);
    gt->addWidget(txtValScarichi, 2, 2);
    gt->addWidget(txtValSaldo, 2, 3);
    for (QLineEdit *t : {txtQtaCarichi, txtQtaScarichi, txtQtaSaldo, txtValCarichi, txtValScarichi, txtValSaldo}) {
        t->setAlignment(Qt::AlignRight);
        t->setFont(QFont(u"Courier New"_s));
    }

    cmdOk = new QPushButton(u"&Ok"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdEsci = new QPushButton(u"&Esci"_s, this);
    cmdEsci->setObjectName(u"cmdEsci"_s);
    auto *l = new QGridLayout(this);
    l->addWidget(selezioni, 0, 0, 1, 2);
    l->addWidget(fraMovimenti, 1, 0, 1, 2);
    l->addWidget(totali, 2, 0, 1, 2);
    l->addWidget(cmdOk, 3, 0);
    l->addWidget(cmdEsci, 3, 1);

    warehouse::ImpostaCampoArticolo(txtCodiceArticolo, txtDescrizioneArticolo, u" Codice Articolo. (F4 = Lista)"_s, true);
    // The helper is given the controls of this window, so it is set up after all of them exist.
    // From then on optTipoControparte_Click and Selezione go through it.
    controparte_ = {.finestra = this, .opzioni = {optTipoControparte[0], optTipoControparte[1], optTipoControparte[2]},
                    .etichetta = lblCliFor, .codice = txtCodCliFor, .ragioneSociale = txtRagSoc};
    controparte_.Imposta(u" Digitare il Codice del Cli/For (F4 = Lista) (F5 = Esegue programma)"_s);
    warehouse::Suggerimento(txtLotto, u"Indicare la Lotto da ricercare"_s);
    forms::eventi(txtLotto).LostFocus = [this] { txtLotto->setText(txtLotto->text().trimmed()); };
    warehouse::Suggerimento(txtDaDataReg, u" Indicare la data di registrazione iniziale"_s);
    warehouse::Suggerimento(txtADataReg, u" Indicare la data di registrazione finale"_s);
    for (QLineEdit *d : {txtDaDataReg, txtADataReg})
        forms::eventi(d).LostFocus = [d] { mfc::LostFocus_Data(*d); };

    forms::eventi(grdMovimenti).GotFocus = [] { fc::MessaggioStato(u"Lista dei movimenti. (Doppio Click o F5 = Apre movimento magazzino)"_s); };
    forms::eventi(grdMovimenti).KeyDown = [this](int &tasto, int) {
        if (tasto == forms::vbKeyF5) {
            tasto = 0;
            ApriMovimento();
        }
    };
    connect(grdMovimenti, &QTableWidget::cellDoubleClicked, this, [this] { ApriMovimento(); });
    connect(grdMovimenti->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [] { forms::Beep(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    // Tab through the selections line by line: the kind of movement before
    // the last date beside it.
    forms::CatenaComeDisposta(this);
}

// The handler for "Tutti" is called by hand after its button is checked, so the counterparty
// fields are in step with the choice without relying on the check to raise the event.
void frmMovimentiArticolo::Form_Load()
{
    fc::PosizionaForm(*this);
    mfc::InizializzaForm(*this, 315);
    optTipoControparte[0]->setChecked(true);
    optTipoControparte_Click(0);
    optTipoMov[0]->setChecked(true);
    Init_Griglie();
    RefreshTotali({});
}

void frmMovimentiArticolo::Form_Activate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(u" Visualizza movimenti"_s);
}

void frmMovimentiArticolo::Form_Unload(bool &)
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
    fc::MessaggioStato(u"Pronto"_s);
}

// clear() drops headings and cells but keeps the table's size, so both counts are set again after
// it. One blank row remains, as it does after a search with no results.
void frmMovimentiArticolo::Init_Griglie()
{
    grdMovimenti->clear();
    grdMovimenti->setColumnCount(16);
    grdMovimenti->setRowCount(1);
    for (int c = 0; c < 16; ++c) {
        auto *h = new QTableWidgetItem(QString::fromUtf8(kColonne[c].titolo));
        h->setTextAlignment(kColonne[c].allineamento);
        grdMovimenti->setHorizontalHeaderItem(c, h);
        if (kColonne[c].twips > 0)
            grdMovimenti->setColumnWidth(c, fc::Pixel(kColonne[c].twips));
    }
    grdMovimenti->horizontalHeader()->setFixedHeight(fc::Pixel(250));
    grdMovimenti->setRowHeight(0, fc::Pixel(250));
}

// Shrinks the grid to one row and removes its cells. ApriMovimento finds no cell there and beeps,
// so an emptied grid opens nothing.
void frmMovimentiArticolo::azzera_griglie()
{
    grdMovimenti->setRowCount(1);
    for (int c = 0; c < grdMovimenti->columnCount(); ++c)
        grdMovimenti->setItem(0, c, nullptr);
}

// TestiTotali must return six texts in the order of the boxes: loaded, unloaded and balance for
// the quantity, then the same three for the value. An empty totals object is passed to reset the
// display.
void frmMovimentiArticolo::RefreshTotali(const warehouse::TotaliMovimentiArticolo &totali)
{
    const QStringList t = warehouse::TestiTotali(totali);
    QLineEdit *caselle[] = {txtQtaCarichi, txtQtaScarichi, txtQtaSaldo, txtValCarichi, txtValScarichi, txtValSaldo};
    // Padded to 17 as the totals are; the box widens for a longer one.
    for (int i = 0; i < 6; ++i)
        fc::MostraCifre(*caselle[i], t[i], 17);
}

void frmMovimentiArticolo::optTipoControparte_Click(int indice) { controparte_.Scegli(indice); }

warehouse::SelezioneMovimentiArticolo frmMovimentiArticolo::Selezione() const
{
    warehouse::SelezioneMovimentiArticolo s;
    s.articolo = txtCodiceArticolo->text().trimmed().toUpper();
    s.controparte = controparte_.Tipo();
    s.codiceCliFor = txtCodCliFor->text().trimmed();
    s.lotto = txtLotto->text().trimmed();
    s.da = warehouse::DataCampo(txtDaDataReg);
    s.a = warehouse::DataCampo(txtADataReg);
    // The number equals the index of the checked button: 1 for loads, 2 for unloads, 0 for both.
    s.tipoMovimento = optTipoMov[1]->isChecked() ? 1 : optTipoMov[2]->isChecked() ? 2 : 0;
    s.nettoSconti = chkValoreNettoSconti->isChecked();
    return s;
}

void frmMovimentiArticolo::cmdOk_Click()
{
    // The search lets the program's events run: a click meanwhile waits for it.
    if (ricercaInCorso_)
        return;
    azzera_griglie();
    RefreshTotali({});
    warehouse::TotaliMovimentiArticolo totali;
    fc::CursoreAttesa();
    // The rows are read first, the events running now and then between them
    // with the read locks released (the window may be closed meanwhile); the
    // grid is filled once they are all in.
    QPointer<frmMovimentiArticolo> finestra(this);
    ricercaInCorso_ = true;
    // Lowers the flag on any way out, an exception included. It goes through the guarded pointer
    // because the window may have been destroyed during the search, and writing to the member
    // directly would then touch freed memory.
    const auto fine = qScopeGuard([finestra] {
        if (finestra)
            finestra->ricercaInCorso_ = false;
    });
    QVector<QStringList> righe;
    modRete::EventiTraLeRighe eventi;
    // The selection is built once, before the search starts, so fields edited while it runs do not
    // change it. The callback holds locals and the guarded pointer but not the window itself; if
    // the window goes, further rows are dropped while the search runs on to its end.
    const bool trovati = warehouse::CercaMovimentiArticolo(Selezione(), totali, [finestra, &righe, &eventi](const QStringList &celle) {
        if (finestra)
            righe << celle;
        eventi.Riga();
    });
    fc::CursoreNormale();
    // Past this point members are used again, so the check must stay ahead of them; the cursor
    // call above it needs no window.
    if (!finestra)
        return;
    riempiGriglia(righe);
    // The totals keep the zeros written at the start when the search reports an empty archive.
    if (!trovati) {
        fc::Avviso(u"Archivio movimenti magazzino vuoto."_s, forms::vbExclamation, Caption());
        return;
    }
    RefreshTotali(totali);
}

// Result row r goes to grid row r, and a result with no rows leaves one blank line. A row may have
// at most as many cells as kColonne has entries, since the alignment is looked up by cell
// position. Painting is held off until all cells are in.
void frmMovimentiArticolo::riempiGriglia(const QVector<QStringList> &righe)
{
    grdMovimenti->setUpdatesEnabled(false);
    grdMovimenti->setRowCount(std::max(1, int(righe.size())));
    const auto riga = [&](int r) {
        for (int c = 0; c < righe[r].size(); ++c) {
            auto *item = new QTableWidgetItem(righe[r][c]);
            item->setTextAlignment(kColonne[c].allineamento);
            grdMovimenti->setItem(r, c, item);
        }
    };
    // The rows after the first were announced as inserted (the columns are
    // widened on them when the events next run): their cells are set without
    // a notice each, which the view would handle cell by cell; it reads them
    // when it paints.
    if (!righe.isEmpty())
        riga(0);
    {
        const QSignalBlocker senzaAvvisi(grdMovimenti->model());
        for (int r = 1; r < righe.size(); ++r)
            riga(r);
    }
    grdMovimenti->setUpdatesEnabled(true);
}

void frmMovimentiArticolo::ApriMovimento()
{
    if (frmMovimentiMagazzino::EvasioneAperta()) {
        fc::Avviso(u"Archivi bloccati dal carico ordine/scarico impegno."_s, forms::vbExclamation);
        return;
    }
    const int r = grdMovimenti->currentRow();
    const QTableWidgetItem *cella = r >= 0 ? grdMovimenti->item(r, 0) : nullptr;
    // No current row, an empty cell and a text that converts to zero all end as 0, which means
    // there is no movement to open.
    const long numero = cella ? long(mfc::ConvertiNumero(cella->text())) : 0;
    if (numero == 0) {
        forms::Beep();
        return;
    }
    // The two evasion commands are switched off while a movement window is open; that window's
    // Form_Unload switches them on again.
    if (auto *principale = dynamic_cast<QObject *>(forms::finestraPrincipale()))
        for (const char *n : {"mnuCaricoOrdine", "mnuScaricoImpegno"})
            if (QAction *a = principale->findChild<QAction *>(QString::fromUtf8(n)))
                a->setEnabled(false);
    auto *movimento = dynamic_cast<frmMovimentiMagazzino *>(forms::CreaFinestra(u"frmMovimentiMagazzino"_s));
    if (!movimento)
        return;
    // The order matters. The window's Form_Load empties its fields, so the number is written after
    // Show; moving the focus to the registration date then runs the entry handler that loads the
    // movement with that number.
    movimento->Show();
    movimento->txtNumReg->setText(QString::number(numero));
    movimento->txtDataRegistrazione->setFocus(Qt::OtherFocusReason);
}
