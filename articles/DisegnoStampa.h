#pragma once
// The few drawing steps the article reports repeat on a started document:
// a text at a point, a line, a box, and the fixed-width slots of a value.
#include "clsTiplex.h"
#include <QString>

namespace articles::disegno {

inline void Scrivi(clsTiplex &t, double x, double y, const QString &s)
{
    t.setCurrentX(float(x));
    t.setCurrentY(float(y));
    t.DrawText(s);
}
inline void Linea(clsTiplex &t, double x1, double y1, double x2, double y2) { t.DrawLine(x1, y1, x2, y2); }
inline void Riquadro(clsTiplex &t, double x1, double y1, double x2, double y2) { t.DrawLine(x1, y1, x2, y2, {}, QStringLiteral("B")); }
// Left-aligned and cut (padded to `n` when `riempi`); right-aligned after trimming.
inline QString Sinistra(const QString &s, int n, bool riempi = true) { return riempi ? s.leftJustified(n, QLatin1Char(' '), true) : s.left(n); }
inline QString Destra(const QString &s, int n)
{
    const QString t = s.trimmed();
    return t.size() > n ? t.left(n) : t.rightJustified(n, QLatin1Char(' '));
}

} // namespace articles::disegno
