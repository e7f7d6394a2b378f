/*
 * Converts doubles and scaled integers to exact decimal digit strings, rounds those strings digit
 * by digit, and converts them back. The decimalFrom functions end with normalize() and clear the
 * sign of a zero, so later code can rely on negative alone. Rounding works on characters, which
 * keeps a tie recognisable as a 5 with only zeros behind it. decimalToScaled rounds a copy and
 * checks the range before it writes its result.
 */
#include "decimal_p.h"
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace core::detail {

bool Decimal::isZero() const {
    for (char c : intDigits) if (c != '0') return false;
    for (char c : fracDigits) if (c != '0') return false;
    return true;
}

// Zero ends as two empty strings, and 007.50 as "7" and "5". The sign is left alone, so callers
// clear it for zero themselves.
void Decimal::normalize() {
    size_t i = 0;
    while (i < intDigits.size() && intDigits[i] == '0') ++i;
    intDigits.erase(0, i);
    while (!fracDigits.empty() && fracDigits.back() == '0') fracDigits.pop_back();
}

static Decimal parseFixed(const char* b, const char* e) {
    Decimal x;
    if (b < e && *b == '-') { x.negative = true; ++b; }
    const char* dot = b;
    while (dot < e && *dot != '.') ++dot;
    x.intDigits.assign(b, dot);
    if (dot < e) x.fracDigits.assign(dot + 1, e);
    x.normalize();
    return x;
}

Decimal decimalFromDoubleShortest(double d) {
    // Fixed notation writes out all the zeros: the largest double has 309 integer digits and the
    // smallest needs 324 decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    Decimal x = parseFixed(buf, r.ptr);
    if (x.isZero()) x.negative = false;
    return x;
}

Decimal decimalFromDoubleSignificant(double d, int significant) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, d, std::chars_format::scientific, significant - 1);
    *r.ptr = '\0';
    // d.ddddde[+-]xx
    const char* p = buf;
    const char* end = r.ptr;
    Decimal x;
    if (*p == '-') { x.negative = true; ++p; }
    std::string mant;
    const char* q = p;
    for (; q < end && *q != 'e'; ++q) if (*q != '.') mant.push_back(*q);
    int exp = 0;
    if (q < end) exp = std::atoi(q + 1);
    // value = 0.mant * 10^(exp+1)
    int intLen = exp + 1;
    // With mant "125", exponent -2 gives intLen -1 and the fraction "0125"; exponent 4 gives
    // intLen 5 and "12500"; exponent 1 splits it into "12" and "5".
    if (intLen <= 0) {
        x.fracDigits = std::string(size_t(-intLen), '0') + mant;
    } else if (intLen >= int(mant.size())) {
        x.intDigits = mant + std::string(size_t(intLen - int(mant.size())), '0');
    } else {
        x.intDigits = mant.substr(0, size_t(intLen));
        x.fracDigits = mant.substr(size_t(intLen));
    }
    x.normalize();
    if (x.isZero()) x.negative = false;
    return x;
}

Decimal decimalFromScaled(int64_t value, int scale) {
    Decimal x;
    x.negative = value < 0;
    // Widened before negating, because the magnitude of INT64_MIN does not fit int64.
    unsigned __int128 u = value < 0 ? (unsigned __int128)(-(__int128)value) : (unsigned __int128)value;
    std::string s;
    if (u == 0) s = "0";
    while (u) { s.insert(s.begin(), char('0' + int(u % 10))); u /= 10; }
    // Leaves at least one digit before the split: 5 at scale 4 becomes "00005", then "0" and
    // "0005".
    if (int(s.size()) <= scale) s.insert(0, size_t(scale + 1 - int(s.size())), '0');
    x.intDigits = s.substr(0, s.size() - size_t(scale));
    x.fracDigits = s.substr(s.size() - size_t(scale));
    x.normalize();
    if (x.isZero()) x.negative = false;
    return x;
}

void roundDecimal(Decimal& x, int decimals, Rounding mode) {
    if (decimals < 0) decimals = 0;
    if (int(x.fracDigits.size()) <= decimals) {
        x.fracDigits.append(size_t(decimals - int(x.fracDigits.size())), '0');
        return;
    }
    std::string rest = x.fracDigits.substr(size_t(decimals));
    x.fracDigits.resize(size_t(decimals));
    bool up = false;
    char first = rest[0];
    if (first > '5') up = true;
    else if (first == '5') {
        bool beyond = false;
        for (size_t i = 1; i < rest.size(); ++i) if (rest[i] != '0') { beyond = true; break; }
        if (beyond || mode == Rounding::HalfAwayFromZero) up = true;
        else {
            // The last kept digit decides a tie: 0.125 to two decimals stays 0.12, 0.135 becomes
            // 0.14. An empty integer part counts as an even 0.
            char last = decimals > 0 ? x.fracDigits.back() : (x.intDigits.empty() ? '0' : x.intDigits.back());
            up = ((last - '0') % 2) == 1;
        }
    }
    if (up) {
        std::string all = x.intDigits + x.fracDigits;
        int i = int(all.size()) - 1;
        while (i >= 0) {
            if (all[size_t(i)] == '9') { all[size_t(i)] = '0'; --i; }
            else { all[size_t(i)]++; break; }
        }
        // The carry ran off the left end: 9.996 to two decimals goes 999, 000, 1000 and is split
        // again as 10.00.
        if (i < 0) all.insert(all.begin(), '1');
        size_t intLen = all.size() - size_t(decimals);
        x.intDigits = all.substr(0, intLen);
        x.fracDigits = all.substr(intLen);
    }
    size_t i = 0;
    while (i < x.intDigits.size() && x.intDigits[i] == '0') ++i;
    x.intDigits.erase(0, i);
    if (x.isZero()) x.negative = false;
}

bool decimalToScaled(const Decimal& src, int scale, Rounding mode, int64_t& out) {
    Decimal x = src;
    roundDecimal(x, scale, mode);
    std::string all = x.intDigits + x.fracDigits;
    size_t i = 0;
    while (i + 1 < all.size() && all[i] == '0') ++i;
    all.erase(0, i);
    // Twenty digits still fit the 128-bit accumulator; a longer number is beyond int64 anyway.
    if (all.size() > 20) return false;
    unsigned __int128 u = 0;
    for (char c : all) u = u * 10 + unsigned(c - '0');
    if (x.negative) {
        // The negative side reaches one further, so INT64_MIN itself converts.
        if (u > (unsigned __int128)INT64_MAX + 1) return false;
        out = int64_t(-(__int128)u);
    } else {
        if (u > (unsigned __int128)INT64_MAX) return false;
        out = int64_t(u);
    }
    return true;
}

double decimalToDouble(const Decimal& x) {
    std::string s;
    if (x.negative) s.push_back('-');
    s += x.intDigits.empty() ? std::string("0") : x.intDigits;
    if (!x.fracDigits.empty()) { s.push_back('.'); s += x.fracDigits; }
    double d = 0;
    // from_chars ignores the locale, so "." is the decimal point under any regional settings.
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

}  // namespace core::detail
