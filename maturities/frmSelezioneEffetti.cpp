/*
 * Walks the user through a plan of bill lists, one step per plan row and bill type, and gathers
 * the bills picked for each. Loading the form takes the rows from the plan window and starts the
 * walk; each confirmation stores the current selection and moves to the next step whose maximum is
 * not zero. The picks build up in scelti_, which later steps consult and OK prints. OK becomes
 * available once the rows are exhausted, and the picks are recorded as issued after printing only
 * when the plan window is set to a definitive print.
 */
#include "frmSelezioneEffetti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "StampaDistinte.h"
#include "clsTiplex.h"
#include "daoerror.h"
#include "frmDistintaEffetti.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

const QString kTitoloSelezioneEffetti = u"SELEZIONE EFFETTI"_s;
// Each list item carries its bill number and amount under these roles, so totals and picks never
// have to be parsed back from the displayed text.
constexpr int kNumero = Qt::UserRole, kImporto = Qt::UserRole + 1;

} // namespace

frmSelezioneEffetti::frmSelezioneEffetti(frmDistintaEffetti *piano)
    : forms::Form(u"frmSelezioneEffetti"_s), piano_(piano)
{
    setCaption(u"Selezione effetti"_s);
    auto display = [this](const QString &nome, int lunghezza = 0) {
        QLineEdit *e = lunghezza > 0 ? shell::campoTesto(this, nome, lunghezza) : shell::campoTesto(this, nome);
        e->setReadOnly(true);
        return e;
    };
    txtNumeroDistinta = display(u"txtNumeroDistinta"_s);
    txtCodiceBanca = display(u"txtCodiceBanca"_s);
    txtCodiceAgenzia = display(u"txtCodiceAgenzia"_s);
    txtDescrizioneBanca = display(u"txtDescrizioneBanca"_s, 40);   // the bank's whole name
    txtImportoLimite = display(u"txtImportoLimite"_s);
    txtDataLimite = display(u"txtDataLimite"_s);
    txtPresentazione = display(u"txtPresentazione"_s);
    txtTotaleImporto = display(u"txtTotaleImporto"_s);
    txtTotaleImporto->setAlignment(Qt::AlignRight);
    lblTipoEffetti = shell::etichetta(this, "lblTipoEffetti", QString());
    lblTestataEffetti = shell::etichetta(this, "lblTestataEffetti", QString());
    lblTestataEffetti->setFont(QFont(u"Liberation Mono"_s));
    lstEffetti = new QListWidget(this);
    lstEffetti->setObjectName(u"lstEffetti"_s);
    lstEffetti->setFont(QFont(u"Liberation Mono"_s));
    lstEffetti->setSelectionMode(QAbstractItemView::MultiSelection);
    // Qt emits itemClicked for user clicks, not for setSelected, so code that selects rows itself
    // has to call the handler.
    connect(lstEffetti, &QListWidget::itemClicked, this, [this] { lstEffetti_Click(); });
    cmdSelezionaTutto = shell::pulsante(this, "cmdSelezionaTutto", u"Seleziona tutto"_s,
                                        [this] { cmdSelezionaTutto_Click(true); });
    cmdDeselezionaTutto = shell::pulsante(this, "cmdDeselezionaTutto", u"Deseleziona tutto"_s,
                                          [this] { cmdSelezionaTutto_Click(false); });
    cmdProssimaDistinta = shell::pulsante(this, "cmdProssimaDistinta", u"Conferma Distinta"_s,
                                          [this] { cmdProssimaDistinta_Click(); });
    cmdOk = shell::pulsante(this, "cmdOk", u"&OK"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // the lists printed and written: once per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"&Annulla"_s, [this] { Unload(); });

    auto *g = new QGridLayout;
    g->addWidget(shell::etichetta(this, "lblNumeroDistinta", u"Numero distinta"_s), 0, 0);
    g->addWidget(txtNumeroDistinta, 0, 1);
    g->addWidget(shell::etichetta(this, "lblBanca", u"Banca di appoggio"_s), 0, 2);
    g->addWidget(txtCodiceBanca, 0, 3);
    g->addWidget(txtCodiceAgenzia, 0, 4);
    g->addWidget(txtDescrizioneBanca, 0, 5);
    g->addWidget(shell::etichetta(this, "lblImportoLimite", u"Importo limite"_s), 1, 0);
    g->addWidget(txtImportoLimite, 1, 1);
    g->addWidget(shell::etichetta(this, "lblDataLimite", u"Scadenza lim."_s), 1, 2);
    g->addWidget(txtDataLimite, 1, 3);
    g->addWidget(shell::etichetta(this, "lblPresentazione", u"Tipo pre."_s), 1, 4);
    g->addWidget(txtPresentazione, 1, 5);
    g->addWidget(lblTipoEffetti, 2, 0, 1, 6);
    auto *passo = new QHBoxLayout;
    passo->addWidget(cmdSelezionaTutto);
    passo->addWidget(cmdDeselezionaTutto);
    passo->addStretch();
    passo->addWidget(shell::etichetta(this, "lblTotaleImporto", u"Totale importo"_s));
    passo->addWidget(txtTotaleImporto);
    passo->addWidget(cmdProssimaDistinta);
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(g);
    tutto->addWidget(lblTestataEffetti);
    tutto->addWidget(lstEffetti, 1);
    tutto->addLayout(passo);
    tutto->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));
    resize(900, 560);
}

// Resets the walk and shows its first step. Without a plan window, or with an empty plan, there
// are no rows: the walk ends at once and OK then answers that nothing was selected.
void frmSelezioneEffetti::Form_Load()
{
    if (!piano_)
        piano_ = dynamic_cast<frmDistintaEffetti *>(forms::TrovaForm(u"frmDistintaEffetti"_s));
    righe_ = piano_ ? piano_->Righe() : QStringList();
    shell::centra(this);
    lblTestataEffetti->setText(
        u"N.ef.  Cliente                          Banca cliente     Importo   Scadenza  Abi/Cab"_s);
    // Has to precede the first advance below, which enables OK itself when there is no row to
    // show.
    cmdOk->setEnabled(false);
    indice_ = passo_ = 0;
    scelti_.clear();
    // With passo_ at 0 this call stores nothing and checks no limit; it just looks for the first
    // step to show.
    cmdProssimaDistinta_Click();
}

// Amounts are kept as doubles in the items but added up as Currency, so the sum compared with the
// limit does not gather binary rounding errors.
Currency frmSelezioneEffetti::totaleScelto() const
{
    Currency totale;
    for (const QListWidgetItem *i : lstEffetti->selectedItems())
        totale += Currency(i->data(kImporto).toDouble());
    return totale;
}

// Refills the list for one bill type up to a limit date given as dd/MM/yyyy text. The list and
// total are cleared first, so a failed read leaves an empty step that can still be confirmed,
// storing nothing.
void frmSelezioneEffetti::caricaEffetti(const QString &tipo, const QString &limite)
{
    lstEffetti->clear();
    txtTotaleImporto->setText(FunzioniComuni::FormattaImportoValuta(0.0));
    // The same bill could qualify for several lists of the plan, so the numbers picked in earlier
    // steps go along with the request.
    QList<long> giaScelti;
    for (const Scadenze::EffettoScelto &e : scelti_)
        giaScelti << e.numero;
    QVector<Scadenze::EffettoSelezionabile> effetti, esclusi;
    try {
        effetti = Scadenze::EffettiSelezionabili(tipo, QDate::fromString(limite, u"dd/MM/yyyy"_s), giaScelti, &esclusi);
    } catch (const dao::DaoError &e) {
        const QString testo = e.Number() == 3021 ? u"Errore: Nessun record corrente!"_s
                              : e.Number() == 94 ? u"Errore: campi obbligatori inmpostati a NULL"_s
                                                 : u"Errore nell'accesso ai dati!"_s;
        FunzioniComuni::Avviso(testo + u"\r"_s + u"Codice errore = "_s + QString::number(e.Number()),
                               forms::vbExclamation, Caption());
        return;
    }
    for (const Scadenze::EffettoSelezionabile &e : effetti) {
        auto *item = new QListWidgetItem(e.riga, lstEffetti);
        item->setData(kNumero, qlonglong(e.numero));
        item->setData(kImporto, e.importoConto.toDouble());
    }
    if (!esclusi.isEmpty())
        FunzioniComuni::Avviso(Scadenze::AvvisoEffettiEsclusi(esclusi), forms::vbExclamation, kTitoloSelezioneEffetti);
    if (effetti.isEmpty())
        FunzioniComuni::Avviso(u"Non sono presenti effetti selezionabili per questa distinta!"_s, forms::vbExclamation,
                               kTitoloSelezioneEffetti);
}

// Stores the step being left, then searches for the next one. passo_ is 0 between rows and 1 to 3
// while a bill type is on screen. For a row with maxima 1000, 0 and 500, the first call shows type
// 1; the second stores it, skips type 2 and shows type 3; the third stores that, lets passo_ reach
// 4, and goes on to the next row.
void frmSelezioneEffetti::cmdProssimaDistinta_Click()
{
    // A step never stores more than its maximum ("Seleziona tutto" may
    // have gone past it).
    if (passo_ > 0 && totaleScelto() > Currency(ModFormattazioneCampi::ConvertiNumero(txtImportoLimite->text()))) {
        FunzioniComuni::Avviso(u"Superato l'importo limite."_s, forms::vbExclamation, kTitoloSelezioneEffetti);
        return;
    }
    // Must run before the loop, which overwrites corrente_, presentazione_ and the counters and
    // reloads the list. The list number is the row's position in the plan plus one, so a row left
    // without picks leaves a gap in the numbering.
    if (passo_ > 0)
        for (const QListWidgetItem *i : lstEffetti->selectedItems())
            scelti_.append({long(i->data(kNumero).toLongLong()), corrente_.banca, corrente_.agenzia, indice_ + 1,
                            QString::fromLatin1(Scadenze::kTipiEffetto[passo_ - 1]), presentazione_});
    while (true) {
        // Tested only between rows, when the last step of the last row has already been stored.
        // Leaving passo_ at 0 marks the walk as finished.
        if (passo_ == 0 && indice_ >= righe_.size()) {
            cmdOk->setEnabled(true);
            cmdProssimaDistinta->setEnabled(false);
            FunzioniComuni::DisabilitaControllo(*lstEffetti);
            lblTipoEffetti->setEnabled(false);
            forms::Beep();
            return;
        }
        if (passo_ == 0) {
            corrente_ = Scadenze::LeggiRigaPiano(righe_[indice_]);
            const int p = corrente_.presentazione;
            // The presentation code doubles as the index in the plan window's combo box; an index
            // outside it yields an empty description after the dash.
            presentazione_ = QString::number(p) + u" - "_s
                             + (piano_ ? piano_->cmbTipoPresentazione->itemText(p) : QString());
            // Padded to five digits: the first row, index 0, shows as 00001.
            txtNumeroDistinta->setText(u"%1"_s.arg(indice_ + 1, 5, 10, QLatin1Char('0')));
            txtCodiceBanca->setText(corrente_.banca);
            txtCodiceAgenzia->setText(corrente_.agenzia);
            txtDescrizioneBanca->setText(corrente_.descrizione);
        }
        ++passo_;
        if (passo_ > 3) {
            passo_ = 0;
            ++indice_;
            continue;
        }
        const int k = passo_ - 1;
        // A maximum of zero means this type has no list in the row, so the step is passed over
        // without being shown.
        if (ModFormattazioneCampi::ConvertiNumero(corrente_.massimo[k]) == 0) {
            if (passo_ == 3) {
                passo_ = 0;
                ++indice_;
            }
            continue;
        }
        const char *const nomi[3] = {"RICEVUTE BANCARIE", "TRATTE", "AVVISI BANCARI"};
        lblTipoEffetti->setText(QString::fromLatin1(nomi[k]));
        // This text is also the working limit: the click handler and the next confirmation both
        // read it back from the field.
        txtImportoLimite->setText(corrente_.massimo[k]);
        txtDataLimite->setText(corrente_.dataLimite[k]);
        txtPresentazione->setText(presentazione_);
        caricaEffetti(QString::fromLatin1(Scadenze::kTipiEffetto[k]), corrente_.dataLimite[k]);
        return;
    }
}

// Refreshes the total and allows confirmation up to and including the maximum: with a limit of
// 1000, a total of 1000 passes and 1000.01 blocks the button until a later click brings it down.
void frmSelezioneEffetti::lstEffetti_Click()
{
    const Currency totale = totaleScelto();
    txtTotaleImporto->setText(FunzioniComuni::FormattaImportoValuta(totale.toDouble()));
    if (inSelezioneTotale_)
        return;
    if (totale > Currency(ModFormattazioneCampi::ConvertiNumero(txtImportoLimite->text()))) {
        FunzioniComuni::Avviso(u"Superato l'importo limite."_s, forms::vbExclamation, kTitoloSelezioneEffetti);
        cmdProssimaDistinta->setEnabled(false);
    } else {
        cmdProssimaDistinta->setEnabled(true);
    }
}

void frmSelezioneEffetti::cmdSelezionaTutto_Click(bool seleziona)
{
    // The list is disabled when the walk ends, and the selection must not change from then on.
    if (!lstEffetti->isEnabled()) {
        forms::Beep();
        return;
    }
    // While this is set, the handler updates the total but skips the limit test; otherwise a long
    // list would raise one warning per row past the limit.
    inSelezioneTotale_ = true;
    for (int i = 0; i < lstEffetti->count(); ++i) {
        lstEffetti->item(i)->setSelected(seleziona);
        lstEffetti_Click();
    }
    inSelezioneTotale_ = false;
}

void frmSelezioneEffetti::cmdOk_Click()
{
    if (scelti_.isEmpty()) {
        FunzioniComuni::Avviso(u"Nessun effetto selezionato!"_s, forms::vbExclamation, Caption() + u" - Comando Ok"_s);
        return;
    }
    clsTiplex stampante;
    try {
        // Choosing no destination leaves the form open with its picks intact, so OK can be pressed
        // again.
        if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        FunzioniComuni::TestAreaStampa(stampante, 20.96, 29.66);
        FunzioniComuni::IniziaStampa(stampante);
        FunzioniComuni::CursoreAttesa();
        Scadenze::StampaDistinte(stampante, scelti_);
        stampante.EndDoc();
    } catch (const std::exception &e) {
        // The unfinished document is dropped and the cursor restored before any message. Returning
        // here also keeps a failed print from being recorded as issued.
        stampante.KillDoc();
        FunzioniComuni::CursoreNormale();
        // Error 32755 ends the attempt without a message; any other exception gets the printer
        // warning. Either way the form stays open.
        const auto *errore = dynamic_cast<const vb::Errore *>(&e);
        if (errore && errore->Number() == 32755)
            return;
        FunzioniComuni::Avviso(u"Errore sulla stampante!"_s, forms::vbExclamation, Caption());
        return;
    }
    FunzioniComuni::CursoreNormale();
    // Reached only after the document was closed without an exception. Other print types change no
    // bill and simply close the form.
    if (piano_ && piano_->cmbTipoStampa->currentText() == u"Definitiva"_s) {
        try {
            const QDate data = QDate::fromString(piano_->txtData->text(), u"dd/MM/yyyy"_s);
            // Here the setting only chooses the wording of the final message.
            const bool chiudi = FunzioniComuni::ChiudiEffettiEmessi();
            Scadenze::ConfermaDistinte(scelti_, data);
            FunzioniComuni::Avviso(chiudi ? u"Sono stati aggiunti effetti da emettere!"_s + u"\r"_s
                                                + u"E' stato inoltre aggiornato l'importo pagato a scadenzario per gli "
                                                  "effetti presentati."_s
                                          : u"Sono stati aggiunti effetti da emettere."_s,
                                   forms::vbInformation, kTitoloSelezioneEffetti);
        } catch (const Scadenze::RifiutoConferma &) {
            // Refused or failed, the confirmation is reported and the form still closes, although
            // the lists are already printed.
            FunzioniComuni::Avviso(u"Errore durante impostazione EFFETTI DA EMETTERE!"_s, forms::vbExclamation, kTitoloSelezioneEffetti);
        } catch (const dao::DaoError &) {
            FunzioniComuni::Avviso(u"Errore durante impostazione EFFETTI DA EMETTERE!"_s, forms::vbExclamation, kTitoloSelezioneEffetti);
        }
    }
    Unload();
}
