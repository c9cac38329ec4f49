#pragma once
// The rules of an article code: at most 13 characters, upper case, without
// blanks around it, never padded, no apostrophe. A code field takes up to 25
// typed characters so that a scanned or additional code fits: on leaving it
// becomes the article that code belongs to, or its first 13 characters.
#include <QString>

namespace articles {

inline constexpr int kLunghezzaCodice = 13;
inline constexpr int kLunghezzaDigitata = 25;
// The open ends of a range of articles.
inline constexpr char kCodiceMinimo[] = "0000000000000";
inline constexpr char kCodiceMassimo[] = "ZZZZZZZZZZZZZ";

// False when the text holds a character no code may hold (the apostrophe).
bool CodiceAmmesso(const QString &testo);
// The article code a typed or scanned text stands for: the article of an
// additional code, else its first 13 characters upper-cased and trimmed. A
// text that is no admissible code is not looked up: it is only cut.
QString CodiceDaDigitato(const QString &testo);
// The bounds of a selection: an empty lower bound is "0000000000000", an
// empty upper one "ZZZZZZZZZZZZZ"; others as CodiceDaDigitato gives them.
QString CodiceDa(const QString &testo);
QString CodiceA(const QString &testo);

} // namespace articles
