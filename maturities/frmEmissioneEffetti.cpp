/*
 * Runs the window that emits queued maturities, either on paper or as RIBA files. The constructor
 * builds and wires the controls, Form_Load sets the starting state, and operazione turns the
 * chosen radio button into the type code in txtTipo, which the filter and the currency check read
 * back. cmdStampa_Click requires a valid date and then takes one of two routes: stampaSuCarta
 * prints one document and marks its rows afterwards, while emissioneRiba goes through the queued
 * lists one at a time and asks for a folder for each. Both routes report progress in the window's
 * own status panel and refresh the counters when they reach their end.
 */
#include "frmEmissioneEffetti.h"
#include "Avvisi.h"
#include "CampiScadenze.h"
#include "CartelleRiba.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Riba.h"
#include "Icone.h"
#include "Shell.h"
#include "Testi.h"
#include "clsRicerca.h"
#include "clsTiplex.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "frmRIBA.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// Builds one of the read-only totals. The field is disabled because its text comes only from the
// two counting methods; typing there would have no effect on what is emitted.
QLineEdit *contatore(QWidget *parent, const QString &nome)
{
    QLineEdit *c = shell::campoTesto(parent, nome, 6);
    c->setEnabled(false);
    c->setAlignment(Qt::AlignRight);
    return c;
}

} // namespace

// Builds and connects the controls but leaves the data to Form_Load: the print type list is still
// empty here, no operation is selected and no counter has been read.
frmEmissioneEffetti::frmEmissioneEffetti() : Form(u"frmEmissioneEffetti"_s)
{
    setCaption(u"Emissione effetti"_s);
    txtDataEmissione = shell::campoData(this, u"txtDataEmissione"_s);
    cmbTipoStampa = new QComboBox(this);
    cmbTipoStampa->setObjectName(u"cmbTipoStampa"_s);
    txtMaxEffetti = shell::campoTesto(this, u"txtMaxEffetti"_s, 6);
    lblCodiceCliente = shell::etichettaCollegamento(this, u"lblCodiceCliente"_s, u"Codice cliente"_s);
    txtCodiceCliente = shell::campoTesto(this, u"txtCodiceCliente"_s, 6);
    lblCodiceBanca = shell::etichetta(this, "lblCodiceBanca", u"Banca di presentazione:"_s);
    txtCodiceBanca = shell::campoTesto(this, u"txtCodiceBanca"_s, 5);
    txtCodiceAgenzia = shell::campoTesto(this, u"txtCodiceAgenzia"_s, 5);
    txtDescrizioneBanca = shell::campoTesto(this, u"txtDescrizioneBanca"_s);
    txtDescrizioneBanca->setEnabled(false);

    auto *operazioni = new QGroupBox(u"Operazione da eseguire"_s, this);
    operazioni->setObjectName(u"fraOperazione"_s);
    optStampaRimesse = Scadenze::Opzione(operazioni, u"optStampaRimesse"_s, u"Stampa Rim. Dirette"_s);
    optStampaRiba = Scadenze::Opzione(operazioni, u"optStampaRiba"_s, u"Emiss. RIBA su disc."_s);
    optStampaTratte = Scadenze::Opzione(operazioni, u"optStampaTratte"_s, u"Stampa Tratte"_s);
    optStampaRicevute = Scadenze::Opzione(operazioni, u"optStampaRicevute"_s, u"Stampa Ricev. Banc."_s);
    chkFormInternetBanking = new QCheckBox(u"Internet Banking 'IB'"_s, operazioni);
    chkFormInternetBanking->setObjectName(u"chkFormInternetBanking"_s);
    chkSenzaSeparatori = new QCheckBox(u"Senza separatori"_s, operazioni);
    chkSenzaSeparatori->setObjectName(u"chkSenzaSeparatori"_s);
    txtTipo = shell::campoTesto(operazioni, u"txtTipo"_s, 2);
    // Display field and state at once: operazione writes the type code here, and filtro and
    // EffettiValutaDiversa read it from here. It stays disabled so that the code cannot drift away
    // from the selected radio button.
    txtTipo->setEnabled(false);
    auto *vo = new QGridLayout(operazioni);
    vo->addWidget(optStampaRimesse, 0, 0);
    vo->addWidget(optStampaRiba, 1, 0);
    vo->addWidget(chkFormInternetBanking, 1, 1);
    vo->addWidget(chkSenzaSeparatori, 1, 2);
    vo->addWidget(optStampaTratte, 2, 0);
    vo->addWidget(optStampaRicevute, 3, 0);
    vo->addWidget(txtTipo, 3, 2);

    auto *contatori = new QGroupBox(u"Effetti da emettere"_s, this);
    contatori->setObjectName(u"fraEffettiDaEmettere"_s);
    txtRicevuteDaEm = contatore(contatori, u"txtRicevuteDaEm"_s);
    txtTratteDaEm = contatore(contatori, u"txtTratteDaEm"_s);
    txtAvvisiDaEm = contatore(contatori, u"txtAvvisiDaEm"_s);
    txtRimessaDaEm = contatore(contatori, u"txtRimessaDaEm"_s);
    auto *gc = new QGridLayout(contatori);
    gc->addWidget(shell::etichetta(contatori, "lblRicevuteDaEm", u"Ricevute Bancarie N°"_s), 0, 0);
    gc->addWidget(txtRicevuteDaEm, 0, 1);
    gc->addWidget(shell::etichetta(contatori, "lblTratteDaEm", u"Tratte N°"_s), 1, 0);
    gc->addWidget(txtTratteDaEm, 1, 1);
    gc->addWidget(shell::etichetta(contatori, "lblAvvisiDaEm", u"Avvisi Bancari N°"_s), 2, 0);
    gc->addWidget(txtAvvisiDaEm, 2, 1);
    gc->addWidget(shell::etichetta(contatori, "lblRimessaDaEm", u"Rimesse Dirette N°"_s), 3, 0);
    gc->addWidget(txtRimessaDaEm, 3, 1);

    cmdStampa = shell::pulsante(this, "cmdStampa", u"Stampa"_s, [this] { cmdStampa_Click(); });
    forms::ComandoUnaVolta(cmdStampa);   // the emission: once per press
    cmdEsci = shell::pulsante(this, "cmdEsci", u"Esci"_s, [this] { Unload(); });
    stbStato = Scadenze::BarraStato(this, pannello);

    auto *g = new QGridLayout(this);
    // The row number advances inside the call that places the last widget of each row, so moving
    // or removing that widget means moving the increment too. The operations box and the counters
    // box share one row: columns 0 to 2 for the first, column 3 for the second.
    int r = 0;
    g->addWidget(shell::etichetta(this, "lblDataEmissione", u"Data di emiss."_s), r, 0);
    g->addWidget(txtDataEmissione, r, 1);
    g->addWidget(shell::etichetta(this, "lblTipoStampa", u"Tipo di stampa"_s), r, 2);
    g->addWidget(cmbTipoStampa, r++, 3);
    g->addWidget(shell::etichetta(this, "lblMaxEffetti", u"N° effetti da stampare"_s), r, 0);
    g->addWidget(txtMaxEffetti, r, 1);
    g->addWidget(lblCodiceCliente, r, 2);
    g->addWidget(txtCodiceCliente, r++, 3);
    g->addWidget(lblCodiceBanca, r, 0);
    g->addWidget(txtCodiceBanca, r, 1);
    g->addWidget(txtCodiceAgenzia, r, 2);
    g->addWidget(txtDescrizioneBanca, r++, 3);
    g->addWidget(operazioni, r, 0, 1, 3);
    g->addWidget(contatori, r++, 3);
    g->addLayout(shell::pulsantiADestra({cmdStampa, cmdEsci}), r++, 0, 1, 4);
    g->addWidget(stbStato, r, 0, 1, 4);
    ImpostaPulsanteCancel(cmdEsci);

    Scadenze::ImpostaDataProposta(*txtDataEmissione, u" Inserire la data di emissione da riportare sugli effetti"_s);
    Scadenze::ImpostaSuggerimento(*cmbTipoStampa,
                                  u" Selezionare DEFINITIVA per aggiornare gli archivi e concludere l'elaborazione"_s);
    Scadenze::ImpostaSuggerimento(
        *txtMaxEffetti, u" Digitare il numero di effetti che si desiderano stampare (NESSUN VALORE = Tutti)"_s);
    forms::eventi(txtMaxEffetti).KeyPress = [this](int &tasto) { mfc::KeyPress_Numeri(*txtMaxEffetti, tasto); };

    mfc::CampoCodice cliente;
    cliente.campo = txtCodiceCliente;
    cliente.etichetta = lblCodiceCliente;
    cliente.ricerca = [](clsRicerca &s, const QString &testo, const QString &db) { return s.F4CliFor(testo, db, u"C"_s); };
    cliente.suggerimento = u" Inserire il codice del cliente da considerare(F4 = Lista)"_s;
    cliente.numerico = true;
    // Pads the code to six digits, so "42" becomes "000042". An empty field is left empty, because
    // formatting it would turn "no customer chosen" into a code that filtro would then pass on.
    cliente.convalida = [this] {
        const QString t = txtCodiceCliente->text().trimmed();
        txtCodiceCliente->setText(t.isEmpty() ? t : vb::Format(t, u"000000"_s));
    };
    mfc::ImpostaCampoCodice(cliente);

    Scadenze::ImpostaBancaPresentazione(
        *this, {nullptr, txtCodiceBanca, txtCodiceAgenzia, txtDescrizioneBanca,
                u" Digitare il Codice Banca azienda presso cui presentare gli effetti (F4 = Lista) (NESSUN CODICE = "
                "Tutte le banche specificate in distinta)"_s,
                u" Digitare il Codice Agenzia di appoggio per la gli effetti da presentare. (F4 = Lista)"_s});

    // Changing the selection makes two buttons emit toggled, the one going off and the one coming
    // on. Reacting only to the one coming on runs operazione once per change, with the new choice
    // in place.
    for (QRadioButton *o : {optStampaRimesse, optStampaRiba, optStampaTratte, optStampaRicevute})
        connect(o, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso)
                operazione();
        });
    // Uses clicked rather than toggled, so only the user's own action stores the preference. The
    // setChecked call in Form_Load emits toggled but not clicked, and so does not write back the
    // value it has just read.
    connect(chkFormInternetBanking, &QCheckBox::clicked, this, [](bool ib) {
        FunzioniComuni::MessaggioStato(u" Se selezionato il record di testa del file riba è marcato con IB"_s);
        Scadenze::RicordaRibaInternetBanking(ib);
    });
}

// Puts the window in its starting state: bank receipts, trial print, the remembered Internet
// Banking choice and fresh counters. The print options are read once here and kept in opzioni_, so
// every paper print made from this window uses the values found at opening.
void frmEmissioneEffetti::Form_Load()
{
    optStampaRicevute->setChecked(true);
    // Called directly as well, because setChecked emits nothing when the button is already
    // checked, and the type code and enabled controls must be set in either case.
    operazione();
    // The second text is more than a label: definitiva compares the current text with it, so the
    // two must be changed together.
    cmbTipoStampa->addItems({u"Di prova"_s, u"Definitiva"_s});
    cmbTipoStampa->setCurrentIndex(0);
    chkFormInternetBanking->setChecked(Scadenze::RibaInternetBanking());
    shell::centra(this);
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    ContaEffettiDaEmettere();
    ContaRimesseDaEmettere();
    opzioni_ = Scadenze::LeggiOpzioniEmissione();
}

// Lets go of database locks still held and replaces in the status bar whatever hint the window's
// controls left there.
void frmEmissioneEffetti::Form_Unload(bool &)
{
    modRete::RilasciaBlocchiDB();
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
}

// Brings the dependent controls into line with the selected operation. RIBA files and printed bank
// receipts share the code RB, so the code alone cannot tell them apart; cmdStampa_Click looks at
// the radio button instead.
void frmEmissioneEffetti::operazione()
{
    const bool riba = optStampaRiba->isChecked();
    const bool rimesse = optStampaRimesse->isChecked();
    txtTipo->setText(rimesse ? u"RD"_s : optStampaTratte->isChecked() ? u"TR"_s : u"RB"_s);
    txtMaxEffetti->setEnabled(!riba);
    // RIBA emission works on whole lists, so a maximum typed for an earlier paper print is cleared
    // rather than left showing in a disabled field.
    if (riba)
        txtMaxEffetti->clear();
    // The customer field is only disabled, not emptied: a code typed for direct remittances is
    // still there when that operation is chosen again, and filtro ignores it for the other types.
    txtCodiceCliente->setEnabled(rimesse);
    lblCodiceCliente->setEnabled(rimesse);
    chkFormInternetBanking->setEnabled(riba);
    chkSenzaSeparatori->setEnabled(riba);
    cmdStampa->setIcon(shell::IconaRisorsa(riba ? u"OK"_s : u"STAMPA"_s));
}

void frmEmissioneEffetti::stato(const QString &testo)
{
    pannello->setText(testo);
    // Emission runs inside the button's handler, so the event loop gets no regular chance to
    // paint. Repainting at once makes each progress text visible while the work goes on.
    pannello->repaint();
}

void frmEmissioneEffetti::ContaEffettiDaEmettere()
{
    // A failed count leaves the counters as they were.
    if (const auto c = Scadenze::ContaEffettiDaEmettere()) {
        txtRicevuteDaEm->setText(QString::number(c->ricevute));
        txtTratteDaEm->setText(QString::number(c->tratte));
        txtAvvisiDaEm->setText(QString::number(c->avvisi));
    }
}

// Reads the direct remittances separately from the other three counters. On a database error the
// old number stays on screen, the locks are released and no message appears, so opening the window
// is not interrupted by a failed count.
void frmEmissioneEffetti::ContaRimesseDaEmettere()
{
    try {
        txtRimessaDaEm->setText(QString::number(Scadenze::ContaRimesseDaEmettere()));
    } catch (const dao::DaoError &) {
        modRete::RilasciaBlocchiDB();
    }
}

// Asks the question for the same type, bank and agency that filtro would give, without the
// customer and the maximum. The bank fields are trimmed in both places so that the check and the
// emission look at the same rows.
bool frmEmissioneEffetti::EffettiValutaDiversa() const
{
    return Scadenze::EffettiValutaDiversa(txtTipo->text(), txtCodiceBanca->text().trimmed(),
                                          txtCodiceAgenzia->text().trimmed());
}

bool frmEmissioneEffetti::definitiva() const { return cmbTipoStampa->currentText() == u"Definitiva"_s; }

// Takes a snapshot of the user's choices. Callers keep the returned copy for the whole run instead
// of reading the controls again.
Scadenze::FiltroEffetti frmEmissioneEffetti::filtro() const
{
    Scadenze::FiltroEffetti f;
    f.tipo = txtTipo->text();
    // The customer narrows direct remittances only. The field may still hold a code while
    // disabled, so without this test an old code would silently restrict the other types.
    if (f.tipo == u"RD"_s)
        f.codiceCliente = txtCodiceCliente->text().trimmed();
    f.banca = txtCodiceBanca->text().trimmed();
    f.agenzia = txtCodiceAgenzia->text().trimmed();
    // An empty field converts to 0, which stands for no limit, as the field's hint promises; "25"
    // gives 25.
    f.massimo = txtMaxEffetti->text().trimmed().toLong();
    return f;
}

// Entry point for both kinds of emission. The date is checked before the routes divide, so neither
// starts with an empty or invalid one, and focus goes back to the field to be filled.
void frmEmissioneEffetti::cmdStampa_Click()
{
    if (!Scadenze::DataCampo(*txtDataEmissione).isValid()) {
        FunzioniComuni::Avviso(u"Campo obbligatorio!"_s, forms::vbExclamation, u"EMISSIONE EFFETTI - Comando stampa"_s);
        txtDataEmissione->setFocus();
        return;
    }
    if (optStampaRiba->isChecked())
        emissioneRiba();
    else
        stampaSuCarta();
}

// Prints the selected effects as one document, then marks them if the run is definitive. The order
// matters: marking comes after the document has been closed without error, so a print that fails
// leaves the rows queued for another attempt.
void frmEmissioneEffetti::stampaSuCarta()
{
    forms::Beep();
    // The same filter object serves the print, the marking and the choice of counter at the end,
    // so all three refer to one selection.
    const Scadenze::FiltroEffetti f = filtro();
    clsTiplex stampante;
    // Choosing no destination leaves before the document is started or the queue is read, so there
    // is nothing to undo.
    if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
        return;
    Scadenze::EsitoCarta esito;
    // Printing and database errors are both reduced to a number and handled once after the try
    // block. The printer object is declared outside it because ErroreReport still needs it.
    int errore = 0;
    try {
        FunzioniComuni::TestAreaStampa(stampante, 29.66, 20.96);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampante);
        // Shifts the origin relative to the offsets already in force, 3 across and 6 down, instead
        // of replacing them. An offset of 2 across, for example, becomes 5.
        stampante.setOffsetX(stampante.OffsetX() + 3);
        stampante.setOffsetY(stampante.OffsetY() + 6);
        const Scadenze::FoglioEffetti foglio{opzioni_, Scadenze::LeggiAziendaEffetti(), QDate::currentDate()};
        esito = Scadenze::StampaEffettiCarta(stampante, f, foglio, [this](const QString &t) { stato(t); });
        FunzioniComuni::CursoreNormale();
        // An empty queue ends the run here, with the document discarded and nothing to mark or
        // recount.
        if (esito.codaVuota) {
            stampante.KillDoc();
            FunzioniComuni::Avviso(u"Non sono presenti effetti del tipo selezionato da emettere!"_s,
                                   forms::vbExclamation, Caption());
            return;
        }
        stato(u"Operazione completata"_s);
        // Rows were queued but none reached the paper. The document is discarded, yet the method
        // goes on, because the result may still carry warnings and missing maturities that the
        // user has to see.
        if (esito.stampati.isEmpty()) {
            stampante.KillDoc();
            FunzioniComuni::Avviso(u"Nessun dato da stampare."_s, forms::vbExclamation, Caption());
        } else {
            stampante.EndDoc();
        }
    } catch (const printing::ErroreStampa &e) {
        errore = e.Number();
    } catch (const dao::DaoError &e) {
        errore = e.Number();
    }
    if (errore) {
        // The document is discarded and nothing is marked.
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::ErroreReport(stampante, errore, Caption());
        return;
    }
    for (const QString &avviso : std::as_const(esito.avvisi))
        FunzioniComuni::Avviso(avviso, forms::vbExclamation, Caption());
    // A trial print skips this step and leaves the queue as it was. A refusal comes back as text
    // and a database failure as an exception; in both cases the paper is already out, so the
    // method only reports it and carries on to the remaining messages and the recount.
    if (definitiva()) {
        try {
            const QString rifiuto = Scadenze::SegnaEffettiEmessi(f, esito);
            if (!rifiuto.isEmpty())
                FunzioniComuni::Avviso(rifiuto, forms::vbExclamation, Caption());
        } catch (const dao::DaoError &e) {
            modRete::RilasciaBlocchiDB();
            FunzioniComuni::ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice),
                                             e.Number(), forms::vbExclamation, Caption());
        }
    }
    // Gathers the queued numbers that had no maturity behind them into a single message, one per
    // line, instead of opening a box for each.
    if (!esito.mancanti.isEmpty()) {
        QStringList righe;
        for (const auto &m : std::as_const(esito.mancanti))
            righe << u"Scadenza n. "_s + QString::number(m.numero) + u" non presente in archivio: effetto non stampato."_s;
        FunzioniComuni::Avviso(righe.join(u'\r'), forms::vbExclamation, Caption());
    }
    // Recounts only the group this run could have changed: direct remittances have their own
    // count, while the other types share one.
    if (f.tipo == u"RD"_s)
        ContaRimesseDaEmettere();
    else
        ContaEffettiDaEmettere();
}

// Emits the queued RIBA lists one by one, each to a file in a folder the user picks. Unlike the
// paper route, it does no marking of its own: the definitive flag travels in the options to
// EmettiDistintaRiba. Of the filter only bank and agency are used, since lists are emitted whole.
void frmEmissioneEffetti::emissioneRiba()
{
    if (EffettiValutaDiversa()) {
        FunzioniComuni::Avviso(u"Presenti effetti in valuta."_s + u'\r'
                                   + u"Per gli effetti in valuta il tipo di emissione non può essere Emissione RIBA su "
                                     "dischetto."_s,
                               forms::vbExclamation, Caption());
        return;
    }
    const Scadenze::FiltroEffetti f = filtro();
    QVector<long> distinte;
    QStringList scritti;
    try {
        // A file an emission stopped after its marks were committed takes its name first.
        scritti = Scadenze::RiprendiEmissioniRiba({Scadenze::CartellaRiba(u"A:"_s), Scadenze::CartellaRiba(u"B:"_s)});
        for (const QString &file : std::as_const(scritti))
            FunzioniComuni::Avviso(QString::fromUtf8(Scadenze::Testi::kRibaCompletata).arg(file), forms::vbInformation, Caption());
        distinte = Scadenze::DistinteRibaInCoda(f.banca, f.agenzia);
    } catch (const dao::DaoError &) {
        modRete::RilasciaBlocchiDB();
    }
    if (distinte.isEmpty()) {
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(u"Non vi sono effetti da emettere!"_s, forms::vbExclamation, Caption());
        return;
    }
    Scadenze::OpzioniRiba opzioni;
    opzioni.emissione = Scadenze::DataCampo(*txtDataEmissione);
    opzioni.internetBanking = chkFormInternetBanking->isChecked();
    opzioni.senzaSeparatori = chkSenzaSeparatori->isChecked();
    opzioni.definitiva = definitiva();
    opzioni.progresso = [this](long numero) { stato(u"Emissione R.B. n. "_s + QString::number(numero)); };
    // Every list emitted: a run that stops (no place chosen, an error, a
    // file refused) never says it completed.
    bool completa = true;
    for (long numero : std::as_const(distinte)) {
        QString descrizione;
        {
            // Reads the bank of this list from its queued rows, only to show its description in
            // the folder window. If no row is found the description stays empty and the run
            // continues. The inner braces end the record's life before the locks are released.
            FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
                u"SELECT [Codice Banca], [Codice Agenzia] FROM [Effetti da emettere] WHERE [Tipo effetto] = 'RB' AND "
                "[Numero Distinta] = ?"_s,
                {vb::Variant(qlonglong(numero))}});
            if (r.trovato())
                descrizione = FunzioniComuni::TestoRecord(
                    u"Banche Azienda"_s, {r.valore(u"Codice Banca"_s, QString()), r.valore(u"Codice Agenzia"_s, QString())},
                    u"Descrizione"_s);
        }
        modRete::RilasciaBlocchiDB();
        // The place of this list's file: nothing chosen stops the run here.
        UnitaRiba.clear();
        CartellaRiba.clear();
        auto *dischetto = new frmRIBA;
        dischetto->TipoForm = 0;
        dischetto->DesBanca = descrizione;
        dischetto->DesAggiuntiva = u"Distinta n. "_s + QString::number(numero);
        // Grows with each list written in this run, so the window for the second list already
        // knows the file of the first.
        dischetto->Esclusi = scritti;
        // The window hands back its answer through these pointers to members of this form, which
        // is why they are read only after ShowModal returns.
        dischetto->UnitaScelta = &UnitaRiba;
        dischetto->CartellaScelta = &CartellaRiba;
        FunzioniComuni::CursoreNormale();
        dischetto->ShowModal();
        // Works as a test for "nothing chosen" because the folder was cleared before the window
        // opened; otherwise the previous list's folder would pass for a new choice.
        if (CartellaRiba.isEmpty()) {
            completa = false;
            break;
        }
        FunzioniComuni::CursoreAttesa();
        Scadenze::EsitoRiba esito;
        try {
            esito = Scadenze::EmettiDistintaRiba(numero, CartellaRiba, opzioni);
        } catch (const dao::DaoError &e) {
            FunzioniComuni::CursoreNormale();
            FunzioniComuni::ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice),
                                             e.Number(), forms::vbExclamation, Caption());
            completa = false;
            break;
        }
        FunzioniComuni::CursoreNormale();
        // Warnings are shown whether or not the file was written, ahead of the errors that explain
        // a refusal.
        for (const QString &avviso : std::as_const(esito.avvisi))
            FunzioniComuni::Avviso(avviso, forms::vbExclamation, Caption());
        if (!esito.scritto) {
            FunzioniComuni::Avviso(esito.errori.join(u'\r'), forms::vbExclamation, Caption());
            completa = false;
            break;
        }
        // Reached only when the file was written, so a refused or failed list is never excluded
        // from later choices.
        scritti << esito.percorso;
    }
    // The end shared by complete and interrupted runs. The counters are read again in both cases,
    // since lists handled before a stop may already have left the queue.
    stato(completa ? u"Emissione completata"_s : QString::fromUtf8(Scadenze::Testi::kEmissioneInterrotta));
    ContaEffettiDaEmettere();
    FunzioniComuni::CursoreNormale();
}
