// Format(value, pattern) for the patterns the program uses: grouped money
// ("#,###,##0.00" and its siblings, half away from zero), "0#", the date and time
// patterns ("yyyy/mm/dd", "yyyy/mm/dd hh:mm:ss", "hh:mm:ss yyyy/mm/dd", "yyyy/MM/dd"),
// the named "General Date", "Short Date" and "Long Date", and "" (the general form).
// Digits are always ASCII; separators come from the regional settings.
#pragma once
#include "variant.h"
#include <QString>

namespace core {

QString Format(const Variant& value, const QString& pattern = QString());

// The general date of the regional settings: the short date alone at midnight, else
// the short date, a blank and the time. CStr(date) gives the same.
QString generalDate(const DateTime& d);
QString shortDate(const DateTime& d);
QString longDate(const DateTime& d);

}  // namespace core
