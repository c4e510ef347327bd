// The trick played by the Linux program on a bare Xvfb.

#include "tests/e2e/TrickSuite.h"
#include "tests/e2e/XvfbDriver.h"

namespace e2e {

INSTANTIATE_TRICK_SUITE(X11, XvfbDriver);

}  // namespace e2e
