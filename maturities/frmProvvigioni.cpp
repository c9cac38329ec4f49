/*
 * Runs the window where an agent's commissions on one document are keyed, listed, totalled, saved
 * and browsed. The user first enters a key of agent, document type, number, series and date;
 * reaching the customer box checks it, switches the window to data entry and loads the stored
 * commission or proposes a new number. Lines live as fixed-column texts in a list, with entry
 * boxes below to add, change or remove them while two running totals follow. `caricata_` holds the
 * version last read or written, and a save compares against it. Saving, deleting and stepping all
 * end by renewing or dropping that copy.
 */
#include "frmProvvigioni.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "FigureMemorizzate.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "LineaProvvigione.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "RiferimentiCodici.h"
#include "Shell.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "modRete.h"
#include "vb.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::ChiaveProvvigione;
using FunzioniComuni::RigaProvvigione;
using FunzioniComuni::TestataProvvigione;
using vb::Currency;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kCaptionProvvigioni = u"Provvigioni"_s;
// These are object names, looked up through `Controllo` and passed to the key and data modes, so
// they must match the names the constructor sets. In `Localizza_Record` a name with no control is
// passed over without a message, and its box would stay open to typing.
const QStringList kChiavi = {u"txtCodAgente"_s, u"txtDataDocumento"_s, u"txtNumeroDocumento"_s,
                             u"txtSerie"_s,      u"optFattura"_s,       u"optNotaCredito"_s};
const QString kErroreNonGestito = QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice);
const QString kAgenteNonInArchivio = u"Codice agente non in archivio!"_s;
const QString kClienteNonInArchivio = u"Codice cliente non in archivio!"_s;

// Brings a code to six digits for comparing and searching: "42" becomes "000042". A blank code
// stays blank instead of turning into "000000", so callers can still test for a missing one.
QString codice6(const QString &t)
{
    const QString c = t.trimmed();
    return c.isEmpty() ? c : vb::Format(c, u"000000"_s);
}

Currency valoreProvvigioni(const ValutaBox *b) { return Currency(mfc::ConvertiNumero(b->Text())); }

// The title defaults to the window's caption, and the icon is the exclamation mark for each
// message sent through here.
void avviso(const QString &testo, const QString &titolo = kCaptionProvvigioni)
{
    FunzioniComuni::Avviso(testo, forms::vbExclamation, titolo);
}

// The lowest date a search starts from when none is typed.
const QDate kDataMinima(100, 1, 1);

// The identity of the stored line a list item was loaded from.
constexpr int kIdentitaRiga = Qt::UserRole;

// The window fills its fields itself: no change of the user's.
struct CaricamentoProvvigioni {
    // The flag is a plain switch and not a counter: the destructor clears it whatever it was
    // before. Two of these must not be alive at once, or the end of the inner one would let the
    // rest of the outer fill count as the user's typing. It also clears when an exception leaves
    // the scope.
    CaricamentoProvvigioni() { mfc::CaricamentoInCorso = true; }
    ~CaricamentoProvvigioni() { mfc::CaricamentoInCorso = false; }
};

} // namespace

// Builds the controls, lays them out and connects their events, but reads no data; that waits for
// `Form_Load`. Object names are set here because key entry finds its controls by name.
frmProvvigioni::frmProvvigioni() : Form(u"frmProvvigioni"_s)
{
    setCaption(kCaptionProvvigioni);

    // --- The key and the header
    txtCodAgente = Scadenze::CampoTesto(this, u"txtCodAgente"_s, 6);
    txtRagAgente = Scadenze::CampoTesto(this, u"txtRagAgente"_s, 40);
    txtRagAgente->setEnabled(false);
    txtDataDocumento = shell::campoData(this, u"txtDataDocumento"_s);
    // Six digits, as an invoice's number has: five would cut the key of a
    // commission shown into another document's.
    txtNumeroDocumento = Scadenze::CampoTesto(this, u"txtNumeroDocumento"_s, 6);
    txtSerie = Scadenze::CampoTesto(this, u"txtSerie"_s, 1);
    // The two radio buttons share a parent, so Qt keeps them exclusive: checking one unchecks the
    // other. `mostraChiave` and `chiave` rely on this and handle a single button.
    optFattura = new QRadioButton(u"Fattura"_s, this);
    optFattura->setObjectName(u"optFattura"_s);
    optFattura->setChecked(true);
    optNotaCredito = new QRadioButton(u"Nota di credito"_s, this);
    optNotaCredito->setObjectName(u"optNotaCredito"_s);
    txtNumeroProvvigione = Scadenze::CampoTesto(this, u"txtNumeroProvvigione"_s, 7);
    // The number is never typed: it comes from the stored header, or from `NuovoNumeroProvvigione`
    // when the key has no commission yet.
    txtNumeroProvvigione->setEnabled(false);
    txtCodCliente = Scadenze::CampoTesto(this, u"txtCodCliente"_s, 6);
    txtRagCliente = Scadenze::CampoTesto(this, u"txtRagCliente"_s, 40);
    txtRagCliente->setEnabled(false);
    txtTotaleDoc = Scadenze::CampoImporto(this, u"txtTotaleDoc"_s);
    auto *totali = new QGroupBox(u"Totali documento"_s, this);
    txtTotaleImponibile = Scadenze::CampoImporto(totali, u"txtTotaleImponibile"_s);
    txtTotaleProvvigione = Scadenze::CampoImporto(totali, u"txtTotaleProvvigione"_s);
    auto *gt = new QGridLayout(totali);
    gt->addWidget(shell::etichetta(totali, "lblTotaleImp", u"Imponibile"_s), 0, 0);
    gt->addWidget(txtTotaleImponibile, 0, 1);
    gt->addWidget(shell::etichetta(totali, "lblTotaleProvv", u"Provvigione"_s), 1, 0);
    gt->addWidget(txtTotaleProvvigione, 1, 1);

    // --- The lines
    lblTestataProvv = new QLabel(this);
    lblTestataProvv->setObjectName(u"lblTestataProvv"_s);
    lstProvvigioni = new QListWidget(this);
    lstProvvigioni->setObjectName(u"lstProvvigioni"_s);
    // The list's columns are positions in a text, so they line up with the heading and the totals
    // only in a fixed-width font. The style hint makes Qt choose another monospaced font where
    // Courier New is not installed.
    QFont mono(u"Courier New"_s);
    mono.setStyleHint(QFont::Monospace);
    lstProvvigioni->setFont(mono);
    lblTestataProvv->setFont(mono);
    txtDataScadenza = shell::campoData(this, u"txtDataScadenza"_s);
    txtImponibile = Scadenze::CampoImporto(this, u"txtImponibile"_s);
    txtProvvigione = Scadenze::CampoImporto(this, u"txtProvvigione"_s);
    txtTipoPagamento = Scadenze::CampoTesto(this, u"txtTipoPag"_s, 2);
    // Read-only because the value is picked in a dialog, opened as soon as this box gets the
    // focus.
    txtTipoPagamento->setReadOnly(true);
    txtNumeroEffetto = Scadenze::CampoTesto(this, u"txtNumeroEff"_s, 5);
    txtNumeroEffetto->setAlignment(Qt::AlignRight);
    chkMaturata = new QCheckBox(u"Si"_s, this);
    chkMaturata->setObjectName(u"chkMaturata"_s);
    txtDescrizione = Scadenze::CampoTesto(this, u"txtDescrizione"_s, 35);
    cmdIns = shell::pulsante(this, "cmdIns", u"Ins"_s, [this] { cmdIns_Click(); });
    cmdVar = shell::pulsante(this, "cmdVar", u"Var"_s, [this] { cmdVar_Click(); });
    cmdCanc = shell::pulsante(this, "cmdCanc", u"Canc"_s, [this] { cmdCanc_Click(); });
    lblTotaleImponibile = new QLabel(this);
    lblTotaleImponibile->setObjectName(u"lblTotaleImponibile"_s);
    lblTotaleProvvigione = new QLabel(this);
    lblTotaleProvvigione->setObjectName(u"lblTotaleProvvigione"_s);
    for (QLabel *l : {lblTotaleImponibile, lblTotaleProvvigione}) {
        l->setFont(mono);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // --- The framework's buttons
    cmdNuovo = shell::pulsante(this, "cmdNuovo", u"Nuovo"_s, [this] { cmdNuovo_Click(); });
    cmdCancella = shell::pulsante(this, "cmdCancella", u"Cancella"_s, [this] { cmdCancella_Click(); });
    cmdRipristina = shell::pulsante(this, "cmdRipristina", u"Ripristina"_s, [this] { cmdRipristina_Click(); });
    cmdCerca = shell::pulsante(this, "cmdCerca", u"Cerca"_s, [this] { cmdCerca_Click(); });
    cmdPre = shell::pulsante(this, "cmdPre", u"<"_s, [this] { cmdPre_Click(); });
    cmdSuc = shell::pulsante(this, "cmdSuc", u">"_s, [this] { cmdSuc_Click(); });

    auto *g = new QGridLayout(this);
    // `r` is the current grid row; the last widget placed on a row moves it on with `r++`. A
    // widget added after that one would land on the next row.
    int r = 0;
    g->addWidget(shell::etichetta(this, "lblCodAgente", u"Cod. agente"_s), r, 0);
    g->addWidget(txtCodAgente, r, 1);
    g->addWidget(txtRagAgente, r, 2, 1, 4);
    g->addWidget(shell::etichetta(this, "lblNumeroProvvigione", u"Numero prg"_s), r, 6);
    g->addWidget(txtNumeroProvvigione, r++, 7);
    g->addWidget(shell::etichetta(this, "lblDataDocumento", u"Data doc."_s), r, 0);
    g->addWidget(txtDataDocumento, r, 1);
    g->addWidget(shell::etichetta(this, "lblNumeroDocumento", u"Numero doc."_s), r, 2);
    g->addWidget(txtNumeroDocumento, r, 3);
    g->addWidget(shell::etichetta(this, "lblSerie", u"/"_s), r, 4);
    g->addWidget(txtSerie, r, 5);
    g->addWidget(optFattura, r, 6);
    g->addWidget(optNotaCredito, r++, 7);
    g->addWidget(shell::etichetta(this, "lblCodCliente", u"Cod. cliente"_s), r, 0);
    g->addWidget(txtCodCliente, r, 1);
    g->addWidget(txtRagCliente, r++, 2, 1, 4);
    g->addWidget(shell::etichetta(this, "lblTotaleDoc", u"Totale doc."_s), r, 0);
    g->addWidget(txtTotaleDoc, r, 1, 1, 2);
    g->addWidget(totali, r++, 3, 2, 5);
    // The totals box spans two grid rows, and the step on the line above passed only the first.
    // Without this second step the list's heading would be laid over its lower half.
    r++;
    g->addWidget(lblTestataProvv, r++, 0, 1, 8);
    g->addWidget(lstProvvigioni, r++, 0, 1, 8);
    g->addWidget(shell::etichetta(this, "lblTotali", u"TOTALI"_s), r, 0);
    g->addWidget(lblTotaleImponibile, r, 1, 1, 2);
    g->addWidget(lblTotaleProvvigione, r++, 3, 1, 2);
    g->addWidget(txtDataScadenza, r, 0);
    g->addWidget(txtImponibile, r, 1, 1, 2);
    g->addWidget(txtProvvigione, r, 3, 1, 2);
    g->addWidget(txtTipoPagamento, r, 5);
    g->addWidget(txtNumeroEffetto, r, 6);
    g->addWidget(chkMaturata, r++, 7);
    g->addWidget(shell::etichetta(this, "lblDescrizione", u"Descrizione"_s), r, 0);
    g->addWidget(txtDescrizione, r++, 1, 1, 7);
    auto *righe = new QHBoxLayout;
    for (QPushButton *b : {cmdIns, cmdVar, cmdCanc})
        righe->addWidget(b);
    righe->addStretch();
    for (QPushButton *b : {cmdPre, cmdSuc, cmdCerca, cmdRipristina, cmdCancella, cmdNuovo})
        righe->addWidget(b);
    g->addLayout(righe, r++, 0, 1, 8);
    ImpostaPulsanteDefault(cmdNuovo);

    // --- Hints
    const std::pair<QWidget *, const char *> suggerimenti[] = {
        {txtDataDocumento, " Digitare la data documento"},
        {txtNumeroDocumento, " Digitare il numero documento"},
        {txtTotaleDoc, " Totale documento"},
        {txtTotaleImponibile, " Inserire il totale imponibile provvigione"},
        {txtTotaleProvvigione, " Inserire il totale provvigione documento"},
        {txtDataScadenza, " Inserire la data in cui la provvione deve essere considerata maturabile"},
        {txtImponibile, " Imponibile provvigione"},
        {txtProvvigione, " Importo provvigione"},
        {txtDescrizione, " Introdurre descrizione supplementare per la riga provvigione."},
        {cmdIns, " Inserire il rigo"},
        {cmdVar, " Variare il rigo"},
        {cmdCanc, " Cancellare il rigo"},
    };
    for (const auto &[controllo, suggerimento] : suggerimenti)
        Scadenze::ImpostaSuggerimento(*controllo, QString::fromUtf8(suggerimento));
    Scadenze::ImpostaCampoSerie(*txtSerie, u" Digitare la serie del documento"_s);
    for (QLineEdit *cifre : {txtNumeroDocumento, txtNumeroEffetto})
        forms::eventi(cifre).KeyPress = [cifre](int &k) { mfc::KeyPress_Numeri(*cifre, k); };

    // --- Events
    // The user's changes to the totals mark the commission; the window's own
    // (a load, the format a box takes as it is left) do not.
    for (ValutaBox *b : {txtTotaleDoc, txtTotaleImponibile, txtTotaleProvvigione})
        connect(b, &BoxNumerico::Change, this, [this] {
            // Both tests are needed: the flag covers values the window loads, and
            // `ModificaDellUtente` leaves out the rewriting a box does to its own text when the
            // focus leaves it.
            if (!mfc::CaricamentoInCorso && forms::ModificaDellUtente())
                modificato_ = true;
        });
    forms::Eventi &tipo = forms::eventi(txtTipoPagamento);
    tipo.GotFocus = [this] {
        // The type comes only from the choice dialog, which then sends the
        // focus to the maturity number.
        txtTipoPagamento->setEnabled(false);
        // The dialog finds the window it works for through this global, which is set just before
        // the call and cleared right after it. While the box is disabled it cannot take the focus
        // back as the dialog closes, which would open the dialog a second time.
        VariabiliGlobali::FormChiamantePagamento = this;
        FunzioniComuni::SceltaTipoPagamento(*this);
        VariabiliGlobali::FormChiamantePagamento = nullptr;
        txtTipoPagamento->setEnabled(true);
        // The number box gets the focus even when the dialog was left without a choice, so the
        // user is not held on the type. A hidden box is not asked to take it.
        if (txtNumeroEffetto->isVisible())
            txtNumeroEffetto->setFocus();
    };
    forms::Eventi &effetto = forms::eventi(txtNumeroEffetto);
    // The handler already installed is captured and run at the end, so that the box keeps its
    // standard behaviour on entry. Plain assignment without the captured copy would lose it.
    effetto.GotFocus = [this, entra = effetto.GotFocus] {
        FunzioniComuni::MessaggioStato(u" Eventuale numero di effetto a cui la provvigione si riferisce"_s);
        // The dialog may send the focus here while the type box is still disabled, so it is
        // enabled at this point too.
        txtTipoPagamento->setEnabled(true);
        if (entra)
            entra();
    };
    connect(chkMaturata, &QCheckBox::toggled, this, [this](bool si) { chkMaturata->setText(si ? u"Si"_s : u"No"_s); });
    connect(lstProvvigioni, &QListWidget::itemDoubleClicked, this, [this] { lstProvvigioni_DblClick(); });
    FunzioniComuni::InvioApreLaRiga(*lstProvvigioni, [this] { lstProvvigioni_DblClick(); });
    // Gives the tracker the entry boxes and a way to compose the line they hold now.
    // `Verifica_campi_obbligatori` later uses it to bring in a line that was typed but not yet put
    // in the list. The settled mark is passed along so that a line brought back from the list
    // composes as it was.
    rigaInInserimento_.Collega(this,
                               {txtDataScadenza, txtImponibile, txtProvvigione, txtTipoPagamento, txtNumeroEffetto, chkMaturata,
                                txtDescrizione},
                               [this] { return lineaDigitata(stampataTenuta_); });
}

QWidget *frmProvvigioni::txtNumeroEff() { return txtNumeroEffetto; }

// Prepares the window once: company settings, field conventions, focus handlers, then empty boxes
// and key entry. The code boxes' own handlers must be in place before they are wrapped below,
// since each wrapper keeps a copy of the handler it finds.
void frmProvvigioni::Form_Load()
{
    lblTestataProvv->setText(QString::fromUtf8(Provvigioni::kTestataLista));
    Carica_parametri_predefiniti();
    modificato_ = false;
    FunzioniComuni::MessaggioStato(u" "_s);
    mfc::ImpostaControlliForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);

    // The agent and customer boxes follow the same convention and differ in the archive searched,
    // "A" or "C", and in the check run on the code.
    mfc::CampoCodice agente;
    agente.campo = txtCodAgente;
    agente.ricerca = [](clsRicerca &s, const QString &testo, const QString &db) { return s.F4CliFor(testo, db, u"A"_s); };
    agente.suggerimento = u" Digitare il codice dell'agente (F4 = Lista)"_s;
    agente.numerico = true;
    agente.convalida = [this] { convalidaAgente(); };
    mfc::ImpostaCampoCodice(agente);
    mfc::CampoCodice cliente;
    cliente.campo = txtCodCliente;
    cliente.ricerca = [](clsRicerca &s, const QString &testo, const QString &db) { return s.F4CliFor(testo, db, u"C"_s); };
    cliente.suggerimento = u" Indicare il codice o rag. soc. del cliente (F4 = Lista)"_s;
    cliente.numerico = true;
    cliente.convalida = [this] { convalidaCliente(); };
    mfc::ImpostaCampoCodice(cliente);
    // After the code convention, which has its own focus handlers.
    forms::Eventi &eventiAgente = forms::eventi(txtCodAgente);
    // Entering the agent box always puts the window back to key entry, after the standard handler
    // has run.
    eventiAgente.GotFocus = [this, entra = eventiAgente.GotFocus] {
        if (entra)
            entra();
        modalitaChiave();
    };
    forms::Eventi &eventiCliente = forms::eventi(txtCodCliente);
    // Entering the customer box marks the end of the key. The standard handler runs first, because
    // the check below may send the focus elsewhere.
    eventiCliente.GotFocus = [this, entra = eventiCliente.GotFocus] {
        if (entra)
            entra();
        txtCodCliente_GotFocus();
    };

    Azzera_campi_inserimento();
    mostraTotali();
    FunzioniComuni::PosizionaForm(*this);
    modalitaChiave();
}

// Reads whether the company manages commissions. With no company record the answer is no, and
// `Form_Activate` then closes the window.
void frmProvvigioni::Carica_parametri_predefiniti()
{
    FunzioniComuni::RecordLetto azienda(u"Tabella Azienda"_s);
    gestione_ = azienda.trovato() && azienda.valore(u"Gestione provvigioni"_s, false).toBool();
}

void frmProvvigioni::Form_Activate()
{
    if (auto *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(u" Provvigioni"_s);
    if (!gestione_) {
        avviso(u"Gestione non abilitata in parametri azienda."_s);
        // The unload is posted to the event loop, so the window is closed after its activation has
        // finished and not from inside that handler.
        QTimer::singleShot(0, this, [this] { Unload(); });
    }
}

void frmProvvigioni::Form_Deactivate()
{
    if (auto *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(QString());
}

// Asks about unsaved work before closing. Nothing is asked when commissions are not managed,
// nothing changed, or no agent is typed, as there is then no key to save under. "No" closes and
// drops the changes; "Cancel" keeps the window open.
void frmProvvigioni::Form_QueryUnload(bool &cancel)
{
    if (!gestione_ || !Modificato() || txtCodAgente->text().trimmed().isEmpty())
        return;
    forms::Beep();
    const int risposta = forms::MsgBox(QString::fromUtf8(FunzioniComuni::Testi::kDatiModificati) + u'\r'
                                           + QString::fromUtf8(FunzioniComuni::Testi::kVuoiSalvare),
                                       forms::vbQuestion | forms::vbYesNoCancel, Caption());
    if (risposta == forms::vbCancel)
        cancel = true;
    else if (risposta == forms::vbYes)
        cancel = !LasciaCampoAttivo() || !Verifica_campi_obbligatori() || !Salva_Record();
}

void frmProvvigioni::Form_Unload(bool &)
{
    modRete::RilasciaBlocchiDB();
    if (auto *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(QString());
    FunzioniComuni::MessaggioStato(QString());
}

// --- Key entry

void frmProvvigioni::modalitaChiave() { mfc::ModalitaChiave6(kChiavi, u"txtCodCliente"_s, *this); }

// Checks the code against the agents' archive and has the name box beside it filled. It serves
// both when the user leaves the field and when a load needs the name shown.
bool frmProvvigioni::convalidaAgente()
{
    return Scadenze::ConvalidaCodiceAnagrafica(*txtCodAgente, *txtRagAgente, u"Anagrafica Agenti"_s,
                                               kAgenteNonInArchivio, kCaptionProvvigioni, kCaptionProvvigioni);
}

bool frmProvvigioni::convalidaCliente()
{
    return Scadenze::ConvalidaCodiceAnagrafica(*txtCodCliente, *txtRagCliente, u"Anagrafica Clienti"_s,
                                               kClienteNonInArchivio, kCaptionProvvigioni, kCaptionProvvigioni);
}

// The gate between key and data. Agent, date and number are checked in the order they are typed,
// and the first one missing gets the focus back with a beep. The series may stay blank.
void frmProvvigioni::txtCodCliente_GotFocus()
{
    if (mfc::ConvertiNumero(txtCodAgente->text()) == 0) {
        forms::Beep();
        txtCodAgente->setFocus();
        return;
    }
    if (!Scadenze::DataCampo(*txtDataDocumento).isValid()) {
        forms::Beep();
        txtDataDocumento->setFocus();
        return;
    }
    if (mfc::ConvertiNumero(txtNumeroDocumento->text()) == 0) {
        forms::Beep();
        txtNumeroDocumento->setFocus();
        return;
    }
    // The tag "DATI" says the key is already closed. Without this test, returning to the customer
    // box during data entry would load the commission again over what was typed.
    if (Tag() != u"DATI"_s) {
        mfc::ModalitaDati6(kChiavi, QString(), *this);
        Localizza_Record();
    }
    FunzioniComuni::MessaggioStato(u" Indicare il codice o rag. soc. del cliente (F4 = Lista)"_s);
}

// Builds the key from the boxes as they are now, so it holds only what was typed: the date may be
// invalid and the number zero. A blank series comes out empty, and the searches in this window
// replace it with a single space before using the index.
ChiaveProvvigione frmProvvigioni::chiave() const
{
    return {.CodiceAgente = txtCodAgente->text().trimmed(),
            .TipoDocumento = optNotaCredito->isChecked() ? u"N"_s : u"F"_s,
            .NumeroDoc = long(mfc::ConvertiNumero(txtNumeroDocumento->text())),
            .SerieDoc = txtSerie->text().trimmed(),
            .DataDocumento = Scadenze::DataCampo(*txtDataDocumento)};
}

// The opposite of `chiave`. It only fills the boxes; loading is up to the caller, either directly
// or by sending the focus to the customer.
void frmProvvigioni::mostraChiave(const ChiaveProvvigione &k)
{
    txtCodAgente->setText(k.CodiceAgente);
    txtDataDocumento->setText(Scadenze::TestoData(k.DataDocumento));
    txtNumeroDocumento->setText(QString::number(k.NumeroDoc));
    txtSerie->setText(k.SerieDoc.trimmed());
    if (k.TipoDocumento == u"N"_s)
        optNotaCredito->setChecked(true);
    else
        optFattura->setChecked(true);
}

// Loads the commission whose key is in the boxes. It has three outcomes: found, where everything
// shown is replaced; not found, where a new number is proposed and the delete button is disabled;
// or a database error, which is reported. In each case the key boxes are already disabled, so the
// key cannot change under the data.
void frmProvvigioni::Localizza_Record()
{
    for (const QString &n : kChiavi)
        if (QWidget *w = Controllo(n))
            FunzioniComuni::DisabilitaPerTipo(*w);
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    // Every load ("Ripristina", a step, a key) starts with no line typed or
    // brought back for the commission shown before.
    Azzera_campi_inserimento();
    try {
        // The header stamped and its lines read in one transaction: what the
        // window shows is one version.
        caricata_ = FunzioniComuni::CaricaProvvigione(chiave(), hWnd(), 501);
        if (!caricata_) {
            // A key with no stored commission is the normal start of a new one, not an error.
            // `caricata_` stays empty, and the save takes that as nothing read before.
            modificato_ = false;
            cmdCancella->setEnabled(false);
            // Lines still listed hold no stored line any more.
            for (int i = 0; i < lstProvvigioni->count(); ++i)
                FunzioniComuni::DimenticaRigaMemorizzata(*lstProvvigioni->item(i));
            txtNumeroProvvigione->setText(QString::number(FunzioniComuni::NuovoNumeroProvvigione()));
            modRete::RilasciaBlocchiDB();
            return;
        }
        // The pointer looks into `caricata_`, so it holds good only until that is reset or
        // replaced; nothing in this block does so.
        const TestataProvvigione *t = &caricata_->testata;
        // Lives to the end of the `try` block, so filling the total boxes below does not mark the
        // commission as changed.
        CaricamentoProvvigioni caricamento;
        convalidaAgente();
        txtCodCliente->setText(t->CodiceCliente);
        convalidaCliente();
        txtTotaleDoc->setText(FunzioniComuni::FormattaImportoValuta(t->TotaleDocumento));
        txtTotaleImponibile->setText(FunzioniComuni::FormattaImportoValuta(t->TotaleImponibile));
        txtTotaleProvvigione->setText(FunzioniComuni::FormattaImportoValuta(t->TotaleProvvigione));
        txtNumeroProvvigione->setText(QString::number(t->NumeroProvvigione));
        lstProvvigioni->clear();
        // The totals restart together with the emptied list, because each line added below adds
        // its own amounts to them.
        totaleImponibile_ = totaleProvvigione_ = Currency();
        const QVector<RigaProvvigione> &righe = caricata_->righe;
        // A line whose numbers its columns cannot hold loads none: shown cut
        // (or left out), it would be saved as another.
        QStringList linee;
        // All the lines are composed before the first is shown. If the third of five does not fit
        // its columns, the exception leaves the list empty instead of holding two lines that could
        // pass for the whole commission.
        for (const RigaProvvigione &r : righe) {
            const std::optional<QString> linea = Provvigioni::ComponiLinea(r);
            if (!linea)
                throw dao::DaoError(6, u"Overflow"_s);
            linee << *linea;
        }
        for (qsizetype i = 0; i < linee.size(); ++i) {
            const QString &linea = linee.at(i);
            auto *item = new QListWidgetItem(linea);
            // `marche` runs parallel to `righe`: entry `i` of one belongs to line `i` of the
            // other. The identity kept here tells a save which stored line this item came from.
            item->setData(kIdentitaRiga, caricata_->marche.at(i).Identita);
            lstProvvigioni->addItem(item);
            // The position in `caricata_->righe` is remembered as well, so that a save can take
            // the stored line itself and not one read back from its text. It has meaning only with
            // the commission it was set from.
            FunzioniComuni::TieniRigaMemorizzata(*item, qlonglong(i));
            aggiungiAiTotali(linea, 1);
        }
        mostraTotali();
        cmdRipristina->setEnabled(true);
        cmdCancella->setEnabled(true);
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        // Nothing counts as read: a save keeps every stored line.
        caricata_.reset();
        FunzioniComuni::ErroreNonGestito(u"Errore non gestito, codice: "_s, e, forms::vbExclamation, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

// --- The lines

QStringList frmProvvigioni::Righe() const
{
    QStringList l;
    for (int i = 0; i < lstProvvigioni->count(); ++i)
        l << lstProvvigioni->item(i)->text();
    return l;
}

// Empties the entry boxes for a new line, which starts as matured. The list and the running totals
// are not touched.
void frmProvvigioni::Azzera_campi_inserimento()
{
    txtDataScadenza->setText(u"__/__/____"_s);
    txtImponibile->setText(QString());
    txtProvvigione->setText(QString());
    txtTipoPagamento->clear();
    txtNumeroEffetto->clear();
    txtDescrizione->clear();
    chkMaturata->setChecked(true);
    // Set directly because `toggled` is not sent when the box was already ticked, and the caption
    // would then depend on what was there before.
    chkMaturata->setText(u"Si"_s);
    // The settled mark belongs to the line last brought back from the list. Left standing, it
    // would pass to whichever line is changed next.
    stampataTenuta_ = false;
    // Told last, when the boxes already hold their blank values, so that the tracker starts from
    // an empty line.
    rigaInInserimento_.Svuotata();
}

// Composes the list text from the entry boxes. The result is empty when a value does not fit its
// column, and the callers must then leave the list as it is. The settled mark has no box of its
// own, so the caller supplies it.
std::optional<QString> frmProvvigioni::lineaDigitata(bool stampata) const
{
    RigaProvvigione r;
    r.DataScadenza = Scadenze::DataCampo(*txtDataScadenza);
    r.Imponibile = valoreProvvigioni(txtImponibile);
    r.Provvigione = valoreProvvigioni(txtProvvigione);
    r.TipoPagamento = txtTipoPagamento->text().trimmed();
    r.NumeroEffetto = long(mfc::ConvertiNumero(txtNumeroEffetto->text()));
    r.Maturata = chkMaturata->isChecked();
    r.Stampata = stampata;
    r.Descrizione = txtDescrizione->text().trimmed();
    return Provvigioni::ComponiLinea(r);
}

// Adds the amounts of a line to the running totals, or takes them off when `segno` is not
// positive. They are read back from the line's text, so the totals always move by what the list
// shows. Each change to the list must be paired with a call here; the labels change only with
// `mostraTotali`.
void frmProvvigioni::aggiungiAiTotali(const QString &linea, int segno)
{
    const RigaProvvigione r = Provvigioni::LeggiLinea(linea);
    if (segno > 0) {
        totaleImponibile_ += r.Imponibile;
        totaleProvvigione_ += r.Provvigione;
    } else {
        totaleImponibile_ -= r.Imponibile;
        totaleProvvigione_ -= r.Provvigione;
    }
}

void frmProvvigioni::mostraTotali()
{
    lblTotaleImponibile->setText(Provvigioni::Importo14(totaleImponibile_));
    lblTotaleProvvigione->setText(Provvigioni::Importo14(totaleProvvigione_));
}

// Qt would not give the focus to a disabled or hidden box, so the request is made only when it can
// be met.
void frmProvvigioni::tornaAllaData()
{
    if (txtDataScadenza->isEnabled() && txtDataScadenza->isVisible())
        txtDataScadenza->setFocus();
}

// Adds the typed line to the list. A missing date or an amount too wide for its column leaves
// list, totals and boxes unchanged, so the user can correct the entry. The commission is marked as
// changed even then.
void frmProvvigioni::cmdIns_Click()
{
    modificato_ = true;
    if (!Scadenze::DataCampo(*txtDataScadenza).isValid()) {
        forms::Beep();
        tornaAllaData();
        return;
    }
    // A line entered by hand starts as not settled, whatever line was brought back before it.
    const std::optional<QString> nuova = lineaDigitata(false);
    if (!nuova) {
        FunzioniComuni::Avviso(u"Errore di OVERFLOW!"_s, forms::vbCritical, Caption() + u" - Comando Inserimento"_s);
        return;
    }
    const QString &linea = *nuova;
    const int sel = lstProvvigioni->currentRow();
    // With three lines and the second selected, the new line takes the second place and the old
    // one moves to third. With the last one selected, or none, it goes to the end. An appended
    // line becomes the current one, so lines typed in a row stay in the order typed. A current row
    // without a selection counts as none.
    if (sel < 0 || sel == lstProvvigioni->count() - 1 || lstProvvigioni->selectedItems().isEmpty()) {
        lstProvvigioni->addItem(linea);
        lstProvvigioni->setCurrentRow(lstProvvigioni->count() - 1);
    } else {
        lstProvvigioni->insertItem(sel, linea);
        lstProvvigioni->setCurrentRow(sel);
    }
    aggiungiAiTotali(linea, 1);
    mostraTotali();
    Azzera_campi_inserimento();
    tornaAllaData();
}

// Replaces the current line with the typed one, keeping its place in the list and the identity
// stored on its item. That identity lets the save treat it as the same stored line and not as a
// new one.
void frmProvvigioni::cmdVar_Click()
{
    modificato_ = true;
    const int sel = lstProvvigioni->currentRow();
    if (!Scadenze::DataCampo(*txtDataScadenza).isValid() || sel < 0) {
        forms::Beep();
        return;
    }
    // Uses the settled mark taken when the line was brought back, so a change to the text does not
    // turn a settled line into an open one.
    const std::optional<QString> nuova = lineaDigitata(stampataTenuta_);
    if (!nuova) {
        FunzioniComuni::Avviso(u"Errore di OVERFLOW!"_s, forms::vbExclamation, Caption());
        return;
    }
    const QString &linea = *nuova;
    // The old amounts must come off before `setText`, as the item's text is the only place they
    // are read from. Replacing a line of 40 with one of 55 in a total of 100 gives 60 here and 115
    // after the second call.
    aggiungiAiTotali(lstProvvigioni->item(sel)->text(), -1);
    lstProvvigioni->item(sel)->setText(linea);
    lstProvvigioni->setCurrentRow(sel);
    aggiungiAiTotali(linea, 1);
    mostraTotali();
    Azzera_campi_inserimento();
    tornaAllaData();
}

void frmProvvigioni::cmdCanc_Click()
{
    const int sel = lstProvvigioni->currentRow();
    // What a definitive statement paid stays on file (a save keeps it too):
    // refused, nothing changed.
    if (const RigaProvvigione r = sel < 0 ? RigaProvvigione() : Provvigioni::LeggiLinea(lstProvvigioni->item(sel)->text());
        r.Stampata) {
        avviso(u"La riga del %1, provvigione %2, è stata liquidata da una stampa definitiva: impossibile cancellarla."_s.arg(
            r.DataScadenza.isValid() ? Scadenze::TestoData(r.DataScadenza) : u"__/__/____"_s,
            FunzioniComuni::FormattaImportoValuta(vb::Variant(r.Provvigione))));
        return;
    }
    modificato_ = true;
    if (sel < 0) {
        forms::Beep();
        return;
    }
    aggiungiAiTotali(lstProvvigioni->item(sel)->text(), -1);
    // `takeItem` removes the item from the list without freeing it and hands it to the caller,
    // hence the `delete`. The amounts were taken off above, while the text could still be read.
    delete lstProvvigioni->takeItem(sel);
    // Qt would otherwise leave a neighbouring line current. With none current, pressing the button
    // again beeps instead of removing the next line, and a new line goes to the end.
    lstProvvigioni->setCurrentRow(-1);
    mostraTotali();
    Azzera_campi_inserimento();
    tornaAllaData();
}

// Brings the current line back into the entry boxes for a change. The line stays in the list and
// in the totals until the change command replaces it.
void frmProvvigioni::lstProvvigioni_DblClick()
{
    const int sel = lstProvvigioni->currentRow();
    if (sel < 0) {
        forms::Beep();
        return;
    }
    const QString linea = lstProvvigioni->item(sel)->text();
    const RigaProvvigione r = Provvigioni::LeggiLinea(linea);
    txtDataScadenza->setText(r.DataScadenza.isValid() ? Scadenze::TestoData(r.DataScadenza) : u"__/__/____"_s);
    // The two amounts are cut from the text by position, characters 11 to 24 and 26 to 39, so the
    // boxes show them just as the list does. These positions must follow the layout `ComponiLinea`
    // writes; the other fields come already split from `LeggiLinea`.
    txtImponibile->setText(linea.mid(11, 14).trimmed());
    txtProvvigione->setText(linea.mid(26, 14).trimmed());
    txtTipoPagamento->setText(r.TipoPagamento);
    txtNumeroEffetto->setText(QString::number(r.NumeroEffetto));
    chkMaturata->setChecked(r.Maturata);
    chkMaturata->setText(r.Maturata ? u"Si"_s : u"No"_s);
    // No box shows this mark, so it is held aside until the line is changed or the boxes are
    // emptied.
    stampataTenuta_ = r.Stampata;
    txtDescrizione->setText(r.Descrizione);
    // Called once all the boxes are filled, so the tracker ties the complete line to this item.
    // From then on the boxes hold an existing line and not a new one.
    rigaInInserimento_.Riempita(lstProvvigioni->item(sel));
    tornaAllaData();
}

// --- Save and the record commands

bool frmProvvigioni::Verifica_campi_obbligatori()
{
    // A line typed and not yet in the list goes there first, as its command
    // would put it; one the command refuses stops the save (the user told).
    if (!rigaInInserimento_.Inserisci(*lstProvvigioni, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); }))
        return false;
    // Counted after the pending line went in, so a commission whose only line was still in the
    // boxes passes.
    if (lstProvvigioni->count() == 0) {
        avviso(u"Inserire almeno un rigo provvigione"_s);
        tornaAllaData();
        return false;
    }
    return true;
}

// Writes the header and the lines, then makes the window agree with what was stored. It returns
// true only when the write went through; on each failure `caricata_` is left as it was, so another
// attempt is still compared with the version first read. Callers must not clear the window on
// false.
bool frmProvvigioni::Salva_Record()
{
    TestataProvvigione t;
    t.Chiave = chiave();
    // A field left as loaded gives the figure or code loaded, however the box
    // shows it; the save then keeps what is stored now.
    t.CodiceCliente = caricata_ && codice6(txtCodCliente->text()) == codice6(caricata_->testata.CodiceCliente)
                          ? caricata_->testata.CodiceCliente
                          : txtCodCliente->text().trimmed();
    // One function serves the three totals, each given by its box and by the header field to
    // compare it with. If a stored 10.125 is shown as 10.13 and left alone, 10.125 is what goes to
    // the save. With nothing loaded, the text itself is the figure.
    const auto totale = [this](const ValutaBox *b, Currency TestataProvvigione::*campo) {
        return caricata_ ? Currency(FunzioniComuni::NumeroDaScrivere(b->Text(), vb::Variant(caricata_->testata.*campo)).toDouble())
                         : valoreProvvigioni(b);
    };
    t.TotaleDocumento = totale(txtTotaleDoc, &TestataProvvigione::TotaleDocumento);
    t.TotaleImponibile = totale(txtTotaleImponibile, &TestataProvvigione::TotaleImponibile);
    t.TotaleProvvigione = totale(txtTotaleProvvigione, &TestataProvvigione::TotaleProvvigione);
    QVector<RigaProvvigione> righe;
    // Runs parallel to `righe`: the identity of the stored line each one came from, or nothing for
    // a line added in this window. Both vectors must grow together.
    QVector<std::optional<qint64>> origini;
    for (int i = 0; i < lstProvvigioni->count(); ++i) {
        const QListWidgetItem *item = lstProvvigioni->item(i);
        const QVariant letta = FunzioniComuni::RigaMemorizzata(*item);
        // An item that still remembers its stored line gives that line from `caricata_`; the
        // others are read back from their text.
        righe.append(letta.isValid() ? caricata_->righe.at(letta.toLongLong()) : Provvigioni::LeggiLinea(item->text()));
        const QVariant n = item->data(kIdentitaRiga);
        origini.append(n.isValid() ? std::optional<qint64>(n.toLongLong()) : std::nullopt);
    }
    // The result is kept apart from `caricata_` until the write is known to have succeeded.
    std::optional<FunzioniComuni::ProvvigioneCaricata> tenuta;
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        // The stored header read in the write's transaction; another window's
        // or station's stamp on it, or a line changed since it was read, is
        // asked about once the transaction ended.
        modRete::ScritturaMarcata marca(hWnd());
        const bool scritto = marca.Esegui([&] {
            // A header added meanwhile by another station: its lines follow ours.
            tenuta = FunzioniComuni::SalvaProvvigione(t, righe, origini, caricata_ ? &*caricata_ : nullptr, hWnd(), &marca);
        });
        modRete::RilasciaBlocchiDB();
        // Two ways to end without a save and without an exception: the marked write was not
        // carried out, or it gave back no commission.
        if (!scritto || !tenuta)
            return false;
    } catch (const dao::DaoError &e) {
        // A database error is shown here and the method answers false, so nothing typed is lost.
        FunzioniComuni::ErroreNonGestito(kErroreNonGestito, e, forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    } catch (const FunzioniComuni::ProvvigioneRiscritta &r) {
        // The document wrote its commission again, or moved it, since the load.
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        // The text comes with the exception, since only the save knows what happened to the
        // document. The data stay in the window.
        avviso(r.messaggio);
        return false;
    } catch (const FunzioniComuni::CodiceNonInArchivio &c) {
        // Deleted by another station since the code was left: as the leave check says it.
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        // The exception names the field it refers to; whatever is not the agent's is taken as the
        // customer's.
        FunzioniComuni::Avviso(c.campo == u"Codice Agente"_s ? kAgenteNonInArchivio : kClienteNonInArchivio, forms::vbExclamation,
                               kCaptionProvvigioni);
        return false;
    }
    // The window now holds what it wrote, each line with its identity, and
    // shows the customer and totals the header kept.
    caricata_ = std::move(tenuta);
    // The number proposed for a new commission may differ from the one the header was stored with,
    // so the box takes the stored one.
    txtNumeroProvvigione->setText(QString::number(caricata_->testata.NumeroProvvigione));
    {
        CaricamentoProvvigioni caricamento;
        const TestataProvvigione &scritta = caricata_->testata;
        // The customer is rewritten only when the code really differs, and the check is run again
        // so that the name follows the code.
        if (codice6(txtCodCliente->text()) != codice6(scritta.CodiceCliente)) {
            txtCodCliente->setText(scritta.CodiceCliente);
            convalidaCliente();
        }
        // A box is rewritten only where it stands for another figure than the header's. If the box
        // reads 100 and the header kept 120, it now shows 120; a box that already agrees keeps its
        // text.
        for (const auto &[box, figura] : {std::pair{txtTotaleDoc, scritta.TotaleDocumento},
                                          std::pair{txtTotaleImponibile, scritta.TotaleImponibile},
                                          std::pair{txtTotaleProvvigione, scritta.TotaleProvvigione}})
            if (Currency(FunzioniComuni::NumeroDaScrivere(box->Text(), vb::Variant(figura)).toDouble()) != figura)
                box->setText(FunzioniComuni::FormattaImportoValuta(figura));
    }
    for (int i = 0; i < caricata_->righe.size(); ++i) {
        // The lines given back are matched with the list by position, so their order must be that
        // of the items sent.
        QListWidgetItem *item = lstProvvigioni->item(i);
        item->setData(kIdentitaRiga, caricata_->marche[i].Identita);
        // The text is set before the position is remembered, so that the mark goes with the new
        // text. A line that cannot be composed keeps its old text and loses the mark, because text
        // and stored line would no longer say the same.
        if (const std::optional<QString> linea = Provvigioni::ComponiLinea(caricata_->righe[i])) {
            item->setText(*linea);   // a line settled meanwhile shows it
            FunzioniComuni::TieniRigaMemorizzata(*item, qlonglong(i));
        } else {
            FunzioniComuni::DimenticaRigaMemorizzata(*item);
        }
    }
    modificato_ = false;
    return true;
}

// Empties the key, the header, the lines and the totals. The tag, the buttons and the changed mark
// are left to the callers, which set them according to what comes next.
void frmProvvigioni::Azzera_Campi()
{
    CaricamentoProvvigioni caricamento;
    for (QLineEdit *e : {txtCodAgente, txtRagAgente, txtNumeroDocumento, txtSerie, txtNumeroProvvigione, txtCodCliente,
                         txtRagCliente})
        e->clear();
    txtDataDocumento->setText(u"__/__/____"_s);
    for (ValutaBox *b : {txtTotaleDoc, txtTotaleImponibile, txtTotaleProvvigione})
        b->setText(QString());
    lstProvvigioni->clear();
    totaleImponibile_ = totaleProvvigione_ = Currency();
    mostraTotali();
    Azzera_campi_inserimento();
    optFattura->setChecked(true);
    // Without this, the next save would be compared with a commission that is no longer shown.
    caricata_.reset();
}

// Saves the commission shown, without a question, and clears the window for the next one. When the
// save does not go through, nothing is cleared. It is also the window's default button.
void frmProvvigioni::cmdNuovo_Click()
{
    if (!Verifica_campi_obbligatori() || !Salva_Record())
        return;
    Azzera_Campi();
    // The tag goes back to empty so that the next entry into the customer box loads the new key.
    setTag(QString());
    modalitaChiave();
    cmdCancella->setEnabled(true);
    cmdRipristina->setEnabled(false);
    txtCodAgente->setFocus();
    modificato_ = false;
}

// Deletes the commission as it was loaded, taken from `caricata_` and not from the boxes. "No" is
// the default answer. After a refusal or an error the window keeps its data; only a completed
// delete clears it.
void frmProvvigioni::cmdCancella_Click()
{
    // Only the commission shown goes: with none loaded there is nothing to delete.
    if (!caricata_) {
        forms::Beep();
        return;
    }
    try {
        // Settled lines, or lines moved or added since the load: said before
        // the question, and checked again in the delete's transaction.
        if (const QString rifiuto = FunzioniComuni::RifiutoCancellazioneProvvigione(*caricata_); !rifiuto.isEmpty()) {
            avviso(rifiuto);
            return;
        }
        forms::Beep();
        if (forms::MsgBox(u"Cancellazione dei dati dall'archivio."_s + u'\r' + u"Vuoi cancellare?"_s,
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
            != forms::vbYes)
            return;
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        // An empty text means the delete was done; any other is the reason for the refusal. The
        // normal pointer is restored before the message, as the hourglass object is still alive
        // here.
        if (const QString rifiuto = FunzioniComuni::CancellaProvvigione(*caricata_); !rifiuto.isEmpty()) {
            FunzioniComuni::CursoreNormale();
            avviso(rifiuto);
            return;
        }
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(u"Errore in fase di cancellazione."_s + u'\r' + kErroreNonGestito, e,
                                         forms::vbCritical, Caption());
        modRete::RilasciaBlocchiDB();
        return;
    }
    Azzera_Campi();
    setTag(QString());
    modalitaChiave();
    cmdRipristina->setEnabled(false);
    txtCodAgente->setFocus();
    modificato_ = false;
}

// Throws away the changes and reads the commission again after a confirmation. If it is no longer
// stored, the window is emptied and returns to key entry.
void frmProvvigioni::cmdRipristina_Click()
{
    forms::Beep();
    if (forms::MsgBox(QString::fromUtf8(FunzioniComuni::Testi::kDatiModificati) + u'\r' + u"Vuoi ripristinare?"_s,
                      forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    setTag(QString());
    try {
        if (!FunzioniComuni::CercaProvvigione(chiave())) {
            Azzera_Campi();
            modalitaChiave();
            txtCodAgente->setFocus();
        } else {
            // The data mode is set here directly because the customer box, which normally does it,
            // is not entered on this path.
            mfc::ModalitaDati6(kChiavi, QString(), *this);
            Localizza_Record();
        }
    } catch (const dao::DaoError &) {
        avviso(u"Errore non gestito"_s);
    }
    modificato_ = false;
}

// Finds the first commission of the typed agent from the rest of the key onwards. It works only
// during key entry; once the data are open it just beeps.
void frmProvvigioni::cmdCerca_Click()
{
    if (Tag() == u"DATI"_s) {
        forms::Beep();
        return;
    }
    // The code is brought to six digits before the search because the result is compared with this
    // very text: "12" must become "000012" to match.
    txtCodAgente->setText(codice6(txtCodAgente->text()));
    if (txtCodAgente->text().isEmpty()) {
        avviso(u"Indicare l'agente per cui consultare l'archivio."_s);
        txtCodAgente->setFocus();
        return;
    }
    std::optional<TestataProvvigione> trovata;
    {
        const QDate data = Scadenze::DataCampo(*txtDataDocumento);
        const QString serie = txtSerie->text().trimmed();
        // The parts left blank take their lowest value: number 0, a space for the series, the
        // earliest date. With only agent 12 typed, the search starts at that agent's first
        // invoice.
        FunzioniComuni::RecordLetto r(u"Provvigioni Testate"_s,
                                      {txtCodAgente->text(), optNotaCredito->isChecked() ? u"N"_s : u"F"_s,
                                       vb::Variant(long(mfc::ConvertiNumero(txtNumeroDocumento->text()))),
                                       serie.isEmpty() ? u" "_s : serie, vb::Variant(data.isValid() ? data : kDataMinima)},
                                      u"Key Dati"_s, u">="_s);
        if (r.trovato()) {
            const TestataProvvigione t = FunzioniComuni::LeggiTestataProvvigione(r.recordset());
            // A ">=" search runs on into the next agent when this one has nothing further, so a
            // record of agent 000013 is discarded. The other parts are not compared: a search for
            // an invoice may land on a credit note, and `mostraChiave` then moves the option to
            // it.
            if (t.Chiave.CodiceAgente == txtCodAgente->text())
                trovata = t;
        }
    }
    if (!trovata) {
        avviso(u"Non esistono provvigioni per l'agente selezionato"_s);
        return;
    }
    mostraChiave(trovata->Chiave);
    // The focus starts the load: `txtCodCliente_GotFocus` checks the key just shown and, as the
    // tag is not "DATI", calls `Localizza_Record`.
    txtCodCliente->setFocus();
}

void frmProvvigioni::cmdPre_Click() { passa(false); }
void frmProvvigioni::cmdSuc_Click() { passa(true); }

// Moves to the commission before or after the one shown, in index order. With no agent typed,
// forward opens the last record and back the first. The target is read before anything is cleared,
// so a step that finds nothing leaves the window as it is.
void frmProvvigioni::passa(bool avanti)
{
    // The question about unsaved changes is put only when an agent is typed, and a negative
    // outcome stops the step.
    if (!txtCodAgente->text().trimmed().isEmpty() && !FunzioniComuni::ChiediSalvataggio(Modificato(), *this))
        return;
    std::optional<TestataProvvigione> t;
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Provvigioni Testate"_s, dao::dbOpenTable);
        rs.Index(u"Key Dati"_s);
        if (txtCodAgente->text().trimmed().isEmpty()) {
            if (!rs.Eof() || !rs.Bof()) {
                if (avanti)
                    rs.MoveLast();
                else
                    rs.MoveFirst();
                if (!rs.Eof() && !rs.Bof())
                    t = FunzioniComuni::LeggiTestataProvvigione(rs);
            }
        } else {
            const ChiaveProvvigione k = chiave();
            // The step starts from the exact record of the key in the boxes. A key not yet stored
            // has no place in the index, so the step ends in a beep.
            rs.Seek(u"="_s, {k.CodiceAgente, k.TipoDocumento, vb::Variant(k.NumeroDoc),
                             k.SerieDoc.isEmpty() ? u" "_s : k.SerieDoc, vb::Variant(k.DataDocumento)});
            if (!rs.NoMatch()) {
                if (avanti)
                    rs.MoveNext();
                else
                    rs.MovePrevious();
                // Moving past either end leaves the recordset at `Eof` or `Bof` with no current
                // record to read.
                if (!rs.Eof() && !rs.Bof())
                    t = FunzioniComuni::LeggiTestataProvvigione(rs);
            }
        }
        rs.Close();
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(kErroreNonGestito, e, forms::vbExclamation, Caption());
    }
    // Runs after success and after an error alike, before the new commission is loaded.
    modRete::RilasciaBlocchiDB();
    if (!t) {
        forms::Beep();
        return;
    }
    // The order matters: the clearing would wipe the new key if it came after `mostraChiave`, and
    // `Localizza_Record` reads the key from the boxes. The data mode is set without passing
    // through the customer box.
    setTag(QString());
    Azzera_Campi();
    mostraChiave(t->Chiave);
    mfc::ModalitaDati6(kChiavi, QString(), *this);
    Localizza_Record();
    (avanti ? cmdPre : cmdSuc)->setEnabled(true);
}
