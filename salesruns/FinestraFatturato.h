#pragma once
// What the customer ranking and the two turnover charts share: the buttons
// panel (compute, print the chart, close), the key frame with the VAT option,
// the amounts option and the year, the chart, and the chart print. Each window
// adds its own fields and computation, and names its texts.
#include "Fatturato.h"
#include "forms.h"
#include <QSizeF>

class GraficoFatturato;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QGroupBox;
class QPushButton;
class QScrollArea;

class FinestraFatturato : public forms::Form {
public:
    QFrame *pnlControlli;
    QPushButton *cmdElabora, *cmdStampaGrafico, *cmdEsci;
    QScrollArea *vsSfondo;
    QGroupBox *fraChiave;
    QCheckBox *chkSoloImponibile, *chkIndicaValori;
    QComboBox *cmbAnno;
    GraficoFatturato *grafico;

    void cmdElabora_Click();
    void cmdStampaGrafico_Click();
    void cmdEsci_Click();
    void chkSoloImponibile_Click();
    // The year chosen (0 when none is).
    int Anno() const;

    // What each window's chart print shows.
    struct PaginaGrafico {
        QString titolo;             // at x 10, y 5, 28 points, bold
        QString riga;               // on the next line at x 10
        float puntiRiga = 12;
        QSizeF immagine;            // the chart at (5, 40), millimetres
        bool verificaPagina = false;   // the page must be A4 landscape
    };
    virtual PaginaGrafico Pagina() const = 0;

protected:
    // `voce` is the main window's menu item, `programma` the text of the
    // active-program label; `punti` and `assePunti` shape the chart.
    FinestraFatturato(const QString &nome, const QString &titolo, const QString &voce, const QString &programma,
                      const QString &nomeGrafico, int punti, const QString &assePunti);
    // The computation of the window: the chart's points and maximum.
    virtual void Elabora() = 0;
    // The layout of the key frame, for the window's own fields.
    QFormLayout *campiChiave() const { return campiChiave_; }

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *e) override;
    void Form_KeyDown(int &keyCode, int shift) override;

    // The chart's title after each computation: "Fatturato in " and the account currency.
    void TitoloGrafico();
    // The twelve months named under empty bars, before the first
    // computation: the chart stands as the computed one will.
    void MesiVuoti();
    // The twelve months charted, labelled with their names (and totals when
    // asked), then the title; `interi` draws the totals and the maximum
    // rounded down to whole numbers.
    void MostraMesi(const Fatturato::FatturatoMensile &f, bool interi);

private:
    QString voce_, programma_;
    QFormLayout *campiChiave_;
};
