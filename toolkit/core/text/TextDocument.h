#pragma once

// The text of a text box apart from the control that shows it: Windows-1252 bytes with CR LF
// line breaks, the displayed rows they wrap into, the caret with the selection's anchor, and
// the one level of undo. Every edit goes through replace(), which keeps the rows and the undo
// record in step with the bytes.
//
// Reading order: TextBuffer (the bytes), TextLayout (the rows), then this class; CaretMotion
// says where the keys move the caret, and TMemo turns keys and clicks into calls here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/text/TextBuffer.h"
#include "toolkit/core/text/TextLayout.h"
#include "toolkit/core/text/UndoRecord.h"
#include "toolkit/core/text/WordBoundaries.h"

namespace tk::text {

class TextDocument {
public:
    TextDocument();
    TextDocument(const TextDocument&) = delete;
    TextDocument& operator=(const TextDocument&) = delete;

    const TextBuffer& buffer() const { return buffer_; }
    const TextLayout& layout() const { return layout_; }
    std::size_t size() const { return buffer_.size(); }
    std::string text() const { return buffer_.all(); }
    // Any line breaks become CR LF. The caret goes to the start; there is nothing to undo.
    void setText(std::string_view win1252);
    // The lines between the line breaks; none for an empty text.
    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);

    void setWrap(const AdvanceTable& advances, int width) { layout_.setWrap(advances, width); }
    // The longest text edits may make; 0 for no limit.
    void setMaxLength(std::size_t bytes) { maxLength_ = bytes; }

    CaretPlace caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t caretRow() const { return layout_.rowOf(caret_); }
    TextRange selection() const;
    bool hasSelection() const { return anchor_ != caret_.position; }
    std::string selectedText() const;

    // Moves the caret, dragging the selection's anchor along unless `extend`. Positions are
    // kept inside the text and off the middle of a CR LF.
    void moveCaret(CaretPlace to, bool extend);
    void select(TextRange range);
    void selectAll() { select({0, size()}); }

    // The position one character before or after `position`; a CR LF is one character.
    std::size_t previousPosition(std::size_t position) const;
    std::size_t nextPosition(std::size_t position) const;

    // Edits. Each returns false when it changed nothing. Text is Windows-1252 with CR LF.
    bool replaceSelection(std::string_view text, EditKind kind = EditKind::Other);
    bool deleteBackward();
    bool deleteForward();
    bool deleteWordBackward();
    // Undoes the last edit, or redoes it when the last edit was an undo.
    bool undo();
    bool canUndo() const { return undo_.has_value(); }

    // Heap bytes held for the text, its rows and its undo record.
    std::size_t bytesHeld() const;

private:
    bool replace(TextRange range, std::string_view text, EditKind kind);
    std::size_t snap(std::size_t position) const;

    TextBuffer buffer_;
    TextLayout layout_{buffer_};
    CaretPlace caret_;
    std::size_t anchor_ = 0;
    std::size_t maxLength_ = 0;
    std::optional<UndoRecord> undo_;
};

}  // namespace tk::text
