#pragma once

// A text box's content as AT-SPI's Text interface counts it: in characters, with pieces by
// character, word or line around an offset.

#include <string>
#include <string_view>

namespace tk::platform::atspi {

struct TextPiece {
    std::string text;  // UTF-8
    int start = 0;
    int end = 0;
};

int characterCount(std::string_view utf8);
// Characters [start, end) of the text; end -1 means to the end. Out of range is cut to it.
std::string characters(std::string_view utf8, int start, int end);
// The code point at `offset`, 0 beyond the text.
int characterAt(std::string_view utf8, int offset);

enum class Unit { Character, Word, Line };
// The unit that holds `offset` (before: the one before it, after: the one after it).
TextPiece pieceAt(std::string_view utf8, int offset, Unit unit, int shift = 0);

}  // namespace tk::platform::atspi
