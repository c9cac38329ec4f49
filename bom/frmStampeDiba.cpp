/*
 * Builds two range windows, one for the bills of materials and one for the work cycles, and
 * describes the listing that each of them prints. A print button passes the texts of its fields to
 * a static builder, which fills a Listato with the table, the page frame and the functions that
 * turn records into lines; StampaListato then runs it. PerBlocchi is the part both builders share:
 * it drops the records outside the range and decides when a new heading is due. The heading logic
 * needs the records of one code to arrive one after the other. The builders touch no window, so
 * progress comes back through an optional callback.
 */
#include "frmStampeDiba.h"
#include "Avvisi.h"
#include "Controlli.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "prompter.h"
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace bom {

using namespace Qt::Literals::StringLiterals;
using registries::Colonna;
using registries::EsitoListato;
using registries::GruppoListato;
using registries::Listato;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// A code of a range: upper case; an empty one clears its description; one
// whose record is not there beeps and says so under the window's caption.
void codiceRange(QLineEdit *codice, QLineEdit *descrizione, const QString &caption,
                 const std::function<std::optional<QString>(const QString &)> &descrivi, bool trattieni)
{
    // The upper-case text goes back into the field, in line with PerBlocchi, which compares with
    // upper-case bounds. The spaces are trimmed just for the lookup, and PerBlocchi trims again on
    // its own.
    codice->setText(codice->text().toUpper());
    const QString c = codice->text().trimmed();
    // An empty code is valid: it leaves that end of the range open in fuoriRange, so no message is
    // due.
    if (c.isEmpty()) {
        descrizione->clear();
        return;
    }
    // The lookup answers two things at once: nullopt means that there is no record, while a record
    // with an empty description gives an empty string and is accepted.
    const std::optional<QString> d = descrivi(c);
    if (!d) {
        // The old description must go, or it would stand beside a code it does not belong to. The
        // code itself stays in the field, selected, ready to be typed over.
        descrizione->clear();
        fc::Avviso(u"Codice non in archivio!"_s, forms::vbExclamation, caption);
        fc::SelezionaTesto(*codice);
        // The caller chooses whether the user is held in the field: the work cycles pass true, the
        // bills pass false and let the focus move on.
        if (trattieni)
            codice->setFocus(Qt::OtherFocusReason);
        return;
    }
    descrizione->setText(*d);
}

// Tells whether a code lies outside the range. Both ends belong to the range and an empty end sets
// no limit. The comparison is of text, character by character, not of numbers: with A10 and A20 as
// bounds, A15 is inside, while A9 is outside because 9 comes after 2.
bool fuoriRange(const QString &codice, const QString &da, const QString &a)
{
    return (!da.isEmpty() && codice < da) || (!a.isEmpty() && codice > a);
}

// Gives a field as the text to print. The name goes through fromUtf8 because several field names
// have accented letters, such as Quantità, which a Latin-1 reading would spoil.
QString testoStampeDiba(dao::Recordset &rs, const char *campo) { return fc::FormattaCampo(rs(QString::fromUtf8(campo))).toString(); }

// The lines of a listing of groups of records: a record out of the range
// gives none; one whose code differs from the previous kept record's opens
// its block; every kept record then gives its own line (or none).
void PerBlocchi(Listato &l, const QString &campo, const QString &da, const QString &a, const QString &progresso,
                std::function<void(const QString &)> stato, std::function<GruppoListato(dao::Recordset &, const QString &)> blocco,
                std::function<std::optional<GruppoListato>(dao::Recordset &)> riga)
{
    // The bounds are normalised once and copied into the function below, which runs after this one
    // has returned; for the same reason nothing there may be captured by reference.
    const QString daU = da.trimmed().toUpper(), aU = a.trimmed().toUpper();
    // The previous code must last from one record to the next, but the captures of a lambda that
    // is not mutable are const. The shared pointer gets round this, and copies of the function
    // share the same value. The value is not reset at the end of a run, so build a new Listato for
    // each print, as the click handlers do.
    auto precedente = std::make_shared<std::optional<QString>>();
    l.righe = [=](dao::Recordset &rs) {
        QVector<GruppoListato> gruppi;
        const QString codice = rs(campo).Value().toString();
        // This return comes before the previous code is updated, so a record out of the range
        // neither opens a block nor closes the current one.
        if (fuoriRange(codice, daU, aU))
            return gruppi;
        // The callback is optional and empty by default; calling an empty std::function would
        // throw.
        if (stato)
            stato(progresso + codice);
        // The optional tells "no record yet" from "a record with an empty code", so the first kept
        // record opens a block even when its code is empty. Records A, A, B give heading A, line,
        // line, heading B, line. If they came as A, B, A, the heading of A would be printed twice.
        if (!*precedente || **precedente != codice) {
            *precedente = codice;
            // The heading goes in before the line of the same record, which is added just below:
            // one record can thus give two groups.
            gruppi << blocco(rs, codice);
        }
        if (std::optional<GruppoListato> g = riga(rs))
            gruppi << *g;
        return gruppi;
    };
}

// Sets the text for an empty table and uses one caption as the title of all three messages, so
// that they carry the name of the window that asked for the print.
void Titoli(Listato &l, const char *vuota, const QString &titolo)
{
    l.vuota = QString::fromUtf8(vuota);
    l.titoloVuota = titolo;
    l.titoloNessunDato = titolo;
    l.titoloErrore = titolo;
}

} // namespace

// ---------------------------------------------------------------- bills

frmStamDistinte::frmStamDistinte() : forms::Form(u"frmStamDistinte"_s)
{
    setCaption(u"Stampa Distinte"_s);
    auto *selezione = new QGroupBox(u"Tipo di selezione"_s, this);
    lblDaCodice = new QLabel(u"Da codice distinta"_s, selezione);
    lblDaCodice->setObjectName(u"lblDaCodice"_s);
    lblACodice = new QLabel(u"A codice distinta"_s, selezione);
    lblACodice->setObjectName(u"lblACodice"_s);
    txtDaCodice = Casella(selezione, "txtDaCodice", 13);
    txtDaDescrizione = Casella(selezione, "txtDaDescrizione", 0, false);
    txtACodice = Casella(selezione, "txtACodice", 13);
    txtADescrizione = Casella(selezione, "txtADescrizione", 0, false);
    chkStampaRighe = new QCheckBox(u"Stampa anche righe componenti"_s, selezione);
    chkStampaRighe->setObjectName(u"chkStampaRighe"_s);
    auto *gs = new QGridLayout(selezione);
    gs->addWidget(lblDaCodice, 0, 0);
    gs->addWidget(txtDaCodice, 0, 1);
    gs->addWidget(txtDaDescrizione, 0, 2);
    gs->addWidget(lblACodice, 1, 0);
    gs->addWidget(txtACodice, 1, 1);
    gs->addWidget(txtADescrizione, 1, 2);
    gs->addWidget(chkStampaRighe, 2, 0, 1, 3);
    txtDataStampa = Casella(this, "txtDataStampa", 0);
    // With this mask the text of an unfilled field still holds the slashes, so isEmpty cannot tell
    // whether a date is there. The code below asks DataDaMaschera instead and takes a null date as
    // missing.
    txtDataStampa->setInputMask(u"99/99/9999;_"_s);
    cmdStampa = Pulsante(this, "cmdStampa", u"&Stampa"_s);
    cmdEsci = Pulsante(this, "cmdEsci", u"&Esci"_s);
    ImpostaPulsanteCancel(cmdEsci);
    stbStato = BarraStato(this);
    auto *g = new QGridLayout(this);
    g->addWidget(selezione, 0, 0, 1, 3);
    g->addWidget(new QLabel(u"Data di stampa"_s, this), 1, 0);
    g->addWidget(txtDataStampa, 1, 1);
    g->addWidget(cmdStampa, 2, 1);
    g->addWidget(cmdEsci, 2, 2);
    g->addWidget(stbStato, 3, 0, 1, 3);

    // Both ends of the range get the same wiring. The lambda copies the pointers c and d, so each
    // field keeps its own description box after the loop has ended.
    for (auto [c, d, e, f5] : {std::tuple{txtDaCodice, txtDaDescrizione, lblDaCodice, true},
                               std::tuple{txtACodice, txtADescrizione, lblACodice, false}}) {
        mfc::CampoCodice k;
        k.campo = c;
        k.etichetta = e;
        k.ricerca = mfc::Metodo(&clsRicerca::F4Diba);
        if (f5)
            k.voceMenu = u"mnuDistinteBasi"_s;
        k.suggerimento = u" Codice della distinta - (F4=Lista) (F5 = Esegue programma)"_s;
        k.convalida = [this, c, d] {
            codiceRange(c, d, Caption(), [](const QString &codice) -> std::optional<QString> {
                // The bill is there when the table has a record for the key made of the code and
                // 1. Its description is not read from that record but looked up as the one of the
                // article with the same code.
                fc::RecordLetto r(u"Distinte basi"_s, {codice, 1});
                if (!r.trovato())
                    return std::nullopt;
                return fc::DescrizioneArticolo(codice);
            }, false);
        };
        mfc::ImpostaCampoCodice(k);
    }
    chkStampaRighe->setToolTip(u" La stampa includerà le righe dei documenti"_s);
    forms::Eventi &data = forms::eventi(txtDataStampa);
    data.GotFocus = [this] {
        fc::MessaggioStato(u" Indicare la data della stampa"_s);
        // A date already in the field is kept; today is proposed just when the field holds none
        // that can be read.
        if (fc::DataDaMaschera(*txtDataStampa).isNull())
            txtDataStampa->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        mfc::GotFocus_Campo(*txtDataStampa);
    };
    data.LostFocus = [this] { mfc::LostFocus_Data(*txtDataStampa); };
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmStamDistinte::Form_Load()
{
    fc::CentraForm(*this);
    mfc::InizializzaForm(*this, height());
    chkStampaRighe->setChecked(false);
}

// Describes the listing without reading a record: the lookups sit inside the lambdas and run while
// it is printed. Heading and component fields come from the same record, so the heading of a bill
// shows the values of its first kept record, and the following records of that bill add just their
// component lines.
Listato frmStamDistinte::ListatoDistinte(const QString &da, const QString &a, bool conRighe, const QString &data,
                                         const QString &titolo, std::function<void(const QString &)> stato)
{
    Listato l;
    l.tabella = u"Distinte basi"_s;
    l.offsetY = 0;
    l.cornice.Titolo = u" STAMPA DISTINTA BASE  "_s;
    l.cornice.DataStampa = data;
    l.cornice.YIntestazioni = 17;
    l.cornice.DimensioneCorpo = 8;
    l.cornice.RighePerPagina = 66;
    l.cornice.Trattini = 96;
    l.cornice.Intestazioni = {
        u"Distinta base                           Dat.cre.   Ini.val.   Fin.val.   C.fisso   Perc.ric.Glo."_s};
    // The second heading line names the columns of the component rows, so it must go along with
    // the same flag that lets those rows out further down.
    if (conRighe)
        l.cornice.Intestazioni << u"Componente          Quantità UM TV      Per.Ric. TS SF"_s;
    PerBlocchi(
        l, u"Codice distinta"_s, da, a, u"Elaborazione Distinta base: "_s, stato,
        [](dao::Recordset &rs, const QString &codice) {
            // The fixed cost and the percentage whole, in their 14 columns or
            // smaller over them.
            const fc::RigaReport riga1 = fc::ComponiRiga(
                {Colonna(codice, 13), Colonna(fc::DescrizioneArticolo(codice), 25), Colonna(testoStampeDiba(rs, "Data creazione"), 10),
                 Colonna(testoStampeDiba(rs, "Inizio validità"), 10), Colonna(testoStampeDiba(rs, "Fine validità"), 10),
                 fc::Intero(testoStampeDiba(rs, "Costo fisso"), 14), fc::Intero(testoStampeDiba(rs, "Percentuale ricarico globale"), 14)},
                u" "_s);
            // The rule of dashes is marked as not counted, so it takes nothing from the 66 lines
            // of the page; the other four lines count, the empty one included.
            return GruppoListato{.righe = {fc::RigaReport{.Testo = QString(96, u'-'), .Contata = false}, riga1,
                                           fc::RigaReport{u"Scheda lavorazione: "_s + testoStampeDiba(rs, "Codice scheda lavorazione")},
                                           fc::RigaReport{u"Descrizione aggiuntiva: "_s + testoStampeDiba(rs, "Descrizione aggiuntiva")},
                                           fc::RigaReport{}}};
        },
        [conRighe](dao::Recordset &rs) -> std::optional<GruppoListato> {
            // Without the rows the function still runs for every kept record, but gives nothing: a
            // bill with five components prints its heading alone.
            if (!conRighe)
                return std::nullopt;
            const QString componente = testoStampeDiba(rs, "Codice componente");
            // The quantity and the percentage whole, smaller when longer
            // than their 14 columns.
            fc::RigaReport riga{Colonna(componente, 13) + u' ' + Colonna(fc::DescrizioneArticolo(componente), 30) + u' '};
            // The line grows from left to right and AggiungiCifre adds at its end, so each figure
            // must be added exactly between the text that precedes it and the text that follows.
            fc::AggiungiCifre(riga, testoStampeDiba(rs, "Quantità"), 14);
            riga.Testo += u' ' + Colonna(testoStampeDiba(rs, "Unità di Misura"), 2) + u' '
                          + Colonna(testoStampeDiba(rs, "Tipo valorizzazione"), 2) + u' ';
            fc::AggiungiCifre(riga, testoStampeDiba(rs, "Percentuale ricarico"), 14);
            riga.Testo += u' ' + Colonna(testoStampeDiba(rs, "Tipo scarico"), 1) + u' ' + Colonna(testoStampeDiba(rs, "Sfrido"), 1);
            return GruppoListato{.righe = {riga}};
        });
    l.chiusura = [] {
        return QVector<GruppoListato>{
            GruppoListato{.righe = {fc::RigaReport{u"TV = tipo valorizzazione :   TS = tipo scarico    : SF = sfrido"_s}}}};
    };
    Titoli(l, registries::Testi::kNessunDatoTabellaVuotaEsclamativo, titolo);
    return l;
}

void frmStamDistinte::cmdStampa_Click()
{
    // The field proposes today when it gets the focus, which may not have happened before the
    // button is pressed. The same default is therefore applied here, and the listing gets a
    // readable date either way.
    QString data = txtDataStampa->text();
    if (fc::DataDaMaschera(*txtDataStampa).isNull())
        data = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    const EsitoListato e = StampaListato(ListatoDistinte(txtDaCodice->text(), txtACodice->text(), chkStampaRighe->isChecked(),
                                                         data, Caption(), [this](const QString &t) { stbStato->setText(t); }));
    // Any outcome other than a finished print empties the status line, which would otherwise go on
    // showing the last code worked on.
    stbStato->setText(e == EsitoListato::Stampato ? u"Elaborazione completata - stampa in corso"_s : QString());
}

// ---------------------------------------------------------------- work cycles

frmStamLavoraz::frmStamLavoraz() : forms::Form(u"frmStamLavoraz"_s)
{
    setCaption(u"Stampa Scheda di lavorazione"_s);
    auto *selezione = new QGroupBox(this);
    txtDaCodLavorazione = Casella(selezione, "txtDaCodLavorazione", 6);
    txtDaDesLavorazione = Casella(selezione, "txtDaDesLavorazione", 0, false);
    txtACodLavorazione = Casella(selezione, "txtACodLavorazione", 6);
    txtADesLavorazione = Casella(selezione, "txtADesLavorazione", 0, false);
    auto *gs = new QGridLayout(selezione);
    gs->addWidget(new QLabel(u"da Codice"_s, selezione), 0, 0);
    gs->addWidget(txtDaCodLavorazione, 0, 1);
    gs->addWidget(txtDaDesLavorazione, 0, 2);
    gs->addWidget(new QLabel(u"a Codice"_s, selezione), 1, 0);
    gs->addWidget(txtACodLavorazione, 1, 1);
    gs->addWidget(txtADesLavorazione, 1, 2);
    cmdStampa = Pulsante(this, "cmdStampa", u"&Stampa"_s);
    cmdEsci = Pulsante(this, "cmdEsci", u"&Esci"_s);
    ImpostaPulsanteCancel(cmdEsci);
    stbStato = BarraStato(this);
    auto *g = new QGridLayout(this);
    g->addWidget(selezione, 0, 0, 1, 3);
    g->addWidget(cmdStampa, 1, 1);
    g->addWidget(cmdEsci, 1, 2);
    g->addWidget(stbStato, 2, 0, 1, 3);
    // Same wiring as in the bills window, with two differences: both fields have the F5 menu
    // entry, and an unknown code holds the focus, through the true passed to codiceRange.
    for (auto [c, d] : {std::pair{txtDaCodLavorazione, txtDaDesLavorazione}, std::pair{txtACodLavorazione, txtADesLavorazione}}) {
        mfc::CampoCodice k;
        k.campo = c;
        k.ricerca = mfc::Metodo(&clsRicerca::F4Lavorazioni);
        k.voceMenu = u"mnuSchedeLavorazione"_s;
        k.suggerimento = u" Codice della scheda di lavorazione da associare alla distinta - (F4=Lista) (F5 = Esegue programma)"_s;
        k.convalida = [this, c, d] {
            codiceRange(c, d, Caption(), [](const QString &codice) -> std::optional<QString> {
                // The card is looked up with the key made of the code and 0, and here the
                // description is a field of the record found.
                fc::RecordLetto r(u"Schede di Lavorazione"_s, {codice, 0});
                if (!r.trovato())
                    return std::nullopt;
                return r.testo(u"Descrizione Scheda"_s);
            }, true);
        };
        mfc::ImpostaCampoCodice(k);
    }
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmStamLavoraz::Form_Load()
{
    fc::CentraForm(*this);
    mfc::InizializzaForm(*this, height());
}

// Follows the same scheme as the listing of the bills, but the lines are not optional: every kept
// record gives one, and the first of each card gives the heading too.
Listato frmStamLavoraz::ListatoSchede(const QString &da, const QString &a, const QString &titolo,
                                      std::function<void(const QString &)> stato)
{
    Listato l;
    l.tabella = u"Schede di Lavorazione"_s;
    l.offsetY = 0;
    l.offsetX = 4;
    l.cornice.Titolo = u" STAMPA SCHEDE DI LAVORAZIONE "_s;
    l.cornice.Larghezza = 201;
    l.cornice.YIntestazioni = 17;
    l.cornice.FondoIntestazioni = 30;
    l.cornice.YCorpo = 29;
    l.cornice.DimensioneCorpo = 8;
    // The counter starts at 1 after the heading: 70 counted lines a page.
    l.cornice.RighePerPagina = 70;
    l.cornice.Trattini = 102;
    l.cornice.Intestazioni = {
        u"Scheda di lavorazione         Creazione  Ini.val.   Fin.val. Ulti.uti        Costo fisso  Lotto econ."_s,
        QString(102, u'-'), u"     Centro di lavoro             UM  Tipo  lavorazione                    Costo     Quantità"_s};
    PerBlocchi(
        l, u"Codice Scheda"_s, da, a, u"Elaborazione scheda: "_s, stato,
        [](dao::Recordset &rs, const QString &codice) {
            const fc::RigaReport riga1 = fc::ComponiRiga(
                {Colonna(codice, 13), Colonna(testoStampeDiba(rs, "Descrizione Scheda"), 20), Colonna(testoStampeDiba(rs, "Data creazione"), 10),
                 Colonna(testoStampeDiba(rs, "Inizio validità"), 10), Colonna(testoStampeDiba(rs, "Fine validità"), 10), QString(10, u' '),
                 fc::Cifre(testoStampeDiba(rs, "Costo fisso"), 14), fc::Cifre(testoStampeDiba(rs, "Lotto economico"), 14)},
                u" "_s);
            // As with the bills, the dashes are not counted: a card heading takes two of the 70
            // lines.
            return GruppoListato{.righe = {fc::RigaReport{.Testo = QString(102, u'-'), .Contata = false}, riga1,
                                           fc::RigaReport{u"Descrizione aggiuntiva: "_s + testoStampeDiba(rs, "Descrizione aggiuntiva")}}};
        },
        [](dao::Recordset &rs) -> std::optional<GruppoListato> {
            // Centre code and work ID together identify the work. Description, unit, type and cost
            // are looked up with this pair, and the quantity alone comes from the record of the
            // card.
            const QString centro = testoStampeDiba(rs, "Codice Centro"), id = testoStampeDiba(rs, "ID Lavorazione");
            const fc::RigaReport riga = fc::ComponiRiga({u"     "_s + Colonna(centro, 6), Colonna(fc::DescrizioneCentro(centro, id), 20),
                                                   Colonna(fc::UnitaMisuraCentro(centro, id), 4),
                                                   Colonna(fc::TipoLavorazioneCentro(centro, id), 40),
                                                   fc::Cifre(fc::CostoLavorazione(centro, id), 14), fc::Cifre(testoStampeDiba(rs, "Quantità"), 14)},
                                                  u" "_s);
            // The blank line travels in the same group as the line it precedes, and the group is
            // marked as intero, unlike the component rows of the bills.
            return GruppoListato{.righe = {fc::RigaReport{}, riga}, .intero = true};
        });
    Titoli(l, registries::Testi::kNessunDatoTabellaVuota, titolo);
    return l;
}

void frmStamLavoraz::cmdStampa_Click()
{
    StampaListato(ListatoSchede(txtDaCodLavorazione->text(), txtACodLavorazione->text(), Caption(),
                                [this](const QString &t) { stbStato->setText(t); }));
    // The outcome of the print is not looked at: the progress text is removed in every case.
    stbStato->clear();
}

} // namespace bom
