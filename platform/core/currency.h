// Money: an exact 64-bit count of ten-thousandths. Every conversion into it rounds half
// to even; arithmetic that leaves the range raises an overflow error instead of wrapping.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace core {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    // Half to even at the fourth decimal of the double's shortest round-trip decimal
    // text (875.0/3 -> 291.6667; 291.66665 -> 291.6666; 0.00015 -> 0.0002), so a value
    // typed or printed as a tie is treated as a tie. NaN, infinities and |value| at or
    // above 922337203685477.5808 -> Error 6 "Overflow".
    static Currency fromDouble(double value);
    static Currency fromInt(int64_t units);           // whole units; overflow -> Error

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const;
    // Plain text with "." and up to four decimals, no grouping ("291.6667", "-5", "0.5"):
    // the form the storage layer and the tests speak.
    QString toPlainText() const;
    // Reads the plain text back exactly: optional sign, digits, "." and any number of
    // decimals (rounded half to even at the fourth); nullopt when it is not such a
    // text; overflow -> Error. For texts typed by the user use CCur (regional settings).
    static std::optional<Currency> fromPlainText(const QString& text);

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(int64_t n) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

}  // namespace core
