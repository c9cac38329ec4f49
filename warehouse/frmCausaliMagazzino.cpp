/*
 * Edits the warehouse causals through a registry window whose base class gets a table of fields
 * and makes the controls, which the constructor then finds by name. Choices that are not plain
 * text (radio buttons, working mode, transport-document kind) are stored through hidden line
 * edits: a click writes the hidden field, and a change of the hidden field sets the control again.
 * The two directions end because equal values raise no further signal. The operation fields depend
 * on one another, so each change of one works out again which are enabled and what the stock text
 * says. The flag caricamento_ keeps the rules applied after a load from passing for the user's own
 * changes.
 */
#include "frmCausaliMagazzino.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "modRete.h"
#include "vb.h"
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

// The third state is needed because the box holds three values, the partial check standing for 2.
CheckTipoDdt::CheckTipoDdt(QWidget *genitore) : QCheckBox(genitore) { setTristate(true); }

// The values do not follow Qt's own numbering, where a partial check is 1 and a full one 2: here
// full is 1 and partial 2. Casting the state to int would swap the two kinds.
int CheckTipoDdt::Valore() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// A value other than 1 or 2 unchecks the box, so setting 5 reads back as 0.
void CheckTipoDdt::setValore(int valore)
{
    setCheckState(valore == 1 ? Qt::Checked : valore == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Qt calls this at a user's click. The override puts the order of TipoDdtSuccessivo() in place of
// Qt's own cycle; the new state still goes through setCheckState(), so stateChanged reaches the
// window.
void CheckTipoDdt::nextCheckState() { setValore(TipoDdtSuccessivo(Valore())); }

namespace {

// Builds the list in three parts: the fixed rows, one row for each operation, then the print name
// and the two free fields. The operations come from CampiOperazione(), so they cannot stand in the
// constant table, and the last three are appended after them to keep the order.
QVector<Campo> campiCausale()
{
    static constexpr CampoFisso kRigheFisse[] = {
        {.controllo = "txtCodiceCausale", .campo = "Codice Causale", .tipo = TipoCampo::TestoRifilato, .lunghezza = 3,
         .etichetta = "Causale",
         .suggerimento = " Digitare il codice causale di magazzino da inserire o da visualizzare.(F4 = Lista) (F5 = Esegue programma)",
         .obbligatorio = "Il CODICE CAUSALE e' un campo obbligatorio.", .chiave = true},
        {.controllo = "txtDescrizioneCausale", .campo = "Descrizione Causale", .lunghezza = 25, .etichetta = "Descrizione",
         .suggerimento = " Digitare la descrizione della causale di magazzino",
         .obbligatorio = "La DESCRIZIONE CAUSALE e' un campo obbligatorio."},
        // Hidden mirrors of the option groups, the working mode and the transport-document kind.
        {.controllo = "txtControparte", .campo = "Controparte", .tipo = TipoCampo::TestoRifilato, .lunghezza = 1,
         .predefinito = "N", .cornice = "fraNascosti"},
        {.controllo = "txtPrezzoProposto", .campo = "Prezzo proposto", .tipo = TipoCampo::TestoRifilato, .lunghezza = 1,
         .predefinito = "N", .cornice = "fraNascosti"},
        {.controllo = "txtFunzionamento", .campo = "Funzionamento", .tipo = TipoCampo::TestoRifilato, .lunghezza = 1,
         .predefinito = "N", .cornice = "fraNascosti"},
        {.controllo = "txtTipoDdt", .campo = "Tipo ddt", .tipo = TipoCampo::Numero, .predefinito = "0", .cornice = "fraNascosti"},
        {.controllo = "chkDatiDocumentoObbligatori", .campo = "Dati Documenti Obbligatori", .tipo = TipoCampo::Flag01,
         .etichetta = "Dati documento obbligatori", .suggerimento = " Indicare se i dati del documento devono essere obbligatori",
         .cornice = "fraOpzioni"},
        {.controllo = "chkQuantitàObbligatoria", .campo = "Quantità Obbligatoria", .tipo = TipoCampo::Flag01,
         .etichetta = "Quantità obbligatoria", .suggerimento = " Indicare se la quantità deve essere obbligatoria", .cornice = "fraOpzioni"},
        {.controllo = "chkValoreObbligatorio", .campo = "Valore Obbligatorio", .tipo = TipoCampo::Flag01,
         .etichetta = "Valore obbligatorio",
         .suggerimento = " Indicare se il valore del movimento deve essere obbligatorio cioè non zero", .cornice = "fraOpzioni"},
        {.controllo = "chkGenStat", .campo = "Genera Statistiche", .tipo = TipoCampo::Flag01, .etichetta = "Generazione statistiche",
         .suggerimento = " Indicare se il movimento interessa le statistiche", .cornice = "fraOpzioni"},
        {.controllo = "txtSerieProposta", .campo = "Serie Proposta", .tipo = TipoCampo::Maiuscolo, .lunghezza = 1,
         .etichetta = "Serie numerazione proposta", .suggerimento = " Digitare la serie della numerazione da proporre",
         .cornice = "fraOpzioni"},
        {.controllo = "txtCodCausale", .campo = "Cod Causale Trasporto", .tipo = TipoCampo::TestoRifilato, .lunghezza = 2,
         .etichetta = "Caus. trasp.",
         .suggerimento = " Digitare il codice della causale di trasporto associata (F4 = Lista) (F5 = Esegue programma)",
         .cornice = "fraTrasporto"},
        {.controllo = "txtDesCausale", .campo = "Des Causale Trasporto", .tipo = TipoCampo::TestoRifilato, .lunghezza = 30,
         .etichetta = "", .cornice = "fraTrasporto"},
    };
    QVector<Campo> c = Campi(kRigheFisse);
    // The index is at once the place in CampiOperazione(), the Operazione value and, in the
    // constructor, the place in txtOperazioni. The three must stay in the same order.
    for (int i = 0; i < kOperazioni; ++i) {
        const CampoOperazione &o = CampiOperazione()[i];
        // The hint here is worked out with no codes entered; the constructor's focus handler works
        // it out again from the codes the fields hold at that moment.
        c.append({.controllo = QString::fromUtf8(o.controllo), .campo = QString::fromUtf8(o.campo), .tipo = TipoCampo::TestoRifilato,
                  .lunghezza = 1, .etichetta = QString::fromUtf8(o.sigla),
                  .suggerimento = SuggerimentoOperazione({}, Operazione(i)), .cornice = "fraOperazioni"});
    }
    c.append({.controllo = "txtNomeStampa", .campo = "Nome stampa parametrica", .lunghezza = 50, .etichetta = "Stampa parametrica",
              .suggerimento = " Indicare il nome della stampa parametrica associata alla causale.", .cornice = "fraAltro"});
    c.append({.controllo = "txtLibero1", .campo = "Libero 1", .lunghezza = 255, .etichetta = "Campo libero 1",
              .suggerimento = " Campo libero 1", .cornice = "fraAltro"});
    c.append({.controllo = "txtLibero2", .campo = "Libero 2", .lunghezza = 255, .etichetta = "Campo libero 2",
              .suggerimento = " Campo libero 2", .cornice = "fraAltro"});
    return c;
}

// Makes one radio button of a group and ties it to the letter it stands for. The group `g` must
// already have its layout, and `mirror` must really be a QLineEdit, since the cast does not check
// it.
QRadioButton *opzione(QWidget *g, const char *nome, const QString &testo, const QString &suggerimento, QWidget *mirror,
                      const QString &valore)
{
    auto *o = new QRadioButton(testo, g);
    o->setObjectName(QLatin1String(nome));
    g->layout()->addWidget(o);
    forms::eventi(o).GotFocus = [suggerimento] { FunzioniComuni::MessaggioStato(suggerimento); };
    // Only the button being chosen writes. Going from Cliente to Fornitore, the "off" signal of
    // the first is ignored and the second writes "F"; opzioniDaMirror() then checks a button
    // already checked, which emits nothing, and the round ends.
    QObject::connect(o, &QRadioButton::toggled, o, [mirror, valore](bool scelto) {
        auto *m = static_cast<QLineEdit *>(mirror);
        if (scelto && m->text() != valore)
            m->setText(valore);
    });
    return o;
}

} // namespace

// The base class has made the controls of campiCausale() by the time the body runs. The hidden
// fields must be found before the option groups are built, because each button captures its
// field's pointer by value.
frmCausaliMagazzino::frmCausaliMagazzino()
    : FinestraRegistro({.nome = "frmCausaliMagazzino", .caption = "Causali di magazzino", .programma = " Causali di magazzino",
                        .tabella = "Causali di Magazzino", .campi = campiCausale(),
                        .ricerca = mfc::Metodo(&clsRicerca::F4CauMag), .voceMenuChiave = "mnuCausaliMagazzino",
                        .maschera = "000", .sfondo = true,
                        .testi = {.erroreCaricamento = "Errore non gestito. Codice: ", .erroreSalvataggio = "Errore non gestito. Codice: ",
                                  .erroreRipristino = "Errore non gestito"}})
{
    // Reads the name as Latin-1, which suits plain ASCII names; the check box with an accented
    // name is looked up below with a Unicode literal instead. The names must match those in
    // campiCausale(), or the search gives null.
    auto trova = [this](const char *n) { return findChild<QLineEdit *>(QLatin1String(n)); };
    txtCodiceCausale = trova("txtCodiceCausale");
    txtDescrizioneCausale = trova("txtDescrizioneCausale");
    txtSerieProposta = trova("txtSerieProposta");
    txtCodCausale = trova("txtCodCausale");
    txtDesCausale = trova("txtDesCausale");
    txtNomeStampa = trova("txtNomeStampa");
    mirrorControparte_ = trova("txtControparte");
    mirrorPrezzo_ = trova("txtPrezzoProposto");
    mirrorFunzionamento_ = trova("txtFunzionamento");
    mirrorTipoDdt_ = trova("txtTipoDdt");
    chkDatiDocumentoObbligatori = findChild<QCheckBox *>(u"chkDatiDocumentoObbligatori"_s);
    chkQuantitaObbligatoria = findChild<QCheckBox *>(u"chkQuantitàObbligatoria"_s);
    chkValoreObbligatorio = findChild<QCheckBox *>(u"chkValoreObbligatorio"_s);
    chkGenStat = findChild<QCheckBox *>(u"chkGenStat"_s);
    for (int i = 0; i < kOperazioni; ++i)
        txtOperazioni[i] = trova(CampiOperazione()[i].controllo);
    // The description follows from the transport code: txtCodCausale_LostFocus() fills it, so the
    // user can neither type in it nor reach it with the keyboard.
    txtDesCausale->setReadOnly(true);
    txtDesCausale->setFocusPolicy(Qt::NoFocus);
    if (auto *nascosti = findChild<QWidget *>(u"fraNascosti"_s))
        nascosti->hide();

    // The option groups and the other boxes, in a frame of their own.
    auto *fraScelte = new QWidget(sfondo());
    fraScelte->setObjectName(u"fraScelte"_s);
    auto *riga = new QHBoxLayout(fraScelte);
    auto *fraControparte = new QGroupBox(u" Controparte "_s, fraScelte);
    fraControparte->setObjectName(u"fraControparte"_s);
    // The layout comes before the buttons, as opzione() adds each one to the group's existing
    // layout.
    fraControparte->setLayout(new QVBoxLayout);
    optNessunaControparte = opzione(fraControparte, "optNessunaControparte", u"Nessuna"_s,
                                    u" Indicare se non c'è controparte nel movimento"_s, mirrorControparte_, u"N"_s);
    optCliente = opzione(fraControparte, "optCliente", u"Cliente"_s, u" Indicare se la controparte e' un cliente "_s,
                         mirrorControparte_, u"C"_s);
    optFornitore = opzione(fraControparte, "optFornitore", u"Fornitore"_s, u" Indicare se la controparte è un fornitore"_s,
                           mirrorControparte_, u"F"_s);
    auto *fraPrezzo = new QGroupBox(u" Prezzo proposto "_s, fraScelte);
    fraPrezzo->setObjectName(u"fraPrezzo"_s);
    fraPrezzo->setLayout(new QVBoxLayout);
    optNessunPrezzo = opzione(fraPrezzo, "optNessunPrezzo", u"Nessuno"_s, u" Indicare se non si vuole proporre nulla"_s,
                              mirrorPrezzo_, u"N"_s);
    optUltimoCosto = opzione(fraPrezzo, "optUltimoCosto", u"Ultimo costo acq."_s,
                             u" Indicare se si vuole proporre l'ultimo costo di acquisto"_s, mirrorPrezzo_, u"U"_s);
    optPrezzoListino = opzione(fraPrezzo, "optPrezzoListino", u"Prezzo di listino"_s,
                               u" Indicare se si vuole proporre il prezzo di listino nel movimento"_s, mirrorPrezzo_, u"P"_s);
    auto *fraFlag = new QWidget(fraScelte);
    auto *colonna = new QVBoxLayout(fraFlag);
    chkFunzionamento = new QCheckBox(u"Funzionamento normale"_s, fraFlag);
    chkFunzionamento->setObjectName(u"chkFunzionamento"_s);
    chkTipoDdt = new CheckTipoDdt(fraFlag);
    chkTipoDdt->setObjectName(u"chkTipoDdt"_s);
    chkTipoDdt->setText(DidascaliaTipoDdt(0));
    auto *lblEsistenza = new QGroupBox(u"ESISTENZA"_s, fraFlag);
    lblEsistenza->setLayout(new QVBoxLayout);
    txtEsistenza = new QLineEdit(lblEsistenza);
    txtEsistenza->setObjectName(u"txtEsistenza"_s);
    // This box has no row in campiCausale(): its text is worked out by Razionalizza_campi() from
    // the operation codes.
    txtEsistenza->setReadOnly(true);
    txtEsistenza->setFocusPolicy(Qt::NoFocus);
    lblEsistenza->layout()->addWidget(txtEsistenza);
    colonna->addWidget(chkFunzionamento);
    colonna->addWidget(chkTipoDdt);
    colonna->addWidget(lblEsistenza);
    riga->addWidget(fraControparte);
    riga->addWidget(fraPrezzo);
    riga->addWidget(fraFlag);
    if (auto *corpo = qobject_cast<QVBoxLayout *>(sfondo()->layout()))
        corpo->insertWidget(1, fraScelte);
    catenaComeDisposta();

    forms::eventi(chkFunzionamento).GotFocus = [] {
        FunzioniComuni::MessaggioStato(u" Indicare se il funzionamento deve essere Normale o SENZA MEMORIZZAZIONE MOVIMENTO"_s);
    };
    forms::eventi(chkTipoDdt).GotFocus = [] {
        FunzioniComuni::MessaggioStato(u" Flag per indicare se il movimento e' un D.d.T. (da fatturare o non)"_s);
    };
    connect(chkFunzionamento, &QCheckBox::toggled, this, [this](bool m) {
        chkFunzionamento->setText(m ? u"No memorizzazione movim."_s : u"Funzionamento normale"_s);
        // An empty hidden field with the box unchecked stays empty: clearing the record unchecks
        // the box, and without the second condition that would write "N" into the field just
        // cleared. Otherwise a checked box gives "M" and an unchecked one "N", written only when
        // different.
        if (mirrorFunzionamento_->text().trimmed() != (m ? u"M"_s : u"N"_s) && !(mirrorFunzionamento_->text().isEmpty() && !m))
            mirrorFunzionamento_->setText(m ? u"M"_s : u"N"_s);
    });
    // The number is stored first and the rule applied after. A box going to 1 writes "1",
    // opzioniDaMirror() finds the box already at 1 and leaves it, then tipoDdtCambiato() chooses
    // Cliente, which in turn writes "C" to the counterparty's hidden field.
    connect(chkTipoDdt, &QCheckBox::stateChanged, this, [this] {
        if (int(mfc::ConvertiNumero(mirrorTipoDdt_->text())) != chkTipoDdt->Valore())
            mirrorTipoDdt_->setText(QString::number(chkTipoDdt->Valore()));
        tipoDdtCambiato();
    });
    // The mirrors drive the options when the record writes or clears them.
    for (QLineEdit *m : {mirrorControparte_, mirrorPrezzo_, mirrorFunzionamento_, mirrorTipoDdt_})
        connect(m, &QLineEdit::textChanged, this, [this] { opzioniDaMirror(); });

    // The operation fields: one character of their set, the rule at every change.
    for (int i = 0; i < kOperazioni; ++i) {
        QLineEdit *t = txtOperazioni[i];
        forms::Eventi &ev = forms::eventi(t);
        ev.KeyPress = [this, i](int &tasto) {
            // Backspace (8) must pass, or a code could not be deleted with it. Any other key is
            // judged against the codes in all the operation fields, since what one accepts can
            // depend on the others; setting the key to 0 drops it.
            if (tasto != 8 && !CodiceAmmesso(codiciOperazione(), Operazione(i), QChar(tasto))) {
                forms::Beep();
                tasto = 0;
            }
        };
        // The enabling rule runs during a load too; only the mark of a user's change is held back.
        ev.Change = [this] {
            if (!caricamento_)
                modificato_ = true;
            Razionalizza_campi();
        };
        // The hint says what the field takes as the others stand.
        ev.GotFocus = [this, t, i] {
            FunzioniComuni::MessaggioStato(SuggerimentoOperazione(codiciOperazione(), Operazione(i)));
            mfc::GotFocus_Campo(*t);
        };
    }
    forms::eventi(txtSerieProposta).KeyPress = [this](int &tasto) { mfc::KeyPress_SoloLettere(*txtSerieProposta, tasto); };

    mfc::CampoCodice trasporto;
    trasporto.campo = txtCodCausale;
    trasporto.etichetta = findChild<QLabel *>(u"lblCodCausale"_s);
    // The label is renamed after it has been found, so a later search for "lblCodCausale" under
    // this window no longer reaches it.
    if (trasporto.etichetta)
        trasporto.etichetta->setObjectName(u"lblCausaleTrasporto"_s);
    // The list is opened with the same "C" that txtCodCausale_LostFocus() uses as the first part
    // of its key, so the codes offered and the codes accepted are of one kind.
    trasporto.ricerca = mfc::Metodo(&clsRicerca::F4Spedizioni, u"C"_s);
    trasporto.voceMenu = u"mnuDatiDDT"_s;
    trasporto.suggerimento = u" Digitare il codice della causale di trasporto associata (F4 = Lista) (F5 = Esegue programma)"_s;
    trasporto.numerico = true;
    trasporto.convalida = [this] { txtCodCausale_LostFocus(); };
    mfc::ImpostaCampoCodice(trasporto);

    forms::eventi(cmdStampa).Click = [this] {
        // Disabled while the print runs, so that a second click cannot start another one from
        // inside it.
        cmdStampa->setEnabled(false);
        StampaCausali(Caption());
        cmdStampa->setEnabled(true);
    };
}

// The options are set here explicitly because the hidden fields drive them only when their text
// changes: values already in place before the signals were connected would leave the buttons
// unset.
void frmCausaliMagazzino::Form_Load()
{
    FinestraRegistro::Form_Load();
    cmdStampa->setVisible(true);
    opzioniDaMirror();
    Razionalizza_campi();
}

// Brings the visible options in line with the hidden fields. An empty or unknown letter selects
// the "none" button of its group, so "X" as counterparty shows Nessuna. It may be called at any
// time, even from the signals it sets off itself, since setting a state already held emits
// nothing.
void frmCausaliMagazzino::opzioniDaMirror()
{
    const QString c = mirrorControparte_->text().trimmed();
    (c == u"C"_s ? optCliente : c == u"F"_s ? optFornitore : optNessunaControparte)->setChecked(true);
    const QString p = mirrorPrezzo_->text().trimmed();
    (p == u"U"_s ? optUltimoCosto : p == u"P"_s ? optPrezzoListino : optNessunPrezzo)->setChecked(true);
    const QString f = mirrorFunzionamento_->text().trimmed();
    // Any letter but "N" counts as checked, not just "M"; blank counts as normal working.
    chkFunzionamento->setChecked(!f.isEmpty() && f != u"N"_s);
    const int ddt = int(mfc::ConvertiNumero(mirrorTipoDdt_->text()));
    if (chkTipoDdt->Valore() != ddt)
        chkTipoDdt->setValore(ddt);
    chkTipoDdt->setText(DidascaliaTipoDdt(ddt));
}

// Applies the transport-document kind to the counterparty: 1 fixes it to Cliente and locks the
// group, 2 bars Nessuna and leaves the other two open, any other value frees all three. It reads
// the check box and not the hidden field, so the box must be up to date first.
void frmCausaliMagazzino::tipoDdtCambiato()
{
    const int v = chkTipoDdt->Valore();
    chkTipoDdt->setText(DidascaliaTipoDdt(v));
    switch (v) {
    case 1:
        // Choosing the button also writes "C" to the hidden field, so a record of kind 1 loaded
        // with counterparty "F" changes to "C".
        optCliente->setChecked(true);
        for (QRadioButton *o : {optNessunaControparte, optCliente, optFornitore})
            o->setEnabled(false);
        break;
    case 2:
        optNessunaControparte->setEnabled(false);
        optCliente->setEnabled(true);
        optFornitore->setEnabled(true);
        break;
    default:
        for (QRadioButton *o : {optNessunaControparte, optCliente, optFornitore})
            o->setEnabled(true);
        // Going back to 0 drops the transport causal the user had set. With caricamento_ up the
        // two fields stay, so dopoCaricamento() can apply the rule to a record of kind 0 without
        // emptying them.
        if (!caricamento_) {
            txtCodCausale->clear();
            txtDesCausale->clear();
        }
        break;
    }
}

// Copies the texts as they stand, untrimmed, indexed by Operazione, so that a rule judges one
// consistent set of codes.
CodiciOperazione frmCausaliMagazzino::codiciOperazione() const
{
    CodiciOperazione codici;
    for (int i = 0; i < kOperazioni; ++i)
        codici[i] = txtOperazioni[i]->text();
    return codici;
}

// Enables or disables the operation fields by the combination of their codes and refreshes the
// stock text. It has to run after every change of a code, whether typed or loaded.
void frmCausaliMagazzino::Razionalizza_campi()
{
    const CodiciOperazione codici = codiciOperazione();
    const Combinazione c = RegolaCombinazione(codici);
    if (c.nessuno) {
        for (QLineEdit *t : txtOperazioni)
            FunzioniComuni::AbilitaPerTipo(*t);
        // The enabling above has gone over every field, the focused one too, so that one is put
        // through its focus treatment again. A focus outside this window, or on something other
        // than a line edit, is left alone.
        if (auto *attivo = qobject_cast<QLineEdit *>(QApplication::focusWidget()); attivo && isAncestorOf(attivo))
            mfc::GotFocus_Campo(*attivo);
    } else {
        // Disabling wins when a field is in both sets, and a field in neither keeps its state. One
        // already enabled is not enabled again, so the field being typed in is not disturbed.
        for (int i = 0; i < kOperazioni; ++i)
            if (c.disabilitati.test(i))
                FunzioniComuni::DisabilitaPerTipo(*txtOperazioni[i]);
            else if (c.abilitati.test(i) && !txtOperazioni[i]->isEnabled())
                FunzioniComuni::AbilitaPerTipo(*txtOperazioni[i]);
    }
    txtEsistenza->setText(TestoEsistenza(codici[QCI], codici[QC], codici[QAC], codici[QS], codici[QAS]));
}

// The order matters: the controls take the record's values first, since tipoDdtCambiato() reads
// the check box.
void frmCausaliMagazzino::dopoCaricamento()
{
    caricamento_ = true;
    opzioniDaMirror();
    tipoDdtCambiato();
    caricamento_ = false;
    Razionalizza_campi();
    // Lowered last, because the steps above may themselves write to fields, as when kind 1 turns
    // the counterparty to "C"; these adjustments must not count as the user's change.
    modificato_ = false;
}

void frmCausaliMagazzino::txtCodCausale_LostFocus()
{
    // While a search is in progress the focus leaves the field without the code being final, so
    // nothing is checked yet.
    if (mfc::RicercaInCorso)
        return;
    QString codice = txtCodCausale->text().trimmed();
    if (!codice.isEmpty())
        codice = vb::Format(qint64(mfc::ConvertiNumero(codice)), u"00"_s);
    if (txtCodCausale->text() != codice)
        txtCodCausale->setText(codice);
    if (codice.isEmpty()) {
        txtDesCausale->clear();
        return;
    }
    try {
        QString descrizione;
        bool trovata;
        {
            // The record lives in a block of its own so that it is destroyed before the locks are
            // released; what is needed later is copied out into the two variables above.
            FunzioniComuni::RecordLetto r(u"Spedizioni"_s, {u"C"_s, codice});
            trovata = r.trovato();
            if (trovata)
                descrizione = r.testo(u"Descrizione"_s);
        }
        // Released before the warning, so that no lock is held while the message waits for an
        // answer.
        modRete::RilasciaBlocchiDB();
        if (!trovata) {
            FunzioniComuni::Avviso(u"CODICE non in archivio!"_s, forms::vbExclamation, Caption() + u" - Codice"_s);
            txtCodCausale->setFocus(Qt::OtherFocusReason);
            txtCodCausale->selectAll();
            return;
        }
        txtDesCausale->setText(descrizione.trimmed());
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation,
                                         Caption() + u" - Attenzione!"_s);
    }
}

// A transport document, of kind 1 or 2, needs a transport causal; for kind 0 it is optional. Only
// a blank code is refused here, and the focus goes to the field to be filled; whether the code
// exists is checked when the field loses the focus.
bool frmCausaliMagazzino::verificheProprie()
{
    const int ddt = chkTipoDdt->Valore();
    if ((ddt == 1 || ddt == 2) && txtCodCausale->text().trimmed().isEmpty()) {
        FunzioniComuni::Avviso(u"Campo obbligatorio!"_s, forms::vbExclamation, Caption());
        txtCodCausale->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
