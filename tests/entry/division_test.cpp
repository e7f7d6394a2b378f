// The share arithmetic on its own: the family's worked examples, the equal division and
// the whole-unit share an expense row shows.
#include "entry/amount.h"
#include "entry/division.h"
#include <gtest/gtest.h>

using core::Currency;
using namespace entry;

namespace {

// The cast to int64_t cuts toward zero, so half a unit is added away from zero first. Without it a
// product such as 583.3334 * 10000 could land just under 5833334 and lose a ten-thousandth.
Currency cur(double d) { return Currency::fromRaw(int64_t(d * 10000 + (d < 0 ? -0.5 : 0.5))); }

// The expected shares are per person, not per relation: with two sons, son is what one of them
// gets.
struct FamilyCase {
    double amount;
    FamilyCount family;
    double wife, son, daughter;
};

TEST(SuccessionDivision, WorkedExamples)
{
    const FamilyCase cases[] = {
        {8000, {1, 2, 1}, 1000, 2800, 1400},
        {1000, {2, 1, 1}, 62.5, 583.3334, 291.6667},
        {1234.56, {1, 1, 1}, 154.32, 720.16, 360.08},
        {100, {0, 1, 1}, 0, 66.6666, 33.3333},
        {-8000, {1, 2, 1}, -1000, -2800, -1400},
        {0, {1, 2, 1}, 0, 0, 0},
        // The unit counts every valid child, ticked or not: two sons and a daughter.
        {1000, {0, 2, 1}, 0, 400, 200},
    };
    for (const auto& c : cases) {
        const auto parts = DivideAmount(ExactAmount(cur(c.amount)), c.family);
        SCOPED_TRACE(c.amount);
        if (c.family.WifeCount > 0) {
            EXPECT_EQ(SuccessionShare(RelationWife, parts, c.family), cur(c.wife));
        }
        EXPECT_EQ(SuccessionShare(RelationSon, parts, c.family), cur(c.son));
        EXPECT_EQ(SuccessionShare(RelationDaughter, parts, c.family), cur(c.daughter));
    }
}

struct TypedCase {
    const char* typed;
    FamilyCount family;
    int64_t wife, son, daughter;   // ten-thousandths
};

TEST(SuccessionDivision, EighthsComeFromTheDigitsAsTypedAndAreRoundedOnce)
{
    const TypedCase cases[] = {
        // 4.00035 x 7/8 = 3.50030625; the amount rounded first (4.0004) would give 3.5004.
        {"4.00035", {1, 0, 1}, 5000, 0, 35003},
        {"2.00015", {1, 0, 1}, 2500, 0, 17501},
        {"-4.00035", {1, 0, 1}, -5000, 0, -35003},
        // Just above a half at the fifth decimal of the eighth, by a digit far behind it.
        {"0.000400000000000000000000000008", {1, 0, 1}, 1, 0, 4},
        {"12345678901.234567890123456789", {1, 1, 1}, 15432098626543, 72016460257202, 36008230128601},
        // Without a wife the children's part is the amount itself, half to even.
        {"100.00005", {0, 1, 1}, 0, 666666, 333333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto parts = DivideAmount(LeadingAmount(QString::fromLatin1(c.typed)), c.family);
        if (c.family.WifeCount > 0) {
            EXPECT_EQ(SuccessionShare(RelationWife, parts, c.family)->raw(), c.wife);
        }
        if (c.family.SonCount > 0) {
            EXPECT_EQ(SuccessionShare(RelationSon, parts, c.family)->raw(), c.son);
        }
        EXPECT_EQ(SuccessionShare(RelationDaughter, parts, c.family)->raw(), c.daughter);
    }
}

TEST(SuccessionDivision, SharesAreNeverAdjustedToAddUp)
{
    const FamilyCount family{2, 1, 1};
    const auto parts = DivideAmount(ExactAmount(cur(1000)), family);
    EXPECT_EQ(parts.WivesShare, cur(125));
    EXPECT_EQ(parts.ChildrenAmount, cur(875));
    EXPECT_EQ(parts.UnitShare, cur(291.6667));
    const Currency sum = *SuccessionShare(1, parts, family) * 2 + *SuccessionShare(2, parts, family)
                         + *SuccessionShare(3, parts, family);
    EXPECT_EQ(sum, cur(1000.0001));
}

TEST(SuccessionDivision, HalvesOfTheEighthGoToEven)
{
    // 0.0004 / 8 and 0.0012 / 8 fall exactly between two ten-thousandths.
    EXPECT_EQ(DivideAmount(ExactAmount(Currency::fromRaw(4)), {1, 1, 0}).WivesShare.raw(), 0);
    EXPECT_EQ(DivideAmount(ExactAmount(Currency::fromRaw(12)), {1, 1, 0}).WivesShare.raw(), 2);
    EXPECT_EQ(DivideAmount(ExactAmount(Currency::fromRaw(-12)), {1, 1, 0}).WivesShare.raw(), -2);
}

TEST(SuccessionDivision, FamilyWithoutChildrenHasNoUnitAndNeverFails)
{
    const FamilyCount wivesOnly{2, 0, 0};
    const auto parts = DivideAmount(ExactAmount(cur(1000)), wivesOnly);
    EXPECT_EQ(parts.UnitShare, Currency());
    EXPECT_EQ(SuccessionShare(RelationWife, parts, wivesOnly), cur(62.5));
    EXPECT_EQ(DivideAmount(ExactAmount(cur(1000)), FamilyCount{}).UnitShare, Currency());
}

TEST(SuccessionDivision, OtherRelationsHaveNoShare)
{
    const FamilyCount family{1, 1, 1};
    const auto parts = DivideAmount(ExactAmount(cur(800)), family);
    for (int relation : {0, 4, -1, 255})
        EXPECT_FALSE(SuccessionShare(relation, parts, family).has_value()) << relation;
}

TEST(SuccessionDivision, TopOfTheCurrencyRangeDividesWithoutOverflow)
{
    const Currency top = Currency::fromRaw(INT64_MAX);
    const auto parts = DivideAmount(ExactAmount(top), {1, 1, 1});
    EXPECT_EQ(parts.WivesShare.raw(), 1152921504606846976);   // INT64_MAX / 8, half to even
    EXPECT_EQ(DivideAmount(ExactAmount(top), {0, 0, 1}).UnitShare, top);
}

TEST(EqualDivision, FourDecimalsHalfToEven)
{
    EXPECT_EQ(EqualShare(cur(1000), 3), cur(333.3333));
    EXPECT_EQ(EqualShare(cur(900), 3), cur(300));
    EXPECT_EQ(EqualShare(cur(1234.57), 4), cur(308.6425));
    EXPECT_EQ(EqualShare(Currency::fromRaw(1), 2).raw(), 0);
    EXPECT_EQ(EqualShare(Currency::fromRaw(3), 2).raw(), 2);
}

TEST(EqualDivision, DividesTheAmountAsItIsStored)
{
    // The equal share divides the four-decimal amount of the share rows: 0.00045 is kept
    // as 0.0004, and a third of it is 0.0001 (not a third of 0.00045, 0.00015, a half).
    const std::tuple<const char*, int, int64_t> cases[] = {
        {"0.00045", 3, 1}, {"1000.00005", 3, 3333333}, {"4.00035", 2, 20002}, {"-0.00045", 3, -1},
    };
    for (auto [typed, count, share] : cases)
        EXPECT_EQ(EqualShare(*ParseAmount(QString::fromLatin1(typed)), count).raw(), share) << typed;
}

TEST(EqualDivision, ShownExpenseShareIsWholeUnitsHalfToEven)
{
    // The ties decide here: 12.5 goes down to 12 and 7.5 up to 8, the even neighbour each time.
    const std::tuple<double, int, double> cases[] = {
        {1000, 3, 333}, {100, 8, 12}, {30, 4, 8}, {10, 4, 2}, {-30, 4, -8}, {0.4, 1, 0},
    };
    for (auto [amount, count, shown] : cases)
        EXPECT_EQ(WholeUnitShare(cur(amount), count), cur(shown)) << amount << "/" << count;
}

}  // namespace
