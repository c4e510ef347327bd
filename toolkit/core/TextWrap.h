#pragma once

#include <string_view>
#include <vector>

#include "toolkit/graphics/Font.h"

namespace tk {

struct WrappedLine {
    std::size_t start = 0;   // byte offset in the text
    std::size_t length = 0;  // bytes shown on this displayed line, trailing blanks included
};

// Breaks one line of text into displayed lines no wider than `width`: at the last blank
// that fits (blanks hang at the end of the line they follow), or inside a word that is
// wider than the box on its own. An empty text gives one empty line.
std::vector<WrappedLine> wrapLine(std::string_view text, const gfx::Font& font, int width);

}  // namespace tk
