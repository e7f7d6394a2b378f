/*
 * Checks the tabular Hijri calendar in two steps: first the bare conversion between dates, then
 * its effect on reading and writing texts. The conversion is compared day by day with an
 * independent calculation and turned back again. The later tests switch the current calendar,
 * which is shared state, so it must be set before the call it is meant for and put back
 * afterwards.
 */
#include "core/convert.h"
#include "core/format.h"
#include "core/hijri.h"
#include "core_fixture.h"
#include <cmath>

using namespace core;

namespace {

// The Kuwaiti algorithm as Microsoft published it, on Julian day numbers.
HijriDate kuwaiti(int64_t jd) {
    // Thirty years have 30 * 354 + 11 = 10631 days, which makes the average year 354.3667 days
    // long.
    const double iyear = 10631.0 / 30.0;
    const int64_t epochastro = 1948084;
    const double shift1 = 8.01 / 60.0;
    double z = double(jd - epochastro);
    double cyc = std::floor(z / 10631.0);
    z = z - 10631 * cyc;
    double j = std::floor((z - shift1) / iyear);
    double iy = 30 * cyc + j;
    // From here z is the day within the year, counted from 1. For day number 1948439, z starts at
    // 355, j is 1, and 355 - 354 leaves 1, so the result is 1/1/1.
    z = z - std::floor(j * iyear + shift1);
    double im = std::floor((z + 28.5001) / 29.5);
    // Only day 355, the extra day of a leap year, gives 13; it belongs to month 12 as its day 30.
    if (im == 13) im = 12;
    double id = z - std::floor(29.5001 * im - 29);
    return HijriDate{int(iy), int(im), int(id)};
}

TEST(Hijri, AgreesWithTheKuwaitiAlgorithmAndRoundTrips) {
    for (QDate g(1600, 1, 1); g <= QDate(2400, 12, 31); g = g.addDays(1)) {
        HijriDate h = toHijri(g);
        // ASSERT ends the test at the first wrong day instead of reporting a difference for up to
        // some 292,000 days.
        ASSERT_EQ(h, kuwaiti(g.toJulianDay())) << g.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(fromHijri(h.year, h.month, h.day), g);
    }
}

TEST(Hijri, KnownDaysAndMonthLengths) {
    EXPECT_EQ(toHijri(QDate::fromJulianDay(1948439)), (HijriDate{1, 1, 1}));
    EXPECT_EQ(toHijri(QDate(2024, 3, 10)), (HijriDate{1445, 9, 1}));   // 1 Ramadan 1445 (tabular)
    EXPECT_EQ(toHijri(QDate(2023, 7, 18)), (HijriDate{1445, 1, 1}));
    EXPECT_EQ(hijriMonthLength(1445, 1), 30);
    EXPECT_EQ(hijriMonthLength(1445, 2), 29);
    const int leapInCycle[] = {2, 5, 7, 10, 13, 15, 18, 21, 24, 26, 29};
    int leaps = 0;
    for (int y = 1; y <= 30; ++y) {
        // 1410 is 47 cycles of 30 years, so both years have the same place in the cycle.
        EXPECT_EQ(isHijriLeapYear(y), isHijriLeapYear(y + 1410)) << y;
        if (isHijriLeapYear(y)) ++leaps;
        EXPECT_EQ(hijriMonthLength(y, 12), isHijriLeapYear(y) ? 30 : 29);
    }
    // Eleven in total, together with the eleven listed years below, leaves no room for another
    // leap year.
    EXPECT_EQ(leaps, 11);
    for (int y : leapInCycle) EXPECT_TRUE(isHijriLeapYear(y)) << y;
    EXPECT_FALSE(fromHijri(1445, 2, 30).isValid());
    EXPECT_FALSE(fromHijri(1445, 13, 1).isValid());
    EXPECT_EQ(hijriMonthName(9, false), "Ramadan");
    EXPECT_EQ(hijriMonthName(9, true), "رمضان");
}

class HijriCalendar : public coretest::CoreTest {};

TEST_F(HijriCalendar, FormatAndCDateFollowTheCurrentCalendar) {
    DateTime d = DateTime::fromParts(2024, 3, 10, 13, 5, 9);
    setCurrentCalendar(Calendar::Hijri);
    EXPECT_EQ(shortDate(d), "01/09/1445");
    EXPECT_EQ(Format(Variant(d), "yyyy/mm/dd"), "1445/09/01");
    EXPECT_EQ(generalDate(d), "01/09/1445 13:05:09");
    EXPECT_EQ(longDate(d), "Sunday, 1 Ramadan 1445");
    EXPECT_EQ(CDate(Variant("01/09/1445")), d.dateOnly());
    EXPECT_EQ(CDate(Variant("01/09/45")), d.dateOnly());   // a two-digit year counts from 1400
    EXPECT_EQ(CDate(Variant(generalDate(d))), d);
    EXPECT_EQ(CDate(Variant(longDate(d))), d.dateOnly());
    EXPECT_FALSE(IsDate(Variant("30/02/1445")));   // Safar has 29 days
    EXPECT_EQ(d.year(), 2024);                      // the value itself stays Gregorian
    setCurrentCalendar(Calendar::Gregorian);
    EXPECT_EQ(shortDate(d), "10/03/2024");
}

TEST_F(HijriCalendar, ConvertDateStringRoundTrip) {
    // The date converter: read under the source calendar, write under the target one, restore.
    auto convert = [](const QString& text, Calendar from, Calendar to, const QString& named) {
        Calendar saved = currentCalendar();
        setCurrentCalendar(from);
        // The moment itself does not depend on a calendar, so switching between reading and
        // writing is what converts the text.
        DateTime d = CDate(Variant(text));
        setCurrentCalendar(to);
        // Format reads the short date back before writing it, so both calls must run under the
        // target calendar.
        QString out = Format(Variant(shortDate(d)), named);
        setCurrentCalendar(saved);
        return out;
    };
    QString todayText = CStr(Variant(today()));
    QString hijri = convert(todayText, Calendar::Gregorian, Calendar::Hijri, "Short Date");
    EXPECT_EQ(hijri, "27/08/1445");   // 7 March 2024
    EXPECT_EQ(convert(hijri, Calendar::Hijri, Calendar::Gregorian, "Short Date"), todayText);
    EXPECT_EQ(currentCalendar(), Calendar::Gregorian);
}

}  // namespace
