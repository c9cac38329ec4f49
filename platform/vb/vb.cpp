#include "vb.h"

namespace vb {
// Placeholder bodies; replaced by the full runtime.
QString Format(const Variant &value, const QString &) { return value.toString(); }
double Val(const QString &text) { return text.trimmed().toDouble(); }
QString Str(double value) { return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value); }
bool IsDate(const Variant &value) { return CDate(value).isValid(); }
QDateTime CDate(const Variant &value) { return value.toDateTime(); }
bool IsNumeric(const Variant &value) { return value.isNumeric(); }
} // namespace vb
