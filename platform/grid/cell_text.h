// The text in which a bound grid cell or a bound text box shows a stored value: Null as
// "", a Boolean as "True"/"False", a date as general-date text, numbers plainly. The
// formatting code of the forms parses exactly these texts, so they must not vary.
#pragma once
#include "core/variant.h"
#include <QString>

namespace grid {

QString cellText(const core::Variant& value);

}  // namespace grid
