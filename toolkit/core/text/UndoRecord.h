#pragma once

// The one level of undo of a classic edit control: the last edit, kept as the text it
// removed and the length of what it put in its place. Undoing swaps the two, so undoing
// again redoes. Keys typed one after another, and runs of Backspace or Delete, count as one
// edit until the caret moves by other means.

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::text {

enum class EditKind { Typing, Backspace, Delete, Other };

struct UndoRecord {
    std::size_t at = 0;
    std::string removed;
    std::size_t insertedLength = 0;
    EditKind kind = EditKind::Other;
    bool open = false;  // a following edit of the same kind may still join it

    // Joins the edit that replaced `removedNow` at `where` with `insertedNow` bytes to this
    // record when it continues it; false when it starts a record of its own.
    bool extend(EditKind editKind, std::size_t where, std::string_view removedNow, std::size_t insertedNow);
};

}  // namespace tk::text
