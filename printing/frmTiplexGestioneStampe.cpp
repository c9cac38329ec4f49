/*
 * Lets the user choose one saved print from a folder and hands its full path back through
 * FileName(). The folder arrives from setCurrentDirectory, the text field or the browse button,
 * and each of these ends in txtPercorso_Change, which has elencaFile fill the list and remember
 * the folder listed. OK joins that remembered folder to the selected name and closes the window
 * only once the file has loaded as a print. Cancelling empties the path, so a caller reads
 * FileName() after Mostra returns and takes an empty one as no choice.
 */
#include "frmTiplexGestioneStampe.h"
#include "FunzioniComuniFinestre.h"
#include "forms.h"
#include "FunzioniComuniFile.h"
#include "SupportoStampa.h"
#include "antformat.h"
#include "prompter.h"
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace printing::supporto;

frmTiplexGestioneStampe::frmTiplexGestioneStampe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTiplexGestioneStampe"));
    setWindowTitle(QStringLiteral("Gestione stampe"));

    txtPercorso = new QLineEdit(this);
    txtPercorso->setObjectName(QStringLiteral("txtPercorso"));
    cmdSfoglia = Bottone(this, "cmdSfoglia", QStringLiteral("..."));
    filListaFile = new QListWidget(this);
    filListaFile->setObjectName(QStringLiteral("filListaFile"));
    filListaFile->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdOk = Bottone(this, "cmdOk", QStringLiteral("OK"));
    cmdOk->setDefault(true);
    cmdAnnulla = Bottone(this, "cmdAnnulla", QStringLiteral("Annulla"));

    auto *percorso = new QHBoxLayout;
    percorso->addWidget(new QLabel(QStringLiteral("Percorso:"), this));
    percorso->addWidget(txtPercorso, 1);
    percorso->addWidget(cmdSfoglia);
    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(cmdOk);
    bottoni->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(percorso);
    layout->addWidget(filListaFile, 1);
    layout->addLayout(bottoni);
    resize(520, 400);

    // The folder typed is applied when the user leaves the field or presses
    // Enter, not at every character.
    connect(txtPercorso, &QLineEdit::editingFinished, this, &frmTiplexGestioneStampe::txtPercorso_Change);
    // The filter sees Enter before the field does, so eventFilter can keep it from reaching the
    // default button.
    txtPercorso->installEventFilter(this);
    connect(cmdSfoglia, &QPushButton::clicked, this, &frmTiplexGestioneStampe::cmdSfoglia_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmTiplexGestioneStampe::cmdOk_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmTiplexGestioneStampe::cmdAnnulla_Click);
    // Activating a row, for instance with a double click, goes through the same checks as OK.
    connect(filListaFile, &QListWidget::itemActivated, this, &frmTiplexGestioneStampe::cmdOk_Click);
}

void frmTiplexGestioneStampe::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FunzioniComuni::CentraForm(*this);
    // A fixed dialog border: no resize grip under the buttons.
    forms::FissaDimensione(*this);
}

void frmTiplexGestioneStampe::Mostra() { exec(); }

bool frmTiplexGestioneStampe::eventFilter(QObject *o, QEvent *e)
{
    // Enter in the folder field shows the folder; it does not press OK.
    if (o == txtPercorso && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            txtPercorso_Change();
            // Returning true consumes the key: neither the field nor the dialog handles it, so the
            // folder is listed once and the window stays open.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QString frmTiplexGestioneStampe::CurrentDirectory() const { return txtPercorso->text(); }

void frmTiplexGestioneStampe::setCurrentDirectory(const QString &v)
{
    txtPercorso->setText(v);
    // setText does not emit editingFinished, so the listing has to be asked for here.
    txtPercorso_Change();
}

// Returns false before touching the list or cartellaLista_, so after a refusal both still describe
// the last folder listed.
bool frmTiplexGestioneStampe::elencaFile(const QString &cartella)
{
    QDir dir(cartella);
    if (cartella.trimmed().isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    filListaFile->clear();
    // The saved prints: the ".ant" files, whatever the letter case of their
    // extension, and any other file that is one (a print saved under another
    // name).
    QStringList stampe;
    // The extension is tested first, so a file's content is examined only when its suffix is not
    // "ant": "A.ANT" is listed on its name alone, whatever it holds, which is why cmdOk_Click
    // loads the file before accepting it.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.suffix().compare(QLatin1String("ant"), Qt::CaseInsensitive) == 0 || printer::looksLikeAnt(f.filePath()))
            stampe << f.fileName();
    filListaFile->addItems(stampe);
    // Kept absolute, so the path built on OK does not depend on how the folder was typed.
    cartellaLista_ = dir.absolutePath();
    return true;
}

void frmTiplexGestioneStampe::txtPercorso_Change()
{
    if (elencaFile(txtPercorso->text()))
        return;
    // A folder that cannot be listed: the root of the file system.
    const QString radice = QDir::rootPath();
    elencaFile(radice);
    if (txtPercorso->text() != radice)
        txtPercorso->setText(radice);
}

void frmTiplexGestioneStampe::cmdSfoglia_Click()
{
    const QString scelta = SfogliaCartelle(txtPercorso->text(), this,
                                           QStringLiteral("&Selezionare la directory contenente le stampe da gestire:"));
    if (!scelta.isEmpty())
        setCurrentDirectory(scelta);
}

void frmTiplexGestioneStampe::cmdOk_Click()
{
    // The first selected row in list order wins, not the first one clicked: with rows 2 and 5
    // selected, row 2 is taken.
    QString scelto;
    for (int i = 0; i < filListaFile->count() && scelto.isEmpty(); ++i)
        if (filListaFile->item(i)->isSelected())
            scelto = filListaFile->item(i)->text();
    if (scelto.isEmpty()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Selezionare il file da gestire."), forms::vbExclamation, windowTitle());
        return;
    }
    // Built from the folder listed, not from the field's text, because the names in the list
    // belong to that folder.
    const QString file = FunzioniComuni::TogliBarraFinale(cartellaLista_) + QLatin1Char('/') + scelto;
    // A file that is not a saved print is told here, and the window stays.
    QString errore;
    if (!printer::loadAnt(file, &errore)) {
        forms::Beep();
        forms::MsgBox(errore, forms::vbExclamation, windowTitle());
        return;
    }
    fileName_ = file;
    accept();
}

void frmTiplexGestioneStampe::cmdAnnulla_Click()
{
    // Drops a name left by setFileName or an earlier OK, which would otherwise read as a choice.
    fileName_.clear();
    // The base class is named on purpose: this class's reject() calls this method, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// Esc and the window's close button arrive here, so they clear the name as "Annulla" does.
void frmTiplexGestioneStampe::reject() { cmdAnnulla_Click(); }
