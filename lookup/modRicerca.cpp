/*
 * Holds small helpers for the lookup windows: a digit check, conversion to an amount, the
 * program-wide mouse pointer, and screen measures that fall back to 1280 by 1024 pixels when no
 * screen is found.
 */
#include "modRicerca.h"
#include "forms.h"
#include "vb.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace modRicerca {

bool ContieneNonCifre(const QString &testo)
{
    for (QChar c : testo)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return true;
    return false;
}

vb::Currency ValoreValuta(const vb::Variant &valore)
{
    if (valore.isNullOrEmpty() || (valore.isString() && valore.toString().isEmpty()))
        return {};
    double d = 0;
    // "12,5" converts here to 12.5; Val alone would stop at the comma and give 12.
    if (vb::TryCDbl(valore, d))
        return vb::Currency(d);
    return vb::Currency(vb::Val(valore.toString()));
}

void CursoreAttesa() { forms::setMousePointer(forms::vbHourglass); }
void CursoreNormale() { forms::setMousePointer(forms::vbDefault); }

namespace {
QRect schermo()
{
    const QScreen *s = forms::SchermoDelProgramma();
    return s ? s->geometry() : QRect(0, 0, 1280, 1024);
}
} // namespace

void CentraFinestra(QWidget &finestra)
{
    const QRect s = schermo();
    // The screen's own origin is added because a second monitor need not start at 0, 0.
    finestra.move(s.left() + (s.width() - finestra.width()) / 2, s.top() + (s.height() - finestra.height()) / 2);
}

double LarghezzaSchermo() { return schermo().width() * TwipPerPixel; }

} // namespace modRicerca
