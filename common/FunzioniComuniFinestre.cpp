#include "FunzioniComuniFinestre.h"

namespace FunzioniComuni {

QRect PosizioneFinestraFiglia(const QList<QPoint> &altre, QRect finestra, QSize principale, bool ridimensionabile,
                              bool adatta, const QList<int> &larghezzeVirtuali)
{
    int maxLeft = 0;
    int maxTop = 0;
    for (const QPoint &p : altre) {
        maxLeft = qMax(maxLeft, p.x());
        maxTop = qMax(maxTop, p.y());
    }
    if (maxLeft == 0 && maxTop == 0)
        finestra.moveTo(50, 50);
    else
        finestra.moveTo(maxLeft + 300, maxTop + 300);
    if (!ridimensionabile)
        return finestra;
    finestra.setHeight(principale.height() - finestra.top() - 1550);
    finestra.setWidth(principale.width() < 9870 ? principale.width() - finestra.left() - 350 : 9670);
    if (adatta)
        for (int virtuale : larghezzeVirtuali)
            if (virtuale < finestra.width())
                finestra.setWidth(virtuale + 600);
    return finestra;
}

} // namespace FunzioniComuni
