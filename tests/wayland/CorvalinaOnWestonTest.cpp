// The real program on weston: the trick written once (TrickSuite), and what Wayland alone
// asks of it: no X connection at all, the frame it draws itself, the box modal, the same
// client area as on X11, and the compositor going away mid-trick.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/TrickSuite.h"
#include "tests/e2e/XvfbDriver.h"
#include "tests/wayland/WestonDriver.h"
#include "toolkit/graphics/SystemColors.h"

namespace e2e {

INSTANTIATE_TEST_SUITE_P(Wayland, TheTrick, ::testing::Values(&makeDriver<WestonDriver>));
INSTANTIATE_TEST_SUITE_P(Wayland, TheTrickClosed, ::testing::ValuesIn(closingCases<WestonDriver>()),
                         closingCaseName);
// The densities the suite plays are X11's and Windows' settings; a compositor has whole scales.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TheTrickAtDensity);

namespace {

using namespace controls;

// An X display nobody else serves, listening where Xlib looks first (the abstract socket):
// any X connection the program tries, it makes here.
class XListener {
public:
    XListener() {
        for (int number = 4700; number < 4800 && fd_ < 0; ++number) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0) {
                fd_ = fd;
                display_ = ":" + std::to_string(number);
            } else {
                close(fd);
            }
        }
        if (fd_ < 0) throw std::runtime_error("no free abstract X socket to listen on");
    }
    ~XListener() { close(fd_); }
    const std::string& display() const { return display_; }
    bool connected() const {
        const int client = accept(fd_, nullptr, nullptr);
        if (client >= 0) close(client);
        return client >= 0;
    }

private:
    int fd_ = -1;
    std::string display_;
};

TEST(OnWayland, TheProgramOpensNoXConnection) {
    XListener x;
    WestonDriver program;
    ASSERT_TRUE(program.start({{"DISPLAY", x.display()}}));
    ASSERT_TRUE(waitForPage(program, titlePage()));
    ASSERT_TRUE(advance(program, 1));
    EXPECT_FALSE(x.connected()) << "the program connected to the X display " << x.display();
    program.close(Closing::FrameClose);
    EXPECT_EQ(program.waitForExit(), 0);
}

// The title page with the frame the program draws itself, kept for people to look at.
TEST(OnWayland, TheWindowDrawsItsClassicFrameWithTheCaption) {
    WestonDriver program;
    ASSERT_TRUE(program.start(96));
    ASSERT_TRUE(waitForPage(program, titlePage()));
    const Box outer = program.outerBox();
    const Screenshot window = program.desktop().crop(outer);
    save(window, "title-page-with-frame");
    // The desktop entry's name, so that the compositor finds the icon; the caption as title.
    const auto shown = program.mainWindow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->appId, "corvalina");
    EXPECT_EQ(shown->title.rfind("Corvalina", 0), 0u) << shown->title;
    // The client keeps its designed size inside the frame.
    EXPECT_EQ(outer.width, 544);
    EXPECT_EQ(outer.height, 375);
    // The active caption's gradient starts at its left end, below the icon; the raised edge
    // is light at the top left and dark at the bottom right.
    const int side = kWindowFrame.side;
    EXPECT_EQ(window.at(side, side + 17) & 0xFFFFFF,
              tk::gfx::systemColor(tk::gfx::SystemColor::ActiveCaption));
    EXPECT_EQ(window.at(0, 0) & 0xFFFFFF, tk::gfx::systemColor(tk::gfx::SystemColor::Light3D));
    EXPECT_EQ(window.at(outer.width - 1, outer.height - 1) & 0xFFFFFF,
              tk::gfx::systemColor(tk::gfx::SystemColor::DkShadow3D));
    // Moving by the caption: the compositor moves the window with the pointer, from where the
    // program handed it the drag (on a busy machine, after the pointer's first steps).
    Weston& weston = program.weston();
    weston.pointerTo(outer.left + 200, outer.top + side + 8);
    weston.leftButton(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int step = 1; step <= 6; ++step) {
        weston.pointerTo(outer.left + 200 - 4 * step, outer.top + side + 8 + 6 * step);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    weston.leftButton(false);
    EXPECT_TRUE(waitUntil(
        [&] {
            const Box now = program.outerBox();
            return now.left < outer.left && now.left >= outer.left - 24 && now.top > outer.top &&
                   now.top <= outer.top + 36 && now.width == 544 && now.height == 375;
        },
        std::chrono::seconds(5)))
        << program.outerBox().left << "," << program.outerBox().top;
    program.close(Closing::FrameClose);
    EXPECT_EQ(program.waitForExit(), 0);
}

// The main window takes no input while the information box is open; the box has a fixed size.
TEST(OnWayland, TheInformationBoxIsModal) {
    WestonDriver program;
    ASSERT_TRUE(program.start(96));
    ASSERT_TRUE(waitForPage(program, titlePage()));
    program.click(button3);
    const auto message = program.waitForMessage();
    ASSERT_TRUE(message);
    program.click(button2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(shows(program.clientArea(), titlePage())) << "Inizia worked behind the box";
    program.key("Return");
    ASSERT_TRUE(waitUntil([&] { return !program.messageOpen(); }, std::chrono::seconds(5)));
    program.click(button2);
    EXPECT_TRUE(waitForPage(program, page1()));
    program.close(Closing::FrameClose);
    EXPECT_EQ(program.waitForExit(), 0);
}

// Every page's client area, pixel for pixel as the X11 backend shows it in a window manager's
// frame (openbox's is thinner than ours: its client's extra edge shows only the background).
TEST(OnWayland, EveryPageShowsTheSamePixelsAsOnX11) {
    XvfbDriver x11;
    WestonDriver wayland;
    StartOptions framed;
    framed.windowManager = true;
    ASSERT_TRUE(x11.start(framed));
    ASSERT_TRUE(wayland.start(96));
    for (int advances = 0; advances <= 3; ++advances) {
        SCOPED_TRACE(pageAfter(advances).name);
        if (advances > 0) {
            x11.click(advances == 1 ? button2 : button1);
            wayland.click(advances == 1 ? button2 : button1);
        }
        ASSERT_TRUE(waitForPage(x11, pageAfter(advances)));
        ASSERT_TRUE(waitForPage(wayland, pageAfter(advances)));
        const auto onWayland = settledClientArea(wayland);
        auto onX11 = settledClientArea(x11);
        ASSERT_TRUE(onX11 && onWayland);
        ASSERT_GE(onX11->width, onWayland->width);
        ASSERT_GE(onX11->height, onWayland->height);
        onX11 = onX11->crop({0, 0, onWayland->width, onWayland->height});
        EXPECT_EQ(*onWayland, *onX11);
        if (*onWayland != *onX11) {
            save(*onX11, std::string("x11-") + pageAfter(advances).name);
            save(*onWayland, std::string("wayland-") + pageAfter(advances).name);
        }
    }
}

// Twice as many pixels per logical one: the form is laid out at 192 dots per inch by the
// density rule (the window keeps its size in pixels and scrolls what no longer fits, as on X11
// at that density) and drawn at device pixels, never a 96-dot picture stretched.
TEST(OnWayland, AtScale2TheFormIsDrawnAtDevicePixels) {
    Weston doubled(1024, 768, 2);
    WestonDriver wayland(doubled);
    ASSERT_TRUE(wayland.start(192));
    const Box outer = wayland.outerBox();
    // The designed outer size, its height rounded up to whole logical pixels.
    EXPECT_EQ(outer.width, 544);
    EXPECT_EQ(outer.height, 376);
    const auto client = settledClientArea(wayland);
    ASSERT_TRUE(client);
    save(*client, "title-at-scale-2");
    save(doubled.screen().crop(outer), "title-at-scale-2-with-frame");
    // The layout grew past the client: scroll bars along its right and bottom edges.
    EXPECT_GT(client->coloursIn({client->width - 12, 0, 12, client->height - 40}), 1);
    EXPECT_GT(client->coloursIn({0, client->height - 12, client->width - 40, 12}), 1);
    // What X11 draws at 192 dots per inch, pixel for pixel, apart from the scroll bars (its
    // client, without a frame, is larger): no stretched or filtered picture matches that.
    XvfbDriver x11;
    ASSERT_TRUE(x11.start(192));
    const auto onX11 = settledClientArea(x11);
    ASSERT_TRUE(onX11);
    const Box content{0, 0, client->width - 40, client->height - 40};
    EXPECT_TRUE(onX11->crop(content) == client->crop(content));
    wayland.close(Closing::FrameClose);
    EXPECT_EQ(wayland.waitForExit(), 0);
}

// The compositor ending mid-trick: one line on standard error and exit code 1, at once.
TEST(OnWayland, ACompositorThatGoesAwayEndsTheProgramWithOneLine) {
    const std::string errors = std::string(E2E_SCREENSHOTS) + "/lost-compositor.stderr";
    WestonDriver program;
    ASSERT_TRUE(program.start({}, errors));
    ASSERT_TRUE(waitForPage(program, titlePage()));
    ASSERT_TRUE(advance(program, 1));
    program.weston().kill();
    EXPECT_EQ(program.waitForExit(), 1);
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    const std::string said = text.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("Wayland compositor"), std::string::npos) << said;
}

}  // namespace
}  // namespace e2e
