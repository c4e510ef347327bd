// Text and EditableText of the text boxes.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform/atspi/AtspiServed.h"
#include "toolkit/platform/atspi/AtspiText.h"

namespace tk::platform::atspi::served {

namespace {

// --- Text ------------------------------------------------------------------------------

const AccessibleText& textOf(const Target& t) {
    // The caller must have checked that `t` has a window and that its node has text: the
    // application's own target has no window, and a node without text has nothing to dereference
    // here.
    return *t.node->text;
}

// A property getter is handed the object's path and a reply already begun, not the call, so it
// resolves the path itself instead of going through textTarget. An object that is gone or has no
// text counts 0 characters rather than failing the read.
int getCharacterCount(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                      void* userdata, sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    return sd().message_append(reply, "i",
                               t && t->window && t->node->text ? characterCount(textOf(*t).text) : 0);
}

// Follows the same rule as the character count: 0 when the path leads to no text.
int getCaretOffset(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    return sd().message_append(reply, "i", t && t->window && t->node->text ? int(textOf(*t).caret) : 0);
}

// The gate for the methods that need the text. The error set here or in targetOf names the reason;
// callers then return -ENOENT, and sd-bus answers with the named error because one is set. The
// window is tested before the node, since only a target with a window is known to have a node to
// look into.
std::optional<Target> textTarget(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto t = targetOf(m, userdata, error);
    if (t && (!t->window || !t->node->text)) {
        sd().error_set_const(error, "org.freedesktop.DBus.Error.UnknownInterface", "no text");
        return std::nullopt;
    }
    return t;
}

// Offsets are characters, not bytes, and characters() cuts them to the text. In "héllo" the range
// 1 to 3 covers bytes 1 to 4 and gives "él"; an end of -1 reads to the end.
int getText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int start = 0, end = 0;
    if (int r = sd().message_read(m, "ii", &start, &end); r < 0) return r;
    return sd().reply_method_return(m, "s", characters(textOf(*t).text, start, end).c_str());
}

// Answers the code point as a number, 0 for a negative offset or one at the text's end.
int getCharacterAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int offset = 0;
    if (int r = sd().message_read(m, "i", &offset); r < 0) return r;
    return sd().reply_method_return(m, "i", characterAt(textOf(*t).text, offset));
}

// AT-SPI's boundary types (char, word start/end, sentence start/end, line start/end), and
// its granularities (char, word, sentence, line, paragraph): sentences are read as lines.
Unit unitOfBoundary(std::uint32_t boundary) {
    // Start and end variants are not told apart: 1 and 2 both give a word with the blanks after
    // it. Everything from 3 up, unknown values included, gives a line.
    if (boundary == 0) return Unit::Character;
    if (boundary <= 2) return Unit::Word;
    return Unit::Line;
}

// Numbered differently from the boundaries: 2 means a sentence here and so a line, while as a
// boundary it means a word. The two mappings cannot stand in for each other.
Unit unitOfGranularity(std::uint32_t granularity) {
    if (granularity == 0) return Unit::Character;
    if (granularity == 1) return Unit::Word;
    return Unit::Line;
}

// Start and end go out as character offsets. When there is no such piece, pieceAt gives empty text
// with both ends at the same offset, and that is sent as an ordinary answer.
int replyPiece(sd_bus_message* m, const TextPiece& piece) {
    return sd().reply_method_return(m, "sii", piece.text.c_str(), piece.start, piece.end);
}

// The shift is a template argument because a table entry takes a plain handler with no room for
// extra data. With "one two three", offset 5 and boundary 1, the words are [0,4), [4,8) and
// [8,13): -1 answers "one ", 0 answers "two " and 1 answers "three".
template <int Shift>
int getTextAround(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int offset = 0;
    std::uint32_t boundary = 0;
    if (int r = sd().message_read(m, "iu", &offset, &boundary); r < 0) return r;
    return replyPiece(m, pieceAt(textOf(*t).text, offset, unitOfBoundary(boundary), Shift));
}

// Differs from getTextAround<0> only in how it reads the second number. In "a\nb", offset 2 with
// granularity 3 gives the line "b" from 2 to 3.
int getStringAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int offset = 0;
    std::uint32_t granularity = 0;
    if (int r = sd().message_read(m, "iu", &offset, &granularity); r < 0) return r;
    return replyPiece(m, pieceAt(textOf(*t).text, offset, unitOfGranularity(granularity)));
}

// A text box has at most one selection; equal ends are just a caret and count as none.
int getNSelections(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    return sd().reply_method_return(m, "i", textOf(*t).selectionStart != textOf(*t).selectionEnd ? 1 : 0);
}

int getSelection(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    const AccessibleText& text = textOf(*t);
    return sd().reply_method_return(m, "ii", int(text.selectionStart), int(text.selectionEnd));
}

// The first 0 is the dictionary's entry count, which sd-bus takes before an array's items; the
// other two numbers are the run's start and end. The whole text is thus one run without
// attributes.
int getTextAttributes(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    return sd().reply_method_return(m, "a{ss}ii", 0, 0, characterCount(textOf(*t).text));
}

// Can share the answer although its arguments differ, because getTextAttributes never reads the
// message's arguments and both methods reply with the same signature.
int getAttributeRun(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return getTextAttributes(m, userdata, error);
}

// The lone 0 is the entry count of an empty dictionary. No target is looked up, as the answer is
// the same for all of them.
int getDefaultAttributes(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "a{ss}", 0);
}

int getAttributeValue(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "");
}

// The characters' boxes in [start, end) as one, in the coordinate type asked for; nothing
// for a range out of the text or out of view.
gfx::Rect rangeBox(const Target& t, int start, int end, std::uint32_t coordType) {
    const std::vector<gfx::Rect>& boxes = textOf(t).characterBounds;
    // Both ends are cut to the number of boxes, not to the text's character count, so the loop
    // cannot run past the vector. A start at or after the end leaves the loop empty.
    const auto from = static_cast<std::size_t>(std::clamp(start, 0, int(boxes.size())));
    const auto to = static_cast<std::size_t>(std::clamp(end, 0, int(boxes.size())));
    // Stays empty until a character with a box turns up. Starting from a default rectangle instead
    // would stretch the union to the window's origin.
    std::optional<gfx::Rect> all;
    for (std::size_t i = from; i < to; ++i)
        if (boxes[i] != gfx::Rect{}) all = all ? all->united(boxes[i]) : boxes[i];
    // Moved once, after joining: boxes (10, 5, 8, 16) and (18, 5, 8, 16) join to (10, 5, 16, 16),
    // and with the client's origin at (100, 200), type 0 gives (110, 205, 16, 16).
    return all ? inCoordinates(t, *all, coordType) : gfx::Rect{};
}

int getCharacterExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int offset = 0;
    std::uint32_t coordType = 0;
    if (int r = sd().message_read(m, "iu", &offset, &coordType); r < 0) return r;
    // The test keeps `offset + 1` from overflowing. A negative offset needs none: both ends are
    // cut to 0 and the box comes out empty.
    const gfx::Rect box = offset < INT32_MAX ? rangeBox(*t, offset, offset + 1, coordType) : gfx::Rect{};
    return sd().reply_method_return(m, "iiii", box.left, box.top, box.width, box.height);
}

int getRangeExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int start = 0, end = 0;
    std::uint32_t coordType = 0;
    if (int r = sd().message_read(m, "iiu", &start, &end, &coordType); r < 0) return r;
    const gfx::Rect box = rangeBox(*t, start, end, coordType);
    return sd().reply_method_return(m, "iiii", box.left, box.top, box.width, box.height);
}

// The character whose box holds the point; -1 where none does.
int getOffsetAtPoint(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int x = 0, y = 0;
    std::uint32_t coordType = 0;
    if (int r = sd().message_read(m, "iiu", &x, &y, &coordType); r < 0) return r;
    const std::vector<gfx::Rect>& boxes = textOf(*t).characterBounds;
    // Each box is brought into the caller's coordinates, so the point is compared as it came.
    // Empty boxes are skipped, and the first match wins where boxes overlap.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i] != gfx::Rect{} && inCoordinates(*t, boxes[i], coordType).contains({x, y}))
            return sd().reply_method_return(m, "i", int(i));
    return sd().reply_method_return(m, "i", -1);
}

// --- EditableText ----------------------------------------------------------------------

// The edit reaches the core as the reader's action; the reader learns whether it can happen.
int replaceText(sd_bus_message* m, void* userdata, sd_bus_error* error, int start, int end,
                const char* text) {
    Bridge& b = bridgeOf(userdata);
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    // The window's own node, the first in its tree, must be enabled as well as the control. A
    // refusal is answered with false, not with an error.
    const bool can = t->node->has(Editable) && t->node->has(Enabled) && t->window->tree.nodes[0].has(Enabled);
    if (can) {
        const int count = characterCount(textOf(*t).text);
        // The end is settled first because it is the upper bound for the start, which keeps start
        // <= end. With 5 characters, start 9 and end -1 become 5 and 5, an empty range at the end.
        end = end < 0 || end > count ? count : end;
        start = std::clamp(start, 0, end);
        // The action is queued among the program's events, so a true answer does not mean that the
        // text has changed yet.
        t->window->host->act({t->node->id, AccessibleActionKind::ReplaceText, std::size_t(start),
                              std::size_t(end), text ? text : ""});
        b.acted = true;
    }
    return sd().reply_method_return(m, "b", can ? 1 : 0);
}

// The range 0 to -1 covers the whole text, whatever its length. `text` points into the message,
// which outlives this call.
int setTextContents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const char* text = nullptr;
    if (int r = sd().message_read(m, "s", &text); r < 0) return r;
    return replaceText(m, userdata, error, 0, -1, text);
}

int insertText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    int position = 0, length = 0;
    const char* text = nullptr;
    if (int r = sd().message_read(m, "isi", &position, &text, &length); r < 0) return r;
    // `length` counts bytes of `text` that are meant; the whole string is what readers send.
    std::string part = text ? text : "";
    // Only a length shorter than the string cuts it: "hello" with 2 inserts "he", while 9 or a
    // negative length inserts all of it.
    if (length >= 0 && std::size_t(length) < part.size()) part.resize(std::size_t(length));
    return replaceText(m, userdata, error, position, position, part.c_str());
}

// Deleting is replacing the range with nothing, so replaceText's checks and cutting of offsets
// apply here too.
int deleteText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    int start = 0, end = 0;
    if (int r = sd().message_read(m, "ii", &start, &end); r < 0) return r;
    return replaceText(m, userdata, error, start, end, "");
}

// Replies without a value, since the method declares no result; refuse would send a boolean that
// does not fit that signature.
int copyText(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "");
}

}  // namespace

// The signatures must match what each handler reads and appends, as the compiler checks neither.
// The table is not const because its start entry gets the format's mark only once the library is
// loaded.
sd_bus_vtable kText[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_PROPERTY("CharacterCount", "i", getCharacterCount, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", getCaretOffset, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", getText, 0),
    SD_BUS_METHOD("GetCharacterAtOffset", "i", "i", getCharacterAtOffset, 0),
    SD_BUS_METHOD("GetTextBeforeOffset", "iu", "sii", getTextAround<-1>, 0),
    SD_BUS_METHOD("GetTextAtOffset", "iu", "sii", getTextAround<0>, 0),
    SD_BUS_METHOD("GetTextAfterOffset", "iu", "sii", getTextAround<1>, 0),
    SD_BUS_METHOD("GetStringAtOffset", "iu", "sii", getStringAtOffset, 0),
    SD_BUS_METHOD("GetNSelections", "", "i", getNSelections, 0),
    SD_BUS_METHOD("GetSelection", "i", "ii", getSelection, 0),
    SD_BUS_METHOD("GetAttributes", "i", "a{ss}ii", getTextAttributes, 0),
    SD_BUS_METHOD("GetAttributeRun", "ib", "a{ss}ii", getAttributeRun, 0),
    SD_BUS_METHOD("GetAttributeValue", "is", "s", getAttributeValue, 0),
    SD_BUS_METHOD("GetDefaultAttributes", "", "a{ss}", getDefaultAttributes, 0),
    SD_BUS_METHOD("GetDefaultAttributeSet", "", "a{ss}", getDefaultAttributes, 0),
    SD_BUS_METHOD("GetCharacterExtents", "iu", "iiii", getCharacterExtents, 0),
    SD_BUS_METHOD("GetRangeExtents", "iiu", "iiii", getRangeExtents, 0),
    SD_BUS_METHOD("GetOffsetAtPoint", "iiu", "i", getOffsetAtPoint, 0),
    // The caret and the selection move by the keys, as the user moves them.
    SD_BUS_METHOD("SetCaretOffset", "i", "b", refuse, 0),
    SD_BUS_METHOD("AddSelection", "ii", "b", refuse, 0),
    SD_BUS_METHOD("RemoveSelection", "i", "b", refuse, 0),
    SD_BUS_METHOD("SetSelection", "iii", "b", refuse, 0),
    SD_BUS_VTABLE_END,
};

// interfacesOf names this interface for Editable nodes only, yet replaceText tests the states
// again on each call.
sd_bus_vtable kEditableText[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_METHOD("SetTextContents", "s", "b", setTextContents, 0),
    SD_BUS_METHOD("InsertText", "isi", "b", insertText, 0),
    SD_BUS_METHOD("DeleteText", "ii", "b", deleteText, 0),
    // The clipboard is the user's: a reader copies and pastes with the keys, as the user does.
    SD_BUS_METHOD("CopyText", "ii", "", copyText, 0),
    SD_BUS_METHOD("CutText", "ii", "b", refuse, 0),
    SD_BUS_METHOD("PasteText", "i", "b", refuse, 0),
    SD_BUS_VTABLE_END,
};

}  // namespace tk::platform::atspi::served
