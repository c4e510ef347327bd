#pragma once

// Opens the platform on Win32, without bringing windows.h to the includer (the registry of
// platforms, tests that drive it themselves).

#include <memory>

#include "toolkit/platform/Platform.h"

namespace tk::platform {

std::unique_ptr<Platform> openWin32Platform();

}  // namespace tk::platform
