#pragma once
// "Anteprima di stampa": carries the print surface of a clsTiplex and shows
// the finished document with page navigation and zoom.
#include "previewview.h"
#include "surface.h"
#include "ZoomAnteprima.h"
#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmTiplexAnteprima : public QDialog {
    Q_OBJECT
public:
    explicit frmTiplexAnteprima(QWidget *parent = nullptr);

    printer::Surface &Superficie() { return superficie_; }

    // Page in view, page count and zoom into their fields.
    void AggiornaControlli();
    // Applies a zoom text ("150", "Larghezza", "Pagina intera", "Due pagine");
    // without one, the text of cmbZoom.
    void AggiornaZoom(std::optional<QString> Zoom = {});
    static QString FormatZoom(double ZoomValue) { return printing::ZoomAnteprima::FormatZoom(ZoomValue); }
    void InitControlli();
    // Shown modally; returns when the window is hidden.
    void Mostra();

    QWidget *pnlTools;
    QPushButton *cmdPrima, *cmdPrecedente, *cmdSeguente, *cmdUltima;
    QLineEdit *txtPagina, *txtNumeroPagine;
    QComboBox *cmbZoom;
    QPushButton *cmdStampa, *cmdStampaPaginaCorrente, *cmdChiudi;
    printer::PreviewView *vspAnteprima;

    void cmdPrima_Click();
    void cmdPrecedente_Click();
    void cmdSeguente_Click();
    void cmdUltima_Click();
    void cmdStampa_Click();
    void cmdStampaPaginaCorrente_Click();
    void cmdChiudi_Click();
    void txtPagina_GotFocus();
    void txtPagina_LostFocus();
    void cmbZoom_Click();
    void cmbZoom_LostFocus();
    void vspAnteprima_ZoomChange(double zoom);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void stampa(int prima, int ultima, bool finestra);

    printer::Surface superficie_;
    printing::ZoomAnteprima *zoom_ = nullptr;
    bool dimensionata_ = false;
};
