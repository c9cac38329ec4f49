/*
 * One selection window for four operations on bills of materials: printing an explosion, printing
 * an implosion, copying bills and replacing a component. VariabiliGlobali::OperazioneDiba must be
 * set before the window loads: Form_Load keeps it, shows the matching panel, and cmdOk_Click later
 * picks the operation by it. All four hand the same group, subgroup and code range to
 * ScorriDistinte, which calls back for each bill found. The two prints share elenco; the copy
 * gathers its codes first and writes after a confirmation, while the replacement confirms first
 * and writes during the scan. The flag trattieneFuoco_ keeps the field checks from warning again
 * while a warning is open.
 */
#include "frmSelezioniDiba.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "Controlli.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "VariabiliGlobali.h"
#include "clsTiplex.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// Same day, month and year order as the input mask of txtDataAnalisi and as the parsing in
// cmdOk_Click; the three must change together.
QString dataOggi() { return QDate::currentDate().toString(u"dd/MM/yyyy"_s); }

// The description of an article, empty when it is not there.
std::optional<QString> descrizioneArticolo(const QString &codice)
{
    // The optional tells a missing article from one whose description is blank. Database errors
    // are not caught here but by the field checks that call it.
    fc::RecordLetto r(u"Anagrafica Articoli"_s, {codice});
    if (!r.trovato())
        return std::nullopt;
    return r.testo(u"Descrizione articolo"_s);
}

} // namespace

// Builds all the controls and connects them. The operation is not known yet at this point, so the
// four panels are all created and Form_Load chooses among them.
frmSelezioniDiba::frmSelezioniDiba() : forms::Form(u"frmSelezioniDiba"_s)
{
    auto *selezioni = new QGroupBox(u"Selezioni sulle distinte esistenti"_s, this);
    auto *gs = new QGridLayout(selezioni);
    // The lengths 2 and 3 of the group and subgroup codes agree with the slices rispostaGruppo
    // cuts out of a lookup answer.
    txtCodiceGruppo = Casella(selezioni, "txtCodiceGruppo", 2);
    txtDescrizioneGruppo = Casella(selezioni, "txtDescrizioneGruppo", 0, false);
    txtCodiceSottogruppo = Casella(selezioni, "txtCodiceSottogruppo", 3);
    txtDescrizioneSottogruppo = Casella(selezioni, "txtDescrizioneSottogruppo", 0, false);
    txtDaCodiceArticolo = Casella(selezioni, "txtDaCodiceArticolo", 25);
    txtDaDescrizioneArticolo = Casella(selezioni, "txtDaDescrizioneArticolo", 0, false);
    txtACodiceArticolo = Casella(selezioni, "txtACodiceArticolo", 25);
    txtADescrizioneArticolo = Casella(selezioni, "txtADescrizioneArticolo", 0, false);
    RigaCodice(gs, 0, u"Gruppo Merceol."_s, txtCodiceGruppo, txtDescrizioneGruppo);
    RigaCodice(gs, 1, u"Sottogruppo"_s, txtCodiceSottogruppo, txtDescrizioneSottogruppo);
    RigaCodice(gs, 2, u"Da codice distinta"_s, txtDaCodiceArticolo, txtDaDescrizioneArticolo);
    RigaCodice(gs, 3, u"A codice distinta"_s, txtACodiceArticolo, txtADescrizioneArticolo);

    // Pannello has to come before the boxes of its panel, since it sets the member they use as
    // parent. It hands back the grid their rows go into.
    auto *ge = Pannello(this, pnlEsplosione, {}, "pnlEsplosione");
    txtDataAnalisi = Casella(pnlEsplosione, "txtDataAnalisi", 0);
    // With a mask the slashes stay in the text even when no digit is typed, so an empty date can't
    // be recognised by isEmpty; the code below asks DataDaMaschera instead.
    txtDataAnalisi->setInputMask(u"99/99/9999;_"_s);
    RigaCodice(ge, 0, u"Data di analisi"_s, txtDataAnalisi);
    auto *validita = new QGroupBox(u"Controllo validità"_s, pnlEsplosione);
    auto *gv = new QGridLayout(validita);
    optSoloValide = new QRadioButton(u"Solo valide"_s, validita);
    optSoloScadute = new QRadioButton(u"Solo scadute"_s, validita);
    optNonValide = new QRadioButton(u"Non ancora valide"_s, validita);
    optTutte = new QRadioButton(u"Tutte"_s, validita);
    int i = 0;
    for (auto [o, n] : {std::pair{optSoloValide, "optSoloValide"}, std::pair{optSoloScadute, "optSoloScadute"},
                        std::pair{optNonValide, "optNonValide"}, std::pair{optTutte, "optTutte"}}) {
        o->setObjectName(QLatin1String(n));
        // Two buttons to a row: indexes 0 to 3 land on (0,0), (0,1), (1,0) and (1,1), so "Tutte"
        // is at the bottom right.
        gv->addWidget(o, i / 2, i % 2);
        ++i;
    }
    ge->addWidget(validita, 1, 0, 1, 3);
    chkSaltoPagina = new QCheckBox(u"Salto pagina a cambio distinta"_s, pnlEsplosione);
    chkSaltoPagina->setObjectName(u"chkSaltoPagina"_s);
    ge->addWidget(chkSaltoPagina, 2, 0, 1, 3);

    auto *gi = Pannello(this, pnlImplosione, u"Selezione componenti da ricercare"_s, "pnlImplosione");
    txtDaCodiceComp = Casella(pnlImplosione, "txtDaCodiceComp", 25);
    txtDaDescrizioneComp = Casella(pnlImplosione, "txtDaDescrizioneComp", 0, false);
    txtACodiceComp = Casella(pnlImplosione, "txtACodiceComp", 25);
    txtADescrizioneComp = Casella(pnlImplosione, "txtADescrizioneComp", 0, false);
    RigaCodice(gi, 0, u"Da codice compon."_s, txtDaCodiceComp, txtDaDescrizioneComp);
    RigaCodice(gi, 1, u"A codice compon."_s, txtACodiceComp, txtADescrizioneComp);

    auto *gc = Pannello(this, pnlCopiaDiba, u"Nuove distinte generate dalla copiatura"_s, "pnlCopiaDiba");
    txtNuoviCodici = Casella(pnlCopiaDiba, "txtNuoviCodici", 13);
    RigaCodice(gc, 0, u"Layout nuovi codici"_s, txtNuoviCodici);

    auto *gr = Pannello(this, pnlSostituzioneComp, u"Componente da sostituire"_s, "pnlSostituzioneComp");
    txtVecchioComp = Casella(pnlSostituzioneComp, "txtVecchioComp", 13);
    txtDesVecchioComp = Casella(pnlSostituzioneComp, "txtDesVecchioComp", 0, false);
    txtNuovoComp = Casella(pnlSostituzioneComp, "txtNuovoComp", 13);
    txtDesNuovoComp = Casella(pnlSostituzioneComp, "txtDesNuovoComp", 0, false);
    RigaCodice(gr, 0, u"Vecchio componente"_s, txtVecchioComp, txtDesVecchioComp);
    RigaCodice(gr, 1, u"Nuovo componente"_s, txtNuovoComp, txtDesNuovoComp);

    cmdOk = Pulsante(this, "cmdOk", u"&Ok"_s);
    cmdEsci = Pulsante(this, "cmdEsci", u"&Esci"_s);
    ImpostaPulsanteCancel(cmdEsci);
    stbStato = BarraStato(this);

    auto *g = new QGridLayout(this);
    g->addWidget(selezioni, 0, 0, 1, 3);
    // The four panels lie at one place; the mode's is shown.
    for (QGroupBox *p : {pnlEsplosione, pnlImplosione, pnlCopiaDiba, pnlSostituzioneComp})
        g->addWidget(p, 1, 0, 1, 3);
    g->addWidget(cmdOk, 2, 1);
    g->addWidget(cmdEsci, 2, 2);
    g->addWidget(stbStato, 3, 0, 1, 3);
    // The copy and the replacement write: one run per press.
    connect(cmdOk, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdOk, [this] { cmdOk_Click(); }));
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });

    // The group: its record (group, " ") must be there; F4 fills group and subgroup.
    const auto gruppo = [this](QLineEdit *c, const QString &hint, std::function<void()> convalida) {
        mfc::CampoCodice k;
        k.campo = c;
        k.ricerca = mfc::Metodo(&clsRicerca::F4Gruppi);
        k.suggerimento = hint;
        k.convalida = std::move(convalida);
        // One answer holds both codes, so whichever of the two boxes asked for the list,
        // rispostaGruppo fills both.
        k.risposta = [this](const QString &r) { rispostaGruppo(r); };
        mfc::ImpostaCampoCodice(k);
    };
    gruppo(txtCodiceGruppo, u" Digitare il Codice Gruppo Merc. degli articoli da stampare (F4 = Lista)"_s,
           [this] { gruppoLasciato(); });
    gruppo(txtCodiceSottogruppo, u" Digitare il Codice Sottogruppo Merc. degli articoli da stampare (F4 = Lista)"_s,
           [this] { sottogruppoLasciato(); });

    // The bills' range: the article-code rule, the description without a message.
    for (auto [c, d, hint] :
         {std::tuple{txtDaCodiceArticolo, txtDaDescrizioneArticolo,
                     u" Digitare il Codice distinta di partenza per la stampa: non inserire nulla per cominciare dalla prima. (F4 = Lista)"_s},
          std::tuple{txtACodiceArticolo, txtADescrizioneArticolo, u" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)"_s}}) {
        mfc::CampoCodice k;
        k.campo = c;
        k.ricerca = mfc::Metodo(&clsRicerca::F4Diba);
        k.suggerimento = hint;
        // The two box pointers are captured by value, because the loop's variables are gone when
        // the handler runs.
        k.convalida = [this, c, d] {
            mfc::LostFocus_CodiceArticolo(*c);
            const QString codice = c->text().trimmed().toUpper();
            // The box is set again only when trimming or upper case changed the text.
            if (c->text() != codice)
                c->setText(codice);
            try {
                // A bound of the range need not be an existing article: an unknown code only
                // leaves the description blank and the focus moves on, unlike the component fields
                // below.
                d->setText(codice.isEmpty() ? QString() : descrizioneArticolo(codice).value_or(QString()));
            } catch (const dao::DaoError &e) {
                forms::Beep();
                forms::MsgBox(u"Errore nell'accesso alla tabella ANAGRAFICA ARTICOLI\rCodice errore = "_s + QString::number(e.Number()),
                              forms::vbOKOnly);
                fc::MessaggioStato({});
            }
        };
        mfc::ImpostaCampoCodice(k);
    }
    // The components: an article that is not there keeps the focus.
    for (auto [c, d, hint, rifila] :
         {std::tuple{txtDaCodiceComp, txtDaDescrizioneComp, u" Digitare il Codice Componente di partenza per la stampa(F4 = Lista)"_s, false},
          std::tuple{txtACodiceComp, txtADescrizioneComp, u" Digitare il Codice Componente finale per la stampa. (F4 = Lista)"_s, false},
          std::tuple{txtVecchioComp, txtDesVecchioComp, u" Digitare il codice del componente da sostituire.  (F4 = Lista)"_s, true},
          std::tuple{txtNuovoComp, txtDesNuovoComp, u" Digitare il codice del nuovo componente.  (F4 = Lista)"_s, true}}) {
        mfc::CampoCodice k;
        k.campo = c;
        k.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
        k.suggerimento = hint;
        // The fourth value of each tuple selects how the code is tidied: true for the two
        // replacement fields, which are only trimmed and put in upper case, false for the range,
        // which goes through the article-code rule. Caption() is read when the handler runs,
        // because Form_Load sets the title after these handlers are made.
        k.convalida = [this, c, d, rifila] {
            componenteLasciato(c, d, rifila ? u"STAMPA - Codice articolo"_s : Caption(), rifila);
        };
        mfc::ImpostaCampoCodice(k);
    }

    forms::Eventi &nuovi = forms::eventi(txtNuoviCodici);
    nuovi.GotFocus = [this] { mfc::GotFocus_Campo(*txtNuoviCodici); };
    nuovi.LostFocus = [this] {
        // The layout is completed as soon as the box is left, so the user sees the pattern that
        // will be applied. copia completes the text again before using it.
        txtNuoviCodici->setText(CompletaLayout(txtNuoviCodici->text()));
        mfc::LostFocus_Campo(*txtNuoviCodici);
    };
    forms::Eventi &data = forms::eventi(txtDataAnalisi);
    data.GotFocus = [this] {
        fc::MessaggioStato(u" Digitare la Data di analisi della distinta base"_s);
        // Today is proposed on entry when the box holds no date, and again on leaving, so clearing
        // the box does not leave it without a date. A date already there is kept.
        if (fc::DataDaMaschera(*txtDataAnalisi).isNull())
            txtDataAnalisi->setText(dataOggi());
        mfc::GotFocus_Campo(*txtDataAnalisi);
    };
    data.LostFocus = [this] {
        if (fc::DataDaMaschera(*txtDataAnalisi).isNull())
            txtDataAnalisi->setText(dataOggi());
        mfc::LostFocus_Data(*txtDataAnalisi);
    };
}

void frmSelezioniDiba::Form_Load()
{
    fc::CentraForm(*this);
    mfc::InizializzaForm(*this, height());
    // From here on the window works with its own member, which cmdOk_Click compares with the same
    // four names as the table below. A name that matches none shows no panel and makes OK start
    // nothing.
    operazione_ = VariabiliGlobali::OperazioneDiba;
    struct Modo {
        const char *operazione, *caption;
        QGroupBox *pannello;
    };
    const Modo modi[] = {{"Esplosione", "Esplosione scalare", pnlEsplosione},
                         {"Implosione", "Implosione", pnlImplosione},
                         {"CopiaDiba", "Copia distinte basi", pnlCopiaDiba},
                         {"Sostituzione", "Sostituzione componenti distinte", pnlSostituzioneComp}};
    for (const Modo &m : modi) {
        const bool mio = operazione_ == QLatin1String(m.operazione);
        // The panels share one grid cell, so the other three have to be hidden; they are disabled
        // as well.
        m.pannello->setVisible(mio);
        m.pannello->setEnabled(mio);
        if (mio)
            setCaption(QString::fromUtf8(m.caption));
    }
    optTutte->setChecked(true);
    chkSaltoPagina->setChecked(false);
    // The empty layout is both the starting text and the value by which copia recognises that
    // nothing was filled in.
    if (operazione_ == u"CopiaDiba"_s)
        txtNuoviCodici->setText(QString::fromLatin1(kLayoutVuoto));
}

void frmSelezioniDiba::Form_Unload(bool &)
{
    fc::MessaggioStato(u"Pronto"_s);
}

void frmSelezioniDiba::stato(const QString &t)
{
    stbStato->setText(t);
    // The scans run inside the click handler without going back to the event loop, so a changed
    // text would not be drawn until the end; repaint draws it at once.
    stbStato->repaint();
}

// True means the field can be left. The group is searched with the fixed subgroup " ", and an
// unknown code stays in the box, selected, to be typed over.
bool frmSelezioniDiba::gruppoLasciato()
{
    return voceGruppo(txtCodiceGruppo, txtDescrizioneGruppo, u" "_s, "CODICE GRUPPO MERCEOLOGICO non in archivio!",
                      "STAMPA - Gruppo merceologico", false);
}

// The empty subgroup argument tells voceGruppo to use the code typed in this box as the second
// part of the key. An unknown code is cleared instead of selected.
bool frmSelezioniDiba::sottogruppoLasciato()
{
    return voceGruppo(txtCodiceSottogruppo, txtDescrizioneSottogruppo, {}, "CODICE SOTTOGRUPPO MERCEOLOGICO non in archivio!",
                      "STAMPA - Sottogruppo merceologico", true);
}

// Common check of the group and subgroup boxes: tidies the code, fills the description and returns
// false only when the code is not found. A blank code is accepted and just clears the description.
bool frmSelezioniDiba::voceGruppo(QLineEdit *codice, QLineEdit *descrizione, const QString &sottogruppo, const char *messaggio,
                                  const char *titolo, bool svuota)
{
    codice->setText(codice->text().trimmed().toUpper());
    // The focus also leaves the box when the lookup or the warning opens. In those cases the code
    // is not searched, otherwise the warning could call itself up again.
    if (mfc::RicercaInCorso || trattieneFuoco_)
        return true;
    descrizione->clear();
    if (codice->text().isEmpty())
        return true;
    try {
        // The group's own record has the subgroup " ".
        fc::RecordLetto r(u"Gruppi Merceologici"_s, {txtCodiceGruppo->text(), sottogruppo.isEmpty() ? codice->text() : sottogruppo});
        if (!r.trovato()) {
            // Raised before the warning and lowered only after the focus is back, because both
            // steps move the focus and can bring this check in again.
            trattieneFuoco_ = true;
            fc::Avviso(QString::fromUtf8(messaggio), forms::vbExclamation, QString::fromUtf8(titolo));
            if (svuota)
                codice->clear();
            else
                fc::SelezionaTesto(*codice);
            codice->setFocus(Qt::OtherFocusReason);
            trattieneFuoco_ = false;
            return false;
        }
        descrizione->setText(r.testo(u"Descrizione"_s));
    } catch (const dao::DaoError &e) {
        // A database error is reported, but the method still returns true, so the user is not held
        // in the field by a failing archive.
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbCritical, u"Attenzione!"_s);
    }
    return true;
}

// Splits the answer of the group list by position. In "10 ABC" the group is the first two
// characters, the one at index 2 is skipped and the subgroup is the three from index 3. An empty
// answer leaves the boxes as they were.
void frmSelezioniDiba::rispostaGruppo(const QString &r)
{
    if (r.isEmpty())
        return;
    txtCodiceGruppo->setText(r.left(2).trimmed());
    // The group goes first, because the subgroup's search takes its group from the box just
    // filled.
    gruppoLasciato();
    const QString sotto = r.mid(3, 3).trimmed();
    // An answer without a subgroup clears the one left from an earlier choice, which might not
    // belong to the new group.
    if (sotto.isEmpty()) {
        txtCodiceSottogruppo->clear();
        txtDescrizioneSottogruppo->clear();
    } else {
        txtCodiceSottogruppo->setText(sotto);
        sottogruppoLasciato();
    }
}

// Check shared by the four component boxes. It returns false only for a code that is not in the
// archive, after warning and putting the focus back; a blank code passes here, and obbligatorio
// refuses it when OK is pressed.
bool frmSelezioniDiba::componenteLasciato(QLineEdit *c, QLineEdit *d, const QString &titolo, bool rifila)
{
    if (rifila)
        c->setText(c->text().trimmed().toUpper());
    else
        mfc::LostFocus_CodiceArticolo(*c);
    const QString codice = c->text().trimmed().toUpper();
    if (c->text() != codice)
        c->setText(codice);
    if (codice.isEmpty()) {
        d->clear();
        return true;
    }
    try {
        const std::optional<QString> descrizione = descrizioneArticolo(codice);
        if (!descrizione) {
            // While a warning is open the focus can leave the box again; this second call returns
            // quietly instead of opening another message.
            if (trattieneFuoco_)
                return true;
            d->clear();
            trattieneFuoco_ = true;
            fc::Avviso(u"CODICE ARTICOLO non in archivio!"_s, forms::vbExclamation, titolo);
            fc::SelezionaTesto(*c);
            c->setFocus(Qt::OtherFocusReason);
            trattieneFuoco_ = false;
            return false;
        }
        d->setText(*descrizione);
    } catch (const dao::DaoError &e) {
        // A failed read is shown with its number and the method goes on to return true: the code
        // could not be checked, so the focus is not held.
        forms::Beep();
        forms::MsgBox(u"Errore nell'accesso alla tabella ANAGRAFICA ARTICOLI\rCodice errore = "_s + QString::number(e.Number()),
                      forms::vbOKOnly);
        fc::MessaggioStato({});
    }
    return true;
}

// Returns false after the warning and with the focus on the empty box. The callers join two calls
// with ||, so the second box is tested only when the first is filled and one message appears at a
// time.
bool frmSelezioniDiba::obbligatorio(QLineEdit *campo, const char *messaggio)
{
    if (!campo->text().trimmed().isEmpty())
        return true;
    fc::Avviso(QString::fromUtf8(messaggio), forms::vbExclamation, Caption());
    campo->setFocus(Qt::OtherFocusReason);
    return false;
}

// "Tutte" is what remains when none of the other three buttons is on, so it needs no test of its
// own.
Validita frmSelezioniDiba::validita() const
{
    if (optSoloValide->isChecked())
        return Validita::SoloValide;
    if (optSoloScadute->isChecked())
        return Validita::SoloScadute;
    if (optNonValide->isChecked())
        return Validita::NonAncoraValide;
    return Validita::Tutte;
}

void frmSelezioniDiba::cmdOk_Click()
{
    const SelezioneDistinte s{txtCodiceGruppo->text().trimmed(), txtCodiceSottogruppo->text().trimmed(),
                              txtDaCodiceArticolo->text().trimmed(), txtACodiceArticolo->text().trimmed()};
    // The codes are compared as text, character by character: from "9" to "10" is refused, because
    // "1" comes before "9". An empty final code passes only when the starting one is empty too,
    // since an empty text is less than any other.
    if (s.a < s.da) {
        fc::Avviso(u"Valore inferiore al precedente!"_s, forms::vbExclamation, Caption() + u" - a codice distinta"_s);
        txtACodiceArticolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const vb::Variant d = fc::DataDaMaschera(*txtDataAnalisi);
    // Today is the fallback for a missing or unreadable date. The date box is on the explosion
    // panel only, so for an implosion, where it is hidden, an empty box means an analysis as of
    // today.
    QDate analisi = QDate::currentDate();
    if (!d.isNull()) {
        const QDate letta = QDate::fromString(d.toString(), u"dd/MM/yyyy"_s);
        if (letta.isValid())
            analisi = letta;
    }
    // The names must match those in Form_Load's table. Only the two prints take the analysis date.
    if (operazione_ == u"Esplosione"_s)
        esplosione(s, analisi);
    else if (operazione_ == u"Implosione"_s)
        implosione(s, analisi);
    else if (operazione_ == u"CopiaDiba"_s)
        copia(s);
    else if (operazione_ == u"Sostituzione"_s)
        sostituzione(s);
}

namespace {

// The messages of an OK command that ends in an error.
void erroreComando(clsTiplex *t, int numero, const QString &caption, bool livelloSuperato)
{
    // Puts status bar and cursor back before anything is shown, and discards the print job if
    // there is one. The copy and the replacement pass a null job.
    fc::MessaggioStato({});
    fc::CursoreNormale();
    if (t)
        t->KillDoc();
    // The silent end needs a print job; without one the same number reaches the printer message
    // below.
    if (numero == printing::errAnnullatoDallUtente && t)
        return;   // the page check refused: a silent end
    QString testo = u"Errore non gestito."_s;
    // Number 28 counts as exhausted memory only if the report did not go past its level limit;
    // when it did, the generic text stays. Number 7 gives the memory message in either case.
    if ((numero == 28 && !livelloSuperato) || numero == 7)
        testo = u"Memoria esaurita per completare l'elaborazione!"_s;
    else if (numero == 482 || numero == printing::errAnnullatoDallUtente)
        testo = u"Errore sulla stampante."_s;
    fc::Avviso(testo, forms::vbExclamation, caption);
}

// The end of a scan that found no bill to start from.
bool scansioneVuota(EsitoScansione e, const QString &caption, const QString &comando)
{
    // True tells the caller to stop, the user having been informed already. The cursor goes back
    // to normal before the message, since the callers start the scan under the wait cursor.
    if (e == EsitoScansione::Vuota) {
        fc::CursoreNormale();
        fc::Avviso(u"Archivio vuoto."_s, forms::vbExclamation);
        return true;
    }
    if (e == EsitoScansione::NessunaDalDa) {
        fc::CursoreNormale();
        fc::Avviso(u"Archivio distinte basi vuoto!"_s, forms::vbExclamation, caption + u" - Comando "_s + comando);
        return true;
    }
    return false;
}

} // namespace

// Runs either print from the choice of the destination to the closing of the document. The caller
// supplies only the orientation and a function that creates the report, called once the print job
// has been started.
void frmSelezioniDiba::elenco(const SelezioneDistinte &s, bool orizzontale,
                              const std::function<std::unique_ptr<ListatoDistinte>(clsTiplex &)> &crea)
{
    clsTiplex t;
    // Declared outside the try so that the catch can ask it about the level limit. It is also
    // declared after t, so it is destroyed first, while the print job it was built on still
    // exists.
    std::unique_ptr<ListatoDistinte> stampa;
    try {
        // Choosing no destination ends the command quietly, before any document is started.
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        if (orizzontale)
            fc::TestAreaStampa(t, 20.96, 29.66);
        else
            fc::TestAreaStampa(t, 29.66, 20.96);
        fc::IniziaStampa(t);
        IniziaListato(t, orizzontale);
        stampa = crea(t);
        // The heading is printed before the first bill is known. That is why an empty scan further
        // down must discard the document and not just return.
        stampa->Intestazione_pagina();
        fc::CursoreAttesa();
        const EsitoScansione e = ScorriDistinte(s, [&](const DistintaTrovata &d) {
            stato(u"Elaborazione distinta: "_s + d.codice);
            stampa->Elabora(d);
            return true;
        });
        if (scansioneVuota(e, Caption(), cmdOk->text())) {
            t.KillDoc();
            return;
        }
        fc::CursoreNormale();
        stato(u"Stampa in corso..."_s);
        // Chiudi belongs to the successful path only: after an empty scan or an error the document
        // is discarded instead.
        stampa->Chiudi();
        stato({});
    } catch (const vb::Errore &e) {
        stato({});
        // The error may come before the report is created, so the pointer is tested before it is
        // asked about the level limit.
        erroreComando(&t, e.Number(), Caption(), stampa && stampa->LivelloSuperato());
    }
}

void frmSelezioniDiba::esplosione(const SelezioneDistinte &s, const QDate &analisi)
{
    // Portrait print. The lambda captures by reference, which holds because elenco calls it before
    // returning; the validity choice and the page break are read at that moment.
    elenco(s, false, [&](clsTiplex &t) {
        return std::make_unique<StampaEsplosione>(t, analisi, s, validita(), chkSaltoPagina->isChecked());
    });
}

// Both ends of the component range are required, and they are compared as text like the bills'
// codes. The checks come before elenco, so a refused range does not get as far as the choice of
// the printer.
void frmSelezioniDiba::implosione(const SelezioneDistinte &s, const QDate &analisi)
{
    if (!obbligatorio(txtDaCodiceComp, "Il codice componente di partenza è un campo obbligatorio!")
        || !obbligatorio(txtACodiceComp, "Il codice componente finale è un campo obbligatorio!"))
        return;
    if (txtACodiceComp->text().trimmed() < txtDaCodiceComp->text().trimmed()) {
        fc::Avviso(u"Valore inferiore al precedente!"_s, forms::vbExclamation, Caption() + u" - a codice componente"_s);
        txtACodiceComp->setFocus(Qt::OtherFocusReason);
        return;
    }
    elenco(s, true, [&](clsTiplex &t) {
        return std::make_unique<StampaImplosione>(t, analisi, s, txtDaCodiceComp->text().trimmed(), txtACodiceComp->text().trimmed());
    });
}

void frmSelezioniDiba::copia(const SelezioneDistinte &s)
{
    // A text that completes to the empty layout has no character to put into the new codes, so the
    // copy is refused before the scan.
    if (CompletaLayout(txtNuoviCodici->text()) == QLatin1String(kLayoutVuoto)) {
        fc::Avviso(u"Inserire i caratteri da sostituire per i nuovi codici generati."_s, forms::vbExclamation, Caption());
        txtNuoviCodici->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString layout = CompletaLayout(txtNuoviCodici->text());
    // Old and new codes are collected first and nothing is written during the scan. The user can
    // thus confirm the total, and the scan does not meet bills created by the copy itself.
    QVector<std::pair<QString, QString>> coppie;
    try {
        fc::CursoreAttesa();
        const EsitoScansione e = ScorriDistinte(s, [&](const DistintaTrovata &d) {
            stato(u"Elaborazione distinta: "_s + d.codice);
            coppie << std::pair{d.codice, NuovoCodice(layout, d.codice)};
            // Returning false ends the scan at the limit. The pairs gathered so far are kept, and
            // the message gives the last code reached so that a later run can start from there.
            if (coppie.size() > kMassimoCopie) {
                fc::CursoreNormale();
                fc::Avviso(u"Raggiunto il n. massimo di distinte copiabili!\r\rUltimo codice elaborato: "_s + d.codice
                               + u" (Annotalo!)"_s,
                           forms::vbExclamation, Caption());
                return false;
            }
            return true;
        });
        if (scansioneVuota(e, Caption(), cmdOk->text()))
            return;
        fc::CursoreNormale();
        stato({});
        forms::Beep();
        // The scan can succeed and still leave no pair; this case is separate from the empty
        // archive handled by scansioneVuota.
        if (coppie.isEmpty()) {
            forms::MsgBox(u"Nessuna distinta copiabile!"_s, forms::vbExclamation, Caption());
            return;
        }
        // Nothing has been written up to this question, so answering No leaves the archive as it
        // was.
        if (forms::MsgBox(u"Rilevate n° "_s + QString::number(coppie.size()) + u" distinte copiabili\r\r"_s
                              + u"Procedo con la creazione delle distinte ?"_s,
                          forms::vbYesNo | forms::vbQuestion, Caption())
            != forms::vbYes) {
            stato({});
            return;
        }
        fc::CursoreAttesa();
        // The first callback shows a message in the middle of the copy, taking the wait cursor off
        // and putting it back around the box; the second only updates the status line.
        const EsitoCopia esito = CopiaDistinta(
            coppie,
            [this](const QString &m) {
                fc::CursoreNormale();
                forms::MsgBox(m, forms::vbExclamation, Caption());
                fc::CursoreAttesa();
            },
            [this](const QString &m) { stato(m); });
        fc::CursoreNormale();
        stato({});
        forms::Beep();
        // The final message counts the bills really added, a number that can differ from the total
        // confirmed above.
        if (esito.aggiunte == 0)
            forms::MsgBox(u"Nessuna distinta base aggiunta!"_s, forms::vbInformation, Caption());
        else
            forms::MsgBox(u"Aggiunte n° "_s + QString::number(esito.aggiunte) + u" distinte basi!"_s, forms::vbInformation,
                          Caption());
    } catch (const vb::Errore &e) {
        stato({});
        erroreComando(nullptr, e.Number(), Caption(), false);
    }
}

// Asks for confirmation before the scan, because each bill is changed as soon as it is met. There
// is no total to approve first, unlike the copy.
void frmSelezioniDiba::sostituzione(const SelezioneDistinte &s)
{
    if (!obbligatorio(txtVecchioComp, "Il vecchio codice componente è un campo obbligatorio!")
        || !obbligatorio(txtNuovoComp, "Il nuovo codice componente è un campo obbligatorio!"))
        return;
    if (forms::MsgBox(u"La sostituzione modifica le distinte basi, inserendo al posto del vecchio componente il nuovo "
                      "componente specificato.\r\rAvviare la procedura?"_s,
                      forms::vbYesNo | forms::vbQuestion, Caption())
        != forms::vbYes)
        return;
    const QString vecchio = txtVecchioComp->text().trimmed(), nuovo = txtNuovoComp->text().trimmed();
    int sostituiti = 0, rifiutati = 0;
    QStringList cicliche;
    try {
        // The new component's unit of measure is read once for all the bills. The inner block ends
        // the record's life before the scan starts. If the article is not found, the unit stays
        // empty.
        QString um;
        {
            fc::RecordLetto a(u"Anagrafica Articoli"_s, {nuovo});
            if (a.trovato())
                um = a.testo(u"Unità di Misura"_s);
        }
        fc::CursoreAttesa();
        const EsitoScansione e = ScorriDistinte(s, [&](const DistintaTrovata &d) {
            stato(u"Elaborazione distinta: "_s + d.codice);
            // A database error concerns one bill: it is reported, its counts are not added and the
            // scan goes on with the next. An error caught by the outer try ends the whole run
            // instead.
            try {
                const EsitoSostituzione r = Sostituisci(d.codice, vecchio, nuovo, um);
                sostituiti += r.sostituiti;
                // Refused components are counted one by one, but the bill is listed once. Two
                // refusals in bill X and one in Y give 3 and the list "X, Y".
                if (r.rifiutati > 0) {
                    rifiutati += r.rifiutati;
                    cicliche << d.codice;
                }
            } catch (const dao::DaoError &) {
                fc::CursoreNormale();
                fc::Avviso(u"Errore non gestito durante la sostituzione!"_s, forms::vbExclamation);
                fc::CursoreAttesa();
            }
            return true;
        });
        if (scansioneVuota(e, Caption(), cmdOk->text()))
            return;
        fc::CursoreNormale();
        stato({});
        // The refusals are added to whichever first part applies, so a run where every replacement
        // would create a cycle says that none was made and then names the bills.
        QString messaggio = sostituiti == 0 ? u"Nessun componente sostituito!"_s
                                            : u"Sostituiti "_s + QString::number(sostituiti) + u" componenti"_s;
        if (rifiutati > 0)
            messaggio += u"\r\rNon sostituiti n. "_s + QString::number(rifiutati)
                         + u" componenti: creerebbero una distinta ciclica.\r"_s + cicliche.join(u", "_s);
        fc::Avviso(messaggio, forms::vbInformation, Caption());
    } catch (const vb::Errore &e) {
        stato({});
        erroreComando(nullptr, e.Number(), Caption(), false);
    }
}

} // namespace bom
