// Which cards the pictures show, read from their pixels, and the properties of the two rows that
// the trick relies on.
#include <algorithm>
#include <set>

#include "CardReading.h"
#include "PictureFixture.h"

namespace art_test {
namespace {

using IdentityTest = PictureTest;

std::uint32_t inkOf(Suit suit) {
    return isRed(suit) ? rgb::kRed : rgb::kBlack;
}

TEST_P(IdentityTest, BothIndicesReadAsTheCardOfTheTable) {
    for (const ExpectedCard& card : expected().cards) {
        SCOPED_TRACE(cardName(card));
        const Identity want{card.rank, card.suit};
        // The table supplies the place and the ink; the rank and the suit have to come out of the
        // pixels. An index that cannot be read gives nullopt, which never equals the wanted card.
        EXPECT_EQ(readIndex(image_, card.topIndex, inkOf(card.suit), false), want);
        EXPECT_EQ(readIndex(image_, card.bottomIndex, inkOf(card.suit), true), want);
    }
}

TEST_P(IdentityTest, LargeSuitSymbolsSitInTheRanksOppositeCorners) {
    constexpr int kCorner = 16;
    for (const ExpectedCard& card : expected().cards) {
        SCOPED_TRACE(cardName(card));
        const Box p = panelOf(card);
        // Box edges are inclusive, so each corner is 17 by 17 pixels, and a symbol must lie wholly
        // within it to be found.
        const Box upperLeft{p.left, p.top, p.left + kCorner, p.top + kCorner};
        const Box upperRight{p.right - kCorner, p.top, p.right, p.top + kCorner};
        const Box lowerLeft{p.left, p.bottom - kCorner, p.left + kCorner, p.bottom};
        const Box lowerRight{p.right - kCorner, p.bottom - kCorner, p.right, p.bottom};
        const bool king = card.rank == Rank::King;
        const auto shows = [&](const Box& corner, bool turned) {
            return showsSuitSymbol(image_, corner, card.suit, inkOf(card.suit), turned);
        };
        // Presence and absence are both checked: a king has its symbol upper left and, turned,
        // lower right, and not in the other two corners; a jack or queen has it the other way
        // round.
        EXPECT_EQ(shows(upperLeft, false), king);
        EXPECT_EQ(shows(lowerRight, true), king);
        EXPECT_EQ(shows(upperRight, false), !king);
        EXPECT_EQ(shows(lowerLeft, true), !king);
    }
}

INSTANTIATE_TEST_SUITE_P(BothPictures, IdentityTest, ::testing::Values(sixCards(), fiveCards()), pictureName);

// The cards of a picture as its indices show them, left to right.
std::vector<Identity> cardsShownIn(const ExpectedPicture& picture) {
    const tk::gfx::Image image = tk::gfx::decodeBmp(readAsset(picture.file));
    std::vector<Identity> shown;
    for (const ExpectedCard& card : picture.cards) {
        // The table gives only the place of each index here; both inks are tried and the card is
        // whatever reads. An index readable in neither adds nothing, so the row comes out short
        // and the size checks of the test below catch it.
        for (const std::uint32_t ink : {rgb::kBlack, rgb::kRed}) {
            if (const auto identity = readIndex(image, card.topIndex, ink, false)) shown.push_back(*identity);
        }
    }
    return shown;
}

bool sameRankAndColour(const Identity& a, const Identity& b) {
    return a.rank == b.rank && isRed(a.suit) == isRed(b.suit);
}

TEST(TrickRows, TheSecondRowNeverHoldsTheChosenCard) {
    const std::vector<Identity> first = cardsShownIn(sixCards());
    const std::vector<Identity> second = cardsShownIn(fiveCards());
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 5u);

    // A set drops repeats, so 11 entries from 6 and 5 cards mean that no card occurs twice in a
    // row or in both rows. With the jack of spades absent, they are the other 11 of the 12 court
    // cards.
    std::set<std::pair<Rank, Suit>> all;
    for (const auto& row : {first, second}) {
        for (const Identity& card : row) all.insert({card.rank, card.suit});
    }
    EXPECT_EQ(all.size(), 11u) << "eleven different court cards";
    EXPECT_FALSE(all.contains({Rank::Jack, Suit::Spades}));

    for (const Rank rank : {Rank::Jack, Rank::Queen, Rank::King}) {
        for (const bool red : {false, true}) {
            // Three ranks in two colours make six classes for six cards, with one card in each;
            // that is what lets a card of the second row have a single twin below.
            const auto pairs = std::count_if(first.begin(), first.end(), [&](const Identity& c) {
                return c.rank == rank && isRed(c.suit) == red;
            });
            EXPECT_EQ(pairs, 1) << "one card of each rank and colour in the first row";
        }
    }

    // Each card of the second row stands in for exactly one of the first: same rank and colour,
    // the other suit. Only the jack of clubs has no stand-in.
    std::set<std::pair<Rank, Suit>> replaced;
    for (const Identity& card : second) {
        const auto twins = std::count_if(first.begin(), first.end(),
                                         [&](const Identity& c) { return sameRankAndColour(c, card); });
        EXPECT_EQ(twins, 1);
        for (const Identity& c : first) {
            if (sameRankAndColour(c, card)) {
                EXPECT_NE(c.suit, card.suit);
                replaced.insert({c.rank, c.suit});
            }
        }
    }
    for (const Identity& c : first) {
        // The twin of the jack of clubs would be the jack of spades, the one court card in neither
        // row.
        EXPECT_EQ(replaced.contains({c.rank, c.suit}), !(c.rank == Rank::Jack && c.suit == Suit::Clubs));
    }

    for (const auto& row : {first, second}) {
        for (const Rank rank : {Rank::Jack, Rank::Queen, Rank::King}) {
            EXPECT_TRUE(
                std::any_of(row.begin(), row.end(), [rank](const Identity& c) { return c.rank == rank; }));
        }
    }
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(isRed(second[i].suit), i % 2 == 0) << "colours alternate red, black, red, black, red";
    }
}

}  // namespace
}  // namespace art_test
