/*
 * Collects the choices for a sales or purchase statistic, has the work data compiled and prints
 * it. Form_Load prepares the temporary archives and flags the load as cancelled if that fails. The
 * choice between sales and purchases drives the rest of the window: it changes labels, lookups and
 * the groupings on offer. The print command checks the ranges, asks for a destination, compiles
 * the data for the chosen type and only then prints, with selezioni() supplying the limits and the
 * grouping.
 */
#include "frmStatistiche.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "clsTiplex.h"
#include "daoerror.h"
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
namespace mfc = ModFormattazioneCampi;

namespace {

// A code field formatted "000000" when left with a code of digits.
void formattaCodice(QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    // "123" becomes "000123". A blank field stays blank, so an open limit does not turn into code
    // zero, and a text already longer than six is not cut.
    campo->setText(t.isEmpty() ? t : t.rightJustified(6, u'0'));
}

// Trims as well as converting, so a field of blanks becomes truly empty; the zone check below
// depends on that.
void maiuscolo(QLineEdit *campo) { campo->setText(campo->text().trimmed().toUpper()); }

} // namespace

// Controls are created before the lookups that capture them, and the selection grid is filled row
// by row through the local helpers.
frmStatistiche::frmStatistiche() : FinestraStampa(u"frmStatistiche"_s, u"Statistiche"_s)
{
    using salesruns::opzione;
    QGroupBox *fraTipo = salesruns::corniceOpzioni(this, "fraTipoStatistica", u"Tipo di statistica"_s, [this](QGroupBox *g) {
        optVendite = opzione(g, "optVendite", u"Vendite"_s);
        optAcquisti = opzione(g, "optAcquisti", u"Acquisti"_s);
        return QList<QRadioButton *>{optVendite, optAcquisti};
    });
    // Both buttons share one handler, which reads the state of optVendite instead of being told
    // which was pressed.
    forms::eventi(optVendite).Click = [this] { optVendite_Click(); };
    forms::eventi(optAcquisti).Click = [this] { optVendite_Click(); };
    forms::ComandoUnaVolta(cmdStampa);   // the work table rebuilt and printed: once per press
    QGroupBox *fraStampa = salesruns::corniceOpzioni(this, "fraTipoStampa", u"Tipo di stampa"_s, [this](QGroupBox *g) {
        optAnalitica = opzione(g, "optAnalitica", u"Analitica"_s);
        optSintetica = opzione(g, "optSintetica", u"Sintetica"_s);
        return QList<QRadioButton *>{optAnalitica, optSintetica};
    });
    optSintetica->setChecked(true);
    QGroupBox *fraRaggruppamento = salesruns::corniceOpzioni(this, "fraRaggruppamento", u"Raggruppamento"_s, [this](QGroupBox *g) {
        optPerZona = opzione(g, "optPerZona", u"per Zona/Sott."_s);
        optPerAgente = opzione(g, "optPerAgente", u"per Agente"_s);
        optPerCliente = opzione(g, "optPerCliente", u"per Cliente"_s);
        optPerArticolo = opzione(g, "optPerArticolo", u"per Articolo"_s);
        return QList<QRadioButton *>{optPerZona, optPerAgente, optPerCliente, optPerArticolo};
    });
    optPerArticolo->setChecked(true);

    QGroupBox *fraSelezioni = salesruns::cornice(this, "fraSelezioni", u"Selezioni"_s);
    auto *griglia = new QGridLayout(fraSelezioni);
    int riga = 0;
    // Adds one from/to row. Columns 0 and 1 hold the first label and field, 3 and 4 the second; 2
    // and 5 are used only by the sub-zones. riga is captured by reference and advances with each
    // call, so the order of the calls is the order on screen.
    auto coppia = [&](QLabel *da, QWidget *campoDa, QLabel *a, QWidget *campoA, QWidget *altroDa = nullptr,
                      QWidget *altroA = nullptr) {
        griglia->addWidget(da, riga, 0);
        griglia->addWidget(campoDa, riga, 1);
        if (altroDa)
            griglia->addWidget(altroDa, riga, 2);
        griglia->addWidget(a, riga, 3);
        griglia->addWidget(campoA, riga, 4);
        if (altroA)
            griglia->addWidget(altroA, riga, 5);
        ++riga;
    };
    auto etichetta = [fraSelezioni](const char *nome, const QString &testo) {
        return shell::etichetta(fraSelezioni, nome, testo);
    };
    auto campo = [fraSelezioni](const char *nome, int lunghezza) {
        QLineEdit *e = shell::campoTesto(fraSelezioni, QLatin1String(nome), lunghezza);
        // The width follows the permitted length: 6 characters give 80 pixels, 13 give 150.
        e->setFixedWidth(lunghezza * 10 + 20);
        return e;
    };

    txtDaData = salesruns::campoData(fraSelezioni, u"txtDaData"_s, u" Digitare la data iniziale per la statistica"_s);
    txtAData = salesruns::campoData(fraSelezioni, u"txtAData"_s, u" Digitare la data finale per la statistica"_s);
    coppia(etichetta("lblDaData", u"da Data"_s), txtDaData, etichetta("lblAData", u"a Data"_s), txtAData);

    txtDaCliFor = campo("txtDaCliFor", 6);
    txtACliFor = campo("txtACliFor", 6);
    lblDaCliFor = etichetta("lblDaCliFor", u"da CliFor"_s);
    lblACliFor = etichetta("lblACliFor", u"a CliFor"_s);
    coppia(lblDaCliFor, txtDaCliFor, lblACliFor, txtACliFor);

    txtDaAgente = campo("txtDaAgente", 6);
    txtAdAgente = campo("txtAdAgente", 6);
    lblDaAgente = etichetta("lblDaAgente", u"da Agente"_s);
    lblAdAgente = etichetta("lblAdAgente", u"ad Agente"_s);
    coppia(lblDaAgente, txtDaAgente, lblAdAgente, txtAdAgente);

    txtDaArticolo = campo("txtDaArticolo", 13);
    txtAdArticolo = campo("txtAdArticolo", 13);
    coppia(etichetta("lblDaArticolo", u"da Codice Articolo"_s), txtDaArticolo,
           etichetta("lblAdArticolo", u"a Codice Articolo"_s), txtAdArticolo);

    txtDaZona = campo("txtDaZona", 2);
    txtDaSottozona = campo("txtDaSottozona", 3);
    txtAZona = campo("txtAZona", 2);
    txtASottozona = campo("txtASottozona", 3);
    lblDaZona = etichetta("lblDaZona", u" da Zona/Sottozona"_s);
    lblAZona = etichetta("lblAZona", u"a Zona/Sottozona"_s);
    coppia(lblDaZona, txtDaZona, lblAZona, txtAZona, txtDaSottozona, txtASottozona);

    txtDaCodSel = campo("txtDaCodSel", 4);
    txtACodSel = campo("txtACodSel", 4);
    coppia(etichetta("lblDaCodSel", u"da Codice Stat."_s), txtDaCodSel, etichetta("lblACodSel", u"a Codice Stat."_s),
           txtACodSel);

    // The code fields: F4 opens the archive's list, a text with a non-digit in a
    // numeric code searches it.
    auto codice = [](QLineEdit *e, mfc::MetodoRicerca ricerca, const QString &suggerimento, bool numerico,
                     std::function<void()> convalida) {
        // No label is passed, so these fields have no clickable caption. numerico is true for
        // parties and agents and false for articles and zones, whose codes may contain letters.
        salesruns::campoCodice(e, nullptr, std::move(ricerca), suggerimento, numerico, std::move(convalida));
    };
    // The option is read at the moment of the search, so the same two fields list customers under
    // sales and suppliers under purchases.
    const mfc::MetodoRicerca cliFor = [this](clsRicerca &s, const QString &testo, const QString &db) {
        return s.F4CliFor(testo, db, optVendite->isChecked() ? u"C"_s : u"F"_s);
    };
    codice(txtDaCliFor, cliFor, u" Inserire il codice iniziale del Cli/For da stampare (F4 = Lista)"_s, true,
           [this] { formattaCodice(txtDaCliFor); });
    codice(txtACliFor, cliFor, u" Inserire il codice finale Cli/For da stampare (F4 = Lista)"_s, true,
           [this] { formattaCodice(txtACliFor); });
    // Agents are searched through the same list as the parties, with the fixed kind "A".
    const mfc::MetodoRicerca agenti = [](clsRicerca &s, const QString &testo, const QString &db) {
        return s.F4CliFor(testo, db, u"A"_s);
    };
    codice(txtDaAgente, agenti, u" Digitare il codice agente di partenza"_s, true, [this] { formattaCodice(txtDaAgente); });
    codice(txtAdAgente, agenti, u" Digitare il codice agente finale"_s, true, [this] { formattaCodice(txtAdAgente); });
    codice(txtDaArticolo, mfc::Metodo(&clsRicerca::F4Articoli), u" Digitare il codice articolo iniziale"_s, false,
           [this] { maiuscolo(txtDaArticolo); });
    codice(txtAdArticolo, mfc::Metodo(&clsRicerca::F4Articoli), u" Digitare il codice articolo finale"_s, false,
           [this] { maiuscolo(txtAdArticolo); });
    // The zone list gives the zone in its first two characters and the
    // sub-zone in characters 4 to 6; F4 on a sub-zone is its zone's.
    for (auto [zona, sottozona, suggerimentoZona, suggerimentoSottozona] :
         {std::tuple(txtDaZona, txtDaSottozona, u" Digitare il codice zona di partenza"_s,
                     u" Digitare il codice sottozona di partenza"_s),
          std::tuple(txtAZona, txtASottozona, u" Digitare il codice zona finale"_s, u" Digitare il codice sottozona finale"_s)}) {
        // Plain pointer copies, so that the callbacks can hold them by value after the loop
        // variables are gone.
        QLineEdit *z = zona, *sz = sottozona;
        codice(
            z,
            [sz](clsRicerca &s, const QString &testo, const QString &db) {
                const QString scelta = s.F4Zone(testo, db, QString());
                if (s.ListaChiusa())
                    return scelta;            // the list closed: zone and sub-zone as they were
                // One choice fills two fields: from "01 ABC" the sub-zone receives "ABC" here, and
                // "01" is returned for the zone field itself. The character between them is
                // skipped.
                sz->setText(scelta.mid(3, 3).trimmed());
                return scelta.left(2);
            },
            suggerimentoZona, false,
            [z, sz] {
                maiuscolo(z);
                // A sub-zone has no meaning without its zone, so emptying the zone empties it as
                // well.
                if (z->text().isEmpty())
                    sz->clear();
            });
        // The sub-zone has no search of its own, so its events are set by hand instead of through
        // codice().
        forms::Eventi &ev = forms::eventi(sz);
        ev.GotFocus = [sz, testo = suggerimentoSottozona] {
            FunzioniComuni::MessaggioStato(testo);
            mfc::GotFocus_Campo(*sz);
        };
        ev.LostFocus = [sz] {
            // While a search is under way the focus leaves the field for the list; returning here
            // keeps the text from being reformatted in the middle of it.
            if (mfc::RicercaInCorso)
                return;
            mfc::LostFocus_Campo(*sz);
            maiuscolo(sz);
        };
        ev.KeyDown = [z](int &keyCode, int shift) {
            if (keyCode == forms::vbKeyF4 && shift == 0) {
                // KeyDown takes its key by reference, so it needs a variable. Using a copy leaves
                // the caller's keyCode as it was. The call needs the handler that codice() has
                // already set on the zone field.
                int f4 = forms::vbKeyF4;
                forms::eventi(z).KeyDown(f4, 0);
            }
        };
    }
    // The statistical codes get only the status hint and the common focus handling, with no list
    // and no change of case.
    for (auto [e, testo] : {std::pair(txtDaCodSel, u" Digitare il codice di selezione iniziale"_s),
                            std::pair(txtACodSel, u" Digitare il codice di selezione finale"_s)}) {
        QLineEdit *c = e;
        forms::Eventi &ev = forms::eventi(c);
        ev.GotFocus = [c, testo] {
            FunzioniComuni::MessaggioStato(testo);
            mfc::GotFocus_Campo(*c);
        };
        ev.LostFocus = [c] { mfc::LostFocus_Campo(*c); };
    }

    Disponi(fraSelezioni, {fraTipo, fraStampa, fraRaggruppamento});
}

// The sales option and its handler come first, so the labels and fields are consistent before the
// archives are touched. A false result and a database error both set AnnullaCaricamento to -1, but
// only the error shows a message here.
void frmStatistiche::Form_Load()
{
    try {
        mfc::InizializzaForm(*this, 315);
        shell::centra(this);
        optVendite->setChecked(true);
        optVendite_Click();
        if (!FunzioniComuni::CreaArchiviTemporanei())
            VariabiliGlobali::AnnullaCaricamento = -1;
    } catch (const dao::DaoError &e) {
        VariabiliGlobali::AnnullaCaricamento = -1;
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        // Error 70 is reported as archives locked by another user; other errors show their number.
        forms::MsgBox(e.Number() == 70 ? u"Impossibile procedere: gli archivi sono bloccati da un'altro utente."_s
                                       : u"Errore non gestito. Codice: "_s + QString::number(e.Number()),
                      forms::vbExclamation, Caption());
    }
}

void frmStatistiche::Form_Unload(bool &)
{
    FunzioniComuni::MessaggioStato(QString());
    FunzioniComuni::ApriArchivioTemporaneo(true);
}

// Both the compilation and the selection take the type from here, so data compiled for sales
// cannot be printed as purchases while the option stays the same.
Statistiche::Tipo frmStatistiche::tipo() const
{
    return optVendite->isChecked() ? Statistiche::Tipo::Vendite : Statistiche::Tipo::Acquisti;
}

// Purchases have no agent or zone, so those groupings and limits are switched off. Customer and
// supplier share the same controls, and only their texts change.
void frmStatistiche::optVendite_Click()
{
    const bool vendite = optVendite->isChecked();
    lblDaCliFor->setText(vendite ? u"da Cliente"_s : u"da Fornitore"_s);
    lblACliFor->setText(vendite ? u"a Cliente"_s : u"a Fornitore"_s);
    optPerCliente->setText(vendite ? u"per Cliente"_s : u"per Fornitore"_s);
    for (QWidget *o : {static_cast<QWidget *>(optPerAgente), static_cast<QWidget *>(optPerZona)})
        vendite ? FunzioniComuni::AbilitaPerTipo(*o) : FunzioniComuni::DisabilitaPerTipo(*o);
    for (QLineEdit *e : {txtDaAgente, txtAdAgente, txtDaZona, txtAZona, txtDaSottozona, txtASottozona}) {
        if (vendite) {
            FunzioniComuni::AbilitaControllo(*e);
        } else {
            FunzioniComuni::DisabilitaControllo(*e);
            // The limits are cleared as well as disabled, because selezioni() reads the fields
            // whatever their state and would otherwise pass on old agent or zone limits. Going
            // back to sales does not bring them back.
            e->clear();
        }
    }
    // The grouping in force may be one of those just disabled, so purchases always start by
    // article; the supplier grouping can still be chosen afterwards.
    if (!vendite)
        optPerArticolo->setChecked(true);
    for (QLabel *l : {lblDaZona, lblAZona, lblDaAgente, lblAdAgente})
        l->setEnabled(vendite);
}

// Stops at the first range whose end lies below its start and returns false, so only one message
// appears at a time. Equal ends are accepted.
bool frmStatistiche::VerificaIntervalli()
{
    // Always returns false, so a caller can report the problem and leave in a single statement.
    auto rifiuta = [this](QLineEdit *campo) {
        forms::Beep();
        forms::MsgBox(u"Valore inferiore al precedente!"_s, forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*campo);
        return false;
    };
    const std::pair<QLineEdit *, QLineEdit *> codici[] = {
        {txtDaCliFor, txtACliFor}, {txtDaAgente, txtAdAgente}, {txtDaZona, txtAZona}, {txtDaSottozona, txtASottozona},
        {txtDaArticolo, txtAdArticolo},
    };
    // The comparison is by text, which is why the numeric codes are padded when left: "000009"
    // sorts before "000010", while "9" would sort after "10". A blank end is an open limit and is
    // not compared.
    for (const auto &[da, a] : codici)
        if (!a->text().trimmed().isEmpty() && a->text().trimmed() < da->text().trimmed())
            return rifiuta(a);
    const auto daData = salesruns::dataCampo(txtDaData), aData = salesruns::dataCampo(txtAData);
    // Dates are compared as dates, and only when both are given.
    if (daData && aData && *aData < *daData)
        return rifiuta(txtAData);
    if (!txtACodSel->text().trimmed().isEmpty() && txtACodSel->text().trimmed() < txtDaCodSel->text().trimmed())
        return rifiuta(txtACodSel);
    return true;
}

// Copies the fields into a plain value for the print. Texts are trimmed here too, which covers the
// statistical codes, whose handlers do not call a formatter of this file.
Statistiche::Selezioni frmStatistiche::selezioni() const
{
    Statistiche::Selezioni s;
    s.tipo = tipo();
    s.analitica = optAnalitica->isChecked();
    // Article is the fallback when none of the other three groupings is checked.
    s.per = optPerZona->isChecked()      ? Statistiche::Raggruppamento::Zona
            : optPerAgente->isChecked()  ? Statistiche::Raggruppamento::Agente
            : optPerCliente->isChecked() ? Statistiche::Raggruppamento::Cliente
                                         : Statistiche::Raggruppamento::Articolo;
    s.daData = salesruns::dataCampo(txtDaData);
    s.aData = salesruns::dataCampo(txtAData);
    auto t = [](const QLineEdit *e) { return e->text().trimmed(); };
    s.daCliFor = t(txtDaCliFor);
    s.aCliFor = t(txtACliFor);
    s.daAgente = t(txtDaAgente);
    s.aAgente = t(txtAdAgente);
    s.daArticolo = t(txtDaArticolo);
    s.aArticolo = t(txtAdArticolo);
    s.daZona = t(txtDaZona);
    s.aZona = t(txtAZona);
    s.daSottozona = t(txtDaSottozona);
    s.aSottozona = t(txtASottozona);
    s.daCodSel = t(txtDaCodSel);
    s.aCodSel = t(txtACodSel);
    s.titoloFinestra = Caption();
    return s;
}

// Only the type is passed on. The dates, codes and grouping are not used at this stage; they reach
// Statistiche::Stampa through selezioni().
void frmStatistiche::CompilaStatistiche()
{
    Statistiche::CompilaStatistiche(tipo(), [this](const QString &testo) { stbStato.Pannello(testo); });
}

// The order spares useless work: ranges are checked before the printer is involved, and the
// destination is chosen before the data is compiled, so giving up at either point leaves the work
// data as it was.
void frmStatistiche::cmdStampa_Click()
{
    if (!VerificaIntervalli())
        return;
    clsTiplex stampante;
    try {
        if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        FunzioniComuni::TestAreaStampa(stampante, 29.66, 20.96);
        // Must come before Statistiche::Stampa, so that the print follows a compilation made for
        // the type now selected.
        CompilaStatistiche();
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampante);
        // A false result discards the document and leaves without a message from this method.
        if (!Statistiche::Stampa(stampante, selezioni(), [this](const QString &testo) { stbStato.Pannello(testo); })) {
            stampante.KillDoc();
            return;
        }
        stbStato.Pannello(u"Elaborazione completata - stampa in corso"_s);
        FunzioniComuni::CursoreNormale();
        stampante.EndDoc();
    } catch (const std::exception &e) {
        // Failures of the compilation and of the print share this branch, since both run inside
        // the same try block.
        FunzioniComuni::ErroreReport(stampante, salesruns::NumeroErrore(e), Caption());
    }
}
