#pragma once
// The single-byte code page of the original system (Windows-1252), as the
// runtime's Asc and Chr read it and as the files other programs write hold
// it. Bytes 0x80-0x9F are the code page's own characters; the five it leaves
// free stand for the control characters of their number, so that every byte
// reads back as it was. Every other byte is the Unicode character of its number.
#include <QByteArray>
#include <QChar>
#include <QString>

namespace vb {

// The character of one byte.
QChar CarattereCp1252(unsigned char byte);
// The byte of a character; -1 when the code page has none.
int ByteCp1252(QChar carattere);
// The bytes read back as text, one character each.
QString DecodificaCp1252(const char *byte, qsizetype lunghezza);
inline QString DecodificaCp1252(const QByteArray &byte) { return DecodificaCp1252(byte.constData(), byte.size()); }

} // namespace vb
