// The places of the cards are fixed by the pictures the trick was made with: the columns differ in
// width and the frames sit a pixel or two apart, so they are listed here rather than computed.
#include "tools/cardart/CardLayout.h"

namespace cardart {
namespace {

// Boxes are inclusive, so a height of 100 gives rows 0 to 99.
PixelBox columnSpan(int left, int right, int pictureHeight) {
    return {left, 0, right, pictureHeight - 1};
}
PixelBox separator(int left, int right, int pictureHeight) {
    return {left, 0, right, pictureHeight - 1};
}

}  // namespace

PictureLayout sixCardLayout() {
    constexpr int kHeight = 100;
    PictureLayout layout{"cards-six.bmp", 460, kHeight, {}, {}, {13, 9, 11}};
    for (const auto& [left, right] : {std::pair{74, 74}, {150, 150}, {226, 226}, {303, 303}, {382, 383}}) {
        layout.separators.push_back(separator(left, right, kHeight));
    }
    // After each column come the frame, top index and bottom index boxes, each as left, top,
    // right, bottom. The trailing 2 on the last card thickens its frame's left line, so its panel
    // starts at x 398 instead of 397; the other cards keep the default of 1.
    layout.cards = {
        {Rank::King,
         Suit::Hearts,
         columnSpan(0, 73, kHeight),
         {12, 10, 61, 88},
         {1, 2, 10, 26},
         {64, 72, 72, 96}},
        {Rank::Jack,
         Suit::Clubs,
         columnSpan(75, 149, kHeight),
         {87, 10, 137, 88},
         {76, 2, 85, 27},
         {139, 71, 148, 96}},
        {Rank::King,
         Suit::Spades,
         columnSpan(151, 225, kHeight),
         {164, 10, 213, 88},
         {153, 2, 162, 27},
         {215, 71, 224, 96}},
        {Rank::Queen,
         Suit::Diamonds,
         columnSpan(227, 302, kHeight),
         {240, 10, 290, 88},
         {229, 2, 238, 26},
         {292, 72, 301, 96}},
        {Rank::Queen,
         Suit::Clubs,
         columnSpan(304, 381, kHeight),
         {320, 11, 370, 89},
         {309, 4, 318, 28},
         {372, 72, 380, 97}},
        {Rank::Jack,
         Suit::Diamonds,
         columnSpan(384, 459, kHeight),
         {396, 10, 446, 88},
         {386, 2, 394, 26},
         {448, 72, 457, 96},
         2},
    };
    return layout;
}

// Each card here pairs with the other card of its rank and colour among the six, such as the king
// of diamonds with the king of hearts. The jack of clubs is the one left without a partner, as no
// jack of spades appears.
PictureLayout fiveCardLayout() {
    constexpr int kHeight = 91;
    PictureLayout layout{"cards-five.bmp", 347, kHeight, {}, {}, {12, 7, 9}};
    // One x serves as both edges because each separator here is a single pixel wide. Lines and
    // columns again cover the full width, 0 to 346.
    for (const int x : {67, 136, 207, 276}) layout.separators.push_back(separator(x, x, kHeight));
    layout.cards = {
        {Rank::Queen,
         Suit::Hearts,
         columnSpan(0, 66, kHeight),
         {11, 9, 56, 80},
         {1, 2, 9, 24},
         {57, 65, 65, 87}},
        {Rank::King,
         Suit::Clubs,
         columnSpan(68, 135, kHeight),
         {80, 10, 125, 81},
         {70, 3, 78, 25},
         {127, 66, 134, 88}},
        {Rank::Jack,
         Suit::Hearts,
         columnSpan(137, 206, kHeight),
         {150, 9, 195, 80},
         {140, 2, 148, 23},
         {197, 66, 205, 87}},
        {Rank::Queen,
         Suit::Spades,
         columnSpan(208, 275, kHeight),
         {219, 9, 264, 80},
         {210, 2, 217, 24},
         {266, 65, 274, 87}},
        {Rank::King,
         Suit::Diamonds,
         columnSpan(277, 346, kHeight),
         {289, 9, 334, 80},
         {280, 2, 288, 23},
         {336, 66, 344, 87}},
    };
    return layout;
}

}  // namespace cardart
