/*
 * Checks the conversion functions with tables of inputs and expected results, from whole numbers
 * and currency to numeric text, roundings, trimming and colours. Refused values are compared by
 * error number: errorOf runs a call and gives 0 when nothing was thrown, so accepted and refused
 * inputs can share a table. The separator test swaps in other regional settings, because reading
 * and writing numbers depends on them. The last test covers the error type that the others rely
 * on.
 */
#include "core/convert.h"
#include "core/error.h"
#include "core_fixture.h"
#include <cmath>

using namespace core;

namespace {

class ConvertTest : public coretest::CoreTest {};

// Only the project's own Error is turned into a number; any other exception passes through and
// fails the test.
long errorOf(const std::function<void()>& f) {
    try { f(); } catch (const Error& e) { return e.number(); }
    return 0;
}

TEST_F(ConvertTest, WholeNumbersRoundHalfToEven) {
    struct Case { Variant v; int64_t expected; };
    // Only exact halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12, but 2.5000001
    // is past the half and gives 3. True converts to -1 and an empty variant to 0, and text may
    // hold outer blanks and thousands separators.
    const Case cases[] = {
        {Variant(10.5), 10}, {Variant(11.5), 12}, {Variant(0.5), 0}, {Variant(1.5), 2},
        {Variant(-0.5), 0}, {Variant(-1.5), -2}, {Variant(-2.5), -2}, {Variant(2.5000001), 3},
        {Variant(Currency::fromDouble(10.5)), 10}, {Variant(Currency::fromDouble(11.5)), 12},
        {Variant("10.5"), 10}, {Variant("11.5"), 12}, {Variant(" 1,234.5 "), 1234},
        {Variant(true), -1}, {Variant(), 0}, {Variant::byte(200), 200}, {Variant::single(10.5f), 10},
    };
    // CInt and CLng must agree on every row, as they differ only in range.
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.v), c.expected) << CStr(c.v).toStdString();
        EXPECT_EQ(CLng(c.v), c.expected) << CStr(c.v).toStdString();
    }
}

TEST_F(ConvertTest, RangesOverflow) {
    struct Case { std::function<void()> f; long number; };
    // The range is judged after rounding. 32767.5 becomes 32768 and overflows while 32767.4
    // becomes 32767 and fits; for a byte, 255.5 becomes 256 and fails while 254.5 goes to the even
    // 254. An expected 0 means that no error may be raised.
    const Case cases[] = {
        {[] { CInt(Variant(32767.5)); }, err::Overflow},
        {[] { CInt(Variant(32767.4)); }, 0},
        {[] { CInt(Variant(-32768.5)); }, 0},             // -32768.5 -> -32768 (to even)
        {[] { CInt(Variant(-32769.0)); }, err::Overflow},
        {[] { CInt(Variant(40000)); }, err::Overflow},
        {[] { CLng(Variant(2147483647.5)); }, err::Overflow},
        {[] { CLng(Variant(2147483646.5)); }, 0},
        {[] { CLng(Variant("99999999999")); }, err::Overflow},
        {[] { CByte(Variant(-1)); }, err::Overflow},
        {[] { CByte(Variant(255.5)); }, err::Overflow},
        {[] { CByte(Variant(254.5)); }, 0},
        {[] { CSng(Variant(1e300)); }, err::Overflow},
        {[] { CInt(Variant("abc")); }, err::TypeMismatch},
        {[] { CInt(Variant::null()); }, err::InvalidUseOfNull},
        {[] { CLng(Variant("")); }, err::TypeMismatch},
        {[] { CDbl(Variant("12abc")); }, err::TypeMismatch},
        {[] { CCur(Variant("x")); }, err::TypeMismatch},
        {[] { CCur(Variant(1e20)); }, err::Overflow},
        {[] { CCur(Variant("1000000000000000")); }, err::Overflow},
        {[] { CStr(Variant::null()); }, err::InvalidUseOfNull},
        {[] { CDate(Variant("not a date")); }, err::TypeMismatch},
        {[] { CBool(Variant("yes")); }, err::TypeMismatch},
    };
    // A function cannot be printed, so a failing row is named by its index, counted from 0.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(errorOf(cases[i].f), cases[i].number) << "case " << i;
    try {
        // The table above already pins that this call throws, so here only the wording of the
        // error is checked.
        CInt(Variant("abc"));
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), "Type mismatch");
    }
}

TEST_F(ConvertTest, CurrencyFromTextIsExact) {
    struct Case { const char* text; int64_t raw; };
    // The raw value counts ten-thousandths. 291.66665 is 2916666.5 of them and goes to the even
    // 2916666, while 291.66675 is 2916667.5 and goes to 2916668. The text with INT64_MAX marks the
    // top of the range, which a double could not hold exactly.
    const Case cases[] = {
        {"291.66665", 2916666}, {"291.66675", 2916668}, {"0.00005", 0}, {"0.00015", 2},
        {"1,000.57", 10005700}, {"1,234,567.891", 12345678910}, {" -12.5 ", -125000}, {"+3", 30000},
        {"922337203685477.5807", INT64_MAX}, {"1E3", 10000000}, {"&H10", 160000},
        // four hex digits are an Integer, five or more a Long
        {"&HFFFF", -10000}, {"&H0FFFF", 655350000}, {"&O177777", -10000},
    };
    for (const auto& c : cases) EXPECT_EQ(CCur(Variant(c.text)).raw(), c.raw) << c.text;
    // A double is rounded to four decimals as well: 291.66666... becomes 291.6667.
    EXPECT_EQ(CCur(Variant(875.0 / 3)).raw(), 2916667);
    EXPECT_EQ(CCur(Variant(5)).raw(), 50000);
    // CCur(Format(x, "#,###,##0.00")) reads back a grouped text
    EXPECT_EQ(CCur(Variant("1,000.57")), Currency::fromDouble(1000.57));
}

TEST_F(ConvertTest, CurrencyFromTextUnderOtherSeparators) {
    RegionalSettings s = RegionalSettings::dayFirst();
    // Comma and point swap their roles, so 1.000,57 now means one thousand and 57 hundredths.
    s.decimalSeparator = ',';
    s.thousandsSeparator = '.';
    coretest::FixedSettings fixed(s);
    EXPECT_EQ(CCur(Variant("1.000,57")).raw(), 10005700);
    EXPECT_EQ(CCur(Variant("0,5")).raw(), 5000);
    EXPECT_TRUE(IsNumeric(Variant("1.234,5")));
    // With the comma as decimal separator this text has two of them and is no number.
    EXPECT_FALSE(IsNumeric(Variant("1,2,3")));
    // Writing follows the settings too, for doubles and for currency alike.
    EXPECT_EQ(CStr(Variant(0.5)), "0,5");
    EXPECT_EQ(CStr(Variant(Currency::fromRaw(5000))), "0,5");
    EXPECT_DOUBLE_EQ(Val("1,5"), 1.0);   // Val always reads "."
}

TEST_F(ConvertTest, IsNumeric) {
    struct Case { Variant v; bool numeric; };
    // An empty variant counts as numeric but an empty text does not, and dates are refused in both
    // forms. A separator may not stand at either end, and a hex number must fit a Long, so nine
    // digits are too many. The blank in "&H 1F" is refused here, though Val skips it.
    const Case cases[] = {
        {Variant(""), false}, {Variant("   "), false}, {Variant(), true}, {Variant::null(), false},
        {Variant("12"), true}, {Variant(" 12 "), true}, {Variant("-1.5"), true}, {Variant("1,000.25"), true},
        {Variant("1e5"), true}, {Variant("12abc"), false}, {Variant("abc"), false}, {Variant("."), false},
        {Variant("1.2.3"), false}, {Variant(",5"), false}, {Variant("5,"), false}, {Variant("&HFF"), true},
        {Variant("&H123456789"), false}, {Variant("&O"), false}, {Variant("&HFG"), false}, {Variant("&"), false},
        {Variant("&H 1F"), false},
        {Variant("١٢٣"), true}, {Variant(true), true}, {Variant(3.5), true},
        {Variant(DateTime::fromParts(2024, 3, 7)), false}, {Variant("07/03/2024"), false},
    };
    // The label is built only when a check fails, so the passing Null row never reaches CStr,
    // which would throw on it.
    for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.v), c.numeric) << CStr(c.v).toStdString();
}

TEST_F(ConvertTest, Val) {
    struct Case { const char* text; double value; };
    // Val reads as far as the text makes a number and never refuses: 12abc gives 12 and abc gives
    // 0. Blanks and line feeds inside are skipped, so "1 2 3" gives 123, but a carriage return
    // ends the number. An exponent without digits is ignored, and four hex digits are signed, so
    // &HFFFF is -1 while &H10000 is 65536.
    const Case cases[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"  42", 42}, {"1 2 3", 123}, {"-3.5kg", -3.5},
        {"3.14.15", 3.14}, {"1e3", 1000}, {"2D2", 200}, {"1e", 1}, {"&HFF", 255}, {"&HFFFF", -1},
        {"&O17", 15}, {"1,000", 1}, {".5", 0.5}, {"archive12", 0}, {"12\n3", 123}, {"12\r3", 12},
        {"+7", 7}, {"-", 0}, {"&H 1F", 31}, {"&HG", 0}, {"&H1Fz", 31}, {"&H10000", 65536}, {"&O177777", -1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(ConvertTest, CStr) {
    struct Case { Variant v; const char* text; };
    // Doubles are written with at most 15 significant digits, which turns 0.1 + 0.2 into 0.3. From
    // 1E+15 up and below 0.0001 the exponent form takes over, with at least two exponent digits. A
    // date at midnight is written without its time.
    const Case cases[] = {
        {Variant(true), "True"}, {Variant(false), "False"}, {Variant(), ""}, {Variant(5), "5"},
        {Variant::integer(-3), "-3"}, {Variant(0.1 + 0.2), "0.3"}, {Variant(875.0 / 3), "291.666666666667"},
        {Variant(1e15), "1E+15"}, {Variant(123456789012345.0), "123456789012345"}, {Variant(0.00001), "1E-05"},
        {Variant(1.5e-7), "1.5E-07"}, {Variant(0.0001), "0.0001"}, {Variant(-2.5), "-2.5"},
        {Variant::single(0.1f), "0.1"}, {Variant(Currency::fromRaw(2916667)), "291.6667"},
        {Variant(Currency::fromInt(-5)), "-5"}, {Variant("text"), "text"},
        {Variant(DateTime::fromParts(2024, 3, 7)), "07/03/2024"},
        {Variant(DateTime::fromParts(2024, 3, 7, 13, 5, 9)), "07/03/2024 13:05:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.v), QString::fromUtf8(c.text));
}

TEST_F(ConvertTest, CBoolAndCDbl) {
    EXPECT_TRUE(CBool(Variant("true")));
    EXPECT_TRUE(CBool(Variant("TRUE")));
    EXPECT_FALSE(CBool(Variant("False")));
    EXPECT_TRUE(CBool(Variant("-1")));
    EXPECT_FALSE(CBool(Variant("0")));
    // The value is tested against zero without rounding first; rounded to a whole number, 0.5
    // would be 0 and so False.
    EXPECT_TRUE(CBool(Variant(0.5)));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_DOUBLE_EQ(CDbl(Variant("1,000.5")), 1000.5);
    EXPECT_DOUBLE_EQ(CDbl(Variant(Currency::fromRaw(5))), 0.0005);
    EXPECT_DOUBLE_EQ(CDbl(Variant(true)), -1);
    EXPECT_FLOAT_EQ(CSng(Variant("2.5")), 2.5f);
}

TEST_F(ConvertTest, Roundings) {
    struct Case { double d; int decimals; double even; double away; };
    // The two functions differ only on a half: 0.125 gives 0.12 or 0.13, while 0.135 gives 0.14
    // both ways. The binary value of 1.005 lies slightly under the half, yet it must count as the
    // half it is written as, giving 1.0 or 1.01.
    const Case cases[] = {
        {0.125, 2, 0.12, 0.13}, {0.135, 2, 0.14, 0.14}, {2.5, 0, 2, 3}, {3.5, 0, 4, 4},
        {-2.5, 0, -2, -3}, {-0.125, 2, -0.12, -0.13}, {1.005, 2, 1.0, 1.01}, {291.66665, 4, 291.6666, 291.6667},
        {1000.5678, 2, 1000.57, 1000.57},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.d, c.decimals), c.even) << c.d;
        EXPECT_DOUBLE_EQ(roundHalfAway(c.d, c.decimals), c.away) << c.d << " at " << c.decimals;
    }
    EXPECT_DOUBLE_EQ(Int(2.7), 2);
    // Int goes down to the next whole number and not towards zero, so -2.3 becomes -3.
    EXPECT_DOUBLE_EQ(Int(-2.3), -3);
    EXPECT_DOUBLE_EQ(Int(5), 5);
}

TEST_F(ConvertTest, TextFunctions) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim(" note\r\n"), "note\r\n");          // line breaks stay
    EXPECT_EQ(Trim("\tx\t"), "\tx\t");                  // only blanks go
    EXPECT_EQ(LTrim("  x "), "x ");
    EXPECT_EQ(RTrim("  x "), "  x");
    // Letters without case, such as the Arabic one here, pass through unchanged.
    EXPECT_EQ(UCase("abc ش"), "ABC ش");
}

TEST_F(ConvertTest, Colours) {
    // Red sits in the lowest byte and blue in the third, so pure red is 0xFF and pure blue
    // 0xFF0000. Parts above 255 are cut to 255, while a negative part raises an error.
    EXPECT_EQ(RGB(255, 0, 0), 0xFFu);
    EXPECT_EQ(RGB(192, 192, 192), 0xC0C0C0u);
    EXPECT_EQ(RGB(300, 255, 999), 0xFFFFFFu);
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000u);
    EXPECT_EQ(errorOf([] { RGB(-1, 0, 0); }), err::InvalidProcedureCall);
}

TEST(Errors, NumbersAndDescriptions) {
    // An error built from a number alone takes its description from that number; a text given with
    // it is used instead.
    Error e(err::Overflow);
    EXPECT_EQ(e.description(), "Overflow");
    EXPECT_EQ(QString::number(e.number()) + " -> " + e.description(), "6 -> Overflow");
    EXPECT_EQ(Error(err::TypeMismatch).description(), "Type mismatch");
    EXPECT_EQ(Error(err::DivisionByZero).description(), "Division by zero");
    EXPECT_EQ(Error(err::InvalidUseOfNull).description(), "Invalid use of Null");
    // Large negative numbers must be kept as they are, sign included.
    EXPECT_EQ(Error(-2147217887, "x").number(), -2147217887);
    EXPECT_STREQ(Error(1, "abc").what(), "abc");
}

}  // namespace
