// The hourglass pointer for the length of one job of work: set on construction and
// back to the default when the work ends, by return or by error.
#pragma once
#include "forms/application.h"
#include "forms/constants.h"

namespace browser {

class Hourglass {
public:
    Hourglass() { forms::Screen::setMousePointer(forms::vbHourglass); }
    ~Hourglass() { forms::Screen::setMousePointer(forms::vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace browser
