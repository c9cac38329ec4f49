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

namespace {

// The plain form of each Windows-1252 byte from 0x80 to 0xFF: letters without
// their accents, quotes, dashes and blanks as their plain forms, "?" for the
// bytes without a character and for the signs that have no plain form.
constexpr char kAsciiDaCp1252[] =
    "E?'f\".++^%S'O?Z?"     // 0x80: € ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž
    "?''\"\"---~Ts'o?zY"    // 0x90: ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ
    " !cL?Y|S\"Ca\"--R-"    // 0xA0: no-break space, ¡ ¢ £ ¤ ¥ ¦ § ¨ © ª « ¬ soft hyphen ® ¯
    "o+23'uP.,1o\"????"     // 0xB0: ° ± ² ³ ´ µ ¶ · ¸ ¹ º » ¼ ½ ¾ ¿
    "AAAAAAACEEEEIIII"      // 0xC0
    "DNOOOOOxOUUUUYTs"      // 0xD0
    "aaaaaaaceeeeiiii"      // 0xE0
    "dnooooo/ouuuuyty";     // 0xF0
static_assert(sizeof(kAsciiDaCp1252) == 129);

// Outside the code page a letter loses its accent through its Unicode
// decomposition (Ș -> S, ő -> o).
char carattereAscii(QChar c)
{
    const char16_t u = c.unicode();
    // A control character (a line break of a multi-line field, a TAB) as a
    // blank: the file's records keep their length and their line.
    if (u < 0x20 || (u >= 0x7F && u < 0xA0))
        return ' ';
    if (u < 0x80)
        return char(u);
    const int byte = vb::ByteCp1252(c);
    if (byte >= 0x80)
        return kAsciiDaCp1252[byte - 0x80];
    const QString scomposto = c.decomposition();
    return scomposto.isEmpty() ? '?' : carattereAscii(scomposto.at(0));
}

} // namespace

QByteArray CodificaAscii(const QString &testo)
{
    QByteArray b;
    AccodaAscii(b, testo);
    return b;
}

void AccodaAscii(QByteArray &byte, QStringView testo)
{
    const qsizetype inizio = byte.size();
    byte.resize(inizio + testo.size());
    char *p = byte.data() + inizio;
    for (const QChar c : testo)
        *p++ = carattereAscii(c);
}

} // namespace FunzioniComuni
