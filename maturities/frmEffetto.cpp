/*
 * Shows one maturity in a form, checks what the user changes and saves it, then brings the parent
 * list and its totals up to date. CaricaScadenza copies a record into the controls and keeps it in
 * caricata_; scadenzaDaControlli goes the other way, starting from that copy, and SalvaScadenza
 * joins checks, reading, storing and parent update. Between the two, leave handlers look up
 * counterpart, delivery address, currency and bank, while two rules enable or grey controls by
 * payment type, list membership and unification state. The outcome reaches the caller through
 * VariabiliGlobali::EsitoEffetto, set just before the window unloads.
 */
#include "frmEffetto.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "Effetto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "PadreEffetto.h"
#include "Shell.h"
#include "Testi.h"
#include "common/Testi.h"
#include "Campo.h"
#include "VariabiliGlobali.h"
#include "daoerror.h"
#include "vb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;
namespace mfc = ModFormattazioneCampi;
namespace T = Scadenze::Testi;

namespace {

QString tEffetto(const char *testo) { return QString::fromUtf8(testo); }

// The first two characters of each entry are the code that is stored; the rest is only for
// reading. voceDiCodice finds an entry by them and scadenzaDaControlli takes them back with
// left(2), so an entry must keep its code in front, followed by a space.
const char *const kTipiPagamento[] = {
    "RD Rimessa diretta", "CO Contanti", "RB Ric.Bancaria", "TR Tratta", "AB Avviso banc.",
    "CE Cessioni", "BO Bonifico", "AC Assegno Cir.", "CT Contrassegno", "RI R.I.D.",
};
// Indexed by the position in cmbTipoPresentazione: 0 Sconto is SC, 1 Incasso is IN, 2 S.B.F. is
// SB. The order must agree with Init_Combo and with the opposite mapping in CaricaScadenza; moving
// an entry in one place alone would save a different kind from the one shown.
const char *const kPresentazioni[] = {"SC", "IN", "SB"};

// The entry of a list whose first two characters are the code; -1 for none.
int voceDiCodice(const QComboBox &lista, const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return -1;
    // The match is exact and case-sensitive on two characters: with the payment list, " RB " is
    // trimmed and gives 2, while "R" or "rb" gives -1. With duplicates the first entry wins.
    for (int i = 0; i < lista.count(); ++i)
        if (lista.itemText(i).left(2) == codice.trimmed())
            return i;
    return -1;
}

QLineEdit *campoEffetto(QWidget *parent, const QString &nome, int lunghezza) { return Scadenze::CampoTesto(parent, nome, lunghezza); }
ValutaBox *importoEffetto(QWidget *parent, const QString &nome) { return Scadenze::CampoImporto(parent, nome); }

QComboBox *lista(QWidget *parent, const QString &nome)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    return c;
}

QCheckBox *casella(QWidget *parent, const QString &nome, const QString &testo)
{
    auto *c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    return c;
}

} // namespace

// Builds and wires the controls but puts no data in them: the lists stay empty until Form_Load
// calls Init_Combo. Object names matter beyond layout, because a failed check names its control by
// string and Controllo looks it up.
frmEffetto::frmEffetto() : Form(u"frmEffetto"_s)
{
    setCaption(tEffetto(T::kEffetto));

    // --- "Controparte"
    auto *controparte = new QGroupBox(u"Controparte"_s, this);
    controparte->setObjectName(u"fraControparte"_s);
    cmbTipo = lista(controparte, u"cmbTipo"_s);
    txtNumeroProgressivo = campoEffetto(controparte, u"txtNumeroProgressivo"_s, 10);
    // The number is shown, never typed. SalvaScadenza compares this text with the number of the
    // loaded maturity to decide whether an existing row is being changed, so an edit here would
    // break that link.
    txtNumeroProgressivo->setReadOnly(true);
    txtNumeroProgressivo->setFocusPolicy(Qt::NoFocus);
    txtCodiceCliente = campoEffetto(controparte, u"txtCodiceCliente"_s, 6);
    txtRagioneSociale = campoEffetto(controparte, u"txtRagioneSociale"_s, 40);
    txtIndirizzo = campoEffetto(controparte, u"txtIndirizzo"_s, 40);
    txtCap = campoEffetto(controparte, u"txtCap"_s, 10);
    txtLocalita = campoEffetto(controparte, u"txtLocalità"_s, 40);
    txtProvincia = campoEffetto(controparte, u"txtProvincia"_s, 2);
    lblRecapito = shell::etichettaCollegamento(controparte, u"lblRecapito"_s, u"Recapito"_s);
    txtCodRec = campoEffetto(controparte, u"txtCodRec"_s, 2);
    txtDesRec = campoEffetto(controparte, u"txtDesRec"_s, 40);
    // Disabled because the text follows from the code beside it: convalidaRecapito writes or
    // clears it.
    txtDesRec->setEnabled(false);
    txtCodiceBanca = campoEffetto(controparte, u"txtCodiceBanca"_s, 5);
    txtCodiceAgenzia = campoEffetto(controparte, u"txtCodiceAgenzia"_s, 5);
    txtDescrizioneBanca = campoEffetto(controparte, u"txtDescrizioneBanca"_s, 40);
    txtDescrizioneAgenzia = campoEffetto(controparte, u"txtDescrizioneAgenzia"_s, 40);
    cmbTipoPagamento = lista(controparte, u"cmbTipoPagamento"_s);
    lblValuta = shell::etichettaCollegamento(controparte, u"lblValuta"_s, u"Valuta"_s);
    txtCodValuta = campoEffetto(controparte, u"txtCodValuta"_s, 2);
    txtDesValuta = campoEffetto(controparte, u"txtDesValuta"_s, 30);
    txtDesValuta->setEnabled(false);
    txtCambio = campoEffetto(controparte, u"txtCambio"_s, 20);
    txtDescrizione = campoEffetto(controparte, u"txtDescrizione"_s, 50);
    txtContoCorrente = campoEffetto(controparte, u"txtContoCorrente"_s, 30);
    auto *g = new QGridLayout(controparte);
    // r is the current grid row; the last widget placed on a row carries the r++, so a widget
    // added to a row must go before that one.
    int r = 0;
    g->addWidget(shell::etichetta(controparte, "lblTipo", u"Tipo"_s), r, 0);
    g->addWidget(cmbTipo, r, 1);
    g->addWidget(shell::etichetta(controparte, "lblNumeroProgressivo", u"N. Effetto"_s), r, 2);
    g->addWidget(txtNumeroProgressivo, r++, 3);
    g->addWidget(shell::etichetta(controparte, "lblCodiceCliente", u"Codice"_s), r, 0);
    g->addWidget(txtCodiceCliente, r, 1);
    g->addWidget(txtRagioneSociale, r++, 2, 1, 4);
    g->addWidget(shell::etichetta(controparte, "lblIndirizzo", u"Indirizzo"_s), r, 0);
    g->addWidget(txtIndirizzo, r, 1, 1, 3);
    g->addWidget(txtCap, r++, 4);
    g->addWidget(txtLocalita, r, 1, 1, 3);
    g->addWidget(txtProvincia, r++, 4);
    g->addWidget(lblRecapito, r, 0);
    g->addWidget(txtCodRec, r, 1);
    g->addWidget(txtDesRec, r++, 2, 1, 4);
    g->addWidget(shell::etichetta(controparte, "lblBanca", u"Banca/Agen."_s), r, 0);
    g->addWidget(txtCodiceBanca, r, 1);
    g->addWidget(txtDescrizioneBanca, r++, 2, 1, 4);
    g->addWidget(txtCodiceAgenzia, r, 1);
    g->addWidget(txtDescrizioneAgenzia, r++, 2, 1, 4);
    // Tab reads the bank's row, then the agency's, as they are laid.
    QWidget::setTabOrder(txtCodiceBanca, txtDescrizioneBanca);
    QWidget::setTabOrder(txtDescrizioneBanca, txtCodiceAgenzia);
    QWidget::setTabOrder(txtCodiceAgenzia, txtDescrizioneAgenzia);
    g->addWidget(shell::etichetta(controparte, "lblTipoPagamento", u"Tipo pag."_s), r, 0);
    g->addWidget(cmbTipoPagamento, r++, 1, 1, 2);
    g->addWidget(lblValuta, r, 0);
    g->addWidget(txtCodValuta, r, 1);
    g->addWidget(txtDesValuta, r, 2);
    g->addWidget(shell::etichetta(controparte, "lblCambio", u"Cambio"_s), r, 3);
    g->addWidget(txtCambio, r++, 4);
    g->addWidget(shell::etichetta(controparte, "lblDescrizione", u"Descrizione"_s), r, 0);
    g->addWidget(txtDescrizione, r++, 1, 1, 5);
    g->addWidget(shell::etichetta(controparte, "lblContoCorrente", u"C/C"_s), r, 0);
    g->addWidget(txtContoCorrente, r++, 1, 1, 3);

    // --- "Dati documento"
    auto *documento = new QGroupBox(u"Dati documento"_s, this);
    documento->setObjectName(u"fraDocumento"_s);
    txtNumeroDocumento = campoEffetto(documento, u"txtNumeroDocumento"_s, 9);
    txtSerie = campoEffetto(documento, u"txtSerie"_s, 1);
    txtDataDocumento = shell::campoData(documento, u"txtDataDocumento"_s);
    txtImportoDocumento = importoEffetto(documento, u"txtImportoDocumento"_s);
    g = new QGridLayout(documento);
    g->addWidget(shell::etichetta(documento, "lblNumeroDocumento", u"Numero doc."_s), 0, 0);
    g->addWidget(txtNumeroDocumento, 0, 1);
    g->addWidget(txtSerie, 0, 2);
    g->addWidget(shell::etichetta(documento, "lblDataDocumento", u"Data docum."_s), 1, 0);
    g->addWidget(txtDataDocumento, 1, 1, 1, 2);
    g->addWidget(shell::etichetta(documento, "lblImportoDocumento", u"Importo doc."_s), 2, 0);
    g->addWidget(txtImportoDocumento, 2, 1, 1, 2);

    // --- "Dati effetto"
    auto *effetto = new QGroupBox(u"Dati effetto"_s, this);
    effetto->setObjectName(u"fraEffetto"_s);
    txtDataScadenza = shell::campoData(effetto, u"txtDataScadenza"_s);
    txtImportoScadenza = importoEffetto(effetto, u"txtImportoScadenza"_s);
    txtImportoPagato = importoEffetto(effetto, u"txtImportoPagato"_s);
    txtDataPagamento = shell::campoData(effetto, u"txtDataPagamento"_s);
    txtImportoBollo = importoEffetto(effetto, u"txtImportoBollo"_s);
    g = new QGridLayout(effetto);
    g->addWidget(shell::etichetta(effetto, "lblDataScadenza", u"Data  scad."_s), 0, 0);
    g->addWidget(txtDataScadenza, 0, 1);
    g->addWidget(shell::etichetta(effetto, "lblImportoScadenza", u"Importo scad."_s), 1, 0);
    g->addWidget(txtImportoScadenza, 1, 1);
    g->addWidget(shell::etichetta(effetto, "lblImportoPagato", u"Importo pag."_s), 2, 0);
    g->addWidget(txtImportoPagato, 2, 1);
    g->addWidget(shell::etichetta(effetto, "lblDataPagamento", u"Data pag."_s), 3, 0);
    g->addWidget(txtDataPagamento, 3, 1);
    g->addWidget(shell::etichetta(effetto, "lblImportoBollo", u"Importo bollo"_s), 4, 0);
    g->addWidget(txtImportoBollo, 4, 1);

    // --- "Stato effetto"
    auto *stato = new QGroupBox(u"Stato effetto"_s, this);
    stato->setObjectName(u"fraStato"_s);
    chkInDistinta = casella(stato, u"chkInDistinta"_s, u"Presentato in distinta"_s);
    chkEffEmesso = casella(stato, u"chkEffEmesso"_s, u"Emesso/Stampato"_s);
    chkScaSospesa = casella(stato, u"chkScaSospesa"_s, u"E' una scad. sospesa"_s);
    chkEffInsoluto = casella(stato, u"chkEffInsoluto"_s, u"Generato da insoluto"_s);
    chkContabilizzato = casella(stato, u"chkContabilizzato"_s, u"Contabilizzato"_s);
    cmbUnificazione = lista(stato, u"cmbUnificazione"_s);
    auto *v = new QVBoxLayout(stato);
    for (QWidget *w : std::initializer_list<QWidget *>{chkInDistinta, chkEffEmesso, chkScaSospesa, chkEffInsoluto,
                                                       chkContabilizzato, cmbUnificazione})
        v->addWidget(w);

    // --- "Dati di presentazione"
    fraPresentazione = new QGroupBox(u"Dati di presentazione"_s, this);
    fraPresentazione->setObjectName(u"fraPresentazione"_s);
    lblTipoPresentazione = shell::etichetta(fraPresentazione, "lblTipoPresentazione", u"Tipo pres."_s);
    lblBancaPresentazione = shell::etichetta(fraPresentazione, "lblBancaPresentazione", u"Banca pres."_s);
    cmbTipoPresentazione = lista(fraPresentazione, u"cmbTipoPresentazione"_s);
    txtCodiceBancaP = campoEffetto(fraPresentazione, u"txtCodiceBancaP"_s, 5);
    txtCodiceAgenziaP = campoEffetto(fraPresentazione, u"txtCodiceAgenziaP"_s, 5);
    txtDescrizioneBancaP = campoEffetto(fraPresentazione, u"txtDescrizioneBancaP"_s, 40);
    txtDescrizioneBancaP->setEnabled(false);
    txtDataPresentazione = shell::campoData(fraPresentazione, u"txtDataPresentazione"_s);
    g = new QGridLayout(fraPresentazione);
    g->addWidget(lblTipoPresentazione, 0, 0);
    g->addWidget(cmbTipoPresentazione, 0, 1, 1, 2);
    g->addWidget(lblBancaPresentazione, 1, 0);
    g->addWidget(txtCodiceBancaP, 1, 1);
    g->addWidget(txtCodiceAgenziaP, 1, 2);
    g->addWidget(txtDescrizioneBancaP, 2, 1, 1, 3);
    g->addWidget(shell::etichetta(fraPresentazione, "lblDataPresentazione", u"Data  presentaz."_s), 3, 0);
    g->addWidget(txtDataPresentazione, 3, 1, 1, 2);

    // --- "Note"
    auto *note = new QGroupBox(u"Note"_s, this);
    note->setObjectName(u"fraNote"_s);
    txtNote = campoEffetto(note, u"txtNote"_s, 255);
    (new QVBoxLayout(note))->addWidget(txtNote);

    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"Annulla"_s, [this] { cmdAnnulla_Click(); });

    auto *griglia = new QGridLayout(this);
    griglia->addWidget(controparte, 0, 0, 3, 1);
    griglia->addWidget(documento, 0, 1);
    griglia->addWidget(effetto, 1, 1);
    griglia->addWidget(stato, 2, 1);
    griglia->addWidget(fraPresentazione, 3, 0);
    griglia->addWidget(note, 3, 1);
    griglia->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}), 4, 0, 1, 2);

    // --- Events
    const std::pair<QWidget *, const char *> suggerimenti[] = {
        {cmbTipo, " Selezionare il tipo di scadenza: cliente, fornitore."},
        {txtRagioneSociale, " Digitare la Ragione Sociale del Cliente"},
        {txtIndirizzo, " Digitare l'Indirizzo del Cliente"},
        {txtLocalita, " Digitare la Località del Cliente"},
        {txtProvincia, " Digitare la sigla della Provincia del Cliente"},
        {txtCambio, " Digitare il cambio"},
        {txtDescrizione, " Digitare la descrizione relativa alla scadenza"},
        {txtContoCorrente, " Numero di conto"},
        {txtNumeroDocumento, " Digitare il Numero della fattura a cui il pagamento si riferisce"},
        {txtImportoDocumento, " Digitare l'Importo Totale della Fattura"},
        {txtImportoScadenza, " Digitare l'Importo della Scadenza"},
        {txtImportoPagato, " Digitare l'Importo pagato"},
        {txtDataPagamento, " Digitare la Data di pagamento della scadenza."},
        {txtImportoBollo, " Digitare l'importo del bollo"},
        {txtNote, " Digitare eventuali note relativa alla scadenza"},
        {cmbUnificazione, " Stato dell'effetto"},
        {txtCap, ""}, {txtCodiceBancaP, ""}, {txtCodiceAgenziaP, ""}, {txtDataPresentazione, ""},
    };
    // This loop has to run before the handlers below, some of which pick up the GotFocus already
    // in place and call it first. Set afterwards, a hint could replace those handlers instead of
    // being wrapped by them.
    for (const auto &[controllo, suggerimento] : suggerimenti)
        Scadenze::ImpostaSuggerimento(*controllo, tEffetto(suggerimento));
    for (ValutaBox *b : {txtImportoScadenza, txtImportoPagato, txtImportoBollo}) {
        // A lone minus sign: the caret after it, nothing selected.
        forms::Eventi &e = forms::eventi(b);
        // The capture copies the earlier handler before the assignment replaces it, so its effect
        // is kept. It may be empty, hence the test before the call.
        e.GotFocus = [b, entra = e.GotFocus] {
            if (entra)
                entra();
            if (b->Text().trimmed() == u"-"_s)
                b->setSelStart(1);
        };
    }
    // Assigning LostFocus replaces whatever handler was there, so the colour step is called here
    // by hand before the date step. Both dates may stay empty; a partly typed one is stopped again
    // on saving by Verifica_campi_obbligatori.
    for (QLineEdit *data : {txtDataPagamento, txtDataPresentazione})
        forms::eventi(data).LostFocus = [data] {
            mfc::LostFocus_Colore(*data);
            mfc::LostFocus_Data(*data);
        };
    Scadenze::ImpostaDataProposta(*txtDataDocumento, u" Digitare la Data della Fattura a cui il pagamento si riferisce"_s);
    Scadenze::ImpostaDataProposta(*txtDataScadenza, u" Digitare la Data di scadenza del Pagamento"_s);
    Scadenze::ImpostaCampoSerie(*txtSerie, u" Digitare la serie del documento"_s);
    Scadenze::ImpostaCampiBanca({txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia});
    for (QLineEdit *cifre : {txtNumeroDocumento, txtCodiceBancaP, txtCodiceAgenziaP})
        forms::eventi(cifre).KeyPress = [cifre](int &k) { mfc::KeyPress_Numeri(*cifre, k); };
    // The description depends on bank and agency together, so leaving either field looks it up
    // again.
    for (QLineEdit *bancaP : {txtCodiceBancaP, txtCodiceAgenziaP})
        forms::eventi(bancaP).LostFocus = [this, bancaP] {
            mfc::LostFocus_Campo(*bancaP);
            AggiornaDescrizioneBancaPresentazione();
        };

    forms::Eventi &cambio = forms::eventi(txtCambio);
    cambio.KeyPress = [this](int &k) { Scadenze::KeyPress_Cambio(*txtCambio, k); };
    // Whether a currency is set is worked out each time the field is left, not when the handler is
    // installed, since the currency can change in between.
    cambio.LostFocus = [this] { Scadenze::LostFocus_Cambio(*txtCambio, !txtCodValuta->text().trimmed().isEmpty()); };

    forms::Eventi &tipo = forms::eventi(cmbTipo);
    // Wrapped like the amounts above: the hint is shown first, then the type on entry is
    // remembered for cmbTipo_LostFocus to compare.
    tipo.GotFocus = [this, entra = tipo.GotFocus] {
        if (entra)
            entra();
        cmbTipo_GotFocus();
    };
    tipo.LostFocus = [this] { cmbTipo_LostFocus(); };

    forms::Eventi &recapito = forms::eventi(txtCodRec);
    recapito.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(
            u"Codice luogo dove si deve recapitare l'effetto (Premere F4 per la lista dei codici)"_s);
        mfc::GotFocus_Campo(*txtCodRec);
    };
    recapito.Validate = [this](bool &cancel) { txtCodRec_Validate(cancel); };
    // Only plain F4 opens the search; with Shift, Ctrl or Alt held the key is left alone.
    recapito.KeyDown = [this](int &k, int shift) {
        if (k == forms::vbKeyF4 && shift == 0)
            ricercaRecapito();
    };
    forms::eventi(lblRecapito).Click = [this] { ricercaRecapito(); };

    forms::eventi(txtImportoDocumento).LostFocus = [this] {
        avvisoPassivo(txtImportoDocumento, T::kPassivoTotaleDocumento);
    };
    forms::Eventi &scadenza = forms::eventi(txtImportoScadenza);
    scadenza.LostFocus = [this] { avvisoPassivo(txtImportoScadenza, T::kPassivoScadenza); };

    // currentIndexChanged also fires when the program moves the index, so both rules run while the
    // lists are filled and while a maturity is loaded, not just on user choices. They must
    // therefore cope with a half-filled form.
    connect(cmbUnificazione, &QComboBox::currentIndexChanged, this, [this] { SetStatoControlliUnificazione(); });
    connect(cmbTipoPagamento, &QComboBox::currentIndexChanged, this, [this] { SetStatoControlliPresentazione(); });
    // Choosing the type shown again applies the rule as well.
    connect(cmbTipoPagamento, &QComboBox::activated, this, [this] { SetStatoControlliPresentazione(); });
    // Ticked or unticked by the user or by program (the ledger's "Insoluta"),
    // the box applies the presentation rule.
    connect(chkInDistinta, &QCheckBox::toggled, this, [this] { SetStatoControlliPresentazione(); });
}

// Brings the form to the state of a blank maturity. The lists are filled before the presentation
// rule is applied, because that rule reads the payment code from the current entry.
void frmEffetto::Form_Load()
{
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);

    // The supplier test is passed as a function, so the archive is chosen when the code is used. A
    // plain value would freeze the type selected at load time.
    Scadenze::ImpostaCodiceCliFor(*txtCodiceCliente, [this] { return fornitore(); },
                                  [this] { txtCodiceCliente_Convalida(); });
    Scadenze::ImpostaCodiceValuta(*txtCodValuta, lblValuta, [this] { txtCodValuta_Convalida(); });

    Init_Combo();
    SetStatoControlliPresentazione();
    // With no currency the rate is 1 and cannot be edited; CaricaScadenza follows the same
    // enabling rule when a record is shown.
    txtCambio->setText(FunzioniComuni::FormattaCambio(1));
    FunzioniComuni::DisabilitaPerTipo(*txtCambio);
    shell::centra(this);
}

// The order of the entries is relied on elsewhere by number: supplier is 1 in cmbTipo, S.B.F. is 2
// in cmbTipoPresentazione, cancelled by unification is 2 in cmbUnificazione. New entries belong at
// the end unless those numbers are changed too.
void frmEffetto::Init_Combo()
{
    // Clearing first keeps a repeated load from doubling the entries. Qt moves the index to -1 on
    // clear and to 0 on the first insertion, so the connected rules already run during this
    // method.
    cmbTipo->clear();
    cmbTipo->addItems({u"Cliente"_s, u"Fornitore"_s});
    cmbTipoPagamento->clear();
    for (const char *voce : kTipiPagamento)
        cmbTipoPagamento->addItem(tEffetto(voce));
    cmbTipoPresentazione->clear();
    cmbTipoPresentazione->addItems({u"Sconto"_s, u"Incasso"_s, u"S.B.F."_s});
    cmbUnificazione->clear();
    cmbUnificazione->addItems({u"Scadenza normale"_s, u"Scadenza unificata"_s, u"Annullata da unificaz."_s});
    for (QComboBox *c : {cmbTipo, cmbTipoPagamento, cmbTipoPresentazione, cmbUnificazione})
        c->setCurrentIndex(0);
}

// Compares the visible caption, so renaming the entry in Init_Combo without changing this line
// would turn every supplier into a customer. The answer picks the archive to read, the F or C part
// of the address key and whether the sign warnings apply.
bool frmEffetto::fornitore() const { return cmbTipo->currentText() == u"Fornitore"_s; }

// --- Loading

void frmEffetto::CaricaScadenza(const Scadenza &s)
{
    // Loading must come first: Form_Load fills the lists and resets rate and selections, so run
    // later it would overwrite the values set below, and without it the lists would have no
    // entries to select.
    Load();
    // The flag is raised for the whole method and lowered by the destructor on every way out,
    // exceptions included. SetStatoControlliPresentazione reads it so as not to wipe the stored
    // payment. The destructor sets false rather than the earlier value, so nested use would lower
    // the flag too early.
    struct Caricamento {
        Caricamento() { mfc::CaricamentoInCorso = true; }
        ~Caricamento() { mfc::CaricamentoInCorso = false; }
    } caricamento;
    // This copy is the baseline for saving: it supplies the fields that have no control here, the
    // unrounded figures and the number of the row to change.
    caricata_ = s;
    // The number of decimals follows the currency of the record and is set before the amounts are
    // written into the boxes.
    mfc::ImpostaDecimaliValutaBox(*this, FunzioniComuni::DecimaliValuta(s.CodiceValuta));

    // A type other than FO or CL leaves the selection as it was.
    if (s.Tipo == u"FO"_s)
        cmbTipo->setCurrentIndex(1);
    else if (s.Tipo == u"CL"_s)
        cmbTipo->setCurrentIndex(0);
    txtNumeroProgressivo->setText(QString::number(s.NumeroProgressivo));
    txtCodiceCliente->setText(s.CodiceCliente);
    txtRagioneSociale->setText(s.RagioneSociale);
    txtIndirizzo->setText(s.Indirizzo);
    txtCap->setText(s.CAP);
    txtLocalita->setText(s.Localita);
    txtProvincia->setText(s.Provincia);
    txtCodRec->setText(s.CodiceRecap);
    txtCodiceBanca->setText(s.CodiceBanca);
    txtCodiceAgenzia->setText(s.CodiceAgenzia);
    txtDescrizioneBanca->setText(s.DescrizioneBanca);
    txtDescrizioneAgenzia->setText(s.DescrizioneAgenzia);
    // A payment code that is not in the list leaves the current entry selected, instead of moving
    // the index to -1 and showing a blank.
    if (const int voce = voceDiCodice(*cmbTipoPagamento, s.TipoEffetto); voce >= 0)
        cmbTipoPagamento->setCurrentIndex(voce);
    txtCodValuta->setText(s.CodiceValuta);
    txtCambio->setText(FunzioniComuni::FormattaCambio(s.Cambio));
    txtDescrizione->setText(s.Descrizione);
    txtContoCorrente->setText(s.ContoCorrente);
    txtNumeroDocumento->setText(QString::number(s.NumeroDocumento));
    txtSerie->setText(s.Serie);
    txtDataDocumento->setText(Scadenze::TestoData(s.DataDocumento));
    auto importoValuta = [&s](Currency c) { return FunzioniComuni::FormattaImportoValuta(c, s.CodiceValuta); };
    txtImportoDocumento->setText(importoValuta(s.ImportoDocumento));
    txtDataScadenza->setText(Scadenze::TestoData(s.DataScadenza));
    txtImportoScadenza->setText(importoValuta(s.ImportoScadenza));
    txtImportoPagato->setText(importoValuta(s.ImportoPagato));
    txtDataPagamento->setText(Scadenze::TestoData(s.DataPagamento));
    txtImportoBollo->setText(importoValuta(s.ImportoBollo));
    // Ticking this box can fire the presentation rule at once, so the issued box is filled after
    // it. For a bank payment outside a list the closing call of the rule still unticks the issued
    // box, whatever s.Emesso holds, unless the maturity is cancelled by unification.
    chkInDistinta->setChecked(s.Distinta);
    chkEffEmesso->setChecked(s.Emesso);
    chkScaSospesa->setChecked(s.Sospeso);
    chkEffInsoluto->setChecked(s.Insoluto);
    chkContabilizzato->setChecked(s.Contabilizzato);
    // Values outside the three states are clamped: -1 shows as 0 and 5 as 2. Position 2 greys the
    // controls through the connected rule.
    cmbUnificazione->setCurrentIndex(qBound(0, s.FlagUnificata, 2));
    // The inverse of kPresentazioni: empty or SB selects 2, IN selects 1, and whatever else, SC
    // included, selects 0. An empty kind thus proposes S.B.F.
    cmbTipoPresentazione->setCurrentIndex(s.TipoPresentazione.isEmpty() || s.TipoPresentazione == u"SB"_s ? 2
                                          : s.TipoPresentazione == u"IN"_s                               ? 1
                                                                                                         : 0);
    txtCodiceBancaP->setText(s.CodiceBancaPresentazione);
    txtCodiceAgenziaP->setText(s.CodiceAgenziaPresentazione);
    txtDataPresentazione->setText(Scadenze::TestoData(s.DataPresentazione));
    txtNote->setText(s.Note);

    txtDesValuta->setText(FunzioniComuni::DescrizioneValuta(s.CodiceValuta));
    if (s.CodiceValuta.trimmed().isEmpty())
        FunzioniComuni::DisabilitaPerTipo(*txtCambio);
    else
        FunzioniComuni::AbilitaPerTipo(*txtCambio);
    // Setting text from the program does not run the leave handlers, so the descriptions that
    // depend on codes have to be fetched explicitly once those codes are in place.
    AggiornaDescrizioneBancaPresentazione();
    // Needs type and counterpart code already set, since both are part of the key. The result is
    // ignored: an address code not on file gives a warning, but loading goes on.
    convalidaRecapito();
    // Qt signals a box or list only when its value changes, so a record equal to the defaults
    // would not have triggered the rule. The loading flag is still up here, which keeps the paid
    // amount and date intact.
    SetStatoControlliPresentazione();
}

// --- The two enabled-state rules

void frmEffetto::SetStatoControlliUnificazione()
{
    // Position 2 is the maturity cancelled by unification, which is greyed except for
    // cmbUnificazione itself, the delivery address, the names and the note. Leaving the list out
    // of the loop is what lets the user go back to another state.
    const bool annullata = cmbUnificazione->currentIndex() == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{
             cmbTipo, txtCodiceCliente, txtCodiceBanca, txtCodiceAgenzia, cmbTipoPagamento, txtCodValuta,
             txtDescrizione, txtContoCorrente, txtNumeroDocumento, txtSerie, txtDataDocumento, txtImportoDocumento,
             txtDataScadenza, txtImportoScadenza, txtImportoPagato, txtDataPagamento, txtImportoBollo, chkInDistinta,
             chkEffEmesso, chkScaSospesa, chkEffInsoluto, chkContabilizzato}) {
        if (annullata)
            FunzioniComuni::DisabilitaPerTipo(*w);
        else
            FunzioniComuni::AbilitaPerTipo(*w);
    }
    // Back to a state of its own, the maturity greys what an ordinary one
    // greys; its values stay as they are.
    if (!annullata)
        SetStatoControlliPresentazione(false);
}

// Three cases. Bank payment in a list: issued box and presentation frame enabled. Bank payment
// outside a list: both disabled, issued unticked, payment emptied. Other payment: list box and
// frame disabled, issued box enabled. With valori false only the enabled state changes and no
// value is touched.
void frmEffetto::SetStatoControlliPresentazione(bool valori)
{
    // A cancelled maturity has its controls greyed by the other rule; going on would enable some
    // of them again.
    if (cmbUnificazione->currentIndex() == 2)
        return;
    auto stato = [](QWidget *w, bool abilitato) {
        if (abilitato)
            FunzioniComuni::AbilitaPerTipo(*w);
        else
            FunzioniComuni::DisabilitaPerTipo(*w);
    };
    auto presentazione = [&](bool abilitata) {
        // Disabling the frame disables its children as well, so the codes and the date inside need
        // no call of their own.
        fraPresentazione->setEnabled(abilitata);
        stato(lblTipoPresentazione, abilitata);
        stato(lblBancaPresentazione, abilitata);
    };
    if (Scadenza::EffettoBancario(cmbTipoPagamento->currentText().left(2))) {
        stato(chkInDistinta, true);
        if (chkInDistinta->isChecked()) {
            stato(chkEffEmesso, true);
            presentazione(true);
        } else {
            stato(chkEffEmesso, false);
            presentazione(false);
            // Stops before the values: coming back from the cancelled state must not untick the
            // issued box or zero a payment already recorded.
            if (!valori)
                return;
            chkEffEmesso->setChecked(false);
            // A bank bill outside a presentation list is unpaid.
            if (!mfc::CaricamentoInCorso) {
                // Only a change made after loading gets here. For instance, unticking the list box
                // of a bank bill with 150 paid sets the amount to zero, in the format of its
                // currency, and empties the payment date.
                txtImportoPagato->setText(FunzioniComuni::FormattaImportoValuta(0, txtCodValuta->text()));
                txtDataPagamento->clear();
            }
        }
    } else {
        stato(chkInDistinta, false);
        stato(chkEffEmesso, true);
        presentazione(false);
    }
}

void frmEffetto::AggiornaDescrizioneBancaPresentazione()
{
    // Bank and agency together form the key, in this order.
    txtDescrizioneBancaP->setText(FunzioniComuni::TestoRecord(
        u"Banche Azienda"_s, {txtCodiceBancaP->text(), txtCodiceAgenziaP->text()}, u"Descrizione"_s));
}

// --- Leave checks

void frmEffetto::svuotaControparte()
{
    // Empties the details that come from the counterpart's record, so none of them stay beside a
    // code that has been removed.
    for (QLineEdit *e : {txtCodiceCliente, txtRagioneSociale, txtIndirizzo, txtCap, txtLocalita, txtProvincia,
                         txtCodiceBanca, txtCodiceAgenzia, txtDescrizioneBanca, txtDescrizioneAgenzia})
        e->clear();
    // RB is the third entry, so the index becomes 2. If that is a change, the connected signal
    // applies the presentation rule as well.
    cmbTipoPagamento->setCurrentIndex(voceDiCodice(*cmbTipoPagamento, u"RB"_s));
}

void frmEffetto::txtCodiceCliente_Convalida()
{
    QString codice = txtCodiceCliente->text().trimmed();
    // Codes are padded to six digits, so "42" becomes "000042", the form used as the archive key.
    // A blank code is left blank, otherwise it could not be told from a typed zero.
    if (!codice.isEmpty())
        codice = vb::Format(codice, u"000000"_s);
    txtCodiceCliente->setText(codice);
    // A typed "0" has become "000000" by now and counts as no counterpart, just like a blank, so
    // the archive is not read.
    if (codice.isEmpty() || codice == u"000000"_s) {
        svuotaControparte();
        return;
    }
    try {
        // Filled inside the inner block and used after it, so that the hourglass and the open
        // records are gone before the list changes and its signal runs the presentation rule. It
        // stays without a value when the counterpart has no payment code or that code is not on
        // file.
        std::optional<QString> tipoPagamento;
        {
            FunzioniComuni::CursoreClessidraTemporaneo clessidra;
            FunzioniComuni::RecordLetto r(fornitore() ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, {codice});
            if (!r.trovato()) {
                // The hourglass object is still alive in this block, so the pointer is put back by
                // hand before the message waits for the user.
                FunzioniComuni::CursoreNormale();
                FunzioniComuni::Avviso(tEffetto(T::kCliForNonInArchivio), forms::vbExclamation, tEffetto(T::kTitoloCliFor));
                // The code stays selected for retyping; the other counterpart fields keep what
                // they showed before.
                FunzioniComuni::SelezionaTesto(*txtCodiceCliente);
                return;
            }
            // A field without a value is read as an empty string, so it clears the control instead
            // of leaving the previous counterpart's text.
            auto testo = [&r](const QString &campoEffetto) { return r.valore(campoEffetto, QString()).toString(); };
            txtRagioneSociale->setText(testo(u"Ragione Sociale"_s));
            txtIndirizzo->setText(testo(u"Indirizzo"_s));
            txtCap->setText(testo(u"CAP"_s));
            txtLocalita->setText(testo(u"Località"_s));
            txtProvincia->setText(testo(u"Provincia"_s));
            Scadenze::RiempiBanca({txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia}, r);
            txtContoCorrente->setText(testo(u"Numero C/C"_s));
            const vb::Variant pagamento = r.valore(u"Codice Pagamento"_s);
            if (!pagamento.isNullOrEmpty()) {
                FunzioniComuni::RecordLetto p(u"Pagamenti"_s, {pagamento.toString().trimmed()});
                if (p.trovato())
                    tipoPagamento = p.valore(u"Tipo Pagamento"_s, QString()).toString();
            }
        }
        // With no type found, or one missing from the list, the payment already selected stays.
        if (tipoPagamento)
            if (const int voce = voceDiCodice(*cmbTipoPagamento, *tipoPagamento); voce >= 0)
                cmbTipoPagamento->setCurrentIndex(voce);
    } catch (const dao::DaoError &e) {
        // A database error is reported and not passed on. The fields filled before it keep their
        // new values.
        FunzioniComuni::ErroreNonGestito(tEffetto(T::kErroreCliForEffetto) + u"\n"_s + tEffetto(T::kCodiceErroreUguale), e.Number(),
                                   forms::vbExclamation, Caption());
    }
}

void frmEffetto::cmbTipo_GotFocus() { tipoEntrando_ = cmbTipo->currentText(); }

void frmEffetto::cmbTipo_LostFocus()
{
    // Passing through the list without changing it must not wipe the counterpart.
    if (cmbTipo->currentText() == tipoEntrando_)
        return;
    // Updated at once, so a second leave without a new entry does not count as another change.
    tipoEntrando_ = cmbTipo->currentText();
    // Customers and suppliers are in separate archives, so the same code would mean someone else.
    // Emptying it sends the validation down its blank path, which clears the dependent fields
    // without a read.
    txtCodiceCliente->clear();
    txtCodiceCliente_Convalida();
}

// True when the code is blank or found, false after a warning when it is not on file. Callers
// decide what false means: the leave check keeps the focus, while loading and searching ignore it.
bool frmEffetto::convalidaRecapito()
{
    const QString testo = txtCodRec->text().trimmed();
    if (testo.isEmpty()) {
        txtCodRec->clear();
        txtDesRec->clear();
        return true;
    }
    // Padded to two digits, so "3" becomes "03"; the key below is read back from the control and
    // must have this form.
    txtCodRec->setText(vb::Format(testo, u"00"_s));
    // The address key has three parts: F or C, the counterpart code and the address code. The same
    // "03" under another counterpart is a different address.
    FunzioniComuni::RecordLetto r(u"Destinazioni"_s, {fornitore() ? u"F"_s : u"C"_s,
                                                     txtCodiceCliente->text().trimmed(), txtCodRec->text()});
    if (!r.trovato()) {
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(tEffetto(T::kCodiceNonInArchivio), forms::vbExclamation, Caption());
        return false;
    }
    txtDesRec->setText(r.valore(u"Descrizione destinazione"_s, QString()).toString());
    return true;
}

void frmEffetto::ricercaRecapito()
{
    // Type and counterpart are read before the list opens and captured by value, so the search
    // works on the ones shown when it was asked for.
    const QString tipo = fornitore() ? u"F"_s : u"C"_s;
    const QString cliente = txtCodiceCliente->text().trimmed();
    try {
        if (!mfc::RicercaCampo(*txtCodRec, [tipo, cliente](clsRicerca &s, const QString &, const QString &db) {
                return s.F4Sedi(cliente, db, tipo);
            }))
            return;                       // the list closed: the address code as it was
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(tEffetto(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
        return;
    }
    // The list supplies only the code; this call fetches its description.
    convalidaRecapito();
    FunzioniComuni::SelezionaTesto(*txtCodRec);
}

void frmEffetto::txtCodRec_Validate(bool &cancel)
{
    // The search list can take the focus from the field, which would start this check again while
    // the search is still going on.
    if (mfc::RicercaInCorso)
        return;
    mfc::LostFocus_Campo(*txtCodRec);
    // Text with anything but digits cannot be a code, so it opens the search. The focus stays on
    // the field even after a choice, and the chosen code is checked when the user leaves it again.
    if (mfc::ContieneNonCifre(txtCodRec->text())) {
        ricercaRecapito();
        cancel = true;
        return;
    }
    // A code not on file holds the focus; a blank one lets it go.
    cancel = !convalidaRecapito();
}

void frmEffetto::txtCodValuta_Convalida()
{
    Scadenze::ConvalidaValuta(*this, {txtCodValuta, txtDesValuta, txtCambio, tEffetto(T::kValutaNonInArchivio),
                                      Caption() + tEffetto(T::kSuffissoValuta)});
}

// Only a warning: the amount is neither changed nor refused. A supplier with 100 gets the message,
// one with -100 or 0 does not, and a customer never does.
void frmEffetto::avvisoPassivo(ValutaBox *importoEffetto, const char *testo)
{
    if (fornitore() && mfc::ConvertiNumero(importoEffetto->Text()) > 0)
        FunzioniComuni::Avviso(tEffetto(testo), forms::vbExclamation, Caption());
}

// --- Checks and save

bool frmEffetto::Verifica_campi_obbligatori()
{
    // The values are copied into a plain structure so that VerificaEffetto can judge them without
    // the window. For dates only their validity is passed, not the date itself.
    Scadenze::CampiEffetto c;
    c.codiceCliente = txtCodiceCliente->text();
    c.ragioneSociale = txtRagioneSociale->text();
    c.numeroDocumento = txtNumeroDocumento->text();
    c.dataDocumento = Scadenze::DataCampo(*txtDataDocumento).isValid();
    c.importoDocumento = txtImportoDocumento->Text();
    c.dataScadenza = Scadenze::DataCampo(*txtDataScadenza).isValid();
    c.importoScadenza = txtImportoScadenza->Text();
    c.importoPagato = txtImportoPagato->Text();
    c.tipoEffetto = cmbTipoPagamento->currentText().left(2);
    const std::optional<Scadenze::ControlloFallito> fallito = Scadenze::VerificaEffetto(c);
    if (fallito) {
        FunzioniComuni::Avviso(fallito->messaggio, forms::vbExclamation, Caption());
        // The check names the control by its object name; the pointer is tested because the lookup
        // may find none.
        if (QWidget *w = Controllo(fallito->controllo))
            FunzioniComuni::SelezionaTesto(*w);
        return false;
    }
    // The dates that may stay empty: a part of one typed is no date.
    for (QLineEdit *data : {txtDataPagamento, txtDataPresentazione})
        if (data->isEnabled() && FunzioniComuni::DataNonValida(*data)) {
            // Disabled dates have been passed over: with the presentation frame off its date
            // counts as disabled too, so a leftover there cannot block saving in a field the user
            // cannot reach.
            FunzioniComuni::Avviso(QString::fromLatin1(FunzioniComuni::Testi::kDataNonValida), forms::vbExclamation, Caption());
            FunzioniComuni::SelezionaTesto(*data);
            return false;
        }
    return true;
}

Scadenza frmEffetto::scadenzaDaControlli() const
{
    // Starting from the loaded record carries over the fields that have no control in this window.
    // A new maturity starts from an empty one.
    Scadenza s;
    if (caricata_)
        s = *caricata_;
    // A figure of the loaded maturity left as shown keeps what is stored, whatever the decimals shown.
    const auto numero = [this](const QString &testo, const vb::Variant &caricato) {
        // The second argument is the stored figure to keep when the text is unchanged. A new
        // maturity has none, so its text is simply converted.
        return caricata_ ? FunzioniComuni::NumeroDaScrivere(testo, caricato).toDouble() : mfc::ConvertiNumero(testo);
    };
    // "Cliente" gives CL and "Fornitore" gives FO, the two codes CaricaScadenza looks for.
    s.Tipo = cmbTipo->currentText().left(2).toUpper();
    s.CodiceCliente = txtCodiceCliente->text();
    s.RagioneSociale = txtRagioneSociale->text();
    s.Indirizzo = txtIndirizzo->text();
    s.CAP = txtCap->text();
    s.Localita = txtLocalita->text();
    s.Provincia = txtProvincia->text();
    s.CodiceRecap = txtCodRec->text();
    s.CodiceBanca = txtCodiceBanca->text();
    s.CodiceAgenzia = txtCodiceAgenzia->text();
    s.DescrizioneBanca = txtDescrizioneBanca->text();
    s.DescrizioneAgenzia = txtDescrizioneAgenzia->text();
    // Emptied on each save, even if the loaded maturity had a value; no control here shows it.
    s.NostraBanca.clear();
    s.TipoEffetto = cmbTipoPagamento->currentText().left(2);
    s.CodiceValuta = txtCodValuta->text();
    // The argument is evaluated before the assignment, so s.Cambio still holds the loaded rate
    // when it is passed. The amounts below depend on the same order, and assigning one of them
    // earlier would lose the stored figure.
    s.Cambio = numero(txtCambio->text(), s.Cambio);
    s.Descrizione = txtDescrizione->text();
    s.ContoCorrente = txtContoCorrente->text();
    s.NumeroDocumento = long(mfc::ConvertiNumero(txtNumeroDocumento->text()));
    s.Serie = txtSerie->text();
    s.DataDocumento = Scadenze::DataCampo(*txtDataDocumento);
    s.ImportoDocumento = Currency(numero(txtImportoDocumento->Text(), s.ImportoDocumento));
    s.DataScadenza = Scadenze::DataCampo(*txtDataScadenza);
    s.ImportoScadenza = Currency(numero(txtImportoScadenza->Text(), s.ImportoScadenza));
    s.ImportoPagato = Currency(numero(txtImportoPagato->Text(), s.ImportoPagato));
    s.DataPagamento = Scadenze::DataCampo(*txtDataPagamento);
    s.ImportoBollo = Currency(numero(txtImportoBollo->Text(), s.ImportoBollo));
    s.Emesso = chkEffEmesso->isChecked();
    s.Sospeso = chkScaSospesa->isChecked();
    s.Insoluto = chkEffInsoluto->isChecked();
    s.Contabilizzato = chkContabilizzato->isChecked();
    s.FlagUnificata = cmbUnificazione->currentIndex();
    s.Distinta = chkInDistinta->isChecked();
    if (s.Distinta) {
        // The index is clamped to 0..2, so a list with nothing selected (-1) reads as SC instead
        // of reading outside the array.
        s.TipoPresentazione = QString::fromLatin1(kPresentazioni[qBound(0, cmbTipoPresentazione->currentIndex(), 2)]);
        s.CodiceBancaPresentazione = txtCodiceBancaP->text();
        s.CodiceAgenziaPresentazione = txtCodiceAgenziaP->text();
        s.DataPresentazione = Scadenze::DataCampo(*txtDataPresentazione);
    } else {
        // The frame is only greyed when the box is unticked and may still show an old bank and
        // date, so they are dropped here; otherwise they would be stored with a maturity that is
        // in no list.
        s.TipoPresentazione.clear();
        s.CodiceBancaPresentazione.clear();
        s.CodiceAgenziaPresentazione.clear();
        s.DataPresentazione = QDate();
    }
    s.Note = txtNote->text();
    return s;
}

// Returns true only once the row is stored. The order matters: checks, then the default rate, then
// reading the controls, then storing, and only after that the window's own state and the parent's
// totals.
bool frmEffetto::SalvaScadenza()
{
    if (!Verifica_campi_obbligatori())
        return false;
    // A blank or zero rate becomes 1. It is written into the control before scadenzaDaControlli
    // reads it, so what is shown and what is stored agree.
    if (mfc::ConvertiNumero(txtCambio->text()) == 0)
        txtCambio->setText(FunzioniComuni::FormattaCambio(1));
    // Not const: its progressive number is read back after the save and shown, which for a new
    // maturity is the first time it appears.
    Scadenza riga = scadenzaDaControlli();
    // Only the row that was loaded is changed, under its own number.
    std::optional<long> numero;
    // Example: loaded as 57 and still showing 57, the save gets 57 and changes that row. With
    // nothing loaded the optional stays empty, which means a new row.
    if (caricata_ && long(mfc::ConvertiNumero(txtNumeroProgressivo->text())) == caricata_->NumeroProgressivo)
        numero = caricata_->NumeroProgressivo;
    // Declared outside the block so that it outlives the hourglass, whose object ends before any
    // outcome is reported to the user.
    Scadenze::EsitoSalvataggio esito;
    {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        try {
            // When Salvataggio is set it takes the place of the normal save and receives only the
            // row, not the number. Both give back the same kind of outcome, so the rest of the
            // method does not differ.
            esito = Salvataggio ? Salvataggio(riga) : Scadenze::SalvaEffetto(riga, numero);
        } catch (const dao::DaoError &e) {
            // Returning here leaves caricata_ and the parent untouched, so the user can try again
            // from the same baseline.
            FunzioniComuni::ErroreNonGestito(tEffetto(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbCritical, Caption());
            return false;
        }
    }
    if (esito.rifiuto) {
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(esito.rifiuto->messaggio, forms::vbExclamation, esito.rifiuto->titolo);
        // A refusal no field can mend names none, and the focus stays.
        if (QWidget *w = esito.rifiuto->controllo.isEmpty() ? nullptr : Controllo(esito.rifiuto->controllo))
            FunzioniComuni::SelezionaTesto(*w);
        return false;
    }
    // The saved row becomes the new baseline. With the number set just below, a second save from
    // the same window changes this row instead of adding another.
    caricata_ = riga;
    txtNumeroProgressivo->setText(QString::number(riga.NumeroProgressivo));
    if (esito.effettiEliminati > 0)
        FunzioniComuni::Avviso(FunzioniComuni::TestoEffettiEliminati(esito.effettiEliminati), forms::vbExclamation,
                         Caption());
    // The window can also work without a parent list, in which case there are no totals to keep.
    if (Form_PadreEffetto) {
        // The old figures come off before the new ones go on: a maturity changed from 100 to 120
        // counts as -100 and +120, a net 20. A new one has no previous state, so it is only added.
        if (esito.precedente)
            Form_PadreEffetto->AggiornaTotali(u"-"_s, *esito.precedente);
        Form_PadreEffetto->InserisciRigo(riga);
        Form_PadreEffetto->AggiornaTotali(u"+"_s, riga);
    }
    return true;
}

void frmEffetto::EliminaEffettiDaEmettere(long numeroProgressivo)
{
    // The current pointer is remembered because the caller may have an hourglass on; the message
    // needs the normal one, and the caller's shape is put back at the end.
    const int puntatore = forms::mousePointer();
    FunzioniComuni::CursoreNormale();
    const long eliminati = FunzioniComuni::CancellaEffettiDaEmettere(numeroProgressivo);
    // Nothing is said when no row was deleted.
    if (eliminati > 0)
        FunzioniComuni::Avviso(FunzioniComuni::TestoEffettiEliminati(eliminati), forms::vbExclamation, Caption());
    forms::setMousePointer(puntatore);
}

void frmEffetto::cmdOk_Click()
{
    // On a refused or failed save the window stays open with everything typed still in it.
    if (!SalvaScadenza())
        return;
    // The caller reads -1 as saved and 0 as cancelled. It is set before Unload so that the value
    // is already there when the window closes.
    VariabiliGlobali::EsitoEffetto = -1;
    Unload();
}

void frmEffetto::cmdAnnulla_Click()
{
    // Nothing is written to the archive or the parent list; the edits are dropped with the window.
    VariabiliGlobali::EsitoEffetto = 0;
    Unload();
}
