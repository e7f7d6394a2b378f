// Reads amounts digit by digit into exact counts, so no binary fraction ever comes
// between the typed text and the stored value.
#include "entry/amount.h"
#include "core/regional.h"
#include <QStringList>
#include <algorithm>

namespace entry {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The integer part as typed, without its separators, or empty when the grouping is not
// that of a number written in threes.
std::optional<QString> ungroup(const QString& part, QChar sep)
{
    if (sep == u'.' || !part.contains(sep))
        return part;
    const QStringList groups = part.split(sep);
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return std::nullopt;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return std::nullopt;
    return groups.join(QString());
}

struct TypedNumber {
    bool negative = false;
    QString whole;      // digits only
    QString fraction;   // digits only
};

// Moved this many places past its last digit, or before its first, a number is beyond
// every limit or rounds to nothing at the fourth decimal.
constexpr int ExponentReach = 40;

// The exponent after an "e" as a count of places, held within `reach`; none when the
// text after the "e" is not a signed run of digits.
std::optional<int> readExponent(const QString& text, int reach)
{
    QStringView digits(text);
    const bool negative = !digits.isEmpty() && digits[0] == u'-';
    if (!digits.isEmpty() && (digits[0] == u'-' || digits[0] == u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    int places = 0;
    for (QChar c : digits) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        places = std::min(places * 10 + (c.unicode() - u'0'), reach);
    }
    return negative ? -places : places;
}

// The number with its point moved by `places`, digit for digit, so that "1.5e3" reads as
// exactly what "1500" does.
TypedNumber shifted(TypedNumber n, int places)
{
    QString digits = n.whole + n.fraction;
    qsizetype point = n.whole.size() + places;
    while (!digits.isEmpty() && digits[0] == u'0') {
        digits.remove(0, 1);
        --point;
    }
    if (digits.isEmpty() || point < -ExponentReach) {
        n.whole = QStringLiteral("0");
        n.fraction.clear();
    } else if (point <= 0) {
        n.whole.clear();
        n.fraction = QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        n.whole = digits + QString(point - digits.size(), u'0');
        n.fraction.clear();
    } else {
        n.whole = digits.left(point);
        n.fraction = digits.mid(point);
    }
    return n;
}

std::optional<TypedNumber> readNumber(const QString& text)
{
    TypedNumber n;
    QString s = text.trimmed();
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) {
        n.negative = s[0] == u'-';
        s.remove(0, 1);
    }
    std::optional<int> exponent;
    const qsizetype mark = s.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (mark >= 0) {
        exponent = readExponent(s.mid(mark + 1), ExponentReach + 1 + int(mark));
        if (!exponent)
            return std::nullopt;
        s.truncate(mark);
    }
    const qsizetype point = s.indexOf(u'.');
    const auto digits = ungroup(point < 0 ? s : s.left(point),
                                core::RegionalSettings::current().thousandsSeparator);
    if (!digits)
        return std::nullopt;
    n.whole = *digits;
    n.fraction = point < 0 ? QString() : s.mid(point + 1);
    if (n.whole.isEmpty() && n.fraction.isEmpty())
        return std::nullopt;
    for (QChar c : n.whole + n.fraction)
        if (!isAsciiDigit(c))
            return std::nullopt;
    return exponent ? shifted(n, *exponent) : n;
}

// The number the text begins with, in decimal as the runtime's Val reads a decimal number:
// blanks anywhere are passed over, and the reading stops at the first character that
// cannot continue a number ("12abc" is 12, "1,000" is 1, "1e3x" is 1000). Val's "&H" and
// "&O" prefixes and its "D" exponent are not read: an amount is written in decimals.
// Kept apart from core::Val so that the amount keeps its exact decimals. Empty when the
// text begins with no number.
QString leadingNumber(const QString& text)
{
    QString blankless;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            blankless += c;
    qsizetype end = 0;
    const auto digitsFrom = [&](qsizetype at) {
        while (at < blankless.size() && isAsciiDigit(blankless[at]))
            ++at;
        return at;
    };
    if (end < blankless.size() && (blankless[end] == u'-' || blankless[end] == u'+'))
        ++end;
    const qsizetype wholeStart = end;
    end = digitsFrom(end);
    qsizetype digitCount = end - wholeStart;
    if (end < blankless.size() && blankless[end] == u'.') {
        const qsizetype fractionEnd = digitsFrom(end + 1);
        digitCount += fractionEnd - end - 1;
        end = fractionEnd;
    }
    if (digitCount == 0)
        return QString();
    // An exponent counts only with its digits: "1e" and "1e+" are read as 1.
    if (end < blankless.size() && (blankless[end] == u'e' || blankless[end] == u'E')) {
        qsizetype at = end + 1;
        if (at < blankless.size() && (blankless[at] == u'-' || blankless[at] == u'+'))
            ++at;
        const qsizetype exponentEnd = digitsFrom(at);
        if (exponentEnd > at)
            end = exponentEnd;
    }
    return blankless.left(end);
}

// The magnitude in units of 10^-places, rounded at that place; nullopt once it passes
// `limit` (the whole digits are checked as they come, so nothing can overflow).
std::optional<int64_t> scaled(const TypedNumber& n, int places, bool halfEven, int64_t limit)
{
    __int128 raw = 0;
    for (QChar c : n.whole) {
        raw = raw * 10 + (c.unicode() - u'0');
        if (raw > limit)
            return std::nullopt;
    }
    for (int i = 0; i < places; ++i)
        raw = raw * 10 + (i < n.fraction.size() ? n.fraction[i].unicode() - u'0' : 0);

    if (n.fraction.size() > places) {
        const int first = n.fraction[places].unicode() - u'0';
        bool restNonZero = false;
        for (qsizetype i = places + 1; i < n.fraction.size(); ++i)
            restNonZero = restNonZero || n.fraction[i] != u'0';
        const bool tie = first == 5 && !restNonZero;
        if (first > 5 || (first == 5 && !tie) || (tie && (!halfEven || raw % 2 == 1)))
            raw += 1;
    }
    if (raw > limit)
        return std::nullopt;
    return int64_t(raw);
}

constexpr int64_t Limit = MaxAmountUnits * core::Currency::Scale;

}  // namespace

std::optional<core::Currency> ParseAmount(const QString& text)
{
    const auto n = readNumber(text);
    if (!n)
        return std::nullopt;
    // Beyond the fourth decimal: half to even, as every conversion to currency rounds.
    const auto raw = scaled(*n, 4, true, Limit);
    if (!raw)
        return std::nullopt;
    return core::Currency::fromRaw(n->negative ? -*raw : *raw);
}

std::optional<core::Currency> AmountInCents(const QString& text)
{
    if (!ParseAmount(text))
        return std::nullopt;
    const auto n = readNumber(text);
    // Within the limit at four decimals, so within it at two.
    const auto cents = scaled(*n, 2, false, Limit / 100);
    const int64_t raw = *cents * 100;
    return core::Currency::fromRaw(n->negative ? -raw : raw);
}

ExactAmount::ExactAmount(core::Currency amount)
{
    const int64_t raw = amount.raw();
    negative_ = raw < 0;
    // The magnitude of the most negative count does not fit its own type.
    digits_ = std::to_string(raw < 0 ? 0 - uint64_t(raw) : uint64_t(raw));
    places_ = 4;
}

core::Currency ExactAmount::eighths(int count) const
{
    // count/8 = count x 125 / 1000: the digits times count x 125, three places longer.
    const int factor = count * 125;
    std::string product;
    int carry = 0;
    for (auto digit = digits_.rbegin(); digit != digits_.rend(); ++digit) {
        const int d = (*digit - '0') * factor + carry;
        product += char('0' + d % 10);
        carry = d / 10;
    }
    for (; carry > 0; carry /= 10)
        product += char('0' + carry % 10);
    const size_t places = size_t(places_) + 3;
    if (product.size() <= places)
        product.append(places + 1 - product.size(), '0');
    std::reverse(product.begin(), product.end());
    product.insert(product.size() - places, 1, '.');
    if (negative_)
        product.insert(0, 1, '-');
    return *core::Currency::fromPlainText(QString::fromLatin1(product));
}

ExactAmount LeadingAmount(const QString& text)
{
    for (const QString& candidate : {text, leadingNumber(text)}) {
        if (!ParseAmount(candidate))
            continue;
        const auto n = readNumber(candidate);
        ExactAmount amount;
        amount.negative_ = n->negative;
        amount.digits_ = (n->whole + n->fraction).toStdString();
        amount.places_ = int(n->fraction.size());
        return amount;
    }
    return ExactAmount();
}

AmountRefusal WhyNoAmount(const QString& text)
{
    const auto n = readNumber(text);
    if (!n)
        return AmountRefusal::NotNumeric;
    return scaled(*n, 4, true, Limit) ? AmountRefusal::None : AmountRefusal::TooLarge;
}

}  // namespace entry
