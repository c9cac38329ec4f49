/*
 * Plans the bill lists to present before the bills themselves are chosen. A line of lstBanche
 * stands for one list: bank, branch, presentation type and, for three kinds of bill, a maximum
 * amount and a due date limit. The plan lives in the text of those lines: campi() gathers the
 * entry fields, RigaPiano makes a line of them and LeggiRigaPiano turns a line back into fields.
 * Insert, change and delete edit a copy of the lines and end in dopoComando, which empties the
 * fields, rewrites the list and recomputes the residues that open or close the entry rows. OK
 * first plans what is still being typed, then opens the bill selection.
 */
#include "frmDistintaEffetti.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiScadenze.h"
#include "CifreASchermo.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "modRete.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kTitoloDistintaEffetti = u"DISTINTA EFFETTI"_s;
// A planned line carries this for a kind of bill without a date limit; lstBanche_DblClick turns it
// back into an empty field.
const QString kDataVuota = u"__/__/____"_s;


// Works on the converted number and not on the text, so "0,00" counts as zero just like "0". A
// kind of bill with a zero maximum takes no part in the list and needs no date limit.
bool zero(const ValutaBox *b) { return mfc::ConvertiNumero(b->Text()) == 0; }

} // namespace

// Creates the widgets first, because the layout, the tab order and the hints reach them through
// massimo(), data(), residuo() and passa(), which return the member pointers as they are at that
// moment. The combo boxes stay empty here and get their entries in Form_Load.
frmDistintaEffetti::frmDistintaEffetti() : forms::Form(u"frmDistintaEffetti"_s)
{
    setCaption(u"Distinta effetti"_s);
    lblCodiceBanca = shell::etichettaCollegamento(this, u"lblCodiceBanca"_s, u"Banca di presentazione"_s);
    txtCodiceBanca = shell::campoTesto(this, u"txtCodiceBanca"_s, 5);
    txtCodiceAgenzia = shell::campoTesto(this, u"txtCodiceAgenzia"_s, 5);
    txtDescrizioneBanca = shell::campoTesto(this, u"txtDescrizioneBanca"_s);
    txtNumeroDistinta = shell::campoTesto(this, u"txtNumeroDistinta"_s);
    // The user cannot type in these two, yet campi() reads them into the planned line like the
    // others, so they must be emptied and refilled together with the bank.
    for (QLineEdit *e : {txtDescrizioneBanca, txtNumeroDistinta})
        e->setEnabled(false);
    txtData = shell::campoData(this, u"txtData"_s);
    cmbTipoPresentazione = new QComboBox(this);
    cmbTipoPresentazione->setObjectName(u"cmbTipoPresentazione"_s);
    cmbTipoStampa = new QComboBox(this);
    cmbTipoStampa->setObjectName(u"cmbTipoStampa"_s);

    auto valuta = [this](const QString &nome) {
        auto *b = new ValutaBox(this);
        b->setObjectName(nome);
        return b;
    };
    auto campoResiduo = [this](const QString &nome) {
        QLineEdit *e = shell::campoTesto(this, nome);
        e->setEnabled(false);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    txtMaxRicevute = valuta(u"txtMaxRicevute"_s);
    txtMaxTratte = valuta(u"txtMaxTratte"_s);
    txtMaxAvvisi = valuta(u"txtMaxAvvisi"_s);
    txtDataRicevute = shell::campoData(this, u"txtDataRicevute"_s);
    txtDataTratte = shell::campoData(this, u"txtDataTratte"_s);
    txtDataAvvisi = shell::campoData(this, u"txtDataAvvisi"_s);
    txtResRicevute = campoResiduo(u"txtResRicevute"_s);
    txtResTratte = campoResiduo(u"txtResTratte"_s);
    txtResAvvisi = campoResiduo(u"txtResAvvisi"_s);
    // The residue is read when the button is pressed, so the maximum receives the figure last
    // shown by CalcolaResidui, not the one at construction.
    cmdPassaRB = shell::pulsante(this, "cmdPassaRB", u"<<"_s, [this] { massimo(0)->setText(residuo(0)->text().trimmed()); });
    cmdPassaTratte =
        shell::pulsante(this, "cmdPassaTratte", u"<<"_s, [this] { massimo(1)->setText(residuo(1)->text().trimmed()); });
    cmdPassaAvvisi =
        shell::pulsante(this, "cmdPassaAvvisi", u"<<"_s, [this] { massimo(2)->setText(residuo(2)->text().trimmed()); });

    lstBanche = new QListWidget(this);
    lstBanche->setObjectName(u"lstBanche"_s);
    // As wide as a planned line, its 138 characters in view, in a type small
    // enough that the dialog lies whole on a screen 1024 pixels wide.
    lstBanche->setFont(QFont(u"Liberation Mono"_s, 8));
    // The font must be set before this, since the metrics are taken from it. To the width of 138
    // characters are added both sides of the frame, 8 pixels to spare and the vertical scroll bar,
    // which would otherwise cover the end of the lines once it appears.
    lstBanche->setMinimumWidth(lstBanche->fontMetrics().horizontalAdvance(QString(138, u'0')) + 2 * lstBanche->frameWidth() + 8
                               + lstBanche->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstBanche));
    connect(lstBanche, &QListWidget::itemDoubleClicked, this, [this] { lstBanche_DblClick(); });
    FunzioniComuni::InvioApreLaRiga(*lstBanche, [this] { lstBanche_DblClick(); });
    cmdIns = shell::pulsante(this, "cmdIns", u"&Inserisci"_s, [this] { cmdIns_Click(); });
    cmdVar = shell::pulsante(this, "cmdVar", u"&Varia"_s, [this] { cmdVar_Click(); });
    cmdCanc = shell::pulsante(this, "cmdCanc", u"&Cancella"_s, [this] { cmdCanc_Click(); });
    cmdOk = shell::pulsante(this, "cmdOk", u"&OK"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // the list written: once per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"&Annulla"_s, [this] { Unload(); });

    auto *g = new QGridLayout;
    // The grid row being filled: it advances with the last widget of a row (the r++ in the call),
    // so a widget added to the end of a row must take over that increment.
    int r = 0;
    g->addWidget(lblCodiceBanca, r, 0);
    g->addWidget(txtCodiceBanca, r, 1);
    g->addWidget(txtCodiceAgenzia, r, 2);
    g->addWidget(txtDescrizioneBanca, r, 3, 1, 2);
    g->addWidget(shell::etichetta(this, "lblNumeroDistinta", u"N.Dis. "_s), r, 5);
    g->addWidget(txtNumeroDistinta, r++, 6);
    g->addWidget(shell::etichetta(this, "lblData", u"Data:"_s), r, 0);
    g->addWidget(txtData, r, 1);
    g->addWidget(shell::etichetta(this, "lblTipoPresentazione", u"Tipo di presentazione"_s), r, 2);
    g->addWidget(cmbTipoPresentazione, r, 3);
    g->addWidget(shell::etichetta(this, "lblTipoStampa", u"Tipo di stampa"_s), r, 4);
    g->addWidget(cmbTipoStampa, r++, 5);
    // The heading over its columns: each caption above its fields.
    const std::pair<const char *, const char *> intestazioni[4] = {{"lblIntestazione(0)", "Tipo eff."},
                                                                   {"lblIntestazione(1)", "Importo max."},
                                                                   {"lblIntestazione(2)", "Data limite"},
                                                                   {"lblIntestazione(3)", "Residui"}};
    for (int c = 0; c < 4; ++c)
        g->addWidget(shell::etichetta(this, intestazioni[c].first, QString::fromUtf8(intestazioni[c].second)), r, c,
                     Qt::AlignBottom);
    ++r;
    const char *const tipi[3] = {"Ricevute ban.", "Tratte", "Avvisi ban."};
    for (int k = 0; k < 3; ++k, ++r) {
        g->addWidget(new QLabel(QString::fromUtf8(tipi[k]), this), r, 0);
        g->addWidget(massimo(k), r, 1);
        g->addWidget(data(k), r, 2);
        g->addWidget(residuo(k), r, 3);
        g->addWidget(passa(k), r, 4);
    }
    // Tab goes along each row: its maximum, its date limit, the next row.
    for (int k = 0; k < 3; ++k) {
        // The pairs must be set in this order, each starting from the widget where the chain has
        // arrived: receipts maximum, receipts date, drafts maximum, and so on to the notices date.
        QWidget::setTabOrder(massimo(k), data(k));
        if (k < 2)
            QWidget::setTabOrder(data(k), massimo(k + 1));
    }
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(g);
    // The heading of the planned lists in their font, where their text starts.
    QLabel *lblBanche = shell::etichetta(this, "lblBanche", u"N.Dis. Banca d'appoggio"_s);
    lblBanche->setFont(lstBanche->font());
    lblBanche->setIndent(lstBanche->frameWidth() + lstBanche->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstBanche) + 1);
    tutto->addWidget(lblBanche);
    tutto->addWidget(lstBanche, 1);
    tutto->addLayout(shell::pulsantiADestra({cmdIns, cmdVar, cmdCanc, cmdOk, cmdAnnulla}));
    resize(900, 480);

    // The bank and its branch: digits only, F4 (or the label) the company banks.
    Scadenze::ImpostaBancaPresentazione(
        *this, {lblCodiceBanca, txtCodiceBanca, txtCodiceAgenzia, txtDescrizioneBanca,
                u" Digitare il Codice Banca azienda presso cui presentare la distinta effetti (F4 = Lista)"_s,
                u" Digitare il Codice Agenzia di appoggio per la distinta da presentare. (F4 = Lista)"_s});

    Scadenze::ImpostaDataProposta(*txtData, u" Digitare la Data di Emissione della distinta"_s);
    const char *const suggerimentiMassimi[3] = {
        " Digitare l'importo massimo degli effetti da presentare",
        " Digitare l'importo massimo (totale) per le tratte da presentare",
        " Digitare l'importo massimo (totale) per gli avvisi bancari da presentare"};
    const char *const suggerimentiDate[3] = {
        " Digitare la Data di Scadenza limite per le ricevute da presentare",
        " Digitare la Data di Scadenza limite per le tratte da presentare",
        " Digitare la Data di Scadenza limite per gli avvisi bancari da presentare"};
    for (int k = 0; k < 3; ++k) {
        Scadenze::ImpostaSuggerimento(*massimo(k), QString::fromUtf8(suggerimentiMassimi[k]));
        Scadenze::ImpostaSuggerimento(*data(k), QString::fromUtf8(suggerimentiDate[k]));
    }
    Scadenze::ImpostaSuggerimento(
        *cmbTipoStampa, u" ATTENZIONE! Impostare DEFINITIVA per aggiornare gli archivi e chiudere la procedura."_s);
    for (QLineEdit *d : {txtData, txtDataRicevute, txtDataTratte, txtDataAvvisi}) {
        forms::Eventi &e = forms::eventi(d);
        // The pointer is captured by value because the loop variable no longer exists when the
        // field loses the focus.
        e.LostFocus = [d] {
            mfc::LostFocus_Campo(*d);
            mfc::LostFocus_Data(*d);
        };
    }
}

// Maps a kind of bill to its field: 0 bank receipts, 1 drafts, 2 bank notices. data(), residuo()
// and passa() use the same index, and so do the arrays of PianoDistinta and ResiduiDistinta, so
// the order must match in all of them. There is no range check: any other value gives the notices.
ValutaBox *frmDistintaEffetti::massimo(int k) const
{
    return k == 0 ? txtMaxRicevute : k == 1 ? txtMaxTratte : txtMaxAvvisi;
}
QLineEdit *frmDistintaEffetti::data(int k) const { return k == 0 ? txtDataRicevute : k == 1 ? txtDataTratte : txtDataAvvisi; }
QLineEdit *frmDistintaEffetti::residuo(int k) const { return k == 0 ? txtResRicevute : k == 1 ? txtResTratte : txtResAvvisi; }
QPushButton *frmDistintaEffetti::passa(int k) const { return k == 0 ? cmdPassaRB : k == 1 ? cmdPassaTratte : cmdPassaAvvisi; }

void frmDistintaEffetti::Form_Load()
{
    // The plan stores the position of the entry, not its text (0 "Sconto", 1 "Incasso", 2
    // "S.B.F."), so reordering these entries changes the meaning of the index in campi().
    // PulisciCampiDistinta goes back to the same default, 2.
    cmbTipoPresentazione->addItems({u"Sconto"_s, u"Incasso"_s, u"S.B.F."_s});
    cmbTipoPresentazione->setCurrentIndex(2);
    cmbTipoStampa->addItems({u"Di prova"_s, u"Definitiva"_s});
    cmbTipoStampa->setCurrentIndex(0);
    shell::centra(this);
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    CalcolaResidui();
    // Without its bank the entry fields make no list.
    rigaInInserimento_.Collega(this,
                               {txtCodiceBanca, txtCodiceAgenzia, txtMaxRicevute, txtMaxTratte, txtMaxAvvisi, txtDataRicevute,
                                txtDataTratte, txtDataAvvisi, cmbTipoPresentazione},
                               [this]() -> std::optional<QString> {
                                   if (txtCodiceBanca->text().trimmed().isEmpty())
                                       return QString();
                                   // The same line cmdIns_Click would add, built from the fields
                                   // as they stand, even half typed and not yet checked.
                                   return Scadenze::RigaPiano(campi());
                               });
}

void frmDistintaEffetti::Form_Unload(bool &)
{
    modRete::RilasciaBlocchiDB();
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
}

// Returns a copy of the lines from top to bottom: changing it leaves the list alone until
// mettiRighe writes it back.
QStringList frmDistintaEffetti::Righe() const
{
    QStringList r;
    for (int i = 0; i < lstBanche->count(); ++i)
        r << lstBanche->item(i)->text();
    return r;
}

// Works out what is left to present for each kind of bill, given the lines now in the list, so it
// must run after the list is rewritten. The figures are all obtained before the first field is
// touched: if the database fails there, the user is told and the rows stay as they were.
void frmDistintaEffetti::CalcolaResidui()
{
    try {
        const Scadenze::ResiduiDistinta r = Scadenze::CalcolaResidui(Righe());
        for (int k = 0; k < 3; ++k) {
            FunzioniComuni::MostraCifre(*residuo(k), FunzioniComuni::FormattaImportoValuta(r.residuo[k].toDouble()), 16);
            // Strictly above zero: a residue of 0,01 leaves the row open, while 0,00 or less
            // closes its maximum, its date and its "<<" button.
            const bool libero = r.residuo[k] > Currency();
            for (QWidget *w : {static_cast<QWidget *>(massimo(k)), static_cast<QWidget *>(data(k))}) {
                if (libero)
                    FunzioniComuni::AbilitaControllo(*w);
                else
                    FunzioniComuni::DisabilitaControllo(*w);
            }
            passa(k)->setEnabled(libero);
        }
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(),
                                         forms::vbExclamation, Caption());
    }
}

// Collects the fields without judging them, since the watch set up in Form_Load also calls it on
// incomplete entries. Commands that put the result in the list call Verifica_campi_obbligatori
// first.
Scadenze::PianoDistinta frmDistintaEffetti::campi() const
{
    Scadenze::PianoDistinta p;
    p.numero = txtNumeroDistinta->text().trimmed();
    p.banca = txtCodiceBanca->text().trimmed();
    p.agenzia = txtCodiceAgenzia->text().trimmed();
    p.descrizione = txtDescrizioneBanca->text();
    for (int k = 0; k < 3; ++k) {
        p.massimo[k] = massimo(k)->Text().trimmed();
        // The date as the field shows it: "__/__/____" when nothing was typed
        // (its text alone would be the separators, "//").
        p.dataLimite[k] = ModFormattazioneCampi::TestoCampo(*data(k));
    }
    p.presentazione = cmbTipoPresentazione->currentIndex();
    return p;
}

// Stops at the first field that fails, tells the user and moves there. A field closed for lack of
// residue cannot take the focus, so it is left where it is. The lambda returns false so that a
// check can refuse and leave in one statement.
bool frmDistintaEffetti::Verifica_campi_obbligatori()
{
    auto rifiuta = [](const QString &testo, QWidget *campo) {
        FunzioniComuni::Avviso(testo, forms::vbExclamation, kTitoloDistintaEffetti);
        if (campo && campo->isEnabled())
            campo->setFocus();
        return false;
    };
    if (txtCodiceBanca->text().trimmed().isEmpty())
        return rifiuta(u"Il CODICE BANCA e' un campo obbligatorio."_s, txtCodiceBanca);
    if (txtCodiceAgenzia->text().trimmed().isEmpty())
        return rifiuta(u"Il CODICE AGENZIA e' un campo obbligatorio."_s, txtCodiceAgenzia);
    for (int k = 0; k < 3; ++k) {
        // An amount the list's line cannot hold whole: cut, it would be another limit.
        if (!Scadenze::MassimoAmmesso(massimo(k)->Text()))
            return rifiuta(u"Errore di OVERFLOW!"_s, massimo(k));
        // A maximum needs its date limit, but not the reverse: 1.000,00 without a date is refused,
        // a date beside a zero maximum passes.
        if (!zero(massimo(k)) && FunzioniComuni::DataDaMaschera(*data(k)).isNullOrEmpty())
            return rifiuta(u"Campo obbligatorio!"_s, data(k));
    }
    if (zero(txtMaxRicevute) && zero(txtMaxTratte) && zero(txtMaxAvvisi))
        return rifiuta(u"Devi impostare almeno un importo!"_s, txtMaxRicevute);
    return true;
}

// Empties what makes up a planned line. The issue date and the print type are not read by campi()
// and keep their values from one line to the next.
void frmDistintaEffetti::PulisciCampiDistinta()
{
    for (QLineEdit *e : {txtNumeroDistinta, txtCodiceBanca, txtCodiceAgenzia, txtDescrizioneBanca})
        e->clear();
    for (int k = 0; k < 3; ++k) {
        massimo(k)->setText(QString());
        data(k)->setText(QString());
    }
    cmbTipoPresentazione->setCurrentIndex(2);
    rigaInInserimento_.Svuotata();
}

// Rewrites the whole list, renumbering it. clear() deletes the items and loses the current row, so
// item pointers taken earlier are no longer valid and the row to select has to be passed in; -1
// leaves none selected.
void frmDistintaEffetti::mettiRighe(const QStringList &righe, int selezionata)
{
    lstBanche->clear();
    lstBanche->addItems(Scadenze::RinumeraPiano(righe));
    if (selezionata >= 0 && selezionata < lstBanche->count())
        lstBanche->setCurrentRow(selezionata);
}

// The common end of insert, change and delete. The new line must already be in `righe`, because
// the first step empties the fields it is built from. That step also resets rigaInInserimento_
// before mettiRighe deletes the item it was given, and the residues come last because they are
// computed from the new list.
void frmDistintaEffetti::dopoComando(const QStringList &righe, int selezionata)
{
    PulisciCampiDistinta();
    txtCodiceBanca->setFocus();
    mettiRighe(righe, selezionata);
    CalcolaResidui();
}

void frmDistintaEffetti::cmdIns_Click()
{
    if (!Verifica_campi_obbligatori())
        return;
    QStringList righe = Righe();
    const int corrente = lstBanche->currentRow();
    const QString riga = Scadenze::RigaPiano(campi());
    int posizione;
    // With lines A, B, C and B selected, the new line goes before B: A, new, B, C. With C or
    // nothing selected it goes to the end. The inserted line is then selected, so a series of
    // insertions at the end keeps the order of typing.
    if (corrente < 0 || corrente == righe.size() - 1) {
        righe << riga;
        posizione = int(righe.size()) - 1;
    } else {
        righe.insert(corrente, riga);
        posizione = corrente;
    }
    dopoComando(righe, posizione);
}

void frmDistintaEffetti::cmdVar_Click()
{
    const int corrente = lstBanche->currentRow();
    if (txtCodiceBanca->text().trimmed().isEmpty() || corrente < 0) {
        forms::Beep();
        return;
    }
    if (!Verifica_campi_obbligatori())
        return;
    // The row number was taken at the start and stays good, since a replacement does not move the
    // lines.
    QStringList righe = Righe();
    righe[corrente] = Scadenze::RigaPiano(campi());
    dopoComando(righe, corrente);
}

void frmDistintaEffetti::cmdCanc_Click()
{
    const int corrente = lstBanche->currentRow();
    if (corrente < 0) {
        forms::Beep();
        txtCodiceBanca->setFocus();
        return;
    }
    QStringList righe = Righe();
    righe.removeAt(corrente);
    // No line is selected afterwards, so pressing the button again beeps instead of deleting the
    // next line.
    dopoComando(righe, -1);
}

// Brings a planned line back into the entry fields. The line stays in the list until cmdVar_Click
// replaces it, so leaving the fields unchanged loses nothing.
void frmDistintaEffetti::lstBanche_DblClick()
{
    const int corrente = lstBanche->currentRow();
    if (corrente < 0) {
        forms::Beep();
        txtCodiceBanca->setFocus();
        return;
    }
    const Scadenze::PianoDistinta p = Scadenze::LeggiRigaPiano(lstBanche->item(corrente)->text());
    txtNumeroDistinta->setText(p.numero);
    txtCodiceBanca->setText(p.banca);
    txtCodiceAgenzia->setText(p.agenzia);
    txtDescrizioneBanca->setText(p.descrizione);
    for (int k = 0; k < 3; ++k) {
        massimo(k)->setText(p.massimo[k]);
        data(k)->setText(p.dataLimite[k] == kDataVuota ? QString() : p.dataLimite[k]);
        // The residues are computed with this line in the list, so a kind of bill whose residue it
        // uses up has its row closed. Without reopening the row here, the amount just brought back
        // could not be changed.
        if (!zero(massimo(k))) {
            FunzioniComuni::AbilitaControllo(*massimo(k));
            FunzioniComuni::AbilitaControllo(*data(k));
        }
    }
    cmbTipoPresentazione->setCurrentIndex(p.presentazione);
    // Ties the fields to the item they came from, which lets OK apply a pending edit as a change
    // of that line and not as a new one.
    rigaInInserimento_.Riempita(lstBanche->item(corrente));
    txtCodiceBanca->setFocus();
}

void frmDistintaEffetti::cmdOk_Click()
{
    // A list typed and not yet planned is planned first, as Ins (or Var, for
    // a line brought back) would; one they refuse stops here (the user told).
    if (!rigaInInserimento_.Inserisci(*lstBanche, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); }))
        return;
    // Checked after the pending entry has been planned, so a single list typed and confirmed
    // directly with OK is enough.
    if (lstBanche->count() == 0) {
        FunzioniComuni::Avviso(u"Si deve impostare almeno una distinta!"_s, forms::vbExclamation,
                               kTitoloDistintaEffetti + u" - Comando OK"_s);
        txtCodiceBanca->setFocus();
        return;
    }
    FunzioniComuni::CursoreAttesa();
    // The window is requested by name and may not be obtained, hence the test before showing it.
    // The wait cursor covers its creation only: it is restored before ShowModal, which holds this
    // method until the user closes the selection.
    forms::Form *selezione = forms::CreaFinestra(u"frmSelezioneEffetti"_s);
    FunzioniComuni::CursoreNormale();
    if (selezione)
        selezione->ShowModal();
}

// --- The bank and its branch

