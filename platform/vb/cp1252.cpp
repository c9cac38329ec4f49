/*
 * Maps single bytes to UTF-16 characters and back, using one 32-entry table for 0x80-0x9F, indexed
 * when decoding and searched by value when encoding.
 */
#include "cp1252.h"

namespace vb {

namespace {

const char16_t kAlti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar CarattereCp1252(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? QChar(kAlti[byte - 0x80]) : QChar(char16_t(byte));
}

int ByteCp1252(QChar carattere)
{
    const char16_t u = carattere.unicode();
    // The euro sign, 0x20AC, fails this test and is found at index 0, giving 0x80; U+0081 is found
    // at index 1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kAlti[i] == u)
            return 0x80 + i;
    return -1;
}

QString DecodificaCp1252(const char *byte, qsizetype lunghezza)
{
    QString s(lunghezza, Qt::Uninitialized);
    QChar *d = s.data();
    for (qsizetype i = 0; i < lunghezza; ++i)
        d[i] = CarattereCp1252(static_cast<unsigned char>(byte[i]));
    return s;
}

} // namespace vb
