/*
 * Lists invoices and opens or prints them by driving a sales-document window through a
 * DocumentoGuidato. The caller hands over the document with setFormChiamante and fills the list
 * with one of the Carica methods; without a document the lines are shown but neither opened nor
 * printed. daPiano_ records whether the lines come from a plan or from the archive, which
 * fg::ChiaveRiga needs to get the key out of a line. Printing opens the invoices one after another
 * in that window and draws them into a single clsTiplex job.
 */
#include "frmFattureGenerate.h"
#include "Campi.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "StampaFatture.h"
#include "clsTiplex.h"
#include "FunzioniComuniStampa.h"
#include "ErroreStampa.h"
#include "dao.h"
#include "prompter.h"
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace fg = FattureGenerate;

frmFattureGenerate::frmFattureGenerate() : Form(u"frmFattureGenerate"_s)
{
    setCaption(u"Riepilogo fatture differite generate"_s);
    Ridimensionabile = true;   // the list grows with the window
    // The heading is one string with its columns set by spaces, so label and list must share a
    // fixed-width font; the style hint finds another one where Liberation Mono is not installed.
    QFont mono(u"Liberation Mono"_s);
    mono.setStyleHint(QFont::Monospace);
    lblTestata = shell::etichetta(this, "lblTestata", u" Numero   Data       Controparte"_s);
    lblTestata->setFont(mono);
    lstFattureGenerate = new QListWidget(this);
    lstFattureGenerate->setObjectName(u"lstFattureGenerate"_s);
    lstFattureGenerate->setFont(mono);
    lstFattureGenerate->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(lstFattureGenerate, &QListWidget::itemDoubleClicked, this, [this] { cmdApri_Click(); });
    auto immagine = [this](const char *nome, QStyle::StandardPixmap p, std::function<void()> click) {
        QPushButton *b = shell::pulsante(this, nome, QString(), std::move(click));
        b->setIcon(style()->standardIcon(p));
        return b;
    };
    cmdApri = immagine("cmdApri", QStyle::SP_DialogOpenButton, [this] { cmdApri_Click(); });
    cmdStampaTutte = immagine("cmdStampaTutte", QStyle::SP_FileDialogListView, [this] { Stampa_Automatica(false); });
    cmdStampaSel = immagine("cmdStampaSel", QStyle::SP_FileDialogDetailedView, [this] { Stampa_Automatica(true); });
    for (QPushButton *b : {cmdStampaTutte, cmdStampaSel}) {
        b->setToolTip(u"Apre la finestra di stampa"_s);
        forms::ComandoUnaVolta(b);   // a first print writes the invoices' maturities: once per press
    }
    pnlMessaggi = std::make_unique<salesruns::BarraStato>(this);
    pnlMessaggi->barra()->setObjectName(u"pnlMessaggi"_s);

    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(shell::pulsantiADestra({cmdApri, cmdStampaTutte, cmdStampaSel}));
    tutto->addWidget(lblTestata);
    tutto->addWidget(lstFattureGenerate);
    tutto->addWidget(pnlMessaggi->barra());
}

frmFattureGenerate::~frmFattureGenerate() = default;

void frmFattureGenerate::Form_Load()
{
    // Owned by the main window: it stays in front of it, beside the
    // document window it drives, and goes when it is closed.
    if (auto *principale = dynamic_cast<QWidget *>(forms::finestraPrincipale()))
        setParent(principale, Qt::Tool);
    else
        setWindowFlag(Qt::Tool);
    // The window deletes itself when closed: it must be created with new, and a pointer to it is
    // no longer valid after the closing.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 360);
    posiziona();
    FunzioniComuni::CursoreNormale();
}

void frmFattureGenerate::posiziona()
{
    // As large as its lines ask; its frame 20 px from the top and the right
    // edge of the screen.
    resize(size().expandedTo(forms::DimensioneIntera(*this, *this)));
    if (QScreen *s = forms::SchermoDelProgramma(this)) {
        const QRect a = s->availableGeometry();
        const QMargins m = forms::CorniceFinestra(*this);
        // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919, a
        // window 520 wide with borders of 1 pixel starts at 1919 + 1 - 20 - 520 - 2 = 1378.
        forms::PosizionaCornice(*this, QPoint(a.right() + 1 - 20 - width() - m.left() - m.right(), a.top() + 20));
    }
}

// Lets go of the document at closing, without waiting for the form itself to be destroyed.
void frmFattureGenerate::Form_Unload(bool &) { documento_.reset(); }

void frmFattureGenerate::resizeEvent(QResizeEvent *e) { Form::resizeEvent(e); }

// Wraps the window in a guide that this form owns. A null window leaves no document, and opening
// and printing then return without doing anything.
void frmFattureGenerate::setFormChiamante(DocumentiVendita::FinestraDocumento *finestra)
{
    documento_ = finestra ? fg::Guida(*finestra) : nullptr;
}

// Takes over a guide made by the caller, who no longer owns it afterwards.
void frmFattureGenerate::setFormChiamante(std::unique_ptr<fg::DocumentoGuidato> documento)
{
    documento_ = std::move(documento);
}

// Replaces the lines together with daPiano_: the two must change together, or keys would be read
// from the lines in the wrong way.
void frmFattureGenerate::carica(const QStringList &righe, bool daPiano)
{
    daPiano_ = daPiano;
    lstFattureGenerate->clear();
    lstFattureGenerate->addItems(righe);
    // As wide as its lines: every counterparty's name whole.
    const QFontMetrics fm = lstFattureGenerate->fontMetrics();
    int larghezza = fm.horizontalAdvance(lblTestata->text());
    for (const QString &r : righe)
        larghezza = qMax(larghezza, fm.horizontalAdvance(r));
    // Room for the frame on both sides and for the vertical scroll bar, which would otherwise
    // cover the end of the longest line.
    lstFattureGenerate->setMinimumWidth(larghezza + 2 * lstFattureGenerate->frameWidth() + 8
                                        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstFattureGenerate));
    // The wider list may need a larger window, and a larger window has to be moved left to keep
    // its distance from the edge.
    posiziona();
}

void frmFattureGenerate::CaricaFattureGenerate()
{
    setCaption(u"Riepilogo fatture differite generate"_s);
    carica(fg::RighePianoDifferite(), true);
}

void frmFattureGenerate::CaricaFattureGenerateDaContratti()
{
    setCaption(u"Riepilogo fatture da contratti in scadenza"_s);
    carica(fg::RighePianoContratti(), true);
}

void frmFattureGenerate::CaricaTutteFatture()
{
    carica(fg::RigheTutteFatture(), false);
    if (lstFattureGenerate->count() == 0) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Archivio vuoto."_s, forms::vbExclamation, Caption());
    }
}

void frmFattureGenerate::cmdApri_Click()
{
    if (lstFattureGenerate->count() == 0) {
        forms::Beep();
        return;
    }
    QListWidgetItem *riga = lstFattureGenerate->currentItem();
    // The current line need not be a selected one: Ctrl+click can deselect it, and printing moves
    // it without touching the selection.
    if (!riga || !riga->isSelected() || !documento_)
        return;
    FunzioniComuni::CursoreAttesa();
    documento_->ApriFattura(fg::ChiaveRiga(riga->text(), daPiano_));
    FunzioniComuni::CursoreNormale();
}

// Prints the listed or the selected invoices as one job. True means that each of them was printed;
// an empty list, no selection, no document, no destination, a missing invoice, a failure or a stop
// gives false.
bool frmFattureGenerate::Stampa_Automatica(bool SoloSelezionate)
{
    if (lstFattureGenerate->count() == 0) {
        forms::Beep();
        return false;
    }
    // Nothing to print: no job is started, no empty page comes out.
    if (SoloSelezionate && lstFattureGenerate->selectedItems().isEmpty()) {
        forms::Beep();
        forms::MsgBox(u"Nessuna fattura selezionata."_s, forms::vbExclamation, Caption());
        return false;
    }
    if (!documento_)
        return false;
    fg::DocumentoGuidato &doc = *documento_;
    // Every way out gives the window back its questions.
    struct Ripristino {
        fg::DocumentoGuidato &d;
        ~Ripristino()
        {
            d.setNoPrompt(false);
            ModFormattazioneCampi::CaricamentoInCorso = false;
        }
    } ripristino{doc};
    doc.setNoPrompt(true);
    // Starts the counts of maturities and commissions from zero, so the message at the end speaks
    // of this job only.
    doc.AzzeraContatori();

    clsTiplex lavoro;
    // A result of 0 ends the job before anything is drawn; the destructor of ripristino still
    // turns the questions on again.
    if (lavoro.SelectPrintDestination() == 0)
        return false;
    QString fallita;
    QStringList mancanti;   // listed, no longer in the archive: skipped
    int codice = 0;
    try {
        double altezza = 0, larghezza = 0;
        if (fg::AreaPagina(altezza, larghezza))
            FunzioniComuni::TestAreaStampa(lavoro, altezza, larghezza);
        // The lines to print, taken before the walk moves the current line.
        QList<QListWidgetItem *> daStampare;
        for (int i = 0; i < lstFattureGenerate->count(); ++i)
            if (!SoloSelezionate || lstFattureGenerate->item(i)->isSelected())
                daStampare << lstFattureGenerate->item(i);
        bool primo = true;
        for (QListWidgetItem *riga : daStampare) {
            // NoUpdate moves the current line along with the work and leaves the user's selection
            // as it is.
            lstFattureGenerate->setCurrentItem(riga, QItemSelectionModel::NoUpdate);
            // A missing invoice is skipped before NewPage and before primo changes, so it leaves
            // no blank page, not even when it is the first one.
            if (!doc.ApriFattura(fg::ChiaveRiga(riga->text(), daPiano_))) {
                mancanti << riga->text().trimmed();
                continue;
            }
            pnlMessaggi->Pannello(u"Stampa fattura n."_s + riga->text().trimmed() + u" in corso."_s);
            ModFormattazioneCampi::CaricamentoInCorso = true;
            // Marked before NewPage, so that going back to it also takes away the page begun for
            // this invoice.
            const auto segno = lavoro.Segno();
            if (!primo)
                lavoro.NewPage();
            primo = false;
            const int esito = doc.Stampa(docprint::ProceduraDiTipoStampa(doc.TipoStampa()), lavoro);
            ModFormattazioneCampi::CaricamentoInCorso = false;
            if (esito != 0) {
                // The invoices drawn so far are already marked printed: their
                // pages go out; the job stops at this one, its page taken back.
                lavoro.TornaASegno(segno);
                // Result 2 names the invoice that failed. Any other result except 0 sets code
                // 32755 and leaves fallita empty: the job stops and counts as incomplete, but no
                // error is shown.
                if (esito == 2)
                    fallita = riga->text().trimmed();
                else
                    codice = 32755;
                break;
            }
        }
    } catch (const std::exception &e) {
        ModFormattazioneCampi::CaricamentoInCorso = false;
        codice = salesruns::NumeroErrore(e);
        // The walk sets the current line before it opens an invoice, so that line names the one at
        // work when the exception came. For code 32755 the name is dropped again, which leaves out
        // the error message.
        if (QListWidgetItem *riga = lstFattureGenerate->currentItem())
            fallita = riga->text().trimmed();
        if (codice == 32755)
            fallita.clear();
        else if (fallita.isEmpty()) {
            // Before any invoice (the page check): nothing to deliver.
            FunzioniComuni::CursoreNormale();
            forms::Beep();
            forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(codice), forms::vbCritical,
                          Caption() + u" - Errore!"_s);
            return false;
        }
    }
    // Skipped invoices count too: with 10 lines, 9 printed and 1 missing, the result is false and
    // the message of success is left out.
    const bool completato = fallita.isEmpty() && codice == 0 && mancanti.isEmpty();
    // Opens the current line's invoice once more, now with CaricamentoInCorso back to false, so
    // that the document window shows the line on which the list stands.
    if (QListWidgetItem *riga = lstFattureGenerate->currentItem())
        doc.ApriFattura(fg::ChiaveRiga(riga->text(), daPiano_));
    pnlMessaggi->Pannello(u"Elaborazione completata."_s);
    // What went wrong is told first; success only when every listed invoice printed.
    if (!fallita.isEmpty()) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        // A layout that failed has told its own error already, unless asked
        // not to: its code is not known here.
        const QString errore = codice != 0 ? u"Errore non gestito. Codice: "_s + QString::number(codice) : u"Errore non gestito."_s;
        forms::MsgBox(errore + u'\r' + u"Fattura n. "_s + fallita, forms::vbCritical, Caption() + u" - Errore!"_s);
    }
    if (!mancanti.isEmpty()) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Fatture non piu' presenti in archivio, non stampate:"_s + u'\r' + mancanti.join(u'\r'),
                      forms::vbExclamation, u"Stampa fatture"_s);
    }
    // Shown even after a job that stopped, because the invoices printed before the stop may have
    // added maturities or commissions; the sentence about success needs completato. With temporary
    // archives no counts are told.
    if (!doc.PuntandoSuArchiviTemporanei() && (doc.ScadenzeAgg() > 0 || doc.ProvvigioniAgg() > 0)) {
        forms::Beep();
        forms::MsgBox(u"Aggiunte n. "_s + QString::number(doc.ScadenzeAgg()) + u" scadenze."_s + u'\r' + u"Aggiunte n. "_s
                          + QString::number(doc.ProvvigioniAgg()) + u" provvigioni."_s
                          + (completato ? u"\r\rElaborazione completata con successo."_s : QString()),
                      forms::vbExclamation, u"Stampa fatture"_s);
    }
    try {
        // Reached after a failure as well: this delivers the pages of the invoices drawn before
        // it.
        lavoro.EndDoc();
    } catch (const std::exception &) {
    }
    if (isVisible())
        lstFattureGenerate->setFocus();
    return completato;
}
