// Private to core: the readers of number and date texts shared by the conversions,
// the comparison and Format.
#pragma once
#include "core/datetime.h"
#include "core/regional.h"
#include "decimal_p.h"
#include <QString>
#include <optional>

namespace core::detail {

// A numeric text by the regional settings: blanks around, a sign, digits with
// thousands separators, the decimal separator, an exponent, or &H / &O. nullopt when
// the whole text is not such a number.
struct ParsedNumber {
    Decimal exact;          // when !viaDouble
    double value = 0;       // always
    bool viaDouble = false; // exponent or hex/octal forms: only the double is known
};
std::optional<ParsedNumber> parseNumber(const QString& s, const RegionalSettings& rs);

// A date text by the regional settings and the current calendar.
std::optional<DateTime> parseDate(const QString& s, const RegionalSettings& rs);

// Renders a date by a pattern in the system's letters (the short and long date and
// the time patterns of the regional settings) under the given settings.
QString renderSystemPattern(const QString& pattern, const DateTime& d, const RegionalSettings& rs);

// Replaces Arabic-Indic and Eastern Arabic-Indic digits by ASCII ones.
QString asciiDigits(const QString& s);

}  // namespace core::detail
