#pragma once

// The properties that tell the window manager and the desktop what a window is: its names,
// class, process, icon, protocols and, for a dialog, that it is a transient modal box
// without a taskbar entry of its own.

#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

// `owner` is the X window of options.transientFor, or None.
void writeIdentity(const Connection&, ::Window, const WindowOptions& options, ::Window owner);

void writeCaption(const Connection&, ::Window, const std::string& utf8);

// WM_NORMAL_HINTS: the position is the user's choice and names the frame's top-left corner
// (USPosition, NorthWest gravity); a dialog cannot be resized.
void writeSizeHints(const Connection&, ::Window, gfx::Point outerTopLeft, gfx::Size client, bool fixedSize);

}  // namespace tk::platform::x11
