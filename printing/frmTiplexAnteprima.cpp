/*
 * Shows a finished print document in a modal window with page navigation, zoom and printing. The
 * window owns the surface, and the view is given a pointer to that surface's document in the
 * constructor. The navigation buttons move the view and then call AggiornaControlli, which copies
 * page, page count and zoom back into the fields; zoom work goes to zoom_. After drawing on the
 * surface, call AggiornaControlli before Mostra, which only sizes and runs the dialog.
 */
#include "frmTiplexAnteprima.h"
#include "SupportoStampa.h"
#include "prompter.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace printing::supporto;
using printer::PreviewView;


frmTiplexAnteprima::frmTiplexAnteprima(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTiplexAnteprima"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    // Builds an icon-only button; the tooltip is its only text.
    auto bottone = [this](const char *nome, QStyle::StandardPixmap icona, const QString &suggerimento) {
        QPushButton *b = Bottone(this, nome, QString());
        b->setIcon(style()->standardIcon(icona));
        b->setToolTip(suggerimento);
        return b;
    };

    pnlTools = new QWidget(this);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    cmdPrima = bottone("cmdPrima", QStyle::SP_MediaSkipBackward, QStringLiteral("Prima pagina"));
    cmdPrecedente = bottone("cmdPrecedente", QStyle::SP_MediaSeekBackward, QStringLiteral("Pagina precedente"));
    cmdSeguente = bottone("cmdSeguente", QStyle::SP_MediaSeekForward, QStringLiteral("Pagina seguente"));
    cmdUltima = bottone("cmdUltima", QStyle::SP_MediaSkipForward, QStringLiteral("Ultima pagina"));
    txtPagina = CampoNumero(this, "txtPagina");
    txtNumeroPagine = CampoNumero(this, "txtNumeroPagine");
    // Display only: it cannot be edited and the Tab key skips it.
    txtNumeroPagine->setReadOnly(true);
    txtNumeroPagine->setFocusPolicy(Qt::NoFocus);
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setMinimumWidth(120);
    cmdStampa = Bottone(this, "cmdStampa", QStringLiteral("Stampa"));
    cmdStampaPaginaCorrente = Bottone(this, "cmdStampaPaginaCorrente", QStringLiteral("Stampa pagina corrente"));
    cmdChiudi = Bottone(this, "cmdChiudi", QStringLiteral("Chiudi"));

    auto *strumenti = new QHBoxLayout(pnlTools);
    strumenti->setContentsMargins(4, 4, 4, 4);
    strumenti->addWidget(cmdPrima);
    strumenti->addWidget(cmdPrecedente);
    strumenti->addWidget(new QLabel(QStringLiteral("Pagina"), this));
    strumenti->addWidget(txtPagina);
    strumenti->addWidget(new QLabel(QStringLiteral("di"), this));
    strumenti->addWidget(txtNumeroPagine);
    strumenti->addWidget(cmdSeguente);
    strumenti->addWidget(cmdUltima);
    strumenti->addSpacing(16);
    strumenti->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    strumenti->addWidget(cmbZoom);
    strumenti->addSpacing(16);
    strumenti->addWidget(cmdStampa);
    strumenti->addWidget(cmdStampaPaginaCorrente);
    strumenti->addStretch();
    strumenti->addWidget(cmdChiudi);

    vspAnteprima = new PreviewView(this);
    vspAnteprima->setObjectName(QStringLiteral("vspAnteprima"));
    // The document belongs to superficie_, so later drawing reaches the view without another
    // setDocument; AggiornaControlli announces it through documentChanged.
    vspAnteprima->setDocument(&superficie_.document());
    // The title is passed as a function, so it is read when needed and follows a later
    // setWindowTitle.
    zoom_ = new printing::ZoomAnteprima(vspAnteprima, cmbZoom, [this] { return windowTitle(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTools);
    layout->addWidget(vspAnteprima, 1);

    connect(cmdPrima, &QPushButton::clicked, this, &frmTiplexAnteprima::cmdPrima_Click);
    connect(cmdPrecedente, &QPushButton::clicked, this, &frmTiplexAnteprima::cmdPrecedente_Click);
    connect(cmdSeguente, &QPushButton::clicked, this, &frmTiplexAnteprima::cmdSeguente_Click);
    connect(cmdUltima, &QPushButton::clicked, this, &frmTiplexAnteprima::cmdUltima_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmTiplexAnteprima::cmdStampa_Click);
    connect(cmdStampaPaginaCorrente, &QPushButton::clicked, this, &frmTiplexAnteprima::cmdStampaPaginaCorrente_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmTiplexAnteprima::cmdChiudi_Click);
    // Focus and key events of the page field go through eventFilter, which has no signal connected
    // for them here.
    txtPagina->installEventFilter(this);

    // Comes last because it uses zoom_, which must already exist.
    InitControlli();
}

void frmTiplexAnteprima::InitControlli() { zoom_->InizializzaVoci(); }

void frmTiplexAnteprima::AggiornaControlli()
{
    // Must precede the reads below, so that page and page count are those of the document as it is
    // now.
    vspAnteprima->documentChanged();
    txtPagina->setText(QString::number(vspAnteprima->currentPage()));
    txtNumeroPagine->setText(QString::number(vspAnteprima->pageCount()));
    zoom_->MostraZoomCorrente();
}

void frmTiplexAnteprima::Mostra()
{
    // Only the first showing sets the size, so a size chosen by the user survives later ones. An
    // available area of 1920 by 1040 gives 1536 by 936. Multiplying before dividing matters, since
    // 4 / 5 alone is 0 in integers.
    if (!dimensionata_) {
        if (QScreen *s = screen()) {
            const QRect area = s->availableGeometry();
            resize(area.width() * 4 / 5, area.height() * 9 / 10);
        }
        dimensionata_ = true;
    }
    // Blocks until the dialog is hidden or closed. The object and its document remain and can be
    // shown again.
    exec();
}

void frmTiplexAnteprima::AggiornaZoom(std::optional<QString> Zoom) { zoom_->AggiornaZoom(std::move(Zoom)); }
void frmTiplexAnteprima::vspAnteprima_ZoomChange(double zoom) { zoom_->ZoomChange(zoom); }
void frmTiplexAnteprima::cmbZoom_Click() { zoom_->Click(); }
void frmTiplexAnteprima::cmbZoom_LostFocus() { zoom_->LostFocus(); }

void frmTiplexAnteprima::cmdPrima_Click()
{
    // Pages count from 1.
    vspAnteprima->setCurrentPage(1);
    AggiornaControlli();
}

void frmTiplexAnteprima::cmdPrecedente_Click()
{
    // On the first page the view stays put, but the refresh below still runs and replaces any
    // other number left in the page field.
    if (vspAnteprima->currentPage() != 1)
        vspAnteprima->setCurrentPage(vspAnteprima->currentPage() - 1);
    AggiornaControlli();
}

void frmTiplexAnteprima::cmdSeguente_Click()
{
    // The same guard at the other end: on the last page only the fields are refreshed.
    if (vspAnteprima->currentPage() != vspAnteprima->pageCount())
        vspAnteprima->setCurrentPage(vspAnteprima->currentPage() + 1);
    AggiornaControlli();
}

void frmTiplexAnteprima::cmdUltima_Click()
{
    vspAnteprima->setCurrentPage(vspAnteprima->pageCount());
    AggiornaControlli();
}

void frmTiplexAnteprima::txtPagina_GotFocus() { GotFocus_Campo(txtPagina); }

void frmTiplexAnteprima::txtPagina_LostFocus()
{
    LostFocus_Campo(txtPagina);
    const int pagine = vspAnteprima->pageCount();
    // Empty or unreadable text converts to 0 and is therefore handled as out of range.
    int pagina = txtPagina->text().toInt();
    if (pagina > pagine || pagina < 1) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Valore non consentito."), forms::vbExclamation, windowTitle());
        // Moves to the nearest end: with 12 pages, 15 becomes 12 and 0 becomes 1. The corrected
        // number is written back so that field and view agree.
        pagina = pagina > pagine ? pagine : 1;
        txtPagina->setText(QString::number(pagina));
    }
    vspAnteprima->setCurrentPage(pagina);
}

void frmTiplexAnteprima::stampa(int prima, int ultima, bool finestra)
{
    // The pair 1, 0 asks for the whole document, while equal numbers give a single page: with page
    // 4 in view, cmdStampaPaginaCorrente_Click passes 4, 4. finestra decides whether the printer
    // dialog appears.
    printing::StampaAnteprima(superficie_.document(), prima, ultima, finestra, this, windowTitle());
}

// The whole document through the printer dialog (printer, copies, pages);
// the page in view straight to the current printer.
void frmTiplexAnteprima::cmdStampa_Click() { stampa(1, 0, true); }

void frmTiplexAnteprima::cmdStampaPaginaCorrente_Click()
{
    stampa(vspAnteprima->currentPage(), vspAnteprima->currentPage(), false);
}

// Hiding ends the exec() in Mostra without destroying the window.
void frmTiplexAnteprima::cmdChiudi_Click() { hide(); }

bool frmTiplexAnteprima::eventFilter(QObject *o, QEvent *e)
{
    // The helper receives the two focus handlers as callbacks, and its result decides whether the
    // field still gets the event.
    if (o == txtPagina)
        return EventoCampoCifre(e, [this] { txtPagina_GotFocus(); }, [this] { txtPagina_LostFocus(); });
    return QDialog::eventFilter(o, e);
}
