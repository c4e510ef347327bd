// The real program on sway, a wlroots compositor: what weston cannot show. sway draws the
// frame (the program asks for it through xdg-decoration and draws none of its own), floats
// the information box at its fixed size beside a tiled main window, closes windows itself,
// and runs an output at scale 2.

#include <algorithm>
#include <thread>
#include <utility>

#include "tests/e2e/TrickPages.h"
#include "tests/e2e/XvfbDriver.h"
#include "tests/wayland/Sway.h"

namespace e2e {
namespace {

// Floating, as a person's rule makes it, so that the main window keeps its own size: a tiled
// window takes the size of its tile.
const std::string kMainWindowFloats = R"(for_window [app_id="corvalina" title="Zelandri$"] floating enable)";
// The title bar of the window that has the focus, in sway's colours of today, named so that
// another version's defaults do not change the test.
constexpr std::uint32_t kFocusedTitle = 0x285577;
const std::string kTitleColours = "client.focused #285577 #285577 #ffffff #2e9ef4 #285577";

class OnSway : public ::testing::Test {
protected:
    void SetUp() override {
        // Said once for the suite, each of its tests skipped.
        static bool said = false;
        if (Sway::available()) return;
        if (!std::exchange(said, true)) GTEST_SKIP() << "sway, grim or wtype missing (./setup.sh testing)";
        GTEST_SKIP();
    }

    void start(Sway& sway) {
        sway_ = &sway;
        LaunchOptions options;
        options.environment = sway.clientEnvironment();
        program_ = std::make_unique<ChildProcess>(CORVALINA_EXECUTABLE, std::vector<std::string>{}, options);
    }

    std::vector<SwayView> windows() {
        std::vector<SwayView> all = sway_->views(), ours;
        std::copy_if(all.begin(), all.end(), std::back_inserter(ours),
                     [&](const SwayView& v) { return v.pid == program_->pid(); });
        return ours;
    }

    // The window whose title is `title` (any of the program's when empty) once its surface
    // shows the same picture twice in a row, with more than the background in it.
    std::optional<std::pair<SwayView, Screenshot>> settled(const std::string& title = {}) {
        std::optional<std::pair<SwayView, Screenshot>> last;
        const bool done = waitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                for (const SwayView& view : windows()) {
                    if (!title.empty() && view.title != title) continue;
                    Screenshot now = sway_->screen().crop(view.content);
                    const bool same = last && last->first.content == view.content && last->second == now &&
                                      now.coloursIn({0, 0, now.width, now.height}) > 1;
                    last.emplace(view, std::move(now));
                    return same;
                }
                return false;
            },
            std::chrono::seconds(10));
        if (!done) return std::nullopt;
        return last;
    }

    // sway's own close, as its keyboard shortcut or a task bar sends it.
    void closeBySway() { sway_->command("[pid=" + std::to_string(program_->pid()) + "] kill"); }
    std::optional<int> waitForExit() { return program_->waitForExit(std::chrono::seconds(10)); }

    Sway* sway_ = nullptr;
    std::unique_ptr<ChildProcess> program_;
};

// The title page with the frame sway draws, kept for people to look at; inside it, the client
// area pixel for pixel as X11 shows it (weston's tests compare every page the same way).
TEST_F(OnSway, TheCompositorDrawsTheFrameAndTheClientAreaIsAsOnX11) {
    Sway sway(1, kMainWindowFloats + "\n" + kTitleColours);
    start(sway);
    const auto shown = settled();
    ASSERT_TRUE(shown);
    const auto& [window, client] = *shown;
    EXPECT_EQ(window.appId, "corvalina");
    EXPECT_EQ(window.title.rfind("Corvalina", 0), 0u) << window.title;
    sway.savePng(std::string(E2E_SCREENSHOTS) + "/sway-title-page-with-server-frame.png", window.outer);
    // sway's title bar above the client, not the program's caption: the program drew no frame
    // into its surface.
    ASSERT_GT(window.content.top - window.outer.top, 10);
    const Screenshot bar = sway.screen().crop(
        {window.outer.left, window.outer.top, window.outer.width, window.content.top - window.outer.top});
    EXPECT_EQ(bar.at(bar.width - 4, bar.height / 2), kFocusedTitle);
    EXPECT_TRUE(shows(client, titlePage()));
    XvfbDriver x11;
    StartOptions framed;
    framed.windowManager = true;
    ASSERT_TRUE(x11.start(framed));
    ASSERT_TRUE(waitForPage(x11, titlePage()));
    const auto onX11 = settledClientArea(x11);
    ASSERT_TRUE(onX11);
    // Without a frame of its own the program gives its whole designed size to the client,
    // larger than the client inside a window manager's frame: the form keeps its place.
    ASSERT_GE(client.width, onX11->width);
    ASSERT_GE(client.height, onX11->height);
    const Box common{0, 0, onX11->width, onX11->height};
    EXPECT_TRUE(client.crop(common) == *onX11);
    if (client.crop(common) != *onX11) {
        save(client, "sway-title-page");
        save(*onX11, "x11-title-page-for-sway");
    }
    closeBySway();
    EXPECT_EQ(waitForExit(), 0);
}

// A toplevel with a parent and one size only: sway floats it while the main window tiles, and
// it keeps its size when sway gives it a larger box. Each call to keys() is a keyboard that
// comes and goes, as one unplugged and plugged in again: the box must hear the second.
TEST_F(OnSway, TheInformationBoxFloatsAtItsFixedSize) {
    Sway sway(1);
    start(sway);
    const auto main = settled();
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->first.floating) << "sway tiles an ordinary window";
    sway.keys({"Tab", "Return"});  // Informazioni has the focus after Inizia; Enter presses it
    std::optional<SwayView> box;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const SwayView& v : windows())
                if (v.title != main->first.title) box = v;
            return box.has_value();
        },
        std::chrono::seconds(10)));
    EXPECT_TRUE(box->floating);
    EXPECT_EQ(box->title, "Corvalina");
    const auto drawn = settled(box->title);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->first.surfaceWidth, drawn->first.content.width);
    EXPECT_EQ(drawn->first.surfaceHeight, drawn->first.content.height);
    sway.command("[title=\"^Corvalina$\"] resize set 700 500");
    std::optional<SwayView> resized;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const SwayView& v : windows())
                if (v.title == box->title && v.content.width > drawn->first.content.width) resized = v;
            return resized.has_value();
        },
        std::chrono::seconds(5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a client that follows would draw by now
    for (const SwayView& v : windows())
        if (v.title == box->title) {
            EXPECT_EQ(v.surfaceWidth, drawn->first.surfaceWidth);
            EXPECT_EQ(v.surfaceHeight, drawn->first.surfaceHeight);
        }
    sway.keys({"Return"});
    EXPECT_TRUE(waitUntil([&] { return windows().size() == 1; }, std::chrono::seconds(10)));
    closeBySway();
    EXPECT_EQ(waitForExit(), 0);
}

// Two device pixels per logical one: laid out at 192 dots per inch and drawn at device pixels,
// as X11 draws at that density, apart from the scroll bars; never a picture stretched.
TEST_F(OnSway, AtScale2TheFormIsDrawnAtDevicePixels) {
    Sway sway(2, kMainWindowFloats);
    start(sway);
    const auto shown = settled();
    ASSERT_TRUE(shown);
    const Screenshot& client = shown->second;
    save(client, "sway-title-at-scale-2");
    XvfbDriver x11;
    ASSERT_TRUE(x11.start(192));
    const auto onX11 = settledClientArea(x11);
    ASSERT_TRUE(onX11);
    const Box content{0, 0, std::min(client.width, onX11->width) - 40,
                      std::min(client.height, onX11->height) - 40};
    EXPECT_TRUE(onX11->crop(content) == client.crop(content));
    closeBySway();
    EXPECT_EQ(waitForExit(), 0);
}

}  // namespace
}  // namespace e2e
