/*
 * Edits the periodic contracts, each keyed by contract code and customer code together, on top of
 * FinestraRegistro, which gets its fields from campiContrattiPeriodici(). The constructor adds
 * what the field list does not give: the option groups, the code lookups and the invoicing button.
 * convalidaCliente brings the customer code to its stored form and reads the name, while
 * verificaChiave refuses a zero code. After a load or a clear, the hooks bring the dependent boxes
 * into line and reset modificato_. Invoicing runs a dialog first and opens the sales document only
 * if the dialog leaves a positive result in VariabiliGlobali.
 */
#include "frmContrattiPeriodici.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ElencoContratti.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "VariabiliGlobali.h"
#include "clsRicerca.h"
#include "forms.h"
#include "vb.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
using namespace registries;
using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// Serves both as the format mask for a customer code and as the padded zero that convalidaCliente
// turns back into an empty code.
const QString kCodiceVuoto = u"000000"_s;
// Each name is given to the fields as their frame and, for some, used again to find that frame, so
// both uses must share the constant.
const QString kImporti = u"fraImporti"_s, kValidita = u"fraValidita"_s, kNote = u"fraNote"_s;

// The order of the rows counts beyond the layout: the constructor takes hints by position, from
// campi[0] for the contract code and campi[11] for the VAT code. The rate type and the periodicity
// are hidden boxes that hold the value, while the option groups built in the constructor are what
// the user sees.
QVector<Campo> campiContrattiPeriodici()
{
    using T = TipoCampo;
    // The key, then "Data di stipula" (the gate), then the rest in the order they are written.
    return {
        {.controllo = "txtCodiceContratto", .campo = "Codice contratto", .tipo = T::Maiuscolo, .lunghezza = 10,
         .etichetta = "Codice contratto",
         .suggerimento = " CAMPO OBBL. - Digitare il Codice del contratto da inserire o da visualizzare. (F4 = Lista) (F5 = Esegue programma)",
         .obbligatorio = "Il codice contratto e' un campo obbligatorio.", .chiave = true},
        {.controllo = "txtCodiceCliente", .campo = "Codice Cliente", .tipo = T::TestoRifilato, .lunghezza = 6,
         .etichetta = "Codice cliente", .obbligatorio = "Il codice e' un campo obbligatorio.", .chiave = true},
        {.controllo = "txtDataContratto", .campo = "Data contratto", .tipo = T::Data, .etichetta = "Data di stipula",
         .suggerimento = " Digitare la data di contratto", .obbligatorio = "La data contratto e' un campo obbligatorio."},
        {.controllo = "txtRagioneSociale", .campo = "Ragione Sociale", .lunghezza = 40},
        {.controllo = "txtDataAttivazione", .campo = "Data attivazione", .tipo = T::Data, .etichetta = "Data di attivazione",
         .suggerimento = " Indicare la data di inizio erogazione servizio o di attivazione del contratto.",
         .obbligatorio = "La data attivazione del contratto e' un campo obbligatorio."},
        {.controllo = "txtUltimaFatturazione", .campo = "Data ultima fatturazione", .tipo = T::Data, .etichetta = "Data ult. fattur.",
         .suggerimento = "Data ultima fatturazione del contratto/servizio, campo verificato per evitare la fatturazione di un periodo già fatturato."},
        {.controllo = "txtDescrizioneContratto", .campo = "Descrizione contratto", .lunghezza = 255, .etichetta = "Descr. contratto",
         .suggerimento = " CAMPO OBBL. - Digitare la descrizione del contratto periodico",
         .obbligatorio = "La descrizione contratto e' un campo obbligatorio."},
        {.controllo = "txtUnitaMisura", .campo = "Unita Misura", .lunghezza = 2, .etichetta = "UM",
         .suggerimento = "Indicare l'unità di misura da stampare sul documento fiscale emesso.", .predefinito = "NR",
         .cornice = kImporti},
        {.controllo = "txtQuantita", .campo = "Quantità", .tipo = T::Numero, .etichetta = "Quantità",
         .suggerimento = " Digitare la quantità da proporre sul documento fiscale emesso.", .cornice = kImporti},
        {.controllo = "txtPrezzoUnitario", .campo = "Prezzo Unitario", .tipo = T::Numero, .etichetta = "Prezzo unit.",
         .suggerimento = "Digitare il prezzo unitario del contratto espresso in valuta di conto.", .cornice = kImporti},
        {.controllo = "txtTipoRate", .campo = "Tipo rate", .tipo = T::Numero, .predefinito = "0", .crea = SpecchioNascosto},
        {.controllo = "txtCodiceIva", .campo = "Codice Iva", .tipo = T::TestoRifilato, .lunghezza = 3, .etichetta = "CIVA",
         .suggerimento = " Codice IVA (F4 = Lista) (F5 = Esegue programma)", .obbligatorio = "Il codice iva e' un campo obbligatorio.",
         .cornice = kImporti},
        {.controllo = "txtDaData", .campo = "Data inizio validità", .tipo = T::Data, .etichetta = "Da data",
         .suggerimento = " Indicare la data di inizio validità del contratto.", .cornice = kValidita},
        {.controllo = "txtAData", .campo = "Data fine validità", .tipo = T::Data, .etichetta = "A data",
         .suggerimento = " Indicare la data di fine validità del contratto.", .cornice = kValidita},
        {.controllo = "txtScadenza", .campo = "Scadenza contratto", .tipo = T::Numero, .predefinito = "2", .crea = SpecchioNascosto},
        {.controllo = "chkRiferimenti", .campo = "Riferimenti in fattura", .tipo = T::Flag01, .etichetta = "Stampa rifer. in fattura",
         .suggerimento = "Indicare se sulle fatture generate devono comparire gli estremi del contratto (riferimenti).", .predefinito = "1",
         .cornice = kNote},
        {.controllo = "chkDisdetto", .campo = "Disdetto", .tipo = T::Flag01, .etichetta = "Disdetto in data",
         .suggerimento = "Indicare se il contratto è disdetto.", .cornice = kNote},
        {.controllo = "txtDataDisdetta", .campo = "Data disdetta", .tipo = T::Data,
         .suggerimento = " Indicare l'eventuale data di disdetta del contratto.", .cornice = kNote, .accanto = true},
        {.controllo = "txtNote", .campo = "Note", .lunghezza = 255, .etichetta = "Note", .suggerimento = " Indicare eventuali note aggiuntive",
         .cornice = kNote},
    };
}

// The value of an option is its position in the list. The third periodicity caption becomes
// optScadenza(2) with value "2", which stands for "Mensile", so reordering the captions would
// change the meaning of records already stored.
QVector<Opzione> opzioni(const char *nome, const QStringList &captions)
{
    QVector<Opzione> o;
    for (int i = 0; i < captions.size(); ++i)
        o << Opzione{QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i), captions[i], QString::number(i)};
    return o;
}

} // namespace

frmContrattiPeriodici::frmContrattiPeriodici()
    : FinestraRegistro({.nome = "frmContrattiPeriodici", .caption = "Contratti periodici", .programma = " Contratti periodici",
                        .tabella = "Contratti periodici", .campi = campiContrattiPeriodici(),
                        .ricerca = mfc::Metodo(&clsRicerca::F4ContrattiPeriodici), .voceMenuChiave = "mnuContrattiPeriodici",
                        .testi = {.erroreCaricamento = "Errore non gestito, codice: ",
                                  .erroreRipristino = QString(fc::Testi::kErroreNonGestitoCodice)}})
{
    // The names are those of campiContrattiPeriodici(); one that does not match gives null, and
    // most of these pointers are used without a test.
    const auto testo = [this](const char *n) { return findChild<QLineEdit *>(QLatin1String(n)); };
    txtCodiceContratto = testo("txtCodiceContratto");
    txtCodiceCliente = testo("txtCodiceCliente");
    txtRagioneSociale = testo("txtRagioneSociale");
    txtDataContratto = testo("txtDataContratto");
    txtDataAttivazione = testo("txtDataAttivazione");
    txtUltimaFatturazione = testo("txtUltimaFatturazione");
    txtDescrizioneContratto = testo("txtDescrizioneContratto");
    txtUnitaMisura = testo("txtUnitaMisura");
    txtQuantita = testo("txtQuantita");
    txtPrezzoUnitario = testo("txtPrezzoUnitario");
    txtCodiceIva = testo("txtCodiceIva");
    txtDaData = testo("txtDaData");
    txtAData = testo("txtAData");
    txtDataDisdetta = testo("txtDataDisdetta");
    txtNote = testo("txtNote");
    chkRiferimenti = findChild<QCheckBox *>(u"chkRiferimenti"_s);
    chkDisdetto = findChild<QCheckBox *>(u"chkDisdetto"_s);
    // The name is not typed here: convalidaCliente fills it from the customer code.
    txtRagioneSociale->setEnabled(false);
    if (auto *f = findChild<QGroupBox *>(kImporti))
        f->setTitle(u"Importi contratto"_s);
    if (auto *f = findChild<QGroupBox *>(kValidita))
        f->setTitle(u"Validità contratto"_s);

    // The option frames over their hidden boxes; a click marks the record.
    const auto click = [this] { modificato_ = true; };
    // The group is handed the hidden txtTipoRate, the box bound to the "Tipo rate" column: "0" is
    // in advance, "1" in arrears.
    tipoRate_ = std::make_unique<GruppoOpzioni>(sfondo(), u"fraTipoRate"_s, u"Tipo di rate contratto"_s,
                                                opzioni("optTipoRate", {u"Anticipate"_s, u"Posticipate"_s}),
                                                testo("txtTipoRate"), nullptr, click);
    scadenza_ = std::make_unique<GruppoOpzioni>(
        sfondo(), u"fraScadenza"_s, u"Periodicità contratto"_s,
        opzioni("optScadenza", {u"Settimanale"_s, u"Quindicinale"_s, u"Mensile"_s, u"Bimestrale"_s, u"Trimestrale"_s,
                                u"Quadrimestrale"_s, u"Semestrale"_s, u"Annuale"_s}),
        testo("txtScadenza"), nullptr, click);
    // The rate type and the periodicity after the amounts, before the validity.
    aggiungiDopo(tipoRate_->Cornice(), kImporti);
    // Must follow the call above, because it is placed after the rate-type frame and takes that
    // frame's name as its anchor.
    aggiungiDopo(scadenza_->Cornice(), tipoRate_->Cornice()->objectName());
    for (int i = 0; i < 2; ++i) {
        // Buttons are asked for by option value, so the bounds of this loop and the next must
        // match the number of captions given above.
        optTipoRate[i] = tipoRate_->Pulsante(QString::number(i));
        forms::eventi(optTipoRate[i]).GotFocus = [i] {
            fc::MessaggioStato(i == 0 ? u"Rate del contratto anticipate"_s : u"Rate del contratto posticipate"_s);
        };
    }
    for (int i = 0; i < 8; ++i) {
        optScadenza[i] = scadenza_->Pulsante(QString::number(i));
        forms::eventi(optScadenza[i]).GotFocus = [] { fc::MessaggioStato(u"Indicare la periodicità del contratto"_s); };
    }

    cmdFattureDaContratti = pulsante("cmdFattureDaContratti", u"&Fatture"_s, u"Fatturazione dei contratti periodici"_s,
                                     [this] { cmdFattureDaContratti_Click(); });
    cmdFattureDaContratti->setProperty("CausesValidation", false);
    // Without this, a second press could start another run of cmdFattureDaContratti_Click.
    forms::ComandoUnaVolta(cmdFattureDaContratti);   // one invoicing per press

    // The contract code: its lookup answers contract and customer together.
    mfc::CampoCodice contratto;
    contratto.campo = txtCodiceContratto;
    contratto.etichetta = lblCod;
    contratto.ricerca = Definizione().ricerca;
    contratto.voceMenu = Definizione().voceMenuChiave;
    contratto.suggerimento = Definizione().campi[0].suggerimento;
    contratto.chiave = true;
    contratto.nuovoServer = true;
    // The answer is one fixed-width text: ten characters of contract code, then six of customer
    // code. "AB12      000045" gives "AB12" and "000045". An empty answer leaves both boxes as
    // they are, but the focus still moves on to the contract date.
    contratto.risposta = [this](const QString &r) {
        if (!r.isEmpty()) {
            txtCodiceContratto->setText(r.left(10).trimmed());
            txtCodiceCliente->setText(r.mid(10, 6).trimmed());
            // No warning is wanted here, since the warning path moves the focus and the next step
            // sends it to the contract date.
            convalidaCliente(false);
        }
        txtDataContratto->setFocus(Qt::OtherFocusReason);
    };
    mfc::ImpostaCampoCodice(contratto);
    // Assigned after ImpostaCampoCodice, so that these handlers are the ones that remain. The
    // argument 0 is the position of the contract code in the key; the customer code uses 1.
    forms::Eventi &ec = forms::eventi(txtCodiceContratto);
    ec.GotFocus = [this] { campoChiave_GotFocus(0); };
    ec.LostFocus = [this] {
        // Upper case comes first, so that LostFocus_Campo works on the final text.
        txtCodiceContratto->setText(txtCodiceContratto->text().toUpper());
        mfc::LostFocus_Campo(*txtCodiceContratto);
    };

    // The customer: digits only, else its list; "000000" form, the name read.
    mfc::CampoCodice cliente;
    cliente.campo = txtCodiceCliente;
    // The "C" restricts the list in the same way as the checks in convalidaCliente, which pass the
    // same letter.
    cliente.ricerca = [](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, u"C"_s); };
    cliente.suggerimento = u" Digitare il codice del cliente. (F4 = Lista)"_s;
    cliente.numerico = true;
    cliente.convalida = [this] { convalidaCliente(); };
    mfc::ImpostaCampoCodice(cliente);
    forms::eventi(txtCodiceCliente).GotFocus = [this] { campoChiave_GotFocus(1); };
    // The form's tag is shared state: convalidaCliente looks in it for "LOCK VALIDATION" and
    // chkDisdetto_Click for "DATI". Changing the customer code empties it, so a lock set for the
    // earlier code no longer holds.
    forms::eventi(txtCodiceCliente).Change = [this] { setTag(QString()); };

    // The VAT code: its list (F4), its window (F5), the check on leaving.
    mfc::CampoCodice iva;
    iva.campo = txtCodiceIva;
    iva.ricerca = mfc::Metodo(&clsRicerca::F4CodIva);
    iva.voceMenu = u"mnuCodiciIva"_s;
    // Row 11, counted from 0, is txtCodiceIva. A field inserted before it in
    // campiContrattiPeriodici() shifts the row, and this number must follow.
    iva.suggerimento = Definizione().campi[11].suggerimento;
    iva.numerico = true;
    iva.convalida = [this] { txtCodiceIva_LostFocus(); };
    mfc::ImpostaCampoCodice(iva);

    // Entering the activation date empty proposes the contract date.
    forms::Eventi &attivazione = forms::eventi(txtDataAttivazione);
    // The date is proposed before the earlier handler runs, so that handler already finds the text
    // in the box. An activation date already entered is kept.
    attivazione.GotFocus = [this, prima = attivazione.GotFocus] {
        if (fc::ControlloVuoto(*txtDataAttivazione) && !fc::ControlloVuoto(*txtDataContratto))
            txtDataAttivazione->setText(txtDataContratto->text());
        if (prima)
            prima();
    };
    // toggled is also emitted when code changes the box, so loading or clearing a record can run
    // chkDisdetto_Click too.
    connect(chkDisdetto, &QCheckBox::toggled, this, [this] { chkDisdetto_Click(); });
    forms::eventi(chkRiferimenti).GotFocus = [] {
        fc::MessaggioStato(u"Indicare se sulle fatture generate devono comparire gli estremi del contratto (riferimenti)."_s);
    };
    catenaComeDisposta();
    // Stays last because it uses the boxes and both option groups created above. Called from a
    // constructor, it runs this class's own version.
    dopoAzzeramento();
}

void frmContrattiPeriodici::Form_Load()
{
    FinestraRegistro::Form_Load();
    Azzera_Campi();
    // listato() hands the base no listing, yet the button does work through cmdStampa_Click, so it
    // is shown explicitly.
    cmdStampa->setVisible(true);
    // Filling in the new-contract values is not an edit, so the flag is reset after Azzera_Campi.
    modificato_ = false;
}

void frmContrattiPeriodici::modalitaChiave()
{
    FinestraRegistro::modalitaChiave();
    // Invoicing is offered while a key is being chosen, and only if the sales document window can
    // be opened; dopoCaricamento switches the button off again once a contract is loaded.
    cmdFattureDaContratti->setEnabled(forms::FinestraDisponibile(u"frmDocumentiVendita"_s));
}

// Tests the customer half of the key only: "000000" converts to 0 and is refused with a beep.
bool frmContrattiPeriodici::verificaChiave()
{
    if (mfc::ConvertiNumero(txtCodiceCliente->text().trimmed()) != 0)
        return true;
    forms::Beep();
    return false;
}

// Names the box that caused the refusal: the contract code when the key is empty, otherwise the
// customer code, which is what verificaChiave tests.
QLineEdit *frmContrattiPeriodici::chiaveRifiutata() const { return chiaveVuota() ? txtCodiceContratto : txtCodiceCliente; }

void frmContrattiPeriodici::mostraChiave(const Chiave &chiave)
{
    FinestraRegistro::mostraChiave(chiave);
    // Runs after the base has shown the key, to add the customer's name. It stays silent because
    // the user has not just typed this code.
    convalidaCliente(false);
}

// Returns true only when the customer exists. "45" becomes "000045", while "0" becomes "000000"
// and then an empty code, which counts as not found. With avvisa false the box is still rewritten
// and the name refreshed, but no message appears and the focus stays where it is.
bool frmContrattiPeriodici::convalidaCliente(bool avvisa)
{
    QString c = txtCodiceCliente->text().trimmed();
    if (!c.isEmpty())
        c = vb::Format(qint64(mfc::ConvertiNumero(c)), kCodiceVuoto);
    if (c == kCodiceVuoto)
        c.clear();
    // A code already in its padded form is left alone. A real change runs the Change handler,
    // which empties the tag tested further down.
    if (c != txtCodiceCliente->text())
        txtCodiceCliente->setText(c);
    // Cleared before the search, so that a code not found never keeps the previous customer's name
    // beside it.
    txtRagioneSociale->clear();
    if (!c.isEmpty() && fc::EsisteCliFor(c, u"C"_s)) {
        txtRagioneSociale->setText(fc::RagioneSociale(c, u"C"_s));
        return true;
    }
    if (!avvisa)
        return false;
    // With the mouse on the contract code the user is going back there.
    if (Tag() == QLatin1String("LOCK VALIDATION")) {
        // Enabling must come before setFocus, because Qt does not give the keyboard focus to a
        // disabled widget. The same holds for the customer box below.
        txtCodiceContratto->setEnabled(true);
        txtCodiceContratto->setFocus(Qt::OtherFocusReason);
        return false;
    }
    fc::Avviso(u"Codice cliente inesistente"_s, forms::vbExclamation, Caption());
    txtCodiceCliente->setEnabled(true);
    txtCodiceCliente->setFocus(Qt::OtherFocusReason);
    return false;
}

// Checks the VAT code on leaving the box, after padding it: "4" becomes "004". Nothing is checked
// while a lookup is running, when the focus leaves for the list and not because entry is over, nor
// when the box is blank.
void frmContrattiPeriodici::txtCodiceIva_LostFocus()
{
    if (mfc::RicercaInCorso || txtCodiceIva->text().trimmed().isEmpty())
        return;
    QString codice = vb::Format(qint64(mfc::ConvertiNumero(txtCodiceIva->text().trimmed())), u"000"_s);
    if (txtCodiceIva->text() != codice)
        txtCodiceIva->setText(codice);
    try {
        if (fc::EsisteCodiceIva(codice))
            return;
    } catch (const dao::DaoError &e) {
        // A failed read says nothing about whether the code exists, so the error is reported and
        // the user may move on without being sent back.
        fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
        return;
    }
    fc::Avviso(u"Codice iva inesistente."_s, forms::vbExclamation, Caption() + u" - Codice iva"_s);
    txtCodiceIva->setFocus(Qt::OtherFocusReason);
    // The whole code is selected, so the next key typed replaces it.
    txtCodiceIva->selectAll();
}

// A cancellation date makes sense only with the box ticked, so unticking discards it. The date can
// be typed only while the form's tag is "DATI".
void frmContrattiPeriodici::chkDisdetto_Click()
{
    const bool disdetto = chkDisdetto->isChecked();
    if (!disdetto)
        txtDataDisdetta->clear();
    txtDataDisdetta->setEnabled(disdetto && Tag() == QLatin1String("DATI"));
}

void frmContrattiPeriodici::leggiRecord(dao::Recordset &rs)
{
    // Quantity and price with the company's decimals, as the boxes show them.
    const auto decimali = [&rs](const QString &campo, int n) {
        // A null column leaves the box empty, which keeps a missing quantity or price distinct
        // from a zero.
        const vb::Variant v = rs(campo).Value();
        return v.isNull() ? QString() : fc::FormattaDecimali(v.toDouble(), n);
    };
    txtQuantita->setText(decimali(u"Quantità"_s, fc::Contesto().DecimaliQuantita));
    txtPrezzoUnitario->setText(decimali(u"Prezzo Unitario"_s, fc::Contesto().DecimaliPrezzi));
}

void frmContrattiPeriodici::dopoCaricamento()
{
    // Replaces the name loaded with the contract by the one now held for the customer; if the
    // customer no longer exists, the box is left empty.
    convalidaCliente(false);
    txtRagioneSociale->setEnabled(false);
    // Set directly because toggled is not emitted when the loaded state equals the one already
    // shown, so chkDisdetto_Click may not have run.
    txtDataDisdetta->setEnabled(chkDisdetto->isChecked());
    cmdFattureDaContratti->setEnabled(false);
    modificato_ = false;
}

void frmContrattiPeriodici::dopoAzzeramento()
{
    // The new-contract values.
    txtUnitaMisura->setText(u"NR"_s);
    tipoRate_->Scegli(u"0"_s);
    scadenza_->Scegli(u"2"_s);
    chkRiferimenti->setChecked(true);
    chkDisdetto->setChecked(false);
    // Cleared and disabled here as well, since unticking a box that is already unticked emits no
    // signal.
    txtDataDisdetta->clear();
    txtDataDisdetta->setEnabled(false);
    txtRagioneSociale->clear();
    modificato_ = false;
}

std::optional<Listato> frmContrattiPeriodici::listato()
{
    // The listing is the contracts' own (ElencoContratti), run by cmdStampa_Click.
    return std::nullopt;
}

void frmContrattiPeriodici::cmdStampa_Click()
{
    ElencoContratti::StampaContratti(Caption());
}

void frmContrattiPeriodici::cmdFattureDaContratti_Click()
{
    // Reset before the dialog opens, so that a result left by an earlier run is not mistaken for a
    // new one. If the dialog is closed without setting a positive value, or cannot be created, the
    // method ends below.
    VariabiliGlobali::RisultatoGenerazione = 0;
    if (forms::Form *dialogo = forms::CreaFinestra(u"frmFattureContratti"_s))
        dialogo->ShowModal();
    if (VariabiliGlobali::RisultatoGenerazione <= 0)
        return;
    // Set before the document window is created, so the mode is already in place for whatever
    // reads it while the window is being built.
    VariabiliGlobali::ModalitaGenerazione = u"FATTURA CONTRATTO"_s;
    forms::Form *documento = forms::CreaFinestra(u"frmDocumentiVendita"_s);
    if (!documento)
        return;
    // The document type is given before Show, so the window has it by the time it appears.
    documento->setProperty("DocVe", u"FATTURA"_s);
    documento->Show();
}
