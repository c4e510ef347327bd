#pragma once

// The window systems a build has, and the choice among them that the program's entry makes
// once at start: the one the user forces by name, else the first in the build's order whose
// window system is there (on Linux Wayland, when $WAYLAND_DISPLAY names one, then X11).
// Nothing else in the toolkit chooses a platform.

#include <memory>
#include <string_view>

#include "toolkit/platform/Platform.h"

namespace tk::platform {

// Opens the backend named `forced` (ASCII case ignored), or chooses one when it is empty.
// `forcedBy` says where the name came from, for the message: an unknown name, or one this
// build lacks, raises std::invalid_argument with one line that lists what the build has.
// What the backend raises when its window system cannot be reached passes through.
std::unique_ptr<Platform> openPlatform(std::string_view forced = {}, std::string_view forcedBy = {});

}  // namespace tk::platform
