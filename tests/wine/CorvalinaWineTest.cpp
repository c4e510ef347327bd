// What Windows alone keeps of Corvalina.exe's windows under Wine (captions, owners, the taskbar
// entry), and its pages beside the Linux build's. The trick itself is TrickSuite's.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tests/e2e/XvfbDriver.h"
#include "tests/wine/CorvalinaUnderWine.h"

namespace wine {
namespace {

// The box as the system keeps it: caption, owner, place, the main window disabled meanwhile,
// and the program's one taskbar entry named by the executable's file.
TEST_F(CorvalinaUnderWine, TheMessageOfTruccoExeIsCaptionedTrucco) {
    const std::filesystem::path copy =
        std::filesystem::path(::testing::TempDir()) / ("wine-" + std::to_string(getpid())) / "TRUCCO.EXE";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(CORVALINA_WINDOWS_EXE, copy,
                               std::filesystem::copy_options::overwrite_existing);
    start(copy.string());
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    click(button3);
    const auto message = waitForMessage();
    ASSERT_TRUE(message) << "the information message did not show";
    EXPECT_EQ(message->caption, "Trucco");
    EXPECT_EQ(message->className, "TkDialog");
    EXPECT_FALSE(message->icon) << "a box has no icon in its caption";
    EXPECT_EQ(message->outer.left, (1024 - message->outer.width) / 2);
    EXPECT_EQ(message->outer.top, (768 - message->outer.height) / 2);
    std::optional<WineWindow> entry;
    for (const WineWindow& w : session().windows()) {
        if (w.handle == mainWindow().handle) {
            EXPECT_FALSE(w.enabled) << "the main window takes no input meanwhile";
        }
        if (w.handle == mainWindow().owner) entry = w;
    }
    ASSERT_TRUE(entry) << "the main window has no taskbar entry for an owner";
    EXPECT_EQ(entry->caption, "Trucco");
    x().key("Return");
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            const auto windows = session().windows();
            return std::none_of(windows.begin(), windows.end(), [&](const WineWindow& w) {
                return w.handle == message->handle && w.visible;
            });
        },
        std::chrono::seconds(10)));
    stop();
    std::filesystem::remove_all(copy.parent_path());
}

struct Difference {
    int outside = 0;  // pixels that differ beyond the allowed box
    int inside = 0;   // pixels that differ within it
};

Difference compare(const Screenshot& a, const Screenshot& b, Box allowed) {
    Difference d;
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < std::min(a.width, b.width); ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            const bool inside = x >= allowed.left && x < allowed.left + allowed.width && y >= allowed.top &&
                                y < allowed.top + allowed.height;
            ++(inside ? d.inside : d.outside);
        }
    return d;
}

// GDI and FreeType anti-alias "Comic Sans MS" (Comic Neue here) each their own way; every
// other pixel of the client area is the same on both systems. Measured: 847 of the 17,940
// pixels of Label3's box differ, on every page.
constexpr int kComicLabelDifferenceBound = 1000;

TEST_F(CorvalinaUnderWine, EachPageDrawsAsTheLinuxBuildDoesButTheComicSansLabel) {
    start();
    // The Linux build on an X server of its own with no window manager, where the client
    // area is the whole 544×375 box.
    e2e::XvfbDriver onLinux;
    ASSERT_TRUE(onLinux.start(e2e::StartOptions{}));
    for (int page = 0; page <= 3; ++page) {
        SCOPED_TRACE(e2e::pageAfter(page).name);
        if (page > 0) {
            click(page == 1 ? button2 : button1);
            onLinux.click(page == 1 ? button2 : button1);
        }
        ASSERT_TRUE(waitForPage(e2e::pageAfter(page)));
        ASSERT_TRUE(e2e::waitUntil([&] { return shows(onLinux.clientArea(), e2e::pageAfter(page)); },
                                   std::chrono::seconds(10)));
        const Screenshot windows = settledClientArea();
        const Screenshot drawnOnLinux = onLinux.clientArea().crop({0, 0, windows.width, windows.height});
        e2e::writePng(screenshotPath(std::string(e2e::pageAfter(page).name) + "-linux"), drawnOnLinux);
        const Difference d = compare(windows, drawnOnLinux, label3);
        EXPECT_EQ(d.outside, 0) << "see " << screenshotPath(e2e::pageAfter(page).name);
        EXPECT_LE(d.inside, kComicLabelDifferenceBound);
        std::printf("%s: %d pixels of the Comic Sans label differ\n", e2e::pageAfter(page).name, d.inside);
    }
}

}  // namespace
}  // namespace wine
