/*
 * Collects the choices for a commission statement and hands them in one options record to
 * Provvigioni::Stampa, which does the printing. Form_Load reads the company parameters first, and
 * Form_Activate relies on them: with commission management off it warns and closes the window. An
 * option button that is turned on passes through regolaOpzioni, which ties a definitive run to
 * matured commissions with the net amount. cmdStampa_Click checks the dates and the agents' range,
 * then copies the widgets into the record and starts the print.
 */
#include "frmStampaProvvigioni.h"
#include "Avvisi.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "StampaModale.h"
#include "StampaProvvigioni.h"
#include "clsTiplex.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "modRete.h"
#include "vb.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

frmStampaProvvigioni::frmStampaProvvigioni() : Form(u"frmStampaProvvigioni"_s)
{
    setCaption(u"Stampa provvigioni"_s);
    txtStampaDa = shell::campoData(this, u"txtStampaDa"_s);
    txtStampaFinoA = shell::campoData(this, u"txtStampaFinoA"_s);
    txtDataStampa = shell::campoData(this, u"txtDataStampa"_s);
    txtDaCodice = shell::campoTesto(this, u"txtDaCodice"_s, 6);
    txtdaRagSoc = shell::campoTesto(this, u"txtdaRagSoc"_s, 30);
    txtACodice = shell::campoTesto(this, u"txtACodice"_s, 6);
    txtaRagSoc = shell::campoTesto(this, u"txtaRagSoc"_s, 30);
    // The names cannot be typed; convalidaAgente gets each of these fields together with its code.
    for (QLineEdit *r : {txtdaRagSoc, txtaRagSoc})
        r->setEnabled(false);
    lblDaAgente = shell::etichettaCollegamento(this, u"lblDaAgente"_s, u"da Agente"_s);
    lblAAgente = shell::etichettaCollegamento(this, u"lblAAgente"_s, u"ad Agente"_s);
    auto *tipoStampa = new QGroupBox(u"Tipo di stampa"_s, this);
    tipoStampa->setObjectName(u"fraTipoStampa"_s);
    optSenzaAgg = Scadenze::Opzione(tipoStampa, u"optSenzaAgg"_s, u"Senza aggiornamento"_s);
    optConAgg = Scadenze::Opzione(tipoStampa, u"optConAgg"_s, u"Con aggiornamento"_s);
    auto *v = new QVBoxLayout(tipoStampa);
    v->addWidget(optSenzaAgg);
    v->addWidget(optConAgg);
    fraTipoProv = new QGroupBox(u"Tipo di provvigione"_s, this);
    fraTipoProv->setObjectName(u"fraTipoProv"_s);
    optTutte = Scadenze::Opzione(fraTipoProv, u"optTutte"_s, u"Tutte"_s);
    optSoloMat = Scadenze::Opzione(fraTipoProv, u"optSoloMat"_s, u"Solo maturate a data"_s);
    optSoloNonMat = Scadenze::Opzione(fraTipoProv, u"optSoloNonMat"_s, u"Solo non maturate a data"_s);
    v = new QVBoxLayout(fraTipoProv);
    for (QRadioButton *o : {optTutte, optSoloMat, optSoloNonMat})
        v->addWidget(o);
    chkStampaNetto = new QCheckBox(u"Stampa netto provv."_s, this);
    chkStampaNetto->setObjectName(u"chkStampaNetto"_s);
    cmdStampa = shell::pulsante(this, "cmdStampa", u"Stampa"_s, [this] { cmdStampa_Click(); });
    forms::ComandoUnaVolta(cmdStampa);   // the statement settles the commissions: once per press
    cmdEsci = shell::pulsante(this, "cmdEsci", u"Esci"_s, [this] { Unload(); });
    // pannello has no value before this call and nothing else here sets it; cmdStampa_Click later
    // passes it on to the print.
    stbStato = Scadenze::BarraStato(this, pannello);

    auto *g = new QGridLayout(this);
    g->addWidget(shell::etichetta(this, "lblStampaDa", u"Stampa dalla data"_s), 0, 0);
    g->addWidget(txtStampaDa, 0, 1);
    g->addWidget(shell::etichetta(this, "lblStampaFinoA", u"alla data"_s), 0, 2);
    g->addWidget(txtStampaFinoA, 0, 3);
    g->addWidget(shell::etichetta(this, "lblDataStampa", u"Data di stampa"_s), 1, 0);
    g->addWidget(txtDataStampa, 1, 1);
    g->addWidget(lblDaAgente, 2, 0);
    g->addWidget(txtDaCodice, 2, 1);
    g->addWidget(txtdaRagSoc, 2, 2, 1, 2);
    g->addWidget(lblAAgente, 3, 0);
    g->addWidget(txtACodice, 3, 1);
    g->addWidget(txtaRagSoc, 3, 2, 1, 2);
    g->addWidget(tipoStampa, 4, 0, 1, 2);
    g->addWidget(fraTipoProv, 4, 2, 1, 2);
    g->addWidget(chkStampaNetto, 5, 0, 1, 2);
    g->addLayout(shell::pulsantiADestra({cmdStampa, cmdEsci}), 6, 0, 1, 4);
    g->addWidget(stbStato, 7, 0, 1, 4);
    ImpostaPulsanteCancel(cmdEsci);

    Scadenze::ImpostaSuggerimento(*txtStampaDa, u" Data da cui considerare le provvigioni"_s);
    Scadenze::ImpostaSuggerimento(*txtStampaFinoA, u" Data fino a cui considerare le provvigioni"_s);
    Scadenze::ImpostaDataProposta(*txtDataStampa, u" Indicare la data della stampa"_s);
    Scadenze::ImpostaSuggerimento(*optSenzaAgg, u" Stampa di prova senza aggiornamento archivi"_s);
    Scadenze::ImpostaSuggerimento(*optConAgg, u" Stampa definitiva non ripetibile e con aggiornamento"_s);

    // Choosing one button of an exclusive set also turns another off, and both emit toggled. Only
    // the one coming on calls regolaOpzioni, so a click is not handled again for the one going
    // off.
    for (QRadioButton *o : {optSenzaAgg, optConAgg, optTutte, optSoloMat, optSoloNonMat})
        connect(o, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso)
                regolaOpzioni();
        });
}

void frmStampaProvvigioni::Form_Load()
{
    Carica_parametri_predefiniti();
    // The order matters: optSenzaAgg unlocks the commission types, optTutte replaces a possible
    // optSoloMat, and only then is the net box cleared. Cleared earlier, it would be ticked again
    // by regolaOpzioni while optSoloMat was still chosen.
    optSenzaAgg->setChecked(true);
    optTutte->setChecked(true);
    chkStampaNetto->setChecked(false);
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    const std::pair<QLineEdit *, QLineEdit *> agenti[] = {{txtDaCodice, txtdaRagSoc}, {txtACodice, txtaRagSoc}};
    for (const auto &[codice, ragione] : agenti) {
        mfc::CampoCodice c;
        c.campo = codice;
        c.etichetta = codice == txtDaCodice ? lblDaAgente : lblAAgente;
        // "A" asks for agents in the same search that frmStampaScadenzario calls with "C" or "F"
        // for customers and suppliers.
        c.ricerca = [](clsRicerca &s, const QString &testo, const QString &db) { return s.F4CliFor(testo, db, u"A"_s); };
        c.suggerimento = codice == txtDaCodice ? u" Digitare il codice di partenza"_s : u" Digitare il codice finale"_s;
        c.numerico = true;
        // The two pointers are copied into the lambda, so it stays usable after the local array is
        // gone.
        c.convalida = [this, codice, ragione] { convalidaAgente(codice, ragione); };
        mfc::ImpostaCampoCodice(c);
    }
    shell::centra(this);
}

// Without a company record management counts as off, so Form_Activate closes the window, and
// massEnasarco_ becomes zero.
void frmStampaProvvigioni::Carica_parametri_predefiniti()
{
    FunzioniComuni::RecordLetto azienda(u"Tabella Azienda"_s);
    gestione_ = azienda.trovato() && azienda.valore(u"Gestione provvigioni"_s, false).toBool();
    massEnasarco_ = azienda.trovato() ? azienda.valore(u"Mass Enasarco"_s, 0).toCurrency() : vb::Currency();
}

// gestione_ must already be loaded here: its initial false would close the window even where
// commissions are managed.
void frmStampaProvvigioni::Form_Activate()
{
    if (gestione_)
        return;
    FunzioniComuni::Avviso(u"Gestione non abilitata in parametri azienda."_s, forms::vbExclamation, Caption());
    // The zero timer puts the unload off until control is back in the event loop, so the window is
    // not closed inside its own activation.
    QTimer::singleShot(0, this, [this] { Unload(); });
}

void frmStampaProvvigioni::Form_Unload(bool &)
{
    modRete::RilasciaBlocchiDB();
    FunzioniComuni::MessaggioStato(u" "_s);
}

// Keeps both option groups and the net box consistent. A definitive run locks the type on
// optSoloMat, and optSoloMat, in either kind of run, ticks and locks the net box. For example,
// with optTutte chosen, turning on optConAgg disables the types and selects optSoloMat, and the
// nested call then ticks and disables chkStampaNetto. Going back to optSenzaAgg unlocks the types
// but leaves optSoloMat chosen, so the net box stays locked until another type is picked.
void frmStampaProvvigioni::regolaOpzioni()
{
    const bool definitiva = optConAgg->isChecked();
    fraTipoProv->setEnabled(!definitiva);
    for (QRadioButton *o : {optTutte, optSoloMat, optSoloNonMat})
        o->setEnabled(!definitiva);
    if (definitiva && !optSoloMat->isChecked()) {
        optSoloMat->setChecked(true);   // runs this again
        return;
    }
    if (definitiva)
        chkStampaNetto->setChecked(true);
    if (optSoloMat->isChecked()) {
        chkStampaNetto->setChecked(true);
        chkStampaNetto->setEnabled(false);
    } else {
        // Only the lock is lifted: a tick forced on earlier stays until the user removes it.
        chkStampaNetto->setEnabled(true);
    }
}

bool frmStampaProvvigioni::convalidaAgente(QLineEdit *codice, QLineEdit *ragione)
{
    return Scadenze::ConvalidaCodiceAnagrafica(*codice, *ragione, u"Anagrafica Agenti"_s, u"CODICE non in archivio!"_s,
                                               Caption(), Caption(), true);
}

QString frmStampaProvvigioni::GetRagCliente(const QString &codice) const
{
    return FunzioniComuni::TestoRecord(u"Anagrafica Clienti"_s, {codice.trimmed()}, u"Ragione Sociale"_s);
}

// False covers both a false from IncrementaTotaliAgente and a database error, so the caller cannot
// tell them apart. Exceptions of other kinds pass through.
bool frmStampaProvvigioni::Incrementa_Totali_Agente(const QString &codice, vb::Currency imponibile,
                                                    vb::Currency provvigione)
{
    try {
        return Provvigioni::IncrementaTotaliAgente(codice, imponibile, provvigione);
    } catch (const dao::DaoError &) {
        return false;
    }
}

void frmStampaProvvigioni::cmdStampa_Click()
{
    // Returns nothing, so each failed check can warn, select the field concerned and leave the
    // method in one statement.
    auto ferma = [this](const QString &testo, QLineEdit *campo) {
        FunzioniComuni::Avviso(testo, forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*campo);
    };
    const QDate da = Scadenze::DataCampo(*txtStampaDa);
    const QDate a = Scadenze::DataCampo(*txtStampaFinoA);
    if (!da.isValid())
        return ferma(u"Campo obbligatorio."_s, txtStampaDa);
    if (!a.isValid())
        return ferma(u"Campo obbligatorio."_s, txtStampaFinoA);
    // The codes are compared as text, which follows their numeric order only at equal width:
    // "000009" comes before "000010", but "9" comes after "10".
    const QString agenteDa = txtDaCodice->text().trimmed();
    const QString agenteA = txtACodice->text().trimmed();
    // An empty final code is no limit.
    if (!agenteDa.isEmpty() && !agenteA.isEmpty() && agenteA < agenteDa)
        return ferma(u"Valore inferiore al precedente!"_s, txtACodice);
    if (a < da)
        return ferma(u"Valore inferiore al precedente."_s, txtStampaFinoA);

    Provvigioni::OpzioniStampa o;
    o.Da = da;
    o.A = a;
    // An unfilled mask goes out as an empty string. The print date travels as text and, unlike the
    // period, is not checked here.
    o.DataStampa = txtDataStampa->text().trimmed() == u"__/__/____"_s ? QString() : txtDataStampa->text().trimmed();
    o.AgenteDa = agenteDa;
    o.AgenteA = agenteA;
    o.Definitiva = optConAgg->isChecked();
    // Disabled buttons still report their checked state, so in a definitive run the type and net
    // box locked by regolaOpzioni are read here as SoloMaturate and true.
    o.Tipo = optSoloMat->isChecked()      ? Provvigioni::TipoProvvigioni::SoloMaturate
             : optSoloNonMat->isChecked() ? Provvigioni::TipoProvvigioni::SoloNonMaturate
                                          : Provvigioni::TipoProvvigioni::Tutte;
    o.Netto = chkStampaNetto->isChecked();
    o.MassEnasarco = massEnasarco_;

    // The callback holds o by reference, so it has to run before this method returns.
    Scadenze::StampaOrizzontale(Caption(), pannello, [&o](clsTiplex &stampante, const Scadenze::Progresso &progresso) {
        Provvigioni::Stampa(stampante, o, progresso);
    });
}
