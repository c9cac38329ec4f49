/*
 * Runs the window that edits one article together with its price rows. A field table drives the
 * base class's reading and writing, while leggiRecord and scriviRecord handle the columns that
 * need a special format or have no box. On a load the prices are read with the record into
 * prezziCaricati_, then dopoCaricamento checks the codes and fills the grid. On a save the grid is
 * turned back into rows, with that loaded copy beside it, and written with the article. A price
 * being typed is tracked by digitato_ until Ins, a change of list or the save moves it into the
 * grid.
 */
#include "frmAnagraficaArticoli.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiPrezzo.h"
#include "CodiceArticolo.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "VariabiliGlobali.h"
#include "frmCodiciAggiuntivi.h"
#include "frmDatiContabili.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace articles;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// These two factories are named in the field table's .crea, so those fields get a price or
// quantity box instead of the default control. The frame passed in becomes the parent and so the
// owner of the box.
QWidget *prezzo(QWidget *g) { return new PrezzoBox(g); }
QWidget *quantitaAnagraficaArticoli(QWidget *g) { return new QuantitaBox(g); }

// Builds the list in two parts: a constant table, then the four supplier groups, whose names carry
// an index. An entry without .campo has no column behind it and shows a description that one of
// the convalida methods looks up. The control names are searched for as strings by the constructor
// and by collegaCampi, so a name changed here must be changed there too.
QVector<Campo> campiArticolo()
{
    // Holds what is known at compile time; the indexed supplier names are put together at run time
    // in the loop below.
    static constexpr CampoFisso kCampiArticolo[] = {
        {.controllo = "txtCodiceArticolo", .campo = "Codice Articolo", .tipo = TipoCampo::Maiuscolo, .lunghezza = kLunghezzaDigitata,
         .etichetta = "Codice articolo",
         .suggerimento = " Digitare il Codice dell'Articolo da inserire o da visualizzare.   (F4 = Lista) (F5=Esegue programma)",
         .chiave = true},
        {.controllo = "txtDescrizioneArticolo", .campo = "Descrizione articolo", .lunghezza = 30, .etichetta = "Descrizione",
         .suggerimento = " Digitare la descrizione dell'articolo"},
        {.controllo = "txtDescrizioneArticolo2", .campo = "Descrizione articolo 2", .lunghezza = 30, .etichetta = "Descrizione",
         .suggerimento = " Digitare la descrizione dell'articolo (secondo rigo disponibile)", .cornice = "Frame2"},
        {.controllo = "txtCodiceArticoloAlt", .campo = "Codice Articolo Alternativo", .tipo = TipoCampo::Maiuscolo,
         .lunghezza = kLunghezzaDigitata, .etichetta = "Codice articolo",
         .suggerimento = " Codice dell'articolo alternativo (F4 = Lista) (F5 = Esegue programma)", .cornice = "Frame4"},
        {.controllo = "txtDescrizioneArticoloAlt", .lunghezza = 30, .etichetta = "Descrizione", .cornice = "Frame4", .accanto = true},
        {.controllo = "txtDescrizioneArticolo2Alt", .lunghezza = 30, .etichetta = "", .cornice = "Frame4"},
        {.controllo = "txtUnitaMisura", .campo = "Unità di Misura", .lunghezza = 2, .etichetta = "Unità di misura",
         .suggerimento = " Digitare l'Unità di Misura della merce", .cornice = "Frame3"},
        {.controllo = "txtMoltiplicatore", .campo = "Moltiplicatore", .tipo = TipoCampo::Numero, .etichetta = "=",
         .suggerimento = " Digitare il moltiplicatore", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtUnitaMisura2", .campo = "Unità di Misura 2", .lunghezza = 2, .etichetta = "",
         .suggerimento = " Digitare l'Unità di Misura secondaria della merce", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtPesoLordo", .campo = "Peso Lordo", .tipo = TipoCampo::Numero, .etichetta = "Peso lordo",
         .suggerimento = " Digitare il Peso Lordo dell'articolo", .cornice = "Frame3"},
        {.controllo = "txtPesoNetto", .campo = "Peso Netto", .tipo = TipoCampo::Numero, .etichetta = "Peso netto",
         .suggerimento = " Digitare il Peso Netto della merce", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtVolume", .campo = "Volume", .tipo = TipoCampo::Numero, .etichetta = "Volume",
         .suggerimento = " Digitare il volume della merce", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCodiceIva", .campo = "Codice Iva", .lunghezza = 3, .etichetta = "Codice IVA",
         .suggerimento = " Digitare il Codice dell'Iva dell'articolo. (F4 = Lista) (F5=Esegue programma)", .cornice = "Frame3"},
        {.controllo = "txtDescrizioneIva", .campo = "Descrizione Iva", .lunghezza = 20, .etichetta = "", .suggerimento = " ", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtAliquota", .campo = "Aliquota", .tipo = TipoCampo::Numero, .lunghezza = 6, .etichetta = "", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCodiceGruppo", .campo = "Codice Gruppo", .tipo = TipoCampo::Maiuscolo, .lunghezza = 2,
         .etichetta = "Gruppo merc.", .suggerimento = " Gruppo merceologico (F4 = Lista) (F5=Esegue programma)", .cornice = "Frame3"},
        {.controllo = "txtDescrizioneGruppo", .lunghezza = 30, .etichetta = "", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCodiceSottogruppo", .campo = "Codice Sottogruppo", .tipo = TipoCampo::Maiuscolo, .lunghezza = 3,
         .etichetta = "Sottogruppo", .suggerimento = " Sottogruppo merceologico", .cornice = "Frame3"},
        {.controllo = "txtDescrizioneSottogruppo", .lunghezza = 30, .etichetta = "", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCodLinea", .campo = "Codice linea", .tipo = TipoCampo::TestoRifilato, .lunghezza = 13,
         .etichetta = "Linea prodotto", .suggerimento = " Linee prodotto (F4 = Lista) (F5 = Esegue programma)", .cornice = "Frame3"},
        {.controllo = "txtDesLinea", .lunghezza = 30, .etichetta = "", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtScaglioneProvvigioni", .campo = "Scaglione provvigioni", .lunghezza = 1, .etichetta = "Scaglione provvigioni",
         .suggerimento = " Digitare lo scaglione di provvigione (Valori ammessi 0-9,N)", .cornice = "Frame3"},
        {.controllo = "txtCodiceStatistico", .campo = "Codice statistico", .tipo = TipoCampo::Maiuscolo, .lunghezza = 4,
         .etichetta = "Codice statistico", .suggerimento = " Digitare il codice statistico di appartenenza (campo alfanumerico)",
         .cornice = "Frame3", .accanto = true},
        {.controllo = "txtDesScontrino", .campo = "Descrizione scontrino", .lunghezza = 25, .etichetta = "Descriz. scontrino",
         .suggerimento = " Inserire la descrizione da stampare sullo scontrino fiscale", .cornice = "Frame3"},
        {.controllo = "txtReparto", .campo = "Reparto", .tipo = TipoCampo::TestoRifilato, .lunghezza = 2, .etichetta = "Reparto",
         .suggerimento = " Inserire il numero del reparto dell'articolo sul registratore di cassa.", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtClassificazione1", .campo = "Classificazione 1", .lunghezza = 40, .etichetta = "Classificazione 1",
         .suggerimento = " Inserire la prima classificazione dell'articolo.", .cornice = "Frame3"},
        {.controllo = "txtClassificazione2", .campo = "Classificazione 2", .lunghezza = 40, .etichetta = "Classificazione 2",
         .suggerimento = " Inserire la seconda classificazione dell'articolo.", .cornice = "Frame3"},
        {.controllo = "txtContropartita(0)", .campo = "Contropartita costo", .tipo = TipoCampo::TestoRifilato, .lunghezza = 7,
         .etichetta = "Contropartita costo",
         .suggerimento = " Codice della contropartita di costo (Premere F4 per la lista dei codici) (Premere F3 per inserire un nuovo codice)",
         .cornice = "Frame3"},
        {.controllo = "txtDesContropartita(0)", .lunghezza = 30, .etichetta = "", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtContropartita(1)", .campo = "Contropartita ricavo", .tipo = TipoCampo::TestoRifilato, .lunghezza = 7,
         .etichetta = "Contropartita ricavo",
         .suggerimento = " Codice della contropartita di ricavo (Premere F4 per la lista dei codici) (Premere F3 per inserire un nuovo codice)",
         .cornice = "Frame3"},
        {.controllo = "txtDesContropartita(1)", .lunghezza = 30, .etichetta = "", .cornice = "Frame3", .accanto = true},
        {.controllo = "chkInventario", .campo = "Flag su inventario", .tipo = TipoCampo::FlagAssoluto, .etichetta = "Stampa su inventario",
         .suggerimento = " Indica se l'articolo deve essere stampato su inventario", .predefinito = "1", .cornice = "Frame3"},
        {.controllo = "chkSchedeArticoli", .campo = "Flag su schede articoli", .tipo = TipoCampo::FlagAssoluto,
         .etichetta = "Stampa su schede art.", .suggerimento = " Indica se l'articolo deve essere stampato sulle schede articoli",
         .predefinito = "1", .cornice = "Frame3", .accanto = true},
        {.controllo = "chkObsoleto", .campo = "Obsoleto", .tipo = TipoCampo::FlagAssoluto, .etichetta = "Obsoleto",
         .suggerimento = " Indicare se l'articolo è obsoleto (non visualizzato nelle maschere di ricerca)", .cornice = "Frame3", .accanto = true},
        {.controllo = "txtLottoDiRiordino", .campo = "Lotto Riordino", .tipo = TipoCampo::Numero, .etichetta = "Lotto riordino",
         .suggerimento = " Lotto di riordino", .cornice = "Frame3", .crea = quantitaAnagraficaArticoli},
        {.controllo = "txtScortaMinima", .campo = "Scorta Minima", .tipo = TipoCampo::Numero, .etichetta = "Scorta minima",
         .suggerimento = " Digitare la quantita della scorta minima", .cornice = "Frame3", .crea = quantitaAnagraficaArticoli},
        {.controllo = "txtScortaMassima", .campo = "Scorta Massima", .tipo = TipoCampo::Numero, .etichetta = "Scorta massima",
         .suggerimento = " Digitare la quantità della scorta massima", .cornice = "Frame3", .crea = quantitaAnagraficaArticoli, .accanto = true},
        {.controllo = "txtGiorniDiApprovvigionamento", .campo = "Giorni Approvvigionamento", .tipo = TipoCampo::Numero, .lunghezza = 5,
         .etichetta = "Giorni di approvvi.", .suggerimento = " Numero di giorni di approvvigionamento", .cornice = "Frame3"},
        {.controllo = "txtMaxMesiInvenduto", .campo = "Max Mesi Invenduto", .tipo = TipoCampo::Numero, .lunghezza = 2,
         .etichetta = "N. max mesi invend.",
         .suggerimento = " Numero di mesi dopo cui si vuole che l'articolo compaia nella STAMPA INVENDUTO ( 0 o SPACES per non gestire il campo)",
         .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCostoStandard", .campo = "Costo Standard", .tipo = TipoCampo::Numero, .etichetta = "Costo standard",
         .suggerimento = " Importo del costo standard dell'articolo", .cornice = "Frame3", .crea = prezzo},
        {.controllo = "txtRicaricoStandard", .campo = "Ricarico standard", .tipo = TipoCampo::Numero, .lunghezza = 6,
         .etichetta = "% Ricarico standard articolo", .suggerimento = " Indicare la percentuale di ricarico standard per l'articolo.",
         .cornice = "Frame3", .accanto = true},
    };
    QVector<Campo> c = Campi(kCampiArticolo);
    for (int i = 0; i < 4; ++i) {
        // Controls count from 0 and columns from 1: for i = 0 the box is txtCodiceFornitore(0) and
        // its column is Codice Fornitore 1, for i = 3 they are (3) and 4.
        const QString n = QString::number(i + 1), x = QStringLiteral("(%1)").arg(i);
        c << Campo{.controllo = "txtCodiceFornitore" + x, .campo = "Codice Fornitore " + n, .tipo = TipoCampo::TestoRifilato, .lunghezza = 6,
                   .etichetta = "Fornitore " + n, .suggerimento = " Codice del fornitore  (F4 = Lista) (F5=Esegue programma)",
                   .cornice = "Frame8"}
          << Campo{.controllo = "txtRagioneSocialeFornitore" + x, .campo = "Ragione Sociale Fornitore " + n, .lunghezza = 40, .etichetta = "",
                   .cornice = "Frame8"}
          << Campo{.controllo = "txtCodiceArticoloF" + x, .campo = "Codice Articolo Fornitore " + n, .lunghezza = 20, .etichetta = "",
                   .suggerimento = " Codice di riordino", .cornice = "Frame8"}
          << Campo{.controllo = "txtDataUltimoAcquisto" + x, .campo = "Data Ultimo Acquisto " + n, .tipo = TipoCampo::Data,
                   .etichetta = "", .suggerimento = " Data dell'ultimo acquisto", .cornice = "Frame8"}
          << Campo{.controllo = "txtImportoUltimoAcquisto" + x, .campo = "Importo Ultimo Acquisto " + n, .tipo = TipoCampo::Numero,
                   .etichetta = "", .suggerimento = " Importo dell'ultimo acquisto", .cornice = "Frame8", .crea = prezzo};
    }
    c << Campo{.controllo = "txtNote", .campo = "Note", .tipo = TipoCampo::Memo, .lunghezza = 255, .etichetta = "Note",
               .suggerimento = " Digitare le eventuali annotazioni", .cornice = "Frame9"};
    return c;
}

// Finds a child by type and name together, and gives null when either does not match.
template <class T> T *figlio(QWidget *w, const QString &nome) { return w->findChild<T *>(nome); }

// The digits of the widest figure of three decimals the window shows.
constexpr int kCifreDecimali3 = 15;
// The comma and three decimals a whole number read from the record shows.
constexpr int kDecimaliMostrati = 4;
// The room between the price's entry fields, and the price rows the grid
// shows without scrolling.
constexpr int kTraColonnePrezzi = 6;
constexpr int kRighePrezziInVista = 4;
constexpr int kCaratteriDescrizioneListino = 30;

// A null column is formatted as zero, so its box shows a figure and not a blank. The 0.000 at the
// end of the pattern forces one whole digit and three decimals, even for 0 or 0.5.
QString formatta3(const vb::Variant &v) { return vb::Format(v.isNull() ? vb::Variant(0.0) : v, QStringLiteral("###,###,##0.000")); }

} // namespace

// The base class creates the controls from campiArticolo() before this body runs, which is why
// they can be looked up by name here. The members are plain pointers to widgets that their Qt
// parents own. The body then rearranges the frames, adds the buttons and the price frame, connects
// the fields and sets the sizes.
frmAnagraficaArticoli::frmAnagraficaArticoli()
    : FinestraRegistro({.nome = "frmAnagraficaArticoli", .caption = "Anagrafica articoli", .programma = " Anagrafica articoli",
                        .tabella = "Anagrafica Articoli", .campi = campiArticolo(),
                        .ricerca = mfc::Metodo(&clsRicerca::F4Articoli), .voceMenuChiave = "mnuArticoli", .sfondo = true,
                        .testi = {.erroreCancellazione = QString(registries::Testi::kErroreCancellazione) + QLatin1Char('\r')
                                                         + QString(Testi::kErroreCodiceErrore)}})
{
    const auto t = [this](const char *n) { return figlio<QLineEdit>(this, QString::fromLatin1(n)); };
    txtCodiceArticolo = t("txtCodiceArticolo");
    txtDescrizioneArticolo = t("txtDescrizioneArticolo");
    txtCodiceArticoloAlt = t("txtCodiceArticoloAlt");
    txtDescrizioneArticoloAlt = t("txtDescrizioneArticoloAlt");
    txtDescrizioneArticolo2Alt = t("txtDescrizioneArticolo2Alt");
    txtUnitaMisura = t("txtUnitaMisura");
    txtMoltiplicatore = t("txtMoltiplicatore");
    txtUnitaMisura2 = t("txtUnitaMisura2");
    txtCodiceIva = t("txtCodiceIva");
    txtDescrizioneIva = t("txtDescrizioneIva");
    txtAliquota = t("txtAliquota");
    txtCodiceGruppo = t("txtCodiceGruppo");
    txtCodiceSottogruppo = t("txtCodiceSottogruppo");
    txtDescrizioneGruppo = t("txtDescrizioneGruppo");
    txtDescrizioneSottogruppo = t("txtDescrizioneSottogruppo");
    txtCodLinea = t("txtCodLinea");
    txtDesLinea = t("txtDesLinea");
    txtScaglioneProvvigioni = t("txtScaglioneProvvigioni");
    txtReparto = t("txtReparto");
    txtRicaricoStandard = t("txtRicaricoStandard");
    // Index 0 is the cost counterpart and 1 the revenue one, as in the field table;
    // dopoCaricamento relies on this when it assigns the two defaults.
    for (int i = 0; i < 2; ++i) {
        txtContropartita[i] = figlio<QLineEdit>(this, QStringLiteral("txtContropartita(%1)").arg(i));
        txtDesContropartita[i] = figlio<QLineEdit>(this, QStringLiteral("txtDesContropartita(%1)").arg(i));
    }
    for (int i = 0; i < 4; ++i) {
        txtCodiceFornitore[i] = figlio<QLineEdit>(this, QStringLiteral("txtCodiceFornitore(%1)").arg(i));
        txtRagioneSocialeFornitore[i] = figlio<QLineEdit>(this, QStringLiteral("txtRagioneSocialeFornitore(%1)").arg(i));
        txtCodiceArticoloF[i] = figlio<QLineEdit>(this, QStringLiteral("txtCodiceArticoloF(%1)").arg(i));
        txtDataUltimoAcquisto[i] = figlio<QLineEdit>(this, QStringLiteral("txtDataUltimoAcquisto(%1)").arg(i));
        // Looked up as BoxNumerico because the field table makes this control through prezzo().
        txtImportoUltimoAcquisto[i] = figlio<BoxNumerico>(this, QStringLiteral("txtImportoUltimoAcquisto(%1)").arg(i));
    }
    chkInventario = figlio<QCheckBox>(this, QStringLiteral("chkInventario"));
    chkSchedeArticoli = figlio<QCheckBox>(this, QStringLiteral("chkSchedeArticoli"));
    chkObsoleto = figlio<QCheckBox>(this, QStringLiteral("chkObsoleto"));

    // Replaces the layout of the suppliers' frame but keeps its field widgets, so the pointers
    // taken above stay valid.
    intestaCornici();

    // Display-only fields.
    for (QLineEdit *d : {txtDescrizioneArticoloAlt, txtDescrizioneArticolo2Alt, txtDescrizioneIva, txtAliquota, txtDescrizioneGruppo,
                         txtDescrizioneSottogruppo, txtDesLinea, txtDesContropartita[0], txtDesContropartita[1]})
        d->setEnabled(false);
    // The names are columns of the article as well, but they come from the supplier registry
    // through convalidaFornitore and are not typed.
    for (QLineEdit *d : txtRagioneSocialeFornitore)
        d->setEnabled(false);

    // The buttons of Frame6.
    auto *frame6 = new QGroupBox(sfondo());
    frame6->setObjectName(QStringLiteral("Frame6"));
    auto *l6 = new QHBoxLayout(frame6);
    cmdCodiciAgg = new QPushButton(QStringLiteral("C&odici aggiuntivi"), frame6);
    cmdCodiciAgg->setObjectName(QStringLiteral("cmdCodiciAgg"));
    cmdDatiContabili = new QPushButton(QStringLiteral("Dati conta&bili"), frame6);
    cmdDatiContabili->setObjectName(QStringLiteral("cmdDatiContabili"));
    l6->addWidget(cmdCodiciAgg);
    l6->addWidget(cmdDatiContabili);
    l6->addStretch();
    forms::eventi(cmdCodiciAgg).GotFocus = [] { fc::MessaggioStato(QStringLiteral(" Dati codici aggiuntivi dell'articolo.")); };
    forms::eventi(cmdDatiContabili).GotFocus = [] { fc::MessaggioStato(QStringLiteral(" Dati contabili aggiuntivi dell'articolo")); };
    connect(cmdCodiciAgg, &QPushButton::clicked, this, [this] { cmdCodiciAgg_Click(); });
    connect(cmdDatiContabili, &QPushButton::clicked, this, [this] { cmdDatiContabili_Click(); });
    auto *colonna = qobject_cast<QVBoxLayout *>(sfondo()->layout());
    // Goes in before the column's last item, which therefore stays at the bottom. With 5 items
    // Frame6 gets index 4; creaPrezzi then finds 6 and puts Frame7 at index 5, right under Frame6.
    colonna->insertWidget(colonna->count() - 1, frame6);

    creaPrezzi();
    collegaCampi();
    compatta();
    // Leaving cmdNuovo or cmdCancella puts "Pronto" back.
    for (QPushButton *b : {cmdNuovo, cmdCancella})
        forms::eventi(b).LostFocus = [] { fc::MessaggioStato(QStringLiteral("Pronto")); };
    // The status tip serves the mouse resting on the button, the GotFocus message below serves the
    // keyboard.
    cmdNuovo->setStatusTip(QStringLiteral(" Registra i dati digitati e si prepara a riceverne di nuovi "));
    forms::eventi(cmdNuovo).GotFocus = [] { fc::MessaggioStato(QStringLiteral(" Registra i dati digitati e si prepara a riceverne di nuovi ")); };
    forms::eventi(cmdCancella).GotFocus = [] { fc::MessaggioStato(QStringLiteral(" Cancella il record selezionato")); };
    forms::eventi(cmdRipristina).GotFocus = [] { fc::MessaggioStato(QStringLiteral(" Cancella i dati appena digitati riportando i dati")); };
    forms::eventi(cmdStampa).GotFocus = [] { fc::MessaggioStato(QStringLiteral(" Stampa articoli.")); };
}

// The captions of the frames of the alternative article and of the suppliers;
// the suppliers' fields as a table under the heading that names its columns,
// two lines for each supplier: code and name, then the reorder code and the
// last purchase's date and amount.
void frmAnagraficaArticoli::intestaCornici()
{
    if (auto *frame4 = findChild<QGroupBox *>(QStringLiteral("Frame4")))
        frame4->setTitle(QStringLiteral("Articolo alternativo"));
    auto *frame8 = findChild<QGroupBox *>(QStringLiteral("Frame8"));
    if (!frame8 || !frame8->layout())
        return;
    frame8->setTitle(QStringLiteral("Dati fornitori"));
    // A table of its own: its lines never flow into columns apart from the heading.
    delete frame8->layout();
    // A widget takes a new layout once its old one is gone. Deleting a layout does not delete the
    // widgets it arranged: the fields are still children of the frame and are placed again below.
    auto *g = new QGridLayout(frame8);
    // The rows' own labels: the supplier's number stays, the empty ones go.
    for (QLabel *l : frame8->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->text().isEmpty())
            delete l;
    // Each entry gives a heading's text, its row and column, and the number of columns it spans.
    // The headings fill rows 0 and 1 so that they mirror the two lines of a supplier: code and
    // name above, reorder code, date and amount below.
    const struct {
        const char *testo;
        int riga, colonna, colonne;
    } colonne[] = {{"Codice", 0, 1, 1}, {"Ragione sociale", 0, 2, 2}, {"Codice riordino", 1, 1, 1}, {"Data ult. acquisto", 1, 2, 1},
                   {"Importo ult. acquisto", 1, 3, 1}};
    for (int c = 0; c < 5; ++c) {
        auto *l = new QLabel(QString::fromUtf8(colonne[c].testo), frame8);
        l->setObjectName(QStringLiteral("Label17(%1)").arg(c));
        g->addWidget(l, colonne[c].riga, colonne[c].colonna, 1, colonne[c].colonne);
    }
    for (int i = 0; i < 4; ++i) {
        const QString x = QStringLiteral("(%1)").arg(i);
        // Two rows per supplier after the two of headings: supplier 0 takes rows 2 and 3, supplier
        // 3 takes rows 8 and 9.
        const int riga = 2 + 2 * i;
        const auto campo = [&](const char *nome) { return findChild<QWidget *>(QString::fromLatin1(nome) + x); };
        // This label carries the text Fornitore and a number, so the removal of the empty labels
        // above has left it in place.
        g->addWidget(findChild<QLabel *>(QStringLiteral("lblCodiceFornitore") + x), riga, 0);
        g->addWidget(campo("txtCodiceFornitore"), riga, 1);
        g->addWidget(campo("txtRagioneSocialeFornitore"), riga, 2, 1, 2);
        g->addWidget(campo("txtCodiceArticoloF"), riga + 1, 1);
        g->addWidget(campo("txtDataUltimoAcquisto"), riga + 1, 2);
        g->addWidget(campo("txtImportoUltimoAcquisto"), riga + 1, 3);
    }
    // Column 4 holds nothing; it takes the spare width, so the fields stay together on the left.
    g->setColumnStretch(4, 1);
}

// The window whole in the view of a maximised window on a small screen: the
// boxes as wide as what they hold, the notes three lines tall, rows and
// frames close together, so that the frames lie in two columns.
void frmAnagraficaArticoli::compatta()
{
    // The general sizing goes first because the fixed widths below must have the last word on
    // their fields. The 15 characters are those of ###,###,##0.000: nine digits, two separators,
    // the decimal sign and three decimals. For days and months the typing limit grows by four, so
    // a limit of 2 gives room for 6 characters, enough for 12 with its decimal sign and three
    // decimals.
    caselleSuMisura();
    // The figures of three decimals as wide as their format shows them
    // ("###,###,##0.000"); the user's typing stays unlimited.
    for (const char *nome : {"txtMoltiplicatore", "txtPesoLordo", "txtPesoNetto", "txtVolume"})
        if (auto *e = figlio<QLineEdit>(this, QLatin1String(nome)))
            e->setFixedWidth(mfc::LarghezzaCampo(*e, kCifreDecimali3, true));
    // The days and months show the record's figure with its three decimals.
    for (const char *nome : {"txtGiorniDiApprovvigionamento", "txtMaxMesiInvenduto"})
        if (auto *e = figlio<QLineEdit>(this, QLatin1String(nome)))
            e->setFixedWidth(mfc::LarghezzaCampo(*e, forms::MaxLength(*e) + kDecimaliMostrati, true));
    if (auto *nota = figlio<QPlainTextEdit>(this, QStringLiteral("txtNote")))
        mfc::AltaRighe(*nota);
    righeRavvicinate();
}

// ---------------------------------------------------------------- the price frame

void frmAnagraficaArticoli::creaPrezzi()
{
    // This frame is built by hand and not from the field table: its boxes hold one price row being
    // typed, not columns of the article, so they reach the database through the grid.
    auto *frame7 = new QGroupBox(QStringLiteral("Prezzi di listino"), sfondo());
    frame7->setObjectName(QStringLiteral("Frame7"));
    auto *g = new QGridLayout(frame7);
    // The entry fields on two lines, each caption over its field: the list
    // and the currency, then the price, the discounts and the buttons.
    auto *lista = new QGridLayout;
    // This local name hides the prezzo() factory for the rest of the method.
    auto *prezzo = new QGridLayout;
    for (QGridLayout *l : {lista, prezzo}) {
        l->setContentsMargins(QMargins());
        l->setVerticalSpacing(0);
        l->setHorizontalSpacing(kTraColonnePrezzi);
    }
    // The captions of the list and of the currency span two columns, because each stands over a
    // code and its description.
    const struct {
        const char *nome, *testo;
        QGridLayout *linea;
        int colonna, colonne;
    } intestazioni[] = {{"Label19(0)", "Listino", lista, 0, 2}, {"Label19(1)", "Valuta", lista, 2, 2}, {"Label19(2)", "Prezzo", prezzo, 0, 1},
                        {"Label19(3)", "Sconto 1", prezzo, 1, 1}, {"Label19(4)", "Sconto 2", prezzo, 2, 1}};
    for (const auto &i : intestazioni) {
        auto *l = new QLabel(QString::fromUtf8(i.testo), frame7);
        l->setObjectName(QString::fromUtf8(i.nome));
        i.linea->addWidget(l, 0, i.colonna, 1, i.colonne);
    }
    txtNumeroListino = Casella(frame7, "txtNumeroListino", 2);
    txtDescrizioneListino = Casella(frame7, "txtDescrizioneListino", 20);
    txtCodValuta = Casella(frame7, "txtCodValuta", 2);
    txtDesValuta = Casella(frame7, "txtDesValuta", 30);
    txtPrezzoListino = new PrezzoBox(frame7);
    txtPrezzoListino->setObjectName(QStringLiteral("txtPrezzoListino"));
    txtSconto1 = Casella(frame7, "txtSconto1", 6);
    txtSconto2 = Casella(frame7, "txtSconto2", 6);
    cmdIns = new QPushButton(QStringLiteral("Ins"), frame7);
    cmdIns->setObjectName(QStringLiteral("cmdIns"));
    cmdCanc = new QPushButton(QStringLiteral("Canc"), frame7);
    cmdCanc->setObjectName(QStringLiteral("cmdCanc"));
    int col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{txtNumeroListino, txtDescrizioneListino, txtCodValuta, txtDesValuta})
        lista->addWidget(w, 1, col++);
    col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{txtPrezzoListino, txtSconto1, txtSconto2, cmdIns, cmdCanc})
        prezzo->addWidget(w, 1, col++);
    // The stretch goes to the first free column of each line: 4 after the four boxes, 5 after the
    // three boxes and two buttons. The controls so stay packed to the left.
    lista->setColumnStretch(4, 1);
    prezzo->setColumnStretch(5, 1);
    // The boxes as wide as what they hold.
    for (QWidget *w : std::initializer_list<QWidget *>{txtNumeroListino, txtCodValuta, txtDesValuta, txtPrezzoListino, txtSconto1,
                                                       txtSconto2})
        mfc::SuMisura(*w, w == txtSconto1 || w == txtSconto2);
    // The list's description whole, as long as the list stores it.
    txtDescrizioneListino->setFixedWidth(mfc::LarghezzaCampo(*txtDescrizioneListino, kCaratteriDescrizioneListino, false));
    g->addLayout(lista, 0, 0);
    g->addLayout(prezzo, 1, 0);
    // These three follow from the list number: txtNumeroListino_LostFocus fills them from the
    // registries, and the user does not type them.
    for (QLineEdit *d : {txtDescrizioneListino, txtCodValuta, txtDesValuta})
        d->setEnabled(false);
    // Creates grdPrezzi, so it has to come before the lines that size the grid, place it and
    // connect its double click.
    ImpostaGriglia();
    // Four rows in view under the heading; more scroll in the grid.
    grdPrezzi->setMaximumHeight(grdPrezzi->horizontalHeader()->sizeHint().height()
                                + kRighePrezziInVista * grdPrezzi->verticalHeader()->defaultSectionSize() + 2 * grdPrezzi->frameWidth());
    g->addWidget(grdPrezzi, 2, 0);
    auto *colonna = qobject_cast<QVBoxLayout *>(sfondo()->layout());
    colonna->insertWidget(colonna->count() - 1, frame7);

    // Leaving the list number runs the handler passed here, which completes the code and fills the
    // rest of the line.
    ImpostaCampiPrezzo(txtNumeroListino, QStringLiteral(" Digitare il numero del listino - (F4=Lista, F5=Crea nuovo listino)"),
                       QStringLiteral("mnuAnagraficaListini"), [this] { txtNumeroListino_LostFocus(); }, txtPrezzoListino, txtSconto1,
                       txtSconto2);
    // What the user types there waits for Ins, or for the save.
    digitato_.Collega(this, txtPrezzoListino, txtSconto1, txtSconto2);
    connect(cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(cmdCanc, &QPushButton::clicked, this, [this] { cmdCanc_Click(); });
    connect(grdPrezzi, &QTableWidget::cellDoubleClicked, this, [this] { grdPrezzi_DblClick(); });
}

// Other methods count on the order of these seven columns. scriviRigaPrezzo joins its texts in the
// same order, and cells 0, 4, 5 and 6 are read back by index as list, price, first and second
// discount. A column moved here has to be moved there too.
void frmAnagraficaArticoli::ImpostaGriglia()
{
    grdPrezzi = new GrigliaRighe(QStringLiteral("grdPrezzi"),
                                 {{QStringLiteral("CL"), 350, Qt::AlignHCenter},
                                  {QStringLiteral("Descrizione listino"), 2000},
                                  {QStringLiteral("CV"), 350, Qt::AlignHCenter},
                                  {QStringLiteral("Descrizione valuta"), 1700},
                                  {QStringLiteral("Prezzo"), 1700},
                                  {QStringLiteral("Sc. 1"), 800},
                                  {QStringLiteral("Sc. 2"), 800}},
                                 this);
}

void frmAnagraficaArticoli::PulisciGriglia() { grdPrezzi->Pulisci(); }

// With a row number the text goes into that existing row, without one it becomes a new row;
// scriviRigaPrezzo uses both forms.
int frmAnagraficaArticoli::Aggiungi_rigo_griglia(const QString &testo, std::optional<int> riga) { return grdPrezzi->Aggiungi(testo, riga); }

// First half of the price load: reads the rows and shows nothing. An engine error is kept instead
// of being let out, since this runs inside the article's own load and a throw would break that
// off. Localizza_record_prezzi later shows the rows or reports the error.
void frmAnagraficaArticoli::leggiPrezzi(const QString &articolo)
{
    // Both members are emptied before the read, so if it fails the rows and the error of the
    // article before do not remain.
    prezziCaricati_.clear();
    erroreLetturaPrezzi_.reset();
    try {
        prezziCaricati_ = LeggiPrezzi(articolo);
    } catch (const dao::DaoError &e) {
        erroreLetturaPrezzi_ = e;   // told once the load is over
    }
}

// Second half of the price load: puts into the grid the rows leggiPrezzi has kept. A kept error is
// thrown again inside the try, so that it is reported by the same catch as an error raised here.
void frmAnagraficaArticoli::Localizza_record_prezzi()
{
    fc::CursoreAttesa();
    try {
        // The exchange empties the member before the throw, so running the method again does not
        // report the same error twice.
        if (erroreLetturaPrezzi_)
            throw *std::exchange(erroreLetturaPrezzi_, std::nullopt);
        QStringList testi;
        for (const RigaPrezzo &r : std::as_const(prezziCaricati_))
            testi << TestoRigaPrezzo(r);
        grdPrezzi->Mostra(testi);
    } catch (const dao::DaoError &e) {
        // The loaded copy and the grid are emptied together, so the two still agree after a
        // failure.
        prezziCaricati_.clear();
        PulisciGriglia();
        fc::Avviso(QString(Testi::kErroreNonGestitoPunto) + QStringLiteral("\r\rCodice: ") + QString::number(e.Number()) + QLatin1Char(' ')
                       + e.Description(),
                   forms::vbExclamation, Caption());
    }
    // The catch does not leave the method, so the cursor and the locks are released after a
    // failure as well as after a success.
    fc::CursoreNormale();
    modRete::RilasciaBlocchiDB();
}

// A missing list number is the one thing refused here; price and discounts may be left empty. On
// refusal the focus goes back to the number with its text selected, ready to be typed over.
bool frmAnagraficaArticoli::Verifica_campi_obbligatori_prezzi()
{
    if (!txtNumeroListino->text().trimmed().isEmpty())
        return true;
    fc::Avviso(QString(Testi::kCampoObbligatorio), forms::vbExclamation, Caption());
    txtNumeroListino->setFocus(Qt::OtherFocusReason);
    fc::SelezionaTesto(*txtNumeroListino);
    return false;
}

// Empties the line after an insertion, after a removal that leaves no typed price to keep, and
// when the record itself is cleared.
void frmAnagraficaArticoli::Azzera_Campi_Inserimento_Prezzi()
{
    for (QLineEdit *e : {txtNumeroListino, txtDescrizioneListino, txtCodValuta, txtDesValuta, txtSconto1, txtSconto2})
        e->clear();
    txtPrezzoListino->setText(QString());
    // Comes after the boxes are emptied and tells the tracker that the window did it, so the
    // change does not count as a price typed by the user. No list is passed because the line
    // belongs to none.
    digitato_.Riempita();
}

// Completes the number, refuses a list that does not exist, decides what becomes of a price still
// being typed, then fills the line from the registries and from the grid's row for that list.
// grdPrezzi_DblClick calls it directly to load a row.
void frmAnagraficaArticoli::txtNumeroListino_LostFocus()
{
    QString n = txtNumeroListino->text().trimmed();
    // A blank number can be left without a message, and the rest of the line stays as it is; the
    // list becomes mandatory in inserisciPrezzo.
    if (n.isEmpty())
        return;
    // Brings the number to at least two digits, so 7 becomes 07. The registry and the grid are
    // searched with this form, and a row stored under 07 would not be found as 7.
    n = vb::Format(qint64(mfc::ConvertiNumero(n)), QStringLiteral("00"));
    txtNumeroListino->setText(n);
    if (!fc::EsisteListino(n)) {
        fc::Avviso(QString(Testi::kCodiceInesistente), forms::vbExclamation, Caption());
        txtNumeroListino->setFocus(Qt::OtherFocusReason);
        fc::SelezionaTesto(*txtNumeroListino);
        return;
    }
    using Digitato = PrezzoDigitato::AlListino;
    // Three outcomes follow. Tieni keeps the typed price, AltroListino means it was typed for
    // another list and has to be put away first, and otherwise the line is filled afresh from the
    // grid.
    const Digitato digitato = digitato_.Lasciando(n);
    // A price typed for this list stays as typed.
    if (digitato == Digitato::Tieni && digitato_.Listino() == n)
        return;
    // One typed for the list before goes into the grid first, as Ins puts it
    // there (the article's save, or its closing question, then takes it).
    if (digitato == Digitato::AltroListino)
        scriviRigaPrezzo(digitato_.Listino());
    // From here on the description and currency boxes take the new list's data. scriviRigaPrezzo
    // above still reads them for the list before, so these lines cannot move ahead of it.
    fc::CursoreAttesa();
    txtDescrizioneListino->setText(fc::DescrizioneListino(n));
    txtCodValuta->setText(fc::ValutaDelListino(n));
    txtDesValuta->setText(txtCodValuta->text().trimmed().isEmpty() ? QString() : fc::DescrizioneValuta(txtCodValuta->text()));
    if (digitato == Digitato::Tieni) {
        // A price typed before its list was chosen is the list's.
        digitato_.Assegna(n);
    } else {
        // Cleared before the grid is searched, so that a list without a row shows an empty line
        // and not the price of the list before.
        txtPrezzoListino->setText(QString());
        txtSconto1->clear();
        txtSconto2->clear();
        // Data rows count from 1, so a result of 0 means that no row has this list and the boxes
        // stay empty.
        if (const int r = grdPrezzi->TrovaRiga(n)) {
            txtPrezzoListino->setText(grdPrezzi->Cella(r, 4));
            txtSconto1->setText(grdPrezzi->Cella(r, 5));
            txtSconto2->setText(grdPrezzi->Cella(r, 6));
        }
        // Marks the figures as put there by the window for this list; what the user changes
        // afterwards counts as typed.
        digitato_.Riempita(n);
    }
    fc::CursoreNormale();
}

// Gives price, first and second discount, in the order of the grid's last three columns. The typed
// texts are turned into numbers and formatted again, so the grid gets one uniform form. The
// price's format depends on the currency box, which must therefore already hold the list's
// currency.
QStringList frmAnagraficaArticoli::valoriInserimento() const
{
    return {fc::FormattaImportoValuta(mfc::ConvertiNumero(txtPrezzoListino->Text()), txtCodValuta->text(), true),
            fc::FormattaDecimali(mfc::ConvertiNumero(txtSconto1->text())),
            fc::FormattaDecimali(mfc::ConvertiNumero(txtSconto2->text()))};
}

// The common path of the Ins button and of a save that finds a price not yet inserted, so both
// apply the same refusals. False means that a message was shown and the focus is on the list
// number; true means that the row is in the grid and the line is empty.
bool frmAnagraficaArticoli::inserisciPrezzo()
{
    if (!Verifica_campi_obbligatori_prezzi())
        return false;
    // A list the registry does not hold is refused, as the field refuses it.
    const QString n = vb::Format(qint64(mfc::ConvertiNumero(txtNumeroListino->text())), QStringLiteral("00"));
    // Salva_Record can set the number by code and call this method straight away, so the check
    // made on leaving the field may not have run.
    if (!fc::EsisteListino(n)) {
        fc::Avviso(QString(Testi::kCodiceInesistente), forms::vbExclamation, Caption());
        txtNumeroListino->setFocus(Qt::OtherFocusReason);
        fc::SelezionaTesto(*txtNumeroListino);
        return false;
    }
    // The row is written before the line is cleared, because scriviRigaPrezzo reads the boxes that
    // the next call empties.
    scriviRigaPrezzo(n);
    Azzera_Campi_Inserimento_Prezzi();
    return true;
}

// The list number comes as an argument and not from its box: on a change of list the box already
// shows the new number, while the other boxes still hold the data of the old one. The grid keeps
// one row for a list, so an existing row is replaced and a new one is added only when none is
// found.
void frmAnagraficaArticoli::scriviRigaPrezzo(const QString &n)
{
    // The four texts of list and currency and the three of valoriInserimento make the seven cells
    // of a row, separated by tabs, in the column order of ImpostaGriglia.
    const QString testo = (QStringList{n, txtDescrizioneListino->text(), txtCodValuta->text(), txtDesValuta->text()} + valoriInserimento())
                              .join(QLatin1Char('\t'));
    // The list's row is the one typed now: saved as shown, a figure left as
    // the load showed it as stored (RigheDaTesti).
    if (const int r = grdPrezzi->TrovaRiga(n))
        Aggiungi_rigo_griglia(testo, r);
    else
        Aggiungi_rigo_griglia(testo);
    modificato_ = true;   // the grid is part of what the save writes
    // The figures are in the grid now, so they no longer wait to be inserted; otherwise the save
    // would find them pending and insert them once more.
    digitato_.Riempita(n);
}

// When the insertion is refused inserisciPrezzo has already placed the focus. After a success it
// returns to the list number, so that several prices can be typed in a row.
void frmAnagraficaArticoli::cmdIns_Click()
{
    if (!inserisciPrezzo())
        return;
    txtNumeroListino->setFocus(Qt::OtherFocusReason);
    fc::SelezionaTesto(*txtNumeroListino);
}

// Takes the selected rows out of the grid alone; the stored rows change when the article is saved.
// The codes removed are collected so that a price being typed for one of them can be dropped too.
void frmAnagraficaArticoli::cmdCanc_Click()
{
    const QVector<int> righe = grdPrezzi->RigheSelezionate();
    if (righe.isEmpty())
        return;
    QStringList rimossi;
    // Goes from the last selected row to the first, because a removal shifts the rows below it.
    // With rows 2 and 5 selected, removing 2 first would turn row 5 into row 4 and the second
    // removal would hit the wrong one.
    for (int i = int(righe.size()) - 1; i >= 0; --i) {
        // A row without a list code holds no price, so it is skipped and does not mark the article
        // as modified.
        if (grdPrezzi->Cella(righe[i], 0).isEmpty())
            continue;
        rimossi << grdPrezzi->Cella(righe[i], 0);
        grdPrezzi->Rimuovi(righe[i]);
        modificato_ = true;
    }
    // Selects the row that moved up into the first removed place, or the last one when there is
    // none. Of 5 rows with 4 and 5 removed 3 are left, and the smaller of 4 and 3 selects row 3.
    grdPrezzi->SelezionaRiga(qMin(righe.first(), grdPrezzi->RigheDati()));
    // A price typed for a list the removal left stays in the line, for Ins.
    if (!digitato_.InSospeso() || rimossi.contains(digitato_.Listino()))
        Azzera_Campi_Inserimento_Prezzi();
    txtNumeroListino->setFocus(Qt::OtherFocusReason);
}

// Brings a row of the grid into the entry line for editing. A row without a code answers with a
// beep and sends the focus to the list number.
void frmAnagraficaArticoli::grdPrezzi_DblClick()
{
    const QString n = grdPrezzi->Cella(grdPrezzi->RigaCorrente(), 0);
    if (n.isEmpty()) {
        forms::Beep();
        txtNumeroListino->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Setting the number and calling the leave handler takes the same path as typing the code, so
    // a price still pending for another list is put into the grid before this row's figures
    // replace it.
    txtNumeroListino->setText(n);
    txtNumeroListino_LostFocus();
    txtPrezzoListino->setFocus(Qt::OtherFocusReason);
}

// Turns the grid back into price rows and writes them under the article's key. The loaded rows go
// along because the grid holds formatted text, which may show fewer digits than are stored.
// scriviRecord calls this, so the writing happens while the article itself is being saved.
void frmAnagraficaArticoli::Salva_record_prezzi()
{
    QStringList testi;
    for (int r = 1; r <= grdPrezzi->RigheDati(); ++r)
        testi << grdPrezzi->TestoRiga(r);
    const QVector<RigaPrezzo> righe = RigheDaTesti(testi, prezziCaricati_);
    // The result is kept apart from prezziCaricati_ until the whole save has succeeded, so a
    // failed write does not alter the copy used for comparison. The article's description, group
    // and sub-group are passed because the price rows carry them too.
    prezziScritti_ = ScriviPrezzi(ChiaveDigitata()[0].toString(), righe, txtDescrizioneArticolo->text(),
                                  txtCodiceGruppo->text().trimmed().toUpper(), txtCodiceSottogruppo->text().trimmed().toUpper());
}

// ---------------------------------------------------------------- the fields

void frmAnagraficaArticoli::collegaCampi()
{
    // The key: Enter goes to the description; leaving turns a scanned or
    // additional code into its article.
    forms::Eventi &chiave = forms::eventi(txtCodiceArticolo);
    // Keeps the handler already installed on the field, which the new one calls for the keys it
    // does not treat; a plain assignment would lose it.
    const auto tastoChiave = chiave.KeyDown;
    chiave.KeyDown = [this, tastoChiave](int &k, int shift) {
        if (k == forms::vbKeyReturn) {
            // Setting the key to zero marks it as consumed, so Enter gets no further treatment
            // after the focus has moved.
            k = 0;
            txtDescrizioneArticolo->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (tastoChiave)
            tastoChiave(k, shift);
    };
    // Here too the earlier handler is kept, and it runs first, so the conversion below works on
    // the text as that handler leaves it.
    const auto esciChiave = chiave.LostFocus;
    chiave.LostFocus = [this, esciChiave] {
        if (esciChiave)
            esciChiave();
        // While a search is running the focus has left for the search and the code is not
        // finished. A disabled box means that the key is not being typed at all. In both cases the
        // text must not be converted.
        if (mfc::RicercaInCorso || !txtCodiceArticolo->isEnabled())
            return;
        const QString c = CodiceDaDigitato(txtCodiceArticolo->text());
        if (c != txtCodiceArticolo->text())
            txtCodiceArticolo->setText(c);
    };

    // Finds a field's label and, when a new name is given, renames it; from then on the old name
    // no longer finds it. Gives null when the label does not exist.
    const auto etichetta = [this](const char *nome, const char *nuovo) {
        auto *l = figlio<QLabel>(this, QString::fromLatin1(nome));
        if (l && nuovo)
            l->setObjectName(QString::fromLatin1(nuovo));
        return l;
    };
    // Gathers what a code field needs into one description: its label, the search, the menu entry,
    // the hint, whether it is numeric and the check that belongs to it. The hint is copied from
    // the field's status tip at the moment of the call.
    const auto codice = [](QLineEdit *campo, QLabel *lbl, mfc::MetodoRicerca ricerca, const char *voce, bool numerico,
                           std::function<void()> convalida) {
        mfc::CampoCodice c;
        c.campo = campo;
        c.etichetta = lbl;
        c.ricerca = std::move(ricerca);
        c.voceMenu = QString::fromLatin1(voce);
        c.suggerimento = campo->statusTip();
        c.numerico = numerico;
        c.convalida = std::move(convalida);
        mfc::ImpostaCampoCodice(c);
    };
    // Has to run before the codice calls below, since each of them copies the status tip set here.
    for (const Campo &c : Campi().Campi())
        if (QWidget *w = Campi().Controllo(c))
            w->setStatusTip(c.suggerimento);

    codice(txtCodiceArticoloAlt, etichetta("lblCodiceArticoloAlt", "lblCodArtAlternativo"), mfc::Metodo(&clsRicerca::F4Articoli),
           "mnuArticoli", false, [this] { convalidaAlternativo(); });
    codice(txtCodiceIva, etichetta("lblCodiceIva", "lblCodIva"), mfc::Metodo(&clsRicerca::F4CodIva), "mnuCodiciIva", true,
           [this] { convalidaIva(); });
    // The group list answers "GG SSS": the group, and the sub-group when there is one.
    const auto gruppi = [this](bool perSottogruppo) {
        // One search serves two fields. Started from the group, it returns the group and leaves
        // the sub-group in sottogruppoDaLista_, where convalidaGruppo picks it up. Started from
        // the sub-group, it writes the group into its box at once and returns the sub-group.
        return [this, perSottogruppo](clsRicerca &s, const QString &testo, const QString &db) {
            const QString r = s.F4Gruppi(testo, db, QString());
            // A blank answer means that nothing was chosen. It is returned before either box or
            // the parked sub-group is touched.
            if (r.trimmed().isEmpty())
                return r;
            // The group takes the first two characters, the sub-group three characters from
            // position 3. The answer AB 123 gives AB and 123, while a bare AB gives an empty
            // sub-group.
            const QString gruppo = r.left(2).trimmed(), sotto = r.mid(3, 3).trimmed();
            if (!perSottogruppo) {
                sottogruppoDaLista_ = sotto;
                return gruppo;
            }
            txtCodiceGruppo->setText(gruppo);
            // The focus is not in the group box, so its own check would not run; this call brings
            // the group's description up to date.
            convalidaGruppo();
            return sotto;
        };
    };
    codice(txtCodiceGruppo, etichetta("lblCodiceGruppo", "lblGruppoMerc"), gruppi(false), "mnuGruppiMerceologici", false,
           [this] { convalidaGruppo(); });
    codice(txtCodiceSottogruppo, nullptr, gruppi(true), "mnuGruppiMerceologici", false, [this] { convalidaSottogruppo(); });
    codice(txtCodLinea, etichetta("lblCodLinea", "lblLineaProdotto"), mfc::Metodo(&clsRicerca::F4Linee), "mnuLineeProdotto", false,
           [this] { convalidaLinea(); });
    for (int i = 0; i < 2; ++i) {
        // The last argument is empty because these two fields are not checked through CampoCodice
        // but by the Validate handler set below, which can hold the focus in the field.
        codice(txtContropartita[i], etichetta(QStringLiteral("lblContropartita(%1)").arg(i).toLatin1().constData(), nullptr),
               mfc::Metodo(&clsRicerca::F4Contropartite), "mnuContropartite", false, {});
        forms::Eventi &ev = forms::eventi(txtContropartita[i]);
        // Checked before the focus leaves; F3, which the hint names, opens the registry as F5 does.
        ev.Validate = [this, i](bool &cancel) { cancel = !convalidaContropartita(i); };
        // Copied after codice has set up the field, so that the key handling installed there goes
        // on working for the other keys.
        const auto tasto = ev.KeyDown;
        ev.KeyDown = [tasto](int &k, int shift) {
            // F3 counts only without Shift, Ctrl or Alt; combined with one of them it goes to the
            // earlier handler like the rest.
            if (k == forms::vbKeyF3 && shift == 0) {
                mfc::EseguiVoceMenu(QStringLiteral("mnuContropartite"));
                return;
            }
            if (tasto)
                tasto(k, shift);
        };
    }
    // The index is captured by value because the check runs long after this loop has ended.
    for (int i = 0; i < 4; ++i)
        codice(txtCodiceFornitore[i], etichetta(QStringLiteral("lblCodiceFornitore(%1)").arg(i).toLatin1().constData(), nullptr),
               [](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, QStringLiteral("F")); }, "mnuFornitori", true, [this, i] { convalidaFornitore(i); });

    // Multiplier and second unit.
    forms::Eventi &molt = forms::eventi(txtMoltiplicatore);
    // Entering the multiplier switches the second unit off, since whether there is one depends on
    // the figure about to be typed. txtMoltiplicatore_LostFocus decides again on the way out.
    molt.GotFocus = [this] {
        fc::MessaggioStato(txtMoltiplicatore->statusTip());
        mfc::GotFocus_Decimali3(*txtMoltiplicatore);
        txtUnitaMisura2->setEnabled(false);
        mfc::ImpostaColoreSfondo(*txtUnitaMisura2, mfc::ColoreDisabilitato());
    };
    molt.KeyPress = [this](int &k) { mfc::KeyPress_Decimali3(*txtMoltiplicatore, k); };
    molt.KeyDown = [this](int &k, int) { mfc::KeyDown_Decimali3(*txtMoltiplicatore, k); };
    molt.LostFocus = [this] { txtMoltiplicatore_LostFocus(); };
    for (const char *n : {"txtPesoLordo", "txtPesoNetto", "txtVolume"}) {
        QLineEdit *e = figlio<QLineEdit>(this, QString::fromLatin1(n));
        forms::Eventi &ev = forms::eventi(e);
        ev.KeyPress = [e](int &k) { mfc::KeyPress_Decimali3(*e, k); };
        ev.KeyDown = [e](int &k, int) { mfc::KeyDown_Decimali3(*e, k); };
        ev.LostFocus = [e] { mfc::LostFocus_Decimali3(*e); };
    }
    forms::eventi(txtScaglioneProvvigioni).KeyPress = [](int &k) { FiltroScaglione(k); };
    forms::eventi(txtReparto).LostFocus = [this] {
        // Assigning LostFocus replaces the handler the field had, so the usual leaving step is
        // called by hand. The department is then brought to two digits, 3 becoming 03, while an
        // empty box stays empty and does not turn into 00.
        mfc::LostFocus_Campo(*txtReparto);
        if (!txtReparto->text().isEmpty())
            txtReparto->setText(vb::Format(qint64(mfc::ConvertiNumero(txtReparto->text())), QStringLiteral("00")));
    };
    QLineEdit *statistico = figlio<QLineEdit>(this, QStringLiteral("txtCodiceStatistico"));
    forms::eventi(statistico).LostFocus = [statistico] {
        mfc::LostFocus_Campo(*statistico);
        statistico->setText(statistico->text().toUpper());
    };
    for (const char *n : {"txtGiorniDiApprovvigionamento", "txtMaxMesiInvenduto"}) {
        QLineEdit *e = figlio<QLineEdit>(this, QString::fromLatin1(n));
        forms::eventi(e).KeyPress = [e](int &k) { mfc::KeyPress_Numeri(*e, k); };
    }
    txtRicaricoStandard->setAlignment(Qt::AlignRight);
    ImpostaCampoPercentuale(txtRicaricoStandard, txtRicaricoStandard->statusTip());
}

// The multiplier decides whether the second unit exists. At zero its box is emptied and disabled;
// with another figure it is enabled and takes the focus, because Verifica_campi_obbligatori will
// then demand it. The figure is put into its three-decimal form before it is tested.
void frmAnagraficaArticoli::txtMoltiplicatore_LostFocus()
{
    mfc::LostFocus_Decimali3(*txtMoltiplicatore);
    if (mfc::ConvertiNumero(txtMoltiplicatore->text()) == 0) {
        txtUnitaMisura2->clear();
        txtUnitaMisura2->setEnabled(false);
        mfc::ImpostaColoreSfondo(*txtUnitaMisura2, mfc::ColoreDisabilitato());
    } else {
        txtUnitaMisura2->setEnabled(true);
        mfc::ImpostaColoreSfondo(*txtUnitaMisura2, mfc::ColoreAbilitato());
        txtUnitaMisura2->setFocus(Qt::OtherFocusReason);
    }
}

// Shows the message and sends the user back to the field with its text selected; an empty title
// means the window's caption. It returns false so that a check can end with !avvisa ||
// rifiuta(...): without a warning wanted the expression is true and this method is not called.
bool frmAnagraficaArticoli::rifiuta(QLineEdit *campo, const QString &testo, const QString &titolo)
{
    fc::CursoreNormale();
    fc::Avviso(testo, forms::vbExclamation, titolo.isEmpty() ? Caption() : titolo);
    // Enabled first, because a disabled control cannot take the focus.
    campo->setEnabled(true);
    campo->setFocus(Qt::OtherFocusReason);
    fc::SelezionaTesto(*campo);
    return false;
}

// An empty code is accepted here and clears the description and the rate; that the code is
// mandatory is checked in Verifica_campi_obbligatori. With avvisa false an unknown code passes
// silently, and the description and rate stay as they are, which after a load means as the article
// has them stored.
bool frmAnagraficaArticoli::convalidaIva(bool avvisa)
{
    QString c = txtCodiceIva->text().trimmed();
    if (c.isEmpty()) {
        txtDescrizioneIva->clear();
        txtAliquota->clear();
        return true;
    }
    // Brings the code to three digits, the form of the registry's key: 22 becomes 022.
    c = vb::Format(qint64(mfc::ConvertiNumero(c)), QStringLiteral("000"));
    if (c != txtCodiceIva->text())
        txtCodiceIva->setText(c);
    fc::RecordLetto r(QStringLiteral("Codici Iva"), {c});
    if (!r.trovato())
        return !avvisa || rifiuta(txtCodiceIva, QString(Testi::kIvaInesistente));
    txtDescrizioneIva->setText(r.testo(QStringLiteral("Descrizione Iva")));
    txtAliquota->setText(r.testo(QStringLiteral("Aliquota")));
    return true;
}

// Checks the group and keeps the sub-group in step with it. Besides the typed code it handles the
// sub-group that a search from this field has left behind, which can be written only once the
// group is known to exist.
bool frmAnagraficaArticoli::convalidaGruppo(bool avvisa)
{
    const QString g = txtCodiceGruppo->text().trimmed().toUpper();
    if (g != txtCodiceGruppo->text())
        txtCodiceGruppo->setText(g);
    // Taken and emptied in one step before the first return, so a sub-group chosen from the list
    // serves this check alone and cannot turn up in a later one.
    const std::optional<QString> sotto = std::exchange(sottogruppoDaLista_, std::nullopt);
    // A sub-group has no meaning without its group, so emptying the group empties the sub-group
    // and both descriptions.
    if (g.isEmpty()) {
        for (QLineEdit *e : {txtDescrizioneGruppo, txtCodiceSottogruppo, txtDescrizioneSottogruppo})
            e->clear();
        return true;
    }
    // Groups and sub-groups share one table keyed by both codes. The row of the group itself has a
    // single space as its second key, while convalidaSottogruppo looks in the same place with the
    // sub-group's code.
    fc::RecordLetto r(QStringLiteral("Gruppi Merceologici"), {g, QStringLiteral(" ")});
    if (!r.trovato()) {
        txtDescrizioneGruppo->clear();
        return !avvisa || rifiuta(txtCodiceGruppo, QString(Testi::kCodiceNonInArchivio));
    }
    txtDescrizioneGruppo->setText(r.testo(QStringLiteral("Descrizione")));
    if (sotto) {
        txtCodiceSottogruppo->setText(*sotto);
        if (sotto->isEmpty())
            txtDescrizioneSottogruppo->clear();
        else
            convalidaSottogruppo();
        // The sub-group's check may have moved the focus by refusing its code; after a choice from
        // the list the focus ends on the group in either case.
        txtCodiceGruppo->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// The key is made of the group's box and this code, so the group has to be checked and put into
// upper case first. dopoCaricamento and Salva_Record call the two checks in that order.
bool frmAnagraficaArticoli::convalidaSottogruppo(bool avvisa)
{
    const QString s = txtCodiceSottogruppo->text().trimmed().toUpper();
    if (s != txtCodiceSottogruppo->text())
        txtCodiceSottogruppo->setText(s);
    if (s.isEmpty()) {
        txtDescrizioneSottogruppo->clear();
        return true;
    }
    fc::RecordLetto r(QStringLiteral("Gruppi Merceologici"), {txtCodiceGruppo->text().trimmed(), s});
    if (!r.trovato()) {
        txtDescrizioneSottogruppo->clear();
        return !avvisa || rifiuta(txtCodiceSottogruppo, QString(Testi::kCodiceNonInArchivio));
    }
    txtDescrizioneSottogruppo->setText(r.testo(QStringLiteral("Descrizione")));
    return true;
}

// The line code is trimmed but its case is left as typed, unlike the group codes. An unknown code
// clears the description, even when no warning is wanted.
bool frmAnagraficaArticoli::convalidaLinea(bool avvisa)
{
    const QString l = txtCodLinea->text().trimmed();
    if (l.isEmpty()) {
        txtDesLinea->clear();
        return true;
    }
    fc::RecordLetto r(QStringLiteral("Linee prodotti"), {l});
    if (!r.trovato()) {
        txtDesLinea->clear();
        return !avvisa || rifiuta(txtCodLinea, QString(Testi::kLineaNonInArchivio));
    }
    txtDesLinea->setText(r.testo(QStringLiteral("Descrizione linea")));
    return true;
}

// Unlike the other checks this one does not move the focus on a refusal: called from Validate, its
// false becomes cancel and the focus stays where it is. A caller outside that event has to place
// the focus itself.
bool frmAnagraficaArticoli::convalidaContropartita(int i, bool avvisa)
{
    // During a search the focus leaves the field with the code still incomplete, so the check lets
    // it go without a message.
    if (mfc::RicercaInCorso)
        return true;
    const QString c = txtContropartita[i]->text().trimmed();
    if (c.isEmpty()) {
        txtDesContropartita[i]->clear();
        return true;
    }
    fc::RecordLetto r(QStringLiteral("Contropartite"), {c});
    if (!r.trovato()) {
        txtDesContropartita[i]->clear();
        if (avvisa)
            fc::Avviso(QString(Testi::kContropartitaNonInArchivio), forms::vbExclamation, Caption());
        return !avvisa;
    }
    txtDesContropartita[i]->setText(r.testo(QStringLiteral("Descrizione sottoconto")));
    return true;
}

// An unknown code does not clear the supplier's name already shown, whether or not a warning is
// given. The refusal has a title of its own in place of the window's caption.
bool frmAnagraficaArticoli::convalidaFornitore(int i, bool avvisa)
{
    QString c = txtCodiceFornitore[i]->text().trimmed();
    // Brings the code to six digits, so 12 becomes 000012. An empty box is left out, because
    // formatting it would give a code of zeros and the branch for a missing supplier would not be
    // reached.
    if (!c.isEmpty())
        c = vb::Format(qint64(mfc::ConvertiNumero(c)), QStringLiteral("000000"));
    if (c != txtCodiceFornitore[i]->text())
        txtCodiceFornitore[i]->setText(c);
    if (c.isEmpty()) {
        // The supplier's own code of the article stays.
        txtRagioneSocialeFornitore[i]->clear();
        txtDataUltimoAcquisto[i]->setText(QString());
        txtImportoUltimoAcquisto[i]->setText(QString());
        return true;
    }
    fc::RecordLetto r(QStringLiteral("Anagrafica Fornitori"), {c});
    if (!r.trovato())
        return !avvisa || rifiuta(txtCodiceFornitore[i], QString(Testi::kCodiceNonInArchivioEsclamativo), QString(Testi::kTitoloFornitore));
    txtRagioneSocialeFornitore[i]->setText(r.testo(QStringLiteral("Ragione Sociale")));
    return true;
}

// Has no result and gives no warning: an alternative that cannot be found is simply taken out of
// the boxes. This also happens on a load, where dopoCaricamento resets the modified mark
// afterwards, so the removal by itself does not make the article count as changed.
void frmAnagraficaArticoli::convalidaAlternativo()
{
    const QString c = CodiceDaDigitato(txtCodiceArticoloAlt->text());
    if (c != txtCodiceArticoloAlt->text())
        txtCodiceArticoloAlt->setText(c);
    // The code's characters are checked before the lookup, so a code that is not admissible is not
    // searched for but cleared below like a missing article.
    if (!c.isEmpty() && CodiceAmmesso(c)) {
        fc::RecordLetto r(QStringLiteral("Anagrafica Articoli"), {c});
        if (r.trovato()) {
            txtDescrizioneArticoloAlt->setText(r.testo(QStringLiteral("Descrizione articolo")));
            txtDescrizioneArticolo2Alt->setText(r.testo(QStringLiteral("Descrizione articolo 2")));
            return;
        }
    }
    // An article that does not exist is removed without a word.
    if (!txtCodiceArticoloAlt->text().isEmpty())
        txtCodiceArticoloAlt->clear();
    txtDescrizioneArticoloAlt->clear();
    txtDescrizioneArticolo2Alt->clear();
}

// ---------------------------------------------------------------- the record

void frmAnagraficaArticoli::Form_Load()
{
    FinestraRegistro::Form_Load();
    // Makes the button visible; whether it can be pressed is decided in modalitaChiave.
    cmdStampa->setVisible(true);
    Carica_parametri_predefiniti();
    PulisciGriglia();
}

void frmAnagraficaArticoli::modalitaChiave()
{
    FinestraRegistro::modalitaChiave();
    // The listing, when its window is at hand.
    cmdStampa->setEnabled(forms::FinestraDisponibile(QStringLiteral("frmStampaArticoli")));
}

// Keeps the company's defaults in members, from which dopoCaricamento fills a new article. Without
// the company record, or when reading it fails, the members stay as they are and the window opens
// all the same.
void frmAnagraficaArticoli::Carica_parametri_predefiniti()
{
    try {
        fc::RecordLetto r(QStringLiteral("Tabella Azienda"));
        if (!r.trovato())
            return;
        umPredefinita_ = r.testo(QStringLiteral("Unità di Misura prop"));
        // Keeps the first character alone, and a blank becomes an empty text. scriviRecord stores
        // an empty bracket as 0.
        scaglionePredefinito_ = r.testo(QStringLiteral("Scaglione provvigioni prop")).left(1).trimmed();
        ivaPredefinita_ = r.testo(QStringLiteral("Codice Iva Standard")).trimmed();
        costoPredefinito_ = r.testo(QStringLiteral("Contropartita costo"));
        ricavoPredefinito_ = r.testo(QStringLiteral("Contropartita ricavo"));
    } catch (const dao::DaoError &) {
        // a company table that cannot be read gives no defaults
    }
}

// Refuses a key with characters that article codes do not admit. The box is enabled before it gets
// the focus, since it may be disabled at this point.
bool frmAnagraficaArticoli::verificaChiave()
{
    if (CodiceAmmesso(txtCodiceArticolo->text()))
        return true;
    fc::Avviso(QString(Testi::kCaratteriNonValidi), forms::vbExclamation, Caption());
    txtCodiceArticolo->setEnabled(true);
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
    fc::SelezionaTesto(*txtCodiceArticolo);
    return false;
}

// Sets the flag that makes dopoCaricamento fill in the company's defaults and skip the load of the
// prices; leggiRecord and svuotaStatoRecord take it back.
void frmAnagraficaArticoli::nuovoRecord() { nuovo_ = true; }

// The prices and the accounting data belong to the article shown: every
// load and clearing starts without them.
void frmAnagraficaArticoli::svuotaStatoRecord()
{
    nuovo_ = false;
    // scriviRecord writes these texts with the article, so values left over from the article
    // before would be stored in the next one.
    for (QString *s : {&DCDataUltimoAcq, &DCUltimoCostoAcq, &DCPenultimoCostoAcq, &DCTotFiscQtaCar, &DCTotFiscValCar, &DCQtaCarUltimoMese,
                       &DCValCarUltimoMese})
        s->clear();
    PulisciGriglia();
    Azzera_Campi_Inserimento_Prezzi();
    prezziCaricati_.clear();
    erroreLetturaPrezzi_.reset();
}

// Reads the columns that need a format of their own, with null shown as zero, and those of the
// accounting data, which have no box in this window and are kept as text. The prices are read here
// too but shown later, by Localizza_record_prezzi.
void frmAnagraficaArticoli::leggiRecord(dao::Recordset &rs)
{
    nuovo_ = false;
    const auto v = [&rs](const char *campo) { return rs(QString::fromUtf8(campo)).Value(); };
    // The fields are of two kinds without a common way to set their text, so the control's type is
    // tried for each; a name without a control is passed over.
    const auto testo = [this](const char *nome, const QString &t) {
        if (QWidget *w = Campi().Controllo(QString::fromLatin1(nome))) {
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(t);
            else if (auto *b = qobject_cast<BoxNumerico *>(w))
                b->setText(t);
        }
    };
    const auto prezzoTesto = [](const vb::Variant &x) { return fc::FormattaImportoValuta(x.isNull() ? vb::Variant(0.0) : x, std::nullopt, true); };
    const auto quantitaTesto = [](const vb::Variant &x) { return fc::FormattaQuantita(x.isNull() ? vb::Variant(0.0) : x); };
    testo("txtMoltiplicatore", formatta3(v("Moltiplicatore")));
    testo("txtPesoLordo", formatta3(v("Peso Lordo")));
    testo("txtPesoNetto", formatta3(v("Peso Netto")));
    testo("txtVolume", formatta3(v("Volume")));
    testo("txtCostoStandard", prezzoTesto(v("Costo Standard")));
    testo("txtLottoDiRiordino", quantitaTesto(v("Lotto Riordino")));
    testo("txtScortaMinima", quantitaTesto(v("Scorta Minima")));
    testo("txtScortaMassima", quantitaTesto(v("Scorta Massima")));
    testo("txtRicaricoStandard", fc::FormattaDecimali(v("Ricarico standard").isNull() ? vb::Variant(0.0) : v("Ricarico standard")));
    for (int i = 0; i < 4; ++i)
        txtImportoUltimoAcquisto[i]->setText(prezzoTesto(rs(QStringLiteral("Importo Ultimo Acquisto %1").arg(i + 1)).Value()));
    const vb::Variant data = v("Data ultimo acquisto");
    // Kept as day, month and year text, the form scriviRecord turns back into a date; an empty
    // text stands for a null column.
    DCDataUltimoAcq = data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    DCUltimoCostoAcq = prezzoTesto(v("Ultimo costo acquisto"));
    DCPenultimoCostoAcq = prezzoTesto(v("Penultimo costo acquisto"));
    DCTotFiscQtaCar = quantitaTesto(v("Tot fiscale qta car"));
    DCTotFiscValCar = fc::FormattaImportoValuta(v("Tot fiscale val car").isNull() ? vb::Variant(0.0) : v("Tot fiscale val car"));
    DCQtaCarUltimoMese = quantitaTesto(v("Qta car ultimo mese"));
    DCValCarUltimoMese = fc::FormattaImportoValuta(v("Val car ultimo mese").isNull() ? vb::Variant(0.0) : v("Val car ultimo mese"));
    // In the load's transaction: the prices shown are those of the article shown.
    leggiPrezzi(ChiaveDigitata()[0].toString());
}

// The counterpart of leggiRecord: writes the notes trimmed, the commission bracket with its
// fallback, the accounting data kept as text and, at the end, the price rows.
void frmAnagraficaArticoli::scriviRecord(dao::Recordset &rs)
{
    rs(QStringLiteral("Note")) = figlio<QWidget>(this, QStringLiteral("txtNote"))->property("plainText").toString().trimmed();
    const QString scaglione = txtScaglioneProvvigioni->text().trimmed();
    rs(QStringLiteral("Scaglione provvigioni")) = scaglione.isEmpty() ? QStringLiteral("0") : scaglione;
    const QString data = DCDataUltimoAcq.trimmed();
    // An empty text and a date mask with nothing filled in both mean no date, and the column is
    // set to null; other texts are converted to a date.
    rs(QStringLiteral("Data ultimo acquisto")) = data.isEmpty() || data == QLatin1String("__/__/____")
                                                     ? vb::Variant::null()
                                                     : vb::Variant(mfc::DataDaTesto(data, 3));
    fc::ScriviNumero(rs(QStringLiteral("Ultimo costo acquisto")), DCUltimoCostoAcq);
    fc::ScriviNumero(rs(QStringLiteral("Penultimo costo acquisto")), DCPenultimoCostoAcq);
    fc::ScriviNumero(rs(QStringLiteral("Tot fiscale qta car")), DCTotFiscQtaCar);
    fc::ScriviNumero(rs(QStringLiteral("Tot fiscale val car")), DCTotFiscValCar);
    fc::ScriviNumero(rs(QStringLiteral("Qta car ultimo mese")), DCQtaCarUltimoMese);
    fc::ScriviNumero(rs(QStringLiteral("Val car ultimo mese")), DCValCarUltimoMese);
    // The price rows go with the article, in its transaction.
    Salva_record_prezzi();
}

// Gives the save two functions. The first reads the stored price rows again and says whether they
// differ from those loaded; the second returns the rows the first has read, flattened to five
// values each: list, description, price and the two discounts. The second has nothing to return
// until the first has run.
registries::RecordRegistro::Insieme frmAnagraficaArticoli::insiemeDaSalvare()
{
    // Price rows written meanwhile by another window or station are not
    // overwritten without asking.
    const QString codice = ChiaveDigitata()[0].toString();
    // Shared between the two functions, which are called after this method has returned; a local
    // vector would be gone by then.
    auto ora = std::make_shared<QVector<RigaPrezzo>>();
    return {[this, codice, ora] {
                *ora = LeggiPrezzi(codice);
                // The comparison is with the rows as loaded and not with the grid, so the user's
                // own changes are not taken for those of another window.
                return *ora != prezziCaricati_;
            },
            [ora] {
                QVector<vb::Variant> c;
                for (const RigaPrezzo &r : std::as_const(*ora))
                    c << r.listino << r.descrizioneListino << r.prezzo << r.sconto1 << r.sconto2;
                return c;
            }};
}

// Completes what the record alone does not give: for a new article the company's defaults, for a
// stored one the descriptions behind its codes and the price grid. The checks run with avvisa
// false, so opening an article with an outdated code raises no message; the same code is refused
// at the save.
void frmAnagraficaArticoli::dopoCaricamento()
{
    if (nuovo_) {
        // The company's defaults; each one that changes a field marks the article modified.
        // The window writes them while the code is left, so it marks the
        // change itself: no key of the user made it.
        const auto predefinito = [this](QLineEdit *e, const QString &v) {
            if (e->text() != v) {
                e->setText(v);
                modificato_ = true;
            }
        };
        predefinito(txtUnitaMisura, umPredefinita_);
        predefinito(txtScaglioneProvvigioni, scaglionePredefinito_);
        predefinito(txtCodiceIva, ivaPredefinita_);
        predefinito(txtContropartita[0], costoPredefinito_);
        predefinito(txtContropartita[1], ricavoPredefinito_);
        // Run after the defaults are written, to complete their codes and fetch the descriptions
        // shown beside them.
        convalidaIva(false);
        convalidaContropartita(0, false);
        convalidaContropartita(1, false);
    } else {
        convalidaIva(false);
        convalidaGruppo(false);
        convalidaSottogruppo(false);
        convalidaAlternativo();
        convalidaLinea(false);
        convalidaContropartita(0, false);
        convalidaContropartita(1, false);
        // Suppliers without a code are left out, because convalidaFornitore would clear the date
        // and the amount of the last purchase just read from the record.
        for (int i = 0; i < 4; ++i)
            if (!txtCodiceFornitore[i]->text().trimmed().isEmpty())
                convalidaFornitore(i, false);
        Localizza_record_prezzi();
        // Comes after the checks, which may rewrite a box, for example 22 as 022. That is not a
        // change made by the user and must not bring up the question about saving.
        modificato_ = false;
    }
    // The same rule as in txtMoltiplicatore_LostFocus: the second unit can be typed only with a
    // multiplier other than zero.
    txtUnitaMisura2->setEnabled(mfc::ConvertiNumero(txtMoltiplicatore->text()) != 0);
    grdPrezzi->setEnabled(true);
}

// Goes through the mandatory fields in order and stops at the first one missing, so the user gets
// one message at a time. It looks only at whether a field is filled; whether a code exists is
// checked in Salva_Record.
bool frmAnagraficaArticoli::Verifica_campi_obbligatori()
{
    struct Controllo {
        bool manca;
        const char *messaggio;
        QWidget *campo;
    };
    // The second unit is mandatory only when a multiplier ties it to the first; with a multiplier
    // of 0 it may stay empty.
    const bool moltiplicatore = mfc::ConvertiNumero(txtMoltiplicatore->text()) != 0;
    const Controllo controlli[] = {
        {txtCodiceArticolo->text().trimmed().isEmpty(), Testi::kCodiceObbligatorio, txtCodiceArticolo},
        {txtDescrizioneArticolo->text().trimmed().isEmpty(), Testi::kDescrizioneObbligatoria, txtDescrizioneArticolo},
        {txtUnitaMisura->text().trimmed().isEmpty(), Testi::kUnitaObbligatoria, txtUnitaMisura},
        {moltiplicatore && txtUnitaMisura2->text().trimmed().isEmpty(), Testi::kUnita2Obbligatoria, txtUnitaMisura2},
        {txtCodiceIva->text().trimmed().isEmpty(), Testi::kIvaObbligatoria, txtCodiceIva},
    };
    for (const Controllo &c : controlli) {
        if (!c.manca)
            continue;
        fc::Avviso(QString::fromUtf8(c.messaggio), forms::vbExclamation, Caption());
        // Moving into the multiplier disables this box, and a disabled box could not take the
        // focus below.
        if (c.campo == txtUnitaMisura2)
            txtUnitaMisura2->setEnabled(true);
        // The field that is missing may be disabled, in which case the message is shown and the
        // focus stays where it is.
        if (c.campo->isEnabled())
            c.campo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Saves in three steps: a price still being typed goes into the grid, the codes are checked once
// more with warnings, then article and price rows are written together. A refusal in the first two
// steps returns false before the write begins. The mandatory fields are not looked at here, so a
// caller has to run Verifica_campi_obbligatori first.
bool frmAnagraficaArticoli::Salva_Record()
{
    // A price typed and not inserted goes with the article, as Ins would
    // insert it, under the list it was typed for; one Ins refuses stops the
    // save, the user told.
    if (digitato_.InSospeso()) {
        if (!digitato_.Listino().isEmpty())
            txtNumeroListino->setText(digitato_.Listino());
        if (!inserisciPrezzo())
            return false;
    }
    // The checks' reads, the price rows and the stored record looked at
    // before writing: one read (the write's transaction ends it).
    dao::ReadTogether lettura(fc::Contesto().DbAzienda);
    // The codes are checked again: a wrong one left in a field is not stored.
    if (!convalidaIva() || !convalidaGruppo() || !convalidaSottogruppo() || !convalidaLinea())
        return false;
    for (int i = 0; i < 2; ++i)
        if (!convalidaContropartita(i)) {
            // The check leaves the focus alone, as it is written for Validate, so the field to
            // correct is shown from here.
            txtContropartita[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    for (int i = 0; i < 4; ++i)
        if (!convalidaFornitore(i))
            return false;
    const registries::Chiave chiave = ChiaveDigitata();
    const QString codice = chiave[0].toString();
    try {
        if (!servizio_->Salva(
                chiave, hWnd(),
                [this](dao::Recordset &rs) {
                    // The table's fields go first and scriviRecord second, so that for a column
                    // both of them write, such as the notes, the value of scriviRecord remains.
                    campi_.Scrivi(rs);
                    scriviRecord(rs);
                },
                insiemeDaSalvare()))
            return false;
        // The rows just written become the ones to compare with. Without this step the next save
        // would take this window's own rows for a change made elsewhere and ask about it.
        prezziCaricati_ = prezziScritti_;
        modificato_ = false;
        modRete::RilasciaBlocchiDB();
        return true;
    } catch (const dao::DaoError &e) {
        fc::CursoreNormale();
        fc::Avviso(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice) + QString::number(e.Number()) + QLatin1Char(' ') + e.Description(),
                   forms::vbExclamation, Caption());
        // The locks are released after a failure too. modificato_ is left as it was, so what has
        // been typed still counts as unsaved.
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

// An empty article is not a blank one: both print flags start ticked, matching the default of 1 in
// the field table, and the obsolete flag starts clear.
void frmAnagraficaArticoli::Azzera_Campi()
{
    FinestraRegistro::Azzera_Campi();
    chkInventario->setChecked(true);
    chkSchedeArticoli->setChecked(true);
    chkObsoleto->setChecked(false);
    for (QLineEdit *d : txtDataUltimoAcquisto)
        d->setText(QString());
}

// The price rows are removed before the article they belong to. If deleting the article then fails
// with an engine error, the transaction around both steps brings the rows back. The empty result
// means that there was no impediment.
registries::Impedimento frmAnagraficaArticoli::cancellaRecord(const registries::Chiave &chiave)
{
    // The price rows go with the article, in the delete's transaction; an
    // article movements name is not deleted.
    CancellaPrezzi(chiave[0].toString());
    servizio_->Cancella(chiave);
    return {};
}

// ---------------------------------------------------------------- the other buttons

void frmAnagraficaArticoli::cmdDatiContabili_Click()
{
    // The global tells the dialog which window has called it. It is set before the dialog is
    // created and taken back once ShowModal has returned, so it does not keep pointing to this
    // window afterwards.
    VariabiliGlobali::FormChiamanteDatiContabili = this;
    // Set before the dialog opens and not according to its outcome, so the article counts as
    // modified even when the dialog is closed without a change.
    modificato_ = true;
    fc::CursoreAttesa();
    auto *d = new frmDatiContabili;
    fc::CursoreNormale();
    d->ShowModal();
    VariabiliGlobali::FormChiamanteDatiContabili = nullptr;
}

// The additional codes refer to the article's key, so an article with unsaved changes has to be
// stored first. Answering no, or a save that is refused, leaves the window as it was and does not
// open the other one.
void frmAnagraficaArticoli::cmdCodiciAgg_Click()
{
    if (Modificato()) {
        if (fc::Avviso(QString(Testi::kSalvaPerCodiciAgg) + QLatin1Char('\r') + QString(Testi::kEseguoSalvataggio),
                       forms::vbQuestion | forms::vbYesNo, Caption())
            != forms::vbYes)
            return;
        // Salva_Record does not check the mandatory fields, so that check goes first; the second
        // call is skipped when the first one fails.
        if (!Verifica_campi_obbligatori() || !Salva_Record())
            return;
    }
    fc::CursoreAttesa();
    auto *f = new frmCodiciAggiuntivi;
    fc::CursoreNormale();
    f->ApriSuArticolo(ChiaveDigitata()[0].toString());
}

// Opens the listing window by name, so this code does not depend on its class. Its availability is
// tested again at the click, and the pointer is tested as well before the window is shown.
void frmAnagraficaArticoli::cmdStampa_Click()
{
    if (!forms::FinestraDisponibile(QStringLiteral("frmStampaArticoli")))
        return;
    fc::CursoreAttesa();
    forms::Form *f = forms::CreaFinestra(QStringLiteral("frmStampaArticoli"));
    fc::CursoreNormale();
    if (f)
        f->ShowModal();
}
