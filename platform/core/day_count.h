// The one count of days the program keeps dates in: whole days from the zero date,
// 1899-12-30, in the proleptic Gregorian calendar. DateTime, the stored date texts and
// the Hijri calendar all convert through it, so a date means the same day everywhere.
#pragma once
#include <cstdint>

namespace core {

constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t ZeroDateJulianDay = 2415019;   // the Julian day number of 1899-12-30

// Division rounding towards minus infinity: day -1 at 23:00 is still day -1.
constexpr int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
constexpr int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

namespace detail {
// Days from 0000-03-01, where the civil algorithms below count from, to the zero date.
constexpr int64_t DaysToZeroDate = 693899;
}

// Days from the zero date of a civil date. Month and day are taken as they are
// (1..12, 1..31); callers check ranges.
constexpr int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - detail::DaysToZeroDate;
}

// The civil date of a day counted from the zero date.
struct CivilDate { int year, month, day; };
constexpr CivilDate civilFromDays(int64_t days) {
    const int64_t z = days + detail::DaysToZeroDate;
    const int64_t era = floorDiv(z, 146097);
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yy + (m <= 2)), m, d};
}

static_assert(daysFromCivil(1899, 12, 30) == 0);
static_assert(daysFromCivil(1970, 1, 1) == 25569);
static_assert(civilFromDays(-1).day == 29 && civilFromDays(0).year == 1899);

}  // namespace core
