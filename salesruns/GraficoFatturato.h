#pragma once
// The turnover chart of the ranking and turnover windows: a fixed number of
// points, each with a value and a label, a title and a value-axis maximum,
// shown as bars once it is redrawn; and the same chart as a picture for the
// chart prints.
#include <QChartView>
#include <QImage>
#include <QSizeF>
#include <QStringList>
#include <QVector>
#include <memory>

class QGraphicsScene;

class GraficoFatturato : public QChartView {
public:
    // `punti` points; the axis captions of the points ("Cliente", "Mese") and
    // of the values ("Fatturato").
    GraficoFatturato(QWidget *parent, const QString &nome, int punti, const QString &assePunti,
                     const QString &asseValori = QStringLiteral("Fatturato"));

    int NumeroPunti() const { return int(valori_.size()); }
    // Points are numbered from 1.
    void ImpostaPunto(int punto, double valore, const QString &etichetta);
    double Valore(int punto) const { return valori_.value(punto - 1); }
    QString Etichetta(int punto) const { return etichette_.value(punto - 1); }
    void setTitolo(const QString &titolo) { titolo_ = titolo; }
    QString Titolo() const { return titolo_; }
    void setMassimo(double massimo) { massimo_ = massimo; }
    // Bars across, the first point at the top and the labels on the left,
    // each on one line: for labels too long to stand under a bar.
    void setOrizzontale(bool orizzontale);
    double Massimo() const { return massimo_; }
    // Shows the points, labels, title and maximum set so far.
    void Ridisegna();

    // The chart as last redrawn, drawn into a picture of that size in
    // millimetres at `dpi` dots per inch.
    QImage Immagine(QSizeF millimetri, double dpi = 300) const;
    // What that picture draws: the chart as last redrawn, laid out in a
    // scene of its own for a print of that size.
    std::unique_ptr<QGraphicsScene> ScenaStampa(QSizeF millimetri) const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QChart *costruisci() const;
    // Shows a chart built afresh from what was last redrawn.
    void mostra();

    QString assePunti_, asseValori_;
    QVector<double> valori_;
    QStringList etichette_;
    QString titolo_;
    double massimo_ = 0;
    bool orizzontale_ = false;
    // What the shown chart was drawn from.
    QVector<double> valoriMostrati_;
    QStringList etichetteMostrate_;
    QString titoloMostrato_;
    double massimoMostrato_ = 0;
};
