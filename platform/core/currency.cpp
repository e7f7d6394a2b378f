/*
 * Converts money between doubles, whole units, plain text and a raw count of ten-thousandths, and
 * does checked arithmetic on that count. Doubles and texts pass through a Decimal digit string,
 * which decimalToScaled rounds into the raw integer. Results that do not fit end in overflow(), so
 * no operator returns a wrapped value.
 */
#include "core/currency.h"
#include "core/error.h"
#include "decimal_p.h"
#include <cmath>

namespace core {

using detail::Decimal;

[[noreturn]] static void overflow() { throw Error(err::Overflow); }

// A double is taken as the shortest decimal text that reads back as the same double
// (what the program printed or typed), and that decimal is rounded half to even at the
// fourth decimal: 291.66665 -> 291.6666, 291.66675 -> 291.6668, 875.0/3 -> 291.6667.
Currency Currency::fromDouble(double value) {
    // The finite test is needed for NaN, which compares false with the limit and would otherwise
    // pass.
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.5808) overflow();
    Decimal x = detail::decimalFromDoubleShortest(value);
    int64_t raw = 0;
    if (!detail::decimalToScaled(x, 4, detail::Rounding::HalfEven, raw)) overflow();
    return fromRaw(raw);
}

Currency Currency::fromInt(int64_t units) {
    int64_t raw = 0;
    // The largest whole amount that fits is 922337203685477.
    if (__builtin_mul_overflow(units, Scale, &raw)) overflow();
    return fromRaw(raw);
}

// Above 2^53 raw (about 900 billion units) the double can no longer hold every ten-thousandth.
double Currency::toDouble() const { return double(raw_) / double(Scale); }

QString Currency::toPlainText() const {
    Decimal x = detail::decimalFromScaled(raw_, 4);
    QString s;
    if (x.negative) s += QLatin1Char('-');
    s += x.intDigits.empty() ? QStringLiteral("0") : QString::fromLatin1(x.intDigits.c_str());
    if (!x.fracDigits.empty()) s += QLatin1Char('.') + QString::fromLatin1(x.fracDigits.c_str());
    return s;
}

std::optional<Currency> Currency::fromPlainText(const QString& text) {
    QString t = text.trimmed();
    Decimal x;
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) { x.negative = t[i] == u'-'; ++i; }
    bool any = false, dot = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            (dot ? x.fracDigits : x.intDigits).push_back(char(c.unicode()));
            any = true;
        } else if (c == u'.' && !dot) {
            dot = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses "", "-" and ".", while ".5" and "5." pass.
    if (!any) return std::nullopt;
    // Decimal keeps no leading integer zeros, so "007.50" becomes "7" and "5" before scaling.
    x.normalize();
    int64_t raw = 0;
    if (!detail::decimalToScaled(x, 4, detail::Rounding::HalfEven, raw)) overflow();
    return fromRaw(raw);
}

Currency Currency::operator+(Currency o) const {
    int64_t r;
    if (__builtin_add_overflow(raw_, o.raw_, &r)) overflow();
    return fromRaw(r);
}

Currency Currency::operator-(Currency o) const {
    int64_t r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r)) overflow();
    return fromRaw(r);
}

Currency Currency::operator-() const {
    // INT64_MIN has no positive counterpart in 64 bits.
    if (raw_ == INT64_MIN) overflow();
    return fromRaw(-raw_);
}

// n is a plain count, not scaled, so the product needs no division by Scale: 2.5 * 3 is 25000 * 3
// = 75000, or 7.5.
Currency Currency::operator*(int64_t n) const {
    int64_t r;
    if (__builtin_mul_overflow(raw_, n, &r)) overflow();
    return fromRaw(r);
}

}  // namespace core
