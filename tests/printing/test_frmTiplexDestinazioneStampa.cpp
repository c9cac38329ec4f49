// The destination dialog driven like a user.
#include "aiuti.h"
#include "SupportoStampa.h"
#include "clsTiplex.h"
#include "frmTiplexDestinazioneStampa.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

// Checks the dialog that asks where a print goes: which choice enables the copies, what number
// each way of closing it leaves in DestinazioneStampa, and how it asks for a file name. The first
// tests drive the fixture's own dialog `d`, mostly after apri has shown it with four copies. The
// last two let clsTiplex open its own dialog, so their clicks are queued in a Copione before
// SelectPrintDestination is called. Those two also replace the program-wide print service and must
// put the previous one back before they end.
class Destinazione : public AmbienteStampa {
protected:
    void apri()
    {
        // Comes before show because it also restarts the dialog: printer chosen, result 0. Loops
        // that call apri again therefore do not inherit the previous case.
        d.setCopies(4);
        d.show();
        d.activateWindow();
        // Focus and key tests need the active window. A failure here leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    frmTiplexDestinazioneStampa d;
};

TEST_F(Destinazione, LeScelteAbilitanoLeCopie)
{
    apri();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Scelta destinazione di stampa"));
    EXPECT_TRUE(d.optTipoStampa[0]->isChecked());
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("4"));
    // Without the printer there is nothing to repeat, so the copies go from 4 to 1 and both
    // controls are disabled.
    d.optTipoStampa[1]->click();
    EXPECT_FALSE(d.txtCopie->isEnabled());
    EXPECT_FALSE(d.vscCopie->isEnabled());
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("1"));
    // The pictures act as the buttons beside them, including the enabling of the copies.
    QTest::mouseClick(d.imgOutput[0], Qt::LeftButton);
    EXPECT_TRUE(d.optTipoStampa[0]->isChecked());
    EXPECT_TRUE(d.txtCopie->isEnabled());
    QTest::mouseClick(d.imgOutput[2], Qt::LeftButton);
    EXPECT_TRUE(d.optTipoStampa[2]->isChecked());
    EXPECT_FALSE(d.txtCopie->isEnabled());
}

TEST_F(Destinazione, CopieDallaBarraEDallaTastiera)
{
    apri();
    d.vscCopie->setValue(12);
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("12"));
    d.txtCopie->setFocus();
    d.txtCopie->selectAll();
    // The letter and the minus sign are dropped as they are typed, so "3a-5" leaves 35.
    QTest::keyClicks(d.txtCopie, QStringLiteral("3a-5"));
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("35")) << "digits only";
    // Moves the focus out of the copies, as a user would, before the value is read.
    d.cmdOk->setFocus();
    EXPECT_EQ(d.Copies(), 35);
}

TEST_F(Destinazione, RisultatiDeiBottoni)
{
    // The result is not the option's index: OK gives 2 for option 0 and 1 for option 1. Cancel
    // gives 0, and the two buttons that lead to other settings give negative numbers.
    const struct { int opzione; const char *bottone; int risultato; } casi[] = {
        {0, "cmdOk", 2}, {1, "cmdOk", 1}, {0, "cmdAnnulla", 0}, {0, "cmdImposta", -1}, {1, "cmdMargini", -2},
    };
    for (const auto &c : casi) {
        apri();
        d.optTipoStampa[c.opzione]->click();
        QTest::mouseClick(figlio<QPushButton>(&d, QString::fromLatin1(c.bottone)), Qt::LeftButton);
        // Every one of these buttons closes the dialog, which is why each case opens it again.
        EXPECT_FALSE(d.isVisible()) << c.bottone;
        EXPECT_EQ(d.DestinazioneStampa(), c.risultato) << c.bottone;
    }
}

// A fixed dialog border: the window manager may not resize it, so it draws
// no resize strip under the buttons. Enter in the copies is OK, Escape
// cancels.
TEST_F(Destinazione, BordoFissoInvioEdEsc)
{
    apri();
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.size(), d.minimumSize());
    // Since the size cannot change, it must be wide enough for the contents from the start.
    EXPECT_GE(d.width(), d.sizeHint().width());
    // With option 0 chosen by apri, Return gives the 2 of OK and Escape the 0 of Cancel.
    const struct { Qt::Key tasto; int risultato; } casi[] = {{Qt::Key_Return, 2}, {Qt::Key_Escape, 0}};
    for (const auto &c : casi) {
        apri();
        d.txtCopie->setFocus();
        QTest::keyClick(d.txtCopie, c.tasto);
        EXPECT_FALSE(d.isVisible()) << c.tasto;
        EXPECT_EQ(d.DestinazioneStampa(), c.risultato) << c.tasto;
    }
}

TEST_F(Destinazione, PerifericaDisabilitata)
{
    // Disabling option 0, the default, moves the choice to 1 and leaves Copies at 4. Disabling 1
    // or 2 keeps the choice on 0 and brings Copies to 1.
    const struct { int periferica; int copie; int selezionata; } casi[] = {{0, 4, 1}, {1, 1, 0}, {2, 1, 0}};
    for (const auto &c : casi) {
        // A new dialog for each case, so that the disabled options do not add up.
        frmTiplexDestinazioneStampa dlg;
        dlg.setCopies(4);
        dlg.DisabledPeripheral(c.periferica);
        EXPECT_FALSE(dlg.optTipoStampa[c.periferica]->isEnabled());
        EXPECT_FALSE(dlg.imgOutput[c.periferica]->isEnabled());
        EXPECT_EQ(dlg.Copies(), c.copie) << c.periferica;
        EXPECT_TRUE(dlg.optTipoStampa[c.selezionata]->isChecked()) << c.periferica;
    }
}

TEST_F(Destinazione, FileConSalvataggioAnnullatoRestaAperto)
{
    apri();
    d.optTipoStampa[2]->click();
    const QString nome = percorso(QStringLiteral("Stampe/fatture"));
    Copione copione;
    // Two file dialogs are expected, one for each click on OK: the first is cancelled, the second
    // accepts the name.
    copione.poi([](QWidget *w) { static_cast<QDialog *>(w)->reject(); })
        .poi([&nome](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->selectFile(nome);
            static_cast<QDialog *>(dlg)->accept();
        });
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible()) << "a cancelled save dialog keeps the dialog open";
    // The cancelled name must not leave the file's result, 3, behind.
    EXPECT_EQ(d.DestinazioneStampa(), 0);
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.DestinazioneStampa(), 3);
    EXPECT_EQ(d.FileName(), nome + QStringLiteral(".ant")) << "a name without extension is a saved print's";
    EXPECT_TRUE(QDir(percorso(QStringLiteral("Stampe"))).exists());
}

TEST_F(Destinazione, RiapertoRiparteDaCapo)
{
    apri();
    d.optTipoStampa[1]->click();
    d.DisabledPeripheral(2);
    QTest::mouseClick(d.cmdImposta, Qt::LeftButton);
    EXPECT_EQ(d.DestinazioneStampa(), -1);
    // One call undoes all of the above: option 2 is enabled again, the choice goes from 1 to 0 and
    // the result from -1 to 0.
    d.setCopies(2);                               // the engine's next showing
    EXPECT_TRUE(d.optTipoStampa[2]->isEnabled());
    EXPECT_TRUE(d.optTipoStampa[0]->isChecked());
    EXPECT_EQ(d.DestinazioneStampa(), 0);
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("2"));
}

namespace {

// The engine creates its dialog itself, so a test has no pointer to it. The visibility check
// passes over the fixture's own `d`, which exists but is not shown in the tests below.
frmTiplexDestinazioneStampa *destinazioneAperta()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<frmTiplexDestinazioneStampa *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The engine's destination on a printer that writes a file: OK asks the
// file's name, proposing one in the prints' folder; a cancelled name keeps
// the dialog; the name chosen goes to the printer, which then prints.
TEST_F(Destinazione, LaStampanteSuFileChiedeIlNomeDelFile)
{
    StampanteSuFile suFile;
    // The previous service is kept for the end of the test: `suFile` is a local and must not stay
    // installed after it.
    printer::PrintService *prima = printer::setPrintService(&suFile);
    clsTiplex t;
    t.DrawText(QStringLiteral("Prova"));
    const QString scelto = percorso(QStringLiteral("fattura 12.pdf"));
    // The path shown is expected to be empty, so the variable starts as "?"; otherwise the check
    // would pass even if the step never ran.
    QString proposto, percorsoMostrato = QStringLiteral("?");
    Copione copione;
    copione
        .poi([&](QWidget *w) {
            auto *d = qobject_cast<frmTiplexDestinazioneStampa *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->lblStampante->text(), QStringLiteral("Print to File (PDF)"));
            percorsoMostrato = d->lblPercorso->text();
            EXPECT_TRUE(d->optTipoStampa[0]->isChecked());
            QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        })
        .poi([&](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->objectName(), QStringLiteral("dlgFilePdf"));
            proposto = dlg->selectedFiles().value(0);
            dlg->reject();
            // The destination dialog is already open, so no new window will trigger the next step.
            // The zero timer delays the second OK until this handler has returned and the
            // cancelled file dialog can close.
            QTimer::singleShot(0, [] {
                frmTiplexDestinazioneStampa *d = destinazioneAperta();
                ASSERT_NE(d, nullptr) << "a cancelled name keeps the dialog open";
                QTest::mouseClick(d->cmdOk, Qt::LeftButton);
            });
        })
        .poi(scegliFile(scelto));
    // Blocks until the dialogs are finished; the queued steps all run inside this call.
    EXPECT_EQ(t.SelectPrintDestination(), clsTiplex::DestinazioneStampante);
    EXPECT_EQ(percorsoMostrato, QString());
    // Both sides are made absolute so that the same file written in two ways compares equal.
    EXPECT_EQ(QFileInfo(proposto).absoluteFilePath(),
              QFileInfo(printing::supporto::CartellaStampe() + QStringLiteral("/Stampa.pdf")).absoluteFilePath());
    EXPECT_EQ(suFile.file, scelto);
    t.EndDoc();
    EXPECT_EQ(suFile.stampe.size(), 1u);
    EXPECT_TRUE(messaggi.shown.isEmpty());
    printer::setPrintService(prima);
}

// The system's printer with no printer installed writes a PDF file: the file
// asked for is written, where before the empty name left the printer unable
// to start.
TEST_F(Destinazione, LaStampanteDelSistemaSuPdfScriveIlFileScelto)
{
    printer::PrintService *prima = printer::setPrintService(nullptr);
    // With a real printer the test would print on paper, so it is skipped, after the previous
    // service has been put back.
    if (!printer::printService().printsToFile()) {
        printer::setPrintService(prima);
        GTEST_SKIP() << "the system has a printer";
    }
    clsTiplex t;
    t.DrawText(QStringLiteral("Prova"));
    const QString scelto = percorso(QStringLiteral("prova.pdf"));
    Copione copione;
    copione.poi([](QWidget *w) { QTest::mouseClick(qobject_cast<frmTiplexDestinazioneStampa *>(w)->cmdOk, Qt::LeftButton); })
        .poi(scegliFile(scelto));
    EXPECT_EQ(t.SelectPrintDestination(), clsTiplex::DestinazioneStampante);
    t.EndDoc();
    QFile pdf(scelto);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    // Cleared while the system's service is still the current one; after the next line the call
    // would reach the other service and the file name would stay set.
    printer::printService().setOutputFile(QString());
    printer::setPrintService(prima);
}

} // namespace
