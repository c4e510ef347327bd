/*
 * Merges an edit into the last one when kind and position show that it carries on from there.
 */
#include "toolkit/core/text/UndoRecord.h"

namespace tk::text {

bool UndoRecord::extend(EditKind editKind, std::size_t where, std::string_view removedNow,
                        std::size_t insertedNow) {
    if (!open || editKind != kind) return false;
    switch (editKind) {
        case EditKind::Typing:
            // A record at 4 with 3 bytes inserted accepts typing at 7.
            if (!removedNow.empty() || where != at + insertedLength) return false;
            insertedLength += insertedNow;
            return true;
        case EditKind::Backspace:
            // Backspace works towards the start: a record at 5 accepts the removal of [4, 5), puts
            // that byte in front and moves to 4.
            if (insertedLength != 0 || insertedNow != 0 || where + removedNow.size() != at) return false;
            removed.insert(0, removedNow);
            at = where;
            return true;
        case EditKind::Delete:
            // The following text closes up after Delete, so the position stays and removed bytes
            // go behind.
            if (insertedLength != 0 || insertedNow != 0 || where != at) return false;
            removed.append(removedNow);
            return true;
        case EditKind::Other:
            return false;
    }
    return false;
}

}  // namespace tk::text
