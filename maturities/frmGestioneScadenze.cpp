/*
 * Runs the ledger of maturities: a grid filled according to a filter, its totals, and the commands
 * that add, change, copy, delete, pay, declare unpaid and unify bills. ModelloScadenzario keeps
 * compact rows in blocks and makes their texts on demand. The commands that act on a bill identify
 * it by its progressive number; those that open it in the editor read it again from the database
 * first. Deletion, payment and unification write to the database and only then touch the grid.
 * Totals follow by difference: the old state of a bill goes out with "-", the new one comes in
 * with "+".
 */
#include "frmGestioneScadenze.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CifreASchermo.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "ScadenzeDocumento.h"
#include "Shell.h"
#include "Testi.h"
#include "VariabiliGlobali.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "frmEffetto.h"
#include "frmFiltriScadenze.h"
#include "frmKestro.h"
#include "frmScadenzeDocumento.h"
#include "frmUnificaScadenze.h"
#include "modRete.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFrame>
#include "FunzioniComuniFinestre.h"
#include "ModFormattazioneCampiFinestre.h"
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;
namespace T = Scadenze::Testi;
namespace mfc = ModFormattazioneCampi;

namespace {

QString tGestioneScadenze(const char *testo) { return QString::fromUtf8(testo); }

// The position is the column number, shared with kLarghezze, kColonneCifre, allineamento() and the
// texts made by TestoRigaScadenzario. Moving or adding a column means changing them all, and the
// 16 and 15 written out in the methods below.
const char *const kTitoli[16] = {"T.S.",     "Tipo",   "Codice", "Ragione Sociale", "Data Scad.", "Val.",
                                 "Importo Scad.", "Importo pag.", "Num.Doc.", "Data Doc.", "Distinta", "Emesso",
                                 "Sospeso", "Insoluto", "Unificato", "Progress."};
const int kLarghezze[16] = {400, 400, 700, 1700, 800, 500, 1100, 1100, 750, 800, 650, 650, 650, 650, 650, 800};
// The columns of figures: due and paid amounts, the document's number, dates, the progressive number.
const QList<int> kColonneCifre = {4, 6, 7, 8, 9, 15};

// The name reads from the left; both amounts and the document number line up on the right;
// everything else is centred.
Qt::Alignment allineamento(int colonna)
{
    if (colonna == 3)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (colonna == 6 || colonna == 7 || colonna == 8)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignHCenter | Qt::AlignVCenter;
}

QLineEdit *totale(QWidget *parent, const QString &nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// --- ModelloScadenzario

ModelloScadenzario::Riga::Riga(Scadenza &&s, QStringList t)
    : numero(s.NumeroProgressivo), numeroDocumento(s.NumeroDocumento), tipoEffetto(std::move(s.TipoEffetto)),
      tipo(std::move(s.Tipo)), codice(std::move(s.CodiceCliente)), ragioneSociale(std::move(s.RagioneSociale)),
      valuta(std::move(s.CodiceValuta)), serie(std::move(s.Serie)), dataScadenza(s.DataScadenza),
      dataDocumento(s.DataDocumento), importo(s.ImportoScadenza), pagato(s.ImportoPagato), distinta(s.Distinta),
      emesso(s.Emesso), sospeso(s.Sospeso), insoluto(s.Insoluto), flagUnificata(s.FlagUnificata), testi(std::move(t))
{
}

// The reverse of the constructor, for functions that want a whole Scadenza. Whatever Riga does not
// keep stays at its default, so the result serves to make texts, not to be saved. A field added to
// Riga must be copied in both places.
Scadenza ModelloScadenzario::Riga::scadenza() const
{
    Scadenza s;
    s.NumeroProgressivo = numero;
    s.NumeroDocumento = numeroDocumento;
    s.TipoEffetto = tipoEffetto;
    s.Tipo = tipo;
    s.CodiceCliente = codice;
    s.RagioneSociale = ragioneSociale;
    s.CodiceValuta = valuta;
    s.Serie = serie;
    s.DataScadenza = dataScadenza;
    s.DataDocumento = dataDocumento;
    s.ImportoScadenza = importo;
    s.ImportoPagato = pagato;
    s.Distinta = distinta;
    s.Emesso = emesso;
    s.Sospeso = sospeso;
    s.Insoluto = insoluto;
    s.FlagUnificata = flagUnificata;
    return s;
}

// Opens a block whenever n_ is a multiple of kBlocco, zero included. If kBlocco were 4, rows 0 to
// 3 would fill the first block and row 4 would open the second. The space is reserved at once, so
// a block that grows does not move the rows it already holds.
void ModelloScadenzario::Righe::push_back(Riga &&r)
{
    if (n_ % kBlocco == 0) {
        blocchi_.emplace_back();
        blocchi_.back().reserve(kBlocco);
    }
    blocchi_.back().push_back(std::move(r));
    ++n_;
}

// Moves each later row one place back, across the blocks, so that all blocks but the last stay
// full. Erasing row 1 of 4 moves 2 to 1 and 3 to 2, then drops the last place. i must be below n_:
// Togli() makes sure of it.
void ModelloScadenzario::Righe::erase(size_t i)
{
    for (size_t k = i; k + 1 < n_; ++k)
        (*this)[k] = std::move((*this)[k + 1]);
    blocchi_.back().pop_back();
    // An empty last block must go: push_back decides by n_ alone and would open another after it,
    // putting the new row one block too far.
    if (blocchi_.back().empty())
        blocchi_.pop_back();
    --n_;
}

void ModelloScadenzario::Righe::clear()
{
    blocchi_.clear();
    n_ = 0;
}

// The shown text passes through testi() and is made at the first request; UserRole gives the
// progressive number without making any text. Other roles, and an invalid index, give an empty
// value.
QVariant ModelloScadenzario::data(const QModelIndex &i, int ruolo) const
{
    if (!i.isValid())
        return {};
    if (ruolo == Qt::DisplayRole)
        return testi(i.row()).value(i.column());
    if (ruolo == Qt::TextAlignmentRole)
        return int(allineamento(i.column()));
    if (ruolo == Qt::UserRole)
        return qlonglong(righe_[size_t(i.row())].numero);
    return {};
}

// Makes the 16 texts of a row the first time they are wanted and keeps them in the row, so a long
// ledger costs formatting only for the rows looked at. An empty list means "not made yet". valute_
// is shared by the rows through this call and emptied when the model is emptied or read again.
const QStringList &ModelloScadenzario::testi(int riga) const
{
    const Riga &r = righe_[size_t(riga)];
    if (r.testi.isEmpty())
        r.testi = Scadenze::TestoRigaScadenzario(r.scadenza(), valute_);
    return r.testi;
}

QVariant ModelloScadenzario::headerData(int sezione, Qt::Orientation o, int ruolo) const
{
    if (o == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < 16)
        return QString::fromUtf8(kTitoli[sezione]);
    return QAbstractTableModel::headerData(sezione, o, ruolo);
}

void ModelloScadenzario::Svuota()
{
    beginResetModel();
    righe_.clear();
    valute_ = {};
    endResetModel();
}

// Takes the list by value so that its bills can be moved into the rows.
void ModelloScadenzario::Aggiungi(QVector<Scadenza> righe)
{
    // An insertion of no rows has no valid range: beginInsertRows wants a last row not before the
    // first. With 10 rows present and 3 new ones the range is 10 to 12.
    if (righe.isEmpty())
        return;
    beginInsertRows({}, int(righe_.size()), int(righe_.size() + righe.size() - 1));
    for (Scadenza &s : righe)
        righe_.push_back(Riga(std::move(s)));
    endInsertRows();
}

// Replaces all the rows inside one model reset, so the views are told once and not for each row.
// leggi receives the function that adds a row and must call it only while it runs.
void ModelloScadenzario::Ricarica(const std::function<void(const Riempi &)> &leggi)
{
    beginResetModel();
    righe_.clear();
    valute_ = {};
    try {
        leggi([this](Scadenza &&s) { righe_.push_back(Riga(std::move(s))); });
    } catch (...) {
        // A reading broken off leaves no partial list. The reset must be closed before the
        // exception goes on, or the views would wait for an end that never comes.
        righe_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

// Makes the texts at once, since the row is about to be redrawn. riga must exist: it is not
// checked here, but the callers in this code pass only rows they have found or tested.
void ModelloScadenzario::Sostituisci(int riga, const Scadenza &s)
{
    righe_[size_t(riga)] = Riga(Scadenza(s), Scadenze::TestoRigaScadenzario(s));
    emit dataChanged(index(riga, 0), index(riga, 15));
}

// Replaces the row with the same progressive number, or appends one when there is none, and
// returns its position. This keeps a bill from appearing twice. The search runs through the rows
// from the first.
int ModelloScadenzario::Metti(const Scadenza &s)
{
    for (int r = 0; r < rowCount(); ++r)
        if (righe_[size_t(r)].numero == s.NumeroProgressivo) {
            Sostituisci(r, s);
            return r;
        }
    Aggiungi({s});
    return int(righe_.size()) - 1;
}

// A position outside the list, -1 included, is ignored.
void ModelloScadenzario::Togli(int riga)
{
    if (riga < 0 || riga >= rowCount())
        return;
    beginRemoveRows({}, riga, riga);
    righe_.erase(size_t(riga));
    endRemoveRows();
}

// --- frmGestioneScadenze

frmGestioneScadenze::frmGestioneScadenze() : forms::Form(u"frmGestioneScadenze"_s)
{
    setCaption(u"Gestione Scadenze"_s);
    KeyPreview = true;
    pnlControlli = new QFrame(this);
    pnlControlli->setObjectName(u"pnlControlli"_s);
    cmdEsci = shell::pulsante(pnlControlli, "cmdEsci", u"&Esci"_s, [this] { Unload(); });
    cmdFiltra = shell::pulsante(pnlControlli, "cmdFiltra", u"Filtra"_s, [this] { cmdFiltra_Click(); });
    cmdTutte = shell::pulsante(pnlControlli, "cmdTutte", u"&Tutte"_s, [this] { cmdTutte_Click(); });
    cmdGeneraScadenze =
        shell::pulsante(pnlControlli, "cmdGeneraScadenze", u"&Genera"_s, [this] { cmdGeneraScadenze_Click(); });
    txtSaldoScadenze = totale(pnlControlli, u"txtSaldoScadenze"_s);
    auto *alto = new QHBoxLayout(pnlControlli);
    for (QPushButton *b : {cmdEsci, cmdFiltra, cmdTutte, cmdGeneraScadenze})
        alto->addWidget(b);
    alto->addStretch();
    alto->addWidget(shell::etichetta(pnlControlli, "lblSaldoScadenze", u"Saldo scadenze"_s));
    alto->addWidget(txtSaldoScadenze);

    // The list and the totals scroll in the background panel when the
    // window is narrower than the frame.
    vsSfondo = new QScrollArea(this);
    vsSfondo->setObjectName(u"vsSfondo"_s);
    vsSfondo->setWidgetResizable(true);
    vsSfondo->setFocusPolicy(Qt::NoFocus);
    auto *sfondo = new QWidget;
    vsSfondo->setWidget(sfondo);

    fraScadenze = new QGroupBox(u"Lista delle scadenze"_s, sfondo);
    fraScadenze->setObjectName(u"fraScadenze(2)"_s);
    vsScadenze = new QTableView(fraScadenze);
    vsScadenze->setObjectName(u"vsScadenze"_s);
    ImpostaGriglia();
    connect(vsScadenze, &QTableView::doubleClicked, this, [this] { vsScadenze_DblClick(); });
    cmdIns = shell::pulsante(fraScadenze, "cmdIns", u"&Nuova"_s, [this] { cmdIns_Click(); });
    cmdVar = shell::pulsante(fraScadenze, "cmdVar", u"Varia"_s, [this] { VariaScadenza(); });
    cmdDuplica = shell::pulsante(fraScadenze, "cmdDuplica", u"Duplica"_s, [this] { cmdDuplica_Click(); });
    cmdCanc = shell::pulsante(fraScadenze, "cmdCanc", u"Elimina"_s, [this] { cmdCanc_Click(); });
    cmdPagaScadenza = shell::pulsante(fraScadenze, "cmdPagaScadenza", u"&Paga"_s, [this] { cmdPagaScadenza_Click(); });
    cmdInsoluta = shell::pulsante(fraScadenze, "cmdInsoluta", u"Insoluta"_s, [this] { cmdInsoluta_Click(); });
    cmdUnifica = shell::pulsante(fraScadenze, "cmdUnifica", u"Unifica"_s, [this] { cmdUnifica_Click(); });
    cmdCopia = shell::pulsante(fraScadenze, "cmdCopia", u"Copia"_s, [this] { cmdCopia_Click(); });
    // Deletion, payment, unpaid bill and unification write the bills: once per press.
    for (QPushButton *b : {cmdCanc, cmdPagaScadenza, cmdInsoluta, cmdUnifica})
        forms::ComandoUnaVolta(b);
    auto *pulsanti = new QHBoxLayout;
    for (QPushButton *b : {cmdIns, cmdVar, cmdDuplica, cmdCanc, cmdPagaScadenza, cmdInsoluta, cmdUnifica, cmdCopia})
        pulsanti->addWidget(b);
    pulsanti->addStretch();
    auto *lista = new QVBoxLayout(fraScadenze);
    lista->addLayout(pulsanti);
    // Aligned left, not stretched: the width is fixed by resizeEvent(), and the layout only gives
    // the height.
    lista->addWidget(vsScadenze, 1, Qt::AlignLeft);

    auto *fraTotali = new QGroupBox(u"Totali"_s, sfondo);
    fraTotali->setObjectName(u"Frame3(1)"_s);
    txtTotaleAttive = totale(fraTotali, u"txtTotaleAttive"_s);
    txtScadutoAttive = totale(fraTotali, u"txtScadutoAttive"_s);
    txtResiduoAttive = totale(fraTotali, u"txtResiduoAttive"_s);
    txtTotalePassive = totale(fraTotali, u"txtTotalePassive"_s);
    txtScadutoPassive = totale(fraTotali, u"txtScadutoPassive"_s);
    txtResiduoPassive = totale(fraTotali, u"txtResiduoPassive"_s);
    txtTotaleScadenze = totale(fraTotali, u"txtTotaleScadenze"_s);
    txtTotaleRB = totale(fraTotali, u"txtTotaleRB"_s);
    txtNumeroRB = totale(fraTotali, u"txtNumeroRB"_s);
    txtTotaleTR = totale(fraTotali, u"txtTotaleTR"_s);
    txtNumeroTR = totale(fraTotali, u"txtNumeroTR"_s);
    auto *g = new QGridLayout(fraTotali);
    g->addWidget(shell::etichetta(fraTotali, "lblScadute", u"Scadute"_s), 0, 1);
    g->addWidget(shell::etichetta(fraTotali, "lblNonScadute", u"Non scadute"_s), 0, 2);
    g->addWidget(shell::etichetta(fraTotali, "lblAttive", u"Scadenze attive"_s), 1, 0);
    g->addWidget(txtTotaleAttive, 1, 3);
    g->addWidget(txtScadutoAttive, 1, 1);
    g->addWidget(txtResiduoAttive, 1, 2);
    g->addWidget(shell::etichetta(fraTotali, "lblPassive", u"Scadenze passive"_s), 2, 0);
    g->addWidget(txtTotalePassive, 2, 3);
    g->addWidget(txtScadutoPassive, 2, 1);
    g->addWidget(txtResiduoPassive, 2, 2);
    g->addWidget(shell::etichetta(fraTotali, "lblListate", u"Scadenze listate"_s), 0, 4);
    g->addWidget(txtTotaleScadenze, 0, 5);
    g->addWidget(shell::etichetta(fraTotali, "lblRB", u"Ricev. da pres."_s), 1, 4);
    g->addWidget(txtTotaleRB, 1, 5);
    g->addWidget(txtNumeroRB, 1, 6);
    g->addWidget(shell::etichetta(fraTotali, "lblTR", u"Tratte da pres."_s), 2, 4);
    g->addWidget(txtTotaleTR, 2, 5);
    g->addWidget(txtNumeroTR, 2, 6);

    auto *contenuto = new QVBoxLayout(sfondo);
    contenuto->addWidget(fraScadenze, 1, Qt::AlignLeft);
    contenuto->addWidget(fraTotali, 0, Qt::AlignLeft);
    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(pnlControlli);
    tutto->addWidget(vsSfondo, 1);
    resize(1000, 620);

    const std::pair<QWidget *, const char *> suggerimenti[] = {
        {cmdCanc, " Premere se si vogliono cancellare i righi selezionati"},
        {cmdFiltra, " Premere se si vuole filtrare la visualizzazione delle scadense"},
        {cmdIns, " Aggiungi un nuova scadenza"},
        {cmdPagaScadenza, "Cambia lo stato della scadenza o delle scadenze selezionate."},
        {cmdTutte, " Premere se si vogliono visualizzare tutte le scadenze"},
        {cmdVar, " Premere se si vuole Variare i dati selezionati"},
    };
    // The same hint serves the mouse, as a status tip, and the keyboard, when the control takes
    // the focus.
    for (const auto &[w, testo] : suggerimenti) {
        const QString suggerimento = QString::fromUtf8(testo);
        w->setStatusTip(suggerimento);
        forms::eventi(w).GotFocus = [suggerimento] { FunzioniComuni::MessaggioStato(suggerimento); };
    }
}

// Widths of frame and grid for a given panel, in twips. A panel of 10000 gives 9495 and 9250. At
// 9435 or less both stop at their minimum, 9255 and 9135, and the background panel scrolls
// instead.
std::pair<int, int> frmGestioneScadenze::Larghezze(int pannello)
{
    if (pannello > 9435)
        return {pannello - 505, pannello - 750};
    return {9255, 9135};
}

// The base class and the background come first. Then the window's width goes to twips, less 100,
// through Larghezze(), and back to pixels for the two fixed widths.
void frmGestioneScadenze::resizeEvent(QResizeEvent *e)
{
    forms::Form::resizeEvent(e);
    mfc::DimensionaSfondo(*this, true);
    const auto [cornice, griglia] = Larghezze(FunzioniComuni::Twips(width()) - 100);
    fraScadenze->setFixedWidth(FunzioniComuni::Pixel(cornice));
    vsScadenze->setFixedWidth(FunzioniComuni::Pixel(griglia));
}

void frmGestioneScadenze::Form_KeyDown(int &, int) { mfc::GestisciScollForm(*this); }

void frmGestioneScadenze::ImpostaGriglia()
{
    modello_.Svuota();
    if (vsScadenze->model() != &modello_)
        vsScadenze->setModel(&modello_);
    vsScadenze->setFont(QFont(u"Liberation Sans Narrow"_s));
    vsScadenze->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsScadenze->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vsScadenze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One stop of Tab: the arrows move among the rows, Tab on to the next control.
    vsScadenze->setTabKeyNavigation(false);
    vsScadenze->verticalHeader()->hide();
    for (int c = 0; c < 16; ++c)
        vsScadenze->setColumnWidth(c, FunzioniComuni::Pixel(kLarghezze[c]));
}

void frmGestioneScadenze::Form_Load()
{
    FunzioniComuni::CursoreAttesa();
    mfc::PosizionaSfondo(*this);
    FunzioniComuni::PosizionaForm(*this);
    mfc::InizializzaForm(*this, 315);
    // The firm's setting chooses how the ledger opens: with the filter dialog, or with everything
    // loaded. Cancelling that dialog loads nothing, so the list stays empty.
    if (Carica_parametri_predefiniti()) {
        FunzioniComuni::CursoreNormale();
        // The dialog copies this field as it opens, so it must be set before cmdFiltra_Click().
        FiltroStatoScadenze = 0;
        cmdFiltra_Click();
    } else {
        FunzioniComuni::MessaggioStato(u"Caricamento scadenze in corso"_s);
        // Disabled while the rows are being read, so that the list takes no input half way.
        vsScadenze->setEnabled(false);
        CaricaListaScadenze();
        vsScadenze->setEnabled(true);
    }
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
}

void frmGestioneScadenze::Form_Activate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(u" Scadenzario"_s);
}

void frmGestioneScadenze::Form_Unload(bool &)
{
    if (frmKestro *k = frmKestro::istanza())
        if (QAction *voce = k->Voce(u"mnuScadenzario"_s))
            voce->setChecked(false);
    FunzioniComuni::MessaggioStato(u" Pronto"_s);
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
}

// Tells whether the ledger opens with the filter dialog. A missing record, a null or empty field
// and a database error all count as no: a setting that can't be read does not keep the ledger from
// opening.
bool frmGestioneScadenze::Carica_parametri_predefiniti()
{
    try {
        FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
            u"SELECT [Filtri apertura scadenzario] FROM [Tabella Azienda]"_s, {}});
        if (!r.trovato())
            return false;
        const vb::Variant v = r.valore(u"Filtri apertura scadenzario"_s);
        return !v.isNullOrEmpty() && v.toBool();
    } catch (const dao::DaoError &) {
        return false;
    }
}

void frmGestioneScadenze::AzzeraTotali()
{
    totali_ = {};
    chiamateTotali_ = 0;
}

// Writes all the totals from totali_. The balance and the two amounts not yet due are worked out
// by its methods at this moment, so they cannot drift from the figures they come from. Counts take
// Italian grouping, 12345 as 12.345.
void frmGestioneScadenze::MostraTotali()
{
    auto importo = [](Currency c) { return FunzioniComuni::FormattaImportoValuta(c.toDouble()); };
    auto numero = [](long n) { return QLocale(QLocale::Italian).toString(qlonglong(n)); };
    txtSaldoScadenze->setText(importo(totali_.Saldo()));
    txtTotaleScadenze->setText(importo(totali_.Scadenze));
    txtTotaleAttive->setText(importo(totali_.Attive));
    txtScadutoAttive->setText(importo(totali_.ScadutoAttive));
    txtResiduoAttive->setText(importo(totali_.ResiduoAttive()));
    txtTotalePassive->setText(importo(totali_.Passive));
    txtScadutoPassive->setText(importo(totali_.ScadutoPassive));
    txtResiduoPassive->setText(importo(totali_.ResiduoPassive()));
    txtTotaleRB->setText(importo(totali_.TotaleRB));
    txtNumeroRB->setText(numero(totali_.NumeroRB));
    txtTotaleTR->setText(importo(totali_.TotaleTR));
    txtNumeroTR->setText(numero(totali_.NumeroTR));
}

// Adds or removes one bill in totali_. The fields are not rewritten each time: only every 15th
// call shows the balance, with repaint() because the event loop may not run during a long series.
// A command that changes a few bills must therefore call MostraTotali() at its end.
void frmGestioneScadenze::AggiornaTotali(const QString &segno, const Scadenza &riga)
{
    totali_.Aggiorna(segno, riga);
    if (++chiamateTotali_ >= 15) {
        chiamateTotali_ = 0;
        const QString saldo = FunzioniComuni::FormattaImportoValuta(totali_.Saldo().toDouble());
        txtSaldoScadenze->setText(saldo);
        txtSaldoScadenze->repaint();
        FunzioniComuni::MessaggioStato(u"Attendere ... Caricamento scadenze in corso, totale: "_s + saldo);
    }
}

// Replaces the row at posizione when that exists; a missing or out-of-range position appends. It
// does not touch the totals, which are the caller's task.
void frmGestioneScadenze::Aggiungi_rigo_griglia(const Scadenza &riga, std::optional<int> posizione, bool seleziona)
{
    int r;
    if (posizione && *posizione >= 0 && *posizione < modello_.rowCount()) {
        r = *posizione;
        modello_.Sostituisci(r, riga);
    } else {
        modello_.Aggiungi({riga});
        r = modello_.rowCount() - 1;
    }
    vsScadenze->scrollTo(modello_.index(r, 0));
    if (seleziona) {
        vsScadenze->clearSelection();
        vsScadenze->selectRow(r);
    }
}

// Unlike Aggiungi_rigo_griglia, finds the place by the bill's number, and leaves that row alone
// selected and in view.
void frmGestioneScadenze::InserisciRigo(const Scadenza &riga)
{
    const int r = modello_.Metti(riga);
    vsScadenze->clearSelection();
    vsScadenze->selectRow(r);
    vsScadenze->scrollTo(modello_.index(r, 0));
}

// Reads the bills that match the filter, filling rows and totals in a single pass. The totals
// gather in a local copy that reaches totali_ only if the reading ends well. On a database error
// Ricarica() has emptied the rows, and the zeros set by AzzeraTotali() are shown beside the empty
// list.
void frmGestioneScadenze::CaricaListaScadenze(const Scadenze::FiltroScadenze &filtro)
{
    FunzioniComuni::CursoreAttesa();
    AzzeraTotali();
    Scadenze::TotaliScadenzario totali;
    // Read once, so that a load running past midnight judges every bill against the same day.
    const QDate oggi = QDate::currentDate();
    try {
        modello_.Ricarica([&](const ModelloScadenzario::Riempi &metti) {
            Scadenze::LeggiScadenzario(filtro, [&](Scadenza &&s) {
                // The totals must read the bill first: the next line moves its contents into the
                // model.
                totali.Aggiorna(u"+"_s, s, oggi);
                metti(std::move(s));
            });
        });
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        MostraTotali();
        FunzioniComuni::Avviso(u"Errore durante l'accesso alla tabella 'Scadenzario'."_s + u"\r\r"_s
                                   + tGestioneScadenze(T::kCodiceErroreUguale) + QString::number(e.Number()),
                               forms::vbCritical, Caption());
        return;
    }
    totali_ = totali;
    MostraTotali();
    ultimaCorrente();
    FunzioniComuni::CursoreNormale();
    FunzioniComuni::MessaggioStato(u"Pronto."_s);
    // The amounts and numbers whole, a column wider where one needs it; the
    // rows in view with their whole headings and cells, as far as there is room.
    FunzioniComuni::ColonneAlContenuto(*vsScadenze, kColonneCifre);
    FunzioniComuni::AllargaPerLaGriglia(*this, *vsScadenze);
}

// With no current cell row() is -1 and goes to Numero() as it is. cerca() takes a number of 0 as
// nothing to do.
long frmGestioneScadenze::numeroCorrente() const
{
    return modello_.Numero(vsScadenze->currentIndex().row());
}

// The order is that of the selection model, not necessarily that of the grid: cmdCanc_Click and
// cmdCopia_Click sort the result for their own needs.
QList<int> frmGestioneScadenze::righeSelezionate() const
{
    QList<int> righe;
    for (const QModelIndex &i : vsScadenze->selectionModel()->selectedRows())
        righe << i.row();
    return righe;
}

// Makes the last row current, and so the target of the commands that work on one bill. An empty
// list is left without a current row.
void frmGestioneScadenze::ultimaCorrente()
{
    if (modello_.rowCount() > 0)
        vsScadenze->setCurrentIndex(modello_.index(modello_.rowCount() - 1, 0));
}

// Wraps a fixed text into the function the other overload wants, adding the error code on its own
// line.
std::optional<Scadenza> frmGestioneScadenze::cerca(long numero, const QString &errore)
{
    return cerca(numero, [&errore](const dao::DaoError &e) {
        return errore + u"\r\r"_s + tGestioneScadenze(T::kCodiceErroreSpazio) + QString::number(e.Number());
    });
}

// Reads the bill again by number, so a command starts from the database and not from a row loaded
// some time ago. An empty result has three causes: number 0, in silence; a bill no longer found,
// with a beep; a database error, with the message made by errore. Callers just return, as the user
// has already been told.
std::optional<Scadenza> frmGestioneScadenze::cerca(long numero,
                                                   const std::function<QString(const dao::DaoError &)> &errore)
{
    if (numero == 0)
        return std::nullopt;   // a row without a number: nothing happens
    FunzioniComuni::CursoreAttesa();
    try {
        std::optional<Scadenza> s = FunzioniComuni::CercaScadenza(numero);
        // Lets go of the database locks at once: what follows is often an editor that stays open
        // as long as the user likes.
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        if (!s)
            forms::Beep();
        return s;
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(errore(e));
        return std::nullopt;
    }
}

// The editor is loaded before it gets its number, because numeroNuovo() writes straight into its
// field. When that fails the editor is already closed and must not be shown.
void frmGestioneScadenze::cmdIns_Click()
{
    auto *effetto = new frmEffetto;
    effetto->Form_PadreEffetto = this;
    effetto->Load();
    if (!numeroNuovo(effetto))
        return;
    effetto->ShowModal();
    MostraTotali();
    ultimaCorrente();
}

// Puts a new progressive number into the editor. On an error it unloads the editor itself, so
// after a false the caller must not use it again. The message comes from errore when one is given,
// otherwise from the general one.
bool frmGestioneScadenze::numeroNuovo(frmEffetto *effetto, const std::function<void(const dao::DaoError &)> &errore)
{
    try {
        effetto->txtNumeroProgressivo->setText(QString::number(FunzioniComuni::NuovoProgressivoScadenza()));
        return true;
    } catch (const dao::DaoError &e) {
        effetto->Unload();
        if (errore)
            errore(e);
        else
            FunzioniComuni::ErroreNonGestito(tGestioneScadenze(FunzioniComuni::Testi::kErroreNonGestitoCodice), e,
                                             forms::vbExclamation, Caption());
        return false;
    }
}

void frmGestioneScadenze::VariaScadenza() { apriInEditor(cerca(numeroCorrente(), tGestioneScadenze(T::kErroreLetturaScadenziario))); }

// The same path as VariaScadenza(), but an error here also shows its description.
void frmGestioneScadenze::vsScadenze_DblClick()
{
    apriInEditor(cerca(numeroCorrente(), [](const dao::DaoError &e) {
        return u"Errore nella lettura dello scadenziario. "_s + u"\r"_s + QString::number(e.Number()) + e.Description();
    }));
}

// Shows the bill just read from the database, and does nothing when cerca() found none. The totals
// are written again after the window closes, as they may have changed meanwhile.
void frmGestioneScadenze::apriInEditor(const std::optional<Scadenza> &riga)
{
    if (!riga)
        return;
    auto *effetto = new frmEffetto;
    effetto->Form_PadreEffetto = this;
    effetto->CaricaScadenza(*riga);
    effetto->txtImportoPagato->setFocus();
    effetto->ShowModal();
    MostraTotali();
}

void frmGestioneScadenze::cmdDuplica_Click()
{
    const long numero = numeroCorrente();
    const std::optional<Scadenza> riga = cerca(numero, u"Errore nella lettura della tabella Scadenziario."_s);
    if (!riga)
        return;
    auto *effetto = new frmEffetto;
    effetto->Form_PadreEffetto = this;
    // The order matters: CaricaScadenza fills the editor with the original, its number included,
    // and numeroNuovo() then puts a new one over it. The other way round the copy would carry the
    // number of the original.
    effetto->CaricaScadenza(*riga);
    if (!numeroNuovo(effetto))
        return;
    // The copy is a new bill: no list holds it, nobody emitted it.
    fuoriDaOgniDistinta(effetto);
    effetto->ShowModal();
    MostraTotali();
    ultimaCorrente();
}

// Clears the two marks that a copied bill brings along from its original. It has to run after
// CaricaScadenza, which would otherwise set them again.
void frmGestioneScadenze::fuoriDaOgniDistinta(frmEffetto *effetto)
{
    effetto->chkInDistinta->setChecked(false);
    effetto->chkEffEmesso->setChecked(false);
}

// Deletes the selected bills from the database, then from the totals and the grid. The question
// has No as its default button. After a database error the method returns with grid and totals
// untouched.
void frmGestioneScadenze::cmdCanc_Click()
{
    QList<int> righe = righeSelezionate();
    if (righe.isEmpty())
        return;
    forms::Beep();
    if (forms::MsgBox(tGestioneScadenze(T::kRigheCancellate) + u"\r"_s + tGestioneScadenze(T::kProcedoCancellazione),
                      forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption() + u" - Elimina"_s)
        != forms::vbYes)
        return;
    // From the bottom up: with rows 3 and 7, removing 7 leaves 3 where it was, while removing 3
    // first would turn 7 into 6 and the wrong row would go.
    std::sort(righe.begin(), righe.end(), std::greater<int>());
    QVector<long> numeri;
    // A row without a number is not passed to the database, but it still leaves the grid below
    // with the other selected rows.
    for (int r : righe)
        if (const long n = modello_.Numero(r))
            numeri << n;
    QVector<Scadenze::Cancellata> cancellate;
    FunzioniComuni::CursoreAttesa();
    try {
        cancellate = Scadenze::CancellaScadenze(numeri);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore nell'accesso alla tabella scadenzario"_s + u"\r\r"_s + tGestioneScadenze(T::kCodiceErroreUguale)
                          + QString::number(e.Number()),
                      forms::vbOKOnly, Caption());
        return;
    }
    // The totals lose the bill as CancellaScadenze returned it, not as the grid showed it; an
    // entry without one changes nothing.
    for (const Scadenze::Cancellata &c : cancellate)
        if (c.riga)
            AggiornaTotali(u"-"_s, *c.riga);
    for (int r : righe)
        modello_.Togli(r);
    ultimaCorrente();
    FunzioniComuni::CursoreNormale();
    MostraTotali();
    // The notices come last, when list and totals are already right, since each may wait for the
    // user.
    for (const Scadenze::Cancellata &c : cancellate)
        if (c.effetti > 0)
            FunzioniComuni::Avviso(FunzioniComuni::TestoEffettiEliminati(c.effetti), forms::vbExclamation,
                                   tGestioneScadenze(T::kEffetto));
}

// Passes all the selected bills to PagaScadenze in one call and updates the window from the states
// it returns, before and after. A database error leaves the window as it was.
void frmGestioneScadenze::cmdPagaScadenza_Click()
{
    QVector<long> numeri;
    for (int r : righeSelezionate())
        if (const long n = modello_.Numero(r))
            numeri << n;
    if (numeri.isEmpty())
        return;
    QVector<Scadenze::Pagata> pagate;
    FunzioniComuni::CursoreAttesa();
    try {
        pagate = Scadenze::PagaScadenze(numeri);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito."_s + u"\r"_s + tGestioneScadenze(T::kCodiceErroreSpazio) + QString::number(e.Number()),
                      forms::vbExclamation, Caption());
        return;
    }
    for (const Scadenze::Pagata &p : pagate) {
        // No earlier state means nothing to replace: a beep, and the other bills go on.
        if (!p.prima) {
            forms::Beep();
            continue;
        }
        // The old state must go out before the new one comes in, each with its own figures; adding
        // the new one alone would count the bill twice.
        AggiornaTotali(u"-"_s, *p.prima);
        modello_.Metti(*p.dopo);
        AggiornaTotali(u"+"_s, *p.dopo);
    }
    MostraTotali();
    FunzioniComuni::CursoreNormale();
}

// Declares the current bill unpaid and opens the editor on the new maturity that takes its place.
// The editor starts as a copy of the old bill, and the fields that must differ are reset one by
// one. Nothing is written until the user saves; then Salvataggio stores both bills together.
// Leaving the editor without saving changes nothing in the ledger.
void frmGestioneScadenze::cmdInsoluta_Click()
{
    const long numero = numeroCorrente();
    const std::optional<Scadenza> vecchia = cerca(numero, tGestioneScadenze(T::kErroreLetturaScadenziario));
    if (!vecchia)
        return;
    const auto erroreLettura = [](const dao::DaoError &e) {
        forms::Beep();
        forms::MsgBox(tGestioneScadenze(T::kErroreLetturaScadenziario) + u"\r\r"_s + tGestioneScadenze(T::kCodiceErroreSpazio)
                      + QString::number(e.Number()));
    };
    // A bill waiting for its emission is refused; one marked unpaid before
    // is asked about. The save checks both again, as the rows stand then.
    Scadenze::StatoInsoluta stato;
    try {
        stato = Scadenze::LeggiStatoInsoluta(*vecchia);
        modRete::RilasciaBlocchiDB();
    } catch (const dao::DaoError &e) {
        erroreLettura(e);
        return;
    }
    if (!stato.rifiuto.isEmpty()) {
        forms::Beep();
        FunzioniComuni::Avviso(stato.rifiuto, forms::vbExclamation, Caption());
        return;
    }
    // Remembers that the user was asked, and agreed, about a bill already declared unpaid. It goes
    // on to DichiaraInsoluta, which checks the state again at the save.
    const bool sostituitaAccettata = stato.Sostituita();
    if (sostituitaAccettata) {
        forms::Beep();
        if (forms::MsgBox(Scadenze::DomandaInsoluta(numero, stato), forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                          Caption() + u" - Insoluta"_s)
            != forms::vbYes)
            return;
    }
    auto *effetto = new frmEffetto;
    effetto->Form_PadreEffetto = this;
    effetto->CaricaScadenza(*vecchia);
    // Replaces the old number copied by CaricaScadenza, so the save makes a new bill; errors take
    // the same message as the reading above.
    if (!numeroNuovo(effetto, erroreLettura))
        return;
    effetto->setCaption(u"Nuova scadenza generata da scadenza insoluta"_s);
    effetto->txtImportoPagato->setText(QString());
    effetto->txtNote->setText(Scadenze::NotaSostituta(numero));
    // An ordinary maturity first (the state enables what it enables), then
    // the new bill still to present and to emit, whatever its type.
    effetto->cmbUnificazione->setCurrentIndex(0);
    fuoriDaOgniDistinta(effetto);
    effetto->chkEffInsoluto->setChecked(true);
    // Fixed on: the user cannot take the mark off the new bill.
    effetto->chkEffInsoluto->setEnabled(false);
    effetto->chkContabilizzato->setChecked(false);
    // Due date and payment date belonged to the old bill, so both start blank.
    effetto->txtDataScadenza->setText(QString());
    effetto->txtDataPagamento->setText(QString());
    // The new maturity is stored with the old one closed, in one transaction.
    std::optional<Scadenze::Insoluta> chiusa;
    // Takes the place of the editor's own save. It holds references to numero, chiusa and the
    // other locals, which is sound because ShowModal() returns before they go out of scope. A
    // refusal comes back as a result and leaves chiusa empty, so the code after the window sees
    // that nothing was stored.
    effetto->Salvataggio = [&](Scadenza &riga) {
        Scadenze::Insoluta esito = Scadenze::DichiaraInsoluta(numero, riga, sostituitaAccettata);
        if (!esito.rifiuto.isEmpty()) {
            Scadenze::EsitoSalvataggio rifiutato;
            rifiutato.rifiuto = Scadenze::CodiceRifiutato{{}, esito.rifiuto, Caption()};
            return rifiutato;
        }
        chiusa = esito;
        return esito.salvataggio;
    };
    // A close by the close box must not find the outcome of an earlier editor.
    VariabiliGlobali::EsitoEffetto = 0;
    effetto->ShowModal();
    MostraTotali();
    // Three conditions before the list changes: the editor closed with outcome -1, the transaction
    // went through, and it returned a later state to show.
    if (VariabiliGlobali::EsitoEffetto != -1 || !chiusa || !chiusa->dopo)
        return;
    AggiornaTotali(u"-"_s, *chiusa->prima);
    InserisciRigo(*chiusa->dopo);
    AggiornaTotali(u"+"_s, *chiusa->dopo);
    MostraTotali();
    ultimaCorrente();
}

// Puts the selected rows on the clipboard as text, 16 cells parted by tabs and rows parted by a
// carriage return. Sorting first gives them the order of the grid, whatever order they were
// selected in.
void frmGestioneScadenze::cmdCopia_Click()
{
    QList<int> righe = righeSelezionate();
    std::sort(righe.begin(), righe.end());
    QStringList testo;
    for (int r : righe) {
        QStringList celle;
        for (int c = 0; c < 16; ++c)
            celle << modello_.Testo(r, c);
        testo << celle.join(u'\t');
    }
    QApplication::clipboard()->setText(testo.join(u'\r'));
    forms::Beep();
    forms::MsgBox(u"Le celle selezionate sono state copiate nella clipboard"_s, forms::vbExclamation, Caption());
}

void frmGestioneScadenze::cmdGeneraScadenze_Click()
{
    FunzioniComuni::CursoreAttesa();
    auto *documento = new frmScadenzeDocumento;
    documento->TipoForm = 1;
    documento->Form_PadreEffetto = this;
    FunzioniComuni::CursoreNormale();
    documento->ShowModal();
    MostraTotali();
}

// Lets the dialog rewrite the Filtro fields of this window, makes the title of the list from them
// and loads the matching bills.
void frmGestioneScadenze::cmdFiltra_Click()
{
    auto *dialogo = new frmFiltriScadenze(*this);
    dialogo->ShowModal();
    // After a cancel the list, its title and the totals stay as they are.
    if (FiltroTipo == u"Annulla"_s)
        return;
    // Read after the dialog has closed, so the dialog object must still exist at this point.
    const QString nome = dialogo->RagioneSociale();
    QString testa;
    if (FiltroTipo == u"CL"_s)
        testa = FiltroCliFor.isEmpty() ? u"Lista delle scadenze dei clienti"_s
                                       : u"Lista delle scadenze del cliente "_s + FiltroCliFor + u" - "_s + nome;
    else if (FiltroTipo == u"FO"_s)
        testa = FiltroCliFor.isEmpty() ? u"Lista delle scadenze dei fornitori "_s
                                       : u"Lista delle scadenze del fornitore "_s + FiltroCliFor + u" - "_s + nome;
    else
        testa = u"Lista di tutte le scadenze"_s;
    // A date left blank is not valid and adds nothing, so the title names only the limits in
    // force.
    if (FiltroDaData.isValid())
        testa += u" da data "_s + FiltroDaData.toString(u"dd/MM/yyyy"_s);
    if (FiltroAData.isValid())
        testa += u" fino a data "_s + FiltroAData.toString(u"dd/MM/yyyy"_s);
    fraScadenze->setTitle(testa);
    FunzioniComuni::MessaggioStato(u"Caricamento scadenze in corso ..."_s);
    CaricaListaScadenze({FiltroTipo, FiltroCliFor, FiltroDaData, FiltroAData, FiltroStatoScadenze});
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
}

// Loads with the default filter. Kind and code are cleared, so the dialog next opens on "Tutte"
// with no code; the dates and the state chosen earlier remain there as its proposal.
void frmGestioneScadenze::cmdTutte_Click()
{
    FiltroTipo.clear();
    FiltroCliFor.clear();
    fraScadenze->setTitle(u"Lista di tutte le scadenze"_s);
    FunzioniComuni::MessaggioStato(u"Caricamento scadenze in corso ..."_s);
    CaricaListaScadenze();
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
}

// Replaces two or more selected bills with a single new one. The bills are read again and checked,
// then a dialog asks for the type and date of the new bill, then UnificaScadenze writes it all.
// The grid and the totals change only after that has succeeded.
void frmGestioneScadenze::cmdUnifica_Click()
{
    const QList<int> righe = righeSelezionate();
    if (righe.size() < 2) {
        forms::Beep();
        FunzioniComuni::Avviso(u"Selezionare le righe delle scadenze da unificare."_s, forms::vbExclamation, Caption());
        return;
    }
    forms::Beep();
    if (forms::MsgBox(u"Le "_s + QString::number(righe.size())
                          + u" righe di scadenza selezionate verranno unificate in una unica scadenza."_s + u"\r"_s
                          + u"Procedo con la unificazione?"_s,
                      forms::vbQuestion | forms::vbYesNo, Caption() + u" - Unifica"_s)
        != forms::vbYes)
        return;
    QVector<long> numeri;
    for (int r : righe)
        if (const long n = modello_.Numero(r))
            numeri << n;
    try {
        // The refusals as the rows stand now; the transaction checks them again.
        QVector<Scadenza> scadenze;
        // A bill no longer found is left out of this check, but its number stays in numeri and
        // goes to the transaction with the others.
        for (long n : numeri)
            if (std::optional<Scadenza> s = FunzioniComuni::CercaScadenza(n))
                scadenze << *s;
        modRete::RilasciaBlocchiDB();
        if (const QString rifiuto = Scadenze::RifiutoUnificazione(scadenze); !rifiuto.isEmpty()) {
            forms::Beep();
            FunzioniComuni::Avviso(rifiuto, forms::vbExclamation, Caption());
            return;
        }
        auto *dati = new frmUnificaScadenze;
        dati->Tipo_di_Effetto = scadenze.first().TipoEffetto;
        QString tipo, data;
        // Inside this function tGestioneScadenze is a parameter, the type chosen, and hides the
        // function of the same name. Both values go to locals that outlive the modal window.
        dati->Esito = [&tipo, &data](const QString &tGestioneScadenze, const QString &d) {
            tipo = tGestioneScadenze;
            data = d;
        };
        dati->ShowModal();
        // Still empty when the dialog closed without handing over a type: nothing has been written
        // yet, so leaving is enough.
        if (tipo.isEmpty())
            return;
        FunzioniComuni::CursoreAttesa();
        const Scadenze::Unificazione u
            = Scadenze::UnificaScadenze(numeri, tipo, QDate::fromString(data, u"dd/MM/yyyy"_s));
        FunzioniComuni::CursoreNormale();
        // The rows may have changed while the dialog was open, so a refusal can still come here,
        // with grid and totals untouched.
        if (!u.rifiuto.isEmpty()) {
            forms::Beep();
            FunzioniComuni::Avviso(u.rifiuto, forms::vbExclamation, Caption());
            return;
        }
        // Taken by copy because it is changed: the totals must lose the bill as it was, and only
        // then does the copy get the flag 2 with which the grid shows it. The cancelled bills stay
        // in the list.
        for (Scadenza s : u.annullate) {
            AggiornaTotali(u"-"_s, s);
            s.FlagUnificata = 2;
            modello_.Metti(s);
        }
        // The new bill is shown and counted after the old ones have been taken out, so the totals
        // end up holding it once.
        InserisciRigo(u.nuova);
        AggiornaTotali(u"+"_s, u.nuova);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::ErroreNonGestito(tGestioneScadenze(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(),
                                         forms::vbExclamation, Caption());
        return;
    }
    ultimaCorrente();
    MostraTotali();
}
