#pragma once

// How a font's family name is matched, the same wherever the faces come from: from the
// system through fontconfig, or carried inside the program.

#include <string>
#include <string_view>
#include <vector>

namespace tk::gfx {

// Family names compare the way fontconfig compares them: blanks and ASCII case ignored.
bool sameFamily(std::string_view a, std::string_view b);

// Families that serve a classic Windows family, tried after the name itself. Stated here
// rather than left to the system's fontconfig rules, which differ between installations:
// the metric twin that Debian ships for the classic face.
std::vector<std::string> standIns(std::string_view family);

// The face that stands in for any family missing altogether.
inline constexpr const char* kFallbackFamily = "DejaVu Sans";

}  // namespace tk::gfx
