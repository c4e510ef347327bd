#pragma once

// The window-system interface the toolkit core talks to. The core never sees X11:
// x11/ implements this on Xlib, headless/ in memory for tests. A platform window is a
// top-level frame; everything inside it is drawn by the core into a canvas and handed
// over with present().

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Geometry.h"

namespace tk::platform {

// The window system failed or went away: nothing more can be shown, so no error box either.
class WindowSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    A,  // letters that matter with Ctrl (select all, copy, cut, paste, undo)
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
    // 2 for the second press of a double click (within the double-click time and
    // distance of the first), 1 otherwise. Buttons count each press anyway.
    int clickCount = 1;
};

// What a platform window reports to its owner in the core. Calls arrive only from
// inside Platform::waitForEvents, on the program's one thread.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void mouseDown(const MouseEvent&) = 0;
    virtual void mouseUp(const MouseEvent&) = 0;
    virtual void mouseMove(const MouseEvent&) = 0;
    virtual void keyDown(const KeyEvent&) = 0;
    virtual void keyUp(const KeyEvent&) = 0;  // a button clicks when Space is released
    virtual void clientResized(gfx::Size) = 0;
    virtual void activated() = 0;
    virtual void deactivated() = 0;
    virtual void closeRequested() = 0;
};

// 32×32 ARGB (0xAARRGGBB), one pixel per element, rows top-down.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

struct WindowOptions {
    std::string caption;          // UTF-8
    std::string applicationTitle; // UTF-8; names the program's taskbar entry
    std::string executableName;   // first half of the window class
    // Ordinary windows: the outer box, frame included.
    gfx::Rect outerBounds;
    // Dialogs (modal boxes): fixed size, transient for `transientFor`, no taskbar entry. Their
    // size is given as the client area; the platform adds its frame and centres the whole
    // frame on the desktop. outerBounds is ignored.
    bool dialog = false;
    gfx::Size dialogClientSize;
    class Window* transientFor = nullptr;
    const Icon* icon = nullptr;
};

class Window {
public:
    virtual ~Window() = default;
    virtual void setCaption(const std::string& utf8) = 0;
    // Moves the frame's outer top-left corner; the size stays.
    virtual void moveTo(gfx::Point outerTopLeft) = 0;
    virtual gfx::Rect outerBounds() const = 0;
    virtual gfx::Size clientSize() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A disabled window ignores mouse and keys but still reports closeRequested.
    virtual void setInputEnabled(bool) = 0;
    // Copies `area` (client coordinates) of the canvas to the screen.
    virtual void present(const gfx::Canvas& canvas, gfx::Rect area) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // The whole desktop, spanning all monitors.
    virtual gfx::Size desktopSize() const = 0;
    virtual int pixelsPerInch() const = 0;

    virtual std::unique_ptr<Window> createWindow(const WindowOptions&, WindowEvents&) = 0;

    // Blocks until at least one event has been delivered or the timeout has passed;
    // no timeout means wait as long as it takes.
    virtual void waitForEvents(std::optional<std::chrono::milliseconds> timeout) = 0;

    virtual void setClipboardText(const std::string& utf8) = 0;
    // Empty when nothing usable is on the clipboard or its owner does not answer in time.
    virtual std::optional<std::string> clipboardText() = 0;
};

}  // namespace tk::platform
