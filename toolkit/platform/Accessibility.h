#pragma once

// What a screen reader learns of a window: the core describes its controls as a flat tree
// (the window first, then each visible control in reading order), and says what changed
// since the last description. A backend that serves a screen reader publishes both in its
// system's terms; a reader's actions come back as AccessibleAction events (Event.h), so they
// take the same path, and pass the same checks, as the user's own input.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/graphics/Geometry.h"

namespace tk::platform {

// Names a control for the life of its window; 0 is the window itself.
using AccessibleId = std::uint32_t;

enum class AccessibleRole { Window, Dialog, PushButton, Label, Text, Image };

enum AccessibleState : unsigned {
    Focusable = 1u << 0,
    Focused = 1u << 1,
    IsDefault = 1u << 2,  // the button Enter presses
    Enabled = 1u << 3,
    Visible = 1u << 4,
    Editable = 1u << 5,
    MultiLine = 1u << 6,
    Active = 1u << 7,  // the window that takes the keys
    Modal = 1u << 8,
};

// A text box's content. Offsets count characters (not bytes) of `text`, whose lines end in LF.
struct AccessibleText {
    std::string text;  // UTF-8
    std::size_t caret = 0;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;  // == selectionStart: nothing selected
    // Where the caret's line is, in client coordinates, shown or not (a magnifier follows
    // it); empty while its row is scrolled out of view.
    gfx::Rect caretBounds;
    // Where each character of `text` is, in client coordinates (a line's end: a zero-wide
    // box); empty for a character scrolled out of view.
    std::vector<gfx::Rect> characterBounds;

    bool operator==(const AccessibleText&) const = default;
};

struct AccessibleNode {
    AccessibleId id = 0;
    AccessibleRole role = AccessibleRole::Window;
    std::string name;         // UTF-8
    std::string description;  // UTF-8: a dialog's message
    gfx::Rect bounds;         // client coordinates; the window's is its client area
    unsigned states = 0;
    std::optional<AccessibleText> text;  // text boxes only

    bool has(AccessibleState s) const { return (states & s) != 0; }
};

// nodes[0] is the window; the others are its children in reading order.
struct AccessibleTree {
    std::vector<AccessibleNode> nodes;

    const AccessibleNode* find(AccessibleId id) const {
        for (const AccessibleNode& n : nodes)
            if (n.id == id) return &n;
        return nullptr;
    }
};

enum class AccessibleChangeKind {
    Shown,       // a control (or, for id 0, the window) came into view
    Hidden,      // it left the view; it is no longer in the tree
    FocusMoved,  // `node` took the keyboard focus (0: the window itself holds it)
    NameChanged,
    TextChanged,
    CaretMoved,  // also a changed selection
    StatesChanged,
    BoundsChanged,
};

struct AccessibleChange {
    AccessibleChangeKind kind;
    AccessibleId node = 0;

    bool operator==(const AccessibleChange&) const = default;
};

enum class AccessibleActionKind {
    Press,
    Focus,
    ReplaceText,  // characters [start, end) of a text box's text (as AccessibleText counts them)
};

}  // namespace tk::platform
