#pragma once

// The X11 implementation of the platform interface, for the default platform and for tests
// that open a display of their own.

#include <memory>
#include <string>

#include "toolkit/platform/Platform.h"

namespace tk::platform {

// No display could be opened, or the X server went away while the program ran. The message
// names the display; the entry prints it as one line and ends with code 1.
class DisplayError : public WindowSystemError {
public:
    using WindowSystemError::WindowSystemError;
};

// Opens the display named by $DISPLAY (or `displayName` when not empty).
std::unique_ptr<Platform> openX11Platform(const std::string& displayName = {});

}  // namespace tk::platform
