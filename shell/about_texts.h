// The texts of the About box's brief description, twenty lines, and of the information
// window's longer one, fifty-one lines, one line an element, in English and in Arabic.
#pragma once
#include <array>

namespace shell::text {

extern const std::array<const char*, 20> BriefIntroEn;
extern const std::array<const char*, 20> BriefIntroAr;

extern const std::array<const char*, 51> InformationEn;
extern const std::array<const char*, 51> InformationAr;

}  // namespace shell::text
