#pragma once

// The displayed rows of a text: where each one starts once the text is word-wrapped for a
// width in a font. After an edit only the rows around it are wrapped again; wrapping stops
// as soon as a new row starts where an old one did past the edit, and the old rows after it
// are reused, shifted by the change in length.

#include <cstddef>
#include <vector>

#include "toolkit/core/text/TextBuffer.h"
#include "toolkit/core/text/TextWrap.h"

namespace tk::text {

// A position in the text and, at a point where a line wraps, whether it shows at the end of
// the upper row (after End) rather than at the start of the lower one.
struct CaretPlace {
    std::size_t position = 0;
    bool atRowEnd = false;
    friend bool operator==(const CaretPlace&, const CaretPlace&) = default;
};

class TextLayout {
public:
    // Width for a box that does not wrap.
    static constexpr int kNoWrap = 1 << 30;

    explicit TextLayout(const TextBuffer& text);

    int wrapWidth() const { return width_; }
    const AdvanceTable& advances() const { return advances_; }
    // Wraps the whole text again when the width or the font differ from the last time.
    void setWrap(const AdvanceTable& advances, int width);
    void reflowAll();
    // The text has just had `removed` bytes at `at` replaced by `inserted` bytes.
    void update(std::size_t at, std::size_t removed, std::size_t inserted);

    std::size_t rowCount() const { return rows_.size(); }
    std::size_t rowStart(std::size_t row) const { return rows_[row]; }
    // Where the row's text ends: before its CR LF, or where the next row starts.
    std::size_t rowEnd(std::size_t row) const;
    // Whether the row's line goes on in the next row.
    bool wraps(std::size_t row) const;
    std::size_t rowOf(CaretPlace place) const;

    // Pixels from the row's start to `position` in it.
    int xOf(std::size_t row, std::size_t position) const;
    int rowWidth(std::size_t row) const { return xOf(row, rowEnd(row)); }
    // The nearest place in the row to `x`.
    CaretPlace placeAt(std::size_t row, int x) const;

    std::size_t bytesHeld() const { return rows_.capacity() * sizeof(std::size_t); }

private:
    const TextBuffer& text_;
    AdvanceTable advances_;
    int width_ = kNoWrap;
    std::vector<std::size_t> rows_;  // the first byte of every displayed row, ascending
};

}  // namespace tk::text
