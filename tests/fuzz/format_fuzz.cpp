// Format with any pattern: the first line of the input is the pattern, the rest the
// value, given as text, as a number, as currency and as a date. Format may refuse with
// the program's error; it must never crash.
#include "core/convert.h"
#include "core/currency.h"
#include "core/error.h"
#include "core/format.h"
#include "fuzz_input.h"

namespace {

void tryFormat(const core::Variant& v, const QString& pattern)
{
    try {
        (void)core::Format(v, pattern);
    } catch (const core::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [pattern, valueText] = fuzz::twoParts(data, size);
    const core::Variant text(valueText);
    tryFormat(text, pattern);
    try {
        if (core::IsNumeric(text)) {
            tryFormat(core::Variant(core::CDbl(text)), pattern);
            tryFormat(core::Variant(core::CCur(text)), pattern);
        }
        if (core::IsDate(text))
            tryFormat(core::Variant(core::CDate(text)), pattern);
    } catch (const core::Error&) {
    }
    return 0;
}
