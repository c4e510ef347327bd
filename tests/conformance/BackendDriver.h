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

class BackendDriver {
public:
    virtual ~BackendDriver() = default;
    virtual tk::platform::Platform& platform() = 0;

    // Waits until `window`, just shown, is on screen and can take input. Showing need not
    // activate a window: where it does not, the driver activates it as a person would.
    virtual void waitUntilShown(tk::platform::Window& window) = 0;
    // Takes the window system's events until `done` holds; false when it never did.
    virtual bool pumpUntil(const std::function<bool()>& done) = 0;

    virtual void click(tk::platform::Window& window, tk::gfx::Point client) = 0;
    virtual void type(tk::platform::Window& window, const TypedKey& key) = 0;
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
