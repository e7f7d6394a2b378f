/*
 * Pins the text that Format produces for numbers, money, dates and plain texts, mostly through
 * tables of value, pattern and expected text. The type of the value and the pattern together
 * decide how a letter or sign is read, so the same pattern character appears with different
 * meanings. Separators, names and the default date form come from the regional settings that the
 * fixture installs. Some tests send the output back through CCur or CDate to show that no digit or
 * part is lost beyond the rounding asked for.
 */
#include "core/convert.h"
#include "core/format.h"
#include "core_fixture.h"

using namespace core;

namespace {

class FormatTest : public coretest::CoreTest {};

// Pattern and text are UTF-8 and are decoded with fromUtf8 in the loops, which lets Arabic letters
// and the right-to-left mark be compared.
struct Case { Variant v; const char* pattern; const char* text; };

TEST_F(FormatTest, MoneyPatternsRoundHalfAwayFromZero) {
    // Rounding goes by the decimal digits: the double nearest to 1.005 lies slightly below it, yet
    // the text must be 1.01. Currency::fromDouble sends ties to even, so the two rules must not be
    // exchanged: 2.5 under "0" gives 3, not 2. A carry can also add a group, as in 999.995 to
    // 1,000.00. True counts as -1, and a comma at the end of the digits divides by a thousand, so
    // 1234567 becomes 1234.567 and then 1,235.
    const Case cases[] = {
        {Variant(1000.5678), "#,###,##0.00", "1,000.57"},
        {Variant(Currency::fromRaw(10005678)), "#,###,##0.00", "1,000.57"},
        {Variant(0.125), "#,###,##0.00", "0.13"},
        {Variant(Currency::fromRaw(1250)), "#,###,##0.00", "0.13"},
        {Variant(0.135), "#,###,##0.00", "0.14"},
        {Variant(-0.125), "#,###,##0.00", "-0.13"},
        {Variant(-1234567.891), "#,###,##0.00", "-1,234,567.89"},
        {Variant(-0.001), "#,###,##0.00", "0.00"},       // a negative that rounds to zero: no sign
        {Variant(0), "#,###,##0.00", "0.00"},
        {Variant(0.5), "#,###,##0.00", "0.50"},
        {Variant(999.995), "#,###,##0.00", "1,000.00"},
        {Variant(1.005), "#,###,##0.00", "1.01"},
        {Variant(875.0 / 3), "#,###,##0.00", "291.67"},
        {Variant(123456789.5), "###,###,##0.00", "123,456,789.50"},
        {Variant(12345678901.0), "##,###,###,##0.00", "12,345,678,901.00"},
        {Variant(1234567890123.0), "##,###,##0.00", "1,234,567,890,123.00"},
        {Variant(Currency::fromRaw(INT64_MAX)), "#,###,##0.00", "922,337,203,685,477.58"},
        {Variant("1234.5"), "#,###,##0.00", "1,234.50"},         // a numeric text
        {Variant("1,234.565"), "#,###,##0.00", "1,234.57"},      // read exactly, no double
        {Variant("abc"), "#,###,##0.00", "abc"},                 // other texts unchanged
        {Variant(true), "#,###,##0.00", "-1.00"},
        {Variant(1234.5), "#,##0", "1,235"},
        {Variant(2.5), "0", "3"},
        {Variant(-2.5), "0", "-3"},
        {Variant(3), "0#", "03"},
        {Variant(12), "0#", "12"},
        {Variant(202403), "####/##", "2024/03"},
        {Variant(1234.5), "0.0#", "1234.5"},
        {Variant(0.5), "#.##", ".5"},
        {Variant(0.256), "0.0%", "25.6%"},
        {Variant(-5), "0.00;(0.00)", "(5.00)"},
        {Variant(0), "0.00;(0.00);\"zero\"", "zero"},
        {Variant(1234567), "#,##0,", "1,235"},
        {Variant(12345.678), "\"ر.س.\u200F\" #,##0", "ر.س.\u200F 12,346"},
        {Variant(5), "\\$0", "$5"},
        {Variant(-5), "\"$\"0", "-$5"},
        {Variant(1234.5), "Fixed", "1234.50"},
        {Variant(1234.5), "Standard", "1,234.50"},
        {Variant(0), "Yes/No", "No"},
        {Variant(2), "True/False", "True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern << " " << CStr(c.v).toStdString();
}

TEST_F(FormatTest, NumberFormatsKeepTheirLiteralCharacters) {
    const DateTime d = DateTime::fromParts(2024, 3, 5, 14, 7, 9);
    // The value decides here: 12.5 under "0.00 SR" keeps the S, while a date under "dd 0" turns dd
    // into the day and leaves the 0 as text. The minus sign goes before the whole pattern,
    // including a quoted prefix.
    const Case cases[] = {
        // Letters that are date letters elsewhere are literal beside digit placeholders.
        {Variant(12.5), "0.00 SR", "12.50 SR"},
        {Variant(Currency::fromRaw(125000)), "0.00 SR", "12.50 SR"},
        {Variant(-12.5), "0.00 SR", "-12.50 SR"},
        {Variant(1234.5), "#,##0 days", "1,235 days"},
        {Variant(7), "0 h m s", "7 h m s"},
        {Variant("12.5"), "0.00 SR", "12.50 SR"},
        {Variant(12.5), "0.00 \\S\\R", "12.50 SR"},
        {Variant(12.5), "0.00 \"SR\"", "12.50 SR"},
        {Variant(Currency::fromRaw(123456789)), "\"\u0631.\u0633.\u200F\" #,##0", "\u0631.\u0633.\u200F 12,346"},
        {Variant(-1234.5), "\"\u0631.\u0633.\u200F\" #,##0", "-\u0631.\u0633.\u200F 1,235"},
        // A date keeps reading them as date letters.
        {Variant(d), "yyyy/mm/dd hh:nn:ss", "2024/03/05 14:07:09"},
        {Variant(d), "dd 0", "05 0"},
        {Variant("abc"), "0.00 SR", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern << " " << CStr(c.v).toStdString();
}

TEST_F(FormatTest, MoneyReadsBackThroughCCur) {
    const double values[] = {0, 0.125, 1000.5678, -1234567.891, 999.995, 291.66666};
    for (double d : values) {
        QString text = Format(Variant(d), "#,###,##0.00");
        // The text has only two decimals, so the expected value is rounded the same way first. For
        // 1000.5678 both sides are raw 10005700; without that rounding the right side would be
        // 10005678.
        EXPECT_EQ(CCur(Variant(text)), Currency::fromDouble(roundHalfAway(d, 2))) << text.toStdString();
    }
}

TEST_F(FormatTest, SeparatorsComeFromTheRegionalSettingsDigitsStayAscii) {
    RegionalSettings s = RegionalSettings::dayFirst();
    // Both number separators are exchanged together, since a shared character would make the text
    // ambiguous. In a pattern the comma and the point are placeholders, and only the output uses
    // the characters set here.
    s.decimalSeparator = ',';
    s.thousandsSeparator = '.';
    s.dateSeparator = '-';
    s.nameLocale = "ar_SA";
    coretest::FixedSettings fixed(s);
    EXPECT_EQ(Format(Variant(1000.5678), "#,###,##0.00"), "1.000,57");
    // CCur must read the point as grouping and the comma as decimal sign, under the same settings
    // that wrote them.
    EXPECT_EQ(CCur(Variant(Format(Variant(1000.5678), "#,###,##0.00"))).raw(), 10005700);
    DateTime d = DateTime::fromParts(2024, 3, 7, 13, 5, 9);
    EXPECT_EQ(Format(Variant(d), "yyyy/mm/dd"), "2024-03-07");
    EXPECT_EQ(shortDate(d), "07-03-2024");
    // The range holds the Arabic-Indic digits. The Arabic locale may change the names in the long
    // date but not the digits.
    for (QChar c : Format(Variant(1234567.5), "#,##0.00") + longDate(d))
        EXPECT_FALSE(c.unicode() >= 0x0660 && c.unicode() <= 0x0669);
}

TEST_F(FormatTest, DatePatterns) {
    const DateTime midnight = DateTime::fromParts(2024, 3, 7);
    const DateTime early = DateTime::fromParts(2024, 3, 7, 0, 30, 15);
    const DateTime one = DateTime::fromParts(2024, 3, 7, 1, 0, 0);
    const DateTime afternoon = DateTime::fromParts(2024, 3, 7, 13, 5, 9);
    // SqlDateText of 2.107: "yyyy/mm/dd hh:mm:ss" when the hour is above 0, else "yyyy/mm/dd"
    auto sqlDateText = [](const DateTime& d) {
        // Only the hour is tested, so 00:30:15 is written without its time, as the second check
        // below expects.
        return Format(Variant(d), d.hour() > 0 ? "yyyy/mm/dd hh:mm:ss" : "yyyy/mm/dd");
    };
    EXPECT_EQ(sqlDateText(midnight), "2024/03/07");
    EXPECT_EQ(sqlDateText(early), "2024/03/07");
    EXPECT_EQ(sqlDateText(one), "2024/03/07 01:00:00");
    EXPECT_EQ(sqlDateText(afternoon), "2024/03/07 13:05:09");
    // The letters mm mean minutes next to an hour and the month elsewhere, so "hh:mm:ss
    // yyyy/mm/dd" uses both meanings in one pattern. With an AM/PM marker the hour runs from 1 to
    // 12, which turns 00:30 into 12:30. In "w ww q y" the weekday counts from Sunday as 1, so
    // Thursday is 5, and the day of the year is 31 + 29 + 7 = 67.
    const Case cases[] = {
        {Variant(midnight), "yyyy/mm/dd", "2024/03/07"},
        {Variant(early), "yyyy/mm/dd hh:mm:ss", "2024/03/07 00:30:15"},
        {Variant(afternoon), "hh:mm:ss yyyy/mm/dd", "13:05:09 2024/03/07"},
        {Variant(midnight), "hh:mm:ss yyyy/mm/dd", "00:00:00 2024/03/07"},
        {Variant(afternoon), "yyyy/MM/dd", "2024/03/07"},
        {Variant(afternoon), "d/m/yy", "7/3/24"},
        {Variant(afternoon), "dddd d mmmm yyyy", "Thursday 7 March 2024"},
        {Variant(afternoon), "ddd mmm", "Thu Mar"},
        {Variant(afternoon), "h:nn AM/PM", "1:05 PM"},
        {Variant(early), "hh:nn am/pm", "12:30 am"},
        {Variant(afternoon), "h:nn Am/Pm", "1:05 Pm"},
        {Variant(early), "h:nn Am/Pm", "12:30 Am"},
        {Variant(afternoon), "h:nn a/p", "1:05 p"},
        {Variant(afternoon), "h:nn A/P", "1:05 P"},
        {Variant(afternoon), "hh:nn:ss", "13:05:09"},
        {Variant(afternoon), "w ww q y", "5 10 1 67"},
        {Variant(afternoon), "\"on\" yyyy", "on 2024"},
        {Variant(afternoon), "c", "07/03/2024 13:05:09"},
        {Variant(afternoon), "ddddd", "07/03/2024"},
        {Variant("2024/03/07 13:05:09"), "yyyy/mm/dd", "2024/03/07"},   // a date text is read first
        {Variant("07/03/2024"), "yyyy/mm/dd", "2024/03/07"},
        {Variant("no date"), "yyyy/mm/dd", "no date"},
        {Variant(45358), "yyyy/mm/dd", "2024/03/07"},                   // a number is a serial
        {Variant(afternoon), "Short Date", "07/03/2024"},
        {Variant(afternoon), "Long Date", "Thursday, 7 March 2024"},
        {Variant(afternoon), "General Date", "07/03/2024 13:05:09"},
        {Variant(midnight), "General Date", "07/03/2024"},
        {Variant(afternoon), "Long Time", "13:05:09"},
        {Variant(afternoon), "Short Time", "13:05"},
        {Variant(afternoon), "", "07/03/2024 13:05:09"},
        {Variant("07/03/2024"), "Long Date", "Thursday, 7 March 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
}

TEST_F(FormatTest, WeekOfYearStartsOnSundayWithTheWeekOfFirstJanuary) {
    // 1 January 2023 is a Sunday, 2024 a Monday
    EXPECT_EQ(Format(Variant(DateTime::fromParts(2023, 1, 1)), "ww"), "1");
    // Week 1 ends on the first Saturday however short it is: seven days in 2023, six in 2024.
    EXPECT_EQ(Format(Variant(DateTime::fromParts(2023, 1, 7)), "ww"), "1");
    EXPECT_EQ(Format(Variant(DateTime::fromParts(2023, 1, 8)), "ww"), "2");
    EXPECT_EQ(Format(Variant(DateTime::fromParts(2024, 1, 6)), "ww"), "1");
    EXPECT_EQ(Format(Variant(DateTime::fromParts(2024, 1, 7)), "ww"), "2");
    // Week 2 of 2024 starts on day 7, and day 366 lies 51 full weeks after that, which gives 2 +
    // 51 = 53.
    EXPECT_EQ(Format(Variant(DateTime::fromParts(2024, 12, 31)), "ww"), "53");
}

TEST_F(FormatTest, GeneralFormAndEdges) {
    // Null and empty values give an empty text under number and date patterns alike.
    EXPECT_EQ(Format(Variant::null(), "0.00"), "");
    EXPECT_EQ(Format(Variant(), "yyyy/mm/dd"), "");
    EXPECT_EQ(Format(Variant(true)), "True");
    EXPECT_EQ(Format(Variant(0.5)), "0.5");
    EXPECT_EQ(Format(Variant(Currency::fromRaw(2916667))), "291.6667");
    EXPECT_EQ(Format(Variant("abc"), ">"), "ABC");
    EXPECT_EQ(Format(Variant("ABC"), "<"), "abc");
    EXPECT_EQ(generalDate(DateTime::fromParts(1899, 12, 30, 10, 0, 0)), "10:00:00");   // a time alone
    // The zero value has neither a date nor a time to show, so midnight is written out, and the
    // next check reads it back to the same value.
    EXPECT_EQ(generalDate(DateTime()), "00:00:00");
    EXPECT_EQ(CDate(Variant("00:00:00")), DateTime());
}

TEST_F(FormatTest, LongDateInArabicNames) {
    RegionalSettings s = RegionalSettings::dayFirst();
    s.nameLocale = "ar_SA";
    coretest::FixedSettings fixed(s);
    DateTime d = DateTime::fromParts(2024, 3, 7);
    QString text = longDate(d);
    EXPECT_TRUE(text.contains("2024")) << text.toStdString();
    // Reading must know the month and weekday names of the same locale that wrote them, so the
    // settings stay in place until the end of the test.
    EXPECT_EQ(CDate(Variant(text)), d) << text.toStdString();
}

}  // namespace
