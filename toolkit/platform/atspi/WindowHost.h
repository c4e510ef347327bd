#pragma once

#include <optional>

#include "toolkit/platform/Platform.h"

namespace tk::platform::atspi {

// What the AT-SPI bridge needs of a window beyond its description.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Where the client's top-left corner is on the screen; none when the window system keeps
    // it from its clients.
    virtual std::optional<gfx::Point> clientOriginOnScreen() const = 0;
    // A reader's action, pushed into the program's events.
    virtual void act(const AccessibleAction& action) = 0;
};

}  // namespace tk::platform::atspi
