#include "clsTiplex.h"
#include "ColoriMemorizzati.h"
#include "FunzioniComuniFile.h"
#include "SupportoStampa.h"
#include "antformat.h"
#include "fonts.h"
#include "frmTiplexAnteprima.h"
#include "frmTiplexDestinazioneStampa.h"
#include "frmTiplexGestioneStampe.h"
#include "printservice.h"
#include "prompter.h"
#include <QDir>
#include <cstring>

using namespace printing;
using namespace printing::supporto;

namespace {

// The four margins of Tiplex.ini, in the order they are read and written.
struct Margine {
    const char *chiave;
    double (printer::Surface::*leggi)() const;
    void (printer::Surface::*scrivi)(double);
};
const Margine kMargini[] = {
    {"Margine superiore", &printer::Surface::marginTop, &printer::Surface::setMarginTop},
    {"Margine inferiore", &printer::Surface::marginBottom, &printer::Surface::setMarginBottom},
    {"Margine destro", &printer::Surface::marginRight, &printer::Surface::setMarginRight},
    {"Margine sinistro", &printer::Surface::marginLeft, &printer::Surface::setMarginLeft},
};

constexpr double kMarginePredefinito = 170.1;   // twips: 0.30 cm

} // namespace

clsTiplex::clsTiplex()
    : anteprima_(std::make_unique<frmTiplexAnteprima>())
{
    superficie_ = &anteprima_->Superficie();
    setScaleMode(6);
    setDrawWidth(0);
    copies_ = 1;
    offsetX_ = offsetY_ = 0;
    LeggiMargini();
    superficie_->startDoc();
}

clsTiplex::~clsTiplex()
{
    ScriviMargini();                     // a failure was told when the margins changed
}

void clsTiplex::LeggiMargini()
{
    const QString ini = FileTiplexIni();
    for (const Margine &m : kMargini) {
        const double cm = ConvertiNumero(FunzioniComuni::GetKeyIni(ini, QString::fromLatin1(m.chiave), true));
        const double twip = cm <= 0 ? kMarginePredefinito : cm * 567;
        (superficie_->*m.scrivi)(twip / TwipPerMm);
    }
}

QStringList clsTiplex::TestiMargini() const
{
    QStringList testi;
    for (const Margine &m : kMargini)
        testi << FormattaDueDecimali((superficie_->*m.leggi)() * TwipPerMm / 567);
    return testi;
}

QString clsTiplex::ScriviMargini()
{
    const QString ini = FileTiplexIni();
    const QStringList testi = TestiMargini();
    for (size_t i = 0; i < std::size(kMargini); ++i) {
        int errore = 0;
        if (!FunzioniComuni::ScriviKeyIni(ini, QString::fromLatin1(kMargini[i].chiave), testi.at(qsizetype(i)), &errore))
            return QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(ini)
                   + (errore ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errore)) : QString());
    }
    return {};
}

printer::Surface &clsTiplex::Superficie() { return *superficie_; }
const printer::Document &clsTiplex::Documento() const { return superficie_->document(); }

// ---- units -------------------------------------------------------------

void clsTiplex::ImpostaUnita()
{
    if (const auto unita = TestoUnita(scaleMode_))
        unita_ = *unita;                             // any other value is stored, the unit stays
}

double clsTiplex::ConvertiInTwip(double valore) const { return valore * TwipPerUnita(unita_); }

void clsTiplex::setScaleMode(long v)
{
    scaleMode_ = v;
    ImpostaUnita();
}

// ---- position and offsets ------------------------------------------------

void clsTiplex::posizionaX() { superficie_->setCurrentX(inMm(currentX_ + offsetX_)); }
void clsTiplex::posizionaY() { superficie_->setCurrentY(inMm(currentY_ + offsetY_)); }

void clsTiplex::setCurrentX(float v) { currentX_ = v; posizionaX(); }
void clsTiplex::setCurrentY(float v) { currentY_ = v; posizionaY(); }
void clsTiplex::setOffsetX(double v) { offsetX_ = v; posizionaX(); }
void clsTiplex::setOffsetY(double v) { offsetY_ = v; posizionaY(); }

// ---- pen, fill, paper ----------------------------------------------------

long clsTiplex::DrawStyle() const { return long(superficie_->pen().style); }

void clsTiplex::setDrawStyle(long v)
{
    drawStyle_ = v;
    superficie_->setPenWidth(0);
    superficie_->setPenStyle(printer::PenStyle(qBound(0L, v, 6L)));
}

double clsTiplex::DrawWidth() const { return superficie_->pen().width * TwipPerMm / TwipPerPixel; }

void clsTiplex::setDrawWidth(double v) { superficie_->setPenWidth(v * TwipPerPixel / TwipPerMm); }

long clsTiplex::FillStyle() const { return superficie_->fillSolid() ? 0 : 1; }

void clsTiplex::setFillStyle(long v)
{
    fillStyle_ = v;
    if (v == 0 || v == 1)
        superficie_->setFillSolid(v == 0);
}

long clsTiplex::Orientation() const { return long(superficie_->orientation()); }

void clsTiplex::setOrientation(long v)
{
    orientation_ = v;
    if (v == 1 || v == 2)
        superficie_->setOrientation(printer::Orientation(v));
}

double clsTiplex::Width() const { return superficie_->pageSize().width() * TwipPerMm; }
double clsTiplex::Height() const { return superficie_->pageSize().height() * TwipPerMm; }

int clsTiplex::Page() const { return superficie_->currentPage(); }
int clsTiplex::Pages() const { return superficie_->pageCount(); }

// ---- font --------------------------------------------------------------------

bool clsTiplex::FontItalic() const { return superficie_->font().italic; }
void clsTiplex::setFontItalic(bool v) { superficie_->setFontItalic(v); }
bool clsTiplex::FontBold() const { return superficie_->font().bold; }
void clsTiplex::setFontBold(bool v) { superficie_->setFontBold(v); }
float clsTiplex::FontSize() const { return float(superficie_->font().size); }
void clsTiplex::setFontSize(float v) { superficie_->setFontSize(v < 4 ? 4 : v); }
QString clsTiplex::FontName() const { return superficie_->font().name; }
void clsTiplex::setFontName(const QString &v) { superficie_->setFontName(v); }

// ---- drawing -----------------------------------------------------------------

void clsTiplex::DrawLine(double x1, double y1, double x2, double y2, std::optional<long> Color, const QString &TipoLinea)
{
    if (Color) {
        superficie_->setFillColor(FunzioniComuni::ColoreDisegnato(*Color).rgb());   // &HBBGGRR or a system colour
    }
    const double ax = inMm(x1 + offsetX_), ay = inMm(y1 + offsetY_);
    const double bx = inMm(x2 + offsetX_), by = inMm(y2 + offsetY_);
    if (TipoLinea.isEmpty()) {
        superficie_->line(ax, ay, bx, by);
    } else if (TipoLinea == QLatin1String("B")) {
        superficie_->setFillSolid(false);
        superficie_->rectangle(ax, ay, bx, by);
    } else if (TipoLinea == QLatin1String("BF")) {
        superficie_->setFillSolid(true);
        superficie_->rectangle(ax, ay, bx, by);
    }
}

void clsTiplex::DrawCircle(double x, double y, double Radius)
{
    superficie_->setFillSolid(false);
    superficie_->circle(inMm(x + offsetX_), inMm(y + offsetY_), inMm(Radius));
}

void clsTiplex::DrawText(const QString &TextToPrint)
{
    // The text starts at the surface's position and wraps at the right
    // margin onto lines at the same x; the position then stands one line
    // below, at that x.
    superficie_->text(TextToPrint);
}

void clsTiplex::PaintPicture(const QImage &Picture, double x, double y, std::optional<double> Width,
                             std::optional<double> Height)
{
    auto mm = [this](std::optional<double> v) { return v ? std::optional<double>(inMm(*v)) : std::nullopt; };
    superficie_->picture(Picture, inMm(x + offsetX_), inMm(y + offsetY_), mm(Width), mm(Height));
}

void clsTiplex::NewPage() { superficie_->newPage(); }
void clsTiplex::KillDoc() { superficie_->killDoc(); }
printer::Surface::Mark clsTiplex::Segno() const { return superficie_->mark(); }
void clsTiplex::TornaASegno(const printer::Surface::Mark &segno) { superficie_->rollBack(segno); }
void clsTiplex::StartDoc() { superficie_->startDoc(); }

// ---- destinations ------------------------------------------------------------------

int clsTiplex::SelectPrintDestination(std::optional<int> DevicesDisabled)
{
    ImpostaPuntatoreMouse(vbDefault);
    frmTiplexDestinazioneStampa dlg;
    printer::PrintService &stampanti = printer::printService();
    int risultato = 0;
    for (;;) {
        if (DevicesDisabled && *DevicesDisabled >= 0 && *DevicesDisabled <= 2)
            dlg.DisabledPeripheral(*DevicesDisabled);
        dlg.setCopies(copies_);
        dlg.setCurrentPrinter(stampanti.printerName());
        dlg.setPort(stampanti.printerPort());
        dlg.setStampaSuFile(stampanti.printsToFile());
        dlg.Mostra();
        if (dlg.Copies() > 0 && dlg.Copies() < 1000)
            copies_ = dlg.Copies();
        risultato = dlg.DestinazioneStampa();
        if (risultato != -1 && risultato != -2)
            break;
        printer::PageSettings impostazioni = superficie_->settings();
        const bool confermato = risultato == -2 ? stampanti.pageSetup(&dlg, impostazioni)
                                                : stampanti.printerSetup(&dlg, impostazioni);
        if (confermato) {
            const QStringList prima = TestiMargini();
            superficie_->setSettings(impostazioni);
            // Margins changed are kept for the installation at once, and a
            // file that cannot keep them is told while the user is there.
            if (TestiMargini() != prima) {
                const QString errore = ScriviMargini();
                if (!errore.isEmpty()) {
                    forms::Beep();
                    forms::MsgBox(QStringLiteral("I margini di stampa non sono stati memorizzati.\r") + errore,
                                  forms::vbExclamation, dlg.windowTitle());
                }
            }
        }
    }
    printDestination_ = risultato;
    switch (risultato) {
    case DestinazioneStampante:
        // The file the dialog asked for, when the printer writes one.
        if (stampanti.printsToFile())
            stampanti.setOutputFile(dlg.Port());
        return risultato;
    case DestinazioneVideo:
        return risultato;
    case DestinazioneFile:
        fileName_ = dlg.FileName();
        return DestinazioneFile;
    default:
        return DestinazioneNessuna;
    }
}

void clsTiplex::EndDoc()
{
    superficie_->endDoc();
    switch (printDestination_) {
    case DestinazioneNessuna:
        superficie_->killDoc();
        break;
    case DestinazioneVideo:
        ImpostaPuntatoreMouse(vbDefault);
        anteprima_->AggiornaControlli();
        anteprima_->Mostra();
        break;
    case DestinazioneStampante:
        for (int i = 0; i < copies_; ++i)
            if (printer::printService().print(superficie_->document(), 1, 0, false, nullptr)
                != printer::PrintService::Result::Printed)
                SollevaErrore(errStampante);
        break;
    case DestinazioneFile: {
        ImpostaPuntatoreMouse(vbHourglass);
        QString errore;
        const bool salvato = printer::saveAnt(superficie_->document(), fileName_, &errore);
        ImpostaPuntatoreMouse(vbDefault);
        if (!salvato)
            SollevaErrore(errAccessoFile, errore);
        break;
    }
    default:
        break;
    }
}

void clsTiplex::ManageFilePrinted()
{
    ImpostaPuntatoreMouse(vbDefault);
    QString scelto;
    {
        frmTiplexGestioneStampe gestione;
        gestione.setCurrentDirectory(CartellaStampe());
        gestione.Mostra();
        scelto = gestione.FileName();
    }
    if (scelto.isEmpty())
        return;
    if (SelectPrintDestination(2) == DestinazioneNessuna)
        return;
    fileName_ = scelto;
    superficie_->endDoc();
    QString errore;
    std::optional<printer::Document> documento = printer::loadAnt(fileName_, &errore);
    if (!documento) {
        // Gone or changed since it was chosen: told, and nothing is shown.
        forms::Beep();
        forms::MsgBox(errore, forms::vbExclamation, QStringLiteral("Gestione stampe"));
        return;
    }
    superficie_->setDocument(std::move(*documento));
    EndDoc();
}
