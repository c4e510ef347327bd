#pragma once

#include "toolkit/graphics/Image.h"

namespace cardart {

using tk::gfx::Image;
using tk::gfx::Pixel;

enum class Rank { Jack, Queen, King };
enum class Suit { Clubs, Diamonds, Hearts, Spades };

inline bool isRed(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}

// The only colours the card pictures use, as 0x00RRGGBB.
namespace colour {
inline constexpr Pixel kWhite = 0xFFFFFF;
inline constexpr Pixel kBlack = 0x000000;
inline constexpr Pixel kRed = 0xFF0000;
inline constexpr Pixel kGrey = 0xC6C6C6;  // the panel inside each frame
inline constexpr Pixel kYellow = 0xFFFF00;
inline constexpr Pixel kOlive = 0x838300;  // shading on gold
inline constexpr Pixel kGreen = 0x008300;
inline constexpr Pixel kBlue = 0x0000FF;
}  // namespace colour

inline Pixel suitColour(Suit suit) {
    return isRed(suit) ? colour::kRed : colour::kBlack;
}

// Inclusive pixel box, the way the card tables give places: 12-61 covers both ends.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

}  // namespace cardart
