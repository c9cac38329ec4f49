// The system printer as the listings draw on it directly, the routines that
// prepare it, the fonts a layout may name, and what the print tests and the
// program do with what would not reach the paper.
#include "aiuti.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniStampa.h"
#include "Printer.h"
#include "antformat.h"
#include "app/Programma.h"
#include "daoerror.h"
#include "fonts.h"
#include "render.h"
#include "support/PagineStampa.h"
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest-spi.h>

using namespace FunzioniComuni;
using printing::Printer;
using printer::TextItem;

namespace {

class StampaDiretta : public AmbienteStampa {
protected:
    static Copione::Azione allaStampante()
    {
        return [](QWidget *w) {
            w->findChild<QRadioButton *>(QStringLiteral("optTipoStampa(0)"))->click();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        };
    }
};

} // namespace

TEST_F(StampaDiretta, PrinterStampaInTwipSenzaAndareACapo)
{
    Printer p;
    EXPECT_EQ(p.ScaleMode(), 1) << "twips, as the system printer";
    EXPECT_EQ(p.ModoSfondo(), Printer::SfondoOpaco);
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Laser ufficio"));
    EXPECT_NEAR(p.Width(), 210 * 56.7, 1e-6);
    p.setCurrentX(567);                                   // 10 mm
    p.setCurrentY(1134);
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(10);
    p.Print(QStringLiteral("Codice"), false);
    const double cella = 1229.0 / 2048 * 10 * 25.4 / 72;   // one Courier New 10 character, mm
    EXPECT_NEAR(p.CurrentX(), 567 + 6 * cella * 56.7, 1e-6) << "after the text, on the same line";
    EXPECT_NEAR(p.CurrentY(), 1134, 1e-9);
    p.Print(QStringLiteral(" Descrizione"));
    EXPECT_EQ(p.CurrentX(), 0) << "a line ends at the left edge";
    EXPECT_NEAR(p.CurrentY(), 1134 + p.TextHeight(QStringLiteral("x")), 1e-6);
    p.setScaleMode(6);
    p.Line(10, 40, 100, 40);
    p.Line(10, 50, 100, 60, 0x0000FF, QStringLiteral("BF"));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 100) << "a line leaves the position at its end";

    const printer::Page &pagina = p.Documento().pages.at(0);
    EXPECT_EQ(TestiPagina(p.Documento(), 0), QStringList({"Codice", " Descrizione"}));
    const TextItem *codice = pagina.findText(QStringLiteral("Codice"));
    EXPECT_DOUBLE_EQ(codice->x, 10);
    EXPECT_DOUBLE_EQ(codice->y, 20);
    EXPECT_TRUE(codice->opaque);
    EXPECT_NEAR(pagina.findText(QStringLiteral(" Descrizione"))->x, 10 + 6 * cella, 1e-9);
    const auto &box = std::get<printer::BoxItem>(pagina.items.back());
    EXPECT_TRUE(box.filled);
    EXPECT_EQ(box.fill, qRgb(255, 0, 0));

    p.EndDoc();                                           // to the printer, its default
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_EQ(stampante.stampe[0].documento.pageCount(), 1);
}

TEST_F(StampaDiretta, PrinterVersoPdfEStampaSalvata)
{
    Printer p;
    p.setScaleMode(6);
    p.setFontName(QStringLiteral("Arial"));
    p.setCurrentX(20);
    p.setCurrentY(20);
    p.Print(QStringLiteral("Elenco clienti"));
    p.NewPage();
    p.Print(QStringLiteral("Seconda pagina"));
    EXPECT_EQ(p.Page(), 2);

    p.setDestinazione(Printer::Pdf);
    p.setFileName(percorso(QStringLiteral("elenco.pdf")));
    p.EndDoc();
    QFile pdf(p.FileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray contenuto = pdf.readAll();
    EXPECT_TRUE(contenuto.startsWith("%PDF"));
    EXPECT_EQ(p.Documento().pageCount(), 2);

    // A new document after EndDoc, to a saved print that keeps the opaque texts.
    ImpostaSfondoStampa(p, false);
    p.Print(QStringLiteral("opaco"));
    ImpostaSfondoStampa(p, true);
    p.Print(QStringLiteral("trasparente"));
    p.setDestinazione(Printer::File);
    p.setFileName(percorso(QStringLiteral("elenco.ant")));
    p.EndDoc();
    const auto letta = printer::loadAnt(p.FileName());
    ASSERT_TRUE(letta.has_value());
    ASSERT_EQ(letta->pageCount(), 1);
    EXPECT_TRUE(letta->pages[0].findText(QStringLiteral("opaco"))->opaque);
    EXPECT_FALSE(letta->pages[0].findText(QStringLiteral("trasparente"))->opaque);
    EXPECT_TRUE(stampante.stampe.empty());
}

TEST_F(StampaDiretta, ImpostaFontStampantePreparaLaStampanteDiSistema)
{
    Printer &p = printing::StampanteDiSistema();
    p.KillDoc();
    ImpostaSfondoStampa(p, false);
    ASSERT_GE(p.FontCount(), 4);
    p.setFontName(p.Fonts(1));                            // the second font is the current one
    ImpostaFontStampante();
    EXPECT_EQ(p.ScaleMode(), 6);
    EXPECT_EQ(p.ModoSfondo(), Printer::SfondoTrasparente);
    EXPECT_EQ(p.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(p.FontSize(), 10);
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_EQ(p.CurrentY(), 0);
    // Two blanks: before the switch, in the old font, and after it, in the
    // next font of the list.
    const auto testi = p.Documento().pages.at(0).texts();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_EQ(testi[0]->font.name, p.Fonts(1));
    EXPECT_TRUE(testi[0]->opaque);
    EXPECT_EQ(testi[1]->font.name, p.Fonts(2));
    EXPECT_FALSE(testi[1]->opaque);
    p.KillDoc();
    ImpostaSfondoStampa(p, false);
}

TEST_F(StampaDiretta, UnLayoutCheNominaCalibriStampa)
{
    clsTiplex t;
    t.setPrintDestination(2);
    IniziaStampa(t);
    for (const char *nome : {"Calibri", "Cambria", "Un Carattere Qualsiasi"}) {
        t.setFontName(QString::fromLatin1(nome));
        t.DrawText(QStringLiteral("Fattura n. 12"));
    }
    t.EndDoc();
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe[0].documento;
    EXPECT_EQ(TestiPagina(d, 0), QStringList(3, QStringLiteral("Fattura n. 12")));
    EXPECT_EQ(printer::FontFace::get(d.pages[0].texts()[0]->font).family(), QStringLiteral("Carlito"));
    const QString pdf = percorso(QStringLiteral("fattura.pdf"));
    ASSERT_TRUE(printer::writePdf(d, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenuto = f.readAll();
    EXPECT_TRUE(contenuto.contains("Carlito"));
    EXPECT_TRUE(contenuto.contains("Caladea"));
    EXPECT_TRUE(messaggi.shown.isEmpty());
}

TEST_F(StampaDiretta, LePagineDeiTestVerificanoLaCarta)
{
    clsTiplex t;
    IniziaStampa(t);
    t.setCurrentY(285);                                   // 290 mm with the offset
    t.DrawText(QStringLiteral("ultima riga"));
    t.DrawText(QStringLiteral("sotto il foglio"));        // 294.00 to 297.99 mm
    EXPECT_NONFATAL_FAILURE(TestiPagina(t.Documento(), 0), "off the paper: text (7.00, 294.00)");
    EXPECT_NONFATAL_FAILURE(TestiPagine(t.Documento()), "sotto il foglio");
}

TEST_F(StampaDiretta, UnaPaginaTieneLeSueRigheSullaCarta)
{
    // A frame of 72 body lines of Courier New 9 would end at 297.65 mm: its
    // lines come closer by 0.3% and the page keeps them all. 80 would need a
    // tenth and more: the page closes after 71, where the footer still fits.
    const struct { int perPagina; int primaPagina; } cornici[] = {{72, 72}, {80, 71}};
    for (const auto &c : cornici) {
        stampante.stampe.clear();
        clsTiplex t;
        t.setPrintDestination(2);
        IniziaStampa(t);
        CorniceReport cornice;
        cornice.Titolo = QStringLiteral(" CONTABILE ARTICOLI ");
        cornice.RighePerPagina = c.perPagina;
        ReportConCornice report(t, cornice);
        for (int i = 1; i <= 100; ++i)
            report.Riga(QStringLiteral("riga %1").arg(i));
        report.Termina(QString());
        const auto pagine = TestiPagine(stampante.stampe.at(0).documento);
        ASSERT_EQ(pagine.size(), 2) << c.perPagina;
        EXPECT_TRUE(pagine[0].contains(QStringLiteral("riga %1").arg(c.primaPagina))) << c.perPagina;
        EXPECT_FALSE(pagine[0].contains(QStringLiteral("riga %1").arg(c.primaPagina + 1))) << c.perPagina;
        EXPECT_TRUE(pagine[0].last().startsWith(QStringLiteral("ELABORATA PRESSO: "))) << c.perPagina;
    }

    // Text files: 105 lines a page of Courier New 7 (the ledger cards) come
    // closer and keep their pages; 120 of Courier New 8 from 5 mm cannot, and
    // a page ends after the 91 that reach the paper.
    const struct { int perPagina; float dimensione; int righe; QList<int> pagine; } file[] = {
        {105, 7, 210, {105, 105}},
        {120, 8, 130, {91, 39}},
    };
    for (const auto &c : file) {
        stampante.stampe.clear();
        QStringList righe;
        for (int i = 1; i <= c.righe; ++i)
            righe << QStringLiteral("movimento %1").arg(i);
        const QString percorsoFile = percorso(QStringLiteral("av.txt"));
        ASSERT_TRUE(ScriviRighe(percorsoFile, righe));
        Copione copione;
        copione.poi(allaStampante());
        ASSERT_TRUE(TrasferisciFileSuStampante(percorsoFile, c.perPagina, QStringLiteral("Courier New"), c.dimensione));
        QList<int> pagine;
        for (const QStringList &p : TestiPagine(stampante.stampe.at(0).documento))
            pagine << int(p.size());
        EXPECT_EQ(pagine, c.pagine) << c.perPagina;
    }
}

// The program's catch-all: an error that no handler caught is shown with
// its number and description, and the program goes on.
TEST_F(StampaDiretta, UnErroreNonGestitoNonChiudeIlProgramma)
{
    ASSERT_TRUE(dynamic_cast<ApplicazioneKestroNova *>(QCoreApplication::instance()));
    QWidget finestra;
    auto *motore = new QPushButton(QStringLiteral("Archivio"), &finestra);
    auto *stampa = new QPushButton(QStringLiteral("Stampa"), &finestra);
    stampa->move(0, 40);
    int premuti = 0;
    QObject::connect(motore, &QPushButton::clicked, [&] {
        ++premuti;
        throw dao::DaoError(3021, QStringLiteral("Nessun record corrente."));
    });
    QObject::connect(stampa, &QPushButton::clicked, [&] {
        ++premuti;
        printing::SollevaErrore(printing::errStampante);
    });
    finestra.show();
    QTest::mouseClick(motore, Qt::LeftButton);
    QTest::mouseClick(stampa, Qt::LeftButton);
    QTest::mouseClick(motore, Qt::LeftButton);
    EXPECT_EQ(premuti, 3);
    EXPECT_TRUE(finestra.isVisible());
    ASSERT_EQ(messaggi.shown.size(), 3);
    EXPECT_EQ(messaggi.shown[0].prompt, QStringLiteral("Errore non gestito.\r3021 Nessun record corrente."));
    EXPECT_EQ(messaggi.shown[0].style, forms::vbCritical);
    EXPECT_EQ(messaggi.shown[1].prompt, QStringLiteral("Errore non gestito.\r482 Errore della stampante"));
    EXPECT_EQ(messaggi.beeps, 3);
}
