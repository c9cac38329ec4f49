/*
 * Collects the conditions for a warehouse inventory and shows the result as a list or prints it.
 * Both commands first pass through DataRiferimento, which recalculates the balances at the chosen
 * date and then locks the date field, so the later ones reuse those balances. Filtri then gathers
 * the controls into one FiltriInventario, handed to CostruisciInventarioTmp for the list or to
 * StampaInventario for the print. The valuation method travels as a two-letter code in the hidden
 * txtFlagValorizzazione, which Opzione_Click keeps in step with the options. The code fields look
 * up their descriptions in the company database as they are validated.
 */
#include "frmInventario.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "clsRicerca.h"
#include "clsShowRecordset.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace warehouse;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// A null field becomes an invalid QDate, so TestoDataCampo handles the missing date and toDate is
// not called on a null.
QString testoData(const vb::Variant &v) { return TestoDataCampo(v.isNull() ? QDate() : v.toDate()); }

// Makes a field that only displays text: read-only, and out of reach of both Tab and the mouse, so
// focus moves straight between the code fields.
QLineEdit *descrizione(QWidget *p, const QString &nome)
{
    QLineEdit *e = shell::campoTesto(p, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

frmInventario::frmInventario() : forms::Form(u"frmInventario"_s)
{
    setCaption(u"Inventario di magazzino"_s);
    auto *corpo = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    txtDataInventario = shell::campoData(this, u"txtDataInventario"_s);
    txtUltimoScarico = shell::campoData(this, u"txtUltimoScarico"_s);
    txtInizioAnnoFiscale = shell::campoData(this, u"txtInizioAnnoFiscale"_s);
    // These two dates are for information: Form_Load copies them from the company record and the
    // user cannot edit them.
    for (QLineEdit *e : {txtUltimoScarico, txtInizioAnnoFiscale}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto *lblGruppo = shell::etichettaCollegamento(this, u"lblGruppo"_s, u"Gruppo Merceol."_s);
    auto *lblSottogruppo = shell::etichettaCollegamento(this, u"lblSottogruppo"_s, u"Sottogruppo"_s);
    auto *lblDa = shell::etichettaCollegamento(this, u"lblDaCodiceArticolo"_s, u"Da codice articolo"_s);
    auto *lblA = shell::etichettaCollegamento(this, u"lblACodiceArticolo"_s, u"A codice articolo"_s);
    auto *lblFornitore = shell::etichettaCollegamento(this, u"lblFornitore"_s, u"Fornitore"_s);
    txtCodiceGruppo = shell::campoTesto(this, u"txtCodiceGruppo"_s, 2);
    txtDescrizioneGruppo = descrizione(this, u"txtDescrizioneGruppo"_s);
    txtCodiceSottogruppo = shell::campoTesto(this, u"txtCodiceSottogruppo"_s, 3);
    txtDescrizioneSottogruppo = descrizione(this, u"txtDescrizioneSottogruppo"_s);
    txtDaCodiceArticolo = shell::campoTesto(this, u"txtDaCodiceArticolo"_s, 13);
    txtDaDescrizioneArticolo = descrizione(this, u"txtDaDescrizioneArticolo"_s);
    txtACodiceArticolo = shell::campoTesto(this, u"txtACodiceArticolo"_s, 13);
    txtADescrizioneArticolo = descrizione(this, u"txtADescrizioneArticolo"_s);
    txtCodiceFornitore = shell::campoTesto(this, u"txtCodiceFornitore"_s, 6);
    txtRagioneSocialeFornitore = descrizione(this, u"txtRagioneSocialeFornitore"_s);
    int r = 0;
    // Adds one grid row and moves r on, so the order of the calls below is the order on screen.
    // The third column stays empty when no description field is passed.
    const auto riga = [&](QWidget *etichetta, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(etichetta, r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        ++r;
    };
    riga(shell::etichetta(this, "lblDataInventario", u"Valori invent.al"_s), txtDataInventario);
    riga(shell::etichetta(this, "lblUltimoScarico", u"Data ultimo scarico"_s), txtUltimoScarico);
    riga(shell::etichetta(this, "lblInizioAnnoFiscale", u"Inizio anno fiscale"_s), txtInizioAnnoFiscale);
    riga(lblGruppo, txtCodiceGruppo, txtDescrizioneGruppo);
    riga(lblSottogruppo, txtCodiceSottogruppo, txtDescrizioneSottogruppo);
    riga(lblDa, txtDaCodiceArticolo, txtDaDescrizioneArticolo);
    riga(lblA, txtACodiceArticolo, txtADescrizioneArticolo);
    riga(lblFornitore, txtCodiceFornitore, txtRagioneSocialeFornitore);
    corpo->addLayout(g);

    auto *fra = new QGroupBox(u"Valorizzazione delle scorte"_s, this);
    auto *fl = new QGridLayout(fra);
    // The handlers outlive the constructor, so the hint is captured by value; a reference to the
    // argument would dangle by the time the option receives the focus.
    const auto opzione = [&](const char *nome, const QString &testo, const QString &suggerimento) {
        auto *o = new QRadioButton(testo, fra);
        o->setObjectName(QString::fromUtf8(nome));
        forms::eventi(o).Click = [this] { Opzione_Click(); };
        forms::eventi(o).GotFocus = [suggerimento] { fc::MessaggioStato(suggerimento); };
        return o;
    };
    optPrezzoMedio = opzione("optPrezzoMedio", u"Prezzo medio"_s, u" Valorizzazione a prezzo medio di carico"_s);
    optMaggiore2Costi = opzione("optMaggiore2Costi", u"Maggiore ultimi 2 costi"_s, u" Valorizzazione al maggiore degli ultimi 2 costi di acquisto"_s);
    optCostoStandard = opzione("optCostoStandard", u"Costo Standard"_s, u" Valorizzazione a costo standard"_s);
    optLifo = opzione("optLifo", u"LIFO"_s, u" Valorizzazione con il metodo LIFO a scatti"_s);
    optFifo = opzione("optFifo", u"FIFO"_s, u" Valorizzazione con il metodo FIFO a scatti"_s);
    optValoreNormale = opzione("optValoreNormale", u"Valore normale"_s, u" Valorizzazione con il metodo normale"_s);
    cmbPrezzoMedio = new QComboBox(fra);
    cmbPrezzoMedio->setObjectName(u"cmbPrezzoMedio"_s);
    // activated is emitted when the user picks an entry, not when the index is set by code, so
    // Form_Load has to call Opzione_Click itself.
    connect(cmbPrezzoMedio, &QComboBox::activated, this, [this] { Opzione_Click(); });
    txtFlagValorizzazione = shell::campoTesto(this, u"txtFlagValorizzazione"_s);
    // Hidden because it only carries the method code from Opzione_Click to Filtri.
    txtFlagValorizzazione->hide();
    fl->addWidget(optPrezzoMedio, 0, 0);
    fl->addWidget(cmbPrezzoMedio, 0, 1);
    fl->addWidget(optMaggiore2Costi, 1, 0);
    fl->addWidget(optCostoStandard, 2, 0);
    fl->addWidget(optLifo, 3, 0);
    fl->addWidget(optFifo, 4, 0);
    fl->addWidget(optValoreNormale, 5, 0);
    corpo->addWidget(fra);

    chkArticoli0 = new QCheckBox(u"Articoli con esistenza <= 0"_s, this);
    chkArticoli0->setObjectName(u"chkArticoli0"_s);
    chkSenzaSegn = new QCheckBox(u"Senza segnalazioni (stampa fiscale)"_s, this);
    chkSenzaSegn->setObjectName(u"chkSenzaSegn"_s);
    forms::eventi(chkArticoli0).GotFocus = [] { fc::MessaggioStato(u" Indicare se si vuole la stampa degli articoli con esistenza <= 0"_s); };
    forms::eventi(chkSenzaSegn).GotFocus = [] {
        fc::MessaggioStato(u" Indicare per avere le segnalazioni di inapplicabilità del criterio fiscale"_s);
    };
    // A box of its own keeps these two options apart from the valuation methods; under one parent,
    // choosing Analitica would uncheck the method.
    auto *tipo = new QGroupBox(this);
    auto *tl = new QHBoxLayout(tipo);
    optStampaSintetica = new QRadioButton(u"Sintetica"_s, tipo);
    optStampaSintetica->setObjectName(u"optStampaSintetica"_s);
    optStampaAnalitica = new QRadioButton(u"Analitica"_s, tipo);
    optStampaAnalitica->setObjectName(u"optStampaAnalitica"_s);
    forms::eventi(optStampaSintetica).GotFocus = [] { fc::MessaggioStato(u" Stampa i valori relativi alla giacenza per singolo articolo"_s); };
    forms::eventi(optStampaAnalitica).GotFocus = [] { fc::MessaggioStato(u" Stampa i valori dettagliati per singolo articolo"_s); };
    tl->addWidget(optStampaSintetica);
    tl->addWidget(optStampaAnalitica);
    corpo->addWidget(chkArticoli0);
    corpo->addWidget(chkSenzaSegn);
    corpo->addWidget(tipo);

    cmdVisualizza = shell::pulsante(this, "cmdVisualizza", u"&Visualizza"_s, [this] { cmdVisualizza_Click(); });
    cmdStampa = shell::pulsante(this, "cmdStampa", u"&Stampa"_s, [this] { cmdStampa_Click(); });
    // Both rebuild the inventory's work table: once per press.
    for (QPushButton *b : {cmdVisualizza, cmdStampa})
        forms::ComandoUnaVolta(b);
    cmdEsci = shell::pulsante(this, "cmdEsci", u"&Esci"_s, [this] { Unload(); });
    corpo->addLayout(shell::pulsantiADestra({cmdVisualizza, cmdStampa, cmdEsci}));
    barBarra = new QProgressBar(this);
    barBarra->setObjectName(u"barBarra"_s);
    barBarra->setMaximum(101);
    barBarra->hide();
    stbStato = new QStatusBar(this);
    stbStato->setObjectName(u"stbStato"_s);
    corpo->addWidget(barBarra);
    corpo->addWidget(stbStato);

    forms::eventi(txtDataInventario).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtDataInventario);
        // An empty mask is replaced with today's date, while a date already typed is kept. Both
        // forms of emptiness are tested: the mask with its underscores, and the bare slashes left
        // when the blanks are trimmed.
        if (txtDataInventario->text() == u"__/__/____"_s || txtDataInventario->text().trimmed() == u"//"_s)
            txtDataInventario->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        fc::MessaggioStato(u" Digitare la data di riferimento per il calcolo dei valori inventariali"_s);
    };
    // Code filters.
    for (auto [campo, etichetta, desc, suggerimento] :
         {std::tuple{txtDaCodiceArticolo, lblDa, txtDaDescrizioneArticolo,
                     u" Digitare il Codice Articolo di partenza per la stampa. (F4 = Lista)"_s},
          std::tuple{txtACodiceArticolo, lblA, txtADescrizioneArticolo, u" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)"_s}}) {
        // Each pass captures its own pair of fields by value, so the two bounds share this setup
        // while each updates its own description. The check only looks up the description; it does
        // not reject an unknown article.
        mfc::ImpostaCampoCodice({.campo = campo, .etichetta = etichetta, .ricerca = mfc::Metodo(&clsRicerca::F4Articoli),
                                 .voceMenu = u"mnuArticoli"_s, .suggerimento = suggerimento,
                                 .convalida = [this, campo, desc] { descrizioneArticolo(campo, desc); }});
    }
    mfc::ImpostaCampoCodice({.campo = txtCodiceGruppo, .etichetta = lblGruppo,
                             .ricerca = mfc::Metodo(&clsRicerca::F4Gruppi),
                             .suggerimento = u" Digitare il Codice Gruppo Merc. degli articoli da stampare (F4 = Lista)"_s,
                             .convalida = [this] { verificaGruppo(false); },
                             .risposta = [this](const QString &r) {
                                 // The answer holds the group in its first two characters and the
                                 // subgroup in up to three characters from position 3. "01 ABC"
                                 // gives "01" and "ABC"; "01" alone leaves the subgroup empty.
                                 txtCodiceGruppo->setText(r.left(2));
                                 txtCodiceSottogruppo->setText(r.mid(3, 3).trimmed());
                                 // The subgroup is looked up only when the group was found and a
                                 // subgroup was chosen, so a missing group gives a single warning.
                                 if (verificaGruppo(false) && !txtCodiceSottogruppo->text().isEmpty())
                                     verificaGruppo(true);
                             }});
    mfc::ImpostaCampoCodice({.campo = txtCodiceSottogruppo, .etichetta = lblSottogruppo,
                             .ricerca = mfc::Metodo(&clsRicerca::F4Gruppi),
                             .suggerimento = u" Digitare il Codice Sottogruppo Merc. degli articoli da stampare (F4 = Lista)"_s,
                             .convalida = [this] { verificaGruppo(true); },
                             .risposta = [this](const QString &r) {
                                 // A choice made from the subgroup field replaces the group as
                                 // well, since a subgroup is looked up together with its group.
                                 txtCodiceGruppo->setText(r.left(2));
                                 txtCodiceSottogruppo->setText(r.mid(3, 3).trimmed());
                                 if (verificaGruppo(false) && !txtCodiceSottogruppo->text().isEmpty())
                                     verificaGruppo(true);
                             }});
    mfc::ImpostaCampoCodice({.campo = txtCodiceFornitore, .etichetta = lblFornitore,
                             .ricerca = [](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, u"F"_s); }, .voceMenu = u"mnuFornitori"_s,
                             .suggerimento = u" Digitare il Codice del Fornitore degli articoli da stampare (F4 = Lista)"_s,
                             .numerico = true, .convalida = [this] { verificaFornitore(); }});
}

// Prepares the temporary archives, fills the dates from the company record and sets the initial
// choices. If the archives cannot be created, it sets AnnullaCaricamento and leaves before
// touching any control.
void frmInventario::Form_Load()
{
    if (!fc::CreaArchiviTemporanei()) {
        VariabiliGlobali::AnnullaCaricamento = -1;
        return;
    }
    shell::centra(this);
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    // With no company record, both dates simply stay as the constructor left them.
    if (!rs.Eof()) {
        txtInizioAnnoFiscale->setText(testoData(rs(u"Inizio anno fiscale"_s).Value()));
        txtUltimoScarico->setText(testoData(rs(u"Data ultimo scarico magazzino"_s).Value()));
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    // The order matters: Opzione_Click reads position 1 as "PA" and any other as "PP".
    cmbPrezzoMedio->addItems({u"ponderato"_s, u"dell'anno"_s});
    cmbPrezzoMedio->setCurrentIndex(0);
    optPrezzoMedio->setChecked(true);
    optStampaSintetica->setChecked(true);
    // Called directly so that the hidden code starts as "PP" even if the user never touches an
    // option; checking a button in code does not emit clicked.
    Opzione_Click();
}

void frmInventario::Form_Unload(bool &)
{
    fc::MessaggioStato(u"Pronto"_s);
    fc::ApriArchivioTemporaneo(true);
}

// Turns the checked option into the method code and enables the combo box only for the average
// price, the one method that has variants. With "dell'anno" selected the code is "PA"; with no
// option checked it is empty.
void frmInventario::Opzione_Click()
{
    QString codice;
    if (optPrezzoMedio->isChecked())
        codice = cmbPrezzoMedio->currentIndex() == 1 ? u"PA"_s : u"PP"_s;
    else if (optMaggiore2Costi->isChecked())
        codice = u"M2"_s;
    else if (optCostoStandard->isChecked())
        codice = u"CS"_s;
    else if (optLifo->isChecked())
        codice = u"LI"_s;
    else if (optFifo->isChecked())
        codice = u"FI"_s;
    else if (optValoreNormale->isChecked())
        codice = u"NO"_s;
    cmbPrezzoMedio->setEnabled(optPrezzoMedio->isChecked());
    txtFlagValorizzazione->setText(codice);
}

// Takes a copy of the conditions as they stand now, so it must be called after DataRiferimento has
// accepted the date. Codes are trimmed here, which cmdVisualizza_Click relies on because it does
// not clean the fields itself. The date is passed as text.
FiltriInventario frmInventario::Filtri() const
{
    FiltriInventario f;
    f.daCodice = txtDaCodiceArticolo->text().trimmed();
    f.aCodice = txtACodiceArticolo->text().trimmed();
    f.gruppo = txtCodiceGruppo->text().trimmed();
    f.sottogruppo = txtCodiceSottogruppo->text().trimmed();
    f.fornitore = txtCodiceFornitore->text().trimmed();
    f.metodo = txtFlagValorizzazione->text();
    f.articoliZero = chkArticoli0->isChecked();
    f.senzaSegnalazioni = chkSenzaSegn->isChecked();
    f.analitica = optStampaAnalitica->isChecked();
    f.dataInventario = txtDataInventario->text();
    return f;
}

// Returns true when the balances are ready for the chosen date. The disabled state of the date
// field is the record of that: the first successful run disables it, and later presses return at
// once without recalculating.
bool frmInventario::DataRiferimento()
{
    if (!txtDataInventario->isEnabled())
        return true;
    const QDate d = DataCampo(txtDataInventario);
    // An empty or impossible date stops the command before any recalculation and sends the user
    // back to the field.
    if (!d.isValid()) {
        forms::MsgBox(u"Data obbligatoria!"_s, forms::vbOKOnly, QString());
        txtDataInventario->setFocus(Qt::OtherFocusReason);
        return false;
    }
    barBarra->setValue(0);
    barBarra->show();
    fc::CursoreAttesa();
    // The recalculation reports through this callback: the text goes to the status bar and the
    // number to the progress bar.
    const bool ok = RicalcolaSaldiComag(d, *this, [this](const QString &t, int p) {
        stbStato->showMessage(t);
        barBarra->setValue(p);
    });
    // Cursor and bar are restored before the result is tested, so a failed run does not leave the
    // wait cursor or the bar on screen.
    fc::CursoreNormale();
    barBarra->hide();
    if (!ok)
        return false;
    // Reached only on success. After a failure the field stays enabled, so the user can change the
    // date and the next press recalculates.
    txtDataInventario->setEnabled(false);
    return true;
}

void frmInventario::cmdVisualizza_Click()
{
    if (!DataRiferimento())
        return;
    fc::CursoreAttesa();
    double totale = 0;
    try {
        // Fills the work table and returns the total shown with the list, so it has to finish
        // before [Inventario Tmp] is opened below.
        totale = CostruisciInventarioTmp(Filtri());
    } catch (const dao::DaoError &e) {
        // The wait cursor is restored on this path too, ahead of the message. Returning here
        // avoids listing a table whose rebuilding failed.
        fc::CursoreNormale();
        fc::Avviso(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbExclamation, Caption());
        return;
    }
    fc::CursoreNormale();
    clsShowRecordset elenco;
    elenco.RecordsetInt = fc::Contesto().DbAzienda.OpenRecordset(u"SELECT * FROM [Inventario Tmp]"_s, dao::dbOpenSnapshot);
    elenco.ShowRecordset(u"Inventario di magazzino"_s, 9200, u"1800"_s,
                         u"Valore inventariale totale: "_s + fc::FormattaImportoValuta(totale));
    modRete::RilasciaBlocchiDB();
}

void frmInventario::cmdStampa_Click()
{
    // The balances are settled before the article range is checked, so a rejected range has
    // already fixed the date; the next press only repeats the check.
    if (!DataRiferimento())
        return;
    // The trimmed codes are written back to the fields, so the comparison below is not swayed by
    // stray blanks.
    for (QLineEdit *e : {txtDaCodiceArticolo, txtACodiceArticolo, txtCodiceGruppo, txtCodiceSottogruppo, txtCodiceFornitore})
        e->setText(e->text().trimmed());
    // An empty bound is open.
    if (!txtACodiceArticolo->text().isEmpty() && txtACodiceArticolo->text() < txtDaCodiceArticolo->text()) {
        // The bounds are compared as text, character by character, and not as numbers: from "A10"
        // to "A9" passes because "1" sorts before "9". Equal bounds pass too and select a single
        // code.
        forms::Beep();
        fc::Avviso(u"Valore inferiore al precedente!"_s, forms::vbExclamation, Caption() + u" - a codice articolo"_s);
        txtACodiceArticolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    StampaInventario(Filtri(), Caption(), [this](const QString &t) { stbStato->showMessage(t); });
}

// An empty code clears the description without a lookup.
void frmInventario::descrizioneArticolo(QLineEdit *codice, QLineEdit *desc)
{
    desc->setText(codice->text().trimmed().isEmpty() ? QString() : fc::DescrizioneArticolo(codice->text().trimmed()));
}

// Checks the group or the subgroup, as the flag says, and fills its description. The code is first
// trimmed and put in upper case in the field itself, so " ab" becomes "AB". An empty code counts
// as valid, since it means no filter.
bool frmInventario::verificaGruppo(bool sottogruppo)
{
    QLineEdit *campo = sottogruppo ? txtCodiceSottogruppo : txtCodiceGruppo;
    QLineEdit *desc = sottogruppo ? txtDescrizioneSottogruppo : txtDescrizioneGruppo;
    campo->setText(campo->text().trimmed().toUpper());
    if (campo->text().isEmpty()) {
        desc->clear();
        return true;
    }
    // A group's own description is the row whose subgroup is a single space. Group "01" is
    // therefore searched as "01" and " ", subgroup "ABC" as "01" and "ABC"; an empty string in
    // place of the space would be a different key.
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(
        u"SELECT Descrizione FROM [Gruppi Merceologici] WHERE [Codice Gruppo] = ? AND [Codice Sottogruppo] = ?"_s, dao::dbOpenSnapshot,
        0, {txtCodiceGruppo->text().trimmed(), sottogruppo ? txtCodiceSottogruppo->text() : u" "_s});
    const bool trovato = !rs.Eof();
    desc->setText(trovato ? rs(u"Descrizione"_s).Value().toString() : QString());
    rs.Close();
    modRete::RilasciaBlocchiDB();
    if (!trovato) {
        forms::Beep();
        // The two cases end differently: an unknown subgroup is cleared, while an unknown group
        // stays in the field, selected and focused, ready to be overtyped.
        if (sottogruppo) {
            fc::Avviso(u"CODICE SOTTOGRUPPO MERCEOLOGICO non in archivio!"_s, forms::vbExclamation, u"STAMPA - Sottogruppo merceologico"_s);
            campo->clear();
        } else {
            fc::Avviso(u"CODICE GRUPPO MERCEOLOGICO non in archivio!"_s, forms::vbExclamation, u"STAMPA - Gruppo merceologico"_s);
            campo->setFocus(Qt::OtherFocusReason);
            campo->selectAll();
        }
    }
    return trovato;
}

// Normalizes the supplier code, looks up its name and returns whether it is acceptable. An unknown
// code stays in the field, selected for correction.
bool frmInventario::verificaFornitore()
{
    const QString c = txtCodiceFornitore->text().trimmed();
    // toLong gives 0 for text that is not a number, so "0", "000" and "abc" are all treated like
    // an empty field: no supplier filter, and a valid result.
    if (c.isEmpty() || c.toLong() == 0) {
        txtCodiceFornitore->clear();
        txtRagioneSocialeFornitore->clear();
        return true;
    }
    // Padded with zeros to six digits before the search, so 42 is looked up as "000042". The
    // padded text also stays in the field, where Filtri reads it.
    txtCodiceFornitore->setText(QString::number(c.toLong()).rightJustified(6, u'0'));
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Ragione Sociale] FROM [Anagrafica Fornitori] WHERE [Codice Cliente] = ?"_s, dao::dbOpenSnapshot, 0,
        {txtCodiceFornitore->text()});
    const bool trovato = !rs.Eof();
    txtRagioneSocialeFornitore->setText(trovato ? rs(u"Ragione Sociale"_s).Value().toString() : QString());
    rs.Close();
    modRete::RilasciaBlocchiDB();
    if (!trovato) {
        forms::Beep();
        fc::Avviso(u"CODICE FORNITORE non in archivio!"_s, forms::vbExclamation, u"STAMPA - Codice fornitore"_s);
        txtCodiceFornitore->setFocus(Qt::OtherFocusReason);
        txtCodiceFornitore->selectAll();
    }
    return trovato;
}
