#pragma once
// What windows share beyond their fields: the hint in the status bar, sending
// the user back to a field, enabling and disabling a control by its kind, the
// save prompt, and placing a window inside the main window or on the screen.
// Lengths of the placement rules are in twips, 15 to a pixel.
#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace FunzioniComuni {

constexpr int TwipsPerPixel = 15;
inline int Twips(int pixel) { return pixel * TwipsPerPixel; }
inline int Pixel(int twips) { return twips / TwipsPerPixel; }

// Where a child window goes and how large it becomes (twips): `altre` are the
// positions of the other child windows in the normal state (neither
// minimised nor maximised). The first one goes to 50, 50, the next ones 300
// right and down from the rightmost left and the lowest top. A sizable window
// takes the main window's height less its top and 1550, and its width less
// its left and 350 when the main window is narrower than 9870, else 9670;
// then, with `adatta`, the virtual width of each scrolling panel narrower
// than the window, plus 600.
QRect PosizioneFinestraFiglia(const QList<QPoint> &altre, QRect finestra, QSize principale, bool ridimensionabile,
                              bool adatta, const QList<int> &larghezzeVirtuali);

} // namespace FunzioniComuni
