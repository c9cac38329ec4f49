/*
 * Runs maintenance on the company database from a window with two tabs. The first tab offers a
 * repair with compaction, or a realignment to the prototype; the second lists archives and opens
 * one modal compaction window for each selected row. cmdOk_Click decides which path runs, and the
 * two operations of the first tab take the shared company database away from normal use, by
 * closing it or opening it exclusively. For that reason the database is reopened after them, and
 * Form_Unload checks once more that it is open before the window goes.
 */
#include "frmManutenzioneArchivi.h"
#include "GestioneAziende.h"
#include "modConversioneArchivi.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniInterfaccia.h"
#include "GestioneCopie.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "frmAzzeraArchivi.h"
#include "prompter.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The archives that can be compacted and the mode of each.
const struct {
    // voce is the text shown in the list and modo the string handed to the compaction window. The
    // row number of the list is used as the index into this table, so the two must keep the same
    // order.
    const char16_t *voce, *modo;
} kCompattabili[] = {
    {u"Movimenti Magazzino", u"COMPATTA MOVMAG"},       {u"Ordini a fornitori", u"COMPATTA ORDINI"},
    {u"Impegni da clienti", u"COMPATTA IMPEGNI"},       {u"Provvigioni", u"COMPATTA PROVVIGIONI"},
    {u"Documenti di trasporto", u"COMPATTA D.D.T"},     {u"Fatture", u"COMPATTA FATTURE"},
};

} // namespace

frmManutenzioneArchivi::frmManutenzioneArchivi() : Form(u"frmManutenzioneArchivi"_s)
{
    setCaption(u"Manutenzione Archivi"_s);
    fraButtons = new QGroupBox(u"Tipo di operazione su archivi Kestro"_s, this);
    fraButtons->setObjectName(u"fraButtons"_s);
    tabManutenzione = new QTabBar(fraButtons);
    tabManutenzione->setObjectName(u"tabManutenzione"_s);
    tabManutenzione->addTab(u"Manutenzione"_s);
    tabManutenzione->addTab(u"Compattamento"_s);
    // Connected only after both tabs are added. Adding the first tab makes it current and emits
    // currentChanged, and the handler uses fraManu and fraLista, which are not created until
    // further down.
    connect(tabManutenzione, &QTabBar::currentChanged, this, [this] { tabManutenzione_Click(); });
    fraManu = new QGroupBox(fraButtons);
    fraManu->setObjectName(u"fraManu"_s);
    optManutenzione[0] = new QRadioButton(u"Ripristina e compatta archivi"_s, fraManu);
    optManutenzione[1] = new QRadioButton(u"Conversione archivi azienda all'ultima versione."_s, fraManu);
    auto *manu = new QVBoxLayout(fraManu);
    for (int i = 0; i < 2; ++i) {
        optManutenzione[i]->setObjectName(u"optManutenzione(%1)"_s.arg(i));
        manu->addWidget(optManutenzione[i]);
    }
    fraLista = new QGroupBox(fraButtons);
    fraLista->setObjectName(u"fraLista"_s);
    lblArchivi = shell::etichetta(fraLista, "lblArchivi", u"LISTA ARCHIVI"_s);
    lstArchivi = new QListWidget(fraLista);
    lstArchivi->setObjectName(u"lstArchivi"_s);
    // Several archives can be marked at once; cmdOk_Click then works through all of them.
    lstArchivi->setSelectionMode(QAbstractItemView::MultiSelection);
    auto *lista = new QVBoxLayout(fraLista);
    lista->addWidget(lblArchivi);
    lista->addWidget(lstArchivi);
    auto *bottoni = new QVBoxLayout(fraButtons);
    bottoni->addWidget(tabManutenzione);
    bottoni->addWidget(fraManu);
    bottoni->addWidget(fraLista);

    lblAttenzione = shell::etichetta(this, "lblAttenzione", u"Attenzione. "_s);
    lblCopie = shell::etichetta(this, "lblCopie", u"Creare copie sicure prima di procedere."_s);
    stbStato = new QStatusBar(this);
    stbStato->setObjectName(u"stbStato"_s);
    stbStato->setSizeGripEnabled(false);
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // once per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"Annulla"_s, [this] { cmdAnnulla_Click(); });
    forms::eventi(cmdOk).GotFocus = [] { FunzioniComuni::MessaggioStato(u" Premere per Confermare la videata"_s); };
    forms::eventi(cmdAnnulla).GotFocus = [] { FunzioniComuni::MessaggioStato(u" Premere per Annullare la videata"_s); };

    auto *v = new QVBoxLayout(this);
    v->addWidget(fraButtons);
    auto *avviso = new QHBoxLayout;
    avviso->addWidget(lblAttenzione);
    avviso->addWidget(lblCopie);
    avviso->addStretch();
    v->addLayout(avviso);
    v->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));
    v->addWidget(stbStato);
    setMinimumWidth(420);
}

void frmManutenzioneArchivi::Form_Load()
{
    tabManutenzione->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when tab 0 is already current, and
    // the list frame would then stay visible under the options.
    tabManutenzione_Click();
    shell::centra(this);                            // at the size of the page shown
}

// Shows one of the two frames according to the tab. The list is emptied and refilled each time its
// tab is entered, so an earlier selection does not survive a change of tab.
void frmManutenzioneArchivi::tabManutenzione_Click()
{
    const bool lista = tabManutenzione->currentIndex() == 1;
    fraManu->setVisible(!lista);
    fraLista->setVisible(lista);
    if (lista) {
        lblArchivi->setText(u"Lista archivi compattabili"_s);
        lstArchivi->clear();
        for (const auto &c : kCompattabili)
            lstArchivi->addItem(QString::fromUtf16(c.voce));
    }
}

// Tab 1 runs the selected compactions and leaves this window open. Tab 0 asks for confirmation,
// runs the chosen operation and closes the window; answering anything but yes leaves it open with
// nothing done.
void frmManutenzioneArchivi::cmdOk_Click()
{
    if (tabManutenzione->currentIndex() == 1) {
        // One compaction window after the other, in list order.
        for (int i = 0; i < lstArchivi->count(); ++i) {
            if (!lstArchivi->item(i)->isSelected())
                continue;
            // The mode travels through this global, not through an argument, so it is set before
            // the window is created. With rows 0 and 2 selected, the first window gets "COMPATTA
            // MOVMAG" and the second "COMPATTA IMPEGNI".
            VariabiliGlobali::OperazioneArchivi = QString::fromUtf16(kCompattabili[i].modo);
            frmAzzeraArchivi f;
            f.ShowModal();
        }
        return;
    }
    const bool compatta = optManutenzione[0]->isChecked();
    // With neither option chosen there is nothing to run, and OK simply closes the window.
    if (!compatta && !optManutenzione[1]->isChecked()) {
        Unload();
        return;
    }
    forms::Beep();
    if (forms::MsgBox(u"L'operazione puo' richiedere diverso tempo \r\rVuoi continuare?"_s, forms::vbQuestion | forms::vbYesNo,
                      compatta ? u"COMPATTAZIONE ARCHIVIO"_s : u"CONVERSIONE ARCHIVI ALL'ULTIMA VERSIONE DEL PROGRAMMA."_s)
        != forms::vbYes) {
        FunzioniComuni::CursoreNormale();
        return;
    }
    if (compatta)
        compattaERipara();
    else
        convertiArchivi();
    // Reached also when the operation stopped early, since both methods return normally after a
    // failure they have reported. Without it the program would go on with the database closed or
    // held exclusively.
    ArchiviAzienda::Riapri();
    Unload();
}

// The company database brought into line with the program's prototype; the
// realignment reports its own errors.
void frmManutenzioneArchivi::convertiArchivi()
{
    FunzioniComuni::CursoreAttesa();
    // The shared connection is closed first because the realignment works on the file by its path.
    ArchiviAzienda::Chiudi();
    const QString file = FunzioniComuni::Contesto().FileArchivioAzienda;
    QString password = FunzioniComuni::Contesto().PasswordDatabase;
    const QString prototipo = GestioneAziende::Prototipo();
    // The version is recorded only after a realignment that succeeded, so a failed one does not
    // mark the file as up to date.
    if (modConversioneArchivi::EseguiAllineamentoArchivi(prototipo, file, password))
        modConversioneArchivi::RegistraVersioneArchivi(prototipo, file);
    FunzioniComuni::CursoreNormale();
}

// Works in a fixed order: exclusive opening, safety copy, compaction, report of the sizes before
// and after. A failure at one step keeps the later ones from running.
void frmManutenzioneArchivi::compattaERipara()
{
    FunzioniComuni::CursoreAttesa();
    const QString file = FunzioniComuni::Contesto().FileArchivioAzienda;
    try {
        // Held for this program alone from the safety copy to the compacted
        // file's taking the old one's place.
        ArchiviAzienda::ApriEsclusivo();
    } catch (const dao::DaoError &e) {
        // Neither the safety copy nor the compaction while another station works on the file.
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(ArchiviAzienda::InUso(e.Number()) ? u"Impossibile procedere: gli archivi sono bloccati da un'altro utente."_s
                                                         : FunzioniComuni::TestoErrore(u"Errore non gestito. Codice: "_s, e),
                      forms::vbExclamation, u"Copia degli archivi"_s);
        return;
    }
    // A file damaged inside is what the repair is for: its safety copy is
    // not made over the one taken before the damage, the file is kept as
    // found under a name of its own until the repaired one has taken its
    // place, and the user is told where.
    QString danneggiato;
    // A false result ends the operation before the file is touched by the compaction. On success,
    // danneggiato is empty for a sound file and holds the path of the preserved file for a damaged
    // one.
    if (!FunzioniComuni::CopiaArchivi(&danneggiato))
        return;
    try {
        const GestioneCopie::Dimensioni d = GestioneCopie::CompattaERipara();
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Compattazione di "_s + file + u" completata con successo.\r\rDimensione iniziale del file:"_s
                          + QString::number(d.prima) + u" byte\rDimensione finale del file: "_s + QString::number(d.dopo) + u" byte"_s
                          + (danneggiato.isEmpty() ? QString() : u"\r\rL'archivio danneggiato e' stato conservato in "_s + danneggiato),
                      forms::vbExclamation, u"COMPATTAZIONE"_s);
    } catch (const dao::DaoError &e) {
        // The file as it was: its copy is of no use.
        if (!danneggiato.isEmpty())
            FunzioniComuni::CancellaDatabase(danneggiato);
        // The damage notice needs both conditions: the file was already found damaged while
        // copying, and the compaction failed with a damage error. Other errors get the general
        // message with their code.
        if (!danneggiato.isEmpty() && ArchiviAzienda::Danneggiato(e.Number())) {
            ArchiviAzienda::AvvisoDanneggiato(file, u"COMPATTAZIONE"_s);
            return;
        }
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(FunzioniComuni::TestoErrore(u"Errore non gestito. Codice: "_s, e), forms::vbExclamation, u"COMPATTAZIONE"_s);
    }
}

void frmManutenzioneArchivi::cmdAnnulla_Click() { Unload(); }

// The cancel argument is left unnamed because this window does not refuse to close.
void frmManutenzioneArchivi::Form_Unload(bool &)
{
    // Covers the ways out on which the reopening in cmdOk_Click did not happen or did not succeed.
    if (!FunzioniComuni::Contesto().DbAzienda.isOpen())
        ArchiviAzienda::Riapri(true);
    // The main window may not exist, hence the test before clearing the active program name.
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
    FunzioniComuni::MessaggioStato(u" Pronto"_s);
}
