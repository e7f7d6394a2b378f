/*
 * Checks that date texts are read as the right moment and that whatever the formatting functions
 * write can be read back. Texts go through IsDate and CDate, and the writers CStr, shortDate,
 * longDate and Format feed their output into the same reader. Both directions depend on the
 * current regional settings and some on the clock, which are shared state. The fixture sets them
 * before each test, and a FixedSettings object swaps the settings for the rest of its scope.
 */
#include "core/convert.h"
#include "core/format.h"
#include "core_fixture.h"

using namespace core;

namespace {

class DatesText : public coretest::CoreTest {};

// The expected parts of the moment; a text without a time expects midnight, so its last three
// fields are 0.
struct ReadCase { const char* text; int y, m, d, h, mi, s; };

TEST_F(DatesText, ReadsEveryTextTheProgramWritesDayFirst) {
    // Covers three kinds of filling in: a missing year comes from the fixture's clock, a missing
    // day becomes 1, and a time alone falls on 30 December 1899, the day with serial 0.
    const ReadCase cases[] = {
        {"07/03/2024", 2024, 3, 7, 0, 0, 0},              // short date
        {"7/3/2024", 2024, 3, 7, 0, 0, 0},
        {"07/03/2024 13:05:09", 2024, 3, 7, 13, 5, 9},    // general date
        {"2024/03/07", 2024, 3, 7, 0, 0, 0},
        {"2024/03/07 13:05:09", 2024, 3, 7, 13, 5, 9},
        {"13:05:09 2024/03/07", 2024, 3, 7, 13, 5, 9},
        {"00:30:15 2024/03/07", 2024, 3, 7, 0, 30, 15},
        {"01/01/2024", 2024, 1, 1, 0, 0, 0},              // the picker presets, day first
        {"31/12/2024", 2024, 12, 31, 0, 0, 0},
        {"12/31/2024", 2024, 12, 31, 0, 0, 0},            // swapped when only that reads
        {"2024-03-07", 2024, 3, 7, 0, 0, 0},
        {"2024-03-07T13:05:09", 2024, 3, 7, 13, 5, 9},
        {"7.3.2024", 2024, 3, 7, 0, 0, 0},
        {"07/03/24", 2024, 3, 7, 0, 0, 0},
        {"07/03/29", 2029, 3, 7, 0, 0, 0},              // two-digit years switch century at 30
        {"07/03/30", 1930, 3, 7, 0, 0, 0},
        {"07/03/95", 1995, 3, 7, 0, 0, 0},
        {"7/3", 2024, 3, 7, 0, 0, 0},                     // current year
        {"3/2024", 2024, 3, 1, 0, 0, 0},
        {"07/03/2024 1:05 PM", 2024, 3, 7, 13, 5, 0},
        {"07/03/2024 12:00:00 AM", 2024, 3, 7, 0, 0, 0},
        {"  07/03/2024  ", 2024, 3, 7, 0, 0, 0},
        {"Thursday, 7 March 2024", 2024, 3, 7, 0, 0, 0},  // long date
        {"7 Mar 2024", 2024, 3, 7, 0, 0, 0},
        {"March 7, 2024", 2024, 3, 7, 0, 0, 0},
        {"٠٧/٠٣/٢٠٢٤", 2024, 3, 7, 0, 0, 0},             // Arabic-Indic digits
        {"13:05:09", 1899, 12, 30, 13, 5, 9},             // a time alone
        {"29/02/2024", 2024, 2, 29, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Variant v(QString::fromUtf8(c.text));
        // IsDate is asserted first, so a text that cannot be read ends the test with its name
        // instead of reaching CDate.
        ASSERT_TRUE(IsDate(v)) << c.text;
        EXPECT_EQ(CDate(v), DateTime::fromParts(c.y, c.m, c.d, c.h, c.mi, c.s)) << c.text;
    }
}

TEST_F(DatesText, RefusesWhatIsNoDate) {
    // Near misses matter most here: 2023 has no 29 February, 13:05:09 contradicts PM, and one
    // trailing letter spoils an otherwise good text. Plain numbers such as 12 and 1.5 must not
    // pass as dates either.
    const char* bad[] = {"", "  ", "abc", "12abc", "32/01/2024", "29/02/2023", "13/13/2024", "31/02/2024", "07/03/2024 25:00:00",
                         "07/03/2024 12:60", "1/2/3/4", "12", "1.5", "07/03/2024 13:05:09 PM", "2024/03/07 13:05:09x"};
    for (const char* t : bad) EXPECT_FALSE(IsDate(Variant(t))) << t;
    EXPECT_FALSE(IsDate(Variant()));
    EXPECT_FALSE(IsDate(Variant::null()));
    // 45358 is the serial of 7 March 2024, yet a number does not count as a date here, although
    // Format accepts it under a date pattern.
    EXPECT_FALSE(IsDate(Variant(45358)));
    EXPECT_TRUE(IsDate(Variant(DateTime())));
}

TEST_F(DatesText, MonthFirstReadsShortDatesMonthFirst) {
    coretest::FixedSettings fixed(RegionalSettings::monthFirst());
    EXPECT_EQ(CDate(Variant("03/07/2024")), DateTime::fromParts(2024, 3, 7));
    EXPECT_EQ(CDate(Variant("2024/03/07")), DateTime::fromParts(2024, 3, 7));   // year first stays year first
    // the day-first presets of the date dialog: day and month swap when only that reads
    EXPECT_EQ(CDate(Variant("31/12/2024")), DateTime::fromParts(2024, 12, 31));
    EXPECT_EQ(CDate(Variant("01/01/2024")), DateTime::fromParts(2024, 1, 1));
    // Swapping does not help: neither 31 nor 13 can be a month.
    EXPECT_FALSE(IsDate(Variant("31/13/2024")));
    EXPECT_EQ(shortDate(DateTime::fromParts(2024, 3, 7)), "03/07/2024");
}

TEST_F(DatesText, GeneralDateRoundTripsUnderDayFirstAndMonthFirst) {
    // 1 December and 12 January are also valid with day and month exchanged, so a wrong order
    // gives another date instead of an error. Midnight is included because the general date then
    // leaves out the time.
    const DateTime moments[] = {
        DateTime::fromParts(2024, 3, 7), DateTime::fromParts(2024, 3, 7, 0, 30, 15),
        DateTime::fromParts(2024, 3, 7, 13, 5, 9), DateTime::fromParts(2024, 12, 1, 23, 59, 59),
        DateTime::fromParts(2024, 1, 12, 12, 0, 0), DateTime::fromParts(1999, 11, 30, 6, 7, 8),
        DateTime::fromParts(100, 1, 1), DateTime::fromParts(9999, 12, 31, 23, 59, 59),
    };
    RegionalSettings dotted = RegionalSettings::dayFirst();
    dotted.shortDatePattern = "d.M.yyyy";
    dotted.dateSeparator = '.';
    RegionalSettings iso = RegionalSettings::dayFirst();
    // Order, pattern and separator are separate fields and have to be changed together, or writing
    // and reading would disagree.
    iso.shortDateOrder = RegionalSettings::DateOrder::YearMonthDay;
    iso.shortDatePattern = "yyyy-MM-dd";
    iso.dateSeparator = '-';
    const RegionalSettings sets[] = {RegionalSettings::dayFirst(), RegionalSettings::monthFirst(), dotted, iso};
    for (const auto& s : sets) {
        coretest::FixedSettings fixed(s);
        for (const DateTime& d : moments) {
            QString text = CStr(Variant(d));
            EXPECT_EQ(text, generalDate(d));
            EXPECT_EQ(CDate(Variant(text)), d) << text.toStdString() << " under " << s.shortDatePattern.toStdString();
            // Short and long dates carry no time, so the result can only equal the date part of
            // the moment.
            EXPECT_EQ(CDate(Variant(shortDate(d))), d.dateOnly()) << shortDate(d).toStdString();
            EXPECT_EQ(CDate(Variant(longDate(d))), d.dateOnly()) << longDate(d).toStdString();
            // The slash in a pattern is written as the current date separator, so the dotted
            // settings produce 2024.03.07 here. The reader has to recognise the leading year with
            // each separator.
            EXPECT_EQ(CDate(Variant(Format(Variant(d), "hh:mm:ss yyyy/mm/dd"))), d);
            EXPECT_EQ(CDate(Variant(Format(Variant(d), "yyyy/mm/dd hh:mm:ss"))), d);
        }
    }
}

TEST_F(DatesText, AWrittenTextIsTheSameMomentUnderTheOtherSetting) {
    // What one setting wrote in the year-first patterns, the other reads as the same moment.
    DateTime d = DateTime::fromParts(2024, 3, 7, 13, 5, 9);
    // Written under the day-first settings of the fixture, before the month-first ones take over
    // on the next line.
    QString written = Format(Variant(d), "yyyy/mm/dd hh:mm:ss");
    coretest::FixedSettings fixed(RegionalSettings::monthFirst());
    EXPECT_EQ(CDate(Variant(written)), d);
}

TEST_F(DatesText, NowThroughTheGeneralDateIsWholeSeconds) {
    // Removes the fixed clock. The general date shows whole seconds only, so the comparison below
    // holds only if now() carries no fraction of a second.
    setClock({});
    DateTime n = now();
    EXPECT_EQ(CDate(Variant(CStr(Variant(n)))), n);
    EXPECT_EQ(today(), n.dateOnly());
    setClock([] { return DateTime::fromParts(2024, 3, 7, 13, 5, 9); });
    EXPECT_EQ(now(), DateTime::fromParts(2024, 3, 7, 13, 5, 9));
    EXPECT_EQ(today(), DateTime::fromParts(2024, 3, 7));
}

}  // namespace
