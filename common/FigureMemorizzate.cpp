/*
 * Compares the text a list line or box shows now with what was loaded there, to tell an untouched
 * figure from an edited one. A list item carries the loaded text and the stored row in two data
 * roles of its own, while boxes are looked up by pointer in FigureCaricate. A separate helper
 * counts the decimals that show a set of figures whole.
 */
#include "FigureMemorizzate.h"
#include "Campo.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "currency.h"
#include <QListWidgetItem>
#include <algorithm>

namespace FunzioniComuni {

namespace {

// Past the roles the windows give their items for their own data.
constexpr int kLineaCaricata = Qt::UserRole + 0x100;
constexpr int kRigaMemorizzata = Qt::UserRole + 0x101;

} // namespace

void TieniRigaMemorizzata(QListWidgetItem &item, const QVariant &memorizzata)
{
    item.setData(kLineaCaricata, item.text());
    item.setData(kRigaMemorizzata, memorizzata);
}

bool LasciataComeCaricata(const QListWidgetItem &item)
{
    const QVariant caricata = item.data(kLineaCaricata);
    // An item never loaded gives an invalid variant, which reads as an empty string: without
    // isValid a blank line would pass for a loaded one.
    return caricata.isValid() && caricata.toString() == item.text();
}

QVariant RigaMemorizzata(const QListWidgetItem &item)
{
    return LasciataComeCaricata(item) ? item.data(kRigaMemorizzata) : QVariant();
}

void DimenticaRigaMemorizzata(QListWidgetItem &item)
{
    item.setData(kLineaCaricata, QVariant());
    item.setData(kRigaMemorizzata, QVariant());
}

std::optional<double> FigureCaricate::Memorizzata(const QWidget *box) const
{
    const auto f = figure_.constFind(box);
    return f == figure_.cend() ? std::nullopt : std::optional(*f);
}

double FigureCaricate::Numero(const QWidget *box) const
{
    const QString testo = TestoControllo(*box).trimmed();
    const auto f = figure_.constFind(box);
    return f == figure_.cend() ? ModFormattazioneCampi::ConvertiNumero(testo) : NumeroDaScrivere(testo, *f).toDouble();
}

int DecimaliDelleFigure(const QVector<double> &figure, int minimo)
{
    static constexpr qint64 kPassi[] = {10000, 1000, 100, 10, 1};
    int decimali = std::clamp(minimo, 0, 4);
    for (const double f : figure) {
        // The figure as an amount of four decimals, as the archive keeps it.
        const qint64 cifre = vb::Currency(f).raw();
        // With `minimo` 0, 1.25 is 12500: the remainders by 10000 and 1000 are 2500 and 500, by
        // 100 it is 0, so the count stops at 2. It carries over to the next figure and never
        // drops.
        while (decimali < 4 && cifre % kPassi[decimali] != 0)
            ++decimali;
    }
    return decimali;
}

bool FigureCaricate::Arrotondate() const
{
    for (auto f = figure_.cbegin(); f != figure_.cend(); ++f)
        if (ModFormattazioneCampi::ConvertiNumero(TestoControllo(*f.key())) != f.value())
            return true;
    return false;
}

} // namespace FunzioniComuni
