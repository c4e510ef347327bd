#pragma once

// What the platform's windows share with it.

#include <cstdint>

#include "toolkit/platform/win32/ComLibraries.h"

namespace tk::platform::win32 {

struct WindowShared {
    // The events every window pushed so far, to tell when a wait has been answered.
    std::uint64_t pushed = 0;
    // A reader asked a window for the first time: the wait ends before the reader's next
    // question, so that the program has described the window by then.
    bool readerArrived = false;
    ComLibraries com;
};

}  // namespace tk::platform::win32
