// The eighths are taken of the amount's own decimals, the units and the equal shares of
// exact counts of ten-thousandths; each is rounded once, half to even, so no part drifts
// through binary fractions or overflows near the edge of the currency range.
#include "entry/division.h"

namespace entry {

namespace {

// raw * numerator / denominator, rounded half to even; denominator positive.
int64_t scaleHalfEven(int64_t raw, int64_t numerator, int64_t denominator)
{
    const __int128 product = __int128(raw) * numerator;
    __int128 quotient = product / denominator;
    __int128 remainder = product % denominator;
    if (remainder < 0)
        remainder = -remainder;
    const __int128 twice = remainder * 2;
    const bool away = twice > denominator || (twice == denominator && quotient % 2 != 0);
    if (away)
        quotient += product < 0 ? -1 : 1;
    return int64_t(quotient);
}

core::Currency scaled(core::Currency amount, int64_t numerator, int64_t denominator)
{
    return core::Currency::fromRaw(scaleHalfEven(amount.raw(), numerator, denominator));
}

}  // namespace

DivisionParts DivideAmount(const ExactAmount& amount, const FamilyCount& family)
{
    DivisionParts parts;
    if (family.WifeCount > 0) {
        parts.WivesShare = amount.eighths(1);
        parts.ChildrenAmount = amount.eighths(7);
    } else {
        parts.ChildrenAmount = amount.currency();
    }
    const int64_t units = family.childUnits();
    if (units > 0)
        parts.UnitShare = EqualShare(parts.ChildrenAmount, units);
    return parts;
}

std::optional<core::Currency> SuccessionShare(int relation, const DivisionParts& parts,
                                              const FamilyCount& family)
{
    switch (relation) {
    case RelationWife:
        // A wife who joined the register after the last recount has no eighth to share.
        return family.WifeCount > 0 ? EqualShare(parts.WivesShare, family.WifeCount)
                                    : core::Currency();
    case RelationSon:
        return parts.UnitShare * 2;
    case RelationDaughter:
        return parts.UnitShare;
    default:
        return std::nullopt;
    }
}

core::Currency EqualShare(core::Currency amount, int64_t count)
{
    return scaled(amount, 1, count);
}

core::Currency WholeUnitShare(core::Currency amount, int64_t count)
{
    // Only the very top of the range can round up past it; fromInt reports that as an
    // overflow instead of wrapping.
    return core::Currency::fromInt(scaleHalfEven(amount.raw(), 1, count * core::Currency::Scale));
}

}  // namespace entry
