/*
 * Provides the common window of the turnover charts: it builds the controls, fills the list of
 * years, shows monthly totals in the chart and prints it. The figures come from Elabora, started
 * by its button, and the text and size of the printed page from Pagina. Monthly results reach the
 * chart through MostraMesi, which sets the scale, the points and the title before one redraw. Both
 * button handlers turn the errors they catch into a message and restore the normal cursor.
 */
#include "FinestraFatturato.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "GraficoFatturato.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Campi.h"
#include "Shell.h"
#include "clsTiplex.h"
#include "daoerror.h"
#include "modRete.h"
#include "prompter.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// The hint a control writes into the main status bar when it is entered.
void suggerimento(QWidget *w, const QString &testo)
{
    // The text is captured by copy, since the handler runs long after the argument is gone.
    forms::eventi(w).GotFocus = [testo] { FunzioniComuni::MessaggioStato(testo); };
}

} // namespace

FinestraFatturato::FinestraFatturato(const QString &nome, const QString &titolo, const QString &voce,
                                     const QString &programma, const QString &nomeGrafico, int punti,
                                     const QString &assePunti)
    : Form(nome), voce_(voce), programma_(programma)
{
    setCaption(titolo);
    // The form sees the keys before the focused control does, which Form_KeyDown relies on for
    // scrolling.
    KeyPreview = true;
    pnlControlli = new QFrame(this);
    pnlControlli->setObjectName(u"pnlControlli"_s);
    cmdElabora = shell::pulsante(pnlControlli, "cmdElabora", u"&Elabora"_s, [this] { cmdElabora_Click(); });
    cmdStampaGrafico = shell::pulsante(pnlControlli, "cmdStampaGrafico", u"&Stampa grafico"_s,
                                       [this] { cmdStampaGrafico_Click(); });
    cmdEsci = shell::pulsante(pnlControlli, "cmdEsci", u"Es&ci"_s, [this] { cmdEsci_Click(); });
    auto *pulsanti = new QHBoxLayout(pnlControlli);
    pulsanti->addWidget(cmdElabora);
    pulsanti->addWidget(cmdStampaGrafico);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdEsci);
    suggerimento(cmdElabora, u" Premere per Elaborare i dati e Creare il Grafico"_s);

    vsSfondo = new QScrollArea(this);
    vsSfondo->setObjectName(u"vsSfondo"_s);
    // Lets the content grow with the window; scroll bars appear only once it is smaller than the
    // content's minimum, set mainly by the chart.
    vsSfondo->setWidgetResizable(true);
    auto *sfondo = new QWidget;
    vsSfondo->setWidget(sfondo);

    fraChiave = salesruns::cornice(sfondo, "fraChiave", QString());
    chkSoloImponibile = new QCheckBox(u"Fatturato iva inclusa"_s, fraChiave);
    chkSoloImponibile->setObjectName(u"chkSoloImponibile"_s);
    forms::eventi(chkSoloImponibile).Click = [this] { chkSoloImponibile_Click(); };
    chkIndicaValori = new QCheckBox(u"Indica valori fatturato"_s, fraChiave);
    chkIndicaValori->setObjectName(u"chkIndicaValori"_s);
    cmbAnno = new QComboBox(fraChiave);
    cmbAnno->setObjectName(u"cmbAnno"_s);
    suggerimento(cmbAnno, u" Scegliere l'Anno da analizzare"_s);
    campiChiave_ = new QFormLayout;
    campiChiave_->addRow(shell::etichetta(fraChiave, "lblAnno", u"Anno"_s), cmbAnno);
    auto *chiave = new QHBoxLayout(fraChiave);
    chiave->addLayout(campiChiave_);
    auto *opzioni = new QVBoxLayout;
    opzioni->addWidget(chkSoloImponibile);
    opzioni->addWidget(chkIndicaValori);
    chiave->addLayout(opzioni);
    chiave->addStretch();

    QGroupBox *cornice = salesruns::cornice(sfondo, "Frame1", QString());
    grafico = new GraficoFatturato(cornice, nomeGrafico, punti, assePunti);
    grafico->setMinimumSize(560, 360);
    suggerimento(grafico, u" "_s);
    auto *lg = new QVBoxLayout(cornice);
    lg->addWidget(grafico);

    auto *contenuto = new QVBoxLayout(sfondo);
    contenuto->addWidget(fraChiave);
    // The stretch factor gives the spare height to the chart and leaves the key frame at its
    // natural size.
    contenuto->addWidget(cornice, 1);
    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(pnlControlli);
    tutto->addWidget(vsSfondo, 1);
}

void FinestraFatturato::Form_Load()
{
    mfc::PosizionaSfondo(*this);
    FunzioniComuni::PosizionaForm(*this);
    // From the first year of the program to the current one, which is chosen.
    const int oggi = QDate::currentDate().year();
    for (int anno = 1998; anno <= oggi; ++anno)
        cmbAnno->addItem(QString::number(anno));
    // Selects the last entry. With a system clock before 1998 the list is empty, the index becomes
    // -1 and Anno() returns 0.
    cmbAnno->setCurrentIndex(cmbAnno->count() - 1);
}

void FinestraFatturato::Form_Activate()
{
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(programma_);
}

// Undoes what the window left in the main one: the menu tick, the status text and the active
// program name. The parameter is ignored, so closing is never refused from here.
void FinestraFatturato::Form_Unload(bool &)
{
    salesruns::TogliSpuntaVoce(voce_);
    FunzioniComuni::MessaggioStato(u" Pronto"_s);
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(u" "_s);
    modRete::RilasciaBlocchiDB();
}

void FinestraFatturato::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    mfc::DimensionaSfondo(*this, true);
    pnlControlli->update();
}

void FinestraFatturato::Form_KeyDown(int &, int) { mfc::GestisciScollForm(*this); }

// 0 stands for no year chosen.
int FinestraFatturato::Anno() const { return cmbAnno->currentIndex() < 0 ? 0 : cmbAnno->currentText().toInt(); }

// The caption tells what the current state means: checked is turnover without VAT, unchecked with
// it.
void FinestraFatturato::chkSoloImponibile_Click()
{
    chkSoloImponibile->setText(chkSoloImponibile->isChecked() ? u"Fatturato iva esclusa"_s : u"Fatturato iva inclusa"_s);
}

// Redraws as its last step, so points and maximum set beforehand appear together with the title.
void FinestraFatturato::TitoloGrafico()
{
    grafico->setTitolo(u"Fatturato in "_s + FunzioniComuni::Contesto().DescrizioneValutaConto);
    grafico->Ridisegna();
}

// Sets the twelve months to zero with their plain names; the title and the maximum stay as they
// were.
void FinestraFatturato::MesiVuoti()
{
    for (int mese = 1; mese <= 12; ++mese)
        grafico->ImpostaPunto(mese, 0, Fatturato::NomeMese(mese));
    grafico->Ridisegna();
}

// With `interi` the drawn values are rounded down, so 1234.56 is drawn as 1234 and -10.50 as -11.
// The label still shows the full amount.
void FinestraFatturato::MostraMesi(const Fatturato::FatturatoMensile &f, bool interi)
{
    auto disegnato = [interi](vb::Currency v) { return interi ? std::floor(v.toDouble()) : v.toDouble(); };
    // Rounded in the same way as the points, to keep both on one scale.
    grafico->setMassimo(disegnato(f.massimo));
    for (int mese = 1; mese <= 12; ++mese) {
        // Months count from 1 and the array from 0: March, month 3, is mesi[2].
        const vb::Currency totale = f.mesi[mese - 1];
        QString etichetta = Fatturato::NomeMese(mese);
        if (chkIndicaValori->isChecked())
            etichetta += u"  "_s + FunzioniComuni::FormattaImportoValuta(totale);
        grafico->ImpostaPunto(mese, disegnato(totale), etichetta);
    }
    TitoloGrafico();
}

// A database error is reported by its number. The cursor goes back to normal before the message
// box opens, and the locks are released after a success and after such an error alike.
void FinestraFatturato::cmdElabora_Click()
{
    FunzioniComuni::CursoreAttesa();
    try {
        Elabora();
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical, Caption());
    }
    FunzioniComuni::CursoreNormale();
    modRete::RilasciaBlocchiDB();
}

// The picture is drawn before a destination is asked for, so a failure in drawing happens with no
// print job begun. The page is then laid out from top to bottom: title, line of text, bar, chart.
void FinestraFatturato::cmdStampaGrafico_Click()
{
    const PaginaGrafico pagina = Pagina();
    clsTiplex stampante;
    // Drops the unfinished job first, whatever the error. A cancellation by the user ends there
    // without a message.
    auto errore = [&](int numero) {
        stampante.KillDoc();
        FunzioniComuni::CursoreNormale();
        if (numero == printing::errAnnullatoDallUtente)
            return;
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(numero), forms::vbCritical,
                      Caption() + u" - Errore!"_s);
    };
    try {
        // The chart goes onto the page as a picture drawn for the print.
        const QImage immagine = grafico->Immagine(pagina.immagine);
        // Leaves before the wait cursor is set and the job is started, so there is nothing to
        // undo.
        if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return;
        if (pagina.verificaPagina)
            FunzioniComuni::TestAreaStampa(stampante, 20.96, 29.66);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampante);
        stampante.setFontSize(28);
        stampante.setFontBold(true);
        stampante.setCurrentX(10);
        stampante.setCurrentY(5);
        stampante.DrawText(pagina.titolo);
        stampante.setFontSize(pagina.puntiRiga);
        // Only the horizontal position is set again; the vertical one is where DrawText left it
        // after the title.
        stampante.setCurrentX(10);
        stampante.DrawText(pagina.riga);
        // "BF" asks for a filled box, as in Visual Basic: a solid bar 180 wide and 2 high between
        // the heading and the chart.
        stampante.DrawLine(10, 30, 190, 32, {}, u"BF"_s);
        // The same size was used to draw the picture, so its proportions are kept on the page.
        stampante.PaintPicture(immagine, 5, 40, pagina.immagine.width(), pagina.immagine.height());
        FunzioniComuni::CursoreNormale();
        stampante.EndDoc();
    } catch (const std::exception &e) {
        // Database, printing and other standard exceptions all pass through here and are reduced
        // to one number, which `errore` compares with the code for a cancellation.
        errore(salesruns::NumeroErrore(e));
    }
}

void FinestraFatturato::cmdEsci_Click() { Unload(); }
