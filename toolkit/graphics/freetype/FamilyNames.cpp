/*
 * Walks two family names in step, skipping blanks and folding case, and picks substitutes by that
 * comparison.
 */
#include "toolkit/graphics/freetype/FamilyNames.h"

namespace tk::gfx {

bool sameFamily(std::string_view a, std::string_view b) {
    const auto next = [](std::string_view s, std::size_t& i) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i == s.size()) return -1;
        const char c = s[i++];
        // Without the unsigned cast, byte 0xFF could become -1 and pass for the end of the name.
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c) + 0;
    };
    std::size_t i = 0, j = 0;
    for (;;) {
        const int ca = next(a, i), cb = next(b, j);
        if (ca != cb) return false;
        if (ca < 0) return true;
    }
}

std::vector<std::string> standIns(std::string_view family) {
    // "comicsansms" matches here too.
    if (sameFamily(family, "Comic Sans MS")) return {"Comic Neue"};
    return {};
}

}  // namespace tk::gfx
