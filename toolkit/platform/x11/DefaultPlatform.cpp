// On Linux the program's window system is X11, on the display $DISPLAY names.

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/x11/X11Platform.h"

namespace tk::platform {

std::unique_ptr<Platform> openDefaultPlatform() {
    return openX11Platform();
}

}  // namespace tk::platform
