/*
 * Gathers the settings for closing a stock year and starts the closing. The constructor lays out
 * the boxes and wires their keys; on load the company table supplies the fiscal year start, the
 * last print date and a default causal, and the first valuation method is selected. Activation
 * turns the user away when there is no valid date to close on. Ok asks for confirmation, packs the
 * boxes into one DatiChiusura, has it checked and hands that same value to EseguiChiusura. A
 * completed closing unloads the window, while any other outcome leaves it open with its entries.
 */
#include "frmChiusuraMagazzino.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniInterfaccia.h"
#include "MetodiInventario.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "ModFormattazioneCampiCodici.h"
#include "clsRicerca.h"
#include <QFileInfo>
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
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

frmChiusuraMagazzino::frmChiusuraMagazzino() : forms::Form(u"frmChiusuraMagazzino"_s)
{
    setCaption(u"Cambio esercizio magazzino"_s);
    auto *corpo = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    txtDataCambioEsercizio = shell::campoData(this, u"txtDataCambioEsercizio"_s);
    txtDataUltimaStampaSchede = shell::campoData(this, u"txtDataUltimaStampaSchede"_s);
    for (QLineEdit *e : {txtDataCambioEsercizio, txtDataUltimaStampaSchede}) {
        // Both dates are filled by Carica_parametri_predefiniti() and are only for reading, so
        // they are kept out of the focus chain as well.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(shell::etichetta(this, "lblDataCambioEsercizio", u"Data cambio esercizio"_s), 0, 0);
    g->addWidget(txtDataCambioEsercizio, 0, 1);
    g->addWidget(shell::etichetta(this, "lblDataUltimaStampaSchede", u"Data ultima stampa schede articoli"_s), 1, 0);
    g->addWidget(txtDataUltimaStampaSchede, 1, 1);
    corpo->addLayout(g);

    auto *fra = new QGroupBox(u"Valorizzazione delle giacenze"_s, this);
    fra->setObjectName(u"fraValorizzazione"_s);
    auto *fl = new QVBoxLayout(fra);
    // The names, the captions and MetodiInventario() are parallel lists joined by index.
    // Reordering or extending one alone would put a caption on another method's code; the 7 of the
    // loop has to follow them too.
    const char *nomi[] = {"optPrezzoMedioPonderato", "optPrezzoMedioAnnuo", "optMaggiore2Costi", "optCostoStandard",
                          "optLifo", "optFifo", "optValoreNormale"};
    const QString didascalie[] = {u"Prezzo medio ponderato"_s, u"Prezzo medio dell'anno"_s, u"Maggiore ultimi 2 costi"_s,
                                  u"Costo Standard"_s, u"LIFO"_s, u"FIFO"_s, u"Valore normale"_s};
    // Hidden box with the code of the chosen valuation method: the radio buttons write it when
    // clicked, and Dati() reads it instead of asking which button is checked.
    txtFlagValorizzazione = shell::campoTesto(this, u"txtFlagValorizzazione"_s);
    txtFlagValorizzazione->hide();
    for (int i = 0; i < 7; ++i) {
        // The buttons are children of the group box and the group box of the form, so Qt deletes
        // them with the window; sharing one parent also makes them mutually exclusive.
        auto *o = new QRadioButton(didascalie[i], fra);
        o->setObjectName(QString::fromUtf8(nomi[i]));
        fl->addWidget(o);
        opzioni << o;
        const MetodoInventario m = MetodiInventario()[i];
        // The method is captured by copy: the local ends with each pass of the loop, while the
        // handler is still called long after.
        forms::eventi(o).Click = [this, m] {
            txtFlagValorizzazione->setText(m.codice);
            fc::MessaggioStato(m.suggerimentoChiusura);
        };
    }
    corpo->addWidget(fra);

    auto *m = new QGridLayout;
    auto *lblCod = shell::etichettaCollegamento(this, u"lblCod"_s, u"Causale di carico giacenza iniziale"_s);
    txtCodCambioComag = shell::campoTesto(this, u"txtCodCambioComag"_s, 3,
                                          u" Codice della causale di magazzino proposto nel programma CAMBIO ESERCIZIO MAGAZZINO - F4 = Lista"_s);
    txtDesCambioComag = shell::campoTesto(this, u"txtDesCambioComag"_s);
    txtDesCambioComag->setReadOnly(true);
    txtDesCambioComag->setFocusPolicy(Qt::NoFocus);
    txtNumDocMov = shell::campoTesto(this, u"txtNumDocMov"_s, 6, u" Numero documento per movimenti di saldo iniziale"_s);
    txtSerieDocMov = shell::campoTesto(this, u"txtSerieDocMov"_s, 1, u" Serie del documento per movimenti di saldo iniziale"_s);
    txtDataDocMov = shell::campoData(this, u"txtDataDocMov"_s);
    txtDataRegMov = shell::campoData(this, u"txtDataRegMov"_s);
    m->addWidget(lblCod, 0, 0);
    m->addWidget(txtCodCambioComag, 0, 1);
    m->addWidget(txtDesCambioComag, 0, 2);
    m->addWidget(shell::etichetta(this, "lblNumDocMov", u"Numero documento per moviment."_s), 1, 0);
    m->addWidget(txtNumDocMov, 1, 1);
    m->addWidget(txtSerieDocMov, 1, 2);
    m->addWidget(shell::etichetta(this, "lblDataDocMov", u"Data documento per moviment."_s), 2, 0);
    m->addWidget(txtDataDocMov, 2, 1);
    m->addWidget(shell::etichetta(this, "lblDataRegMov", u"Data registrazione per moviment."_s), 3, 0);
    m->addWidget(txtDataRegMov, 3, 1);
    corpo->addLayout(m);

    cmdOk = shell::pulsante(this, "cmdOk", u"&Ok"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // the closing: once per press
    cmdEsci = shell::pulsante(this, "cmdEsci", u"&Esci"_s, [this] { Unload(); });
    corpo->addLayout(shell::pulsantiADestra({cmdOk, cmdEsci}));
    stbStato = new QStatusBar(this);
    stbStato->setObjectName(u"stbStato"_s);
    corpo->addWidget(stbStato);

    // The causal: F4 and the label open the list, leaving checks the code.
    mfc::ImpostaCampoCodice({.campo = txtCodCambioComag,
                             .etichetta = lblCod,
                             .ricerca = mfc::Metodo(&clsRicerca::F4CauMag),
                             .voceMenu = u"mnuCausaliMagazzino"_s,
                             .suggerimento = u" Codice della causale di magazzino proposto nel programma CAMBIO ESERCIZIO MAGAZZINO - F4 = Lista"_s,
                             .numerico = true,
                             .convalida = [this] { VerificaCausale(); }});
    forms::eventi(txtNumDocMov).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumDocMov, k); };
    // Zeroing k drops the key. Backspace (8) is let through first, then plain letters only: 'b' is
    // kept, '7' or an accented letter beeps and is dropped. Case is raised later, when the box
    // loses focus.
    forms::eventi(txtSerieDocMov).KeyPress = [](int &k) {
        if (k == 8)
            return;
        if (!((k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'))) {
            forms::Beep();
            k = 0;
        }
    };
    forms::eventi(txtSerieDocMov).LostFocus = [this] { txtSerieDocMov->setText(txtSerieDocMov->text().toUpper()); };
    // Assigning GotFocus replaces a handler set earlier, so the common GotFocus_Campo is called by
    // hand before the hint is shown.
    forms::eventi(txtDataDocMov).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtDataDocMov);
        fc::MessaggioStato(u" Data documento per movimenti di saldo iniziale"_s);
    };
    forms::eventi(txtDataRegMov).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtDataRegMov);
        fc::MessaggioStato(u" Data di registrazione per movimenti di saldo iniziale"_s);
    };
}

void frmChiusuraMagazzino::Form_Load()
{
    shell::centra(this);
    Carica_parametri_predefiniti();
    // These three lines must name the same method: the first button, its code and its hint. The
    // code is written directly here, so Dati() has a method even if the user clicks no button.
    opzioni[0]->setChecked(true);
    txtFlagValorizzazione->setText(u"PP"_s);
    fc::MessaggioStato(MetodiInventario()[0].suggerimentoChiusura);
}

// Relies on Form_Load having filled the date box. An empty mask or an unreadable date ends the
// window here, before Ok can be pressed without a fiscal year start.
void frmChiusuraMagazzino::Form_Activate()
{
    if (txtDataCambioEsercizio->text() == u"__/__/____"_s || !DataCampo(txtDataCambioEsercizio).isValid()) {
        forms::Beep();
        fc::Avviso(u"Data inizio anno fiscale non inserita.\rEseguire Parametri Azienda ed inserire le date richieste."_s,
                   forms::vbExclamation, Caption());
        Unload();
    }
}

void frmChiusuraMagazzino::Form_Unload(bool &)
{
    fc::MessaggioStato(u"Pronto"_s);
    // Absolute paths are compared, so a relative and a full spelling of the same file count as
    // equal. The reopening happens only if the open database is not the company archive; the
    // deletion below runs in either case.
    if (fc::Contesto().DbAzienda.isOpen()
        && QFileInfo(fc::Contesto().DbAzienda.Name()).absoluteFilePath() != QFileInfo(fc::Contesto().FileArchivioAzienda).absoluteFilePath())
        fc::ApriArchivioTemporaneo(true);
    fc::CancellaArchivioTemporaneo();
}

void frmChiusuraMagazzino::Carica_parametri_predefiniti()
{
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    // Reset first, so an empty table or a Null field leaves a null date rather than the one from
    // an earlier load.
    inizio_ = {};
    QDate ultima;
    if (!rs.Eof()) {
        const vb::Variant i = rs(u"Inizio anno fiscale"_s).Value();
        if (!i.isNull())
            inizio_ = i.toDate();
        txtCodCambioComag->setText(rs(u"Codice causale Cambio Eserc Comag"_s).Value().toString());
        if (!rs(u"Data ultima stampa schede"_s).Value().isNull())
            ultima = rs(u"Data ultima stampa schede"_s).Value().toDate();
    }
    // The table is closed and its locks released before VerificaCausale() opens a recordset of its
    // own on the same database.
    rs.Close();
    modRete::RilasciaBlocchiDB();
    txtDataUltimaStampaSchede->setText(TestoDataCampo(ultima));
    // The box shows the date DataCambioEsercizio() derives from the fiscal year start; the start
    // itself stays in inizio_ for Dati().
    txtDataCambioEsercizio->setText(TestoDataCampo(DataCambioEsercizio(inizio_)));
    VerificaCausale();
}

// Normalises the causal code and shows its description. An empty code is valid and clears the
// description; text that is not a whole number returns false before the archive is read.
bool frmChiusuraMagazzino::VerificaCausale()
{
    QString c = txtCodCambioComag->text().trimmed();
    if (c.isEmpty()) {
        txtDesCambioComag->clear();
        return true;
    }
    bool numero = false;
    const int n = c.toInt(&numero);
    if (!numero)
        return false;
    // Codes are looked up with leading zeros: "7" becomes "007" and "12" becomes "012". The box is
    // rewritten too, so Dati() later passes on the padded form.
    c = QString::number(n).rightJustified(3, u'0');
    txtCodCambioComag->setText(c);
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Descrizione Causale] FROM [Causali di Magazzino] WHERE [Codice Causale] = ?"_s, dao::dbOpenSnapshot, 0, {c});
    const bool trovata = !rs.Eof();
    txtDesCambioComag->setText(trovata ? rs(u"Descrizione Causale"_s).Value().toString() : QString());
    rs.Close();
    modRete::RilasciaBlocchiDB();
    if (!trovata) {
        forms::Beep();
        fc::Avviso(u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, forms::vbExclamation, Caption() + u" - Codice causale"_s);
        txtCodCambioComag->setFocus(Qt::OtherFocusReason);
        txtCodCambioComag->selectAll();
    }
    return trovata;
}

DatiChiusura frmChiusuraMagazzino::Dati() const
{
    DatiChiusura d;
    d.inizioAnnoFiscale = inizio_;
    d.metodo = txtFlagValorizzazione->text();
    d.causale = txtCodCambioComag->text().trimmed();
    d.descrizioneCausale = txtDesCambioComag->text();
    d.numeroDocumento = txtNumDocMov->text().trimmed();
    // Raised to upper case again, so the result does not depend on the box having lost focus
    // first.
    d.serie = txtSerieDocMov->text().trimmed().toUpper();
    d.dataDocumento = DataCampo(txtDataDocMov);
    d.dataRegistrazione = DataCampo(txtDataRegMov);
    return d;
}

void frmChiusuraMagazzino::cmdOk_Click()
{
    forms::Beep();
    if (forms::MsgBox(u"Questo programma RICOSTRUISCE I SALDI DI MAGAZZINO, valorizza le SCORTE, aggiorna il LIFO e REGISTRA I MOVIMENTI DI SALDO INIZIALE del nuovo esercizio. \r"
                      "Per ripristinare la situazione precedente si deve ripartire dalle copie quindi si raccomanda la creazione preventiva di COPIE SICURE.\r\r"
                      "Si desidera continuare?"_s,
                      forms::vbQuestion | forms::vbYesNo, Caption())
        != forms::vbYes)
        return;
    // One snapshot is both checked and executed, so the closing works on exactly the values that
    // passed the check.
    const DatiChiusura d = Dati();
    if (const auto r = VerificaChiusura(d, QDate::currentDate())) {
        forms::Beep();
        fc::Avviso(r->testo, forms::vbExclamation, Caption() + r->suffisso);
        // The check names the faulty box by object name, which therefore has to match the name
        // given in the constructor; an unknown name just leaves the focus where it is.
        if (QWidget *w = findChild<QWidget *>(r->controllo))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    const EsitoChiusura esito = EseguiChiusura(d, *this, [this](const QString &t) { stbStato->showMessage(t); });
    stbStato->clearMessage();
    if (esito == EsitoChiusura::Completata)
        Unload();
}
