#pragma once

#include <string_view>

namespace tk::platform::x11 {

// The screen's logical density: the Xft.dpi resource from the root window's
// RESOURCE_MANAGER (as xrdb sets it), 96 when it is missing or not a sensible number.
int densityFromResources(std::string_view resourceManager);

}  // namespace tk::platform::x11
