// The one reading of a typed amount: which texts are amounts, what value they carry, and
// the two-decimal figure of the transaction row.
#include "entry/amount.h"
#include "core/regional.h"
#include <gtest/gtest.h>

using core::Currency;
using entry::ParseAmount;

namespace {

struct AmountCase {
    const char* text;
    // An empty optional keeps a refusal apart from an accepted zero: "0.00005" is read and gives
    // raw 0, while "" gives no value.
    std::optional<int64_t> raw;   // ten-thousandths, or no value when refused
};

// Each case read by `read`: the value it carries, or no value where it is refused.
template <size_t N>
void expectReadings(std::optional<Currency> (*read)(const QString&), const AmountCase (&cases)[N])
{
    for (const auto& c : cases) {
        const auto got = read(QString::fromUtf8(c.text));
        if (c.raw) {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(got->raw(), *c.raw) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
    }
}

class AmountReading : public ::testing::Test {
protected:
    // The regional settings are shared by the whole process and one test below changes them, so
    // each test of this fixture starts again from the comma as thousands separator.
    void SetUp() override { core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst()); }
};

TEST_F(AmountReading, AcceptsPlainGroupedAndExponentNumbersOnly)
{
    const AmountCase cases[] = {
        {"8000", 80000000},
        {"1234.56", 12345600},
        {"8,000", 80000000},
        {"1,234,567.5", 12345675000},
        {" 100 ", 1000000},
        {"-250.5", -2505000},
        {"+7", 70000},
        {".5", 5000},
        {"8.", 80000},
        {"1000.5678", 10005678},
        {"0.00005", 0},          // half to even at the fourth decimal
        {"0.00015", 2},
        {"0.000051", 1},
        {"100000000000", 1000000000000000},
        {"-100,000,000,000.0000", -1000000000000000},
        {"100000000000.00005", 1000000000000000},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,000,00", std::nullopt},
        {"10,00", std::nullopt},
        {",100", std::nullopt},
        {"1.000,50", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        // An exponent moves the point over the digits as typed.
        {"1e5", 1000000000},
        {"2.5E-2", 250},
        {"-1,000e3", -10000000000},
        {"1.5e-4", 2},           // 0.00015, half to even
        {"5e-5", 0},
        {"1e11", 1000000000000000},
        {"0e99999", 0},
        {"7e-99999", 0},
        {"123456789012345678901234567890123456789012345678901234567890e-99999", 0},
        {"12345678901234567890123456789012345678901234567890e-40", 12345678901235},
        {"1e12", std::nullopt},
        {"1e99999", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"1e+", std::nullopt},
        {"1e1.5", std::nullopt},
        {"1e5x", std::nullopt},
        {"٨٠٠٠", std::nullopt},   // Arabic-Indic digits are not read as a number
        {"100000000000.0001", std::nullopt},
        {"100000000000.00015", std::nullopt},
        {"922337203685477.5807", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    expectReadings(ParseAmount, cases);
}

TEST_F(AmountReading, ThousandsSeparatorFollowsRegionalSettings)
{
    auto settings = core::RegionalSettings::dayFirst();
    settings.thousandsSeparator = QChar(0x066C);   // Arabic thousands separator
    core::RegionalSettings::setCurrent(settings);
    // The escape takes exactly four hex digits, so the three zeros after it are digits of the
    // amount: 8000, raw 80000000.
    EXPECT_EQ(ParseAmount(QString::fromUtf8("8\u066C000"))->raw(), 80000000);
    EXPECT_FALSE(ParseAmount("8,000").has_value());

    // Where the point itself groups thousands, no grouping is read: the point stays decimal.
    settings.thousandsSeparator = '.';
    // The local copy has no effect until it is set as current again. "8.000" must then give 8, raw
    // 80000, not eight thousand.
    core::RegionalSettings::setCurrent(settings);
    EXPECT_EQ(ParseAmount("8.000")->raw(), 80000);
}

TEST_F(AmountReading, CentsComeFromTheDigitsAsTyped)
{
    // The four-decimal value of "1000.00495" is 1000.0050, a half at the cents; the typed
    // text itself lies below the half and gives 1000.00.
    const AmountCase cases[] = {
        {"1000.00495", 10000000},
        {"-1000.00495", -10000000},
        {"1000.005", 10000100},
        {"-1000.005", -10000100},
        {"1000.5678", 10005700},
        {"1234.567", 12345700},
        {"8,000", 80000000},
        {"99999999999.995", 1000000000000000},
        {"0.004999999", 0},
        {"1.23456e2", 1234600},
        {"4.95e-3", 0},
        {"12abc", std::nullopt},
        {"100000000000.0001", std::nullopt},
    };
    expectReadings(entry::AmountInCents, cases);
}

TEST_F(AmountReading, DivisionStartsFromTheNumberTheTextBeginsWith)
{
    const std::pair<const char*, int64_t> cases[] = {
        {"12abc", 120000},
        {"-12abc", -120000},
        {"12.5kg", 125000},
        {" 1 2 3x", 1230000},     // blanks anywhere are passed over
        {"1,00", 10000},          // no grouping in threes: the reading stops at the comma
        {"8,000", 80000000},      // an amount as a whole is taken whole
        {"1.2.3", 12000},
        {"1e3x", 10000000},
        {"1ex", 10000},
        {"1e+x", 10000},
        {".5x", 5000},
        {"abc", 0},
        {"", 0},
        {".x", 0},
        {"-x", 0},
        {"1e15x", 0},             // beyond what is kept: nothing to divide
        {"99999999999999999999x", 0},
    };
    for (const auto& [text, raw] : cases)
        EXPECT_EQ(entry::LeadingAmount(QString::fromUtf8(text)).currency().raw(), raw) << text;
}

TEST_F(AmountReading, TellsATooLargeAmountFromOneThatIsNoNumber)
{
    using entry::AmountRefusal;
    const std::pair<const char*, AmountRefusal> cases[] = {
        {"100000000000", AmountRefusal::None},
        {"100000000000.0001", AmountRefusal::TooLarge},
        {"-922337203685477.5807", AmountRefusal::TooLarge},
        {"99999999999999999999999", AmountRefusal::TooLarge},
        {"12abc", AmountRefusal::NotNumeric},
        {"", AmountRefusal::NotNumeric},
        {"1e15", AmountRefusal::TooLarge},
        {"-1.5E12", AmountRefusal::TooLarge},
        {"1e400", AmountRefusal::TooLarge},
        {"1e", AmountRefusal::NotNumeric},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(entry::WhyNoAmount(text), why);
    }
}

}  // namespace
