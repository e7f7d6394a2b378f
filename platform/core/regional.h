// The one process-wide set of regional settings. Every text-to-date, date-to-text and
// number conversion reads it, so what the program writes it reads back unchanged.
// Taken from the system locale at start; tests fix their own.
#pragma once
#include <QString>

namespace core {

struct RegionalSettings {
    enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };
    DateOrder shortDateOrder = DateOrder::DayMonthYear;
    QString shortDatePattern = "dd/MM/yyyy";     // in the system's own pattern letters
    QString longDatePattern = "dddd, d MMMM yyyy";
    QString timePattern = "HH:mm:ss";            // 24-hour: no AM/PM texts to parse
    QChar dateSeparator = '/';
    QChar timeSeparator = ':';
    QChar decimalSeparator = '.';
    QChar thousandsSeparator = ',';
    // The locale whose day and month names the long date shows and reads ("en_US",
    // "ar_SA", ...). Added by core; the names of Hijri months are core's own.
    QString nameLocale = QStringLiteral("en_US");

    static const RegionalSettings& current();
    static void setCurrent(const RegionalSettings& s);
    // The set read from the system locale, with the day-first default wherever the
    // locale gives no usable pattern.
    static RegionalSettings fromSystem();
    static RegionalSettings dayFirst();          // dd/MM/yyyy HH:mm:ss, "." and ","
    static RegionalSettings monthFirst();        // MM/dd/yyyy HH:mm:ss, "." and ","
};

// The calendar that date conversions use: Gregorian, or the tabular Hijri calendar.
enum class Calendar { Gregorian, Hijri };
Calendar currentCalendar();
void setCurrentCalendar(Calendar c);

}  // namespace core
