/*
 * Builds the selection window for the sales day book and turns its fields into one request for
 * Brogliaccio::Stampa. The constructor creates the controls and hooks their events, and Form_Load
 * then sets the starting choices. The choice between transport documents and invoices sets the
 * window caption, which selezioni() also hands over as the print title. On the print command the
 * printer destination is chosen first, then selezioni() reads the fields, and the result of
 * Brogliaccio::Stampa decides whether the document is closed or discarded.
 */
#include "frmStampaBrogliaccio.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "clsTiplex.h"
#include "daoerror.h"
#include "prompter.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// A blank field gives nullopt, meaning no limit, so it stays distinct from a typed 0. For example
// " 120 " gives 120. Text that toLongLong cannot read gives 0, so the field relies on its KeyPress
// filter.
std::optional<qint64> numeroStampaBrogliaccio(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<qint64>(t.toLongLong());
}

} // namespace

frmStampaBrogliaccio::frmStampaBrogliaccio() : FinestraStampa(u"frmStampaBrogliaccio"_s, u"Stampa brogliaccio"_s)
{
    using salesruns::opzione;
    // The callback both fills the member pointers and returns the buttons of the group. The event
    // hooks below use those members, so they must come after this call.
    QGroupBox *fraTipo = salesruns::corniceOpzioni(this, "fraTipoStampa", u"Tipo di stampa"_s, [this](QGroupBox *g) {
        optDDT = opzione(g, "optDDT", u"Docum. di trasporto"_s);
        optFatture = opzione(g, "optFatture", u"Fatture/Note cred."_s);
        return QList<QRadioButton *>{optDDT, optFatture};
    });
    forms::eventi(optDDT).Click = [this] { optDDT_Click(); };
    forms::eventi(optFatture).Click = [this] { optFatture_Click(); };

    chkStampaRighe = new QCheckBox(u"Stampa righe doc."_s, this);
    chkStampaRighe->setObjectName(u"chkStampaRighe"_s);
    forms::eventi(chkStampaRighe).GotFocus = [] {
        FunzioniComuni::MessaggioStato(u" La stampa includerà le righe dei documenti"_s);
    };

    QGroupBox *fraOrdine = salesruns::corniceOpzioni(this, "fraOrdinamento", u"Ordinamento"_s, [this](QGroupBox *g) {
        optPerDocumento = opzione(g, "optPerDocumento", u"Per documento"_s, u" La stampa sarà ordinata per numero documento"_s);
        optPerCliente = opzione(g, "optPerCliente", u"Per cliente"_s, u" Le stampa verrà' ordinata per codice cliente"_s);
        return QList<QRadioButton *>{optPerDocumento, optPerCliente};
    });

    QGroupBox *fraSelezioni = salesruns::cornice(this, "fraSelezioni", u"Selezioni di stampa"_s);
    txtDaData = salesruns::campoData(fraSelezioni, u"txtDaData"_s, u" Digitare la data iniziale dei documenti da stamapare"_s);
    txtAData = salesruns::campoData(fraSelezioni, u"txtAData"_s, u" Digitare la data finale dei documenti da stamapare"_s);
    txtDaNumeroDocumento = shell::campoTesto(fraSelezioni, u"txtDaNumeroDocumento"_s, 5,
                                             u" Digitare il numero documento di partenza"_s);
    txtANumeroDocumento = shell::campoTesto(fraSelezioni, u"txtANumeroDocumento"_s, 5,
                                            u" Digitare il numero del documento finale della stampa"_s);
    for (QLineEdit *e : {txtDaNumeroDocumento, txtANumeroDocumento}) {
        // The pointer e is captured by value because the handler outlives the loop that declares
        // it.
        forms::eventi(e).KeyPress = [e](int &k) { mfc::KeyPress_Numeri(*e, k); };
        e->setFixedWidth(70);
    }
    txtSerie = shell::campoTesto(fraSelezioni, u"txtSerie"_s, 1, u" Digitare la serie dei documenti da stampare"_s);
    txtSerie->setFixedWidth(30);
    forms::eventi(txtSerie).KeyPress = [this](int &k) { mfc::KeyPress_SoloLettere(*txtSerie, k); };
    // The series is upper-cased only when the field is left, after the common LostFocus_Campo
    // handling, so a typed "a" reaches selezioni() as "A".
    forms::eventi(txtSerie).LostFocus = [this] {
        mfc::LostFocus_Campo(*txtSerie);
        txtSerie->setText(txtSerie->text().toUpper());
    };
    lblCodiceCausale = shell::etichettaCollegamento(fraSelezioni, u"lblCodiceCausale"_s, u"Causale"_s);
    txtCodiceCausale = shell::campoTesto(fraSelezioni, u"txtCodiceCausale"_s, 3);
    txtCodiceCausale->setFixedWidth(50);
    txtDescrizioneCausale = salesruns::campoDescrizione(fraSelezioni, u"txtDescrizioneCausale"_s);
    // One call ties the field to its clickable label, its F4 list and its check. The check,
    // txtCodiceCausale_Convalida, also writes txtDescrizioneCausale, so that field must already
    // exist when it runs.
    salesruns::campoCodice(txtCodiceCausale, lblCodiceCausale, mfc::Metodo(&clsRicerca::F4CauMag),
                           u" Codice della causale di magazzino per il  movimento mag. - F4 = Lista"_s, true,
                           [this] { txtCodiceCausale_Convalida(); });

    auto *griglia = new QGridLayout(fraSelezioni);
    griglia->addWidget(shell::etichetta(fraSelezioni, "lblDaData", u"Da data"_s), 0, 0);
    griglia->addWidget(txtDaData, 0, 1);
    griglia->addWidget(shell::etichetta(fraSelezioni, "lblAData", u"A data"_s), 0, 2);
    griglia->addWidget(txtAData, 0, 3);
    griglia->addWidget(shell::etichetta(fraSelezioni, "lblDaNumeroDocumento", u"Da num. doc."_s), 1, 0);
    griglia->addWidget(txtDaNumeroDocumento, 1, 1);
    griglia->addWidget(shell::etichetta(fraSelezioni, "lblANumeroDocumento", u"A num. doc."_s), 1, 2);
    griglia->addWidget(txtANumeroDocumento, 1, 3);
    griglia->addWidget(shell::etichetta(fraSelezioni, "lblSerie", u"Serie"_s), 2, 0);
    griglia->addWidget(txtSerie, 2, 1);
    griglia->addWidget(lblCodiceCausale, 3, 0);
    griglia->addWidget(txtCodiceCausale, 3, 1);
    griglia->addWidget(txtDescrizioneCausale, 3, 2, 1, 2);

    // The frames are laid out last, once the controls inside them have been created.
    Disponi(fraSelezioni, {fraTipo, chkStampaRighe, fraOrdine});
}

// optDDT_Click() is called outright so that the caption is right from the start, without depending
// on setChecked raising the Click event. The print therefore opens on transport documents ordered
// by customer.
void frmStampaBrogliaccio::Form_Load()
{
    optDDT->setChecked(true);
    optDDT_Click();
    optPerCliente->setChecked(true);
    mfc::InizializzaForm(*this, 315);
    shell::centra(this);
}

void frmStampaBrogliaccio::Form_Unload(bool &) { FunzioniComuni::MessaggioStato(QString()); }

// The caption is more than decoration: selezioni() copies it into the print title, so changing
// this text changes the printed heading too.
void frmStampaBrogliaccio::optDDT_Click() { setCaption(u"Stampa brogliaccio D.d.T."_s); }
void frmStampaBrogliaccio::optFatture_Click() { setCaption(u"Stampa brogliaccio Fatture/Note Credito"_s); }

// Pads the code to three characters, writes it back, then looks it up in the archive. For example
// "7" becomes "007", and that padded form is both the lookup key and what selezioni() later reads.
// A blank code is allowed: it clears the description and returns without a lookup or a message.
void frmStampaBrogliaccio::txtCodiceCausale_Convalida()
{
    QString codice = txtCodiceCausale->text().trimmed();
    if (!codice.isEmpty())
        codice = codice.rightJustified(3, u'0');
    txtCodiceCausale->setText(codice);
    if (codice.isEmpty()) {
        txtDescrizioneCausale->clear();
        return;
    }
    try {
        FunzioniComuni::RecordLetto causale(u"Causali di Magazzino"_s, {codice});
        if (causale.trovato()) {
            txtDescrizioneCausale->setText(causale.testo(u"Descrizione Causale"_s));
            return;
        }
        forms::Beep();
        forms::MsgBox(u"Codice causale di magazzino non in archivio!"_s, forms::vbExclamation,
                      u"STAMPA BROGLIACCIO - Codice causale"_s);
        // The refused code stays in the field, where it can be corrected.
        FunzioniComuni::SelezionaTesto(*txtCodiceCausale);
    } catch (const dao::DaoError &e) {
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbExclamation, Caption());
    }
}

// Takes a snapshot of the fields, so the print works on values and not on the controls. Each pair
// of options travels as one flag: ddt false means invoices and credit notes, perCliente false
// means order by document.
Brogliaccio::Selezioni frmStampaBrogliaccio::selezioni() const
{
    Brogliaccio::Selezioni s;
    s.ddt = optDDT->isChecked();
    s.righe = chkStampaRighe->isChecked();
    s.perCliente = optPerCliente->isChecked();
    s.daData = salesruns::dataCampo(txtDaData);
    s.aData = salesruns::dataCampo(txtAData);
    s.daNumero = numeroStampaBrogliaccio(txtDaNumeroDocumento);
    s.aNumero = numeroStampaBrogliaccio(txtANumeroDocumento);
    s.serie = txtSerie->text().trimmed();
    s.causale = txtCodiceCausale->text().trimmed();
    s.titolo = Caption();
    return s;
}

// The destination is asked before anything else is prepared, so giving up there leaves with no
// document started and the cursor untouched.
void frmStampaBrogliaccio::cmdStampa_Click()
{
    // Declared outside the try block so that the catch branch can still discard the document.
    clsTiplex stampante;
    try {
        if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        FunzioniComuni::TestAreaStampa(stampante, 29.66, 20.96);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampante);
        stampante.setOffsetX(5);
        stampante.setOffsetY(2);
        // The result decides the fate of the document: true closes it with EndDoc, false throws it
        // away with KillDoc. Progress texts go to the status bar while the print runs.
        if (Brogliaccio::Stampa(stampante, selezioni(), [this](const QString &testo) { stbStato.Pannello(testo); }))
            stampante.EndDoc();
        else
            stampante.KillDoc();
    } catch (const std::exception &e) {
        // This local number hides the function of the same name at the top, which therefore cannot
        // be called inside this block.
        const int numeroStampaBrogliaccio = salesruns::NumeroErrore(e);
        stampante.KillDoc();
        FunzioniComuni::CursoreNormale();
        // A cancel by the user also arrives as an exception. The document is discarded and the
        // cursor restored before this test, so a cancel gets the same tidying as an error, only
        // without the message.
        if (numeroStampaBrogliaccio == printing::errAnnullatoDallUtente)
            return;
        forms::Beep();
        // Errors 28 and 482 have texts of their own; the rest share the general one, which does
        // not show the number.
        forms::MsgBox(numeroStampaBrogliaccio == 28    ? u"Memoria esaurita per completare l'elaborazione."_s
                      : numeroStampaBrogliaccio == 482 ? u"Errore sulla stampante!"_s
                                      : u"Errore non gestito."_s,
                      forms::vbExclamation, Caption());
    }
}
