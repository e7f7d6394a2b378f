// The layout helpers carry out each step with errors skipped: a control that lacks a
// caption, font, direction or position, or refuses a value, is passed over silently and
// the next step runs. A form must always finish loading, whatever one control refused.
// Only the runtime's own errors are skipped, as the old runtime's error resumption did:
// running out of memory and a fault of the program itself go on to the handler above.
#pragma once
#include "core/error.h"
#include <utility>

namespace engine {

template <class Step>
void skipErrors(Step&& step)
{
    try {
        std::forward<Step>(step)();
    } catch (const core::Error&) {
    }
}

}  // namespace engine
