// The arithmetic of dividing one amount among the heirs: by the shares of succession
// (the wives together an eighth when there is a wife, a son two units of the children's
// part, a daughter one) or equally. Pure functions, so the money can be checked without
// a window or a database.
#pragma once
#include "entry/amount.h"
#include "core/currency.h"
#include <cstdint>
#include <optional>

namespace entry {

// Division modes of the revenue form.
constexpr int16_t SuccessionMode = 1;
constexpr int16_t EqualMode = 2;

// Relation ids of the register.
constexpr int RelationWife = 1;
constexpr int RelationSon = 2;
constexpr int RelationDaughter = 3;

// The valid members of the register by relation; other relations count in none.
struct FamilyCount {
    int64_t WifeCount = 0;
    int64_t SonCount = 0;
    int64_t DaughterCount = 0;

    int64_t childUnits() const { return 2 * SonCount + DaughterCount; }
};

// The parts of one amount. UnitShare is 0 when the register holds no child, so
// nothing divides by zero; such a family cannot take a succession division at all.
struct DivisionParts {
    core::Currency WivesShare;
    core::Currency ChildrenAmount;
    core::Currency UnitShare;
};

// The wives' eighth and the children's seven eighths are taken of the amount with all
// its decimals and only then rounded; the unit and the shares divide those parts.
DivisionParts DivideAmount(const ExactAmount& amount, const FamilyCount& family);

// The succession share of one relation, or no value for a relation that is neither
// wife, son nor daughter (the caller reports it). Shares are never adjusted to add up.
std::optional<core::Currency> SuccessionShare(int relation, const DivisionParts& parts,
                                              const FamilyCount& family);

// amount / count rounded half to even at the fourth decimal; count must be positive.
core::Currency EqualShare(core::Currency amount, int64_t count);

// amount / count rounded to whole units, half to even: the share an expense row shows.
core::Currency WholeUnitShare(core::Currency amount, int64_t count);

}  // namespace entry
