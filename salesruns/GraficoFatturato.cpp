#include "GraficoFatturato.h"
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <memory>

namespace {

// A category axis holds each label once, and drops an empty one: every
// point keeps its row only when its label is unique and not empty. Repeated
// labels (the empty ones of the points left free, two customers of the same
// name) get trailing blanks; an empty label is one blank at least.
QStringList etichetteUniche(const QStringList &etichette)
{
    QStringList uniche;
    for (QString e : etichette) {
        if (e.isEmpty())
            e = QStringLiteral(" ");
        while (uniche.contains(e))
            e += QLatin1Char(' ');
        uniche << e;
    }
    return uniche;
}

QBarCategoryAxis *assePunti(const QChart *grafico)
{
    for (QAbstractAxis *a : grafico->axes())
        if (auto *punti = qobject_cast<QBarCategoryAxis *>(a))
            return punti;
    return nullptr;
}

// Bars upright: the labels under them stand across while the widest fits
// its bar's width with a gap on either side, and turn upright otherwise, so
// that every label shows whole and apart (the axis hides a label that runs
// into its neighbour or past the plot's edge). Decided on the plot area the
// chart is laid out in.
void adattaEtichette(QChart *grafico)
{
    QBarCategoryAxis *punti = assePunti(grafico);
    if (!punti || punti->count() == 0)
        return;
    if (QGraphicsLayout *disposizione = grafico->layout())
        disposizione->activate();
    const double larghezza = grafico->plotArea().width();
    if (larghezza <= 0)
        return;
    const QFontMetricsF metrica(punti->labelsFont());
    double etichetta = 0;
    for (const QString &e : punti->categories())
        etichetta = std::max(etichetta, metrica.horizontalAdvance(e));
    const int angolo = etichetta + 2 * metrica.averageCharWidth() <= larghezza / punti->count() ? 0 : -90;
    if (punti->labelsAngle() != angolo)
        punti->setLabelsAngle(angolo);
}

} // namespace

GraficoFatturato::GraficoFatturato(QWidget *parent, const QString &nome, int punti, const QString &assePunti,
                                   const QString &asseValori)
    : QChartView(parent), assePunti_(assePunti), asseValori_(asseValori), valori_(punti, 0), etichette_(punti)
{
    setObjectName(nome);
    setRenderHint(QPainter::Antialiasing);
    valoriMostrati_ = valori_;
    etichetteMostrate_ = etichette_;
    mostra();
}

void GraficoFatturato::ImpostaPunto(int punto, double valore, const QString &etichetta)
{
    if (punto < 1 || punto > valori_.size())
        return;
    valori_[punto - 1] = valore;
    etichette_[punto - 1] = etichetta;
}

void GraficoFatturato::Ridisegna()
{
    valoriMostrati_ = valori_;
    etichetteMostrate_ = etichette_;
    titoloMostrato_ = titolo_;
    massimoMostrato_ = massimo_;
    mostra();
}

void GraficoFatturato::setOrizzontale(bool orizzontale)
{
    orizzontale_ = orizzontale;
    // The chart shown takes the direction at once: before the first redraw
    // too, the empty chart stands as the filled one will.
    mostra();
}

void GraficoFatturato::mostra()
{
    QChart *vecchio = chart();
    setChart(costruisci());
    delete vecchio;
    if (!orizzontale_)
        adattaEtichette(chart());
}

void GraficoFatturato::resizeEvent(QResizeEvent *e)
{
    QChartView::resizeEvent(e);
    if (!orizzontale_)
        adattaEtichette(chart());
}

QChart *GraficoFatturato::costruisci() const
{
    auto *grafico = new QChart;
    grafico->setTitle(titoloMostrato_);
    grafico->legend()->hide();
    grafico->setAnimationOptions(QChart::NoAnimation);
    // The axis' numbers in the Italian form: 1.234.567, 0,75.
    grafico->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    grafico->setLocalizeNumbers(true);
    QAbstractBarSeries *serie = orizzontale_ ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries(grafico))
                                             : new QBarSeries(grafico);
    // Bars across are drawn from the bottom: the points go in from the last,
    // so that the first stands at the top.
    QVector<double> valori = valoriMostrati_;
    QStringList etichette = etichetteUniche(etichetteMostrate_);
    if (orizzontale_) {
        std::reverse(valori.begin(), valori.end());
        std::reverse(etichette.begin(), etichette.end());
    }
    auto *barre = new QBarSet(asseValori_);
    for (double v : std::as_const(valori))
        barre->append(v);
    serie->append(barre);
    grafico->addSeries(serie);
    auto *punti = new QBarCategoryAxis(grafico);
    punti->append(etichette);
    punti->setTitleText(assePunti_);
    // Labels whole; under upright bars, turned when they do not fit across
    // (adattaEtichette, once the chart has its size).
    punti->setTruncateLabels(false);
    auto *asseValori = new QValueAxis(grafico);
    asseValori->setTitleText(asseValori_);
    // Below 0 only when some value is; never an empty range.
    const double minimo = std::min(0.0, *std::min_element(valoriMostrati_.cbegin(), valoriMostrati_.cend()));
    const double massimo = std::max(massimoMostrato_, 0.0);
    asseValori->setRange(minimo, massimo > minimo ? massimo : minimo + 1);
    // Whole amounts on the axis unless the range is too small for them.
    if (asseValori->max() - asseValori->min() >= 10)
        asseValori->setLabelFormat(QStringLiteral("%.0f"));
    grafico->addAxis(punti, orizzontale_ ? Qt::AlignLeft : Qt::AlignBottom);
    grafico->addAxis(asseValori, orizzontale_ ? Qt::AlignBottom : Qt::AlignLeft);
    serie->attachAxis(punti);
    serie->attachAxis(asseValori);
    return grafico;
}

std::unique_ptr<QGraphicsScene> GraficoFatturato::ScenaStampa(QSizeF millimetri) const
{
    auto scena = std::make_unique<QGraphicsScene>();
    QChart *grafico = costruisci();
    scena->addItem(grafico);
    // Laid out at the screen's 96 dots per inch.
    grafico->setGeometry(QRectF(QPointF(0, 0), millimetri / 25.4 * 96));
    if (!orizzontale_)
        adattaEtichette(grafico);
    if (QGraphicsLayout *disposizione = grafico->layout())
        disposizione->activate();
    return scena;
}

QImage GraficoFatturato::Immagine(QSizeF millimetri, double dpi) const
{
    // Laid out at the screen's 96 dots per inch, drawn at the print's.
    const QSizeF logica = millimetri / 25.4 * 96;
    QImage immagine((millimetri / 25.4 * dpi).toSize(), QImage::Format_RGB32);
    immagine.setDotsPerMeterX(qRound(dpi / 0.0254));
    immagine.setDotsPerMeterY(qRound(dpi / 0.0254));
    immagine.fill(Qt::white);
    const std::unique_ptr<QGraphicsScene> scena = ScenaStampa(millimetri);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    scena->render(&p, QRectF(QPointF(0, 0), immagine.size()), QRectF(QPointF(0, 0), logica));
    p.end();
    return immagine;
}
