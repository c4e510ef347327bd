// The display itself: density from the resources and no display at all. The server going
// away is the conformance suite's lost window system.

#include <cstdlib>

#include "tests/e2e/PlatformFixture.h"
#include "toolkit/platform/x11/Density.h"

namespace e2e {
namespace {

// The resource text is passed on as it stands, tabs and line ends included.
struct DensityCase {
    const char* resources;
    int expected;
};

class DensityFromResources : public ::testing::TestWithParam<DensityCase> {};

// Works on strings alone, so these cases need neither a server nor the fixture.
TEST_P(DensityFromResources, ReadsXftDpi) {
    EXPECT_EQ(tk::platform::x11::densityFromResources(GetParam().resources), GetParam().expected);
}

// 144.6 rounds to 145, and of two Xft.dpi lines the last wins, giving 168. A missing entry, the
// wildcard *dpi, zero, an empty value, or text in or after the number gives 96.
INSTANTIATE_TEST_SUITE_P(
    Resources, DensityFromResources,
    ::testing::Values(DensityCase{"", 96}, DensityCase{"Xft.dpi:\t120\n", 120},
                      DensityCase{"Xft.dpi: 144.6", 145},
                      DensityCase{"Xcursor.size:\t24\nXft.dpi:\t120\nXft.hinting:\t1\n", 120},
                      DensityCase{"Xft.dpi:\t120\nXft.dpi:\t168\n", 168}, DensityCase{"*dpi:\t120\n", 96},
                      DensityCase{"Xft.dpi:\tlarge\n", 96}, DensityCase{"Xft.dpi:\t0\n", 96},
                      DensityCase{"Xft.dpi:\t120abc\n", 96}, DensityCase{"Xft.dpi:\n", 96}));

TEST_F(PlatformOnXvfb, DensityAndDesktopComeFromTheServer) {
    // SetUp opened this platform before the test sets a resource, so it has the default density.
    EXPECT_EQ(platform_->pixelsPerInch(), 96);
    EXPECT_EQ(platform_->desktopSize(), (tk::gfx::Size{1024, 768}));
    // RESOURCE_MANAGER is read when the display opens, as xrdb users expect of a new program.
    session_.setRootResources("Xft.dpi:\t120\n");
    EXPECT_EQ(tk::platform::openX11Platform(server_.display())->pixelsPerInch(), 120);
}

TEST(NoDisplay, OpeningFailsWithTheDisplaysName) {
    const std::string unused = unusedDisplay();
    try {
        tk::platform::openX11Platform(unused);
        FAIL() << "opened " << unused;
    } catch (const tk::platform::DisplayError& e) {
        // The quotes are part of the check: the message must show the display's name between them.
        EXPECT_NE(std::string(e.what()).find("\"" + unused + "\""), std::string::npos) << e.what();
    }

    const char* saved = std::getenv("DISPLAY");
    // Copied because the text getenv points to need not survive the unsetenv below.
    const std::string savedDisplay = saved ? saved : "";
    unsetenv("DISPLAY");
    EXPECT_THROW(
        {
            try {
                tk::platform::openX11Platform();
            } catch (const tk::platform::DisplayError& e) {
                EXPECT_NE(std::string(e.what()).find("DISPLAY"), std::string::npos) << e.what();
                // Rethrown so that EXPECT_THROW still sees the exception after its message is
                // checked.
                throw;
            }
        },
        tk::platform::DisplayError);
    // Tests the pointer, not the copy, so a variable that was unset stays unset.
    if (saved) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

}  // namespace
}  // namespace e2e
