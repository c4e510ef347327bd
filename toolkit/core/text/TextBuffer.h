#pragma once

// The bytes of a text box in a gap buffer: edits near the caret move only the bytes between
// the previous edit and this one, so a keystroke in a megabyte of text stays cheap.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tk::text {

class TextBuffer {
public:
    std::size_t size() const { return bytes_.size() - gapLength_; }
    bool empty() const { return size() == 0; }
    char operator[](std::size_t i) const { return i < gapStart_ ? bytes_[i] : bytes_[i + gapLength_]; }

    // The bytes [from, to). Throws std::out_of_range for a range outside the text.
    std::string copy(std::size_t from, std::size_t to) const;
    std::string all() const { return copy(0, size()); }

    void assign(std::string_view text);
    // Replaces `removeCount` bytes at `at` with `insert`. Throws std::out_of_range for a
    // range outside the text.
    void replace(std::size_t at, std::size_t removeCount, std::string_view insert);

    // Bytes held, gap included.
    std::size_t capacity() const { return bytes_.capacity(); }

private:
    void moveGapTo(std::size_t at);
    void growGap(std::size_t needed);

    std::vector<char> bytes_;
    std::size_t gapStart_ = 0;
    std::size_t gapLength_ = 0;
};

}  // namespace tk::text
