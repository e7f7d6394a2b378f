#include "core/variant.h"
#include "core_fixture.h"

using core::Currency;
using core::DateTime;
using core::Variant;
using core::VarType;

namespace {

class VariantTest : public coretest::CoreTest {};

TEST_F(VariantTest, KindsAreWhatVarTypeReports) {
    struct Case { Variant v; VarType t; bool numeric; };
    // Boolean counts as numeric and Date does not, though a date compares equal to its day number
    // in the comparison table; Empty is not numeric either, though it compares as 0.
    const Case cases[] = {
        {Variant(), VarType::Empty, false},
        {Variant::null(), VarType::Null, false},
        {Variant(true), VarType::Boolean, true},
        {Variant::byte(7), VarType::Byte, true},
        {Variant::integer(-3), VarType::Integer, true},
        {Variant(5), VarType::Long, true},
        {Variant::lng(5), VarType::Long, true},
        {Variant::single(1.5f), VarType::Single, true},
        {Variant(1.5), VarType::Double, true},
        {Variant(Currency::fromInt(1)), VarType::Currency, true},
        {Variant(DateTime()), VarType::Date, false},
        {Variant("x"), VarType::String, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.type(), c.t);
        EXPECT_EQ(c.v.isNumeric(), c.numeric) << int(c.t);
    }
}

// A result is -1, 0 or 1 for a against b; nullopt stands for Null, which is not the same as
// unequal.
struct CompareCase { Variant a; Variant b; std::optional<int> result; };

TEST_F(VariantTest, ComparisonRules) {
    // Day 45358 is 7 March 2024 counted from 30 December 1899. A currency's raw unit is 0.0001, so
    // raw 1 equals the double 0.0001.
    const CompareCase cases[] = {
        {Variant(), Variant(0), 0},                      // Empty compares as 0
        {Variant(), Variant(1), -1},
        {Variant(), Variant(-1), 1},
        {Variant(), Variant(), 0},
        {Variant(), Variant(""), 0},                     // and as "" against text
        {Variant(), Variant("a"), -1},
        {Variant::null(), Variant(1), std::nullopt},     // any Null: Null
        {Variant(1), Variant::null(), std::nullopt},
        {Variant::null(), Variant::null(), std::nullopt},
        {Variant(), Variant::null(), std::nullopt},
        {Variant(1), Variant(1.0), 0},
        {Variant::integer(2), Variant(Currency::fromDouble(1.9999)), 1},
        {Variant(Currency::fromRaw(1)), Variant(0.0001), 0},
        {Variant(true), Variant(-1), 0},
        {Variant(false), Variant(0), 0},
        {Variant("abc"), Variant("abd"), -1},
        {Variant("a"), Variant("A"), 1},                 // binary comparison
        {Variant("10"), Variant("9"), -1},               // texts as texts
        {Variant("10"), Variant(9), 1},                  // a numeric text against a number
        {Variant(9), Variant("10"), -1},
        {Variant(1), Variant("abc"), -1},                // a number is less than other text
        {Variant("abc"), Variant(1), 1},
        {Variant(DateTime::fromParts(2024, 3, 7)), Variant(DateTime::fromParts(2024, 3, 8)), -1},
        {Variant(DateTime::fromParts(2024, 3, 7)), Variant("07/03/2024"), 0},
        {Variant(DateTime::fromParts(2024, 3, 7)), Variant(45358), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(core::compare(c.a, c.b), c.result) << "case " << i;
    }
}

TEST_F(VariantTest, LessThanAndEqualsAreFalseWithNull) {
    // CurrentUserRank < MaxUserRank is false while MaxUserRank is Empty or Null
    Variant rank = Variant::integer(3);
    // Empty counts as 0, so this asks whether 3 < 0; with Null there is no order at all, and the
    // answer is false for another reason.
    EXPECT_FALSE(core::lessThan(rank, Variant()));
    EXPECT_FALSE(core::lessThan(rank, Variant::null()));
    EXPECT_FALSE(core::equals(rank, Variant::null()));
    EXPECT_FALSE(core::equals(Variant::null(), Variant::null()));
    EXPECT_TRUE(core::lessThan(rank, Variant(10)));
    EXPECT_TRUE(core::equals(Variant(), Variant(0)));
}

TEST_F(VariantTest, SameAsIsExactKindAndValue) {
    EXPECT_TRUE(Variant(5).sameAs(Variant::lng(5)));
    EXPECT_FALSE(Variant(5).sameAs(Variant::integer(5)));
    EXPECT_FALSE(Variant(5).sameAs(Variant(5.0)));
    EXPECT_TRUE(Variant::null().sameAs(Variant::null()));
    EXPECT_FALSE(Variant().sameAs(Variant::null()));
    EXPECT_TRUE(Variant("هدى").sameAs(Variant(QString("هدى"))));
    EXPECT_FALSE(Variant("a").sameAs(Variant("A")));
    EXPECT_FALSE(Variant(Currency::fromRaw(1)).sameAs(Variant(Currency::fromRaw(2))));
    EXPECT_FALSE(Variant(true).sameAs(Variant(false)));
    EXPECT_FALSE(Variant(DateTime::fromParts(2024, 3, 7)).sameAs(Variant(DateTime::fromParts(2024, 3, 8))));
}

// Every kind copied, moved and assigned over every other keeps its value, a text its
// letters; the raw access of another kind is refused.
TEST_F(VariantTest, CopiesMovesAndAssignmentsAcrossKinds) {
    const Variant values[] = {Variant(), Variant::null(), Variant(true), Variant::byte(7), Variant(1.5),
                              Variant(Currency::fromRaw(123456)), Variant(DateTime::fromParts(2024, 3, 7)),
                              Variant(QString("عمر ").repeated(40)), Variant("")};
    for (const Variant& a : values)
        for (const Variant& b : values) {
            Variant x = a;
            x = b;
            EXPECT_TRUE(x.sameAs(b));
            Variant y = a;
            Variant moved = b;
            y = std::move(moved);
            EXPECT_TRUE(y.sameAs(b));
            Variant z(std::move(y));
            EXPECT_TRUE(z.sameAs(b));
            const Variant& self = z;
            z = self;
            EXPECT_TRUE(z.sameAs(b));
        }
    EXPECT_EQ(values[7].asString().size(), 160);
    EXPECT_THROW(values[7].asInt(), std::bad_variant_access);
    EXPECT_THROW(values[3].asString(), std::bad_variant_access);
    EXPECT_THROW(values[1].asBool(), std::bad_variant_access);
    EXPECT_EQ(values[3].asInt(), 7);
    EXPECT_EQ(values[5].asCurrency().raw(), 123456);
}

}  // namespace
