// The one reading of a typed amount. Both entry forms divide, show and store the values
// this returns, so what is divided is always what is stored.
#pragma once
#include "core/currency.h"
#include <QString>
#include <optional>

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

// The amount the succession division starts from: the whole text where it is an amount,
// otherwise the number it begins with ("12abc" divides 12), 0 when it begins with none
// or that number lies beyond MaxAmountUnits. Only what the form shows comes from it;
// what is recorded has passed ParseAmount.
core::Currency LeadingAmount(const QString& text);

// Why ParseAmount gives no value: a text that is no amount, or an amount beyond what the
// database keeps exactly (which must never be called "not numeric").
enum class AmountRefusal { None, NotNumeric, TooLarge };
AmountRefusal WhyNoAmount(const QString& text);

}  // namespace entry
