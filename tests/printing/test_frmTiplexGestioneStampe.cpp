// The saved-prints manager driven like a user.
#include "aiuti.h"
#include "antformat.h"
#include "frmTiplexGestioneStampe.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Drives the saved-prints form with key presses and mouse clicks, and checks the file list, the
// typed folder, the warnings and the file name handed back. SetUp fills a Stampe folder and opens
// the form on it before each test, and elenco reads the list back as the user sees it. Several
// tests pick rows by index, so the fixture's files and their order in the list must change
// together with them. Warnings are read from messaggi, which records what was shown instead of
// waiting for a user.
class GestioneStampe : public AmbienteStampa {
protected:
    void SetUp() override
    {
        AmbienteStampa::SetUp();
        // One call makes both folders: Stampe must exist before the prints are saved, and vecchie
        // stays empty, so an empty list later proves that the form moved there.
        QDir().mkpath(percorso(QStringLiteral("Stampe/vecchie")));
        // b.ant and C.ANT are saved prints; a.ant is not, whatever its name.
        printer::Document stampa;
        stampa.pages.push_back(printer::Page{});
        ASSERT_TRUE(printer::saveAnt(stampa, percorso(QStringLiteral("Stampe/b.ant"))));
        ASSERT_TRUE(printer::saveAnt(stampa, percorso(QStringLiteral("Stampe/C.ANT"))));
        // a.ant has the right extension over plain text, so it is listed but refused by OK;
        // note.txt must not be listed at all.
        for (const char *n : {"a.ant", "note.txt"}) {
            QFile f(percorso(QStringLiteral("Stampe/") + QString::fromLatin1(n)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("testo");
        }
        g.setCurrentDirectory(percorso(QStringLiteral("Stampe")));
        g.show();
    }
    QStringList elenco() const
    {
        QStringList r;
        for (int i = 0; i < g.filListaFile->count(); ++i)
            r << g.filListaFile->item(i)->text();
        return r;
    }
    frmTiplexGestioneStampe g;
};

TEST_F(GestioneStampe, ElencaIFileDellaCartella)
{
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Gestione stampe"));
    EXPECT_EQ(g.CurrentDirectory(), percorso(QStringLiteral("Stampe")));
    // The comparison includes the order, which ignores case: with a case-sensitive sort C.ANT
    // would come first and the row numbers used below would shift.
    EXPECT_EQ(elenco(), QStringList({"a.ant", "b.ant", "C.ANT"})) << "saved prints only";
}

TEST_F(GestioneStampe, IlPercorsoDigitatoValeAllUscitaOConInvio)
{
    const QString vecchie = percorso(QStringLiteral("Stampe/vecchie"));
    g.activateWindow();
    // Focus changes reach the widgets of an active window, and the last step of this test depends
    // on one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.txtPercorso->setFocus();
    g.txtPercorso->selectAll();
    QTest::keyClicks(g.txtPercorso, vecchie);
    EXPECT_EQ(g.txtPercorso->text(), vecchie) << "no jump while typing";
    EXPECT_EQ(elenco().size(), 3);
    QTest::keyClick(g.txtPercorso, Qt::Key_Return);
    EXPECT_TRUE(g.isVisible()) << "Enter shows the folder, it does not press OK";
    EXPECT_TRUE(messaggi.shown.isEmpty());
    EXPECT_TRUE(elenco().isEmpty());
    EXPECT_EQ(g.filListaFile_Path(), vecchie);

    // Leaving the field applies it too.
    g.txtPercorso->selectAll();
    QTest::keyClicks(g.txtPercorso, percorso(QStringLiteral("Stampe")));
    // The text already names Stampe, yet the list still shows the empty vecchie until the focus
    // moves.
    EXPECT_TRUE(elenco().isEmpty());
    g.filListaFile->setFocus();
    EXPECT_EQ(elenco().size(), 3);
}

TEST_F(GestioneStampe, OkSenzaUnaStampaSalvataAvvisaEResta)
{
    // (file selected, -1 for none) -> the message
    const struct { int riga; const char *messaggio; } casi[] = {
        {-1, "Selezionare il file da gestire."},
        {0, "Il file non è una stampa salvata"},       // a.ant
    };
    for (const auto &c : casi) {
        // Clearing must also reset the beeps, since the second case again expects exactly one.
        messaggi.clear();
        g.filListaFile->clearSelection();
        if (c.riga >= 0)
            g.filListaFile->item(c.riga)->setSelected(true);
        QTest::mouseClick(g.cmdOk, Qt::LeftButton);
        EXPECT_TRUE(g.isVisible());
        EXPECT_TRUE(g.FileName().isEmpty());
        ASSERT_EQ(messaggi.shown.size(), 1);
        EXPECT_EQ(messaggi.shown[0].prompt, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(messaggi.shown[0].style, forms::vbExclamation);
        EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Gestione stampe"));
        EXPECT_EQ(messaggi.beeps, 1);
    }
}

TEST_F(GestioneStampe, IlFileSceltoConIlPercorso)
{
    g.filListaFile->item(1)->setSelected(true);
    QTest::mouseClick(g.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.FileName(), percorso(QStringLiteral("Stampe/b.ant")));
}

TEST_F(GestioneStampe, AnnullaSvuotaIlNome)
{
    // A name set beforehand shows that Annulla clears it, not that it was empty from the start.
    g.setFileName(QStringLiteral("x"));
    QTest::mouseClick(g.cmdAnnulla, Qt::LeftButton);
    EXPECT_FALSE(g.isVisible());
    EXPECT_TRUE(g.FileName().isEmpty());
}

TEST_F(GestioneStampe, CartellaNonElencabile)
{
    g.txtPercorso->setText(percorso(QStringLiteral("non/esiste")));
    QTest::keyClick(g.txtPercorso, Qt::Key_Enter);
    EXPECT_EQ(g.txtPercorso->text(), QDir::rootPath());
    EXPECT_EQ(g.filListaFile_Path(), QDir::rootPath());
}

TEST_F(GestioneStampe, SfogliaSceglieLaCartella)
{
    const QString vecchie = percorso(QStringLiteral("Stampe/vecchie"));
    Copione copione;
    copione.poi([&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("&Selezionare la directory contenente le stampe da gestire:"));
        dlg->selectFile(vecchie);
        // QFileDialog makes accept() protected; called through QDialog it is public, and the
        // virtual call still runs the file dialog's own version.
        static_cast<QDialog *>(dlg)->accept();
    });
    QTest::mouseClick(g.cmdSfoglia, Qt::LeftButton);
    EXPECT_EQ(g.txtPercorso->text(), vecchie);
    EXPECT_TRUE(elenco().isEmpty());
}
