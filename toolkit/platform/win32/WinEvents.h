#pragma once

// What Windows' readers are told of a window's changes: the WinEvents Windows' own controls
// raise for the same changes, each naming the window's client object and a child id (the
// control's node id; CHILDID_SELF, 0, for the window itself).

#include <vector>

#include "toolkit/platform/Accessibility.h"
#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

struct WinEvent {
    DWORD event;
    LONG child;

    bool operator==(const WinEvent&) const = default;
};

std::vector<WinEvent> winEventsFor(const AccessibleTree& before, const AccessibleTree& after,
                                   const std::vector<AccessibleChange>& changes);

}  // namespace tk::platform::win32
