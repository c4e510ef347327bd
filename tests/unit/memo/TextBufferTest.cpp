// The gap buffer against a plain string under the same edits, and its range errors.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "toolkit/core/text/TextBuffer.h"

namespace corvalina::test {
namespace {

using tk::text::TextBuffer;

// Puts the same edits through the gap buffer and a std::string that serves as the model, and
// compares the size and a random range after each one. A fixed seed keeps the generator's sequence
// the same from run to run. The second test checks that a refused range throws and leaves the text
// as it was.
TEST(TextBufferTest, EditsAnywhereMatchAPlainString) {
    std::mt19937 random(42);
    TextBuffer buffer;
    std::string expected = "start";
    buffer.assign(expected);
    for (int edit = 0; edit < 2000; ++edit) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, expected.size())(random);
        // Clamped to what follows the position, since the buffer throws on a range past the end
        // where std::string would cut it short: with 5 bytes and at = 3, at most 2 are removed.
        const std::size_t remove =
            std::min(expected.size() - at, std::uniform_int_distribution<std::size_t>(0, 5)(random));
        // Now and then a large insertion, so that the gap has to grow.
        const std::string insert(edit % 97 == 0 ? 5000 : random() % 7, static_cast<char>('a' + edit % 26));
        buffer.replace(at, remove, insert);
        expected.replace(at, remove, insert);
        ASSERT_EQ(buffer.size(), expected.size());
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, expected.size())(random);
        const std::size_t to = std::uniform_int_distribution<std::size_t>(from, expected.size())(random);
        ASSERT_EQ(buffer.copy(from, to), expected.substr(from, to - from)) << "edit " << edit;
    }
    EXPECT_EQ(buffer.all(), expected);
    for (std::size_t i = 0; i < expected.size(); i += 101) EXPECT_EQ(buffer[i], expected[i]);
}

TEST(TextBufferTest, RangesOutsideTheTextAreRefusedWithTheirBounds) {
    TextBuffer buffer;
    buffer.assign("abc");
    try {
        buffer.replace(2, 5, "x");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "text buffer: replacing 5 bytes at 2 in a text of 3 bytes");
    }
    // Position 3, the end, would still be a valid place to insert; 4 is past it, even with nothing
    // to remove.
    EXPECT_THROW(buffer.replace(4, 0, "x"), std::out_of_range);
    EXPECT_THROW(buffer.copy(2, 1), std::out_of_range);
    EXPECT_THROW(buffer.copy(0, 4), std::out_of_range);
    EXPECT_EQ(buffer.all(), "abc");
}

}  // namespace
}  // namespace corvalina::test
