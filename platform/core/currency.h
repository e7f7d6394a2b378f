// Money: an exact 64-bit count of ten-thousandths. Every conversion into it rounds half
// to even; arithmetic that leaves the range raises an overflow error instead of wrapping.
#pragma once
#include <QString>
#include <cstdint>

namespace core {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static Currency fromDouble(double value);        // half to even at the fourth decimal; overflow -> Error
    static Currency fromInt(int64_t units);           // whole units; overflow -> Error

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const;
    // Plain text with "." and up to four decimals, no grouping ("291.6667", "-5", "0.5"):
    // the form the storage layer and the tests speak.
    QString toPlainText() const;

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(int64_t n) const;
    // Division rounds the exact quotient half to even at the fourth decimal.
    Currency dividedBy(int64_t n) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

}  // namespace core
