// The program-wide calendar of the value model is switched only inside the long form's
// rendering and restored by a guard, so no other date of the program is ever read or
// written under the Hijri calendar.
#include "shell/date_conversion.h"
#include "core/format.h"
#include "core/hijri.h"
#include "core/regional.h"
#include <QRegularExpression>

namespace shell {

namespace {

class CalendarScope {
public:
    explicit CalendarScope(core::Calendar c) : saved_(core::currentCalendar()) { core::setCurrentCalendar(c); }
    ~CalendarScope() { core::setCurrentCalendar(saved_); }
    CalendarScope(const CalendarScope&) = delete;
    CalendarScope& operator=(const CalendarScope&) = delete;

private:
    core::Calendar saved_;
};

}  // namespace

std::optional<core::DateTime> readCalendarDate(const QString& text, short calendar)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{1,4})\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    if (year < 1)
        return std::nullopt;
    const QDate g = calendar == HijriCalendar ? core::fromHijri(year, month, day) : QDate(year, month, day);
    if (!g.isValid())
        return std::nullopt;
    return core::DateTime::fromParts(g.year(), g.month(), g.day());
}

QString writeCalendarDate(const core::DateTime& day, short calendar, const QString& format)
{
    const QDate g = day.date();
    int y = g.year(), m = g.month(), d = g.day();
    if (calendar == HijriCalendar) {
        const core::HijriDate h = core::toHijri(g);
        y = h.year;
        m = h.month;
        d = h.day;
    }
    if (y < 1 || y > 9999)
        return QString();
    if (format == QLatin1String("Short Date"))
        return QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y);
    CalendarScope scope(calendar == HijriCalendar ? core::Calendar::Hijri : core::Calendar::Gregorian);
    return core::longDate(day);
}

}  // namespace shell
