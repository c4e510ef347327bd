// What the two pictures show, checked pixel by pixel against the card tables: separators, white
// margins, frames, indices, the colours and where the rarer ones may appear, and the double-ended
// figures.
#include <algorithm>
#include <optional>
#include <set>

#include "PictureFixture.h"

namespace art_test {
namespace {

using ContentTest = PictureTest;

// Both ends are inclusive, so a separator of {382, 383} covers two columns.
bool isSeparatorColumn(const ExpectedPicture& picture, int x) {
    return std::any_of(picture.separators.begin(), picture.separators.end(),
                       [x](const Separator& s) { return x >= s.left && x <= s.right; });
}

TEST_P(ContentTest, SeparatorsAreTheOnlyFullHeightLines) {
    // The sizes must agree before anything else, since the loops run over the decoded size while
    // the separators come from the table.
    ASSERT_EQ(width(), expected().width);
    ASSERT_EQ(height(), expected().height);
    for (int x = 0; x < width(); ++x) {
        int black = 0;
        for (int y = 0; y < height(); ++y) black += at(x, y) == rgb::kBlack ? 1 : 0;
        if (isSeparatorColumn(expected(), x)) {
            EXPECT_EQ(black, height()) << "separator column " << x << " is black in every row";
        } else {
            // Other columns may hold long black runs: a frame side from row 10 to 88 is 79 black
            // pixels out of 100, still short of the full height.
            EXPECT_LT(black, height()) << "column " << x << " is no full-height line";
        }
    }
}

TEST_P(ContentTest, OuterRowsAreWhiteApartFromSeparators) {
    EXPECT_EQ(at(0, 0), rgb::kWhite);
    // Two rows at the top and two at the bottom, as far as the tables leave free: no index starts
    // above row 2 or ends within the last two rows.
    for (const int y : {0, 1, height() - 2, height() - 1}) {
        for (int x = 0; x < width(); ++x) {
            const std::uint32_t want = isSeparatorColumn(expected(), x) ? rgb::kBlack : rgb::kWhite;
            EXPECT_EQ(at(x, y), want) << "x " << x << ", y " << y;
        }
    }
}

TEST_P(ContentTest, FramesAreExactBlackOutlines) {
    for (const ExpectedCard& card : expected().cards) {
        SCOPED_TRACE(cardName(card));
        const Box& f = card.frame;
        for (int y = f.top; y <= f.bottom; ++y) {
            for (int x = f.left; x <= f.right; ++x) {
                // Only the left side can be thicker than one pixel. With `frameLeftEdge` 2 and a
                // frame starting at 396, columns 396 and 397 must both be black.
                const bool onFrame =
                    y == f.top || y == f.bottom || x < f.left + card.frameLeftEdge || x == f.right;
                if (onFrame) {
                    EXPECT_EQ(at(x, y), rgb::kBlack) << "frame pixel " << x << "," << y;
                }
            }
        }
        // White all round outside, where no index touches the frame; inside, no side doubled except
        // where the table says so.
        const auto inIndex = [&card](int x, int y) {
            return (x >= card.topIndex.left && x <= card.topIndex.right && y >= card.topIndex.top &&
                    y <= card.topIndex.bottom) ||
                   (x >= card.bottomIndex.left && x <= card.bottomIndex.right && y >= card.bottomIndex.top &&
                    y <= card.bottomIndex.bottom);
        };
        const Box around{f.left - 1, f.top - 1, f.right + 1, f.bottom + 1};
        for (int y = around.top; y <= around.bottom; ++y) {
            for (int x = around.left; x <= around.right; ++x) {
                // An index may reach into the ring: the five-card queen of hearts has a frame
                // ending at column 56 and a bottom index starting at 57. Those pixels are left to
                // the index test.
                const bool ring =
                    (y == around.top || y == around.bottom || x == around.left || x == around.right) &&
                    !inIndex(x, y);
                if (ring) {
                    EXPECT_EQ(at(x, y), rgb::kWhite) << "outside the frame at " << x << "," << y;
                }
            }
        }
        const Box panel = panelOf(card);
        // Each side of the panel is counted as a box one pixel thick. If a side were black along
        // its whole length, the frame would look doubled there, so at least one pixel must differ.
        EXPECT_LT(count({panel.left, panel.top, panel.left, panel.bottom}, rgb::kBlack),
                  panel.bottom - panel.top + 1);
        EXPECT_LT(count({panel.right, panel.top, panel.right, panel.bottom}, rgb::kBlack),
                  panel.bottom - panel.top + 1);
        EXPECT_LT(count({panel.left, panel.top, panel.right, panel.top}, rgb::kBlack),
                  panel.right - panel.left + 1);
        EXPECT_LT(count({panel.left, panel.bottom, panel.right, panel.bottom}, rgb::kBlack),
                  panel.right - panel.left + 1);
    }
}

// The marks that are not white in a box, and whether they all have one colour.
struct Marks {
    // Empty until the first mark is found, which tells a blank strip from a mark at 0,0.
    std::optional<Box> bounds;
    bool allOneColour = true;
};

TEST_P(ContentTest, IndicesFillExactlyTheirBoxesInTheCardsColour) {
    for (const ExpectedCard& card : expected().cards) {
        SCOPED_TRACE(cardName(card));
        const std::uint32_t ink = isRed(card.suit) ? rgb::kRed : rgb::kBlack;
        // Scans the strip over the full height of the picture, not just the expected box, so that
        // a stray mark anywhere in it stretches the bounds and fails the comparison.
        const auto marksIn = [&](int left, int right) {
            Marks marks;
            for (int y = 0; y < height(); ++y) {
                for (int x = left; x <= right; ++x) {
                    if (at(x, y) == rgb::kWhite) continue;
                    marks.allOneColour = marks.allOneColour && at(x, y) == ink;
                    // The first mark makes a box of one pixel and later ones stretch it: marks at
                    // (5, 2) and (3, 4) give {3, 2, 5, 4}.
                    Box& b = marks.bounds ? *marks.bounds : marks.bounds.emplace(Box{x, y, x, y});
                    b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x),
                         std::max(b.bottom, y)};
                }
            }
            return marks;
        };
        const auto expectBox = [](const Marks& marks, const Box& want) {
            // ASSERT leaves only this lambda, which is enough to protect the dereferences below;
            // the card's other index is still checked.
            ASSERT_TRUE(marks.bounds.has_value()) << "no index at all";
            EXPECT_TRUE(marks.allOneColour);
            EXPECT_EQ(marks.bounds->left, want.left);
            EXPECT_EQ(marks.bounds->top, want.top);
            EXPECT_EQ(marks.bounds->right, want.right);
            EXPECT_EQ(marks.bounds->bottom, want.bottom);
        };
        // The strips stop one column short of the frame, whose black would otherwise count as
        // marks. For the six-card king of hearts they are columns 0 to 11 and 62 to 73.
        expectBox(marksIn(card.columnLeft, card.frame.left - 1), card.topIndex);
        expectBox(marksIn(card.frame.right + 1, card.columnRight), card.bottomIndex);
    }
}

TEST_P(ContentTest, NothingAboveOrBelowTheFrames) {
    for (const ExpectedCard& card : expected().cards) {
        SCOPED_TRACE(cardName(card));
        const Box& f = card.frame;
        const int columns = f.right - f.left + 1;
        // Every pixel must be white, so the count has to equal the area. For a frame from 12 to 61
        // and 10 to 88 in a picture 100 high, that is 50 × 10 above and 50 × 11 below.
        EXPECT_EQ(count({f.left, 0, f.right, f.top - 1}, rgb::kWhite), columns * f.top);
        EXPECT_EQ(count({f.left, f.bottom + 1, f.right, height() - 1}, rgb::kWhite),
                  columns * (height() - 1 - f.bottom));
    }
}

TEST_P(ContentTest, UsesExactlyItsSevenColours) {
    // Comparing sets fails both on a colour that should not occur and on one that is missing,
    // however few pixels it has.
    const std::set<std::uint32_t> used(image_.pixels.begin(), image_.pixels.end());
    const std::set<std::uint32_t> want(expected().colours.begin(), expected().colours.end());
    EXPECT_EQ(used, want);
}

TEST_P(ContentTest, PanelsAreGreyWithFiguresInBlackWhiteRedAndYellow) {
    for (const ExpectedCard& card : expected().cards) {
        SCOPED_TRACE(cardName(card));
        const Box panel = panelOf(card);
        // Checked for each card by itself, so a colour missing from one panel is not hidden by the
        // others.
        for (const std::uint32_t colour : {rgb::kGrey, rgb::kBlack, rgb::kWhite, rgb::kRed, rgb::kYellow}) {
            EXPECT_GT(count(panel, colour), 0) << std::hex << "colour " << colour;
        }
        const int area = (panel.right - panel.left + 1) * (panel.bottom - panel.top + 1);
        EXPECT_GT(count(panel, rgb::kGrey), area / 5) << "the panel shows around the figure";
    }
}

// Green, blue and olive are a few pixels inside particular figures.
struct RareColour {
    std::uint32_t colour;
    std::vector<std::pair<Rank, Suit>> cards;  // empty: any figure may use it
};

TEST_P(ContentTest, GreenBlueAndOliveOnlyInTheirFigures) {
    constexpr int kFew = 20;
    // A listed colour must be absent from figures not named. The five-card picture has no jack of
    // clubs, so its green count must be 0 throughout. Olive has an empty list, so it is held only
    // to the limit per panel and to staying inside the panels.
    const RareColour rare[] = {
        {rgb::kGreen, {{Rank::Jack, Suit::Clubs}}},
        {rgb::kBlue, {{Rank::Jack, Suit::Hearts}, {Rank::King, Suit::Diamonds}}},
        {rgb::kOlive, {}},
    };
    for (const RareColour& r : rare) {
        SCOPED_TRACE(::testing::Message() << "colour " << std::hex << r.colour);
        int inPanels = 0;
        for (const ExpectedCard& card : expected().cards) {
            const int n = count(panelOf(card), r.colour);
            inPanels += n;
            const bool listed =
                std::find(r.cards.begin(), r.cards.end(), std::pair{card.rank, card.suit}) != r.cards.end();
            if (!r.cards.empty() && !listed) {
                EXPECT_EQ(n, 0) << cardName(card);
            }
            if (listed) {
                EXPECT_GT(n, 0) << cardName(card);
            }
            EXPECT_LE(n, kFew) << cardName(card);
        }
        // Counting the whole picture and comparing with the sum over the panels finds stray pixels
        // in margins, frames and indices without visiting those areas one by one.
        const int total = count({0, 0, width() - 1, height() - 1}, r.colour);
        EXPECT_EQ(total, inPanels) << "only inside the panels";
    }
}

TEST_P(ContentTest, FiguresAreTheUpperHalfAndTheSameHalfTurned) {
    for (const ExpectedCard& card : expected().cards) {
        SCOPED_TRACE(cardName(card));
        const Box p = panelOf(card);
        // A half turn sends (x, y) to (w - 1 - x, h - 1 - y). With an odd height the middle row is
        // compared with itself reversed, so it must read the same both ways. With a height of 80,
        // rows 39 and 40 are left out.
        const int w = p.right - p.left + 1, h = p.bottom - p.top + 1;
        int mismatches = 0;
        for (int y = 0; y < h; ++y) {
            // With an even height the one-pixel divider line cannot sit in the middle.
            if (h % 2 == 0 && (y == h / 2 - 1 || y == h / 2)) continue;
            for (int x = 0; x < w; ++x) {
                // Both partners of a pair are visited, so one wrong pixel counts twice; only zero
                // matters here.
                mismatches += at(p.left + x, p.top + y) != at(p.left + w - 1 - x, p.top + h - 1 - y) ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Runs each test above once per picture. The tables are built before `main` starts, which works
// because the colours they use are compile-time constants.
INSTANTIATE_TEST_SUITE_P(BothPictures, ContentTest, ::testing::Values(sixCards(), fiveCards()), pictureName);

}  // namespace
}  // namespace art_test
