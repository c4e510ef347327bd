#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace art_test {

enum class Rank { Jack, Queen, King };
enum class Suit { Clubs, Diamonds, Hearts, Spades };

inline bool isRed(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}

// Inclusive ranges, as the card tables give them.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

struct ExpectedCard {
    Rank rank;
    Suit suit;
    int columnLeft;
    int columnRight;
    Box frame;
    Box topIndex;
    Box bottomIndex;
    int frameLeftEdge = 1;
};

struct Separator {
    int left;
    int right;
};

struct ExpectedPicture {
    std::string_view file;
    int width;
    int height;
    int rowFill;  // zero bytes after each stored row
    std::vector<Separator> separators;
    std::vector<ExpectedCard> cards;
    std::vector<std::uint32_t> colours;  // 0x00RRGGBB
};

// What the trick's two pictures must show, card by card.
ExpectedPicture sixCards();
ExpectedPicture fiveCards();

namespace rgb {
inline constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGrey = 0xC6C6C6,
                               kYellow = 0xFFFF00, kOlive = 0x838300, kGreen = 0x008300, kBlue = 0x0000FF;
}

}  // namespace art_test
