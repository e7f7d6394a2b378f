#include "core/datetime.h"
#include "core/day_count.h"
#include "core/error.h"
#include <QTimeZone>
#include <cmath>

namespace core {

namespace {

int64_t dayNumber(int64_t secs) { return floorDiv(secs, SecondsPerDay); }
int64_t secsOfDay(int64_t secs) { return floorMod(secs, SecondsPerDay); }

[[noreturn]] void badDate() { throw Error(err::InvalidProcedureCall); }
}  // namespace

// Like DateSerial and TimeSerial together: a month, day, hour, minute or second out
// of its range carries into the next larger unit (month 13 is January of the next
// year, day 0 the last day of the month before). Years outside 100..9999 after the
// carry raise error 5.
DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
    int64_t m0 = int64_t(month) - 1;
    int64_t y = int64_t(year) + floorDiv(m0, 12);
    int m = int(floorMod(m0, 12)) + 1;
    if (y < 100 || y > 9999) badDate();
    int64_t days = daysFromCivil(y, unsigned(m), 1) + (int64_t(day) - 1);
    int64_t secs = days * SecondsPerDay + int64_t(hour) * 3600 + int64_t(minute) * 60 + int64_t(second);
    DateTime r = fromSeconds(secs);
    int ry = r.year();
    if (ry < 100 || ry > 9999) badDate();
    return r;
}

DateTime DateTime::fromQDateTime(const QDateTime& dt) {
    if (!dt.isValid()) throw Error(err::TypeMismatch);
    QDateTime local = dt.toLocalTime();
    QDate d = local.date();
    QTime t = local.time();
    int64_t days = d.toJulianDay() - ZeroDateJulianDay;
    return fromSeconds(days * SecondsPerDay + t.hour() * 3600 + t.minute() * 60 + t.second());
}

DateTime DateTime::fromQDate(const QDate& d) {
    if (!d.isValid()) throw Error(err::TypeMismatch);
    return fromSeconds((d.toJulianDay() - ZeroDateJulianDay) * SecondsPerDay);
}

// Serials as the runtime keeps them: the whole part counts days from the epoch, the
// fraction is the time of day, and for days before the epoch the fraction is still a
// positive time (-1.25 is 1899-12-29 06:00). Rounded to the nearest second.
DateTime DateTime::fromSerial(double serial) {
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6) throw Error(err::Overflow);
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    int64_t secs = std::llround(frac * double(SecondsPerDay));
    int64_t days = int64_t(whole);
    if (secs >= SecondsPerDay) { secs -= SecondsPerDay; days += (serial < 0 ? -1 : 1); }
    return fromSeconds(days * SecondsPerDay + secs);
}

double DateTime::toSerial() const {
    int64_t days = dayNumber(secs_);
    double frac = double(secsOfDay(secs_)) / double(SecondsPerDay);
    return days < 0 ? double(days) - frac : double(days) + frac;
}

QDateTime DateTime::toQDateTime() const {
    int64_t s = secsOfDay(secs_);
    return QDateTime(date(), QTime(int(s / 3600), int(s / 60 % 60), int(s % 60)));
}

QDate DateTime::date() const { return QDate::fromJulianDay(ZeroDateJulianDay + dayNumber(secs_)); }
int DateTime::year() const { return date().year(); }
int DateTime::month() const { return date().month(); }
int DateTime::day() const { return date().day(); }
int DateTime::hour() const { return int(secsOfDay(secs_) / 3600); }
int DateTime::minute() const { return int(secsOfDay(secs_) / 60 % 60); }
int DateTime::second() const { return int(secsOfDay(secs_) % 60); }
int DateTime::weekday() const { return date().dayOfWeek() % 7 + 1; }
bool DateTime::hasTime() const { return secsOfDay(secs_) != 0; }
DateTime DateTime::dateOnly() const { return fromSeconds(dayNumber(secs_) * SecondsPerDay); }
DateTime DateTime::addDays(int64_t n) const { return fromSeconds(secs_ + n * SecondsPerDay); }
DateTime DateTime::addSeconds(int64_t n) const { return fromSeconds(secs_ + n); }

int64_t dateDiffDays(const DateTime& a, const DateTime& b) {
    return dayNumber(b.seconds()) - dayNumber(a.seconds());
}

}  // namespace core
