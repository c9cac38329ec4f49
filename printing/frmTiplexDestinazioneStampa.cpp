/*
 * Asks where a print should go and how many copies to make, and closes with a result code in
 * destinazione_: 2 printer, 1 screen, 3 file, 0 cancel, -1 "Imposta...", -2 "Margini...". The
 * setters, DisabledPeripheral and Mostra first call carica(), so the first of them after a close
 * resets the window and the others build on that state. Each button or Escape ends in scarica(),
 * which stores the code, keeps the copies and marks the window as unloaded. The code must be read
 * before the next setter or Mostra, because reloading sets it back to 0.
 */
#include "frmTiplexDestinazioneStampa.h"
#include "FunzioniComuniFinestre.h"
#include "forms.h"
#include "prompter.h"
#include "FunzioniComuniFile.h"
#include "SupportoStampa.h"
#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace printing::supporto;

namespace {
// Option index -> destination returned by OK.
constexpr int kDestinazione[3] = {2, 1, 3};
// Shown by ScegliFileStampa when the chosen name ends in ".pdf".
const QString kNonPdf = QStringLiteral("\"File\" salva la stampa per \"Gestione stampe\", non un file PDF: "
                                       "dare al file un altro nome (senza estensione diventa .ant).\r"
                                       "Per un file PDF scegliere \"Stampante\" e, con \"Imposta...\", "
                                       "la stampante che stampa su file PDF.");
}

frmTiplexDestinazioneStampa::frmTiplexDestinazioneStampa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTiplexDestinazioneStampa"));
    setWindowTitle(QStringLiteral("Scelta destinazione di stampa"));

    auto *fraDestinazione = new QGroupBox(this);
    fraDestinazione->setObjectName(QStringLiteral("fraDestinazione"));
    auto *griglia = new QGridLayout(fraDestinazione);
    gruppo_ = new QButtonGroup(this);
    static const char *const didascalie[3] = {"Stampante", "Video", "File"};
    static const QStyle::StandardPixmap icone[3] = {QStyle::SP_ComputerIcon, QStyle::SP_DesktopIcon,
                                                    QStyle::SP_DialogSaveButton};
    for (int i = 0; i < 3; ++i) {
        imgOutput[i] = new QLabel(this);
        imgOutput[i]->setObjectName(QStringLiteral("imgOutput(%1)").arg(i));
        imgOutput[i]->setPixmap(style()->standardIcon(icone[i]).pixmap(32, 32));
        // A QLabel has no click signal, so eventFilter turns a mouse release on the picture into a
        // choice.
        imgOutput[i]->installEventFilter(this);
        optTipoStampa[i] = new QRadioButton(QString::fromLatin1(didascalie[i]), this);
        optTipoStampa[i]->setObjectName(QStringLiteral("optTipoStampa(%1)").arg(i));
        // The button id equals the option index, so checkedId() in cmdOk_Click can index
        // kDestinazione directly.
        gruppo_->addButton(optTipoStampa[i], i);
        griglia->addWidget(imgOutput[i], 0, i, Qt::AlignCenter);
        griglia->addWidget(optTipoStampa[i], 1, i, Qt::AlignCenter);
    }
    // idClicked fires for user clicks but not for setChecked(), which is why code that selects an
    // option also calls optTipoStampa_Click itself.
    connect(gruppo_, &QButtonGroup::idClicked, this, &frmTiplexDestinazioneStampa::optTipoStampa_Click);

    lblStampante = new QLabel(this);
    lblStampante->setObjectName(QStringLiteral("lblStampante"));
    lblPercorso = new QLabel(this);
    lblPercorso->setObjectName(QStringLiteral("lblPercorso"));
    txtCopie = CampoNumero(this, "txtCopie");
    txtCopie->setText(QStringLiteral("1"));
    txtCopie->installEventFilter(this);
    vscCopie = new QScrollBar(Qt::Vertical, this);
    vscCopie->setObjectName(QStringLiteral("vscCopie"));
    // The lower end keeps the arrows from going below one copy.
    vscCopie->setRange(1, 999);
    vscCopie->setInvertedAppearance(true);      // the upper arrow adds a copy
    vscCopie->setInvertedControls(true);
    // Makes the bar as tall as the copies field, leaving little more than its two arrows.
    vscCopie->setFixedHeight(txtCopie->sizeHint().height());
    vscCopie->setFocusPolicy(Qt::StrongFocus);
    vscCopie->installEventFilter(this);
    connect(vscCopie, &QScrollBar::valueChanged, this, &frmTiplexDestinazioneStampa::vscCopie_Change);

    auto *dati = new QGridLayout;
    dati->addWidget(new QLabel(QStringLiteral("Stampante:"), this), 0, 0);
    dati->addWidget(lblStampante, 0, 1, 1, 3);
    dati->addWidget(new QLabel(QStringLiteral("Percorso:"), this), 1, 0);
    dati->addWidget(lblPercorso, 1, 1, 1, 3);
    dati->addWidget(new QLabel(QStringLiteral("N. Copie:"), this), 2, 0);
    dati->addWidget(txtCopie, 2, 1);
    dati->addWidget(vscCopie, 2, 2, Qt::AlignLeft);
    dati->setColumnStretch(3, 1);

    cmdOk = Bottone(this, "cmdOk", QStringLiteral("OK"));
    // Enter confirms the dialog.
    cmdOk->setDefault(true);
    cmdAnnulla = Bottone(this, "cmdAnnulla", QStringLiteral("Annulla"));
    cmdImposta = Bottone(this, "cmdImposta", QStringLiteral("Imposta..."));
    cmdMargini = Bottone(this, "cmdMargini", QStringLiteral("Margini..."));
    connect(cmdOk, &QPushButton::clicked, this, &frmTiplexDestinazioneStampa::cmdOk_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmTiplexDestinazioneStampa::cmdAnnulla_Click);
    connect(cmdImposta, &QPushButton::clicked, this, &frmTiplexDestinazioneStampa::cmdImposta_Click);
    connect(cmdMargini, &QPushButton::clicked, this, &frmTiplexDestinazioneStampa::cmdMargini_Click);
    auto *bottoni = new QVBoxLayout;
    bottoni->addWidget(cmdOk);
    bottoni->addWidget(cmdAnnulla);
    bottoni->addSpacing(12);
    bottoni->addWidget(cmdImposta);
    bottoni->addWidget(cmdMargini);
    bottoni->addStretch();

    auto *sinistra = new QVBoxLayout;
    sinistra->addWidget(fraDestinazione);
    sinistra->addLayout(dati);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(sinistra, 1);
    layout->addLayout(bottoni);
}

void frmTiplexDestinazioneStampa::carica()
{
    // Form_Load runs once per showing. A second run would undo the choices already disabled and
    // the selection made since.
    if (!caricato_)
        Form_Load();
}

void frmTiplexDestinazioneStampa::Form_Load()
{
    caricato_ = true;
    destinazione_ = 0;
    for (int i = 0; i < 3; ++i) {
        // Restrictions last for one showing: DisabledPeripheral has to be called again after each
        // close.
        optTipoStampa[i]->setEnabled(true);
        imgOutput[i]->setEnabled(true);
    }
    optTipoStampa[0]->setChecked(true);
    optTipoStampa_Click(0);
    // Copies outlive a close, because Form_Unload saved them: after closing with 3, the next load
    // shows 3 again.
    txtCopie->setText(QString::number(copie_));
}

void frmTiplexDestinazioneStampa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FunzioniComuni::CentraForm(*this);
    // A fixed dialog border: no resize grip under the buttons.
    forms::FissaDimensione(*this);
}

void frmTiplexDestinazioneStampa::Mostra()
{
    // Covers a call with no setter before it; otherwise the window is already loaded and keeps its
    // settings.
    carica();
    exec();
}

void frmTiplexDestinazioneStampa::scarica(int risultato)
{
    // The sign also sets the dialog's return value: only positive codes are Accepted. "Margini..."
    // stores -2 and returns Rejected just as a cancel does, so the two can be told apart only by
    // destinazione_.
    destinazione_ = risultato;
    // Runs before done() so that the copies are saved and the window is marked unloaded by the
    // time exec() returns.
    Form_Unload();
    done(risultato > 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frmTiplexDestinazioneStampa::Form_Unload()
{
    // Read from the field itself, since an arrow click may have changed it without copie_
    // following yet.
    copie_ = txtCopie->text().toInt();
    caricato_ = false;
}

void frmTiplexDestinazioneStampa::reject()
{
    // Escape or the title bar's close: a cancel.
    scarica(0);
}

void frmTiplexDestinazioneStampa::setCurrentPrinter(const QString &v)
{
    // Loading comes first in each setter. Left until Mostra, it would reset the selection and the
    // enabled options after they had been set.
    carica();
    stampante_ = v;
    lblStampante->setText(v);
}

void frmTiplexDestinazioneStampa::setPort(const QString &v)
{
    carica();
    porta_ = v;
    lblPercorso->setText(v);
}

void frmTiplexDestinazioneStampa::setStampaSuFile(bool v)
{
    carica();
    // With the printer selected, this makes OK ask for a PDF name before closing.
    suFile_ = v;
}

void frmTiplexDestinazioneStampa::setCopies(int v)
{
    carica();
    copie_ = v;
    // The field must change together with copie_, because Form_Unload takes the number back from
    // the field.
    txtCopie->setText(QString::number(v));
}

void frmTiplexDestinazioneStampa::DisabledPeripheral(int NumberPeripheral)
{
    carica();
    // Indexes are 0 printer, 1 screen, 2 file; others are ignored.
    if (NumberPeripheral < 0 || NumberPeripheral > 2)
        return;
    optTipoStampa[NumberPeripheral]->setEnabled(false);
    imgOutput[NumberPeripheral]->setEnabled(false);
    // Overwrites an earlier setCopies, so a different number has to be set after this call.
    if (NumberPeripheral == 1 || NumberPeripheral == 2)
        setCopies(1);
    // A disabled choice does not stay selected: the first one left is.
    if (optTipoStampa[NumberPeripheral]->isChecked())
        for (int i = 0; i < 3; ++i)
            if (optTipoStampa[i]->isEnabled()) {
                // With the printer disabled, for example, the screen is selected if still
                // available, and the handler then locks the copies at 1.
                optTipoStampa[i]->setChecked(true);
                optTipoStampa_Click(i);
                break;
            }
}

void frmTiplexDestinazioneStampa::optTipoStampa_Click(int Index)
{
    const bool stampante = Index == 0;
    // Copies apply to the printer alone. For the screen and the file, the field and its arrows are
    // off.
    txtCopie->setEnabled(stampante);
    vscCopie->setEnabled(stampante);
    QPalette p = txtCopie->palette();
    // Both colours come from the application palette, so choosing the printer again restores the
    // normal background.
    p.setColor(QPalette::Base, stampante ? QApplication::palette().color(QPalette::Base)
                                         : QApplication::palette().color(QPalette::Button));
    txtCopie->setPalette(p);
    // Going back to the printer leaves this 1 in place; the earlier number is not restored.
    if (!stampante)
        txtCopie->setText(QStringLiteral("1"));
}

void frmTiplexDestinazioneStampa::imgOutput_Click(int Index)
{
    optTipoStampa[Index]->setChecked(true);
    optTipoStampa_Click(Index);
}

void frmTiplexDestinazioneStampa::txtCopie_GotFocus() { GotFocus_Campo(txtCopie); }

void frmTiplexDestinazioneStampa::txtCopie_LostFocus()
{
    LostFocus_Campo(txtCopie);
    copie_ = txtCopie->text().toInt();
}

void frmTiplexDestinazioneStampa::vscCopie_Change()
{
    // Only the text changes here. copie_ follows when the bar loses focus or the window unloads.
    if (vscCopie->value() > 0)
        txtCopie->setText(QString::number(vscCopie->value()));
}

void frmTiplexDestinazioneStampa::vscCopie_LostFocus() { copie_ = txtCopie->text().toInt(); }

void frmTiplexDestinazioneStampa::cmdOk_Click()
{
    // checkedId() is -1 when nothing is selected; no branch then applies and the result stays 0,
    // the same as a cancel.
    const int scelta = gruppo_->checkedId();
    int risultato = 0;
    if (scelta == 2) {
        // An empty name means that the file dialog was cancelled: this window stays open for
        // another choice.
        const QString file = ScegliFileStampa();
        if (file.isEmpty())
            return;
        fileName_ = file;
        risultato = 3;
    } else if (scelta == 0 && suFile_) {
        // A printer that writes a file cannot start without its name.
        const QString file = ScegliFilePdf(this, porta_);
        if (file.isEmpty())
            return;
        // Keeps the name in porta_ and shows it as the path, so the next request for a PDF
        // proposes it again.
        setPort(file);
        risultato = kDestinazione[0];
    } else if (scelta >= 0) {
        risultato = kDestinazione[scelta];
    }
    scarica(risultato);
}

void frmTiplexDestinazioneStampa::cmdAnnulla_Click() { scarica(0); }
void frmTiplexDestinazioneStampa::cmdImposta_Click() { scarica(-1); }
void frmTiplexDestinazioneStampa::cmdMargini_Click() { scarica(-2); }

QString frmTiplexDestinazioneStampa::ScegliFileStampa()
{
    QString cartella = CartellaStampe();
    // The folder is created before the dialog opens, so that the dialog can start there.
    FunzioniComuni::CreaPercorso(cartella);
    const QString anteprime = QStringLiteral("File anteprima (*.ant)");
    QString proposto;
    // Repeats until the user cancels or picks a name that does not end in ".pdf". Each round
    // builds a new dialog from cartella and proposto.
    for (;;) {
        QFileDialog dlg(this, QStringLiteral("Salva con nome"), cartella, QStringLiteral("Tutti Files (*.*);;") + anteprime);
        dlg.setObjectName(QStringLiteral("dlgFile"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.selectNameFilter(anteprime);
        // A name typed without an extension is a saved print's: "Gestione
        // stampe" finds it by it.
        dlg.setDefaultSuffix(QStringLiteral("ant"));
        if (!proposto.isEmpty())
            dlg.selectFile(proposto);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        const QFileInfo file(dlg.selectedFiles().first());
        // The comparison ignores case, so ".PDF" is refused too. Other extensions are accepted as
        // typed.
        if (file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            return file.filePath();
        // The file destination writes a saved print, never a PDF: the name is
        // asked again, without its ".pdf".
        forms::Beep();
        forms::MsgBox(kNonPdf, forms::vbExclamation, windowTitle());
        // The next round opens in the folder just chosen. Only the last extension is dropped:
        // "vendite.pdf" comes back as "vendite", which then gets ".ant", and "offerta.v2.pdf"
        // comes back as "offerta.v2".
        cartella = file.absolutePath();
        proposto = file.completeBaseName();
    }
}

QString frmTiplexDestinazioneStampa::ScegliFilePdf(QWidget *padre, const QString &ultimo)
{
    QString proposto = ultimo;
    // With no earlier name, or only blanks, the proposal is "Stampa.pdf" in the prints folder.
    // Otherwise the earlier name is split into its folder and file name for the dialog.
    if (proposto.trimmed().isEmpty()) {
        QString cartella = CartellaStampe();
        FunzioniComuni::CreaPercorso(cartella);
        proposto = cartella + QStringLiteral("/Stampa.pdf");
    }
    const QFileInfo file(proposto);
    QFileDialog dlg(padre, QStringLiteral("Salva con nome"), file.absolutePath(), QStringLiteral("File PDF (*.pdf)"));
    dlg.setObjectName(QStringLiteral("dlgFilePdf"));
    dlg.selectFile(file.fileName());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling returns an empty string, which cmdOk_Click takes as "do not close".
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

bool frmTiplexDestinazioneStampa::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtCopie)
        return EventoCampoCifre(e, [this] { txtCopie_GotFocus(); }, [this] { txtCopie_LostFocus(); });
    // Only saves the copies; the event is not consumed and goes on to the base class.
    if (o == vscCopie && e->type() == QEvent::FocusOut)
        vscCopie_LostFocus();
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 3; ++i)
            if (o == imgOutput[i] && imgOutput[i]->isEnabled()) {
                // Returning true consumes the release. The picture of a disabled destination does
                // not get here, so it cannot select its option.
                imgOutput_Click(i);
                return true;
            }
    return QDialog::eventFilter(o, e);
}
