#pragma once

#include <span>
#include <string_view>

#include "tools/cardart/CardTypes.h"

namespace cardart {

// A one-colour pixel glyph drawn as text rows, '#' for ink. Every glyph's ink touches all four
// sides of its box, so a glyph placed at a box fills exactly that box.
class Glyph {
public:
    explicit Glyph(std::span<const std::string_view> rows);

    int width() const { return static_cast<int>(rows_.front().size()); }
    int height() const { return static_cast<int>(rows_.size()); }
    bool ink(int x, int y) const {
        return rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
    }

private:
    std::span<const std::string_view> rows_;
};

// Index letters K, Q, J: 9 or 10 wide and 13 high for the six-card picture, 8 or 9 wide and 12 high
// for the five-card one. Throws std::invalid_argument for a size that was not drawn.
Glyph rankGlyph(Rank rank, int width, int height);

// Suit symbols: 7×8 (index, five cards), 9×10 (index, six cards; corner, five cards) and 11×12
// (corner, six cards). Throws std::invalid_argument for another width.
Glyph suitGlyph(Suit suit, int width);

// Puts a glyph's ink at (left, top), or turned by 180 degrees within the same box.
void stampGlyph(Image& image, const Glyph& glyph, int left, int top, Pixel ink, bool turned = false);

}  // namespace cardart
