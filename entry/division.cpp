// Every part is computed from the exact count of ten-thousandths and rounded once, half
// to even, so the eighths and the units never drift through binary fractions and never
// overflow near the edge of the currency range.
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

DivisionParts DivideAmount(core::Currency amount, const FamilyCount& family)
{
    DivisionParts parts;
    if (family.WifeCount > 0) {
        parts.WivesShare = scaled(amount, 1, 8);
        parts.ChildrenAmount = scaled(amount, 7, 8);
    } else {
        parts.ChildrenAmount = amount;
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
