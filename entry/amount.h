// The one reading of a typed amount. Both entry forms divide, show and store the values
// this returns, so what is divided is always what is stored.
#pragma once
#include "core/currency.h"
#include <QString>
#include <optional>
#include <string>

namespace entry {

// The largest amount an entry takes: the database keeps money exactly up to here, and a
// larger one would be refused halfway through the writing.
constexpr int64_t MaxAmountUnits = 100'000'000'000;

// A plain number with a point as the decimal separator, optionally signed, optionally
// grouped in threes by the user's thousands separator ("8000", "-1234.56", "8,000"),
// optionally with an exponent ("1e3", "2.5E-2"). Blanks around it are ignored; more than
// four decimals round half to even. Anything else, and any value beyond MaxAmountUnits
// either way, gives no value.
std::optional<core::Currency> ParseAmount(const QString& text);

// The same text rounded to two decimals, a half going away from zero: the figure of the
// transaction row. Rounded from the digits as typed, never from the four-decimal value,
// which may already have rounded a 0.00495 up to a half. No value where ParseAmount
// gives none.
std::optional<core::Currency> AmountInCents(const QString& text);

// An amount with every decimal it was typed with, so that a part of it is rounded once,
// after it is taken: 7/8 of 4.00035 is 3.50030625 and becomes 3.5003, where 7/8 of the
// amount rounded first (4.0004) would become 3.5004.
class ExactAmount {
public:
    ExactAmount() = default;   // zero
    explicit ExactAmount(core::Currency amount);

    // count eighths of the amount, converted to currency as every conversion rounds:
    // half to even at the fourth decimal. Exact for any number of digits, since an
    // eighth of a decimal is a decimal three places longer.
    core::Currency eighths(int count) const;
    core::Currency currency() const { return eighths(8); }

private:
    friend ExactAmount LeadingAmount(const QString& text);
    bool negative_ = false;
    std::string digits_;   // the magnitude is digits_ / 10^places_
    int places_ = 0;
};

// The amount the succession division starts from: the whole text where it is an amount,
// otherwise the number it begins with ("12abc" divides 12), 0 when it begins with none
// or that number lies beyond MaxAmountUnits. Only what the form shows comes from it;
// what is recorded has passed ParseAmount.
ExactAmount LeadingAmount(const QString& text);

// Why ParseAmount gives no value: a text that is no amount, or an amount beyond what the
// database keeps exactly (which must never be called "not numeric").
enum class AmountRefusal { None, NotNumeric, TooLarge };
AmountRefusal WhyNoAmount(const QString& text);

}  // namespace entry
