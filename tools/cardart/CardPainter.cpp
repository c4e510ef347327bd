#include "tools/cardart/CardPainter.h"

#include "tools/cardart/Figures.h"
#include "tools/cardart/Glyphs.h"

namespace cardart {
namespace {

void fillBox(Image& image, const PixelBox& box, Pixel colour) {
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
    }
}

// Letter on top, suit symbol centred under it at the bottom of the box; the bottom-right index is
// the same drawing turned by 180 degrees within its box.
void drawIndex(Image& image, const PixelBox& box, const CardPlace& card, const GlyphSizes& sizes,
               bool turned) {
    const Glyph letter = rankGlyph(card.rank, box.width(), sizes.letterHeight);
    const Glyph suit = suitGlyph(card.suit, sizes.indexSuitWidth);
    const Pixel ink = suitColour(card.suit);
    const auto place = [&](const Glyph& glyph, int dx, int dy) {
        if (turned) {
            dx = box.width() - dx - glyph.width();
            dy = box.height() - dy - glyph.height();
        }
        stampGlyph(image, glyph, box.left + dx, box.top + dy, ink, turned);
    };
    place(letter, 0, 0);
    place(suit, (box.width() - suit.width() + 1) / 2, box.height() - suit.height());
}

// The panel holds the sketched upper half, a black divider across the middle, and the same half
// turned by 180 degrees below it. The corner symbol is part of the half, so it turns with it.
void drawPanel(Image& image, const PixelBox& panel, const CardPlace& card, const GlyphSizes& sizes) {
    const int width = panel.width(), height = panel.height();
    const int divider = (height - 1) / 2;
    Image half = courtFigure(card.rank, card.suit).render(width, height - divider - 1);

    const Glyph symbol = suitGlyph(card.suit, sizes.cornerSuitWidth);
    const int symbolLeft = card.rank == Rank::King ? 1 : width - 1 - symbol.width();
    stampGlyph(half, symbol, symbolLeft, 1, suitColour(card.suit));

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Pixel p = colour::kBlack;
            if (y < divider) p = half.at(x, y);
            if (y > divider) p = half.at(width - 1 - x, height - 1 - y);
            image.pixels[static_cast<std::size_t>(panel.top + y) * image.width + panel.left + x] = p;
        }
    }
}

void drawCard(Image& image, const CardPlace& card, const GlyphSizes& sizes) {
    const PixelBox& f = card.frame;
    fillBox(image, f, colour::kBlack);
    const PixelBox panel{f.left + card.frameLeftEdge, f.top + 1, f.right - 1, f.bottom - 1};
    drawPanel(image, panel, card, sizes);
    drawIndex(image, card.topIndex, card, sizes, false);
    drawIndex(image, card.bottomIndex, card, sizes, true);
}

}  // namespace

Image paintPicture(const PictureLayout& layout) {
    Image image{layout.width, layout.height,
                std::vector<Pixel>(static_cast<std::size_t>(layout.width) * layout.height, colour::kWhite)};
    for (const PixelBox& line : layout.separators) fillBox(image, line, colour::kBlack);
    for (const CardPlace& card : layout.cards) drawCard(image, card, layout.glyphs);
    return image;
}

}  // namespace cardart
