// SqlDateText: a date as the table browser writes it into date cells, year first so that
// it reads the same whatever the regional settings.
#pragma once
#include "core/datetime.h"
#include <QString>

namespace engine {

// "yyyy/mm/dd hh:mm:ss" when the hour is above 0, else "yyyy/mm/dd": a time within the
// first hour of the day is not shown, minutes and seconds notwithstanding.
QString SqlDateText(const core::DateTime& d);

}  // namespace engine
