#pragma once
// Fixed-point money with four decimals: the type of every amount, from
// -922.337.203.685.477,5808 to 922.337.203.685.477,5807. A value or a result
// outside that range raises the runtime's overflow (6), never wraps around.
#include "errore.h"
#include <QtGlobal>
#include <QString>
#include <cmath>
#include <compare>

namespace vb {

class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    Currency(int units) : raw_(qint64(units) * Scale) {}
    Currency(qint64 units) { if (__builtin_mul_overflow(units, Scale, &raw_)) SollevaErrore(errOverflow); }
    Currency(double value) : raw_(roundToRaw(value)) {}

    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.raw_ = raw; return c; }
    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    explicit operator double() const { return toDouble(); }

    // Halves away from zero, as every rounding of the system.
    static qint64 roundToRaw(double v) {
        const double scaled = v * Scale;
        const double r = scaled < 0 ? std::ceil(scaled - 0.5 - 1e-9) : std::floor(scaled + 0.5 + 1e-9);
        // 2^63 is the first value out of range; a NaN is out of range too.
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
            SollevaErrore(errOverflow);
        return qint64(r);
    }

    Currency operator-() const { return Currency() - *this; }
    Currency operator+(Currency o) const
    {
        Currency c;
        if (__builtin_add_overflow(raw_, o.raw_, &c.raw_))
            SollevaErrore(errOverflow);
        return c;
    }
    Currency operator-(Currency o) const
    {
        Currency c;
        if (__builtin_sub_overflow(raw_, o.raw_, &c.raw_))
            SollevaErrore(errOverflow);
        return c;
    }
    Currency operator*(double f) const { return Currency(toDouble() * f); }
    Currency operator/(double f) const { return Currency(toDouble() / f); }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    auto operator<=>(const Currency &) const = default;
    bool operator==(const Currency &) const = default;

    // "1234.5" (C notation, no grouping, trailing zeros removed).
    QString toPlainString() const;

private:
    qint64 raw_ = 0;
};

} // namespace vb
