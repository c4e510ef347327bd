#pragma once

// Opens the platform on libwayland-client, without bringing its headers to the includer (the
// registry of platforms, tests).

#include <memory>
#include <string>

#include "toolkit/platform/Platform.h"

namespace tk::platform {

// Whether $WAYLAND_DISPLAY names a compositor's socket that is there to try.
bool waylandDisplayNamed();

// Connects to the compositor named by $WAYLAND_DISPLAY (or `displayName` when not empty); one
// that cannot be reached, or that lacks what the program needs, raises WindowSystemError.
std::unique_ptr<Platform> openWaylandPlatform(const std::string& displayName = {});

}  // namespace tk::platform
