/*
 * Keeps an editable combo box and a preview's zoom in step in both directions, and sends a
 * previewed document to the printer. A choice from the list or leaving the box ends in
 * AggiornaZoom, which reads the text and sets the view; a zoom changed in the view comes back
 * through ZoomChange. The flag aggiornando_ separates the two directions, so a change made by
 * AggiornaZoom is not echoed into the box halfway through. StampaAnteprima stands apart and uses
 * none of this state.
 */
#include "ZoomAnteprima.h"
#include "SupportoStampa.h"
#include "frmTiplexDestinazioneStampa.h"
#include "previewview.h"
#include "printservice.h"
#include "prompter.h"
#include <QComboBox>
#include <QFocusEvent>

using printer::PreviewView;

namespace printing {

namespace {
// A zoom text of digits, "," and "." only is a percentage.
bool testoNumerico(const QString &t)
{
    // Without this test an empty text would pass the loop and count as a number; as it is,
    // AggiornaZoom refuses it.
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}
} // namespace

// The box is the QObject parent, so this object is deleted with it. The view is not owned, and
// `titolo` is called only when a message is shown, so it gives the title of that moment.
ZoomAnteprima::ZoomAnteprima(PreviewView *vista, QComboBox *casella, std::function<QString()> titolo)
    : QObject(casella), vista_(vista), casella_(casella), titolo_(std::move(titolo))
{
    casella_->setEditable(true);
    casella_->setInsertPolicy(QComboBox::NoInsert);
    casella_->setCompleter(nullptr);            // a typed "1" stays 1, not the list's "100"
    // Qt emits activated for the user's choices only, so texts set by this class do not start
    // another update.
    connect(casella_, &QComboBox::activated, this, [this] { Click(); });
    connect(vista_, &PreviewView::zoomChanged, this, [this](double z) { ZoomChange(z); });
    casella_->installEventFilter(this);
    InizializzaVoci();
}

QStringList ZoomAnteprima::Voci()
{
    return {QStringLiteral("500"), QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"),
            QStringLiteral("75"), QStringLiteral("50"), QStringLiteral("25"), QStringLiteral("10"),
            QStringLiteral("Larghezza"), QStringLiteral("Pagina intera"), QStringLiteral("Due pagine")};
}

void ZoomAnteprima::InizializzaVoci()
{
    casella_->clear();
    casella_->addItems(Voci());
}

QString ZoomAnteprima::FormatZoom(double ZoomValue) { return supporto::FormattaDueDecimali(ZoomValue); }

void ZoomAnteprima::AggiornaZoom(std::optional<QString> Zoom)
{
    const QString z = Zoom ? *Zoom : casella_->currentText();
    // Raised before the view is touched: otherwise its zoomChanged would replace "Due pagine" in
    // the box with a percentage.
    aggiornando_ = true;
    bool mostraPercentuale = false;
    if (!testoNumerico(z)) {
        if (z == QLatin1String("Larghezza")) {
            vista_->setZoomMode(PreviewView::ZoomMode::PageWidth);
            mostraPercentuale = true;
        } else if (z == QLatin1String("Pagina intera")) {
            vista_->setZoomMode(PreviewView::ZoomMode::WholePage);
            mostraPercentuale = true;
        } else if (z == QLatin1String("Due pagine")) {
            // No percentage is shown for this mode, so the box keeps its text.
            vista_->setZoomMode(PreviewView::ZoomMode::TwoPages);
        } else {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Valore non consentito."), forms::vbExclamation, titolo_());
            vista_->setZoomMode(PreviewView::ZoomMode::WholePage);
            mostraPercentuale = true;
        }
    } else {
        const double valore = supporto::ConvertiNumero(z);
        // "0" or "0,00" cannot be a scale, so it falls back to the whole page.
        if (valore == 0) {
            vista_->setZoomMode(PreviewView::ZoomMode::WholePage);
            mostraPercentuale = true;
        } else {
            vista_->setZoom(valore);
        }
    }
    // Read after the mode is set, because the view works out the percentage of a fitted zoom; the
    // text is written directly, not through the blocked ZoomChange.
    if (mostraPercentuale)
        MostraZoomCorrente();
    aggiornando_ = false;
}

void ZoomAnteprima::MostraZoomCorrente() { casella_->setEditText(FormatZoom(vista_->zoom())); }

void ZoomAnteprima::ZoomChange(double zoom)
{
    if (!aggiornando_)
        casella_->setEditText(FormatZoom(zoom));
}

void ZoomAnteprima::Click() { AggiornaZoom(); }

void ZoomAnteprima::LostFocus()
{
    const QString t = casella_->currentText();
    // The box is rewritten first and AggiornaZoom then reads it back: "75" becomes "75,00" and is
    // applied as 75. Words are left as they are for AggiornaZoom to judge.
    if (testoNumerico(t))
        casella_->setEditText(FormatZoom(supporto::ConvertiNumero(t)));
    AggiornaZoom();
}

bool ZoomAnteprima::eventFilter(QObject *o, QEvent *e)
{
    // Opening a popup, such as the box's own list, also takes the focus; that is not leaving the
    // box, so the text is not applied yet.
    if (o == casella_ && e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
        LostFocus();
    // The event goes on to the box, which still needs it for its own focus handling.
    return QObject::eventFilter(o, e);
}

void StampaAnteprima(const printer::Document &documento, int prima, int ultima, bool finestra, QWidget *padre,
                     const QString &titolo)
{
    printer::PrintService &stampanti = printer::printService();
    // Straight to a printer that writes a PDF file: the file's name asked
    // first, as the destination dialog asks it, so that no earlier print is
    // overwritten unasked and the printer never starts without a name.
    if (!finestra && stampanti.printsToFile()) {
        const QString file = frmTiplexDestinazioneStampa::ScegliFilePdf(padre, stampanti.printerPort());
        // A cancelled choice ends here, before any output file is set or print started.
        if (file.isEmpty())
            return;
        stampanti.setOutputFile(file);
    }
    // Only Failed is reported; another result that is not a success ends silently, unlike in
    // Printer::EndDoc.
    if (stampanti.print(documento, prima, ultima, finestra, padre) == printer::PrintService::Result::Failed) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Errore sulla stampante!"), forms::vbExclamation, titolo);
    }
}

} // namespace printing
