// A date and time to the whole second, as the program stores and compares them.
// Counted as seconds from 1899-12-30 00:00:00, the epoch of the date serials that
// date arithmetic and the general date format work in.
#pragma once
#include <QDate>
#include <QDateTime>
#include <cstdint>

namespace core {

class DateTime {
public:
    constexpr DateTime() = default;   // 1899-12-30 00:00:00, the zero date
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime fromQDateTime(const QDateTime& dt);   // local time, seconds truncated
    static DateTime fromQDate(const QDate& d);
    static constexpr DateTime fromSeconds(int64_t s) { DateTime d; d.secs_ = s; return d; }
    // Serial day number as a double (days from the epoch, time as fraction).
    static DateTime fromSerial(double serial);
    double toSerial() const;

    constexpr int64_t seconds() const { return secs_; }
    QDateTime toQDateTime() const;
    QDate date() const;
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int weekday() const;               // 1 Sunday .. 7 Saturday
    bool hasTime() const;              // false exactly at midnight
    DateTime dateOnly() const;         // the same day at midnight
    DateTime addDays(int64_t n) const;
    DateTime addSeconds(int64_t n) const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t secs_ = 0;
};

// DateDiff("d", a, b): the number of date changes from a to b, times ignored.
int64_t dateDiffDays(const DateTime& a, const DateTime& b);

}  // namespace core
