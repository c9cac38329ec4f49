/*
 * Gathers the period, article range and options for printing the ledger cards, passes them to
 * StampaSchede as one set of options and shows the outcome in its boxes. The two radio buttons
 * switch between a trial print, whose period and articles the user chooses, and a definitive one,
 * which carries on from the last print date. The handlers share that date through txtUltimaStampa:
 * the load fills it, a definitive print moves it forward, the unlock moves it back, and a print
 * that could not update reads it again from storage. The window keeps no other copy of its state,
 * so the controls themselves are the data.
 */
#include "frmSchedeArticoli.h"
#include "Avvisi.h"
#include "MetodiInventario.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "prompter.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace warehouse;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// The text of a date box holding no date, made by the same function that writes real dates so that
// both share one form.
const QString kDataVuotaSchede = TestoDataCampo({});

} // namespace

// The object names matter beyond the layout: cmdStampa_Click finds the control to correct by the
// name StampaSchede returns, so a control renamed only here would no longer get the focus after a
// refused print.
frmSchedeArticoli::frmSchedeArticoli() : forms::Form(u"frmSchedeArticoli"_s)
{
    setCaption(u"Stampa schede articoli"_s);
    auto *corpo = new QVBoxLayout(this);
    auto *tipo = new QGroupBox(u"Tipo di stampa"_s, this);
    auto *tl = new QHBoxLayout(tipo);
    optTipo[0] = new QRadioButton(u"Prova"_s, tipo);
    optTipo[0]->setObjectName(u"optTipo(0)"_s);
    optTipo[1] = new QRadioButton(u"Definitiva"_s, tipo);
    optTipo[1]->setObjectName(u"optTipo(1)"_s);
    for (int i = 0; i < 2; ++i) {
        tl->addWidget(optTipo[i]);
        // Both buttons share one handler, which reads the checked state itself instead of being
        // told which button was pressed.
        forms::eventi(optTipo[i]).Click = [this] { optTipo_Click(); };
    }
    forms::eventi(optTipo[0]).GotFocus = [] { fc::MessaggioStato(u" Stampa in prova (senza aggiornamento)"_s); };
    forms::eventi(optTipo[1]).GotFocus = [] { fc::MessaggioStato(u" Stampa definitiva (con aggiornamento)"_s); };
    corpo->addWidget(tipo);

    fraPeriodo = new QGroupBox(u"Periodo di stampa"_s, this);
    fraPeriodo->setObjectName(u"fraPeriodo"_s);
    auto *pl = new QGridLayout(fraPeriodo);
    txtDaData = shell::campoData(fraPeriodo, u"txtDaData"_s);
    txtAData = shell::campoData(fraPeriodo, u"txtAData"_s);
    pl->addWidget(shell::etichetta(fraPeriodo, "lblDaData", u"Da data"_s), 0, 0);
    pl->addWidget(txtDaData, 0, 1);
    pl->addWidget(shell::etichetta(fraPeriodo, "lblAData", u"A data"_s), 0, 2);
    pl->addWidget(txtAData, 0, 3);
    corpo->addWidget(fraPeriodo);
    forms::eventi(txtDaData).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtDaData);
        fc::MessaggioStato(u" Indicare da che data si deve stampare"_s);
    };
    forms::eventi(txtAData).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtAData);
        fc::MessaggioStato(u" Indicare fino a che data si deve stampare"_s);
    };

    auto *g = new QGridLayout;
    auto *lblDa = shell::etichettaCollegamento(this, u"lblCodiceArticolo(0)"_s, u"Da articolo"_s);
    auto *lblA = shell::etichettaCollegamento(this, u"lblCodiceArticolo(1)"_s, u"Ad articolo"_s);
    txtDaCodiceArticolo = shell::campoTesto(this, u"txtDaCodiceArticolo"_s, 13);
    txtACodiceArticolo = shell::campoTesto(this, u"txtACodiceArticolo"_s, 13);
    txtDaDescrizioneArticolo = shell::campoTesto(this, u"txtDaDescrizioneArticolo"_s);
    txtADescrizioneArticolo = shell::campoTesto(this, u"txtADescrizioneArticolo"_s);
    txtUltimaStampa = shell::campoData(this, u"txtUltimaStampa"_s);
    txtRighePagina = shell::campoTesto(this, u"txtRighePagina"_s, 3);
    // These three are filled by code only: the user can neither type in them nor reach them with
    // Tab or a click.
    for (QLineEdit *e : {txtDaDescrizioneArticolo, txtADescrizioneArticolo, txtUltimaStampa}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(lblDa, 0, 0);
    g->addWidget(txtDaCodiceArticolo, 0, 1);
    g->addWidget(txtDaDescrizioneArticolo, 0, 2);
    g->addWidget(lblA, 1, 0);
    g->addWidget(txtACodiceArticolo, 1, 1);
    g->addWidget(txtADescrizioneArticolo, 1, 2);
    g->addWidget(shell::etichetta(this, "lblUltimaStampa", u"Data ultima stampa schede"_s), 2, 0);
    g->addWidget(txtUltimaStampa, 2, 1);
    g->addWidget(shell::etichetta(this, "lblRighePagina", u"Righe per pagina"_s), 3, 0);
    g->addWidget(txtRighePagina, 3, 1);
    corpo->addLayout(g);
    // One pass for each end of the article range. The validation outlives the loop, so it copies
    // the two pointers; references to the loop's names would dangle.
    for (auto [campo, etichetta, desc, suggerimento] :
         {std::tuple{txtDaCodiceArticolo, lblDa, txtDaDescrizioneArticolo,
                     u" Digitare il Codice Articolo di partenza per la stampa. (F4 = Lista)"_s},
          std::tuple{txtACodiceArticolo, lblA, txtADescrizioneArticolo, u" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)"_s}})
        mfc::ImpostaCampoCodice({.campo = campo, .etichetta = etichetta, .ricerca = mfc::Metodo(&clsRicerca::F4Articoli),
                                 .voceMenu = u"mnuArticoli"_s, .suggerimento = suggerimento,
                                 .convalida = [campo, desc] {
                                     const QString c = campo->text().trimmed();
                                     // An emptied code also empties its description, without a
                                     // lookup.
                                     desc->setText(c.isEmpty() ? QString() : fc::DescrizioneArticolo(c));
                                 }});
    forms::eventi(txtRighePagina).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtRighePagina, k); };

    chkStampaEsistenza = new QCheckBox(u"Stampa esistenza"_s, this);
    chkStampaEsistenza->setObjectName(u"chkStampaEsistenza"_s);
    chkValorizzata = new QCheckBox(u"Stampa valorizzata"_s, this);
    chkValorizzata->setObjectName(u"chkValorizzata"_s);
    forms::eventi(chkStampaEsistenza).GotFocus = [] {
        fc::MessaggioStato(u" Indicare se si vuole la stampa della variazione dell'esistenza per ogni articolo"_s);
    };
    forms::eventi(chkValorizzata).GotFocus = [] { fc::MessaggioStato(u" Indicare se si vuole la stampa del valore dei movimenti"_s); };
    corpo->addWidget(chkStampaEsistenza);
    corpo->addWidget(chkValorizzata);

    cmdStampa = shell::pulsante(this, "cmdStampa", u"&Stampa"_s, [this] { cmdStampa_Click(); });
    cmdSblocca = shell::pulsante(this, "cmdSblocca", u"Sblocca"_s, [this] { cmdSblocca_Click(); });
    // The definitive print marks the movements, the unlock clears the marks: once per press.
    for (QPushButton *b : {cmdStampa, cmdSblocca})
        forms::ComandoUnaVolta(b);
    cmdEsci = shell::pulsante(this, "cmdEsci", u"&Esci"_s, [this] { Unload(); });
    corpo->addLayout(shell::pulsantiADestra({cmdStampa, cmdSblocca, cmdEsci}));
    stbStato = new QStatusBar(this);
    stbStato->setObjectName(u"stbStato"_s);
    corpo->addWidget(stbStato);
}

void frmSchedeArticoli::Form_Load()
{
    shell::centra(this);
    txtRighePagina->setText(u"105"_s);
    Carica_parametri_predefiniti();
    optTipo[0]->setChecked(true);
    // Called outright so that the title, the enabled boxes and the start date agree with the trial
    // choice before the user presses anything.
    optTipo_Click();
}

// The two print files last no longer than the window. The flag is left untouched, so nothing here
// holds up the closing.
void frmSchedeArticoli::Form_Unload(bool &)
{
    fc::CancellaFile(FileSchedeGrezzo());
    fc::CancellaFile(FileSchedeImpaginato());
    fc::MessaggioStato(u"Pronto"_s);
}

// Replaces whatever the box shows with the stored date, both at load and when a definitive print
// could not update.
void frmSchedeArticoli::Carica_parametri_predefiniti() { txtUltimaStampa->setText(TestoDataCampo(DataUltimaStampaSchede())); }

// Fits the boxes to the chosen kind of print. A trial reopens the start date and the codes, blanks
// the start date and leaves the codes as they are. A definitive print closes and empties them. The
// end date is not touched in either case, so a value typed there survives the switch.
void frmSchedeArticoli::optTipo_Click()
{
    if (optTipo[0]->isChecked()) {
        fraPeriodo->setTitle(u"Periodo di stampa"_s);
        for (QLineEdit *e : {txtDaData, txtDaCodiceArticolo, txtACodiceArticolo})
            e->setEnabled(true);
        txtDaData->setText(kDataVuotaSchede);
    } else if (optTipo[1]->isChecked()) {
        fraPeriodo->setTitle(u"Stampa fino a"_s);
        for (QLineEdit *e : {txtDaData, txtDaCodiceArticolo, txtACodiceArticolo, txtDaDescrizioneArticolo, txtADescrizioneArticolo}) {
            // True only for the two descriptions, which are read-only anyway; the start date and
            // both codes close, so the codes reach StampaSchede empty unless a refusal reopens
            // them.
            e->setEnabled(e == txtDaDescrizioneArticolo || e == txtADescrizioneArticolo);
            e->clear();
        }
        // Must follow the loop, which has just cleared this box. For the print it is only shown,
        // since Opzioni sends no start date in definitive mode, but cmdSblocca_Click does read it.
        txtDaData->setText(txtUltimaStampa->text());
    }
}

// Puts the next period in the two date boxes, worked out by ProponiPeriodoSchede from the last
// print date. In trial mode, or when that date is not valid, both boxes stay as they are.
void frmSchedeArticoli::Proponi_DaData_AData()
{
    const QDate l = DataCampo(txtUltimaStampa);
    if (!optTipo[1]->isChecked() || !l.isValid())
        return;
    const auto [da, a] = ProponiPeriodoSchede(l);
    txtDaData->setText(TestoDataCampo(da));
    txtAData->setText(TestoDataCampo(a));
}

// Takes the controls as they stand and checks nothing: a refusal is up to StampaSchede, which
// names the control at fault.
OpzioniSchede frmSchedeArticoli::Opzioni() const
{
    OpzioniSchede o;
    o.definitiva = optTipo[1]->isChecked();
    // A definitive print gets a null start date whatever the box shows; the last print date
    // travels in its own field.
    o.daData = o.definitiva ? QDate() : DataCampo(txtDaData);
    o.aData = DataCampo(txtAData);
    o.ultimaStampa = DataCampo(txtUltimaStampa);
    o.daCodice = txtDaCodiceArticolo->text().trimmed();
    o.aCodice = txtACodiceArticolo->text().trimmed();
    o.stampaEsistenza = chkStampaEsistenza->isChecked();
    o.valorizzata = chkValorizzata->isChecked();
    // Empty or non-numeric text becomes 0 here, with no error raised.
    o.righePagina = txtRighePagina->text().trimmed().toInt();
    return o;
}

void frmSchedeArticoli::cmdStampa_Click()
{
    // Read once before the print, so the date recorded below is the one printed with, even if the
    // box changes meanwhile.
    const OpzioniSchede o = Opzioni();
    QString controllo;
    const EsitoSchede esito = StampaSchede(o, Caption(), &controllo, [this](const QString &t) { stbStato->showMessage(t); });
    if (esito == EsitoSchede::Rifiutata) {
        if (QWidget *w = findChild<QWidget *>(controllo)) {
            // optTipo_Click may have disabled this control, and a disabled widget cannot take the
            // focus, so it is enabled first.
            w->setEnabled(true);
            w->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // A trial print leaves the dates alone. A definitive one up to 31/03/2024 makes that the last
    // print date shown.
    if (esito == EsitoSchede::Stampata && o.definitiva) {
        txtUltimaStampa->setText(TestoDataCampo(o.aData));
        // Comes after the line above because it reads the last print date back from the box.
        Proponi_DaData_AData();
    } else if (esito == EsitoSchede::NonAggiornata) {
        // Another station moved the date or the movements: the window shows
        // the date as stored, from which the next definitive print starts.
        Carica_parametri_predefiniti();
        txtDaData->setText(txtUltimaStampa->text());
    }
}

// Unlocks from the date in the start box, not the end box. The date is required, and any answer
// but Yes leaves everything unchanged.
void frmSchedeArticoli::cmdSblocca_Click()
{
    const QDate da = DataCampo(txtDaData);
    if (!da.isValid()) {
        forms::Beep();
        fc::Avviso(u"Campo obbligatorio.\rIndicare data fino a cui sbloccare la stampa definitiva sulle schede articoli."_s,
                   forms::vbExclamation, Caption());
        txtDaData->setEnabled(true);
        txtDaData->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (forms::MsgBox(u"Sei sicuro di voler rendere nuovamente stampabili su schede i movimenti dalla data "_s + txtDaData->text() + u"?"_s,
                      forms::vbQuestion | forms::vbYesNo, Caption())
        != forms::vbYes)
        return;
    try {
        // If this fails, the handler returns before the last print date shown is changed.
        SbloccaSchede(da);
    } catch (const dao::DaoError &e) {
        fc::Avviso(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbExclamation, Caption());
        return;
    }
    // The last print date becomes the day before the unlocked one: unlocking from 01/03/2024 shows
    // 29/02/2024.
    txtUltimaStampa->setText(TestoDataCampo(da.addDays(-1)));
}
