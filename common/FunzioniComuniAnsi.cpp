#include "FunzioniComuniAnsi.h"
#include "cp1252.h"

namespace FunzioniComuni {

QByteArray CodificaAnsi(const QString &testo, bool *completo)
{
    QByteArray b;
    b.reserve(testo.size());
    bool tutti = true;
    for (QChar c : testo) {
        const int byte = vb::ByteCp1252(c);
        if (byte >= 0) {
            b.append(char(byte));
        } else {
            b.append('?');
            tutti = false;
        }
    }
    if (completo)
        *completo = tutti;
    return b;
}

QString DecodificaAnsi(const QByteArray &byte) { return vb::DecodificaCp1252(byte); }

} // namespace FunzioniComuni
