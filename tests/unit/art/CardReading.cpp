/*
 * Recognises card indices by comparing pixels with the glyphs of the card art tool. readIndex
 * tries each rank letter and, through showsSuitSymbol, each suit symbol at several sizes. Both end
 * in appears, which slides one glyph over the box and wants an exact match, with no tolerance for
 * a near shade or a single wrong pixel.
 */
#include "CardReading.h"

#include <set>
#include <stdexcept>

#include "tools/cardart/Glyphs.h"

namespace art_test {
namespace {

constexpr Rank kRanks[] = {Rank::Jack, Rank::Queen, Rank::King};
constexpr Suit kSuits[] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};

cardart::Rank toArt(Rank rank) {
    switch (rank) {
        case Rank::Jack:
            return cardart::Rank::Jack;
        case Rank::Queen:
            return cardart::Rank::Queen;
        case Rank::King:
            return cardart::Rank::King;
    }
    throw std::logic_error("rank");
}

cardart::Suit toArt(Suit suit) {
    switch (suit) {
        case Suit::Clubs:
            return cardart::Suit::Clubs;
        case Suit::Diamonds:
            return cardart::Suit::Diamonds;
        case Suit::Hearts:
            return cardart::Suit::Hearts;
        case Suit::Spades:
            return cardart::Suit::Spades;
    }
    throw std::logic_error("suit");
}

// The glyph's exact pattern, ink where it has ink and no ink elsewhere in its box, somewhere in `box`.
bool appears(const tk::gfx::Image& image, const Box& box, const cardart::Glyph& glyph, std::uint32_t ink,
             bool turned) {
    const int w = glyph.width(), h = glyph.height();
    // Box edges are inclusive: a glyph 9 wide in a box from 0 to 16 is tried at left 0 to 8. One
    // larger than the box is never tried, so it does not appear.
    for (int top = box.top; top + h - 1 <= box.bottom; ++top) {
        for (int left = box.left; left + w - 1 <= box.right; ++left) {
            bool match = true;
            for (int y = 0; y < h && match; ++y) {
                for (int x = 0; x < w && match; ++x) {
                    // A half turn, done by reading the glyph backwards from its last row and
                    // column.
                    const bool wanted = turned ? glyph.ink(w - 1 - x, h - 1 - y) : glyph.ink(x, y);
                    match = (image.at(left + x, top + y) == ink) == wanted;
                }
            }
            if (match) return true;
        }
    }
    return false;
}

}  // namespace

bool showsSuitSymbol(const tk::gfx::Image& image, const Box& box, Suit suit, std::uint32_t ink, bool turned) {
    for (const int width : {7, 9, 11}) {
        if (appears(image, box, cardart::suitGlyph(toArt(suit), width), ink, turned)) return true;
    }
    return false;
}

std::optional<Identity> readIndex(const tk::gfx::Image& image, const Box& box, std::uint32_t ink,
                                  bool turned) {
    // A set counts a rank found at several sizes once, so more than one entry means different
    // letters matched.
    std::set<Rank> ranks;
    for (const Rank rank : kRanks) {
        for (const int height : {12, 13}) {
            for (const int width : {8, 9, 10}) {
                // The try covers a single size, so one that is not drawn does not stop the rest.
                try {
                    if (appears(image, box, cardart::rankGlyph(toArt(rank), width, height), ink, turned))
                        ranks.insert(rank);
                } catch (const std::invalid_argument&) {
                    // Not every letter is drawn at every size.
                }
            }
        }
    }
    std::set<Suit> suits;
    for (const Suit suit : kSuits) {
        if (showsSuitSymbol(image, box, suit, ink, turned)) suits.insert(suit);
    }
    // Nothing found and an ambiguous find both give no reading.
    if (ranks.size() != 1 || suits.size() != 1) return std::nullopt;
    return Identity{*ranks.begin(), *suits.begin()};
}

}  // namespace art_test
