// The print engine against its recorded pages.
#include "aiuti.h"
#include <QComboBox>
#include <QPrintDialog>
#include "antformat.h"
#include "clsTiplex.h"
#include "fonts.h"
#include "frmTiplexAnteprima.h"
#include "frmTiplexDestinazioneStampa.h"
#include "frmTiplexGestioneStampe.h"
#include "FunzioniComuniFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cerrno>
#include <cstring>

using printer::BoxItem;
using printer::LineItem;
using printer::TextItem;

namespace {

// Returns a reference into the engine's own document, not a copy. Take it again after each call
// that draws or changes pages, as the tests do, rather than keep it across such calls.
const printer::Page &pagina(const clsTiplex &t, int i = 0) { return t.Documento().pages.at(i); }

// Copies out the items of one variant type, in the order they lie on the page. get_if gives null
// for the other types, which are skipped. Because these are copies, a result can be kept while the
// engine goes on drawing.
template <typename T>
std::vector<T> elementi(const printer::Page &p)
{
    std::vector<T> r;
    for (const auto &it : p.items)
        if (const T *x = std::get_if<T>(&it))
            r.push_back(*x);
    return r;
}

// Looks the button up by object name and sends it a mouse click. The click is handled before the
// call returns, so a step can check its effects on the very next line.
void clic(QWidget *finestra, const char *nome) { QTest::mouseClick(figlio<QPushButton>(finestra, QString::fromLatin1(nome)), Qt::LeftButton); }

// The destination dialog: picks option `indice` and presses OK.
Copione::Azione scegli(int indice)
{
    // The index is captured by value because the action runs later, when the dialog is shown, and
    // scegli has returned by then.
    return [indice](QWidget *w) {
        figlio<QRadioButton>(w, QStringLiteral("optTipoStampa(%1)").arg(indice))->click();
        clic(w, "cmdOk");
    };
}

} // namespace

// Adds nothing of its own: it gives these tests their group name, while messaggi, stampante and
// percorso come from the base. GoogleTest builds a new fixture for each test, so recorded prints
// and messages do not pass from one test to the next.
class Tiplex : public AmbienteStampa {};

// Works through twips, at 56.7 to the millimetre: 37.8 pixels x 15 = 567 twips, and 567 / 56.7 =
// 10 mm. As 56.7 is a rounded factor, an inch lands at 1440 / 56.7 = 25.397 mm and not at 25.4,
// which is why its row is written as a quotient.
TEST_F(Tiplex, LeUnitaSiConvertonoInMillimetri)
{
    // A line from 0 to one value in each unit: where its end lands.
    const struct { long scala; double valore; double mm; } casi[] = {
        {1, 567, 10},                   // twips
        {2, 28.35, 10},                 // points: 20 twips
        {3, 37.8, 10},                  // pixels: 15 twips
        {5, 1, 1440 / 56.7},            // inches
        {6, 10, 10},                    // millimetres: 56.7 twips
        {7, 1, 10},                     // centimetres: 567 twips
    };
    // One engine serves all the rows, so the lines pile up on its first page and back() picks the
    // one just drawn.
    clsTiplex t;
    for (const auto &c : casi) {
        t.setScaleMode(c.scala);
        t.DrawLine(0, 0, c.valore, 0);
        EXPECT_NEAR(elementi<LineItem>(pagina(t)).back().x2, c.mm, 1e-9) << "ScaleMode " << c.scala;
    }
    // Another value is stored and keeps the unit in force.
    t.setScaleMode(7);
    t.setScaleMode(4);
    EXPECT_EQ(t.ScaleMode(), 4);
    t.DrawLine(0, 0, 2, 0);
    // 2 x 567 / 56.7 = 20 mm, so centimetres still hold although ScaleMode now reads 4.
    EXPECT_NEAR(elementi<LineItem>(pagina(t)).back().x2, 20, 1e-9);
}

// No unit is set here: a new engine already counts in millimetres. The offsets are added when an
// item is placed, so the first text lands at x 0 + 7 = 7 and y 10 + 5 = 15, while CurrentX and
// CurrentY still read what was set.
TEST_F(Tiplex, GliOffsetSpostanoLaPosizioneMaNonCurrentX)
{
    clsTiplex t;
    t.setCurrentX(0);
    t.setCurrentY(10);
    t.setOffsetX(7);
    t.setOffsetY(5);
    EXPECT_FLOAT_EQ(t.CurrentX(), 0);
    t.DrawText(QStringLiteral("uno"));
    t.DrawText(QStringLiteral("due"));
    t.DrawLine(10, 20, 30, 40);
    const auto testi = pagina(t).texts();
    // An ASSERT, since the lines below dereference both entries and must not run on a shorter
    // list.
    ASSERT_EQ(testi.size(), 2);
    EXPECT_DOUBLE_EQ(testi[0]->x, 7);
    EXPECT_DOUBLE_EQ(testi[0]->y, 15);
    EXPECT_DOUBLE_EQ(testi[1]->x, 7);
    // The second text falls one line lower although CurrentY still reads 10: the engine keeps the
    // line advance apart from the value it reports.
    EXPECT_DOUBLE_EQ(testi[1]->y, 15 + printer::lineHeightMm(testi[0]->font));
    EXPECT_FLOAT_EQ(t.CurrentY(), 10) << "CurrentY does not follow the line advance";
    // Lines take the same offsets at both ends: 10 + 7 = 17 and 20 + 5 = 25 for the start, 30 + 7
    // = 37 and 40 + 5 = 45 for the end. The texts drawn before have no effect on them.
    const LineItem l = elementi<LineItem>(pagina(t)).at(0);
    EXPECT_DOUBLE_EQ(l.x1, 17);
    EXPECT_DOUBLE_EQ(l.y1, 25);
    EXPECT_DOUBLE_EQ(l.x2, 37);
    EXPECT_DOUBLE_EQ(l.y2, 45);
}

// The empty call draws at the position left at 0 and moves it down by the height of the font in
// force. The font is set first, so the height measured at the end is the one the advance used.
TEST_F(Tiplex, DrawTextSenzaTestoScendeDiUnaRiga)
{
    clsTiplex t;
    t.setFontName(QStringLiteral("Courier New"));
    t.setCurrentY(0);
    t.DrawText();
    t.DrawText(QStringLiteral("dopo"));
    EXPECT_DOUBLE_EQ(pagina(t).findText(QStringLiteral("dopo"))->y, printer::lineHeightMm(t.Superficie().font()));
}

// The type string decides the item: empty gives a line, "B" an outlined box, "BF" a filled one.
// The match is exact, so "b" and "X" draw nothing, and seven calls leave 1 line + 4 boxes = 5
// items.
TEST_F(Tiplex, TipiDiLinea)
{
    clsTiplex t;
    t.DrawLine(1, 2, 3, 4, {}, QString());
    t.DrawLine(5, 6, 1, 2, {}, QStringLiteral("B"));
    t.DrawLine(1, 1, 9, 9, {}, QStringLiteral("b"));
    t.DrawLine(1, 1, 9, 9, {}, QStringLiteral("X"));
    t.DrawLine(0, 0, 8, 2, {}, QStringLiteral("BF"));                    // fill in force: black
    t.DrawLine(0, 0, 8, 2, 0xC0C0FFL, QStringLiteral("BF"));             // &HC0C0FF: a pink fill
    t.DrawLine(0, 0, 8, 2, {}, QStringLiteral("BF"));                    // the colour stays in force
    EXPECT_EQ(pagina(t).items.size(), 5u);
    EXPECT_EQ(elementi<LineItem>(pagina(t)).size(), 1u);
    const auto box = elementi<BoxItem>(pagina(t));
    ASSERT_EQ(box.size(), 4u);
    // The corners were given from bottom right to top left, (5,6) to (1,2). The box is stored
    // normalised, from (1,2) with sides 5 - 1 = 4 and 6 - 2 = 4.
    EXPECT_EQ(box[0].rect, QRectF(1, 2, 4, 4));
    EXPECT_FALSE(box[0].filled);
    EXPECT_TRUE(box[1].filled);
    EXPECT_EQ(box[1].fill, qRgb(0, 0, 0));
    // The colour number holds red in its lowest byte, the reverse of qRgb: in 0xC0C0FF the FF is
    // red, and both C0 bytes are blue and green.
    EXPECT_EQ(box[2].fill, qRgb(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(box[3].fill, qRgb(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(t.FillStyle(), 0);
    t.DrawCircle(50, 50, 10);
    EXPECT_EQ(t.FillStyle(), 1) << "a circle makes the fill transparent";
    const auto cerchi = elementi<printer::EllipseItem>(pagina(t));
    ASSERT_EQ(cerchi.size(), 1u);
    // Centre and radius become the enclosing square: 50 - 10 = 40 for the corner and 2 x 10 = 20
    // for the side.
    EXPECT_EQ(cerchi[0].rect, QRectF(40, 40, 20, 20));
    EXPECT_FALSE(cerchi[0].filled);
}

TEST_F(Tiplex, PennaCaratteriEOrientamento)
{
    clsTiplex t;
    t.setDrawWidth(4);
    EXPECT_NEAR(t.DrawWidth(), 4, 1e-9);
    // The property counts pixels and the surface millimetres: 4 pixels x 15 twips / 56.7 is about
    // 1.06 mm.
    EXPECT_NEAR(t.Superficie().pen().width, 4 * 15 / 56.7, 1e-9);
    t.setDrawStyle(1);
    EXPECT_EQ(t.DrawStyle(), 1);
    EXPECT_EQ(t.DrawWidth(), 0) << "DrawStyle resets the pen width";
    t.setFillStyle(7);
    EXPECT_EQ(t.FillStyle(), 1) << "other fill styles are only stored";

    // Sizes below the minimum are raised without an error: 2 reads back as 4.
    t.setFontSize(2);
    EXPECT_FLOAT_EQ(t.FontSize(), 4);
    t.setFontName(QStringLiteral("Arial Narrow"));
    t.setFontBold(true);
    t.setFontItalic(true);
    EXPECT_EQ(t.FontName(), QStringLiteral("Arial Narrow"));
    EXPECT_TRUE(t.FontBold());
    EXPECT_TRUE(t.FontItalic());

    // A name no font bears is taken: it prints with the closest font.
    t.setFontName(QStringLiteral("Carattere Che Non Esiste"));
    EXPECT_EQ(t.FontName(), QStringLiteral("Carattere Che Non Esiste"));

    EXPECT_EQ(t.Orientation(), 1);
    // Width and Height answer in twips even though drawing is in millimetres: A4 gives 210 x 56.7
    // = 11907. Orientation 2 swaps the sides, so the width becomes 297 x 56.7 = 16839.9.
    EXPECT_NEAR(t.Width(), 210 * 56.7, 1e-6);
    EXPECT_NEAR(t.Height(), 297 * 56.7, 1e-6);
    t.setOrientation(2);
    EXPECT_NEAR(t.Width(), 297 * 56.7, 1e-6);
    t.setOrientation(3);
    EXPECT_EQ(t.Orientation(), 2) << "3 changes nothing on the surface";
}

// StartDoc drops the three pages and leaves a single empty one, whereas KillDoc leaves none. After
// KillDoc there is no page 0, so pagina must not be called.
TEST_F(Tiplex, PaginePaginaCorrenteEDocumento)
{
    clsTiplex t;
    EXPECT_EQ(t.Page(), 1) << "construction starts a document";
    t.DrawText(QStringLiteral("a"));
    t.NewPage();
    t.NewPage();
    EXPECT_EQ(t.Page(), 3);
    EXPECT_EQ(t.Pages(), 3);
    t.StartDoc();
    EXPECT_EQ(t.Pages(), 1);
    EXPECT_TRUE(pagina(t).items.empty());
    t.KillDoc();
    EXPECT_EQ(t.Pages(), 0);
}

TEST_F(Tiplex, PaintPictureAllaPosizionePiuOffset)
{
    QImage logo(192, 96, QImage::Format_RGB32);       // 96 dpi: 50.8 x 25.4 mm
    logo.fill(Qt::red);
    // A picture drawn without a size takes it from its dots per metre. They are set here because a
    // new QImage otherwise gets a default resolution: 192 x 1000 / 3780 is about 50.8 mm.
    logo.setDotsPerMeterX(3780);
    logo.setDotsPerMeterY(3780);
    clsTiplex t;
    t.setOffsetX(3);
    t.setOffsetY(2);
    t.PaintPicture(logo, 10, 20, 50, 30);
    t.PaintPicture(logo, 10, 20);
    t.PaintPicture(logo, 10, 20, 0, 0);
    // With only a width given, the height stays the picture's own, about 25.4 mm. It is not scaled
    // in proportion to the 40 mm.
    t.PaintPicture(logo, 10, 20, 40);
    const auto p = elementi<printer::PictureItem>(pagina(t));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].rect, QRectF(13, 22, 50, 30));
    EXPECT_NEAR(p[1].rect.width(), 192 * 1000.0 / 3780, 1e-9);
    EXPECT_EQ(p[2].rect.size(), p[1].rect.size()) << "0 x 0 is the picture's own size";
    EXPECT_DOUBLE_EQ(p[3].rect.width(), 40);
    EXPECT_DOUBLE_EQ(p[3].rect.height(), p[1].rect.height());
    EXPECT_EQ(t.Documento().pictures.size(), 1) << "one picture drawn four times is kept once";
}

// The file holds centimetres with a decimal comma: 1,50 is 15 mm, or 15 x 56.7 = 850.5 twips. A
// missing or zero margin becomes 0,30, that is 3 mm or 170.1 twips, and the value in force is
// written back into the file.
TEST_F(Tiplex, MarginiDaTiplexIni)
{
    const struct { const char *contenuto; double sinistroTwip; const char *riscritto; } casi[] = {
        {nullptr, 170.1, "0,30"},                                   // no file
        {"Margine sinistro=0\r\n", 170.1, "0,30"},
        {"Margine superiore=1\r\n", 170.1, "0,30"},                 // key missing
        {"Margine sinistro=1,50\r\n", 850.5, "1,50"},
        {"margine SINISTRO = 2\r\nMargine sinistro=1,5\r\n", 850.5, "1,50"},   // the last line wins
    };
    for (const auto &c : casi) {
        const QString ini = percorso(QStringLiteral("Tiplex.ini"));
        // The engine of the row before has written its margins here, and they would hide the "no
        // file" case or mix with the new content.
        QFile::remove(ini);
        if (c.contenuto) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The QFile closes at the end of this block, so the text is on disk before the engine
            // reads it.
            f.write(c.contenuto);
        }
        {
            clsTiplex t;
            EXPECT_NEAR(t.Superficie().marginLeft() * 56.7, c.sinistroTwip, 1e-6) << c.contenuto;
        }
        EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, QStringLiteral("Margine sinistro")), QString::fromLatin1(c.riscritto));
        // None of the rows holds this key, so finding it shows that missing margins are added to
        // the file and not just assumed in memory.
        EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, QStringLiteral("Margine inferiore")), QStringLiteral("0,30"));
    }
    EXPECT_TRUE(messaggi.shown.isEmpty());
}

// A file whose name differs only in case is read and kept, with no second one made beside it. 2,00
// cm must arrive as 20 mm. The check on the other spelling needs a file system that tells upper
// from lower case.
TEST_F(Tiplex, TiplexIniSenzaRiguardoAMaiuscole)
{
    const QString ini = percorso(QStringLiteral("TIPLEX.INI"));
    FunzioniComuni::ScriviKeyIni(ini, QStringLiteral("Margine destro"), QStringLiteral("2,00"));
    {
        clsTiplex t;
        EXPECT_DOUBLE_EQ(t.Superficie().marginRight(), 20);
    }
    EXPECT_FALSE(QFile::exists(percorso(QStringLiteral("Tiplex.ini"))));
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, QStringLiteral("Margine destro")), QStringLiteral("2,00"));
}

TEST_F(Tiplex, SceltaDellaDestinazione)
{
    // Option numbers and destinations do not run in step: option 0 gives 2, the printer, option 1
    // gives 1, the preview, and option 2 gives 3, a file. Cancelling gives 0.
    const struct { int opzione; int risultato; } casi[] = {{0, 2}, {1, 1}};
    for (const auto &c : casi) {
        clsTiplex t;
        Copione copione;
        // The steps are queued before the call because SelectPrintDestination blocks while its
        // dialog is open, so the script has to answer from inside it.
        copione.poi(scegli(c.opzione));
        EXPECT_EQ(t.SelectPrintDestination(), c.risultato);
        EXPECT_EQ(t.PrintDestination(), c.risultato);
    }
    clsTiplex t;
    Copione copione;
    copione.poi([](QWidget *w) {
        EXPECT_EQ(figlio<QLabel>(w, QStringLiteral("lblStampante"))->text(), QStringLiteral("Laser ufficio"));
        EXPECT_EQ(figlio<QLabel>(w, QStringLiteral("lblPercorso"))->text(), QStringLiteral("ipp://server/laser"));
        clic(w, "cmdAnnulla");
    });
    EXPECT_EQ(t.SelectPrintDestination(), 0);
}

TEST_F(Tiplex, CopieDigitateNelDialogo)
{
    // The range accepted is tested at its edges: 0 and 1000 leave the engine at its earlier 2
    // copies, while 999 is taken. A refused number does not stop OK from going ahead.
    const struct { const char *digitate; int copie; } casi[] = {{"0", 2}, {"1000", 2}, {"999", 999}, {"7", 7}};
    for (const auto &c : casi) {
        clsTiplex t;
        t.setCopies(2);
        Copione copione;
        copione.poi([&c](QWidget *w) {
            QLineEdit *copie = figlio<QLineEdit>(w, QStringLiteral("txtCopie"));
            EXPECT_EQ(copie->text(), QStringLiteral("2"));
            copie->setText(QString::fromLatin1(c.digitate));
            clic(w, "cmdOk");
        });
        // No option was picked in the step, so 2 also shows that the dialog opens with the printer
        // selected.
        EXPECT_EQ(t.SelectPrintDestination(), 2);
        EXPECT_EQ(t.Copies(), c.copie) << c.digitate;
    }
}

TEST_F(Tiplex, ImpostazioniStampanteEMarginiRiapronoIlDialogo)
{
    // What the fake printer's set-up dialogs will hand back, as if the user had chosen this paper
    // and margin.
    stampante.carta.paper = QSizeF(148, 210);
    stampante.carta.marginLeft = 12;
    clsTiplex t;
    Copione copione;
    copione.poi([](QWidget *w) { clic(w, "cmdImposta"); })
        .poi([](QWidget *w) { clic(w, "cmdMargini"); })
        .poi(scegli(1));
    EXPECT_EQ(t.SelectPrintDestination(), 1);
    EXPECT_EQ(stampante.impostazioniStampante, 1);
    EXPECT_EQ(stampante.impostazioniPagina, 1);
    // One showing for each step: the destination dialog comes back after each set-up, and only the
    // third answer closes it for good.
    EXPECT_EQ(copione.mostrate, 3);
    // Width is in twips and 567 of them make a centimetre: 148 x 56.7 / 567 = 14.8.
    EXPECT_NEAR(t.Width() / 567, 14.8, 1e-9) << "the paper chosen in the set-up";
    EXPECT_DOUBLE_EQ(t.Superficie().marginLeft(), 12);
}

// Margins changed in a set-up dialog are written into Tiplex.ini at once; a
// file that cannot take them says so while the user is there, instead of
// losing them without a word; a set-up that changes no margin writes nothing.
TEST_F(Tiplex, IMarginiCambiatiSiScrivonoSubitoEUnFileCheNonLiPrendeLoDice)
{
    const QString ini = percorso(QStringLiteral("Tiplex.ini"));
    stampante.carta.paper = QSizeF(210, 297);
    const struct { bool scrivibile; double sinistro; int avvisi; const char *scritto; } casi[] = {
        {true, 12, 0, "1,20"},
        {false, 15, 1, nullptr},
        {false, 3, 0, nullptr},            // as Tiplex.ini has them: nothing to write
    };
    for (const auto &c : casi) {
        QFile::remove(ini);
        // The row before may have left a file or a directory under this name. QFile::remove deals
        // with the first and this call with the second.
        QDir(ini).removeRecursively();
        if (!c.scrivibile) {
            // A directory in the file's place makes opening it for writing fail whatever the
            // user's rights, which removed write permission would not do for a privileged account.
            ASSERT_TRUE(QDir().mkdir(ini));          // a name the file cannot take
        }
        // Cleared before the engine is built, so the count below includes construction: even with
        // the directory in the way, that must raise no message.
        messaggi.shown.clear();
        stampante.carta.marginLeft = c.sinistro;
        stampante.carta.marginTop = stampante.carta.marginRight = stampante.carta.marginBottom = 3;
        clsTiplex t;
        // All four sides start at 3 mm, the same as the fake returns except on the left. A change
        // therefore comes from that side alone: 12 or 15 against 3, and in the last row none.
        t.Superficie().setMarginTop(3);
        t.Superficie().setMarginBottom(3);
        t.Superficie().setMarginRight(3);
        t.Superficie().setMarginLeft(3);
        Copione copione;
        copione.poi([](QWidget *w) { clic(w, "cmdMargini"); }).poi(scegli(1));
        EXPECT_EQ(t.SelectPrintDestination(), 1);
        EXPECT_DOUBLE_EQ(t.Superficie().marginLeft(), c.sinistro) << "the print takes them all the same";
        ASSERT_EQ(messaggi.shown.size(), c.avvisi) << c.sinistro;
        if (c.avvisi) {
            EXPECT_EQ(messaggi.shown[0].prompt, QStringLiteral("I margini di stampa non sono stati memorizzati.\rImpossibile scrivere il file ")
                                                    + QDir::toNativeSeparators(ini) + QStringLiteral(": ")
                                                    + QString::fromLocal8Bit(std::strerror(EISDIR)));
            EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Scelta destinazione di stampa"));
        }
        if (c.scritto) {
            EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, QStringLiteral("Margine sinistro"), true), QString::fromLatin1(c.scritto));
            EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, QStringLiteral("Margine superiore"), true), QStringLiteral("0,30"));
        }
    }
    QDir(ini).removeRecursively();
}

// The system's printers: after choosing the PDF file under "Imposta...",
// the dialog shows that choice and the file's path.
TEST_F(Tiplex, StampanteSceltaInImpostaCompareNelDialogo)
{
    // Null puts the system's own service in place of the fake, whose pointer is kept so that it
    // can be put back.
    printer::PrintService *finta = printer::setPrintService(nullptr);
    const QString pdf = percorso(QStringLiteral("fattura.pdf"));
    clsTiplex t;
    QString stampanteMostrata, percorsoMostrato;
    Copione copione;
    copione.poi([](QWidget *w) { clic(w, "cmdImposta"); })
        .poi([&pdf](QWidget *w) {
            auto *dlg = qobject_cast<QPrintDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            // "printers" and "filename" are object names inside Qt's own print dialog, so these
            // lookups depend on how Qt builds it.
            auto *stampanti = w->findChild<QComboBox *>(QStringLiteral("printers"));
            ASSERT_NE(stampanti, nullptr);
            stampanti->setCurrentIndex(stampanti->count() - 1);   // the PDF file, last of the list
            auto *file = w->findChild<QLineEdit *>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            file->setText(pdf);
            dlg->accept();
        })
        .poi([&](QWidget *w) {
            stampanteMostrata = figlio<QLabel>(w, QStringLiteral("lblStampante"))->text();
            percorsoMostrato = figlio<QLabel>(w, QStringLiteral("lblPercorso"))->text();
            clic(w, "cmdAnnulla");
        });
    EXPECT_EQ(t.SelectPrintDestination(), 0);
    // Put back before the results are checked. An ASSERT that fails in a step leaves only its
    // lambda, so the test itself still gets here.
    printer::setPrintService(finta);
    EXPECT_EQ(stampanteMostrata, QStringLiteral("Print to File (PDF)"));
    EXPECT_EQ(percorsoMostrato, QDir::toNativeSeparators(pdf));
}

TEST_F(Tiplex, DestinazioneFileEManageFilePrinted)
{
    const QString file = percorso(QStringLiteral("Stampe/listino.ant"));
    {
        clsTiplex t;
        Copione copione;
        copione.poi(scegli(2)).poi([&file](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->selectedNameFilter(), QStringLiteral("File anteprima (*.ant)"));
            EXPECT_EQ(QDir(dlg->directory()).absolutePath(), QFileInfo(file).absolutePath());
            dlg->selectFile(file);
            // accept is protected in QFileDialog but public in QDialog. The cast lets the test
            // call it, and being virtual it still runs the file dialog's version.
            static_cast<QDialog *>(dlg)->accept();
        });
        EXPECT_EQ(t.SelectPrintDestination(), 3);
        EXPECT_EQ(t.FileName(), file);
        t.DrawText(QStringLiteral("Prima pagina"));
        t.NewPage();
        // Set after NewPage so that they place the second page's text. The x of 50 is looked for
        // again once the page has gone through the file.
        t.setCurrentX(50);
        t.setCurrentY(60);
        t.DrawText(QStringLiteral("Seconda pagina"));
        t.EndDoc();
    }
    ASSERT_TRUE(QFile::exists(file));

    // The saved print, picked in the manager and sent to the printer.
    clsTiplex t;
    Copione copione;
    copione
        .poi([](QWidget *w) {
            auto *lista = figlio<QListWidget>(w, QStringLiteral("filListaFile"));
            ASSERT_EQ(lista->count(), 1);
            lista->item(0)->setSelected(true);
            clic(w, "cmdOk");
        })
        .poi([](QWidget *w) {
            // A print that already lies in a file cannot be sent to a file again: that option is
            // disabled while the preview stays open to choice.
            EXPECT_FALSE(figlio<QRadioButton>(w, QStringLiteral("optTipoStampa(2)"))->isEnabled());
            EXPECT_TRUE(figlio<QRadioButton>(w, QStringLiteral("optTipoStampa(1)"))->isEnabled());
            // The action is built and run at once, since this step already has the dialog in hand.
            scegli(0)(w);
        });
    t.ManageFilePrinted();
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe[0].documento;
    ASSERT_EQ(d.pageCount(), 2);
    const TextItem *seconda = d.pages[1].findText(QStringLiteral("Seconda pagina"));
    ASSERT_NE(seconda, nullptr);
    EXPECT_DOUBLE_EQ(seconda->x, 50);
    EXPECT_EQ(t.FileName(), file);
}

// What the file destination saves, "Gestione stampe" lists and prints again:
// a name typed without an extension takes ".ant", one with another keeps it
// and is listed by what it holds, as a print saved without one before; a
// ".pdf" name is refused with a word pointing to the printer that writes
// PDF files, and the name is asked again.
TEST_F(Tiplex, OgniStampaSalvataSuFileSiRitrovaInGestioneStampe)
{
    // The names typed in turn (the second after the first is refused).
    const auto salva = [this](const QStringList &nomi) {
        // Each call is a whole print job with its own engine. It returns the name the engine
        // settled on, which can differ from the one typed.
        clsTiplex t;
        Copione copione;
        copione.poi(scegli(2));
        for (const QString &nome : nomi)
            copione.poi([this, nome, primo = nome == nomi.first()](QWidget *w) {
                auto *dlg = qobject_cast<QFileDialog *>(w);
                ASSERT_NE(dlg, nullptr);
                if (!primo) {
                    EXPECT_EQ(dlg->selectedFiles().value(0), percorso(QStringLiteral("Stampe/estratto.ant")))
                        << "the name refused proposed again without its \".pdf\"";
                }
                dlg->selectFile(percorso(QStringLiteral("Stampe/") + nome));
                static_cast<QDialog *>(dlg)->accept();
            });
        EXPECT_EQ(t.SelectPrintDestination(), 3);
        // The name typed first is also the page's text, so a print can be recognised later by what
        // it holds.
        t.DrawText(nomi.first());
        t.EndDoc();
        return t.FileName();
    };
    const struct { const char *digitato, *poi, *salvato; } casi[] = {
        {"Fattura1", nullptr, "Fattura1.ant"},
        {"Fattura2.ant", nullptr, "Fattura2.ant"},
        {"Fattura3.txt", nullptr, "Fattura3.txt"},
        {"estratto.pdf", "estratto", "estratto.ant"},
    };
    for (const auto &c : casi) {
        messaggi.clear();
        QStringList nomi{QString::fromLatin1(c.digitato)};
        if (c.poi)
            nomi << QString::fromLatin1(c.poi);
        EXPECT_EQ(salva(nomi), percorso(QStringLiteral("Stampe/") + QString::fromLatin1(c.salvato)));
        ASSERT_EQ(messaggi.shown.size(), c.poi ? 1 : 0) << c.salvato;
        if (c.poi) {
            EXPECT_TRUE(messaggi.shown[0].prompt.contains(QStringLiteral("non un file PDF")));
            EXPECT_TRUE(messaggi.shown[0].prompt.contains(QStringLiteral("la stampante che stampa su file PDF")));
            EXPECT_EQ(messaggi.shown[0].style, forms::vbExclamation);
            EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Scelta destinazione di stampa"));
            EXPECT_EQ(messaggi.beeps, 1);
        }
    }
    EXPECT_FALSE(QFile::exists(percorso(QStringLiteral("Stampe/estratto.pdf"))));
    // A print saved under a bare name before, and a file that is no print.
    printer::Document vecchia;
    // One empty page is enough for the file to count as a print and be listed without an
    // extension.
    vecchia.pages.push_back(printer::Page{});
    ASSERT_TRUE(printer::saveAnt(vecchia, percorso(QStringLiteral("Stampe/Vecchia"))));
    QFile testo(percorso(QStringLiteral("Stampe/leggimi.txt")));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    // Begins like a saved print but does not parse as one, so the listing has to look beyond the
    // first characters.
    testo.write("{\"fonts\":[]} non una stampa");
    testo.close();

    clsTiplex t;
    Copione copione;
    copione
        .poi([](QWidget *w) {
            auto *lista = figlio<QListWidget>(w, QStringLiteral("filListaFile"));
            QStringList elenco;
            for (int i = 0; i < lista->count(); ++i)
                elenco << lista->item(i)->text();
            // The order ignores case: by character code "estratto.ant" would come after the names
            // in capitals. leggimi.txt is left out, and row 3 is Fattura3.txt, the one picked
            // next.
            EXPECT_EQ(elenco, QStringList({"estratto.ant", "Fattura1.ant", "Fattura2.ant", "Fattura3.txt", "Vecchia"}));
            lista->item(3)->setSelected(true);
            clic(w, "cmdOk");
        })
        .poi(scegli(0));
    t.ManageFilePrinted();
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_NE(stampante.stampe[0].documento.pages.at(0).findText(QStringLiteral("Fattura3.txt")), nullptr);
}

TEST_F(Tiplex, ManageFilePrintedConUnFileCheNonEUnaStampa)
{
    // The manager tells and stays; the user can pick again or cancel.
    QDir().mkpath(percorso(QStringLiteral("Stampe")));
    QFile rotta(percorso(QStringLiteral("Stampe/rotta.ant")));
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("non una stampa");
    rotta.close();
    clsTiplex t;
    Copione copione;
    copione.poi([this](QWidget *w) {
        auto *lista = figlio<QListWidget>(w, QStringLiteral("filListaFile"));
        // The ".ant" extension alone gets this file listed, unlike leggimi.txt in the test above.
        // Its content is checked only when it is picked.
        ASSERT_EQ(lista->count(), 1);
        lista->item(0)->setSelected(true);
        clic(w, "cmdOk");
        // OK leaves the window open, so one step can go on to read the message and then cancel.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messaggi.prompts(), QStringList{QStringLiteral("Il file non è una stampa salvata")});
        clic(w, "cmdAnnulla");
    });
    t.ManageFilePrinted();
    EXPECT_TRUE(stampante.stampe.empty());
    EXPECT_EQ(messaggi.shown.size(), 1);
}

// Cancelling is an ordinary return: no ErroreStampa is thrown and nothing reaches the printer.
TEST_F(Tiplex, ManageFilePrintedAnnullato)
{
    clsTiplex t;
    Copione copione;
    copione.poi([](QWidget *w) { clic(w, "cmdAnnulla"); });
    t.ManageFilePrinted();
    EXPECT_TRUE(stampante.stampe.empty());
}

TEST_F(Tiplex, EndDocPerDestinazione)
{
    auto disegna = [](clsTiplex &t) {
        t.DrawText(QStringLiteral("uno"));
        t.NewPage();
        t.DrawText(QStringLiteral("due"));
    };
    {   // 0: discarded
        clsTiplex t;
        disegna(t);
        t.EndDoc();
        EXPECT_EQ(t.Pages(), 0);
        EXPECT_TRUE(stampante.stampe.empty());
    }
    {   // 2: the printer receives the document once per copy
        clsTiplex t;
        t.setPrintDestination(2);
        t.setCopies(3);
        disegna(t);
        t.EndDoc();
        // Copies are made by sending the whole two-page document three times, not by asking the
        // printer to repeat it.
        ASSERT_EQ(stampante.stampe.size(), 3u);
        for (const auto &s : stampante.stampe) {
            EXPECT_EQ(s.documento.pageCount(), 2);
            EXPECT_FALSE(s.finestra);
        }
    }
    {   // 1: the preview, modal, until the user closes it
        clsTiplex t;
        t.setPrintDestination(1);
        disegna(t);
        Copione copione;
        // The preview opens on page 1 of 2 although drawing ended on the second page. EndDoc
        // returns only after this step closes the window.
        copione.poi([](QWidget *w) {
            EXPECT_EQ(figlio<QLineEdit>(w, QStringLiteral("txtNumeroPagine"))->text(), QStringLiteral("2"));
            EXPECT_EQ(figlio<QLineEdit>(w, QStringLiteral("txtPagina"))->text(), QStringLiteral("1"));
            clic(w, "cmdChiudi");
        });
        t.EndDoc();
        EXPECT_EQ(copione.mostrate, 1);
        EXPECT_FALSE(t.Anteprima().isVisible());
    }
    {   // 3: saved, and loaded again with the same pages
        clsTiplex t;
        t.setPrintDestination(3);
        // With the name and destination set directly, EndDoc saves without opening a dialog.
        t.setFileName(percorso(QStringLiteral("prova.ant")));
        disegna(t);
        t.EndDoc();
        auto letto = printer::loadAnt(t.FileName());
        ASSERT_TRUE(letto.has_value());
        ASSERT_EQ(letto->pageCount(), 2);
        EXPECT_NE(letto->pages[1].findText(QStringLiteral("due")), nullptr);
    }
}

TEST_F(Tiplex, GuastiDellaConsegnaSonoErrori)
{
    {
        clsTiplex t;
        t.setPrintDestination(2);
        // Makes the fake report a failed print, which EndDoc must turn into an ErroreStampa
        // carrying errStampante.
        stampante.esito = printer::PrintService::Result::Failed;
        try {
            t.EndDoc();
            // Reached only if EndDoc returns normally. FAIL then leaves the whole test, so the
            // file case below does not run.
            FAIL() << "no error";
        } catch (const printing::ErroreStampa &e) {
            EXPECT_EQ(e.Number(), printing::errStampante);
        }
    }
    clsTiplex t;
    t.setPrintDestination(3);
    // Neither folder exists and EndDoc does not create them, so the save fails with
    // errAccessoFile. The flag checked at the end keeps such a fault apart from a print the user
    // called off.
    t.setFileName(percorso(QStringLiteral("manca/cartella/x.ant")));
    try {
        t.EndDoc();
        FAIL() << "no error";
    } catch (const printing::ErroreStampa &e) {
        EXPECT_EQ(e.Number(), printing::errAccessoFile);
        EXPECT_FALSE(e.AnnullatoDallUtente());
    }
}
