#pragma once

// What a window system tells the program, as data. A backend turns each native event that
// matters into one Event and pushes it into the program's queue (EventSink); the core takes
// them one at a time, in order. Events name their window by the id the core gave it when it
// asked for the window, so an event that outlives its window is simply dropped.
//
// What every backend keeps, so that the core sees one window system whatever is below it:
// - A held key repeats as further KeyPressed, with no KeyReleased in between; its one
//   KeyReleased comes when it is let go.
// - KeyEvent::text is the character the key types, never a control character (Ctrl+C
//   types nothing, Enter types nothing: they are keys); dead keys and input methods deliver
//   their result as the text of the key that completes it.
// - Alt+F4 on a window reports CloseRequested, also where no window manager runs.
// - The pointer belongs to the window it was pressed in until the last button is released:
//   MouseMoved comes only while a button is held, and the MouseReleased comes to that
//   window even when the pointer left it (positions then lie outside the client).
// - Minimising, and coming back from it, is no ClientResized: the client keeps its size.
// - A disabled window (Window::setInputEnabled) reports no mouse and no keys; the core also
//   drops input that was already queued when it disabled the window.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/Accessibility.h"

namespace tk::platform {

using WindowId = std::uint64_t;

enum class MouseButton { Left, Middle, Right };

enum Modifier : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

enum class Key {
    None,  // a key with no meaning of its own; KeyEvent::text may still hold a character
    Enter,
    Space,
    Tab,
    Escape,
    Backspace,
    Delete,
    Insert,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    // Letters that matter with Ctrl (select all, copy, cut, paste, undo). A key is a letter
    // by the Latin letter it bears, whatever layout is active, so Ctrl+C copies under a
    // Cyrillic or Greek layout as under a Latin one. On Windows that is the key's virtual-key
    // code, which a layout of another script keeps at the Latin letter. On X11 it is the
    // keysym of the active group when that is a Latin letter or names another key, else the
    // key's keysym in the first group that gives a Latin letter; a key with none is no letter.
    A,
    C,
    V,
    X,
    Z,
};

struct KeyEvent {
    Key key = Key::None;
    unsigned modifiers = NoModifier;
    std::string text;  // UTF-8 of the character the key types, empty when it types none
};

struct MouseEvent {
    gfx::Point position;  // in client coordinates
    MouseButton button = MouseButton::Left;
    unsigned modifiers = NoModifier;
    // The window system's clock in milliseconds; only differences count, and they wrap.
    std::uint32_t time = 0;
    // Set by the core: 2 for the second press of a double click, 1 otherwise.
    int clickCount = 1;
};

struct MousePressed : MouseEvent {};
struct MouseReleased : MouseEvent {};
struct MouseMoved : MouseEvent {};  // only while a button is held
struct KeyPressed : KeyEvent {};
struct KeyReleased : KeyEvent {};  // a button clicks when Space is released
struct ClientResized {
    gfx::Size size;
};
// The window became the one that takes the keys, or stopped being it: news of the window
// system's decision, never the echo of a request (Window::show only asks).
struct Activated {};
struct Deactivated {};
struct CloseRequested {};
// The answer to the window's requestClipboardText: UTF-8 with LF line ends, or nothing when
// the clipboard holds no text or its owner did not answer in time.
struct ClipboardTextArrived {
    std::optional<std::string> utf8;
};
// The window system made its frame known (or changed it) after the window was created: its
// outer box may have moved or grown.
struct FrameChanged {};
// The system's colours or settings changed while the program ran: everything drawn with them
// is drawn again.
struct AppearanceChanged {};
// The window's density changed (it moved to another monitor, or the user changed the
// setting): the core fits the form to the new density and, when the window system proposes
// a box that suits it, takes that box as the window's new outer bounds.
struct DensityChanged {
    int pixelsPerInch = 96;
    std::optional<gfx::Rect> suggestedOuter;
};

// A screen reader acts on a control of the window's published tree (Accessibility.h). It is
// input like a click: a disabled window reports none, and the core checks the control as it
// would for a click.
struct AccessibleAction {
    AccessibleId node = 0;
    AccessibleActionKind kind = AccessibleActionKind::Press;
    // ReplaceText only: the characters replaced and the UTF-8 put in their place.
    std::size_t start = 0;
    std::size_t end = 0;
    std::string text;
};

using EventData = std::variant<MousePressed, MouseReleased, MouseMoved, KeyPressed, KeyReleased,
                               ClientResized, Activated, Deactivated, CloseRequested, FrameChanged,
                               ClipboardTextArrived, AppearanceChanged, DensityChanged, AccessibleAction>;

struct Event {
    WindowId window = 0;
    EventData data;
};

// Where a backend reports events: the program's own queue.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void push(Event event) = 0;
};

}  // namespace tk::platform
