// Reads amounts digit by digit into exact counts, so no binary fraction ever comes
// between the typed text and the stored value.
#include "entry/amount.h"
#include "core/regional.h"
#include <QStringList>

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

std::optional<TypedNumber> readNumber(const QString& text)
{
    TypedNumber n;
    QString s = text.trimmed();
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) {
        n.negative = s[0] == u'-';
        s.remove(0, 1);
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
    return n;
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

AmountRefusal WhyNoAmount(const QString& text)
{
    const auto n = readNumber(text);
    if (!n)
        return AmountRefusal::NotNumeric;
    return scaled(*n, 4, true, Limit) ? AmountRefusal::None : AmountRefusal::TooLarge;
}

core::Currency RoundToCents(core::Currency amount)
{
    const int64_t raw = amount.raw();
    const int64_t magnitude = raw < 0 ? -raw : raw;
    const int64_t rounded = (magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0)) * 100;
    return core::Currency::fromRaw(raw < 0 ? -rounded : rounded);
}

}  // namespace entry
