// The search boxes' reading of a typed number; see typed_number.h.
#include "browser/typed_number.h"
#include "core/convert.h"
#include "core/error.h"

namespace browser {

std::optional<double> TypedNumber(const QString& text)
{
    const core::Variant v(text);
    if (!core::IsNumeric(v))
        return std::nullopt;
    try {
        return core::CDbl(v);
    } catch (const core::Error&) {
        return std::nullopt;
    }
}

}  // namespace browser
