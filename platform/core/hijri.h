// The tabular Hijri calendar of the runtime (the "Kuwaiti algorithm" as Microsoft
// published it): months of 30 and 29 days in turn, the twelfth of 30 days in the 11
// leap years 2, 5, 7, 10, 13, 15, 18, 21, 24, 26 and 29 of each 30-year cycle;
// 1 Muharram 1 AH = 15 July 622 (Julian), 18 July 622 proleptic Gregorian (Julian day
// 1948439). It is arithmetic, so it may differ by a day from the Umm al-Qura calendar:
// 1 Ramadan 1445 is 10 March 2024 here.
#pragma once
#include <QDate>
#include <QString>

namespace core {

struct HijriDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const HijriDate&) const = default;
};

HijriDate toHijri(const QDate& gregorian);
// The Gregorian day of a Hijri date; an invalid QDate when the parts are out of range.
QDate fromHijri(int year, int month, int day);
int hijriMonthLength(int year, int month);
bool isHijriLeapYear(int year);
// Month names, 1..12: Arabic when arabic is true, else their usual English spelling.
QString hijriMonthName(int month, bool arabic);

}  // namespace core
