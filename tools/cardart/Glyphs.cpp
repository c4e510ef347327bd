// Pixel glyphs for the card indices and the corner symbols. Each size was drawn by hand for the
// picture that uses it; scaling one drawing would smear the two-pixel strokes.
#include "tools/cardart/Glyphs.h"

#include <stdexcept>
#include <string>

namespace cardart {
namespace {

using Rows = std::string_view;

// Each drawing reads as the picture it is, one pixel row a line.
// clang-format off
// Six-card picture, 13 rows high.
constexpr Rows kKing10x13[] = {
    "##.....###",
    "##....###.",
    "##...###..",
    "##..###...",
    "##.###....",
    "#####.....",
    "####......",
    "#####.....",
    "##.###....",
    "##..###...",
    "##...###..",
    "##....###.",
    "##.....###",
};
// The lower half mirrors the upper one about the seventh row, the narrowest.
constexpr Rows kKing9x13[] = {
    "##....###",
    "##...###.",
    "##..###..",
    "##.###...",
    "#####....",
    "####.....",
    "###......",
    "####.....",
    "#####....",
    "##.###...",
    "##..###..",
    "##...###.",
    "##....###",
};
// The tail starts inside the bowl and leaves it at the lower right, where the last row holds
// nothing else. It is part of the 13 rows, so the bowl itself is one row shorter than the other
// letters.
constexpr Rows kQueen10x13[] = {
    "..######..",
    ".###..###.",
    "###....###",
    "##......##",
    "##......##",
    "##......##",
    "##......##",
    "##......##",
    "##...##.##",
    "###...####",
    ".###..###.",
    "..########",
    "........##",
};
constexpr Rows kQueen9x13[] = {
    "..#####..",
    ".###.###.",
    "###...###",
    "##.....##",
    "##.....##",
    "##.....##",
    "##.....##",
    "##.....##",
    "##..##.##",
    "###..####",
    ".###.###.",
    "..#######",
    ".......##",
};
constexpr Rows kJack10x13[] = {
    "....######",
    "......###.",
    "......###.",
    "......###.",
    "......###.",
    "......###.",
    "......###.",
    "......###.",
    "##....###.",
    "##....###.",
    "###..###..",
    ".######...",
    "..####....",
};
constexpr Rows kJack9x13[] = {
    "...######",
    ".....###.",
    ".....###.",
    ".....###.",
    ".....###.",
    ".....###.",
    ".....###.",
    ".....###.",
    "##...###.",
    "##...###.",
    "###.###..",
    ".#####...",
    "..###....",
};

// Five-card picture, 12 rows high.
constexpr Rows kKing9x12[] = {
    "##....###",
    "##...###.",
    "##..###..",
    "##.###...",
    "#####....",
    "####.....",
    "####.....",
    "#####....",
    "##.###...",
    "##..###..",
    "##...###.",
    "##....###",
};
// With an even height there is no single middle row, so the mirrored halves meet in two equal
// rows.
constexpr Rows kKing8x12[] = {
    "##....##",
    "##...##.",
    "##..##..",
    "##.##...",
    "####....",
    "###.....",
    "###.....",
    "####....",
    "##.##...",
    "##..##..",
    "##...##.",
    "##....##",
};
constexpr Rows kQueen9x12[] = {
    "..#####..",
    ".##...##.",
    "##.....##",
    "##.....##",
    "##.....##",
    "##.....##",
    "##.....##",
    "##..##.##",
    "##...####",
    ".##...##.",
    "..#######",
    ".......##",
};
constexpr Rows kQueen8x12[] = {
    ".######.",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##.##.##",
    "##..####",
    "##...##.",
    ".#######",
    "......##",
};
// The only jack at this height: asking rankGlyph for one 8 wide and 12 high throws.
constexpr Rows kJack9x12[] = {
    "...######",
    ".....###.",
    ".....###.",
    ".....###.",
    ".....###.",
    ".....###.",
    ".....###.",
    "##...###.",
    "##...###.",
    "###.###..",
    ".#####...",
    "..###....",
};

// The suit symbols have odd widths so that a point or stem one pixel wide can sit exactly in the
// middle, here in column 3. In each size the height is the width plus one.
constexpr Rows kHearts7[] = {
    ".##.##.",
    "#######",
    "#######",
    "#######",
    "#######",
    ".#####.",
    "..###..",
    "...#...",
};
// Eight rows are even, so the widest row appears twice to keep the diamond symmetric from top to
// bottom.
constexpr Rows kDiamonds7[] = {
    "...#...",
    "..###..",
    ".#####.",
    "#######",
    "#######",
    ".#####.",
    "..###..",
    "...#...",
};
constexpr Rows kSpades7[] = {
    "...#...",
    "..###..",
    ".#####.",
    "#######",
    "#######",
    "##.#.##",
    "...#...",
    "..###..",
};
constexpr Rows kClubs7[] = {
    "..###..",
    ".#####.",
    "..###..",
    "##.#.##",
    "#######",
    "##.#.##",
    "...#...",
    "..###..",
};

constexpr Rows kHearts9[] = {
    ".##...##.",
    "####.####",
    "#########",
    "#########",
    "#########",
    ".#######.",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
};
constexpr Rows kDiamonds9[] = {
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    "#########",
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
};
constexpr Rows kSpades9[] = {
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    "#########",
    "#########",
    "#########",
    ".##.#.##.",
    "....#....",
    "...###...",
};
constexpr Rows kClubs9[] = {
    "...###...",
    "..#####..",
    "..#####..",
    "...###...",
    ".##.#.##.",
    "#########",
    "#########",
    ".##.#.##.",
    "....#....",
    "..#####..",
};

constexpr Rows kHearts11[] = {
    ".###...###.",
    "#####.#####",
    "###########",
    "###########",
    "###########",
    "###########",
    ".#########.",
    ".#########.",
    "..#######..",
    "...#####...",
    "....###....",
    ".....#.....",
};
constexpr Rows kDiamonds11[] = {
    ".....#.....",
    "....###....",
    "...#####...",
    "..#######..",
    ".#########.",
    "###########",
    "###########",
    ".#########.",
    "..#######..",
    "...#####...",
    "....###....",
    ".....#.....",
};
constexpr Rows kSpades11[] = {
    ".....#.....",
    "....###....",
    "...#####...",
    "..#######..",
    ".#########.",
    "###########",
    "###########",
    "###########",
    ".###.#.###.",
    ".....#.....",
    "....###....",
    "...#####...",
};
constexpr Rows kClubs11[] = {
    "....###....",
    "...#####...",
    "...#####...",
    "....###....",
    ".###.#.###.",
    "###########",
    "###########",
    ".###.#.###.",
    ".....#.....",
    ".....#.....",
    "....###....",
    "...#####...",
};

// clang-format on

struct RankDrawing {
    Rank rank;
    // Refers to one of the arrays above without copying it. The arrays have static storage, so
    // glyphs made from the span stay valid for the whole run.
    std::span<const Rows> rows;
};

// The size of a letter is not stored here but measured from its rows. No rank has two drawings of
// the same size, so the order of the entries does not affect the result.
constexpr RankDrawing kRankDrawings[] = {
    {Rank::King, kKing10x13},  {Rank::King, kKing9x13},  {Rank::Queen, kQueen10x13},
    {Rank::Queen, kQueen9x13}, {Rank::Jack, kJack10x13}, {Rank::Jack, kJack9x13},
    {Rank::King, kKing9x12},   {Rank::King, kKing8x12},  {Rank::Queen, kQueen9x12},
    {Rank::Queen, kQueen8x12}, {Rank::Jack, kJack9x12},
};

struct SuitDrawings {
    // The key suitGlyph searches by. It is not compared with the drawings, so it must be kept
    // equal to the length of their rows.
    int width;
    // The table below fills these by position, and all four have the same type: two swapped
    // entries would compile and show the wrong suit.
    std::span<const Rows> clubs, diamonds, hearts, spades;
};

constexpr SuitDrawings kSuitDrawings[] = {
    {7, kClubs7, kDiamonds7, kHearts7, kSpades7},
    {9, kClubs9, kDiamonds9, kHearts9, kSpades9},
    {11, kClubs11, kDiamonds11, kHearts11, kSpades11},
};

}  // namespace

// Keeps only a view, so the row array and its text must outlive the glyph and its copies.
Glyph::Glyph(std::span<const std::string_view> rows) : rows_(rows) {
    // Checked first because width() and the loop below read the front row, which must exist.
    if (rows_.empty()) throw std::invalid_argument("glyph without rows");
    for (const std::string_view row : rows_) {
        // Equal widths are what allow ink() to index a row without a range check for x below
        // width().
        if (row.size() != rows_.front().size()) throw std::invalid_argument("glyph rows differ in width");
    }
}

Glyph rankGlyph(Rank rank, int width, int height) {
    for (const RankDrawing& drawing : kRankDrawings) {
        // The glyph is built before the comparison, as its size is needed for it. A badly formed
        // drawing therefore throws even when another letter is wanted, if it stands before the
        // match.
        const Glyph glyph(drawing.rows);
        if (drawing.rank == rank && glyph.width() == width && glyph.height() == height) return glyph;
    }
    throw std::invalid_argument("no rank letter drawn at " + std::to_string(width) + "x" +
                                std::to_string(height));
}

Glyph suitGlyph(Suit suit, int width) {
    for (const SuitDrawings& drawings : kSuitDrawings) {
        // Only an exact width matches and nothing is scaled: 8 passes all three entries and ends
        // in the throw below.
        if (drawings.width != width) continue;
        switch (suit) {
            case Suit::Clubs:
                return Glyph(drawings.clubs);
            case Suit::Diamonds:
                return Glyph(drawings.diamonds);
            case Suit::Hearts:
                return Glyph(drawings.hearts);
            case Suit::Spades:
                return Glyph(drawings.spades);
        }
    }
    throw std::invalid_argument("no suit symbol drawn " + std::to_string(width) + " wide");
}

// Only ink is written, so the background shows through the rest of the box. Nothing is clipped:
// the caller must keep the whole box inside the image, with left and top not negative.
void stampGlyph(Image& image, const Glyph& glyph, int left, int top, Pixel ink, bool turned) {
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            // A half turn reads the drawing from the opposite corner: for a glyph 7 wide and 8
            // high, the box's pixel (0, 0) takes (6, 7). The box stays where it is, so left and
            // top mean the same either way.
            const bool on =
                turned ? glyph.ink(glyph.width() - 1 - x, glyph.height() - 1 - y) : glyph.ink(x, y);
            // Pixels are stored row by row: in an image 100 wide, the corner of a glyph at left 5,
            // top 2 is element 2 * 100 + 5 = 205.
            if (on) image.pixels[static_cast<std::size_t>(top + y) * image.width + (left + x)] = ink;
        }
    }
}

}  // namespace cardart
