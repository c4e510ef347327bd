// Controls measure and draw with the font engine their application was given, through
// their application's own font cache.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/unit/graphics/FakeFont.h"
#include "tests/unit/graphics/Picture.h"
#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TLabel.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace corvalina::test {
namespace {

using tk::gfx::Rect;
using tk::gfx::test::FakeFontEngine;
using tk::platform::headless::HeadlessPlatform;

struct ApplicationWithLabel {
    explicit ApplicationWithLabel(HeadlessPlatform& platform)
        : app(platform, engine, tk::ResourceTable{}) {
        form.SetBounds({0, 0, 100, 100});
        label.SetParent(&form);
        label.SetBounds({2, 3, 1, 1});
        label.SetCaption("ab");
        label.Loaded();
    }

    std::shared_ptr<FakeFontEngine> engine = std::make_shared<FakeFontEngine>();
    tk::TApplication app;
    tk::TForm& form = app.create<tk::TForm>();
    tk::TLabel& label = form.create<tk::TLabel>();
};

TEST(ApplicationFonts, ControlsMeasureAndDrawWithTheirApplicationsEngine) {
    HeadlessPlatform platform;
    ApplicationWithLabel first(platform);
    // Two advances of 3 wide, ascent 4 and descent 1 high.
    EXPECT_EQ(first.label.BoundsRect(), (Rect{2, 3, 6, 5}));
    first.form.Show();
    first.app.processMessages();
    // The fake's glyphs in the window text colour on the button face; half coverage blends.
    const tk::gfx::test::Palette palette{{0xD4D0C8, '.'}, {0x000000, '#'}, {0x6A6864, '+'}};
    EXPECT_EQ(tk::gfx::test::picture(first.form.canvas(), {2, 3, 6, 5}, palette),
              (std::vector<std::string>{"......", "#+.#+.", ".#..#.", "##.##.", "......"}));

    ApplicationWithLabel second(platform);
    EXPECT_EQ(first.engine->opened.size(), 1u) << "the second application asked the first one's engine";
    EXPECT_EQ(second.engine->opened.size(), 1u);
}

TEST(ApplicationFonts, AControlOutsideAnyApplicationSaysItHasNoFaces) {
    tk::TLabel stray(nullptr);
    EXPECT_THROW(stray.Font().face(), std::logic_error);
}

}  // namespace
}  // namespace corvalina::test
