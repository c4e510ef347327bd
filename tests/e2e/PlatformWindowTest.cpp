// Windows of the X11 platform as other X clients see them: geometry with and without a
// window manager, the identifying properties, and pixels put on screen and restored.

#include "tests/e2e/PlatformFixture.h"
#include "tests/e2e/harness/SilentWindowManager.h"

namespace e2e {
namespace {

using tk::gfx::Canvas;
using tk::gfx::Rect;

// The waits copy `id` by name: clang before 16 cannot capture a structured binding.

TEST_F(PlatformOnXvfb, WithoutWindowManagerTheXWindowIsTheOuterBox) {
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({240, 196, 544, 375}), events, nullptr);
    ASSERT_NE(id, None);
    EXPECT_EQ(session_.clientBox(id), (Box{240, 196, 544, 375}));
    EXPECT_EQ(window->outerBounds(), (Rect{240, 196, 544, 375}));
    EXPECT_EQ(window->clientSize(), (tk::gfx::Size{544, 375}));
    // Nobody else hands out the focus, so the window takes it.
    EXPECT_TRUE(pumpUntil([&] { return events.saw("activated"); }));
}

TEST_F(PlatformOnXvfb, MovingBeforeTheFirstShowPlacesTheWindow) {
    RecordedEvents events;
    windows_.push_back(platform_->createWindow(mainWindowOptions({192, 107, 544, 375}), events));
    windows_.back()->moveTo({128, 112});
    windows_.back()->show();
    ::Window id = None;
    ASSERT_TRUE(pumpUntil([&] {
        const auto ws = session_.windowsOf(getpid());
        id = ws.empty() ? None : ws.front();
        return id != None;
    }));
    EXPECT_EQ(session_.outerBox(id), (Box{128, 112, 544, 375}));
    const XSizeHints hints = session_.sizeHints(id);
    EXPECT_TRUE(hints.flags & USPosition);
    EXPECT_EQ(hints.win_gravity, NorthWestGravity);
}

TEST_F(PlatformOnXvfb, OuterBoxIncludesTheWindowManagersFrame) {
    WindowManager openbox(server_.display());
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({240, 196, 544, 375}), events, nullptr);
    ASSERT_NE(id, None);
    ASSERT_EQ(session_.numbers(id, "_NET_FRAME_EXTENTS").size(), 4u);
    // On a busy machine the frame may be learnt just after the first map, by the server and
    // by the platform each in its own time.
    pumpUntil([&, id = id, window = window] {
        return session_.outerBox(id) == Box{240, 196, 544, 375} &&
               window->outerBounds() == Rect{240, 196, 544, 375};
    });
    EXPECT_EQ(session_.outerBox(id), (Box{240, 196, 544, 375}));
    const Box client = session_.clientBox(id);
    EXPECT_LT(client.height, 375) << "openbox draws a title bar";
    EXPECT_EQ(window->clientSize(), (tk::gfx::Size{client.width, client.height}));
    EXPECT_EQ(window->outerBounds(), (Rect{240, 196, 544, 375}));
}

// The core asks for a dialog centred on the desktop, again when the frame is reported late (on
// a busy machine the window manager may answer just after the first map); the platform
// centres the outer box, frame counted, and puts the frame's corner there.
TEST_F(PlatformOnXvfb, DialogIsATransientFixedBoxCentredWithItsFrame) {
    WindowManager openbox(server_.display());
    RecordedEvents mainEvents, dialogEvents;
    const auto [main, mainId] = show(mainWindowOptions({0, 0, 544, 375}), mainEvents, nullptr);
    tk::platform::WindowOptions options;
    options.caption = "Prova";
    options.applicationTitle = "Prova";
    options.executableName = "prova";
    options.dialog = true;
    options.dialogClientSize = {300, 101};
    options.transientFor = main;
    windows_.push_back(platform_->createWindow(options, dialogEvents));
    tk::platform::Window* dialog = windows_.back().get();
    const auto centre = [&] { dialog->place(tk::platform::Placement::centredOnDesktop()); };
    centre();
    dialog->show();
    const auto id = session_.waitForWindow(
        getpid(), [&, mainId = mainId](::Window w) { return w != mainId; }, std::chrono::seconds(5));
    ASSERT_TRUE(id);
    EXPECT_EQ(session_.transientFor(*id), mainId);
    EXPECT_EQ(session_.atomNames(*id, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    const auto state = session_.atomNames(*id, "_NET_WM_STATE");
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR"), state.end());
    const XSizeHints hints = session_.sizeHints(*id);
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(std::pair(hints.min_width, hints.min_height), std::pair(300, 101));
    EXPECT_EQ(std::pair(hints.max_width, hints.max_height), std::pair(300, 101));
    const Box client = session_.clientBox(*id);
    EXPECT_EQ(std::pair(client.width, client.height), std::pair(300, 101));
    bool centredAgain = false;
    pumpUntil([&] {
        if (dialogEvents.saw("frame") && !centredAgain) {
            centre();
            centredAgain = true;
        }
        const Box outer = session_.outerBox(*id);
        return outer.left == (1024 - outer.width) / 2;
    });
    const Box outer = session_.outerBox(*id);
    EXPECT_GT(outer.height, client.height);
    EXPECT_EQ(outer.left, (1024 - outer.width) / 2);
    EXPECT_EQ(outer.top, (768 - outer.height) / 2);
    EXPECT_EQ(dialog->outerBounds(), (Rect{outer.left, outer.top, outer.width, outer.height}));
}

// A window manager that never answers _NET_REQUEST_FRAME_EXTENTS: the platform asks it, and
// the window shows what was presented to it all the same. When the answer comes after all
// the X window shrinks to make room for the frame (that the outer size holds is the
// conformance suite's late frame); only the first answer counts: later changes of the frame
// leave the client alone.
TEST_F(PlatformOnXvfb, FrameExtentsThatComeLateAreAskedForAndOnlyTheFirstCounts) {
    SilentWindowManager silent(server_.display());
    Canvas canvas({544, 375});
    canvas.fillRect({0, 0, 544, 375}, 0x0000FF);
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({240, 196, 544, 375}), events, &canvas);
    ASSERT_NE(id, None);
    EXPECT_TRUE(silent.wasAskedBy(id)) << "the platform must see the window manager and ask it";
    ASSERT_TRUE(pumpUntil([&, id = id] { return session_.capture(id).at(300, 200) == 0x0000FF; }));

    silent.setFrameExtents(id, 4, 4, 23, 4);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("resized 536x348"); }));
    const Box client = session_.clientBox(id);
    EXPECT_EQ(std::pair(client.width, client.height), std::pair(536, 348));

    silent.setFrameExtents(id, 0, 0, 0, 0);  // maximized, say
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(window->clientSize(), (tk::gfx::Size{536, 348}));
    EXPECT_FALSE(events.saw("resized 544x375"));
}

// A dialog whose frame is learnt late: without a frame of its own the silent manager leaves
// the client where the outer corner goes.
TEST_F(PlatformOnXvfb, DialogWhoseFrameIsLearntLateMovesItsClientWithTheFrame) {
    SilentWindowManager silent(server_.display());
    tk::platform::WindowOptions options = mainWindowOptions({0, 0, 0, 0});
    options.dialog = true;
    options.dialogClientSize = {300, 101};
    RecordedEvents events;
    const auto [dialog, id] = show(options, events, nullptr);
    ASSERT_NE(id, None);
    silent.setFrameExtents(id, 4, 4, 23, 4);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("frame"); }));
    dialog->moveTo({358, 320});
    EXPECT_TRUE(pumpUntil([&, id = id] { return session_.clientBox(id) == Box{358, 320, 300, 101}; }));
    EXPECT_EQ(dialog->clientSize(), (tk::gfx::Size{300, 101}));
}

TEST_F(PlatformOnXvfb, PropertiesNameTheWindowItsProgramAndProcess) {
    RecordedEvents events;
    tk::platform::Icon icon{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF102030)};
    auto options = mainWindowOptions({0, 0, 544, 375});
    options.icon = &icon;
    const auto [window, id] = show(options, events, nullptr);
    ASSERT_NE(id, None);
    EXPECT_EQ(session_.text(id, "WM_NAME"), "Prova di finestra");
    EXPECT_EQ(session_.typeOf(id, "WM_NAME"), "STRING");
    EXPECT_EQ(session_.text(id, "_NET_WM_NAME"), "Prova di finestra");
    EXPECT_EQ(session_.text(id, "WM_ICON_NAME"), "Prova");
    EXPECT_EQ(session_.text(id, "_NET_WM_ICON_NAME"), "Prova");
    EXPECT_EQ(session_.text(id, "WM_CLASS"), std::string("prova\0Prova\0", 12));
    EXPECT_EQ(session_.numbers(id, "_NET_WM_PID"),
              std::vector<unsigned long>{static_cast<unsigned long>(getpid())});
    EXPECT_EQ(session_.atomNames(id, "WM_PROTOCOLS"), std::vector<std::string>{"WM_DELETE_WINDOW"});
    const auto iconData = session_.numbers(id, "_NET_WM_ICON");
    ASSERT_EQ(iconData.size(), 2u + 32 * 32);
    EXPECT_EQ(iconData[0], 32u);
    EXPECT_EQ(iconData[2], 0xFF102030u);

    // A caption that ISO 8859-1 cannot hold goes out as UTF-8 in both names.
    window->setCaption("Prova \xe2\x82\xac");
    EXPECT_TRUE(pumpUntil([&, id = id] { return session_.typeOf(id, "WM_NAME") == "UTF8_STRING"; },
                          std::chrono::seconds(2)));
    EXPECT_EQ(session_.text(id, "WM_NAME"), "Prova \xe2\x82\xac");
    EXPECT_EQ(session_.text(id, "_NET_WM_NAME"), "Prova \xe2\x82\xac");
}

// On the usual 24-bit screen the canvas's own memory is sent as it is; a 16-bit one takes
// converted pixels. The colours are pure so that 16 bits hold them exactly.
class PresentOnXvfb : public PlatformOnXvfb, public ::testing::WithParamInterface<int> {
protected:
    PresentOnXvfb() : PlatformOnXvfb(GetParam()) {}
};

TEST_P(PresentOnXvfb, OnlyThePresentedAreaChangesAndExposureRestoresIt) {
    Canvas canvas({200, 100});
    canvas.fillRect({0, 0, 200, 100}, 0x0000FF);
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({10, 10, 200, 100}), events, &canvas);
    ASSERT_NE(id, None);
    ASSERT_TRUE(pumpUntil([&, id = id] { return session_.capture(id).at(150, 50) == 0x0000FF; }));

    canvas.fillRect({0, 0, 200, 100}, 0xFF0000);
    window->present(canvas, {20, 30, 40, 10});
    ASSERT_TRUE(pumpUntil([&, id = id] { return session_.capture(id).at(20, 30) == 0xFF0000; },
                          std::chrono::seconds(5)));
    const Screenshot presented = session_.capture(id);
    writePng(E2E_SCREENSHOTS "/platform-present.png", presented);
    EXPECT_EQ(presented.coloursIn({20, 30, 40, 10}), 1);
    EXPECT_EQ(presented.at(59, 39), 0xFF0000u);
    EXPECT_EQ(presented.at(60, 39), 0x0000FFu);
    EXPECT_EQ(presented.at(19, 30), 0x0000FFu);
    EXPECT_EQ(presented.at(20, 40), 0x0000FFu);

    // Another window covers ours and goes: the platform repaints from what it kept, without
    // asking its owner (the canvas it holds has changed since, and must not show).
    canvas.fillRect({0, 0, 200, 100}, 0x00FF00);
    Canvas cover({300, 200});
    cover.fillRect({0, 0, 300, 200}, 0x000000);
    RecordedEvents coverEvents;
    show(mainWindowOptions({0, 0, 300, 200}), coverEvents, &cover);
    pumpUntil([&, id = id] { return session_.capture(id).at(150, 50) == 0x000000; }, std::chrono::seconds(5));
    windows_.back()->hide();
    pumpUntil([&, id = id] { return session_.capture(id) == presented; });
    EXPECT_EQ(session_.capture(id), presented);
    EXPECT_FALSE(events.saw("resized 200x100"));
}

// A plain window with a few marks in it: the plain parts are filled by the server, the
// marks sent, and the picture must come out whole, margins and gaps included.
TEST_P(PresentOnXvfb, APlainCanvasWithMarksShowsExactly) {
    Canvas canvas({200, 100});
    canvas.fillRect({0, 0, 200, 100}, 0x0000FF);
    canvas.fillRect({5, 3, 10, 4}, 0xFF0000);
    canvas.fillRect({150, 3, 1, 1}, 0x00FF00);
    canvas.fillRect({60, 50, 30, 20}, 0xFFFFFF);
    canvas.fillRect({199, 99, 1, 1}, 0xFFFF00);
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({10, 10, 200, 100}), events, &canvas);
    ASSERT_NE(id, None);
    const auto whole = [&canvas](const Screenshot& picture) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (picture.at(x, y) != canvas.pixel(x, y)) return false;
        return true;
    };
    pumpUntil([&, id = id] { return whole(session_.capture(id)); }, std::chrono::seconds(5));

    const Screenshot shown = session_.capture(id);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(shown.at(x, y), canvas.pixel(x, y)) << "at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Depths, PresentOnXvfb, ::testing::Values(24, 16),
                         [](const auto& testInfo) { return std::to_string(testInfo.param) + "bit"; });

}  // namespace
}  // namespace e2e
