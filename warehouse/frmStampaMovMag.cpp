/*
 * Collects the filters of the warehouse movement print and starts it. The constructor lays out the
 * fields and attaches hints, key filters and checks to them; Form_Load() then selects the first
 * counterparty option. On print, Selezione() copies the controls into one plain record, which is
 * first tested for a reversed range and then handed to warehouse::StampaMovimenti(). The
 * counterparty controls are run by controparte_, which needs its widgets to exist before it is set
 * up.
 */
#include "frmStampaMovMag.h"

#include "Avvisi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Contesto.h"
#include "common/Testi.h"
#include "clsRicerca.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

namespace {




} // namespace

frmStampaMovMag::frmStampaMovMag() : Form(u"frmStampaMovMag"_s)
{
    setCaption(u"Stampa movimenti di magazzino"_s);
    auto *s = new QGroupBox(this);
    auto *g = new QGridLayout(s);
    // Current grid row. The last widget of a row is added with r++, which uses the old value and
    // then moves on: the articles take rows 0 and 1, the statistical code row 2, the document
    // numbers row 3. A new row must raise r exactly once, or two rows overlap.
    int r = 0;
    const auto etichetta = [s](const char *t) { return new QLabel(QString::fromUtf8(t), s); };
    // The object names repeat the member names, and cmdStampa_Click() looks a field up by object
    // name, so renaming one here can stop the focus from reaching it.
    txtDaCodiceArticolo = warehouse::CampoTesto(s, "txtDaCodiceArticolo", 25);
    txtDaDescrizioneArticolo = warehouse::CampoMostrato(s, "txtDaDescrizioneArticolo");
    txtACodiceArticolo = warehouse::CampoTesto(s, "txtACodiceArticolo", 25);
    txtADescrizioneArticolo = warehouse::CampoMostrato(s, "txtADescrizioneArticolo");
    g->addWidget(etichetta("Da articolo"), r, 0);
    g->addWidget(txtDaCodiceArticolo, r, 1);
    g->addWidget(txtDaDescrizioneArticolo, r++, 2, 1, 3);
    g->addWidget(etichetta("Ad articolo"), r, 0);
    g->addWidget(txtACodiceArticolo, r, 1);
    g->addWidget(txtADescrizioneArticolo, r++, 2, 1, 3);
    txtCodiceStatistico = warehouse::CampoTesto(s, "txtCodiceStatistico", 4);
    g->addWidget(etichetta("Codice statistico"), r, 0);
    g->addWidget(txtCodiceStatistico, r++, 1);
    txtDaNumeroDoc = warehouse::CampoTesto(s, "txtDaNumeroDoc", 5);
    txtSerieDoc = warehouse::CampoTesto(s, "txtSerieDoc", 1);
    txtANumeroDoc = warehouse::CampoTesto(s, "txtANumeroDoc", 5);
    g->addWidget(etichetta("Da num. doc."), r, 0);
    g->addWidget(txtDaNumeroDoc, r, 1);
    g->addWidget(etichetta("/"), r, 2);
    g->addWidget(txtSerieDoc, r, 3);
    g->addWidget(etichetta("A num. doc."), r, 4);
    g->addWidget(txtANumeroDoc, r++, 5);
    // No length is given for the dates, as the input mask set further down fixes it. The
    // registration dates are created here but placed three rows lower, so creation order, which Qt
    // takes as the default Tab order, differs from what the user sees; the call that ends the
    // constructor deals with that.
    txtDaDataDoc = warehouse::CampoTesto(s, "txtDaDataDoc");
    txtADataDoc = warehouse::CampoTesto(s, "txtADataDoc");
    txtDaDataReg = warehouse::CampoTesto(s, "txtDaDataReg");
    txtADataReg = warehouse::CampoTesto(s, "txtADataReg");
    g->addWidget(etichetta("Da data doc."), r, 0);
    g->addWidget(txtDaDataDoc, r, 1);
    g->addWidget(etichetta("A data doc."), r, 2);
    g->addWidget(txtADataDoc, r++, 3);
    auto *fraControparte = new QGroupBox(u"Tipo di controparte"_s, s);
    auto *lc = new QHBoxLayout(fraControparte);
    const char *tipi[] = {"Tutti", "Clienti", "Fornitori"};
    // The index ties label, button and object name together, as in optTipoControparte(0) for
    // "Tutti". Sharing fraControparte as parent makes the radio buttons exclude one another.
    for (int i = 0; i < 3; ++i) {
        optTipoControparte[i] = new QRadioButton(QString::fromUtf8(tipi[i]), fraControparte);
        optTipoControparte[i]->setObjectName(u"optTipoControparte(%1)"_s.arg(i));
        lc->addWidget(optTipoControparte[i]);
    }
    lblCliFor = new QLabel(u"Cli/For"_s, s);
    lblCliFor->setObjectName(u"lblCliFor"_s);
    txtCodCliFor = warehouse::CampoTesto(s, "txtCodCliFor", 6);
    txtRagSoc = warehouse::CampoMostrato(s, "txtRagSoc");
    g->addWidget(fraControparte, r, 0, 1, 2);
    g->addWidget(lblCliFor, r, 2);
    g->addWidget(txtCodCliFor, r, 3);
    g->addWidget(txtRagSoc, r++, 4, 1, 2);
    lblCausale = new QLabel(u"Causale"_s, s);
    lblCausale->setObjectName(u"lblCausale"_s);
    txtCodCausale = warehouse::CampoTesto(s, "txtCodCausale", 3);
    txtDesCausale = warehouse::CampoMostrato(s, "txtDesCausale");
    g->addWidget(lblCausale, r, 0);
    g->addWidget(txtCodCausale, r, 1);
    g->addWidget(txtDesCausale, r++, 2, 1, 3);
    g->addWidget(etichetta("Da data regis."), r, 0);
    g->addWidget(txtDaDataReg, r, 1);
    g->addWidget(etichetta("A data regis."), r, 2);
    g->addWidget(txtADataReg, r++, 3);
    chkValoreNettoSconti = new QCheckBox(u"Valore mov. netto sconti doc."_s, s);
    chkValoreNettoSconti->setObjectName(u"chkValoreNettoSconti"_s);
    chkTotaleQtà = new QCheckBox(u"Stampa totale quantità"_s, s);
    chkTotaleQtà->setObjectName(u"chkTotaleQtà"_s);
    chkTotaleVal = new QCheckBox(u"Stampa totale valore"_s, s);
    chkTotaleVal->setObjectName(u"chkTotaleVal"_s);
    g->addWidget(chkValoreNettoSconti, r++, 0, 1, 3);
    g->addWidget(chkTotaleQtà, r, 0, 1, 2);
    g->addWidget(chkTotaleVal, r++, 2, 1, 2);

    cmdStampa = new QPushButton(u"&Stampa"_s, this);
    cmdStampa->setObjectName(u"cmdStampa"_s);
    cmdEsci = new QPushButton(u"&Esci"_s, this);
    cmdEsci->setObjectName(u"cmdEsci"_s);
    ImpostaPulsanteCancel(cmdEsci);
    stbStato = new QLabel(this);
    stbStato->setObjectName(u"stbStato"_s);
    auto *l = new QGridLayout(this);
    l->addWidget(s, 0, 0, 1, 2);
    l->addWidget(cmdStampa, 1, 0);
    l->addWidget(cmdEsci, 1, 1);
    l->addWidget(stbStato, 2, 0, 1, 2);

    warehouse::ImpostaCampoArticolo(txtDaCodiceArticolo, txtDaDescrizioneArticolo,
                                    u" Digitare il Codice Articolo di partenza per la stampa. (F4 = Lista)"_s, true);
    warehouse::ImpostaCampoArticolo(txtACodiceArticolo, txtADescrizioneArticolo,
                                    u" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)"_s, true);
    warehouse::Suggerimento(txtCodiceStatistico, u" Digitare il codice statistico di appartenenza (campo alfanumerico)"_s);
    // Tidies what the user sees on leaving the field. Selezione() trims and uppercases again, so
    // the print does not depend on this handler having run.
    forms::eventi(txtCodiceStatistico).LostFocus = [this] { txtCodiceStatistico->setText(txtCodiceStatistico->text().trimmed().toUpper()); };
    warehouse::Suggerimento(txtSerieDoc, u" Digitare la serie dei documenti da stampare"_s);
    forms::eventi(txtSerieDoc).KeyPress = [this](int &tasto) { mfc::KeyPress_SoloLettere(*txtSerieDoc, tasto); };
    forms::eventi(txtSerieDoc).LostFocus = [this] { txtSerieDoc->setText(txtSerieDoc->text().toUpper()); };
    warehouse::Suggerimento(txtDaNumeroDoc, u" Digitare il numero documento di partenza"_s);
    warehouse::Suggerimento(txtANumeroDoc, u" Digitare il numero del documento finale della stampa"_s);
    // The handler outlives the loop, so it captures the pointer n by value.
    for (QLineEdit *n : {txtDaNumeroDoc, txtANumeroDoc})
        forms::eventi(n).KeyPress = [n](int &tasto) { mfc::KeyPress_Numeri(*n, tasto); };
    const std::pair<QLineEdit *, const char *> date[] = {{txtDaDataDoc, " Indicare la data di documento iniziale"},
                                                         {txtADataDoc, " Indicare la data di documento finale"},
                                                         {txtDaDataReg, " Indicare la data di registrazione iniziale"},
                                                         {txtADataReg, " Indicare la data di registrazione finale"}};
    for (const auto &[d, t] : date) {
        // The mask accepts digits around fixed slashes and shows "_" for each blank. Qt keeps the
        // slashes in text(), so an untouched date reads "//" and not an empty string: isEmpty()
        // cannot tell whether a date was typed.
        d->setInputMask(u"99/99/9999;_"_s);
        warehouse::Suggerimento(d, QString::fromUtf8(t));
        forms::eventi(d).LostFocus = [d] { mfc::LostFocus_Data(*d); };
    }
    // Filled only now because it takes the pointers of widgets created above; Imposta() must
    // follow, since it works on them.
    controparte_ = {.finestra = this, .opzioni = {optTipoControparte[0], optTipoControparte[1], optTipoControparte[2]},
                    .etichetta = lblCliFor, .codice = txtCodCliFor, .ragioneSociale = txtRagSoc};
    controparte_.Imposta(u" Digitare il Codice del Cli/For (F4 = Lista)"_s);

    mfc::CampoCodice causale;
    causale.campo = txtCodCausale;
    causale.etichetta = lblCausale;
    causale.ricerca = mfc::Metodo(&clsRicerca::F4CauMag);
    causale.suggerimento = u" Codice della causale di magazzino per il  movimento mag. - F4 = Lista"_s;
    causale.numerico = true;
    // Checks the causal code and shows its description. An empty code is accepted as no filter and
    // just clears the description, without a query.
    causale.convalida = [this] {
        const QString t = txtCodCausale->text().trimmed();
        if (t.isEmpty()) {
            txtDesCausale->clear();
            return;
        }
        // Pads the code to the three digits used as the search key: "7" becomes "007". The padded
        // form is written back, so the field and the query hold the same code.
        const QString codice = vb::Format(qint64(mfc::ConvertiNumero(t)), u"000"_s);
        txtCodCausale->setText(codice);
        // The results are kept outside the try block so that the recordset is closed and the locks
        // released before a message waits for the user.
        bool esiste = false;
        QString descrizione;
        try {
            // The code is bound to the ? parameter instead of being joined to the SQL text.
            dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(
                u"SELECT [Descrizione Causale] FROM [Causali di Magazzino] WHERE [Codice Causale] = ?"_s, dao::dbOpenSnapshot, 0,
                {vb::Variant(codice)});
            esiste = !rs.Eof();
            if (esiste)
                descrizione = fc::FormattaCampo(rs(u"Descrizione Causale"_s)).toString();
            rs.Close();
            modRete::RilasciaBlocchiDB();
        } catch (const dao::DaoError &e) {
            modRete::RilasciaBlocchiDB();
            fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
            return;
        }
        // The unknown code stays in the field, selected, so that the next key typed replaces it.
        // The field is enabled before the focus call because Qt gives no focus to a disabled
        // widget.
        if (!esiste) {
            fc::Avviso(u"Codice causale di magazzino non in archivio!"_s, forms::vbExclamation, u"STAMPA BROGLIACCIO - Codice causale"_s);
            txtDesCausale->clear();
            txtCodCausale->setEnabled(true);
            txtCodCausale->setFocus(Qt::OtherFocusReason);
            txtCodCausale->selectAll();
            return;
        }
        txtDesCausale->setText(descrizione);
    };
    mfc::ImpostaCampoCodice(causale);
    warehouse::Suggerimento(chkTotaleQtà, u" Selezionare se si vuole la stampa della quantità totale"_s);
    warehouse::Suggerimento(chkTotaleVal, u" Selezionare se si vuole la stampa del valore totale"_s);

    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    // Tab down the selections as they stand, the counterparty before the causal.
    forms::CatenaComeDisposta(this);
}

void frmStampaMovMag::Form_Load()
{
    fc::CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
    // Checking a button from code emits no clicked(), so controparte_ is also told of the choice
    // directly. Index 0 is "Tutti", and both calls must name the same index.
    optTipoControparte[0]->setChecked(true);
    controparte_.Scegli(0);
}

void frmStampaMovMag::Form_Unload(bool &) { fc::MessaggioStato(u"Pronto"_s); }

// Takes a snapshot of the controls without changing them. Texts are trimmed, the statistical code
// and the series are also uppercased, and the numbers and dates are converted, so the code that
// checks and prints needs no widget.
warehouse::SelezioneStampaMovimenti frmStampaMovMag::Selezione() const
{
    warehouse::SelezioneStampaMovimenti s;
    s.daArticolo = txtDaCodiceArticolo->text().trimmed();
    s.aArticolo = txtACodiceArticolo->text().trimmed();
    s.codiceStatistico = txtCodiceStatistico->text().trimmed().toUpper();
    s.serie = txtSerieDoc->text().trimmed().toUpper();
    s.daNumero = long(mfc::ConvertiNumero(txtDaNumeroDoc->text()));
    s.aNumero = long(mfc::ConvertiNumero(txtANumeroDoc->text()));
    s.daDataDoc = warehouse::DataCampo(txtDaDataDoc);
    s.aDataDoc = warehouse::DataCampo(txtADataDoc);
    s.daDataReg = warehouse::DataCampo(txtDaDataReg);
    s.aDataReg = warehouse::DataCampo(txtADataReg);
    s.controparte = controparte_.Tipo();
    s.codiceCliFor = txtCodCliFor->text().trimmed();
    s.causale = txtCodCausale->text().trimmed();
    s.nettoSconti = chkValoreNettoSconti->isChecked();
    s.totaleQuantita = chkTotaleQtà->isChecked();
    s.totaleValore = chkTotaleVal->isChecked();
    return s;
}

void frmStampaMovMag::cmdStampa_Click()
{
    const warehouse::SelezioneStampaMovimenti s = Selezione();
    // The result is the object name of the field to correct, or empty when no range is reversed.
    // The check and the print use the same snapshot s, so what was checked is what gets printed.
    const QString rovesciato = warehouse::IntervalloRovesciato(s);
    if (!rovesciato.isEmpty()) {
        fc::Avviso(u"Valore inferiore al precedente!"_s, forms::vbExclamation, Caption());
        // A name that matches no QLineEdit yields null: the focus then stays where it is, but the
        // print is still stopped.
        if (auto *campo = findChild<QLineEdit *>(rovesciato))
            campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    warehouse::StampaMovimenti(s, Caption(), [this](const QString &t) { stbStato->setText(t); });
}
