// Private to core: exact decimal digit strings, the common ground of the conversions
// (half to even) and the number formats (half away from zero).
#pragma once
#include <cstdint>
#include <string>

namespace core::detail {

struct Decimal {
    bool negative = false;
    std::string intDigits;    // no leading zeros; "" for zero
    std::string fracDigits;   // may have trailing zeros

    bool isZero() const;
    void normalize();         // strips leading integer zeros and trailing fraction zeros
};

enum class Rounding { HalfEven, HalfAwayFromZero };

// The shortest decimal text that reads back as the same double (std::to_chars).
Decimal decimalFromDoubleShortest(double d);
// The double to a number of significant digits (15: the precision of the runtime's
// display of doubles), exact decimal digits.
Decimal decimalFromDoubleSignificant(double d, int significant);
Decimal decimalFromScaled(int64_t value, int scale);   // value / 10^scale
// Rounds in place to the given number of fraction digits (the fraction then has
// exactly that many digits).
void roundDecimal(Decimal& x, int decimals, Rounding mode);
// value * 10^scale as an integer after rounding; false when it does not fit int64.
bool decimalToScaled(const Decimal& x, int scale, Rounding mode, int64_t& out);
double decimalToDouble(const Decimal& x);

}  // namespace core::detail
