// The clock the program reads, which tests may set.
#pragma once
#include "core/datetime.h"
#include <functional>

namespace core {

// The clock: real time unless a test has set it. now() is to the whole second.
DateTime now();
DateTime today();
void setClock(std::function<DateTime()> clock);          // empty function: back to real time

}  // namespace core
