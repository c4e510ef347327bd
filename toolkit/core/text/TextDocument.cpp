/*
 * Edits change the bytes first and then tell the layout which stretch changed, because the layout
 * reads the buffer while it wraps. The deleting functions work out a range for replace(), which
 * applies the length limit, records the undo and puts the caret behind the new text. undo()
 * follows the same order but swaps the record's contents. Moving the caret closes the record, so
 * later typing starts a new one.
 */
#include "toolkit/core/text/TextDocument.h"

#include <algorithm>

#include "toolkit/core/text/TextConversions.h"

namespace tk::text {

TextDocument::TextDocument() = default;

void TextDocument::setText(std::string_view win1252) {
    buffer_.assign(withCrLf(win1252));
    layout_.reflowAll();
    caret_ = {};
    anchor_ = 0;
    undo_.reset();
}

// A text that ends in a break yields a last empty line: "a\r\n" gives "a" and "".
std::vector<std::string> TextDocument::lines() const {
    std::vector<std::string> out;
    if (buffer_.empty()) return out;
    const std::string all = text();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find("\r\n", start);
        out.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 2;
    }
}

void TextDocument::setLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += lines[i];
    }
    setText(joined);
}

TextRange TextDocument::selection() const {
    return {std::min(anchor_, caret_.position), std::max(anchor_, caret_.position)};
}

std::string TextDocument::selectedText() const {
    const TextRange range = selection();
    return buffer_.copy(range.start, range.end);
}

// In "a\r\nb" position 2 lies inside the break and becomes 1.
std::size_t TextDocument::snap(std::size_t position) const {
    position = std::min(position, size());
    if (position > 0 && position < size() && buffer_[position - 1] == '\r' && buffer_[position] == '\n')
        --position;
    return position;
}

void TextDocument::moveCaret(CaretPlace to, bool extend) {
    to.position = snap(to.position);
    caret_ = to;
    if (!extend) anchor_ = to.position;
    if (undo_) undo_->open = false;
}

void TextDocument::select(TextRange range) {
    // A reversed range leaves the caret in front of the anchor; selection() puts the two in order.
    anchor_ = snap(range.start);
    caret_ = {snap(range.end), false};
    if (undo_) undo_->open = false;
}

// Stepping back over a break first lands between its bytes: in "a\r\nb", 3 goes to 2 and snap()
// makes it 1.
std::size_t TextDocument::previousPosition(std::size_t position) const {
    if (position == 0) return 0;
    return snap(position - 1);
}

std::size_t TextDocument::nextPosition(std::size_t position) const {
    if (position >= size()) return size();
    if (buffer_[position] == '\r' && position + 1 < size() && buffer_[position + 1] == '\n')
        return position + 2;
    return position + 1;
}

bool TextDocument::replaceSelection(std::string_view text, EditKind kind) {
    return replace(selection(), text, kind);
}

bool TextDocument::deleteBackward() {
    if (hasSelection()) return replace(selection(), {}, EditKind::Other);
    // At the start of the text the range is empty and replace() returns false.
    return replace({previousPosition(caret_.position), caret_.position}, {}, EditKind::Backspace);
}

bool TextDocument::deleteForward() {
    if (hasSelection()) return replace(selection(), {}, EditKind::Other);
    return replace({caret_.position, nextPosition(caret_.position)}, {}, EditKind::Delete);
}

bool TextDocument::deleteWordBackward() {
    if (hasSelection()) return replace(selection(), {}, EditKind::Other);
    return replace({previousWordStart(buffer_, caret_.position), caret_.position}, {}, EditKind::Other);
}

bool TextDocument::replace(TextRange range, std::string_view text, EditKind kind) {
    if (maxLength_ > 0) {
        const std::size_t kept = size() - (range.end - range.start);
        // With a limit of 10 and 2 of 9 bytes selected, 7 are kept and 3 fit. setText() ignores
        // the limit, so `kept` may exceed it; the comparison keeps the unsigned subtraction from
        // wrapping.
        const std::size_t room = maxLength_ > kept ? maxLength_ - kept : 0;
        if (text.size() > room) {
            text = text.substr(0, room);
            // Half a line break is none.
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        }
    }
    // Checked after the cut, which can leave nothing to insert; a selected range is still removed
    // then.
    if (range.start == range.end && text.empty()) return false;
    std::string removed = buffer_.copy(range.start, range.end);
    buffer_.replace(range.start, removed.size(), text);
    layout_.update(range.start, removed.size(), text.size());
    // When extend() refuses the edit, the new record replaces the old one, whose edit can no
    // longer be undone.
    if (!undo_ || !undo_->extend(kind, range.start, removed, text.size()))
        undo_ = UndoRecord{range.start, std::move(removed), text.size(), kind, true};
    caret_ = {range.start + text.size(), false};
    anchor_ = caret_.position;
    return true;
}

bool TextDocument::undo() {
    if (!undo_) return false;
    UndoRecord& record = *undo_;
    std::string inserted = buffer_.copy(record.at, record.at + record.insertedLength);
    buffer_.replace(record.at, record.insertedLength, record.removed);
    layout_.update(record.at, record.insertedLength, record.removed.size());
    // The length is read before `removed` is overwritten. If "ab" became "xyz", the record held
    // "ab" and 3; now it holds "xyz" and 2, ready to swap back.
    record.insertedLength = record.removed.size();
    record.removed = std::move(inserted);
    record.kind = EditKind::Other;
    record.open = false;
    // What came back is selected, as the classic control does.
    anchor_ = record.at;
    caret_ = {record.at + record.insertedLength, false};
    return true;
}

std::size_t TextDocument::bytesHeld() const {
    return buffer_.capacity() + layout_.bytesHeld() + (undo_ ? undo_->removed.capacity() : 0);
}

}  // namespace tk::text
