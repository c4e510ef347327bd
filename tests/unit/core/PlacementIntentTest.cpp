// The trick on a window system that places windows itself and tells no client where they
// are or how large the desktop is (as a Wayland compositor does): the forms only ask, and
// everything else works as anywhere.

#include <array>
#include <string>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/core/controls/TLabel.h"
#include "toolkit/core/form/MessageBox.h"

namespace corvalina::test {
namespace {

using tk::platform::Placement;

class PlacementIntentTest : public TrickFixture {
protected:
    void SetUp() override { platform.setPlacedByWindowSystem(true); }
};

TEST_F(PlacementIntentTest, TheWholeTrickRunsWithWindowsPlacedByTheWindowSystem) {
    start();
    EXPECT_EQ(mainWindow().placementAsked(), Placement::centredOnDesktop());
    // Never told where the window went: the form keeps its designed corner and outer size.
    EXPECT_EQ(form().BoundsRect(), (tk::gfx::Rect{192, 107, 544, 375}));
    EXPECT_EQ(mainWindow().clientSize(), (Size{536, 348}));

    std::optional<Placement> boxAsked;
    queueClick(*form().Button3);
    platform.call([&] {
        HeadlessWindow* box = messageWindow();
        ASSERT_NE(box, nullptr);
        boxAsked = box->placementAsked();
    });
    platform.pressKey(Key::Enter);
    drain();
    EXPECT_EQ(boxAsked, Placement::centredOnDesktop());
    EXPECT_EQ(messageWindow(), nullptr);

    queueClick(*form().Button2);
    drain();
    for (int step : {1, 2}) {
        queueClick(*form().Button1);
        drain();
        EXPECT_EQ(Unit1::Step, step);
    }
    queueClick(*form().Button1);
    app->Run();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(PlacementIntentTest, AUserResizeChangesTheOuterSizeByAsMuchAsTheClient) {
    start();
    mainWindow().resizeClient({600, 400});
    drain();
    EXPECT_EQ(form().BoundsRect(), (tk::gfx::Rect{192, 107, 544 + 64, 375 + 52}));
}

// The information box wraps at half the screen's width, and at a fixed width grown with the
// density where the screen's width is unknown.
struct WrapCase {
    bool desktopKnown;
    int desktopWidth;
    int ppi;
    int wrapWidth;
};

TEST(MessageBoxWrap, TheTextWrapsAtHalfTheScreenOrAtTheFallbackWidth) {
    std::string text;
    for (int i = 0; i < 120; ++i) text += "parola ";
    for (const WrapCase c : std::array{WrapCase{true, 700, 96, 350}, WrapCase{true, 3840, 96, 1920},
                                       WrapCase{false, 700, 96, 512}, WrapCase{false, 700, 192, 1024}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.desktopKnown ? "known " : "unknown ") << c.desktopWidth << " at " << c.ppi);
        HeadlessPlatform platform({c.desktopWidth, 768}, c.ppi);
        platform.setPlacedByWindowSystem(!c.desktopKnown);
        tk::TApplication app(platform, tk::gfx::openDefaultFontEngine(), Unit1::programResources());
        tk::TForm& box = tk::buildMessageBox(app, "Corvalina", text);
        const tk::TLabel* label = nullptr;
        for (tk::TControl* control : box.Controls())
            if (auto* l = dynamic_cast<tk::TLabel*>(control)) label = l;
        ASSERT_NE(label, nullptr);
        // Short words fill each line to within a word of the width; the space that ends a
        // line may hang past it.
        EXPECT_LE(label->Width(), c.wrapWidth + box.Font().face().textWidth(" "));
        EXPECT_GT(label->Width(), c.wrapWidth * 3 / 4);
    }
}

}  // namespace
}  // namespace corvalina::test
