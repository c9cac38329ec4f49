/*
 * Runs the program's main window: a static table of commands becomes the menu bar and the toolbar
 * follows its entries, while a chosen command goes by name to esegui, which opens the matching
 * window in the way its type asks. Start-up checks and opens the active company's file, with
 * company management as the way out when that fails. aggiornaAzienda then brings the menus and the
 * background read of the file into line with the database left open, and must follow each change
 * of company. A damaged file met at start, while a window opens or during that read leads to the
 * company being closed, unless other windows are still at work on it. Closing the window unloads
 * the others first, then the database, and saves the window's geometry.
 */
#include "frmKestro.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "ControlloArchivio.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniInterfaccia.h"
#include "Icone.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "clsTiplex.h"
#include "com.h"
#include "dao.h"
#include "frmAccesso.h"
#include "membri.h"
#include "picviewer/clsViewPicture.h"
#include "prompter.h"
#include "sistema.h"
#include "common/Testi.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>

using FunzioniComuni::Contesto;

namespace {

// Set by the constructor and cleared by the destructor, so istanza() gives null before the window
// is built and after it is gone.
frmKestro *theMainWindow = nullptr;

// Holds the check that start-up runs on the company file before opening it. The reference returned
// is to a static inside the function, so ImpostaVerificaVersioneArchivi can assign through it at
// any moment, even before the window exists. While it is empty, Form_Load skips the step.
std::function<bool(const QString &, const QString &, const QString &)> &realignment()
{
    static std::function<bool(const QString &, const QString &, const QString &)> f;
    return f;
}

using FunzioniComuni::CR;

// ---------------------------------------------------------------- the menu table

enum class Tipo {
    Nuova,        // a new instance shown as a child window
    Figlia,       // the single instance, shown as a child window
    Modale,       // the single instance, shown modally
    Caricata,     // loaded; shown modally unless its load set AnnullaCaricamento
    Generazione,  // a new child window of a batch run; unloaded when RisultatoGenerazione is 0
    Comando,      // an action of the main window itself
    Menu,         // a menu of the menu bar
    Sottomenu,
    FineSottomenu,
    Separatore,
};

// One row of the menu table. Rows are filled by position and what is left out stays null, so a row
// that needs a later field must pass nullptr for those before it: mnuInventario gives four of them
// between its window and its refusal text. A row with esclusivo should have titoloEsclusivo too,
// as esegui shows the two together.
struct Def {
    const char *nome;
    const char *caption;
    Tipo tipo = Tipo::Separatore;
    const char *finestra = nullptr;
    const char *proprieta = nullptr;      // public property set before the window loads
    const char *valore = nullptr;
    const char *globale = nullptr;        // hand-over global set before the window loads
    const char *valoreGlobale = nullptr;
    const char *esclusivo = nullptr;      // refusal while other windows are open
    const char *titoloEsclusivo = nullptr;
};

// These rows fill only the first three fields. A SUB has to be closed by ENDSUB, otherwise the
// rows after it go on landing in the submenu until the next MENU or SUB.
#define MENU(n, c) {n, c, Tipo::Menu}
#define SUB(n, c) {n, c, Tipo::Sottomenu}
#define ENDSUB {"", "", Tipo::FineSottomenu}
#define SEP(n) {n, "-", Tipo::Separatore}

const char *const kChiudere = "Chiudere i programmi attivi su [kestro nova]";
const char *const kImpossibile = "Impossibile eseguire l'operazione.\rChiudere i programmi attivi su [kestro nova]";

// The order of the rows is the order on screen. The name is the key everywhere else: for the
// stored actions, for definition() and for the special cases in esegui, so a command's name must
// be unique and a renamed one must be changed there too. One window can serve several rows through
// its property or global: mnuClienti and mnuFornitori both open frmAnagraficaClienti, with
// TipoForm set to "C" or "F".
const Def kMenu[] = {
    MENU("mnuArchivi", "&Archivi"),
    {"mnuClienti", "&Clienti", Tipo::Nuova, "frmAnagraficaClienti", "TipoForm", "C"},
    {"mnuFornitori", "&Fornitori", Tipo::Nuova, "frmAnagraficaClienti", "TipoForm", "F"},
    {"mnuAgenti", "A&genti", Tipo::Nuova, "frmAgenti"},
    {"mnuAnagraficheComuni", "&Altre anagrafiche", Tipo::Nuova, "frmAnagraficheComuni"},
    {"mnuGruppiCliFor", "&Gruppi cli/for", Tipo::Nuova, "frmGruppiCliFor"},
    SEP("sepa"),
    {"MnuDestinazioni", "De&stinazioni documenti", Tipo::Nuova, "frmDestinazioni"},
    {"mnuDatiDDT", "&Dati per D.d.T.", Tipo::Nuova, "frmSpedizioni"},
    SEP("mnusep5"),
    {"mnuBancheClienti", "&Banche clienti/fornitori", Tipo::Modale, "frmBancheClienti"},
    {"mnuZoneSottozone", "&Zone/sottozone", Tipo::Modale, "frmZoneSottozone"},
    {"mnuNazioni", "Nazioni", Tipo::Nuova, "frmNazioni"},
    SEP("sepxx"),
    {"mnuContropartite", "Contropartite", Tipo::Nuova, "frmContropartite"},
    {"mnuImportiFissi", "Importi fissi", Tipo::Figlia, "frmImportiFissi"},
    {"mnuValute", "&Valute", Tipo::Nuova, "frmValute"},
    {"mnuStoricoCambi", "&Storico cambi", Tipo::Nuova, "frmStoricoCambi"},
    {"mnuPagamenti", "&Pagamenti", Tipo::Nuova, "frmPagamenti"},
    {"mnuContrattiPeriodici", "&Contratti periodici", Tipo::Nuova, "frmContrattiPeriodici"},
    SEP("mnusepiva"),
    {"mnuCodiciIva", "Codici &iva", Tipo::Nuova, "frmCodiciIva"},

    MENU("mnuMagazzino", "&Magazzino"),
    {"mnuGruppiMerceologici", "&Gruppi merceologici", Tipo::Modale, "frmGruppiMerceologici"},
    {"mnuAnagraficaListini", "Anagrafica listi&ni", Tipo::Nuova, "frmAnagraficaListini"},
    {"mnuLineeProdotto", "Linee prodotto", Tipo::Nuova, "frmLineeProdotto"},
    {"mnuCausaliMagazzino", "Ca&usali di magazzino", Tipo::Nuova, "frmCausaliMagazzino"},
    {"mnuArticoli", "&Anagrafica articoli", Tipo::Nuova, "frmAnagraficaArticoli"},
    {"mnuCodiciAggiuntivi", "Co&dici aggiuntivi", Tipo::Nuova, "frmCodiciAggiuntivi"},
    SEP("mnuSep"),
    SUB("mnuListini", "&Listini"),
    {"mnuPrezziDiListino", "&Prezzi di listino", Tipo::Modale, "frmPrezziListino"},
    SEP("sepxyz"),
    {"mnuGenerazioneListini", "&Generazione listini", Tipo::Modale, "frmGenerazioneListini"},
    {"mnuVariazioneListini", "&Variazione listini", Tipo::Modale, "frmVariazioneListini"},
    {"mnuAzzeraListini", "&Azzeramento listini", Tipo::Modale, "frmAzzeraListini"},
    {"mnuStampaListini", "&Stampa listini", Tipo::Modale, "frmSelezioniStampaArticoli", nullptr, nullptr, "SelezioneStampa", "Listini"},
    ENDSUB,
    {"mnuUltimiPrezzi", "&Ultimi prezzi", Tipo::Nuova, "frmUltimiPrezzi"},
    SEP("mnustsep5"),
    SUB("mnuStampa", "&Stampa ..."),
    {"mnuInvenduto", "&Invenduto", Tipo::Modale, "frmSelezioniStampaArticoli", nullptr, nullptr, "SelezioneStampa", "Invenduto"},
    {"mnuSottoSopraScorta", "&Sotto/sopra scorta", Tipo::Modale, "frmSelezioniStampaArticoli", nullptr, nullptr, "SelezioneStampa", "SottoSopraScorta"},
    {"mnuOrdinatoImpegnato", "&Ordinato/impegnato", Tipo::Modale, "frmSelezioniStampaArticoli", nullptr, nullptr, "SelezioneStampa", "OrdinatoImpegnato"},
    ENDSUB,
    SEP("sepxy"),
    {"mnuContabileArticoli", "&Contabile articoli", Tipo::Nuova, "frmContabileArticoli"},
    {"mnuTabellaScorte", "&Tabella scorte", Tipo::Nuova, "frmScorte"},
    SEP("sepY"),
    {"mnuMovimentiMagazzino", "&Movimenti di magazzino", Tipo::Nuova, "frmMovimentiMagazzino"},
    {"mnuVisualizzaMovimenti", "&Visualizza movimenti", Tipo::Nuova, "frmMovimentiArticolo"},
    {"mnuStampaMovMag", "Stampa movimenti", Tipo::Modale, "frmStampaMovMag"},
    {"mnuSchedeArticoli", "Sc&hede articoli", Tipo::Modale, "frmSchedeArticoli"},
    SEP("mnuSepInv"),
    {"mnuInventario", "I&nventario", Tipo::Caricata, "frmInventario", nullptr, nullptr, nullptr, nullptr, kChiudere, "Inventario"},
    {"mnuChiusuraComag", "C&hiusura cont. magazzino", Tipo::Modale, "frmChiusuraMagazzino", nullptr, nullptr, nullptr, nullptr, kChiudere, "Inventario"},
    SEP("mnuSepChiuMa"),
    SUB("mnuUtilitàMagazzino", "Utilità"),
    {"mnuImportaPrezzi", "&Importa prezzi formato METEL", Tipo::Modale, "frmImport"},
    {"mnuImportaArticoliLibrerie", "I&mporta articoli e prezzi librerie (formato FERLIX)", Tipo::Modale, "frmImportArchivioLibrerie"},
    {"mnuImportaArticoliElettricità", "Importa articoli e prezzi elettricità (formato REMA)", Tipo::Modale, "frmImportRema"},
    SEP("mnuseppr"),
    {"mnuRicosMagazzino", "&Ricostr. magazzino", Tipo::Modale, "frmAzzeraArchivi", nullptr, nullptr, "OperazioneArchivi", "RICOSTRUISCI MAGAZZINO",
     "Impossibile eseguire l'operazione.\rChiudere i programmi attivi su [kestro nova].", "Ricostruzione magazzino"},
    {"mnuAzzeraMagazzino", "Azzeram.magazzino", Tipo::Modale, "frmAzzeraArchivi", nullptr, nullptr, "OperazioneArchivi", "AZZERA MAGAZZINO",
     kImpossibile, "Azzera magazzino"},
    ENDSUB,

    MENU("mnuOrdini", "&Ordini"),
    {"mnuCausaliEvasione", "Causali evasione", Tipo::Figlia, "frmCausaliEvasione"},
    SEP("mnuSepOrCau"),
    {"mnuOrdineaForn", "&Ordine a fornitore", Tipo::Nuova, "frmDocumentiVendita", "DocVe", "ORDINE"},
    {"mnuImpegnoCliente", "&Impegno da cliente", Tipo::Nuova, "frmDocumentiVendita", "DocVe", "IMPEGNO"},
    SEP("sepStampaOr"),
    {"mnuOrdiniData", "Ordini per da&ta", Tipo::Modale, "frmStampaOrdini", nullptr, nullptr, "SelezioneStampa", "OrdiniData"},
    {"mnuOrdiniArticolo", "Ordini per &articolo", Tipo::Modale, "frmStampaOrdini", nullptr, nullptr, "SelezioneStampa", "OrdiniArticolo"},
    {"mnuOrdiniCliFor", "Ordini per c&li/for", Tipo::Modale, "frmStampaOrdini", nullptr, nullptr, "SelezioneStampa", "OrdiniCliFor"},
    {"mnuPortafoglioOrdini", "Portafoglio ordini", Tipo::Modale, "frmStampaOrdini", nullptr, nullptr, "SelezioneStampa", "PortafoglioOrdini"},
    SEP("mnusepOI3"),
    {"mnuCaricoOrdine", "&Carico da ordine", Tipo::Figlia, "frmMovimentiMagazzino", nullptr, nullptr, "ModalitaGenerazione", "CARICO ORDINE"},
    {"mnuScaricoImpegno", "&Scarico da impegno", Tipo::Figlia, "frmMovimentiMagazzino", nullptr, nullptr, "ModalitaGenerazione", "SCARICO IMPEGNO"},
    SEP("sepOI2"),
    {"mnuDDTImpegno", "&D.d.T. da impegno", Tipo::Generazione, "frmDocumentiVendita", "DocVe", "DDT", "ModalitaGenerazione", "DDT IMPEGNO"},
    {"mnuFattImpegno", "&Fattura da impegno", Tipo::Generazione, "frmDocumentiVendita", "DocVe", "FATTURA", "ModalitaGenerazione", "FATTURA IMPEGNO"},
    {"mnuSituazioneOrdImp", "&Situazione ord./imp.", Tipo::Nuova, "frmSituazioneOrdImp"},
    {"mnuVariazioneLotti", "Variazione lotti", Tipo::Nuova, "frmVarLotti"},
    SUB("mnuUtilitàOrdini", "Utilità"),
    {"mnuAzzeraOrdini", "Azzeram. ord./imp.", Tipo::Modale, "frmAzzeraArchivi", nullptr, nullptr, "OperazioneArchivi", "AZZERA ORDINI",
     kImpossibile, "Azzera ordini/impegni"},
    ENDSUB,

    MENU("mnuVendite", "&Vendite"),
    {"mnuDDT", "&Documenti di trasporto", Tipo::Nuova, "frmDocumentiVendita", "DocVe", "DDT"},
    {"mnuFatture", "&Fatture immediate", Tipo::Nuova, "frmDocumentiVendita", "DocVe", "FATTURA"},
    {"mnuFattureAccompagnatorie", "Fatture accompagna&torie", Tipo::Nuova, "frmDocumentiVendita", "DocVe", "FATTURA ACCOMPAGNATORIA"},
    {"mnuNoteCredito", "&Note di credito", Tipo::Nuova, "frmDocumentiVendita", "DocVe", "NOTA CREDITO"},
    {"mnuFatturaDiff", "Fatture diffe&rite", Tipo::Generazione, "frmDocumentiVendita", "DocVe", "FATTURA DIFFERITA", "ModalitaGenerazione", "FATTURA DIFFERITA"},
    SUB("mnuStampaVe", "&Stampa ..."),
    {"mnuStampaBrogliaccio", "&Brogliaccio", Tipo::Modale, "frmStampaBrogliaccio"},
    ENDSUB,
    SEP("mnusep12"),
    {"mnuScadenzario", "&Scadenzario", Tipo::Figlia, "frmGestioneScadenze"},
    {"mnuStampaScadenze", "Stampa scaden&ze", Tipo::Modale, "frmStampaScadenzario"},
    {"mnuEstrattoConto", "Estratto &conto", Tipo::Nuova, "frmEstrattoConto"},
    SEP("mnusep2"),
    {"mnuDistintaEffetti", "Dis&tinta effetti", Tipo::Modale, "frmDistintaEffetti"},
    {"mnuEmissioneEffetti", "&Emissione effetti", Tipo::Modale, "frmEmissioneEffetti"},
    SEP("mnusep50"),
    {"mnuProvvigioni", "&Provvigioni", Tipo::Nuova, "frmProvvigioni"},
    {"mnuStampaProvvigioni", "Stampa pro&vvigioni", Tipo::Modale, "frmStampaProvvigioni"},
    SEP("sepx"),
    {"mnuElaborazioneFatture", "Elaborazione fatture", Tipo::Modale, "frmElaborazioneFatture"},
    SUB("mnuUtilitàVendite", "Utilità"),
    {"mnuAzzeraVendite", "Azzeram. vendite", Tipo::Modale, "frmAzzeraArchivi", nullptr, nullptr, "OperazioneArchivi", "AZZERA VENDITE",
     "Impossibile eseguire l'operazione!\rChiudere i programmi attivi su [kestro nova]", "Azzera vendite"},
    {"mnuManipolazioniDocumenti", "Manipolazioni su documenti", Tipo::Nuova, "frmManipolazioneDocumenti"},
    ENDSUB,

    MENU("mnuStatistiche", "&Statistiche"),
    {"mnuStampaStatistiche", "&Stampa statistiche", Tipo::Caricata, "frmStatistiche", nullptr, nullptr, "SelezioneStampa", "Statistiche per MovMag",
     "Impossibile eseguire gestione statistiche.\rChiudere i programmi attivi su [kestro nova]", "Stampa statistiche"},
    SEP("mnuSepStat"),
    {"mnuGraduatoriaClienti", "&Graduatoria clienti", Tipo::Nuova, "frmGraduatoriaClienti"},
    SEP("mnusep1000"),
    {"mnuFatturatoPerClienti", "&Fatturato per clienti", Tipo::Nuova, "frmFatturatoClienti"},
    SEP("mnusep1001"),
    {"mnuFatturatoAzienda", "Fatturato &azienda", Tipo::Nuova, "frmFatturatoAzienda"},

    MENU("mnuDiba", "&Diba"),
    {"mnuCentriLavoro", "&Centri di lavoro", Tipo::Nuova, "frmCentriLavoro"},
    {"mnuSchedeLavorazione", "&Schede lavorazione", Tipo::Nuova, "frmSchedeLavorazione"},
    {"mnuDistinteBasi", "&Distinte basi", Tipo::Nuova, "frmDistinteBasi"},
    {"mnuManipolazioniDiba", "&Manipolazione distinte basi", Tipo::Nuova, "frmManipolazioneDistinteBasi"},
    SEP("mnusepd1"),
    {"mnuEsplosione", "&Esplosione scalare", Tipo::Modale, "frmSelezioniDiba", nullptr, nullptr, "OperazioneDiba", "Esplosione"},
    {"mnuValorizzazione", "&Valorizzazione", Tipo::Nuova, "frmValorizzazioneDiba"},
    {"mnuCaricoProduzione", "C&arico da produzione", Tipo::Nuova, "frmCaricoProduzione"},
    {"mnuFabbisogno", "&Fabbisogno/prelievo", Tipo::Nuova, "frmFabbisogno"},
    SEP("mnusepd2"),
    SUB("munUtilitàDiba", "&Utilità"),
    {"mnuImplosione", "&Implosione", Tipo::Modale, "frmSelezioniDiba", nullptr, nullptr, "OperazioneDiba", "Implosione"},
    {"mnuCopiaDiba", "&Copia diba", Tipo::Modale, "frmSelezioniDiba", nullptr, nullptr, "OperazioneDiba", "CopiaDiba"},
    {"mnuSostituzioneComp", "&Sostituzione comp.", Tipo::Modale, "frmSelezioniDiba", nullptr, nullptr, "OperazioneDiba", "Sostituzione"},
    ENDSUB,

    MENU("mnuServizi", "Servi&zi"),
    {"mnuGestioneStampe", "Gestione stampe", Tipo::Comando},
    SEP("mnuSepAz"),
    {"mnuGestioneAziende", "&Gestione aziende", Tipo::Modale, "frmGestioneAziende", nullptr, nullptr, nullptr, nullptr,
     "Impossibile eseguire gestione aziende.\rChiudere i programmi attivi su [kestro nova]", "Gestione aziende"},
    {"mnuTabellaAzienda", "&Anagrafica azienda", Tipo::Figlia, "frmAzienda"},
    {"mnuParametriAzi", "&Parametri azienda", Tipo::Figlia, "frmParAzienda"},
    {"mnuLogoAzienda", "&Logo azienda", Tipo::Figlia, "frmLogo"},
    {"mnuBancheAzienda", "&Banche azienda", Tipo::Nuova, "frmBancheAzienda"},
    {"mnuProgressiviNumerazione", "Pro&gressivi numeraz.", Tipo::Nuova, "frmProgressiviNumerazione"},
    SEP("sepago"),
    {"mnuGestioneCopie", "Gestione &copie", Tipo::Modale, "frmCopie", nullptr, nullptr, nullptr, nullptr,
     "Impossibile eseguire gestione copie.\rChiudere i programmi attivi su [kestro nova]", "Gestione copie"},
    {"mnuGestioneUtenti", "Gestione utenti", Tipo::Modale, "frmUtenti"},
    {"mnuLettoriBcode", "Gestione lettori barcode", Tipo::Modale, "frmImpostaBCode"},
    SEP("separa"),
    {"mnuManutenzioneArchivi", "&Manutenzione archivi", Tipo::Modale, "frmManutenzioneArchivi", nullptr, nullptr, nullptr, nullptr,
     "Impossibile eseguire manutenzione archivi.\rChiudere i programmi attivi su [kestro nova]", "Manutenzione archivi"},
    {"mnuSql", "Esecuzione istruzioni SQL", Tipo::Nuova, "frmSql"},
    {"mnuStampeParametriche", "Stampa parametriche", Tipo::Modale, "frmStampeParametriche"},

    MENU("mnuFinestre", "&Finestre"),
    {"mnuDisponiH", "Disponi orizzontalmente", Tipo::Comando},
    {"mnuDisponiV", "Disponi verticalmente", Tipo::Comando},
    {"mnuSovrapposte", "Sovrapposte", Tipo::Comando},

    MENU("mnuInterrogativo", "&Help"),
    {"mnuSommario", "Sommario e indice", Tipo::Comando},
    SEP("mnuSepHelp1"),
    {"mnuPannelloControllo", "&Pannello di controllo", Tipo::Comando},
    {"mnuInformazioni", "&Informazioni su [kestro nova] ", Tipo::Modale, "frmAbout"},
};

// The table is UTF-8, and some names and captions hold accented letters, such as
// mnuUtilitàMagazzino. A null field gives an empty string, so optional fields can be passed
// without a test.
QString text(const char *s) { return QString::fromUtf8(s); }

// Linear search that returns the first row of that name, or null, on which esegui does nothing.
const Def *definition(const QString &nome)
{
    for (const Def &d : kMenu)
        if (text(d.nome) == nome)
            return &d;
    return nullptr;
}

// The selection dialog a batch run opens as its window loads: the run is
// offered once both are there.
QString dialogoSelezione(const QString &voce)
{
    // Each row of type Generazione needs its dialog named here: disponibile() asks for it, and the
    // empty name returned at the end would be looked up as if it were a window.
    if (voce == QLatin1String("mnuFatturaDiff"))
        return QStringLiteral("frmFatturaDifferita");
    if (voce == QLatin1String("mnuDDTImpegno") || voce == QLatin1String("mnuFattImpegno"))
        return QStringLiteral("frmEvasioneImpegni");
    return {};
}

// The commands that work without an open company: company management, the
// restore of a copy, the saved prints, the windows and the help.
bool richiedeAzienda(const Def &d)
{
    // All rows run by the main window itself pass at once; the three windows listed below are the
    // other exceptions. A new command is therefore taken to need a company until its name is added
    // to the list.
    if (d.tipo == Tipo::Comando)
        return false;
    for (const char *n : {"mnuGestioneAziende", "mnuGestioneCopie", "mnuInformazioni"})
        if (std::strcmp(d.nome, n) == 0)
            return false;
    return true;
}

// Tells whether a command has something to open: its window must be known to the forms layer and,
// for a batch run, its selection dialog as well. AggiornaVoci greys the entry on this answer and
// esegui asks again before it changes anything.
bool disponibile(const Def &d)
{
    const QString finestra = text(d.finestra);
    if (!forms::FinestraDisponibile(finestra))
        return false;
    return d.tipo != Tipo::Generazione || forms::FinestraDisponibile(dialogoSelezione(text(d.nome)));
}

// Turns a global's name in the table into the address of the variable. A name used in the globale
// field must have its case here, because esegui writes through the pointer without testing it for
// null.
QString *global(const char *name)
{
    const QString n = text(name);
    if (n == QLatin1String("SelezioneStampa"))
        return &VariabiliGlobali::SelezioneStampa;
    if (n == QLatin1String("OperazioneDiba"))
        return &VariabiliGlobali::OperazioneDiba;
    if (n == QLatin1String("OperazioneArchivi"))
        return &VariabiliGlobali::OperazioneArchivi;
    if (n == QLatin1String("ModalitaGenerazione"))
        return &VariabiliGlobali::ModalitaGenerazione;
    return nullptr;
}

// ---------------------------------------------------------------- toolbar pictures

QIcon toolIcon(const QString &key)
{
    // The print button uses a picture from the resources; the other keys are drawn below.
    if (key == QLatin1String("Stampe"))
        return shell::IconaRisorsa(QStringLiteral("STAMPA"));
    // The coordinates that follow are pixels on this 32 by 32 canvas, which starts transparent so
    // that the toolbar shows through around the figure.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 84, 147), amber(242, 169, 0), grey(90, 98, 110);
    p.setPen(QPen(blue.darker(130), 1.5));
    if (key == QLatin1String("Azienda")) {                 // a building
        p.setBrush(blue);
        p.drawRect(6, 8, 14, 20);
        p.setBrush(blue.lighter(140));
        p.drawRect(20, 14, 7, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Three rows of two windows on the taller block: left edges at 9 and 15, tops at 11, 16
        // and 21.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(9 + c * 6, 11 + r * 5, 3, 3);
    } else if (key == QLatin1String("Utenti")) {           // two people
        p.setBrush(blue.lighter(150));
        p.drawEllipse(QPointF(21, 11), 4.5, 4.5);
        p.drawRoundedRect(QRectF(14, 17, 14, 11), 5, 5);
        p.setBrush(blue);
        p.drawEllipse(QPointF(12, 12), 5, 5);
        p.drawRoundedRect(QRectF(4, 19, 16, 10), 5, 5);
    } else if (key == QLatin1String("Copie")) {            // two sheets
        p.setBrush(Qt::white);
        p.drawRect(11, 4, 15, 19);
        p.setBrush(QColor(235, 242, 250));
        p.drawRect(6, 9, 15, 19);
        p.setPen(QPen(grey, 1.2));
        for (int i = 0; i < 4; ++i)
            p.drawLine(9, 14 + i * 3, 18, 14 + i * 3);
    } else if (key == QLatin1String("Manutenzione")) {     // a wrench
        p.setPen(QPen(grey, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(9, 23, 19, 13);
        p.setPen(QPen(grey.darker(120), 1.5));
        p.setBrush(grey);
        // The jaw is a circle with a rectangle taken out of it. The circle reaches from 14.5 to
        // 27.5 across and from 3.5 to 16.5 down; the notch removes 20 to 26 across down to 10,
        // which leaves the head open at the top.
        QPainterPath head;
        head.addEllipse(QPointF(21, 10), 6.5, 6.5);
        QPainterPath notch;
        notch.addRect(QRectF(20, 1, 6, 9));
        p.drawPath(head.subtracted(notch));
    } else {                                               // a question mark
        // Reached for "Help" and for any key without a drawing of its own, so a new button still
        // gets a picture.
        p.setBrush(amber);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        p.setPen(Qt::white);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
    }
    // The painter has to let go of the pixmap before the icon is made from it.
    p.end();
    return QIcon(pm);
}

} // namespace

// ---------------------------------------------------------------- construction

frmKestro::frmKestro()
{
    theMainWindow = this;
    setObjectName(QStringLiteral("frmKestro"));
    setWindowTitle(QStringLiteral("[kestro nova]"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(171, 171, 171));
    // A child window closed gives the front back to the one active before
    // it, not to the one opened after it (the area's own order, which wraps
    // round to the first window opened).
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sw) {
        // A hint of another child window's field is not this one's (the
        // field that takes the focus in it writes its own, before or after).
        if (sw && diFiglio_ && autoreSuggerimento_ != sw)
            ScriviPannello(1, QStringLiteral("Pronto"));
        // The forms layer is told of each change of the active child. It gets null when no child
        // is active, or when the widget inside the sub-window is not a Form.
        forms::AttivaFiglio(sw ? dynamic_cast<forms::Form *>(sw->widget()) : nullptr);
    });
    // The order counts: costruisciBarre looks up the action of each button among those
    // costruisciMenu has stored. AggiornaVoci comes last, so the states it sets reach the buttons
    // through the connections already made.
    costruisciMenu();
    costruisciBarre();
    AggiornaVoci();
    forms::ImpostaFinestraPrincipale(this);
    // Installed on the whole application because the keyboard panels must follow keys typed in any
    // window, not only in this one. The destructor removes it.
    qApp->installEventFilter(this);
    // Only the interval is set here; seguiAzienda starts the timer when a file is due to be read.
    // The same constant is passed to each step of the read.
    passi_.setInterval(kPassoLettura);
    connect(&passi_, &QTimer::timeout, this, &frmKestro::passoLettura);
    resize(1024, 720);
}

frmKestro::~frmKestro()
{
    qApp->removeEventFilter(this);
    // The registration and the pointer below are cleared only if they still name this object, so a
    // window registered in the meantime keeps its place.
    if (forms::finestraPrincipale() == this)
        forms::ImpostaFinestraPrincipale(nullptr);
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

frmKestro *frmKestro::istanza() { return theMainWindow; }

// Walks the table once with two pointers: menu is the current menu of the bar, current is where
// the next entry goes. SUB moves current into a submenu and ENDSUB brings it back to menu, so
// submenus are one level deep. Both start null, which is why the table must begin with a MENU row.
void frmKestro::costruisciMenu()
{
    QMenu *menu = nullptr, *current = nullptr;
    for (const Def &d : kMenu) {
        switch (d.tipo) {
        case Tipo::Menu:
            menu = current = menuBar()->addMenu(text(d.caption));
            menu->setObjectName(text(d.nome));
            break;
        case Tipo::Sottomenu:
            current = menu->addMenu(text(d.caption));
            current->setObjectName(text(d.nome));
            sottomenu_ << current;
            break;
        case Tipo::FineSottomenu:
            current = menu;
            break;
        case Tipo::Separatore:
            current->addSeparator()->setObjectName(text(d.nome));
            break;
        default: {
            QAction *a = current->addAction(text(d.caption));
            const QString nome = text(d.nome);
            a->setObjectName(nome);
            // The name is captured by value and looked up again when the entry is chosen, so the
            // action keeps no pointer to the table row.
            connect(a, &QAction::triggered, this, [this, nome] { esegui(nome); });
            if (current != menu)
                connect(a, &QAction::enabledChanged, this, [this, sotto = current] { aggiornaSottomenu(sotto); });
            // Only commands are stored here. Menus, submenus and separators have no entry, which
            // is how AggiornaVoci tells them apart.
            voci_.insert(nome, a);
            break;
        }
        }
    }
    // These two entries carry a check mark, which esegui sets as it opens their windows.
    Voce(QStringLiteral("mnuScadenzario"))->setCheckable(true);
    Voce(QStringLiteral("mnuLogoAzienda"))->setCheckable(true);
}

void frmKestro::costruisciBarre()
{
    // The cool bar: the toolbar's buttons, then the picture and the name of
    // the active window.
    tlbPulsanti = addToolBar(QStringLiteral("CoolBar1"));
    tlbPulsanti->setObjectName(QStringLiteral("tlbPulsanti"));
    tlbPulsanti->setMovable(false);
    tlbPulsanti->setIconSize(QSize(28, 28));
    // The key picks the drawing in toolIcon and completes the object name, as in
    // "tlbPulsanti.Azienda". The last column must name a command of the table, as its action is
    // used without a null test.
    const struct { const char *key, *text, *menu; } buttons[] = {
        {"Azienda", "Gestione aziende", "mnuGestioneAziende"},
        {"Utenti", "Gestione utenti", "mnuGestioneUtenti"},
        {"Copie", "Gestione copie", "mnuGestioneCopie"},
        {"Stampe", "Gestione stampe", "mnuGestioneStampe"},
        {"Manutenzione", "Manutenzione archivi", "mnuManutenzioneArchivi"},
        {"Help", "Help", "mnuSommario"},
    };
    for (const auto &b : buttons) {
        QAction *a = tlbPulsanti->addAction(toolIcon(text(b.key)), text(b.text));
        a->setObjectName(QStringLiteral("tlbPulsanti.") + text(b.key));
        a->setToolTip(text(b.text));
        a->setStatusTip(text(b.text));
        const QString menu = text(b.menu);
        connect(a, &QAction::triggered, this, [this, menu] { esegui(menu); });
        QAction *item = Voce(menu);
        // The state is copied once and then follows the signal, since enabledChanged reports only
        // later changes. A button is thus greyed together with its menu entry and needs no
        // handling of its own in AggiornaVoci.
        a->setEnabled(item->isEnabled());
        connect(item, &QAction::enabledChanged, a, &QAction::setEnabled);
    }
    tlbPulsanti->addSeparator();
    auto *picStrumenti = new QWidget(tlbPulsanti);
    picStrumenti->setObjectName(QStringLiteral("picStrumenti"));
    auto *Picture1 = new QLabel(picStrumenti);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(toolIcon(QStringLiteral("Azienda")).pixmap(20, 20));
    Picture1->setVisible(false);
    lblProgrammaAttivo = new QLabel(picStrumenti);
    lblProgrammaAttivo->setObjectName(QStringLiteral("lblProgrammaAttivo"));
    QFont f = lblProgrammaAttivo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    lblProgrammaAttivo->setFont(f);
    lblProgrammaAttivo->setStyleSheet(QStringLiteral("color: #10264a; padding-left: 8px;"));
    auto *h = new QHBoxLayout(picStrumenti);
    h->setContentsMargins(4, 0, 4, 0);
    h->addWidget(Picture1);
    h->addWidget(lblProgrammaAttivo, 1);
    picStrumenti->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tlbPulsanti->addWidget(picStrumenti);

    staBarraStato = statusBar();
    staBarraStato->setObjectName(QStringLiteral("staBarraStato"));
    staBarraStato->setSizeGripEnabled(true);
    // The panels are numbered from 1 as ScriviPannello expects and stored under the number as
    // text. Panel 1 takes the free width and is an ordinary widget, so a status tip covers it for
    // a moment; the others are permanent and stay visible at the right.
    for (int i = 1; i <= 5; ++i) {
        auto *l = new QLabel(staBarraStato);
        l->setObjectName(QStringLiteral("Panels(%1)").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        pannelli_.insert(QString::number(i), l);
        if (i == 1)
            staBarraStato->addWidget(l, 1);
        else
            staBarraStato->addPermanentWidget(l);
    }
    pannelli_[QStringLiteral("2")]->setText(QStringLiteral("MAIUSC"));
    pannelli_[QStringLiteral("3")]->setText(QStringLiteral("NUM"));
    // The words in panels 2 and 3 never change; enabled or greyed is what shows the state of the
    // two locks.
    pannelli_[QStringLiteral("2")]->setEnabled(capsLock_);
    pannelli_[QStringLiteral("3")]->setEnabled(numLock_);
    pannelli_[QStringLiteral("4")]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    pannelli_[QStringLiteral("5")]->setMinimumWidth(60);
    auto *dateTimer = new QTimer(this);
    connect(dateTimer, &QTimer::timeout, this,
            [this] { pannelli_[QStringLiteral("4")]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))); });
    // Once a minute, so a program left open overnight shows the new date within 60 seconds of
    // midnight.
    dateTimer->start(60000);
}

// Works out the state of each command from scratch, whatever it was before. It therefore also
// lifts the disabling of the warehouse commands done in esegui, if their window can be opened and
// a company is open.
void frmKestro::AggiornaVoci()
{
    for (const Def &d : kMenu) {
        // Menus, submenus and separators have no stored action and are passed over.
        QAction *a = voci_.value(text(d.nome));
        if (!a)
            continue;
        bool on;
        const QString nome = text(d.nome);
        if (nome == QLatin1String("mnuSommario"))
            on = !FileGuida().isEmpty();
        else if (nome == QLatin1String("mnuPannelloControllo"))
            on = !ProgrammaImpostazioni().isEmpty();
        else if (d.tipo == Tipo::Comando)
            on = true;
        else
            on = disponibile(d);
        // Without a company a copy can be restored only over a file whose place is known.
        if (senzaAzienda_ && (richiedeAzienda(d) || (nome == QLatin1String("mnuGestioneCopie") && Contesto().FileArchivioAzienda.isEmpty())))
            on = false;
        a->setEnabled(on);
    }
    // The submenus are gone over once more because enabledChanged is not sent for an entry whose
    // state stays as it was.
    for (QMenu *m : sottomenu_)
        aggiornaSottomenu(m);
}

// A submenu none of whose items can run would open on nothing.
void frmKestro::aggiornaSottomenu(QMenu *m)
{
    // Separators do not count, and a menu without entries comes out disabled.
    const QList<QAction *> voci = m->actions();
    m->menuAction()->setEnabled(std::any_of(voci.begin(), voci.end(), [](QAction *a) { return !a->isSeparator() && a->isEnabled(); }));
}

QAction *frmKestro::Voce(const QString &nome) const { return voci_.value(nome); }

QString frmKestro::fileImpostazioni() { return FunzioniComuni::CartellaProgramma() + QStringLiteral("/KestroNova.ini"); }

void frmKestro::MostraComeLasciata()
{
    // The geometry is kept in the ini file as Base64 text, written by closeEvent, because
    // saveGeometry gives binary data.
    const QByteArray geometria =
        QByteArray::fromBase64(FunzioniComuni::GetKeyIni(fileImpostazioni(), QStringLiteral("FinestraPrincipale"), true).toLatin1());
    // Without a stored geometry, as at a first start, or with one Qt cannot restore, the window
    // opens maximised.
    if (geometria.isEmpty() || !restoreGeometry(geometria))
        showMaximized();
    else
        show();
}

// ---------------------------------------------------------------- status bar and label

QMdiArea *frmKestro::AreaFigli() { return mdiArea; }
QString frmKestro::Caption() const { return windowTitle(); }

// Writes a panel of the status bar and, for the hint in panel 1, remembers which child window it
// came from. The activation handler in the constructor uses this to put "Pronto" in place of a
// hint that belongs to another child.
void frmKestro::ScriviPannello(int pannello, const QString &testo)
{
    if (pannello == 1) {
        // Written by the child window the focus is in, if any.
        autoreSuggerimento_ = nullptr;
        // Climbs from the focused widget through its parents until it meets an MDI sub-window.
        // Without a focus, or in a window outside the area, it ends with null and the hint is
        // treated as the main window's own.
        for (QWidget *w = QApplication::focusWidget(); w && !autoreSuggerimento_; w = w->parentWidget())
            autoreSuggerimento_ = qobject_cast<QMdiSubWindow *>(w);
        diFiglio_ = autoreSuggerimento_ && mdiArea->isAncestorOf(autoreSuggerimento_);
    }
    // A number with no panel is ignored.
    if (QLabel *l = pannelli_.value(QString::number(pannello))) {
        l->setText(testo);
        // Painted at once, without waiting for the event loop: messages asking the user to wait
        // are followed by long work during which no paint event would be handled.
        l->repaint();
    }
}

QString frmKestro::Pannello(int pannello) const
{
    QLabel *l = pannelli_.value(QString::number(pannello));
    return l ? l->text() : QString();
}

void frmKestro::ScriviProgrammaAttivo(const QString &testo) { lblProgrammaAttivo->setText(testo); }

// Scrolls the active child's vsSfondo panel so that the control with the focus comes into view. It
// does nothing when the focus is outside that child, when the child has no such panel, or when the
// control is one of the buttons and bars in the list below.
void frmKestro::GestisciScoll()
{
    static const QStringList skip = {
        QStringLiteral("cmdRipristina"), QStringLiteral("cmdNuovo"), QStringLiteral("cmdCancella"), QStringLiteral("cmdOk"),
        QStringLiteral("cmdAnnulla"), QStringLiteral("cmdPre"), QStringLiteral("cmdSuc"), QStringLiteral("tlbControlli"),
        QStringLiteral("cmdFiltra"), QStringLiteral("cmdTutte"), QStringLiteral("cmdStampa"), QStringLiteral("cmdOfferta"),
        QStringLiteral("cmdElaborazioni"), QStringLiteral("pnlControlli"), QStringLiteral("cmdFattureDaContratti"),
        QStringLiteral("cmdSalva"), QStringLiteral("cmdEsci"), QStringLiteral("cmdVisMovimenti"), QStringLiteral("cmdPulisci"),
        QStringLiteral("cmdImportaBC"), QStringLiteral("cmdStampaGrafico")};
    QMdiSubWindow *sw = mdiArea->activeSubWindow();
    QWidget *form = sw ? sw->widget() : nullptr;
    QWidget *control = QApplication::focusWidget();
    if (!form || !control || !form->isAncestorOf(control) || skip.contains(control->objectName()))
        return;
    auto *v = form->findChild<QScrollArea *>(QStringLiteral("vsSfondo"));
    // Only a control inside the panel's view (not the panel itself, nor its scroll bars).
    if (!v || !v->viewport()->isAncestorOf(control) || control == v->viewport())
        return;
    // The original's margins in twips, 15 to a pixel: 100, 560, 600, 200, 500.
    const QPoint at = control->mapTo(v->viewport(), QPoint(0, 0));
    // Worked example with a view 400 high: a control at 390 is past 363, so the bar moves on by
    // 390 - 400 + 40 = 30 and the control ends at 360. One at -20 moves the bar back by 27 and
    // ends 7 below the top. The bars themselves stop at the ends of their range.
    QScrollBar *vertical = v->verticalScrollBar(), *horizontal = v->horizontalScrollBar();
    const int height = v->viewport()->height(), width = v->viewport()->width();
    if (at.y() < 0)
        vertical->setValue(vertical->value() + at.y() - 7);
    else if (at.y() > height - 37)
        vertical->setValue(vertical->value() + at.y() - height + 40);
    // On either side the control is brought to 33 pixels from the left edge: at 590 in a view 600
    // wide the bar moves by 557, at -10 it moves back by 43.
    if (at.x() < 0 || at.x() > width - 13)
        horizontal->setValue(horizontal->value() + at.x() - 33);
}

// Keyboard states for panels 2 and 3, as the keys typed show them.
// The background picture covers the whole area, without tiles or seams.
void frmKestro::adattaSfondo()
{
    // Both cases are normal: the area is resized before start-up has loaded the picture, and it
    // may have no size yet.
    if (sfondo_.isNull())
        return;
    const QSize size = mdiArea->viewport()->size();
    if (size.isEmpty())
        return;
    // Scaled to cover the area, its lower right corner (where the mark is) in view.
    const QPixmap scaled = sfondo_.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The brush is exactly as large as the view, so it does not repeat. For a view of 1000 by 700,
    // a picture of 1024 by 768 is scaled to 1000 by 750 and drawn at 0, -50: the top 50 rows are
    // cut and the lower right corner is kept.
    QPixmap area(size);
    QPainter p(&area);
    p.drawPixmap(size.width() - scaled.width(), size.height() - scaled.height(), scaled);
    p.end();
    mdiArea->setBackground(QBrush(area));
}

bool frmKestro::eventFilter(QObject *o, QEvent *e)
{
    if (o == mdiArea->viewport() && e->type() == QEvent::Resize)
        adattaSfondo();
    // A key that a widget leaves unhandled is offered to its parents too, and this filter sees it
    // each time. Taking only the press sent to the focused widget counts it once; otherwise one
    // press of Caps Lock could flip the state twice.
    if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget()) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The lock keys flip the remembered state, and what is typed corrects it. A capital
        // without Shift means Caps Lock is on, while a capital with Shift, or a small letter
        // without it, means it is off. Characters without two cases tell nothing and are left out.
        const QString t = k->text();
        if (k->key() == Qt::Key_CapsLock)
            capsLock_ = !capsLock_;
        else if (k->key() == Qt::Key_NumLock)
            numLock_ = !numLock_;
        else if (t.size() == 1 && t[0].isLetter() && t[0].toUpper() != t[0].toLower())
            capsLock_ = t[0].isUpper() != bool(k->modifiers() & Qt::ShiftModifier);
        else if (k->modifiers() & Qt::KeypadModifier) {
            // On the keypad a digit shows that Num Lock is on, and a movement key in the range
            // from Home to Page Down that it is off. The other keypad keys, such as plus or Enter,
            // leave the state alone.
            if (t.size() == 1 && t[0].isDigit())
                numLock_ = true;
            else if (k->key() >= Qt::Key_Home && k->key() <= Qt::Key_PageDown)
                numLock_ = false;
        }
        pannelli_[QStringLiteral("2")]->setEnabled(capsLock_);
        pannelli_[QStringLiteral("3")]->setEnabled(numLock_);
    }
    // The keys are only watched: the event goes on to the base class and from there to its widget.
    return QMainWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------- menu commands

int frmKestro::FormAperte() const
{
    // Counts the forms now loaded, leaving out this window by its object name. A result of zero is
    // the condition for exclusive commands, for closing a damaged company and for the steps of the
    // background read.
    int n = 0;
    for (forms::Form *f : forms::Forms())
        if (f->objectName() != objectName())
            ++n;
    return n;
}

// The single entry point for menu entries and toolbar buttons. Commands of the main window are
// carried out and end there; for the rest come the refusals, then the check marks and the
// hand-over global, and only then the window itself. What a window reads while loading must
// therefore be set before the try block or by the property just before the switch.
void frmKestro::esegui(const QString &nome)
{
    const Def *d = definition(nome);
    if (!d)
        return;
    if (d->tipo == Tipo::Comando) {
        // The orientation given to dispone is the direction in which the windows follow one
        // another, so the horizontal arrangement, full-width strips one above the other, asks for
        // Qt::Vertical.
        if (nome == QLatin1String("mnuDisponiH"))
            dispone(Qt::Vertical);
        else if (nome == QLatin1String("mnuDisponiV"))
            dispone(Qt::Horizontal);
        else if (nome == QLatin1String("mnuSovrapposte"))
            mdiArea->cascadeSubWindows();
        else if (nome == QLatin1String("mnuGestioneStampe")) {
            clsTiplex stampa;                       // the manager of saved prints
            stampa.ManageFilePrinted();
        }
        else if (nome == QLatin1String("mnuSommario")) {
            const QString guida = FileGuida();
            if (!guida.isEmpty())
                sistema::ApriFile(guida);
        } else if (nome == QLatin1String("mnuPannelloControllo")) {
            const QString p = ProgrammaImpostazioni();
            if (!p.isEmpty())
                sistema::Avvia(p);
        }
        return;
    }
    // AggiornaVoci has greyed these entries already; the test is repeated because a command is run
    // by its name and not through the state of its action.
    if (senzaAzienda_ && richiedeAzienda(*d))
        return;
    // Exclusive commands refuse to run while any other window is loaded.
    if (d->esclusivo && FormAperte() > 0) {
        forms::Beep();
        forms::MsgBox(text(d->esclusivo), forms::vbExclamation, text(d->titoloEsclusivo));
        return;
    }
    const QString finestra = text(d->finestra);
    // Tested before the warning, the check marks and the global, so a command without a window
    // leaves all of them as they were.
    if (!disponibile(*d))
        return;
    if (nome == QLatin1String("mnuParametriAzi")) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("ATTENZIONE!") + CR + QStringLiteral("La variazione di alcuni parametri può comportare la distruzione di dati o archivi.")
                          + CR + QStringLiteral("Consultare il vs manuale o il vs installatore"),
                      forms::vbExclamation, Caption());
    }
    // The three warehouse commands exclude each other until the movement window closes.
    const QStringList warehouse = {QStringLiteral("mnuMovimentiMagazzino"), QStringLiteral("mnuCaricoOrdine"), QStringLiteral("mnuScaricoImpegno")};
    // All three open frmMovimentiMagazzino. The chosen command stays enabled and the other two are
    // greyed.
    if (warehouse.contains(nome))
        for (const QString &other : warehouse)
            if (other != nome)
                Voce(other)->setEnabled(false);
    if (nome == QLatin1String("mnuScadenzario")) {
        FunzioniComuni::MessaggioStato(QStringLiteral("Attendere caricamento delle scadenze."));
        // Set explicitly because Qt flips a checkable entry on each click: choosing it again while
        // its window is open would otherwise remove the mark.
        Voce(nome)->setChecked(true);
    }
    if (nome == QLatin1String("mnuLogoAzienda"))
        Voce(nome)->setChecked(true);
    // Written before the window is created, so it is there when the window loads. For
    // mnuStampaListini this puts "Listini" in SelezioneStampa, and frmSelezioniStampaArticoli,
    // shared by several commands, can tell which one called it.
    if (d->globale)
        *global(d->globale) = text(d->valoreGlobale);

    // The window the command opens; a window it found open already is no new one.
    QPointer<forms::Form> f;
    // True only for a window created by this call; the catch block uses it so as not to unload one
    // the user already had open.
    bool nuova = false;
    try {
        // These types bring back a loaded instance of the window if there is one. Nuova and
        // Generazione skip the search and create another each time, so several customer cards can
        // be open side by side.
        const bool single = d->tipo == Tipo::Figlia || d->tipo == Tipo::Modale || d->tipo == Tipo::Caricata;
        if (single)
            f = forms::TrovaForm(finestra);
        // Each way out below restores the normal cursor, and the modal cases do so before
        // ShowModal, which returns only when the user has closed the window.
        FunzioniComuni::CursoreAttesa();
        if (!f) {
            f = forms::CreaFinestra(finestra);
            nuova = true;
        }
        if (!f) {
            FunzioniComuni::CursoreNormale();
            return;
        }
        if (d->proprieta)
            f->setProperty(d->proprieta, text(d->valore));
        switch (d->tipo) {
        case Tipo::Nuova:
        case Tipo::Figlia:
            f->Show();
            FunzioniComuni::CursoreNormale();
            break;
        case Tipo::Modale:
            FunzioniComuni::CursoreNormale();
            f->ShowModal();
            // Company management, the copies and the maintenance may leave
            // another company open, or none.
            if (d->esclusivo)
                aggiornaAzienda();
            break;
        case Tipo::Caricata:
            // Loaded without being shown, so that the window can still call itself off: with
            // AnnullaCaricamento at -1 after the load it is unloaded unseen. The flag is then put
            // back to 0, or the next command of this type would be cancelled as well.
            f->Load();
            FunzioniComuni::CursoreNormale();
            if (VariabiliGlobali::AnnullaCaricamento == -1) {
                f->Unload();
                VariabiliGlobali::AnnullaCaricamento = 0;
            } else {
                f->ShowModal();
            }
            break;
        case Tipo::Generazione: {
            // Watches the window across Show: if it has been destroyed by the time Show returns,
            // the pointer is null and nothing is unloaded.
            QPointer<forms::Form> g(f);
            f->Show();
            FunzioniComuni::CursoreNormale();
            if (g && VariabiliGlobali::RisultatoGenerazione == 0) {
                // For deferred invoices the modified mark is cleared first, so the unload that
                // follows finds nothing marked as changed.
                if (auto *r = dynamic_cast<forms::Registrabile *>(g.data()); r && nome == QLatin1String("mnuFatturaDiff"))
                    r->setModificato(false);
                g->Unload();
            }
            break;
        }
        default:
            FunzioniComuni::CursoreNormale();
            break;
        }
    } catch (const dao::DaoError &e) {
        // Only damage to the company file is dealt with here; any other database error goes on to
        // the caller.
        if (!ArchiviAzienda::ArchivioAziendaDanneggiato(e))
            throw;
        // The window goes, as far as it came, with nothing of it shown.
        const QString titolo = f && !f->Caption().isEmpty() ? f->Caption() : Caption();
        // The title was read just above, while the window still existed. A window found already
        // open is left as it is.
        if (f && nuova)
            f->Unload();
        // Compared with the state afterwards, this tells whether the company was closed by this
        // very error. On the second run senzaAzienda_ is already true at this point, so the
        // command is repeated once at most and cannot go on calling itself.
        const bool aperta = !senzaAzienda_;
        aziendaDanneggiata(titolo);
        // What runs without a company (company management, the restore of a
        // copy) runs on without the one just closed.
        if (aperta && senzaAzienda_ && !richiedeAzienda(*d))
            esegui(nome);
    }
}

// A damaged page of the company file met as a window opened: the user is
// told; with no other window open, whose work would go with it, the company
// closes as the start closes it (the file as it is): the main window then
// offers company management and the restore of a copy.
void frmKestro::aziendaDanneggiata(const QString &titolo)
{
    FunzioniComuni::CursoreNormale();
    // With other windows open the company stays open and the user is only warned; the menus need
    // no refresh, as nothing has changed.
    if (FormAperte() > 0) {
        ArchiviAzienda::AvvisoDanneggiato(Contesto().FileArchivioAzienda, titolo);
        return;
    }
    chiudiAziendaDanneggiata(titolo);
    aggiornaAzienda();
}

void frmKestro::chiudiAziendaDanneggiata(const QString &titolo)
{
    // The connections are closed before the message appears, so the file is no longer held while
    // the user reads it. Replacing DbAzienda with an empty Database makes isOpen() false, the test
    // aggiornaAzienda relies on. The file's path stays in the context, since the restore of a copy
    // needs it. The menus are not touched here: the caller has to call aggiornaAzienda afterwards.
    auto &c = Contesto();
    ArchiviAzienda::Chiudi();
    c.DbAzienda = dao::Database();
    ScriviPannello(5, QString());
    ArchiviAzienda::AvvisoDanneggiato(c.FileArchivioAzienda, titolo);
}

void frmKestro::dispone(Qt::Orientation o)
{
    QList<QMdiSubWindow *> list;
    // Hidden and minimised windows take no share of the area; if no others are left, nothing is
    // moved.
    for (QMdiSubWindow *sw : mdiArea->subWindowList())
        if (sw->isVisible() && !sw->isMinimized())
            list << sw;
    if (list.isEmpty())
        return;
    const QRect r = mdiArea->viewport()->rect();
    const int n = int(list.size());
    // Each position is worked out from the full size, so the rounding does not add up: three
    // windows in a height of 700 start at 0, 233 and 466, each 233 high, which leaves one row free
    // at the bottom.
    for (int i = 0; i < n; ++i) {
        // A maximised window has to return to its normal state before a geometry is given to it.
        list[i]->showNormal();
        if (o == Qt::Vertical)
            list[i]->setGeometry(0, r.height() * i / n, r.width(), r.height() / n);
        else
            list[i]->setGeometry(r.width() * i / n, 0, r.width() / n, r.height());
    }
}

QString frmKestro::FileGuida()
{
    // The first of these files found in the program's folder wins. With none of them the result is
    // empty, and both the help entry and the Help button are greyed.
    for (const char *name : {"kestronova.html", "kestronova.pdf", "Guida/index.html"}) {
        const QString p = FunzioniComuni::CartellaProgramma() + QLatin1Char('/') + QLatin1String(name);
        if (QFile::exists(p))
            return p;
    }
    return {};
}

QString frmKestro::ProgrammaImpostazioni()
{
    // The variable can hold several names separated by colons: "ubuntu:GNOME" becomes
    // "UBUNTU:GNOME", and its second part selects gnome-control-center. Whole parts are compared,
    // which is why X-CINNAMON and CINNAMON are both listed.
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    const struct { const char *desktop, *program; } known[] = {
        {"GNOME", "gnome-control-center"}, {"UNITY", "gnome-control-center"}, {"KDE", "systemsettings"},
        {"XFCE", "xfce4-settings-manager"}, {"MATE", "mate-control-center"}, {"X-CINNAMON", "cinnamon-settings"},
        {"CINNAMON", "cinnamon-settings"}, {"LXQT", "lxqt-config"}, {"BUDGIE", "budgie-control-center"},
    };
    for (const auto &k : known)
        if (desktop.split(QLatin1Char(':')).contains(QLatin1String(k.desktop))) {
            // A program that is not installed does not end the search, as a later row may match
            // another part of the variable. An empty result greys the control panel entry.
            const QString p = QStandardPaths::findExecutable(QLatin1String(k.program));
            if (!p.isEmpty())
                return p;
        }
    return {};
}

// ---------------------------------------------------------------- start-up

void frmKestro::aggiornaAzienda()
{
    // Derived from the database itself and not from what the last command meant to do, so it holds
    // whichever way the company was opened or closed. It must come before AggiornaVoci, which
    // reads it.
    senzaAzienda_ = !Contesto().DbAzienda.isOpen();
    AggiornaVoci();
    if (senzaAzienda_)
        FunzioniComuni::MessaggioStato(QStringLiteral("Nessuna azienda aperta"));
    seguiAzienda();
}

// The company file open for work now: recorded as this program's, and read
// whole when due; the read of another one is dropped.
void frmKestro::seguiAzienda()
{
    const auto &c = Contesto();
    // An empty name stands for no open company, so closing one goes through the same steps as
    // changing to another.
    const QString file = c.DbAzienda.isOpen() ? c.FileArchivioAzienda : QString();
    // A read of this same file is left to go on from where it is.
    if (lettura_ && lettura_->File() == file)
        return;
    lettura_.reset();
    passi_.stop();
    // The file is already recorded and its read, if one was due, has ended: without this test each
    // refresh of the menus would ask for it again.
    if (file == fileAperto_)
        return;
    // Due or not before this program is recorded as having it open.
    const bool dovuto = !file.isEmpty() && ControlloArchivio::Dovuto(file);
    ControlloArchivio::Aperto(file);
    fileAperto_ = file;
    if (dovuto) {
        // The reader is created here and worked through in steps by passoLettura each time the
        // timer fires; nothing is read yet.
        lettura_ = std::make_unique<ControlloArchivio::Lettura>(file);
        passi_.start();
    }
}

// A step of the read, while the program is idle: no window but this one, no
// question, no transaction, the company's own file open (not a private copy).
void frmKestro::passoLettura()
{
    auto &c = Contesto();
    // When a condition fails the step is only put off: the timer keeps running and the next tick
    // tries again. The comparison of names stops a step from reading a database other than the one
    // the reader was created for.
    if (!lettura_ || FormAperte() > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || c.WsAzienda.transactionLevel() > 0 || !c.DbAzienda.isOpen() || c.DbAzienda.Name() != lettura_->File())
        return;
    const ControlloArchivio::Esito esito = lettura_->Passo(c.DbAzienda, kPassoLettura);
    if (esito == ControlloArchivio::Esito::InCorso)
        return;
    // Moved into a local variable before any message is shown. The message box runs its own event
    // loop, and with lettura_ already empty a tick of the timer finds nothing to do, while the
    // file name and the reason can still be read from the local copy.
    const std::unique_ptr<ControlloArchivio::Lettura> lettura = std::move(lettura_);
    passi_.stop();
    if (esito == ControlloArchivio::Esito::Interrotto) {
        // Not read whole, for a reason that is no damage: said once (not
        // tried again at this station until the next day), the company open.
        forms::Beep();
        forms::MsgBox(FunzioniComuni::Testi::ControlloArchivioNonCompletato(lettura->File(), lettura->Motivo()), forms::vbExclamation,
                      Caption());
        return;
    }
    // A read that ended without finding damage needs no message; fileAperto_ still names the file,
    // so seguiAzienda does not start it again.
    if (esito != ControlloArchivio::Esito::Danneggiato)
        return;
    // As a damaged page met at the start: the company closed, and another
    // chosen or a copy restored.
    chiudiAziendaDanneggiata(Caption());
    // Modal, so the line after it sees the final result: a company chosen or restored by the user,
    // or still none.
    apriGestioneAziende();
    aggiornaAzienda();
}

void frmKestro::ImpostaVerificaVersioneArchivi(std::function<bool(const QString &, const QString &, const QString &)> f)
{
    // Form_Load passes the path of KestroNova.mdb, the company file and its password, in this
    // order. An answer of false sends the user to company management, as for a damaged file.
    realignment() = std::move(f);
}

QString frmKestro::SfondoPerLarghezza(int px)
{
    // Only these exact widths have a picture. On a screen 1920 wide the result is empty and the
    // area keeps the plain grey set by the constructor.
    switch (px) {
    case 640: return QStringLiteral("sfon640.jpg");
    case 800: return QStringLiteral("sfon800.jpg");
    case 1024: return QStringLiteral("sfon1024.jpg");
    case 1280: return QStringLiteral("sfon1280.jpg");
    default: return {};
    }
}

// Where start-up needs company management: the window when it is there; the
// program cannot go on without a company otherwise.
void frmKestro::apriGestioneAziende()
{
    // Without the window there is nothing to choose a company with, so the message below is
    // followed by the end of the program.
    if (forms::Form *f = forms::CreaFinestra(QStringLiteral("frmGestioneAziende"))) {
        FunzioniComuni::CursoreNormale();
        f->ShowModal();
        return;
    }
    forms::Beep();
    forms::MsgBox(QStringLiteral("Nessuna azienda da aprire e gestione aziende non disponibile in questa versione.") + CR
                      + QStringLiteral("Il programma verrà chiuso."),
                  forms::vbExclamation, Caption());
    FunzioniComuni::FineProgramma();
}

bool frmKestro::apriAziendaAttiva()
{
    // Opens the company file, asks for the user's access and loads the parameters. It returns
    // false only after a damaged page, with the company already closed again, and the caller then
    // offers company management. Other errors are passed on to Form_Load, which reports them and
    // ends the program.
    auto &c = Contesto();
    try {
        // 7.
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda, false, false, QStringLiteral(";PWD=") + c.PasswordDatabase);
        // 8.
        ScriviPannello(5, c.CodiceAziendaAttiva);
        // 9.
        {
            // The inner block destroys the access window before the parameters are read. The
            // program ends if the window closes without having granted access.
            frmAccesso accesso;
            accesso.ShowModal();
            if (!accesso.Accesso)
                FunzioniComuni::FineProgramma();
        }
        // 10. Everything read before anything is brought along.
        FunzioniComuni::CaricaParametriAzienda();
        // Comes after the parameters have been read, so damage that shows up while reading them
        // stops the work before the file is updated.
        ArchiviAzienda::AggiornaAllaVersione();
        return true;
    } catch (const dao::DaoError &e) {
        if (!ArchiviAzienda::Danneggiato(e.Number()))
            throw;
        chiudiAziendaDanneggiata(Caption());
        return false;
    }
}

void frmKestro::Form_Load()
{
    auto &c = Contesto();
    const QString prog = FunzioniComuni::CartellaProgramma();
    try {
        // 1. The start-up picture.
        FunzioniComuni::LeggiDatiInstallazione();
        auto viewer = com::CreateObject<clsViewPicture>(QStringLiteral("Pictovu"), QStringLiteral("clsViewPicture"));
        viewer->Pictovu(prog + QStringLiteral("/LOGOINI.BMP"), DurataLogo, c.NomeInstallazione.trimmed(), shell::TestoVersione(),
                        c.PartitaIvaInstallazione.trimmed());
        // 2.
        MostraComeLasciata();
        FunzioniComuni::MessaggioStato(QStringLiteral("Attendere prego, connessione al database in corso ..."));
        // 3.
        c.WsAzienda = dao::DBEngine::Workspaces(0);
        // 4.
        const int letta = FunzioniComuni::LeggiAziendaAttiva();
        // The cases go from worst to best: 0 is an error in reading the settings and is explained
        // first, 1 or a missing file goes straight to company management, a damaged file does so
        // after its check. In that last test the order matters, as the realignment runs only on a
        // file that VerificaArchivio has accepted.
        if (letta == 0) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Errore durante la lettura dei parametri dell'azienda attiva,") + CR
                              + QStringLiteral("controllare i file 'PathApplicazione + \\AZIATTI.INI'  e di ") + CR
                              + QStringLiteral("'PathApplicazione + \\D_AZI\\???PARAM.INI'."),
                          forms::vbExclamation, Caption());
            apriGestioneAziende();
        } else if (letta == 1 || !QFile::exists(c.FileArchivioAzienda)) {
            apriGestioneAziende();
        } else if (!ArchiviAzienda::VerificaArchivio(c.FileArchivioAzienda, c.PasswordDatabase, Caption())
                   // 5. A damaged page met by the realignment: the file as it was.
                   || (realignment() && !realignment()(prog + QStringLiteral("/KestroNova.mdb"), c.FileArchivioAzienda, c.PasswordDatabase))) {
            // Damaged: another company is chosen, or a copy restored, as for missing files.
            apriGestioneAziende();
        } else {
            // 6.
            if (!FunzioniComuni::VerificaPasswordDB(c.FileArchivioAzienda, c.PasswordDatabase)) {
                forms::Beep();
                forms::MsgBox(QStringLiteral("Attenzione il database ") + FunzioniComuni::NomeFile(c.FileArchivioAzienda)
                                  + QStringLiteral(" ha una password di amministrazione diversa da quella attualmente impostata.") + CR
                                  + QStringLiteral("E' necessario immettere la password corretta."),
                              forms::vbExclamation, Caption());
                // The question works on a copy, so the password in the context is replaced only by
                // one that ChiediPasswordDB has confirmed. If it returns false the program ends.
                QString password = c.PasswordDatabase;
                if (!FunzioniComuni::ChiediPasswordDB(c.FileArchivioAzienda, password))
                    FunzioniComuni::FineProgramma();
                c.PasswordDatabase = password;
            }
            // 7. to 10. A damaged page met on the way: as a damaged header.
            if (apriAziendaAttiva())
                FunzioniComuni::NomiArchiviTemporanei();
            else
                apriGestioneAziende();
        }
        // 11.
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Without a primary screen the width counts as 0, which has no picture.
        const QString sfondo = SfondoPerLarghezza(screen ? screen->geometry().width() : 0);
        if (!sfondo.isEmpty() && QFile::exists(prog + QLatin1Char('/') + sfondo)) {
            // The picture is kept at full size and scaled afresh for each new size of the area, so
            // repeated resizing does not blur it.
            sfondo_ = QPixmap(prog + QLatin1Char('/') + sfondo);
            adattaSfondo();
        }
        // 12.
        FunzioniComuni::MessaggioStato(QStringLiteral("Pronto"));
        // Set only once start-up has got through. closeEvent reads it to decide whether there is
        // anything to shut down, since after a start cut short the database and the workspace may
        // never have been opened.
        avviato_ = true;
        // All the branches above meet here, and only now is it known whether a company is open. If
        // none is, the message "Nessuna azienda aperta" takes the place of "Pronto".
        aggiornaAzienda();
    } catch (const dao::DaoError &e) {
        forms::Beep();
        // A file in use and number 429, the automation server that cannot be created, get a text
        // of their own; any other error is shown by its number. In each case the program ends
        // after the message, as start-up cannot be resumed halfway.
        QString m;
        if (e.Number() == dao::errFileInUse)
            m = QStringLiteral("L'archivio dati ") + c.FileArchivioAzienda + QStringLiteral(" e' gia' in uso.");
        else if (e.Number() == 429)
            m = QStringLiteral("Impossibile trovare il server di automazione Ole") + CR + QStringLiteral("PICTOVU.DLL o impossibile creare") + CR
                + QStringLiteral("il riferimento ad un suo oggetto.") + CR + CR + QStringLiteral("Assicurarsi che il file sia presente e che sia ")
                + CR + QStringLiteral("registrato correttamente.");
        else
            m = QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number());
        forms::MsgBox(m, forms::vbExclamation, Caption());
        FunzioniComuni::FineProgramma();
    }
}

// ---------------------------------------------------------------- shut-down

bool frmKestro::Form_QueryUnload()
{
    if (FormAperte() > 0) {
        forms::Beep();
        const int r = forms::MsgBox(QStringLiteral("Programmi attivi.") + CR + QStringLiteral("Si vuole proseguire ugualmente?"),
                                    forms::vbQuestion | forms::vbYesNo, Caption() + QStringLiteral(" - Comando chiudi"));
        // A yes only lets the closing begin, as each window can still refuse in the loop below.
        // Those unloaded before the one that refuses stay closed, even though the program goes on.
        if (r != forms::vbYes)
            return false;
    }
    // Each window still loaded is closed through its own events; one that
    // refuses keeps the program open.
    for (forms::Form *f : forms::Forms())
        if (f->objectName() != objectName() && !f->Unload())
            return false;
    // Reached only when no other window is left loaded, which Form_Unload needs before it closes
    // the database.
    return true;
}

void frmKestro::Form_Unload()
{
    auto &c = Contesto();
    try {
        c.DbAzienda.Close();
    } catch (const dao::DaoError &) {
        // never opened
    }
    // Closed after the database opened from it. The pending read is then dropped and its timer
    // stopped, so no later tick works on a closed file.
    c.WsAzienda.Close();
    lettura_.reset();
    passi_.stop();
    ControlloArchivio::Chiuso();
    // This program's work files (plans, cards, requirement folders) go with it.
    FunzioniComuni::CancellaFileDiLavoroDelProcesso();
    FunzioniComuni::StoreAziendaAttiva();
}

void frmKestro::closeEvent(QCloseEvent *e)
{
    // Ignoring the event is what keeps a Qt window open; nothing has been shut down or saved at
    // this point.
    if (!Form_QueryUnload()) {
        e->ignore();
        return;
    }
    if (avviato_)
        Form_Unload();
    // Saved whether or not start-up was completed, and only once the window is really closing.
    // MostraComeLasciata reads it back from the same key at the next start.
    FunzioniComuni::ScriviKeyIni(fileImpostazioni(), QStringLiteral("FinestraPrincipale"), QString::fromLatin1(saveGeometry().toBase64()));
    e->accept();
}
