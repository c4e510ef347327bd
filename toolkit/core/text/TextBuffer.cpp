/*
 * Keeps text in one array with a movable gap, so that edits close to the previous one move few
 * bytes. Positions ignore the gap: bytes before gapStart_ sit at their own index, later ones
 * gapLength_ further on. replace() moves the gap to the edit, widens it over the removed bytes and
 * fills it from the front, calling growGap() first when the new text does not fit.
 */
#include "toolkit/core/text/TextBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tk::text {

namespace {

void checkRange(std::size_t from, std::size_t to, std::size_t size) {
    if (from > to || to > size)
        throw std::out_of_range("text buffer: copying bytes " + std::to_string(from) + ".." +
                                std::to_string(to) + " of a text of " + std::to_string(size) + " bytes");
}

}  // namespace

std::string TextBuffer::copy(std::size_t from, std::size_t to) const {
    checkRange(from, to, size());
    std::string out;
    out.reserve(to - from);
    // The range may straddle the gap. With the gap at 5 and 10 long, copying 3 to 8 takes indexes
    // 3 to 5, then 15 to 18.
    const std::size_t beforeGap = std::min(to, gapStart_);
    if (from < beforeGap) out.append(bytes_.data() + from, beforeGap - from);
    const std::size_t afterFrom = std::max(from, gapStart_);
    if (afterFrom < to) out.append(bytes_.data() + afterFrom + gapLength_, to - afterFrom);
    return out;
}

void TextBuffer::assign(std::string_view text) {
    // Copied before the swap, so a failed allocation leaves the old text in place.
    std::vector<char> fresh(text.begin(), text.end());
    bytes_.swap(fresh);
    gapStart_ = bytes_.size();
    gapLength_ = 0;
}

void TextBuffer::replace(std::size_t at, std::size_t removeCount, std::string_view insert) {
    // Compares by subtraction, as at + removeCount could overflow and slip past the check.
    if (at > size() || removeCount > size() - at)
        throw std::out_of_range("text buffer: replacing " + std::to_string(removeCount) + " bytes at " +
                                std::to_string(at) + " in a text of " + std::to_string(size()) + " bytes");
    moveGapTo(at);
    // The removed bytes lie just after the gap, so widening it deletes them without moving
    // anything.
    gapLength_ += removeCount;
    if (insert.empty()) return;
    if (insert.size() > gapLength_) growGap(insert.size());
    std::memcpy(bytes_.data() + gapStart_, insert.data(), insert.size());
    gapStart_ += insert.size();
    gapLength_ -= insert.size();
}

void TextBuffer::moveGapTo(std::size_t at) {
    char* data = bytes_.data();
    // Only the bytes between the old and new place cross the gap: going from 5 to 2 with a gap of
    // 4 moves indexes 2 to 5 up to 6 to 9. The two areas can overlap, hence memmove.
    if (at < gapStart_)
        std::memmove(data + at + gapLength_, data + at, gapStart_ - at);
    else if (at > gapStart_)
        std::memmove(data + gapStart_, data + gapStart_ + gapLength_, at - gapStart_);
    gapStart_ = at;
}

void TextBuffer::growGap(std::size_t needed) {
    // Room for what comes now plus an eighth of the text, so that typing reallocates rarely
    // and a pasted megabyte costs little more than itself.
    const std::size_t textSize = size();
    // Inserting 10 bytes into a text of 8000 makes a gap of 10 + 1000; below 2048 bytes the spare
    // room is 256.
    const std::size_t gap = needed + std::max<std::size_t>(textSize / 8, 256);
    const std::size_t tail = bytes_.size() - gapStart_ - gapLength_;
    std::vector<char> grown(textSize + gap);
    if (gapStart_ > 0) std::memcpy(grown.data(), bytes_.data(), gapStart_);
    // The tail goes to the end of the new array and the head keeps its indexes, so gapStart_ stays
    // valid and only gapLength_ changes.
    if (tail > 0) std::memcpy(grown.data() + gapStart_ + gap, bytes_.data() + gapStart_ + gapLength_, tail);
    bytes_.swap(grown);
    gapLength_ = gap;
}

}  // namespace tk::text
