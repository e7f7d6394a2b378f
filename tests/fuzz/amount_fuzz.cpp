// The amount reader takes any typed text: what it accepts lies within the range the file
// keeps exactly, the two-decimal figure never strays more than a cent from it, and the
// number a text begins with stays within the same range, a part of it within the whole.
#include "core/regional.h"
#include "entry/amount.h"
#include "fuzz_input.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString typed = fuzz::text(data, size);
    const auto amount = entry::ParseAmount(typed);
    const auto cents = entry::AmountInCents(typed);
    if (amount.has_value() != cents.has_value())
        std::abort();
    if (amount) {
        const int64_t units = amount->raw();
        if (units > entry::MaxAmountUnits * 10000 || units < -entry::MaxAmountUnits * 10000)
            std::abort();
        const int64_t gap = cents->raw() - units;
        if (gap > 100 || gap < -100 || cents->raw() % 100 != 0)
            std::abort();
    }
    // What the division starts from is read from any text, and is the whole amount
    // wherever there is one.
    const int64_t lead = entry::LeadingAmount(typed).currency().raw();
    if (lead > entry::MaxAmountUnits * 10000 || lead < -entry::MaxAmountUnits * 10000)
        std::abort();
    if (amount && lead != amount->raw())
        std::abort();
    // A part taken of every typed digit and rounded once stays within the whole.
    const int64_t sevenEighths = entry::LeadingAmount(typed).eighths(7).raw();
    if (std::llabs(sevenEighths) > std::llabs(lead))
        std::abort();
    return 0;
}
