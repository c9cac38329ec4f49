#pragma once
// Colours as the company's records and the layouts store them: a long integer
// &HBBGGRR, or a colour of the system &H800000nn, nn the index of one of the
// colours the windows are painted with (&H8000000F the face of the buttons,
// which a colour box of the company parameters starts with and a Null colour
// field shows). A record may give the value back as the negative number its
// 32 bits make (-2147483633 for &H8000000F). A system colour is drawn in the
// fixed light colours of the program's own style (the button face a light
// grey, 239,239,239), whatever theme the desktop has, on the screen and on
// paper alike: every window that shows a stored colour and every layout that
// draws one passes through here.
#include <QColor>
#include <QtGlobal>

namespace FunzioniComuni {

inline constexpr qint64 kColoreFacciaPulsanti = 0x8000000F;

// Whether a stored value names a colour of the system.
bool ColoreDiSistema(qint64 memorizzato);
// The colour a stored value is drawn with.
QColor ColoreDisegnato(qint64 memorizzato);

} // namespace FunzioniComuni
