#include "FunzioniComuniAnsi.h"
#include <QHash>

namespace FunzioniComuni {

namespace {

// Bytes 0x80-0x9F; the other bytes are the Unicode characters of the same
// number. The five bytes the code page leaves free stand for the control
// characters of their number, so that every byte reads back as it was.
const char16_t kAlti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char> &alti()
{
    static const QHash<char16_t, char> h = [] {
        QHash<char16_t, char> m;
        for (int i = 0; i < 32; ++i)
            m.insert(kAlti[i], char(0x80 + i));
        return m;
    }();
    return h;
}

} // namespace

QByteArray CodificaAnsi(const QString &testo, bool *completo)
{
    QByteArray b;
    b.reserve(testo.size());
    bool tutti = true;
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b.append(char(u));
            continue;
        }
        auto it = alti().constFind(u);
        if (it != alti().constEnd()) {
            b.append(*it);
        } else {
            b.append('?');
            tutti = false;
        }
    }
    if (completo)
        *completo = tutti;
    return b;
}

QString DecodificaAnsi(const QByteArray &byte)
{
    QString s;
    s.reserve(byte.size());
    for (char ch : byte) {
        const uchar b = uchar(ch);
        s.append(b >= 0x80 && b <= 0x9F ? QChar(kAlti[b - 0x80]) : QChar(b));
    }
    return s;
}

} // namespace FunzioniComuni
