#pragma once

// Opens the platform on Xlib, without bringing Xlib's macros to the includer (the registry of
// platforms, tests that open a display of their own).

#include <memory>
#include <string>

#include "toolkit/platform/Platform.h"

namespace tk::platform {

// Opens the display named by $DISPLAY (or `displayName` when not empty); a display that
// cannot be opened raises x11::DisplayError.
std::unique_ptr<Platform> openX11Platform(const std::string& displayName = {});

}  // namespace tk::platform
