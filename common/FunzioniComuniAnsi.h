#pragma once
// Text in the single-byte code page of the original system (Windows-1252):
// the files other programs read (the accounting export) and the scrambled
// passwords, one byte per character; and plain ASCII for the bank's file.
#include <QByteArray>
#include <QString>

namespace FunzioniComuni {

// The text in Windows-1252. A character the code page lacks becomes "?", one
// byte for each UTF-16 unit, so that fixed widths hold; `completo`, when
// given, is false after such a replacement.
QByteArray CodificaAnsi(const QString &testo, bool *completo = nullptr);
// The bytes read back as Windows-1252 (every byte stands for one character).
QString DecodificaAnsi(const QByteArray &byte);
// The text in printable ASCII for files that take nothing else (the bank's
// RiBa file): a letter without its accent (È -> E), a typographic quote, dash
// or blank as its plain form (’ -> ', “ -> ", – -> -), a control character
// (CR, LF, TAB, ...) as a blank; any other character "?". One byte for each
// UTF-16 unit, so that fixed widths hold.
QByteArray CodificaAscii(const QString &testo);
// The same appended to `byte` (a file's bytes built in one buffer).
void AccodaAscii(QByteArray &byte, QStringView testo);

} // namespace FunzioniComuni
