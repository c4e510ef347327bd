// Word wrap of a text into displayed rows, and the rows kept after edits: wrapping again
// only around an edit must give the rows that wrapping the whole text gives.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "toolkit/core/text/TextDocument.h"
#include "toolkit/core/text/TextLayout.h"

namespace corvalina::test {
namespace {

using tk::AdvanceTable;
using tk::text::TextBuffer;
using tk::text::TextDocument;
using tk::text::TextLayout;

std::vector<std::string> rowsOf(const TextBuffer& text, const TextLayout& layout) {
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < layout.rowCount(); ++r)
        rows.push_back(text.copy(layout.rowStart(r), layout.rowEnd(r)));
    return rows;
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> rows;
};

TEST(TextLayoutTest, WrapsAtBlanksAndInsideWordsWiderThanTheBox) {
    // Every byte is 6 pixels wide.
    const std::vector<WrapCase> cases{
        {"fits exactly", "aaaa bbbb", 54, {"aaaa bbbb"}},
        {"breaks after the blank", "aaaa bbbb", 48, {"aaaa ", "bbbb"}},
        {"blanks hang past the edge", "aaaa      bbbb", 30, {"aaaa      ", "bbbb"}},
        {"a tab is a blank", "aa\tbb", 24, {"aa\t", "bb"}},
        {"a word wider than the box", "abcdefghij", 24, {"abcd", "efgh", "ij"}},
        {"a long word after a short one", "ab cdefghij", 24, {"ab ", "cdef", "ghij"}},
        {"a box narrower than a character", "abc", 4, {"a", "b", "c"}},
        {"line breaks", "ab\r\ncd", 600, {"ab", "cd"}},
        {"a final line break", "ab\r\n", 600, {"ab", ""}},
        {"empty lines", "\r\n\r\n", 600, {"", "", ""}},
        {"an empty text", "", 600, {""}},
        {"wrapping in a later line", "ab\r\naaaa bbbb", 48, {"ab", "aaaa ", "bbbb"}},
    };
    for (const WrapCase& c : cases) {
        TextBuffer text;
        text.assign(c.text);
        TextLayout layout(text);
        layout.setWrap(AdvanceTable(6), c.width);
        EXPECT_EQ(rowsOf(text, layout), c.rows) << c.name;
    }
}

TEST(TextLayoutTest, AWrapPointBelongsToTheLowerRowUnlessPlacedAtTheUpperRowsEnd) {
    TextBuffer text;
    text.assign("aaaa bbbb");
    TextLayout layout(text);
    layout.setWrap(AdvanceTable(6), 48);
    ASSERT_EQ(layout.rowCount(), 2u);
    EXPECT_TRUE(layout.wraps(0));
    EXPECT_EQ(layout.rowOf({5, false}), 1u);
    EXPECT_EQ(layout.rowOf({5, true}), 0u);
    EXPECT_EQ(layout.placeAt(0, 1000), (tk::text::CaretPlace{5, true}));
    EXPECT_EQ(layout.placeAt(1, 1000), (tk::text::CaretPlace{9, false}));
    // Nearer the left or the right edge of the second 'a'.
    EXPECT_EQ(layout.placeAt(0, 8).position, 1u);
    EXPECT_EQ(layout.placeAt(0, 9).position, 2u);
}

// Random edits through the document, whose rows are kept up to date edit by edit, each
// compared with the rows of the whole text wrapped from scratch.
TEST(TextLayoutTest, RowsKeptAcrossEditsMatchWrappingTheWholeText) {
    std::array<int, 256> uneven{};
    for (std::size_t c = 0; c < uneven.size(); ++c) uneven[c] = static_cast<int>((c * 7) % 10);
    const std::vector<std::string> pieces{"a",    "bb",  "cccccccc", " ",        "   ",
                                          "\r\n", "x y", "\r\n\r\n", "wordword "};
    for (const AdvanceTable& advances : {AdvanceTable(6), AdvanceTable(uneven)}) {
        for (int width : {0, 17, 30, 61}) {
            std::mt19937 random(static_cast<unsigned>(width) * 31u + 7u);
            TextDocument document;
            document.setWrap(advances, width);
            for (int edit = 0; edit < 400; ++edit) {
                const std::size_t size = document.size();
                const std::size_t from = std::uniform_int_distribution<std::size_t>(0, size)(random);
                // Mostly small edits, now and then one across many rows.
                const std::size_t span = random() % 20 == 0 ? 300 : 12;
                std::size_t to =
                    std::min(size, from + std::uniform_int_distribution<std::size_t>(0, span)(random));
                if (random() % 4 == 0) to = from;
                document.select({from, to});
                std::string insert;
                for (unsigned n = random() % 4; n > 0; --n) insert += pieces[random() % pieces.size()];
                document.replaceSelection(insert);

                TextLayout whole(document.buffer());
                whole.setWrap(advances, width);
                ASSERT_EQ(rowsOf(document.buffer(), document.layout()), rowsOf(document.buffer(), whole))
                    << "after edit " << edit << " at width " << width << " of \"" << document.text() << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace corvalina::test
