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

// The &H (hexadecimal) and &O (octal) number forms, read from s[i] up to e. base is 16
// or 8, or 0 when s[i..] does not start such a form; reading stops at the first
// character that is no digit of the base, or once the value has passed 32 bits.
// skipBlanks passes over blanks, tabs and line feeds between the digits, as Val does.
struct RadixNumber {
    int base = 0;
    uint64_t value = 0;
    int digits = 0;
    int end = 0;   // where reading stopped
};
RadixNumber readRadixNumber(const QString& s, int i, int e, bool skipBlanks);

// A date text by the regional settings and the current calendar.
std::optional<DateTime> parseDate(const QString& s, const RegionalSettings& rs);

// Renders a date by a pattern in the system's letters (the short and long date and
// the time patterns of the regional settings) under the given settings.
QString renderSystemPattern(const QString& pattern, const DateTime& d, const RegionalSettings& rs);

// Replaces Arabic-Indic and Eastern Arabic-Indic digits by ASCII ones.
QString asciiDigits(const QString& s);

}  // namespace core::detail
