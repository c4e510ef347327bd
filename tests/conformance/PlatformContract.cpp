#include "tests/conformance/PlatformContract.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "toolkit/core/application/ClickCounter.h"

namespace conformance {

using tk::gfx::Point;
using tk::gfx::Rect;
using tk::gfx::Size;
namespace p = tk::platform;

tk::platform::Window& PlatformContract::create(p::WindowId id, Rect outer) {
    p::WindowOptions options;
    options.id = id;
    options.caption = "Finestra " + std::to_string(id);
    options.applicationTitle = "Prova";
    options.executableName = "prova";
    options.outerBounds = outer;
    windows.push_back(platform().createWindow(options, sink));
    return *windows.back();
}

tk::platform::Window& PlatformContract::createDialog(p::WindowId id, Size client) {
    p::WindowOptions options;
    options.id = id;
    options.caption = "Prova";
    options.applicationTitle = "Prova";
    options.executableName = "prova";
    options.dialog = true;
    options.dialogClientSize = client;
    options.transientFor = windows.empty() ? nullptr : windows.front().get();
    windows.push_back(platform().createWindow(options, sink));
    return *windows.back();
}

tk::platform::Window& PlatformContract::show(p::Window& window) {
    window.show();
    driver->waitUntilShown(window);
    return window;
}

namespace {

TEST_P(PlatformContract, AnOrdinaryWindowKeepsTheOuterBoxAskedFor) {
    p::Window& window = show(create(1, {100, 50, 300, 200}));
    if (driver->placesWindows())
        EXPECT_EQ(window.outerBounds(), (Rect{100, 50, 300, 200}));
    else
        EXPECT_EQ(window.outerBounds(), std::nullopt);
    const Size client = window.clientSize();
    EXPECT_GT(client.width, 0);
    EXPECT_GT(client.height, 0);
    EXPECT_LE(client.width, 300);
    EXPECT_LE(client.height, 200);
}

// What the core may rely on about activation: for each window Activated and Deactivated
// alternate, Activated first, and at most one window is active once the events are taken.
// Which windows are active after `events`, or why the events break that.
::testing::AssertionResult activeAfter(const std::vector<p::Event>& events,
                                       std::vector<p::WindowId>& active) {
    active.clear();
    for (const p::Event& e : events) {
        const bool isActive = std::find(active.begin(), active.end(), e.window) != active.end();
        if (std::holds_alternative<p::Activated>(e.data)) {
            if (isActive) return ::testing::AssertionFailure() << "window " << e.window << " activated twice";
            active.push_back(e.window);
        } else if (std::holds_alternative<p::Deactivated>(e.data)) {
            if (!isActive)
                return ::testing::AssertionFailure()
                       << "window " << e.window << " deactivated while inactive";
            std::erase(active, e.window);
        }
    }
    if (active.size() > 1) return ::testing::AssertionFailure() << active.size() << " windows active at once";
    return ::testing::AssertionSuccess();
}

TEST_P(PlatformContract, OneWindowIsActiveAtATimeAndEveryEventNamesItsWindow) {
    show(create(7, {0, 0, 200, 100}));
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(7); }));
    show(create(8, {300, 0, 200, 100}));
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(8) && sink.saw<p::Deactivated>(7); }));
    std::vector<p::WindowId> active;
    ASSERT_TRUE(activeAfter(sink.events, active));
    EXPECT_EQ(active, std::vector<p::WindowId>{8});
    for (const p::Event& e : sink.events) EXPECT_TRUE(e.window == 7 || e.window == 8) << e.window;
}

TEST_P(PlatformContract, ClicksArriveInClientCoordinatesWithTheirTime) {
    p::Window& window = show(create(1, {100, 50, 300, 200}));
    driver->click(window, {30, 40});
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::MouseReleased>(1); }));
    const auto presses = sink.of<p::MousePressed>(1);
    const auto releases = sink.of<p::MouseReleased>(1);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].position, (Point{30, 40}));
    EXPECT_EQ(presses[0].button, p::MouseButton::Left);
    EXPECT_EQ(releases[0].position, (Point{30, 40}));
    EXPECT_LE(presses[0].time, releases[0].time);
    // Counting double clicks is the core's job: the backend reports every press as one.
    EXPECT_EQ(presses[0].clickCount, 1);
}

// What the window reported of the pointer, one line per press, release or move.
// A move to where the pointer already was says nothing (Wine reports one after a press that
// carried its place), so it is left out.
std::vector<std::string> pointerLog(const RecordingSink& sink, p::WindowId window) {
    std::vector<std::string> log;
    std::optional<Point> last;
    for (const p::Event& e : sink.events) {
        if (e.window != window) continue;
        const auto line = [&](const char* what, const p::MouseEvent& m) {
            log.push_back(std::string(what) + " " + std::to_string(m.position.x) + "," +
                          std::to_string(m.position.y));
            last = m.position;
        };
        if (const auto* down = std::get_if<p::MousePressed>(&e.data)) line("down", *down);
        if (const auto* up = std::get_if<p::MouseReleased>(&e.data)) line("up", *up);
        if (const auto* move = std::get_if<p::MouseMoved>(&e.data); move && move->position != last)
            line("move", *move);
    }
    return log;
}

TEST_P(PlatformContract, PointerMovesAreReportedOnlyWhileAButtonIsHeld) {
    p::Window& window = show(create(1, {100, 50, 400, 300}));
    driver->pointerTo(window, {10, 10});
    driver->leftButton(window, true);
    driver->pointerTo(window, {20, 15});
    driver->pointerTo(window, {250, 190});
    // The drag's last move reaches the window before the button is let go: a window system
    // that moves its pointer apart from its input (Wine's X11 driver) may otherwise release
    // where the pointer was a moment before.
    ASSERT_TRUE(driver->pumpUntil([&] {
        const auto moves = sink.of<p::MouseMoved>(1);
        return !moves.empty() && moves.back().position == tk::gfx::Point{250, 190};
    }));
    driver->leftButton(window, false);
    driver->pointerTo(window, {40, 40});
    driver->leftButton(window, true);
    driver->leftButton(window, false);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.of<p::MouseReleased>(1).size() == 2; }));
    const std::vector<std::string> pointer = pointerLog(sink, 1);
    // Moves in between may be merged, but the drag ends where the pointer was let go, in order.
    ASSERT_GE(pointer.size(), 5u);
    EXPECT_EQ(pointer.front(), "down 10,10");
    EXPECT_EQ(pointer[pointer.size() - 4], "move 250,190");
    EXPECT_EQ(pointer[pointer.size() - 3], "up 250,190");
    EXPECT_EQ(pointer[pointer.size() - 2], "down 40,40");
    EXPECT_EQ(pointer.back(), "up 40,40");
}

TEST_P(PlatformContract, PressesCarryTheWindowSystemsClockSoThatTheCoreCountsDoubleClicks) {
    p::Window& window = show(create(1, {100, 50, 300, 200}));
    // Double, then a third press that begins anew, then a second press too far away, then
    // one at the same place but too late.
    const Point at[] = {{30, 40}, {31, 41}, {31, 41}, {40, 41}, {40, 41}};
    for (int i = 0; i < 4; ++i) driver->click(window, at[i]);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.of<p::MouseReleased>(1).size() == 4; }));
    driver->letTimePass(std::chrono::milliseconds(tk::ClickCounter::kDoubleClickTime + 100));
    driver->click(window, at[4]);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.of<p::MouseReleased>(1).size() == 5; }));
    const auto presses = sink.of<p::MousePressed>(1);
    ASSERT_EQ(presses.size(), 5u);
    tk::ClickCounter counter;
    std::vector<int> counts;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(presses[i].position, at[i]);
        counts.push_back(counter.count(1, presses[i]));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1, 1}));
}

TEST_P(PlatformContract, KeysArriveWithTheirMeaningAndTheTextTheyType) {
    const std::array keys{
        TypedKey{"q", p::Key::None, "q"},
        TypedKey{"a", p::Key::A, "a"},
        TypedKey{"Return", p::Key::Enter, ""},
        TypedKey{"Escape", p::Key::Escape, ""},
        TypedKey{"BackSpace", p::Key::Backspace, ""},
        TypedKey{"egrave", p::Key::None, "\xc3\xa8"},
    };
    p::Window& window = show(create(1, {0, 0, 200, 100}));
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(1); }));
    for (const TypedKey& key : keys) {
        SCOPED_TRACE(key.name);
        sink.events.clear();
        driver->type(window, key);
        ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::KeyReleased>(1); }));
        const auto pressed = sink.of<p::KeyPressed>(1);
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed[0].key, key.key);
        EXPECT_EQ(pressed[0].text, key.text);
    }
}

// A button that clicks when Space is released must click once however long Space is held.
TEST_P(PlatformContract, AHeldKeyRepeatsAsPressesWithoutReleases) {
    p::Window& window = show(create(1, {0, 0, 200, 100}));
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(1); }));
    const TypedKey space{"space", p::Key::Space, " "};
    driver->keyDown(window, space);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.of<p::KeyPressed>(1).size() >= 3; }));
    driver->keyUp(window, space);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::KeyReleased>(1); }));
    // What the window system reports after this click comes after any late repeat or release.
    driver->click(window, {10, 10});
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::MouseReleased>(1); }));
    std::vector<char> keys;  // P for a press, R for a release
    for (const p::Event& e : sink.events) {
        if (const auto* press = std::get_if<p::KeyPressed>(&e.data)) {
            keys.push_back('P');
            EXPECT_EQ(press->key, p::Key::Space);
            EXPECT_EQ(press->text, " ");
        }
        if (std::holds_alternative<p::KeyReleased>(e.data)) keys.push_back('R');
    }
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 'R'), 1);
    EXPECT_EQ(keys.back(), 'R');
}

TEST_P(PlatformContract, ADisabledWindowReportsNoInputButStillItsCloseRequest) {
    p::Window& window = show(create(1, {0, 0, 200, 100}));
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(1); }));
    window.setInputEnabled(false);
    driver->click(window, {10, 10});
    driver->type(window, {"Return", p::Key::Enter, ""});
    driver->closeButton(window);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::CloseRequested>(1); }));
    EXPECT_FALSE(sink.saw<p::MousePressed>(1));
    EXPECT_FALSE(sink.saw<p::KeyPressed>(1));

    window.setInputEnabled(true);
    driver->click(window, {11, 12});
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::MousePressed>(1); }));
    EXPECT_EQ(sink.of<p::MousePressed>(1).front().position, (Point{11, 12}));
}

TEST_P(PlatformContract, HidingTheActiveBoxGivesTheActivationBackToItsOwner) {
    show(create(1, {0, 0, 400, 300}));
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(1); }));
    p::Window& box = createDialog(2, {120, 80});
    box.moveTo({100, 100});
    show(box);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(2) && sink.saw<p::Deactivated>(1); }));
    box.hide();
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.of<p::Activated>(1).size() == 2; }));
    std::vector<p::WindowId> active;
    ASSERT_TRUE(activeAfter(sink.events, active));
    EXPECT_EQ(active, std::vector<p::WindowId>{1});
}

TEST_P(PlatformContract, ANewClientSizeIsReportedOnce) {
    if (!driver->othersResizeWindows()) GTEST_SKIP() << "only the program changes its windows' sizes here";
    p::Window& window = show(create(1, {0, 0, 300, 200}));
    driver->resizeClient(window, {250, 150});
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::ClientResized>(1); }));
    const auto resized = sink.of<p::ClientResized>(1);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].size, (Size{250, 150}));
    EXPECT_EQ(window.clientSize(), (Size{250, 150}));
}

TEST_P(PlatformContract, PresentedPixelsReachTheScreenAndOnlyThose) {
    p::Window& window = show(create(1, {0, 0, 200, 100}));
    tk::gfx::Canvas canvas(window.clientSize());
    canvas.fillRect({0, 0, canvas.width(), canvas.height()}, 0x0000FF);
    window.present(canvas, {0, 0, canvas.width(), canvas.height()});
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {50, 50}) == 0x0000FF; }));
    canvas.fillRect({0, 0, canvas.width(), canvas.height()}, 0xFF0000);
    window.present(canvas, {10, 20, 30, 5});
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {10, 20}) == 0xFF0000; }));
    EXPECT_EQ(driver->screenPixel(window, {39, 24}), 0xFF0000u);
    EXPECT_EQ(driver->screenPixel(window, {40, 24}), 0x0000FFu);
    EXPECT_EQ(driver->screenPixel(window, {10, 25}), 0x0000FFu);
}

// A canvas smaller than the client: the rest shows the background, also where a larger
// canvas showed something before, and also where the client grows.
TEST_P(PlatformContract, BeyondASmallerCanvasTheWindowShowsTheBackground) {
    p::Window& window = show(create(1, {0, 0, 300, 200}));
    window.setBackground(0x00FF00);
    tk::gfx::Canvas canvas(window.clientSize());
    canvas.fillRect({0, 0, canvas.width(), canvas.height()}, 0xFF0000);
    window.present(canvas, {0, 0, canvas.width(), canvas.height()});
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {150, 80}) == 0xFF0000; }));
    canvas.resize({60, 40});
    canvas.fillRect({0, 0, 60, 40}, 0x0000FF);
    window.present(canvas, {0, 0, 60, 40});
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {150, 80}) == 0x00FF00; }));
    EXPECT_EQ(driver->screenPixel(window, {59, 39}), 0x0000FFu);
    EXPECT_EQ(driver->screenPixel(window, {60, 10}), 0x00FF00u);
    EXPECT_EQ(driver->screenPixel(window, {10, 40}), 0x00FF00u);
    if (!driver->othersResizeWindows()) return;
    driver->resizeClient(window, {320, 250});
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::ClientResized>(1); }));
    window.present(canvas, {0, 0, 60, 40});
    EXPECT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {310, 240}) == 0x00FF00; }));
    EXPECT_EQ(driver->screenPixel(window, {30, 20}), 0x0000FFu);
}

// A canvas cut in four: each part shows at its corner of the client, the background between
// them; an area presented later reaches the part it lies in.
TEST_P(PlatformContract, ACutCanvasShowsItsFarPartsAtTheFarEdges) {
    p::Window& window = show(create(1, {0, 0, 300, 200}));
    window.setBackground(0x00FF00);
    // Far parts 30 wide and 20 high against the client's right and bottom edges.
    const Size client = window.clientSize();
    const int right = client.width - 1, bottom = client.height - 1, farX = client.width - 30,
              farY = client.height - 20;
    tk::gfx::Canvas canvas({100, 60});
    canvas.fillRect({0, 0, 70, 40}, 0x0000FF);
    canvas.fillRect({70, 0, 30, 40}, 0xFF0000);
    canvas.fillRect({0, 40, 70, 20}, 0xFFFF00);
    canvas.fillRect({70, 40, 30, 20}, 0x00FFFF);
    const p::CanvasPlacement placement{{70, 40}, {farX, farY}};
    window.present(canvas, {0, 0, 100, 60}, placement);
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {right, 0}) == 0xFF0000; }));
    struct Shown {
        Point at;
        std::uint32_t colour;
    };
    for (const Shown& s :
         {Shown{{0, 0}, 0x0000FF}, Shown{{69, 39}, 0x0000FF}, Shown{{70, 10}, 0x00FF00},
          Shown{{farX - 1, 39}, 0x00FF00}, Shown{{farX, 0}, 0xFF0000}, Shown{{right, 39}, 0xFF0000},
          Shown{{10, 40}, 0x00FF00}, Shown{{10, farY - 1}, 0x00FF00}, Shown{{0, farY}, 0xFFFF00},
          Shown{{69, bottom}, 0xFFFF00}, Shown{{farX - 1, bottom}, 0x00FF00}, Shown{{farX, farY}, 0x00FFFF},
          Shown{{right, bottom}, 0x00FFFF}})
        EXPECT_EQ(driver->screenPixel(window, s.at), s.colour) << s.at.x << "," << s.at.y;
    // The far part's canvas columns, presented alone, land at the far edge.
    canvas.fillRect({80, 10, 5, 5}, 0xFFFFFF);
    window.present(canvas, {80, 10, 5, 5}, placement);
    EXPECT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {farX + 10, 10}) == 0xFFFFFF; }));
    EXPECT_EQ(driver->screenPixel(window, {80, 10}), 0x00FF00u);
    // Cut no more: the canvas covers the client from its top-left corner again.
    window.present(canvas, {0, 0, 100, 60});
    EXPECT_TRUE(driver->pumpUntil([&] { return driver->screenPixel(window, {right, 0}) == 0x00FF00; }));
    EXPECT_EQ(driver->screenPixel(window, {80, 10}), 0xFFFFFFu);
    EXPECT_EQ(driver->screenPixel(window, {0, bottom}), 0x00FF00u);
}

// A window manager slow to tell the frame: an ordinary window keeps the outer size asked for
// and its client shrinks; a box keeps its client and reports the frame, so that the core
// can place it again with it.
TEST_P(PlatformContract, AFrameLearntLateKeepsTheOuterSizeOfAWindowAndTheClientOfABox) {
    if (!driver->framesComeLate()) GTEST_SKIP() << "this window system knows every frame from the start";
    p::Window& window = show(create(1, {240, 196, 544, 375}));
    p::Window& box = createDialog(2, {300, 101});
    box.moveTo({100, 100});
    show(box);
    EXPECT_EQ(window.clientSize(), (Size{544, 375}));
    driver->giveFrame(window, {4, 4, 23, 4});
    driver->giveFrame(box, {4, 4, 23, 4});
    ASSERT_TRUE(driver->pumpUntil([&] {
        return sink.saw<p::FrameChanged>(1) && sink.saw<p::FrameChanged>(2) && sink.saw<p::ClientResized>(1);
    }));
    EXPECT_EQ(sink.of<p::ClientResized>(1).back().size, (Size{536, 348}));
    EXPECT_EQ(window.clientSize(), (Size{536, 348}));
    const Rect outer = window.outerBounds().value();
    EXPECT_EQ((Size{outer.width, outer.height}), (Size{544, 375}));
    EXPECT_EQ(box.clientSize(), (Size{300, 101}));
    EXPECT_FALSE(sink.saw<p::ClientResized>(2));
    const Rect boxOuter = box.outerBounds().value();
    EXPECT_EQ((Size{boxOuter.width, boxOuter.height}), (Size{308, 128}));
}

TEST_P(PlatformContract, ADialogHasTheClientSizeAskedForAndItsFrameGoesWhereItIsMoved) {
    if (!driver->placesWindows()) GTEST_SKIP() << "this window system places windows itself";
    show(create(1, {0, 0, 400, 300}));
    p::Window& dialog = createDialog(2, {120, 80});
    EXPECT_EQ(dialog.clientSize(), (Size{120, 80}));
    const Rect planned = dialog.outerBounds().value();
    EXPECT_GE(planned.width, 120);
    EXPECT_GE(planned.height, 80);
    dialog.moveTo({200, 150});
    show(dialog);
    const Rect outer = dialog.outerBounds().value();
    EXPECT_EQ((Point{outer.left, outer.top}), (Point{200, 150}));
    EXPECT_EQ(dialog.clientSize(), (Size{120, 80}));
}

// A backend that places windows itself centres the outer box, frame counted, on the desktop
// or on the owner as asked.
TEST_P(PlatformContract, ADialogAskedToBeCentredHasItsOuterBoxInTheMiddle) {
    if (!driver->placesWindows()) GTEST_SKIP() << "this window system places windows itself";
    p::Window& owner = show(create(1, {40, 30, 400, 300}));
    p::Window& onDesktop = createDialog(2, {121, 81});
    onDesktop.place(p::Placement::centredOnDesktop());
    show(onDesktop);
    p::Window& onOwner = createDialog(3, {121, 81});
    onOwner.place(p::Placement::centredOnOwner());
    show(onOwner);
    const auto desktop = platform().desktopSize();
    ASSERT_TRUE(desktop.has_value());
    const Rect a = onDesktop.outerBounds().value(), b = onOwner.outerBounds().value();
    const Rect ownerBox = owner.outerBounds().value();
    EXPECT_EQ((Point{a.left, a.top}),
              p::centredIn({0, 0, desktop->width, desktop->height}, {a.width, a.height}));
    EXPECT_EQ((Point{b.left, b.top}), p::centredIn(ownerBox, {b.width, b.height}));
}

TEST_P(PlatformContract, NothingIsReportedOfAWindowOnceItIsDestroyed) {
    p::Window& other = show(create(2, {300, 0, 200, 100}));
    show(create(1, {0, 0, 200, 100}));
    driver->click(*windows.back(), {10, 10});
    // Where input is taken as it comes (a web page's), the click is reported before this.
    const std::size_t destroyedAt = sink.events.size();
    windows.pop_back();
    // What the window system reports after that click arrives after anything of the first.
    driver->click(other, {20, 20});
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::MouseReleased>(2); }));
    for (std::size_t i = destroyedAt; i < sink.events.size(); ++i)
        EXPECT_NE(sink.events[i].window, 1u)
            << "event " << sink.events[i].data.index() << " after the window went";
}

TEST_P(PlatformContract, AWindowDestroyedByOthersReportsACloseAndIsNeverTouchedAgain) {
    if (!driver->othersCanDestroyWindows()) GTEST_SKIP() << "no other program can destroy our windows here";
    p::Window& gone = show(create(1, {0, 0, 200, 100}));
    p::Window& other = show(create(2, {300, 0, 200, 100}));
    driver->destroyedByOthers(gone);
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::CloseRequested>(1); }));
    // What the program does on a close before it lets the window go.
    tk::gfx::Canvas canvas(gone.clientSize());
    gone.setInputEnabled(false);
    gone.setCaption("Chiusa");
    gone.moveTo({10, 10});
    gone.present(canvas, {0, 0, canvas.width(), canvas.height()});
    gone.hide();
    windows.erase(windows.begin());
    driver->click(other, {20, 20});
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::MouseReleased>(2); }));
    EXPECT_EQ(sink.of<p::CloseRequested>(1).size(), 1u);
}

TEST_P(PlatformContract, ACaptionChangeReachesTheTitleBarInUtf8) {
    p::Window& window = show(create(1, {0, 0, 200, 100}));
    // Beyond ISO 8859-1, so that a backend that sends Latin-1 shows it wrongly.
    window.setCaption("Prova \xe2\x82\xac \xc3\xa8");
    EXPECT_TRUE(driver->pumpUntil([&] { return driver->captionOf(window) == "Prova \xe2\x82\xac \xc3\xa8"; }))
        << driver->captionOf(window);
}

TEST_P(PlatformContract, AWaitWithNothingToReportReturnsAfterItsTimeoutOnThePlatformsClock) {
    if (!driver->canWait()) {
        // Blocking the page's host would freeze the page: the refusal is at once and clear.
        EXPECT_THROW(platform().waitForEvents(std::chrono::milliseconds(200)), std::logic_error);
        return;
    }
    const p::Clock& clock = platform().clock();
    const auto started = clock.now();
    platform().waitForEvents(std::chrono::milliseconds(200));
    const auto waited = clock.now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(190));
    EXPECT_LT(waited, std::chrono::seconds(3));
}

// One clear error, at once and every time after, and nothing the core does on its way out
// hangs or crashes on the dead window system.
TEST_P(PlatformContract, AWindowSystemThatGoesAwayEndsTheWaitWithOneClearError) {
    p::Window& window = show(create(1, {0, 0, 100, 100}));
    tk::gfx::Canvas canvas(window.clientSize());
    window.present(canvas, {0, 0, canvas.width(), canvas.height()});
    const std::optional<std::string> name = driver->loseWindowSystem();
    if (!name) GTEST_SKIP() << "this window system cannot go away while a program runs";
    try {
        waitForEventsUntil(platform(), [] { return false; });
        FAIL() << "waitForEvents went on after the window system went away";
    } catch (const p::WindowSystemError& e) {
        EXPECT_NE(std::string(e.what()).find(*name), std::string::npos) << e.what();
    }
    window.present(canvas, {0, 0, canvas.width(), canvas.height()});
    window.setCaption("Chiusa");
    window.hide();
    EXPECT_THROW(platform().waitForEvents(std::chrono::milliseconds(0)), p::WindowSystemError);
}

TEST_P(PlatformContract, TheClipboardCarriesTextBothWaysAndAnswersAPasteAsAnEvent) {
    if (!driver->canWait())
        GTEST_SKIP() << "the clipboard answers on a later turn of the page: the page's own tests paste";
    p::Window& window = show(create(1, {0, 0, 200, 100}));
    // A person copies in the window that has the keys (Wayland takes a copy only on the
    // strength of the window's latest input).
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::Activated>(1); }));
    const std::string ours = "riga uno\nper\xc3\xb2 \xe2\x82\xac";
    platform().setClipboardText(ours);
    EXPECT_EQ(driver->clipboardAsOthersSeeIt(), ours);
    // Pasting our own text answers too, as an event like any other.
    window.requestClipboardText();
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.saw<p::ClipboardTextArrived>(1); }));

    const std::string theirs = "dall'altro\nprogramma \xc3\xa8";
    driver->putOnClipboardAsOthers(theirs);
    window.requestClipboardText();
    ASSERT_TRUE(driver->pumpUntil([&] { return sink.of<p::ClipboardTextArrived>(1).size() == 2; }));
    const auto answers = sink.of<p::ClipboardTextArrived>(1);
    EXPECT_EQ(answers[0].utf8, ours);
    EXPECT_EQ(answers[1].utf8, theirs);
}

}  // namespace
}  // namespace conformance
