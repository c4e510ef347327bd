// Corvalina.exe under Wine on Xvfb, used as a person would use it: clicks and keys by XTEST
// into Wine's virtual desktop, pages recognised in screenshots, exit codes from `wine`.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "tests/wine/CorvalinaUnderWine.h"

namespace wine {
namespace {

TEST_F(CorvalinaUnderWine, TrickByMouseEndsWithCode0) {
    start();
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    ASSERT_TRUE(advance(3));
    click(button1);
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(CorvalinaUnderWine, TrickByKeyboardWalksTheFocusAndEndsWithCode0) {
    start();
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    x().key("Return");  // Inizia has the focus
    ASSERT_TRUE(waitForPage(e2e::page1()));
    // Inizia hid itself with the focus: Enter presses nothing until Tab reaches Avanza.
    x().key("Return");
    x().key("Tab");
    x().key("Return");
    ASSERT_TRUE(waitForPage(e2e::page2()));
    x().key("space");
    ASSERT_TRUE(waitForPage(e2e::page3()));
    x().key("Return");
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(CorvalinaUnderWine, TheWindowIsPlacedOnceFromTheDesktopsSize) {
    start();
    EXPECT_EQ(main_.outer, (Box{240, 196, 544, 375}));
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    ASSERT_TRUE(advance(1));
    const auto moved = waitForWindow([](const WineWindow& w) { return w.caption == kCaption; });
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->outer, main_.outer) << "placed once, at the first show only";
}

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
        if (w.handle == main_.handle) {
            EXPECT_FALSE(w.enabled) << "the main window takes no input meanwhile";
        }
        if (w.handle == main_.owner) entry = w;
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
    program_.reset();
    std::filesystem::remove_all(copy.parent_path());
}

// The Linux build of the same program on an X server of its own with no window manager,
// where the client area is the whole 544×375 box, beside the one under Wine.
class LinuxCorvalina {
public:
    LinuxCorvalina() : server_(1024, 768), session_(server_.display()) {
        e2e::LaunchOptions options;
        options.environment["DISPLAY"] = server_.display();
        program_ = std::make_unique<e2e::ChildProcess>(LINUX_CORVALINA, std::vector<std::string>{}, options);
        window_ = session_.waitForWindow(
            program_->pid(), [&](::Window w) { return !session_.transientFor(w); }, std::chrono::seconds(20));
        if (!window_) throw std::runtime_error("the Linux build's window did not show");
    }
    Screenshot clientArea() { return session_.capture(*window_); }
    void click(const Box& control) {
        session_.click(*window_, control.left + control.width / 2, control.top + control.height / 2);
    }

private:
    e2e::Xvfb server_;
    e2e::XSession session_;
    std::unique_ptr<e2e::ChildProcess> program_;
    std::optional<::Window> window_;
};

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
    LinuxCorvalina onLinux;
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

struct DensityCase {
    const char* logPixels;
    bool scaled;
};

class CorvalinaAtDensityUnderWine : public CorvalinaUnderWine,
                                    public ::testing::WithParamInterface<DensityCase> {
protected:
    void SetUp() override { session().setUserValue(kDesktopKey, "LogPixels", GetParam().logPixels); }
    void TearDown() override {
        CorvalinaUnderWine::TearDown();
        session().setUserValue(kDesktopKey, "LogPixels", "96");
    }
    static constexpr const char* kDesktopKey = "HKCU\\Control Panel\\Desktop";
};

// The screen's logical pixels set as Windows keeps them: at 120 the layout grows by 5/4 and
// the window, keeping its size, scrolls what no longer fits.
TEST_P(CorvalinaAtDensityUnderWine, TheLayoutFollowsTheScreensLogicalPixels) {
    start();
    EXPECT_EQ(main_.outer, (Box{240, 196, 544, 375}));
    const Screenshot picture = settledClientArea();
    e2e::writePng(screenshotPath("density"), picture);
    const int width = main_.client.width, height = main_.client.height;
    // Strips along the right (below Informazioni) and bottom edges that hold nothing at 96.
    const Box rightStrip{width - 12, 48, 12, height - 68}, bottomStrip{0, height - 12, width - 20, 12};
    EXPECT_EQ(picture.coloursIn(rightStrip) > 1, GetParam().scaled) << "vertical scroll bar";
    EXPECT_EQ(picture.coloursIn(bottomStrip) > 1, GetParam().scaled) << "horizontal scroll bar";
    // "Corvalina" in the window font: 221,175 at 96 dots per inch, 276,219 at 120.
    const Box at96 = label1, at120{276, 219, 116, 16};
    EXPECT_EQ(picture.coloursIn(at96) > 1, !GetParam().scaled);
    EXPECT_EQ(picture.coloursIn(at120) > 1, GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(LogPixels, CorvalinaAtDensityUnderWine,
                         ::testing::Values(DensityCase{"96", false}, DensityCase{"120", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.logPixels) + "dpi"; });

enum class Closing { CloseButton, AltF4, TaskbarClose, LogOff };

struct CloseCase {
    int advances;
    bool messageOpen;
    Closing how;
};

class CorvalinaClosingUnderWine : public CorvalinaUnderWine, public ::testing::WithParamInterface<CloseCase> {
protected:
    void close(Closing how) {
        switch (how) {
            case Closing::CloseButton:
                // The frame's close button: the rightmost of the caption's three.
                x().click(x().root(), main_.outer.left + main_.outer.width - 15, main_.outer.top + 13);
                break;
            case Closing::AltF4:
                x().key("alt+F4");
                break;
            case Closing::TaskbarClose: {
                // The entry's menu on the desktop's taskbar, and its Close.
                const auto windows = session().windows();
                const auto tray = std::find_if(windows.begin(), windows.end(), [](const WineWindow& w) {
                    return w.className == "Shell_TrayWnd";
                });
                ASSERT_NE(tray, windows.end()) << "the desktop has no taskbar";
                x().click(x().root(), 140, tray->outer.top + tray->outer.height / 2, 3);
                e2e::waitUntil([] { return false; }, std::chrono::milliseconds(500));
                x().key("c");
                break;
            }
            case Closing::LogOff:
                session().endSession();
                break;
        }
    }
};

TEST_P(CorvalinaClosingUnderWine, ClosingEndsWithCode0) {
    start();
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    ASSERT_TRUE(advance(GetParam().advances));
    if (GetParam().messageOpen) {
        click(button3);
        ASSERT_TRUE(waitForMessage());
    }
    close(GetParam().how);
    EXPECT_EQ(waitForExit(), 0);
}

std::string closeCaseName(const ::testing::TestParamInfo<CloseCase>& info) {
    static const char* const how[] = {"CloseButton", "AltF4", "TaskbarClose", "LogOff"};
    return std::string(e2e::pageAfter(info.param.advances).name) +
           (info.param.messageOpen ? "WithMessageOpen" : "") + "By" + how[static_cast<int>(info.param.how)];
}

// Every page by the frame's button or Alt+F4; with the box open the main window is disabled,
// so the taskbar entry's Close or the end of the session is what a person has.
INSTANTIATE_TEST_SUITE_P(
    Pages, CorvalinaClosingUnderWine,
    ::testing::Values(CloseCase{0, false, Closing::CloseButton}, CloseCase{1, false, Closing::AltF4},
                      CloseCase{2, false, Closing::CloseButton}, CloseCase{3, false, Closing::AltF4},
                      CloseCase{0, false, Closing::TaskbarClose}, CloseCase{0, true, Closing::TaskbarClose},
                      CloseCase{3, true, Closing::LogOff}),
    closeCaseName);

}  // namespace
}  // namespace wine
