// The layout helpers carry out each step with errors skipped: a control that lacks a
// caption, font, direction or position, or refuses a value, is passed over silently and
// the next step runs. A form must always finish loading, whatever one control refused.
#pragma once
#include <utility>

namespace engine {

template <class Step>
void skipErrors(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
    } catch (...) {
    }
}

}  // namespace engine
