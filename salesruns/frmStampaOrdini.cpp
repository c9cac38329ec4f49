/*
 * Adapts the article filter window it derives from to several order prints and runs the one asked
 * for. The constructor builds the controls for all the modes; Form_Load then copies
 * VariabiliGlobali::SelezioneStampa into modo_, which decides what is shown, what is enabled and
 * which print routine the command starts. Each routine first takes its values from Selezione(),
 * asks for a destination and lets the StampaOrdini functions do the printing. The header prints
 * act on the outcome returned to them, while the portfolio reads its rows before the printer is
 * involved. Errors in printing end in erroreStampa.
 */
#include "frmStampaOrdini.h"
#include "Campi.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "clsRicerca.h"
#include "clsTiplex.h"
#include "daoerror.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace so = salesruns::StampaOrdini;

namespace {

// Gives the base window its texts and control names. The base's confirming button is named
// cmdStampa here, in keeping with the member that the constructor points at it.
articles::TestiFiltri testiFiltri()
{
    articles::TestiFiltri t;
    t.gruppo = "Gruppo Merc.";
    t.cornice = "Tipo di selezione";
    t.etichettaFornitore = "lblCodiceFornitore";
    t.ok = "cmdStampa";
    t.testoOk = "&Stampa";
    t.articoloSilenzioso = true;
    return t;
}

// One row of the date field table in the constructor. The name must begin with a three-letter
// prefix, since the label's object name is made by replacing it.
struct Data {
    const char *nome, *etichetta, *suggerimento;
};

} // namespace

// The base constructor runs first and supplies fraFiltri, cmdOk and cmdAnnulla, which the body
// relies on from its first lines. New frames are then placed above and below the article frame.
frmStampaOrdini::frmStampaOrdini()
    : FinestraListini(u"frmStampaOrdini"_s, u"Stampa ordini"_s, testiFiltri(), "cmdEsci")
{
    fraFiltri->setObjectName(u"fraSelezioneArticoli"_s);
    // These are second names for the base's own buttons, not new ones, so whatever the base does
    // to cmdOk and cmdAnnulla holds for them too.
    cmdStampa = cmdOk;
    cmdEsci = cmdAnnulla;
    cmdStampa->setToolTip(u"Apre la finestra di stampa"_s);
    cmdEsci->setToolTip(u"Esci"_s);
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });

    auto *sopra = new QWidget(this);
    auto *colonna = new QVBoxLayout(sopra);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto *riga = new QHBoxLayout;
    fraTipoDoc = salesruns::corniceOpzioni(sopra, "fraTipoDoc", u"Tipo di documento"_s, [this](QGroupBox *g) {
        optOrdini = salesruns::opzione(g, "optOrdini", u"Ordini"_s);
        optImpegni = salesruns::opzione(g, "optImpegni", u"Impegni"_s);
        optEntrambi = salesruns::opzione(g, "optEntrambi", u"Entrambi"_s);
        return QList<QRadioButton *>{optOrdini, optImpegni, optEntrambi};
    });
    fraTipoStampa = salesruns::corniceOpzioni(sopra, "fraTipoStampa", u"Tipo di stampa"_s, [this](QGroupBox *g) {
        optTuttiStati = salesruns::opzione(g, "optTuttiStati", u"Tutti"_s);
        Inevasi = salesruns::opzione(g, "Inevasi", u"Inevasi o parzialmente evasi"_s);
        optEvasi = salesruns::opzione(g, "optEvasi", u"Evasi"_s);
        return QList<QRadioButton *>{optTuttiStati, Inevasi, optEvasi};
    });
    riga->addWidget(fraTipoDoc);
    riga->addWidget(fraTipoStampa);
    colonna->addLayout(riga);

    auto *riga2 = new QHBoxLayout;
    fraIntervalloStampa = salesruns::cornice(sopra, "fraIntervalloStampa", u"Intervalli di stampa"_s);
    auto *gd = new QGridLayout(fraIntervalloStampa);
    const Data date[4] = {{"txtDaDataOr", "da data ord/imp", " Indicare la data di documento iniziale"},
                          {"txtADataOr", "a data ord/imp", " Indicare la data di documento finale"},
                          {"txtDaDataEv", "da data evasione", " Indicare la data di evasione iniziale"},
                          {"txtADataEv", "a data evasione", " Indicare la data di evasione finale"}};
    // Addresses of the member pointers, in the same order as the table above. The loop pairs the
    // two by index, so a row moved in one must be moved in the other.
    QLineEdit **campiData[4] = {&txtDaDataOr, &txtADataOr, &txtDaDataEv, &txtADataEv};
    for (int i = 0; i < 4; ++i) {
        QLineEdit *e = salesruns::campoData(fraIntervalloStampa, QString::fromLatin1(date[i].nome), QString::fromUtf8(date[i].suggerimento));
        *campiData[i] = e;
        forms::eventi(e).LostFocus = [e] { mfc::LostFocus_Data(*e); };
        QLabel *l = shell::etichetta(fraIntervalloStampa, "", QString::fromUtf8(date[i].etichetta));
        // "txtDaDataOr" loses its first three letters and gives "lblDaDataOr". impostaModo() finds
        // the label again by this rule, so the two must change together.
        l->setObjectName(u"lbl"_s + QString::fromLatin1(date[i].nome).mid(3));
        // Two pairs to a row, each a label followed by its field. For i = 3 the row is 1, the
        // label goes in column 2 and the field in column 3.
        gd->addWidget(l, i / 2, (i % 2) * 2);
        gd->addWidget(e, i / 2, (i % 2) * 2 + 1);
    }
    fraControparte = salesruns::cornice(sopra, "fraControparte", u"Selezione controparte"_s);
    auto *gc = new QGridLayout(fraControparte);
    lblDaCliFor = shell::etichetta(fraControparte, "lblDaCliFor", u"da CliFor"_s);
    lblACliFor = shell::etichetta(fraControparte, "lblACliFor", u"a CliFor"_s);
    txtDaCodice = shell::campoTesto(fraControparte, u"txtDaCodice"_s, 6);
    txtACodice = shell::campoTesto(fraControparte, u"txtACodice"_s, 6);
    gc->addWidget(lblDaCliFor, 0, 0);
    gc->addWidget(txtDaCodice, 0, 1);
    gc->addWidget(lblACliFor, 1, 0);
    gc->addWidget(txtACodice, 1, 1);
    riga2->addWidget(fraIntervalloStampa, 1);
    riga2->addWidget(fraControparte);
    colonna->addLayout(riga2);
    Aggiungi(sopra);

    // The kind of party is read when the search runs, not when the window is built, so it follows
    // the current option: "F" under Ordini, "C" under Impegni and also under Entrambi.
    // convalidaParte() makes the same choice and must be kept in step.
    const auto ricercaParte = [this](clsRicerca &s, const QString &testo, const QString &db) {
        return s.F4CliFor(testo, db, optOrdini->isChecked() ? u"F"_s : u"C"_s);
    };
    for (QLineEdit *c : {txtDaCodice, txtACodice}) {
        mfc::CampoCodice codice;
        codice.campo = c;
        codice.ricerca = ricercaParte;
        codice.suggerimento = c == txtDaCodice ? u" Inserire il codice iniziale del Cli/For da stampare (F4 = Lista)"_s
                                               : u" Digitare il Codice finale"_s;
        // The field pointer is captured by value because the callback is used long after the loop
        // has ended. Both fields share the one check.
        codice.convalida = [this, c] { convalidaParte(c); };
        mfc::ImpostaCampoCodice(codice);
    }

    // Below the article frame: the options and the format.
    auto *sotto = new QWidget(this);
    auto *riga3 = new QHBoxLayout(sotto);
    riga3->setContentsMargins(0, 0, 0, 0);
    fraOpzioni = salesruns::cornice(sotto, "fraOpzioni", u"Altre opzioni"_s);
    auto *vo = new QVBoxLayout(fraOpzioni);
    chkStampaTotali = new QCheckBox(u"Stampa i totali"_s, fraOpzioni);
    chkStampaTotali->setObjectName(u"chkStampaTotali"_s);
    chkSaltoPagina = new QCheckBox(u"Salto pag. a cambio art."_s, fraOpzioni);
    chkSaltoPagina->setObjectName(u"chkSaltoPagina"_s);
    vo->addWidget(chkStampaTotali);
    vo->addWidget(chkSaltoPagina);
    fraFormatoStampa = salesruns::corniceOpzioni(sotto, "fraFormatoStampa", u"Formato stampa"_s, [this](QGroupBox *g) {
        optAnalitica = salesruns::opzione(g, "optAnalitica", u"Analitica"_s);
        optSintetica = salesruns::opzione(g, "optSintetica", u"Sintetica"_s);
        return QList<QRadioButton *>{optAnalitica, optSintetica};
    });
    riga3->addWidget(fraOpzioni);
    riga3->addWidget(fraFormatoStampa);
    // The cast is unchecked, so the base window must keep a QVBoxLayout as its main layout. The
    // new panel goes directly after fraFiltri, found by its index, so it stays below it even if
    // the base adds widgets above.
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->insertWidget(v->indexOf(fraFiltri) + 1, sotto);

    // toggled fires for the button switched off as well as for the one switched on. Testing si
    // makes a change of option run the handler once, for the new choice.
    for (QRadioButton *o : {optOrdini, optImpegni, optEntrambi})
        connect(o, &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                optOrdini_Click();
        });
    for (QRadioButton *o : {optAnalitica, optSintetica})
        connect(o, &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                optSintetica_Click();
        });
    // Set after the connections, so a change made here already runs the handlers, with modo_ still
    // empty. impostaModo() calls them again once the mode is known.
    optOrdini->setChecked(true);
    optTuttiStati->setChecked(true);
    optSintetica->setChecked(true);
    // Tab from the kind of document down the frames as they stand.
    forms::CatenaComeDisposta(this);
}

// The mode is applied after the base has loaded, so that its caption and the visible and enabled
// states have the last word.
void frmStampaOrdini::Form_Load()
{
    FinestraListini::Form_Load();
    impostaModo();
}

// Copies the mode once, so a later change of the global does not alter a window already open. For
// "OrdiniCliFor", for instance, the counterparty frame appears, the evasion dates disappear, and
// the article filters stay visible but disabled. A value matching none of the four names leaves
// the caption alone, and cmdStampa_Click() would treat it like the print by date.
void frmStampaOrdini::impostaModo()
{
    modo_ = VariabiliGlobali::SelezioneStampa;
    const bool data = modo_ == u"OrdiniData"_s, cliFor = modo_ == u"OrdiniCliFor"_s, articolo = modo_ == u"OrdiniArticolo"_s,
               portafoglio = modo_ == u"PortafoglioOrdini"_s;
    if (data)
        setCaption(u"Ordini per data"_s);
    else if (cliFor)
        setCaption(u"Ordini per cli/for"_s);
    else if (articolo)
        setCaption(u"Ordini per articolo"_s);
    else if (portafoglio)
        setCaption(u"Stampa portafoglio ordini"_s);
    // Both kinds of document together are offered only in the print by article.
    optEntrambi->setVisible(articolo);
    for (QLineEdit *e : {txtDaDataEv, txtADataEv}) {
        e->setVisible(!cliFor);
        // The label has no member of its own and is looked up by the name the constructor built.
        // The null test lets the field be hidden even if the label is not found.
        if (QLabel *l = fraIntervalloStampa->findChild<QLabel *>(u"lbl"_s + e->objectName().mid(3)))
            l->setVisible(!cliFor);
    }
    fraControparte->setVisible(cliFor);
    fraFiltri->setVisible(!portafoglio);
    // The prints by date and by counterparty show the article frame without letting it be used;
    // the portfolio hides it altogether.
    if (data || cliFor) {
        for (QLineEdit *e : {txtCodiceGruppo, txtCodiceSottogruppo, txtDaCodiceArticolo, txtACodiceArticolo, txtCodiceFornitore})
            FunzioniComuni::DisabilitaPerTipo(*e);
        for (QLabel *l : fraFiltri->findChildren<QLabel *>())
            l->setEnabled(false);
    }
    fraOpzioni->setVisible(!portafoglio);
    // Visible and enabled are separate matters here: by date the box can be seen but not ticked,
    // by counterparty it is hidden, and only by article can it be used.
    chkSaltoPagina->setVisible(!cliFor);
    chkSaltoPagina->setEnabled(articolo);
    fraFormatoStampa->setVisible(data || cliFor);
    // Called by hand because a mode change toggles no button. They must follow the assignment of
    // modo_, which optSintetica_Click() tests.
    optOrdini_Click();
    optSintetica_Click();
    // By article the totals box stays disabled whatever the format.
    if (articolo)
        chkStampaTotali->setEnabled(false);
}

// Serves all three document options, whatever its name says, by looking at which is checked. Only
// the labels change; codes already typed stay in the fields.
void frmStampaOrdini::optOrdini_Click()
{
    if (optOrdini->isChecked()) {
        lblDaCliFor->setText(u"da fornitore"_s);
        lblACliFor->setText(u"a fornitore"_s);
    } else if (optImpegni->isChecked()) {
        lblDaCliFor->setText(u"da cliente"_s);
        lblACliFor->setText(u"a cliente"_s);
    } else {
        lblDaCliFor->setText(u"da cli/for"_s);
        lblACliFor->setText(u"a cli/for"_s);
    }
}

// Runs for either format. Totals can be chosen only in the analytic format, except by article,
// where the handler leaves the box alone so that the state set by impostaModo() holds.
void frmStampaOrdini::optSintetica_Click()
{
    if (modo_ != u"OrdiniArticolo"_s)
        chkStampaTotali->setEnabled(optAnalitica->isChecked());
}

// Digits are padded to six, so "123" becomes "000123", while a blank field stays blank instead of
// becoming "000000". Other text is taken as a name to search for.
void frmStampaOrdini::convalidaParte(QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    if (mfc::ContieneNonCifre(t)) {
        // The list closed: the name searched stays, the focus back on it.
        if (!mfc::RicercaCampo(*campo, [this](clsRicerca &s, const QString &testo, const QString &db) {
                return s.F4CliFor(testo, db, optOrdini->isChecked() ? u"F"_s : u"C"_s);
            }))
            campo->setFocus(Qt::OtherFocusReason);
        // Whatever the search did, the text must not go on to the numeric formatting below.
        return;
    }
    campo->setText(t.isEmpty() ? QString() : vb::Format(qint64(mfc::ConvertiNumero(t)), u"000000"_s));
}

// Reads the whole window into one value, whichever mode is active. Hidden or disabled controls are
// read as well, apart from the evasion dates, which are dropped when their fields are hidden.
so::Selezione frmStampaOrdini::Selezione()
{
    for (QLineEdit *e : {txtDaCodice, txtACodice, txtDaCodiceArticolo, txtACodiceArticolo, txtCodiceGruppo, txtCodiceSottogruppo,
                         txtCodiceFornitore})
        if (e->text() != e->text().trimmed())
            e->setText(e->text().trimmed());
    so::Selezione s;
    s.documenti = optOrdini->isChecked() ? so::Documenti::Ordini : optImpegni->isChecked() ? so::Documenti::Impegni : so::Documenti::Entrambi;
    s.stato = optEvasi->isChecked() ? so::Stato::Evasi : Inevasi->isChecked() ? so::Stato::Inevasi : so::Stato::Tutti;
    s.daDataOr = salesruns::dataCampo(txtDaDataOr);
    s.aDataOr = salesruns::dataCampo(txtADataOr);
    // By counterparty the evasion dates are hidden, so they are passed as nullopt and cannot
    // narrow the print unseen.
    const bool evasione = modo_ != u"OrdiniCliFor"_s;
    s.daDataEv = evasione ? salesruns::dataCampo(txtDaDataEv) : std::nullopt;
    s.aDataEv = evasione ? salesruns::dataCampo(txtADataEv) : std::nullopt;
    s.daCodice = txtDaCodice->text();
    s.aCodice = txtACodice->text();
    // Upper case is applied to the copy and not to the field. The range check in
    // StampaPerArticoli() compares these converted codes.
    s.gruppo = txtCodiceGruppo->text().toUpper();
    s.sottogruppo = txtCodiceSottogruppo->text().toUpper();
    s.daArticolo = txtDaCodiceArticolo->text().toUpper();
    s.aArticolo = txtACodiceArticolo->text().toUpper();
    s.fornitore = txtCodiceFornitore->text();
    s.analitica = optAnalitica->isChecked();
    s.totali = chkStampaTotali->isChecked();
    s.saltoPagina = chkSaltoPagina->isChecked();
    return s;
}

// The last branch takes the print by date as well as by counterparty; the flag tells
// stampaTestate() which of the two is wanted.
void frmStampaOrdini::cmdStampa_Click()
{
    if (modo_ == u"OrdiniArticolo"_s)
        StampaPerArticoli();
    else if (modo_ == u"PortafoglioOrdini"_s)
        StampaPortafoglioOrdini();
    else
        stampaTestate(modo_ == u"OrdiniCliFor"_s);
}

// The caller discards the document before calling this. testo is used only when articoli is false;
// for the article print the message is built here from the error number.
void frmStampaOrdini::erroreStampa(const std::exception &e, const QString &testo, const QString &titolo, bool articoli)
{
    const int numero = salesruns::NumeroErrore(e);
    FunzioniComuni::CursoreNormale();
    // The cursor and the database locks are released before the test for a cancel, so a print
    // given up by the user leaves neither behind.
    modRete::RilasciaBlocchiDB();
    if (numero == printing::errAnnullatoDallUtente)
        return;
    forms::Beep();
    // The number is appended only to the general text: + binds tighter than the conditional, so
    // error 380 shows its own sentence alone.
    if (articoli)
        forms::MsgBox(numero == 380 ? u"Utilizzato FONT/CARATTERE non supportato dalla STAMPANTE!"_s
                                    : u"Errore non gestito. Codice: "_s + QString::number(numero),
                      forms::vbCritical, titolo);
    else
        forms::MsgBox(testo, forms::vbExclamation, titolo);
}

void frmStampaOrdini::stampaTestate(bool perCliFor)
{
    const so::Selezione s = Selezione();
    // Returns true when the range is refused. Both dates must be present for a comparison, so an
    // open range passes, and so do two equal dates.
    const auto inferiore = [this](const std::optional<QDate> &da, const std::optional<QDate> &a, QLineEdit *campo, const QString &testo) {
        if (da && a && *a < *da) {
            forms::Beep();
            forms::MsgBox(testo, forms::vbExclamation, Caption());
            campo->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    };
    // The || stops at the first bad pair, so the user gets one message and the focus goes to one
    // field. By counterparty the second pair is empty and always passes.
    if (inferiore(s.daDataOr, s.aDataOr, txtADataOr, u"Valore inferiore al precedente!"_s)
        || inferiore(s.daDataEv, s.aDataEv, txtADataEv, u"Valore inferiore al precedente."_s))
        return;
    clsTiplex stampante;
    try {
        if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        // The two sizes are in the opposite order from those of the portfolio print.
        FunzioniComuni::TestAreaStampa(stampante, 20.96, 29.66);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampante);
        stampante.setOffsetY(2);
        const so::Esito esito = so::StampaTestate(stampante, s, perCliFor, [this](const QString &t) { Stato(t); });
        FunzioniComuni::CursoreNormale();
        // Only Stampato closes the document. The other outcomes discard it first and then tell the
        // user there was nothing to print.
        if (esito == so::Esito::Stampato) {
            stampante.EndDoc();
            return;
        }
        stampante.KillDoc();
        forms::Beep();
        forms::MsgBox(esito == so::Esito::ArchivioVuoto ? u"Nessun dato da stampare!"_s : u"Nessun dato da stampare"_s,
                      forms::vbExclamation, Caption());
    } catch (const std::exception &e) {
        stampante.KillDoc();
        erroreStampa(e, u"Errore sulla stampante."_s, Caption(), false);
    }
}

// The codes are compared as text, not as numbers: from "A2" to "A10" is refused, because "1" sorts
// before "2". Selezione() has already trimmed and upper-cased both, so the letter case typed makes
// no difference.
void frmStampaOrdini::StampaPerArticoli()
{
    const so::Selezione s = Selezione();
    // Only a final code given can be lower than the initial one.
    if (!s.aArticolo.isEmpty() && s.aArticolo < s.daArticolo) {
        forms::Beep();
        forms::MsgBox(u"Valore inferiore al precedente!"_s, forms::vbExclamation, Caption() + u" - a codice articolo"_s);
        txtACodiceArticolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    clsTiplex stampante;
    try {
        if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        FunzioniComuni::TestAreaStampa(stampante, 20.96, 29.66);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampante);
        stampante.setOffsetY(2);
        const so::Esito esito = so::StampaPerArticoli(stampante, s, [this](const QString &t) { Stato(t); });
        FunzioniComuni::CursoreNormale();
        if (esito == so::Esito::Stampato) {
            stampante.EndDoc();
            // Set after EndDoc so that it replaces the last progress text and remains once the
            // routine has returned.
            Stato(u"Stampa in corso..."_s);
            return;
        }
        stampante.KillDoc();
        forms::Beep();
        if (esito == so::Esito::ArchivioVuoto) {
            forms::MsgBox(u"Nessun dato da stampare!"_s, forms::vbExclamation, u"STAMPA - Comando stampa"_s);
        } else {
            forms::MsgBox(u"Nessun dato da stampare"_s, forms::vbExclamation, Caption());
            Stato(QString());
        }
    } catch (const std::exception &e) {
        stampante.KillDoc();
        Stato(QString());
        // The empty text is deliberate: with the last argument true, erroreStampa() makes its own
        // message.
        erroreStampa(e, QString(), Caption() + u" - Errore!"_s, true);
    }
}

// The rows are read before a destination is asked, so an empty result ends with a message and no
// printer dialog. There are two try blocks because a failed query has no document to discard,
// whereas a failed print has.
void frmStampaOrdini::StampaPortafoglioOrdini()
{
    const so::Selezione s = Selezione();
    QVector<so::RigaPortafoglio> righe;
    FunzioniComuni::CursoreAttesa();
    Stato(u"Elaborazione query portafoglio ordini"_s);
    try {
        righe = so::Portafoglio(s);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        Stato(QString());
        // This branch does not go through erroreStampa(), so it restores the cursor, clears the
        // status and releases the locks itself.
        modRete::RilasciaBlocchiDB();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical, Caption());
        return;
    }
    FunzioniComuni::CursoreNormale();
    if (righe.isEmpty()) {
        Stato(QString());
        forms::Beep();
        forms::MsgBox(u"Nessun dato da visualizzare/stampare"_s, forms::vbExclamation, Caption());
        return;
    }
    Stato(u"Individuati n. "_s + QString::number(righe.size()) + u" righi da stampare."_s);
    clsTiplex stampante;
    try {
        if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        FunzioniComuni::TestAreaStampa(stampante, 29.66, 20.96);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampante);
        stampante.setOffsetY(2);
        // No outcome is tested here: the rows are already known not to be empty, so the document
        // is closed as soon as the call returns.
        so::StampaPortafoglio(stampante, s, righe, [this](const QString &t) { Stato(t); });
        FunzioniComuni::CursoreNormale();
        stampante.EndDoc();
    } catch (const std::exception &e) {
        stampante.KillDoc();
        Stato(QString());
        erroreStampa(e, u"Errore sulla stampante!"_s, Caption(), false);
    }
}
