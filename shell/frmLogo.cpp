/*
 * Lets the user load, paste, size, print and store the logo picture of the active company. The
 * LogoAzienda functions do the storing: a bitmap file for the picture, a database record for its
 * size. Between load and Ok the window works on immagine_ and on its own fields, and
 * ApplicaDimensioni redraws the preview from them. Copy, print and save take the whole immagine_,
 * never the piece drawn in the box. Form_Load has to set origine_ before it hands over the
 * picture, because the drawing is measured from that point.
 */
#include "frmLogo.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "clsTiplex.h"
#include "dao.h"
#include "frmKestro.h"
#include "modRete.h"
#include "prompter.h"
#include "sistema.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace LogoAzienda {

QString FileLogo()
{
    const auto &c = FunzioniComuni::Contesto();
    const QString archivi = FunzioniComuni::TogliBarraFinale(QDir::fromNativeSeparators(c.PercorsoArchiviAzienda));
    const QString nome = c.CodiceAziendaAttiva + u"logo.img"_s;
    const QString trovato = FunzioniComuni::TrovaFile(archivi, nome);
    // SalvaLogo and EliminaLogo both go through this path, so a file whose name differs only in
    // letter case is replaced or deleted itself, with no second logo left beside it.
    return trovato.isEmpty() ? archivi + u'/' + nome : trovato;
}

// An empty table gives the defaults of Dimensioni: 0 by 0, not stretched. The field names,
// spelling included, must stay the same here and in ScriviDimensioni, since they are looked up by
// text.
Dimensioni LeggiDimensioni()
{
    Dimensioni d;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    if (!rs.Eof()) {
        d.x = rs(u"X logo"_s).Value().toDouble();
        d.y = rs(u"Y logo"_s).Value().toDouble();
        d.adatta = rs(u"Adatta dimesione logo"_s).Value().toBool();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return d;
}

void ScriviDimensioni(const Dimensioni &d)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    // A DAO recordset takes field values only between AddNew or Edit and Update, so one of the two
    // has to come before the assignments.
    if (rs.Eof())
        rs.AddNew();
    else
        rs.Edit();
    rs(u"X logo"_s) = d.x;
    rs(u"Y logo"_s) = d.y;
    rs(u"Adatta dimesione logo"_s) = d.adatta;
    rs.Update();
    rs.Close();
    modRete::RilasciaBlocchiDB();
}

bool SalvaLogo(const QImage &immagine)
{
    // The format is named because the picture is written to a device, where Qt has no file
    // extension to choose it from.
    return sistema::ScriviFileIntero(FileLogo(), [&immagine](QIODevice &file) { return immagine.save(&file, "BMP"); });
}

void EliminaLogo() { FunzioniComuni::CancellaFile(FileLogo()); }

} // namespace LogoAzienda

namespace {

// Formats a stored number as the size fields do when they lose focus, by running the same handler
// on a temporary field. QString::number writes a dot, so 2.5 becomes "2.500" and then "2,500"
// before the handler sees it.
QString numero3(double v)
{
    QLineEdit e(QString::number(v, 'f', 3).replace(u'.', u','));
    ModFormattazioneCampi::LostFocus_Decimali3(e);
    return e.text();
}

void scriviStato(const QString &testo)
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviPannello(1, testo);
}

// The picture's box: what it shows of the picture is drawn again when its size changes.
class RiquadroLogo : public QFrame {
public:
    RiquadroLogo(QWidget *genitore, std::function<void()> ridimensionato)
        : QFrame(genitore), ridimensionato_(std::move(ridimensionato))
    {
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        // The base class handles the event first; the callback then measures the box at its new
        // size.
        QFrame::resizeEvent(e);
        ridimensionato_();
    }

private:
    std::function<void()> ridimensionato_;
};

} // namespace

frmLogo::frmLogo() : Form(u"frmLogo"_s)
{
    setCaption(u"Logo"_s);
    Picture1 = new RiquadroLogo(this, [this] {
        // A resize can arrive while the window is still being built. chkAdatta is created after
        // imgLogo, txtX and txtY, so once it is set, everything ApplicaDimensioni reads exists.
        // Keep that order.
        if (chkAdatta)
            ApplicaDimensioni();
    });
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setMinimumSize(300, 220);
    // A child of the box, outside any layout: ApplicaDimensioni places and sizes it by hand.
    imgLogo = new QLabel(Picture1);
    imgLogo->setObjectName(u"imgLogo"_s);
    imgLogo->move(2, 2);
    txtX = shell::campoTesto(this, u"txtX"_s);
    txtY = shell::campoTesto(this, u"txtY"_s);
    for (QLineEdit *e : {txtX, txtY}) {
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e] {
            ModFormattazioneCampi::GotFocus_Decimali3(*e);
            scriviStato(QString());
        };
        ev.KeyPress = [e](int &k) { ModFormattazioneCampi::KeyPress_Decimali3(*e, k); };
        ev.KeyDown = [e](int &k, int) { ModFormattazioneCampi::KeyDown_Decimali3(*e, k); };
        // The number is put in its final form before the preview reads it back. Typing alone does
        // not redraw; leaving the field does.
        ev.LostFocus = [this, e] {
            ModFormattazioneCampi::LostFocus_Decimali3(*e);
            ApplicaDimensioni();
        };
    }
    chkAdatta = new QCheckBox(u"Adatta dimensione immagine"_s, this);
    chkAdatta->setObjectName(u"chkAdatta"_s);
    forms::eventi(chkAdatta).Click = [this] { ApplicaDimensioni(); };
    lblFormatoLogo = shell::etichetta(this, "lblFormatoLogo", u"Tipo di file:"_s);
    cmdApri = shell::pulsante(this, "cmdApri", u"Apri"_s, [this] { cmdApri_Click(); });
    cmdIncolla = shell::pulsante(this, "cmdIncolla", u"Incolla"_s, [this] { cmdIncolla_Click(); });
    cmdCopia = shell::pulsante(this, "cmdCopia", u"Copia"_s, [this] { cmdCopia_Click(); });
    cmdTaglia = shell::pulsante(this, "cmdTaglia", u"Taglia"_s, [this] { cmdTaglia_Click(); });
    cmdStampa = shell::pulsante(this, "cmdStampa", u"Stampa"_s, [this] { cmdStampa_Click(); });
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"Annulla"_s, [this] { cmdAnnulla_Click(); });

    auto *g = new QGridLayout(this);
    g->addWidget(Picture1, 0, 0, 6, 2);
    auto *comandi = new QVBoxLayout;
    for (QPushButton *b : {cmdApri, cmdIncolla, cmdCopia, cmdTaglia, cmdStampa})
        comandi->addWidget(b);
    comandi->addStretch();
    g->addLayout(comandi, 0, 2, 6, 1);
    g->addWidget(shell::etichetta(this, "lblLarghezza", u"Larghezza"_s), 6, 0);
    g->addWidget(txtX, 6, 1);
    g->addWidget(shell::etichetta(this, "lblAltezza", u"Altezza"_s), 7, 0);
    g->addWidget(txtY, 7, 1);
    g->addWidget(chkAdatta, 8, 0, 1, 2);
    g->addWidget(lblFormatoLogo, 9, 0, 1, 2);
    g->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}), 10, 0, 1, 3);
}

void frmLogo::Form_Load()
{
    FunzioniComuni::PosizionaForm(*this);
    resize(FunzioniComuni::Pixel(7158), FunzioniComuni::Pixel(5800));
    lblFormatoLogo->hide();
    // With no file, or one that cannot be loaded, the image stays null and the window opens with
    // an empty box.
    const QString file = FunzioniComuni::PercorsoLogo(FunzioniComuni::Contesto().CodiceAziendaAttiva);
    QImage immagine;
    if (!file.isEmpty())
        immagine.load(file);
    const LogoAzienda::Dimensioni d = LogoAzienda::LeggiDimensioni();
    txtX->setText(numero3(d.x));
    txtY->setText(numero3(d.y));
    chkAdatta->setChecked(d.adatta);
    // Where the prints place it: moved by the print origin.
    const auto &c = FunzioniComuni::Contesto();
    // The preview starts two pixels inside the box, plus the print origin. It must be set before
    // ImpostaImmagine below, which draws from it.
    origine_ = QPoint(2 + FunzioniComuni::Pixel(int(c.OrigineXStampe)), 2 + FunzioniComuni::Pixel(int(c.OrigineYStampe)));
    imgLogo->move(origine_);
    ImpostaImmagine(immagine);
}

void frmLogo::Form_Activate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(u" Logo azienda"_s);
}

// Reads the fields as they stand now, so preview, test print and Ok agree on the size even before
// it is stored.
LogoAzienda::Dimensioni frmLogo::dimensioni() const
{
    return {ModFormattazioneCampi::ConvertiNumero(txtX->text()), ModFormattazioneCampi::ConvertiNumero(txtY->text()),
            chkAdatta->isChecked()};
}

void frmLogo::ImpostaImmagine(const QImage &immagine)
{
    immagine_ = immagine;
    ApplicaDimensioni();
}

void frmLogo::ApplicaDimensioni()
{
    // The size the picture is shown at: its own, or the one typed (567 twips
    // to the centimetre), stretched to it; only the part the box shows is
    // drawn, so that a size of metres costs what the box costs.
    QRect visibile;
    qint64 larghezza = immagine_.width(), altezza = immagine_.height();
    if (!immagine_.isNull()) {
        if (chkAdatta->isChecked()) {
            const LogoAzienda::Dimensioni d = dimensioni();
            // Centimetres to pixels: with 15 twips to the pixel, 10 cm is 5670 twips, or 378
            // pixels. The upper bound keeps the conversion to a 64-bit integer in range, and the
            // minimum of 1 keeps a size of 0 from becoming a divisor of zero in the scale below.
            const auto pixel = [](double cm) {
                return qMax<qint64>(1, qint64(qBound(0.0, cm * 567, 1e15)) / FunzioniComuni::TwipsPerPixel);
            };
            larghezza = pixel(d.x);
            altezza = pixel(d.y);
        }
        const QRect riquadro = Picture1->contentsRect();
        // Cuts a length to the room between the origin and the far edge of the box, so it fits an
        // int. With the content starting at 1 and 300 wide and the origin at 12, a width of 5000
        // becomes 289. An origin beyond the edge gives 0, hence an empty rectangle. The
        // intersection then trims what falls left of or above the box when the origin lies outside
        // it.
        const auto entro = [](qint64 v, int limite) { return int(qMax<qint64>(0, qMin<qint64>(v, limite))); };
        visibile = QRect(origine_, QSize(entro(larghezza, riquadro.x() + riquadro.width() - origine_.x()),
                                         entro(altezza, riquadro.y() + riquadro.height() - origine_.y())))
                   & riquadro;
    }
    // Also taken when there is no picture, since visibile is then still the empty default; the
    // divisions below are never reached with a null image.
    if (visibile.isEmpty()) {
        imgLogo->clear();
        imgLogo->resize(0, 0);
        return;
    }
    // The piece of the picture that falls there.
    const double sx = double(immagine_.width()) / double(larghezza), sy = double(immagine_.height()) / double(altezza);
    // Box pixels are turned back into picture pixels. A picture 1000 wide shown at 400 has sx 2.5;
    // if the visible part starts 10 pixels right of the origin and is 200 wide, the source starts
    // at 25 and is 500 wide.
    const QRectF sorgente((visibile.x() - origine_.x()) * sx, (visibile.y() - origine_.y()) * sy, visibile.width() * sx,
                          visibile.height() * sy);
    QImage parte(visibile.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content; the transparent fill lets the box show through where the
    // picture itself is transparent.
    parte.fill(Qt::transparent);
    QPainter p(&parte);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), visibile.size()), immagine_, sorgente);
    p.end();
    imgLogo->setPixmap(QPixmap::fromImage(parte));
    imgLogo->setGeometry(visibile);
}

void frmLogo::cmdApri_Click()
{
    lblFormatoLogo->show();
    QFileDialog dlgStampa(this, u"Apertura file immagine logo"_s);
    dlgStampa.setObjectName(u"dlgStampa"_s);
    dlgStampa.setOption(QFileDialog::DontUseNativeDialog);
    dlgStampa.setFileMode(QFileDialog::ExistingFile);
    dlgStampa.setNameFilters({u"File bitmap(*.bmp)"_s, u"Windows metafile(*.wmf)"_s, u"File di interscambio JPEG (*.jpg)"_s,
                              u"Tutti i file (*.*)"_s});
    dlgStampa.selectNameFilter(u"Windows metafile(*.wmf)"_s);
    // Cancelling, or choosing a file that cannot be loaded, keeps the current picture.
    if (dlgStampa.exec() != QDialog::Accepted || dlgStampa.selectedFiles().isEmpty())
        return;
    const QString scelto = dlgStampa.selectedFiles().constFirst();
    if (scelto.isEmpty())
        return;
    QImage immagine;
    if (immagine.load(scelto))
        ImpostaImmagine(immagine);
}

void frmLogo::cmdIncolla_Click()
{
    lblFormatoLogo->show();
    const QMimeData *dati = QApplication::clipboard()->mimeData();
    // An empty clipboard and one holding something other than an image both end as a null image,
    // and so in the same message.
    const QImage immagine = dati && dati->hasImage() ? qvariant_cast<QImage>(dati->imageData()) : QImage();
    if (immagine.isNull()) {
        forms::Beep();
        forms::MsgBox(u"Operazione impossibile.\rNon sono presenti immagini negli Appunti!"_s, forms::vbExclamation,
                      u"LOGO - Comando incolla"_s);
        return;
    }
    ImpostaImmagine(immagine);
    lblFormatoLogo->setText(u"Tipo di file: bitmap (*.bmp)"_s);
}

void frmLogo::cmdCopia_Click()
{
    // With no picture the clipboard keeps what it had.
    if (!immagine_.isNull())
        QApplication::clipboard()->setImage(immagine_);
}

void frmLogo::cmdTaglia_Click()
{
    // Copy comes first because the next step drops the picture. The logo file is untouched until
    // Ok, which then asks before deleting it.
    cmdCopia_Click();
    ImpostaImmagine(QImage());
}

// Prints the picture and size now in the window, stored or not. Sizes are typed in centimetres and
// multiplied by 10 for the printer, so 5,5 is passed as 55; without the tick no size is passed. On
// a print error the document is dropped with KillDoc instead of being closed with EndDoc.
void frmLogo::cmdStampa_Click()
{
    clsTiplex stampa;
    if (stampa.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
        return;
    try {
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(stampa);
        stampa.setOffsetX(3);
        stampa.setOffsetY(2);
        const auto &c = FunzioniComuni::Contesto();
        const LogoAzienda::Dimensioni d = dimensioni();
        if (d.adatta)
            stampa.PaintPicture(immagine_, 3 + c.OrigineXStampe, 5 + c.OrigineYStampe, d.x * 10, d.y * 10);
        else
            stampa.PaintPicture(immagine_, 3 + c.OrigineXStampe, 5 + c.OrigineYStampe);
        FunzioniComuni::CursoreNormale();
        stampa.EndDoc();
    } catch (const printing::ErroreStampa &e) {
        FunzioniComuni::CursoreNormale();
        stampa.KillDoc();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbExclamation, u"STAMPA"_s);
    }
}

// True when the picture was written or the old one deleted, false when the user declines the
// deletion. A failed write is thrown as error 75, the number EliminaLogo also raises, so
// cmdOk_Click handles both in one place. The question defaults to No.
bool frmLogo::salvataggio_logo()
{
    if (!immagine_.isNull()) {
        if (!LogoAzienda::SalvaLogo(immagine_))
            throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
        return true;
    }
    forms::Beep();
    if (forms::MsgBox(u"La precedente immagine logo\rverra' eliminata.\r\rSi vuole continuare?"_s, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                      u"LOGO"_s)
        != forms::vbYes)
        return false;
    LogoAzienda::EliminaLogo();
    return true;
}

void frmLogo::cmdOk_Click()
{
    // The picture and its size are stored by Ok only; a failure leaves the
    // window open, so nothing the user set is lost.
    try {
        // Declining the deletion ends here, with the sizes not written and the window still open.
        if (!salvataggio_logo())
            return;
        LogoAzienda::ScriviDimensioni(dimensioni());
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbExclamation, Caption());
        return;
    }
    Unload();
}

// Nothing needs undoing: until Ok, changes live only in immagine_ and the fields.
void frmLogo::cmdAnnulla_Click() { Unload(); }

// Puts the main window back as it was without this one: menu item unticked, active-window label
// emptied, status message reset. The cancel argument is left alone, so closing is never refused
// here.
void frmLogo::Form_Unload(bool &)
{
    if (frmKestro *k = frmKestro::istanza())
        if (QAction *voce = k->Voce(u"mnuLogoAzienda"_s))
            voce->setChecked(false);
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
}
