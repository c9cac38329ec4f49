/*
 * Shows the valued rows of one bill in a grid, lets some cells be typed over, keeps the total and
 * the marked-up total up to date, and prints the result. cmdOk_Click fills the grid from
 * RigheValorizzazione; from then on the grid itself is the store, and Righe reads it back both for
 * the total and for the print. Beside the text, a cell can hold the unrounded figure, so that
 * rounding on screen does not enter the sums. The last row of the grid is kept empty: new rows go
 * in before it and Righe leaves it out. Form_Load must have filled the lists before a valuation is
 * run.
 */
#include "frmValorizzazioneDiba.h"
#include "Avvisi.h"
#include "Controlli.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "RigheLista.h"
#include "clsTiplex.h"
#include "prompter.h"
#include "vb.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// Sizes in this window are in twips: 1440 to the inch, which at 96 pixels to the inch makes 15 to
// the pixel. The fraction is cut off: a width of 1300 gives 86 pixels, a height of 250 gives 16.
constexpr double kTwipPixel = 15;
// A cell that shows a figure of the walk rounded keeps it whole, with the text it showed.
constexpr int kRuoloFigura = Qt::UserRole;
constexpr int kRuoloMostrata = Qt::UserRole + 1;

struct Colonna {
    const char *titolo;
    int larghezza;
    Qt::Alignment allineamento;
};
// The position in this table is the column index used for the cells, so the order must agree with
// the col constants. When kColonneValorizzazione grows, add an entry here too: a missing one still
// compiles, but leaves a null title and a width of zero.
const Colonna kColonne[kColonneValorizzazione] = {
    {"Liv.", 300, Qt::AlignLeft}, {"Codice", 1300, Qt::AlignLeft}, {"Descrizione", 2600, Qt::AlignLeft},
    {"UM", 350, Qt::AlignHCenter}, {"Q.tà", 900, Qt::AlignHCenter}, {"Forn./Terz.", 700, Qt::AlignHCenter},
    {"Valore", 1200, Qt::AlignRight}, {"Sc. 1", 600, Qt::AlignRight}, {"Sc. 2", 600, Qt::AlignRight},
    {"Descrizione lavorazione", 2600, Qt::AlignLeft}, {"Costo lavor.", 1200, Qt::AlignRight}, {"Marc.", 300, Qt::AlignHCenter},
    {"T.S.", 600, Qt::AlignHCenter}, {"T.V.", 600, Qt::AlignHCenter}, {"%Ric.", 700, Qt::AlignRight},
    {"Sfrido", 600, Qt::AlignHCenter}};

// What a typed key does in a column: refused, numbers only, or anything.
enum class Filtro { Rifiuta, Numeri, Libero };
Filtro filtroColonna(int c)
{
    // The test on a range counts on the constants from colCodice to colFornitore being
    // consecutive; a column inserted between them becomes read-only as well.
    if ((c >= colCodice && c <= colFornitore) || c == colDescrizioneLavorazione)
        return Filtro::Rifiuta;
    if (c == colValore || c == colSconto1 || c == colSconto2 || c == colCostoLavorazione)
        return Filtro::Numeri;
    return Filtro::Libero;
}

// Tells whether a key may be typed in a column of numbers. Editing keys are recognised by their
// code, the others by the single character they produce. The decimal sign is the comma: 12,5 goes
// through, while the full stop of 12.5 is refused.
bool tastoNumerico(const QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Backspace: case Qt::Key_Tab: case Qt::Key_Return: case Qt::Key_Enter: return true;
    default: break;
    }
    const QString t = k->text();
    return t.size() == 1 && (t[0].isDigit() || t[0] == u',' || t[0] == u'-' || t[0] == u'\n');
}

} // namespace

frmValorizzazioneDiba::frmValorizzazioneDiba() : forms::Form(u"frmValorizzazioneDiba"_s)
{
    setCaption(u"Valorizzazione distinte basi"_s);
    lblCod = new QLabel(u"Distinta"_s, this);
    lblCod->setObjectName(u"lblCod"_s);
    txtCodiceArticolo = Casella(this, "txtCodiceArticolo", 25);
    txtDescrizioneArticolo = Casella(this, "txtDescrizioneArticolo", 0, false);
    cmbTipoValorizzazione = new QComboBox(this);
    cmbTipoValorizzazione->setObjectName(u"cmbTipoValorizzazione"_s);
    cmbTipoScarico = new QComboBox(this);
    cmbTipoScarico->setObjectName(u"cmbTipoScarico"_s);
    chkCostiSemi = new QCheckBox(u"Includi costi semilavorati"_s, this);
    chkCostiSemi->setObjectName(u"chkCostiSemi"_s);
    fraDiba = new QGroupBox(this);
    fraDiba->setObjectName(u"fraDiba"_s);
    // The grid starts with one row, the empty last one that NewRigaGriglia and Righe count on.
    grdDiba = new QTableWidget(1, kColonneValorizzazione, fraDiba);
    grdDiba->setObjectName(u"grdDiba"_s);
    grdDiba->verticalHeader()->hide();
    grdDiba->verticalHeader()->setDefaultSectionSize(int(250 / kTwipPixel));
    QStringList titoli;
    for (int c = 0; c < kColonneValorizzazione; ++c) {
        titoli << QString::fromUtf8(kColonne[c].titolo);
        grdDiba->setColumnWidth(c, int(kColonne[c].larghezza / kTwipPixel));
    }
    grdDiba->setHorizontalHeaderLabels(titoli);
    // Through the filter the form sees the keys and the loss of focus of the grid before the grid
    // handles them, see eventFilter.
    grdDiba->installEventFilter(this);
    auto *gf = new QVBoxLayout(fraDiba);
    gf->addWidget(grdDiba);
    txtValDiba = Casella(this, "txtValDiba", 0, false);
    txtPercRicarico = Casella(this, "txtPercRicarico", 6);
    txtValoreRic = Casella(this, "txtValoreRic", 0, false);
    auto *tipo = new QGroupBox(u"Tipo di stampa"_s, this);
    auto *gt = new QVBoxLayout(tipo);
    optStampaAnalitica = new QRadioButton(u"Analitica"_s, tipo);
    optStampaAnalitica->setObjectName(u"optStampaAnalitica"_s);
    optStampaCodFattCli = new QRadioButton(u"Stampa Cod. Fatt. Clienti"_s, tipo);
    optStampaCodFattCli->setObjectName(u"optStampaCodFattCli"_s);
    optStampaSintetica = new QRadioButton(u"Sintetica"_s, tipo);
    optStampaSintetica->setObjectName(u"optStampaSintetica"_s);
    // This choice cannot be picked: cmdStampaAvanzata_Click tells apart just the other two.
    optStampaSintetica->setEnabled(false);
    for (QRadioButton *o : {optStampaAnalitica, optStampaCodFattCli, optStampaSintetica})
        gt->addWidget(o);
    cmdOk = Pulsante(this, "cmdOk", u"&Ok"_s);
    cmdStampaAvanzata = Pulsante(this, "cmdStampaAvanzata", u"&Stampa"_s);
    cmdEsci = Pulsante(this, "cmdEsci", u"&Esci"_s);

    auto *g = new QGridLayout(this);
    g->addWidget(lblCod, 0, 0);
    g->addWidget(txtCodiceArticolo, 0, 1);
    g->addWidget(txtDescrizioneArticolo, 0, 2, 1, 3);
    g->addWidget(new QLabel(u"Tipo valorizz."_s, this), 1, 0);
    g->addWidget(cmbTipoValorizzazione, 1, 1);
    g->addWidget(new QLabel(u"Tipo di scarico"_s, this), 1, 2);
    g->addWidget(cmbTipoScarico, 1, 3);
    g->addWidget(chkCostiSemi, 1, 4);
    g->addWidget(fraDiba, 2, 0, 1, 6);
    g->addWidget(new QLabel(u"Valore"_s, this), 3, 0);
    g->addWidget(txtValDiba, 3, 1);
    g->addWidget(new QLabel(u"% Ric."_s, this), 3, 2);
    g->addWidget(txtPercRicarico, 3, 3);
    g->addWidget(new QLabel(u"Valore ricar."_s, this), 3, 4);
    g->addWidget(txtValoreRic, 3, 5);
    g->addWidget(tipo, 4, 0, 1, 3);
    g->addWidget(cmdOk, 4, 3);
    g->addWidget(cmdStampaAvanzata, 4, 4);
    g->addWidget(cmdEsci, 4, 5);

    mfc::CampoCodice k;
    k.campo = txtCodiceArticolo;
    k.etichetta = lblCod;
    k.ricerca = mfc::Metodo(&clsRicerca::F4Diba);
    k.suggerimento = u" Codice Articolo. (F4 = Lista)"_s;
    k.convalida = [this] { codiceLasciato(); };
    mfc::ImpostaCampoCodice(k);
    forms::Eventi &ric = forms::eventi(txtPercRicarico);
    ric.GotFocus = [this] { mfc::GotFocus_Campo(*txtPercRicarico); };
    // The field is put in order first, because ValoreDiba reads its text to work out the marked-up
    // value.
    ric.LostFocus = [this] {
        mfc::LostFocus_Percentuale(*txtPercRicarico);
        ValoreDiba();
    };

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdStampaAvanzata, &QPushButton::clicked, this, [this] { cmdStampaAvanzata_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    connect(chkCostiSemi, &QCheckBox::clicked, this, [this] { ValoreDiba(); });
    // The signal activated comes from a choice of the user and not from setCurrentIndex, so
    // filling the lists in Form_Load starts no valuation. The test on the code keeps cmdOk_Click
    // from complaining about the mandatory field when a list is changed first.
    for (QComboBox *c : {cmbTipoValorizzazione, cmbTipoScarico})
        connect(c, &QComboBox::activated, this, [this] {
            if (!txtCodiceArticolo->text().trimmed().isEmpty())
                cmdOk_Click();
        });
    // A click may leave a cell that has just been typed over, so the totals are worked out again.
    // Arrow keys and loss of focus do the same in eventFilter.
    connect(grdDiba, &QTableWidget::cellClicked, this, [this] { ValoreDiba(); });
}

void frmValorizzazioneDiba::Form_Load()
{
    mfc::InizializzaForm(*this, height());
    cmbTipoValorizzazione->clear();
    // The entries are kept in a member because cmdOk_Click turns the chosen index back into a
    // valuation type with this same list; the two must not differ.
    vociValorizzazione_ = VociValorizzazioneForzata();
    cmbTipoValorizzazione->addItems(vociValorizzazione_);
    cmbTipoValorizzazione->setCurrentIndex(0);
    cmbTipoScarico->clear();
    cmbTipoScarico->addItems(VociScaricoForzato());
    cmbTipoScarico->setCurrentIndex(0);
    // setChecked does not emit clicked, so no total is worked out at this point.
    chkCostiSemi->setChecked(true);
    optStampaAnalitica->setChecked(true);
}

void frmValorizzazioneDiba::Form_Activate()
{
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(u" Valorizzazione distinte basi"_s);
}

void frmValorizzazioneDiba::Form_Deactivate()
{
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo({});
}

void frmValorizzazioneDiba::Form_Unload(bool &)
{
    // The main window is reached through an interface, and the cast gets to its QObject side,
    // needed for findChild. With no main window the cast gives null and the menu entry is left
    // alone.
    if (auto *principale = dynamic_cast<QObject *>(forms::finestraPrincipale())) {
        if (auto *voce = principale->findChild<QAction *>(u"mnuValorizzazione"_s))
            voce->setChecked(false);
    }
    Form_Deactivate();
    fc::MessaggioStato(u"Pronto"_s);
}

void frmValorizzazioneDiba::codiceLasciato()
{
    mfc::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    const QString codice = txtCodiceArticolo->text().trimmed().toUpper();
    // The text is set again just when it differs, since setText also moves the cursor and drops
    // the undo history.
    if (codice != txtCodiceArticolo->text())
        txtCodiceArticolo->setText(codice);
    // Cleared before the lookup, so that neither an unknown code nor a read error leaves the
    // description of the previous article.
    txtDescrizioneArticolo->clear();
    if (codice.isEmpty())
        return;
    try {
        // The code is looked for among the articles, not among the bills. An unknown one gives a
        // beep and stays in the field.
        fc::RecordLetto a(u"Anagrafica Articoli"_s, {codice});
        if (a.trovato())
            txtDescrizioneArticolo->setText(a.testo(u"Descrizione articolo"_s));
        else
            forms::Beep();
    } catch (const dao::DaoError &e) {
        fc::Avviso(u"Errore nell'accesso alla tabella ANAGRAFICA ARTICOLI\rCodice errore = "_s + QString::number(e.Number()),
                   forms::vbOKOnly);
    }
}

void frmValorizzazioneDiba::svuotaGriglia()
{
    // Reducing the rows to one deletes the cells of the others; the remaining row then gets new
    // blank cells. The grid owns its items and deletes the one that setItem replaces.
    grdDiba->setRowCount(1);
    for (int c = 0; c < kColonneValorizzazione; ++c)
        grdDiba->setItem(0, c, new QTableWidgetItem);
}

void frmValorizzazioneDiba::NewRigaGriglia(const RigaValorizzazione &r)
{
    // With one row in the grid the index is 0 and the empty row moves to 1; the next row goes in
    // at 1. The rows thus keep the order in which they arrive and the empty one stays last.
    const int riga = grdDiba->rowCount() - 1;   // before the empty last row
    grdDiba->insertRow(riga);
    for (int c = 0; c < kColonneValorizzazione; ++c) {
        // A row shorter than the grid is completed with empty cells, so each column has an item to
        // read back later.
        auto *i = new QTableWidgetItem(c < r.size() ? r[c] : QString());
        i->setTextAlignment(kColonne[c].allineamento | Qt::AlignVCenter);
        // Figure has entries just for the columns shown rounded. For instance, 1.23456 shown as
        // 1,23 leaves both in the cell: the text shown in one role and the whole figure in the
        // other.
        if (const auto f = r.Figure().constFind(c); f != r.Figure().cend()) {
            i->setData(kRuoloMostrata, f->first);
            i->setData(kRuoloFigura, f->second);
        }
        grdDiba->setItem(riga, c, i);
    }
}

void frmValorizzazioneDiba::cmdOk_Click()
{
    const QString codice = txtCodiceArticolo->text().trimmed();
    if (codice.isEmpty()) {
        fc::Avviso(u"Campo obbligatorio."_s, forms::vbExclamation, Caption());
        txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    fc::CursoreAttesa();
    // The old rows go before the read, so after an error the grid holds at most the rows of the
    // new bill, not those of the previous one.
    svuotaGriglia();
    try {
        const QString tv = ValorizzazioneForzata(vociValorizzazione_, cmbTipoValorizzazione->currentIndex());
        const QString ts = ScaricoForzato(cmbTipoScarico->currentIndex());
        for (const RigaValorizzazione &r : RigheValorizzazione(codice, tv, ts))
            NewRigaGriglia(r);
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
    }
    // Outside the try, so the totals agree with the grid even when the read has failed.
    ValoreDiba();
    fc::CursoreNormale();
}

QVector<RigaValorizzazione> frmValorizzazioneDiba::Righe() const
{
    QVector<RigaValorizzazione> righe;
    // Stops before the last row, which is the empty one.
    for (int r = 0; r < grdDiba->rowCount() - 1; ++r) {
        RigaValorizzazione riga(kColonneValorizzazione);
        for (int c = 0; c < kColonneValorizzazione; ++c) {
            const QTableWidgetItem *i = grdDiba->item(r, c);
            if (!i)
                continue;
            // The whole figure and its shown text are restored first, and the text now in the cell
            // is written last. If 1,23 was shown and the cell now says 2,00, the row carries both
            // texts and the difference reveals the typing. A cell without a kept figure has just
            // its text.
            if (const QVariant f = i->data(kRuoloFigura); f.isValid())
                riga.Mostra(c, f.toDouble(), i->data(kRuoloMostrata).toString());
            riga[c] = i->text();   // what the cell shows now: typed over, it counts as typed
        }
        righe << riga;
    }
    return righe;
}

// Works out the totals from the grid. The calculation takes a copy of the rows, whose value column
// is then compared with the grid by row index; this holds because Righe skips no row before the
// last. The bom:: prefix is needed: without it the name would be this method.
void frmValorizzazioneDiba::ValoreDiba()
{
    QVector<RigaValorizzazione> righe = Righe();
    const double valore = bom::ValoreDiba(righe, chkCostiSemi->isChecked());
    // Just the cells whose text has changed are written.
    for (int r = 0; r < righe.size(); ++r)
        if (QTableWidgetItem *i = grdDiba->item(r, colValore); i && i->text() != righe[r][colValore])
            i->setText(righe[r][colValore]);
    const double ricarico = mfc::ConvertiNumero(txtPercRicarico->text());
    txtValDiba->setText(TestoValore(valore).rightJustified(16, u' '));
    // The markup is applied to the figure, not to the text just shown: a value of 200 with 10 per
    // cent gives 200 + 200 * 10 / 100 = 220.
    txtValoreRic->setText(TestoValore(valore + valore * ricarico / 100).rightJustified(16, u' '));
}

bool frmValorizzazioneDiba::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdDiba) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const bool freccia = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up
                                 || k->key() == Qt::Key_Down;
            // Arrows move between cells and must get through in read-only columns too; keys
            // without text, such as the function keys, are let through as well.
            if (!freccia && !k->text().isEmpty()) {
                const Filtro f = filtroColonna(grdDiba->currentColumn());
                if (f == Filtro::Rifiuta || (f == Filtro::Numeri && !tastoNumerico(k))) {
                    forms::Beep();
                    // Returning true stops the key here, so the grid does not start editing the
                    // cell.
                    return true;
                }
            }
        } else if (e->type() == QEvent::KeyRelease) {
            // The totals wait for the release because at the press the grid has not yet handled
            // the arrow and the current cell is still the old one.
            const int t = static_cast<QKeyEvent *>(e)->key();
            if (t == Qt::Key_Left || t == Qt::Key_Right || t == Qt::Key_Up || t == Qt::Key_Down)
                ValoreDiba();
        } else if (e->type() == QEvent::FocusOut) {
            ValoreDiba();
        }
    }
    return forms::Form::eventFilter(o, e);
}

void frmValorizzazioneDiba::cmdStampaAvanzata_Click()
{
    clsTiplex t;
    try {
        // Asked before the document is started, so giving up here leaves nothing to cancel.
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        fc::TestAreaStampa(t, 20.96, 29.66);
        fc::IniziaStampa(t);
        const auto tipo = optStampaCodFattCli->isChecked() ? TipoStampaValorizzazione::CodFattClienti
                                                           : TipoStampaValorizzazione::Analitica;
        // The rows are read from the grid, not valued again, so the print carries the figures
        // typed over and the total as it is shown in the window.
        if (!StampaValorizzazione(t, txtCodiceArticolo->text().trimmed(), Righe(), txtValDiba->text(), tipo)) {
            fc::Avviso(u"Nessun dato da stampare"_s, forms::vbExclamation, Caption());
            // The document was already started by IniziaStampa, so with nothing to print it has to
            // be dropped explicitly.
            t.KillDoc();
        }
    } catch (const vb::Errore &e) {
        fc::ErroreReport(t, e.Number(), Caption(), u"Errore sulla stampante."_s);
    }
}

} // namespace bom
