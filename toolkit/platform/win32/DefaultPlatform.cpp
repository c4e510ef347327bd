// On Windows the program's window system is the one of its own desktop session.

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/win32/Win32Platform.h"

namespace tk::platform {

std::unique_ptr<Platform> openDefaultPlatform() {
    return openWin32Platform();
}

}  // namespace tk::platform
