#pragma once

// The window manager's frame around a client window, as _NET_FRAME_EXTENTS reports it.

#include <chrono>
#include <optional>

#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

std::optional<FrameExtents> readFrameExtents(const Connection&, ::Window);

// Asks the window manager what frame it will draw around the (not yet mapped) window and
// waits at most `limit` for the answer, so that the outer size usually holds from the first
// map; an answer after that arrives as an ordinary PropertyNotify. The window must select
// PropertyChangeMask.
std::optional<FrameExtents> requestFrameExtents(Connection&, ::Window, std::chrono::milliseconds limit);

}  // namespace tk::platform::x11
