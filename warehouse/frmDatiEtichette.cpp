/*
 * Gathers the options for printing article labels and rebuilds the company's label table from the
 * rows of the movement window that opened it. Loading fills the fields from the saved settings and
 * then from the company's standard VAT code. Both code fields are checked when focus leaves them,
 * which pads the code and fills the description beside it. The two update buttons share one step
 * that reads the caller's rows and the fields. It reports a negative count on failure, so the
 * table is shown or the outside program started only after an update without error. The program
 * command and its parameter are saved at unload.
 */
#include "frmDatiEtichette.h"

#include "Avvisi.h"
#include "Contesto.h"
#include "CampiSelezione.h"
#include "EtichetteArticoli.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "clsRicerca.h"
#include "clsShowRecordset.h"
#include "common/Testi.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

namespace {

// These two keys serve both the read in Init_Controlli and the write in SaveControlli. A key
// changed in one place only would lose the value the user saved.
const QString kComando = u"Comando programma stampa etichette"_s;
const QString kParametro = u"Parametro programma stampa etichette"_s;




// F3 opens the code's registry as F5 does (the fields' hints name F3).
void ancheF3(QLineEdit *e, const QString &voce)
{
    // The handler already on the field is captured by value and wrapped, so this must run after
    // ImpostaCampoCodice. A KeyDown assigned later would replace the wrapper and F3 would stop
    // working.
    forms::Eventi &ev = forms::eventi(e);
    ev.KeyDown = [voce, prima = ev.KeyDown](int &tasto, int shift) {
        if (tasto == forms::vbKeyF3 && shift == 0) {
            // Zeroed through the reference before the menu entry runs, so whoever raised the event
            // sees the key as used up.
            tasto = 0;
            mfc::EseguiVoceMenu(voce);
            return;
        }
        // Other keys, and F3 together with Shift, Ctrl or Alt, go on to the earlier handler if
        // there was one.
        if (prima)
            prima(tasto, shift);
    };
}

} // namespace

frmDatiEtichette::frmDatiEtichette() : Form(u"frmDatiEtichette"_s)
{
    setCaption(u"Dati etichette articoli"_s);
    Label5 = new QLabel(u"N.B.: la seguente procedura aggiorna la tabella 'Etichette articoli' del database dell'azienda corrente.  Tale "
                        u"tabella può essere utilizzata come fonte dati attraverso ODBC per stampare le etichette relative agli articoli "
                        u"inseriti nel documento di acquisto/vendita dal programma di stampa etichette di cui si dispone."_s,
                        this);
    Label5->setObjectName(u"Label5"_s);
    Label5->setWordWrap(true);
    txtComando = warehouse::CampoTesto(this, "txtComando", 255);
    txtParametro = warehouse::CampoTesto(this, "txtParametro", 255);
    txtQuantitàEtichette = warehouse::CampoTesto(this, "txtQuantitàEtichette", 5);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(u"cmbTipo"_s);
    cmbPrezzoDaApplicare = new QComboBox(this);
    cmbPrezzoDaApplicare->setObjectName(u"cmbPrezzoDaApplicare"_s);
    lblListino = new QLabel(u"Listino da applicare"_s, this);
    lblListino->setObjectName(u"lblListino"_s);
    txtNumeroListino = warehouse::CampoTesto(this, "txtNumeroListino", 2);
    txtDescrizioneListino = warehouse::CampoMostrato(this, "txtDescrizioneListino");
    lblCodIva = new QLabel(u"Codice IVA"_s, this);
    lblCodIva->setObjectName(u"lblCodIva"_s);
    txtCodiceIva = warehouse::CampoTesto(this, "txtCodiceIva", 3);
    txtDescrizioneIva = warehouse::CampoMostrato(this, "txtDescrizioneIva");
    txtAliquota = warehouse::CampoMostrato(this, "txtAliquota");
    cmdAggiornaTabella = new QPushButton(u"Aggiorna tabella"_s, this);
    cmdAggiornaTabella->setObjectName(u"cmdAggiornaTabella"_s);
    cmdStampa = new QPushButton(u"Aggiorna ed avvia progr. di stampa"_s, this);
    cmdStampa->setObjectName(u"cmdStampa"_s);
    cmdAnnulla = new QPushButton(u"Annulla"_s, this);
    cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    ImpostaPulsanteCancel(cmdAnnulla);

    auto *g = new QGridLayout(this);
    int r = 0;
    g->addWidget(Label5, r++, 0, 1, 4);
    // Adds one grid row and moves r on, so the order of the calls is the order on screen and the
    // buttons land on the row after the last. A label passed as l replaces the one made from the
    // text. The two code rows need this because their labels are members used again below, and
    // their text argument stays empty.
    const auto riga = [&](const char *etichetta, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr, QLabel *l = nullptr) {
        g->addWidget(l ? l : new QLabel(QString::fromUtf8(etichetta), this), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        if (c)
            g->addWidget(c, r, 3);
        ++r;
    };
    riga("Comando program. stampa", txtComando);
    riga("Nome file etichetta", txtParametro);
    riga("Quantità di etichette", txtQuantitàEtichette);
    riga("Tipo codice agg. inserito", cmbTipo);
    riga("Prezzo da applicare", cmbPrezzoDaApplicare);
    riga("", txtNumeroListino, txtDescrizioneListino, nullptr, lblListino);
    riga("", txtCodiceIva, txtDescrizioneIva, txtAliquota, lblCodIva);
    g->addWidget(cmdAggiornaTabella, r, 0);
    g->addWidget(cmdStampa, r, 1, 1, 2);
    g->addWidget(cmdAnnulla, r, 3);

    warehouse::Suggerimento(txtComando, u"Riga di comando per avviare il programma di stampa etichette"_s);
    warehouse::Suggerimento(txtParametro, u"Parametro da passare al programma di stampa etichette: il nome del file con l'etichetta."_s);
    warehouse::Suggerimento(txtQuantitàEtichette, u"Numero di etichette da stampare per articolo (0=quantità documento)"_s);
    forms::eventi(txtQuantitàEtichette).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtQuantitàEtichette, k); };

    mfc::CampoCodice listino;
    listino.campo = txtNumeroListino;
    listino.etichetta = lblListino;
    // F4Listini takes a third argument here, so the search is wrapped in a lambda instead of going
    // through mfc::Metodo as the VAT code does.
    listino.ricerca = [](clsRicerca &server, const QString &t, const QString &db) { return server.F4Listini(t, db, u"L"_s); };
    listino.voceMenu = u"mnuAnagraficaListini"_s;
    listino.suggerimento = u" Numero di listino da utilizzare (Premere F4 per la lista dei codici) (Premere F3 per inserire un nuovo listino)"_s;
    listino.numerico = true;
    listino.convalida = [this] { txtNumeroListino_LostFocus(); };
    mfc::ImpostaCampoCodice(listino);
    ancheF3(txtNumeroListino, listino.voceMenu);

    mfc::CampoCodice iva;
    iva.campo = txtCodiceIva;
    iva.etichetta = lblCodIva;
    iva.ricerca = mfc::Metodo(&clsRicerca::F4CodIva);
    iva.voceMenu = u"mnuCodiciIva"_s;
    iva.suggerimento =
        u" Digitare il Codice dell'Iva dell'articolo. (Premere F4 per la lista dei codici) (Premere F3 per avere una ulteriore pagina) "_s;
    iva.numerico = true;
    iva.convalida = [this] { txtCodiceIva_LostFocus(); };
    mfc::ImpostaCampoCodice(iva);
    ancheF3(txtCodiceIva, iva.voceMenu);

    // currentIndexChanged also fires when code changes the index, so filling the box in
    // Init_Controlli can already run this handler. It must therefore stay harmless when repeated.
    connect(cmbPrezzoDaApplicare, &QComboBox::currentIndexChanged, this, [this] { cmbPrezzoDaApplicare_Click(); });
    // The labels' table written (and their program started): once per press.
    connect(cmdAggiornaTabella, &QPushButton::clicked, this,
            forms::ComandoUnaVolta(cmdAggiornaTabella, [this] { AggiornaMostraTabella(); }));
    connect(cmdStampa, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdStampa, [this] { AggiornaAvviaProgrammaStampa(); }));
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { Unload(); });
}

// Init_Controlli comes before the company defaults: it sets up the boxes and the saved texts, and
// then the standard VAT code is put in and checked.
void frmDatiEtichette::Form_Load()
{
    fc::CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
    Init_Controlli();
    Carica_parametri_predefiniti();
}

// The cancel argument is ignored, so this window never refuses to close.
void frmDatiEtichette::Form_Unload(bool &)
{
    // The program and its layout file are kept at every close.
    SaveControlli();
}

void frmDatiEtichette::Init_Controlli()
{
    txtComando->setText(fc::ValoreRiferimento(kComando));
    txtParametro->setText(fc::ValoreRiferimento(kParametro));
    // Zero stands for the quantity on the document, as the field's hint tells the user. Any other
    // number is the count of labels per article.
    txtQuantitàEtichette->setText(u"0"_s);
    cmbTipo->clear();
    // These texts are more than display: AggiornaTabellaEtichette hands the whole chosen text to
    // TipoCodiceEtichetta. Rewording an entry can change the code type that is written.
    cmbTipo->addItems({u"00-Nessuno"_s, u"01-Altro"_s, u"04-EAN-8"_s, u"05-EAN-13"_s, u"06-ISBN"_s, u"07-CODE 39"_s, u"08-CODABAR"_s,
                       u"09-2/5 INTERLEAVED"_s});
    cmbTipo->setCurrentIndex(0);
    cmbPrezzoDaApplicare->clear();
    // The position matters: index 1 is tested as the list price both in cmbPrezzoDaApplicare_Click
    // and in AggiornaTabellaEtichette. New entries belong after these two.
    cmbPrezzoDaApplicare->addItems({u"Prezzo da movimenti di magazzino"_s, u"Prezzo di listino"_s});
    cmbPrezzoDaApplicare->setCurrentIndex(0);
    // Called outright because setCurrentIndex(0) emits nothing when the index is already 0. The
    // list number then starts disabled whatever signals were raised.
    cmbPrezzoDaApplicare_Click();
}

// Puts the company's standard VAT code in the field. A table with no record, a null value or a
// database error all leave codice empty, and the check at the end then clears the code,
// description and rate together.
void frmDatiEtichette::Carica_parametri_predefiniti()
{
    QString codice;
    try {
        dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
        if (!rs.Eof()) {
            const vb::Variant v = rs(u"Codice Iva Standard"_s).Value();
            codice = v.isNull() ? QString() : v.toString();
        }
        rs.Close();
    } catch (const dao::DaoError &) {
        // no company parameters: no standard VAT code
    }
    // Placed after the try block so that it runs whether the read succeeded or failed.
    modRete::RilasciaBlocchiDB();
    txtCodiceIva->setText(codice);
    // Setting the text raises no lost-focus event, so the check is called by hand to fill the
    // description and rate. A standard code that is not on file gives its warning already at load.
    txtCodiceIva_LostFocus();
}

void frmDatiEtichette::SaveControlli()
{
    fc::ScriviRiferimento(kComando, txtComando->text());
    fc::ScriviRiferimento(kParametro, txtParametro->text());
}

// Only the number field and its label are switched. A number already typed stays there while
// disabled and is still passed on in the options, where prezzoListino tells which price was
// chosen.
void frmDatiEtichette::cmbPrezzoDaApplicare_Click()
{
    const bool listino = cmbPrezzoDaApplicare->currentIndex() == 1;
    for (QWidget *w : {static_cast<QWidget *>(txtNumeroListino), static_cast<QWidget *>(lblListino)})
        listino ? fc::AbilitaPerTipo(*w) : fc::DisabilitaPerTipo(*w);
}

void frmDatiEtichette::txtNumeroListino_LostFocus()
{
    const QString t = txtNumeroListino->text().trimmed();
    if (t.isEmpty()) {
        txtNumeroListino->clear();
        txtDescrizioneListino->clear();
        return;
    }
    // Pads to two digits before the lookup: "5" becomes 5 and then "05", and that text is both
    // shown and searched for.
    const QString codice = vb::Format(qint64(mfc::ConvertiNumero(t)), u"00"_s);
    txtNumeroListino->setText(codice);
    if (!fc::EsisteListino(codice)) {
        fc::Avviso(u"Codice listino non in archivio."_s, forms::vbExclamation, Caption());
        txtDescrizioneListino->clear();
        // Qt gives no focus to a disabled widget, so the field is enabled before focus is called
        // back to it.
        txtNumeroListino->setEnabled(true);
        txtNumeroListino->setFocus(Qt::OtherFocusReason);
        txtNumeroListino->selectAll();
        return;
    }
    txtDescrizioneListino->setText(fc::DescrizioneListino(codice));
}

// An empty code is accepted and clears its two companion fields. An unknown one stays in the
// field, selected, with description and rate cleared; unlike the list number, it does not call
// focus back.
void frmDatiEtichette::txtCodiceIva_LostFocus()
{
    QString codice = txtCodiceIva->text().trimmed();
    if (codice.isEmpty()) {
        txtCodiceIva->clear();
        txtDescrizioneIva->clear();
        txtAliquota->clear();
        return;
    }
    // Pads to three digits, so "4" is looked up and shown as "004".
    codice = vb::Format(qint64(mfc::ConvertiNumero(codice)), u"000"_s);
    txtCodiceIva->setText(codice);
    if (!fc::EsisteCodiceIva(codice)) {
        fc::Avviso(u"Codice Iva inesistente."_s, forms::vbExclamation, Caption());
        txtDescrizioneIva->clear();
        txtAliquota->clear();
        txtCodiceIva->selectAll();
        return;
    }
    txtDescrizioneIva->setText(fc::DescrizioneIva(codice));
    // This text is read back as the rate when the table is filled, so the figure used is the one
    // shown with two decimals.
    txtAliquota->setText(vb::Format(fc::AliquotaIva(codice), u"#0.00"_s));
}

int frmDatiEtichette::AggiornaTabellaEtichette()
{
    QStringList righe;
    QString listinoMovimento;
    // The rows and the movement's own list number are found in the caller by object name. Renaming
    // lstMovimenti or txtNumeroListino there breaks the link with no compile error: findChild
    // returns null and the rows or the number stay empty.
    if (forms::Form *chiamante = warehouse::FormChiamanteEtichette) {
        if (auto *lista = chiamante->findChild<QListWidget *>(u"lstMovimenti"_s))
            for (int i = 0; i < lista->count(); ++i)
                righe << lista->item(i)->text();
        if (auto *l = chiamante->findChild<QLineEdit *>(u"txtNumeroListino"_s))
            listinoMovimento = l->text().trimmed();
    }
    warehouse::OpzioniEtichette o;
    o.etichettePerRiga = int(mfc::ConvertiNumero(txtQuantitàEtichette->text()));
    o.tipoCodice = warehouse::TipoCodiceEtichetta(cmbTipo->currentText());
    o.prezzoListino = cmbPrezzoDaApplicare->currentIndex() == 1;
    o.listinoMovimento = listinoMovimento;
    o.listino = txtNumeroListino->text().trimmed();
    o.codiceIva = txtCodiceIva->text().trimmed();
    o.descrizioneIva = txtDescrizioneIva->text();
    o.aliquota = mfc::ConvertiNumero(txtAliquota->text());
    int scritti = 0;
    try {
        fc::CursoreAttesa();
        scritti = warehouse::AggiornaTabellaEtichette(righe, o);
        fc::CursoreNormale();
    } catch (const dao::DaoError &e) {
        // The cursor is restored and the locks are released before the message, so neither is held
        // while the user reads it.
        fc::CursoreNormale();
        modRete::RilasciaBlocchiDB();
        fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
        return -1;
    }
    if (scritti > 0)
        fc::Avviso(u"Inseriti n."_s + QString::number(scritti)
                       + u"  record nella tabella 'Etichette articoli' del database dell'azienda corrente."_s,
                   forms::vbExclamation, Caption());
    // Zero is not an error: it gives no message here, and both callers still go on, since they
    // stop only below zero.
    return scritti;
}

void frmDatiEtichette::AggiornaMostraTabella()
{
    if (AggiornaTabellaEtichette() < 0)
        return;
    clsShowRecordset mostra;
    // The snapshot is opened after the update, so the viewer shows the rows as just written. It
    // must be set before ShowRecordset and closed only once that call returns.
    mostra.RecordsetInt = fc::Contesto().DbAzienda.OpenRecordset(u"SELECT [Etichette articoli].* "_s + u"FROM [Etichette articoli];"_s,
                                                                 dao::dbOpenSnapshot);
    mostra.ShowRecordset(u"Tabella etichette da stampare"_s, 9200, u"1800"_s);
    mostra.RecordsetInt.Close();
    modRete::RilasciaBlocchiDB();
}

void frmDatiEtichette::AggiornaAvviaProgrammaStampa()
{
    if (AggiornaTabellaEtichette() < 0)
        return;
    // Command and parameter come from the fields as they stand now, not from the saved settings,
    // which are written only at unload. The command is trimmed, the parameter is passed exactly as
    // typed.
    warehouse::AvviaProgrammaEtichette(txtComando->text().trimmed(), txtParametro->text(), Caption());
}
