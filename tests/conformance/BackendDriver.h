#pragma once

// A window system with a person in front of it: what the platform contract tests need to
// act on a backend's windows and to see what they show. Each backend brings one driver.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/Platform.h"

namespace conformance {

// A key as a person types it: `name` for window systems that press keys by name (X11
// keysym names), `key` and `text` for those that are told the result.
struct TypedKey {
    const char* name;
    tk::platform::Key key;
    const char* text;
};

// The widths of a window's frame, as a window manager tells them.
struct Frame {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class BackendDriver {
public:
    virtual ~BackendDriver() = default;
    virtual tk::platform::Platform& platform() = 0;

    // Waits until `window`, just shown, is on screen and can take input. Showing need not
    // activate a window: where it does not, the driver activates it as a person would.
    virtual void waitUntilShown(tk::platform::Window& window) = 0;
    // Takes the window system's events until `done` holds; false when it never did.
    virtual bool pumpUntil(const std::function<bool()>& done) = 0;

    // A person's clicks and presses follow each other promptly: two at one place make a
    // double click unless letTimePass came between.
    virtual void click(tk::platform::Window& window, tk::gfx::Point client) = 0;
    virtual void pointerTo(tk::platform::Window& window, tk::gfx::Point client) = 0;
    // The left button goes down or up where the pointer is.
    virtual void leftButton(tk::platform::Window& window, bool down) = 0;
    // A person slow to act: the window system's clock moves on by `time`.
    virtual void letTimePass(std::chrono::milliseconds time) = 0;
    virtual void type(tk::platform::Window& window, const TypedKey& key) = 0;
    // A key held down until keyUp: pumpUntil meanwhile sees it repeat as the keyboard repeats it.
    virtual void keyDown(tk::platform::Window& window, const TypedKey& key) = 0;
    virtual void keyUp(tk::platform::Window& window, const TypedKey& key) = 0;
    // The close button of the window's frame.
    virtual void closeButton(tk::platform::Window& window) = 0;
    // Another program (xkill, a crashed window manager) destroying the window.
    virtual void destroyedByOthers(tk::platform::Window& window) = 0;
    // What a person dragging the frame's border, or another program, does to the size.
    virtual void resizeClient(tk::platform::Window& window, tk::gfx::Size client) = 0;
    virtual tk::gfx::Rgb screenPixel(tk::platform::Window& window, tk::gfx::Point client) = 0;
    // The caption the window system shows in the window's title bar, as UTF-8.
    virtual std::string captionOf(tk::platform::Window& window) = 0;
    // Another program using the clipboard: what it reads there, and text it puts there
    // (its own until someone else takes the clipboard).
    virtual std::optional<std::string> clipboardAsOthersSeeIt() = 0;
    virtual void putOnClipboardAsOthers(const std::string& utf8) = 0;

    // Whether windows go where the program asks and tell where they are; a compositor that
    // places them itself (Wayland's) tells neither.
    virtual bool placesWindows() { return true; }
    // Whether another program can destroy one of ours; no Wayland client can.
    virtual bool othersCanDestroyWindows() { return true; }
    // Whether a person or another program can change a window's size; a web page's windows
    // change size only when the program asks.
    virtual bool othersResizeWindows() { return true; }
    // Whether the program may wait for events; a web page must never block its host, which
    // steps the program instead, so what comes on a later turn is out of the suite's reach.
    virtual bool canWait() { return true; }

    // The window system going away under the program (the X server ending): the name its
    // error must give it by, or nothing where that cannot happen while a program runs.
    virtual std::optional<std::string> loseWindowSystem() = 0;
    // From now on windows are shown before their frame is known, until giveFrame tells it
    // (a window manager slow to answer); false where every frame is known from the start.
    virtual bool framesComeLate() = 0;
    virtual void giveFrame(tk::platform::Window& window, Frame frame) = 0;
};

// Waits for a real window system's events until `done` holds, for at most five seconds.
inline bool waitForEventsUntil(tk::platform::Platform& platform, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        platform.waitForEvents(std::chrono::milliseconds(10));
    }
    return true;
}

struct Backend {
    std::string name;
    std::function<std::unique_ptr<BackendDriver>()> open;
};

}  // namespace conformance
