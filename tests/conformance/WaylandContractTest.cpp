// The platform contract on Wayland: weston on its X11 backend inside Xvfb, one compositor for
// the whole program (started again only after a test ends it), input by XTEST into the X
// server, pictures from it, and where weston put each window from its scene graph.

// clang-format off
#include "tests/conformance/PlatformContract.h"
#include "toolkit/platform/wayland/OpenWaylandPlatform.h"
// clang-format on

#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>

#include "tests/wayland/Weston.h"

namespace conformance {
namespace {

// What a command printed, and whether it ended well.
std::optional<std::string> run(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::array<char, 65536> chunk;
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        text.append(chunk.data(), n);
    return pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

class WestonDriver final : public BackendDriver {
public:
    explicit WestonDriver(e2e::Weston& weston = e2e::sharedWeston()) : weston_(weston) {
        weston_.becomeClient();
        platform_ = tk::platform::openWaylandPlatform(weston_.socket());
    }

    tk::platform::Platform& platform() override { return *platform_; }

    void waitUntilShown(tk::platform::Window& window) override {
        if (surfaces_.count(&window)) return;
        std::optional<int> found;
        pumpUntil([&] {
            for (const e2e::ShownToplevel& t : weston_.toplevels())
                if (t.pid == getpid() && !known(t.surface)) found = t.surface;
            return found.has_value();
        });
        if (!found) throw std::runtime_error("the window never showed");
        weston_.waitForRepaint();
        surfaces_[&window] = *found;
    }

    bool pumpUntil(const std::function<bool()>& done) override {
        return waitForEventsUntil(*platform_, done);
    }

    void click(tk::platform::Window& window, tk::gfx::Point at) override {
        const tk::gfx::Point s = onScreen(window, at);
        weston_.click(s.x, s.y);
    }
    void pointerTo(tk::platform::Window& window, tk::gfx::Point at) override {
        const tk::gfx::Point s = onScreen(window, at);
        weston_.pointerTo(s.x, s.y);
    }
    void leftButton(tk::platform::Window&, bool down) override { weston_.leftButton(down); }
    void letTimePass(std::chrono::milliseconds time) override { std::this_thread::sleep_for(time); }
    void type(tk::platform::Window&, const TypedKey& key) override { weston_.key(key.name); }
    // The compositor tells the client how to repeat; the X server's repeats are weston's to drop.
    void keyDown(tk::platform::Window&, const TypedKey& key) override { fakeKey(key, true); }
    void keyUp(tk::platform::Window&, const TypedKey& key) override { fakeKey(key, false); }
    void closeButton(tk::platform::Window& window) override {
        const e2e::Box box = shownBox(window);
        const int border = frame(window, box).left;
        weston_.click(box.left + box.width - border - 10, box.top + border + 9);
    }
    void destroyedByOthers(tk::platform::Window&) override {
        throw std::logic_error("no other Wayland client can destroy our windows");
    }
    bool placesWindows() override { return false; }
    bool othersCanDestroyWindows() override { return false; }
    // A person dragging the frame's bottom-right corner. The compositor takes the drag over
    // only once the program has answered the press with a request to resize: moves it saw
    // before that resized nothing, and a busy program answers late. Such a drag changed
    // nothing, and is made again with longer pauses.
    void resizeClient(tk::platform::Window& window, tk::gfx::Size client) override {
        const tk::gfx::Size now = window.clientSize();
        for (int attempt = 1; attempt <= 4; ++attempt) {
            const e2e::Box box = shownBox(window);
            const std::chrono::milliseconds pause(60 * attempt * attempt);
            const int x = box.left + box.width - 2, y = box.top + box.height - 2;
            weston_.pointerTo(x, y);
            settle(pause);
            weston_.leftButton(true);
            settle(pause);
            weston_.pointerTo(x + client.width - now.width, y + client.height - now.height);
            settle(pause);
            weston_.leftButton(false);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (window.clientSize() == now && std::chrono::steady_clock::now() < deadline)
                platform_->waitForEvents(std::chrono::milliseconds(10));
            if (window.clientSize() != now) return;
        }
    }
    tk::gfx::Rgb screenPixel(tk::platform::Window& window, tk::gfx::Point at) override {
        const tk::gfx::Point s = onScreen(window, at);
        return weston_.screen().at(s.x, s.y) & 0xFFFFFF;
    }
    std::string captionOf(tk::platform::Window& window) override { return shown(window).title; }
    std::optional<std::string> clipboardAsOthersSeeIt() override {
        // The other client waits for the answer, which the platform gives from its loop.
        auto read = std::async(std::launch::async, [] { return run("wl-paste --no-newline 2>/dev/null"); });
        pumpUntil([&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        backToOurWindow();
        return read.get();
    }
    // wl-copy reads the text from its input and serves it from the background until another
    // client takes the clipboard or the compositor ends.
    void putOnClipboardAsOthers(const std::string& utf8) override {
        FILE* copier = popen("wl-copy 2>/dev/null", "w");
        if (!copier) throw std::runtime_error("cannot start wl-copy");
        const bool written = std::fwrite(utf8.data(), 1, utf8.size(), copier) == utf8.size();
        if (pclose(copier) != 0 || !written) throw std::runtime_error("wl-copy failed");
        // Its server, in the background, takes the keyboard for a moment to set the selection:
        // once another client reads it there, the person goes back to our window.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (run("wl-paste --no-newline 2>/dev/null") != utf8 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        backToOurWindow();
    }
    std::optional<std::string> loseWindowSystem() override {
        weston_.kill();
        return weston_.socket();
    }
    bool framesComeLate() override { return false; }
    void giveFrame(tk::platform::Window&, Frame) override {}

private:
    // The selection reaches a client while it has the keyboard, and the other client took it
    // for a moment (weston also lets only the newest offer of a selection be read): the
    // person clicks our window's caption again.
    void backToOurWindow() {
        if (surfaces_.empty()) return;
        tk::platform::Window& window = *surfaces_.begin()->first;
        const e2e::Box box = shownBox(window);
        weston_.click(box.left + box.width / 2, box.top + frame(window, box).left + 4);
        settle();
    }
    bool known(int surface) const {
        for (const auto& [window, id] : surfaces_)
            if (id == surface) return true;
        return false;
    }
    e2e::ShownToplevel shown(tk::platform::Window& window) {
        const int surface = surfaces_.at(&window);
        for (const e2e::ShownToplevel& t : weston_.toplevels())
            if (t.pid == getpid() && t.surface == surface) return t;
        throw std::runtime_error("the window is not on screen");
    }
    e2e::Box shownBox(tk::platform::Window& window) { return shown(window).box; }
    // The frame the program drew around its client: borders alike left, right and below.
    Frame frame(tk::platform::Window& window, const e2e::Box& box) {
        const tk::gfx::Size client = window.clientSize();
        const int side = (box.width - client.width) / 2;
        return {side, side, box.height - client.height - side, side};
    }
    tk::gfx::Point onScreen(tk::platform::Window& window, tk::gfx::Point at) {
        const e2e::Box box = shownBox(window);
        const Frame f = frame(window, box);
        return {box.left + f.left + at.x, box.top + f.top + at.y};
    }
    // Takes the program's events for a while, whatever they are.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(60)) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until)
            platform_->waitForEvents(std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now()));
    }
    void fakeKey(const TypedKey& key, bool down) {
        Display* display = weston_.session().display();
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key.name));
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
        XSync(display, False);
    }

    e2e::Weston& weston_;
    std::unique_ptr<tk::platform::Platform> platform_;
    std::map<tk::platform::Window*, int> surfaces_;
};

// One ordinary window on weston, shown and active.
class ShownWaylandWindow : public ::testing::Test {
protected:
    void SetUp() override {
        tk::platform::WindowOptions options;
        options.id = 1;
        options.caption = "Prova";
        options.outerBounds = {0, 0, 200, 100};
        window = driver.platform().createWindow(options, sink);
        window->show();
        driver.waitUntilShown(*window);
        ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<tk::platform::Activated>(1); }));
    }

    WestonDriver driver;
    RecordingSink sink;
    std::unique_ptr<tk::platform::Window> window;
};
class WaylandClipboard : public ShownWaylandWindow {};
class WaylandKeys : public ShownWaylandWindow {};

// Large texts both ways with another Wayland client: neither side waits for the other inside
// a call, so nothing hangs however long the pipe takes to drain.
TEST_F(WaylandClipboard, FiveMegabytesGoBothWays) {
    std::string ours;
    for (int line = 0; ours.size() < 5'000'000; ++line)
        ours += "riga " + std::to_string(line) + " per\xc3\xb2\n";
    driver.platform().setClipboardText(ours);
    EXPECT_EQ(driver.clipboardAsOthersSeeIt(), ours);

    std::string theirs;
    for (int line = 0; theirs.size() < 5'000'000; ++line)
        theirs += "linea " + std::to_string(line) + " \xc3\xa8\n";
    driver.putOnClipboardAsOthers(theirs);
    window->requestClipboardText();
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<tk::platform::ClipboardTextArrived>(1); }));
    const auto answer = sink.of<tk::platform::ClipboardTextArrived>(1).front().utf8;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->size(), theirs.size());
    EXPECT_TRUE(*answer == theirs);
}

// Another client that stops reading a large paste halfway closes its pipe under the writer:
// the program goes on, and the next reader gets the whole text.
TEST_F(WaylandClipboard, AReaderThatStopsHalfwayCostsNothing) {
    const std::string ours(4'000'000, 'x');
    driver.platform().setClipboardText(ours);
    auto partial = std::async(std::launch::async, [] { return run("wl-paste --no-newline | head -c 1000"); });
    ASSERT_TRUE(driver.pumpUntil(
        [&] { return partial.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(partial.get(), std::string(1000, 'x'));
    // The writer learns of the closed pipe at its next write.
    driver.platform().waitForEvents(std::chrono::milliseconds(100));
    EXPECT_EQ(driver.clipboardAsOthersSeeIt(), ours);
}

// Compose sequences by the tables of the user's locale, typed on the compositor's keymap: the
// keys on the way type nothing, the last one types the character.
TEST_F(WaylandKeys, AComposeSequenceTypesItsCharacterWithTheLastKey) {
    for (const char* key : {"Multi_key", "apostrophe", "e"})
        driver.type(*window, {key, tk::platform::Key{}, ""});
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.of<tk::platform::KeyReleased>(1).size() >= 3; }));
    std::string typed;
    for (const auto& press : sink.of<tk::platform::KeyPressed>(1)) typed += press.text + "|";
    EXPECT_EQ(typed, "||\xc3\xa9|");
}

// A window dragged onto an output of another scale: the density changes with a box of the
// same logical size proposed, and the window takes it in device pixels.
TEST(WaylandDensity, AWindowMovedToAnOutputOfScale2ReportsTheNewDensity) {
    e2e::Weston twoOutputs(400, 300, 1, 2);
    WestonDriver driver(twoOutputs);
    RecordingSink sink;
    tk::platform::WindowOptions options;
    options.id = 1;
    options.caption = "Densit\xc3\xa0";
    options.outerBounds = {0, 0, 200, 100};
    auto window = driver.platform().createWindow(options, sink);
    window->show();
    driver.waitUntilShown(*window);
    // Started at the largest scale of the outputs, it learns it is on the first.
    ASSERT_TRUE(driver.pumpUntil([&] { return window->pixelsPerInch() == 96; }));
    const tk::gfx::Size before = window->clientSize();
    sink.events.clear();
    const e2e::ShownToplevel shown = twoOutputs.toplevels().front();
    // Dragged by its caption until part of it lies on the second output (logical x 400 on).
    const auto settle = [&] {
        for (int i = 0; i < 5; ++i) driver.platform().waitForEvents(std::chrono::milliseconds(20));
    };
    twoOutputs.pointerTo(shown.box.left + 60, shown.box.top + 12);
    settle();
    twoOutputs.leftButton(true);
    settle();
    for (int x = shown.box.left + 80; x <= 700; x += 40) {
        twoOutputs.pointerTo(x, shown.box.top + 12);
        settle();
    }
    twoOutputs.leftButton(false);
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<tk::platform::DensityChanged>(1); }));
    const auto changed = sink.of<tk::platform::DensityChanged>(1).back();
    EXPECT_EQ(changed.pixelsPerInch, 192);
    EXPECT_EQ(window->pixelsPerInch(), 192);
    ASSERT_TRUE(changed.suggestedOuter);
    window->setOuterBounds(*changed.suggestedOuter);
    EXPECT_EQ(window->clientSize(), (tk::gfx::Size{2 * before.width, 2 * before.height}));
    EXPECT_TRUE(sink.saw<tk::platform::ClientResized>(1));
}

INSTANTIATE_TEST_SUITE_P(OnWeston, PlatformContract,
                         ::testing::Values(Backend{"Wayland",
                                                   [] { return std::make_unique<WestonDriver>(); }}),
                         backendName);

}  // namespace
}  // namespace conformance
