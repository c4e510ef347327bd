// The trick played by Corvalina.exe under Wine.

#include "tests/e2e/TrickSuite.h"
#include "tests/wine/WineDriver.h"

namespace e2e {

INSTANTIATE_TRICK_SUITE(Wine, wine::WineDriver);

}  // namespace e2e
