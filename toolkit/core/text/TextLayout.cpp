#include "toolkit/core/text/TextLayout.h"

#include <algorithm>

namespace tk::text {

TextLayout::TextLayout(const TextBuffer& text) : text_(text) {
    reflowAll();
}

void TextLayout::setWrap(const AdvanceTable& advances, int width) {
    if (advances == advances_ && width == width_) return;
    advances_ = advances;
    width_ = width;
    reflowAll();
}

void TextLayout::reflowAll() {
    rows_.clear();
    std::size_t start = 0;
    for (;;) {
        rows_.push_back(start);
        const RowBreak row = breakRow(text_, start, width_, advances_);
        if (row.kind == RowEnd::EndOfText) break;
        start = row.next;
    }
    rows_.shrink_to_fit();
}

void TextLayout::update(std::size_t at, std::size_t removed, std::size_t inserted) {
    // A row's wrap depends only on the text from its start up to the first byte that did
    // not fit, which lies at most two rows on. So the rows from two before the edited one
    // are wrapped again, until one starts where an old row did after the edit.
    const auto edited = std::upper_bound(rows_.begin(), rows_.end(), at) - rows_.begin() - 1;
    const auto first = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, edited - 2));
    const std::size_t oldEditEnd = at + removed, newEditEnd = at + inserted;

    std::vector<std::size_t> fresh;
    std::size_t old = static_cast<std::size_t>(edited);  // first old row that may still match
    std::size_t start = rows_[first];
    for (;;) {
        if (start >= newEditEnd) {
            // Old rows at or past the edit, in new coordinates: start - inserted + removed.
            const std::size_t asOld = start - inserted + removed;
            while (old < rows_.size() && rows_[old] < asOld) ++old;
            if (old < rows_.size() && rows_[old] == asOld && asOld >= oldEditEnd) break;
        }
        fresh.push_back(start);
        const RowBreak row = breakRow(text_, start, width_, advances_);
        if (row.kind == RowEnd::EndOfText) {
            old = rows_.size();
            break;
        }
        start = row.next;
    }

    // rows_[first, old) give way to `fresh`; the rows after them move with the text.
    for (std::size_t i = old; i < rows_.size(); ++i) rows_[i] = rows_[i] - removed + inserted;
    const std::size_t replaced = old - first;
    if (fresh.size() <= replaced) {
        std::copy(fresh.begin(), fresh.end(), rows_.begin() + static_cast<std::ptrdiff_t>(first));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first + fresh.size()),
                    rows_.begin() + static_cast<std::ptrdiff_t>(old));
    } else {
        std::copy(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(replaced),
                  rows_.begin() + static_cast<std::ptrdiff_t>(first));
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(old),
                     fresh.begin() + static_cast<std::ptrdiff_t>(replaced), fresh.end());
    }
}

std::size_t TextLayout::rowEnd(std::size_t row) const {
    if (row + 1 >= rows_.size()) return text_.size();
    const std::size_t next = rows_[row + 1];
    if (text_[next - 1] != '\n') return next;
    return next >= 2 && text_[next - 2] == '\r' ? next - 2 : next - 1;
}

bool TextLayout::wraps(std::size_t row) const {
    return row + 1 < rows_.size() && rowEnd(row) == rows_[row + 1];
}

std::size_t TextLayout::rowOf(CaretPlace place) const {
    auto row = static_cast<std::size_t>(std::upper_bound(rows_.begin(), rows_.end(), place.position) -
                                        rows_.begin() - 1);
    if (place.atRowEnd && row > 0 && rows_[row] == place.position && wraps(row - 1)) --row;
    return row;
}

int TextLayout::xOf(std::size_t row, std::size_t position) const {
    int x = 0;
    for (std::size_t i = rows_[row]; i < position; ++i) x += advances_[text_[i]];
    return x;
}

CaretPlace TextLayout::placeAt(std::size_t row, int x) const {
    const std::size_t end = rowEnd(row);
    int left = 0;
    for (std::size_t i = rows_[row]; i < end; ++i) {
        const int w = advances_[text_[i]];
        // The nearer edge of the character under `x` wins.
        if (x < left + (w + 1) / 2) return {i, false};
        left += w;
    }
    return {end, wraps(row)};
}

}  // namespace tk::text
