#pragma once

#include <string_view>
#include <vector>

#include "tools/cardart/CardTypes.h"

namespace cardart {

// Where one card sits in its picture. All boxes are inclusive picture coordinates, y from the top.
struct CardPlace {
    Rank rank;
    Suit suit;
    PixelBox column;  // full picture height, between the separator lines
    PixelBox frame;
    PixelBox topIndex;
    PixelBox bottomIndex;
    int frameLeftEdge = 1;  // width of the frame's left line in pixels
};

// Glyph sizes a picture is drawn with; the five-card picture is the smaller one.
struct GlyphSizes {
    int letterHeight;
    int indexSuitWidth;
    int cornerSuitWidth;
};

struct PictureLayout {
    std::string_view fileName;
    int width;
    int height;
    std::vector<PixelBox> separators;  // full-height black lines
    std::vector<CardPlace> cards;      // left to right
    GlyphSizes glyphs;
};

// The six cards the viewer chooses from.
PictureLayout sixCardLayout();
// The five cards shown afterwards: the same rank and colour as five of the six, never the same card.
PictureLayout fiveCardLayout();

}  // namespace cardart
