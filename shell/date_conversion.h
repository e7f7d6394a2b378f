// Conversion of a date text between the Gregorian and the tabular Hijri calendar, as the
// date converter shows it. Texts are read and written as day/month/year with ASCII digits
// in both languages, so a result typed back into the box converts again; the long form
// uses the system's long date pattern with the target calendar's month names.
#pragma once
#include "core/datetime.h"
#include <QString>
#include <optional>

namespace shell {

enum DateCalendar : short { GregorianCalendar = 0, HijriCalendar = 1 };

// The day a d/m/yyyy text names in the given calendar; none when the text is no such
// date there (29/2/1445 is a Hijri date, 31/1/1445 is not).
std::optional<core::DateTime> readCalendarDate(const QString& text, short calendar);
// The day written in the calendar: "Short Date" as d/m/yyyy, any other format name as
// the system's long date. Empty when the calendar cannot write the day.
QString writeCalendarDate(const core::DateTime& day, short calendar, const QString& format);

}  // namespace shell
