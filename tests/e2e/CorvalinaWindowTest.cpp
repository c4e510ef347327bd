// The main window as the desktop sees it: where it opens, its size with and without a
// window manager's frame, the properties that name it, and what happens without a display.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

// Runs the program under different desktops, window managers, file names and displays, and checks
// what can be seen from outside: the window's outer box, its properties, the exit code and the
// error text. The tests on the fixture fill in the options first, call start(), and then question
// the window through the session. Two suites take their cases as parameters, one for the desktop's
// size and one for the executable's name. The last test needs no X server and runs the program
// straight to its end.
struct DesktopCase {
    int width;
    int height;
    Box outer;
};

class CorvalinaOnDesktop : public CorvalinaOnXvfb, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(CorvalinaOnDesktop, OpensCentredAt544By375) {
    const DesktopCase& c = GetParam();
    StartOptions options;
    options.desktopWidth = c.width;
    options.desktopHeight = c.height;
    start(options);
    EXPECT_EQ(session().outerBox(mainWindow()), c.outer);
    EXPECT_TRUE(waitUntilSettled());
    shot("title");
}

// The origin is half the space left over, rounded down, and not below zero. On 1024 x 768 that is
// (1024 - 544) / 2 = 240 and (768 - 375) / 2 = 196. On 500 x 400 the window is wider than the
// desktop, so x is 0 instead of -22, while y is still 12.
INSTANTIATE_TEST_SUITE_P(Desktops, CorvalinaOnDesktop,
                         ::testing::Values(DesktopCase{1024, 768, {240, 196, 544, 375}},
                                           DesktopCase{800, 600, {128, 112, 544, 375}},
                                           DesktopCase{500, 400, {0, 12, 544, 375}}),
                         [](const auto& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

TEST_F(CorvalinaOnXvfb, WindowManagersFrameCountsInTheOuterSize) {
    StartOptions options;
    options.windowManager = true;
    start(options);
    const auto extents = session().numbers(mainWindow(), "_NET_FRAME_EXTENTS");
    ASSERT_EQ(extents.size(), 4u);
    // The extents come in the order left, right, top, bottom, so index 2 is the top edge.
    EXPECT_GT(extents[2], 0u) << "openbox draws a title bar";
    // On a busy machine the frame may be learnt just after the first map.
    waitUntil(
        [&] {
            return session().outerBox(mainWindow()) == Box{240, 196, 544, 375};
        },
        std::chrono::seconds(5));
    // The result of the wait is dropped on purpose: this comparison decides, and on failure it
    // shows the box that was found.
    EXPECT_EQ(session().outerBox(mainWindow()), (Box{240, 196, 544, 375}));
    EXPECT_TRUE(waitForPage(titlePage()));
}

// The frame's size comes only after the title page is on screen: the window takes the outer
// size asked for then, and the trick goes on.
TEST_F(CorvalinaOnXvfb, WindowManagerThatAnswersLateHoldsNothingBack) {
    StartOptions options;
    options.silentWindowManager = true;
    start(options);
    EXPECT_TRUE(silentWindowManager().wasAskedBy(mainWindow()));
    ASSERT_TRUE(waitForPage(titlePage()));
    // Left, right, top and bottom. To keep the outer size, the client area has to shrink to 544 -
    // 4 - 4 = 536 by 375 - 23 - 4 = 348.
    silentWindowManager().setFrameExtents(mainWindow(), 4, 4, 23, 4);
    EXPECT_TRUE(waitUntil(
        [&] {
            const Box client = session().clientBox(mainWindow());
            return client.width == 536 && client.height == 348;
        },
        std::chrono::seconds(5)));
    // The click comes after the resize, so it also shows that the button still works in the
    // smaller client area.
    click(controls::button2);
    EXPECT_TRUE(waitForPage(page1()));
}

TEST_F(CorvalinaOnXvfb, PropertiesNameTheWindowAndTheProgram) {
    start();
    const ::Window w = mainWindow();
    EXPECT_EQ(session().text(w, "WM_NAME"), "Corvalina By Orvo Quarzello Zelandri");
    EXPECT_EQ(session().text(w, "_NET_WM_NAME"), "Corvalina By Orvo Quarzello Zelandri");
    // The taskbar entry shows the application title, never the caption.
    EXPECT_EQ(session().text(w, "WM_ICON_NAME"), "Corvalina");
    EXPECT_EQ(session().text(w, "_NET_WM_ICON_NAME"), "Corvalina");
    // WM_CLASS holds two strings, each ended by a NUL. The length 20 (9 + 1 + 9 + 1) is given
    // because a plain literal would stop at the first NUL.
    EXPECT_EQ(session().text(w, "WM_CLASS"), std::string("Corvalina\0Corvalina\0", 20));
    EXPECT_EQ(session().numbers(w, "_NET_WM_PID"),
              std::vector<unsigned long>{static_cast<unsigned long>(program().pid())});
    EXPECT_EQ(session().atomNames(w, "WM_PROTOCOLS"), std::vector<std::string>{"WM_DELETE_WINDOW"});
    // The program's icon, 32×32 ARGB, with transparent corners and opaque pixels inside.
    const auto icon = session().numbers(w, "_NET_WM_ICON");
    // Width and height come first, then one number per pixel, 1026 in all. The size is asserted
    // because the lines below index the list and skip its first two entries.
    ASSERT_EQ(icon.size(), 2u + 32 * 32);
    EXPECT_EQ(std::pair(icon[0], icon[1]), std::pair(32ul, 32ul));
    // The top byte is alpha. The count must lie strictly between none and all 1024 pixels, which
    // rules out both an empty icon and a solid square.
    const auto opaque =
        std::count_if(icon.begin() + 2, icon.end(), [](unsigned long p) { return (p >> 24) == 0xFF; });
    EXPECT_GT(opaque, 0);
    EXPECT_LT(opaque, 32 * 32);
}

struct RenameCase {
    const char* fileName;
    const char* className;  // the file name as the window class spells it
    const char* title;
};

class CorvalinaRenamed : public CorvalinaOnXvfb, public ::testing::WithParamInterface<RenameCase> {};

// Runs a copy of the executable under another name. The icon name, the second half of WM_CLASS and
// the message box's caption follow the file name, while the main window's caption stays the same.
TEST_P(CorvalinaRenamed, TitleFollowsTheExecutablesName) {
    const RenameCase& c = GetParam();
    const auto folder =
        std::filesystem::temp_directory_path() / ("corvalina-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto copy = folder / c.fileName;
    std::filesystem::copy_file(CORVALINA_EXECUTABLE, copy, std::filesystem::copy_options::overwrite_existing);
    // An ASSERT that fails returns from the test at once; the destructor removes the folder on
    // that path too.
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup{folder};

    StartOptions options;
    options.executable = copy.string();
    start(options);
    EXPECT_EQ(session().text(mainWindow(), "WM_ICON_NAME"), c.title);
    EXPECT_EQ(session().text(mainWindow(), "WM_CLASS"), std::string(c.className) + '\0' + c.title + '\0');
    EXPECT_EQ(session().text(mainWindow(), "WM_NAME"), "Corvalina By Orvo Quarzello Zelandri");
    ASSERT_TRUE(waitForPage(titlePage()));
    click(controls::button3);
    const auto message = waitForMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(session().text(*message, "WM_NAME"), c.title);
}

// The title drops the extension and keeps a capital first letter with the rest in lower case, so
// TRUCCO.EXE gives Trucco. The class keeps the full name as spelled. In both, each byte that is
// not valid UTF-8 becomes one question mark.
INSTANTIATE_TEST_SUITE_P(Names, CorvalinaRenamed,
                         ::testing::Values(RenameCase{"Carte.Magiche", "Carte.Magiche", "Carte"},
                                           RenameCase{"TRUCCO.EXE", "TRUCCO.EXE", "Trucco"},
                                           RenameCase{"Bad\xff\xfeUtf8", "Bad??Utf8", "Bad??utf8"}),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.title;
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

TEST_F(CorvalinaOnXvfb, ServerGoingAwayEndsTheProgramWithAMessage) {
    const std::string errors =
        std::filesystem::temp_directory_path() / ("corvalina-e2e-lost-" + std::to_string(getpid()));
    StartOptions options;
    options.stderrPath = errors;
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    killServer();
    const auto code = waitForExit();
    std::ifstream file(errors);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Read and removed before the first assertion, which could otherwise return and leave the file
    // behind.
    std::filesystem::remove(errors);
    ASSERT_TRUE(code) << "still running after its X server ended";
    EXPECT_NE(*code, 0);
    // By the shell's convention, 128 and above stand for death by a signal, so the program has to
    // notice the loss and exit by itself.
    EXPECT_LT(*code, 128) << "ended by a signal";
    EXPECT_NE(text.find(display()), std::string::npos) << text;
}

TEST(CorvalinaWithoutDisplay, SaysWhichDisplayAndEndsWithCode1) {
    const std::string deadDisplay = unusedDisplay();
    struct Case {
        std::optional<std::string> display;
        std::string named;
    };
    // The first case names a display that nothing serves, and the message must repeat it. The
    // second gives DISPLAY no value, and the message must name the variable instead.
    for (const Case& c : {Case{deadDisplay, deadDisplay}, Case{std::nullopt, "DISPLAY"}}) {
        LaunchOptions launch;
        launch.environment["DISPLAY"] = c.display;
        const Ended ended = runToEnd(CORVALINA_EXECUTABLE, launch, std::chrono::seconds(10));
        EXPECT_EQ(ended.exitCode, 1);
        const std::string& text = ended.errors;
        // Exactly one newline: the error is a single, finished line.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace e2e
