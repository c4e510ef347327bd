#pragma once

// Where the running program's file is, on Linux: what the X11 and Wayland backends report as
// the executable's path.

#include <string>

namespace tk::platform::posix {

// The kernel's link names the file itself, whatever the program was started as; without
// /proc, the name it was started by.
std::string runningExecutablePath();

}  // namespace tk::platform::posix
