// The texts of the About box's brief description, one line an element, in English and
// in Arabic.
#pragma once
#include <array>

namespace shell::text {

extern const std::array<const char*, 20> BriefIntroEn;
extern const std::array<const char*, 20> BriefIntroAr;

}  // namespace shell::text
