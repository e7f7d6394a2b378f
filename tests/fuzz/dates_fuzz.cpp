// The date reader under both orders of day and month and both calendars: it refuses with
// the program's error or gives a date that the general format writes and reads back.
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "core/regional.h"
#include "fuzz_input.h"
#include <cstdlib>

namespace {

void readBack(const QString& text)
{
    try {
        if (!core::IsDate(core::Variant(text)))
            return;
        const core::DateTime d = core::CDate(core::Variant(text));
        const QString written = core::generalDate(d);
        if (core::CDate(core::Variant(written)) != d)
            std::abort();
    } catch (const core::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::text(data, size);
    for (const core::RegionalSettings& rs : {core::RegionalSettings::dayFirst(), core::RegionalSettings::monthFirst()}) {
        core::RegionalSettings::setCurrent(rs);
        for (core::Calendar c : {core::Calendar::Gregorian, core::Calendar::Hijri}) {
            core::setCurrentCalendar(c);
            readBack(text);
        }
    }
    core::setCurrentCalendar(core::Calendar::Gregorian);
    return 0;
}
