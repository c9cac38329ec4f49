#include "frmTiplexAnteprima.h"
#include "SupportoStampa.h"
#include "printservice.h"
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

namespace {
// A zoom text of digits, "," and "." only is a percentage.
bool testoNumerico(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}
} // namespace

frmTiplexAnteprima::frmTiplexAnteprima(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTiplexAnteprima"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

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
    txtNumeroPagine->setReadOnly(true);
    txtNumeroPagine->setFocusPolicy(Qt::NoFocus);
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setEditable(true);
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    cmbZoom->setCompleter(nullptr);             // a typed "1" stays 1, not the list's "100"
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
    vspAnteprima->setDocument(&superficie_.document());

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
    connect(cmbZoom, &QComboBox::activated, this, &frmTiplexAnteprima::cmbZoom_Click);
    connect(vspAnteprima, &PreviewView::zoomChanged, this, &frmTiplexAnteprima::vspAnteprima_ZoomChange);
    txtPagina->installEventFilter(this);
    cmbZoom->installEventFilter(this);

    InitControlli();
}

void frmTiplexAnteprima::InitControlli()
{
    cmbZoom->clear();
    cmbZoom->addItems({QStringLiteral("500"), QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"),
                       QStringLiteral("75"), QStringLiteral("50"), QStringLiteral("25"), QStringLiteral("10"),
                       QStringLiteral("Larghezza"), QStringLiteral("Pagina intera"), QStringLiteral("Due pagine")});
}

QString frmTiplexAnteprima::FormatZoom(double ZoomValue) { return FormattaDueDecimali(ZoomValue); }

void frmTiplexAnteprima::AggiornaControlli()
{
    vspAnteprima->documentChanged();
    txtPagina->setText(QString::number(vspAnteprima->currentPage()));
    txtNumeroPagine->setText(QString::number(vspAnteprima->pageCount()));
    cmbZoom->setEditText(FormatZoom(vspAnteprima->zoom()));
}

void frmTiplexAnteprima::Mostra()
{
    if (!dimensionata_) {
        if (QScreen *s = screen()) {
            const QRect area = s->availableGeometry();
            resize(area.width() * 4 / 5, area.height() * 9 / 10);
        }
        dimensionata_ = true;
    }
    exec();
}

void frmTiplexAnteprima::AggiornaZoom(std::optional<QString> Zoom)
{
    const QString z = Zoom ? *Zoom : cmbZoom->currentText();
    aggiornandoZoom_ = true;
    bool mostraPercentuale = false;
    if (!testoNumerico(z)) {
        if (z == QLatin1String("Larghezza")) {
            vspAnteprima->setZoomMode(PreviewView::ZoomMode::PageWidth);
            mostraPercentuale = true;
        } else if (z == QLatin1String("Pagina intera")) {
            vspAnteprima->setZoomMode(PreviewView::ZoomMode::WholePage);
            mostraPercentuale = true;
        } else if (z == QLatin1String("Due pagine")) {
            vspAnteprima->setZoomMode(PreviewView::ZoomMode::TwoPages);
        } else {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Valore non consentito."), forms::vbExclamation, windowTitle());
            vspAnteprima->setZoomMode(PreviewView::ZoomMode::WholePage);
            mostraPercentuale = true;
        }
    } else {
        const double valore = ConvertiNumero(z);
        if (valore == 0) {
            vspAnteprima->setZoomMode(PreviewView::ZoomMode::WholePage);
            mostraPercentuale = true;
        } else {
            vspAnteprima->setZoom(valore);
        }
    }
    if (mostraPercentuale)
        cmbZoom->setEditText(FormatZoom(vspAnteprima->zoom()));
    aggiornandoZoom_ = false;
}

void frmTiplexAnteprima::vspAnteprima_ZoomChange(double zoom)
{
    if (!aggiornandoZoom_)
        cmbZoom->setEditText(FormatZoom(zoom));
}

void frmTiplexAnteprima::cmbZoom_Click() { AggiornaZoom(); }

void frmTiplexAnteprima::cmbZoom_LostFocus()
{
    const QString t = cmbZoom->currentText();
    if (testoNumerico(t))
        cmbZoom->setEditText(FormatZoom(ConvertiNumero(t)));
    AggiornaZoom();
}

void frmTiplexAnteprima::cmdPrima_Click()
{
    vspAnteprima->setCurrentPage(1);
    AggiornaControlli();
}

void frmTiplexAnteprima::cmdPrecedente_Click()
{
    if (vspAnteprima->currentPage() != 1)
        vspAnteprima->setCurrentPage(vspAnteprima->currentPage() - 1);
    AggiornaControlli();
}

void frmTiplexAnteprima::cmdSeguente_Click()
{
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
    int pagina = txtPagina->text().toInt();
    if (pagina > pagine || pagina < 1) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Valore non consentito."), forms::vbExclamation, windowTitle());
        pagina = pagina > pagine ? pagine : 1;
        txtPagina->setText(QString::number(pagina));
    }
    vspAnteprima->setCurrentPage(pagina);
}

void frmTiplexAnteprima::stampa(int prima, int ultima, bool finestra)
{
    if (printer::printService().print(superficie_.document(), prima, ultima, finestra, this)
        == printer::PrintService::Result::Failed) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Errore sulla stampante!"), forms::vbExclamation, windowTitle());
    }
}

// The whole document through the printer dialog (printer, copies, pages);
// the page in view straight to the current printer.
void frmTiplexAnteprima::cmdStampa_Click() { stampa(1, 0, true); }

void frmTiplexAnteprima::cmdStampaPaginaCorrente_Click()
{
    stampa(vspAnteprima->currentPage(), vspAnteprima->currentPage(), false);
}

void frmTiplexAnteprima::cmdChiudi_Click() { hide(); }

bool frmTiplexAnteprima::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtPagina)
        return EventoCampoCifre(e, [this] { txtPagina_GotFocus(); }, [this] { txtPagina_LostFocus(); });
    if (o == cmbZoom && e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
        cmbZoom_LostFocus();
    return QDialog::eventFilter(o, e);
}
