// The preview window driven like a user.
#include "aiuti.h"
#include "clsTiplex.h"
#include "frmTiplexAnteprima.h"
#include "render.h"
#include "support/VolumePieno.h"
#include <QMessageBox>
#include <QPrintDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using printer::PreviewView;

class Anteprima : public AmbienteStampa {
protected:
    void SetUp() override
    {
        AmbienteStampa::SetUp();
        tiplex = std::make_unique<clsTiplex>();
        for (int i = 1; i <= 3; ++i) {
            if (i > 1)
                tiplex->NewPage();
            tiplex->DrawText(QStringLiteral("Pagina %1").arg(i));
        }
        tiplex->Superficie().endDoc();
        f = &tiplex->Anteprima();
        f->resize(900, 700);
        f->AggiornaControlli();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    void TearDown() override
    {
        tiplex.reset();
        AmbienteStampa::TearDown();
    }
    // Types into a field and leaves it for the close button.
    void digita(QWidget *campo, const QString &testo)
    {
        campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        else if (auto *c = qobject_cast<QComboBox *>(campo))
            c->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), testo);
        f->cmdPrima->setFocus();
    }

    // The system's printer in place of the recording one; false, with the
    // recording one back, when the system has a printer: these tests need
    // the PDF file output of a system without one.
    bool stampanteDelSistemaSuPdf()
    {
        printer::setPrintService(nullptr);
        if (printer::printService().printsToFile())
            return true;
        printer::setPrintService(&stampante);
        return false;
    }

    std::unique_ptr<clsTiplex> tiplex;
    frmTiplexAnteprima *f = nullptr;
};

TEST_F(Anteprima, ElencoDelloZoom)
{
    QStringList voci;
    for (int i = 0; i < f->cmbZoom->count(); ++i)
        voci << f->cmbZoom->itemText(i);
    EXPECT_EQ(voci, QStringList({"500", "200", "150", "100", "75", "50", "25", "10", "Larghezza", "Pagina intera", "Due pagine"}));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Anteprima di stampa"));
}

TEST_F(Anteprima, BottoniDiPagina)
{
    const struct { QPushButton *frmTiplexAnteprima::*bottone; int pagina; } passi[] = {
        {&frmTiplexAnteprima::cmdUltima, 3}, {&frmTiplexAnteprima::cmdSeguente, 3}, {&frmTiplexAnteprima::cmdPrecedente, 2},
        {&frmTiplexAnteprima::cmdPrima, 1}, {&frmTiplexAnteprima::cmdPrecedente, 1}, {&frmTiplexAnteprima::cmdSeguente, 2},
    };
    for (const auto &p : passi) {
        QTest::mouseClick(f->*p.bottone, Qt::LeftButton);
        EXPECT_EQ(f->vspAnteprima->currentPage(), p.pagina);
        EXPECT_EQ(f->txtPagina->text(), QString::number(p.pagina));
    }
    EXPECT_EQ(f->txtNumeroPagine->text(), QStringLiteral("3"));
}

TEST_F(Anteprima, PaginaDigitata)
{
    const struct { const char *digitato; const char *campo; int pagina; bool messaggio; } casi[] = {
        {"2", "2", 2, false}, {"0", "1", 1, true}, {"9", "3", 3, true}, {"x3", "3", 3, false},
    };
    for (const auto &c : casi) {
        messaggi.clear();
        digita(f->txtPagina, QString::fromLatin1(c.digitato));
        EXPECT_EQ(f->txtPagina->text(), QString::fromLatin1(c.campo)) << c.digitato;
        EXPECT_EQ(f->vspAnteprima->currentPage(), c.pagina) << c.digitato;
        if (c.messaggio) {
            ASSERT_EQ(messaggi.shown.size(), 1) << c.digitato;
            EXPECT_EQ(messaggi.shown[0].prompt, QStringLiteral("Valore non consentito."));
            EXPECT_EQ(messaggi.shown[0].style, forms::vbExclamation);
            EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Anteprima di stampa"));
            EXPECT_EQ(messaggi.beeps, 1);
        } else {
            EXPECT_TRUE(messaggi.shown.isEmpty()) << c.digitato;
        }
    }
}

TEST_F(Anteprima, ZoomDigitato)
{
    const struct { const char *digitato; PreviewView::ZoomMode modo; const char *testo; bool messaggio; } casi[] = {
        {"150", PreviewView::ZoomMode::Percent, "150,00", false},
        {"Due pagine", PreviewView::ZoomMode::TwoPages, "Due pagine", false},
        {"abc", PreviewView::ZoomMode::WholePage, nullptr, true},
        {"0", PreviewView::ZoomMode::WholePage, nullptr, false},
        {"Larghezza", PreviewView::ZoomMode::PageWidth, nullptr, false},
        {"Pagina intera", PreviewView::ZoomMode::WholePage, nullptr, false},
        {"75,5", PreviewView::ZoomMode::Percent, "75,50", false},
    };
    for (const auto &c : casi) {
        messaggi.clear();
        digita(f->cmbZoom, QString::fromLatin1(c.digitato));
        EXPECT_EQ(f->vspAnteprima->zoomMode(), c.modo) << c.digitato;
        // Fitted modes and fallbacks show the resulting percentage.
        const QString atteso = c.testo ? QString::fromLatin1(c.testo) : frmTiplexAnteprima::FormatZoom(f->vspAnteprima->zoom());
        EXPECT_EQ(f->cmbZoom->currentText(), atteso) << c.digitato;
        EXPECT_EQ(messaggi.prompts(), c.messaggio ? QStringList{"Valore non consentito."} : QStringList{}) << c.digitato;
    }
    digita(f->cmbZoom, QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(f->vspAnteprima->zoom(), 200);
}

TEST_F(Anteprima, ZoomDallElenco)
{
    f->cmbZoom->setCurrentIndex(f->cmbZoom->findText(QStringLiteral("Larghezza")));
    f->cmbZoom_Click();
    EXPECT_EQ(f->vspAnteprima->zoomMode(), PreviewView::ZoomMode::PageWidth);
    // A page 210 mm wide fills the width of the view less its borders.
    const double pxPerMm = f->vspAnteprima->zoom() / 100 * f->vspAnteprima->logicalDpiX() / 25.4;
    EXPECT_NEAR(210 * pxPerMm, f->vspAnteprima->viewport()->width() - 24, 1);
}

TEST_F(Anteprima, StampaDallAnteprima)
{
    f->cmdSeguente_Click();
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
    ASSERT_EQ(stampante.stampe.size(), 2u);
    EXPECT_EQ(stampante.stampe[0].prima, 2);
    EXPECT_EQ(stampante.stampe[0].ultima, 2);
    EXPECT_EQ(stampante.stampe[1].prima, 1);
    EXPECT_EQ(stampante.stampe[1].ultima, 0);
    EXPECT_TRUE(stampante.stampe[1].finestra);
    stampante.esito = printer::PrintService::Result::Failed;
    f->cmdStampa_Click();
    EXPECT_EQ(messaggi.prompts(), QStringList{"Errore sulla stampante!"});
}

// The page in view to a printer that writes a PDF file: the file's name is
// asked at every print, the one written last proposed, so that no earlier
// print is overwritten unasked; a cancelled name prints nothing.
TEST_F(Anteprima, PaginaCorrenteSuPdfChiedeIlFile)
{
    StampanteSuFile suFile;
    printer::setPrintService(&suFile);
    const QString primo = percorso(QStringLiteral("pagina 2.pdf")), secondo = percorso(QStringLiteral("pagina 3.pdf"));
    QStringList proposti;
    auto proponeEScegli = [&](const QString &file) {
        return [&proposti, file](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->objectName(), QStringLiteral("dlgFilePdf"));
            proposti << QFileInfo(dlg->selectedFiles().value(0)).fileName();
            if (file.isEmpty()) {
                dlg->reject();
                return;
            }
            dlg->selectFile(file);
            static_cast<QDialog *>(dlg)->accept();
        };
    };
    Copione copione;
    copione.poi(proponeEScegli(primo)).poi(proponeEScegli(secondo)).poi(proponeEScegli(QString()));
    f->cmdSeguente_Click();
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    f->cmdSeguente_Click();
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    printer::setPrintService(&stampante);
    EXPECT_EQ(proposti, QStringList({"Stampa.pdf", "pagina 2.pdf", "pagina 3.pdf"}));
    EXPECT_EQ(suFile.fileStampati, QStringList({primo, secondo}));
    ASSERT_EQ(suFile.stampe.size(), 2u);
    EXPECT_EQ(suFile.stampe[0].prima, 2);
    EXPECT_EQ(suFile.stampe[1].prima, 3);
    EXPECT_EQ(suFile.stampe[1].ultima, 3);
    EXPECT_TRUE(messaggi.shown.isEmpty());
}

// The system's printer with no printer installed writes PDF files: the page
// in view goes to the file chosen, twice, each file its own; a print that
// fails (a folder that does not exist, or no file named at all) says so and
// leaves the printer usable for the next one.
TEST_F(Anteprima, PaginaCorrenteSullaStampanteDelSistemaSuPdf)
{
    if (!stampanteDelSistemaSuPdf())
        GTEST_SKIP() << "the system has a printer";
    printer::PrintService &sistema = printer::printService();
    sistema.setOutputFile(QString());
    EXPECT_EQ(sistema.print(tiplex->Superficie().document(), 1, 1, false, f), printer::PrintService::Result::Failed);
    const QString primo = percorso(QStringLiteral("prima.pdf")), secondo = percorso(QStringLiteral("seconda.pdf"));
    const QString mancante = percorso(QStringLiteral("manca/terza.pdf")), quarto = percorso(QStringLiteral("quarta.pdf"));
    Copione copione;
    copione.poi(scegliFile(primo)).poi(scegliFile(secondo)).poi(scegliFile(mancante)).poi(scegliFile(quarto));
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    f->cmdSeguente_Click();
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    EXPECT_EQ(messaggi.prompts(), QStringList{"Errore sulla stampante!"});
    QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
    EXPECT_EQ(messaggi.prompts().size(), 1);
    for (const QString &file : {primo, secondo, quarto}) {
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_TRUE(pdf.read(4) == "%PDF") << file.toStdString();
    }
    sistema.setOutputFile(QString());
    printer::setPrintService(&stampante);
}

// The system's printer writing a PDF on a volume that fills up: "Stampa"
// (through the printer dialog) and "Stampa pagina corrente" say "Errore sulla
// stampante!" and leave the PDF already there as it was; with room again the
// same print replaces it.
TEST_F(Anteprima, SuUnVolumePienoIlPdfPrecedenteResta)
{
    if (!stampanteDelSistemaSuPdf())
        GTEST_SKIP() << "the system has a printer";
    printer::PrintService &sistema = printer::printService();
    const QString file = percorso(QStringLiteral("Stampa.pdf"));
    printer::Document vecchio;
    vecchio.pages.emplace_back();
    ASSERT_TRUE(printer::writePdf(vecchio, file));
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QByteArray prima = letto.readAll();
    letto.close();
    const Copione::Azione dialogoPdf = [&file](QWidget *w) {
        auto *dlg = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        auto *stampanti = w->findChild<QComboBox *>(QStringLiteral("printers"));
        stampanti->setCurrentIndex(stampanti->count() - 1);   // the PDF file, last of the list
        w->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(file);
        dlg->accept();
    };
    // The file's name is asked again, and confirmed over the file there.
    const Copione::Azione sovrascrivi = [](QWidget *w) {
        auto *domanda = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(domanda, nullptr);
        domanda->button(QMessageBox::Yes)->click();
    };
    {
        VolumePieno pieno(prima.size());
        Copione copione;
        copione.poi(dialogoPdf).poi(scegliFile(file)).poi(sovrascrivi);
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QTest::mouseClick(f->cmdStampaPaginaCorrente, Qt::LeftButton);
        EXPECT_GT(pieno.rifiuti(), 0);
    }
    EXPECT_EQ(messaggi.prompts(), QStringList({"Errore sulla stampante!", "Errore sulla stampante!"}));
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), prima);
    letto.close();
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{QStringLiteral("Stampa.pdf")});
    {
        Copione copione;
        copione.poi(dialogoPdf);
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
    }
    EXPECT_EQ(messaggi.prompts().size(), 2);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QByteArray dopo = letto.readAll();
    EXPECT_TRUE(dopo.startsWith("%PDF"));
    EXPECT_NE(dopo, prima);
    sistema.setOutputFile(QString());
    printer::setPrintService(&stampante);
}
