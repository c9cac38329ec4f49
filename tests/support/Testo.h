#pragma once
// Texts in the failure messages of the tests, in double quotes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
