// The destination dialog driven like a user.
#include "aiuti.h"
#include "frmTiplexDestinazioneStampa.h"
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

class Destinazione : public AmbienteStampa {
protected:
    void apri()
    {
        d.setCopies(4);
        d.show();
        d.activateWindow();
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
    d.optTipoStampa[1]->click();
    EXPECT_FALSE(d.txtCopie->isEnabled());
    EXPECT_FALSE(d.vscCopie->isEnabled());
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("1"));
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
    QTest::keyClicks(d.txtCopie, QStringLiteral("3a-5"));
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("35")) << "digits only";
    d.cmdOk->setFocus();
    EXPECT_EQ(d.Copies(), 35);
}

TEST_F(Destinazione, RisultatiDeiBottoni)
{
    const struct { int opzione; const char *bottone; int risultato; } casi[] = {
        {0, "cmdOk", 2}, {1, "cmdOk", 1}, {0, "cmdAnnulla", 0}, {0, "cmdImposta", -1}, {1, "cmdMargini", -2},
    };
    for (const auto &c : casi) {
        apri();
        d.optTipoStampa[c.opzione]->click();
        QTest::mouseClick(figlio<QPushButton>(&d, QString::fromLatin1(c.bottone)), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << c.bottone;
        EXPECT_EQ(d.DestinazioneStampa(), c.risultato) << c.bottone;
    }
}

TEST_F(Destinazione, PerifericaDisabilitata)
{
    const struct { int periferica; int copie; int selezionata; } casi[] = {{0, 4, 1}, {1, 1, 0}, {2, 1, 0}};
    for (const auto &c : casi) {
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
    copione.poi([](QWidget *w) { static_cast<QDialog *>(w)->reject(); })
        .poi([&nome](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->selectFile(nome);
            static_cast<QDialog *>(dlg)->accept();
        });
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible()) << "a cancelled save dialog keeps the dialog open";
    EXPECT_EQ(d.DestinazioneStampa(), 0);
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.DestinazioneStampa(), 3);
    EXPECT_EQ(d.FileName(), nome) << "no extension is added";
    EXPECT_TRUE(QDir(percorso(QStringLiteral("Stampe"))).exists());
}

TEST_F(Destinazione, RiapertoRiparteDaCapo)
{
    apri();
    d.optTipoStampa[1]->click();
    d.DisabledPeripheral(2);
    QTest::mouseClick(d.cmdImposta, Qt::LeftButton);
    EXPECT_EQ(d.DestinazioneStampa(), -1);
    d.setCopies(2);                               // the engine's next showing
    EXPECT_TRUE(d.optTipoStampa[2]->isEnabled());
    EXPECT_TRUE(d.optTipoStampa[0]->isChecked());
    EXPECT_EQ(d.DestinazioneStampa(), 0);
    EXPECT_EQ(d.txtCopie->text(), QStringLiteral("2"));
}
