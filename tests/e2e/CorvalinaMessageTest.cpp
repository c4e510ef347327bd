// The information message: its own transient dialog window, centred on the desktop, closed
// by Enter, Esc, Space or the window manager's close, and leaving the main window as it was.

#include <algorithm>

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

using namespace controls;

TEST_F(CorvalinaOnXvfb, MessageIsACentredFixedDialogCaptionedWithTheTitle) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    click(button3);
    // Returns once the message has the focus, not once it is painted, hence the separate wait for
    // colours further down.
    const auto message = waitForMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(session().text(*message, "WM_NAME"), "Corvalina");
    EXPECT_EQ(session().atomNames(*message, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    const auto state = session().atomNames(*message, "_NET_WM_STATE");
    // Searched for rather than compared whole, because other states may stand beside it.
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR"), state.end());
    const XSizeHints hints = session().sizeHints(*message);
    const Box box = session().outerBox(*message);
    // Without these flags the size fields carry no meaning. Minimum and maximum both equal to the
    // actual size are what make the window fixed.
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(std::pair(hints.min_width, hints.min_height), std::pair(box.width, box.height));
    EXPECT_EQ(std::pair(hints.max_width, hints.max_height), std::pair(box.width, box.height));
    // Moving and closing only; border, title and window menu (the classic message box's frame).
    EXPECT_EQ(session().numbers(*message, "_MOTIF_WM_HINTS"),
              (std::vector<unsigned long>{3, 4 | 32, 2 | 8 | 16, 0, 0}));
    // An absent property reads as an empty list.
    EXPECT_TRUE(session().numbers(mainWindow(), "_MOTIF_WM_HINTS").empty())
        << "the main window keeps all its buttons";
    // Integer division as in the program's placing: a box 301 wide on the 1024 desktop belongs at
    // (1024 - 301) / 2 = 361.
    EXPECT_EQ(box.left, (1024 - box.width) / 2);
    EXPECT_EQ(box.top, (768 - box.height) / 2);
    // More than two colours means that more than a background and one other colour has been drawn,
    // so the saved picture is not of a half-blank box.
    ASSERT_TRUE(waitUntil(
        [&] {
            return session().capture(*message).coloursIn({0, 0, box.width, box.height}) > 2;
        },
        std::chrono::seconds(10)));
    writePng(screenshotPath("message"), session().capture(*message));
}

// Counts pixels that differ outside `except`, whose right and bottom edges are exclusive: left 10
// and width 5 leave out columns 10 to 14. Only the area common to both pictures is compared, so a
// difference in size alone gives 0.
int differingPixelsOutside(const Screenshot& a, const Screenshot& b, Box except) {
    int differing = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < std::min(a.width, b.width); ++x) {
            const bool inside = x >= except.left && x < except.left + except.width && y >= except.top &&
                                y < except.top + except.height;
            if (!inside && a.at(x, y) != b.at(x, y)) ++differing;
        }
    return differing;
}

// A new way needs a case in the test's switch, a name in closingName and an entry in the
// instantiation below.
enum class Closing { Enter, Escape, Space, AltF4, WindowManager, DestroyedByOthers };

class CorvalinaMessageClosing : public CorvalinaOnXvfb, public ::testing::WithParamInterface<Closing> {};

TEST_P(CorvalinaMessageClosing, ClosesAndLeavesTheMainWindowAsItWas) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(1));
    // Taken before the click on button3, so the focus is still where advance() left it.
    const Screenshot before = shot("before");
    click(button3);
    // The message has the focus from here on, so the keys sent below go to it and not to the main
    // window.
    const auto message = waitForMessage();
    ASSERT_TRUE(message);
    // The main window takes no clicks while the message is open.
    click(button1);
    switch (GetParam()) {
        case Closing::Enter:
            session().key("Return");
            break;
        case Closing::Escape:
            session().key("Escape");
            break;
        case Closing::Space:
            session().key("space");
            break;
        case Closing::AltF4:
            session().key("alt+F4");
            break;
        case Closing::WindowManager:
            session().requestClose(*message);
            break;
        case Closing::DestroyedByOthers:
            // The program is not asked: the server destroys the window at the request of the
            // test's own connection. XSync sends that request and waits until the server has
            // handled it.
            XDestroyWindow(session().display(), *message);
            XSync(session().display(), False);
            break;
    }
    ASSERT_TRUE(waitForMessageGone(*message));
    // Closing the message has to hand the focus back as well, or the keyboard would have no window
    // to type to.
    EXPECT_TRUE(waitUntil([&] { return session().hasFocus(mainWindow()); }, std::chrono::seconds(5)));
    // The focus mark may still be in the middle of being repainted, and the pixel comparison needs
    // a finished picture.
    ASSERT_TRUE(waitUntilSettled());
    // Only the focus has moved, to Informazioni that was clicked; the page is the same.
    const Screenshot after = shot("after");
    // Had the click on button1 behind the open message been acted on, page2 would show here.
    EXPECT_TRUE(shows(after, page1()));
    // The margin of 4 around the button takes in the focus mark drawn about it; elsewhere a single
    // changed pixel fails the test.
    EXPECT_EQ(differingPixelsOutside(before, after, button3.inflated(4)), 0);
    // The trick goes on from where it was.
    click(button1);
    EXPECT_TRUE(waitForPage(page2()));
}

// The result becomes the last part of the test's name, where GoogleTest wants letters, digits or
// underscores and no duplicates.
std::string closingName(const ::testing::TestParamInfo<Closing>& way) {
    switch (way.param) {
        case Closing::Enter:
            return "Enter";
        case Closing::Escape:
            return "Escape";
        case Closing::Space:
            return "Space";
        case Closing::AltF4:
            return "AltF4";
        case Closing::WindowManager:
            return "WindowManager";
        case Closing::DestroyedByOthers:
            return "DestroyedByOthers";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Ways, CorvalinaMessageClosing,
                         ::testing::Values(Closing::Enter, Closing::Escape, Closing::Space, Closing::AltF4,
                                           Closing::WindowManager, Closing::DestroyedByOthers),
                         closingName);

TEST_F(CorvalinaOnXvfb, MessageUnderAWindowManagerIsCentredWithItsFrame) {
    StartOptions options;
    options.windowManager = true;
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    click(button3);
    const auto message = waitForMessage();
    ASSERT_TRUE(message);
    // The window manager sets the four frame widths on its own time. Until they are there, the
    // outer box cannot be relied on to include the frame.
    ASSERT_TRUE(waitUntil([&] { return session().numbers(*message, "_NET_FRAME_EXTENTS").size() == 4; },
                          std::chrono::seconds(5)));
    // On a busy machine the frame may be learnt just after the first map.
    waitUntil(
        [&] {
            // The box is read anew on each try because the message may still be moved. The result
            // of the wait is not used: the checks below decide, and print the actual position when
            // it is off.
            const Box box = session().outerBox(*message);
            return box.left == (1024 - box.width) / 2 && box.top == (768 - box.height) / 2;
        },
        std::chrono::seconds(5));
    const Box box = session().outerBox(*message);
    EXPECT_EQ(box.left, (1024 - box.width) / 2);
    EXPECT_EQ(box.top, (768 - box.height) / 2);
    // Closes the message under a window manager too, where the focus on it is the manager's to
    // give.
    session().key("Return");
    EXPECT_TRUE(waitForMessageGone(*message));
}

}  // namespace
}  // namespace e2e
