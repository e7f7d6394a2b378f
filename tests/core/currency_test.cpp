/*
 * Pins the exact numbers of the money type, which holds a 64-bit count of ten-thousandths, so 1 is
 * raw 10000. The tables go from doubles and texts to that count and back, and comparing whole
 * numbers keeps rounding out of the check itself. A result beyond the range must throw, while
 * malformed text gives an empty optional.
 */
#include "core/currency.h"
#include "core/error.h"
#include "core_fixture.h"
#include <cstdint>

using core::Currency;

namespace {

struct FromDoubleCase { double value; int64_t raw; };

TEST(Currency, FromDoubleRoundsHalfToEvenAtTheFourthDecimal) {
    // The ties are decimal ones: 0.00015 is 1.5 units and goes to 2, 0.00025 is 2.5 units and also
    // goes to 2. A double cannot hold such values exactly, so the result has to follow the decimal
    // reading.
    const FromDoubleCase cases[] = {
        {875.0 / 3, 2916667},        // the share of the issue: 291.6667
        {291.66665, 2916666},        // the decimal 291.66665 is a tie: to even
        {291.66675, 2916668},
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {-0.00015, -2},
        {-291.66665, -2916666},
        {1000.5678, 10005678},
        {0.1 + 0.2, 3000},
        {1e14, int64_t(1e14) * 10000},
        {-922337203685477.0, -9223372036854770000LL},
        {0, 0},
        {-0.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
    }
}

TEST(Currency, OverflowIsAnErrorNotAWrap) {
    const double bad[] = {1e15, -1e15, 922337203685477.6, 1e300, INFINITY, -INFINITY, NAN};
    for (double d : bad) {
        try {
            Currency::fromDouble(d);
            ADD_FAILURE() << "no error for " << d;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.number(), core::err::Overflow);
            EXPECT_EQ(e.description(), "Overflow");
        }
    }
    // The negative side reaches one unit further than the positive one, so even negating min has
    // no valid result.
    const Currency max = Currency::fromRaw(INT64_MAX), min = Currency::fromRaw(INT64_MIN);
    const Currency one = Currency::fromInt(1);
    EXPECT_THROW(max + one, core::Error);
    EXPECT_THROW(min - one, core::Error);
    EXPECT_THROW(-min, core::Error);
    EXPECT_THROW(max * 2, core::Error);
    EXPECT_THROW(Currency::fromInt(INT64_MAX / 1000), core::Error);
    Currency acc = max;
    EXPECT_THROW(acc += one, core::Error);
    EXPECT_EQ(acc, max);   // unchanged after the refused step
    EXPECT_EQ((max - one + one), max);
}

TEST(Currency, ArithmeticIsExact) {
    Currency a = Currency::fromRaw(1), b = Currency::fromRaw(2);
    EXPECT_EQ((a + b).raw(), 3);
    Currency sum;
    // Each 0.1 becomes 1000 units before it is added, so ten of them give exactly 10000. Ten
    // doubles of 0.1 added up fall just short of 1.
    for (int i = 0; i < 10; ++i) sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromInt(1));
    EXPECT_EQ((Currency::fromInt(5) - Currency::fromInt(7)).raw(), -20000);
    EXPECT_EQ((Currency::fromDouble(1.5) * 3).raw(), 45000);
}

struct TextCase { int64_t raw; const char* text; };

TEST(Currency, PlainTextAndBack) {
    const TextCase cases[] = {
        {2916667, "291.6667"}, {-50000, "-5"}, {5000, "0.5"}, {0, "0"}, {-1, "-0.0001"},
        {10005678, "1000.5678"}, {INT64_MAX, "922337203685477.5807"}, {INT64_MIN, "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::fromRaw(c.raw).toPlainText(), QString::fromLatin1(c.text));
        auto back = Currency::fromPlainText(QString::fromLatin1(c.text));
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->raw(), c.raw);
    }
    EXPECT_EQ(Currency::fromPlainText("291.66665")->raw(), 2916666);
    EXPECT_EQ(Currency::fromPlainText("+1.5")->raw(), 15000);
    EXPECT_FALSE(Currency::fromPlainText("1,000").has_value());
    EXPECT_FALSE(Currency::fromPlainText("").has_value());
    EXPECT_FALSE(Currency::fromPlainText("abc").has_value());
    // Well formed but one unit above the largest value, hence an error and not an empty optional.
    EXPECT_THROW(Currency::fromPlainText("922337203685477.5808"), core::Error);
}

TEST(Currency, ToDouble) {
    EXPECT_DOUBLE_EQ(Currency::fromRaw(2916667).toDouble(), 291.6667);
    EXPECT_LT(Currency::fromRaw(-1), Currency());
}

}  // namespace
