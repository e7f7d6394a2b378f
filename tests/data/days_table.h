// The table of the dialect tests: twelve rows around January 2025 (day 45658 is
// 2025-01-01 00:00), with times at the edges of days and months, a Long column daynum
// holding 45658 and a Boolean paid, true on the even ids. The same rows can be held with
// their dates as day numbers, to compare the dialect's answers with plain arithmetic.
#pragma once
#include "data/data.h"
#include "core/datetime.h"
#include <vector>

namespace fixture {

// The rows' dates, id 1 first.
const std::vector<core::DateTime>& dayDates();

// The table, with ddate a Date column or a number holding the day number.
db::Table daysTable(const QString& name, bool asDayNumbers);

// Writes the rows into the table made from daysTable; createDays makes it on cn first.
void fillDays(db::Connection& cn, const QString& table, bool asDayNumbers);
void createDays(db::Connection& cn, const QString& table, bool asDayNumbers);

}  // namespace fixture
