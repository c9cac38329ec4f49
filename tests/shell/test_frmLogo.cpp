// The company logo window: the picture, its print size, the test print.
#include "Contesto.h"
#include "dialoghi.h"
#include "common/fixture.h"
#include "fixture.h"
#include "frmLogo.h"
#include "frmTiplexDestinazioneStampa.h"
#include "printservice.h"
#include "support/StampanteRegistrata.h"
#include "support/VolumePieno.h"
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>

using FunzioniComuni::Contesto;

namespace {

// Each test starts with the demonstration company open and no logo on disk, so a picture it finds
// is one it put there. The tests set up the stored logo, its size and the clipboard before the
// window reads them, then drive the window's buttons. They judge the result by reading back the
// file and the stored size, not just the window. Messages go to the prompter and printed pages to
// the recording printer, where the tests examine them.
class Logo : public ShellTest {
protected:
    Logo()
    {
        // The company must be open before the path is asked for, because the logo lies in that
        // company's own folder.
        apriDemo();
        file = LogoAzienda::FileLogo();
        // The result is not looked at: when there is no file, remove just returns false, and the
        // test begins from the same state.
        QFile::remove(file);
        // The demonstration logo the program folder ships would be taken
        // for the company's.
        QFile::remove(company.dir.file(QStringLiteral("DIMlogo.img")));
    }

    static QImage immagine(int w, int h, Qt::GlobalColor colore)
    {
        QImage i(w, h, QImage::Format_RGB32);
        // A QImage built from a size has undefined pixels until it is filled, so without this the
        // saved pictures would differ from run to run.
        i.fill(colore);
        return i;
    }
    // The picture stored in the logo file, read back.
    QImage salvata() const { return QImage(file, "BMP"); }

    // Worked out once in the constructor, while no logo exists. A test that creates the file under
    // another spelling must ask FileLogo again or keep its own path.
    QString file;
    // Keeps what is printed as pages of items, so the test print can be measured in numbers
    // without a real printer.
    StampanteRegistrata stampante;
};

} // namespace

TEST_F(Logo, OkStoresThePictureAsABitmapAndItsSize)
{
    // The source is a JPEG on purpose: the BM signature checked at the end then proves that the
    // picture was converted and not just copied.
    const QString jpeg = company.dir.file(QStringLiteral("marchio.jpg"));
    ASSERT_TRUE(immagine(40, 20, Qt::red).save(jpeg, "JPG"));
    frmLogo f;
    f.Show();
    EXPECT_FALSE(f.lblFormatoLogo->isVisible());
    // The handler is set before the click, since it has to act while the dialog that the click
    // opens is up. A failed ASSERT inside it leaves the lambda only, not the test.
    nelDialogo([&](QDialog *d) {
        auto *dlg = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Apertura file immagine logo"));
        EXPECT_EQ(dlg->selectedNameFilter(), QStringLiteral("Windows metafile(*.wmf)"));
        dlg->selectFile(jpeg);
        // The accept of QFileDialog is protected, while that of QDialog is public. The call
        // through the base still reaches the override, because the method is virtual.
        static_cast<QDialog *>(dlg)->accept();
    });
    clicca(f.cmdApri);
    EXPECT_TRUE(f.lblFormatoLogo->isVisible());
    ASSERT_EQ(f.Immagine().size(), QSize(40, 20));
    EXPECT_EQ(f.imgLogo->pixmap().size(), QSize(40, 20)) << "shown at its own size";
    // The comma is the decimal separator. The field rewrites the number with three decimals, so
    // 2,5 is read back as 2,500.
    digita(f.txtX, QStringLiteral("2,5"));
    digita(f.txtY, QStringLiteral("1"));
    // The click lands near the left edge, on the box's own mark, because a click on empty space
    // beside the text might not toggle it.
    QTest::mouseClick(f.chkAdatta, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.txtX->text(), QStringLiteral("2,500"));
    // 2,5 cm are 1417 twips and 1 cm is 567. At 15 twips to the pixel (1440 to the inch, 96 dots)
    // that makes 94,5 and 37,8, both cut down to whole pixels and not rounded.
    EXPECT_EQ(f.imgLogo->pixmap().size(), QSize(94, 37)) << "2,5 x 1 cm at 567 twips to the centimetre";
    clicca(f.cmdOk);
    EXPECT_FALSE(forms::Forms().contains(&f));
    QFile salvato(file);
    ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvato.read(2), QByteArray("BM"));
    // The file keeps the picture's own 40 x 20 pixels. The stretching to 94 x 37 belongs to the
    // display, and the centimetres are stored apart from the picture.
    EXPECT_EQ(salvata().size(), QSize(40, 20));
    const LogoAzienda::Dimensioni d = LogoAzienda::LeggiDimensioni();
    EXPECT_DOUBLE_EQ(d.x, 2.5);
    EXPECT_DOUBLE_EQ(d.y, 1);
    EXPECT_TRUE(d.adatta);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A stored size of metres builds no more than the box shows: the corner of
// the picture stretched to that size, redrawn when the box grows; the size
// itself is kept as typed.
TEST_F(Logo, ASizeOfMetresCostsNoMoreThanTheBox)
{
    // Four quarters of four colours.
    QImage quarti(2, 2, QImage::Format_RGB32);
    // Top left red, top right green, bottom left blue, bottom right yellow: the colour of a pixel
    // tells which quarter of the picture is on show.
    quarti.setPixel(0, 0, qRgb(255, 0, 0));
    quarti.setPixel(1, 0, qRgb(0, 255, 0));
    quarti.setPixel(0, 1, qRgb(0, 0, 255));
    quarti.setPixel(1, 1, qRgb(255, 255, 0));
    ASSERT_TRUE(LogoAzienda::SalvaLogo(quarti));
    // The mask drops the alpha byte, which pixel() returns as FF for an opaque picture, so that
    // plain RGB numbers can be compared.
    const auto colore = [](const QLabel *l, int x, int y) { return l->pixmap().toImage().pixel(x, y) & 0xFFFFFF; };
    Contesto().OrigineXStampe = 0;
    Contesto().OrigineYStampe = 0;
    // At 1000 cm the full stretch would be 37800 pixels a side, over 1,4 thousand million pixels
    // in one image, and at 1e6 cm a thousand times longer on each side. Hence the need to build
    // the visible corner alone.
    for (const double cm : {1000.0, 1500.0, 1e6}) {
        SCOPED_TRACE(cm);
        LogoAzienda::ScriviDimensioni({cm, cm, true});
        frmLogo f;
        f.Show();
        QApplication::processEvents();
        const QRect riquadro = f.Picture1->contentsRect();
        const QSize mostrata = f.imgLogo->pixmap().size();
        // Without this the count of red pixels further down would pass on an empty picture, as 0
        // equals 0.
        ASSERT_FALSE(mostrata.isEmpty());
        // The rectangle is built from two corner points, both included: it starts at 2,2 and ends
        // on the last pixel inside the box's frame.
        EXPECT_EQ(QRect(f.imgLogo->pos(), mostrata), QRect(QPoint(2, 2), riquadro.bottomRight())) << "the box from the picture's corner";
        // The whole part shown is the first quarter.
        const QImage shown = f.imgLogo->pixmap().toImage();
        // At the smallest size tried a quarter is 18900 pixels a side, far wider than the box, so
        // every visible pixel must be red. Another colour would mean that the whole picture had
        // been squeezed into the box.
        int rossi = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                rossi += (shown.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        EXPECT_EQ(rossi, mostrata.width() * mostrata.height());
        // A larger window shows more of it, still no more than its box.
        f.resize(f.width() + 200, f.height() + 100);
        QApplication::processEvents();
        EXPECT_EQ(QRect(f.imgLogo->pos(), f.imgLogo->pixmap().size()), QRect(QPoint(2, 2), f.Picture1->contentsRect().bottomRight()));
        EXPECT_GT(f.imgLogo->pixmap().width(), mostrata.width());
        clicca(f.cmdOk);
        // Ok has to store the size typed, not the size of the part shown, or a look at the window
        // would shrink the logo in print.
        EXPECT_DOUBLE_EQ(LogoAzienda::LeggiDimensioni().x, cm);
    }
    // An ordinary size shows the whole picture stretched to it: 2 cm, 75 pixels.
    LogoAzienda::ScriviDimensioni({2, 2, true});
    frmLogo f;
    f.Show();
    QApplication::processEvents();
    // 2 cm are 1134 twips, 75,6 pixels, cut to 75. The samples at 5 and 70 lie well to each side
    // of the middle at 37, clear of the border between the colours.
    ASSERT_EQ(f.imgLogo->pixmap().size(), QSize(75, 75));
    EXPECT_EQ(colore(f.imgLogo, 5, 5), 0xFF0000u);
    EXPECT_EQ(colore(f.imgLogo, 70, 5), 0x00FF00u);
    EXPECT_EQ(colore(f.imgLogo, 5, 70), 0x0000FFu);
    EXPECT_EQ(colore(f.imgLogo, 70, 70), 0xFFFF00u);
}

TEST_F(Logo, CancelChangesNeitherThePictureNorItsSize)
{
    // Picture and size are stored before the window is built, so that it opens on them and there
    // is something for Cancel to preserve.
    ASSERT_TRUE(LogoAzienda::SalvaLogo(immagine(10, 10, Qt::blue)));
    LogoAzienda::ScriviDimensioni({3, 2, false});
    frmLogo f;
    f.Show();
    EXPECT_EQ(f.Immagine().size(), QSize(10, 10));
    EXPECT_EQ(f.txtX->text(), QStringLiteral("3,000"));
    EXPECT_EQ(f.txtY->text(), QStringLiteral("2,000"));
    // Three changes of different kinds are pending when Cancel is pressed: the picture cut, the
    // width retyped and the box ticked.
    clicca(f.cmdTaglia);
    digita(f.txtX, QStringLiteral("9"));
    QTest::mouseClick(f.chkAdatta, Qt::LeftButton, {}, QPoint(5, 5));
    clicca(f.cmdAnnulla);
    EXPECT_FALSE(forms::Forms().contains(&f));
    EXPECT_EQ(salvata().size(), QSize(10, 10));
    const LogoAzienda::Dimensioni d = LogoAzienda::LeggiDimensioni();
    EXPECT_DOUBLE_EQ(d.x, 3);
    EXPECT_FALSE(d.adatta);
    // What was cut is on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(10, 10));
}

// A volume that fills up while the logo is written: the error said, the
// window left open with the new picture, the logo as it was.
TEST_F(Logo, AFullVolumeKeepsTheLogoAsItWas)
{
    ASSERT_TRUE(LogoAzienda::SalvaLogo(immagine(10, 10, Qt::blue)));
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    // The bytes themselves are kept, since a file cut short or rewritten in part could still have
    // a readable header and the right size.
    const QByteArray prima = letto.readAll();
    letto.close();
    QApplication::clipboard()->setImage(immagine(200, 100, Qt::green));
    frmLogo f;
    f.Show();
    clicca(f.cmdIncolla);
    {
        // The limit lasts as long as this block. It is the old logo's length, too little for the
        // 200 x 100 picture, which has two hundred times the pixels.
        VolumePieno pieno(prima.size());
        clicca(f.cmdOk);
    }
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore non gestito. Codice: 75"));
    EXPECT_TRUE(forms::Forms().contains(&f));
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), prima);
    letto.close();
    // The same window saves again without a second paste: the failed attempt must have left the
    // picture in it.
    clicca(f.cmdOk);
    EXPECT_EQ(salvata().size(), QSize(200, 100));
}

TEST_F(Logo, OkWithoutAPictureAsksBeforeDeletingTheLogo)
{
    ASSERT_TRUE(LogoAzienda::SalvaLogo(immagine(10, 10, Qt::blue)));
    frmLogo f;
    f.Show();
    clicca(f.cmdTaglia);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    prompter.answer(forms::vbNo);
    clicca(f.cmdOk);
    ASSERT_EQ(prompter.shown.size(), 1);
    // The second button, No, is the default one, so that a hasty Enter does not delete the logo.
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("La precedente immagine logo\rverra' eliminata.\r\rSi vuole continuare?"),
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("LOGO")));
    EXPECT_TRUE(forms::Forms().contains(&f));
    EXPECT_TRUE(QFile::exists(file));
    clicca(f.cmdOk);
    EXPECT_FALSE(forms::Forms().contains(&f));
    EXPECT_FALSE(QFile::exists(file));
}

// A logo file whose name has another letter case (as older versions and
// other systems wrote it) is the company's logo: shown, and replaced by Ok.
TEST_F(Logo, TheLogoIsFoundWhateverTheLetterCaseOfItsName)
{
    const QString maiuscolo = company.dir.file(QStringLiteral("ARCHIVI/DIMLOGO.IMG"));
    ASSERT_TRUE(immagine(30, 15, Qt::yellow).save(maiuscolo, "BMP"));
    // The path is asked for again here, now that the file exists, and must come back in the
    // spelling found on disk.
    EXPECT_EQ(LogoAzienda::FileLogo(), maiuscolo);
    frmLogo f;
    f.Show();
    EXPECT_EQ(f.Immagine().size(), QSize(30, 15));
    clicca(f.cmdTaglia);
    // The clipboard is filled after the cut, since the cut puts the old picture there and would
    // overwrite this one.
    QApplication::clipboard()->setImage(immagine(20, 10, Qt::green));
    clicca(f.cmdIncolla);
    clicca(f.cmdOk);
    EXPECT_FALSE(forms::Forms().contains(&f));
    // QDir matches name filters without regard to case unless told otherwise, so a second file in
    // lower case would be listed too. One entry proves that the old file was replaced under its
    // own name.
    const QStringList loghi = QDir(company.dir.file(QStringLiteral("ARCHIVI"))).entryList({QStringLiteral("*logo.img")}, QDir::Files);
    EXPECT_EQ(loghi, QStringList{QStringLiteral("DIMLOGO.IMG")});
    EXPECT_EQ(QImage(maiuscolo, "BMP").size(), QSize(20, 10));
}

TEST_F(Logo, PasteTakesAPictureFromTheClipboard)
{
    frmLogo f;
    f.Show();
    // The clipboard holds text and is not empty: what counts is whether it has a picture.
    QApplication::clipboard()->setText(QStringLiteral("testo"));
    clicca(f.cmdIncolla);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Operazione impossibile.\rNon sono presenti immagini negli Appunti!"),
                          forms::vbExclamation, QStringLiteral("LOGO - Comando incolla")));
    EXPECT_TRUE(f.Immagine().isNull());
    QApplication::clipboard()->setImage(immagine(12, 8, Qt::green));
    clicca(f.cmdIncolla);
    EXPECT_EQ(f.Immagine().size(), QSize(12, 8));
    EXPECT_EQ(f.lblFormatoLogo->text(), QStringLiteral("Tipo di file: bitmap (*.bmp)"));
}

TEST_F(Logo, TheTestPrintDrawsThePictureAtThePrintOrigin)
{
    Contesto().OrigineXStampe = 4;
    Contesto().OrigineYStampe = 1;
    ASSERT_TRUE(LogoAzienda::SalvaLogo(immagine(96, 48, Qt::black)));
    // 96 x 48 dots at 96 to the inch are 25,4 x 12,7 mm, the picture's own size. When adapted it
    // takes the stored 2 x 1,5 cm, that is 20 x 15 mm. The corner is at 10 and 8 mm in both cases.
    const struct { bool adatta; QRectF attesa; } casi[] = {
        // Offsets 3 and 2, then 3 mm + origin X, 5 mm + origin Y; 96 dots to the inch.
        {false, QRectF(3 + 3 + 4, 2 + 5 + 1, 25.4, 12.7)},
        {true, QRectF(3 + 3 + 4, 2 + 5 + 1, 20, 15)},
    };
    for (const auto &c : casi) {
        LogoAzienda::ScriviDimensioni({2, 1.5, c.adatta});
        frmLogo f;
        f.Show();
        // The recorder outlives the loop's windows, so the page of the previous case must go
        // before counting this one.
        stampante.stampe.clear();
        nelDialogo([](QDialog *d) {
            auto *dest = qobject_cast<frmTiplexDestinazioneStampa *>(d);
            ASSERT_TRUE(dest);
            dest->optTipoStampa[0]->setChecked(true);
            dest->cmdOk->click();
        });
        clicca(f.cmdStampa);
        ASSERT_EQ(stampante.stampe.size(), 1);
        const auto &pagina = stampante.stampe[0].pages.at(0);
        ASSERT_EQ(pagina.items.size(), 1);
        // Gives null when the item is of another kind, which the next check reports instead of
        // reading a wrong type.
        const auto *p = std::get_if<printer::PictureItem>(&pagina.items[0]);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->rect.x(), c.attesa.x(), 1e-6);
        EXPECT_NEAR(p->rect.y(), c.attesa.y(), 1e-6);
        // 96 dots to the inch are 3779,5 to the metre, kept as 3780: the width comes to 25,397 mm,
        // well inside the tolerance of 0,01.
        EXPECT_NEAR(p->rect.width(), c.attesa.width(), 0.01);     // a bitmap keeps its resolution in whole dots per metre
        EXPECT_NEAR(p->rect.height(), c.attesa.height(), 0.01);
        f.Unload();
    }
}
