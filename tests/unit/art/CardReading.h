#pragma once

#include <optional>

#include "ExpectedPictures.h"
#include "toolkit/graphics/Image.h"

namespace art_test {

struct Identity {
    Rank rank;
    Suit suit;
    friend bool operator==(const Identity&, const Identity&) = default;
};

// Reads a card index the way a viewer does: which rank letter and which suit symbol appear in the
// box, in the given ink. Every letter and symbol size the cards are drawn with is tried; the index
// reads only when exactly one rank and one suit are found. `turned` reads a bottom-right index.
std::optional<Identity> readIndex(const tk::gfx::Image& image, const Box& box, std::uint32_t ink,
                                  bool turned);

// Whether the suit's symbol, at any drawn size, appears in the box in the given ink.
bool showsSuitSymbol(const tk::gfx::Image& image, const Box& box, Suit suit, std::uint32_t ink, bool turned);

}  // namespace art_test
