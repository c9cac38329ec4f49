#include "ColoriMemorizzati.h"
#include <QPalette>
#include <iterator>

namespace FunzioniComuni {

namespace {

struct ColoreFinestre {
    QPalette::ColorGroup gruppo;
    QPalette::ColorRole ruolo;
};

// The system's colours by index, as the light scheme paints each part.
constexpr ColoreFinestre kColoriSistema[] = {
    {QPalette::Active, QPalette::Midlight},          // 0 scroll bars
    {QPalette::Active, QPalette::Dark},              // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 title of the active window
    {QPalette::Inactive, QPalette::Highlight},       // 3 title of an inactive window
    {QPalette::Active, QPalette::Window},            // 4 menu bar
    {QPalette::Active, QPalette::Base},              // 5 window background
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 title text
    {QPalette::Active, QPalette::Button},            // 10 border of the active window
    {QPalette::Inactive, QPalette::Button},          // 11 border of an inactive window
    {QPalette::Active, QPalette::Dark},              // 12 background of the documents' area
    {QPalette::Active, QPalette::Highlight},         // 13 selected items
    {QPalette::Active, QPalette::HighlightedText},   // 14 text of the selected items
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 disabled text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 title text of an inactive window
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 dark shadow of the 3-D parts
    {QPalette::Active, QPalette::Midlight},          // 22 light of the 3-D parts
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
};

constexpr quint32 kSistema = 0x80000000u;

// The windows' colours of the light scheme the program's own style paints
// with, fixed: a system colour prints and shows the same under any theme of
// the desktop, never a dark theme's grey behind black text.
const QPalette &schemaChiaro()
{
    static const QPalette p = [] {
        const QColor sfondo(239, 239, 239), chiaro = sfondo.lighter(150), medio = sfondo.darker(130), scuro = sfondo.darker(150);
        QPalette q(Qt::black, sfondo, chiaro, scuro, medio, Qt::black, Qt::white);
        q.setColor(QPalette::Midlight, medio.lighter(110));
        q.setColor(QPalette::Shadow, scuro.darker(135));
        q.setColor(QPalette::Highlight, QColor(48, 140, 198));
        q.setColor(QPalette::HighlightedText, Qt::white);
        q.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
        q.setColor(QPalette::ToolTipText, Qt::black);
        q.setColor(QPalette::Disabled, QPalette::Text, QColor(190, 190, 190));
        return q;
    }();
    return p;
}

} // namespace

bool ColoreDiSistema(qint64 memorizzato) { return (quint32(memorizzato) & 0xFF000000u) == kSistema; }

QColor ColoreDisegnato(qint64 memorizzato)
{
    const quint32 v = quint32(memorizzato);
    if (ColoreDiSistema(memorizzato)) {
        // An index the system does not know shows as the button face.
        const quint32 indice = v & 0x00FFFFFFu;
        const ColoreFinestre c = indice < std::size(kColoriSistema) ? kColoriSistema[indice] : kColoriSistema[15];
        return schemaChiaro().color(c.gruppo, c.ruolo);
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace FunzioniComuni
