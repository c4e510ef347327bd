// The trick from the title page to the end, by mouse and by keyboard; closing the window at
// every point of it; the layout at the screen's density. Each test runs on every system a
// test program instantiates the suite for.

#include "tests/e2e/TrickSuite.h"

#include <algorithm>

namespace e2e {

using namespace controls;

void PrintTo(const ClosingCase& closing, std::ostream* out) {
    *out << pageAfter(closing.advances).name << (closing.messageOpen ? " with the message open" : "")
         << " by " << nameOf(closing.how);
}

void PrintTo(const DensityCase& density, std::ostream* out) {
    *out << density.dotsPerInch << " dots per inch";
}

std::string closingCaseName(const ::testing::TestParamInfo<ClosingCase>& info) {
    return std::string(pageAfter(info.param.advances).name) +
           (info.param.messageOpen ? "WithMessageOpen" : "") + "By" + nameOf(info.param.how);
}

std::vector<DensityCase> densityCases(MakeDriver make) {
    return {{make, 96}, {make, 120}};
}

std::string densityCaseName(const ::testing::TestParamInfo<DensityCase>& info) {
    return std::to_string(info.param.dotsPerInch) + "dpi";
}

namespace {

// Where the window opens on the 1024×768 desktop: centred, at its designed outer size.
constexpr Box kCentredOuterBox{240, 196, 544, 375};

TEST_P(TheTrick, ByMouseEndsWithCode0) {
    ASSERT_TRUE(program().start(96));
    ASSERT_TRUE(waitForPage(program(), titlePage()));
    ASSERT_TRUE(advance(program(), 3));
    program().click(button1);
    EXPECT_EQ(program().waitForExit(), 0);
}

TEST_P(TheTrick, ByKeyboardWalksTheFocusAndEndsWithCode0) {
    ASSERT_TRUE(program().start(96));
    ASSERT_TRUE(waitForPage(program(), titlePage()));
    program().key("Return");  // Inizia has the focus
    ASSERT_TRUE(waitForPage(program(), page1()));
    // Inizia hid itself with the focus: Enter presses nothing until Tab reaches Avanza.
    program().key("Return");
    program().key("Tab");
    program().key("Return");
    ASSERT_TRUE(waitForPage(program(), page2()));
    program().key("space");
    ASSERT_TRUE(waitForPage(program(), page3()));
    program().key("Return");
    EXPECT_EQ(program().waitForExit(), 0);
}

TEST_P(TheTrick, TabCyclesTheVisibleButtonsOnTheTitlePage) {
    ASSERT_TRUE(program().start(96));
    ASSERT_TRUE(waitForPage(program(), titlePage()));
    // Inizia → Informazioni → Inizia: Enter then starts the trick.
    program().key("Tab");
    program().key("Tab");
    program().key("Return");
    EXPECT_TRUE(waitForPage(program(), page1()));
}

TEST_P(TheTrick, DoubleClickOnAvanzaAdvancesTwoPages) {
    ASSERT_TRUE(program().start(96));
    ASSERT_TRUE(waitForPage(program(), titlePage()));
    ASSERT_TRUE(advance(program(), 1));
    program().click(button1);
    program().click(button1);
    EXPECT_TRUE(waitForPage(program(), page3()));
}

TEST_P(TheTrick, OpensCentredOnceAndStaysThere) {
    if (!program().placesItsWindow()) GTEST_SKIP() << "the window system places the window itself";
    ASSERT_TRUE(program().start(96));
    EXPECT_EQ(program().outerBox(), kCentredOuterBox);
    ASSERT_TRUE(waitForPage(program(), titlePage()));
    ASSERT_TRUE(advance(program(), 1));
    EXPECT_EQ(program().outerBox(), kCentredOuterBox) << "placed once, at the first show only";
}

TEST_P(TheTrickClosed, EndsWithCode0) {
    ASSERT_TRUE(program().start(96));
    ASSERT_TRUE(waitForPage(program(), titlePage()));
    ASSERT_TRUE(advance(program(), GetParam().advances));
    if (GetParam().messageOpen) {
        program().click(button3);
        ASSERT_TRUE(program().waitForMessage()) << "the information message did not show";
    }
    program().close(GetParam().how);
    EXPECT_EQ(program().waitForExit(), 0);
}

// How many colours `strip` of the picture holds where none of `controls` lies.
int coloursOutside(const Screenshot& picture, Box strip, const std::vector<Box>& controls) {
    std::vector<std::uint32_t> seen;
    for (int y = std::max(strip.top, 0); y < std::min(strip.top + strip.height, picture.height); ++y)
        for (int x = std::max(strip.left, 0); x < std::min(strip.left + strip.width, picture.width); ++x) {
            const bool onAControl = std::any_of(controls.begin(), controls.end(), [&](const Box& b) {
                return x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
            });
            if (!onAControl && std::find(seen.begin(), seen.end(), picture.at(x, y)) == seen.end())
                seen.push_back(picture.at(x, y));
        }
    return static_cast<int>(seen.size());
}

Box atDensity(const Box& box, int dotsPerInch) {
    return {box.left * dotsPerInch / 96, box.top * dotsPerInch / 96, box.width * dotsPerInch / 96,
            box.height * dotsPerInch / 96};
}

// The layout grows with the density; the window keeps its size and scrolls what no longer fits.
TEST_P(TheTrickAtDensity, LayoutFollowsTheDensityInAWindowOfTheSameSize) {
    const int dpi = GetParam().dotsPerInch;
    const bool grown = dpi != 96;
    ASSERT_TRUE(program().start(dpi));
    EXPECT_EQ(program().outerBox(), kCentredOuterBox);
    const auto picture = settledClientArea(program());
    ASSERT_TRUE(picture) << "the window never stopped painting";
    save(*picture, "density");
    // The strips along the right and bottom edges of the client area hold nothing at 96 dots
    // per inch but the title page's controls that a frame's narrower client area lets reach in.
    const int width = picture->width, height = picture->height;
    const Box rightStrip{width - 12, 0, 12, height - 20}, bottomStrip{0, height - 12, width - 20, 12};
    EXPECT_EQ(coloursOutside(*picture, rightStrip, titlePage().drawn) > 1, grown) << "vertical scroll bar";
    EXPECT_EQ(coloursOutside(*picture, bottomStrip, titlePage().drawn) > 1, grown) << "horizontal scroll bar";
    // "Corvalina" in the window font, where the layout puts it at 96 dots per inch and at this density.
    EXPECT_GT(picture->coloursIn(atDensity(label1, dpi)), 1);
    EXPECT_EQ(picture->coloursIn(label1) > 1, !grown);
}

}  // namespace
}  // namespace e2e
