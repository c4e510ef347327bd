/*
 * Builds the two tables of expected geometry and colours that the parameterised picture tests
 * compare with the decoded pixels. In each, the card column ranges and the separators tile the
 * width without gap or overlap, so moving one edge means moving its neighbour too. The braces fill
 * the structs by position, so the values must follow the order of the members in the header.
 */
#include "ExpectedPictures.h"

namespace art_test {

// The last separator is two columns wide (382 and 383), and only the last card overrides
// `frameLeftEdge`; the others leave it out and get 1.
ExpectedPicture sixCards() {
    return {
        "cards-six.bmp",
        460,
        100,
        0,
        {{74, 74}, {150, 150}, {226, 226}, {303, 303}, {382, 383}},
        {
            {Rank::King, Suit::Hearts, 0, 73, {12, 10, 61, 88}, {1, 2, 10, 26}, {64, 72, 72, 96}},
            {Rank::Jack, Suit::Clubs, 75, 149, {87, 10, 137, 88}, {76, 2, 85, 27}, {139, 71, 148, 96}},
            {Rank::King, Suit::Spades, 151, 225, {164, 10, 213, 88}, {153, 2, 162, 27}, {215, 71, 224, 96}},
            {Rank::Queen,
             Suit::Diamonds,
             227,
             302,
             {240, 10, 290, 88},
             {229, 2, 238, 26},
             {292, 72, 301, 96}},
            {Rank::Queen, Suit::Clubs, 304, 381, {320, 11, 370, 89}, {309, 4, 318, 28}, {372, 72, 380, 97}},
            {Rank::Jack,
             Suit::Diamonds,
             384,
             459,
             {396, 10, 446, 88},
             {386, 2, 394, 26},
             {448, 72, 457, 96},
             2},
        },
        {rgb::kWhite, rgb::kBlack, rgb::kRed, rgb::kGrey, rgb::kYellow, rgb::kOlive, rgb::kGreen},
    };
}

// At three bytes a pixel, a row of 347 takes 1041 bytes, hence 3 fill bytes to reach 1044.
ExpectedPicture fiveCards() {
    return {
        "cards-five.bmp",
        347,
        91,
        3,
        {{67, 67}, {136, 136}, {207, 207}, {276, 276}},
        {
            {Rank::Queen, Suit::Hearts, 0, 66, {11, 9, 56, 80}, {1, 2, 9, 24}, {57, 65, 65, 87}},
            {Rank::King, Suit::Clubs, 68, 135, {80, 10, 125, 81}, {70, 3, 78, 25}, {127, 66, 134, 88}},
            {Rank::Jack, Suit::Hearts, 137, 206, {150, 9, 195, 80}, {140, 2, 148, 23}, {197, 66, 205, 87}},
            {Rank::Queen, Suit::Spades, 208, 275, {219, 9, 264, 80}, {210, 2, 217, 24}, {266, 65, 274, 87}},
            {Rank::King, Suit::Diamonds, 277, 346, {289, 9, 334, 80}, {280, 2, 288, 23}, {336, 66, 344, 87}},
        },
        {rgb::kWhite, rgb::kBlack, rgb::kRed, rgb::kGrey, rgb::kYellow, rgb::kOlive, rgb::kBlue},
    };
}

}  // namespace art_test
