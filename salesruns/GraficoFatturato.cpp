#include "GraficoFatturato.h"
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

namespace {

// A category axis holds each label once: repeated labels (the empty ones of
// the points left free, two customers of the same name) get trailing blanks.
QStringList etichetteUniche(const QStringList &etichette)
{
    QStringList uniche;
    for (QString e : etichette) {
        while (uniche.contains(e))
            e += QLatin1Char(' ');
        uniche << e;
    }
    return uniche;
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
    setChart(costruisci());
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
    QChart *vecchio = chart();
    setChart(costruisci());
    delete vecchio;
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
    // Labels whole, turned when they are long or many.
    punti->setTruncateLabels(false);
    qsizetype lunghezza = 0;
    for (const QString &e : etichetteMostrate_)
        lunghezza = std::max(lunghezza, e.size());
    if (!orizzontale_ && (valoriMostrati_.size() > 12 || lunghezza > 9))
        punti->setLabelsAngle(-90);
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

QImage GraficoFatturato::Immagine(QSizeF millimetri, double dpi) const
{
    // Laid out at the screen's 96 dots per inch, drawn at the print's.
    const QSizeF logica = millimetri / 25.4 * 96;
    QImage immagine((millimetri / 25.4 * dpi).toSize(), QImage::Format_RGB32);
    immagine.setDotsPerMeterX(qRound(dpi / 0.0254));
    immagine.setDotsPerMeterY(qRound(dpi / 0.0254));
    immagine.fill(Qt::white);
    QGraphicsScene scena;
    QChart *grafico = costruisci();
    scena.addItem(grafico);
    grafico->setGeometry(QRectF(QPointF(0, 0), logica));
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    scena.render(&p, QRectF(QPointF(0, 0), immagine.size()), QRectF(QPointF(0, 0), logica));
    p.end();
    return immagine;
}
