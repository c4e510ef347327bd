/*
 * Scans resource text line by line for a usable Xft.dpi value, falling back to the standard
 * density.
 */
#include "toolkit/platform/x11/Density.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tk::platform::x11 {
namespace {

constexpr int standardDensity = 96;

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

int densityFromResources(std::string_view resources) {
    // One resource per line, "name:\tvalue"; the last Xft.dpi line wins, as in Xrm.
    int density = standardDensity;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const auto line = resources.substr(0, end);
        // The last line may lack a newline; npos + 1 wraps to 0, which would yield the same text
        // again and loop forever.
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string value(trimmed(line.substr(colon + 1)));
        char* rest = nullptr;
        const double dpi = std::strtod(value.c_str(), &rest);
        // Trailing characters, as in "120dpi", disqualify a value, and the negated range test also
        // rejects NaN. A rejected line leaves an earlier good value standing.
        if (value.empty() || *rest != '\0' || !(dpi >= 24 && dpi <= 2400)) continue;
        density = static_cast<int>(std::lround(dpi));
    }
    return density;
}

}  // namespace tk::platform::x11
