/*
 * Builds one selection window for four article reports and hands its choices to the report
 * functions. The constructor creates a frame for each report, and ImpostaModo shows the one whose
 * name matches and keeps that name in modo_, which later decides what the print button does.
 * cmdStampa_Click checks the article limits, then fills a SceltaScorte for StampaScorte or passes
 * on to Stampa_Listini. The mode comes from the global SelezioneStampa, read at construction and
 * again at each load, so it must be set before the window opens. Progress and outcome appear in
 * the status texts.
 */
#include "frmSelezioniStampaArticoli.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "StampaSelezioni.h"
#include "VariabiliGlobali.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace articles;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// A free function, because the base class constructor needs these texts before any member of this
// window exists.
TestiFiltri TestiSelezioni()
{
    TestiFiltri t;
    t.cornice = "Selezioni";
    t.collegamenti = false;
    t.etichettaFornitore = "lblForni";
    t.ok = "cmdStampa";
    t.testoOk = "&Stampa";
    t.articoloSilenzioso = true;
    return t;
}

// The parent must already have a layout, as the boxes made by Cornice do, since layout() is used
// without a test. The object name is read as UTF-8 because one of them, optDisponibilità, has an
// accented letter.
template <class T> T *Scelta(QWidget *genitore, const char *nome, const char *testo)
{
    auto *o = new T(QString::fromUtf8(testo), genitore);
    o->setObjectName(QString::fromUtf8(nome));
    genitore->layout()->addWidget(o);
    return o;
}

// A QVBoxLayout built on a widget installs itself there, which is what lets Scelta add buttons to
// the new box at once. The box itself is not added to its parent's layout: each caller has to do
// that.
QGroupBox *Cornice(QWidget *genitore, const char *nome, const char *testo = "Tipo di stampa")
{
    auto *g = new QGroupBox(QString::fromUtf8(testo), genitore);
    g->setObjectName(QString::fromLatin1(nome));
    new QVBoxLayout(g);
    return g;
}

} // namespace

frmSelezioniStampaArticoli::frmSelezioniStampaArticoli()
    : FinestraListini(QStringLiteral("frmSelezioniStampaArticoli"), QStringLiteral("Stampa"), TestiSelezioni(), "cmdEsci")
{
    // The base window's filter labels take this window's names; a label that is not found is
    // skipped.
    for (auto [vecchio, nuovo] : {std::pair{"lblDaCodiceArticolo", "Label1"}, {"lblACodiceArticolo", "Label2"}, {"lblCodiceGruppo", "Label12"},
                                  {"lblCodiceSottogruppo", "Label13"}})
        if (QLabel *l = fraFiltri->findChild<QLabel *>(QString::fromLatin1(vecchio)))
            l->setObjectName(QString::fromLatin1(nuovo));
    fraFiltri->setObjectName(QStringLiteral("Frame1"));
    auto *modi = new QWidget(this);
    auto *h = new QVBoxLayout(modi);
    h->setContentsMargins(0, 0, 0, 0);

    frameScorta = Cornice(modi, "frameScorta");
    optSottoScorta = Scelta<QRadioButton>(frameScorta, "optSottoScorta", "Sotto la scorta minima");
    optSopraScorta = Scelta<QRadioButton>(frameScorta, "optSopraScorta", "Sopra la scorta massima");
    // A box of its own, because radio buttons exclude each other only among children of the same
    // parent. Under or over the limit and the kind of check are thus two independent choices.
    QGroupBox *frame3 = Cornice(frameScorta, "Frame3", "Tipo di controllo");
    frameScorta->layout()->addWidget(frame3);
    optEsistenza = Scelta<QRadioButton>(frame3, "optEsistenza", "Esistenza");
    optDisponibilita = Scelta<QRadioButton>(frame3, "optDisponibilità", "Disponibilità");
    optEntrambi = Scelta<QRadioButton>(frame3, "optEntrambi", "Entrambi");
    optSottoScorta->setChecked(true);
    optEsistenza->setChecked(true);

    frameInvenduto = Cornice(modi, "frameInvenduto");
    optInvenduto = Scelta<QRadioButton>(frameInvenduto, "optInvenduto", "Invenduto > mesi specificati");
    optInvendutoDa = Scelta<QRadioButton>(frameInvenduto, "optInvendutoDa", "Invenduto dalla data");
    txtDataInvenduto = Casella(frameInvenduto, "txtDataInvenduto", 10, false);
    // With an input mask text() drops the blanks, so an untouched field gives "//" and not an
    // empty string. That is why the date is tested by parsing it and not with isEmpty().
    txtDataInvenduto->setInputMask(QStringLiteral("99/99/9999;_"));
    frameInvenduto->layout()->addWidget(txtDataInvenduto);
    optInvenduto->setChecked(true);
    // Opens the date field only for "Invenduto dalla data" and colours it to match. It hangs on
    // clicked, which setChecked does not emit, so code that changes the choice must bring the
    // field into line itself.
    const auto data = [this] {
        const bool da = optInvendutoDa->isChecked();
        txtDataInvenduto->setEnabled(da);
        mfc::ImpostaColoreSfondo(*txtDataInvenduto, da ? mfc::ColoreAbilitato() : mfc::ColoreDisabilitato());
    };
    connect(optInvenduto, &QRadioButton::clicked, this, data);
    connect(optInvendutoDa, &QRadioButton::clicked, this, data);
    forms::Eventi &ed = forms::eventi(txtDataInvenduto);
    ed.GotFocus = [this] { mfc::GotFocus_Campo(*txtDataInvenduto); };
    ed.LostFocus = [this] { mfc::LostFocus_Data(*txtDataInvenduto); };
    // Asks for the date as soon as the print button gets the focus. A half-typed or impossible
    // date, such as 31/02/2024, does not parse and sends the user back. The field is enabled first
    // because a disabled widget cannot take the focus.
    forms::eventi(cmdOk).GotFocus = [this] {
        if (modo_ == QLatin1String("Invenduto") && optInvendutoDa->isChecked() && !QDate::fromString(txtDataInvenduto->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            fc::Avviso(QStringLiteral("CAMPO OBBLIGATORIO!"), forms::vbExclamation, QStringLiteral("STAMPA - Invenduto dalla data"));
            txtDataInvenduto->setEnabled(true);
            txtDataInvenduto->setFocus(Qt::OtherFocusReason);
        }
    };

    frameOrdinatoImpegnato = Cornice(modi, "frameOrdinatoImpegnato");
    chkArticoliOrdImp0 = Scelta<QCheckBox>(frameOrdinatoImpegnato, "chkArticoliOrdImp0", "Stampa articoli con ord./imp. 0");
    optSintetica = Scelta<QRadioButton>(frameOrdinatoImpegnato, "optSintetica", "Sintetica");
    optCompleta = Scelta<QRadioButton>(frameOrdinatoImpegnato, "optCompleta", "Completa");
    optSintetica->setChecked(true);
    // Both buttons are disabled after the choice is made, so the user sees the layout but cannot
    // change it.
    optSintetica->setEnabled(false);
    optCompleta->setEnabled(false);

    frameListino = Cornice(modi, "frameListino", "Selezione listini");
    QGroupBox *frame2 = Cornice(frameListino, "Frame2");
    frameListino->layout()->addWidget(frame2);
    optListiniSintetica = Scelta<QRadioButton>(frame2, "optListiniSintetica", "Sintetica");
    optListiniCompleta = Scelta<QRadioButton>(frame2, "optListiniCompleta", "Completa");
    // Again a separate box, so that the sort order does not cancel the layout chosen in Frame2.
    QGroupBox *ordine = Cornice(frameListino, "frame", "Tipo di ordinamento");
    frameListino->layout()->addWidget(ordine);
    optLisPerCodice = Scelta<QRadioButton>(ordine, "optLisPerCodice", "Per codice");
    optLisPerListino = Scelta<QRadioButton>(ordine, "optLisPerListino", "Per listino");
    optPerGruppo = Scelta<QRadioButton>(ordine, "optPerGruppo", "Per gruppi merc.");
    optListiniSintetica->setChecked(true);
    optLisPerCodice->setChecked(true);
    auto *listini = new QWidget(frameListino);
    auto *gl = new QGridLayout(listini);
    gl->setContentsMargins(0, 0, 0, 0);
    // The description field comes back through the last argument, so these two calls must stay
    // ahead of the addWidget calls that use it.
    txtDaListino = CampoConDescrizione(listini, "txtDaListino", 2, "txtDaDesListino", &txtDaDesListino);
    txtAListino = CampoConDescrizione(listini, "txtAListino", 2, "txtADesListino", &txtADesListino);
    gl->addWidget(Etichetta(listini, "Label3", "Da listino"), 0, 0);
    gl->addWidget(txtDaListino, 0, 1);
    gl->addWidget(txtDaDesListino, 0, 2);
    gl->addWidget(Etichetta(listini, "Label4", "A listino"), 1, 0);
    gl->addWidget(txtAListino, 1, 1);
    gl->addWidget(txtADesListino, 1, 2);
    frameListino->layout()->addWidget(listini);
    optLisStampaSconti = Scelta<QCheckBox>(frameListino, "optLisStampaSconti", "Stampa sconti");
    chkSoloPrezzi = Scelta<QCheckBox>(frameListino, "chkSoloPrezzi", "Solo prezzi scontati");
    chkIncludiObsoleti = Scelta<QCheckBox>(frameListino, "chkIncludiObsoleti", "Includi obsoleti");
    chkPrezziSecondaUM = Scelta<QCheckBox>(frameListino, "chkPrezziSecondaUM", "Stampa prezzi riferiti alla 2^ unità misura (distrib. di bevande)");
    forms::eventi(chkPrezziSecondaUM).GotFocus = [] {
        fc::MessaggioStato(QStringLiteral(" Indica se si vogliono stampare i prezzi riferiti alla seconda unità di misura dell'anagrafica articoli."));
    };
    // Discounted prices go with the complete layout. Ticking the box selects Completa and closes
    // Sintetica; clearing it opens Sintetica again but leaves Completa selected.
    connect(chkSoloPrezzi, &QCheckBox::clicked, this, [this](bool si) {
        optListiniSintetica->setEnabled(!si);
        if (si)
            optListiniCompleta->setChecked(true);
    });
    ImpostaListino(txtDaListino, txtDaDesListino, nullptr, QStringLiteral(" Digitare il Numero del LISTINO di partenza da stampare - [F4] = Lista"));
    ImpostaListino(txtAListino, txtADesListino, nullptr, QStringLiteral(" Digitare il Numero del LISTINO finale da stampare - [F4] = Lista"));

    // All four frames share one column. A hidden widget takes no room in a Qt layout, so
    // ImpostaModo can switch reports by visibility alone.
    for (QGroupBox *f : {frameScorta, frameInvenduto, frameOrdinatoImpegnato, frameListino})
        h->addWidget(f);
    // The cast relies on the base window having built a QVBoxLayout. Index 2 leaves its first two
    // items above the frames.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, modi);
    OrdineTab({});
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    ImpostaModo(VariabiliGlobali::SelezioneStampa);
}

// Reading the global again lets a window that was built earlier show the report chosen since then.
void frmSelezioniStampaArticoli::Form_Load()
{
    FinestraListini::Form_Load();
    ImpostaModo(VariabiliGlobali::SelezioneStampa);
}

// The name must match the table exactly, case included. Any other string hides all four frames and
// leaves the caption as it was.
void frmSelezioniStampaArticoli::ImpostaModo(const QString &modo)
{
    modo_ = modo;
    struct Modo {
        const char *nome, *caption;
        QGroupBox *cornice;
    };
    const Modo modi[] = {{"SottoSopraScorta", "Stampa sotto/sopra scorta", frameScorta},
                         {"Invenduto", "Stampa invenduto", frameInvenduto},
                         {"OrdinatoImpegnato", "Stampa ordinato/impegnato", frameOrdinatoImpegnato},
                         {"Listini", "Stampa listini", frameListino}};
    // Only the mode's frame, in the place of the first.
    for (const Modo &m : modi) {
        const bool questo = modo == QLatin1String(m.nome);
        m.cornice->setVisible(questo);
        if (questo)
            setCaption(QString::fromUtf8(m.caption));
    }
    frameOrdinatoImpegnato->setEnabled(true);
}

// Nothing is printed when LimitiInOrdine refuses the filters. The price lists leave early because
// they use a selection type of their own.
void frmSelezioniStampaArticoli::cmdStampa_Click()
{
    const FiltriArticoli f = Filtri(false);
    if (!LimitiInOrdine(f))
        return;
    if (modo_ == QLatin1String("Listini")) {
        Stampa_Listini();
        return;
    }
    SceltaScorte s;
    s.filtri = f;
    if (modo_ == QLatin1String("Invenduto")) {
        s.modo = optInvendutoDa->isChecked() ? InvendutoDallaData : Invenduto;
        s.dallaData = QDate::fromString(txtDataInvenduto->text(), QStringLiteral("dd/MM/yyyy"));
        // The date is tested again here, because the check on the button's focus only warns and
        // moves the focus: it does not stop a click.
        if (s.modo == InvendutoDallaData && !s.dallaData.isValid()) {
            fc::Avviso(QStringLiteral("CAMPO OBBLIGATORIO!"), forms::vbExclamation, QStringLiteral("STAMPA - Invenduto dalla data"));
            txtDataInvenduto->setEnabled(true);
            txtDataInvenduto->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (modo_ == QLatin1String("SottoSopraScorta")) {
        s.modo = optSopraScorta->isChecked() ? SopraScorta : SottoScorta;
        // Entrambi is tested first, then Disponibilità; Esistenza is what remains, so a value is
        // set even with no button checked.
        s.controllo = optEntrambi->isChecked() ? ControlloEntrambi : optDisponibilita->isChecked() ? ControlloDisponibilita : ControlloEsistenza;
    } else {
        s.modo = OrdinatoImpegnato;
        s.ancheZero = chkArticoliOrdImp0->isChecked();
    }
    const EsitoReport e = StampaScorte(s, Caption(), [this](const QString &c) { Stato(QStringLiteral("Codice elaborato ") + c); });
    // Any outcome other than Stampato empties the panel, so no stale "in corso" message stays
    // behind.
    stbPannello->setText(e == EsitoReport::Stampato ? QStringLiteral("Stampa in corso...") : QString());
}

// The filters are read afresh, but the order of the article limits is checked only in
// cmdStampa_Click, so a direct call goes without that check.
void frmSelezioniStampaArticoli::Stampa_Listini()
{
    SceltaListini s;
    s.filtri = Filtri(false);
    s.soloScontati = chkSoloPrezzi->isChecked();
    // Repeats the rule of the check box for the case where it was ticked from code: clicked does
    // not fire then and Sintetica may still be selected, yet the complete layout is used.
    s.completa = optListiniCompleta->isChecked() || s.soloScontati;
    s.ordine = optPerGruppo->isChecked() ? PerGruppo : optLisPerListino->isChecked() ? PerListino : PerCodice;
    s.daListino = txtDaListino->text();
    s.aListino = txtAListino->text();
    s.sconti = optLisStampaSconti->isChecked();
    s.obsoleti = chkIncludiObsoleti->isChecked();
    s.secondaUnita = chkPrezziSecondaUM->isChecked();
    const EsitoReport e = StampaListini(s, [this](const QString &c) { Stato(QStringLiteral("Codice elaborato ") + c); });
    stbPannello->setText(e == EsitoReport::Stampato ? QStringLiteral("Stampa in corso...") : QString());
}
