#pragma once

// The core's roles and states in MSAA's terms, as Windows' own controls report them.

#include "toolkit/platform/Accessibility.h"

namespace tk::platform::win32 {

long msaaRole(AccessibleRole role);

// `window` is the tree's window node: the focus counts only while that window is active,
// and a control outside its client is off screen.
long msaaState(const AccessibleNode& node, const AccessibleNode& window);

}  // namespace tk::platform::win32
