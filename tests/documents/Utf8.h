#pragma once
// Texts with accented letters written as UTF-8 literals in the tests.
#include <QString>

inline QString s(const char *t) { return QString::fromUtf8(t); }
