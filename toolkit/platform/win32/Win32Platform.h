#pragma once

// The Win32 implementation of the platform interface, for the default platform and for
// tests that drive it themselves.

#include <memory>

#include "toolkit/platform/Platform.h"

namespace tk::platform {

std::unique_ptr<Platform> openWin32Platform();

}  // namespace tk::platform
