// Raw cell texts.
#include "grid/cell_text.h"
#include "core/convert.h"

namespace grid {

QString cellText(const core::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    return core::CStr(value);
}

}  // namespace grid
