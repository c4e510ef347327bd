#pragma once

// Xlib's headers define macros named None, Bool and Status and a global Window type, which
// clash with the platform interface unless the interface is seen first. Every file of this
// platform takes Xlib through this header.

// clang-format off
#include "toolkit/platform/Platform.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
// clang-format on
