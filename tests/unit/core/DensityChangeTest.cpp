// A window whose density changes while the program runs: the form is fitted again from its
// stored layout, exactly as if it had started at the new density.

#include <array>
#include <string>
#include <vector>

#include "tests/unit/core/TrickFixture.h"

namespace corvalina::test {
namespace {

// What the density rule decides about a running form, and what the user sees of it.
struct FormFit {
    struct Control {
        std::string name;
        tk::gfx::Rect box;
        int fontHeight = 0;
        bool operator==(const Control&) const = default;
    };
    int fontHeight = 0;
    Size client;
    std::vector<Control> controls;
    tk::gfx::Size scrollRange;
    bool operator==(const FormFit&) const = default;
};

class DensityChangeTest : public TrickFixture {
protected:
    FormFit fit() {
        FormFit f{form().Font().Height(), mainWindow().clientSize(), {}, {}};
        for (const tk::TControl* c : form().Controls())
            f.controls.push_back({c->Name(), c->BoundsRect(), c->Font().Height()});
        f.scrollRange = {form().scrollBars().horizontal().range, form().scrollBars().vertical().range};
        return f;
    }

    // The form as it starts at `ppi`, its window then given the client size `client`.
    FormFit freshFit(int ppi, std::optional<Size> client = std::nullopt) {
        TearDown();
        start({1024, 768}, ppi);
        if (client) {
            mainWindow().resizeClient(*client);
            drain();
        }
        return fit();
    }

    void changeDensity(int ppi, std::optional<tk::gfx::Rect> suggested = std::nullopt) {
        mainWindow().changeDensity(ppi, suggested);
        drain();
    }
};

void expectSameFit(const FormFit& actual, const FormFit& expected) {
    EXPECT_EQ(actual.fontHeight, expected.fontHeight);
    EXPECT_EQ(actual.client, expected.client);
    EXPECT_EQ(actual.scrollRange, expected.scrollRange);
    ASSERT_EQ(actual.controls.size(), expected.controls.size());
    for (std::size_t i = 0; i < actual.controls.size(); ++i) {
        SCOPED_TRACE(expected.controls[i].name);
        EXPECT_EQ(actual.controls[i].box, expected.controls[i].box);
        EXPECT_EQ(actual.controls[i].fontHeight, expected.controls[i].fontHeight);
    }
}

void expectSameScreen(const tk::gfx::Canvas& actual, const tk::gfx::Canvas& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    int differing = 0;
    tk::gfx::Rect where;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                ++differing;
                where = where.united({x, y, 1, 1});
            }
    EXPECT_EQ(differing, 0) << "within " << where.left << "," << where.top << " " << where.width << "x"
                            << where.height;
}

TEST_F(DensityChangeTest, ARunningFormFitsAsIfItHadStartedAtTheNewDensity) {
    for (const int ppi : {120, 144, 192}) {
        SCOPED_TRACE(ppi);
        start();
        changeDensity(ppi);
        const FormFit changed = fit();
        const tk::gfx::Canvas shown = mainWindow().screen();
        expectSameFit(changed, freshFit(ppi));
        expectSameScreen(shown, mainWindow().screen());
        TearDown();
    }
}

TEST_F(DensityChangeTest, ChangesBackAndForthGatherNoRounding) {
    start();
    const FormFit designed = fit();
    const tk::gfx::Canvas designedScreen = mainWindow().screen();
    // 13 × 17 / 13 and back is exact, but a fit taken from the last one would drift at 120.
    for (const int ppi : {144, 120, 192, 120, 96}) changeDensity(ppi);
    expectSameFit(fit(), designed);
    expectSameScreen(mainWindow().screen(), designedScreen);
}

TEST_F(DensityChangeTest, TheWindowTakesTheBoxTheWindowSystemProposes) {
    start();
    const tk::gfx::Rect suggested{100, 50, 816, 563};  // 544 by 375 at 144 dots per inch
    changeDensity(144, suggested);
    EXPECT_EQ(mainWindow().outerBounds(), suggested);
    EXPECT_EQ(form().BoundsRect(), suggested);
    const FormFit changed = fit();
    const tk::gfx::Canvas shown = mainWindow().screen();
    // The same as a form started at 144 whose user gave its window that size.
    expectSameFit(changed, freshFit(144, changed.client));
    expectSameScreen(shown, mainWindow().screen());
}

TEST_F(DensityChangeTest, TheMessageBoxOpensAtItsOwnersDensity) {
    const auto openBox = [this] {
        Size client;
        tk::gfx::Canvas screen;
        platform.call([&] {
            if (HeadlessWindow* box = messageWindow()) {
                client = box->options().dialogClientSize;
                screen = box->screen();
            }
        });
        platform.pressKey(Key::Escape);
        // At 144 "Informazioni" lies beyond the window's client: the handler runs as its click would.
        form().Button3->Click();
        drain();
        return std::pair{client, screen};
    };
    start();
    const auto at96 = openBox();
    ASSERT_GT(at96.first.height, 0) << "no message box opened";
    changeDensity(144);
    const auto changed = openBox();
    EXPECT_GT(changed.first.height, at96.first.height);
    TearDown();
    start({1024, 768}, 144);
    const auto fresh = openBox();
    EXPECT_EQ(changed.first, fresh.first);
    expectSameScreen(changed.second, fresh.second);
}

TEST_F(DensityChangeTest, ADensityTheProgramCannotBelieveLeavesTheFormAsItWas) {
    start();
    const FormFit designed = fit();
    for (const int ppi : {0, -96, 1'000'000}) {
        SCOPED_TRACE(ppi);
        changeDensity(ppi);
        EXPECT_FALSE(app->Terminated());
        expectSameFit(fit(), designed);
    }
}

}  // namespace
}  // namespace corvalina::test
