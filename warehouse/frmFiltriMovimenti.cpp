/*
 * Collects the criteria for filtering warehouse movements and leaves them in the shared
 * warehouse::Filtri. Each load starts from blank fields and does not show the filter already in
 * force. The number and the two dates each have an operator box that enables the fields beside it,
 * while the article and reason codes are looked up as focus leaves them. Ok copies the fields into
 * the shared filter; Cancel or any other way of closing empties most of it. A flag set before
 * unloading tells the two outcomes apart.
 */
#include "frmFiltriMovimenti.h"
#include "Avvisi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ListaMovimenti.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Movimenti.h"
#include "Shell.h"
#include "daoerror.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// cmdOk_Click stores only the first letter of the chosen text: T, M, F, D, O or I. A new entry
// needs an initial of its own, and rewording one changes the stored value.
const QStringList kTipi = {u"Tutti"_s, u"Movimenti di mag."_s, u"Fatture"_s, u"Documenti di trasp."_s, u"Ordini a fornitori"_s,
                           u"Impegni da clienti"_s};
// The first two letters are stored: Tu, Ug, Ma or Mi. One letter would not do, since "Maggiore di"
// and "Minore di" both begin with M. The first entry must stay first because selezione treats
// index 0 as no condition.
const QStringList kOperatori = {u"Tutti"_s, u"Uguale a"_s, u"Maggiore di"_s, u"Minore di"_s};

QComboBox *elenco(QWidget *p, const char *nome, const QStringList &voci)
{
    auto *c = new QComboBox(p);
    c->setObjectName(QString::fromUtf8(nome));
    c->addItems(voci);
    return c;
}

// For descriptions filled in by code: NoFocus keeps the field out of the tab order and also stops
// a click from entering it.
QLineEdit *sola(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// An empty date field gives an invalid QDate, which is how a missing date reaches the filter.
QDate dataCampo(const QLineEdit *campo)
{
    const vb::Variant v = fc::DataDaMaschera(*campo);
    return v.isNullOrEmpty() ? QDate() : v.toDateTime().date();
}

} // namespace

frmFiltriMovimenti::frmFiltriMovimenti() : forms::Form(u"frmFiltriMovimenti"_s)
{
    setCaption(u"Filtri"_s);
    auto *corpo = new QVBoxLayout(this);
    auto *fra = new QGridLayout;
    // The four boxes are made empty here; Form_Load fills them again at each load.
    cmbTipoMovimento = elenco(this, "cmbTipoMovimento", {});
    cmbNumeroDocumento = elenco(this, "cmbNumeroDocumento", {});
    cmbDataDocumento = elenco(this, "cmbDataDocumento", {});
    cmbDataRegistrazione = elenco(this, "cmbDataRegistrazione", {});
    txtNumeroDocumento = shell::campoTesto(this, u"txtNumeroDocumento"_s, 6);
    txtSerie = shell::campoTesto(this, u"txtSerie"_s, 1);
    txtDataDocumentoRif = shell::campoData(this, u"txtDataDocumentoRif"_s);
    txtDataRegistrazioneRif = shell::campoData(this, u"txtDataRegistrazioneRif"_s);
    txtCliFor = shell::campoTesto(this, u"txtCliFor"_s, 6, u" Inserire il codice di filtraggio del Cli/For"_s);
    txtCodiceArticolo = shell::campoTesto(this, u"txtCodiceArticolo"_s, 13);
    txtDescrizioneArticolo = sola(shell::campoTesto(this, u"txtDescrizioneArticolo"_s, 30));
    txtCodiceCausale = shell::campoTesto(this, u"txtCodiceCausale"_s, 3);
    txtDescrizioneCausale = sola(shell::campoTesto(this, u"txtDescrizioneCausale"_s, 30));
    lblCodiceArticolo = shell::etichettaCollegamento(this, u"lblCodiceArticolo"_s, u"Codice articolo"_s);
    lblCodiceCausale = shell::etichettaCollegamento(this, u"lblCodiceCausale"_s, u"Causale magaz."_s);
    // The row counter n lives inside the lambda, which is why it is mutable: each call takes the
    // next row. The stretch at the end keeps the fields against the left edge.
    auto riga = [&, n = 0](QLabel *etichetta, std::initializer_list<QWidget *> campi) mutable {
        fra->addWidget(etichetta, n, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : campi)
            h->addWidget(w);
        h->addStretch();
        fra->addLayout(h, n++, 1);
    };
    riga(shell::etichetta(this, "lblTipoMovimento", u"Tipo di movim."_s), {cmbTipoMovimento});
    riga(shell::etichetta(this, "lblNumeroDocumento", u"Numero docum."_s),
         {cmbNumeroDocumento, txtNumeroDocumento, shell::etichetta(this, "lblBarra", u"/"_s), txtSerie});
    riga(shell::etichetta(this, "lblDataDocumento", u"Data docum."_s), {cmbDataDocumento, txtDataDocumentoRif});
    riga(shell::etichetta(this, "lblDataRegistrazione", u"Data registraz."_s), {cmbDataRegistrazione, txtDataRegistrazioneRif});
    riga(shell::etichetta(this, "lblCliFor", u"Cliente/Fornit."_s), {txtCliFor});
    riga(lblCodiceArticolo, {txtCodiceArticolo, txtDescrizioneArticolo});
    riga(lblCodiceCausale, {txtCodiceCausale, txtDescrizioneCausale});
    auto *cornice = new QGroupBox(this);
    cornice->setObjectName(u"fraFiltri"_s);
    cornice->setLayout(fra);
    corpo->addWidget(cornice);
    cmdOk = new QPushButton(u"&Ok"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdAnnulla = new QPushButton(u"&Annulla"_s, this);
    cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    corpo->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));
    forms::eventi(cmdOk).Click = [this] { cmdOk_Click(); };
    forms::eventi(cmdAnnulla).Click = [this] { cmdAnnulla_Click(); };

    // activated fires only on a choice made by the user, not on setCurrentIndex, so Form_Load has
    // to call selezione itself.
    for (QComboBox *c : {cmbNumeroDocumento, cmbDataDocumento, cmbDataRegistrazione})
        connect(c, &QComboBox::activated, this, [this, c] { selezione(c); });
    forms::eventi(txtNumeroDocumento).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroDocumento, k); };
    forms::eventi(txtSerie).LostFocus = [this] {
        mfc::LostFocus_Campo(*txtSerie);
        txtSerie->setText(txtSerie->text().toUpper());
    };
    forms::eventi(txtCliFor).LostFocus = [this] {
        // While a code search is in progress the field is left alone, so the half-finished text is
        // not reformatted.
        if (mfc::RicercaInCorso)
            return;
        mfc::LostFocus_Campo(*txtCliFor);
        // Pads the customer or supplier code to the field's six digits: "42" becomes "000042".
        txtCliFor->setText(vb::Format(txtCliFor->text().trimmed(), u"000000"_s));
    };

    // The article code is not marked numeric, while the reason code below is, and its check pads
    // it to three digits.
    mfc::CampoCodice articolo;
    articolo.campo = txtCodiceArticolo;
    articolo.etichetta = lblCodiceArticolo;
    articolo.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
    articolo.suggerimento = u" Digitare il Codice Articolo per il filtraggio. F4 = Lista"_s;
    articolo.convalida = [this] { txtCodiceArticolo_LostFocus(); };
    mfc::ImpostaCampoCodice(articolo);
    mfc::CampoCodice causale;
    causale.campo = txtCodiceCausale;
    causale.etichetta = lblCodiceCausale;
    causale.ricerca = mfc::Metodo(&clsRicerca::F4CauMag);
    causale.suggerimento = u" Codice della causale di magazzino per filtraggio - F4 = Lista"_s;
    causale.numerico = true;
    causale.convalida = [this] { txtCodiceCausale_LostFocus(); };
    mfc::ImpostaCampoCodice(causale);
}

void frmFiltriMovimenti::Form_Load()
{
    for (QComboBox *c : {cmbNumeroDocumento, cmbDataDocumento, cmbDataRegistrazione}) {
        c->clear();
        c->addItems(kOperatori);
    }
    cmbTipoMovimento->clear();
    cmbTipoMovimento->addItems(kTipi);
    // Must come after both fills: clear() drops the selection, and the loop further down reads
    // these indexes.
    for (QComboBox *c : {cmbTipoMovimento, cmbNumeroDocumento, cmbDataDocumento, cmbDataRegistrazione})
        c->setCurrentIndex(0);
    for (QLineEdit *e : {txtNumeroDocumento, txtSerie, txtCliFor, txtCodiceArticolo, txtDescrizioneArticolo, txtCodiceCausale,
                         txtDescrizioneCausale, txtDataDocumentoRif, txtDataRegistrazioneRif})
        e->clear();
    // With each operator back at "Tutti", this disables and greys the number, series and date
    // fields.
    for (QComboBox *c : {cmbNumeroDocumento, cmbDataDocumento, cmbDataRegistrazione})
        selezione(c);
    // The size is settled before centring, which would otherwise work from the old one.
    adjustSize();
    fc::CentraForm(*this);
    cmbTipoMovimento->setFocus(Qt::OtherFocusReason);
}

// Enables or disables the fields that belong to one operator box. The assignments inside the
// braces add a field to the list and mark it as the one to take focus. Any box other than the
// number and the document date is taken as the registration date, so a fourth operator box needs
// its own branch.
void frmFiltriMovimenti::selezione(QComboBox *operatore)
{
    QList<QLineEdit *> campi;
    QLineEdit *fuoco = nullptr;
    if (operatore == cmbNumeroDocumento)
        campi = {txtNumeroDocumento, fuoco = txtSerie};
    else if (operatore == cmbDataDocumento)
        campi = {fuoco = txtDataDocumentoRif};
    else
        campi = {fuoco = txtDataRegistrazioneRif};
    // Also true for -1, a box with no selection. Disabling does not clear the fields: what was
    // typed stays and is still copied by cmdOk_Click, beside an operator of "Tu".
    const bool tutti = operatore->currentIndex() <= 0;
    for (QLineEdit *c : campi) {
        c->setEnabled(!tutti);
        mfc::ImpostaColoreSfondo(*c, tutti ? mfc::ColoreDisabilitato() : mfc::ColoreAbilitato());
    }
    // Focus is moved only once the window is on screen and the fields have been enabled just
    // above.
    if (!tutti && isVisible())
        fuoco->setFocus(Qt::OtherFocusReason);
}

void frmFiltriMovimenti::txtCodiceArticolo_LostFocus()
{
    // The code is put in its standard form first, so the lookup and the filter both work on the
    // text the field ends up with.
    mfc::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    const QString codice = txtCodiceArticolo->text().trimmed();
    if (codice.isEmpty()) {
        txtDescrizioneArticolo->clear();
        return;
    }
    if (fc::EsisteArticolo(codice)) {
        txtDescrizioneArticolo->setText(fc::DescrizioneArticolo(codice));
    } else {
        // Kept as typed: the list then shows no row.
        forms::Beep();
        txtDescrizioneArticolo->clear();
    }
}

void frmFiltriMovimenti::txtCodiceCausale_LostFocus()
{
    const QString testo = txtCodiceCausale->text().trimmed();
    if (testo.isEmpty()) {
        txtDescrizioneCausale->clear();
        return;
    }
    // Padded before the lookup, and then read back from the field: "7" is searched for, shown and
    // filtered as "007".
    txtCodiceCausale->setText(vb::Format(testo, u"000"_s));
    try {
        const warehouse::DatiCausale c = warehouse::LeggiDatiCausale(txtCodiceCausale->text());
        if (!c.trovata) {
            fc::Avviso(u"Codice causale di magazzino non in archivio!"_s, forms::vbExclamation, u"STAMPA BROGLIACCIO - Codice causale"_s);
            // An unknown reason code brings the user back with the text selected, ready to be
            // typed over. An unknown article code only beeps and lets focus go.
            txtCodiceCausale->setFocus(Qt::OtherFocusReason);
            txtCodiceCausale->selectAll();
            return;
        }
        txtDescrizioneCausale->setText(c.descrizione);
    } catch (const dao::DaoError &e) {
        // A database error is reported but leaves focus and the typed code alone, so the user can
        // move on.
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
    }
}

void frmFiltriMovimenti::cmdOk_Click()
{
    // A reference to the shared filter, so each assignment below takes effect at once. Nothing is
    // checked again here: codes and dates are taken as the fields hold them.
    warehouse::FiltroMovimenti &f = warehouse::Filtri;
    f.FiltroTipoMovimento = cmbTipoMovimento->currentText().left(1);
    f.OperatoreNumeroDocumento = cmbNumeroDocumento->currentText().left(2);
    f.OperatoreDataDocumento = cmbDataDocumento->currentText().left(2);
    f.OperatoreDataRegistrazione = cmbDataRegistrazione->currentText().left(2);
    f.FiltroNumeroDocumento = long(mfc::ConvertiNumero(txtNumeroDocumento->text().trimmed()));
    f.FiltroSerie = txtSerie->text().trimmed();
    f.FiltroCliFor = txtCliFor->text().trimmed();
    f.FiltroArticolo = txtCodiceArticolo->text().trimmed();
    f.FiltroCausale = txtCodiceCausale->text().trimmed();
    f.FiltroDataDocumento = dataCampo(txtDataDocumentoRif);
    f.FiltroDataRegistrazione = dataCampo(txtDataRegistrazioneRif);
    // Set before Unload because Form_Unload tests it; the other way round, the filter just stored
    // would be emptied again.
    chiuso_ = true;
    Unload();
}

void frmFiltriMovimenti::cmdAnnulla_Click()
{
    // Clears the filter directly and then sets the flag, so Form_Unload does not repeat the work.
    annulla();
    chiuso_ = true;
    Unload();
}

// The type and the three operators become empty strings, not the "T" and "Tu" that Ok stores for
// "Tutti". Code reading the filter meets both forms.
void frmFiltriMovimenti::annulla()
{
    warehouse::FiltroMovimenti &f = warehouse::Filtri;
    // Number, series and dates keep what they held.
    for (QString *s : {&f.FiltroTipoMovimento, &f.OperatoreNumeroDocumento, &f.OperatoreDataDocumento, &f.OperatoreDataRegistrazione,
                       &f.FiltroCliFor, &f.FiltroArticolo, &f.FiltroCausale})
        s->clear();
}

// Runs for every unload, including those started by the two buttons, which have set chiuso_ by
// then. The cancel argument is unused, so closing is never refused.
void frmFiltriMovimenti::Form_Unload(bool &)
{
    // The close box is a Cancel.
    if (!chiuso_)
        annulla();
}
