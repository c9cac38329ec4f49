#pragma once
// Fixed-point money with four decimals: the type of every amount.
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
    Currency(qint64 units) : raw_(units * Scale) {}
    Currency(double value) : raw_(roundToRaw(value)) {}

    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.raw_ = raw; return c; }
    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    explicit operator double() const { return toDouble(); }

    // Halves away from zero, as every rounding of the system.
    static qint64 roundToRaw(double v) {
        double scaled = v * Scale;
        return qint64(scaled < 0 ? std::ceil(scaled - 0.5 - 1e-9) : std::floor(scaled + 0.5 + 1e-9));
    }

    Currency operator-() const { return fromRaw(-raw_); }
    Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    Currency operator*(double f) const { return Currency(toDouble() * f); }
    Currency operator/(double f) const { return Currency(toDouble() / f); }
    Currency &operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency &operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    auto operator<=>(const Currency &) const = default;
    bool operator==(const Currency &) const = default;

    // "1234.5" (C notation, no grouping, trailing zeros removed).
    QString toPlainString() const;

private:
    qint64 raw_ = 0;
};

} // namespace vb
