/*
 * Shows the program and database versions, the installation's name and VAT number and how many
 * users are connected. The constructor builds the labels with fixed captions; Form_Load then
 * appends the values from the shared context, DAO and the shell to most of them, while the user
 * count is rewritten whole by RefreshInformazioniUtenti.
 */
#include "frmAbout.h"
#include "Contesto.h"
#include "Shell.h"
#include "dao.h"
#include "modRete.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout() : Form(QStringLiteral("frmAbout"))
{
    setCaption(QStringLiteral("Informazioni su [kestro nova]"));
    Label8 = shell::etichetta(this, "Label8", QStringLiteral("[kestro nova]"));
    QFont big = Label8->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    Label8->setFont(big);
    Label2 = shell::etichetta(this, "Label2", QString());
    Label6 = shell::etichetta(this, "Label6", QStringLiteral("P.Iva"));
    Label9 = shell::etichetta(this, "Label9", QStringLiteral("Exe Revision:"));
    Label4 = shell::etichetta(this, "Label4", QStringLiteral("Versione DAO in uso:"));
    Label7 = shell::etichetta(this, "Label7", QStringLiteral("Versione DAO degli archivi in uso:"));
    lblUtentiConnessi = shell::etichetta(this, "lblUtentiConnessi", QStringLiteral("Utenti connessi: "));
    cmdOk = shell::pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { Unload(); });
    ImpostaPulsanteCancel(cmdOk);                  // Escape closes the box too

    auto *v = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(Label8), static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label6)})
        v->addWidget(w);
    v->addSpacing(12);
    for (QWidget *w : {static_cast<QWidget *>(Label9), static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label7),
                       static_cast<QWidget *>(lblUtentiConnessi)})
        v->addWidget(w);
    v->addSpacing(12);
    v->addWidget(cmdOk, 0, Qt::AlignRight);
    setMinimumWidth(380);
}

void frmAbout::Form_Load()
{
    const auto &c = FunzioniComuni::Contesto();
    Label2->setText(c.NomeInstallazione);
    // The value is added to the caption the constructor set, so a second run on the same form
    // would repeat it.
    Label6->setText(Label6->text() + QLatin1Char(' ') + c.PartitaIvaInstallazione);
    Label4->setText(Label4->text() + QLatin1Char(' ') + dao::DBEngine::Version());
    // The minor number is padded to two digits and the revision to four: 3, 5 and 42 read
    // 3.05.0042.
    Label9->setText(Label9->text() + QLatin1Char(' ') + QString::number(shell::VersioneMaggiore()) + QLatin1Char('.')
                    + QStringLiteral("%1").arg(shell::VersioneMinore(), 2, 10, QLatin1Char('0')) + QLatin1Char('.')
                    + QStringLiteral("%1").arg(shell::VersioneRevisione(), 4, 10, QLatin1Char('0')));
    RefreshInformazioniUtenti();
    try {
        // Version() is evaluated before the label is touched, so a failure cannot leave half a
        // text.
        Label7->setText(Label7->text() + QLatin1Char(' ') + c.DbAzienda.Version());
    } catch (const dao::DaoError &) {
        // no database open: the label keeps its caption
    }
    shell::centra(this);
}

void frmAbout::RefreshInformazioniUtenti()
{
    // The whole text is set again, caption included, so this can be called repeatedly to refresh
    // the count.
    lblUtentiConnessi->setText(QStringLiteral("Utenti connessi: ")
                               + QString::number(modRete::UtentiCollegati(FunzioniComuni::Contesto().FileArchivioAzienda)));
}
