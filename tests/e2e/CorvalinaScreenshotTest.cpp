// The screenshot that the package ships for software centres is what the program shows on the
// page with the six cards. When the window changes on purpose, take it anew with
//   cmake --build <build folder> --target corvalina_update_screenshot

#include <fstream>
#include <iterator>

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(CorvalinaOnXvfb, ShippedScreenshotIsPageOneAsShown) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(1));
    ASSERT_TRUE(waitUntilSettled());
    shot("shown");
    // Both pictures come from the same PNG writer, so equal pixels make equal files.
    const std::string shipped = contentsOf(CORVALINA_SHIPPED_SCREENSHOT);
    ASSERT_FALSE(shipped.empty()) << CORVALINA_SHIPPED_SCREENSHOT << " is missing";
    EXPECT_TRUE(contentsOf(screenshotPath("shown")) == shipped)
        << CORVALINA_SHIPPED_SCREENSHOT << " is not what the program shows, " << screenshotPath("shown")
        << "; if the change is meant, rebuild the target corvalina_update_screenshot";
}

}  // namespace
}  // namespace e2e
