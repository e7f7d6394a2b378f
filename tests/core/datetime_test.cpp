/*
 * Checks the DateTime value itself: building it from parts, converting it to and from serials and
 * Qt types, and counting days. The serial counts days from 1899-12-30 with the time as a fraction,
 * and moments resolve to whole seconds. These tests depend on no regional setting or clock, so
 * plain TEST is enough.
 */
#include "core/datetime.h"
#include "core/error.h"
#include "core_fixture.h"

using core::DateTime;

namespace {

TEST(DateTime, PartsAndSerials) {
    struct Case { int y, mo, d, h, mi, s; double serial; int weekday; };
    // Weekdays run from 1 for Sunday to 7 for Saturday. In a negative serial the whole part and
    // the fraction are read separately: -1.25 is one day back, then 0.25 of a day forward, 06:00
    // on 29 December.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7},
        {1899, 12, 31, 0, 0, 0, 1.0, 1},
        {1900, 1, 1, 12, 0, 0, 2.5, 2},
        {1899, 12, 29, 6, 0, 0, -1.25, 6},   // before the epoch the fraction is still the time
        {2024, 3, 7, 0, 0, 0, 45358.0, 5},
        {2024, 3, 7, 13, 5, 9, 45358.0 + (13 * 3600 + 5 * 60 + 9) / 86400.0, 5},
    };
    for (const auto& c : cases) {
        DateTime d = DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(d.year(), c.y);
        EXPECT_EQ(d.month(), c.mo);
        EXPECT_EQ(d.day(), c.d);
        EXPECT_EQ(d.hour(), c.h);
        EXPECT_EQ(d.minute(), c.mi);
        EXPECT_EQ(d.second(), c.s);
        EXPECT_EQ(d.weekday(), c.weekday);
        // The tolerance is under 0.1 ms, so it absorbs the rounding of the division by 86400 but
        // not a wrong second.
        EXPECT_NEAR(d.toSerial(), c.serial, 1e-9);
        EXPECT_EQ(DateTime::fromSerial(c.serial), d);
    }
    EXPECT_EQ(DateTime(), DateTime::fromParts(1899, 12, 30));
}

TEST(DateTime, PartsCarryLikeDateSerial) {
    EXPECT_EQ(DateTime::fromParts(2024, 13, 1), DateTime::fromParts(2025, 1, 1));
    EXPECT_EQ(DateTime::fromParts(2024, 3, 0), DateTime::fromParts(2024, 2, 29));
    EXPECT_EQ(DateTime::fromParts(2024, 3, 7, 24, 0, 0), DateTime::fromParts(2024, 3, 8));
    EXPECT_THROW(DateTime::fromParts(10000, 1, 1), core::Error);
    EXPECT_THROW(DateTime::fromParts(99, 12, 31), core::Error);
}

TEST(DateTime, DayArithmeticAndDateDiff) {
    DateTime a = DateTime::fromParts(2024, 3, 7, 23, 59, 59);
    DateTime b = DateTime::fromParts(2024, 3, 8, 0, 0, 1);
    EXPECT_EQ(core::dateDiffDays(a, b), 1);       // one change of date, two seconds apart
    EXPECT_EQ(core::dateDiffDays(b, a), -1);
    EXPECT_EQ(core::dateDiffDays(a, a.dateOnly()), 0);
    EXPECT_EQ(core::dateDiffDays(DateTime::fromParts(2024, 2, 6), DateTime::fromParts(2024, 3, 7)), 30);
    // Rounding the serial -1.75 down would put the first moment on day -2 and count 2.
    EXPECT_EQ(core::dateDiffDays(DateTime::fromParts(1899, 12, 29, 18), DateTime::fromParts(1899, 12, 30, 1)), 1);
    EXPECT_EQ(a.addDays(1).dateOnly(), b.dateOnly());
    // 29 February 2024 lies between, so 366 days lead back to the same date.
    EXPECT_EQ(a.addDays(-366), DateTime::fromParts(2023, 3, 7, 23, 59, 59));
    EXPECT_FALSE(a.dateOnly().hasTime());
    EXPECT_TRUE(a.hasTime());
    EXPECT_EQ(a.addSeconds(2), b);
}

TEST(DateTime, QtRoundTrip) {
    QDateTime q(QDate(2024, 3, 7), QTime(13, 5, 9, 750));
    DateTime d = DateTime::fromQDateTime(q);
    EXPECT_EQ(d, DateTime::fromParts(2024, 3, 7, 13, 5, 9));   // milliseconds dropped
    EXPECT_EQ(d.toQDateTime(), QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)));
    EXPECT_EQ(DateTime::fromQDate(QDate(2024, 3, 7)).date(), QDate(2024, 3, 7));
    EXPECT_THROW(DateTime::fromQDate(QDate()), core::Error);
}

}  // namespace
