/*
 * Converts Variants between text, numbers, dates and truth values, with rounding, trimming and
 * colour packing beside them. Each conversion switches on the Variant's type, and text goes
 * through the shared number and date parsers under the current regional settings. The whole-number
 * conversions share one rounding and range check, and the conversions that fall back on CDbl
 * inherit its errors. Failures are raised as core::Error, so a caller needs a handler rather than
 * a check of the result. Exact decimals are used where binary fractions would spoil a tie.
 */
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "core/regional.h"
#include "convert_p.h"
#include <charconv>
#include <cfenv>
#include <cmath>
#include <limits>

namespace core {

using detail::Decimal;
using detail::Rounding;

namespace {

// These four never return, which lets a switch case end in one of them without a break or a return
// value.
[[noreturn]] void typeMismatch() { throw Error(err::TypeMismatch); }
[[noreturn]] void overflow() { throw Error(err::Overflow); }
[[noreturn]] void invalidNull() { throw Error(err::InvalidUseOfNull); }
[[noreturn]] void invalidCall() { throw Error(err::InvalidProcedureCall); }

// nearbyint follows the thread's current rounding mode, so the mode is set to nearest for the call
// and then put back. Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double nearbyEven(double d) {
    int old = std::fegetround();
    if (old != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(d);
    if (old != FE_TONEAREST) std::fesetround(old);
    return r;
}

// Shared by CInt, CLng and CByte: the value rounded half to even, as an int64 within
// [lo, hi], else overflow.
int64_t toWhole(const Variant& v, int64_t lo, int64_t hi) {
    switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: invalidNull();
    case VarType::Boolean: {
        // True counts as -1, so a range that starts at 0, as in CByte, refuses it with Overflow.
        int64_t n = v.asBool() ? -1 : 0;
        if (n < lo) overflow();
        return n;
    }
    case VarType::Byte: case VarType::Integer: case VarType::Long: {
        int64_t n = v.asInt();
        if (n < lo || n > hi) overflow();
        return n;
    }
    case VarType::Currency: {
        // The raw amount counts ten-thousandths, so 2.5 is held as 25000 and is rounded as an
        // exact decimal, without passing through a double.
        Decimal x = detail::decimalFromScaled(v.asCurrency().raw(), 4);
        int64_t n = 0;
        if (!detail::decimalToScaled(x, 0, Rounding::HalfEven, n) || n < lo || n > hi) overflow();
        return n;
    }
    case VarType::Single: case VarType::Double: case VarType::Date: {
        double d = v.type() == VarType::Date ? v.asDate().toSerial() : v.asDouble();
        // NaN must be stopped here, since both range comparisons below are false for it and the
        // cast would be undefined.
        if (!std::isfinite(d)) overflow();
        double r = nearbyEven(d);
        // The range is tested after rounding: with a top of 255, 255.4 passes as 255 while 255.5
        // becomes 256 and overflows.
        if (r < double(lo) || r > double(hi)) overflow();
        return int64_t(r);
    }
    case VarType::String: {
        // A number is tried first, then the words true and false in any letter case; the word true
        // takes the Boolean path above and meets the same range check.
        auto n = detail::parseNumber(v.asString(), RegionalSettings::current());
        if (!n) {
            const QString t = v.asString().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return toWhole(Variant(true), lo, hi);
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return 0;
            typeMismatch();
        }
        // A number the parser marks as going through a double is rounded as one; the others are
        // rounded from their exact digits.
        if (n->viaDouble) return toWhole(Variant(n->value), lo, hi);
        int64_t r = 0;
        if (!detail::decimalToScaled(n->exact, 0, Rounding::HalfEven, r) || r < lo || r > hi) overflow();
        return r;
    }
    }
    typeMismatch();
}

// Replaces every point, so it must be given plain text without grouping marks.
QString withDecimal(QString s) {
    QChar dec = RegionalSettings::current().decimalSeparator;
    if (dec != u'.') s.replace(u'.', dec);
    return s;
}

// The runtime's text of a double: up to `digits` significant digits, no trailing
// zeros, the exponent form ("1E+15", "1.5E-05") outside 1E-04 .. 1E+15.
QString doubleText(double d, int digits) {
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (d == 0) return QStringLiteral("0");
    char buf[64];
    // The precision counts digits after the point, hence one less than the significant digits
    // wanted. The exponent is read from this rounded text, so 999999999999999.9 at 15 digits has
    // already become 1E+15 when the form is chosen.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, digits - 1);
    std::string sci(buf, r.ptr);
    size_t e = sci.find('e');
    int exp = std::atoi(sci.c_str() + e + 1);
    // The upper limit moves with the digit count: a Single, at 7 digits, shows 1234567 plainly but
    // 12345678 as 1.234568E+07.
    if (exp >= digits || exp < -4) {
        // rebuild the mantissa without trailing zeros
        std::string mant = sci.substr(0, e);
        // Zeros may be stripped only behind a point; the point itself goes when nothing is left
        // after it, so 1.000 becomes 1.
        if (mant.find('.') != std::string::npos) {
            while (mant.back() == '0') mant.pop_back();
            if (mant.back() == '.') mant.pop_back();
        }
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        return withDecimal(QString::fromLatin1((mant + eb).c_str()));
    }
    Decimal x = detail::decimalFromDoubleSignificant(d, digits);
    std::string s = x.negative ? "-" : "";
    s += x.intDigits.empty() ? "0" : x.intDigits;
    if (!x.fracDigits.empty()) s += "." + x.fracDigits;
    return withDecimal(QString::fromLatin1(s.c_str()));
}

}  // namespace

// ---- conversions ----

QString CStr(const Variant& v) {
    // Empty gives an empty text but Null raises an error, so callers with a value that may be Null
    // must test it first. Fractions take the regional decimal separator.
    switch (v.type()) {
    case VarType::Empty: return QString();
    case VarType::Null: invalidNull();
    case VarType::Boolean: return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte: case VarType::Integer: case VarType::Long: return QString::number(v.asInt());
    case VarType::Single: return doubleText(double(float(v.asDouble())), 7);
    case VarType::Double: return doubleText(v.asDouble(), 15);
    case VarType::Currency: return withDecimal(v.asCurrency().toPlainText());
    case VarType::Date: return generalDate(v.asDate());
    case VarType::String: return v.asString();
    }
    return QString();
}

DateTime CDate(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return DateTime();
    case VarType::Null: invalidNull();
    case VarType::Date: return v.asDate();
    case VarType::String: {
        // The date reading comes first; only a text that fails it is tried as a number.
        if (auto d = detail::parseDate(v.asString(), RegionalSettings::current())) return *d;
        // A numeric text is a serial, as the runtime reads it.
        if (auto n = detail::parseNumber(v.asString(), RegionalSettings::current()))
            return DateTime::fromSerial(n->value);
        typeMismatch();
    }
    // Numbers and Booleans are taken as serials, so True is the serial -1.
    default: return DateTime::fromSerial(CDbl(v));
    }
}

// Narrower than CDate: numbers are refused, and a numeric text counts only if the date parser
// itself accepts it.
bool IsDate(const Variant& v) {
    if (v.type() == VarType::Date) return true;
    if (v.type() != VarType::String) return false;
    return detail::parseDate(v.asString(), RegionalSettings::current()).has_value();
}

// Empty counts as numeric, in line with the conversions that turn it into 0, while a Date does
// not, although CDbl accepts one.
bool IsNumeric(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return true;
    case VarType::Null: case VarType::Date: return false;
    case VarType::String: return detail::parseNumber(v.asString(), RegionalSettings::current()).has_value();
    default: return v.isNumeric();
    }
}

// Reads the longest numeric start of the text and ignores the rest, so "12 34abc" gives 1234 and a
// text without digits gives 0. Regional settings play no part.
double Val(const QString& input) {
    // Blanks, tabs and line feeds are skipped anywhere; "." is the decimal point.
    std::string s;
    int i = 0;
    const int n = input.size();
    auto skip = [&] { while (i < n && (input[i] == u' ' || input[i] == u'\t' || input[i] == u'\n')) ++i; };
    skip();
    // A non-zero base means a radix prefix was found; the number is then settled here and the
    // decimal scan below is not reached.
    if (const detail::RadixNumber r = detail::readRadixNumber(input, i, n, true); r.base) {
        if (!r.digits) return 0;
        // Up to 16 bits: an Integer; up to 32 bits: a Long (both signed).
        if (r.value <= 0xFFFF) return double(int16_t(uint16_t(r.value)));
        // The sign comes from the top bit of the width chosen: 65535 fits 16 bits and gives -1,
        // 65536 needs 32 and stays 65536, and 4294967295 gives -1 again.
        if (r.value <= 0xFFFFFFFFull) return double(int32_t(uint32_t(r.value)));
        overflow();
    }
    if (i < n && (input[i] == u'-' || input[i] == u'+')) { s.push_back(char(input[i].unicode())); ++i; }
    bool digits = false, dot = false, exp = false;
    for (; i < n; ++i) {
        QChar c = input[i];
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        if (c >= u'0' && c <= u'9') { s.push_back(char(c.unicode())); digits = true; continue; }
        if (c == u'.' && !dot && !exp) { s.push_back('.'); dot = true; continue; }
        // The letter d marks an exponent too and is stored as e, the form from_chars reads: "1d3"
        // gives 1000.
        if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digits && !exp) {
            // an exponent only when digits follow (after an optional sign)
            int j = i + 1;
            while (j < n && (input[j] == u' ' || input[j] == u'\t' || input[j] == u'\n')) ++j;
            std::string e = "e";
            if (j < n && (input[j] == u'-' || input[j] == u'+')) { e.push_back(char(input[j].unicode())); ++j; }
            while (j < n && (input[j] == u' ' || input[j] == u'\t' || input[j] == u'\n')) ++j;
            // The index is set one short because the loop's own step then lands on the first
            // exponent digit. Without a digit the scan ends, so "12e" gives 12.
            if (j < n && input[j] >= u'0' && input[j] <= u'9') { s += e; exp = true; i = j - 1; continue; }
            break;
        }
        break;
    }
    if (!digits) return 0;
    if (s.back() == '.') s.pop_back();
    double d = 0;
    const char* b = s.data();
    // from_chars refuses a leading plus sign, though it reads a minus.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, s.data() + s.size(), d);
    if (r.ec == std::errc::result_out_of_range) overflow();
    return d;
}

Currency CCur(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return Currency();
    case VarType::Null: invalidNull();
    case VarType::Boolean: return Currency::fromInt(v.asBool() ? -1 : 0);
    case VarType::Byte: case VarType::Integer: case VarType::Long: return Currency::fromInt(v.asInt());
    case VarType::Currency: return v.asCurrency();
    case VarType::Single: return Currency::fromDouble(double(float(v.asDouble())));
    case VarType::Double: return Currency::fromDouble(v.asDouble());
    case VarType::Date: return Currency::fromDouble(v.asDate().toSerial());
    case VarType::String: {
        auto n = detail::parseNumber(v.asString(), RegionalSettings::current());
        if (!n) typeMismatch();
        if (n->viaDouble) return Currency::fromDouble(n->value);
        int64_t raw = 0;
        // Four decimals are kept and ties go to even: "0.12345" becomes raw 1234, and "0.12355"
        // becomes 1236.
        if (!detail::decimalToScaled(n->exact, 4, Rounding::HalfEven, raw)) overflow();
        return Currency::fromRaw(raw);
    }
    }
    typeMismatch();
}

int16_t CInt(const Variant& v) { return int16_t(toWhole(v, INT16_MIN, INT16_MAX)); }
int32_t CLng(const Variant& v) { return int32_t(toWhole(v, INT32_MIN, INT32_MAX)); }
uint8_t CByte(const Variant& v) { return uint8_t(toWhole(v, 0, 255)); }

// Text is tried as a number before a date, the reverse of CDate, so a text both parsers accept is
// taken as a number here.
double CDbl(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: invalidNull();
    case VarType::Boolean: return v.asBool() ? -1 : 0;
    case VarType::Byte: case VarType::Integer: case VarType::Long: return double(v.asInt());
    case VarType::Currency: return v.asCurrency().toDouble();
    case VarType::Single: case VarType::Double: return v.asDouble();
    case VarType::Date: return v.asDate().toSerial();
    case VarType::String: {
        auto n = detail::parseNumber(v.asString(), RegionalSettings::current());
        if (n) {
            if (std::isinf(n->value)) overflow();
            return n->value;
        }
        if (auto d = detail::parseDate(v.asString(), RegionalSettings::current())) return d->toSerial();
        typeMismatch();
    }
    }
    typeMismatch();
}

float CSng(const Variant& v) {
    double d = CDbl(v);
    // Only finite values are tested; an infinity or NaN that is already in the Variant passes
    // through as it is.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) overflow();
    return float(d);
}

// Any number other than 0 is true, so 0.4 is true here although CInt rounds it to 0.
bool CBool(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return false;
    case VarType::Null: invalidNull();
    case VarType::Boolean: return v.asBool();
    case VarType::String: {
        const QString t = v.asString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        auto n = detail::parseNumber(t, RegionalSettings::current());
        if (!n) typeMismatch();
        return n->value != 0;
    }
    default: return CDbl(v) != 0;
    }
}

// Rounds down rather than towards zero: -2.5 gives -3.
double Int(double d) { return std::floor(d); }

// Working on decimal digits makes 2.665 a real tie, which gives 2.66 at two decimals, whatever its
// binary form holds. Zero or fewer decimals round to a whole number.
double roundHalfEven(double d, int decimals) {
    if (!std::isfinite(d)) return d;
    if (decimals <= 0) return nearbyEven(d);
    Decimal x = detail::decimalFromDoubleShortest(d);
    detail::roundDecimal(x, decimals, Rounding::HalfEven);
    return detail::decimalToDouble(x);
}

double roundHalfAway(double d, int decimals) {
    if (!std::isfinite(d)) return d;
    // Cutting to 15 significant digits first removes binary noise, so a value that only just
    // misses a tie counts as one. Ties then leave zero: 2.5 gives 3 and -2.5 gives -3.
    Decimal x = detail::decimalFromDoubleSignificant(d, 15);
    detail::roundDecimal(x, decimals < 0 ? 0 : decimals, Rounding::HalfAwayFromZero);
    return detail::decimalToDouble(x);
}

// ---- text ----

QString LTrim(const QString& s) {
    // Only the space character is removed; tabs and line feeds stay, unlike with QString's
    // trimmed().
    int i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    int j = s.size();
    while (j > 0 && s[j - 1] == u' ') --j;
    return s.left(j);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }
QString UCase(const QString& s) { return s.toUpper(); }

// Red sits in the lowest byte, so pure red is 0x0000FF and pure blue 0xFF0000. Parts above 255
// count as 255, which keeps them out of the next byte; negative ones raise an error.
uint32_t RGB(int red, int green, int blue) {
    if (red < 0 || green < 0 || blue < 0) invalidCall();
    auto cap = [](int c) { return uint32_t(c > 255 ? 255 : c); };
    return cap(red) | (cap(green) << 8) | (cap(blue) << 16);
}

}  // namespace core
