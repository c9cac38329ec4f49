#pragma once
// The print engine: one instance per report. Callers draw in the unit of
// ScaleMode (millimetres by default) at absolute positions on the page, plus
// the offsets; the engine records the pages on the print surface of its
// hidden preview window and, at EndDoc, delivers them to the preview, the
// printer or a saved print file. The page margins of the installation are
// kept in Tiplex.ini in the program folder.
#include "ErroreStampa.h"
#include "surface.h"
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class frmTiplexAnteprima;

class clsTiplex {
public:
    // Destinations.
    enum { DestinazioneNessuna = 0, DestinazioneVideo = 1, DestinazioneStampante = 2, DestinazioneFile = 3 };

    clsTiplex();
    ~clsTiplex();
    clsTiplex(const clsTiplex &) = delete;
    clsTiplex &operator=(const clsTiplex &) = delete;

    // Properties.
    QString FileName() const { return fileName_; }
    void setFileName(const QString &v) { fileName_ = v; }
    long DrawStyle() const;
    void setDrawStyle(long v);
    int Page() const;
    int Pages() const;
    double OffsetX() const { return offsetX_; }
    void setOffsetX(double v);
    double OffsetY() const { return offsetY_; }
    void setOffsetY(double v);
    double DrawWidth() const;                  // pixels
    void setDrawWidth(double v);
    long FillStyle() const;
    void setFillStyle(long v);
    long Orientation() const;
    void setOrientation(long v);
    double Width() const;                      // twips, as the paper lies
    double Height() const;
    int Copies() const { return copies_; }
    void setCopies(int v) { copies_ = v; }
    long ScaleMode() const { return scaleMode_; }
    void setScaleMode(long v);
    long PrintDestination() const { return printDestination_; }
    void setPrintDestination(long v) { printDestination_ = v; }
    bool FontItalic() const;
    void setFontItalic(bool v);
    bool FontBold() const;
    void setFontBold(bool v);
    float FontSize() const;
    void setFontSize(float v);
    QString FontName() const;
    // Any name: one that is not installed prints with the closest font (fonts.h).
    void setFontName(const QString &v);
    float CurrentY() const { return currentY_; }
    void setCurrentY(float v);
    float CurrentX() const { return currentX_; }
    void setCurrentX(float v);

    // Methods.
    // The destination dialog: 0 cancelled, 1 preview, 2 printer, 3 file.
    // `DevicesDisabled` 0, 1 or 2 disables the printer, the preview or the file.
    int SelectPrintDestination(std::optional<int> DevicesDisabled = {});
    // A line; with TipoLinea "B" a box, "BF" a filled box; any other kind
    // draws nothing. `Color` (&HBBGGRR) becomes the fill colour.
    void DrawLine(double x1, double y1, double x2, double y2, std::optional<long> Color = {},
                  const QString &TipoLinea = {});
    void DrawCircle(double x, double y, double Radius);
    void DrawText(const QString &TextToPrint = {});
    void NewPage();
    void KillDoc();
    // A job shared by several documents: the place reached, and the way back
    // to it, so that one document's failed drawing leaves the others' pages.
    printer::Surface::Mark Segno() const;
    void TornaASegno(const printer::Surface::Mark &segno);
    void StartDoc();
    void EndDoc();
    // Disegna il contenuto di un file di grafica su un oggetto Tiplex.
    void PaintPicture(const QImage &Picture, double x, double y, std::optional<double> Width = {},
                      std::optional<double> Height = {});
    void ManageFilePrinted();

    // The print surface and the preview window that carries it.
    printer::Surface &Superficie();
    const printer::Document &Documento() const;
    frmTiplexAnteprima &Anteprima() { return *anteprima_; }

    // Twips of the system: 56.7 to the millimetre, 567 to the centimetre.
    static constexpr double TwipPerMm = 56.7;
    static constexpr double TwipPerPixel = 15;

private:
    void ImpostaUnita();
    double ConvertiInTwip(double valore) const;
    double inMm(double valore) const { return ConvertiInTwip(valore) / TwipPerMm; }
    // The surface's print position: the last CurrentX (CurrentY) plus the offset.
    void posizionaX();
    void posizionaY();
    void LeggiMargini();
    // The margins as Tiplex.ini holds them, and written there: empty, or
    // why the file could not be written.
    QStringList TestiMargini() const;
    QString ScriviMargini();

    std::unique_ptr<frmTiplexAnteprima> anteprima_;
    printer::Surface *superficie_ = nullptr;
    QString unita_ = QStringLiteral("mm");
    long scaleMode_ = 6;
    double offsetX_ = 0, offsetY_ = 0;
    float currentX_ = 0, currentY_ = 0;
    long drawStyle_ = 0;
    long fillStyle_ = 0;
    long orientation_ = 0;
    int copies_ = 1;
    long printDestination_ = DestinazioneNessuna;
    QString fileName_;
};
