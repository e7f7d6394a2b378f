// Wait: a pause during which the windows stay responsive, so that a change just made on
// the screen (a text box flashed red) is painted before it is undone.
#pragma once
#include <cstdint>

namespace engine {

// Pumps the event loop until at least n milliseconds have passed; Wait(0) makes one pass.
void Wait(int32_t n);

}  // namespace engine
