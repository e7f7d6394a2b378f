/*
 * Converts between Gregorian days and tabular Hijri dates by way of the Julian day number, in
 * integers only. Both directions add up the same yearStart and monthOffset, and leap years are
 * read from the distance between two year starts, so a date taken through toHijri and fromHijri
 * comes back unchanged.
 */
#include "core/hijri.h"
#include "core/day_count.h"
#include <cmath>

namespace core {

namespace {
// The Kuwaiti algorithm: year y (1-based) begins floor(y * 10631/30 + 8.01/60) + 1 days
// after day 1948084 of the Julian day count; in exact integers below.
constexpr int64_t EpochBase = 1948084;

int64_t yearStart(int64_t y) { return EpochBase + floorDiv(y * 2126200 + 801, 6000) + 1; }
// The offsets run 0, 30, 59, 89: for m = 3, (59 * 2 + 1) / 2 = 59, which is one month of 30 days
// and one of 29.
int64_t monthOffset(int m) { return (59 * int64_t(m - 1) + 1) / 2; }   // ceil(29.5 * (m - 1))
int64_t jdnOf(int64_t y, int m, int d) { return yearStart(y) + monthOffset(m) + d - 1; }
}  // namespace

bool isHijriLeapYear(int year) { return yearStart(int64_t(year) + 1) - yearStart(year) == 355; }

int hijriMonthLength(int year, int month) {
    if (month < 1 || month > 12) return 0;
    if (month == 12) return isHijriLeapYear(year) ? 30 : 29;
    return month % 2 == 1 ? 30 : 29;
}

HijriDate toHijri(const QDate& g) {
    int64_t jdn = g.toJulianDay();
    // A first guess from the mean year of 10631/30 days; the two loops below then move it until
    // the day lies inside year y.
    int64_t y = floorDiv((jdn - yearStart(1)) * 30, 10631) + 1;
    while (yearStart(y) > jdn) --y;
    while (yearStart(y + 1) <= jdn) ++y;
    // Stops at 12, so the thirtieth day of a leap year's last month stays in that month.
    int m = 1;
    while (m < 12 && jdn >= jdnOf(y, m + 1, 1)) ++m;
    int d = int(jdn - jdnOf(y, m, 1) + 1);
    return HijriDate{int(y), m, d};
}

QDate fromHijri(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > hijriMonthLength(year, month))
        return QDate();
    return QDate::fromJulianDay(jdnOf(year, month, day));
}

QString hijriMonthName(int month, bool arabic) {
    static const char16_t* const ar[] = {u"محرم", u"صفر", u"ربيع الأول", u"ربيع الثاني", u"جمادى الأولى",
                                         u"جمادى الثانية", u"رجب", u"شعبان", u"رمضان", u"شوال",
                                         u"ذو القعدة", u"ذو الحجة"};
    static const char* const en[] = {"Muharram", "Safar", "Rabi' al-Awwal", "Rabi' al-Thani", "Jumada al-Ula",
                                     "Jumada al-Akhirah", "Rajab", "Sha'ban", "Ramadan", "Shawwal",
                                     "Dhu al-Qa'dah", "Dhu al-Hijjah"};
    if (month < 1 || month > 12) return QString();
    return arabic ? QString::fromUtf16(ar[month - 1]) : QString::fromLatin1(en[month - 1]);
}

}  // namespace core
